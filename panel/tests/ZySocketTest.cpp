// The client against small fake servers in the test itself: how lines are
// assembled, how each wait ends, and the exact lines of a file fetch.
#include "Cp1251.h"
#include "PanelClient.h"
#include "PanelMessages.h"
#include "PanelTestKit.h"
#include "TempFolder.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listener whose every accepted connection gets `behave`.
class TFakeServer final {
public:
    // The listener connects its handler before it starts to listen, so no early client is missed.
    // One newConnection signal may stand for several waiting sockets, hence the loop until
    // nextPendingConnection returns null.
    explicit TFakeServer(std::function<void(QTcpSocket*)> behave) : Behave(std::move(behave)) {
        QObject::connect(&Server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = Server.nextPendingConnection())
                Behave(s); // the QTcpServer owns and frees them
        });
        // Port 0 lets the system pick a free port; Port() then reports the one chosen.
        Server.listen(QHostAddress::LocalHost, 0);
    }
    int Port() const { return Server.serverPort(); }
    QTcpServer Server;

private:
    std::function<void(QTcpSocket*)> Behave;
};

// A local port that refuses every connection: bound, so that no other
// program (a test running beside this one) can take it, but not listening.
class TRefusingPort final {
public:
    TRefusingPort() {
        // The address keeps port 0, so bind picks a free one and getsockname reads back which. A
        // failure at either step leaves Port at 0, which the test checks before relying on it.
        Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (Fd >= 0 && ::bind(Fd, reinterpret_cast<sockaddr*>(&a), n) == 0 &&
            ::getsockname(Fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
            Port = ntohs(a.sin_port);
    }
    ~TRefusingPort() {
        // The descriptor stays open for the object's whole life, as closing it would give the port
        // back.
        if (Fd >= 0) ::close(Fd);
    }
    // A copy would close the same descriptor a second time.
    TRefusingPort(const TRefusingPort&) = delete;
    TRefusingPort& operator=(const TRefusingPort&) = delete;
    int Port = 0;

private:
    int Fd = -1;
};

} // namespace

TEST(ZySocket, TwoLinesInOnePacketAndASplitLine) {
    TFakeServer fake([](QTcpSocket* s) {
        // The first packet holds two whole lines and the start of a third. The rest of that line
        // comes 100 ms later with its CR, and the LF alone 100 ms after that, so the reader must
        // keep both a partial line and a lone CR.
        s->write("first\r\nsecond\r\npar");
        s->flush();
        QTimer::singleShot(100, s, [s] { s->write("tial\r"); });
        QTimer::singleShot(200, s, [s] { s->write("\n"); });
    });
    TLineSession session;
    ASSERT_TRUE(session.Open(fake.Port()));
    EXPECT_EQ(session.Line(), "first");
    EXPECT_EQ(session.Line(), "second");
    EXPECT_EQ(session.Line(), "partial");
    EXPECT_EQ(session.Error, "");
}

TEST(ZySocket, EveryWaitEndsWithItsMessage) {
    TFakeServer silent([](QTcpSocket*) {});
    TFakeServer closing([](QTcpSocket* s) {
        s->write("hello\r\n");
        s->disconnectFromHost();
    });
    const TRefusingPort refused;
    // Port 0 would mean that no port was reserved, and the refused case below would then prove
    // nothing.
    ASSERT_NE(refused.Port, 0);
    {
        SCOPED_TRACE("a server that never answers");
        TLineSession session(1);
        ASSERT_TRUE(session.Open(silent.Port()));
        EXPECT_EQ(session.Line(), std::nullopt);
        EXPECT_EQ(session.Error, "Время ожидания истекло");
    }
    {
        SCOPED_TRACE("a server that closes: the line before the end still arrives");
        TLineSession session;
        ASSERT_TRUE(session.Open(closing.Port()));
        EXPECT_EQ(session.Line(), "hello");
        EXPECT_EQ(session.Line(), std::nullopt);
        EXPECT_EQ(session.Error, "Обрыв связи");
    }
    {
        SCOPED_TRACE("nobody listens");
        TLineSession session;
        EXPECT_FALSE(session.Open(refused.Port));
        EXPECT_EQ(session.Error, "Невозможно соединиться с сервером");
    }
    // Each session has left its block by now, so the count shows what remains after their
    // destruction.
    EXPECT_EQ(TzySocket::LiveCount(), 0);
}

TEST(ZySocket, AReplyOverTheLimitFails) {
    // The flood contains no line end, so the session can finish only by noticing the length.
    TFakeServer flood([](QTcpSocket* s) { s->write(QByteArray(int(panel::kMaxLine) + 10, 'x')); });
    TLineSession session;
    ASSERT_TRUE(session.Open(flood.Port()));
    EXPECT_EQ(session.Line(), std::nullopt);
    EXPECT_EQ(session.Error, PanelText(TPanelMessage::ReplyTooLong));
}

// A fetch of 2500 bytes from a server that plays the exchange by the book
// and records every line the client sends.
TEST(PanelClient, GetFileSendsTheProtocolLinesAndWritesTheBytes) {
    QTemporaryDir temp(QString(PANEL_TEST_DIR) + "/tmp-XXXXXX");
    SetTempFolder(temp.path().toStdString());
    std::string payload;
    // The values run modulo 256, and as 7 is odd each of the 256 byte values turns up. Zeros, CR
    // and LF are thus part of the payload and must come through unchanged.
    for (int i = 0; i < 2500; ++i)
        payload += char(i * 7);
    std::vector<std::string> lines;
    // One buffer lives across readyRead calls, so a client line split between packets is still
    // joined.
    auto buffer = std::make_shared<panel::TLineBuffer>();
    TFakeServer fake([&](QTcpSocket* s) {
        s->write("hello\r\n");
        QObject::connect(s, &QTcpSocket::readyRead, s, [&, s, buffer] {
            const QByteArray data = s->readAll();
            buffer->Append(std::string_view(data.constData(), std::size_t(data.size())));
            while (auto line = buffer->NextLine()) {
                lines.push_back(*line);
                // The request is answered with the size and the first OK with the bytes: 700 +
                // 1500 + 300 = 2500. The second OK and quit get no answer.
                if (lines.size() == 1) s->write("2500\r\n");
                if (lines.size() == 2) // three packets, split off the block size
                    for (auto [from, n] : {std::pair{0, 700}, {700, 1500}, {2200, 300}})
                        s->write(payload.data() + from, n);
            }
        });
    });
    TPanelClient client;
    client.SetServer("127.0.0.1", fake.Port());
    // The starting text differs from the expected empty one, so a callback that never ran fails
    // the test.
    std::string path, error = "not called";
    client.GetFile("u", "p,w", Win1251("КПД.xls"), [&](const std::string& p, const std::string& e) {
        path = p;
        error = e;
    });
    client.WaitIdle();
    // The fake server's sockets are served on this same thread, so the client's last lines may
    // still be unread when the client itself is idle.
    EXPECT_TRUE(Spin([&] { return lines.size() >= 4; }, 5000));
    EXPECT_EQ(error, "");
    EXPECT_EQ(path, TempFolder() + Win1251("КПД.xls"));
    // The comma in the password goes out as it is, without escaping.
    EXPECT_EQ(lines, (std::vector<std::string>{"GETF u,p,w," + Win1251("КПД.xls"), "OK", "OK", "quit"}));
    QFile file(QString::fromStdString(Cp1251ToUtf8(path)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), payload);
}

TEST(PanelClient, WithoutAServerNothingIsTouched) {
    TPanelClient client;
    client.SetServer("", 0);
    // Each variable starts with a value its final check rejects, so the checks also prove that the
    // three callbacks ran.
    std::string path = "x", error = "x", putError = "x", loadError;
    client.GetFile("u", "p", "a.xls", [&](const std::string& p, const std::string& e) {
        path = p;
        error = e;
    });
    client.PutFile("u", "p", "/nonexistent/a.xls", [&](const std::string& e) { putError = e; });
    client.LoadPanel("p", [&](const TPanelClient::TPanel& panel, const std::string& e) {
        EXPECT_TRUE(panel.Participants.empty());
        loadError = e;
    });
    client.WaitIdle();
    EXPECT_EQ(path, "");
    EXPECT_EQ(error, "");
    EXPECT_EQ(putError, "");
    EXPECT_FALSE(loadError.empty());
    EXPECT_EQ(TzySocket::LiveCount(), 0);
}

TEST(PanelClient, ABadFileNameNeverReachesTheNetwork) {
    bool contacted = false;
    TFakeServer fake([&](QTcpSocket*) { contacted = true; });
    TPanelClient client;
    client.SetServer("127.0.0.1", fake.Port());
    // The names cover parent folders, both kinds of slash, an absolute path, an empty name and a
    // drive prefix.
    for (const char* name : {"../x", "a/b", "/etc/passwd", "..", "", "a\\b", "C:boot.ini"}) {
        SCOPED_TRACE(name);
        std::string path = "x", error;
        client.GetFile("u", "p", name, [&](const std::string& p, const std::string& e) {
            path = p;
            error = e;
        });
        client.WaitIdle();
        EXPECT_EQ(path, "");
        EXPECT_EQ(error, PanelText(TPanelMessage::BadFileName));
    }
    // One server stands behind all the names, so a connection made for any of them would have set
    // the flag.
    EXPECT_FALSE(contacted);
}
