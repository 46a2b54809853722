/*
 * Checks the text protocol and the class list reader in memory, with no socket or server. A byte
 * stream goes through the line buffer, replies and requests through their parsers, and the lines
 * built for the client are parsed again as the server would. Most tests walk a table of cases and
 * name the current one with SCOPED_TRACE, so a failure tells which row broke. Literals are UTF-8,
 * so text that must be Windows-1251 passes through Win1251 first.
 */
#include "PanelProtocol.h"
#include "ClassList.h"
#include "Cp1251.h"
#include "Errors.h"
#include "PanelMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace panel;

namespace {
// Stops at the first nullopt. An empty line is still a value, so it is collected and does not end
// the loop; an unfinished tail stays in the buffer.
std::vector<std::string> Drain(TLineBuffer& b) {
    std::vector<std::string> out;
    while (auto line = b.NextLine())
        out.push_back(*line);
    return out;
}
} // namespace

TEST(LineBuffer, TwoLinesInOnePacketComeOneByOne) {
    TLineBuffer b;
    b.Append("first\r\nsecond\r\n");
    EXPECT_EQ(b.NextLine(), "first");
    EXPECT_EQ(b.NextLine(), "second");
    EXPECT_EQ(b.NextLine(), std::nullopt);
    // Size 0 shows that the CR and LF were consumed together with their lines.
    EXPECT_EQ(b.Size(), 0u);
}

TEST(LineBuffer, AnyCutOfTheStreamGivesTheSameLines) {
    const std::string stream = "LABPANEL 1\r\nivanov,Иванов,#\r\n\r\n1,5|2|\r\ntail";
    const std::vector<std::string> expected = {"LABPANEL 1", "ivanov,Иванов,#", "", "1,5|2|"};
    // The first cut visits every position, so it also falls inside a line end: cut1 = 11 leaves
    // "LABPANEL 1\r" in the first piece and the LF for a later one. The second cut moves in steps
    // of 3 from the first, and when both are equal the middle piece is empty.
    for (std::size_t cut1 = 0; cut1 <= stream.size(); ++cut1)
        for (std::size_t cut2 = cut1; cut2 <= stream.size(); cut2 += 3) {
            SCOPED_TRACE(std::to_string(cut1) + "/" + std::to_string(cut2));
            TLineBuffer b;
            std::vector<std::string> lines;
            for (auto piece :
                 {stream.substr(0, cut1), stream.substr(cut1, cut2 - cut1), stream.substr(cut2)}) {
                b.Append(piece);
                // Draining after each piece makes the buffer keep a half line between two appends.
                for (auto& l : Drain(b))
                    lines.push_back(l);
            }
            EXPECT_EQ(lines, expected);
            // Asking for more than is there returns what is left, so the unfinished tail is still
            // readable as bytes.
            EXPECT_EQ(b.TakeBytes(100), "tail");
        }
}

