#pragma once
// Files for the text statistics tests: the committed fixtures, and a
// folder of a test's own that is removed afterwards.
#include "TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

inline std::string Fixture(const std::string& name) {
    return std::string(LAB10_FIXTURES) + "/" + name;
}

class TTestFolder final {
public:
    TTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lab10-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no test folder: " + pattern);
        Path = pattern;
    }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;
    ~TTestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::string File(const std::string& name, const std::string& bytes) const {
        const std::string p = Path + "/" + name;
        WriteFileBytes(p, bytes);
        return p;
    }
    std::string Copy(const std::string& fixture, const std::string& name = {}) const {
        const std::string p = Path + "/" + (name.empty() ? fixture : name);
        std::filesystem::copy_file(Fixture(fixture), p);
        return p;
    }
    std::string Path;
};
