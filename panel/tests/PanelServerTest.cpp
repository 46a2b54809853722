// labpanel-server with the real client, on SQLite and on PostgreSQL: the
// panel round trip, rights, passwords, files, names and bad input.
#include "Cp1251.h"
#include "PanelClient.h"
#include "PanelMessages.h"
#include "PanelTestKit.h"
#include "TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The client takes the panel name in Windows-1251. kPanelName is defined in another source file,
// but it is a plain pointer to a literal, so it is set before this string is built at program
// start.
const std::string kPanel = Win1251(kPanelName);

// Each test gets its own server, store and folder for downloads, so no test sees the rows or files
// of another. The helpers turn the client's callbacks into plain return values: they start one
// operation, run WaitIdle and return what the callback left. The callbacks capture locals by
// reference, so WaitIdle must come before the return.
class PanelServer : public ::testing::TestWithParam<TBackend> {
protected:
    void SetUp() override {
        std::string whyNot;
        // The limit of 4096 bytes lies between the 2500-byte file that must pass and the 5000-byte
        // files that must be refused.
        if (!Server.Start(GetParam(), whyNot, {"--max-file-size", "4096"})) {
            // Whatever keeps the PostgreSQL variant from starting skips the test with the reason;
            // for SQLite the same is a failure.
            if (GetParam() == TBackend::Postgres) GTEST_SKIP() << "PostgreSQL недоступен: " << whyNot;
            FAIL() << whyNot;
        }
        Temp = std::make_unique<QTemporaryDir>(QString(PANEL_TEST_DIR) + "/tmp-XXXXXX");
        // Downloads are expected in this folder; the file test compares their path with
        // TempFolder() and the name.
        SetTempFolder(Temp->path().toStdString());
    }

    // A client logged in as `user` with the password of the class list.
    std::unique_ptr<TPanelClient> As(const std::string& user, const std::string& password = {}) {
        auto c = std::make_unique<TPanelClient>();
        c->SetServer("127.0.0.1", Server.Port());
        // The default follows the passwords of kClassCsv, "pw-ivanov" for ivanov. An empty
        // password argument means this default, so a client with an empty password cannot be made
        // here.
        c->SetUser(user, password.empty() ? "pw-" + user : password);
        return c;
    }

    std::pair<TPanelClient::TPanel, std::string> Load(TPanelClient& c) {
        std::pair<TPanelClient::TPanel, std::string> out;
        c.LoadPanel(kPanel, [&](const TPanelClient::TPanel& p, const std::string& e) { out = {p, e}; });
        c.WaitIdle();
        return out;
    }
    std::vector<std::string> Row(TPanelClient& c, const std::string& key) {
        TPanelClient::TRows rows;
        c.ReadRows(kPanel, {key}, [&](const TPanelClient::TRows& r, const std::string&) { rows = r; });
        c.WaitIdle();
        return rows.empty() ? std::vector<std::string>{"<none>"} : rows[0];
    }
    std::string Store(TPanelClient& c, const std::string& key, const std::vector<std::string>& values) {
        std::string reply;
        // Reply and error are joined, so comparing with "OK" also proves that there was no error
        // text.
        c.StoreRow(kPanel, key, values, [&](const std::string& r, const std::string& e) { reply = r + e; });
        c.WaitIdle();
        return reply;
    }
    bool Rights(TPanelClient& c) {
        bool full = false;
        c.QueryRights([&](bool f, const std::string&) { full = f; });
        c.WaitIdle();
        return full;
    }
    // Takes and returns Windows-1251 but goes through UTF-8 for Qt. The file lies in the subfolder
    // "up", away from the downloads, so a file that comes back cannot be mistaken for its source.
    // It is closed when f goes out of scope, before the caller uploads it.
    std::string WriteLocal(const std::string& name, const std::string& bytes) {
        const QString path = Temp->path() + "/up/" + QString::fromStdString(Cp1251ToUtf8(name));
        QDir().mkpath(Temp->path() + "/up");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes.data(), qint64(bytes.size()));
        return Utf8ToCp1251(path.toStdString());
    }
    std::string Put(TPanelClient& c, const std::string& user, const std::string& path) {
        // An empty error means success, so the starting text has to be something else, or a
        // callback that never ran would look like a good upload.
        std::string error = "not called";
        c.PutFile(user, "pw-" + user, path, [&](const std::string& e) { error = e; });
        c.WaitIdle();
        return error;
    }
    std::pair<std::string, std::string> Get(TPanelClient& c, const std::string& user, const std::string& name,
                                            const std::string& password = {}) {
        std::pair<std::string, std::string> out{"not called", ""};
        c.GetFile(user, password.empty() ? "pw-" + user : password, name,
                  [&](const std::string& p, const std::string& e) {
                      out = {p, e};
                  });
        c.WaitIdle();
        return out;
    }

    TTestServer Server;
    std::unique_ptr<QTemporaryDir> Temp;
};

