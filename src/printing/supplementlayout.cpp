/*
 * Keeps the positions, sizes and alignments of the printed items as constant tables and hands them
 * out through lookup functions keyed by sheet kind and edition. Where a number can be calibrated,
 * a table entry refers to a Settings member instead of holding its value. Kinds 1, 4, 5 and 7 are
 * described by rows, offsets and sometimes a fixed grid; the grid pages, kinds 2 and 8, by
 * geometry, row heights, offsets and a footer. The functions share no changing state and need no
 * call order, but answers fit together only when asked with the same kind and edition.
 */
#include "printing/supplementlayout.h"

namespace {

// Items by their catalogue names.
using enum Field;
using enum LineGroup;
constexpr ItemRef Item(Field f) { return ItemRef::field(f); }
// In the tables k counts from 1. Editions list different numbers of lines of the same group:
// edExamMore has ten rows in kSpoEdition0, six in kSpoEdition1 and none in kSpoEdition2, so lines
// beyond those listed have no place on that edition.
constexpr ItemRef Line(LineGroup g, int k) { return ItemRef::groupLine(g, k); }

// Settings keys by their names in "Sup.ini", so the tables read like the calibration sheets.
constexpr SettingValue DeltaX1 = &Settings::DeltaX1, DeltaY1 = &Settings::DeltaY1;
// Serve both grid pages, kinds 2 and 8, in all editions. Like the other constants of this block
// they name a member of Settings and hold no number. That is why they can be compile-time
// constants although the calibration is known only at run time: a value exists only once a
// Settings object is at hand.
constexpr SettingValue DeltaX2 = &Settings::DeltaX2, DeltaY2 = &Settings::DeltaY2;
// Offsets of the kind 4 sheet in all of its editions. Outside edition 2 the right half has its own
// pair of keys besides these.
constexpr SettingValue DeltaX4 = &Settings::DeltaX4, DeltaY4 = &Settings::DeltaY4;
constexpr SettingValue DeltaX7 = &Settings::DeltaX7, DeltaY7 = &Settings::DeltaY7;
// Shared by kinds 1 and 5, so calibrating the right half of one also changes the other. They count
// only outside edition 2: the edition 2 tables have no rows marked for the right half, and
// SupplementOffsets returns null in place of these keys there.
constexpr SettingValue DeltaXRightSup = &Settings::DeltaXRightSup, DeltaYRightSup = &Settings::DeltaYRightSup;
// Has two roles. Outside edition 2 of kind 4 it is the horizontal offset of the right half. In
// kAcademEdition2 it stands in the offset list of row 9, where it sets the distance of the
// edPrevDocum41 line from row 8. A change therefore means something different on each edition.
constexpr SettingValue DeltaXRightAcademSup = &Settings::DeltaXRightAcademSup;
// The second key with two roles: vertical offset of the right half outside edition 2 of kind 4,
// and in kAcademEdition2 part of the distance from row 12 to row 14, the edEntry41 line.
constexpr SettingValue DeltaYRightAcademSup = &Settings::DeltaYRightAcademSup;
// Horizontal offset of the right half in editions 0 and 1 of kind 7. In kCertSupEdition2 it
// belongs to the distance between row 9 and row 10, the gap before the block of edQualifyRow7
// lines.
constexpr SettingValue DeltaXRightCertSup = &Settings::DeltaXRightCertSup;
// Vertical offset of the right half in editions 0 and 1 of kind 7. In kCertSupEdition2 it belongs
// to the distance between row 15 and row 16, the line with edDate1 to edDate3.
constexpr SettingValue DeltaYRightCertSup = &Settings::DeltaYRightCertSup;
// Both are read through kAcademGrid alone, so they matter only where SupplementFixedGrid returns
// that grid. Editions 1 and 2 of kind 4 have no grid and are not touched by them.
constexpr SettingValue DeltaXColumn42 = &Settings::DeltaXColumn42, DeltaXColumn43 = &Settings::DeltaXColumn43;
// DeltaXColumn73 belongs to kCertSupGrid only. DeltaXColumn72 belongs to the grid too, but is also
// passed to fillerY() of rows 1 and 2 in kCertSupEdition2, an edition without a grid. Do not treat
// it as a pure column key when changing either place.
constexpr SettingValue DeltaXColumn72 = &Settings::DeltaXColumn72, DeltaXColumn73 = &Settings::DeltaXColumn73;
// Stands in all five rows of kPage2Footer, so the signature block of page 2 shifts as one piece.
// The rows of kPage3Footer carry no key, and this one has no effect on them.
constexpr SettingValue DeltaYsign2 = &Settings::DeltaYsign2;
// Used by the page 2 row layouts only. Modes 1 to 4 take heights from ColsHeight, with the
// constant 15 in one place of modes 2 and 3. Mode 0, mode 5 and the fallback take all three
// heights from ColsDeltaH and ignore ColsHeight.
constexpr SettingValue ColsHeight = &Settings::ColsHeight, ColsDeltaH = &Settings::ColsDeltaH;
// Line steps of the edition 2 tables; the tables of editions 0 and 1 do not use them. Because rows
// there hang on earlier rows, a step adds up on the way down. In kSpoEdition2 rows 10 to 15 each
// carry deltaLine once, so raising it by 1 shifts row 15 by 6 against row 9, and the rows hanging
// below follow.
constexpr SettingValue deltaLine0 = &Settings::_deltaLine0, deltaLine = &Settings::_deltaLine;
// Further distances of the edition 2 tables, found mostly where a new group of lines begins.
// deltaH1 occurs in all four of these tables. deltaH2 is absent from kAcademEdition2; in the other
// three it helps to place row 10, the first line below the town.
constexpr SettingValue deltaH1 = &Settings::_deltaH1, deltaH2 = &Settings::_deltaH2;
// Despite the ending of its name this key is not limited to kind 1. Tables of kinds 1, 4, 5 and 7
// use it, with kCertSupEdition01 as the one supplement table without it. Changing the value for
// one sheet kind therefore shifts groups on the others as well.
constexpr SettingValue midDeltaYLeft1Sup1 = &Settings::midDeltaYLeft1Sup1;
// Used by kinds 1, 4 and 5, but not in kAcademEdition0, whose edSpecial41 to edSpecial43 rows
// carry the first and third offsets instead. In the edition 2 tables it appears once per table at
// most: row 35 of kSpoEdition2 and row 33 of kNpoEdition2.
constexpr SettingValue midDeltaYLeft2Sup1 = &Settings::midDeltaYLeft2Sup1;
// Not confined to the left half: in kNpoEdition01 the five edProfNPO rows of the right half carry
// it too, so the two sides shift together. Among the edition 2 tables only kSpoEdition2 uses it,
// in row 28.
constexpr SettingValue midDeltaYLeft3Sup1 = &Settings::midDeltaYLeft3Sup1;
// On kind 4 no row carries this key; it reaches that sheet only through kAcademGrid. On kinds 1
// and 5 it is a group offset of ordinary rows, in edition 2 that of the edPrevDocum line.
constexpr SettingValue midDeltaYLeft4Sup1 = &Settings::midDeltaYLeft4Sup1;
// Belongs to the edExamMore and edExamMoreNPO blocks of editions 0 and 1. No edition 2 table and
// no table of kinds 4 and 7 uses it, so it has no effect on those sheets.
constexpr SettingValue midDeltaYLeft5Sup1 = &Settings::midDeltaYLeft5Sup1;
// Mostly an offset of right-half rows, with exceptions. In kNpoEdition01 the left-half rows
// edEducationNPO1 and edEducationNPO2 carry it. In kSpoEdition2 and kNpoEdition2, which have no
// halves, it is part of the distance to row 16.
constexpr SettingValue midDeltaYRight1Sup1 = &Settings::midDeltaYRight1Sup1;
// Usually listed after midDeltaYRight1Sup1 for groups lower in the right half, but the edReason4
// rows of kAcademEdition0 carry it alone. Those rows therefore do not follow a change of the first
// right offset. In edition 2 of kinds 1 and 5 it is part of the distance to row 27.
constexpr SettingValue midDeltaYRight2Sup1 = &Settings::midDeltaYRight2Sup1;
// The town and school sizes of kinds 1 and 5 are common: the NPO tables name the same two keys,
// while most other sizes of kind 5 have keys of their own. A size tuned for an SPO sheet is also
// the size on the NPO sheet.
constexpr SettingValue FontSizeSupTown = &Settings::FontSizeSupTown;
constexpr SettingValue FontSizeSupSchool = &Settings::FontSizeSupSchool;
// In editions 0 and 1 it sizes the edQualify rows only. In kSpoEdition2 it covers rows 19 to 22
// and so also edExamen1, which opens that block there.
constexpr SettingValue FontSizeSupQualify = &Settings::FontSizeSupQualify;
constexpr SettingValue FontSizeSupSpecRight = &Settings::FontSizeSupSpecRight;
// Matters in editions 0 and 1 only, for four and three lines of edCourseWork. kSpoEdition2 has no
// rows of that group.
constexpr SettingValue FontSizeSupCourseWork = &Settings::FontSizeSupCourseWork;
constexpr SettingValue FontSizeSupPraktic = &Settings::FontSizeSupPraktic;
// Applies to the edNameDiplPrj rows of editions 0 and 1. Edition 2 uses the same items for other
// lines: there edNameDiplPrj0 stands with the student's name and has no size key, and the other
// two take FontSizeSupSpecRight.
constexpr SettingValue FontSizeSupNameDiplPrj = &Settings::FontSizeSupNameDiplPrj;
constexpr SettingValue FontSizeSupExamMore = &Settings::FontSizeSupExamMore;
// Sizes the three edQualifyNPO rows in both NPO tables. In kNpoEdition2 the line above them, row
// 19 with edPrakticNPO1, takes it as well, so that the four lines of the block share one size.
constexpr SettingValue FontSizeSup5Qualify = &Settings::FontSizeSup5Qualify;
// Serves different items by edition: the five edProfNPO lines in kNpoEdition01, but edSpecialNPO1,
// edSpecialNPO2, edNameDiplPrjNPO1 and edNameDiplPrjNPO2 in kNpoEdition2, which has no edProfNPO
// rows.
constexpr SettingValue FontSizeSup5SpecRight = &Settings::FontSizeSup5SpecRight;
constexpr SettingValue FontSizeSup5ExamMore = &Settings::FontSizeSup5ExamMore;
// The three NPO sizes that only the settings dialog holds (never stored).
constexpr SettingValue sedFontSizeSup5Praktic = &Settings::FontSizeSup5Praktic;
// This key and its two neighbours are used by kNpoEdition01 only. The same items occur in
// kNpoEdition2, but there they have no size key or take one of the stored sizes, so a change in
// the dialog does not show on edition 2.
constexpr SettingValue sedFontSizeSup5NameDiplPrj = &Settings::FontSizeSup5NameDiplPrj;
constexpr SettingValue sedFontSizeSup5Examen = &Settings::FontSizeSup5Examen;
// The town and school sizes of kind 4 count in editions 0 and 1. The corresponding rows of
// kAcademEdition2 carry NoSizeKey and do not react to them.
constexpr SettingValue FontSizeSupTown4 = &Settings::FontSizeSupTown4;
constexpr SettingValue FontSizeSupSchool4 = &Settings::FontSizeSupSchool4;
// Used by the six edReason4 rows of kAcademEdition0. Edition 1 has three rows of that group, all
// with NoSizeKey.
constexpr SettingValue FontSizeSup4Reason = &Settings::FontSizeSup4Reason;
// A font size by name, but a distance in edition 2. kAcademGrid takes it as its last entry, while
// kAcademEdition2 lists it among the offsets between row 17 and row 18, the edEducated41 line.
// Limits or defaults chosen for a font size would also restrict that distance.
constexpr SettingValue FontSizeColumn3Academ = &Settings::FontSizeColumn3Academ;
constexpr SettingValue FontSizeSup7Town = &Settings::FontSizeSup7Town;
// The two keys below follow the place on the sheet, not the item. In kCertSupEdition01 this one
// sizes edSchool7 and the next one edQualifyRow7. In kCertSupEdition2 the items change places: the
// edQualifyRow7 lines in rows 10 to 15 take FontSizeSup7School, and the edSchool7 lines in rows 19
// to 22 take FontSizeSup7Qualify.
constexpr SettingValue FontSizeSup7School = &Settings::FontSizeSup7School;
constexpr SettingValue FontSizeSup7Qualify = &Settings::FontSizeSup7Qualify;
// The last entry of kCertSupGrid, and in kCertSupEdition2 an offset between row 24 and row 25, the
// edPrevDocum71 line. The same double use as with FontSizeColumn3Academ.
constexpr SettingValue FontSizeColumn3Cert = &Settings::FontSizeColumn3Cert;

// Short names of the five left-half group offsets, which most rows carry.
constexpr SettingValue L1 = midDeltaYLeft1Sup1, L2 = midDeltaYLeft2Sup1, L3 = midDeltaYLeft3Sup1;
// Rows placed with At() inherit nothing from the rows above, so each must list all offsets it
// depends on. In kSpoEdition1 the edExamMore rows list L1 to L5, and a change of L1 moves them
// along with the upper groups. In kSpoEdition0 the same group lists the fifth offset alone and
// stays put when the first one changes. A new row should copy the list of its group.
constexpr SettingValue L4 = midDeltaYLeft4Sup1, L5 = midDeltaYLeft5Sup1;

// Needed by name in one row only, edOrder of kAcademEdition1, which states the left half
// explicitly. It is a Half; A::Left in the same rows is an alignment and has nothing to do with
// the side of the sheet.
constexpr Half L = Half::Left;
// Marks the rows that belong to the right half, which has offset keys of its own in
// SupplementOffsets. It occurs in the tables of editions 0 and 1, on rows whose x is 530 or more.
// The edition 2 tables must not use it: for that edition SupplementOffsets has no right-half keys.
constexpr Half R = Half::Right;
using A = Align;
using Q = QualifyLine;

// Sheet kind 1, edition 0 ("1997 - 2006").
constexpr SheetRow kSpoEdition0[] = {
    Row(Item(edTown),          540, At(123), 220, 18, 11, SizeYcorr(FontSizeSupTown), A::Town, R).six(107),
    Row(Line(edSchool, 1),     540, At(140), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(123),
    Row(Line(edSchool, 2),     540, At(160), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(143),
    Row(Line(edSchool, 3),     540, At(180), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(163),
    Row(Line(edSchool, 4),     540, At(200), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(183),
    Row(Line(edSchool, 5),     540, At(220), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).sixOrFour(203),
    Row(Line(edSchool, 6),     540, At(240), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).sixOrFour(219),
    Row(Item(edSurName),       172, At(44),  350, 18, 11, NoSizeKey, A::Student),
    Row(Item(edName),           36, At(64),  550, 18, 11, NoSizeKey, A::Student),
    Row(Item(edBirthDay),      155, At(86),  370, 18, 11, NoSizeKey, A::BirthDay),
    Row(Item(edPrevDocum1),    332, At(130), 190, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edPrevDocum2),     36, At(149), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edPrevDocum3),     36, At(168), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(ItemRef::trial(),         205, At(196),  81, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edEntry1),        152, At(222, {midDeltaYLeft1Sup1}), 380, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry2),         37, At(242, {midDeltaYLeft1Sup1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry3),         37, At(262, {midDeltaYLeft1Sup1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEndLern1),      207, At(289, {midDeltaYLeft1Sup1}), 340, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEndLern2),       36, At(309, {midDeltaYLeft1Sup1}), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edEndLern3),       36, At(329, {midDeltaYLeft1Sup1}), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edTimeLern),      339, At(354, {midDeltaYLeft1Sup1}), 250, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecial),       152, At(381, {midDeltaYLeft1Sup1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecialicy),    152, At(404, {midDeltaYLeft1Sup1, midDeltaYLeft2Sup1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edNumToDipl),     588, At(281), 140, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edRegNo),         554, At(316), 190, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edDateOut),       546, At(357), 180, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edPresentDate),   583, At(492, {midDeltaYRight1Sup1}), 140, 19, 12, NoSizeKey, A::Left, R)
        .adjustWithThree(A::LinesSupRight),
    Row(Item(edQualify),       542, At(559, {midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSupQualify), A::LinesSupRight, R).three(545).line(Q::First),
    Row(Item(edQualify2),      542, At(559, {midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSupQualify), A::LinesSupRight, R).onlyThree().line(Q::Middle),
    Row(Item(edQualify3),      542, At(575, {midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSupQualify), A::LinesSupRight, R).onlyThree().line(Q::Last),
    Row(Item(edNameDiplPrj0),  343, At(643, {midDeltaYLeft4Sup1}), 180, 18, 10, Size(FontSizeSupNameDiplPrj), A::LinesSup1),
    Row(Item(edNameDiplPrj1),   36, At(663, {midDeltaYLeft4Sup1}), 550, 18, 10, Size(FontSizeSupNameDiplPrj), A::LinesSup1),
    Row(Item(edNameDiplPrj2),   36, At(682, {midDeltaYLeft4Sup1}), 550, 18, 10, Size(FontSizeSupNameDiplPrj), A::LinesSup1),
    Row(Item(edResult1),       181, At(702, {midDeltaYLeft4Sup1}), 355, 18, 10, NoSizeKey, A::Left),
    Row(Item(edResult2),        36, At(721, {midDeltaYLeft4Sup1}), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edExamen1),       217, At(752, {midDeltaYLeft4Sup1}), 320, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edExamen2),        36, At(768, {midDeltaYLeft4Sup1}), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Line(edSpecRight, 1),  540, At(598), 220, 18, 10, Size(FontSizeSupSpecRight), A::LinesSupRight, R),
    Row(Line(edSpecRight, 2),  540, At(618), 220, 18, 10, SizeYcorr(FontSizeSupSpecRight), A::LinesSupRight, R),
    Row(Line(edSpecRight, 3),  540, At(638), 220, 18, 10, SizeYcorr(FontSizeSupSpecRight), A::LinesSupRight, R),
    Row(Line(edSpecRight, 4),  540, At(658), 220, 18, 10, SizeYcorr(FontSizeSupSpecRight), A::LinesSupRight, R),
    Row(Line(edSpecRight, 5),  540, At(678), 220, 18, 10, SizeYcorr(FontSizeSupSpecRight), A::LinesSupRight, R),
    Row(Line(edCourseWork, 1),  36, At(442), 550, 18, 10, Size(FontSizeSupCourseWork), A::Left),
    Row(Line(edCourseWork, 2),  36, At(462), 550, 18, 10, Size(FontSizeSupCourseWork), A::Left),
    Row(Line(edCourseWork, 3),  36, At(482), 550, 18, 10, Size(FontSizeSupCourseWork), A::Left),
    Row(Line(edCourseWork, 4),  36, At(502), 550, 18, 10, Size(FontSizeSupCourseWork), A::Left),
    Row(Line(edPraktic, 1),     36, At(538, {midDeltaYLeft3Sup1}), 550, 18, 10, Size(FontSizeSupPraktic), A::Left),
    Row(Line(edPraktic, 2),     36, At(559, {midDeltaYLeft3Sup1}), 550, 18, 10, Size(FontSizeSupPraktic), A::Left),
    Row(Line(edPraktic, 3),     36, At(580, {midDeltaYLeft3Sup1}), 550, 18, 10, Size(FontSizeSupPraktic), A::Left),
    Row(Line(edPraktic, 4),     36, At(601, {midDeltaYLeft3Sup1}), 550, 18, 10, Size(FontSizeSupPraktic), A::Left),
    Row(Line(edExamMore, 1),    36, At(807, {midDeltaYLeft5Sup1}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 2),    36, At(827, {midDeltaYLeft5Sup1}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 3),    36, At(847, {midDeltaYLeft5Sup1}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 4),    36, At(867, {midDeltaYLeft5Sup1}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 5),    36, At(887, {midDeltaYLeft5Sup1}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 6),    36, At(907, {midDeltaYLeft5Sup1}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 7),    36, At(927, {midDeltaYLeft5Sup1}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 8),    36, At(947, {midDeltaYLeft5Sup1}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 9),    36, At(967, {midDeltaYLeft5Sup1}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 10),   36, At(987, {midDeltaYLeft5Sup1}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
};

// Sheet kind 1, edition 1 ("2007 / 2008").
constexpr SheetRow kSpoEdition1[] = {
    Row(Item(edTown),          540, At(123), 220, 18, 11, SizeYcorr(FontSizeSupTown), A::Town, R).six(107),
    Row(Line(edSchool, 1),     540, At(140), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(123),
    Row(Line(edSchool, 2),     540, At(160), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(143),
    Row(Line(edSchool, 3),     540, At(180), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(163),
    Row(Line(edSchool, 4),     540, At(200), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(183),
    Row(Line(edSchool, 5),     540, At(220), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).sixOrFour(203),
    Row(Line(edSchool, 6),     540, At(240), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).sixOrFour(219),
    Row(Item(edSurName),       172, At(44),  350, 18, 11, NoSizeKey, A::Student),
    Row(Item(edName),           36, At(64),  550, 18, 11, NoSizeKey, A::Student),
    Row(Item(edBirthDay),      155, At(86),  370, 18, 11, NoSizeKey, A::BirthDay),
    Row(Item(edPrevDocum1),    200, At(123), 320, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edPrevDocum2),     36, At(142), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edPrevDocum3),     36, At(161), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edTrial1),        205, At(201), 300, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edEntry1),        152, At(265, {L1}), 380, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry2),         37, At(292, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry3),         37, At(319, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEndLern1),      207, At(359, {L1}), 340, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEndLern2),       36, At(386, {L1}), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edEndLern3),       36, At(413, {L1}), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edTimeLern),      339, At(445, {L1}), 250, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecial),       152, At(497, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecialicy),    152, At(546, {L1, L2}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edNumToDipl),     588, At(283), 140, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edRegNo),         554, At(316), 190, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edDateOut),       546, At(357), 180, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edPresentDate),   583, At(492, {midDeltaYRight1Sup1}), 140, 19, 12, NoSizeKey, A::Left, R)
        .adjustWithThree(A::LinesSupRight),
    Row(Item(edQualify),       542, At(570, {midDeltaYRight1Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSupQualify), A::LinesSupRight, R).three(556).line(Q::First),
    Row(Item(edQualify2),      542, At(570, {midDeltaYRight1Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSupQualify), A::LinesSupRight, R).onlyThree().line(Q::Middle),
    Row(Item(edQualify3),      542, At(591, {midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSupQualify), A::LinesSupRight, R).onlyThree().line(Q::Last),
    Row(Item(edNameDiplPrj0),  330, At(737, {L1, L2, L3, L4}), 180, 18, 10, Size(FontSizeSupNameDiplPrj), A::LinesSup1),
    Row(Item(edNameDiplPrj1),   36, At(761, {L1, L2, L3, L4}), 550, 18, 10, Size(FontSizeSupNameDiplPrj), A::LinesSup1),
    Row(Item(edResult1),       160, At(787, {L1, L2, L3, L4}), 355, 18, 10, NoSizeKey, A::Left),
    Row(Item(edExamen1),       392, At(821, {L1, L2, L3, L4}), 200, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edExamen2),        36, At(845, {L1, L2, L3, L4}), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Line(edSpecRight, 1),  540, At(629, {midDeltaYRight1Sup1}), 220, 18, 10, Size(FontSizeSupSpecRight), A::LinesSupRight, R),
    Row(Line(edSpecRight, 2),  540, At(649, {midDeltaYRight1Sup1}), 220, 18, 10, SizeYcorr(FontSizeSupSpecRight), A::LinesSupRight, R),
    Row(Line(edSpecRight, 3),  540, At(669, {midDeltaYRight1Sup1}), 220, 18, 10, SizeYcorr(FontSizeSupSpecRight), A::LinesSupRight, R),
    Row(Line(edSpecRight, 4),  540, At(689, {midDeltaYRight1Sup1}), 220, 18, 10, SizeYcorr(FontSizeSupSpecRight), A::LinesSupRight, R),
    Row(Line(edSpecRight, 5),  540, At(709, {midDeltaYRight1Sup1}), 220, 18, 10, SizeYcorr(FontSizeSupSpecRight), A::LinesSupRight, R),
    Row(Item(edTrial2),         37, At(225), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edTimeLern2),      37, At(468, {L1}), 550, 18, 10, NoSizeKey, A::LinesSup1),
    Row(Item(edSpecial2),       37, At(519, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecialicy2),    37, At(569, {L1, L2}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Line(edCourseWork, 1), 310, At(602, {L1, L2}), 320, 18, 10, Size(FontSizeSupCourseWork), A::Left),
    Row(Line(edCourseWork, 2),  36, At(627, {L1, L2}), 550, 18, 10, Size(FontSizeSupCourseWork), A::Left),
    Row(Line(edCourseWork, 3),  36, At(648, {L1, L2}), 550, 18, 10, Size(FontSizeSupCourseWork), A::Left),
    Row(Line(edPraktic, 1),    340, At(670, {L1, L2, L3}), 320, 18, 10, Size(FontSizeSupPraktic), A::Left),
    Row(Line(edPraktic, 2),     36, At(694, {L1, L2, L3}), 550, 18, 10, Size(FontSizeSupPraktic), A::Left),
    Row(Line(edPraktic, 3),     36, At(714, {L1, L2, L3}), 550, 18, 10, Size(FontSizeSupPraktic), A::Left),
    Row(Line(edExamMore, 1),   330, At(883, {L1, L2, L3, L4, L5}), 320, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 2),    36, At(908, {L1, L2, L3, L4, L5}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 3),    36, At(933, {L1, L2, L3, L4, L5}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 4),    36, At(958, {L1, L2, L3, L4, L5}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 5),    36, At(983, {L1, L2, L3, L4, L5}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
    Row(Line(edExamMore, 6),    36, At(1008, {L1, L2, L3, L4, L5}), 550, 18, 10, Size(FontSizeSupExamMore), A::Left),
};

// Sheet kind 1, edition 2 ("2010 / 2011"): one column, each line below the one before.
// Row numbers in Below() count from 1 in this table.
constexpr SheetRow kSpoEdition2[] = {
    /* 1 */ Row(Item(edNumToDipl),    110, At(185), 200, 19, 12, NoSizeKey, A::LinesSupRight),
    /* 2 */ Row(Item(edRegNo),        530, As(1),   200, 19, 12, NoSizeKey, A::LinesSupRight),
    /* 3 */ Row(Item(edSurName),       20, Below(1, -3, {deltaLine, deltaH2, L1}), 700, 18, 11, NoSizeKey, A::Student)
                .studentLeft(90, 550),
    /* 4 */ Row(Item(edName),          20, Below(3, 0, {deltaLine0}), 700, 18, 11, NoSizeKey, A::Student),
    /* 5 */ Row(Item(edNameDiplPrj0),  20, Below(4, 0, {deltaLine0}), 700, 18, 11, NoSizeKey, A::Student),
    /* 6 */ Row(Item(edEntry2),        55, Below(5, 0, {deltaLine0}),  45, 18, 10, NoSizeKey, A::BirthDay),
    /* 7 */ Row(Item(edDateOut),      120, As(6),  80, 18, 11, NoSizeKey, A::LinesSupRight),
    /* 8 */ Row(Item(edBirthDay),     220, As(6),  60, 18, 11, NoSizeKey, A::BirthDay),
    /* 9 */ Row(Item(edTown),         300, As(6), 400, 18, 11, SizeYcorr(FontSizeSupTown), A::School),
    /*10 */ Row(Line(edSchool, 1),     20, Below(9, 0, {deltaH2, deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School),
    /*11 */ Row(Line(edSchool, 2),     20, Below(10, 0, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School),
    /*12 */ Row(Line(edSchool, 3),     20, Below(11, 0, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School),
    /*13 */ Row(Line(edSchool, 4),     20, Below(12, 0, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School),
    /*14 */ Row(Line(edSchool, 5),     20, Below(13, 0, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School)
                .fourLinesClear(),
    /*15 */ Row(Line(edSchool, 6),     20, Below(14, 0, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School)
                .fourLinesClear(),
    /*16 */ Row(Item(edEndLern1),     470, Below(15, 1, {deltaLine0, deltaH1, midDeltaYRight1Sup1}), 45, 18, 10, NoSizeKey, A::Centre),
    /*17 */ Row(Item(edEndLern2),     535, As(16),  75, 18, 10, NoSizeKey, A::Centre),
    /*18 */ Row(Item(edEndLern3),     630, As(16),  80, 18, 10, NoSizeKey, A::Centre),
    /*19 */ Row(Item(edExamen1),      240, Below(16, 1, {deltaLine0}), 450, 18, 10, Size(FontSizeSupQualify), A::LinesSupRight),
    /*20 */ Row(Item(edQualify),       20, Below(19, 0, {deltaLine}),  700, 18, 10, Size(FontSizeSupQualify), A::LinesSupRight),
    /*21 */ Row(Item(edQualify2),      20, Below(20, 0, {deltaLine0}), 700, 18, 10, Size(FontSizeSupQualify), A::LinesSupRight),
    /*22 */ Row(Item(edQualify3),      20, Below(21, 0, {deltaLine}),  700, 18, 10, Size(FontSizeSupQualify), A::LinesSupRight),
    /*23 */ Row(Item(edSpecial),      145, Below(22, 0, {deltaLine}),  610, 18, 10, Size(FontSizeSupSpecRight), A::LinesSupRight),
    /*24 */ Row(Item(edSpecialicy),    20, Below(23, 0, {deltaLine}),  700, 18, 10, Size(FontSizeSupSpecRight), A::LinesSupRight),
    /*25 */ Row(Item(edNameDiplPrj1),  20, Below(24, 0, {deltaLine}),  700, 18, 10, Size(FontSizeSupSpecRight), A::LinesSupRight),
    /*26 */ Row(Item(edNameDiplPrj2),  20, Below(25, 0, {deltaLine}),  700, 18, 10, Size(FontSizeSupSpecRight), A::LinesSupRight),
    /*27 */ Row(Item(edTimeLern),     380, Below(26, 0, {deltaLine0, midDeltaYRight2Sup1}), 380, 18, 10, NoSizeKey, A::Left),
    /*28 */ Row(Item(edTimeLern2),    100, Below(27, 6, {deltaLine0, deltaH1, L3}), 380, 18, 10, NoSizeKey, A::LinesSup1),
    /*29 */ Row(Item(edExamen2),      540, As(28), 200, 18, 10, NoSizeKey, A::LinesSup1),
    /*30 */ Row(Item(edPrevDocum1),   420, Below(28, 1, {deltaLine0, L4}), 60, 18, 10, NoSizeKey, A::Left),
    /*31 */ Row(Item(edPrevDocum2),   500, As(30),  80, 18, 10, NoSizeKey, A::LinesSup1),
    /*32 */ Row(Item(edPrevDocum3),   610, As(30), 100, 18, 10, NoSizeKey, A::Left),
    /*33 */ Row(Item(edResult1),       20, Below(30, 3, {deltaLine0}), 700, 18, 10, NoSizeKey, A::LinesSup1),
    /*34 */ Row(Item(edResult2),       20, Below(33, -1, {deltaH1, deltaH2}), 700, 18, 10, NoSizeKey, A::LinesSup1),
    /*35 */ Row(Item(edEntry1),       190, Below(34, 0, {deltaH1, L2}), 70, 18, 10, NoSizeKey, A::LinesSup1),
    /*36 */ Row(Item(edEntry3),       270, As(35),  80, 18, 10, NoSizeKey, A::LinesSup1),
};

// Sheet kind 5, editions 0 and 1.
constexpr SheetRow kNpoEdition01[] = {
    Row(Item(edTownNPO),          530, At(120), 220, 18, 11, SizeYcorr(FontSizeSupTown), A::Town, R).six(104),
    Row(Line(edSchoolNPO, 1),     530, At(140), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(120),
    Row(Line(edSchoolNPO, 2),     530, At(160), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(140),
    Row(Line(edSchoolNPO, 3),     530, At(180), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(160),
    Row(Line(edSchoolNPO, 4),     530, At(200), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).six(180),
    Row(Line(edSchoolNPO, 5),     530, At(220), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).sixOrFour(200),
    Row(Line(edSchoolNPO, 6),     530, At(240), 220, 18, 11, SizeYcorr(FontSizeSupSchool), A::School, R).sixOrFour(216),
    Row(Item(edSurNameNPO),       172, At(124), 350, 18, 11, NoSizeKey, A::Student),
    Row(Item(edNameNPO),           50, At(154), 550, 18, 11, NoSizeKey, A::Student),
    Row(Item(edBirthDayNPO),      155, At(178), 370, 18, 11, NoSizeKey, A::BirthDay),
    Row(Item(edPrevDocumNPO1),    360, At(213), 200, 18, 10, NoSizeKey, A::Left),
    Row(Item(edPrevDocumNPO2),     50, At(234), 550, 18, 10, NoSizeKey, A::LinesSup5),
    Row(Item(edPrevDocumNPO3),     50, At(255), 550, 18, 10, NoSizeKey, A::LinesSup5),
    Row(Item(edEntryNPO1),         70, At(314, {L1}), 680, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntryNPO2),         50, At(341, {L1}), 600, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntryNPO3),         50, At(368, {L1}), 600, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEndLernNPO1),       70, At(401, {L1}), 460, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEndLernNPO2),       50, At(428, {L1}), 550, 18, 10, NoSizeKey, A::LinesSup5),
    Row(Item(edEndLernNPO3),       50, At(455, {L1}), 550, 18, 10, NoSizeKey, A::LinesSup5),
    Row(Item(edTimeLernNPO),       50, At(499, {L1}), 600, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecialNPO1),      152, At(525, {L1, L2}), 400, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecialNPO2),       50, At(551, {L1, L2}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edNumToDiplNPO),     578, At(281), 140, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edRegNoNPO),         544, At(312, {L1}), 190, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edDateOutNPO),       536, At(366, {L1}), 180, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edPresentDateNPO),   573, At(499, {L1, midDeltaYRight1Sup1}), 140, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edQualifyNPO1),      532, At(570, {L1, midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSup5Qualify), A::LinesSupRight, R).line(Q::First),
    Row(Item(edQualifyNPO2),      532, At(584, {L1, midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSup5Qualify), A::LinesSupRight, R).line(Q::Middle),
    Row(Item(edQualifyNPO3),      532, At(600, {L1, midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSup5Qualify), A::LinesSupRight, R).onlyThree().line(Q::Last),
    Row(Item(edEducationNPO1),    230, At(584, {L1, midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 370, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEducationNPO2),     50, At(610, {L1, midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 600, 18, 10, NoSizeKey, A::Left),
    Row(Item(edPrakticNPO1),      230, At(648, {L3}), 370, 18, 10, SizeYcorr(sedFontSizeSup5Praktic), A::Left),
    Row(Item(edPrakticNPO2),       50, At(674, {L3}), 600, 18, 10, SizeYcorr(sedFontSizeSup5Praktic), A::Left),
    Row(Item(edNameDiplPrjNPO0),  300, At(706, {L3, L4}), 250, 18, 10, SizeYcorr(sedFontSizeSup5NameDiplPrj), A::LinesSup5),
    Row(Item(edNameDiplPrjNPO1),   50, At(732, {L3, L4}), 550, 18, 10, SizeYcorr(sedFontSizeSup5NameDiplPrj), A::LinesSup5),
    Row(Item(edNameDiplPrjNPO2),   50, At(758, {L3, L4}), 550, 18, 10, SizeYcorr(sedFontSizeSup5NameDiplPrj), A::LinesSup5),
    Row(Item(edExamenNPO1),       320, At(796, {L3, L4}), 220, 18, 10, SizeYcorr(sedFontSizeSup5Examen), A::LinesSup5),
    Row(Item(edExamenNPO2),        50, At(822, {L3, L4}), 550, 18, 10, SizeYcorr(sedFontSizeSup5Examen), A::LinesSup5),
    Row(Item(edExamenNPO3),        50, At(848, {L3, L4}), 550, 18, 10, SizeYcorr(sedFontSizeSup5Examen), A::LinesSup5),
    Row(Item(edExamMoreNPO1),     360, At(878, {L3, L4, L5}), 200, 18, 10, SizeYcorr(FontSizeSup5ExamMore), A::LinesSup5),
    Row(Line(edExamMoreNPO, 2),    50, At(902, {L3, L4, L5}), 550, 18, 10, SizeYcorr(FontSizeSup5ExamMore), A::Left),
    Row(Line(edExamMoreNPO, 3),    50, At(926, {L3, L4, L5}), 550, 18, 10, SizeYcorr(FontSizeSup5ExamMore), A::Left),
    Row(Line(edExamMoreNPO, 4),    50, At(950, {L3, L4, L5}), 550, 18, 10, SizeYcorr(FontSizeSup5ExamMore), A::Left),
    Row(Line(edExamMoreNPO, 5),    50, At(974, {L3, L4, L5}), 550, 18, 10, SizeYcorr(FontSizeSup5ExamMore), A::Left),
    Row(Line(edExamMoreNPO, 6),    50, At(998, {L3, L4, L5}), 550, 18, 10, SizeYcorr(FontSizeSup5ExamMore), A::Left),
    Row(Line(edExamMoreNPO, 7),    50, At(1022, {L3, L4, L5}), 550, 18, 10, SizeYcorr(FontSizeSup5ExamMore), A::Left),
    Row(Line(edProfNPO, 1),       530, At(647, {L3}), 220, 18, 10, Size(FontSizeSup5SpecRight), A::LinesSupRight, R),
    Row(Line(edProfNPO, 2),       530, At(669, {L3}), 220, 18, 10, SizeYcorr(FontSizeSup5SpecRight), A::LinesSupRight, R),
    Row(Line(edProfNPO, 3),       530, At(691, {L3}), 220, 18, 10, SizeYcorr(FontSizeSup5SpecRight), A::LinesSupRight, R),
    Row(Line(edProfNPO, 4),       530, At(713, {L3}), 220, 18, 10, SizeYcorr(FontSizeSup5SpecRight), A::LinesSupRight, R),
    Row(Line(edProfNPO, 5),       530, At(735, {L3}), 220, 18, 10, SizeYcorr(FontSizeSup5SpecRight), A::LinesSupRight, R),
};

// Sheet kind 5, edition 2.
constexpr SheetRow kNpoEdition2[] = {
    /* 1 */ Row(Item(edNumToDiplNPO),    110, At(185), 200, 19, 12, NoSizeKey, A::LinesSupRight),
    /* 2 */ Row(Item(edRegNoNPO),        530, As(1),   200, 19, 12, NoSizeKey, A::LinesSupRight),
    /* 3 */ Row(Item(edSurNameNPO),       20, Below(2, 0, {deltaH1, deltaLine0, L1}), 700, 18, 11, NoSizeKey, A::Student)
                .studentLeft(90, 550),
    /* 4 */ Row(Item(edNameNPO),          20, Below(3, 0, {deltaLine0}), 700, 18, 11, NoSizeKey, A::Student),
    /* 5 */ Row(Item(edNameDiplPrjNPO0),  20, Below(4, 0, {deltaLine0}), 700, 18, 11, NoSizeKey, A::Student),
    /* 6 */ Row(Item(edEntryNPO2),        60, Below(5, 0, {deltaLine0}),  40, 18, 10, NoSizeKey, A::Left),
    /* 7 */ Row(Item(edDateOutNPO),      120, As(6),  70, 18, 11, NoSizeKey, A::LinesSupRight),
    /* 8 */ Row(Item(edBirthDayNPO),     210, As(7),  70, 18, 11, NoSizeKey, A::BirthDay),
    /* 9 */ Row(Item(edTownNPO),         300, As(8), 400, 18, 11, SizeYcorr(FontSizeSupTown), A::School),
    /*10 */ Row(Line(edSchoolNPO, 1),     20, Below(9, 0, {deltaH2, deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School),
    /*11 */ Row(Line(edSchoolNPO, 2),     20, Below(10, 0, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School),
    /*12 */ Row(Line(edSchoolNPO, 3),     20, Below(11, 0, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School),
    /*13 */ Row(Line(edSchoolNPO, 4),     20, Below(12, 0, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School),
    /*14 */ Row(Line(edSchoolNPO, 5),     20, Below(13, 0, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School)
                .fourLinesClear(),
    /*15 */ Row(Line(edSchoolNPO, 6),     20, Below(14, 0, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSupSchool), A::School)
                .fourLinesClear(),
    /*16 */ Row(Item(edEducationNPO1),   475, Below(15, 3, {deltaH1, deltaLine0, midDeltaYRight1Sup1}), 50, 18, 10, NoSizeKey, A::Left),
    /*17 */ Row(Item(edEducationNPO2),   545, As(16),  75, 18, 10, NoSizeKey, A::Left),
    /*18 */ Row(Item(edEntryNPO3),       640, As(17),  70, 18, 10, NoSizeKey, A::Left),
    /*19 */ Row(Item(edPrakticNPO1),     240, Below(18, 0, {deltaH1, deltaLine}), 450, 18, 10, Size(FontSizeSup5Qualify), A::LinesSupRight),
    /*20 */ Row(Item(edQualifyNPO1),      20, Below(19, 0, {deltaLine}), 700, 18, 10, Size(FontSizeSup5Qualify), A::LinesSupRight),
    /*21 */ Row(Item(edQualifyNPO2),      20, Below(20, 0, {deltaLine}), 700, 18, 10, Size(FontSizeSup5Qualify), A::LinesSupRight),
    /*22 */ Row(Item(edQualifyNPO3),      20, Below(21, 0, {deltaLine}), 700, 18, 10, Size(FontSizeSup5Qualify), A::LinesSupRight),
    /*23 */ Row(Item(edSpecialNPO1),     145, Below(22, 0, {deltaLine}), 610, 18, 10, Size(FontSizeSup5SpecRight), A::LinesSupRight),
    /*24 */ Row(Item(edSpecialNPO2),      20, Below(23, 0, {deltaLine}), 700, 18, 10, Size(FontSizeSup5SpecRight), A::LinesSupRight),
    /*25 */ Row(Item(edNameDiplPrjNPO1),  20, Below(24, 0, {deltaLine}), 700, 18, 10, Size(FontSizeSup5SpecRight), A::LinesSupRight),
    /*26 */ Row(Item(edNameDiplPrjNPO2),  20, Below(25, 0, {deltaLine}), 700, 18, 10, Size(FontSizeSup5SpecRight), A::LinesSupRight),
    /*27 */ Row(Item(edTimeLernNPO),     380, Below(26, 1, {deltaLine0, midDeltaYRight2Sup1}), 380, 18, 10, NoSizeKey, A::Left),
    /*28 */ Row(Item(edPrevDocumNPO1),   420, Below(27, 1, {deltaH1, deltaLine0, L4}), 60, 18, 10, NoSizeKey, A::Left),
    /*29 */ Row(Item(edPrevDocumNPO2),   500, As(28),  80, 18, 10, NoSizeKey, A::LinesSup5),
    /*30 */ Row(Item(edPrevDocumNPO3),   610, As(29), 100, 18, 10, NoSizeKey, A::Left),
    /*31 */ Row(Item(edEntryNPO1),        20, Below(30, 0, {deltaLine}), 700, 18, 10, NoSizeKey, A::LinesSup5),
    /*32 */ Row(Item(edPrakticNPO2),      20, Below(31, 0, {deltaLine}), 700, 18, 10, NoSizeKey, A::LinesSup5),
    /*33 */ Row(Item(edExamenNPO1),      190, Below(32, 15, {deltaH1, L2}), 70, 18, 10, NoSizeKey, A::LinesSup5),
    /*34 */ Row(Item(edExamenNPO2),      270, As(33),  80, 18, 10, NoSizeKey, A::LinesSup5),
};

// Sheet kind 4, edition 0 (its grid: kAcademGrid).
constexpr SheetRow kAcademEdition0[] = {
    Row(Item(edTown4),          550, At(134), 220, 18, 11, SizeYcorr(FontSizeSupTown4), A::Town, R),
    Row(Item(edSurName4),       180, At(49),  350, 18, 11, NoSizeKey, A::Student),
    Row(Item(edName4),           37, At(68),  550, 18, 11, NoSizeKey, A::Student),
    Row(Item(edBirthDay4),      165, At(90),  370, 18, 11, NoSizeKey, A::BirthDay),
    Row(Item(edPrevDocum41),    345, At(133), 190, 18, 10, NoSizeKey, A::Left),
    Row(Item(edPrevDocum42),     38, At(156), 550, 18, 10, NoSizeKey, A::LinesSup4),
    Row(Item(edPrevDocum43),     38, At(176), 550, 18, 10, NoSizeKey, A::LinesSup4),
    Row(Item(edEduDateFrom41),   74, At(226, {L1}), 220, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEduDateTo41),     74, At(246, {L1}), 220, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry41),         74, At(266, {L1}), 220, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry42),         55, At(286, {L1}), 240, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry43),         55, At(306, {L1}), 240, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry44),         55, At(326, {L1}), 240, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEducated41),     337, At(266, {L1}), 220, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEducated42),     322, At(286, {L1}), 240, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEducated43),     322, At(306, {L1}), 240, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEducated44),     322, At(326, {L1}), 240, 18, 10, NoSizeKey, A::Left),
    Row(Item(edFormOfEdu1),      55, At(373, {L1}), 240, 18, 10, NoSizeKey, A::LinesSup4),
    Row(Item(edFormOfEdu2),     320, At(373, {L1}), 240, 18, 10, NoSizeKey, A::LinesSup4),
    Row(Item(edSpecial41),      158, At(402, {L1, L3}), 380, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecial42),       40, At(425, {L1, L3}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecial43),       40, At(445, {L1, L3}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEduDateFrom42),  337, At(226, {L1}), 220, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEduDateTo42),    337, At(246, {L1}), 220, 18, 10, NoSizeKey, A::Left),
    Row(Item(edNumToDipl4),     585, At(337), 144, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edRegNo4),         560, At(371), 190, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edDateOut4),       550, At(410), 180, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edOrder),          568, At(487), 180, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edPresentDate4),   550, At(520, {midDeltaYRight1Sup1}), 180, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Line(edSchool4, 1),     545, At(156), 220, 18, 10, SizeYcorr(FontSizeSupSchool4), A::School, R),
    Row(Line(edSchool4, 2),     545, At(176), 220, 18, 10, SizeYcorr(FontSizeSupSchool4), A::School, R),
    Row(Line(edSchool4, 3),     545, At(196), 220, 18, 10, SizeYcorr(FontSizeSupSchool4), A::School, R),
    Row(Line(edSchool4, 4),     545, At(216), 220, 18, 10, SizeYcorr(FontSizeSupSchool4), A::School, R),
    Row(Line(edSchool4, 5),     545, At(236), 220, 18, 10, SizeYcorr(FontSizeSupSchool4), A::School, R),
    Row(Line(edSchool4, 6),     545, At(256), 220, 18, 10, SizeYcorr(FontSizeSupSchool4), A::School, R),
    Row(Line(edReason4, 1),     545, At(600, {midDeltaYRight2Sup1}), 220, 18, 10, SizeYcorr(FontSizeSup4Reason), A::LinesSupRight, R),
    Row(Line(edReason4, 2),     545, At(620, {midDeltaYRight2Sup1}), 220, 18, 10, SizeYcorr(FontSizeSup4Reason), A::LinesSupRight, R),
    Row(Line(edReason4, 3),     545, At(640, {midDeltaYRight2Sup1}), 220, 18, 10, SizeYcorr(FontSizeSup4Reason), A::LinesSupRight, R),
    Row(Line(edReason4, 4),     545, At(660, {midDeltaYRight2Sup1}), 220, 18, 10, SizeYcorr(FontSizeSup4Reason), A::LinesSupRight, R),
    Row(Line(edReason4, 5),     545, At(680, {midDeltaYRight2Sup1}), 220, 18, 10, SizeYcorr(FontSizeSup4Reason), A::LinesSupRight, R),
    Row(Line(edReason4, 6),     545, At(700, {midDeltaYRight2Sup1}), 220, 18, 10, SizeYcorr(FontSizeSup4Reason), A::LinesSupRight, R),
};

