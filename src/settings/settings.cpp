/*
 * Moves settings between a Settings object and INI documents, driven by one table, Keys, that
 * gives each stored key its section, type, member and defaults. Loading runs read() over the
 * table, or assign() when there is no file, and then recomputes the members that follow from
 * stored ones. Saving runs write() over the same table into the document read from the target
 * file, so lines it does not know survive. Without includeEachSaveSet, the keys marked for it, the
 * printers and the blanks are neither loaded nor stored. The program's own settings are first
 * merged from several files, the user's values winning.
 */
#include "settings/settings.h"

#include "settings/inifile.h"
#include "settings/programfiles.h"
#include "text/codepage.h"
#include "text/nativenames.h"
#include "text/strings.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <climits>

int GridLineCount(int mode)
{
    switch (mode) {
    case 1: return 62;
    case 2: return 58;
    case 4:
    case 5: return 94;
    default: return 54; // 0, 3 and every other value
    }
}

namespace {

constexpr const char *Program = "Program";
constexpr const char *Main = "Settings";
constexpr const char *Adjust = "Adjust";

constexpr SettingDefault dflt(int number) { return {true, number, "", false}; }
constexpr SettingDefault dflt(const char *text) { return {true, 0, text, false}; }
constexpr SettingDefault dflt(SettingDefault d) { return d; }
// assign() returns at once for this value, so the member keeps what it held. It stands only in the
// no-file column of the table: read() does not look at `assigned` and would use the 0 or the empty
// text.
constexpr SettingDefault NotSet{false, 0, "", false};
constexpr SettingDefault inProgramDir(const char *fileName) { return {true, 0, fileName, true}; }

constexpr SettingKey key(const char *section, const char *name, SettingType type,
                         SettingDefault absent, SettingDefault noFile)
{
    SettingKey k{};
    k.section = section;
    k.key = name;
    k.readKey = name;
    k.type = type;
    k.absent = absent;
    k.noFile = noFile;
    return k;
}
// This and the builders below set the type together with the one member pointer that type uses.
// assign(), read() and write() pick the pointer by the type alone, so a row with the two out of
// step would go through a pointer that was not set for it.
constexpr SettingKey integerKey(const char *section, const char *name, int Settings::*m,
                                SettingDefault absent, SettingDefault noFile)
{
    SettingKey k = key(section, name, SettingType::Integer, absent, noFile);
    k.integer = m;
    return k;
}
constexpr SettingKey flagKey(const char *section, const char *name, bool Settings::*m,
                             SettingDefault absent, SettingDefault noFile)
{
    SettingKey k = key(section, name, SettingType::Flag, absent, noFile);
    k.flag = m;
    return k;
}
constexpr SettingKey stringKey(const char *section, const char *name, QString Settings::*m,
                               SettingDefault absent, SettingDefault noFile)
{
    SettingKey k = key(section, name, SettingType::String, absent, noFile);
    k.string = m;
    return k;
}
// An alignment is a code in memory and a flag in the file; AdjustCode and AdjustFlag convert
// between them. It shares the `integer` pointer with plain numbers, so code that looks for plain
// numbers has to test the type as well.
constexpr SettingKey alignmentKey(const char *name, int Settings::*m, SettingDefault absent,
                                  SettingDefault noFile)
{
    SettingKey k = key(Adjust, name, SettingType::Alignment, absent, noFile);
    k.integer = m;
    return k;
}
// Four alignments share one stored flag: loading fills all four from it, and saving takes element
// 0.
constexpr SettingKey alignmentSetKey(const char *name, std::array<int, 4> Settings::*m,
                                     SettingDefault absent, SettingDefault noFile)
{
    SettingKey k = key(Adjust, name, SettingType::AlignmentSet, absent, noFile);
    k.alignments = m;
    return k;
}
constexpr SettingKey readAs(SettingKey k, const char *readKey)
{
    k.readKey = readKey;
    return k;
}
constexpr SettingKey choice(SettingKey k, int items)
{
    k.choices = items;
    return k;
}
constexpr SettingKey nearestChoice(SettingKey k, int items)
{
    k.choices = items;
    k.nearestChoice = true;
    return k;
}
constexpr SettingKey limited(SettingKey k, SettingLimits limits)
{
    k.limits = limits;
    return k;
}
// Marks a key that is passed over in loading, saving and resetting unless the caller asks for it
// with includeEachSaveSet; the member and the line in the file then stay as they are.
constexpr SettingKey eachSaveSetOnly(SettingKey k)
{
    k.eachSaveSetOnly = true;
    return k;
}

// The key's name is the member's name.
#define INTEGER(section, name, absent, noFile) \
    integerKey(section, #name, &Settings::name, dflt(absent), dflt(noFile))
// #name makes the member's name the key's text in the file: renaming a member used in these rows
// would leave the value in existing files unread.
#define FLAG(section, name, absent, noFile) \
    flagKey(section, #name, &Settings::name, dflt(absent), dflt(noFile))
#define STRING(section, name, absent, noFile) \
    stringKey(section, #name, &Settings::name, dflt(absent), dflt(noFile))
#define ALIGNMENT(name, absent, noFile) alignmentKey(#name, &Settings::name, dflt(absent), dflt(noFile))
#define ALIGNMENT_SET(name, absent, noFile) \
    alignmentSetKey(#name, &Settings::name, dflt(absent), dflt(noFile))

// Every stored key in the order it is written. A fresh file starts with the
// section "Settings", so its later keys land before "Program" and "Adjust".
constexpr SettingKey Keys[] = {
    //      section  key                         absent  no file
    STRING(Program, Path2CSV, "", ""),
    STRING(Program, SplitField, ";", ";"),
    limited(INTEGER(Program, MaxSymbols, 80, 80), SettingRange::Symbols),
    // Read under the old misspelt name, written under the correct one.
    readAs(stringKey(Program, "DateFormatBirthDay", &Settings::DateFormatBithDay, dflt("dd.mm.yy"),
                     NotSet),
           "DateFormatBithDay"),
    STRING(Program, DisciplinesFileName, inProgramDir("disciplines.csv"), NotSet),

    FLAG(Main, modePositionTab, 1, NotSet),
    INTEGER(Main, DiplomDeltaX, 0, 0),
    INTEGER(Main, DiplomDeltaY, 0, 0),
    INTEGER(Main, FontSizeDiplomTown, 10, 10),
    INTEGER(Main, FontSizeDiplomSchool, 10, 10),
    limited(INTEGER(Main, FontSizeDiplomQualify, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeDiplomSpecialicy, 10, 10), SettingRange::FontSize),
    INTEGER(Main, FontSizeDiplomRukPred, 10, 10),
    INTEGER(Main, DeltaX1, 0, 0),
    INTEGER(Main, DeltaX2, 0, 0),
    INTEGER(Main, DeltaX4, 0, 0),
    INTEGER(Main, DeltaY1, 0, 0),
    INTEGER(Main, DeltaY2, 0, 0),
    INTEGER(Main, DeltaY4, 0, 0),
    limited(INTEGER(Main, DoubleStrDeltaY1, 1, 0), SettingRange::Small),
    limited(INTEGER(Main, DoubleStrDeltaY2, 1, 0), SettingRange::Small),
    limited(INTEGER(Main, DoubleStrForEach1, 4, 4), SettingRange::Each),
    limited(INTEGER(Main, DoubleStrForEach2, 12, 12), SettingRange::Each),
    INTEGER(Main, DeltaXColumn2, 0, 0),
    INTEGER(Main, DeltaXColumn3, 0, 0),
    INTEGER(Main, DeltaYsign2, 0, 0),
    INTEGER(Main, DeltaXColumn42, 0, 0),
    INTEGER(Main, DeltaXColumn43, 0, 0),
    INTEGER(Main, DeltaXRightSup, 0, 0),
    INTEGER(Main, DeltaYRightSup, 0, 0),
    // Any value is safe here: only GridLineCount reads it (other values: 54 rows), and
    // the file keeps what it holds.
    limited(INTEGER(Main, mode_N_Discipl, 3, 3), SettingLimits{INT_MIN, INT_MAX}),
    INTEGER(Main, ColsHeight, 17, 17),
    INTEGER(Main, ColsDeltaH, 16, 16),
    INTEGER(Main, FontSizeColumn12, 10, 10),
    INTEGER(Main, FontSizeColumn3, 10, 10),
    limited(INTEGER(Main, FontSizeSupTown, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSupTown4, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSupSchool, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSupSchool4, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSup4Reason, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSupQualify, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSup5Qualify, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSupSpecRight, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSup5SpecRight, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSupCourseWork, 10, NotSet), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSupPraktic, 10, NotSet), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSupNameDiplPrj, 10, NotSet), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSupExamMore, 10, 10), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSup5ExamMore, 10, 10), SettingRange::FontSize),
    INTEGER(Main, FontSizeColumn3Academ, 10, 10),
    INTEGER(Main, DeltaXRightAcademSup, 0, 0),
    INTEGER(Main, DeltaYRightAcademSup, 0, 0),
    INTEGER(Main, CertificateDeltaX, 0, 0),
    INTEGER(Main, CertificateDeltaY, 0, 0),
    INTEGER(Main, FontSizeCertificateTown, 10, 10),
    INTEGER(Main, FontSizeCertificateSchool, 10, 10),
    limited(INTEGER(Main, FontSizeCertificateQualify, 10, 10), SettingRange::FontSize),
    INTEGER(Main, DeltaX7, 0, 0),
    INTEGER(Main, DeltaY7, 0, 0),
    INTEGER(Main, DeltaXColumn72, 0, 0),
    INTEGER(Main, DeltaXColumn73, 0, 0),
    INTEGER(Main, DeltaXRightCertSup, 0, 0),
    INTEGER(Main, DeltaYRightCertSup, 0, 0),
    limited(INTEGER(Main, FontSizeSup7Town, 9, 9), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSup7School, 9, 9), SettingRange::FontSize),
    limited(INTEGER(Main, FontSizeSup7Qualify, 9, 9), SettingRange::FontSize),
    INTEGER(Main, FontSizeColumn3Cert, 10, 10),
    INTEGER(Main, _deltaLine0, 33, 33),
    INTEGER(Main, _deltaLine, 32, 32),
    INTEGER(Main, _deltaH1, 13, 13),
    INTEGER(Main, _deltaH2, 10, 10),
    INTEGER(Main, midDeltaYLeft1Sup1, 0, 0),
    INTEGER(Main, midDeltaYLeft2Sup1, 0, 0),
    INTEGER(Main, midDeltaYLeft3Sup1, 0, 0),
    INTEGER(Main, midDeltaYLeft4Sup1, 0, 0),
    INTEGER(Main, midDeltaYLeft5Sup1, 0, 0),
    INTEGER(Main, midDeltaYRight1Sup1, 0, 0),
    INTEGER(Main, midDeltaYRight2Sup1, 0, 0),
    INTEGER(Main, midDeltaYDiplom1, 0, 0),
    INTEGER(Main, midDeltaYDiplom2, 0, 0),
    INTEGER(Main, midDeltaYDiplom3, 0, 0),
    INTEGER(Main, midDeltaYDiplom4, 0, 0),
    INTEGER(Main, midDeltaYDiplom5, 0, 0),
    INTEGER(Main, midDeltaYCert1, 0, 0),
    INTEGER(Main, midDeltaYCert2, 0, 0),
    INTEGER(Main, midDeltaYCert3, 0, 0),
    INTEGER(Main, midDeltaYCert4, 0, 0),

