/*
 * Builds sheets from data files and settings and sends them to a PDF or a printer. The arguments
 * are checked first on their own, then against the known sheets and formats, and only then are
 * settings read. One BatchReading describes how data files are read; a group hands it to
 * RunBatchCommand and ends there, while a single sheet is read, built, shifted for the printer,
 * checked for overflow and output here. The PDF's name travels beside its text as raw bytes, so
 * the two lists of arguments must keep the same order.
 */
#include "cli/sheetcommand.h"

#include "cli/batchcommand.h"
#include "datafile/datafile.h"
#include "datafile/opendatafile.h"
#include "document/grades.h"
#include "document/record.h"
#include "printing/printeroffset.h"
#include "printing/report.h"
#include "printing/reportrenderer.h"
#include "settings/programfiles.h"
#include "settings/settings.h"
#include "text/codepage.h"
#include "text/fileio.h"
#include "text/nativenames.h"
#include "text/strings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Pairs a spelling of --read-as with the layout the reader is told to expect.
struct Variant {
    const char *name;
    DataFileVariant variant;
};
// The names are repeated by hand in the usage text and in the message for an unknown format, so a
// new entry has to be added there too.
constexpr Variant Variants[] = {
    {"86", DataFileVariant::OldLayout86},
    {"4.1.2", DataFileVariant::Version412},
    {"4.2.2", DataFileVariant::Version422},
    {"4.2.3.338", DataFileVariant::Version4233},
};

// More copies than this is a typing mistake rather than a print run.
constexpr int MaxCopies = 999;

// Takes the names from the table that --sheet is looked up in, so the help and the messages list
// exactly what is accepted.
QString SheetNames()
{
    QStringList names;
    for (const SheetPdfEntry &e : SheetPdfEntries())
        names << QLatin1String(e.name);
    return names.join(QStringLiteral(", "));
}

// The chained arg() calls each fill the lowest marker left: the sheet names go to %1, then the
// copy limit to %2.
QString Usage()
{
    return QStringLiteral(
               "Использование: Suplent --pdf ФАЙЛ.pdf --sheet ЛИСТ[,ЛИСТ...] [--settings ФАЙЛ.ini]\n"
               "               [--read-as 86|4.1.2|4.2.2|4.2.3.338] [--cert-landscape]\n"
               "               [--cert-bold] [--cert-italic] [--strict] [--recursive]\n"
               "               [--printer-offset ПРИНТЕР] [ФАЙЛ_ДАННЫХ.sup|ПАПКА]...\n"
               "       Suplent --print ПРИНТЕР --sheet ЛИСТ[,ЛИСТ...] [--copies N] [те же параметры]\n"
               "               [ФАЙЛ_ДАННЫХ.sup|ПАПКА]...\n"
               "Строит лист из файла данных и настроек и записывает его в PDF или печатает\n"
               "на принтере без окна программы.\n"
               "Для группы (несколько файлов, папка или несколько листов) каждый файл читается,\n"
               "как при открытии, вместе со своим файлом настроек; листы идут по видам бланков:\n"
               "сначала первый лист всех файлов, затем второй. Файл, который не удалось\n"
               "прочитать, пропускается, остальные листы всё равно выводятся; код выхода тогда 1.\n"
               "Листы: %1.\n"
               "  --print           имя очереди принтера (лист A4, книжная ориентация, без полей)\n"
               "  --printer-offset  PDF со сдвигом, сохранённым для этого принтера, как он его напечатает\n"
               "                    (при --print сдвиг выбранного принтера применяется всегда)\n"
               "  --copies          число копий при печати (от 1 до %2, по умолчанию 1)\n"
               "  --settings        файл настроек (по умолчанию Sup.ini, который читает окно программы)\n"
               "  --read-as         читать файл данных в формате старой версии\n"
               "  --recursive       брать файлы данных и из вложенных папок\n"
               "  --cert-landscape  Свидетельство на альбомном листе\n"
               "  --cert-bold       Свидетельство жирным шрифтом\n"
               "  --cert-italic     Свидетельство курсивом\n"
               "  --strict          не печатать лист, на котором текст не помещается в поля\n"
               "                    (PDF записывается), и завершиться с кодом 3\n"
               "О каждом поле, текст которого не помещается на листе, выводится предупреждение.\n")
        .arg(SheetNames())
        .arg(MaxCopies);
}

