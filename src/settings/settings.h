#pragma once
// The settings values of the program and the keys that store them in "Sup.ini"
// and in the per-data-file settings files.
//
// One table (SettingKeys) describes every stored key: its section, its name, its
// type, the value taken when the file lacks it and the value assigned when there
// is no readable file. LoadSettings, SaveSettings and the default values are all
// driven by that table; the settings dialog may iterate it as well.
#include <QString>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

class IniFile;

// Alignment codes of the section "Adjust": a set flag means centred text, a clear
// flag left-aligned text.
inline constexpr int AlignLeft = 0;
inline constexpr int AlignCentre = 2;
// The code a centring flag stands for.
constexpr int AdjustCode(bool centred) { return centred ? AlignCentre : AlignLeft; }
// The flag stored for a code: set only for "centred".
constexpr bool AdjustFlag(int code) { return code == AlignCentre; }

// The size the page-1 layouts print their left-half course-work, practice,
// thesis and exam lines at while their sizes are 0.
inline constexpr int LeftHalfLayoutFontSize = 10;

// Rows of the page-2 discipline grid for a grid layout (`mode_N_Discipl`):
// 0 -> 54, 1 -> 62, 2 -> 58, 3 -> 54, 4 and 5 -> 94, anything else -> 54.
int GridLineCount(int mode);

// The values a stored number may take: what the settings dialog and the preview
// offer for it. A value read from a file is brought inside them where it is read,
// so a hand-edited 40000 or 2147483647 never reaches a layout or an allocation.
struct SettingLimits {
    int minimum;
    int maximum;
    // 0 is kept: for a font size it means "the layout's own size".
    bool zeroKept = false;

    constexpr int bound(int value) const
    {
        return zeroKept && value == 0 ? 0 : std::clamp(value, minimum, maximum);
    }
    bool operator==(const SettingLimits &) const = default;
};

// The ranges the settings dialog, the calibration and the preview's blank row use.
namespace SettingRange {
// Page shifts, line shifts and most other numbers, in report units.
inline constexpr SettingLimits Wide{-500, 500};
// Font sizes of the supplement-type pages and a few others (0: the layout's size).
inline constexpr SettingLimits FontSize{3, 20, true};
// Row-position corrections of the doubled rows.
inline constexpr SettingLimits Small{-10, 10};
// Row periods of those corrections.
inline constexpr SettingLimits Each{2, 100};
// Longest line of the copy commands: a line holds at least one character.
inline constexpr SettingLimits Symbols{1, 500};
// The main window's stored size in pixels (the screen limits it further).
inline constexpr SettingLimits WindowSize{0, 16384};
// A printer's offset in report units: well past the ±70 mm the calibration can measure.
inline constexpr SettingLimits PrinterOffset{-500, 500};
// The blank scan's PDF page, shift (tenths of a millimetre) and scale (tenths of a per cent).
inline constexpr SettingLimits BlankPage{1, 9999};
inline constexpr SettingLimits BlankShift{-500, 500};
inline constexpr SettingLimits BlankScale{500, 2000};
} // namespace SettingRange

// The offset of one printer queue, in report units, added to every box of every sheet
// that goes to that printer on top of the sheet's own offsets (which describe a blank,
// not a printer). Stored in "Sup.ini" only, one section per printer.
struct PrinterProfile {
    QString printer;  // the queue's name as the print system spells it
    int PrinterDeltaX = 0;
    int PrinterDeltaY = 0;

    bool operator==(const PrinterProfile &) const = default;
};

// The scan or photo of one kind of blank that the preview shows under the text, and how
// it lines up with the sheet. Stored in "Sup.ini" only, one section "Blank KIND" per kind
// of blank; it is never printed.
struct BlankScan {
    QString blank;      // the kind of blank (Report::blank: "diplom-spo", "page2", ...)
    QString image;      // PNG, JPEG or PDF file; empty: none chosen
    int page = 1;       // the page of a PDF file
    int shiftX = 0;     // tenths of a millimetre the picture is moved right
    int shiftY = 0;     // tenths of a millimetre the picture is moved down
    int scale = 1000;   // tenths of a per cent: 1000 is A4 at its natural size

    bool operator==(const BlankScan &) const = default;
};

// Every settings value, named after its key. A default-constructed Settings holds
// the values of a program start without a settings file (AssignNoFileSettings;
// the keys marked "not set" start at 0, false or empty).
struct Settings {
    Settings();

