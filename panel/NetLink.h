#pragma once
// A TCP connection made by the network module (labplayer-net.so, Qt
// Network), which the program loads when the first connection is made.
// The link reports to its listener from the event loop; a link without a
// listener reports nothing.
#include <string>
#include <string_view>

class TNetLinkListener {
public:
    virtual void OnLinkConnected() = 0;
    virtual void OnLinkReadyRead() = 0;
    virtual void OnLinkError() = 0;

protected:
    ~TNetLinkListener() = default;
};

class TNetLink {
public:
    // The values of the socket errors the client tells apart.
    static constexpr int kRemoteHostClosed = 1;
    static constexpr int kHostNotFound = 2;

    virtual ~TNetLink() = default;
    virtual void SetListener(TNetLinkListener* listener) = 0;
    virtual void ConnectToHost(const std::string& host, int port) = 0;
    virtual std::string ReadAll() = 0;
    // The bytes taken for sending, -1 on failure.
    virtual long long Write(std::string_view bytes) = 0;
    virtual long long BytesToWrite() const = 0;
    // The last socket error, as the socket numbers it.
    virtual int Error() const = 0;
    virtual void Flush() = 0;
    virtual void DisconnectFromHost() = 0;
};

// The module's one function: a new unconnected link, owned by the caller.
extern "C" typedef TNetLink* TNewNetLinkFunction();
#define LABPLAYER_NET_MODULE "labplayer-net.so"
#define LABPLAYER_NEW_NET_LINK "labplayer_new_net_link"
