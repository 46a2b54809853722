/*
 * Turns received bytes into lines, and lines into requests or replies and back. TLineBuffer
 * collects packets and yields whole lines; the client's line builders mirror what ParseRequest
 * takes apart, and the Join functions mirror the reply parsers. Nothing is escaped when a line is
 * built, so the name checks decide what can travel in a field without being split.
 */
#include "PanelProtocol.h"

#include <algorithm>

namespace panel {

// ---- TLineBuffer

void TLineBuffer::Append(std::string_view bytes) {
    Data.append(bytes);
}

void TLineBuffer::Compact() {
    // Erasing only when the used front is over 4096 bytes and over half the data means that fewer
    // bytes are moved than dropped. With Start at 5000, 9000 bytes are compacted, but 12000 are
    // left alone.
    if (Start > 4096 && Start * 2 > Data.size()) {
        Data.erase(0, Start);
        Start = 0;
    }
}

std::optional<std::string> TLineBuffer::NextLine() {
    // A CR at the end of the scanned part may pair with an LF that follows.
    const std::size_t from = Start + (Scanned > 0 ? Scanned - 1 : 0);
    // Overflow is final: nothing resets it, so no later line is returned.
    if (Over) return std::nullopt;
    const std::size_t at = Data.find("\r\n", from);
    if (at == std::string::npos) {
        Scanned = Data.size() - Start;
        // An unfinished line may hold MaxLine bytes and a CR still waiting for its LF. With the
        // limit 65536, 65537 bytes may wait and 65538 are too many.
        if (Scanned > MaxLine + 1) Over = true;
        return std::nullopt;
    }
    // A line that arrived whole in one go has not met the check above, so its length is tested
    // here too.
    if (at - Start > MaxLine) {
        Over = true;
        return std::nullopt;
    }
    std::string line = Data.substr(Start, at - Start);
    Start = at + 2;
    // The count is relative to Start, which has just moved past the CR LF to unsearched bytes.
    Scanned = 0;
    if (Start == Data.size()) {
        Data.clear();
        Start = 0;
    } else {
        Compact();
    }
    return line;
}

std::string TLineBuffer::TakeBytes(std::size_t max) {
    // Gives fewer bytes than asked for when fewer are there, and an empty string from an empty
    // buffer.
    const std::size_t n = std::min(max, Size());
    std::string out = Data.substr(Start, n);
    Start += n;
    // The bytes taken leave the searched part as well; without this NextLine would start too far
    // on and could miss a CR LF.
    Scanned = Scanned > n ? Scanned - n : 0;
    if (Start == Data.size()) {
        Data.clear();
        Start = 0;
    } else {
        Compact();
    }
    return out;
}

// ---- The client's lines

std::string AuthLine(const std::string& user, const std::string& password) {
    // The reader splits at the first comma, so the user must hold none while the password may:
    // "AUTH ann,a,b" is read as ann with the password "a,b".
    return "AUTH " + user + "," + password;
}
std::string ParticipantsLine() {
    return "PPLF";
}
std::string TitlesLine(const std::string& panel) {
    return "KPGC " + panel;
}
std::string RightsLine(const std::string& user) {
    return "PPLG " + user;
}
std::string RowLine(const std::string& panel, const std::string& key) {
    return "KPGD " + panel + "," + key;
}
std::string StoreLine(const std::string& panel, const std::string& key,
                      const std::vector<std::string>& values) {
    // The values "5" and "7" for key k of panel p give "KPSD p,k,5|7|". A "|" inside a value would
    // be read as two values.
    return "KPSD " + panel + "," + key + "," + JoinBarList(values);
}
std::string GetFileLine(const std::string& user, const std::string& password, const std::string& name) {
    return "GETF " + user + "," + password + "," + name;
}
std::string PutFileLine(const std::string& user, const std::string& password, const std::string& name) {
    return "PUTF " + user + "," + password + "," + name;
}

// ---- Replies

bool IsErrorReply(std::string_view reply) {
    // On a reply shorter than four bytes substr gives what there is, and the comparison fails.
    return reply.substr(0, 4) == "ERR:";
}

namespace {
// Pieces each ended by `end`; a last piece without it counts, an empty tail
// does not.
std::vector<std::string_view> SplitEnded(std::string_view text, char end) {
    // "a|b" and "a|b|" both give a and b, "a||" gives a and an empty piece, and an empty text
    // gives none. The pieces are views into text and must not outlive it.
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t at = text.find(end, from);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(from));
            break;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return out;
}
} // namespace

