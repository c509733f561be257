/*
 * Builds the line order of a data file as a list of LayoutLine values. DataFileLayout picks the
 * section order for the variant and hands one Builder to the section functions, which append to
 * the same vector, so the order of the calls is the file format itself. Sections that differ
 * between layouts take a SectionForm. DataFileLineCount measures the finished list, so count and
 * order cannot drift apart. Moving, adding or dropping one item shifts the lines after it for
 * files already saved.
 */
#include "datafile/layout.h"

#include <algorithm>

namespace {

// Lengths of the SPO and NPO pages: Current gives 60 and 51 lines, A 55 and 46, B 56 and 47. B is
// A with one more edSpecRight line and one more edProfNPO line.
enum class SectionForm { Current, A, B };

// Calls that add lines return the builder, so a chain reads in file order. It keeps references to
// the options and the vector, so both must outlive it.
class Builder {
public:
    Builder(const DataFileOptions &options, std::vector<LayoutLine> &out)
        : options_(options), out_(out)
    {
    }

    Builder &f(Field field)
    {
        out_.push_back(LayoutLine::text(SlotOf(field)));
        return *this;
    }
    // Takes one field per step and passes on the rest. With one field left the plain overload wins
    // over the template, which ends the recursion.
    template <typename... Fields>
    Builder &f(Field first, Fields... rest)
    {
        f(first);
        return f(rest...);
    }
    Builder &lines(LineGroup g, int from, int to)
    {
        for (int line = from; line <= to; ++line)
            out_.push_back(LayoutLine::text(SlotOf(g, line)));
        return *this;
    }
    Builder &trial()
    {
        out_.push_back(LayoutLine::trial());
        return *this;
    }
    // A grid of `rows` rows by the storage style; nothing when grids are not stored.
    Builder &grid(Grid g, int rows)
    {
        // With two rows this style lists rows 1 and 2 of a column before the next column starts;
        // style 1 lists all columns of row 1, then those of row 2. Both take the same number of
        // lines, so a line count cannot tell them apart.
        if (options_.saveStyle == 0) {
            for (int c = 0; c < GridColumnCount; ++c)
                for (int row = 1; row <= rows; ++row)
                    out_.push_back(LayoutLine::cell(g, row, GridColumn(c)));
        } else if (options_.saveStyle == 1) {
            for (int row = 1; row <= rows; ++row)
                for (int c = 0; c < GridColumnCount; ++c)
                    out_.push_back(LayoutLine::cell(g, row, GridColumn(c)));
        }
        return *this;
    }
    bool edition1() const { return options_.edition == 1; }

private:
    const DataFileOptions &options_;
    std::vector<LayoutLine> &out_;
};

void diplom(Builder &b)
{
    b.f(Field::edTownDiplom0, Field::edTownDiplom, Field::edSchoolDiplom1, Field::edSchoolDiplom2,
        Field::edPresentDateDiplom, Field::edStudentDiplom1, Field::edStudentDiplom2, Field::edQualifyDiplom1,
        Field::edQualifyDiplom2, Field::edQualifyDiplom3, Field::edSpecDiplom1, Field::edSpecDiplom2, Field::edSpecDiplom3,
        Field::edSpecDiplom4, Field::edRegNoDiplom, Field::edDateOutDiplom, Field::edPredGosAttCom, Field::edRukObrazUch);
}

void certificate(Builder &b)
{
    b.f(Field::edTownCertificate0, Field::edTownCertificate, Field::edSchoolCertificate1, Field::edSchoolCertificate2,
        Field::edPresentDateCertificate, Field::edStudentCertificate1, Field::edStudentCertificate2,
        Field::edQualifyCertificate1, Field::edQualifyCertificate2, Field::edQualifyCertificate3,
        Field::edQualifyCertificate4, Field::edQualifyCertificate5, Field::edRegNoCertificate, Field::edDateOutCertificate);
}

void supplementSpo(Builder &b, SectionForm form)
{
    b.f(Field::edTown).lines(LineGroup::edSchool, 1, form == SectionForm::Current ? 6 : 4);
    b.f(Field::edSurName, Field::edName, Field::edBirthDay).trial();
    b.f(Field::edPrevDocum1, Field::edPrevDocum2, Field::edPrevDocum3, Field::edEntry1, Field::edEntry2, Field::edEntry3,
        Field::edNumToDipl, Field::edRegNo, Field::edDateOut, Field::edEndLern1, Field::edEndLern2, Field::edEndLern3,
        Field::edPresentDate, Field::edTimeLern, Field::edSpecial, Field::edSpecialicy);
    b.lines(LineGroup::edCourseWork, 1, 4);
    // Edition 1 swaps items in two runs but keeps their lengths: 3 + 1 against 4 lines here, 6 + 4
    // against 10 below. The line count is therefore the same for both editions, and the wrong
    // edition puts text into other items without shifting the lines after the run.
    if (b.edition1())
        b.lines(LineGroup::edPraktic, 1, 3).f(Field::edTimeLern2);
    else
        b.lines(LineGroup::edPraktic, 1, 4);
    b.f(Field::edNameDiplPrj0, Field::edNameDiplPrj1, Field::edNameDiplPrj2, Field::edResult1, Field::edResult2,
        Field::edExamen1, Field::edExamen2);
    if (b.edition1())
        b.lines(LineGroup::edExamMore, 1, 6).f(Field::edTrial1, Field::edTrial2, Field::edSpecial2, Field::edSpecialicy2);
    else
        b.lines(LineGroup::edExamMore, 1, 10);
    if (form == SectionForm::Current)
        b.f(Field::edQualify, Field::edQualify2, Field::edQualify3).lines(LineGroup::edSpecRight, 1, 5);
    else
        b.f(Field::edQualify).lines(LineGroup::edSpecRight, 1, form == SectionForm::A ? 4 : 5);
}

void supplementNpo(Builder &b, SectionForm form)
{
    const bool current = form == SectionForm::Current;
    b.f(Field::edTownNPO).lines(LineGroup::edSchoolNPO, 1, current ? 6 : 4);
    b.f(Field::edSurNameNPO, Field::edNameNPO, Field::edBirthDayNPO, Field::edPrevDocumNPO1, Field::edPrevDocumNPO2,
        Field::edPrevDocumNPO3, Field::edEntryNPO1, Field::edEntryNPO2, Field::edEntryNPO3, Field::edNumToDiplNPO,
        Field::edRegNoNPO, Field::edDateOutNPO, Field::edEndLernNPO1, Field::edEndLernNPO2, Field::edEndLernNPO3,
        Field::edPresentDateNPO, Field::edTimeLernNPO, Field::edSpecialNPO1, Field::edSpecialNPO2, Field::edEducationNPO1,
        Field::edEducationNPO2, Field::edPrakticNPO1, Field::edPrakticNPO2, Field::edNameDiplPrjNPO0,
        Field::edNameDiplPrjNPO1, Field::edNameDiplPrjNPO2, Field::edExamenNPO1, Field::edExamenNPO2, Field::edExamenNPO3);
    b.lines(LineGroup::edExamMoreNPO, 1, current ? 7 : 6);
    b.f(Field::edQualifyNPO1, Field::edQualifyNPO2);
    if (current)
        b.f(Field::edQualifyNPO3);
    b.lines(LineGroup::edProfNPO, 1, form == SectionForm::A ? 4 : 5);
}

void academ(Builder &b)
{
    b.f(Field::edSurName4, Field::edName4, Field::edBirthDay4, Field::edPrevDocum41, Field::edPrevDocum42,
        Field::edPrevDocum43, Field::edEduDateFrom41, Field::edEduDateTo41, Field::edEntry41, Field::edEntry42,
        Field::edEntry43, Field::edEntry44, Field::edFormOfEdu1, Field::edEduDateFrom42, Field::edEduDateTo42,
        Field::edEducated41, Field::edEducated42, Field::edEducated43, Field::edEducated44, Field::edFormOfEdu2,
        Field::edSpecial41, Field::edSpecial42, Field::edSpecial43, Field::edTown4);
    b.lines(LineGroup::edSchool4, 1, 6);
    b.f(Field::edNumToDipl4, Field::edRegNo4, Field::edDateOut4, Field::edOrder, Field::edPresentDate4);
    b.lines(LineGroup::edReason4, 1, 6).grid(Grid::DisciplineGrid4, Info(Grid::DisciplineGrid4).rows);
}

void certSupplement(Builder &b)
{
    b.f(Field::edSurName7, Field::edName7, Field::edBirthDay7, Field::edPrevDocum71, Field::edPrevDocum72,
        Field::edPrevDocum73, Field::edTown7);
    b.lines(LineGroup::edSchool7, 1, 4);
    b.f(Field::edNumToDipl7, Field::edRegNo7, Field::edDateOut7, Field::edPresentDate7);
    b.lines(LineGroup::edQualifyRow7, 1, 6).grid(Grid::DisciplineGrid7, Info(Grid::DisciplineGrid7).rows);
}

// The only grid whose height the caller sets; the other grids take theirs from the catalogue. When
// grids are stored, each further row makes the file three lines longer.
void page2(Builder &b, int rows)
{
    b.grid(Grid::DisciplineGrid, rows);
    b.f(Field::edRukObrazUch2, Field::edSecretar, Field::edDayOut, Field::edMonthOut, Field::edYearOut);
}

// In edition 1 edTimeLern2 stands in supplementSpo as well, so its slot then occurs twice in one
// layout and is no unique key to a line.
void diplomSecondPart(Builder &b)
{
    b.f(Field::edStudentDiplom3, Field::edSchoolDiplom3, Field::edSchoolDiplom4, Field::edQualifyDiplom4,
        Field::edQualifyDiplom5, Field::edSpecDiplom5, Field::edPresentDateDiplom1, Field::edPresentDateDiplom2,
        Field::edDateOutDiplom1, Field::edDateOutDiplom2, Field::edTimeLern2);
}

void page3(Builder &b)
{
    b.f(Field::edNumToDiplSequel, Field::edRegNoSequel).grid(Grid::DisciplineGrid8, Info(Grid::DisciplineGrid8).rows);
    b.f(Field::edRukObrazUch8, Field::edSecretar8, Field::edDayOut8, Field::edMonthOut8, Field::edYearOut8);
}

void certificateSecondPart(Builder &b)
{
    b.f(Field::edStudentCertificate3, Field::edSchoolCertificate3, Field::edSchoolCertificate4,
        Field::edDateOutCertificate1, Field::edDateOutCertificate2, Field::edPresentDateCertificate1,
        Field::edPresentDateCertificate2, Field::edPredGosAttComCert, Field::edRukObrazUchCert, Field::edAddName7,
        Field::edDate1, Field::edDate2, Field::edDate3, Field::edQualify5, Field::edQualify6, Field::edNameDoc1,
        Field::edNameDoc2);
}

// Page-2 height of OldLayout86, whatever gridLines says. The record's own grid may be shorter;
// OpenedDataFile::lost is for the rows that find no place.
constexpr int OldLayoutGridRows = 86;

} // namespace

