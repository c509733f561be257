/*
 * Builds one sheet without a window and writes it to a PDF or hands it to a print function.
 * RunSheetPdfCommandLine creates the Qt application and passes the arguments to
 * RunSheetPdfCommand, which parses them into Options, picks the builder from the table, loads the
 * settings, fills the record and then builds the report. That order matters: the edition and the
 * grid size used for the record come from the settings. A failure ends the run with a message on
 * err and exit code 2 for a request that cannot be accepted, or 1 when the code page, a file or
 * the output fails.
 */
#include "printing/sheetpdfcommand.h"

#include "datafile/datafile.h"
#include "document/dates.h"
#include "document/grades.h"
#include "document/record.h"
#include "printing/calibration.h"
#include "printing/certificatesheet.h"
#include "printing/diplomsheet.h"
#include "printing/printeroffset.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "printing/supplementsheets.h"
#include "settings/settings.h"
#include "text/codepage.h"
#include "text/strings.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

void BuildDiplom(Report &report, const SheetPdfInput &in)
{
    MakeDiplomReport(report, in.settings.ProfEduType, in.settings.SuplentVersion, in.settings, in.record);
}

void BuildCertificate(Report &report, const SheetPdfInput &in)
{
    const int kind = in.certificateLandscape ? SheetKind::CertificateLandscape : SheetKind::CertificatePortrait;
    MakeCertificateReport(report, kind, in.settings.SuplentVersion, in.settings,
                          CertificateStyle{in.certificateBold, in.certificateItalic}, in.record);
}

// The supplement-type sheets take the window's choices (school and qualification lines,
// the diploma kind, the duplicate flag) from the settings file, which keeps them.
template <int Kind>
void BuildSupplement(Report &report, const SheetPdfInput &in)
{
    // SupplementChoicesFromSettings gets the same Kind as the table row, so the choices and the
    // sheet built from them cannot belong to different sheets.
    MakeSupplementReport(report, SupplementChoicesFromSettings(in.settings, Kind), in.settings, in.record);
}

// The input is left unnamed because this sheet takes nothing from it; the parameter stays so that
// the signature fits SheetPdfEntry::build.
void BuildCalibration(Report &report, const SheetPdfInput &)
{
    MakeCalibrationReport(report);
}

// The order here is the order in which SheetNames lists the sheets in the usage text and in the
// messages. A name must be unique, since it is what --sheet is compared with, case included.
constexpr SheetPdfEntry Entries[] = {
    {"diplom", BuildDiplom},
    {"spo", BuildSupplement<SheetKind::SupplementSpo>},
    {"npo", BuildSupplement<SheetKind::SupplementNpo>},
    {"page2", BuildSupplement<SheetKind::GridPage>},
    {"page3", BuildSupplement<SheetKind::GridSequel>},
    {"academ", BuildSupplement<SheetKind::Academ>},
    {"certificate", BuildCertificate},
    {"certsup", BuildSupplement<SheetKind::CertificateSupplement>},
    {"calibration", BuildCalibration},
};

struct Variant {
    const char *name;
    DataFileVariant variant;
};
// The values --read-as accepts. DataFileVariant::Current has no name here: it is what a run
// without --read-as uses. The usage text and the unknown format message spell these names out by
// hand, so a new row has to be added there too.
constexpr Variant Variants[] = {
    {"86", DataFileVariant::OldLayout86},
    {"4.1.2", DataFileVariant::Version412},
    {"4.2.2", DataFileVariant::Version422},
    {"4.2.3.338", DataFileVariant::Version4233},
};

// More copies than this is a typing mistake rather than a print run.
constexpr int MaxCopies = 999;

QString SheetNames()
{
    QStringList names;
    for (const SheetPdfEntry &e : Entries)
        names << QLatin1String(e.name);
    return names.join(QStringLiteral(", "));
}