    // [Program]
    QString Path2CSV;             // students list file (the main window's field)
    QString SplitField;           // field separator of the lists
    int MaxSymbols = 0;           // longest line when the copy commands split texts
    QString DateFormatBithDay;    // birth-date format of the students list; read as
                                  // "DateFormatBithDay", written as "DateFormatBirthDay"
    QString DisciplinesFileName;  // disciplines list file

    // [Settings], general and main window
    int MainHeigh = 0;
    int MainWidth = 0;
    bool MainMaximized = false;   // the main window was maximised when it closed
    int PreviewZoom = 0;          // the preview's zoom choice, 2 = 100 % (ReportPreviewDialog::Zoom)
    bool modePositionTab = false;
    int SuplentVersion = 0;       // form edition 0, 1, 2
    int SaveStyle = 0;            // 0 by columns, 1 by rows
    bool FontYcorr = false;
    bool EachSaveSet = false;     // only in "Sup.ini"
    bool Bold_Diplom1 = false;
    bool Bold_Diplom2 = false;
    bool Bold_Diplom3 = false;
    bool Bold_Diplom4 = false;
    bool Bold_Diplom5 = false;
    bool Italic_Diplom = false;
    bool AddLineUp_Diplom = false;
    bool CopySign = false;        // state of the "Дубликат" check box
    int ProfEduType = 0;          // item of rgProfEduType
    int SchoolMode = 0;           // current item of rgSchool (written on save)
    int QualifyMode = 0;          // current item of rgQualify (written on save)

    // [Settings], diploma
    int DiplomDeltaX = 0;
    int DiplomDeltaY = 0;
    int FontSizeDiplomTown = 0;
    int FontSizeDiplomSchool = 0;
    int FontSizeDiplomQualify = 0;
    int FontSizeDiplomSpecialicy = 0;
    int FontSizeDiplomRukPred = 0;
    int midDeltaYDiplom1 = 0;
    int midDeltaYDiplom2 = 0;
    int midDeltaYDiplom3 = 0;
    int midDeltaYDiplom4 = 0;
    int midDeltaYDiplom5 = 0;

    // [Settings], supplement page 1
    int DeltaX1 = 0;
    int DeltaY1 = 0;
    int DeltaXRightSup = 0;
    int DeltaYRightSup = 0;
    int _deltaLine0 = 0;
    int _deltaLine = 0;
    int _deltaH1 = 0;
    int _deltaH2 = 0;
    int midDeltaYLeft1Sup1 = 0;
    int midDeltaYLeft2Sup1 = 0;
    int midDeltaYLeft3Sup1 = 0;
    int midDeltaYLeft4Sup1 = 0;
    int midDeltaYLeft5Sup1 = 0;
    int midDeltaYRight1Sup1 = 0;
    int midDeltaYRight2Sup1 = 0;
    int FontSizeSupTown = 0;
    int FontSizeSupSchool = 0;
    int FontSizeSupQualify = 0;
    int FontSizeSup5Qualify = 0;
    int FontSizeSupSpecRight = 0;
    int FontSizeSup5SpecRight = 0;
    int FontSizeSupCourseWork = 0;  // 0 (no settings file) keeps the layout's size
    int FontSizeSupPraktic = 0;     // (LeftHalfLayoutFontSize)
    int FontSizeSupNameDiplPrj = 0;
    int FontSizeSupExamMore = 0;
    int FontSizeSup5ExamMore = 0;

    // [Settings], grid pages
    int DeltaX2 = 0;
    int DeltaY2 = 0;
    int DeltaXColumn2 = 0;
    int DeltaXColumn3 = 0;
    int DeltaYsign2 = 0;
    int mode_N_Discipl = 0;
    int ColsHeight = 0;
    int ColsDeltaH = 0;
    int FontSizeColumn12 = 0;
    int FontSizeColumn3 = 0;
    int DoubleStrDeltaY1 = 0;
    int DoubleStrDeltaY2 = 0;
    int DoubleStrForEach1 = 0;
    int DoubleStrForEach2 = 0;

    // [Settings], academic certificate page 1
    int DeltaX4 = 0;
    int DeltaY4 = 0;
    int DeltaXColumn42 = 0;
    int DeltaXColumn43 = 0;
    int DeltaXRightAcademSup = 0;
    int DeltaYRightAcademSup = 0;
    int FontSizeColumn3Academ = 0;
    int FontSizeSupTown4 = 0;
    int FontSizeSupSchool4 = 0;
    int FontSizeSup4Reason = 0;

