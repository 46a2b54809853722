#pragma once
// TLabReport: what a lab window shows as its results, as text. Tables
// (a name, a header row and the rows in display order) and labelled figures
// (a caption and the text shown), in the order the lab adds them. Texts are
// cp1251 like all model text; Render gives the UTF-8 text the holder prints.
#include <string>
#include <vector>

class TLabReport final {
public:
    struct TItem {
        bool IsTable = false;
        std::string Name; // table name or figure caption
        std::string Text; // figure text
        std::vector<std::string> Header;
        std::vector<std::vector<std::string>> Rows;
    };

    // A new table; rows are added to it through the returned item.
    TItem& AddTable(const std::string& name, std::vector<std::string> header);
    void AddFigure(const std::string& caption, const std::string& text);
    bool Empty() const { return Items.empty(); }
    const std::vector<TItem>& ItemList() const { return Items; }

    // UTF-8: a table is its name on a line, then the header and each row as
    // tab-separated cells; a figure is caption, tab, text. Every line ends
    // with "\n". Tabs and line ends inside a cell become blanks.
    std::string Render() const;

private:
    std::vector<TItem> Items;
};
