// The spreadsheet writer and the lab's export of its trials: the .xlsx file
// is opened as the zip it is and its sheet read back.
#include "Workbook.h"
#include "Lab01Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "OpenpyxlReader.h"
#include "Random.h"
#include "TestFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>

using namespace lab01;

namespace {

// Workbooks are written to a temporary folder and then checked from outside, either by reading an
// XML entry straight from the zip or by having openpyxl list the cells. Other tests fill a book
// from a seeded lab run, with one row for each trial, and compare its cells with the model's
// outcome text. Failures of the zip reader come back as marker strings, so that a search for the
// expected XML fails and can print them.
std::string ZipEntry(const std::string& path, const char* name) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) return "<no zip>";
    std::string out;
    if (zip_file_t* f = zip_fopen(z, name, 0)) {
        char buf[4096];
        zip_int64_t n;
        // zip_fread returns 0 at the end of the entry and -1 on an error, and both end the loop.
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            out.append(buf, std::size_t(n));
        zip_fclose(f);
    } else {
        out = "<no entry>";
    }
    zip_close(z);
    return out;
}

TEST(Workbook, WritesCellsThatASpreadsheetReads) {
    const TTestFolder folder;
    const auto path = folder.Path / "cells.xlsx";
    TWorkbook book;
    book.SetCell(1, 1, Win1251("Орёл"));
    // The row comes first, then the column: row 2, column 3 is the cell C2 looked for in the sheet
    // below.
    book.SetNumber(2, 3, 6);
    // Rows and columns count from 1, so row 0 is dropped without an error and adds nothing to the
    // row count.
    book.SetCell(0, 1, "ignored");
    EXPECT_EQ(book.RowCount(), 2);
    EXPECT_EQ(book.CellText(2, 3), "6");
    EXPECT_EQ(book.CellText(5, 5), "");
    book.Save(path.string());
    const std::string strings = ZipEntry(path.string(), "xl/sharedStrings.xml");
    // Texts are stored in the shared strings and not in the sheet itself. The cell was given in
    // Windows-1251 and is expected here in UTF-8.
    EXPECT_NE(strings.find("Орёл"), std::string::npos) << strings;
    const std::string sheet = ZipEntry(path.string(), "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("r=\"A1\""), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"C2\"><v>6</v></c>"), std::string::npos) << sheet;
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".saving"));
    std::filesystem::remove(path);

    EXPECT_THROW(book.Save("/nonexistent-folder/x.xlsx"), ELabError);
}

// The export saves like a lab file: a link planted at the old temporary
// name is not followed, a read-only workbook is refused, the mode is kept.
TEST(Workbook, SavesThroughTheSafeWriter) {
    namespace fs = std::filesystem;
    const TTestFolder folder;
    const std::string victim = folder.File("victim.txt");
    WriteFileBytes(victim, "keep me");
    const std::string path = folder.File("lab.xlsx");
    // The link sits at the name with ".saving" added and points to the victim file. A writer that
    // opened that name for writing would overwrite the victim's text.
    fs::create_symlink(victim, path + ".saving");
    TWorkbook book;
    book.SetNumber(1, 1, 7);
    book.Save(path);
    EXPECT_EQ(ReadFileBytes(victim), "keep me");
    EXPECT_NE(ZipEntry(path, "xl/worksheets/sheet1.xml").find("<v>7</v>"), std::string::npos);
    // An unusual mode, 0604, is chosen because a newly created file would hardly get it by
    // default. Finding it after the second save shows that it was carried over.
    fs::permissions(path, fs::perms(0604));
    book.Save(path);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms(0604));
    fs::permissions(path, fs::perms(0444));
    try {
        book.Save(path);
        // Reached only if Save did not throw. Replacing a file by renaming another over it needs
        // write permission on the folder, not on the file, so the mode alone would not stop such a
        // save.
        ADD_FAILURE() << "a read-only workbook was replaced";
    } catch (const ELabError& e) {
        EXPECT_NE(std::string(e.what()).find("только для чтения"), std::string::npos) << e.what();
    }
}

TEST(Workbook, ExportName) {
    EXPECT_EQ(TWorkbook::ExportName("/a/b/coins.lab"), "/a/b/coins.xlsx");
    // A name without an extension simply gets .xlsx added, where .lab is replaced.
    EXPECT_EQ(TWorkbook::ExportName("ab"), "ab.xlsx");
}

TEST(Workbook, LabExportsOneRowPerTrial) {
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkDie, 2, true));
    RandSeed(8);
    for (int i = 0; i < 5; ++i)
        m.RunTrial();
    TWorkbook book;
    m.ExportTrials(book);
    EXPECT_EQ(book.RowCount(), 5);
    const std::string last = m.OutcomeText(m.LastOutcome());
    // Two dice fill two columns, and joined by a space they give the outcome text. Row 5 is the
    // fifth trial, so there is no heading row.
    EXPECT_EQ(book.CellText(5, 1) + " " + book.CellText(5, 2), last);

    m.ApplyExperiment(CoinExperiment(mkCoin, 1, true));
    m.RunTrial();
    // Without this the five rows of dice would remain under the single coin trial.
    book.Clear();
    m.ExportTrials(book);
    EXPECT_EQ(book.CellText(1, 1), m.OutcomeText(m.LastOutcome())) << "letters stay texts";
}

// Lab 01's export over a teacher's workbook: the trials replace the cells
// they fall on, the teacher's cell beside them and the second sheet stay.
TEST(Workbook, LabExportKeepsTheTeachersWorkbook) {
    if (!openpyxl_test::Available()) GTEST_SKIP() << "python3-openpyxl is missing: run scripts/bootstrap";
    const TTestFolder folder;
    const std::string path = folder.File("coins.xlsx");
    // The script gets the path as its first argument. A1 holds a text that the export must
    // replace, while D2 lies to the right of the two dice columns and must survive.
    openpyxl_test::Run(folder,
                       "import sys, openpyxl\n"
                       "book = openpyxl.Workbook()\n"
                       "book.active['A1'] = 'x'\n"
                       "book.active['D2'] = 'Вывод'\n"
                       "book.create_sheet('Ответы')['A1'] = 42\n"
                       "book.save(sys.argv[1])\n",
                       path);
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkDie, 2, true));
    RandSeed(8);
    for (int i = 0; i < 2; ++i)
        m.RunTrial();
    TWorkbook book;
    // The existing file is opened before the export, so the trials are laid over its cells and the
    // save writes both back.
    book.Open(path);
    m.ExportTrials(book);
    book.Save(path);
    const auto cell = [&](int r, int c) { return book.CellText(r, c); };
    // The listing gives the cell, its type and its value, with n for a number and s for a text. A1
    // has turned from the text x into the number of the first die.
    EXPECT_EQ(openpyxl_test::Dump(folder, path), "[Sheet]\n"
                                                 "A1 n " +
                                                     cell(1, 1) + "\nB1 n " + cell(1, 2) +
                                                     "\n"
                                                     "A2 n " +
                                                     cell(2, 1) + "\nB2 n " + cell(2, 2) +
                                                     "\n"
                                                     "D2 s Вывод\n"
                                                     "[Ответы]\n"
                                                     "A1 n 42\n");
}

} // namespace
