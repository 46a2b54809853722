/*
 * Reads whole regular files, cuts them into lines, and saves through a temporary file that
 * replaces the target by a rename. A text read goes from ReadTextLines through ReadFileBytes to
 * SplitLines; a text save goes from WriteTextLines through WriteFileBytes to WriteFileSafely,
 * which calls back the function that fills the temporary file. Refusals are thrown as ELabError,
 * with a Russian reason looked up from errno where a system call failed.
 */
#include "TextFile.h"

#include "Errors.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct TErrorText {
    int Error;
    const char* Text;
};
const TErrorText kErrorTexts[] = {
    {ENOSPC, "нет места на диске"},
    {EDQUOT, "превышена дисковая квота"},
    {ENOENT, "нет такой папки или файла"},
    {ENOTDIR, "в пути есть не папка"},
    {EACCES, "нет прав доступа"},
    {EPERM, "нет прав доступа"},
    {EROFS, "диск доступен только для чтения"},
    {EISDIR, "это папка, а не файл"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {EIO, "ошибка ввода-вывода"},
    {EFBIG, "файл слишком велик"},
    {ELOOP, "ссылки зациклены"},
    {EXDEV, "временный файл оказался на другом диске"},
    {ENOMEM, "не хватает памяти"},
};

// Closes the descriptor it holds.
class TFd final {
public:
    explicit TFd(int fd) : Fd(fd) {}
    ~TFd() {
        if (Fd >= 0) ::close(Fd);
    }
    // A copy would close the same descriptor twice, and by then its number could belong to another
    // open file.
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return Fd; }
    // Hands the descriptor to the caller; -1 keeps the destructor from closing it again.
    int Release() {
        const int fd = Fd;
        Fd = -1;
        return fd;
    }

private:
    int Fd;
};

[[noreturn]] void FailRead(const std::string& path, const std::string& reason) {
    throw ELabError("Не удалось прочитать файл «" + path + "»: " + reason);
}

[[noreturn]] void FailWrite(const std::string& path, const std::string& reason) {
    throw ELabError("Не удалось записать файл «" + path + "»: " + reason);
}

// The file a save writes: the end of a chain of links, or `path` itself.
std::string SaveTarget(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = path;
    // The hop limit ends the walk when links point at each other. A name that is no link, or does
    // not exist yet, stops it at once.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) break;
        // A relative link counts from the folder that holds it, not from the working directory:
        // /a/x pointing to b/y gives /a/b/y.
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target.string();
}
} // namespace

std::string SystemErrorText(int error) {
    for (const auto& e : kErrorTexts)
        if (e.Error == error) return e.Text;
    // Numbers outside the table still give a usable reason, the number itself.
    return "системная ошибка " + std::to_string(error);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // With the error code argument a failed lookup gives false instead of an exception.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string ReadFileBytes(const std::string& path, std::size_t limit) {
    // Opened without blocking, so a pipe never waits for a writer; only a
    // regular file is read.
    TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) throw ELabError("Не удалось открыть файл «" + path + "»: " + SystemErrorText(errno));
    struct stat st {};
    // The checks use the open descriptor, so they hold for the very file that is read even if the
    // name is replaced meanwhile.
    if (::fstat(fd.Get(), &st) != 0) FailRead(path, SystemErrorText(errno));
    if (S_ISDIR(st.st_mode)) FailRead(path, "это папка, а не файл");
    if (!S_ISREG(st.st_mode)) FailRead(path, "это не обычный файл");
    if (std::size_t(st.st_size) > limit) FailRead(path, "файл больше " + std::to_string(limit) + " байт");
    std::string bytes;
    bytes.reserve(std::size_t(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            FailRead(path, SystemErrorText(errno));
        }
        if (got == 0) break;
        // Checked again while reading, because the file may have grown since its size was taken.
        if (bytes.size() + std::size_t(got) > limit)
            FailRead(path, "файл больше " + std::to_string(limit) + " байт");
        bytes.append(buf, std::size_t(got));
    }
    return bytes;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t nl = bytes.find('\n', start);
        std::size_t end = nl == std::string::npos ? bytes.size() : nl;
        std::size_t stop = end;
        // Drops one CR before the line end; the test against start keeps an empty line from
        // looking at the byte before it.
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(bytes.substr(start, stop - start));
        if (nl == std::string::npos) break;
        // After a final LF start equals the size and the loop ends: "a\n\nb\n" gives "a", "" and
        // "b".
        start = nl + 1;
    }
    return lines;
}

std::vector<std::string> ReadTextLines(const std::string& path) {
    return SplitLines(ReadFileBytes(path));
}

void WriteFileSafely(const std::string& path, const std::function<void(const std::string& tempPath)>& fill) {
    namespace fs = std::filesystem;
    const std::string target = SaveTarget(path);
    struct stat old {};
    const bool replaces = ::stat(target.c_str(), &old) == 0;
    if (replaces) {
        if (S_ISDIR(old.st_mode)) FailWrite(path, "это папка, а не файл");
        if (!S_ISREG(old.st_mode)) FailWrite(path, "это не обычный файл");
        // Nobody may write it: refused even where the system would allow it.
        if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            FailWrite(path, "файл доступен только для чтения");
    }
    fs::path folder = fs::path(target).parent_path();
    // A bare file name has no parent. The temporary file must share the target's folder, since a
    // rename cannot cross file systems.
    if (folder.empty()) folder = ".";
    std::string tmp = (folder / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
    // mkostemp replaces the X's inside tmp, so from here on tmp holds the real name.
    TFd fd(::mkostemp(tmp.data(), O_CLOEXEC));
    if (fd.Get() < 0) FailWrite(path, SystemErrorText(errno));
    // The reason text is built before this runs, so unlink cannot disturb the errno it came from.
    const auto failed = [&](const std::string& reason) {
        ::unlink(tmp.c_str());
        FailWrite(path, reason);
    };
    // mkostemp creates a file only its owner can use, so the mode is set explicitly. A new file
    // gets what ordinary creation would give: umask 022 leaves 0644. The mask can only be read by
    // setting it, hence the second call.
    const mode_t mode = replaces ? (old.st_mode & 07777) : [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    if (::fchmod(fd.Get(), mode) != 0) failed(SystemErrorText(errno));
    // An exception from fill passes on unchanged once the temporary file is removed; the target is
    // still untouched.
    try {
        fill(tmp);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    // The content may have been written through another descriptor (the
    // workbook writer opens the name itself): flush what the name holds.
    TFd sync(::open(tmp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    // The flush has to come before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (sync.Get() < 0 || ::fsync(sync.Get()) != 0) failed(SystemErrorText(errno));
    // Closed by hand, since the destructor would drop an error that close reports.
    if (::close(fd.Release()) != 0) failed(SystemErrorText(errno));
    if (::rename(tmp.c_str(), target.c_str()) != 0) failed(SystemErrorText(errno));
    // The new name is on the disk too.
    TFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    // Errors thrown in here name the caller's path, not the temporary one, and WriteFileSafely
    // cleans up after them.
    WriteFileSafely(path, [&](const std::string& tmp) {
        // The temporary file exists (created exclusively): opened without
        // following a link, never created again.
        TFd fd(::open(tmp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
        if (fd.Get() < 0) FailWrite(path, SystemErrorText(errno));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
            if (put < 0) {
                if (errno == EINTR) continue;
                FailWrite(path, SystemErrorText(errno));
            }
            // write may take only part of the bytes, so the next round continues after them.
            done += std::size_t(put);
        }
    });
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) {
        bytes += l;
        bytes += "\r\n";
    }
    WriteFileBytes(path, bytes);
}