QString Usage()
{
    return QStringLiteral(
               "Использование: Suplent --pdf ФАЙЛ.pdf --sheet ЛИСТ [--settings ФАЙЛ.ini]\n"
               "               [--read-as 86|4.1.2|4.2.2|4.2.3.338] [--cert-landscape]\n"
               "               [--cert-bold] [--cert-italic] [--printer-offset ПРИНТЕР]\n"
               "               [ФАЙЛ_ДАННЫХ.sup]\n"
               "       Suplent --print ПРИНТЕР --sheet ЛИСТ [--copies N] [те же параметры]\n"
               "               [ФАЙЛ_ДАННЫХ.sup]\n"
               "Строит лист из файла данных и настроек и записывает его в PDF или печатает\n"
               "на принтере без окна программы.\n"
               "Листы: %1.\n"
               "  --print           имя очереди принтера (лист A4, книжная ориентация, без полей)\n"
               "  --printer-offset  PDF со сдвигом, сохранённым для этого принтера, как он его напечатает\n"
               "                    (при --print сдвиг выбранного принтера применяется всегда)\n"
               "  --copies          число копий при печати (от 1 до %2, по умолчанию 1)\n"
               "  --settings        файл настроек (по умолчанию Sup.ini рядом с программой)\n"
               "  --read-as         читать файл данных в формате старой версии\n"
               "  --cert-landscape  Свидетельство на альбомном листе\n"
               "  --cert-bold       Свидетельство жирным шрифтом\n"
               "  --cert-italic     Свидетельство курсивом\n")
        .arg(SheetNames())
        .arg(MaxCopies);
}

// The command line as text. An empty string means the option was not given; Parse keeps that
// unambiguous by refusing an empty value for any option that takes one.
struct Options {
    QString pdf;
    QString printer;
    QString printerOffset;
    QString copies;
    QString sheet;
    QString settings;
    QString readAs;
    QString dataFile;
    bool certLandscape = false;
    bool certBold = false;
    bool certItalic = false;
    bool help = false;
};

// Parses the arguments; on a mistake returns the message.
std::optional<QString> Parse(const QStringList &args, Options &o)
{
    // Set by a bare "--", after which even an argument starting with two dashes is the data file's
    // name. An argument with a single dash counts as a file name anywhere.
    bool positionalOnly = false;
    // Kept apart from o.dataFile so that a second file name is refused even when the first one was
    // an empty argument.
    bool haveDataFile = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (positionalOnly || !a.startsWith(QLatin1String("--"))) {
            if (haveDataFile)
                return QStringLiteral("Лишний аргумент «%1»: можно указать только один файл данных.").arg(a);
            o.dataFile = a;
            haveDataFile = true;
            continue;
        }
        if (a == QLatin1String("--")) {
            positionalOnly = true;
            continue;
        }
        QString name = a;
        std::optional<QString> inlineValue;
        // Splits at the first "=", so a value may contain more of them: "--pdf=a=b.pdf" gives the
        // name "--pdf" and the value "a=b.pdf".
        if (const qsizetype eq = a.indexOf(u'='); eq > 0) {
            name = a.left(eq);
            inlineValue = a.mid(eq + 1);
        }
        // Exactly one of the two pointers is set by the chain below, or the function returns. The
        // storing of values, the missing value and the empty value are then handled once for all
        // options. An option given twice keeps its last value.
        QString *valueTarget = nullptr;
        bool *flagTarget = nullptr;
        if (name == QLatin1String("--pdf"))
            valueTarget = &o.pdf;
        else if (name == QLatin1String("--print"))
            valueTarget = &o.printer;
        else if (name == QLatin1String("--printer-offset"))
            valueTarget = &o.printerOffset;
        else if (name == QLatin1String("--copies"))
            valueTarget = &o.copies;
        else if (name == QLatin1String("--sheet"))
            valueTarget = &o.sheet;
        else if (name == QLatin1String("--settings"))
            valueTarget = &o.settings;
        else if (name == QLatin1String("--read-as"))
            valueTarget = &o.readAs;
        else if (name == QLatin1String("--cert-landscape"))
            flagTarget = &o.certLandscape;
        else if (name == QLatin1String("--cert-bold"))
            flagTarget = &o.certBold;
        else if (name == QLatin1String("--cert-italic"))
            flagTarget = &o.certItalic;
        else if (name == QLatin1String("--help"))
            flagTarget = &o.help;
        else
            return QStringLiteral("Неизвестный параметр «%1».").arg(a);

        if (flagTarget) {
            if (inlineValue)
                return QStringLiteral("Параметр «%1» не принимает значения.").arg(name);
            *flagTarget = true;
            continue;
        }
        if (inlineValue) {
            *valueTarget = *inlineValue;
        } else {
            // The next argument is taken as it stands, even if it looks like an option: "--pdf
            // --sheet" makes "--sheet" the file name. Advancing i keeps the loop from reading the
            // value again as an argument of its own.
            if (i + 1 >= args.size())
                return QStringLiteral("Для параметра «%1» не указано значение.").arg(name);
            *valueTarget = args[++i];
        }
        if (valueTarget->isEmpty())
            return QStringLiteral("Для параметра «%1» указано пустое значение.").arg(name);
    }
    // Asking for help waives the checks below for missing or conflicting options. A mistake found
    // in the loop above is still reported instead of the help, wherever --help stands.
    if (o.help)
        return std::nullopt;
    if (o.pdf.isEmpty() && o.printer.isEmpty())
        return QStringLiteral("Не указан ни файл PDF (--pdf), ни принтер (--print).");
    if (!o.pdf.isEmpty() && !o.printer.isEmpty())
        return QStringLiteral("Укажите либо файл PDF (--pdf), либо принтер (--print), но не оба сразу.");
    if (!o.copies.isEmpty()) {
        if (o.printer.isEmpty())
            return QStringLiteral("Параметр «--copies» указан без принтера (--print).");
        // isDigit also accepts digits of other scripts, but toInt turns those into 0, which the
        // range check refuses. Signs and spaces fail here already.
        const bool digits = std::all_of(o.copies.begin(), o.copies.end(), [](QChar c) { return c.isDigit(); });
        // The length limit comes before the conversion, so a long number cannot overflow. "007"
        // gives 7, while "0005" has four characters and becomes 0, hence refused. The 3 matches
        // the digits of MaxCopies and must grow with it.
        const int copies = digits && o.copies.size() <= 3 ? o.copies.toInt() : 0;
        if (copies < 1 || copies > MaxCopies)
            return QStringLiteral("Число копий «%1» должно быть целым числом от 1 до %2.").arg(o.copies).arg(MaxCopies);
    }
    // One of the two targets is certain to be set by now, so an empty PDF name here means the run
    // prints.
    if (!o.printerOffset.isEmpty() && o.pdf.isEmpty())
        return QStringLiteral("Параметр «--printer-offset» служит только для PDF (--pdf): при печати (--print) "
                              "применяется сдвиг того принтера, на котором печатается лист.");
    if (o.sheet.isEmpty())
        return QStringLiteral("Не указан лист (--sheet). Листы: %1.").arg(SheetNames());
    if (!o.readAs.isEmpty() && !haveDataFile)
        return QStringLiteral("Параметр «--read-as» указан без файла данных.");
    return std::nullopt;
}

} // namespace

