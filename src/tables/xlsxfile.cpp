#include "tables/xlsxfile.h"
#include "text/fileio.h"
#include "text/sharedlibrary.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <unistd.h>

namespace {

// libxlsxwriter is opened when the first workbook is written: linked to the program, it
// and the OpenSSL it pulls in were loaded and bound at every start.
#define SUPLENT_XLSX_FUNCTIONS(X)                                                                               \
    X(format_set_bold) X(format_set_num_format) X(lxw_strerror) X(workbook_add_format)                          \
    X(workbook_add_worksheet) X(workbook_close) X(workbook_new_opt) X(worksheet_autofilter)                     \
    X(worksheet_freeze_panes) X(worksheet_ignore_errors) X(worksheet_set_column) X(worksheet_write_datetime)    \
    X(worksheet_write_number) X(worksheet_write_string)

SUPLENT_LAZY_LIBRARY(XlsxCalls, xlsx, "libxlsxwriter.so." LXW_SOVERSION, SUPLENT_XLSX_FUNCTIONS)

// Column widths in the sheet's character units: room for the widest text, within
// bounds that keep a sheet of long texts readable.
constexpr double MinWidth = 6;
constexpr double MaxWidth = 60;

double widthFor(qsizetype characters)
{
    return std::clamp(double(characters) * 1.1 + 2, MinWidth, MaxWidth);
}

// How many characters a number takes in the sheet: a whole number (a year, a count) is
// counted without making its text.
qsizetype NumberWidth(double number)
{
    if (number == std::trunc(number) && std::fabs(number) < 1e15) {
        qint64 n = qint64(std::fabs(number));
        qsizetype digits = 1;
        while (n >= 10) {
            n /= 10;
            ++digits;
        }
        return digits + (number < 0 ? 1 : 0);
    }
    return QString::number(number, 'g', 15).size();
}

QByteArray utf8Cut(const QString &text)
{
    return (text.size() > XlsxMaxCellText ? text.left(XlsxMaxCellText) : text).toUtf8();
}

} // namespace

struct XlsxWorkbook::Private {
    QString target;
    QByteArray tempPath;  // empty when the temporary file could not be made
    QString tempProblem;
    lxw_workbook *book = nullptr;
    lxw_format *bold = nullptr;
    lxw_format *date = nullptr;
    struct Sheet {
        lxw_worksheet *sheet = nullptr;
        int columns = 0;
        lxw_row_t nextRow = 0;
        std::vector<qsizetype> widest;
    };
    std::vector<Sheet> sheets;
    lxw_error firstError = LXW_NO_ERROR;
    bool committed = false;

    void note(lxw_error e)
    {
        if (e != LXW_NO_ERROR && firstError == LXW_NO_ERROR)
            firstError = e;
    }
};

XlsxWorkbook::XlsxWorkbook(const QString &target) : d(std::make_unique<Private>())
{
    d->target = QFileInfo(target).absoluteFilePath();
    if (!xlsx().error.isEmpty()) {
        d->tempProblem = xlsx().error;
        return;
    }
    const QFileInfo info(d->target);
    // A hidden name of its own beside the target, on the same disk, so that a full
    // disk or a folder that cannot be written shows before anything is replaced.
    QByteArray pattern = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        d->tempProblem = SystemErrorText(errno);
        return;
    }
    ::close(fd);
    d->tempPath = pattern;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    d->book = xlsx().workbook_new_opt(d->tempPath.constData(), &options);
    if (!d->book) {
        d->tempProblem = SystemErrorText(ENOMEM);
        return;
    }
    d->bold = xlsx().workbook_add_format(d->book);
    xlsx().format_set_bold(d->bold);
    d->date = xlsx().workbook_add_format(d->book);
    xlsx().format_set_num_format(d->date, "dd.mm.yyyy");
}

XlsxWorkbook::~XlsxWorkbook()
{
    if (d->book && !d->committed)
        xlsx().workbook_close(d->book);  // frees it; the file is removed below
    if (!d->tempPath.isEmpty())
        ::unlink(d->tempPath.constData());
}