    ALIGNMENT(AdjustTown, 1, 1),
    ALIGNMENT(AdjustSchool, 1, 1),
    ALIGNMENT(AdjustStudent, 1, 1),
    ALIGNMENT(AdjustBirthDay, 1, 1),
    ALIGNMENT(AdjustAudTime, 1, 1),
    ALIGNMENT_SET(AdjustLinesSupRight, 1, 1),
    ALIGNMENT(AdjustLinesSup1, 1, 1),
    ALIGNMENT(AdjustLinesSup4, 1, 1),
    ALIGNMENT(AdjustLinesSup5, 1, 1),
    ALIGNMENT(AdjustLinesSup7, 1, 1),

    // A hand-edited choice outside its items would leave a radio group without a
    // choice (written back as -1) or, for SaveStyle, save a file without its grids.
    nearestChoice(INTEGER(Main, SuplentVersion, 2, 2), 3),
    choice(INTEGER(Main, SaveStyle, 0, 0), 2),
    FLAG(Main, FontYcorr, 0, 0),
    eachSaveSetOnly(FLAG(Main, EachSaveSet, 0, 0)),
    limited(INTEGER(Main, MainHeigh, 480, 480), SettingRange::WindowSize),
    limited(INTEGER(Main, MainWidth, 600, 600), SettingRange::WindowSize),
    // The window's state and the preview's zoom belong to the computer, not to a student.
    eachSaveSetOnly(FLAG(Main, MainMaximized, 0, 0)),
    eachSaveSetOnly(choice(INTEGER(Main, PreviewZoom, 2, 2), 10)),
    FLAG(Main, Bold_Diplom1, 0, 0),
    FLAG(Main, Bold_Diplom2, 0, 0),
    FLAG(Main, Bold_Diplom3, 0, 0),
    FLAG(Main, Bold_Diplom4, 0, 0),
    FLAG(Main, Bold_Diplom5, 0, 0),
    FLAG(Main, Italic_Diplom, 0, 0),
    FLAG(Main, AddLineUp_Diplom, 0, 0),
    FLAG(Main, CopySign, 0, 0),
    choice(INTEGER(Main, ProfEduType, 0, 0), 4),
    choice(INTEGER(Main, SchoolMode, 1, 1), 2),
    choice(INTEGER(Main, QualifyMode, 1, 1), 2),
};

