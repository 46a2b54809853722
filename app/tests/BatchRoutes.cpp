// A batch run gives the same result whether the lab's model answers it
// alone or the lab window does (LABPLAYER_BATCH_WINDOW=1): standard output,
// standard error, exit status and the files saved (a lab file and any data
// file beside it), for every sample and for broken inputs, under a table of
// operations.
#include "Cp1251.h"
#include "TestFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; RunProgram copies the list for the child.
extern char** environ;

namespace {
namespace fs = std::filesystem;

struct TResult {
    // Stays -1 when the program could not be started.
    int Status = -1;
    std::string Out, Err;
    std::map<std::string, std::string> Saved; // name -> bytes
};

// A missing file reads as an empty one, so a run that left no output file still gives a comparable
// result. The limit passed is 64 MiB.
std::string ReadOrEmpty(const fs::path& path) {
    return fs::exists(path) ? ReadFileBytes(path.string(), std::size_t(1) << 26) : std::string();
}

// Runs the program with `args`, the window forced or not; the file at
// `saved` is read and removed after.
TResult RunProgram(const std::vector<std::string>& args, bool window, const fs::path& folder,
                   const fs::path& saved) {
    std::vector<std::string> env;
    // An inherited setting is left out, so that `window` alone decides the route and the variable
    // does not appear twice.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LABPLAYER_BATCH_WINDOW=", 0) != 0) env.push_back(*e);
    if (window) env.push_back("LABPLAYER_BATCH_WINDOW=1");
    std::vector<char*> argv{const_cast<char*>(LABPLAYER_PROGRAM)}, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of both lists by a null pointer.
    argv.push_back(nullptr);
    // The pointers are taken only once env is complete: a later push_back could move the strings
    // and leave envp dangling.
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = (folder / "stdout").string(), err = (folder / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as its input the child cannot wait for the terminal. Both output files are
    // reused by each run, so O_TRUNC is needed to drop the rest of a longer earlier output.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    TResult result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // An exit status is at most 255, so adding 1000 keeps signals apart from it: an abort,
        // signal 6, gives 1006.
        result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.Out = ReadOrEmpty(out);
    result.Err = ReadOrEmpty(err);
    // `saved` is a folder here. Emptying it matters as much as reading it: files left by the first
    // run would otherwise count as results of the second. A folder that does not exist gives an
    // empty map.
    if (fs::exists(saved))
        for (const auto& e : fs::directory_iterator(saved)) {
            result.Saved[e.path().filename().string()] = ReadOrEmpty(e.path());
            fs::remove(e.path());
        }
    return result;
}

// The inputs that do not read, and odd first lines, beside the samples.
void WriteOddInputs(const fs::path& dir) {
    const std::string coins = ReadFileBytes(LABPLAYER_SAMPLES_DIR "/lab01-coins.lab", 1 << 20);
    const std::string tree = ReadFileBytes(LABPLAYER_SAMPLES_DIR "/lab04-tree.lab", 1 << 20);
    // Keeps the text from the first line feed on, so a new first line can be put before it; a
    // carriage return ahead of the line feed is dropped with the old line. A sample without a line
    // feed would make substr throw.
    const auto body = [](const std::string& text) { return text.substr(text.find('\n')); };
    // A folder named like a lab file: the path exists but cannot be read as a file.
    fs::create_directories(dir / "folder.lab");
    // Holds a copy of the lab05 sample away from the lab05-binomial.txt written into `dir`. It
    // must exist before the loop below writes there.
    fs::create_directories(dir / "sub");
    const std::pair<const char*, std::string> files[] = {
        {"empty.lab", ""},
        {"unknown.lab", Win1251("77 Неизвестная\r\n")},
        {"lab01-bad.lab", Win1251("01 Плохой\r\nx\r\n")},
        {"lab01-cut.lab", coins.substr(0, coins.size() / 2)},
        {"lab01-code-only.lab", "01" + body(coins)},
        {"lab01-odd-title.lab", "01 " + Win1251("Опыт") + "\x98\t" + body(coins)},
        {"lab01-own-caption.lab", Win1251("01 ВЛ \"Классическая вероятность\"") + body(coins)},
        {"lab01-no-elements.lab", "01 x\r\n0 0\r\n000\r\n0 0\r\n\r\n\r\n"},
        {"lab01-empty-box.lab", "01 x\r\n0 0\r\n100\r\n0 1\r\n\r\n\r\n"},
        {"lab01-queries.lab", coins},
        {"lab01-queries.lab.3", "1\r\nLastVarNum\r\nRangeAbs\r\nFreqEvent(0)\r\n"},
        {"lab04-bad.lab", Win1251("04 Плохой\r\nx y\r\n")},
        {"lab04-code-only.lab", "04" + body(tree)},
        {"lab04-no-title.lab", "04 " + body(tree)},
        {"sub/lab05-no-data.lab", ReadFileBytes(LABPLAYER_SAMPLES_DIR "/lab05-binomial.lab", 1 << 20)},
        {"lab05-bad-data.lab", ReadFileBytes(LABPLAYER_SAMPLES_DIR "/lab05-binomial.lab", 1 << 20)},
        {"lab05-binomial.txt", "x\ty\r\n1\r\n"},
        {"lab10-no-text.lab", Win1251("10 Текст\r\nнет-такого.txt\r\n")},
        {"task-broken.txt", "x\r\n"},
        {"task-empty.txt", ""},
        {"task-queries.txt", "1\r\n"},
        {"answers.txt", "1\r\n2\r\n3\r\n"},
    };
    for (const auto& [name, bytes] : files)
        WriteFileBytes((dir / name).string(), bytes);
    // The sample tasks go into the same folder as the broken ones because --temp can name only
    // one. On equal names the sample replaces the file written above.
    for (const auto& e : fs::directory_iterator(LABPLAYER_SAMPLES_DIR "/tasks"))
        fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
}

std::vector<std::string> LabFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(LABPLAYER_SAMPLES_DIR))
        if (e.path().extension() == ".lab") names.push_back(e.path().filename().string());
    // GoogleTest needs the names before a test folder exists, so they are listed by hand and must
    // match what WriteOddInputs creates. Only missing.lab is left uncreated, for the case of a
    // file that is not found.
    for (const char* odd :
         {"missing.lab", "folder.lab", "empty.lab", "unknown.lab", "lab01-bad.lab", "lab01-cut.lab",
          "lab01-code-only.lab", "lab01-odd-title.lab", "lab01-own-caption.lab", "lab01-no-elements.lab",
          "lab01-empty-box.lab", "lab01-queries.lab", "lab04-bad.lab", "lab04-code-only.lab",
          "lab04-no-title.lab", "lab05-bad-data.lab", "sub/lab05-no-data.lab", "lab10-no-text.lab"})
        names.push_back(std::string("odd/") + odd);
    // directory_iterator gives no fixed order; sorting keeps the order of the tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

class BatchRoutes : public ::testing::TestWithParam<std::string> {};

// The two routes are compared with each other, not with stored text, so a change of wording made
// in both passes.
TEST_P(BatchRoutes, GiveTheSameResult) {
    const TTestFolder folder;
    const fs::path odd = folder.Path / "odd";
    WriteOddInputs(odd);
    const std::string& name = GetParam();
    const std::string lab =
        name.rfind("odd/", 0) == 0 ? (folder.Path / name).string() : LABPLAYER_SAMPLES_DIR "/" + name;
    // Holds only what --save writes; the captured stdout and stderr files lie one level up and so
    // stay out of Saved.
    const fs::path out = folder.Path / "out";
    fs::create_directories(out);
    const std::string saved = (out / "saved.lab").string();
    // The slash at the end lets a file name be appended directly, as for answers.txt below.
    const std::string tasks = odd.string() + "/";
    using TArgs = std::vector<std::string>;
    // Entries with --run also give --seed: without it each process would seed itself and the two
    // results could differ. A repeated option keeps its last value, so the second entry asks for
    // query -3 only.
    std::vector<TArgs> operations = {
        {"--query", "1"},
        {"--query", "0", "--query", "-3"},
        {"--save", saved},
        {"--title", "Новый\nзаголовок\r", "--save", saved},
        {"--title", "", "--save", saved},
        {"--save", (folder.Path / "no-folder" / "x.lab").string()},
        {"--report"},
        {"--seed", "5", "--run", "7", "--report"},
        {"--seed", "3", "--run", "0", "--save", saved},
        {"--seed", "5", "--run", "7", "--query", "2", "--save", saved},
        {"--param", "1"},
        {"--check", "1"},
        {"--check", "@" + (folder.Path / "no-answers.txt").string()},
        {"--user", "Ученик", "--seed", "2", "--run", "3", "--query", "1", "--save", saved, "--report"},
    };
    // Tasks: each sample task and the broken ones, in the temp folder.
    for (const char* task : {"lab01-coins-events.txt", "lab01-dice-step.txt", "lab01-two-dice.txt",
                             "lab04-arrangements.txt", "lab04-tree.txt", "lab03-two-sets-union.txt",
                             "task-broken.txt", "task-empty.txt", "task-queries.txt", "нет-такого.txt"})
        operations.push_back({"--seed", "4", "--temp", tasks, "--task", task, "--check", "1\n2=3\n-1"});
    // Takes the answers from a file that WriteOddInputs wrote, and adds a report, which runs only
    // if the check did not fail.
    operations.push_back({"--seed", "4", "--temp", tasks, "--task", "lab01-dice-step.txt", "--check",
                          "@" + tasks + "answers.txt", "--report"});
    // 14 general entries, 10 tasks and the one above make 25 operations, so each lab file costs 50
    // runs of the program.
    for (const TArgs& op : operations) {
        TArgs args = {"--batch"};
        args.insert(args.end(), op.begin(), op.end());
        args.push_back(lab);
        std::string shown;
        for (const auto& a : args)
            shown += " " + a;
        // Names the failing command line, since one test covers the whole table.
        SCOPED_TRACE(shown);
        // The runs must follow one another: they share the output files and the `out` folder.
        const TResult window = RunProgram(args, true, folder.Path, out);
        const TResult batch = RunProgram(args, false, folder.Path, out);
        // EXPECT rather than ASSERT, so one difference hides neither the others nor the remaining
        // operations.
        EXPECT_EQ(batch.Status, window.Status);
        EXPECT_EQ(batch.Out, window.Out);
        EXPECT_EQ(batch.Err, window.Err);
        EXPECT_EQ(batch.Saved, window.Saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Labs, BatchRoutes, ::testing::ValuesIn(LabFiles()), [](const auto& info) {
    std::string name = info.param;
    // GoogleTest allows only letters, digits and underscores in these names: odd/lab01-bad.lab
    // becomes odd_lab01_bad_lab. Names that differ only in punctuation would collide.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The operations a lab's model does alone need no toolkit: a platform that
// does not exist stops the window route only. A report of lab 05 reads the
// window's tables and still needs it.
TEST(BatchWithoutToolkit, RunsWhatTheModelsDo) {
    const TTestFolder folder;
    const std::string samples = LABPLAYER_SAMPLES_DIR "/", saved = folder.File("saved.lab");
    const struct {
        std::vector<std::string> Args;
        // Whether the run is expected to end with status 0 when the window cannot be created.
        bool WithoutToolkit;
    } cases[] = {
        {{"--query", "1", samples + "lab01-coins.lab"}, true},
        {{"--query", "1", samples + "lab04-tree.lab"}, true},
        {{"--seed", "5", "--run", "3", "--report", "--save", saved, samples + "lab01-dice.lab"}, true},
        {{"--report", "--save", saved, samples + "lab04-arrangements.lab"}, true},
        {{"--seed", "5", "--run", "4", "--save", saved, samples + "lab05-uniform.lab"}, true},
        {{"--title", "x", "--query", "1", "--check", "1", samples + "lab10-pushkin.lab"}, true},
        {{"--report", samples + "lab05-uniform.lab"}, false},
    };
    // The program sets its own offscreen platform only when this variable is empty, so the bad
    // name reaches Qt. It is set before the loop because RunProgram copies the environment at each
    // call.
    setenv("QT_QPA_PLATFORM", "no-such-platform", 1);
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--batch"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        SCOPED_TRACE(c.Args.back());
        // The folder "none" is not created, so nothing is collected; only the status matters here.
        const TResult batch = RunProgram(args, false, folder.Path, folder.File("none"));
        EXPECT_EQ(batch.Status == 0, c.WithoutToolkit) << batch.Err;
        // The forced window route has to fail in each case. This shows that the platform name
        // takes effect, without which a success above would prove nothing.
        EXPECT_NE(RunProgram(args, true, folder.Path, folder.File("none")).Status, 0);
    }
    // Later tests in this process would otherwise pass the bad platform on to their runs.
    unsetenv("QT_QPA_PLATFORM");
}
} // namespace
