/*
 * Resolves the program's file paths and keeps the user's desktop registration of the data-file
 * type. RegisterDataFileType writes a desktop entry and a MIME package; the entry's Exec line is
 * escaped by ExecArgument, and DesktopEntryProgram undoes that escaping when an entry is read
 * back. IsStaleEntry uses the program so read to tell whether an entry has outlived it, and both
 * registration and RemoveStaleDesktopEntries act on the answer. The cache tools are started
 * detached after the files have changed, so their outcome does not affect any result.
 */
#include "main/platform.h"

#include "main/appinfo.h"
#include "text/fileio.h"
#include "text/strings.h"

#include <QDir>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString ResolveDataFileArgument(const QString &argument, const QString &currentFolder)
{
    if (argument.startsWith(PathSeparator))
        return argument;
    return JoinPath(currentFolder, argument);
}

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString DesktopEntryPath(const QString &dataHome)
{
    return JoinPath(dataHome, QStringLiteral("applications/suplent.desktop"));
}

QString InstalledDesktopEntryPath(const QString &programDir)
{
    // The parent of the installed data folder takes the part of the data home, so the entry has
    // the same relative path there as under a user's folder.
    return DesktopEntryPath(QFileInfo(InstalledDataFolder(programDir)).path());
}

QString MimePackagePath(const QString &dataHome)
{
    return JoinPath(dataHome, QStringLiteral("mime/packages/suplent.xml"));
}

namespace {

// One argument of an Exec line: double-quoted, with the characters the desktop
// entry format reserves inside quotes escaped, then escaped once more as a string
// value of the entry; "%" doubled so that it is no field code.
QString ExecArgument(const QString &argument)
{
    // The order of the two passes matters, because the second also doubles the backslashes the
    // first one added. A "$" becomes "\$" and then "\\$"; a single backslash ends up as four.
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    QString value;
    for (const QChar c : std::as_const(quoted)) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('%'))
            value += QStringLiteral("%%");
        else
            value += c;
    }
    return value;
}

bool WriteTextFile(const QString &path, const QString &text)
{
    // On a new account the target folders may not exist yet; mkpath also succeeds when they
    // already do.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return WriteWholeFile(path, text.toUtf8(), nullptr);
}

void StartQuietly(const QString &tool, const QStringList &arguments)
{
    // The tools are optional on a desktop: one that is not found in the search path is skipped
    // without a message.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

} // namespace

QString DesktopEntryText(const QString &programFile)
{
    // Both values go in through a single arg() call, so a "%2" inside the program's path is not
    // taken for a place marker. "%f" has no digit and therefore stays as the field code for the
    // opened file.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Suplent\n"
                          "GenericName=Приложение к диплому\n"
                          "Comment=Заполнение и печать документов об образовании\n"
                          "Exec=%1 %f\n"
                          "MimeType=%2;\n"
                          "Terminal=false\n"
                          "Categories=Office;\n")
        .arg(ExecArgument(programFile), DataFileMimeType());
}

QString MimePackageText()
{
    // The type name must be the one in the desktop entry's MimeType key: this package ties "*.sup"
    // to the type, and the entry ties the type to the program.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Suplent File</comment>\n"
                          "    <comment xml:lang=\"ru\">Файл данных Suplent</comment>\n"
                          "    <glob pattern=\"*.sup\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(DataFileMimeType());
}

