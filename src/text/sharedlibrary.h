#pragma once
// A shared library opened when a command first needs it rather than with the program.
// Linked to the program, a library and everything it pulls in are loaded and bound at
// every start, whether or not the command that uses it is ever given.
//
// Each call is declared with the library's own header, so the types stay checked:
//
//   decltype(&::cupsUser) cupsUser = nullptr;
//   library.resolve(cupsUser, "cupsUser");
#include <QString>

class SharedLibrary {
public:
    // Opens the library by its file name with the interface version ("libcups.so.2").
    // It stays loaded as long as the program runs.
    explicit SharedLibrary(const char *soname);

    bool isOpen() const { return m_handle != nullptr; }
    // Why the library or a function of it could not be had; empty while all went well.
    QString error() const { return m_error; }

    // Sets `function` to the library's function `name`; false, with error() naming it,
    // when the library has none of that name.
    template <typename Function>
    bool resolve(Function &function, const char *name)
    {
        function = reinterpret_cast<Function>(symbol(name));
        return function != nullptr;
    }

private:
    void *symbol(const char *name);

    void *m_handle = nullptr;
    QString m_soname;
    QString m_error;
};
