#pragma once
// Every caption and size of the text statistics lab's window, and its
// messages, declared once (UTF-8; the window converts them).
#include <array>

namespace lab10 {

inline constexpr const char* kCaption = "ВЛ \"Статистический анализ текстов\"";
inline constexpr int kDesignWidth = 648, kDesignHeight = 525;
inline constexpr int kPreferredWidth = 640, kPreferredHeight = 480;
// The memo and the options above the splitter; the options on the right.
inline constexpr int kTopHeight = 212, kOptionsWidth = 353;

inline constexpr const char* kParameters = " Параметры ";                       // GroupBox1
inline constexpr const char* kDistinguishCase = "Различать строчные/прописные"; // CheckBox1, checked
inline constexpr const char* kLanguage = " Язык ";                              // RadioGroup1, two columns
inline constexpr std::array<const char*, 2> kLanguages = {"русский", "английский"};  // by TTextLanguage
inline constexpr const char* kSorting = " Сортировка ";                              // GroupBox2
inline constexpr std::array<const char*, 2> kOrders = {"по алфавиту", "по частоте"}; // by TSortOrder

// The three pages, by TLab10Table; "Буквы" is shown at start.
struct TPage {
    const char* Name;    // page caption, also the table's name in a report
    const char* Heading; // first column's heading
    int GridWidth;
    std::array<int, 3> ColumnWidths;
};
inline constexpr std::array<TPage, 3> kPages = {{
    {"Символы", "Символ", 241, {64, 77, 74}},
    {"Буквы", "Буква", 241, {64, 77, 74}},
    {"Слова", "Слово", 393, {212, 77, 74}},
}};
inline constexpr int kFirstPage = 1;
inline constexpr const char* kCountHeading = "Кол-во";
inline constexpr const char* kFrequencyHeading = "Частота";

// Each page's chart: no 3-D, legend hidden, no panning, white back wall
// without fill, no grid lines, left axis line hidden; one lime bar series
// with its value marks shown.
inline constexpr const char* kChartTitle = "Частотная гистограмма";
inline constexpr const char* kSeriesTitle = "Гистограмма";
inline constexpr unsigned kSeriesColor = 0x00FF00; // lime, as blue*65536 + green*256 + red

inline constexpr const char* kNoTextName = "В файле лабораторной работы не указано имя файла с текстом";
inline constexpr const char* kWordLimit =
    "В тексте больше 65535 разных слов: в таблицу слов вошли первые 65535, новые слова дальше не "
    "учитываются, а вошедшие считаются до конца текста";

} // namespace lab10
