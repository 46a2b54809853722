#pragma once
// Reading and writing the system's text files: cp1251 bytes, lines ending
// in CR LF (LF alone is read as well). Paths are native file-system paths.
#include <string>
#include <vector>

bool FileExists(const std::string& path);
// Whole file as bytes; throws ELabError("Не удалось открыть файл ...").
std::string ReadFileBytes(const std::string& path);
// Lines without their line ends; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& bytes);
std::vector<std::string> ReadTextLines(const std::string& path);
// Writes each line followed by CR LF into a new file beside `path` and
// renames it over `path`, so a failed save never destroys the old file.
// Throws ELabError on failure.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
void WriteFileBytes(const std::string& path, const std::string& bytes);
