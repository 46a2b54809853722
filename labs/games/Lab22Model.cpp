/*
 * Reads the dice from the lab file, pairs the player's die with the computer's, and rolls and
 * scores games. Load splits the text into words that remember their line, checks them while
 * filling a local list of dice, and replaces the model's state only when everything has passed. A
 * game is a Roll, which stores how both dice lie, followed by ScoreRoll, which compares the tops
 * of that stored roll; repeated rolls before scoring simply replace it.
 */
#include "Lab22Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "TextHelpers.h"

#include <cstddef>

namespace {

// Messages of the lab file reader.
namespace msg {
constexpr const char* Line = "Строка ";
constexpr const char* FileEnded = "Файл закончился раньше времени: ";
constexpr const char* FileEndedTail = "закончился раньше времени: ";
constexpr const char* NoCount = "нет числа кубиков";
constexpr const char* CountNotNumber = ": число кубиков «";
constexpr const char* NotNumberTail = "» не является целым числом";
constexpr const char* CountOutOfRange = ": кубиков должно быть 2 или 3, а указано ";
constexpr const char* Face = ": грань ";
constexpr const char* OfDie = " кубика ";
constexpr const char* FaceOutOfRange = ", а должно быть от 0 до 255";
constexpr const char* WrongFaceCount = ": у кубика ";
constexpr const char* WrongFaceCountMid = " указано ";
constexpr const char* WrongFaceCountTail = ", а их должно быть 6";
constexpr const char* AfterLine = "(после строки ";
constexpr const char* NoFaces = "нет граней кубика ";
constexpr const char* FewFaces = "у кубика ";
constexpr const char* Extra = ": лишнее значение «";
constexpr const char* ExtraTail = "»: у каждого кубика 6 граней, а кубиков ";
} // namespace msg

// Indexed by die number minus 1, so it needs at least kMaxDice entries.
constexpr std::array<TColor, 3> kDieColors = {clr::Red, clr::Blue, clr::Lime};

// A blank-separated word of the file and its line, counted from 1.
struct TWord {
    std::size_t Line = 0;
    std::string Text;
};

std::vector<TWord> Words(const std::vector<std::string>& lines) {
    std::vector<TWord> words;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        std::string rest = lines[n];
        // Tabs and other control characters become blanks. The cast matters where char is signed:
        // Cyrillic bytes would be negative there and would be wiped out as well.
        for (char& c : rest)
            if (static_cast<unsigned char>(c) <= 32) c = ' ';
        while (!Trim(rest).empty())
            words.push_back({n + 1, SplitToken(rest, ' ')});
    }
    return words;
}

// " (после строки n)", or nothing for an empty file.
std::string AfterLine(std::size_t n) {
    return n == 0 ? std::string() : std::string(" ") + msg::AfterLine + std::to_string(n) + ")";
}

// How a message names the place: "Строка n" and "Файл закончился …", or
// with the file's name "Файл «name», строка n" and "Файл «name» закончился …".
struct TWhere {
    // Empty when the caller gave no file name, which selects the shorter wording.
    std::string File;
    std::string Line(std::size_t line) const {
        return (File.empty() ? std::string(msg::Line) : "Файл «" + File + "», строка ") +
               std::to_string(line);
    }
    std::string Ended() const {
        return File.empty() ? std::string(msg::FileEnded) : "Файл «" + File + "» " + msg::FileEndedTail;
    }
};

// "5 граней", "1 грань", "2 грани".
std::string Faces(std::size_t n) {
    // Russian plural: the last digit decides, except for 11 to 14. So 21 takes "грань" and 3 takes
    // "грани", but 11 and 12 take "граней".
    const std::size_t tens = n % 100, ones = n % 10;
    const char* word = "граней";
    if (tens < 11 || tens > 14) {
        if (ones == 1)
            word = "грань";
        else if (ones >= 2 && ones <= 4)
            word = "грани";
    }
    return std::to_string(n) + " " + word;
}

// The first line among the dice's `need` values whose values cannot be whole
// dice: a die written on its own line with the wrong number of faces. 0 when
// there is none. Lines beyond the dice, or holding words, are extra text.
std::size_t LineWithBrokenDie(const std::vector<TWord>& values, std::size_t need, std::size_t& count,
                              std::size_t& firstIndex) {
    for (std::size_t i = 0; i < values.size() && i < need;) {
        // Values i to j - 1 stand on one line, and the search moves on by whole lines.
        std::size_t j = i;
        bool numbers = true;
        long long v = 0;
        for (; j < values.size() && values[j].Line == values[i].Line; ++j)
            numbers = numbers && TryStrToInt(values[j].Text, v);
        // A line with 12 values passes, as it can hold two whole dice. With lines of 6 and 5
        // values the second is reported with count 5 and firstIndex 6, which the caller turns into
        // die 2.
        if (numbers && (j - i) % 6 != 0) {
            count = j - i;
            firstIndex = i;
            return values[i].Line;
        }
        i = j;
    }
    return 0;
}

} // namespace

TLab22Model::TLab22Model() {
    // Dice 1 and 2 exist from the start because PlayerK and ComputerK already point at them, and
    // the view can ask for them before a file is loaded.
    for (int k = 0; k < kMinDice; ++k)
        Dice.emplace_back(std::array<std::uint8_t, 6>{}, kDieColors[std::size_t(k)]);
}

