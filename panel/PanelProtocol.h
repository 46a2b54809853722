#pragma once
// The panel's line protocol, both ends: the lines the client sends, the
// replies it reads, the server's reading of a request line, line assembly
// across packets, the file-name rule and the size limits. Lines are cp1251
// bytes ending in CR LF on the wire; here they are kept without the CR LF.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace panel {

// Longest line either end accepts (without CR LF).
constexpr std::size_t kMaxLine = 65536;
// Largest file the client fetches and the server stores by default.
constexpr std::int64_t kMaxFileSize = 16 * 1024 * 1024;
// Files move in blocks of this many bytes.
constexpr std::size_t kBlockSize = 1024;
// Every wait of the client, in seconds.
constexpr int kTimeoutSeconds = 10;
// Most values in one row.
constexpr std::size_t kMaxValues = 1000;
// Longest file name.
constexpr std::size_t kMaxFileName = 255;

// Received bytes not yet returned as lines. A line is the text before the
// first CR LF; raw bytes (a file) may be taken from the front as well.
class TLineBuffer final {
public:
    explicit TLineBuffer(std::size_t maxLine = kMaxLine) : MaxLine(maxLine) {}
    void Append(std::string_view bytes);
    // The next whole line without its CR LF, removed from the buffer.
    std::optional<std::string> NextLine();
    // True once NextLine met a line longer than the limit (whole or still
    // without its CR LF); the buffer then returns no more lines.
    bool Overflow() const { return Over; }
    // At most `max` bytes from the front.
    std::string TakeBytes(std::size_t max);
    std::size_t Size() const { return Data.size() - Start; }

private:
    void Compact();
    std::string Data;
    std::size_t Start = 0;
    std::size_t Scanned = 0; // bytes from Start known to hold no CR LF
    std::size_t MaxLine;
    bool Over = false;
};

// ---- The client's lines.
inline constexpr std::string_view kQuit = "quit";
inline constexpr std::string_view kOk = "OK";
std::string AuthLine(const std::string& user, const std::string& password);
std::string ParticipantsLine(); // PPLF
std::string TitlesLine(const std::string& panel);
std::string RightsLine(const std::string& user);
std::string RowLine(const std::string& panel, const std::string& key);
// The values, each followed by "|".
std::string StoreLine(const std::string& panel, const std::string& key,
                      const std::vector<std::string>& values);
std::string GetFileLine(const std::string& user, const std::string& password, const std::string& name);
std::string PutFileLine(const std::string& user, const std::string& password, const std::string& name);

// ---- The replies the client reads.
struct TParticipant {
    std::string Key;
    std::string Name;
    bool operator==(const TParticipant&) const = default;
};
// A reply that begins with "ERR:".
bool IsErrorReply(std::string_view reply);
// PPLF: records ended by "#", fields ended by ","; key, then the name shown.
std::vector<TParticipant> ParseParticipants(std::string_view reply);
// KPGC and KPGD: pieces ended by "|"; a last piece without "|" counts.
std::vector<std::string> ParseBarList(std::string_view reply);
// PPLG: "0" is full rights.
bool ParseFullRights(std::string_view reply);
// A file size: decimal digits, at most `max`.
std::optional<std::int64_t> ParseSize(std::string_view text, std::int64_t max = kMaxFileSize);
// "v1|v2|" and the participants' reply "key,name,#...": the server's side.
std::string JoinBarList(const std::vector<std::string>& values);
std::string JoinParticipants(const std::vector<TParticipant>& participants);

// ---- Names.
// A file name that stays inside its folder: not empty, no separator, no
// drive colon, no "..", no control byte, no comma, not too long.
bool IsSafeFileName(std::string_view name);
// A panel name, a participant key or a name that the line format carries
// without ambiguity (no CR, LF or the format's separators).
bool IsSafePanelName(std::string_view name);
bool IsSafeKey(std::string_view key);
bool IsSafeParticipantName(std::string_view name);

// ---- The server's reading of a request line.
enum class TCommand { Auth, Participants, Titles, Rights, Row, Store, GetFile, PutFile, Quit, Ok, Unknown };

struct TRequest {
    TCommand Command = TCommand::Unknown;
    std::string User;                // AUTH, PPLG, GETF, PUTF
    std::string Password;            // AUTH, GETF, PUTF
    std::string Panel;               // KPGC, KPGD, KPSD
    std::string Key;                 // KPGD, KPSD
    std::string Name;                // GETF, PUTF
    std::vector<std::string> Values; // KPSD
};
// Unknown when the line is no command or its arguments are missing.
TRequest ParseRequest(std::string_view line);

} // namespace panel
