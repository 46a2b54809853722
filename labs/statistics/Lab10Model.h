#pragma once
// TLab10Model: the text statistics lab. It counts how often every symbol,
// every letter and every word occurs in a text and keeps the three lists in
// the order the learner chose. The text comes from the file that the lab
// file names: plain text and documents are read as text (which the learner
// may edit), any other file byte by byte.
//
// Lab file: line 1 the code and title, line 2 the text file's name relative
// to the lab file's folder. The lab saves nothing of its own and judges no
// task. The model has the one lab shape (TLabModel).
#include "DocumentReader.h"
#include "LabModel.h"
#include "TextStatistics.h"

#include <array>
#include <string>
#include <vector>

enum class TLab10Table { Symbols, Letters, Words };

// What a count depends on, copied out of the model so that another thread
// counts without touching it.
struct TLab10Settings {
    bool Fold = false;
    TTextLanguage Language = TTextLanguage::Russian;
    TSortOrder Order = TSortOrder::Alphabet;
    bool Words = true; // false in byte mode
    bool operator==(const TLab10Settings&) const = default;
};

// The counts of one text, sorted in the settings' order.
struct TLab10Counts {
    TLab10Settings Settings;
    TTextStatistics Statistics;
};

class TLab10Model final {
public:
    // Reads the lab file's lines, then the text file they name (beside the
    // lab file `fileName`, a native path that messages name too), and
    // analyses it. Throws ELabError; the model is then unchanged.
    void Load(const std::vector<std::string>& lines, const std::string& fileName);
    // The same from the lab file at `labPath`.
    void LoadLab(const std::string& labPath);
    // The lab saves nothing: throws EAbstractError.
    std::vector<std::string> Save(const std::string& titleLine) const;
    // The first line as the last Load read it.
    const std::string& Title() const { return FileTitle; }
    // The lab knows no task kind: the empty verdict.
    std::string CheckTask(const TLabTask& task) const;
    // The lines of a lab file that names `textName` (cp1251).
    static std::vector<std::string> LabLines(const std::string& title, const std::string& textName);

    // The memo's text changed (Memo1Change): in text mode the new text is
    // analysed; in byte mode nothing happens. True when it was analysed.
    bool TextChanged(std::string text);
    // The options changed (CheckBox1Click, the language's click): letters
    // are folded when case is not told apart; the text is analysed anew.
    void SetOptions(bool distinguishCase, TTextLanguage language);
    // The order changed (ComboBox2Change): the lists are sorted from the
    // order they have, so ties keep it.
    void SetOrder(TSortOrder order);
    // Counts the text (text mode) or the file's bytes (byte mode) anew and
    // sorts the lists; in byte mode the memo text is made anew as well.
    void AnalyzeText();

    // For a window that counts away from its event loop: the settings now,
    // the counts of a text with given settings (any thread), and taking in
    // the counts of an edited text (TextChanged without the counting). Apply
    // refuses (false, nothing changes) in byte mode and when the options
    // changed since the settings were taken; a changed order is sorted in.
    TLab10Settings Settings() const;
    static TLab10Counts Count(const TLab10Settings& settings, std::string_view text);
    TLab10Counts Count(std::string_view text) const { return Count(Settings(), text); }
    bool Apply(std::string text, TLab10Counts counts);

    // Text mode: the analysed text. Byte mode: the file's bytes with every
    // zero byte as a blank, what the memo shows.
    const std::string& MemoText() const { return Memo; }
    bool ByteMode() const { return Bytes; }
    bool Fold() const { return FoldFlag; }
    bool DistinguishCase() const { return !FoldFlag; }
    TTextLanguage Language() const { return Lang; }
    TSortOrder Order() const { return SortOrder; }
    // Native path of the text file (empty before a load).
    const std::string& TextPath() const { return Path; }

    const std::vector<TTextEntry>& Entries(TLab10Table table) const;
    // Sum of the counts of one list.
    std::uint64_t Total(TLab10Table table) const;
    // count / total, 0 for an empty list.
    double Frequency(TLab10Table table, std::size_t index) const;
    // A new word was left out because the list held 65535 words.
    bool WordLimitReached() const { return Statistics.WordLimitReached; }

    // The table as shown, cp1251: row 0 the headings, then per entry its
    // text, its count, its frequency as "%7.4f" with `sep`.
    std::vector<std::array<std::string, 3>> TableRows(TLab10Table table, char sep = ',') const;
    // Symbols below 33 as "#" and the code, the rest as themselves.
    static std::string EntryText(const TTextEntry& entry);
    // count / total in 7 characters with 4 decimals, right-aligned.
    static std::string FrequencyText(std::uint64_t count, std::uint64_t total, char sep);
    // The three tables in the displayed order, each its page name on a line
    // and then its rows with tab-separated cells (cp1251).
    std::vector<std::string> ReportLines(char sep = ',') const;

    // The programs that read .rtf and .doc documents.
    TDocumentTools Tools;

private:
    void Sort();

    std::string FileTitle;
    bool FoldFlag = false;
    TTextLanguage Lang = TTextLanguage::Russian;
    TSortOrder SortOrder = TSortOrder::Alphabet;
    bool Bytes = false;
    std::string Path;
    std::string FileBytes; // byte mode: the file as read
    std::string Memo;
    TTextStatistics Statistics;
};