// The keys of one printer's section "Printer NAME" (only in "Sup.ini"); 0 when absent.
struct PrinterKey {
    const char *key;
    int PrinterProfile::*member;
    SettingLimits limits = SettingRange::PrinterOffset;
};
// Loading and saving walk this table, but SetPrinterProfile sets the two members by name, so a
// further row needs a change there too.
constexpr PrinterKey PrinterKeys[] = {
    {"PrinterDeltaX", &PrinterProfile::PrinterDeltaX},
    {"PrinterDeltaY", &PrinterProfile::PrinterDeltaY},
};
// The blank at the end is part of the prefix: "[Printer Office]" gives the name "Office", while
// "[Printers]" is no printer section.
constexpr QLatin1StringView PrinterSectionPrefix("Printer ");

// The keys of one kind of blank's section "Blank KIND" (only in "Sup.ini").
struct BlankKey {
    const char *key;
    int BlankScan::*member;
    // Serves both as the value of a missing key and in storeBlankScans to tell whether a key needs
    // writing; the two uses must agree, or a missing key would be added to the file without any
    // change.
    int absent;
    SettingLimits limits;
};
constexpr BlankKey BlankKeys[] = {
    {"Page", &BlankScan::page, 1, SettingRange::BlankPage},
    {"ShiftX", &BlankScan::shiftX, 0, SettingRange::BlankShift},
    {"ShiftY", &BlankScan::shiftY, 0, SettingRange::BlankShift},
    {"Scale", &BlankScan::scale, 1000, SettingRange::BlankScale},
};
constexpr QLatin1StringView BlankSectionPrefix("Blank ");
constexpr QLatin1StringView BlankImageKey("Image");

