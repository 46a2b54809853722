#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace {
std::string& Folder() {
    static std::string folder = SystemTempFolder();
    return folder;
}

// The folder with the platform's separator at its end, added when missing.
std::string WithSeparator(const std::string& folder) {
    return (std::filesystem::path(folder) / "").string();
}
} // namespace

std::string SystemTempFolder() {
    const char* t = std::getenv("TMPDIR");
    return WithSeparator((t && *t) ? t : "/tmp");
}

const std::string& TempFolder() {
    return Folder();
}

void SetTempFolder(const std::string& folder) {
    Folder() = folder.empty() ? SystemTempFolder() : WithSeparator(folder);
}