int XlsxWorkbook::addSheet(const QString &name, const QStringList &header)
{
    Private::Sheet s;
    if (d->book) {
        s.sheet = xlsx().workbook_add_worksheet(d->book, name.left(31).toUtf8().constData());
        if (!s.sheet)
            d->note(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    s.columns = int(header.size());
    s.widest.assign(size_t(header.size()), 0);
    if (s.sheet) {
        for (int c = 0; c < s.columns; ++c) {
            d->note(xlsx().worksheet_write_string(s.sheet, 0, lxw_col_t(c), utf8Cut(header[c]).constData(), d->bold));
            s.widest[size_t(c)] = header[c].size();
        }
        xlsx().worksheet_freeze_panes(s.sheet, 1, 0);
        // Numbers kept as text on purpose (series, registration numbers) are no mistake.
        xlsx().worksheet_ignore_errors(s.sheet, LXW_IGNORE_NUMBER_STORED_AS_TEXT, "A1:XFD1048576");
    }
    s.nextRow = 1;
    d->sheets.push_back(std::move(s));
    return int(d->sheets.size()) - 1;
}

void XlsxWorkbook::addRow(int sheet, const std::vector<XlsxCell> &cells)
{
    Private::Sheet &s = d->sheets[size_t(sheet)];
    const lxw_row_t row = s.nextRow++;
    if (cells.size() > s.widest.size())
        s.widest.resize(cells.size(), 0);
    for (size_t c = 0; c < cells.size(); ++c) {
        const XlsxCell &cell = cells[c];
        const lxw_col_t col = lxw_col_t(c);
        qsizetype width = 0;
        switch (cell.kind) {
        case XlsxCell::Kind::Empty:
            break;
        case XlsxCell::Kind::Text:
            if (s.sheet)
                d->note(xlsx().worksheet_write_string(s.sheet, row, col, utf8Cut(cell.text).constData(), nullptr));
            width = std::min<qsizetype>(cell.text.size(), XlsxMaxCellText);
            break;
        case XlsxCell::Kind::Number:
            if (s.sheet)
                d->note(xlsx().worksheet_write_number(s.sheet, row, col, cell.number, nullptr));
            width = NumberWidth(cell.number);
            break;
        case XlsxCell::Kind::Date: {
            lxw_datetime when{};
            when.year = cell.date.year();
            when.month = cell.date.month();
            when.day = cell.date.day();
            if (s.sheet)
                d->note(xlsx().worksheet_write_datetime(s.sheet, row, col, &when, d->date));
            width = 10;
            break;
        }
        }
        s.widest[c] = std::max(s.widest[c], width);
    }
}

bool XlsxWorkbook::commit(QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Не удалось записать файл «%1»: %2.").arg(d->target, reason);
        return false;
    };
    if (!d->book)
        return fail(d->tempProblem);
    for (Private::Sheet &s : d->sheets) {
        if (!s.sheet)
            continue;
        for (size_t c = 0; c < s.widest.size(); ++c)
            d->note(xlsx().worksheet_set_column(s.sheet, lxw_col_t(c), lxw_col_t(c), widthFor(s.widest[c]), nullptr));
        if (s.columns > 0)
            d->note(xlsx().worksheet_autofilter(s.sheet, 0, 0, s.nextRow - 1, lxw_col_t(s.columns - 1)));
    }
    errno = 0;
    const lxw_error closed = xlsx().workbook_close(d->book);
    d->book = nullptr;
    d->committed = true;
    if (d->firstError != LXW_NO_ERROR)
        return fail(QString::fromUtf8(xlsx().lxw_strerror(d->firstError)));
    if (closed != LXW_NO_ERROR) {
        // The library names a failed write of its file without the system's reason;
        // the disk is then the usual cause, which errno still tells.
        const int code = errno;
        return fail(code ? SystemErrorText(code) : QString::fromUtf8(xlsx().lxw_strerror(closed)));
    }
    QByteArray bytes;
    QString reason;
    if (ReadWholeFile(d->tempPath, bytes, &reason) != ReadStatus::Ok)
        return fail(reason.isEmpty() ? SystemErrorText(ENOENT) : reason);
    ::unlink(d->tempPath.constData());
    d->tempPath.clear();
    return WriteWholeFile(d->target, bytes, error);
}