#undef INTEGER
#undef FLAG
#undef STRING
#undef ALIGNMENT
#undef ALIGNMENT_SET

QString latin(const char *s) { return QString::fromLatin1(s); }

// Gives the text default of a key. A default in the program folder becomes the path that
// ProgramDataFile finds, beside the program or in the installed data folder; with no program
// folder it stays the bare name, such as "disciplines.csv".
QString defaultText(const SettingDefault &d, const QString &programDir)
{
    if (!d.inProgramDir)
        return QString::fromUtf8(d.text);
    return programDir.isEmpty() ? latin(d.text) : ProgramDataFile(programDir, latin(d.text));
}

bool skipped(const SettingKey &k, bool includeEachSaveSet) { return k.eachSaveSetOnly && !includeEachSaveSet; }

void assign(Settings &s, const SettingKey &k, const SettingDefault &d, const QString &programDir)
{
    if (!d.assigned)
        return;
    switch (k.type) {
    case SettingType::Integer: s.*k.integer = d.number; break;
    case SettingType::Flag: s.*k.flag = d.number != 0; break;
    case SettingType::String: s.*k.string = defaultText(d, programDir); break;
    case SettingType::Alignment: s.*k.integer = AdjustCode(d.number != 0); break;
    case SettingType::AlignmentSet: (s.*k.alignments).fill(AdjustCode(d.number != 0)); break;
    }
}

// Reads one key, taking its absent default when the key is missing or, for numbers and flags, when
// its text is not an integer. So "CopySign=yes" reads as the default, while any integer other than
// 0 reads as true.
void read(Settings &s, const IniFile &ini, const SettingKey &k, const QString &programDir)
{
    const QString section = latin(k.section);
    const QString name = latin(k.readKey);
    const bool absentFlag = k.absent.number != 0;
    switch (k.type) {
    case SettingType::Integer:
        s.*k.integer = ValidChoice(k, k.limits.bound(ini.readInteger(section, name, k.absent.number)));
        break;
    case SettingType::Flag: s.*k.flag = ini.readBool(section, name, absentFlag); break;
    case SettingType::String:
        s.*k.string = ini.readString(section, name, defaultText(k.absent, programDir));
        break;
    case SettingType::Alignment: s.*k.integer = AdjustCode(ini.readBool(section, name, absentFlag)); break;
    case SettingType::AlignmentSet:
        (s.*k.alignments).fill(AdjustCode(ini.readBool(section, name, absentFlag)));
        break;
    }
}

