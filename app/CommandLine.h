#pragma once
// The holder command line: options that reach the lab window's operations
// from a script, a test or a grading tool.
#include <optional>
#include <string>
#include <vector>

struct TCommandLine {
    std::string LabFile;
    std::optional<unsigned long long> Seed;
    std::optional<std::string> Temp;
    std::optional<std::string> Task;
    std::optional<std::string> User;
    std::optional<std::string> PasswordFile;
    std::optional<std::string> Server; // HOST:PORT
    std::optional<std::string> Title;
    std::optional<std::string> Param;
    std::optional<std::string> Check; // text, or @FILE
    std::optional<int> Query;
    std::optional<int> Run; // trials or games of the series, before the other operations
    std::optional<std::string> Save;
    std::optional<std::string> HelpDir;
    bool Report = false;
    bool Batch = false;
    // Answered without a lab file: the usage, the version, the known labs.
    bool Help = false;
    bool Version = false;
    bool Labs = false;
};

// The one-line usage (stderr, when the lab file is missing).
extern const char* const kUsage;
// The usage with one line per option (--help, stdout).
std::string HelpText();

// Parses argv (UTF-8). Returns an error message (UTF-8) or an empty string.
std::string ParseCommandLine(const std::vector<std::string>& args, TCommandLine& cl);
// "host:port" -> host and port; false when the port is not a number 1..65535.
bool SplitServer(const std::string& text, std::string& host, int& port);