// A file that cannot be opened reads as an empty string, the same as a file of zero bytes.
std::string ReadAll(const std::string& path) {
    QFile f(QString::fromStdString(Cp1251ToUtf8(path)));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

} // namespace

TEST_P(PanelServer, PanelRoundTripThroughTwoClients) {
    auto ivanov = As("ivanov"), petrova = As("petrova");
    const auto [panel, error] = Load(*petrova);
    ASSERT_EQ(error, "");
    // The learners and the teacher come in the order of kClassCsv, hence ivanov at 0 and teacher
    // at 3.
    ASSERT_EQ(panel.Participants.size(), 4u);
    EXPECT_EQ(panel.Participants[0], (panel::TParticipant{"ivanov", Win1251("Иванов Пётр")}));
    EXPECT_EQ(panel.Participants[3].Key, "teacher");
    EXPECT_EQ(panel.Titles, (std::vector<std::string>{Win1251("Рост"), Win1251("Вес"), Win1251("Группа")}));

    EXPECT_EQ(Row(*petrova, "ivanov"), std::vector<std::string>{});
    EXPECT_EQ(Store(*ivanov, "ivanov", {"172,5", "", Win1251("Б")}), "OK");
    // The second client reads what the first one stored. The empty middle value must keep its
    // place, or the third would move under the wrong title.
    EXPECT_EQ(Row(*petrova, "ivanov"), (std::vector<std::string>{"172,5", "", Win1251("Б")}));

    // All rows of a refresh in one connection, in the order asked.
    TPanelClient::TRows rows;
    petrova->ReadRows(kPanel, {"ivanov", "petrova", "sidorov"},
                      [&](const TPanelClient::TRows& r, const std::string&) { rows = r; });
    petrova->WaitIdle();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "172,5");
    // A participant without values still takes a slot, so rows[i] always belongs to the key asked
    // at i.
    EXPECT_TRUE(rows[1].empty());

    // Values survive the server's restart.
    ASSERT_TRUE(Server.Restart());
    // The restarted server again asks for any free port, so the client must be given the new
    // number.
    ivanov->SetServer("127.0.0.1", Server.Port());
    EXPECT_EQ(Row(*ivanov, "ivanov"), (std::vector<std::string>{"172,5", "", Win1251("Б")}));
}

TEST_P(PanelServer, FullRightsOnlyForTeachersAndOtherRowsRefused) {
    auto ivanov = As("ivanov"), teacher = As("teacher");
    EXPECT_FALSE(Rights(*ivanov));
    EXPECT_TRUE(Rights(*teacher));

    EXPECT_EQ(Store(*ivanov, "ivanov", {"1"}), "OK");
    const std::string refused = Store(*ivanov, "petrova", {"999"});
    EXPECT_EQ(refused.substr(0, 4), "ERR:");
    // Read by the teacher after the refusal: the row is still empty, so the refused store wrote
    // nothing.
    EXPECT_EQ(Row(*teacher, "petrova"), std::vector<std::string>{});

    EXPECT_EQ(Store(*teacher, "petrova", {"160", "50"}), "OK");
    // A learner may read the row of another, though not write it.
    EXPECT_EQ(Row(*ivanov, "petrova"), (std::vector<std::string>{"160", "50"}));

    // A panel the user is not in gives nothing.
    std::pair<TPanelClient::TPanel, std::string> other;
    ivanov->LoadPanel(Win1251("другая панель"), [&](const TPanelClient::TPanel& p, const std::string& e) {
        other = {p, e};
    });
    ivanov->WaitIdle();
    EXPECT_TRUE(other.first.Titles.empty());
}

