#include "TempFolder.h"

#include <cstdlib>

namespace {
std::string& Folder() {
    static std::string folder = [] {
        std::string f = SystemTempFolder();
        return f;
    }();
    return folder;
}
} // namespace

std::string SystemTempFolder() {
    const char* t = std::getenv("TMPDIR");
    std::string f = (t && *t) ? t : "/tmp";
    if (f.back() != '/') f += '/';
    return f;
}

const std::string& TempFolder() {
    return Folder();
}

void SetTempFolder(const std::string& folder) {
    std::string f = folder.empty() ? SystemTempFolder() : folder;
    if (f.back() != '/') f += '/';
    Folder() = f;
}
