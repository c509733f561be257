#include "converter/walk.h"

#include "converter/filebytes.h"

#include "text/strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace supconv {

namespace {

bool isPatternSeparator(QChar c)
{
    return c == u' ' || c == u'*' || c == u'.' || c == u';';
}

// The extensions a pattern lists, read from its end; a run of characters
// counts only when a separator stands before it.
QStringList patternExtensions(const QString &pattern)
{
    QStringList extensions;
    qsizetype end = pattern.size();
    for (qsizetype i = pattern.size() - 1; i >= 0; --i) {
        if (!isPatternSeparator(pattern.at(i)))
            continue;
        if (end > i + 1)
            extensions.append(pattern.mid(i + 1, end - i - 1));
        end = i;
    }
    return extensions;
}

// Which file names a pattern takes.
class ExtensionFilter {
public:
    explicit ExtensionFilter(const QString &pattern) : extensions_(patternExtensions(pattern))
    {
        const QString gate = AfterLast(pattern, u'.');
        takeAll_ = gate.isEmpty() || gate == u"*";
    }

    bool takes(const QString &name) const
    {
        if (takeAll_)
            return true;
        if (!name.contains(u'.'))
            return false;
        const QString ext = ExtractExt(name);
        return !ext.isEmpty() && extensions_.contains(ext);
    }

private:
    QStringList extensions_;
    bool takeAll_ = false;
};

QString systemMessage(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

class Walker {
public:
    Walker(const ConversionRequest &request, const ProgressCallback &progress)
        : request_(request), progress_(progress), filter_(request.pattern)
    {
    }

    ConversionResult run()
    {
        if (!ensureFolder(request_.outputFolder))
            return result_;
        // Nothing beneath the output tree is ever read: when it lies inside
        // the input tree, the walk would otherwise convert its own output.
        outputRoot_ = QFileInfo(request_.outputFolder).canonicalFilePath();
        walk(request_.inputFolder, request_.outputFolder);
        return result_;
    }

private:
    bool fail(const QString &message)
    {
        result_.errors += 1;
        result_.errorMessage = message;
        return false;
    }

    bool ensureFolder(const QString &path)
    {
        if (QFileInfo(path).isDir())
            return true;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
        if (!error && QFileInfo(path).isDir())
            return true;
        if (!error)
            error = std::make_error_code(std::errc::not_a_directory);
        return fail(QStringLiteral("Не удалось создать каталог «%1»: %2").arg(path, systemMessage(error)));
    }

    bool walk(const QString &in, const QString &out)
    {
        if (!ensureFolder(out))
            return false;
        const QDir dir(in);
        const QString canonicalIn = QFileInfo(in).canonicalFilePath();
        if (canonicalIn.isEmpty() || !dir.isReadable())
            return fail(QStringLiteral("Не удалось прочитать каталог «%1».").arg(in));
        const bool inPlace = QFileInfo(out).canonicalFilePath() == canonicalIn;
        walking_.append(canonicalIn);

        const QFileInfoList entries =
            dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        bool ok = true;
        for (const QFileInfo &entry : entries) {
            const QString name = entry.fileName();
            if (entry.isDir()) {
                if (!request_.recursive)
                    continue;
                const QString canonical = entry.canonicalFilePath();
                // Never into the output tree, and never round a link back into
                // a folder already being walked.
                if (canonical == outputRoot_ || walking_.contains(canonical))
                    continue;
                ok = walk(JoinPath(in, name), JoinPath(out, name));
            } else if (entry.isFile() && filter_.takes(name)) {
                ok = convertFile(JoinPath(in, name), JoinPath(out, name), inPlace);
            }
            if (!ok)
                break;
        }
        walking_.removeLast();
        return ok;
    }

    bool convertFile(const QString &source, const QString &target, bool inPlace)
    {
        QString reason;
        switch (ReadWholeFile(source, data_, &reason)) {
        case ReadStatus::Missing:
            return true; // gone since the folder was listed
        case ReadStatus::Failed:
            return fail(QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(source, reason));
        case ReadStatus::Ok:
            break;
        }
        SplitLines(data_, lines_);
        const bool converted = ConvertLines(lines_, request_.version, request_.gridLines, out_);
        if (!converted && inPlace) {
            // The output would be an empty file in place of the source itself.
            result_.keptShort += 1;
            report();
            return true;
        }

        if (!WriteWholeFile(target, out_, &reason))
            return fail(QStringLiteral("Не удалось записать файл «%1»: %2").arg(target, reason));
        if (converted)
            result_.converted += 1;
        else
            result_.writtenEmpty += 1;
        report();
        return true;
    }

    void report()
    {
        if (progress_)
            progress_(result_.filesDone());
    }

    const ConversionRequest &request_;
    const ProgressCallback &progress_;
    const ExtensionFilter filter_;
    QString outputRoot_;
    QStringList walking_;
    ConversionResult result_;
    // Reused for every file.
    QByteArray data_;
    QByteArray out_;
    LineViews lines_;
};

} // namespace

bool FileNameMatches(const QString &name, const QString &pattern)
{
    return ExtensionFilter(pattern).takes(name);
}

ConversionResult RunConversion(const ConversionRequest &request, const ProgressCallback &progress)
{
    return Walker(request, progress).run();
}

} // namespace supconv
