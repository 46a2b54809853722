#pragma once
// The folder of task, key and fetched files, with a trailing separator.
#include <string>

const std::string& TempFolder();
// Sets the folder (a separator is appended when missing).
void SetTempFolder(const std::string& folder);
// The system temporary folder: $TMPDIR or /tmp.
std::string SystemTempFolder();