TEST(LineBuffer, LineOverTheLimitOverflows) {
    struct Case {
        const char* name;
        std::string data;
        bool overflow;
    };
    // With a limit of 8, the line end does not count: 8 characters and a lone CR make 9 bytes
    // held, yet this is no overflow, because the LF may still come. Ten characters without a line
    // end overflow at once, without waiting for one.
    const std::vector<Case> cases = {
        {"exactly the limit", std::string(8, 'x') + "\r\n", false},
        {"limit and a lone CR", std::string(8, 'x') + "\r", false},
        {"one over, whole", std::string(9, 'x') + "\r\n", true},
        {"two over, unfinished", std::string(10, 'x'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLineBuffer b(8);
        b.Append(c.data);
        Drain(b);
        EXPECT_EQ(b.Overflow(), c.overflow);
    }
}

TEST(LineBuffer, RawBytesFollowALine) {
    TLineBuffer b;
    b.Append("3\r\nab");
    EXPECT_EQ(b.NextLine(), "3");
    // Three bytes are asked and two have arrived, so the caller gets "ab" and must ask again for
    // the one still due.
    EXPECT_EQ(b.TakeBytes(3), "ab");
    b.Append("c\r\nOK\r\n");
    EXPECT_EQ(b.TakeBytes(1), "c");
    // The CR LF after the raw bytes reads as an empty line, which has to be taken before the "OK"
    // behind it.
    EXPECT_EQ(b.NextLine(), "");
    EXPECT_EQ(b.NextLine(), "OK");
}

TEST(Replies, Participants) {
    struct Case {
        const char* name;
        const char* reply;
        std::vector<TParticipant> expected;
    };
    // '#' ends a record and a comma ends the name. In "k1,A#" the name has no closing comma, so it
    // is dropped and k1 gets an empty name, while k2 is still read.
    const std::vector<Case> cases = {
        {"two records", "k1,Имя 1,#k2,Имя 2,#", {{"k1", "Имя 1"}, {"k2", "Имя 2"}}},
        {"last without #", "k1,A,#k2,B,", {{"k1", "A"}, {"k2", "B"}}},
        {"no second comma: no name", "k1,A#k2,B,#", {{"k1", ""}, {"k2", "B"}}},
        {"no comma at all", "k1#", {{"k1", ""}}},
        {"empty", "", {}},
        {"error", "ERR: нет", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table holds UTF-8, but the parser hands names back in the encoding of the reply, so
        // a converted copy of the expected list is compared.
        EXPECT_EQ(ParseParticipants(Win1251(c.reply)), [&] {
            auto e = c.expected;
            for (auto& p : e)
                p.Name = Win1251(p.Name);
            return e;
        }());
    }
}

TEST(Replies, BarListsAndRights) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ParseBarList("Рост|Вес|"), (V{"Рост", "Вес"}));
    EXPECT_EQ(ParseBarList("Рост|Вес"), (V{"Рост", "Вес"}));
    // The bar ends a value and does not separate two: "|1,5||" is an empty value, "1,5" and
    // another empty value, and the last bar adds no fourth.
    EXPECT_EQ(ParseBarList("|1,5||"), (V{"", "1,5", ""}));
    EXPECT_EQ(ParseBarList(""), V{});
    // An error reply gives the same empty list as an empty reply, so the list alone cannot tell
    // them apart.
    EXPECT_EQ(ParseBarList("ERR: нет панели"), V{});
    EXPECT_TRUE(ParseFullRights("0"));
    for (const char* other : {"1", "", "00", "ERR:", " 0"})
        EXPECT_FALSE(ParseFullRights(other)) << other;
}

TEST(Replies, Sizes) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> size;
    };
    // Blanks around the number are allowed, signs and exponents are not. kMaxFileSize itself,
    // 16777216, still passes and one more is refused; the number of twenty digits does not fit in
    // 64 bits and must give nullopt, not a wrapped value.
    const std::vector<Case> cases = {
        {"0", 0},
        {"2500", 2500},
        {" 12 ", 12},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"16777216", kMaxFileSize},
        {"16777217", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSize(c.text), c.size);
    }
}

TEST(Names, FileNamesStayInTheirFolder) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Two dots are refused anywhere in the name, not just as a whole path part, and a comma is
    // refused because commas separate the fields of a file request. The length limit lies between
    // 255 and 256 bytes.
    const std::vector<Case> cases = {
        {"КПД.xls", true},
        {"a.b.c", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"C:x", false},
        {"a..b", false},
        {"a,b", false},
        {"a\nb", false},
        {std::string(255, 'x'), true},
        {std::string(256, 'x'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSafeFileName(Win1251(c.name)), c.safe);
    }
}

