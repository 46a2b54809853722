// The workbook writer keeps what a teacher put in the workbook it writes
// over: the books are made and read back by an independent library.
#include "Workbook.h"

#include "Cp1251.h"
#include "Errors.h"
#include "OpenpyxlReader.h"
#include "TestFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A teacher's book: the first sheet with cells where the lab writes and
// beyond, and a second sheet.
const char* const kTeacherBook = "import sys, openpyxl\n"
                                 "book = openpyxl.Workbook()\n"
                                 "first = book.active\n"
                                 "first.title = 'Опыты'\n"
                                 "first['A1'] = 'старое'\n"
                                 "first['A2'] = 3\n"
                                 "first['E1'] = 'Итог'\n"
                                 "first['E2'] = 0.25\n"
                                 "notes = book.create_sheet('Заметки')\n"
                                 "notes['B3'] = 'Класс 7Б'\n"
                                 "notes['C4'] = -12.5\n"
                                 "book.save(sys.argv[1])\n";

// The same kind of book as a spreadsheet program may write it: inline
// strings, a shared string with runs and a reading, a cell without its
// reference, a formula with its last value.
const char* const kHandMadeBook =
    "import sys, zipfile\n"
    "parts = {\n"
    " '[Content_Types].xml': '<?xml version=\"1.0\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>',\n"
    " 'xl/workbook.xml': '<?xml version=\"1.0\"?><workbook "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId7\"/><sheet name=\"Второй\" sheetId=\"2\" r:id=\"rId8\"/>"
    "</sheets></workbook>',\n"
    " 'xl/_rels/workbook.xml.rels': '<?xml version=\"1.0\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId7\" Target=\"worksheets/a.xml\" Type=\"w\"/>"
    "<Relationship Id=\"rId8\" Target=\"/xl/worksheets/b.xml\" Type=\"w\"/></Relationships>',\n"
    " 'xl/sharedStrings.xml': '<?xml version=\"1.0\"?><sst "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>ноль</t></si><si><r><t>од</t></r><r><t>ин</t></r><rPh><t>x</t></rPh></si></sst>',\n"
    " 'xl/worksheets/a.xml': '<?xml version=\"1.0\"?><worksheet "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c t=\"inlineStr\"><is><t>рядом</t></is></c>"
    "<c r=\"F1\" s=\"3\"/></row>"
    "<row r=\"7\"><c r=\"C7\" t=\"str\"><f>A1&amp;\"!\"</f><v>один!</v></c><c r=\"D7\"><v>1e-3</v></c></row>"
    "</sheetData></worksheet>',\n"
    " 'xl/worksheets/b.xml': '<?xml version=\"1.0\"?><worksheet "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"2\"><c r=\"AB2\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>',\n"
    "}\n"
    "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
    "    for name, text in parts.items(): z.writestr(name, text)\n";

// Gives each test a folder of its own and runs it only where openpyxl can be used, since the books
// are made and dumped by Python scripts.
class WorkbookKeeps : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running at all, so the tests need no check of
        // their own.
        if (!openpyxl_test::Available()) GTEST_SKIP() << "python3-openpyxl is missing: run scripts/bootstrap";
    }
    TTestFolder Folder;
};

// The lab's cells go over the first sheet; every other cell and sheet stays,
// whether the book was opened first or saved straight over the file.
TEST_F(WorkbookKeeps, TheTeachersSheetsAndCells) {
    const std::string path = Folder.File("опыт.xlsx");
    for (const bool openFirst : {true, false}) {
        SCOPED_TRACE(openFirst ? "opened" : "saved over");
        // The book is written anew on each pass; otherwise the second pass would start from the
        // cells the first one saved.
        openpyxl_test::Run(Folder, kTeacherBook, path);
        TWorkbook book;
        if (openFirst) {
            book.Open(path);
            // Cells are addressed by row, then column, both from one, so (2, 5) is E2. Text comes
            // back in Windows-1251, and a number as text with a decimal point.
            EXPECT_EQ(book.CellText(1, 1), Win1251("старое"));
            EXPECT_EQ(book.CellText(2, 5), "0.25");
            // The sheet the lab writes on is not counted, which leaves one of the book's two.
            ASSERT_EQ(book.OtherSheets().size(), 1u);
        }
        book.SetCell(1, 1, Win1251("Орёл"));
        book.SetNumber(1, 2, 6);
        book.Save(path);
        // The dump has a line for each filled cell with its type, s for text and n for a number.
        // Only A1 is replaced and B1 added; A2, E1, E2 and the whole second sheet must come
        // through unchanged.
        EXPECT_EQ(openpyxl_test::Dump(Folder, path), "[Опыты]\n"
                                                     "A1 s Орёл\n"
                                                     "B1 n 6\n"
                                                     "E1 s Итог\n"
                                                     "A2 n 3\n"
                                                     "E2 n 0.25\n"
                                                     "[Заметки]\n"
                                                     "B3 s Класс 7Б\n"
                                                     "C4 n -12.5\n");
    }
}

