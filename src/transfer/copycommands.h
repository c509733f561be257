#pragma once
// The copy commands: carry the facts a student's documents share (name, number,
// school, qualification, speciality, dates) from one page of the record to the
// others, and spread a scratch text over the lines of a supplement page.
//
// Every command reads and writes the record only. It never changes an item it
// reads from (except the few it also fills, such as the head of the school),
// never saves, prints or asks, and running it twice gives the result of running
// it once. Whoever shows the record reloads it afterwards.
//
// Texts that take a different number of lines on the target page are joined from
// the source lines and split again (SplitToLines) to the target width: the
// supplement width for the supplement, academic certificate and certificate
// supplement pages, the diploma width for the diploma page.
#include "document/catalogue.h"

#include <QString>
#include <span>

class Record;
struct Settings;

// The two supplement pages 1 a command can read from or write to.
enum class SupPage : quint8 {
    Spo, // TabSheet1
    Npo, // TabSheet5
};

// The commands as the window offers them (menu "&Сервис" and page buttons).
enum class CopyCommand : quint8 {
    DiplomToSups,         // mnCopyDiplomDataToSups, sbtCopyToSupLists
    SupSpoToSupNpo,       // mnCopySupSPODataToSupNPO
    SupNpoToSupSpo,       // mnCopySupNPODataToSupSPO
    SupSpoToDiplom,       // mnCopySupSPODataToDiplom
    SupNpoToDiplom,       // mnCopySupNPODataToDiplom
    CertificateToCertSup, // mnCopyCertificateDataToCertSups, sbtCopyToCertSupList
    SpreadSpoScratch,     // btnAddExamMoreFromMemo
    SpreadNpoScratch,     // btnAddExamMoreFromMemoNPO
};

// ---- widths and the diploma's extra line ------------------------------------
// Line width of the supplement-type pages: MaxSymbols + 5.
int SupplementWidth(const Settings &settings);
// Line width of the diploma: MaxSymbols div 2 + 5.
int DiplomWidth(const Settings &settings);
// Every split allows lines this much apart to count as even.
inline constexpr int CopyTolerance = 5;
// Whether `edTownDiplom0` is shown: always in edition 2 (first school line), in
// editions 0 and 1 only while "Строчка сверху" is checked.
bool TownDiplom0Visible(const Settings &settings);

// ---- the two text operations --------------------------------------------------
// The texts of the items in order, one space between neighbours (an empty item
// still brings its space), then the spaces at both ends removed.
QString JoinItems(const Record &record, std::span<const TextSlot> items);
// Splits `text` to `width` over the fields and writes line i into field i; lines
// beyond the last field are appended to it after one space each; fields after
// the last line keep their texts. An empty text changes nothing.
void PlaceText(Record &record, const QString &text, std::span<const TextSlot> fields, int width);

// ---- the commands -------------------------------------------------------------
void CopyDiplomToSups(Record &record, const Settings &settings);          // 1
void CopySupSpoToSupNpo(Record &record, const Settings &settings);        // 2
void CopySupNpoToSupSpo(Record &record, const Settings &settings);        // 3
void CopySupSpoToDiplom(Record &record, const Settings &settings);        // 4
void CopySupNpoToDiplom(Record &record, const Settings &settings);        // 5
void CopyCertificateToCertSup(Record &record, const Settings &settings);  // 6
// 7: the scratch area of `target` (memoExamMore or memoExamMoreNPO) spread over
// that page's lines with ScratchLineCount lines.
void SpreadScratchText(Record &record, const Settings &settings, SupPage target);
void RunCopyCommand(CopyCommand command, Record &record, const Settings &settings);

// ---- steps the commands share -----------------------------------------------
// The diploma's school, decision date, qualification and speciality into one
// supplement page (in editions 0 and 1 into both at once, whatever the target).
void CopyDiplomToSupPage(Record &record, const Settings &settings, SupPage target);
// The reverse, edition 2 only: a supplement page's name line 3, school,
// qualification, speciality, head of the school and issue date into the diploma.
void CopySupPageToDiplom(Record &record, const Settings &settings, SupPage source);
// The lines a scratch text is spread over: SPO 10 / 5 / 6 in editions 0 / 1 / 2,
// NPO 6 in every edition.
int ScratchLineCount(const Settings &settings, SupPage target);
// Spreads `text` over the examination lines of `target` (editions 0 and 1) or its
// school lines (edition 2). Tabs and line breaks count as spaces and runs of
// spaces as one; a text of nothing but spaces changes nothing.
void SpreadMemoText(Record &record, const Settings &settings, SupPage target, const QString &text, int lineCount);
