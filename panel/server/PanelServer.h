#pragma once
// The panel server: one event loop serving every client at once over short
// line connections; password checks run on a small thread pool so a slow
// hash never holds up the other clients.
#include "PanelStore.h"
#include "Passwords.h"

#include <QObject>
#include <QThreadPool>

#include <map>
#include <memory>

class QTcpServer;
class TPanelConnection;

struct TServerOptions {
    std::int64_t MaxFileSize = panel::kMaxFileSize;
    int IdleSeconds = 60;
    int MaxClients = 2000;
};

class TPanelServer final : public QObject {
    Q_OBJECT
public:
    // The store is used, not owned; it outlives the server.
    TPanelServer(TPanelStore& store, const TServerOptions& options);
    ~TPanelServer() override;
    // Listens on the address and port (0: any free port). Error in UTF-8.
    bool Listen(const QString& address, quint16 port, std::string& error);
    quint16 Port() const;

    TPanelStore& Store() { return StoreRef; }
    const TServerOptions& Options() const { return Opts; }
    // Checks a user's password off the event loop and calls `done` on it.
    // The context guards the call: nothing is called once it is gone.
    void Verify(QObject* context, const std::string& user, const std::string& password,
                std::function<void(bool ok)> done);
    // Frees a connection once its own calls have returned.
    void Drop(TPanelConnection* connection);

private:
    void Accept();
    TPanelStore& StoreRef;
    TServerOptions Opts;
    std::unique_ptr<QTcpServer> Listener;
    std::map<TPanelConnection*, std::unique_ptr<TPanelConnection>> Connections;
    QThreadPool Pool;
    TVerifiedCache Verified;
    std::string DummyHash; // checked for unknown users, so they take as long
};