// Values stay as text until they are checked; an empty string means the option was not given,
// because Parse refuses empty values.
struct Options {
    QString pdf;
    qsizetype pdfArgument = -1;  // the argument that holds it
    QString printer;
    QString printerOffset;
    // Kept as text so that a missing option (one copy) can be told from a mistyped number (a
    // mistake).
    QString copies;
    QString sheet;
    QString settings;
    QString readAs;
    QStringList dataFiles;
    bool recursive = false;
    bool certLandscape = false;
    bool certBold = false;
    bool certItalic = false;
    bool strict = false;
    bool help = false;
};

// Parses the arguments; on a mistake returns the message.
std::optional<QString> Parse(const QStringList &args, Options &o)
{
    // Set by the first "--"; from then on every argument is a data file or folder, however it
    // begins.
    bool positionalOnly = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (positionalOnly || !a.startsWith(QLatin1String("--"))) {
            o.dataFiles << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            positionalOnly = true;
            continue;
        }
        QString name = a;
        std::optional<QString> inlineValue;
        // Splits at the first "=", so "--pdf=a=b.pdf" names the file "a=b.pdf".
        if (const qsizetype eq = a.indexOf(u'='); eq > 0) {
            name = a.left(eq);
            inlineValue = a.mid(eq + 1);
        }
        // An argument that gets past the chain below has set exactly one of these two; an unknown
        // name returns.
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
        else if (name == QLatin1String("--recursive"))
            flagTarget = &o.recursive;
        else if (name == QLatin1String("--cert-landscape"))
            flagTarget = &o.certLandscape;
        else if (name == QLatin1String("--cert-bold"))
            flagTarget = &o.certBold;
        else if (name == QLatin1String("--cert-italic"))
            flagTarget = &o.certItalic;
        else if (name == QLatin1String("--strict"))
            flagTarget = &o.strict;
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
            // The argument that follows is the value even if it starts with "--", so "--pdf
            // --strict" writes to a file called "--strict".
            if (i + 1 >= args.size())
                return QStringLiteral("Для параметра «%1» не указано значение.").arg(name);
            *valueTarget = args[++i];
        }
        // Remembers where the name stands so that its original bytes can be found. For "--pdf
        // a.pdf" at the start of the line this is 1, the value's own place; for "--pdf=a.pdf" it
        // is 0, the whole argument.
        if (valueTarget == &o.pdf)
            o.pdfArgument = i;
        // Also keeps the rule that an empty string means "not given", on which the checks after
        // the loop depend.
        if (valueTarget->isEmpty())
            return QStringLiteral("Для параметра «%1» указано пустое значение.").arg(name);
    }
    // Skips the checks below, which would otherwise answer a lone --help with a missing target.
    if (o.help)
        return std::nullopt;
    if (o.pdf.isEmpty() && o.printer.isEmpty())
        return QStringLiteral("Не указан ни файл PDF (--pdf), ни принтер (--print).");
    // With the check above, exactly one of the two targets is set from here on. The rest of the
    // run decides between PDF and printer by testing just one of them.
    if (!o.pdf.isEmpty() && !o.printer.isEmpty())
        return QStringLiteral("Укажите либо файл PDF (--pdf), либо принтер (--print), но не оба сразу.");
    if (!o.copies.isEmpty()) {
        if (o.printer.isEmpty())
            return QStringLiteral("Параметр «--copies» указан без принтера (--print).");
        const bool digits = std::all_of(o.copies.begin(), o.copies.end(), [](QChar c) { return c.isDigit(); });
        // Text with a non-digit or with more than three characters becomes 0 and is refused below
        // with the real zero: "12", and "007" as 7, pass; "0", "+5" and "1000" do not. The length
        // limit matches the three digits of MaxCopies, so a larger limit needs both changed.
        const int copies = digits && o.copies.size() <= 3 ? o.copies.toInt() : 0;
        if (copies < 1 || copies > MaxCopies)
            return QStringLiteral("Число копий «%1» должно быть целым числом от 1 до %2.").arg(o.copies).arg(MaxCopies);
    }
    // Since --pdf and --print exclude each other, this also means that a printer to print on and a
    // printer for the offset are never both set.
    if (!o.printerOffset.isEmpty() && o.pdf.isEmpty())
        return QStringLiteral("Параметр «--printer-offset» служит только для PDF (--pdf): при печати (--print) "
                              "применяется сдвиг того принтера, на котором печатается лист.");
    if (o.sheet.isEmpty())
        return QStringLiteral("Не указан лист (--sheet). Листы: %1.").arg(SheetNames());
    if (!o.readAs.isEmpty() && o.dataFiles.isEmpty())
        return QStringLiteral("Параметр «--read-as» указан без файла данных.");
    return std::nullopt;
}

} // namespace

