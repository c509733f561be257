#pragma once
// Reading a PDF back with poppler-utils: word boxes (pdftotext -bbox), embedded fonts
// (pdffonts) and a raster of a page (pdftoppm). Positions are in points from the page's
// top-left corner.
#include "printing/report.h"

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <vector>

namespace pdftext {

struct Word {
    QString text;
    QRectF box;  // xMin, yMin .. xMax, yMax
    int page = 1;  // 1-based
};

// Points per report unit.
inline constexpr double PtX = 72.0 * ReportUnit::InchesX;
inline constexpr double PtY = 72.0 * ReportUnit::InchesY;

inline QByteArray run(const QString &program, const QStringList &args, bool *ok = nullptr)
{
    QProcess p;
    p.start(program, args);
    const bool done = p.waitForFinished(60000);
    if (ok)
        *ok = done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return p.readAllStandardOutput();
}

inline std::vector<Word> words(const QString &pdf)
{
    std::vector<Word> out;
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page"))
            ++page;
        if (xml.name() != QLatin1String("word"))
            continue;
        const auto a = xml.attributes();
        const double x0 = a.value(QLatin1String("xMin")).toDouble();
        const double y0 = a.value(QLatin1String("yMin")).toDouble();
        const double x1 = a.value(QLatin1String("xMax")).toDouble();
        const double y1 = a.value(QLatin1String("yMax")).toDouble();
        out.push_back({xml.readElementText(), QRectF(QPointF(x0, y0), QPointF(x1, y1)), page});
    }
    return out;
}

inline const Word *find(const std::vector<Word> &all, const QString &text)
{
    for (const Word &w : all)
        if (w.text == text)
            return &w;
    return nullptr;
}

// Every word of `moved` is the same word of `expected` moved by exactly dx, dy report
// units (to `tolerance` points). Returns the first mismatch, or an empty text.
inline QString compareMoved(const std::vector<Word> &expected, const std::vector<Word> &moved, int dx, int dy,
                            double tolerance)
{
    if (expected.empty() || moved.size() != expected.size())
        return QStringLiteral("%1 words, %2 expected").arg(moved.size()).arg(expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (moved[i].text != expected[i].text)
            return QStringLiteral("«%1» where «%2» was").arg(moved[i].text, expected[i].text);
        if (std::abs(moved[i].box.left() - expected[i].box.left() - dx * PtX) >= tolerance
            || std::abs(moved[i].box.top() - expected[i].box.top() - dy * PtY) >= tolerance)
            return QStringLiteral("«%1» moved by %2, %3 units")
                .arg(moved[i].text)
                .arg((moved[i].box.left() - expected[i].box.left()) / PtX)
                .arg((moved[i].box.top() - expected[i].box.top()) / PtY);
    }
    return QString();
}

// The PDF is a single A4 page; a failure fails the test.
inline void verifyOneA4Page(const QString &pdf)
{
    const QByteArray info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains("Pages:           1"), info.constData());
    QVERIFY2(info.contains("(A4)"), info.constData());
}

// The font names column of pdffonts.
inline QStringList fonts(const QString &pdf)
{
    QStringList names;
    const QList<QByteArray> lines = run(QStringLiteral("pdffonts"), {pdf}).split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (!line.isEmpty())
            names << QString::fromUtf8(line.left(line.indexOf(' ')));
    }
    return names;
}

// Page 1 as a grey image at `dpi`.
inline QImage raster(const QString &pdf, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

} // namespace pdftext
