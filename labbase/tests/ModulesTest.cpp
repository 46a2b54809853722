// The modules of the rare actions load from the executable's folder only,
// and a module or a function that is not there fails with a message that
// names what is missing.
#include "Modules.h"
#include "Errors.h"
#include "FilesModule.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(Modules, TheFilesModuleLoadsFromBesideTheExecutable) {
    ASSERT_TRUE(std::filesystem::exists(ExecutableFolder() + "/" LABPLAYER_FILES_MODULE));
    const TFilesModule& files = FilesModule();
    EXPECT_NE(files.ZipOpen, nullptr);
    EXPECT_NE(files.BookClose, nullptr);
    // Loaded once: the same table every time.
    EXPECT_EQ(&files, &FilesModule());
}

TEST(Modules, WhatIsMissingIsNamedInRussian) {
    struct TCase {
        const char* Name;
        const char* Module;
        const char* Function;
        const char* Expected;
    };
    const TCase cases[] = {
        {"a module not beside the program", "labplayer-none.so", "labplayer_files_functions",
         "Модуль должен лежать рядом с программой"},
        {"a function the module lacks", LABPLAYER_FILES_MODULE, "labplayer_none",
         "нет функции labplayer_none"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            ModuleFunction(c.Module, c.Function);
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.Module), std::string::npos) << message;
            EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
        }
    }
}

// A module of the current folder is never taken for one beside the program.
TEST(Modules, TheCurrentFolderIsNotSearched) {
    const TTestFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::copy_file(ExecutableFolder() + "/" LABPLAYER_FILES_MODULE,
                               folder.File("labplayer-elsewhere.so"));
    std::filesystem::current_path(folder.Path);
    EXPECT_THROW(ModuleFunction("labplayer-elsewhere.so", LABPLAYER_FILES_FUNCTIONS), ELabError);
    std::filesystem::current_path(before);
}

} // namespace
