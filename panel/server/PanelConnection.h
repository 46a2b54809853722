#pragma once
// One client of the panel server: reads its lines, answers each command,
// moves files in and out, and ends the connection on "quit", on a line or
// a file over the limit, or when the client stays silent too long.
#include "PanelMessages.h"
#include "PanelProtocol.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

class QTcpSocket;
class TPanelServer;

class TPanelConnection final : public QObject {
    Q_OBJECT
public:
    // Takes ownership of the socket.
    TPanelConnection(TPanelServer& server, std::unique_ptr<QTcpSocket> socket);
    ~TPanelConnection() override;
    void Start();

private:
    enum class TState { Lines, Verifying, SendingFile, FileSize, ReceivingFile, Closed };
    void OnReadyRead();
    void Pump();
    void Handle(const std::string& line);
    void Reply(const std::string& line);
    // "ERR: " and the reason; the connection goes on.
    void Refuse(TPanelMessage reason);
    // "ERR: " and the reason, then the connection ends.
    void RefuseAndClose(TPanelMessage reason);
    void Close();
    void LoggedIn(const std::string& user, bool ok);
    void Serve(const panel::TRequest& request);
    void StartDownload(const std::string& owner, const std::string& name);
    void StartUpload(const std::string& owner, const std::string& name);
    void FinishUpload();
    void RequestDrop();

    TPanelServer& Server;
    std::unique_ptr<QTcpSocket> Socket;
    panel::TLineBuffer Buffer;
    QTimer Idle;
    TState State = TState::Lines;
    std::string User; // the logged-in participant's key, empty before AUTH
    std::string FileName;
    QByteArray FileData;
    std::int64_t FileRemaining = 0;
    bool DropRequested = false;
};
