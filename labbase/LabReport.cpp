/*
 * Collects tables and figures in call order and renders them as tab-separated UTF-8 lines.
 */
#include "LabReport.h"

#include "Cp1251.h"

namespace {
// Each separator byte becomes one blank before the conversion, so "a\r\nb" gives "a", two blanks
// and "b", and a cell cannot split its row.
std::string Cell(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return Cp1251ToUtf8(s);
}

void AddRow(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += '\t';
        out += Cell(cells[i]);
    }
    out += '\n';
}
} // namespace

// The reference points into the vector `Items`: fill the rows before the next AddTable or
// AddFigure, which may reallocate and leave it dangling.
TLabReport::TItem& TLabReport::AddTable(const std::string& name, std::vector<std::string> header) {
    TItem& item = Items.emplace_back();
    item.IsTable = true;
    item.Name = name;
    item.Header = std::move(header);
    return item;
}

void TLabReport::AddFigure(const std::string& caption, const std::string& text) {
    TItem& item = Items.emplace_back();
    item.Name = caption;
    item.Text = text;
}

std::string TLabReport::Render() const {
    std::string out;
    for (const auto& item : Items) {
        if (item.IsTable) {
            out += Cell(item.Name) + '\n';
            if (!item.Header.empty()) AddRow(out, item.Header);
            for (const auto& row : item.Rows)
                AddRow(out, row);
        } else {
            out += Cell(item.Name) + '\t' + Cell(item.Text) + '\n';
        }
    }
    return out;
}