void TLab22Model::LoadLines(const std::vector<std::string>& lines) {
    Load(lines, {});
}

void TLab22Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    const TWhere where{fileName};
    const std::vector<TWord> words = Words(lines);
    if (words.empty()) throw ELabError(where.Ended() + msg::NoCount + AfterLine(lines.size()));

    long long count = 0;
    if (!TryStrToInt(words[0].Text, count))
        throw ELabError(where.Line(words[0].Line) + msg::CountNotNumber + Cp1251ToUtf8(words[0].Text) +
                        msg::NotNumberTail);
    // Must come before the loop below: it keeps `need` at 12 or 18 and the index into kDieColors
    // within its three entries.
    if (count < kMinDice || count > kMaxDice)
        throw ELabError(where.Line(words[0].Line) + msg::CountOutOfRange + std::to_string(count));

    const std::vector<TWord> values(words.begin() + 1, words.end());
    const std::size_t need = std::size_t(count) * 6;
    std::vector<TzyCube> dice;
    for (std::size_t i = 0; i < need && i < values.size(); ++i) {
        // Every sixth value begins a die: value index 7 is face 2 of die 2.
        if (i % 6 == 0) dice.emplace_back(std::array<std::uint8_t, 6>{}, kDieColors[i / 6]);
        const TWord& w = values[i];
        const std::string what = where.Line(w.Line) + msg::Face + std::to_string(i % 6 + 1) + msg::OfDie +
                                 std::to_string(i / 6 + 1) + " — ";
        long long v = 0;
        if (!TryStrToInt(w.Text, v)) throw ELabError(what + "«" + Cp1251ToUtf8(w.Text) + msg::NotNumberTail);
        if (v < 0 || v > 255) throw ELabError(what + std::to_string(v) + msg::FaceOutOfRange);
        dice.back().Faces[i % 6] = std::uint8_t(v);
    }
    // By now the faces present have been parsed, so only their number can be wrong. The line check
    // goes first because the total alone may blame the wrong die: lines of 5 and 6 faces make 11
    // values, which would look like die 2 lacking one.
    if (values.size() != need) {
        std::size_t lineCount = 0, first = 0;
        if (const std::size_t line = LineWithBrokenDie(values, need, lineCount, first))
            throw ELabError(where.Line(line) + msg::WrongFaceCount + std::to_string(first / 6 + 1) +
                            msg::WrongFaceCountMid + Faces(lineCount) + msg::WrongFaceCountTail);
        if (values.size() < need) {
            // The die at which the values ran out: 8 values give die 2 with 2 faces, 12 values of
            // three dice give die 3 with none.
            const std::size_t die = values.size() / 6 + 1, have = values.size() % 6;
            throw ELabError(where.Ended() +
                            (have == 0
                                 ? msg::NoFaces + std::to_string(die)
                                 : msg::FewFaces + std::to_string(die) + " только " + Faces(have) + " из 6") +
                            AfterLine(lines.size()));
        }
        const TWord& extra = values[need];
        throw ELabError(where.Line(extra.Line) + msg::Extra + Cp1251ToUtf8(extra.Text) + msg::ExtraTail +
                        std::to_string(count));
    }

    // Nothing below throws a reading error, so a bad file leaves the former game untouched.
    Dice = std::move(dice);
    PlayerK = 1;
    // Needs the new Dice, since DieCount() reads their number.
    ComputerK = ComputerDieFor(1, DieCount());
    PlayerLies = ComputerLies = TCubeOrientation{};
    Score.Reset();
}

std::vector<std::string> TLab22Model::SaveLines(const std::string& header) const {
    std::vector<std::string> lines = {header, std::to_string(DieCount())};
    for (const TzyCube& die : Dice) {
        std::string line;
        // to_string takes the byte as an int, so 65 is written as digits and not as a letter.
        for (std::uint8_t v : die.Faces)
            line += (line.empty() ? "" : " ") + std::to_string(v);
        lines.push_back(line);
    }
    return lines;
}

void TLab22Model::ChooseDie(int k) {
    // A number outside the dice keeps the present pair.
    if (k < 1 || k > DieCount()) return;
    PlayerK = k;
    ComputerK = ComputerDieFor(k, DieCount());
}

int TLab22Model::ChoiceDieAt(int x, int boxWidth, int count) {
    for (int k = 1; k <= count; ++k) {
        // The left edge of die k's net in the box: the centred picture's edge plus 10. With a box
        // of 800 and three dice, die 1 has c = 70 and answers to x from 61 to 259, die 2 has c =
        // 310; the gap between them gives 0.
        const int c = 240 * (k - 1) + (boxWidth - count * 240 + 60) / 2;
        if (x > c - 10 && x < c + 190) return k;
    }
    return 0;
}

void TLab22Model::Roll() {
    // The player's draws come first; swapping the two lines would change the games that a given
    // generator state produces.
    PlayerLies = TzyCube::Roll();
    ComputerLies = TzyCube::Roll();
}

void TLab22Model::ScoreRoll() {
    // Strictly greater, so 4 against 4 counts as a game the player lost.
    Score.AddGame(PlayerTop() > ComputerTop());
}

void TLab22Model::PlayComputerGame() {
    Roll();
    ScoreRoll();
}

void TLab22Model::RunGames(int n) {
    // The games add to the present score; n of zero or less plays none.
    for (int i = 0; i < n; ++i)
        PlayComputerGame();
}
