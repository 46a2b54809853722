#pragma once
// TCP line client of the panel protocol over QTcpSocket, driven by the event
// loop: every operation returns at once and calls its continuation later, so
// a window never waits on the network. Every wait (connect, a line, bytes)
// is bounded by the time-out; the first failure closes the socket and calls
// the failure handler once with a Russian message, after which the socket
// does nothing more. One socket serves one connection. The connection
// itself is a link of the network module, loaded with the first socket; a
// missing module fails the first Open with its Russian message.
#include "NetLink.h"
#include "PanelProtocol.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TzySocket final : public QObject, private TNetLinkListener {
    Q_OBJECT
public:
    using TFail = std::function<void(const std::string& message)>; // UTF-8
    using TLine = std::function<void(const std::string& line)>;    // cp1251, no CR LF

    explicit TzySocket(TFail onFail);
    ~TzySocket() override;

    void SetTimeout(int seconds) { TimeoutSeconds = seconds; }
    int Port() const { return PortNumber; }
    bool Failed() const { return HasFailed; }

    // Connects to host:port (a name or a numeric address).
    void Open(int port, const std::string& host, std::function<void()> done);
    // The next line; lines already received are returned without waiting.
    void ReadLine(TLine done);
    // At least one and at most `max` bytes.
    void ReadBytes(std::size_t max, TLine done);
    // Queued for sending at once; a failure to send is reported later.
    void WriteLine(const std::string& line);
    void WriteBytes(std::string_view bytes);
    // Sends what is queued, then closes; nothing more is reported.
    void Close();

    // Sockets created and not yet closed, program-wide.
    static int LiveCount();

private:
    enum class TWait { None, Connect, Line, Bytes };
    void Start(TWait wait);
    void Serve();
    void Fail(const std::string& message);
    void OnLinkConnected() override;
    void OnLinkReadyRead() override;
    void OnLinkError() override;
    void OnTimeout();

    std::unique_ptr<TNetLink> Socket; // null when the module did not load
    std::string LoadError;
    panel::TLineBuffer Buffer;
    QTimer Timer;
    TFail OnFail;
    std::function<void()> Connected;
    TLine Done;
    TWait Waiting = TWait::None;
    std::size_t BytesWanted = 0;
    int TimeoutSeconds;
    int PortNumber = 0;
    bool HasFailed = false;
    bool PeerClosed = false;
    bool Counted = false;
    std::string PendingError;
};
