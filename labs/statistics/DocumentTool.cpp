#include "DocumentTool.h"

#include "Errors.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Closes a descriptor once, at the end of its scope.
class TFd final {
public:
    explicit TFd(int fd = -1) : Fd(fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() { Close(); }
    void Close() {
        if (Fd >= 0) ::close(Fd);
        Fd = -1;
    }
    int Get() const { return Fd; }

private:
    int Fd;
};

// Frees the spawn attributes and file actions whatever happens.
struct TSpawnSetup final {
    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attr;
    TSpawnSetup() {
        posix_spawn_file_actions_init(&Actions);
        posix_spawnattr_init(&Attr);
    }
    TSpawnSetup(const TSpawnSetup&) = delete;
    TSpawnSetup& operator=(const TSpawnSetup&) = delete;
    ~TSpawnSetup() {
        posix_spawn_file_actions_destroy(&Actions);
        posix_spawnattr_destroy(&Attr);
    }
};

using TClock = std::chrono::steady_clock;

// The child's exit status. A child that has closed its output but goes on
// running past the deadline is killed (and `timedOut` set).
int WaitChild(pid_t pid, TClock::time_point deadline, bool& timedOut) {
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return -1;
        if (done == 0 && TClock::now() >= deadline) {
            timedOut = true;
            ::kill(-pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0)
                if (errno != EINTR) return -1;
            break;
        }
        if (done == 0) ::usleep(1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TToolRun RunDocumentTool(const std::vector<std::string>& argv, int timeoutMs, std::size_t maxOutput) {
    TToolRun run;
    if (argv.empty()) {
        run.Found = false;
        return run;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw ELabError("Не удалось создать канал для чтения документа");
    TFd readEnd(fds[0]), writeEnd(fds[1]);

    TSpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.Actions, writeEnd.Get(), 1);
    posix_spawn_file_actions_addopen(&setup.Actions, 2, "/dev/null", O_WRONLY, 0);
    // The child gets the default reaction to signals, whatever the program
    // ignores (SIGPIPE above all).
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&setup.Attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&setup.Attr, &none);
    // A process group of its own, so that a stop ends whatever it started too.
    posix_spawnattr_setpgroup(&setup.Attr, 0);
    posix_spawnattr_setflags(&setup.Attr,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], &setup.Actions, &setup.Attr, args.data(), environ);
    writeEnd.Close();
    if (rc != 0) {
        run.Found = false;
        return run;
    }

    const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[65536];
    bool stop = false;
    while (!stop) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
        if (left <= 0) {
            run.TimedOut = true;
            break;
        }
        pollfd p{readEnd.Get(), POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (ready == 0) continue; // the deadline is checked above
        const ssize_t got = ::read(readEnd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            break;
        }
        if (got == 0) break; // the program closed its output
        if (run.Output.size() + std::size_t(got) > maxOutput) {
            run.TooLong = true;
            stop = true;
            continue;
        }
        run.Output.append(buffer, std::size_t(got));
    }
    if (run.TimedOut || run.TooLong) ::kill(-pid, SIGKILL);
    readEnd.Close();
    run.ExitCode = WaitChild(pid, deadline, run.TimedOut);
    // A program whose exec failed in the child (older C libraries report it
    // this way) exits with 127 without output.
    if (run.ExitCode == 127 && run.Output.empty() && !run.TimedOut) run.Found = false;
    return run;
}
