#pragma once
// Plain text out of the zipped XML documents (.docx, .odt): the main
// story's paragraphs, one line each, as a word processor copies them.
// Footnotes, comments, deleted text, text boxes and field codes are left out.
#include <string>
#include <string_view>

enum class TXmlDocument { Docx, Odt };

// Text of one XML part (word/document.xml of a .docx, content.xml of an
// .odt) in UTF-8, each paragraph followed by '\n', tabs as '\t'. Throws
// ELabError naming `name` when the XML is malformed.
std::string XmlDocumentText(std::string_view xml, TXmlDocument kind, const std::string& name = {});

// Opens the archive at `path`, streams its main part through the reader
// above. Throws ELabError when the archive does not open or has no such part.
std::string ZippedDocumentText(const std::string& path, TXmlDocument kind);
