// Whole-process start-up of "labplayer --batch --query 1 LAB" against a bare
// Qt widget program (bench/BareWidget.cpp), the two run alternately so that
// both see the same machine; medians of the wall-clock times, the ratio
// printed beside its target (1.3 at most). Both run offscreen with a fresh
// home folder, which is checked to stay empty: a batch run writes nothing
// it was not asked to write.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// Seconds from the spawn to the exit; negative when the program failed.
double RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    int runs = 31;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--runs=", 0) == 0) runs = std::max(3, std::atoi(argv[i] + 7));
    const fs::path home = fs::temp_directory_path() / ("labplayer-startup-" + std::to_string(::getpid()));
    fs::create_directories(home);
    fs::permissions(home, fs::perms::owner_all, fs::perm_options::replace); // as Qt wants a runtime folder
    std::vector<std::string> env = {"HOME=" + home.string(), "QT_QPA_PLATFORM=offscreen",
                                    "XDG_RUNTIME_DIR=" + home.string()};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    const std::vector<std::string> bare = {LABPLAYER_BARE_WIDGET};
    const std::vector<std::string> labs[] = {
        {LABPLAYER_PROGRAM, "--batch", "--query", "1", LABPLAYER_SAMPLES "/lab01-coins.lab"},
        {LABPLAYER_PROGRAM, "--batch", "--query", "1", LABPLAYER_SAMPLES "/lab04-tree.lab"},
    };
    int status = 0;
    for (const auto& lab : labs) {
        RunOnce(bare, env); // warm the caches of both
        RunOnce(lab, env);
        std::vector<double> tb, tl;
        for (int i = 0; i < runs; ++i) {
            tb.push_back(RunOnce(bare, env));
            tl.push_back(RunOnce(lab, env));
        }
        if (*std::min_element(tb.begin(), tb.end()) < 0 || *std::min_element(tl.begin(), tl.end()) < 0) {
            std::printf("startup: %s: a run failed\n", lab.back().c_str());
            status = 1;
            continue;
        }
        const double b = Median(tb), l = Median(tl), r = l / b;
        std::printf(
            "startup: --batch --query 1 %s: %.1f ms, bare widget %.1f ms: %.2fx (target <= 1.3x) %s\n",
            fs::path(lab.back()).filename().c_str(), l * 1000, b * 1000, r, r <= 1.3 ? "met" : "NOT MET");
    }
    std::vector<std::string> written;
    for (const auto& e : fs::recursive_directory_iterator(home))
        if (e.is_regular_file()) written.push_back(e.path().string());
    std::printf("startup: files written into the home folder: %zu%s\n", written.size(),
                written.empty() ? " (target 0) met" : " (target 0) NOT MET");
    for (const auto& w : written)
        std::printf("  %s\n", w.c_str());
    fs::remove_all(home);
    return status;
}
