#pragma once
// A temporary folder for one test, under the test's own build folder
// (LABPLAYER_TEST_BUILD_DIR, set by labplayer_add_tests), never at a fixed
// place under /tmp: tests that run at the same time never share a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class TTestFolder final {
public:
    // A fresh, empty folder named after the running test and the process;
    // removed with everything in it when the object goes.
    TTestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
        for (char& c : name)
            if (c == '/') c = '_';
        Path = std::filesystem::path(LABPLAYER_TEST_BUILD_DIR) / "test-folders" /
               (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    // The path of a file in the folder.
    std::string File(const std::string& name) const { return (Path / name).string(); }
    // The folder with a trailing separator, as TempFolder is given.
    std::string WithSeparator() const { return (Path / "").string(); }

    std::filesystem::path Path;
};
