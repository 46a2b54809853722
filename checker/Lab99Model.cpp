#include "Lab99Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "TextFile.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
bool IsPageName(const std::string& name) {
    if (name.size() < 4) return false;
    return LowerLatin(name.substr(name.size() - 4)) == ".htm";
}

// The real path of a folder, or the empty path when it does not resolve.
fs::path RealFolder(const std::string& folder) {
    std::error_code ec;
    fs::path real = fs::canonical(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    return ec ? fs::path() : real;
}

bool Inside(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue; // a trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Whether the page holds the (upper-case) needle, read in blocks so that a
// page of any size takes a block of memory; a match across two blocks is
// found through the needle's length of overlap. Throws ELabError with the
// reason when the page does not read.
bool PageHolds(const std::string& path, const std::string& needle) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ELabError("Не удалось открыть файл «" + path + "»: " + SystemErrorText(errno));
    struct TClose {
        int Fd;
        ~TClose() { ::close(Fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw ELabError("Не удалось прочитать файл «" + path + "»: это не обычный файл");
    constexpr std::size_t kBlock = std::size_t(1) << 16;
    std::string window;
    std::vector<char> block(kBlock);
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            throw ELabError("Не удалось прочитать файл «" + path + "»: " + SystemErrorText(errno));
        }
        if (got == 0) return false;
        window.append(block.data(), std::size_t(got));
        window = UpperCase1251(window);
        if (window.find(needle) != std::string::npos) return true;
        // Keep what a match starting here could still need.
        const std::size_t keep = std::min(window.size(), needle.size() - 1);
        window.erase(0, window.size() - keep);
    }
}

class TWalk {
public:
    TWalk(const std::string& root, const std::string& upperNeedle, const std::function<void()>& step)
        : Needle(upperNeedle), Step(step), Root(RealFolder(root)) {
        if (!Root.empty()) Visited.insert(Root);
    }

    void Folder(const std::string& folder) {
        std::vector<std::string> pages, folders;
        std::error_code ec;
        fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code kindError;
            if (it->is_directory(kindError)) {
                if (!name.empty() && name[0] != '.') folders.push_back(name);
            } else if (it->is_regular_file(kindError) && IsPageName(name)) {
                // A linked page is read only when it lies inside the root,
                // as a linked folder is entered only then.
                if (it->is_symlink(kindError)) {
                    const fs::path real = fs::canonical(it->path(), kindError);
                    if (kindError || !Inside(real, Root)) continue;
                }
                pages.push_back(name);
            }
        }
        std::sort(pages.begin(), pages.end());
        std::sort(folders.begin(), folders.end());

        for (const auto& name : pages) {
            const std::string path = folder + name;
            if (PageHolds(path, Needle)) Found.push_back(path);
            if (Step) Step();
        }
        for (const auto& name : folders) {
            const std::string sub = folder + name + "/";
            const fs::path real = RealFolder(sub);
            // Links may lead anywhere, also back up the tree: enter each real
            // folder of the root once and nothing outside it.
            if (!real.empty() && Inside(real, Root) && Visited.insert(real).second) Folder(sub);
            if (Step) Step();
        }
    }

    std::vector<std::string> Found;

private:
    const std::string& Needle;
    const std::function<void()>& Step;
    fs::path Root;
    std::set<fs::path> Visited;
};
} // namespace

std::string TLab99Model::SearchRoot(const std::string& labFileName) {
    auto slash = labFileName.rfind('/');
    if (slash == std::string::npos) return {};
    std::string folder = labFileName.substr(0, slash); // the lab file's folder, no separator
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    if (folder.empty()) return "/"; // a file in "/": nothing is above
    const auto up = folder.rfind('/');
    const std::string last = up == std::string::npos ? folder : folder.substr(up + 1);
    // "." and ".." do not name their parent by dropping the last part.
    if (last == "." || last == "..") return folder + "/../";
    if (up == std::string::npos) return {};
    return folder.substr(0, up + 1);
}

std::vector<std::string> TLab99Model::Search(const std::string& root, const std::string& cp1251Text) {
    if (Running) throw ELabError("Поиск уже идёт");
    if (cp1251Text.empty()) return {};
    Running = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{Running};
    const std::string needle = UpperCase1251(cp1251Text);
    TWalk walk(root, needle, OnStep);
    walk.Folder(root);
    return std::move(walk.Found);
}

std::string TLab99Model::SearchText(const std::string& root, const std::string& cp1251Text) {
    std::string text;
    for (const auto& path : Search(root, cp1251Text)) {
        text += Utf8ToCp1251(path);
        text += "\r\n";
    }
    return text;
}
