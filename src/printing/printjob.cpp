/*
 * Sends a PDF to a CUPS queue as a job with one document, then asks the server for the job's state
 * until it ends or the time limit passes. The calls must keep their order: create the job, start
 * the document, write the data, finish it, and only then poll. The job id from the first step ties
 * the rest together, including the cancelling of a job that might otherwise still print. Answers
 * are copied into small structs, so each IPP response is freed as soon as it has been read.
 */
#include "printing/printjob.h"
#include "text/sharedlibrary.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>

namespace {

// libcups is opened when the first job is sent: linked to the program, it and what it
// pulls in (Kerberos, GnuTLS, Avahi) were loaded and bound at every start.
#define SUPLENT_CUPS_FUNCTIONS(X)                                                                                \
    X(cupsAddOption) X(cupsCancelJob2) X(cupsCreateJob) X(cupsDoRequest) X(cupsFinishDocument)                  \
    X(cupsFreeOptions) X(cupsLastError) X(cupsLastErrorString) X(cupsStartDocument) X(cupsUser)                 \
    X(cupsWriteRequestData) X(httpAssembleURIf) X(ippAddString) X(ippAddStrings) X(ippDelete)                   \
    X(ippFindAttribute) X(ippGetBoolean) X(ippGetCount) X(ippGetInteger) X(ippGetStatusCode) X(ippGetString)    \
    X(ippNewRequest)

SUPLENT_LAZY_LIBRARY(CupsCalls, cups, "libcups.so." QT_STRINGIFY(CUPS_VERSION_MAJOR), SUPLENT_CUPS_FUNCTIONS)

struct IppResponse {
    ipp_t *response = nullptr;
    // Attributes found in a response point into it, so they must be read before this runs. Do not
    // copy the struct: both copies would free the same response. A null response is ignored by
    // ippDelete.
    ~IppResponse() { cups().ippDelete(response); }
};

QString Text(const char *s)
{
    return s ? QString::fromUtf8(s).trimmed() : QString();
}

// libcups remembers just its latest error, so take this text before making another request. When
// there is no text, the status number stands in for it.
QString LastError()
{
    const QString text = Text(cups().cupsLastErrorString());
    return text.isEmpty() ? QStringLiteral("ошибка %1").arg(int(cups().cupsLastError())) : text;
}

// Joins all values of an attribute; a null attribute gives an empty string. The IPP keyword "none"
// means there is no reason, so it is dropped: a lone "none" gives an empty string, which callers
// take as no detail to show.
QString Strings(ipp_attribute_t *attr)
{
    QStringList out;
    for (int i = 0; attr && i < cups().ippGetCount(attr); ++i) {
        const QString s = Text(cups().ippGetString(attr, i, nullptr));
        if (!s.isEmpty() && s != QLatin1String("none"))
            out << s;
    }
    return out.join(QStringLiteral(", "));
}

struct JobState {
    bool known = false;  // false: the server no longer knows the job
    int state = 0;
    QString reasons;
    QString message;
};

// Asks for three attributes of the job. `known` is set only once the answer holds a job-state;
// until then the other fields keep their defaults.
JobState AskJob(int job)
{
    JobState out;
    ipp_t *request = cups().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", job);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().cupsUser());
    static const char *const attrs[] = {"job-state", "job-state-reasons", "job-printer-state-message"};
    // The count 3 must match the length of `attrs`.
    cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, attrs);
    // cupsDoRequest frees the request itself, so only the response needs an owner.
    IppResponse r{cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")};
    // The successful IPP codes end at this constant; some below it carry warnings, and their
    // answers are still usable.
    if (!r.response || cups().ippGetStatusCode(r.response) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return out;
    ipp_attribute_t *state = cups().ippFindAttribute(r.response, "job-state", IPP_TAG_ENUM);
    if (!state)
        return out;
    out.known = true;
    out.state = cups().ippGetInteger(state, 0);
    out.reasons = Strings(cups().ippFindAttribute(r.response, "job-state-reasons", IPP_TAG_KEYWORD));
    out.message = Strings(cups().ippFindAttribute(r.response, "job-printer-state-message", IPP_TAG_TEXT));
    return out;
}

// The defaults describe a working queue, so a query without an answer does not make the caller
// cancel a job that may be printing.
struct QueueState {
    bool stopped = false;
    bool accepting = true;
    QString message;
};

QueueState AskQueue(const QByteArray &printer)
{
    QueueState out;
    ipp_t *request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    // HTTP_URI_CODING_ALL escapes the queue name inside the path: a space becomes %20. The URI
    // only names the queue; the connection used is CUPS_HTTP_DEFAULT.
    cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     printer.constData());
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const attrs[] = {"printer-state", "printer-state-message", "printer-is-accepting-jobs"};
    cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, attrs);
    IppResponse r{cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")};
    if (!r.response)
        return out;
    if (ipp_attribute_t *a = cups().ippFindAttribute(r.response, "printer-state", IPP_TAG_ENUM))
        out.stopped = cups().ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t *a = cups().ippFindAttribute(r.response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        out.accepting = cups().ippGetBoolean(a, 0);
    out.message = Strings(cups().ippFindAttribute(r.response, "printer-state-message", IPP_TAG_TEXT));
    return out;
}

} // namespace

QString PrinterRefusedText(const QString &printer, const QString &reason)
{
    // Both values go in with one arg() call, so a "%2" inside a printer's name is not taken for a
    // placeholder.
    return QStringLiteral("Принтер «%1» не принимает задания: %2. Лист не напечатан.").arg(printer, reason);
}

// Blocks the calling thread until the job's fate is known. `errorText` may be null and is left
// untouched on success. The time limit starts after the document has been handed over, not at the
// call.
bool PrintPdfOnQueue(const QByteArray &pdf, const QString &printer, const QString &title, int copies,
                     QString *errorText, int timeoutMs)
{
    const auto fail = [&](const QString &reason) {
        if (errorText)
            *errorText = PrinterRefusedText(printer, reason);
        return false;
    };
    // Must come before the first libcups call: if the library did not open, there is nothing to
    // call.
    if (!cups().error.isEmpty())
        return fail(cups().error);
    const QByteArray name = printer.toUtf8();
    cups_option_t *options = nullptr;
    int count = 0;
    // A pre-printed blank needs the page 1:1, not scaled to the printable area.
    count = cups().cupsAddOption("print-scaling", "none", count, &options);
    // cupsAddOption may move the array and returns its new length, so `options` and `count` are
    // passed on from call to call.
    count = cups().cupsAddOption("fit-to-page", "false", count, &options);
    count = cups().cupsAddOption("media", "iso_a4_210x297mm", count, &options);
    // Zero or negative copies are sent as 1.
    count = cups().cupsAddOption("copies", QByteArray::number(std::max(1, copies)).constData(), count, &options);
    const int job = cups().cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.toUtf8().constData(), count, options);
    // Freed before the check, so a refused job releases the options too.
    cups().cupsFreeOptions(count, options);
    // No job exists yet, so there is nothing to cancel.
    if (job <= 0)
        return fail(LastError());
    const auto cancel = [&] { cups().cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0); };
    // The final 1 marks this as the job's last document; without it the server would wait for
    // more. HTTP_STATUS_CONTINUE means it is ready for data.
    if (cups().cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, "sheet.pdf", CUPS_FORMAT_PDF, 1)
            != HTTP_STATUS_CONTINUE
        || cups().cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) != HTTP_STATUS_CONTINUE) {
        // Read first, because finishing and cancelling below replace the last error.
        const QString reason = LastError();
        // Ends the half-sent request, so that the cancel can go out as one of its own.
        cups().cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cancel();
        return fail(reason);
    }
    // The server's verdict on the document comes here: a job accepted at creation can still be
    // refused.
    if (cups().cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        const QString reason = LastError();
        cancel();
        return fail(reason);
    }

    // Followed to its end: only "completed" is a printed sheet.
    QDeadlineTimer deadline(timeoutMs);
    // The pause doubles from 20 ms through 40, 80, 160 and 320 to a ceiling of 500: a short job is
    // noticed quickly, a long one does not flood the server.
    int pause = 20;
    for (;;) {
        const JobState state = AskJob(job);
        if (!state.known)
            return true;  // the server keeps no history of ended jobs: it ended
        // The printer's own message is preferred to the bare reason keywords.
        const QString detail = !state.message.isEmpty() ? state.message : state.reasons;
        switch (state.state) {
        case IPP_JSTATE_COMPLETED:
            return true;
        case IPP_JSTATE_ABORTED:
            return fail(detail.isEmpty() ? QStringLiteral("задание прервано") : QStringLiteral("задание прервано (%1)").arg(detail));
        case IPP_JSTATE_CANCELED:
            return fail(detail.isEmpty() ? QStringLiteral("задание отменено") : QStringLiteral("задание отменено (%1)").arg(detail));
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD:
        case IPP_JSTATE_STOPPED: {
            // A stopped queue keeps the job until someone starts it again: the sheet
            // would come out later, unasked for.
            const QueueState queue = AskQueue(name);
            // A job stopped by itself counts even if the queue runs. A merely waiting or held job
            // on a running queue goes on being polled.
            if (queue.stopped || state.state == IPP_JSTATE_STOPPED) {
                cancel();
                return fail(queue.message.isEmpty() ? QStringLiteral("принтер остановлен")
                                                    : QStringLiteral("принтер остановлен (%1)").arg(queue.message));
            }
            break;
        }
        default:
            break;
        }
        // Checked after the state was asked, so a job that completes during the last pause still
        // counts as printed.
        if (deadline.hasExpired()) {
            cancel();
            return fail(QStringLiteral("задание не выполнено за %1 с и отменено").arg(timeoutMs / 1000));
        }
        // The sleep is cut to the time left: with 120 ms remaining and a pause of 500 it lasts
        // 120. The lower bound of 1 keeps the argument positive.
        QThread::msleep(quint32(std::min<qint64>(pause, std::max<qint64>(1, deadline.remainingTime()))));
        pause = std::min(pause * 2, 500);
    }
}
