#pragma once
// Files for the text statistics tests: the committed fixtures, and a
// folder of a test's own that is removed afterwards.
#include "TestFolder.h"
#include "TextFile.h"

#include <filesystem>
#include <string>
#include <vector>

inline std::string Fixture(const std::string& name) {
    return std::string(LAB10_FIXTURES) + "/" + name;
}

// A folder of the test's own (under its build folder), with the files the
// text tests write and copy into it.
class TLab10Folder final {
public:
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
    TTestFolder Folder;
    std::string Path = Folder.Path.string();
};
