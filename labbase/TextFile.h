#pragma once
// Reading and writing the system's text files: cp1251 bytes, lines ending
// in CR LF (LF alone is read as well). Paths are native file-system paths.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The most a lab, task or data file may hold: far beyond any real file, and
// small enough that reading one never exhausts the memory.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t(256) << 20;

bool FileExists(const std::string& path);
// Whole file as bytes. Only a regular file (or a link to one) reads; a
// folder, a device, a pipe or a file larger than `limit` bytes throws
// ELabError with the reason, as does a file that does not open or read.
std::string ReadFileBytes(const std::string& path, std::size_t limit = kMaxTextFileBytes);
// Lines without their line ends; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& bytes);
std::vector<std::string> ReadTextLines(const std::string& path);
// Writes each line followed by CR LF through WriteFileSafely.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The one way every save of the system writes a file, so a failed save
// never destroys the old one and never writes anywhere else:
// - a link is followed and its target is written, the link stays;
// - an existing target without write permission is refused;
// - `fill(tempPath)` writes a temporary file created exclusively, with a
//   unique name, in the target's folder; it is flushed to the disk, given
//   the mode of the file it replaces and renamed over the target.
// Every failure throws ELabError «Не удалось записать файл «path»: reason».
void WriteFileSafely(const std::string& path, const std::function<void(const std::string& tempPath)>& fill);
// The Russian reason of a system error number ("нет места на диске", ...).
std::string SystemErrorText(int error);