// Writes the key whether or not its value changed, replacing what follows '=' or adding the key to
// its section. Numbers go out without limits or choice checks; those are applied when a file is
// read.
void write(const Settings &s, IniFile &ini, const SettingKey &k)
{
    const QString section = latin(k.section);
    const QString name = latin(k.key);
    switch (k.type) {
    case SettingType::Integer: ini.writeInteger(section, name, s.*k.integer); break;
    case SettingType::Flag: ini.writeBool(section, name, s.*k.flag); break;
    case SettingType::String: ini.writeString(section, name, s.*k.string); break;
    case SettingType::Alignment: ini.writeBool(section, name, AdjustFlag(s.*k.integer)); break;
    case SettingType::AlignmentSet: ini.writeBool(section, name, AdjustFlag((s.*k.alignments)[0])); break;
    }
}

// Values that follow stored ones whenever settings are loaded, from a file or not.
void deriveLoadedValues(Settings &s)
{
    // None of the four members set here has a row in Keys, so without this step they would keep
    // the values of the settings loaded before. It has to run after the keys are read, because it
    // copies from them.
    s.GridLineCount = ::GridLineCount(s.mode_N_Discipl);
    s.DuplicateFlag = s.CopySign;
    s.rememberedSchoolMode = s.SchoolMode;
    s.rememberedQualifyMode = s.QualifyMode;
}

// The section of a named thing ("[Printer NAME]"): empty for a name that cannot be
// one (blank at either end, a bracket or line end in it, or out of Windows-1251).
QString NamedSection(QLatin1StringView prefix, const QString &name)
{
    // A header is read up to its first ']', so "a]b" would come back as "a"; a blank at the end
    // would be trimmed away, and a line break would split the header in two.
    if (name.isEmpty() || name.trimmed() != name || name.contains(u']') || name.contains(u'\r')
        || name.contains(u'\n') || !cp1251::canEncode(name))
        return QString();
    return prefix + name;
}

// Each section named `prefix` NAME with a usable name, in the file's order; `take`
// gets the section and the name, and says whether it kept it (the first of a name wins).
template <typename Take>
void readNamedSections(const IniFile &ini, QLatin1StringView prefix, Take take)
{
    for (const QString &section : ini.spelledSections()) {
        if (!section.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // Cut by length, so a prefix in another case works too. The name is then tested by
        // building its section: "[Printer  Office]" with two blanks leaves " Office", which is
        // refused.
        const QString name = section.mid(prefix.size());
        if (!NamedSection(prefix, name).isEmpty())
            take(section, name);
    }
}

// Names already taken, as FindPrinterProfile and FindBlankScan compare them: a set,
// so that a file of thousands of sections is read in one pass.
QString nameKey(const QString &name) { return name.toCaseFolded(); }

void loadPrinterProfiles(Settings &s, const IniFile &ini)
{
    // The list is rebuilt from the file, so a printer set only in memory is dropped. Offsets are
    // bounded here, and a key that is missing or not an integer counts as 0.
    s.PrinterProfiles.clear();
    QSet<QString> taken;
    readNamedSections(ini, PrinterSectionPrefix, [&](const QString &section, const QString &printer) {
        if (taken.contains(nameKey(printer)))
            return;
        taken.insert(nameKey(printer));
        PrinterProfile profile;
        profile.printer = printer;
        for (const PrinterKey &k : PrinterKeys)
            profile.*k.member = k.limits.bound(ini.readInteger(section, latin(k.key), 0));
        s.PrinterProfiles.push_back(profile);
    });
}

void loadBlankScans(Settings &s, const IniFile &ini)
{
    s.BlankScans.clear();
    QSet<QString> taken;
    readNamedSections(ini, BlankSectionPrefix, [&](const QString &section, const QString &blank) {
        if (taken.contains(nameKey(blank)))
            return;
        taken.insert(nameKey(blank));
        BlankScan scan;
        scan.blank = blank;
        scan.image = ini.readString(section, BlankImageKey);
        for (const BlankKey &k : BlankKeys)
            scan.*k.member = k.limits.bound(ini.readInteger(section, latin(k.key), k.absent));
        s.BlankScans.push_back(scan);
    });
}

// As the printer sections: only keys that would read as another value are written.
void storeBlankScans(const Settings &s, IniFile &ini)
{
    // Nothing is erased: a section whose blank is not in the list stays in the file. An entry
    // whose name cannot head a section is passed over without an error.
    for (const BlankScan &scan : s.BlankScans) {
        const QString section = BlankScanSection(scan.blank);
        if (section.isEmpty())
            continue;
        if (ini.readString(section, BlankImageKey) != scan.image)
            ini.writeString(section, BlankImageKey, scan.image);
        for (const BlankKey &k : BlankKeys) {
            const QString key = latin(k.key);
            if (ini.readInteger(section, key, k.absent) != scan.*k.member)
                ini.writeInteger(section, key, scan.*k.member);
        }
    }
}

// A key is written only when the file would read as another value: a file with
// profiles comes back byte for byte, spelling, blanks and missing keys included.
void storePrinterProfiles(const Settings &s, IniFile &ini)
{
    for (const PrinterProfile &profile : s.PrinterProfiles) {
        const QString section = PrinterProfileSection(profile.printer);
        if (section.isEmpty())
            continue;
        for (const PrinterKey &k : PrinterKeys) {
            const QString key = latin(k.key);
            const int value = profile.*k.member;
            // The number in the file is compared as it stands, not as bounded on loading, so one
            // outside the range is replaced by its bounded value. For a printer new to the file,
            // offsets 0 and 5 write only PrinterDeltaY=5.
            if (ini.readInteger(section, key, 0) != value)
                ini.writeInteger(section, key, value);
        }
    }
}

} // namespace