// Goes with kAcademEdition0. Of the group offsets the grid names only the fourth left one, so it
// does not follow the first and third offsets that the rows of this table carry. The last three
// entries are its other calibration keys; FontSizeColumn3Academ has a second use in
// kAcademEdition2.
constexpr FixedGrid kAcademGrid{Grid::DisciplineGrid4, 26, 568, midDeltaYLeft4Sup1, 18, 17,
                                62, 250, 345, 80, 435, 150, DeltaXColumn42, DeltaXColumn43, FontSizeColumn3Academ};

// Sheet kind 4, edition 1 (no grid).
constexpr SheetRow kAcademEdition1[] = {
    Row(Item(edTown4),          550, At(124), 220, 18, 11, SizeYcorr(FontSizeSupTown4), A::Town, R),
    Row(Item(edSurName4),       180, At(49),  350, 18, 11, NoSizeKey, A::Student),
    Row(Item(edName4),           37, At(68),  550, 18, 11, NoSizeKey, A::Student),
    Row(Item(edBirthDay4),      165, At(89),  370, 18, 11, NoSizeKey, A::BirthDay),
    Row(Item(edPrevDocum41),    200, At(126), 320, 18, 10, NoSizeKey, A::Left),
    Row(Item(edPrevDocum42),     38, At(145), 550, 18, 10, NoSizeKey, A::LinesSup4),
    Row(Item(edPrevDocum43),     38, At(164), 550, 18, 10, NoSizeKey, A::LinesSup4),
    Row(Item(edEduDateFrom41),  205, At(201, {L1}), 300, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEduDateTo41),     37, At(226, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry41),         55, At(289, {L1}), 530, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry42),         37, At(314, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry43),         37, At(339, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEntry44),        152, At(679, {L1, L2}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEducated41),      55, At(401, {L1}), 530, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEducated42),      37, At(426, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEducated43),      37, At(451, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEducated44),      37, At(704, {L1, L2}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edFormOfEdu1),     156, At(531, {L1}), 240, 18, 10, NoSizeKey, A::LinesSup4),
    Row(Item(edFormOfEdu2),      37, At(553, {L1}), 260, 18, 10, NoSizeKey, A::LinesSup4),
    Row(Item(edSpecial41),      158, At(591, {L1}), 380, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecial42),       37, At(616, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSpecial43),       37, At(641, {L1}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edRegNo4),         560, At(318), 190, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edDateOut4),       550, At(371), 180, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edOrder),          260, At(1018), 260, 19, 12, NoSizeKey, A::LinesSupRight, L),
    Row(Line(edSchool4, 1),     545, At(144), 220, 18, 10, SizeYcorr(FontSizeSupSchool4), A::School, R),
    Row(Line(edSchool4, 2),     545, At(164), 220, 18, 10, SizeYcorr(FontSizeSupSchool4), A::School, R),
    Row(Line(edSchool4, 3),     545, At(184), 220, 18, 10, SizeYcorr(FontSizeSupSchool4), A::School, R),
    Row(Line(edSchool4, 4),     545, At(204), 220, 18, 10, SizeYcorr(FontSizeSupSchool4), A::School, R),
    Row(Line(edReason4, 1),     310, At(742, {L1, L2}), 220, 18, 10, NoSizeKey, A::Left),
    Row(Line(edReason4, 2),      37, At(767, {L1, L2}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Line(edReason4, 3),      37, At(792, {L1, L2}), 550, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEduDateFrom42),  340, At(828, {L1, L2, L3}), 220, 18, 10, NoSizeKey, A::Left),
    Row(Item(edEduDateTo42),     37, At(853, {L1, L2, L3}), 550, 18, 10, NoSizeKey, A::Left),
};

