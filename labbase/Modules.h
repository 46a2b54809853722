#pragma once
// Parts of the program that only rare actions need (playing a sound, the
// panel's network, reading and writing workbooks) live in small shared
// modules beside the executable and are loaded on their first use, so that
// their libraries are not mapped and bound at every start. A module is
// looked for only in the folder of the running executable itself, never in
// the current folder or a folder named by the environment.
#include <string>

// The address of the function `symbol` of the module file `module` (such as
// "labplayer-sound.so"); the module is loaded once and stays loaded. Throws
// ELabError with a Russian message when the module or the function is
// missing.
void* ModuleFunction(const char* module, const char* symbol);

// The folder the running executable was started from (no trailing slash).
std::string ExecutableFolder();
