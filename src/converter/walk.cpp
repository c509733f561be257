#include "converter/walk.h"

#include "converter/filebytes.h"
#include "datafile/filelock.h"

#include "text/fileio.h"
#include "text/strings.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// folder + "/" + name, without a second "/"; the name alone for an empty folder.
QByteArray joinNative(const QByteArray &folder, const QByteArray &name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString shown(const QByteArray &path)
{
    return QFile::decodeName(path);
}

// A folder held open for reading its files by name; fd() is -1 when it could not be
// opened, and the files are then read by their whole paths.
class FolderHandle {
public:
    explicit FolderHandle(const QByteArray &path)
        : fd_(::open(path.isEmpty() ? "." : path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~FolderHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

class Walker {
public:
    Walker(const ConversionRequest &request, const ProgressCallback &progress)
        : request_(request), progress_(progress), filter_(request.pattern)
    {
    }

    ConversionResult run()
    {
        const QByteArray in = QFile::encodeName(request_.inputFolder);
        const QByteArray out = QFile::encodeName(request_.outputFolder);
        if (!ensureFolder(out))
            return result_;
        // Nothing beneath the output tree is ever read: when it lies inside
        // the input tree, the walk would otherwise convert its own output.
        outputRoot_ = CanonicalPath(out);
        walk(in, out);
        return result_;
    }

private:
    bool fail(const QString &message)
    {
        result_.errors += 1;
        result_.errorMessage = message;
        return false;
    }

    bool ensureFolder(const QByteArray &path)
    {
        QString reason;
        if (MakeFolders(path, &reason))
            return true;
        return fail(QStringLiteral("Не удалось создать каталог «%1»: %2").arg(shown(path), reason));
    }

    // The temporary ".NAME.part" of a data file that a killed earlier run left in
    // the output folder: removed before this run writes there.
    void removeLeftovers(const QByteArray &out)
    {
        std::vector<FolderEntry> entries;
        QString ignored;
        if (!ListFolder(out, entries, &ignored))
            return;
        for (const FolderEntry &entry : entries) {
            const QByteArray &n = entry.name;
            if (entry.kind != FolderEntry::File || n.size() <= 6 || !n.startsWith('.') || !n.endsWith(".part"))
                continue;
            const QByteArray target = n.mid(1, n.size() - 6);
            if (filter_.takes(QFile::decodeName(target)))
                ::unlink(joinNative(out, n).constData());
        }
    }

    bool walk(const QByteArray &in, const QByteArray &out)
    {
        if (!ensureFolder(out))
            return false;
        QString reason;
        std::vector<FolderEntry> entries;
        const QByteArray canonicalIn = CanonicalPath(in);
        if (!ListFolder(in, entries, &reason))
            return fail(QStringLiteral("Не удалось прочитать каталог «%1»: %2").arg(shown(in), reason));
        const bool inPlace = CanonicalPath(out) == canonicalIn;
        removeLeftovers(out);
        walking_.push_back(canonicalIn);
        // The files of this folder are read and written by name in the two folders
        // held open, not by their whole paths.
        const FolderHandle source(in);
        FolderWriter writer(out);

        bool ok = true;
        for (const FolderEntry &entry : entries) {
            if (entry.kind == FolderEntry::Folder) {
                if (!request_.recursive)
                    continue;
                const QByteArray source = joinNative(in, entry.name);
                const QByteArray canonical = CanonicalPath(source);
                // Never into the output tree, and never round a link back into
                // a folder already being walked.
                if (canonical == outputRoot_ ||
                    std::find(walking_.begin(), walking_.end(), canonical) != walking_.end())
                    continue;
                ok = walk(source, joinNative(out, entry.name));
            } else if (entry.kind == FolderEntry::File && !IsLockFileName(entry.name)
                       && filter_.takes(QFile::decodeName(entry.name))) {
                // A window's lock beside a data file is no data file, whatever the pattern.
                ok = convertFile(source, in, entry.name, writer, inPlace);
            }
            if (!ok)
                break;
        }
        walking_.pop_back();
        return ok;
    }

    bool convertFile(const FolderHandle &sourceFolder, const QByteArray &in, const QByteArray &name,
                     FolderWriter &writer, bool inPlace)
    {
        QString reason;
        const ReadStatus read = sourceFolder.fd() >= 0 ? ReadWholeFileAt(sourceFolder.fd(), name, data_, &reason)
                                                       : ReadWholeFile(joinNative(in, name), data_, &reason);
        switch (read) {
        case ReadStatus::Missing:
            return true; // gone since the folder was listed
        case ReadStatus::Failed:
            return fail(QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(shown(joinNative(in, name)), reason));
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

        // A new file is not flushed file by file: that would make a large tree
        // many times slower and protects nothing, as nothing was there before.
        FileWriteOptions options;
        options.syncNewFile = false;
        QString error;
        if (!writer.write(name, out_, &error, options))
            return fail(error);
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
    QByteArray outputRoot_;
    std::vector<QByteArray> walking_;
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
