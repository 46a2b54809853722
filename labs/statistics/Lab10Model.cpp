/*
 * Turns the text file that a lab file names into three sorted lists of counts and the rows that
 * show them. Load reads the file as text or as raw bytes, stores it and calls AnalyzeText, which
 * counts with the current settings; later changes of text or options count again, while a change
 * of order only sorts. The static Count works on its arguments alone, so a window can run it on
 * another thread and hand the result to Apply, which takes it only if the settings still fit.
 */
#include "Lab10Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Lab10Captions.h"
#include "LabFileReader.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <numeric>

namespace {

// The text file's native path: the lab file's folder and the name, whose
// cp1251 bytes and backslashes become the file system's.
std::string TextFilePath(const std::string& folder, const std::string& name) {
    // A folder "/labs" and the name "texts\a.txt" give "/labs/texts/a.txt"; with no folder the
    // name stays relative to the current directory.
    std::string native = Cp1251ToUtf8(name);
    std::replace(native.begin(), native.end(), '\\', '/');
    if (folder.empty()) return native;
    return folder.back() == '/' ? folder + native : folder + "/" + native;
}

} // namespace

void TLab10Model::LoadLab(const std::string& labPath) {
    Load(ReadTextLines(labPath), labPath);
}

void TLab10Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    TLabFileReader reader(lines, fileName, TFileKind::Lab, 1);
    const std::string folder = std::filesystem::path(fileName).parent_path().string();
    const std::string name = Trim(std::string(reader.Line("имя файла с текстом")));
    if (name.empty()) throw ELabError(lab10::kNoTextName);

    // Everything is read before the model changes, so a failed load keeps it.
    const std::string path = TextFilePath(folder, name);
    const TDocumentKind kind = DocumentKindOf(path);
    std::string memo, bytes;
    if (kind == TDocumentKind::Bytes)
        bytes = ReadFileBytes(path);
    else
        memo = ReadDocumentText(path, kind, Tools);

    FileTitle = lines.empty() ? std::string() : lines.front();
    Path = path;
    Bytes = kind == TDocumentKind::Bytes;
    // One of the two is empty here: text mode keeps no bytes, and in byte mode AnalyzeText fills
    // Memo from FileBytes.
    FileBytes = std::move(bytes);
    Memo = std::move(memo);
    AnalyzeText();
}

std::vector<std::string> TLab10Model::Save(const std::string&) const {
    throw EAbstractError();
}

std::string TLab10Model::CheckTask(const TLabTask&) const {
    return {};
}

std::vector<std::string> TLab10Model::LabLines(const std::string& title, const std::string& textName) {
    return {"10 " + title, textName};
}

bool TLab10Model::TextChanged(std::string text) {
    // In byte mode Memo is derived from FileBytes, so a text from outside would no longer match
    // the counts.
    if (Bytes) return false;
    Memo = std::move(text);
    AnalyzeText();
    return true;
}

void TLab10Model::SetOptions(bool distinguishCase, TTextLanguage language) {
    FoldFlag = !distinguishCase;
    Lang = language;
    AnalyzeText();
}

void TLab10Model::SetOrder(TSortOrder order) {
    SortOrder = order;
    Sort();
}

TLab10Settings TLab10Model::Settings() const {
    // The last value is TLab10Settings::Words: words are counted in text mode only.
    return {FoldFlag, Lang, SortOrder, !Bytes};
}

TLab10Counts TLab10Model::Count(const TLab10Settings& settings, std::string_view text) {
    // The settings travel with the counts, so Apply can tell later what they were made for.
    TLab10Counts counts{settings, CountText(text, settings.Fold, settings.Language, settings.Words)};
    for (auto* list : {&counts.Statistics.Symbols, &counts.Statistics.Letters, &counts.Statistics.Words})
        SortEntries(*list, settings.Order);
    return counts;
}

bool TLab10Model::Apply(std::string text, TLab10Counts counts) {
    TLab10Settings now = Settings();
    if (Bytes) return false;
    // Taking over the counted order leaves fold, language and words to decide. Counts made in
    // alphabetical order are thus accepted after a switch to frequency and sorted below, while a
    // changed language refuses them.
    now.Order = counts.Settings.Order;
    if (!(counts.Settings == now)) return false;
    Memo = std::move(text);
    Statistics = std::move(counts.Statistics);
    // Sorted from the counted order, as a change of order sorts what is there.
    if (counts.Settings.Order != SortOrder) Sort();
    return true;
}

