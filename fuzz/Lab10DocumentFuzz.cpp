// The text statistics lab's readers of outside text over arbitrary bytes:
// the XML text of .docx and .odt documents, plain text recognition and its
// memo lines, and the counting itself. The first byte chooses the reader.
// Nothing may crash, hang or read out of bounds; the XML readers may only
// fail with ELabError, and the documented invariants hold.
#include "DocumentReader.h"
#include "DocumentXml.h"
#include "Errors.h"
#include "TextStatistics.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// Every line ends with CR LF and no CR or LF stands alone.
void CheckMemoLines(const std::string& text) {
    const std::string lines = MemoLines(text);
    Require(text.empty() == lines.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\r') Require(i + 1 < lines.size() && lines[i + 1] == '\n');
        if (lines[i] == '\n') Require(i > 0 && lines[i - 1] == '\r');
    }
    Require(lines.empty() || lines.ends_with("\r\n"));
}

void CheckCounts(std::string_view text, unsigned char knob) {
    const auto language = knob & 1 ? TTextLanguage::English : TTextLanguage::Russian;
    const TTextStatistics s = CountText(text, knob & 2, language, true);
    std::uint64_t symbols = 0, letters = 0, inWords = 0;
    for (const auto& e : s.Symbols)
        symbols += e.Count;
    for (const auto& e : s.Letters)
        letters += e.Count;
    for (const auto& e : s.Words) {
        Require(!e.Text.empty() && e.Count > 0);
        inWords += e.Count * e.Text.size();
    }
    Require(symbols == text.size());
    // Without a word limit every letter is in exactly one word.
    if (!s.WordLimitReached) Require(inWords == letters);
    Require(s.Words.size() <= kMaxDistinctWords);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned char choice = data[0];
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (choice % 4) {
    case 0:
    case 1:
        try {
            const std::string text =
                XmlDocumentText(input, choice % 4 ? TXmlDocument::Odt : TXmlDocument::Docx);
            CheckMemoLines(text);
        } catch (const ELabError&) {
        }
        break;
    case 2: {
        const std::string text = PlainTextToCp1251(input);
        Require(text.size() <= input.size());
        CheckMemoLines(text);
        break;
    }
    default:
        CheckCounts(input, choice >> 2);
        break;
    }
    return 0;
}
