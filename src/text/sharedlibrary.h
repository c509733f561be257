#pragma once
// A shared library opened when a command first needs it rather than with the program.
// Linked to the program, a library and everything it pulls in are loaded and bound at
// every start, whether or not the command that uses it is ever given.
//
// Each call is declared with the library's own header, so the types stay checked. The
// usual form, in a source file's anonymous namespace:
//
//   #define CUPS_FUNCTIONS(X) X(cupsUser) X(cupsDoRequest)
//   SUPLENT_LAZY_LIBRARY(CupsCalls, cups, "libcups.so.2", CUPS_FUNCTIONS)
//   ... if (cups().error.isEmpty()) cups().cupsUser();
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

#define SUPLENT_LAZY_LIBRARY_DECLARE(f) decltype(&::f) f = nullptr;
#define SUPLENT_LAZY_LIBRARY_RESOLVE(f) all = all && library.resolve(calls.f, #f);

// A struct TYPE with a pointer for every function that FUNCTIONS(X) names, and `error`
// (empty when the library and all of them were found); and ACCESSOR(), which opens the
// library SONAME on its first call and returns the one TYPE from then on.
#define SUPLENT_LAZY_LIBRARY(Type, accessor, soname, FUNCTIONS)                                                    \
    struct Type {                                                                                                  \
        FUNCTIONS(SUPLENT_LAZY_LIBRARY_DECLARE)                                                                    \
        QString error;                                                                                             \
    };                                                                                                             \
    const Type &accessor()                                                                                         \
    {                                                                                                              \
        static const Type loaded = [] {                                                                            \
            Type calls;                                                                                            \
            SharedLibrary library(soname);                                                                         \
            bool all = library.isOpen();                                                                           \
            FUNCTIONS(SUPLENT_LAZY_LIBRARY_RESOLVE)                                                                \
            if (!all)                                                                                              \
                calls.error = library.error();                                                                     \
            return calls;                                                                                          \
        }();                                                                                                       \
        return loaded;                                                                                             \
    }