QString PrinterProfileSection(const QString &printer)
{
    return NamedSection(PrinterSectionPrefix, printer);
}

QString BlankScanSection(const QString &blank)
{
    return NamedSection(BlankSectionPrefix, blank);
}

// Names match without regard to case, as section names in the file do. The pointer leads into
// settings.BlankScans, so it holds only until that list changes or the settings are gone.
const BlankScan *FindBlankScan(const Settings &settings, const QString &blank)
{
    for (const BlankScan &b : settings.BlankScans)
        if (b.blank.compare(blank, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

void SetBlankScan(Settings &settings, const BlankScan &scan)
{
    for (BlankScan &b : settings.BlankScans) {
        if (b.blank.compare(scan.blank, Qt::CaseInsensitive) == 0) {
            // The assignment below overwrites the name too, so the spelling already in the list is
            // saved first and put back.
            const QString spelled = b.blank;
            b = scan;
            b.blank = spelled;
            return;
        }
    }
    settings.BlankScans.push_back(scan);
}

const PrinterProfile *FindPrinterProfile(const Settings &settings, const QString &printer)
{
    for (const PrinterProfile &p : settings.PrinterProfiles)
        if (p.printer.compare(printer, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

void SetPrinterProfile(Settings &settings, const QString &printer, int deltaX, int deltaY)
{
    for (PrinterProfile &p : settings.PrinterProfiles) {
        if (p.printer.compare(printer, Qt::CaseInsensitive) == 0) {
            p.PrinterDeltaX = deltaX;
            p.PrinterDeltaY = deltaY;
            return;
        }
    }
    settings.PrinterProfiles.push_back({printer, deltaX, deltaY});
}

std::span<const SettingKey> SettingKeys() { return Keys; }

// Keeps a number that names an item, and any number for a key without choices. Otherwise
// SuplentVersion, with 3 items and the nearest rule, turns 7 into 2 and -1 into 0, while
// PreviewZoom, with 10 items, turns 12 into its absent value 2.
int ValidChoice(const SettingKey &key, int value)
{
    if (key.choices <= 0 || (value >= 0 && value < key.choices))
        return value;
    if (key.nearestChoice)
        return std::clamp(value, 0, key.choices - 1);
    return key.absent.number;
}

// The type test keeps out alignment keys, which use the same pointer but hold codes rather than
// bounded numbers. Null means the member has no integer row in the table.
const SettingLimits *SettingLimitsOf(int Settings::*member)
{
    for (const SettingKey &k : Keys)
        if (k.type == SettingType::Integer && k.integer == member)
            return &k.limits;
    return nullptr;
}

const SettingKey *FindSettingKey(const QString &name)
{
    for (const SettingKey &k : Keys)
        if (name.compare(latin(k.key), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

QString SettingsFilePath(const QString &programDir) { return JoinPath(programDir, QStringLiteral("Sup.ini")); }

Settings::Settings() { AssignNoFileSettings(*this, true); }

// Resets to the no-file column, which can differ from the absent column: DoubleStrDeltaY1 becomes
// 0 here, though its absent value is 1. No default in this column lies in the program folder, so
// an empty folder is passed on.
void AssignNoFileSettings(Settings &settings, bool includeEachSaveSet)
{
    for (const SettingKey &k : Keys)
        if (!skipped(k, includeEachSaveSet))
            assign(settings, k, k.noFile, QString());
    if (includeEachSaveSet) {
        settings.PrinterProfiles.clear();
        settings.BlankScans.clear();
    }
    deriveLoadedValues(settings);
}

// With includeEachSaveSet false, the marked keys, the printers and the blanks keep their present
// values. Every other key is set, from the document or from its absent default, so a key missing
// there does not keep the value of the previous settings.
void LoadSettings(Settings &settings, const IniFile &ini, bool includeEachSaveSet, const QString &programDir)
{
    for (const SettingKey &k : Keys)
        if (!skipped(k, includeEachSaveSet))
            read(settings, ini, k, programDir);
    // Printers belong to the machine, not to a student: only "Sup.ini" keeps them.
    if (includeEachSaveSet) {
        loadPrinterProfiles(settings, ini);
        loadBlankScans(settings, ini);
    }
    settings.DateFormatBithDayCopy = settings.DateFormatBithDay;
    deriveLoadedValues(settings);
}

// Merges the system files into one document. They come most important first and AddMissingKeys
// never replaces a key, so if the first sets MainWidth to 800 and the second to 700, 800 stays. A
// file that cannot be read is left out, and the rest still count.
IniFile SystemSettingsLayer()
{
    IniFile layer;
    for (const QString &file : SystemSettingsFiles()) {
        bool exists = false;
        QString error;
        const IniFile system = IniFile::load(file, &exists, &error);
        if (exists && error.isEmpty())
            AddMissingKeys(layer, system);
    }
    return layer;
}

// Works key by key, on presence and not on value: a key that `ini` has with nothing after '='
// still counts as set. Missing sections are created by writeString, and added names keep the
// layer's spelling.
void AddMissingKeys(IniFile &ini, const IniFile &layer)
{
    for (const QString &section : layer.spelledSections())
        for (const QString &key : layer.spelledKeys(section))
            if (!ini.valueExists(section, key))
                ini.writeString(section, key, layer.readString(section, key));
}

// Builds the document in order of weight: the user's file, then the system layer, then the shipped
// file, each filling only keys still missing. The shipped file is used only when the user's file
// is missing or unreadable; otherwise a key found in neither upper source gets its default from
// Keys when the document is loaded.
IniFile LoadProgramSettingsDocument(const QString &settingsDir, const QString &programDir, const IniFile &layer,
                                    bool *fromFile)
{
    const QString ownFile = JoinPath(settingsDir, QStringLiteral("Sup.ini"));
    bool exists = false;
    QString error;
    IniFile ini = IniFile::load(ownFile, &exists, &error);
    bool read = exists && error.isEmpty();
    if (!read)
        ini = IniFile();
    AddMissingKeys(ini, layer);
    if (!read) {
        const QString shipped = ProgramDataFile(programDir, QStringLiteral("Sup.ini"));
        if (shipped != ownFile) {
            const IniFile defaults = IniFile::load(shipped, &exists, &error);
            if (exists && error.isEmpty()) {
                AddMissingKeys(ini, defaults);
                read = true;
            }
        }
    }
    // Any source counts: a system layer with one section is enough, so its keys apply even on a
    // computer without a user's or a shipped file.
    if (fromFile)
        *fromFile = read || !layer.sections().isEmpty();
    return ini;
}

// The result tells which defaults apply: when a source was found, missing keys take the absent
// column, and when none was, everything is reset to the no-file column. The settings are thus
// changed even when false is returned.
bool LoadProgramSettings(Settings &settings, const QString &settingsDir, const QString &programDir)
{
    bool fromFile = false;
    const IniFile ini = LoadProgramSettingsDocument(settingsDir, programDir, SystemSettingsLayer(), &fromFile);
    if (!fromFile) {
        AssignNoFileSettings(settings, true);
        return false;
    }
    LoadSettings(settings, ini, true, programDir);
    return true;
}

bool LoadSettings(Settings &settings, const QString &file, bool includeEachSaveSet, const QString &programDir)
{
    bool exists = false;
    QString error;
    const IniFile ini = IniFile::load(file, &exists, &error);
    if (!exists || !error.isEmpty()) {
        AssignNoFileSettings(settings, includeEachSaveSet);
        return false;
    }
    // Without a program folder, a default file name is looked up from the settings file's own
    // folder.
    const QString base = programDir.isEmpty() ? QFileInfo(file).absolutePath() : programDir;
    LoadSettings(settings, ini, includeEachSaveSet, base);
    return true;
}

namespace {

// The whole of a file named by its bytes; false when it cannot be read.
bool readNativeFile(const QByteArray &native, QByteArray *bytes, QString *error)
{
    QFile file;
    if (OpenNativeForReading(file, native)) {
        *bytes = file.readAll();
        // readAll can stop early and still return what it got, so success needs the error state
        // too; on false, *bytes may hold part of the file.
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    if (error)
        *error = QStringLiteral("Не удалось прочитать файл «%1»: %2")
                     .arg(ReadableFileName(native), file.errorString().isEmpty() ? QStringLiteral("это не обычный файл")
                                                                                  : file.errorString());
    return false;
}

// True when the name's bytes survive the way to QString and back. Bytes that are not valid in the
// file name encoding come back changed, and QFile would then look for another name.
bool reachedByQt(const QByteArray &native) { return QFile::encodeName(QFile::decodeName(native)) == native; }

// A save refused because the file there could not be read first says that the save
// failed, and then why.
QString saveRefused(const QString &file, const QString &readError)
{
    return QStringLiteral("Настройки не сохранены в файл «%1»: записать их можно только поверх прочитанного "
                          "файла, иначе пропадёт то, что в нём есть.\n%2")
        .arg(file, readError);
}

} // namespace

bool LoadSettingsByBytes(Settings &settings, const QByteArray &file, bool includeEachSaveSet,
                         const QString &programDir)
{
    if (reachedByQt(file))
        return LoadSettings(settings, QFile::decodeName(file), includeEachSaveSet, programDir);
    QByteArray bytes;
    if (!NativeFileExists(file) || !readNativeFile(file, &bytes, nullptr)) {
        AssignNoFileSettings(settings, includeEachSaveSet);
        return false;
    }
    const QString base = programDir.isEmpty() ? QFileInfo(ReadableFileName(file)).absolutePath() : programDir;
    LoadSettings(settings, IniFile::fromBytes(bytes), includeEachSaveSet, base);
    return true;
}

bool SaveSettingsByBytes(const Settings &settings, const QByteArray &file, bool includeEachSaveSet, QString *error)
{
    if (reachedByQt(file))
        return SaveSettings(settings, QFile::decodeName(file), includeEachSaveSet, error);
    QByteArray bytes = QByteArrayLiteral("[Settings]\r\n");
    // Writing over a file that cannot be read would drop whatever it holds.
    if (NativeFileExists(file) && !readNativeFile(file, &bytes, error)) {
        // readNativeFile has put its reason in *error; saveRefused takes that text and sets its
        // own sentence before it.
        if (error)
            *error = saveRefused(ReadableFileName(file), *error);
        return false;
    }
    IniFile ini = IniFile::fromBytes(bytes);
    StoreSettings(settings, ini, includeEachSaveSet);
    // `bytes` also holds the starting text when there is no file, which is why the comparison
    // below is joined with a test that the file exists.
    const QByteArray stored = ini.toBytes();
    // A file that holds these bytes already is left as it is.
    if (stored == bytes && NativeFileExists(file)) {
        if (error)
            error->clear();
        return true;
    }
    return WriteUnderNativeBytes(file, stored, error);
}

// Changes only the document, which should be the one read from the target file: lines that match
// no key here are kept as they are. Without includeEachSaveSet, the marked keys already in it are
// not touched.
void StoreSettings(const Settings &settings, IniFile &ini, bool includeEachSaveSet)
{
    for (const SettingKey &k : Keys)
        if (!skipped(k, includeEachSaveSet))
            write(settings, ini, k);
    if (includeEachSaveSet) {
        storePrinterProfiles(settings, ini);
        storeBlankScans(settings, ini);
    }
}

// Reads the file, changes its document and writes it back, so comments and foreign keys in it
// survive. A missing file is no error here: load() leaves readError empty for it.
bool SaveSettings(const Settings &settings, const QString &file, bool includeEachSaveSet, QString *error)
{
    bool exists = false;
    QString readError;
    IniFile ini = IniFile::load(file, &exists, &readError);
    if (!readError.isEmpty()) {
        // Writing now would drop whatever the unreadable file holds.
        if (error)
            *error = saveRefused(file, readError);
        return false;
    }
    if (!exists)
        ini = IniFile::fromBytes(QByteArrayLiteral("[Settings]\r\n"));
    StoreSettings(settings, ini, includeEachSaveSet);
    return ini.save(file, error);
}
