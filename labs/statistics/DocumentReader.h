#pragma once
// The text of a file for the text statistics lab, chosen by the file name's
// extension: plain text (cp1251, or UTF-8 / UTF-16 recognised and
// converted), documents (.rtf and .doc through catdoc, .docx and .odt from
// their zipped XML), or any other file as raw bytes.
#include <string>
#include <string_view>

enum class TDocumentKind { PlainText, Rtf, Doc, Docx, Odt, Bytes };

// By the extension, in any case: ".txt", ".rtf", ".doc", ".docx", ".odt";
// every other name (none at all too) is read byte by byte.
TDocumentKind DocumentKindOf(const std::string& path);

// The outside programs and their time limit; tests point them elsewhere.
struct TDocumentTools {
    std::string Catdoc = "catdoc";
    int TimeoutMs = 20000;
};

// A plain text file's bytes as cp1251: a UTF-8 byte-order mark, or bytes
// that are valid UTF-8 with at least one non-ASCII character, mean UTF-8; a
// UTF-16 byte-order mark means UTF-16. Anything else is cp1251 already.
// Characters without a cp1251 byte become '?'.
std::string PlainTextToCp1251(std::string_view bytes);
bool IsUtf8Text(std::string_view bytes);

// Text as a memo holds it: every line (LF, CR LF and a lone CR all end one)
// followed by CR LF; an empty text stays empty.
std::string MemoLines(std::string_view text);

// The text of a document of kind PlainText, Rtf, Doc, Docx or Odt, in
// cp1251 with lines ended by CR LF. Throws ELabError with a Russian message
// when the file does not open, the document does not read, or the program
// that reads it is missing or does not finish in time.
std::string ReadDocumentText(const std::string& path, TDocumentKind kind, const TDocumentTools& tools = {});