    // [Settings], qualification certificate
    int CertificateDeltaX = 0;
    int CertificateDeltaY = 0;
    int FontSizeCertificateTown = 0;
    int FontSizeCertificateSchool = 0;
    int FontSizeCertificateQualify = 0;
    int midDeltaYCert1 = 0;
    int midDeltaYCert2 = 0;
    int midDeltaYCert3 = 0;
    int midDeltaYCert4 = 0;

    // [Settings], certificate supplement page 1
    int DeltaX7 = 0;
    int DeltaY7 = 0;
    int DeltaXColumn72 = 0;
    int DeltaXColumn73 = 0;
    int DeltaXRightCertSup = 0;
    int DeltaYRightCertSup = 0;
    int FontSizeColumn3Cert = 0;
    int FontSizeSup7Town = 0;
    int FontSizeSup7School = 0;
    int FontSizeSup7Qualify = 0;

    // [Adjust]: alignment codes (AlignCentre or AlignLeft), stored as flags.
    int AdjustTown = AlignLeft;
    int AdjustSchool = AlignLeft;
    int AdjustStudent = AlignLeft;
    int AdjustBirthDay = AlignLeft;
    int AdjustAudTime = AlignLeft;
    // One flag for four codes, always set together; the file keeps the first.
    std::array<int, 4> AdjustLinesSupRight{};
    int AdjustLinesSup1 = AlignLeft;
    int AdjustLinesSup4 = AlignLeft;
    int AdjustLinesSup5 = AlignLeft;
    int AdjustLinesSup7 = AlignLeft;

    // [Printer NAME] sections of "Sup.ini": one per printer, in the order of the file.
    std::vector<PrinterProfile> PrinterProfiles;
    // [Blank KIND] sections of "Sup.ini": one per kind of blank, in the order of the file.
    std::vector<BlankScan> BlankScans;

    // Held in memory only, never in a file.
    int GridLineCount = 0;          // GridLineCount(mode_N_Discipl) as of the last load
    int FontSizeSup5Praktic = 0;    // NPO page 1, left half; 0 keeps the layout's size
                                    // (LeftHalfLayoutFontSize)
    int FontSizeSup5NameDiplPrj = 0;
    int FontSizeSup5Examen = 0;
    QString DateFormatBithDayCopy;  // the students list's second birth-date pattern
    bool DuplicateFlag = false;     // follows CopySign; prints the duplicate marker
    int rememberedSchoolMode = 0;   // SchoolMode / QualifyMode as last loaded; the main
    int rememberedQualifyMode = 0;  // window returns its radio groups to them

    bool operator==(const Settings &) const = default;
};

enum class SettingType {
    Integer,
    Flag,
    String,
    Alignment,    // one alignment code, stored as a flag
    AlignmentSet, // four alignment codes set together, stored as one flag
};

// A value a key takes in one situation.
struct SettingDefault {
    bool assigned = true;       // false: "not set", the value in memory stays as it is
    int number = 0;             // Integer, Flag (0/1), Alignment and AlignmentSet (0/1)
    const char *text = "";      // String
    bool inProgramDir = false;  // `text` is a file name in the program folder
};

struct SettingKey {
    const char *section;
    const char *key;            // the name written
    const char *readKey;        // the name read (differs only for the birth-date format)
    SettingType type;
    SettingDefault absent;      // the file exists but lacks the key or holds no valid value
    SettingDefault noFile;      // there is no readable file
    bool eachSaveSetOnly = false; // read and written only with includeEachSaveSet
    // A choice among this many items (0: not a choice). A value read outside
    // 0 .. choices-1 takes the "absent" default, or with `nearestChoice` the
    // nearest item, before anything uses it.
    int choices = 0;
    bool nearestChoice = false;
    // Integer: the values it may take; a value read outside is brought to the nearest.
    SettingLimits limits = SettingRange::Wide;
    int Settings::*integer = nullptr;              // Integer, Alignment
    bool Settings::*flag = nullptr;                // Flag
    QString Settings::*string = nullptr;           // String
    std::array<int, 4> Settings::*alignments = nullptr; // AlignmentSet
};

// Every stored key, in the order SaveSettings writes them.
std::span<const SettingKey> SettingKeys();

