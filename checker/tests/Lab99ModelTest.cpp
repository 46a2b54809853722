#include "Lab99Model.h"
#include "Cp1251.h"
#include "Errors.h"
#include "TestFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A small help tree in a fresh temp folder:
//   root/ .page.htm a.htm b.HTM c.txt  sub/ d.htm  sub/deep/ e.htm
//   .hidden/f.htm  sub/.git/g.htm  x.htm/ (a folder) h.htm
//   sub/loop -> root (a cycle)  out -> a folder outside the root
// Matching pages hold the word in different cases; the others do not.
class Lab99Search : public ::testing::Test {
protected:
    void SetUp() override {
        Root = (Base / "root").string() + "/";
        Page(".page.htm", "<p>Вероятность</p>");
        Page("a.htm", "<h1>Классическая вероятность</h1>");
        Page("b.HTM", "<p>Частота</p>");
        Page("c.txt", "вероятность, но не страница");
        Page("sub/d.htm", "ВЕРОЯТНОСТЬ события");
        Page("sub/deep/e.htm", "геометрическая вЕроЯтНоСтЬ");
        Page(".hidden/f.htm", "вероятность");
        Page("sub/.git/g.htm", "вероятность");
        Page("x.htm/h.htm", "вероятность");
        fs::create_directory_symlink(Root, Root + "sub/loop");
        fs::create_directories(Base / "outside");
        WriteFileBytes((Base / "outside" / "o.htm").string(), Win1251("вероятность"));
        fs::create_directory_symlink(Base / "outside", Root + "out");
    }

    void Page(const std::string& relative, const std::string& utf8) {
        const fs::path p = fs::path(Root) / relative;
        fs::create_directories(p.parent_path());
        WriteFileBytes(p.string(), Win1251(utf8));
    }

    std::vector<std::string> Relative(const std::vector<std::string>& found) const {
        std::vector<std::string> out;
        for (const auto& f : found) {
            EXPECT_EQ(f.rfind(Root, 0), 0u) << f;
            out.push_back(f.substr(Root.size()));
        }
        return out;
    }

    const TTestFolder Folder;
    const fs::path Base = Folder.Path;
    std::string Root;
    TLab99Model Model;
};

const std::vector<std::string> kAllMatches = {".page.htm", "a.htm", "sub/d.htm", "sub/deep/e.htm",
                                              "x.htm/h.htm"};

TEST_F(Lab99Search, FindsPagesDepthFirstInAnyCase) {
    for (const char* word : {"вероятность", "ВЕРОЯТНОСТЬ", "ВероЯтность"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(Relative(Model.Search(Root, Win1251(word))), kAllMatches);
    }
    EXPECT_EQ(Relative(Model.Search(Root, Win1251("частота"))), std::vector<std::string>{"b.HTM"});
    EXPECT_EQ(Relative(Model.Search(Root, Win1251("<H1>"))), std::vector<std::string>{"a.htm"});
}

// A linked page is searched only when it lies inside the root: a link to a
// file elsewhere is neither read nor listed.
TEST_F(Lab99Search, LinkedPagesStayInsideTheRoot) {
    fs::create_symlink(Base / "outside" / "o.htm", Root + "sub/outside.htm");
    fs::create_symlink(Root + "a.htm", Root + "sub/inside.htm");
    std::vector<std::string> expected = kAllMatches;
    expected.insert(expected.begin() + 3, "sub/inside.htm");
    EXPECT_EQ(Relative(Model.Search(Root, Win1251("вероятность"))), expected);
}

// A page far larger than a read block is searched in blocks: a word across
// two blocks and a word at the very end are found.
TEST_F(Lab99Search, LargePagesAreSearchedInBlocks) {
    for (const std::size_t at : {std::size_t(65536 - 5), std::size_t(3 << 20)}) {
        SCOPED_TRACE(at);
        std::string page(at, 'x');
        page += Win1251("ЧасТота");
        WriteFileBytes(Root + "big.htm", page);
        EXPECT_EQ(Relative(Model.Search(Root, Win1251("частота"))),
                  (std::vector<std::string>{"b.HTM", "big.htm"}));
    }
}

TEST_F(Lab99Search, FindsNothingForEmptyOrAbsentText) {
    EXPECT_TRUE(Model.Search(Root, "").empty());
    EXPECT_TRUE(Model.Search(Root, Win1251("нет такого слова")).empty());
    EXPECT_TRUE(Model.Search(Root + "missing/", Win1251("вероятность")).empty());
}

TEST_F(Lab99Search, ResultTextIsCp1251LinesWithCrLf) {
    Page("справка/i.htm", "Вероятность");
    const std::string text = Model.SearchText(Root + "справка/", Win1251("вероятность"));
    EXPECT_EQ(text, Win1251(Root + "справка/i.htm") + "\r\n");
}

TEST_F(Lab99Search, RelativeRootSearchesFromTheCurrentFolder) {
    const fs::path old = fs::current_path();
    fs::current_path(Root + "sub");
    const auto found = Model.Search("", Win1251("вероятность"));
    fs::current_path(old);
    EXPECT_EQ(found, (std::vector<std::string>{"d.htm", "deep/e.htm"}));
}

TEST_F(Lab99Search, StepsAfterEveryFileAndFolder) {
    int steps = 0;
    Model.OnStep = [&] { ++steps; };
    Model.Search(Root + "sub/", Win1251("x"));
    // sub: d.htm, then the folders .git (skipped, never listed), deep, loop;
    // deep: e.htm.
    EXPECT_EQ(steps, 4);
}

TEST_F(Lab99Search, UnreadablePageIsAnError) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    fs::permissions(Root + "a.htm", fs::perms::none);
    EXPECT_THROW(Model.Search(Root, Win1251("вероятность")), ELabError);
    fs::permissions(Root + "a.htm", fs::perms::owner_all);
}

TEST(Lab99Root, IsTheFolderAboveTheLabFilesFolder) {
    struct TCase {
        const char* Name;
        std::string LabFile;
        std::string Root;
    };
    const std::vector<TCase> cases = {
        {"absolute", "/k/labs/search.lab", "/k/"},
        {"relative two levels", "help/labs/search.lab", "help/"},
        {"relative one level", "labs/search.lab", ""},
        {"no folder", "search.lab", ""},
        {"in the file-system root", "/search.lab", "/"},
        {"one level under the file-system root", "/labs/search.lab", "/"},
        {"current folder", "./search.lab", "./../"},
        {"parent folder", "../search.lab", "../../"},
        {"doubled separators", "help//labs//search.lab", "help//"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TLab99Model::SearchRoot(c.LabFile), c.Root);
    }
}
} // namespace
