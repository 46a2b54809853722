// The network module: the panel client's TCP connections over Qt Network,
// which the program maps only when the first connection is made.
#include "NetLink.h"

#include <QTcpSocket>

#include <type_traits>

namespace {
// Error() passes Qt's number through as a plain int, so the constants of the interface must equal
// Qt's.
static_assert(TNetLink::kRemoteHostClosed == QAbstractSocket::RemoteHostClosedError);
static_assert(TNetLink::kHostNotFound == QAbstractSocket::HostNotFoundError);

// Adapts a QTcpSocket to TNetLink and passes its signals to one listener. The listener is not
// owned and may be null, in which case events are dropped.
class TTcpLink final : public TNetLink {
public:
    TTcpLink() {
        QObject::connect(&Socket, &QTcpSocket::connected, &Socket, [this] {
            if (Listener) Listener->OnLinkConnected();
        });
        QObject::connect(&Socket, &QTcpSocket::readyRead, &Socket, [this] {
            if (Listener) Listener->OnLinkReadyRead();
        });
        QObject::connect(&Socket, &QTcpSocket::errorOccurred, &Socket, [this] {
            if (Listener) Listener->OnLinkError();
        });
    }
    // Whatever the socket tells while it is destroyed reaches no one.
    ~TTcpLink() override { Listener = nullptr; }
    void SetListener(TNetLinkListener* listener) override { Listener = listener; }
    // Returns at once; the outcome arrives through OnLinkConnected or OnLinkError. The port must
    // fit 16 bits.
    void ConnectToHost(const std::string& host, int port) override {
        Socket.connectToHost(QString::fromStdString(host), quint16(port));
    }
    // Takes whatever has arrived, which may be part of a message or several. The explicit length
    // keeps zero bytes.
    std::string ReadAll() override {
        const QByteArray data = Socket.readAll();
        return std::string(data.constData(), std::size_t(data.size()));
    }
    // The result counts bytes taken into the buffer, or is -1 on an error; BytesToWrite tells how
    // many still wait.
    long long Write(std::string_view bytes) override {
        return Socket.write(bytes.data(), qint64(bytes.size()));
    }
    long long BytesToWrite() const override { return Socket.bytesToWrite(); }
    int Error() const override { return int(Socket.error()); }
    void Flush() override { Socket.flush(); }
    // Qt closes the connection only after the buffered bytes are written.
    void DisconnectFromHost() override { Socket.disconnectFromHost(); }

private:
    TNetLinkListener* Listener = nullptr; // outlives Socket
    QTcpSocket Socket;
};
} // namespace

// The caller owns the new object and deletes it through TNetLink.
extern "C" __attribute__((visibility("default"))) TNetLink* labplayer_new_net_link() {
    return new TTcpLink;
}

static_assert(std::is_same_v<decltype(labplayer_new_net_link), TNewNetLinkFunction>);