void TLab10Model::AnalyzeText() {
    if (Bytes) {
        std::string shown = FileBytes;
        std::replace(shown.begin(), shown.end(), '\0', ' ');
        // The count reads the untouched FileBytes; only the copy for the memo has its zero bytes
        // replaced.
        Statistics = Count(FileBytes).Statistics;
        Memo = std::move(shown);
    } else {
        Statistics = Count(Memo).Statistics;
    }
}

void TLab10Model::Sort() {
    SortEntries(Statistics.Symbols, SortOrder);
    SortEntries(Statistics.Letters, SortOrder);
    SortEntries(Statistics.Words, SortOrder);
}

const std::vector<TTextEntry>& TLab10Model::Entries(TLab10Table table) const {
    switch (table) {
    case TLab10Table::Symbols:
        return Statistics.Symbols;
    case TLab10Table::Letters:
        return Statistics.Letters;
    case TLab10Table::Words:
        break;
    }
    return Statistics.Words;
}

std::uint64_t TLab10Model::Total(TLab10Table table) const {
    const auto& e = Entries(table);
    // The 64-bit start value sets the type of the sum; a plain 0 would make accumulate add in int.
    return std::accumulate(e.begin(), e.end(), std::uint64_t(0),
                           [](std::uint64_t sum, const TTextEntry& x) { return sum + x.Count; });
}

double TLab10Model::Frequency(TLab10Table table, std::size_t index) const {
    const std::uint64_t total = Total(table);
    // A total of 0 gives 0 without looking at the index; otherwise an index beyond the list throws
    // std::out_of_range.
    return total == 0 ? 0.0 : double(Entries(table).at(index).Count) / double(total);
}

std::string TLab10Model::EntryText(const TTextEntry& entry) {
    // char may be signed, and cp1251 letters from 128 on would then be negative and pass as below
    // 33. A blank gives "#32", while "!" (33) and longer entries stay as they are.
    if (entry.Text.size() == 1 && static_cast<unsigned char>(entry.Text[0]) < 33)
        return "#" + std::to_string(static_cast<unsigned char>(entry.Text[0]));
    return entry.Text;
}

std::string TLab10Model::FrequencyText(std::uint64_t count, std::uint64_t total, char sep) {
    const double value = total == 0 ? 0.0 : double(count) / double(total);
    char buffer[64];
    // to_chars ignores the locale and writes a point, which the replacement below relies on.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4).ptr;
    std::string text(buffer, end);
    std::replace(text.begin(), text.end(), '.', sep);
    // 1 of 8 gives "0,1250", six characters, and one blank in front makes seven.
    if (text.size() < 7) text.insert(0, 7 - text.size(), ' ');
    return text;
}

std::vector<std::array<std::string, 3>> TLab10Model::TableRows(TLab10Table table, char sep) const {
    const auto& entries = Entries(table);
    // Summed once for the whole table; calling Frequency for each row would add up the list every
    // time.
    const std::uint64_t total = Total(table);
    std::vector<std::array<std::string, 3>> rows;
    rows.reserve(entries.size() + 1);
    rows.push_back({Win1251(lab10::kPages[std::size_t(table)].Heading), Win1251(lab10::kCountHeading),
                    Win1251(lab10::kFrequencyHeading)});
    for (const auto& e : entries)
        rows.push_back({EntryText(e), std::to_string(e.Count), FrequencyText(e.Count, total, sep)});
    return rows;
}

std::vector<std::string> TLab10Model::ReportLines(char sep) const {
    std::vector<std::string> lines;
    for (auto table : {TLab10Table::Symbols, TLab10Table::Letters, TLab10Table::Words}) {
        lines.push_back(Win1251(lab10::kPages[std::size_t(table)].Name));
        for (const auto& row : TableRows(table, sep))
            lines.push_back(row[0] + '\t' + row[1] + '\t' + row[2]);
    }
    return lines;
}