TEST(Requests, ClientLinesReadBackOnTheServer) {
    const std::string panel = Win1251("14 Рост учеников");
    struct Case {
        const char* name;
        std::string line;
        TRequest expected;
    };
    // The expected fields stand in the order command, user, password, panel, key, name, values,
    // and those left out are empty. Passwords and values contain commas on purpose, since the
    // comma also separates fields.
    const std::vector<Case> cases = {
        {"auth, password with commas", AuthLine("ivanov", "p,w,"), {TCommand::Auth, "ivanov", "p,w,"}},
        {"participants", ParticipantsLine(), {TCommand::Participants}},
        {"titles", TitlesLine(panel), {TCommand::Titles, "", "", panel}},
        {"rights", RightsLine("ivanov"), {TCommand::Rights, "ivanov"}},
        {"row", RowLine(panel, "ivanov"), {TCommand::Row, "", "", panel, "ivanov"}},
        {"store, decimal commas",
         StoreLine(panel, "ivanov", {"1,5", "", "2"}),
         {TCommand::Store, "", "", panel, "ivanov", "", {"1,5", "", "2"}}},
        {"store, no values", StoreLine(panel, "ivanov", {}), {TCommand::Store, "", "", panel, "ivanov"}},
        {"get file", GetFileLine("u", "a,b", "f.xls"), {TCommand::GetFile, "u", "a,b", "", "", "f.xls"}},
        {"put file", PutFileLine("u", "", "f"), {TCommand::PutFile, "u", "", "", "", "f"}},
        {"quit", std::string(kQuit), {TCommand::Quit}},
        {"ok", std::string(kOk), {TCommand::Ok}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builder and parser are checked against each other, so a format changed on both sides at
        // once would still pass here.
        const TRequest r = ParseRequest(c.line);
        EXPECT_EQ(r.Command, c.expected.Command);
        EXPECT_EQ(r.User, c.expected.User);
        EXPECT_EQ(r.Password, c.expected.Password);
        EXPECT_EQ(r.Panel, c.expected.Panel);
        EXPECT_EQ(r.Key, c.expected.Key);
        EXPECT_EQ(r.Name, c.expected.Name);
        EXPECT_EQ(r.Values, c.expected.Values);
    }
}

TEST(Requests, MalformedLinesAreUnknown) {
    // Command words are case-sensitive, and PPLF and QUIT match only with nothing after them. KPSD
    // without a value part is Unknown, not a store of no values.
    for (const char* line :
         {"", "pplf", "PPLF extra", "QUIT", "quit now", "AUTH", "AUTH nouser", "AUTH ,pw", "KPGC", "KPGC ",
          "KPGD panel", "KPGD panel,", "KPSD panel,key", "GETF u,p", "PUTF u", "PPLG", "HELLO world"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseRequest(line).Command, TCommand::Unknown);
    }
}

TEST(Messages, EveryMessageHasItsText) {
    // The loop counts on the messages being numbered from 0 without gaps and on IdleTimeout being
    // the last; one added after it would not be visited.
    for (int m = 0; m <= int(TPanelMessage::IdleTimeout); ++m)
        EXPECT_FALSE(PanelText(TPanelMessage(m)).empty()) << m;
    EXPECT_EQ(PanelText(TPanelMessage::TimedOut), "Время ожидания истекло");
    EXPECT_EQ(PanelText(TPanelMessage::SendFailed, "32"), "Ошибка посылки 32");
}

TEST(ClassList, ReadsCp1251AndUtf8ListsWithOrWithoutHeader) {
    // This text combines a byte order mark, a header, semicolons, a quoted field that contains the
    // separator, both kinds of line end, a blank line and a flag written as a word.
    const std::string utf8 = "\xEF\xBB\xBFИмя;Ключ;Пароль;Учитель\n\"Петров Иван\";petrov;\"a;b\";0\r\n\n"
                             "Мария Ивановна;teacher;secret;да\n";
    const std::string cp1251 = Win1251("Петров Иван,petrov,a;b,0\nМария Ивановна,teacher,secret,1\n");
    for (const auto& [name, text] : {std::pair{"utf-8 with header", utf8}, std::pair{"cp1251", cp1251}}) {
        SCOPED_TRACE(name);
        // Both texts must give the same list, so names from the UTF-8 one are expected in
        // Windows-1251 too.
        const auto list = ReadClassList(text);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].Key, "petrov");
        EXPECT_EQ(list[0].Password, "a;b");
        EXPECT_FALSE(list[0].Teacher);
        EXPECT_EQ(list[1].Name, Win1251("Мария Ивановна"));
        EXPECT_TRUE(list[1].Teacher);
    }
    // A line of three fields has no flag and means a learner.
    EXPECT_EQ(ReadClassList("A,a,p\n")[0].Teacher, false);
}

TEST(ClassList, BadLinesNameTheirNumber) {
    struct Case {
        const char* name;
        const char* text;
        const char* where;
    };
    // Lines count from 1, and the number is looked for inside the message. A list with no entries
    // has no line to blame, so its message is matched by a word. A name with '#' is refused, as
    // that character ends a record in the participants reply.
    const std::vector<Case> cases = {
        {"empty", "\n\n", "пуст"},
        {"two fields", "a,b,c,0\nx,y\n", "строка 2"},
        {"bad flag", "a,b,c,0\nx,y,z,maybe\n", "строка 2"},
        {"key with a blank", "a,b c,p,0\n", "строка 1"},
        {"repeated key", "a,k,p,0\nb,k,q,0\n", "строка 2"},
        {"empty password", "a,k,,0\n", "строка 1"},
        {"name with #", "a#b,k,p,0\n", "строка 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadClassList(c.text);
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}