// Sheet kind 4, edition 2: the alternative constants are those of an NPO certificate.
constexpr SheetRow kAcademEdition2[] = {
    /* 1 */ Row(Item(edRegNo4),         530, At(215), 200, 19, 12, NoSizeKey, A::LinesSupRight),
    /* 2 */ Row(Item(edSurName4),        30, Below(1, 0, {deltaH1, deltaLine0, L1}), 700, 18, 11, NoSizeKey, A::Student)
                .studentLeft(100, 550),
    /* 3 */ Row(Item(edName4),           30, Below(2, 0, {deltaLine0}), 700, 18, 11, NoSizeKey, A::Student),
    /* 4 */ Row(Item(edOrder),           30, Below(3, 0, {deltaLine0}), 700, 18, 11, NoSizeKey, A::Student),
    /* 5 */ Row(Item(edNumToDipl4),      70, Below(4, 4, {deltaLine0}),  40, 18, 10, NoSizeKey, A::Left),
    /* 6 */ Row(Item(edDateOut4),       130, As(5),  70, 18, 11, NoSizeKey, A::LinesSupRight),
    /* 7 */ Row(Item(edBirthDay4),      220, As(6),  70, 18, 11, NoSizeKey, A::BirthDay),
    /* 8 */ Row(Item(edTown4),          310, As(7), 390, 18, 11, NoSizeKey, A::Town),
    /* 9 */ Row(Item(edPrevDocum41),    340, BelowSpoNpo(8, -6, 0, {DeltaXRightAcademSup, deltaH1, deltaLine0}), 60, 18, 10,
                NoSizeKey, A::Left),
    /*10 */ Row(Item(edPrevDocum42),    420, As(9),  80, 18, 10, NoSizeKey, A::Left),
    /*11 */ Row(Item(edPrevDocum43),    530, As(10), 100, 18, 10, NoSizeKey, A::Left),
    /*12 */ Row(Item(edEduDateFrom41),   30, Below(11, 0, {deltaLine}), 700, 18, 10, NoSizeKey, A::Left),
    /*13 */ Row(Item(edEduDateFrom42),   30, Below(12, -8, {deltaLine}), 700, 18, 10, NoSizeKey, A::Left),
    /*14 */ Row(Item(edEntry41),        170, BelowSpoNpo(12, -6, 0, {DeltaYRightAcademSup, deltaH1, deltaLine0}), 60, 18, 10,
                NoSizeKey, A::Left),
    /*15 */ Row(Item(edEntry42),        250, As(14), 460, 18, 10, NoSizeKey, A::Left),
    /*16 */ Row(Item(edEntry43),         30, Below(15, 0, {deltaLine}), 700, 18, 10, NoSizeKey, A::Left),
    /*17 */ Row(Item(edEntry44),         30, Below(16, 0, {deltaLine}), 700, 18, 10, NoSizeKey, A::Left),
    /*18 */ Row(Item(edEducated41),     240, BelowSpoNpo(17, -5, 1, {FontSizeColumn3Academ, deltaH1, deltaLine0}), 60, 18, 10,
                NoSizeKey, A::Left),
    /*19 */ Row(Item(edEducated42),     320, As(18), 390, 18, 10, NoSizeKey, A::Left),
    /*20 */ Row(Item(edEducated43),      30, Below(19, 0, {deltaLine}), 700, 18, 10, NoSizeKey, A::Left),
    /*21 */ Row(Item(edEducated44),      30, Below(20, 0, {deltaLine}), 700, 18, 10, NoSizeKey, A::Left),
    /*22 */ Row(Item(edEduDateTo41),    270, Below(21, -8, {deltaLine, deltaLine}), 440, 18, 10, NoSizeKey, A::Left),
    /*23 */ Row(Item(edSpecial41),      150, Below(22, 0, {deltaLine}), 550, 18, 10, NoSizeKey, A::Left),
    /*24 */ Row(Line(edSchool4, 1),      30, Below(23, 0, {deltaLine}), 700, 18, 11, NoSizeKey, A::School),
    /*25 */ Row(Line(edSchool4, 2),      30, Below(24, 0, {deltaLine}), 700, 18, 11, NoSizeKey, A::School),
    /*26 */ Row(Line(edSchool4, 3),      30, Below(25, 0, {deltaLine}), 700, 18, 11, NoSizeKey, A::School),
    /*27 */ Row(Line(edSchool4, 4),      30, Below(26, 0, {deltaLine}), 700, 18, 11, NoSizeKey, A::School),
    /*28 */ Row(Line(edSchool4, 5),      30, Below(27, 0, {deltaLine}), 700, 18, 11, NoSizeKey, A::School),
    /*29 */ Row(Line(edSchool4, 6),      30, Below(28, 0, {deltaLine}), 700, 18, 11, NoSizeKey, A::School),
    /*30 */ Row(Item(edSpecial42),      100, Below(29, 0, {deltaLine}), 520, 18, 10, NoSizeKey, A::Left).onlySpo(),
};

