#pragma once
// One print job on a CUPS queue, followed to its end.
//
// A queue that rejects jobs, a stopped queue or a backend that fails must never pass for
// a printed blank: the job is sent by libcups itself, so that its id is known, and the
// job's state is asked for until CUPS says it completed, was aborted or cancelled, or
// the time limit passes. A job that cannot end well (the queue is stopped, the limit
// passed) is cancelled, so that it never prints later behind the secretary's back.
#include <QByteArray>
#include <QString>

// How long a job may take from sending to "completed" before it is given up.
inline constexpr int DefaultPrintJobTimeoutMs = 120000;

// Sends the PDF `pdf` to the queue `printer` as one job of `copies` copies (A4, the page
// as it is: no scaling to the printable area) and waits for its end. True once CUPS says
// the job completed. False with a message naming the printer otherwise:
// "Принтер «…» не принимает задания: …".
bool PrintPdfOnQueue(const QByteArray &pdf, const QString &printer, const QString &title, int copies,
                     QString *errorText, int timeoutMs = DefaultPrintJobTimeoutMs);

// The start of the message for a job the printer did not take.
QString PrinterRefusedText(const QString &printer, const QString &reason);
