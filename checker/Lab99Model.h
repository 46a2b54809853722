#pragma once
// The help-page search of lab 99: every ".htm" file below a root folder
// whose text holds a search text, letters compared without regard to case
// (Latin and Cyrillic, in cp1251).
#include <functional>
#include <string>
#include <vector>

class TLab99Model final {
public:
    // Called after each file and after each folder entry, so that a window
    // can process its pending events during a long walk.
    std::function<void()> OnStep;

    // The folder above the lab file's folder, with a trailing separator; the
    // empty text (the current folder) for a lab file without a folder part.
    // Paths are native file-system paths.
    static std::string SearchRoot(const std::string& labFileName);

    // Paths (root + relative path, native) of the matching pages, depth
    // first: a folder's pages in name order, then its sub-folders in name
    // order. Folders whose names begin with "." are not entered; a link to a
    // folder is entered only when it leads to a folder inside the root that
    // the walk has not visited yet; a link to a page is read only when the
    // page lies inside the root. Pages are read in blocks, so a page of any
    // size takes little memory. An empty search text finds nothing.
    // Throws ELabError when a page cannot be read or a search is already
    // running.
    std::vector<std::string> Search(const std::string& root, const std::string& cp1251Text);

    // Search's result as the check operation returns it: each path in cp1251
    // followed by CR LF.
    std::string SearchText(const std::string& root, const std::string& cp1251Text);

private:
    bool Running = false;
};