std::span<const SheetPdfEntry> SheetPdfEntries()
{
    return Entries;
}

bool IsSheetPdfCommandLine(int argc, char **argv)
{
    // Works on the raw arguments, before any Qt object is needed, and starts at 1 to skip the
    // program's name. A lone file name or a single-dash option does not match. The second
    // character is read only after a dash, so an empty argument is not read past its end.
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1] == '-')
            return true;
    return false;
}

int RunSheetPdfCommandLine(int argc, char **argv, SheetPrintFunction print)
{
    // No window is shown, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while this object is constructed, so the environment variable
    // has to be set before it. The object must also exist before fonts are used for the layout.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Taken from Qt rather than from argv, so options that Qt itself consumes are already gone.
    // The first item is the program's name, which Parse would take for a data file.
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return RunSheetPdfCommand(args, QCoreApplication::applicationDirPath(), out, err, print);
}

int RunSheetPdfCommand(const QStringList &arguments, const QString &programDir, QTextStream &out, QTextStream &err,
                       SheetPrintFunction print)
{
    Options o;
    // A mistake goes to err together with the usage text and ends with 2, whereas requested help
    // goes to out and ends with 0.
    if (const auto mistake = Parse(arguments, o)) {
        err << *mistake << "\n\n" << Usage();
        err.flush();
        return 2;
    }
    if (o.help) {
        out << Usage();
        out.flush();
        return 0;
    }

    // A caller may pass a null print function when it has no print support; this is settled before
    // any file is read.
    if (!o.printer.isEmpty() && !print) {
        err << QStringLiteral("Печать на принтер в этой программе недоступна.\n");
        err.flush();
        return 2;
    }

    const SheetPdfEntry *entry = nullptr;
    for (const SheetPdfEntry &e : Entries)
        if (o.sheet == QLatin1String(e.name))
            entry = &e;
    if (!entry) {
        err << QStringLiteral("Неизвестный лист «%1». Листы: %2.\n").arg(o.sheet, SheetNames());
        err.flush();
        return 2;
    }
    DataFileVariant variant = DataFileVariant::Current;
    if (!o.readAs.isEmpty()) {
        bool known = false;
        for (const Variant &v : Variants) {
            if (o.readAs == QLatin1String(v.name)) {
                variant = v.variant;
                known = true;
            }
        }
        if (!known) {
            err << QStringLiteral("Неизвестный формат файла данных «%1». Форматы: 86, 4.1.2, 4.2.2, 4.2.3.338.\n")
                       .arg(o.readAs);
            err.flush();
            return 2;
        }
    }
    // Checked for every sheet, even when no data file is named.
    if (!cp1251::available()) {
        err << QStringLiteral("В этой системе нет кодировки Windows-1251: файл данных не может быть прочитан.\n");
        err.flush();
        return 1;
    }

    // Settings: a missing "Sup.ini" beside the program means the built-in values, as at
    // the program's start; a file named on the command line must be readable.
    Settings settings;
    const QString settingsFile = o.settings.isEmpty() ? JoinPath(programDir, QStringLiteral("Sup.ini")) : o.settings;
    const QFileInfo settingsInfo(settingsFile);
    // A file named with --settings is checked even if it does not exist, and then fails. The
    // default one is checked only if something by that name exists, so a directory called
    // "Sup.ini" is an error but an absent file is not.
    if (!o.settings.isEmpty() || settingsInfo.exists()) {
        if (!settingsInfo.isFile() || !settingsInfo.isReadable()) {
            err << QStringLiteral("Не удалось прочитать файл настроек «%1».\n").arg(settingsInfo.absoluteFilePath());
            err.flush();
            return 1;
        }
    }
    LoadSettings(settings, settingsFile, true, programDir);

    // The record as the main window holds it after its start with this data file.
    Record record;
    // The grids and the startup defaults come first and the data file is read into the same record
    // afterwards. Without a data file the sheet is built from these defaults.
    record.createGrids(settings.GridLineCount, LoadGradeList(programDir));
    ApplyStartupDefaults(record, settings.SuplentVersion, QDate::currentDate());
    if (!o.dataFile.isEmpty()) {
        const QFileInfo dataInfo(o.dataFile);
        if (!dataInfo.isFile()) {
            err << QStringLiteral("Файл данных «%1» не найден.\n").arg(dataInfo.absoluteFilePath());
            err.flush();
            return 1;
        }
        const DataFileOptions fileOptions{settings.SuplentVersion, settings.SaveStyle, settings.GridLineCount};
        QString error;
        if (!ReadDataFile(o.dataFile, record, variant, fileOptions, &error)) {
            err << error << '\n';
            err.flush();
            return 1;
        }
    }

    Report report;
    // The input holds references to settings and record, which outlive this call; the builder must
    // not keep them in the report.
    entry->build(report, SheetPdfInput{settings, record, o.certLandscape, o.certBold, o.certItalic});
    QString error;
    if (!o.printer.isEmpty()) {
        // Parse has already checked the number, so the conversion cannot fail here.
        const int copies = o.copies.isEmpty() ? 1 : o.copies.toInt();
        // The offset saved for the target printer is applied here, so the print function receives
        // a report that is already shifted.
        if (!print(ReportForPrinter(report, settings, o.printer), o.printer, copies, &error)) {
            err << error << '\n';
            err.flush();
            return 1;
        }
        return 0;
    }
    if (!o.printerOffset.isEmpty()) {
        // A missing profile is a warning, not a failure: the PDF is still written and the run can
        // end with 0. The calibration sheet gets no such warning.
        if (!FindPrinterProfile(settings, o.printerOffset) && report.sheetKind != SheetKind::Calibration)
            err << QStringLiteral("Для принтера «%1» сдвиг не сохранён: лист записан без сдвига принтера.\n")
                       .arg(o.printerOffset);
        report = ReportForPrinter(report, settings, o.printerOffset);
    }
    // The default SpecialTarget::Refuse applies, so a FIFO or character device named as the PDF is
    // not written into.
    if (!WriteReportPdf(report, o.pdf, &error)) {
        err << error << '\n';
        err.flush();
        return 1;
    }
    return 0;
}
