#pragma once
// The prefix and suffix table of the readers of outside text: every prefix
// and every suffix of a good input (the empty text and the whole text among
// them) must read or fail with the reader's own error, never crash or hang.
#include <string>

// Calls read(part) for each prefix and each suffix of text.
template <class TRead> void ForEachPrefixAndSuffix(const std::string& text, TRead read) {
    for (std::size_t n = 0; n <= text.size(); ++n) {
        read(text.substr(0, n));
        read(text.substr(n));
    }
}
