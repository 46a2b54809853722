#pragma once
// The one shape of a lab model: what the window base (TfmModelLab) needs of
// it. A lab model is plain C++ (no Qt) and satisfies TLabModel:
//
//   void Load(const std::vector<std::string>& lines, const std::string& fileName);
//       reads the lab file's lines (the first one is the title line);
//       throws ELabError with a Russian message naming `fileName` and the
//       line; what the model keeps after a failure is the lab's own rule.
//   std::vector<std::string> Save(const std::string& titleLine) const;
//       the lab file's lines, `titleLine` first.
//   const std::string& Title() const;
//       the first line as the last Load read it (cp1251), empty before.
//   std::string CheckTask(const TLabTask& task);
//       the verdict text of a task: one digit per judged item ("1" right,
//       "2" wrong), empty for a task kind the lab does not know; throws
//       ELabError when the task does not read.
//
// Texts are cp1251 bytes, messages UTF-8, paths native.
#include <functional>
#include <string>
#include <vector>

// A task as the window hands it to the model: the task file's lines and
// what some labs compare besides.
struct TLabTask {
    std::vector<std::string> Lines{}; // the task file, without line ends
    std::string FileName{};           // native path, for messages
    std::string Answer{};             // the holder's text given to CheckTask (cp1251)
    std::string LabFileName{};        // native path of the lab file
    // Runs before the lab reads values that depend on the run (a lab stops
    // its series there, or makes one more trial); the task kind is given.
    std::function<void(int kind)> Prepare{};
};

// (The meta-object compiler reads this header too and knows no concepts.)
#ifndef Q_MOC_RUN
#include <concepts>

template <class M>
concept TLabModel = requires(M& m, const M& cm, const std::vector<std::string>& lines,
                             const std::string& text, const TLabTask& task) {
    m.Load(lines, text);
    { cm.Save(text) } -> std::same_as<std::vector<std::string>>;
    { cm.Title() } -> std::convertible_to<const std::string&>;
    { m.CheckTask(task) } -> std::same_as<std::string>;
};
#endif

// The first line of every lab file: the two-digit lab code, a blank and the
// title. Split: the code is the trimmed line up to its first blank, the
// title the trimmed rest (empty without a blank).
struct TFirstLine {
    std::string Code;
    std::string Title;
};
TFirstLine SplitFirstLine(const std::string& line);
// "code title", or the code alone for an empty title.
std::string JoinFirstLine(const std::string& code, const std::string& title);
// The first line to write back for a lab shown under `caption`: the line
// as it was read (`read`) while the caption still shows it or its title and
// its code is `code`; a caption that already starts with the code and a
// blank; else the code joined to the caption.
std::string KeptFirstLine(const std::string& code, const std::string& caption, const std::string& read);
