/*
 * Opens a library at run time and looks up its functions by name, keeping the reason for a failure
 * as text for error().
 */
#include "text/sharedlibrary.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const char *soname) : m_soname(QString::fromUtf8(soname))
{
    // Bound at once: a missing function shows here, not halfway through a print run.
    m_handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *reason = ::dlerror();
        m_error = QStringLiteral("не загружена библиотека %1 (%2)")
                      .arg(m_soname, reason ? QString::fromLocal8Bit(reason) : QStringLiteral("причина неизвестна"));
    }
}

void *SharedLibrary::symbol(const char *name)
{
    if (!m_handle)
        return nullptr;
    void *found = ::dlsym(m_handle, name);
    // An earlier message stays, so with several functions missing error() names the first one.
    if (!found && m_error.isEmpty())
        m_error = QStringLiteral("в библиотеке %1 нет функции %2").arg(m_soname, QString::fromUtf8(name));
    return found;
}