// Follows each oddity of the book to the dump. A1 points at shared string 1, whose runs "од" and
// "ин" join to "один" while the reading "x" is left out. The cell without a reference comes after
// A1 and so is B1. F1 has a style but no value and gives no line. The formula in C7 is kept as its
// last value, and 1e-3 reads as 0.001. The sheets are found through relationships, one with a
// relative target and one with a target from the root of the archive.
TEST_F(WorkbookKeeps, InlineAndSharedStringsAsAProgramWritesThem) {
    const std::string path = Folder.File("hand.xlsx");
    openpyxl_test::Run(Folder, kHandMadeBook, path);
    TWorkbook book;
    book.Open(path);
    // The count is the number of the last row, not of the rows stored: the sheet holds only rows 1
    // and 7.
    EXPECT_EQ(book.RowCount(), 7);
    // Row 2 does not exist in the file and lies between two stored rows, so saving has to add it
    // without losing either.
    book.SetNumber(2, 1, 1);
    book.Save(path);
    EXPECT_EQ(openpyxl_test::Dump(Folder, path), "[Лист1]\n"
                                                 "A1 s один\n"
                                                 "B1 s рядом\n"
                                                 "A2 n 1\n"
                                                 "C7 s один!\n"
                                                 "D7 n 0.001\n"
                                                 "[Второй]\n"
                                                 "AB2 s ноль\n");
}

// A missing file starts a new book; a file that is not a workbook is left
// as it was, with a message saying why.
TEST_F(WorkbookKeeps, NewBookAndAFileThatIsNoBook) {
    const std::string path = Folder.File("new.xlsx");
    TWorkbook book;
    // Nothing is opened here, and Save finds no file at the path, so the book gets a single sheet
    // with the default name.
    book.SetNumber(1, 1, 2);
    book.Save(path);
    EXPECT_EQ(openpyxl_test::Dump(Folder, path), "[Лист1]\nA1 n 2\n");

    // A case with Bytes has them written as its file; the others have the file built by a script.
    // Reason is a piece of text that the error message must contain.
    struct TCase {
        const char* Name;
        std::string Bytes;
        const char* Reason;
    };
    const TCase cases[] = {
        {"text", "not a workbook\n", "это не архив"},
        {"zip of other parts", "", "xl/workbook.xml"},
        {"broken sheet", "", "строка"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string bad = Folder.File(std::string(c.Name) + ".xlsx");
        if (!c.Bytes.empty()) {
            WriteFileBytes(bad, c.Bytes);
        } else {
            // The script is chosen by comparing Name, so a case renamed in the table has to be
            // renamed here too, or it would get the broken sheet instead. That script copies a
            // real book and replaces only its worksheets with an unclosed tag, so the archive and
            // the workbook part still read.
            const bool other = std::string(c.Name) == "zip of other parts";
            openpyxl_test::Run(
                Folder,
                other ? "import sys, zipfile\n"
                        "with zipfile.ZipFile(sys.argv[1], 'w') as z: z.writestr('a.txt', 'x')\n"
                      : "import sys, openpyxl, zipfile\n"
                        "openpyxl.Workbook().save(sys.argv[1] + '.tmp')\n"
                        "src = zipfile.ZipFile(sys.argv[1] + '.tmp')\n"
                        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                        "    for i in src.infolist():\n"
                        "        data = src.read(i.filename)\n"
                        "        if i.filename.startswith('xl/worksheets/'): data = b'<worksheet>'\n"
                        "        z.writestr(i, data)\n",
                bad);
        }
        // Taken before both attempts, so that a change made by either shows in the comparison at
        // the end.
        const std::string before = ReadFileBytes(bad);
        // With openFirst the error may come from Open already. Without it, Save itself has to read
        // the file it is about to replace and refuse.
        for (const bool openFirst : {true, false}) {
            try {
                TWorkbook other;
                if (openFirst) other.Open(bad);
                other.SetNumber(1, 1, 1);
                other.Save(bad);
                // Reached only when nothing was thrown. The failure does not end the test, so the
                // remaining cases still run.
                ADD_FAILURE() << "a file that is no workbook was written over";
            } catch (const ELabError& e) {
                // The message needs both parts: that the file does not read as a book, and the
                // reason of this case.
                const std::string what = e.what();
                EXPECT_NE(what.find("не читается как книга"), std::string::npos) << what;
                EXPECT_NE(what.find(c.Reason), std::string::npos) << what;
            }
        }
        EXPECT_EQ(ReadFileBytes(bad), before);
    }
}

} // namespace