std::vector<LayoutLine> DataFileLayout(DataFileVariant variant, const DataFileOptions &options)
{
    std::vector<LayoutLine> out;
    // Enough for Current, which needs 569 + 3N lines. It is only a hint: OldLayout86 has 559 + 3 *
    // 86 = 817 lines, above the 762 reserved for 54 rows, and the vector simply grows. The clamp
    // comes before the cast because a negative int would become a huge size_t.
    out.reserve(600 + 3 * size_t(std::max(options.gridLines, 0)));
    Builder b(options, out);
    const int rows = std::max(options.gridLines, 0);
    switch (variant) {
    case DataFileVariant::Current:
    case DataFileVariant::Version422:
    case DataFileVariant::Version4233: {
        const SectionForm form = variant == DataFileVariant::Current      ? SectionForm::Current
                                 : variant == DataFileVariant::Version422 ? SectionForm::A
                                                                          : SectionForm::B;
        diplom(b);
        certificate(b);
        supplementSpo(b, form);
        supplementNpo(b, form);
        academ(b);
        certSupplement(b);
        page2(b, rows);
        break;
    }
    // Both old layouts use the short form A and differ only in the height of page 2. As that page
    // comes second here, a wrong row count shifts every section after it.
    case DataFileVariant::OldLayout86:
    case DataFileVariant::Version412:
        supplementSpo(b, SectionForm::A);
        page2(b, variant == DataFileVariant::OldLayout86 ? OldLayoutGridRows : rows);
        diplom(b);
        academ(b);
        supplementNpo(b, SectionForm::A);
        certificate(b);
        certSupplement(b);
        break;
    }
    // Each variant ends with these sections: 11, 7 and 17 items, plus the cells of DisciplineGrid8
    // when grids are stored.
    diplomSecondPart(b);
    page3(b);
    certificateSecondPart(b);
    return out;
}

// Builds the whole list anew at each call. Current with 54 stored rows gives 569 + 162 = 731.
int DataFileLineCount(DataFileVariant variant, const DataFileOptions &options)
{
    return int(DataFileLayout(variant, options).size());
}
