/*
 * Runs one network wait at a time as a small state machine over a link that may be null. Open,
 * ReadLine and ReadBytes store a continuation, set Waiting and start the timer; link events fill
 * Buffer, and Serve matches it against the current wait. Fail goes through Close, which sets
 * HasFailed so that later opens, reads and writes return at once. Done holds a single
 * continuation, so the next read has to wait until the previous one has been handed over.
 */
#include "ZySocket.h"

#include "Errors.h"
#include "Modules.h"
#include "PanelMessages.h"

#include <atomic>

namespace {
std::atomic<int> liveSockets{0};

// An ELabError ends here as a null link, so the constructor does not throw it and the rest of the
// class has to test Socket.
std::unique_ptr<TNetLink> NewLink(std::string& error) {
    try {
        auto* make = reinterpret_cast<TNewNetLinkFunction*>(
            ModuleFunction(LABPLAYER_NET_MODULE, LABPLAYER_NEW_NET_LINK));
        return std::unique_ptr<TNetLink>(make());
    } catch (const ELabError& e) {
        error = e.what();
        return nullptr;
    }
}
} // namespace

int TzySocket::LiveCount() {
    return liveSockets.load();
}

TzySocket::TzySocket(TFail onFail)
    : Socket(NewLink(LoadError)), OnFail(std::move(onFail)), TimeoutSeconds(panel::kTimeoutSeconds) {
    ++liveSockets;
    // Counted marks this object's share in liveSockets, so that Close followed by the destructor
    // takes it off once.
    Counted = true;
    Timer.setSingleShot(true);
    connect(&Timer, &QTimer::timeout, this, &TzySocket::OnTimeout);
    if (Socket) Socket->SetListener(this);
}

TzySocket::~TzySocket() {
    if (Socket) Socket->SetListener(nullptr);
    if (Counted) --liveSockets;
}

void TzySocket::OnLinkConnected() {
    if (Waiting != TWait::Connect) return;
    Timer.stop();
    Waiting = TWait::None;
    // The continuation is moved out and Waiting reset before the call, because it may start the
    // next read at once, and that read's wait must not be wiped afterwards.
    auto done = std::move(Connected);
    Connected = nullptr;
    if (done) done();
}

void TzySocket::Open(int port, const std::string& host, std::function<void()> done) {
    if (HasFailed) return;
    PortNumber = port;
    Connected = std::move(done);
    if (!Socket) {
        Fail(LoadError);
        return;
    }
    Start(TWait::Connect);
    Socket->ConnectToHost(host, port);
}

void TzySocket::ReadLine(TLine done) {
    if (HasFailed) return;
    Done = std::move(done);
    Start(TWait::Line);
    Serve();
}

void TzySocket::ReadBytes(std::size_t max, TLine done) {
    if (HasFailed) return;
    Done = std::move(done);
    // A max of 0 becomes 1, so that a finished read does not hand over an empty string.
    BytesWanted = max == 0 ? 1 : max;
    Start(TWait::Bytes);
    Serve();
}

void TzySocket::WriteLine(const std::string& line) {
    WriteBytes(line + "\r\n");
}

void TzySocket::WriteBytes(std::string_view bytes) {
    if (HasFailed || !Socket) return;
    if (Socket->Write(bytes) != static_cast<long long>(bytes.size()))
        Fail(PanelText(TPanelMessage::SendFailed, std::to_string(Socket->Error())));
}

void TzySocket::Close() {
    Timer.stop();
    Waiting = TWait::None;
    Done = nullptr;
    Connected = nullptr;
    HasFailed = true; // nothing more is reported
    if (Socket) {
        // The listener goes first, so that events raised by flushing or disconnecting do not come
        // back here.
        Socket->SetListener(nullptr);
        // The owner may free the socket soon: what is queued leaves now.
        Socket->Flush();
        Socket->DisconnectFromHost();
    }
    if (Counted) {
        --liveSockets;
        Counted = false;
    }
}

void TzySocket::Start(TWait wait) {
    Waiting = wait;
    // Each wait gets the full time-out, but bytes that arrive during it do not extend it: a line
    // that comes in several pieces has to be complete within the one period.
    Timer.start(TimeoutSeconds * 1000);
}

// Hands over what the buffer holds for the current wait, or fails when the
// peer is gone and nothing more can come. The continuation runs from the
// event loop, never inside the caller's call, so long transfers do not nest.
void TzySocket::Serve() {
    // Data can also arrive with no read pending; it stays in Buffer for the next ReadLine or
    // ReadBytes.
    if (Waiting != TWait::Line && Waiting != TWait::Bytes) return;
    std::string out;
    bool ready = false;
    if (Waiting == TWait::Line) {
        if (auto line = Buffer.NextLine()) {
            out = std::move(*line);
            ready = true;
        } else if (Buffer.Overflow()) {
            Fail(PanelText(TPanelMessage::ReplyTooLong));
            return;
        }
    } else if (Buffer.Size() > 0) {
        out = Buffer.TakeBytes(BytesWanted);
        ready = true;
    }
    if (!ready) {
        // Buffered data wins over an earlier error: the error is reported by the first read that
        // Buffer cannot satisfy.
        if (!PendingError.empty())
            Fail(PendingError);
        else if (PeerClosed)
            Fail(PanelText(TPanelMessage::LinkLost));
        return;
    }
    Timer.stop();
    Waiting = TWait::None;
    TLine done = std::move(Done);
    Done = nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, done = std::move(done), out = std::move(out)] {
            // HasFailed is tested when the call runs, not when it is queued, so a Close or a
            // failure in between cancels the hand-over.
            if (!HasFailed && done) done(out);
        },
        Qt::QueuedConnection);
}

void TzySocket::OnLinkReadyRead() {
    Buffer.Append(Socket->ReadAll());
    Serve();
}

void TzySocket::OnLinkError() {
    const int error = Socket->Error();
    if (Waiting == TWait::Connect) {
        if (error == TNetLink::kHostNotFound)
            Fail(PanelText(TPanelMessage::HostNotFound));
        else
            Fail(PanelText(TPanelMessage::CannotConnect));
        return;
    }
    // Whatever arrived before the error is still handed out first.
    Buffer.Append(Socket->ReadAll());
    if (error == TNetLink::kRemoteHostClosed)
        PeerClosed = true;
    else if (Socket->BytesToWrite() > 0)
        PendingError = PanelText(TPanelMessage::SendFailed, std::to_string(error));
    else
        PendingError =
            PanelText(Waiting == TWait::Bytes ? TPanelMessage::ReceiveBytes : TPanelMessage::Receive);
    Serve();
}

void TzySocket::OnTimeout() {
    if (Waiting == TWait::None) return;
    Fail(PanelText(TPanelMessage::TimedOut));
}

void TzySocket::Fail(const std::string& message) {
    if (HasFailed) return;
    TFail fail = std::move(OnFail);
    Close();
    // The handler may destroy this socket's owner: run it from the loop.
    QMetaObject::invokeMethod(
        this,
        [fail = std::move(fail), message] {
            if (fail) fail(message);
        },
        Qt::QueuedConnection);
}