TEST_P(PanelServer, WrongPasswordsGetNothing) {
    struct Case {
        const char* name;
        std::string user, password;
    };
    // The last case must fail although the correct password is its beginning: the trailing comma
    // belongs to the password and may not be cut off as a separator.
    const std::vector<Case> cases = {
        {"wrong password", "ivanov", "pw-petrova"},
        {"unknown user", "nobody", "pw-nobody"},
        {"empty user", "", "x"},
        {"password with a comma", "ivanov", "pw-ivanov,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = As(c.user, c.password);
        const auto [panel, error] = Load(*client);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(panel.Participants.empty());
        EXPECT_EQ(Store(*client, "ivanov", {"1"}).substr(0, 4) == "OK", false);
        const auto [path, getError] = Get(*client, c.user, "any.xls", c.password);
        EXPECT_EQ(path, "");
    }
    auto ivanov = As("ivanov");
    // With the correct password the row is still empty, so none of the stores above got through.
    EXPECT_EQ(Row(*ivanov, "ivanov"), std::vector<std::string>{});
}

TEST_P(PanelServer, FilesOfZeroAnd2500BytesComeBackWhole) {
    auto ivanov = As("ivanov");
    std::string big;
    // The bytes run from 0 to 250 and start again, so the file contains NUL, CR and LF and would
    // break if handled as text. As 251 does not divide the usual block sizes, a lost or repeated
    // block shifts the pattern and shows in the comparison.
    for (int i = 0; i < 2500; ++i)
        big += char(i % 251);
    for (const auto& [name, bytes] :
         {std::pair{Win1251("КПД.xls"), big}, std::pair{std::string("empty.xls"), std::string()}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Put(*ivanov, "ivanov", WriteLocal(name, bytes)), "");
        const auto [path, error] = Get(*ivanov, "ivanov", name);
        EXPECT_EQ(error, "");
        // An assertion, since reading the content makes sense only when the path is right.
        ASSERT_EQ(path, TempFolder() + name);
        EXPECT_EQ(ReadAll(path), bytes);
    }
    // Each participant has files of their own.
    const auto [path, error] = Get(*ivanov, "petrova", Win1251("КПД.xls"));
    EXPECT_EQ(path, "");
    // Checked before and after the request, to show that a failed download leaves no empty file
    // behind.
    EXPECT_FALSE(QFile::exists(Temp->path() + "/missing.xls"));
    EXPECT_EQ(Get(*ivanov, "ivanov", "missing.xls").first, "");
    EXPECT_FALSE(QFile::exists(Temp->path() + "/missing.xls"));
    // Over the server's limit.
    EXPECT_FALSE(Put(*ivanov, "ivanov", WriteLocal("big.bin", std::string(5000, 'x'))).empty());
    // The refused upload must not leave a partial file that can be fetched.
    EXPECT_EQ(Get(*ivanov, "ivanov", "big.bin").first, "");
}

// Lines a client of ours never sends: every one is answered or ends its own
// connection, another client stays served, and nothing stored changes.
TEST_P(PanelServer, BadInputEndsOnlyItsOwnConnection) {
    // This row and this file are the state that the end of the test compares with.
    auto ivanov = As("ivanov");
    ASSERT_EQ(Store(*ivanov, "ivanov", {"7"}), "OK");
    ASSERT_EQ(Put(*ivanov, "ivanov", WriteLocal("keep.xls", "kept")), "");

    TLineSession bystander;
    ASSERT_TRUE(bystander.Open(Server.Port()));
    // The server speaks first. Its greeting must be taken here, or each later Line() would return
    // the answer to the step before.
    ASSERT_TRUE(bystander.Line());
    bystander.Send("AUTH petrova,pw-petrova");
    ASSERT_EQ(bystander.Line(), "OK");

    // Each string in send is a whole line that gets one reply; rawTail goes out afterwards without
    // a line end. The flag closes says whether the server ends the connection after its error.
    struct Case {
        const char* name;
        std::vector<std::string> send;
        std::string rawTail;
        bool closes;
    };
    // A refused GETF leaves the connection open, a refused PUTF ends it. The overlong line has no
    // line end, so the server has to answer before it sees one.
    const std::vector<Case> cases = {
        {"unknown command", {"HELLO"}, "", false},
        {"command before the login", {"PPLF"}, "", false},
        {"file name with ..", {"GETF ivanov,pw-ivanov,../keep.xls"}, "", false},
        {"absolute file name", {"GETF ivanov,pw-ivanov,/etc/passwd"}, "", false},
        {"line over the limit", {}, std::string(panel::kMaxLine + 100, 'A'), true},
        {"size that is no number", {"PUTF ivanov,pw-ivanov,keep.xls", "12k"}, "", true},
        {"file over the limit", {"PUTF ivanov,pw-ivanov,keep.xls", "5000"}, "", true},
        {"name with a separator", {"PUTF ivanov,pw-ivanov,a/keep.xls"}, "", true},
        {"gone mid-transfer", {"PUTF ivanov,pw-ivanov,keep.xls", "100"}, "partial", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLineSession bad;
        ASSERT_TRUE(bad.Open(Server.Port()));
        ASSERT_TRUE(bad.Line());
        std::string last;
        for (const auto& line : c.send) {
            bad.Send(line);
            // Only the last reply is kept. A missing one becomes "<closed>", which then fails the
            // check for "ERR:" with a readable text.
            last = bad.Line().value_or("<closed>");
        }
        if (!c.rawTail.empty()) {
            bad.SendBytes(c.rawTail);
            // Read only when no line was sent before. In the broken transfer 7 of the 100
            // announced bytes arrive, so the server still waits for 93 and there is no reply to
            // read.
            if (c.send.empty()) last = bad.Line().value_or("<closed>");
        }
        // The broken transfer is left out because its last reply answers an acceptable size and is
        // not an error.
        if (std::string(c.name) != "gone mid-transfer") {
            EXPECT_EQ(last.substr(0, 4), "ERR:") << last;
        }
        if (c.closes) {
            EXPECT_EQ(bad.Line(), std::nullopt);
            // The text shows that the connection was dropped by the server; a missing line alone
            // could also be a timeout of this session.
            EXPECT_EQ(bad.Error, "Обрыв связи");
        }
        bad.Close();
        // Asked on the connection opened before the bad ones: it must still be logged in and see
        // the value 7, which comes back with its closing bar.
        bystander.Send("KPGD " + kPanel + ",ivanov");
        EXPECT_EQ(bystander.Line(), "7|");
    }
    // The upload that broke off named this same file, so the old content shows that an incomplete
    // transfer does not replace it.
    EXPECT_EQ(ReadAll(Get(*ivanov, "ivanov", "keep.xls").first), "kept");
    EXPECT_EQ(Row(*ivanov, "ivanov"), std::vector<std::string>{"7"});
}

namespace {
// GoogleTest appends this to the test's name, where only ASCII letters, digits and underscores are
// allowed.
std::string BackendName(const ::testing::TestParamInfo<TBackend>& info) {
    return info.param == TBackend::Postgres ? "PostgreSQL" : "SQLite";
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Sqlite, PanelServer, ::testing::Values(TBackend::Sqlite), BackendName);
INSTANTIATE_TEST_SUITE_P(Postgres, PanelServer, ::testing::Values(TBackend::Postgres), BackendName);

TEST(PanelServerStart, AStoreThatDoesNotOpenEndsWithAMessage) {
    QTemporaryDir dir(QString(PANEL_TEST_DIR) + "/srv-XXXXXX");
    struct Case {
        const char* name;
        QStringList args;
    };
    // SQLite creates a missing file but not a missing folder. For PostgreSQL the host is a folder
    // path, which libpq takes as the place of a Unix socket; the folder is new and empty, so
    // nothing answers there.
    const std::vector<Case> cases = {
        {"SQLite file in a missing folder", {"--database", dir.path() + "/missing/panel.sqlite"}},
        {"PostgreSQL that is not there",
         {"--postgres", "host=" + dir.path() + " port=1 dbname=none user=none"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess server;
        server.start(LABPANEL_SERVER, c.args + QStringList{"--listen", "127.0.0.1", "--port", "0"});
        // The server has to end by itself. If it is still running after 30 seconds the test stops
        // here, and the QProcess destructor kills it.
        ASSERT_TRUE(server.waitForFinished(30000));
        EXPECT_EQ(server.exitCode(), 1);
        EXPECT_TRUE(
            QString::fromUtf8(server.readAllStandardError()).contains("Невозможно открыть базу данных"));
    }
}

TEST(PanelServerStart, ASilentClientIsLetGo) {
    TTestServer server;
    std::string whyNot;
    ASSERT_TRUE(server.Start(TBackend::Sqlite, whyNot, {"--idle-timeout", "1"})) << whyNot;
    // The session waits 5 seconds and the server 1, so the server gives up first and its error
    // line can still be read.
    TLineSession silent(5);
    ASSERT_TRUE(silent.Open(server.Port()));
    EXPECT_EQ(silent.Line(), "LABPANEL 1");
    EXPECT_EQ(silent.Line().value_or("").substr(0, 4), "ERR:");
    // After the error line the connection itself must end, not just stay quiet.
    EXPECT_EQ(silent.Line(), std::nullopt);
    EXPECT_EQ(silent.Error, "Обрыв связи");
}
