/*
 * Loads shared modules from the executable's folder on first use and hands out their functions.
 * ModuleFunction keeps one handle per module name under a mutex, and FilesModule goes through it
 * once to fetch its function table. Handles are not closed here, so returned addresses stay valid.
 */
#include "Modules.h"

#include "Errors.h"
#include "FilesModule.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <map>
#include <mutex>

std::string ExecutableFolder() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string folder(path, std::size_t(n));
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

void* ModuleFunction(const char* module, const char* symbol) {
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    // operator[] inserts a null handle for a new name; after a failed load it stays null and the
    // next call tries again.
    void*& handle = loaded[module];
    if (!handle) {
        const std::string folder = ExecutableFolder();
        if (folder.empty())
            throw ELabError(std::string("Не удалось найти папку программы, чтобы загрузить модуль ") +
                            module);
        const std::string path = folder + "/" + module;
        // RTLD_NOW reports unresolved symbols here instead of at some later call.
        handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            throw ELabError("Не удалось загрузить модуль программы «" + path +
                            "»: " + (why ? why : "неизвестная ошибка") +
                            ". Модуль должен лежать рядом с программой.");
        }
    }
    void* function = ::dlsym(handle, symbol);
    if (!function) throw ELabError(std::string("В модуле программы «") + module + "» нет функции " + symbol);
    return function;
}

const TFilesModule& FilesModule() {
    // A failed load throws out of the initialisation, which runs again on
    // the next call.
    static const TFilesModule* const functions = reinterpret_cast<TFilesModuleFunction*>(
        ModuleFunction(LABPLAYER_FILES_MODULE, LABPLAYER_FILES_FUNCTIONS))();
    return *functions;
}