// Sheet kind 7, editions 0 and 1 (its grid: kCertSupGrid).
constexpr SheetRow kCertSupEdition01[] = {
    Row(Item(edTown7),          550, At(134), 220, 18, 11, SizeYcorr(FontSizeSup7Town), A::Town, R),
    Row(Item(edSurName7),       180, At(134), 350, 18, 11, NoSizeKey, A::Student),
    Row(Item(edName7),           38, At(163), 550, 18, 11, NoSizeKey, A::Student),
    Row(Item(edBirthDay7),      165, At(192), 370, 18, 11, NoSizeKey, A::BirthDay),
    Row(Item(edPrevDocum71),    345, At(232), 190, 18, 10, NoSizeKey, A::Left),
    Row(Item(edPrevDocum72),     38, At(255), 550, 18, 10, NoSizeKey, A::LinesSup7),
    Row(Item(edPrevDocum73),     38, At(277), 550, 18, 10, NoSizeKey, A::LinesSup7),
    Row(Item(edNumToDipl7),     585, At(289), 144, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edRegNo7),         560, At(322), 190, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edDateOut7),       550, At(378), 180, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Item(edPresentDate7),   550, At(516, {midDeltaYRight1Sup1}), 180, 19, 12, NoSizeKey, A::LinesSupRight, R),
    Row(Line(edSchool7, 1),     545, At(154), 220, 18, 10, SizeYcorr(FontSizeSup7School), A::School, R),
    Row(Line(edSchool7, 2),     545, At(174), 220, 18, 10, SizeYcorr(FontSizeSup7School), A::School, R),
    Row(Line(edSchool7, 3),     545, At(194), 220, 18, 10, SizeYcorr(FontSizeSup7School), A::School, R),
    Row(Line(edSchool7, 4),     545, At(214), 220, 18, 10, SizeYcorr(FontSizeSup7School), A::School, R),
    Row(Line(edQualifyRow7, 1), 545, At(610, {midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSup7Qualify), A::LinesSupRight, R),
    Row(Line(edQualifyRow7, 2), 545, At(632, {midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSup7Qualify), A::LinesSupRight, R),
    Row(Line(edQualifyRow7, 3), 545, At(654, {midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSup7Qualify), A::LinesSupRight, R),
    Row(Line(edQualifyRow7, 4), 545, At(676, {midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSup7Qualify), A::LinesSupRight, R),
    Row(Line(edQualifyRow7, 5), 545, At(698, {midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSup7Qualify), A::LinesSupRight, R),
    Row(Line(edQualifyRow7, 6), 545, At(720, {midDeltaYRight1Sup1, midDeltaYRight2Sup1}), 220, 18, 10,
        SizeYcorr(FontSizeSup7Qualify), A::LinesSupRight, R),
};

// Goes with kCertSupEdition01. Where kAcademGrid has a group offset this grid has a null key, so
// no group offset applies to it. Apart from the grid item, the two numbers after it, that null and
// the three keys at the end, the entries equal those of kAcademGrid.
constexpr FixedGrid kCertSupGrid{Grid::DisciplineGrid7, 34, 396, nullptr, 18, 17,
                                 62, 250, 345, 80, 435, 150, DeltaXColumn72, DeltaXColumn73, FontSizeColumn3Cert};

// Sheet kind 7, edition 2.
constexpr SheetRow kCertSupEdition2[] = {
    /* 1 */ Row(Item(edNumToDipl7),      110, At(95),  200, 19, 12, NoSizeKey, A::LinesSupRight).fillerY(DeltaXColumn72),
    /* 2 */ Row(Item(edRegNo7),          530, As(1),   200, 19, 12, NoSizeKey, A::LinesSupRight).fillerY(DeltaXColumn72),
    /* 3 */ Row(Item(edSurName7),         20, Below(2, 1, {deltaH1, deltaLine0, L1}), 700, 18, 11, NoSizeKey, A::Student)
                .studentLeft(90, 550),
    /* 4 */ Row(Item(edName7),            20, Below(3, 1, {deltaLine}),  700, 18, 11, NoSizeKey, A::Student),
    /* 5 */ Row(Item(edAddName7),         20, Below(4, 1, {deltaLine0}), 700, 18, 11, NoSizeKey, A::Student),
    /* 6 */ Row(Item(edPresentDate7),     60, Below(5, 1, {deltaLine0}),  40, 18, 10, NoSizeKey, A::Left),
    /* 7 */ Row(Item(edDateOut7),        120, As(6),  70, 18, 11, NoSizeKey, A::LinesSupRight),
    /* 8 */ Row(Item(edBirthDay7),       210, As(7),  70, 18, 11, NoSizeKey, A::BirthDay),
    /* 9 */ Row(Item(edTown7),           300, As(8), 400, 18, 11, SizeYcorr(FontSizeSup7Town), A::School),
    /*10 */ Row(Line(edQualifyRow7, 1),   20, Below(9, 1, {DeltaXRightCertSup, deltaH2, deltaLine}), 700, 18, 11,
                SizeYcorr(FontSizeSup7School), A::School),
    /*11 */ Row(Line(edQualifyRow7, 2),   20, Below(10, 1, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSup7School), A::School),
    /*12 */ Row(Line(edQualifyRow7, 3),   20, Below(11, 1, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSup7School), A::School),
    /*13 */ Row(Line(edQualifyRow7, 4),   20, Below(12, 1, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSup7School), A::School),
    /*14 */ Row(Line(edQualifyRow7, 5),   20, Below(13, 1, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSup7School), A::School),
    /*15 */ Row(Line(edQualifyRow7, 6),   20, Below(14, 1, {deltaLine}), 700, 18, 11, SizeYcorr(FontSizeSup7School), A::School),
    /*16 */ Row(Item(edDate1),           485, Below(15, 2, {DeltaYRightCertSup, deltaH1, deltaLine0}), 40, 18, 10, NoSizeKey, A::Left),
    /*17 */ Row(Item(edDate2),           545, As(16),  75, 18, 10, NoSizeKey, A::Left),
    /*18 */ Row(Item(edDate3),           640, As(17),  70, 18, 10, NoSizeKey, A::Left),
    /*19 */ Row(Line(edSchool7, 1),      240, Below(18, 1, {deltaH1, deltaLine}), 450, 18, 10, Size(FontSizeSup7Qualify), A::LinesSupRight),
    /*20 */ Row(Line(edSchool7, 2),       20, Below(19, 1, {deltaLine}), 700, 18, 10, Size(FontSizeSup7Qualify), A::LinesSupRight),
    /*21 */ Row(Line(edSchool7, 3),       20, Below(20, 1, {deltaLine}), 700, 18, 10, Size(FontSizeSup7Qualify), A::LinesSupRight),
    /*22 */ Row(Line(edSchool7, 4),       20, Below(21, 1, {deltaLine}), 700, 18, 10, Size(FontSizeSup7Qualify), A::LinesSupRight),
    /*23 */ Row(Item(edQualify5),         20, Below(22, 1, {deltaLine}), 700, 18, 10, Size(FontSizeSup7Qualify), A::LinesSupRight),
    /*24 */ Row(Item(edQualify6),         20, Below(23, 1, {deltaLine}), 700, 18, 10, Size(FontSizeSup7Qualify), A::LinesSupRight),
    /*25 */ Row(Item(edPrevDocum71),     420, Below(24, 1, {FontSizeColumn3Cert, deltaH1, deltaLine0}), 60, 18, 10, NoSizeKey, A::Left),
    /*26 */ Row(Item(edPrevDocum72),     500, As(25),  80, 18, 10, NoSizeKey, A::LinesSup7),
    /*27 */ Row(Item(edPrevDocum73),     610, As(26), 100, 18, 10, NoSizeKey, A::Left),
    /*28 */ Row(Item(edNameDoc1),         20, Below(27, 1, {deltaLine}), 700, 18, 10, NoSizeKey, A::LinesSup7),
    /*29 */ Row(Item(edNameDoc2),         20, Below(28, 1, {deltaLine}), 700, 18, 10, NoSizeKey, A::Left),
};

// Page 2, edition 2: the signature block; the alternative constants are those of an NPO blank.
constexpr SheetRow kPage2Footer[] = {
    Row(Item(edRukObrazUch2), 300, AtSpoNpo(961, 965, {DeltaYsign2}),   400, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSecretar),     300, AtSpoNpo(994, 998, {DeltaYsign2}),   400, 18, 10, NoSizeKey, A::Left),
    Row(Item(edDayOut),       180, AtSpoNpo(1023, 1027, {DeltaYsign2}),  50, 18, 10, NoSizeKey, A::Left),
    Row(Item(edMonthOut),     250, AtSpoNpo(1023, 1027, {DeltaYsign2}), 180, 18, 10, NoSizeKey, A::Left),
    Row(Item(edYearOut),      450, AtSpoNpo(1023, 1027, {DeltaYsign2}), 140, 18, 10, NoSizeKey, A::Left),
};

// Page 3, edition 2: series and number of the continued document and the signature block.
constexpr SheetRow kPage3Footer[] = {
    Row(Item(edNumToDiplSequel), 110, At(90),   200, 19, 12, NoSizeKey, A::LinesSupRight),
    Row(Item(edRegNoSequel),     530, At(90),   200, 19, 12, NoSizeKey, A::LinesSupRight),
    Row(Item(edRukObrazUch8),    300, At(955),  400, 18, 10, NoSizeKey, A::Left),
    Row(Item(edSecretar8),       300, At(988),  400, 18, 10, NoSizeKey, A::Left),
    Row(Item(edDayOut8),         180, At(1017),  50, 18, 10, NoSizeKey, A::Left),
    Row(Item(edMonthOut8),       250, At(1017), 180, 18, 10, NoSizeKey, A::Left),
    Row(Item(edYearOut8),        450, At(1017), 140, 18, 10, NoSizeKey, A::Left),
};

// A Height holds either a settings key or a constant, and the two overloads fill one part and
// neutralise the other. H(ColsHeight) gives {ColsHeight, 0}, a height that follows the
// calibration.
constexpr Height H(SettingValue key) { return {key, 0}; }
// H(15) gives {nullptr, 15}, a fixed height that no setting changes. An int argument matches this
// overload exactly, so even H(0) would be a constant zero and not a null key.
constexpr Height H(int constant) { return {nullptr, constant}; }

// Page 2 by `mode_N_Discipl`; the last row serves every other value.
constexpr GridRows kPage2Rows[] = {
    /* 0 */ {false, ColsDeltaH, 0, 1, H(ColsDeltaH), H(ColsDeltaH), H(ColsDeltaH)},
    /* 1 */ {false, ColsDeltaH, 0, 1, H(ColsHeight), H(ColsHeight), H(ColsHeight)},
    /* 2 */ {true,  ColsDeltaH, 0, 1, H(15),         H(ColsHeight), H(ColsHeight)},
    /* 3 */ {false, ColsDeltaH, 0, 0, H(ColsHeight), H(ColsHeight), H(15)},
    /* 4 */ {false, ColsDeltaH, 0, 1, H(ColsHeight), H(ColsHeight), H(ColsHeight)},
    /* 5 */ {false, ColsDeltaH, 0, 1, H(ColsDeltaH), H(ColsDeltaH), H(ColsDeltaH)},
    /* other */ {false, ColsDeltaH, 0, 1, H(ColsDeltaH), H(ColsDeltaH), H(ColsDeltaH)},
};
// Page 3 ignores ColsDeltaH and ColsHeight; the last row serves 0, 4 and every other value.
constexpr GridRows kPage3Rows[] = {
    /* 1 */ {false, nullptr, 14, 1, H(15), H(15), H(15)},
    /* 2 */ {true,  nullptr, 14, 1, H(15), H(15), H(15)},
    /* 3 */ {false, nullptr, 14, 0, H(14), H(14), H(14)},
    /* other */ {false, nullptr, 16, 1, H(16), H(16), H(16)},
};

} // namespace

// Translates the symbolic alignment of a row into the numeric code for the current settings. Left
// and Centre are fixed, the others are looked up in `s` on each call, so a changed setting takes
// effect without touching the tables. The result falls back to AlignLeft for Same and for a value
// outside the enum.
int AlignCode(const Settings &s, Align align)
{
    // The cases are written out without a default, which lets a compiler that checks enum switches
    // report a forgotten enumerator. Without its own case a new Align value would quietly print as
    // left-aligned.
    switch (align) {
    case Align::Left: return AlignLeft;
    case Align::Centre: return AlignCentre;
    // Covers the town line in editions 0 and 1 and in kAcademEdition2. In edition 2 of kinds 1, 5
    // and 7 the town row is marked A::School, so there it follows AdjustSchool.
    case Align::Town: return s.AdjustTown;
    // The group is wider than the name says in edition 2: it includes the town of kinds 1, 5 and
    // 7, and on kind 7 the edQualifyRow7 lines. The edSchool7 lines of that table use
    // LinesSupRight instead.
    case Align::School: return s.AdjustSchool;
    // In the edition 2 tables this also governs the third line of the name block, whose item
    // differs by kind: edNameDiplPrj0, edNameDiplPrjNPO0, edOrder or edAddName7.
    case Align::Student: return s.AdjustStudent;
    // Besides the birth date rows, row 6 of kSpoEdition2, which holds edEntry2, is aligned by this
    // setting too.
    case Align::BirthDay: return s.AdjustBirthDay;
    case Align::AudTime: return s.AdjustAudTime;
    // The flag holds four codes that are always set together; every sheet uses the first.
    case Align::LinesSupRight: return s.AdjustLinesSupRight[0];
    // The four settings from here on are kept apart by sheet kind: in the tables above LinesSup1
    // occurs only on kind 1, LinesSup4 on kind 4, LinesSup5 on kind 5 and LinesSup7 on kind 7. A
    // row copied from one kind's table to another needs this mark changed, or it would follow the
    // wrong sheet's setting.
    case Align::LinesSup1: return s.AdjustLinesSup1;
    case Align::LinesSup4: return s.AdjustLinesSup4;
    case Align::LinesSup5: return s.AdjustLinesSup5;
    case Align::LinesSup7: return s.AdjustLinesSup7;
    // Same stands for no code of its own, so it leaves the switch and gets the fallback. A caller
    // that wants to keep another alignment has to test for Same before asking here.
    case Align::Same: break;
    }
    // Reached for Same and for values without a case; it also makes sure that the function returns
    // a code on every path.
    return AlignLeft;
}

// Returns a view of the constant table for a supplement sheet. The arrays live as long as the
// program, so the span may be kept, and nothing is copied. An edition other than 1 or 2 gets the
// edition 0 table: SupplementTable(1, 3) gives kSpoEdition0. Kinds without a table, among them the
// grid pages 2 and 8, get an empty span.
std::span<const SheetRow> SupplementTable(int sheetKind, int edition)
{
    switch (sheetKind) {
    case 1:
        // Edition 2 tables place rows by the number of an earlier row, counted from 1. Inserting
        // or removing a row means renumbering the references in As(), Below() and BelowSpoNpo()
        // after it. Rows 14 and 15 of kSpoEdition2 are needed even where the school fills four
        // lines, because row 16 is placed from row 15 and the rest hangs on it.
        if (edition == 2)
            return kSpoEdition2;
        // The two arrays differ in length and thus in type. Without the explicit spans the
        // conditional would turn both into plain pointers and lose the number of rows.
        return edition == 1 ? std::span<const SheetRow>(kSpoEdition1) : std::span<const SheetRow>(kSpoEdition0);
    case 5:
        // Editions 0 and 1 of kind 5 share one table, so a correction for one of them changes the
        // other. To separate them, the table has to be split and this choice extended.
        return edition == 2 ? std::span<const SheetRow>(kNpoEdition2) : std::span<const SheetRow>(kNpoEdition01);
    case 4:
        // Kind 4 has three separate tables. In the edition 2 table the row limited by onlySpo() is
        // the last one, number 30, and no other row refers to it, so the positions of the rest do
        // not depend on whether it is used.
        if (edition == 2)
            return kAcademEdition2;
        // Besides positions, these two tables differ in what some items stand beside: edEntry44,
        // for example, is at y 326 with the entry lines in edition 0 and at y 679, below the
        // edSpecial4 lines, in edition 1. Do not carry coordinates over by item name alone.
        return edition == 1 ? std::span<const SheetRow>(kAcademEdition1) : std::span<const SheetRow>(kAcademEdition0);
    case 7:
        // As with kind 5, editions 0 and 1 are served by one table, and SupplementFixedGrid makes
        // the same split.
        return edition == 2 ? std::span<const SheetRow>(kCertSupEdition2) : std::span<const SheetRow>(kCertSupEdition01);
    default:
        // An unknown kind is not an error here: the span is empty, and a loop over it does
        // nothing.
        return {};
    }
}

// Returns the grid drawn along with the rows of SupplementTable, or null when the sheet has none,
// so the result must be tested before use. The pointer refers to a constant that lives as long as
// the program; the caller neither owns nor frees it.
const FixedGrid *SupplementFixedGrid(int sheetKind, int edition)
{
    // Excluding 1 and 2, rather than testing for 0, keeps step with SupplementTable: edition 3
    // gets kAcademEdition0 there and kAcademGrid here. If only one of the two places were changed,
    // such a sheet would get rows without their grid or a grid without its rows.
    if (sheetKind == 4 && edition != 1 && edition != 2)
        return &kAcademGrid;
    // Here edition 1 has the grid, unlike on kind 4, because it shares the table of edition 0.
    // SupplementFixedGrid(7, 1) gives kCertSupGrid, SupplementFixedGrid(4, 1) gives null.
    if (sheetKind == 7 && edition != 2)
        return &kCertSupGrid;
    return nullptr;
}

// Names the settings keys that shift a sheet: x and y of the sheet, x and y of the right half,
// then a flag that concerns the marker mentioned at kind 4. A null key means that no setting
// applies. Keys are returned instead of numbers, so the answer does not depend on the loaded
// settings and the caller reads the values from its own Settings object.
SheetOffsets SupplementOffsets(int sheetKind, int edition)
{
    // Editions 0 and 1 are laid out in two halves, edition 2 in one. Any other edition counts as
    // two halves, which agrees with the edition 0 table that SupplementTable returns for it.
    const bool twoHalves = edition != 2;
    switch (sheetKind) {
    case 1:
    case 5:
        // Kinds 1 and 5 use the same four keys, so their sheets are calibrated together. The type
        // is spelled out in both branches because a bare braced list cannot be an operand of the
        // conditional operator.
        return twoHalves ? SheetOffsets{DeltaX1, DeltaY1, DeltaXRightSup, DeltaYRightSup, true}
                         : SheetOffsets{DeltaX1, DeltaY1, nullptr, nullptr, true};
    case 2:
    case 8:
        // Pages 2 and 3 share one pair of keys, and the edition plays no part. A shift that suits
        // page 2 is applied to page 3 as well.
        return {DeltaX2, DeltaY2, nullptr, nullptr, false};
    case 4:
        // In edition 2 the right-half keys are group offsets of the layout and the
        // marker stays where it was placed.
        return twoHalves ? SheetOffsets{DeltaX4, DeltaY4, DeltaXRightAcademSup, DeltaYRightAcademSup, true}
                         : SheetOffsets{DeltaX4, DeltaY4, nullptr, nullptr, false};
    case 7:
        // In edition 2 the right-half keys are left out because kCertSupEdition2 already lists
        // them as distances in rows 10 and 16; naming them here too would give them a second
        // effect on the same sheet. Unlike on kind 4, the flag stays true in that edition.
        return twoHalves ? SheetOffsets{DeltaX7, DeltaY7, DeltaXRightCertSup, DeltaYRightCertSup, true}
                         : SheetOffsets{DeltaX7, DeltaY7, nullptr, nullptr, true};
    default:
        // For an unknown kind all keys are null and the flag is false, so no calibration is named
        // for it.
        return {nullptr, nullptr, nullptr, nullptr, false};
    }
}

// Chooses the fixed geometry of a grid page. Kind 8 is page 3; any other kind is treated as page
// 2, so the caller must ask for grid pages only. `spo` matters in a single case, page 2 of edition
// 2, and is ignored otherwise.
GridPage GridPageGeometry(int sheetKind, int edition, bool spo)
{
    // Tested first because page 3 has its own numbers in both groups of editions.
    // GridPageGeometry(8, 2, true) and GridPageGeometry(8, 2, false) both give {230, 60, 490,
    // 580}.
    if (sheetKind == 8)
        return edition == 2 ? GridPage{230, 60, 490, 580} : GridPage{220, 62, 510, 610};
    // From here on only page 2 is left. Editions other than 2 have one geometry for SPO and NPO;
    // its last three numbers equal those of page 3 in the same editions.
    if (edition != 2)
        return {140, 62, 510, 610};
    // The SPO and NPO blanks of edition 2 differ in the first number only, 166 against 157. The
    // other three equal those of page 3 in edition 2.
    return spo ? GridPage{166, 60, 490, 580} : GridPage{157, 60, 490, 580};
}

// Chooses the row layout by page and by `mode_N_Discipl`. No mode is rejected: values outside the
// known range get the last row of the page's table. The tables are indexed by position, so their
// order is part of the logic and equal rows, such as modes 1 and 4 of page 2, must not be merged.
GridRows GridRowsLayout(int sheetKind, int mode)
{
    // The page 3 table begins with mode 1, hence the subtraction: mode 2 reads kPage3Rows[1].
    // Modes 0, 4, 5 and others, negative ones included, read kPage3Rows[3]. The range test has to
    // come before the access, since mode 0 would otherwise give index -1. A row added before the
    // last one must also change the limit and the fallback index.
    if (sheetKind == 8)
        return (mode >= 1 && mode <= 3) ? kPage3Rows[mode - 1] : kPage3Rows[3];
    // On page 2 the mode is the index itself: mode 3 reads kPage2Rows[3], while 6 or -1 read
    // kPage2Rows[6]. The entry for mode 5 equals the fallback, yet it must stay, as without it the
    // fallback would move to index 5 and index 6 would lie outside the array.
    return (mode >= 0 && mode <= 5) ? kPage2Rows[mode] : kPage2Rows[6];
}

// Returns the rows printed on a grid page besides the grid, or an empty span where there are none.
// The caller can loop over the result without testing the kind or edition first. As with
// SupplementTable, the span refers to constant arrays and stays valid.
std::span<const SheetRow> GridPageFooter(int sheetKind, int edition)
{
    // Only edition 2 has such rows, so the other editions leave before the page is looked at.
    if (edition != 2)
        return {};
    // Each row of this block has two base positions, and the NPO one is 4 greater: 961 and 965,
    // 994 and 998, 1023 and 1027. A correction to the SPO numbers should keep or deliberately
    // change that distance.
    if (sheetKind == 2)
        return kPage2Footer;
    // Page 3 makes no difference between SPO and NPO and has single positions without group
    // offsets. Its first two rows, series and number at y 90, have no counterpart in the page 2
    // footer.
    if (sheetKind == 8)
        return kPage3Footer;
    // Supplement kinds arrive here in edition 2 and get nothing, because their items are all in
    // SupplementTable.
    return {};
}
