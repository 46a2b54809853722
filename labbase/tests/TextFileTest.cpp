// Saving and reading files: the one safe writer every save goes through, and
// the reader that takes regular files only.
#include "TextFile.h"
#include "Errors.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// A call that is not refused gives a text no error has, so the comparison fails and shows it.
// Exceptions of other types pass through and fail the test.
std::string Message(const std::function<void()>& act) {
    try {
        act();
    } catch (const ELabError& e) {
        return e.what();
    }
    return "<no error>";
}

// Status follows links, so for a link this is the mode of the file behind it.
fs::perms Mode(const std::string& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

// The names in a folder, so a leftover temporary file shows.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(SafeWrite, ReplacesKeepingTheModeAndLeavesNoTemporaryFile) {
    const TTestFolder folder;
    const std::string path = folder.File("lab.lab");
    WriteTextLines(path, {"01 old"});
    // The mode is set on an existing file because only a replaced file has one to keep.
    fs::permissions(path, fs::perms(0640));
    WriteTextLines(path, {"01 new", "x"});
    // Each line is written with CRLF after it, the last included.
    EXPECT_EQ(ReadFileBytes(path), "01 new\r\nx\r\n");
    EXPECT_EQ(Mode(path), fs::perms(0640));
    EXPECT_EQ(Names(folder.Path), std::vector<std::string>{"lab.lab"});
}

// A link planted at the old fixed temporary name is never followed: the file
// it points at stays as it was.
TEST(SafeWrite, PlantedTemporaryLinksAreNotFollowed) {
    const TTestFolder folder;
    const std::string victim = folder.File("victim.txt");
    WriteFileBytes(victim, "keep me");
    const std::string path = folder.File("lab.lab");
    fs::create_symlink(victim, path + ".saving");
    fs::create_symlink(victim, folder.File(".lab.lab.saving"));
    WriteTextLines(path, {"01 saved"});
    EXPECT_EQ(ReadFileBytes(victim), "keep me");
    EXPECT_EQ(ReadFileBytes(path), "01 saved\r\n");
    // The link itself must also survive: the save neither reuses nor removes a name it did not
    // create.
    EXPECT_TRUE(fs::is_symlink(path + ".saving"));
}

// A symlinked lab file stays a link; the file it points at takes the save.
TEST(SafeWrite, WritesThroughALinkToItsTarget) {
    const TTestFolder folder;
    fs::create_directories(folder.Path / "real");
    const std::string real = folder.File("real/lab.lab");
    WriteTextLines(real, {"01 old"});
    fs::permissions(real, fs::perms(0600));
    const std::string link = folder.File("link.lab");
    // A relative link target counts from the link's own folder, not from the working directory,
    // and the writer has to resolve it that way.
    fs::create_symlink("real/lab.lab", link);
    WriteTextLines(link, {"01 new"});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), "01 new\r\n");
    EXPECT_EQ(Mode(real), fs::perms(0600));
    // A temporary file left beside the real file would show here, not in the folder of the link.
    EXPECT_EQ(Names(folder.Path / "real"), std::vector<std::string>{"lab.lab"});
}

TEST(SafeWrite, RefusesAReadOnlyTargetAndSaysWhy) {
    const TTestFolder folder;
    const std::string path = folder.File("lab.lab");
    WriteTextLines(path, {"01 old"});
    fs::permissions(path, fs::perms(0444));
    EXPECT_EQ(Message([&] { WriteTextLines(path, {"01 new"}); }),
              "Не удалось записать файл «" + path + "»: файл доступен только для чтения");
    // The refusal must come before anything is changed: the old contents are still whole.
    EXPECT_EQ(ReadFileBytes(path), "01 old\r\n");
    fs::permissions(path, fs::perms(0644));

    const std::string missing = folder.File("no/such/lab.lab");
    // Missing folders are not created on the way; the save fails and names the full path.
    EXPECT_EQ(Message([&] { WriteTextLines(missing, {"01"}); }),
              "Не удалось записать файл «" + missing + "»: нет такой папки или файла");
    // The reason must start right where the fixed beginning of the message ends. Both find and
    // size count bytes, so the Cyrillic text does not upset the comparison, and a missing reason
    // gives npos, which fails.
    EXPECT_EQ(Message([&] { WriteTextLines(folder.WithSeparator(), {"01"}); }).find("это папка"),
              std::string("Не удалось записать файл «" + folder.WithSeparator() + "»: ").size());
}

// Only a regular file reads; every refusal says why, and a pipe never blocks.
TEST(ReadFile, RegularFilesOnlyWithinTheLimit) {
    const TTestFolder folder;
    const std::string fifo = folder.File("fifo");
    // Nobody ever writes to this pipe, so a plain blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = folder.File("big.txt");
    WriteFileBytes(big, std::string(1000, 'x'));
    struct Case {
        const char* name;
        std::string path;
        // The file has 1000 bytes: a limit of 999 refuses it, and the check after the loop shows
        // that a limit of exactly 1000 reads it whole.
        std::size_t limit;
        std::string reason;
    } cases[] = {
        {"folder", folder.Path.string(), kMaxTextFileBytes, "это папка, а не файл"},
        {"pipe", fifo, kMaxTextFileBytes, "это не обычный файл"},
        {"endless device", "/dev/zero", kMaxTextFileBytes, "это не обычный файл"},
        {"over the limit", big, 999, "файл больше 999 байт"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole message is compared, path included, so each refusal must also name the file it
        // is about.
        EXPECT_EQ(Message([&] { ReadFileBytes(c.path, c.limit); }),
                  "Не удалось прочитать файл «" + c.path + "»: " + c.reason);
    }
    EXPECT_EQ(ReadFileBytes(big, 1000).size(), 1000u);
    const std::string missing = folder.File("none.txt");
    // A missing file fails at opening, so its message begins differently from the refusals above.
    EXPECT_EQ(Message([&] { ReadFileBytes(missing); }),
              "Не удалось открыть файл «" + missing + "»: нет такой папки или файла");
}
