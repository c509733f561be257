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
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return WriteWholeFile(path, text.toUtf8(), nullptr);
}

void StartQuietly(const QString &tool, const QStringList &arguments)
{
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

bool RegisterDataFileType(const QString &programFile, const QString &dataHome, bool refreshCaches)
{
    if (dataHome.isEmpty())
        return false;
    const QString entry = DesktopEntryPath(dataHome);
    const QString mime = MimePackagePath(dataHome);
    if (QFileInfo::exists(entry) && QFileInfo::exists(mime))
        return true;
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
    if (!QFileInfo(program).isExecutable())
        return false;
    return QProcess::startDetached(program, {}, programDir);
}
