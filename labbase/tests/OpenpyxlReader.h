#pragma once
// Workbooks made and read back by an independent spreadsheet library
// (python3-openpyxl, run by the system python, which sees Debian's packages),
// so that the tests of the .xlsx writer do not check it with its own reader.
#include "TestFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace openpyxl_test {

inline constexpr const char* kPython = "/usr/bin/python3";

inline bool Available() {
    const std::string command = std::string(kPython) + " -c 'import openpyxl' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// Runs `script` with the argument `arg` and returns what it prints; a
// failure of the script fails the test.
inline std::string Run(const TTestFolder& folder, const std::string& script, const std::string& arg) {
    const std::string file = folder.File("script.py");
    WriteFileBytes(file, script);
    const std::string command = std::string(kPython) + " '" + file + "' '" + arg + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "python did not start";
        return {};
    }
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << out;
    return out;
}

// Every sheet of the workbook at `path` as "[name]" and its cells as
// "A1 n 5" or "A1 s text", one a line, in the sheets' order.
inline std::string Dump(const TTestFolder& folder, const std::string& path) {
    return Run(folder,
               "import sys, openpyxl\n"
               "book = openpyxl.load_workbook(sys.argv[1])\n"
               "for sheet in book.worksheets:\n"
               "    print('[' + sheet.title + ']')\n"
               "    for row in sheet.iter_rows():\n"
               "        for c in row:\n"
               "            if c.value is None: continue\n"
               "            if isinstance(c.value, (int, float)):\n"
               "                print(c.coordinate, 'n', '%.15g' % c.value)\n"
               "            else:\n"
               "                print(c.coordinate, 's', c.value)\n",
               path);
}

} // namespace openpyxl_test