std::vector<TParticipant> ParseParticipants(std::string_view reply) {
    std::vector<TParticipant> out;
    // An error reply gives an empty list, the same as a reply without participants.
    if (IsErrorReply(reply)) return out;
    for (std::string_view record : SplitEnded(reply, '#')) {
        TParticipant p;
        const std::size_t first = record.find(',');
        if (first == std::string_view::npos) {
            p.Key = std::string(record);
        } else {
            p.Key = std::string(record.substr(0, first));
            const std::size_t second = record.find(',', first + 1);
            // The name counts only if a comma closes it: "7,Ann,#" gives Ann, "7,Ann#" leaves the
            // name empty. Fields after the second comma are ignored.
            if (second != std::string_view::npos)
                p.Name = std::string(record.substr(first + 1, second - first - 1));
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<std::string> ParseBarList(std::string_view reply) {
    std::vector<std::string> out;
    if (IsErrorReply(reply)) return out;
    for (std::string_view piece : SplitEnded(reply, '|'))
        out.emplace_back(piece);
    return out;
}

bool ParseFullRights(std::string_view reply) {
    // The match is exact, so an error, an empty reply or "0" with a space all mean less than full
    // rights.
    return reply == "0";
}

std::optional<std::int64_t> ParseSize(std::string_view text, std::int64_t max) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // The length is that of the trimmed text, leading zeros included.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        // Signs, points and inner spaces are refused, so no negative size comes out.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > max) return std::nullopt;
    }
    return value;
}

std::string JoinBarList(const std::vector<std::string>& values) {
    std::string out;
    // Ending each value, the last one too, keeps empty values at the end: "a" and "" give "a||",
    // which ParseBarList reads back as two.
    for (const auto& v : values)
        out += v + "|";
    return out;
}

std::string JoinParticipants(const std::vector<TParticipant>& participants) {
    std::string out;
    // The comma before "#" closes the name; ParseParticipants would drop the name without it.
    for (const auto& p : participants)
        out += p.Key + "," + p.Name + ",#";
    return out;
}

// ---- Names

namespace {
bool HasControl(std::string_view s) {
    // The cast matters: where char is signed, cp1251 letters from 0x80 up are negative and would
    // pass for control bytes.
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}
bool HasAny(std::string_view s, std::string_view chars) {
    return s.find_first_of(chars) != std::string_view::npos;
}
} // namespace

bool IsSafeFileName(std::string_view name) {
    // The comma is refused because it separates the fields of GETF and PUTF. The test for ".."
    // covers the whole name, so "a..b" is refused too.
    return !name.empty() && name.size() <= kMaxFileName && !HasControl(name) && !HasAny(name, "/\\:,") &&
           name.find("..") == std::string_view::npos && name != ".";
}

bool IsSafePanelName(std::string_view name) {
    // Spaces are allowed, since ParseRequest splits only at the first one, after the command word.
    // A comma would end the name early in KPGD and KPSD.
    return !name.empty() && name.size() <= 1000 && !HasControl(name) && !HasAny(name, ",");
}

bool IsSafeKey(std::string_view key) {
    return !key.empty() && key.size() <= 200 && !HasControl(key) && !HasAny(key, ",#| ");
}

bool IsSafeParticipantName(std::string_view name) {
    // An empty name passes, unlike an empty key.
    return name.size() <= 200 && !HasControl(name) && !HasAny(name, ",#");
}

// ---- Requests

namespace {
struct TCommandName {
    std::string_view Word;
    TCommand Command;
};
// Words are matched exactly, case included: "quit" is a command, "QUIT" is not.
constexpr TCommandName kCommands[] = {
    {"AUTH", TCommand::Auth},    {"PPLF", TCommand::Participants}, {"KPGC", TCommand::Titles},
    {"PPLG", TCommand::Rights},  {"KPGD", TCommand::Row},          {"KPSD", TCommand::Store},
    {"GETF", TCommand::GetFile}, {"PUTF", TCommand::PutFile},      {"quit", TCommand::Quit},
    {"OK", TCommand::Ok},
};

// user,password,name: the user has no comma, nor the name; the password
// may hold commas.
bool SplitCredentials(std::string_view rest, TRequest& r, bool withName) {
    const std::size_t first = rest.find(',');
    if (first == std::string_view::npos) return false;
    r.User = std::string(rest.substr(0, first));
    std::string_view tail = rest.substr(first + 1);
    if (withName) {
        // The last comma starts the name, so commas between it and the first belong to the
        // password: "ann,a,b,x.txt" gives ann, "a,b" and x.txt.
        const std::size_t last = tail.rfind(',');
        if (last == std::string_view::npos) return false;
        r.Password = std::string(tail.substr(0, last));
        r.Name = std::string(tail.substr(last + 1));
    } else {
        r.Password = std::string(tail);
    }
    // Only the user must not be empty; an empty password or name passes here.
    return !r.User.empty();
}
} // namespace

TRequest ParseRequest(std::string_view line) {
    // Command stays Unknown until all checks have passed, yet fields may already be filled by
    // then, so a caller must look at Command first.
    TRequest r;
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    const auto known = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const TCommandName& c) { return c.Word == word; });
    if (known == std::end(kCommands)) return r;
    const TCommand command = known->Command;
    bool ok = false;
    switch (command) {
    case TCommand::Participants:
    case TCommand::Quit:
    case TCommand::Ok:
        // These take no arguments, and even a single space after the word makes the line Unknown.
        ok = space == std::string_view::npos;
        break;
    case TCommand::Auth:
        ok = SplitCredentials(rest, r, false);
        break;
    case TCommand::GetFile:
    case TCommand::PutFile:
        ok = SplitCredentials(rest, r, true);
        break;
    case TCommand::Titles:
        r.Panel = std::string(rest);
        ok = !r.Panel.empty();
        break;
    case TCommand::Rights:
        r.User = std::string(rest);
        ok = !r.User.empty();
        break;
    case TCommand::Row:
    case TCommand::Store: {
        const std::size_t first = rest.find(',');
        // Leaving the switch here keeps ok false, so the line counts as Unknown.
        if (first == std::string_view::npos) break;
        r.Panel = std::string(rest.substr(0, first));
        std::string_view tail = rest.substr(first + 1);
        if (command == TCommand::Row) {
            if (tail.find(',') != std::string_view::npos) break; // keys hold no comma
            r.Key = std::string(tail);
        } else {
            // Only the first two commas separate fields; later ones belong to the values, so
            // "p,k,1,5|2|" gives "1,5" and "2". Nothing after the second comma means no values,
            // which is accepted.
            const std::size_t second = tail.find(',');
            if (second == std::string_view::npos) break;
            r.Key = std::string(tail.substr(0, second));
            for (std::string_view v : SplitEnded(tail.substr(second + 1), '|'))
                r.Values.emplace_back(v);
        }
        ok = !r.Panel.empty() && !r.Key.empty();
        break;
    }
    case TCommand::Unknown:
        break;
    }
    if (ok) r.Command = command;
    return r;
}

} // namespace panel
