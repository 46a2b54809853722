/*
 * Accepts clients, owns a connection object for each and checks passwords for them. Accept adds to
 * the map and Drop erases from it, both on the event loop, so the map needs no lock. Verify reads
 * the store on the event loop, lets a pool thread do the hashing and posts the result back.
 * passwords::Init has to succeed before a server is built, as the constructor already hashes.
 */
#include "PanelServer.h"

#include "PanelConnection.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>

TPanelServer::TPanelServer(TPanelStore& store, const TServerOptions& options)
    : StoreRef(store), Opts(options), Listener(std::make_unique<QTcpServer>()) {
    // Each check holds 64 MiB while it runs; a few at once are enough.
    Pool.setMaxThreadCount(std::max(2, std::min(8, QThread::idealThreadCount())));
    DummyHash = passwords::Hash("unknown user");
    connect(Listener.get(), &QTcpServer::newConnection, this, &TPanelServer::Accept);
}

TPanelServer::~TPanelServer() {
    // Running checks use Verified, which as a later member is destroyed before Pool, so they have
    // to end first.
    Pool.waitForDone();
    Connections.clear();
}

bool TPanelServer::Listen(const QString& address, quint16 port, std::string& error) {
    const QHostAddress host = address.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(address);
    if (host.isNull()) {
        error = "Неверный адрес: " + address.toStdString();
        return false;
    }
    if (!Listener->listen(host, port)) {
        error = "Невозможно слушать порт: " + Listener->errorString().toStdString();
        return false;
    }
    return true;
}

quint16 TPanelServer::Port() const {
    return Listener->serverPort();
}

void TPanelServer::Accept() {
    while (QTcpSocket* incoming = Listener->nextPendingConnection()) {
        std::unique_ptr<QTcpSocket> socket(incoming);
        // Qt makes the socket a child of the listener; the unique_ptr has to be its one owner.
        socket->setParent(nullptr);
        if (int(Connections.size()) >= Opts.MaxClients) {
            socket->abort();
            continue;
        }
        auto connection = std::make_unique<TPanelConnection>(*this, std::move(socket));
        TPanelConnection* c = connection.get();
        Connections.emplace(c, std::move(connection));
        c->Start();
    }
}

void TPanelServer::Drop(TPanelConnection* connection) {
    QMetaObject::invokeMethod(
        this, [this, connection] { Connections.erase(connection); }, Qt::QueuedConnection);
}

void TPanelServer::Verify(QObject* context, const std::string& user, const std::string& password,
                          std::function<void(bool)> done) {
    const auto stored = StoreRef.User(user);
    if (!stored && !StoreRef.LastError().empty())
        std::fprintf(stderr, "labpanel-server: %s\n", StoreRef.LastError().c_str());
    const std::string hash = stored ? stored->Hash : DummyHash;
    QPointer<QObject> guard(context);
    // The cached entry covers the stored hash as well, so a changed password misses and gets the
    // full check. Even a hit answers through the queue, so done does not run inside Verify.
    if (stored && Verified.Known(user, hash, password)) {
        QMetaObject::invokeMethod(
            this,
            [guard, done] {
                if (guard) done(true);
            },
            Qt::QueuedConnection);
        return;
    }
    const bool known = stored.has_value();
    Pool.start([this, guard, user, hash, password, known, done] {
        // The order matters: with known first, an unknown user would skip the slow hash and could
        // be told apart by the time taken. It also rejects a password that happens to match
        // DummyHash.
        const bool ok = passwords::Verify(hash, password) && known;
        if (ok) Verified.Remember(user, hash, password);
        QMetaObject::invokeMethod(
            this,
            [guard, done, ok] {
                if (guard) done(ok);
            },
            Qt::QueuedConnection);
    });
}
