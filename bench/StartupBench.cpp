// Whole-process start-up against a bare Qt widget program
// (bench/BareWidget.cpp), the two run alternately so that both see the same
// machine; medians of the wall-clock times, each ratio printed beside its
// target:
// - "labplayer --batch --query 1 LAB" against the bare program making its
//   widget and ending: 1.3 at most;
// - lab 01's window up to its first paint against the bare widget's (both
//   shown, ended after the first paint through LABPLAYER_EXIT_AFTER_PAINT):
//   1.5 at most.
// Both run offscreen with a fresh home folder; the batch runs' folder is
// checked to stay empty: a batch run writes nothing it was not asked to
// write.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// Seconds from the spawn to the exit; negative when the program failed or
// did not end within a minute (it is killed then).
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
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // SIGCHLD is blocked here (in main) and waited for with a time limit;
    // the program starts with no signal blocked.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) return -1;
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    const timespec limit{60, 0};
    int status = 0;
    bool ended = false;
    while (!ended) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        if (sigtimedwait(&child, nullptr, &limit) < 0 && errno == EAGAIN) break;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    sigprocmask(SIG_BLOCK, &child, nullptr);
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
    // Median times of the peer and the lab, alternated; false when a run failed.
    const auto compare = [&](const std::vector<std::string>& peer, const std::vector<std::string>& lab,
                             const std::vector<std::string>& runEnv, double& p, double& l) {
        RunOnce(peer, runEnv); // warm the caches of both
        RunOnce(lab, runEnv);
        std::vector<double> tp, tl;
        for (int i = 0; i < runs; ++i) {
            tp.push_back(RunOnce(peer, runEnv));
            tl.push_back(RunOnce(lab, runEnv));
        }
        if (*std::min_element(tp.begin(), tp.end()) < 0 || *std::min_element(tl.begin(), tl.end()) < 0) {
            std::printf("startup: %s: a run failed\n", lab.back().c_str());
            status = 1;
            return false;
        }
        p = Median(tp);
        l = Median(tl);
        return true;
    };
    for (const auto& lab : labs) {
        double b = 0, l = 0;
        if (!compare(bare, lab, env, b, l)) continue;
        const double r = l / b;
        std::printf(
            "startup: --batch --query 1 %s: %.1f ms, bare widget %.1f ms: %.2fx (target <= 1.3x) %s\n",
            fs::path(lab.back()).filename().c_str(), l * 1000, b * 1000, r, r <= 1.3 ? "met" : "NOT MET");
    }
    {
        // The shown windows get a home folder of their own.
        const fs::path paintHome = home.string() + "-paint";
        fs::create_directories(paintHome);
        fs::permissions(paintHome, fs::perms::owner_all, fs::perm_options::replace);
        std::vector<std::string> paintEnv = {"HOME=" + paintHome.string(), "QT_QPA_PLATFORM=offscreen",
                                             "XDG_RUNTIME_DIR=" + paintHome.string(),
                                             "LABPLAYER_EXIT_AFTER_PAINT=1"};
        if (const char* path = std::getenv("PATH")) paintEnv.push_back(std::string("PATH=") + path);
        const std::vector<std::string> lab = {LABPLAYER_PROGRAM, LABPLAYER_SAMPLES "/lab01-coins.lab"};
        double b = 0, l = 0;
        if (compare(bare, lab, paintEnv, b, l)) {
            const double r = l / b;
            std::printf(
                "startup: first paint of lab01-coins.lab: %.1f ms, bare widget %.1f ms: %.2fx (target "
                "<= 1.5x) %s\n",
                l * 1000, b * 1000, r, r <= 1.5 ? "met" : "NOT MET");
        }
        fs::remove_all(paintHome);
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
