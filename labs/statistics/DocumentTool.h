#pragma once
// Runs an outside program that turns a document into text: a child process
// started from an argument vector (never through a shell), its standard
// output read through a pipe until it ends or a deadline passes. Standard
// input and standard error are /dev/null.
#include <string>
#include <vector>

struct TToolRun {
    std::string Output;    // everything the program wrote on its standard output
    int ExitCode = -1;     // the exit status, or -1 when a signal ended it
    bool Found = true;     // false: the program could not be started (not installed)
    bool TimedOut = false; // the deadline passed and the program was killed
    bool TooLong = false;  // the output passed the size cap and the program was killed
};

// argv[0] is the program, looked up in PATH unless it holds a '/'.
// Never throws for a program that fails; throws ELabError only when the pipe
// or the process cannot be made at all.
TToolRun RunDocumentTool(const std::vector<std::string>& argv, int timeoutMs,
                         std::size_t maxOutput = std::size_t(512) << 20);