QString DesktopEntryProgram(const QString &entryText)
{
    // The Exec key of the group "Desktop Entry".
    QString exec;
    bool inMainGroup = false;
    for (const QString &raw : entryText.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // Other groups of an entry, such as its actions, can have Exec keys of their own; any
            // other group heading switches the search off again.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || !line.startsWith(QLatin1String("Exec")))
            continue;
        // The prefix test above also lets longer keys through, so the whole key is compared here.
        // Blanks around "=" are accepted.
        const QString key = line.section(u'=', 0, 0).trimmed();
        if (key != QLatin1String("Exec"))
            continue;
        // Takes everything after the first "=", so a path that contains "=" itself stays whole.
        exec = line.section(u'=', 1).trimmed();
        break;
    }
    // The string value's escapes first, then the first argument: quoted (with
    // its backslash escapes) or up to the first blank.
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 >= exec.size()) {
            value += c;
            continue;
        }
        const QChar next = exec.at(++i);
        if (next == u's')
            value += u' ';
        else if (next == u'n')
            value += u'\n';
        else if (next == u't')
            value += u'\t';
        else if (next == u'r')
            value += u'\r';
        else
            value += next;
    }
    QString program;
    // For the value "/opt/my app/Suplent" %f, with the quotes, the loop returns /opt/my
    // app/Suplent at the closing quote and never reaches the field code. An escaped quote does not
    // end the argument, since the backslash branch consumes it.
    if (value.startsWith(u'"')) {
        for (qsizetype i = 1; i < value.size(); ++i) {
            const QChar c = value.at(i);
            if (c == u'"')
                return program.replace(QLatin1String("%%"), QLatin1String("%"));
            if (c == u'\\' && i + 1 < value.size())
                program += value.at(++i);
            else
                program += c;
        }
        return QString(); // no closing quote: no program
    }
    // "%%" stands for "%"; a field code ("%f") is an argument of its own.
    return value.section(u' ', 0, 0).replace(QLatin1String("%%"), QLatin1String("%"));
}

namespace {

// Our own desktop entries and the program each starts.
struct OwnEntry {
    const char *id;
    const char *program;
};
// The id is the file name looked for under applications/; the program must equal the last part of
// the entry's Exec path, case included.
constexpr OwnEntry OwnEntries[] = {{"suplent.desktop", "Suplent"}, {"supconv.desktop", "SupConv"}};

// An entry of ours (a plain file) whose Exec names our program by a full path
// where no program is any more.
bool IsStaleEntry(const QString &path, const QString &program)
{
    const QFileInfo info(path);
    // isFile() follows links, so a link to a plain file has to be ruled out separately.
    if (!info.isFile() || info.isSymLink())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // At most 64 KiB are read. An Exec key further on is not seen, and the entry then counts as
    // not stale.
    const QString target = DesktopEntryProgram(QString::fromUtf8(file.read(64 * 1024)));
    // A bare name such as "Suplent" is left out because exists() would look for it in the current
    // folder, not in the search path.
    return target.startsWith(PathSeparator) && QFileInfo(target).fileName() == program
           && !QFileInfo::exists(target);
}

} // namespace

QStringList RemoveStaleDesktopEntries(const QString &dataHome, bool refreshCaches)
{
    QStringList removed;
    if (dataHome.isEmpty())
        return removed;
    for (const OwnEntry &own : OwnEntries) {
        const QString path = JoinPath(dataHome, QStringLiteral("applications/") + QLatin1String(own.id));
        if (IsStaleEntry(path, QLatin1String(own.program)) && QFile::remove(path))
            removed << path;
    }
    // Only entries really deleted are in the list, so a failed removal alone starts no refresh.
    if (!removed.isEmpty() && refreshCaches)
        StartQuietly(QStringLiteral("update-desktop-database"),
                     {JoinPath(dataHome, QStringLiteral("applications"))});
    return removed;
}

bool RegisterDataFileType(const QString &programFile, const QString &dataHome, bool refreshCaches)
{
    if (dataHome.isEmpty())
        return false;
    const QString entry = DesktopEntryPath(dataHome);
    const QString mime = MimePackagePath(dataHome);
    // An entry left by a copy of the program that is gone is written anew.
    if (QFileInfo::exists(entry) && QFileInfo::exists(mime) && !IsStaleEntry(entry, QStringLiteral("Suplent")))
        return true;
    // Both files are written even when only one was missing. If the package cannot be written, the
    // new entry stays in place and the result is false.
    if (!WriteTextFile(entry, DesktopEntryText(programFile)))
        return false;
    if (!WriteTextFile(mime, MimePackageText()))
        return false;
    if (!refreshCaches)
        return true;
    StartQuietly(QStringLiteral("update-mime-database"), {JoinPath(dataHome, QStringLiteral("mime"))});
    StartQuietly(QStringLiteral("update-desktop-database"),
                 {JoinPath(dataHome, QStringLiteral("applications"))});
    return true;
}

bool StartConverter(const QString &programDir)
{
    const QString program = JoinPath(programDir, appinfo::converterFileName());
    // A missing file fails this test as well.
    if (!QFileInfo(program).isExecutable())
        return false;
    // The converter gets its own folder as the working folder.
    return QProcess::startDetached(program, {}, programDir);
}
