/*
 * Lists, resolves and creates folders through system calls on byte paths. ListFolder and
 * MakeFolders return false and put the system's reason into `error`, which they leave untouched on
 * success; CanonicalPath signals failure by an empty result.
 */
#include "converter/filebytes.h"

#include "text/fileio.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <dirent.h>
#include <sys/stat.h>

namespace supconv {

bool ListFolder(const QByteArray &path, std::vector<FolderEntry> &entries, QString *error)
{
    entries.clear();
    // The deleter closes the folder on every return below.
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(path.constData()), ::closedir);
    if (!dir) {
        *error = SystemErrorText(errno);
        return false;
    }
    const QByteArray prefix = path.endsWith('/') ? path : path + '/';
    for (;;) {
        // readdir returns null both at the end and on failure; only errno, cleared before each
        // call, tells them apart.
        errno = 0;
        const dirent *entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0) {
                *error = SystemErrorText(errno);
                return false;
            }
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        FolderEntry item;
        item.name = QByteArray(entry->d_name);
        unsigned char type = entry->d_type;
        // Some file systems report no type, and a link has to be followed, so only these entries
        // cost a stat. A dangling link ends up as Other.
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat info;
            type = ::stat((prefix + item.name).constData(), &info) != 0 ? DT_UNKNOWN
                   : S_ISDIR(info.st_mode)                               ? DT_DIR
                   : S_ISREG(info.st_mode)                               ? DT_REG
                                                                         : DT_UNKNOWN;
        }
        item.kind = type == DT_DIR ? FolderEntry::Folder : type == DT_REG ? FolderEntry::File : FolderEntry::Other;
        entries.push_back(std::move(item));
    }
    // readdir promises no order; sorting makes the listing repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    return true;
}

QByteArray CanonicalPath(const QByteArray &path)
{
    // With a null buffer realpath allocates the result by malloc, hence std::free.
    const std::unique_ptr<char, void (*)(void *)> resolved(::realpath(path.constData(), nullptr), std::free);
    return resolved ? QByteArray(resolved.get()) : QByteArray();
}

bool MakeFolders(const QByteArray &path, QString *error)
{
    // Success is judged by whether a folder stands at the path afterwards, not by `code`. ENOTDIR
    // covers the case where no error was reported but there is no folder.
    std::error_code code;
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()), code);
    struct stat info;
    if (::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    *error = SystemErrorText(code ? code.value() : ENOTDIR);
    return false;
}



} // namespace supconv