QString SheetCommandUsage()
{
    return Usage();
}

// True for an argument starting with "--" anywhere in the line. That also fits "--register" and
// "--group-from", so the tests for those modes have to be asked first. The second character is
// read only after a "-", so an empty argument is not read past its end.
bool IsSheetPdfCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1] == '-')
            return true;
    return false;
}

int RunSheetPdfCommandLine(int argc, char **argv, SheetPrintFunction print, SheetCaptionFunction caption,
                           SheetMarginsFunction margins)
{
    // No window is shown, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // File names as their bytes read: one given in Windows-1251 reads as such (Qt would
    // garble it), and the PDF's name keeps its bytes.
    QStringList args;
    // Runs parallel to `args`: the same index gives the same argument as text and as bytes, which
    // is what pdfArgument relies on.
    QList<QByteArray> bytes;
    // Starts at 1 to leave out the program's name, as the parser expects.
    for (int i = 1; i < argc; ++i) {
        bytes << QByteArray(argv[i]);
        args << ReadableFileName(bytes.constLast());
    }
    return RunSheetPdfCommand(args, QCoreApplication::applicationDirPath(), out, err, print, caption, margins,
                              bytes);
}

// `argumentBytes` may be empty or shorter than `arguments`; the PDF's name is then encoded from
// its text. Returns 0 on success, 1 when something could not be read or written, 2 for wrong
// arguments and 3 when --strict met overflowing text.
int RunSheetPdfCommand(const QStringList &arguments, const QString &programDir, QTextStream &out, QTextStream &err,
                       SheetPrintFunction print, SheetCaptionFunction caption, SheetMarginsFunction margins,
                       const QList<QByteArray> &argumentBytes)
{
    Options o;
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

    // The PDF's name as its bytes were given, made absolute.
    QByteArray pdfBytes;
    if (!o.pdf.isEmpty()) {
        // The fallback for a caller that gave no bytes; replaced just below when the original
        // argument is at hand.
        pdfBytes = QFile::encodeName(o.pdf);
        if (o.pdfArgument >= 0 && o.pdfArgument < argumentBytes.size()) {
            const QByteArray given = argumentBytes.at(o.pdfArgument);
            // In the joined spelling the bytes hold the option as well, and its 6 characters are
            // cut off: "--pdf=/tmp/a.pdf" leaves "/tmp/a.pdf".
            pdfBytes = given.startsWith("--pdf=") ? given.mid(6) : given;
        }
        // Made absolute before the check below, so the check and the later writing use the same
        // full name.
        if (!pdfBytes.startsWith('/'))
            pdfBytes = QFile::encodeName(QDir::currentPath()) + '/' + pdfBytes;
        // One rule for one sheet and for a group: the PDF goes into a file, never into
        // a FIFO that may have no reader or a device; refused before anything is built.
        if (const QString problem = NotRegularFileProblem(pdfBytes); !problem.isEmpty()) {
            // The problem is a full sentence and is fitted in after the colon: its first letter is
            // lowered and its last character dropped, so "Abc." becomes "abc". The test above
            // ensures that there is a first letter.
            err << QStringLiteral("Не удалось записать файл «%1»: %2\n")
                       .arg(ReadableFileName(pdfBytes), problem.at(0).toLower() + problem.mid(1).chopped(1));
            err.flush();
            return 1;
        }
    }

    // Checked early, so the printing further down can call `print` without testing it again.
    if (!o.printer.isEmpty() && !print) {
        err << QStringLiteral("Печать на принтер в этой программе недоступна.\n");
        err.flush();
        return 2;
    }

    // Several files, a folder or several sheets: the group mode.
    const bool group = o.dataFiles.size() > 1 || o.recursive || o.sheet.contains(u',')
                       || (o.dataFiles.size() == 1 && NativeIsFolder(NativeFileName(o.dataFiles.constFirst())));
    // Holds pointers into the table of sheets, in the order the user named them.
    std::vector<const SheetPdfEntry *> sheets;
    // Empty parts are kept by the split, so "a,,b" or a trailing comma leads to an empty name,
    // which is refused as unknown.
    for (const QString &name : o.sheet.split(u',')) {
        const SheetPdfEntry *entry = nullptr;
        for (const SheetPdfEntry &e : SheetPdfEntries())
            if (name == QLatin1String(e.name))
                entry = &e;
        if (!entry) {
            err << QStringLiteral("Неизвестный лист «%1». Листы: %2.\n").arg(name, SheetNames());
            err.flush();
            return 2;
        }
        // A sheet named twice is output once, at its first place.
        if (std::find(sheets.begin(), sheets.end(), entry) == sheets.end())
            sheets.push_back(entry);
    }
    // There is at least one element: Parse refuses an empty --sheet, and each part of the list was
    // either found or ended the run.
    const SheetPdfEntry *entry = sheets.front();
    DataFileVariant variant = DataFileVariant::Current;
    if (!o.readAs.isEmpty()) {
        bool known = false;
        for (const Variant &v : Variants) {
            if (o.readAs == QLatin1String(v.name)) {
                variant = v.variant;
                known = true;
            }
        }
        // An unknown format is an error rather than a fall back to the current layout, which could
        // misread the file.
        if (!known) {
            err << QStringLiteral("Неизвестный формат файла данных «%1». Форматы: 86, 4.1.2, 4.2.2, 4.2.3.338.\n")
                       .arg(o.readAs);
            err.flush();
            return 2;
        }
    }
    // Placed after the checks of the arguments, so a wrong command line gives 2 whatever encodings
    // the system has.
    if (!cp1251::available()) {
        err << QStringLiteral("В этой системе нет кодировки Windows-1251: файл данных не может быть прочитан.\n");
        err.flush();
        return 1;
    }

    // Settings: a missing "Sup.ini" beside the program means the built-in values, as at
    // the program's start; a file named on the command line must be readable.
    Settings settings;
    const QString settingsFile = o.settings.isEmpty() ? ProgramSettingsFile(programDir) : o.settings;
    const QFileInfo settingsInfo(settingsFile);
    // A default file that exists but cannot be read stops the run too; only its absence is
    // accepted.
    if (!o.settings.isEmpty() || settingsInfo.exists()) {
        if (!settingsInfo.isFile() || !settingsInfo.isReadable()) {
            err << QStringLiteral("Не удалось прочитать файл настроек «%1».\n").arg(settingsInfo.absoluteFilePath());
            err.flush();
            return 1;
        }
    }
    LoadSettings(settings, settingsFile, true, programDir);
    // The calibration sheet printed alone is exempt from the warning below about a printer with no
    // stored offset.
    const bool onlyCalibration = sheets.size() == 1 && QLatin1String(entry->name) == QLatin1String("calibration");
    // Only a warning: the PDF is still made, without a shift.
    if (!o.printerOffset.isEmpty() && !FindPrinterProfile(settings, o.printerOffset) && !onlyCalibration) {
        err << QStringLiteral("Для принтера «%1» сдвиг не сохранён: листы записаны без сдвига принтера.\n")
                   .arg(o.printerOffset);
        err.flush();
    }

    // Warnings name the record's items as the window's pages do.
    const int edition = settings.SuplentVersion;
    // Fixes the edition so that the overflow checks need pass only the item. Without a caption the
    // result stays an empty function instead of a wrapper around nothing.
    const ItemCaptionFunction captionOf =
        caption ? ItemCaptionFunction([caption, edition](const ItemRef &item) { return caption(item, edition); })
                : ItemCaptionFunction();

    // How every file is read for printing: as the open command reads it, companion
    // settings included, for one sheet and for a group alike.
    BatchReading reading;
    // A copy: the program's settings also stay in `settings`, which the single sheet uses below
    // for the printer's offset.
    reading.settings = settings;
    reading.programDir = programDir;
    reading.grades = LoadGradeList(programDir);
    reading.variant = variant;
    reading.today = QDate::currentDate();
    reading.certificateLandscape = o.certLandscape;
    reading.certificateBold = o.certBold;
    reading.certificateItalic = o.certItalic;
    // Parse allows at most one of the two names, so a PDF with an offset and a real print go
    // through the same steps; an empty name means no shift and no unprintable border.
    reading.printer = o.printer.isEmpty() ? o.printerOffset : o.printer;
    // The border the printer cannot print on bounds the text like the paper's edge.
    const QMarginsF unprintable = margins && !reading.printer.isEmpty() ? margins(reading.printer) : QMarginsF();

    if (group) {
        BatchCommand command;
        // The batch takes indexes, not pointers: the distance from the start of the table is the
        // index, so its third entry gives 2. This needs the table to stay in one place between
        // calls.
        for (const SheetPdfEntry *e : sheets)
            command.sheets.push_back(int(e - SheetPdfEntries().data()));
        command.paths = o.dataFiles;
        command.recursive = o.recursive;
        command.pdf = o.pdf;
        command.pdfBytes = pdfBytes;
        command.printer = o.printer;
        // Parse has already limited the text to 1 to MaxCopies, so the conversion needs no check
        // of its own.
        command.copies = o.copies.isEmpty() ? 1 : o.copies.toInt();
        command.reading = reading;
        // Captures copies, so the function does not depend on this call's local variables.
        command.overflow = [captionOf, unprintable](const Report &report) {
            return OverflowMessages(report, captionOf, unprintable);
        };
        command.strict = o.strict;
        // The batch does its own output and gives the exit status; everything below handles one
        // sheet with one data file or none.
        return RunBatchCommand(command, out, err, print);
    }

    // The record as the main window holds it after its start with this data file.
    OpenedDataFile opened;
    // Filled before any reading, so that without a data file the sheet is built from the program's
    // settings and the startup record.
    opened.settings = settings;
    opened.record = StartupRecord(settings, reading.grades, reading.today);
    // Gives an empty string when no file was named, which skips the reading.
    const QString dataFile = o.dataFiles.value(0);
    if (!dataFile.isEmpty()) {
        const QFileInfo dataInfo(dataFile);
        // By the file's bytes: a data file named in Windows-1251 is read as well.
        const QByteArray dataBytes = NativeFileName(dataFile);
        // Two reasons end up here: an empty problem text is reported as a file that was not found,
        // any other text says why the name cannot be read as a file.
        if (!NativeIsRegularFile(dataBytes)) {
            const QString problem = NotRegularFileProblem(dataBytes);
            if (problem.isEmpty())
                err << QStringLiteral("Файл данных «%1» не найден.\n").arg(dataInfo.absoluteFilePath());
            else
                err << QStringLiteral("Файл данных «%1» не прочитан. %2\n").arg(dataInfo.absoluteFilePath(), problem);
            err.flush();
            return 1;
        }
        QString error;
        // On success `opened` holds the file's record and the settings it was opened with; on
        // failure the run ends before anything is built.
        if (!ReadBatchFile(dataFile, reading, opened, &error)) {
            err << QStringLiteral("Файл данных «%1» не выведен: %2\n").arg(dataInfo.absoluteFilePath(), error);
            err.flush();
            return 1;
        }
    }
    // The sheet is built with the settings that came with the data file, while the printer's shift
    // below is taken from the program's own `settings`.
    const Settings &fileSettings = opened.settings;
    const Record &record = opened.record;

    Report report;
    entry->build(report, SheetPdfInput{fileSettings, record, o.certLandscape, o.certBold, o.certItalic});

    // The page as it goes to the printer: its offset moves the text, and what then lies
    // past the paper's edge (or the printer's printable area) is lost like any overflow.
    if (!reading.printer.isEmpty())
        report = ReportForPrinter(report, settings, reading.printer);

    // One warning per box whose text does not wholly show.
    const std::vector<OverflowBox> overflow = OverflowingBoxes(report, captionOf, unprintable);
    // Printed with or without --strict. The boxes come from the report after the printer's shift,
    // so text pushed off the sheet by the shift is named as well.
    for (const OverflowBox &box : overflow)
        err << QStringLiteral("Предупреждение: ") << OverflowMessage(box) << '\n';
    // Without --strict overflowing text only causes warnings and does not change the exit status.
    const bool refused = o.strict && !overflow.empty();
    if (refused) {
        err << (o.printer.isEmpty()
                    ? QStringLiteral("Текст не помещается на листе (--strict): PDF записан, код завершения 3.\n")
                    : QStringLiteral("Текст не помещается на листе (--strict): лист не напечатан.\n"));
    }
    // Flushed before the output starts, so the warnings appear ahead of a long print or a failure.
    err.flush();

    QString error;
    if (!o.printer.isEmpty()) {
        // Leaves before `print` is called, so no form is spoiled. A PDF is treated differently: it
        // is written and only the exit status tells.
        if (refused)
            return 3;
        const int copies = o.copies.isEmpty() ? 1 : o.copies.toInt();
        // `print` is known to be set, as its absence ended the run earlier.
        if (!print(report, o.printer, copies, &error)) {
            err << error << '\n';
            err.flush();
            return 1;
        }
        return 0;
    }
    // Takes the raw bytes of the name, not o.pdf, so that the file gets exactly the name that was
    // typed.
    if (!WriteReportPdfNative(report, pdfBytes, &error)) {
        err << error << '\n';
        err.flush();
        return 1;
    }
    // Reached only for a PDF that was written: 3 means that it exists but some text does not fit.
    // A failed write has already returned 1, even with --strict.
    return refused ? 3 : 0;
}
