#include "Workbook.h"

#include "Cp1251.h"
#include "Errors.h"

#include "TextFile.h"

#include <cerrno>
#include <cstdio>

#if __has_include(<xlsxwriter.h>)
#include <xlsxwriter.h>
#define LABPLAYER_HAS_XLSXWRITER 1
#endif

void TWorkbook::SetCell(int row, int col, const std::string& cp1251Text) {
    if (row < 1 || col < 1) return;
    Cells[{row, col}] = cp1251Text;
}

void TWorkbook::SetNumber(int row, int col, double value) {
    if (row < 1 || col < 1) return;
    Cells[{row, col}] = value;
}

std::string TWorkbook::CellText(int row, int col) const {
    const auto it = Cells.find({row, col});
    if (it == Cells.end()) return {};
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(it->second));
    return buf;
}

int TWorkbook::RowCount() const {
    return Cells.empty() ? 0 : Cells.rbegin()->first.first;
}

std::string TWorkbook::ExportName(const std::string& path) {
    if (path.size() < 3) return path + ".xlsx";
    return path.substr(0, path.size() - 3) + "xlsx";
}

void TWorkbook::Save(const std::string& path, const std::string& sheetName) const {
#ifdef LABPLAYER_HAS_XLSXWRITER
    WriteFileSafely(path, [&](const std::string& tmp) {
        const auto failed = [&](const std::string& reason) {
            return ELabError("Не удалось записать книгу «" + path + "»: " + reason);
        };
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE;
        lxw_workbook* book = workbook_new_opt(tmp.c_str(), &options);
        if (!book) throw failed(SystemErrorText(errno));
        lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.c_str());
        if (!sheet) {
            workbook_close(book);
            throw failed("недопустимое имя листа");
        }
        for (const auto& [pos, cell] : Cells) {
            const auto r = lxw_row_t(pos.first - 1);
            const auto c = lxw_col_t(pos.second - 1);
            if (const auto* s = std::get_if<std::string>(&cell))
                worksheet_write_string(sheet, r, c, Cp1251ToUtf8(*s).c_str(), nullptr);
            else
                worksheet_write_number(sheet, r, c, std::get<double>(cell), nullptr);
        }
        errno = 0;
        if (workbook_close(book) != LXW_NO_ERROR) throw failed(SystemErrorText(errno ? errno : EIO));
    });
#else
    (void)sheetName;
    throw ELabError("Не удалось записать книгу «" + path + "»: программа собрана без libxlsxwriter");
#endif
}