// A value of a choice key as the program uses it: `value` itself when it names
// one of the key's items, otherwise what reading it from a file gives.
int ValidChoice(const SettingKey &key, int value);
// The limits of the stored integer `member`, or nullptr for a value no key stores.
const SettingLimits *SettingLimitsOf(int Settings::*member);
// The stored key of that name (case-insensitive), or nullptr.
const SettingKey *FindSettingKey(const QString &name);

// "Sup.ini" in the program folder.
QString SettingsFilePath(const QString &programDir);
// The per-data-file settings file is CompanionSettingsFileName (datafile/names.h).

// Reads a settings file into `settings`. A missing or unreadable file assigns the
// "no file" values (keys marked "not set" keep what they hold); that is never an
// error. `EachSaveSet` is read (or reset) only with `includeEachSaveSet`.
// `programDir` is the base of the default disciplines list; empty means the
// folder of `file`. Returns true when the values came from the file, false when
// the "no file" values were assigned; the main window then also resets the
// certificate's style boxes and orientation.
bool LoadSettings(Settings &settings, const QString &file, bool includeEachSaveSet,
                  const QString &programDir = QString());
// The same from a parsed document (always "a file that exists").
void LoadSettings(Settings &settings, const IniFile &ini, bool includeEachSaveSet,
                  const QString &programDir);
// The keys of the system settings files (SystemSettingsFiles), the value of an
// earlier file winning; empty when there are none.
IniFile SystemSettingsLayer();
// Puts every key of `layer` that `ini` lacks into `ini` (sections too).
void AddMissingKeys(IniFile &ini, const IniFile &layer);
// The program-wide settings document: the user's "Sup.ini" in `settingsDir` over
// the system layer `layer`; until she has one of her own, the layer over the
// "Sup.ini" shipped with the program in `programDir` (ProgramDataFile). So a key
// of her own file wins, a key only the system's file holds applies, and the
// shipped file fills in the rest. `fromFile` is false when none of them gave
// anything: the "no file" values apply then.
IniFile LoadProgramSettingsDocument(const QString &settingsDir, const QString &programDir, const IniFile &layer,
                                    bool *fromFile);
// LoadSettings on that document with the system's layer as it is now: what the
// window, the command line and the converter start from when no settings file is
// named. Returns `fromFile`.
bool LoadProgramSettings(Settings &settings, const QString &settingsDir, const QString &programDir);
// Assigns the "no file" values.
void AssignNoFileSettings(Settings &settings, bool includeEachSaveSet);

// The section that keeps a printer's offset: "Printer " and the queue's name. Names that
// an INI section cannot hold (a "]", a line break, letters outside Windows-1251, blanks
// at either end) give an empty text: such a printer cannot keep an offset.
QString PrinterProfileSection(const QString &printer);
// The printer's profile, or nullptr; printer names match without regard to case, as
// the print system's queue names do.
const PrinterProfile *FindPrinterProfile(const Settings &settings, const QString &printer);
// Sets (or adds) the printer's offset.
void SetPrinterProfile(Settings &settings, const QString &printer, int deltaX, int deltaY);

// The section that keeps the scan of a kind of blank: "Blank " and the kind.
QString BlankScanSection(const QString &blank);
// The scan chosen for a kind of blank, or nullptr.
const BlankScan *FindBlankScan(const Settings &settings, const QString &blank);
// Sets (or adds) the scan of scan.blank.
void SetBlankScan(Settings &settings, const BlankScan &scan);

// Writes every key into `file`, keeping whatever else the file holds; a missing
// file is created, starting with the section "Settings". `EachSaveSet` is written
// only with `includeEachSaveSet`. The write is atomic: on failure the old file
// stays whole, `error` gets a Russian text naming the file and false is returned.
bool SaveSettings(const Settings &settings, const QString &file, bool includeEachSaveSet,
                  QString *error = nullptr);
// The same two for a file named by its bytes as they are: a companion settings
// file beside a data file named in Windows-1251 keeps that name.
bool LoadSettingsByBytes(Settings &settings, const QByteArray &file, bool includeEachSaveSet,
                         const QString &programDir = QString());
bool SaveSettingsByBytes(const Settings &settings, const QByteArray &file, bool includeEachSaveSet,
                         QString *error = nullptr);
// Writes every key into a document in memory.
void StoreSettings(const Settings &settings, IniFile &ini, bool includeEachSaveSet);
