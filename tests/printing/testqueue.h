#pragma once
// The test print queues of scripts/test-printer.sh: waiting for their jobs, and comparing
// what a queue printed with the PDF of the same sheet.
#include "pdftext.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cmath>
#include <vector>

// Waits until the queue has no job left (printed, or failed and dropped).
inline bool WaitForQueue()
{
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        bool ok = false;
        const QByteArray jobs = pdftext::run(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &ok);
        if (ok && jobs.trimmed().isEmpty())
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Removes a queue's last output, so that a job that prints nothing cannot pass.
inline bool ClearQueueOutput(const QString &output)
{
    return WaitForQueue() && (!QFile::exists(output) || QFile::remove(output));
}

// Waits for the jobs and copies the PDF the queue wrote to `copy`; empty on failure.
inline QString TakeQueueOutput(const QString &output, const QString &copy)
{
    if (!WaitForQueue())
        return QString();
    QFile::remove(copy);
    if (!QFile::copy(output, copy))
        return QString();
    return copy;
}

// Every word of `reference` has a word of the same text in `printed` whose box lies
// within one report unit of its own; the counts agree. Returns the first mismatch.
inline QString CompareWords(const std::vector<pdftext::Word> &reference, const std::vector<pdftext::Word> &printed)
{
    if (reference.size() != printed.size())
        return QStringLiteral("%1 words printed, %2 expected").arg(printed.size()).arg(reference.size());
    std::vector<bool> used(printed.size());
    for (const pdftext::Word &w : reference) {
        bool found = false;
        for (size_t i = 0; i < printed.size() && !found; ++i) {
            const pdftext::Word &p = printed[i];
            if (used[i] || p.text != w.text)
                continue;
            if (std::abs(p.box.left() - w.box.left()) <= pdftext::PtX &&
                std::abs(p.box.right() - w.box.right()) <= pdftext::PtX &&
                std::abs(p.box.top() - w.box.top()) <= pdftext::PtY &&
                std::abs(p.box.bottom() - w.box.bottom()) <= pdftext::PtY) {
                used[i] = true;
                found = true;
            }
        }
        if (!found)
            return QStringLiteral("«%1» at (%2, %3) not printed there")
                .arg(w.text)
                .arg(w.box.left())
                .arg(w.box.top());
    }
    return QString();
}

