// SupConv: converts folder trees of data files written by older versions.
// With arguments it converts from the command line on QtCore alone and needs no
// display; without arguments it loads its window module and shows the window.
#include "converter/commandline.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <dlfcn.h>

namespace {

// The window module: beside the program in the build folder, under the library folder
// once installed.
int RunWindow(int argc, char **argv)
{
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec)
        folder = std::filesystem::path(argv[0]).parent_path();
    const std::filesystem::path candidates[] = {
        folder / "supconv-window.so",
        folder / SUPLENT_LIB_FROM_BIN / "supconv-window.so",
    };
    std::string failure;
    for (const std::filesystem::path &module : candidates) {
        if (!std::filesystem::exists(module, ec))
            continue;
        void *handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failure = dlerror();
            continue;
        }
        using WindowMain = int (*)(int, char **);
        if (auto run = reinterpret_cast<WindowMain>(dlsym(handle, "SupConvWindowMain")))
            return run(argc, argv);
        failure = dlerror();
    }
    std::fprintf(stderr, "Не удалось загрузить окно программы SupConv (supconv-window.so)%s%s\n"
                         "Преобразование без окна: SupConv --in ПАПКА --from N (подробнее: SupConv --help).\n",
                 failure.empty() ? "" : ": ", failure.c_str());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc <= 1)
        return RunWindow(argc, argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return supconv::RunCommandLine(QCoreApplication::arguments(), QCoreApplication::applicationDirPath(), out, err);
}
