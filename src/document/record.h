#pragma once
// The record of one student: the text of every item of the catalogue, the cells
// of the four discipline grids, the choice of cbTrial and the grade list each
// grid offers in its Value boxes.
#include "document/catalogue.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class Record {
public:
    // Every text empty except the fixed texts of the design (edTrial1 "прошел",
    // edTimeLernNPO_0 "невидимый объект"); cbTrial without a choice; the fixed
    // grids at their sizes and DisciplineGrid with 54 rows; no grade lists yet.
    Record();

    // ---- texts by typed handle ----
    const QString &text(Field f) const { return texts_[size_t(f)]; }
    void setText(Field f, const QString &text) { texts_[size_t(f)] = text; }
    // A line outside the group reads as empty and is not written.
    QString text(LineGroup g, int line) const;
    void setText(LineGroup g, int line, const QString &text);
    const QString &text(TextSlot s) const { return texts_[size_t(s)]; }
    void setText(TextSlot s, const QString &text) { texts_[size_t(s)] = text; }

    // ---- grids ----
    int rows(Grid g) const { return int(grids_[size_t(g)].size()); }
    // Rows count from 1; a cell outside the grid reads as empty and is not written.
    QString cell(Grid g, int row, GridColumn c) const;
    void setCell(Grid g, int row, GridColumn c, const QString &text);
    // Puts entry k of the grid's grade list into a Value box; k outside the list
    // (k = -1 included) leaves the box empty, without a selected entry.
    void selectGrade(Grid g, int row, int k);
    const QStringList &gradeList(Grid g) const { return grades_[size_t(g)]; }
    void setGradeList(Grid g, const QStringList &entries) { grades_[size_t(g)] = entries; }
    // Discards every row of DisciplineGrid and makes `rows` empty ones (clamped to
    // 0..capacity) offering `grades`. The other grids are not touched.
    void rebuildDisciplineGrid(int rows, const QStringList &grades);
    // Start-up: DisciplineGrid gets `rows` empty rows; all four grids offer `grades`.
    void createGrids(int rows, const QStringList &grades);

    // ---- cbTrial: -1 none, 0 "прошел", 1 "прошла" ----
    int trial() const { return trial_; }
    void setTrial(int index) { trial_ = (index == 0 || index == 1) ? index : -1; }
    static QString trialCaption(int index); // "" for no choice

    // ---- by item reference or name ----
    // Texts of fields, group lines and grid cells; for cbTrial the caption of its
    // choice. Whole groups, grids and choice controls hold no text here: empty.
    QString text(const ItemRef &item) const;
    // Sets what text() reads. cbTrial takes the choice whose caption equals the
    // text, none otherwise. Returns false for items without a text.
    bool setText(const ItemRef &item, const QString &text);
    QString text(QStringView name) const;                   // empty for an unknown name
    bool setText(QStringView name, const QString &text);    // false for an unknown name

    friend bool operator==(const Record &, const Record &) = default;

private:
    std::array<QString, TextSlotCount> texts_;
    std::array<std::vector<std::array<QString, GridColumnCount>>, GridCount> grids_;
    std::array<QStringList, GridCount> grades_;
    int trial_ = -1;
};
