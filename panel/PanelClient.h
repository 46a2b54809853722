#pragma once
// The panel's exchanges, each over its own short connection: greeting, the
// login line, the commands, "quit". Every call returns at once; its
// continuation runs later from the event loop with what arrived and an
// error text (UTF-8 Russian, empty on success). Connection errors are only
// reported to the continuation: nothing is shown to anybody here. A client
// destroyed with exchanges running ends them without calling back.
#include "PanelProtocol.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TzySocket;

class TPanelClient final : public QObject {
    Q_OBJECT
public:
    using TError = std::string;
    struct TPanel {
        std::vector<panel::TParticipant> Participants;
        std::vector<std::string> Titles;
    };
    using TRows = std::vector<std::vector<std::string>>;

    TPanelClient();
    ~TPanelClient() override;

    // The server; by default the program-wide ServerHost and ServerPort.
    void SetServer(const std::string& host, int port);
    // The participant that logs in on every panel connection (cp1251).
    void SetUser(const std::string& user, const std::string& password);
    void SetTimeout(int seconds) { TimeoutSeconds = seconds; }

    // PPLF and KPGC in one connection.
    void LoadPanel(const std::string& panelName, std::function<void(const TPanel&, const TError&)> done);
    // PPLG for the logged-in user: true for full rights.
    void QueryRights(std::function<void(bool full, const TError&)> done);
    // KPGD for every key in one connection; the rows that arrived before an
    // error are passed on.
    void ReadRows(const std::string& panelName, const std::vector<std::string>& keys,
                  std::function<void(const TRows&, const TError&)> done);
    // KPSD: the row's values from column 1 on. The reply is passed on.
    void StoreRow(const std::string& panelName, const std::string& key,
                  const std::vector<std::string>& values,
                  std::function<void(const std::string& reply, const TError&)> done);

    // GETF into TempFolder: the local path, empty when nothing was fetched
    // (the server answered "ERR:", or there is no server).
    void GetFile(const std::string& user, const std::string& password, const std::string& name,
                 std::function<void(const std::string& path, const TError&)> done);
    // PUTF of a local file under its file name.
    void PutFile(const std::string& user, const std::string& password, const std::string& path,
                 std::function<void(const TError&)> done);

    // True while an exchange runs or a continuation is still to be called.
    bool Busy() const { return !Sockets.empty() || Pending > 0; }
    // Runs the event loop until nothing is busy. For batch mode and tests
    // only: a window never waits.
    void WaitIdle();

private:
    using TFinish = std::function<void(const TError&)>;
    using TTalk = std::function<void(TzySocket&, TFinish)>;
    // Opens a connection, reads the greeting, logs in when `login` is set,
    // then lets `talk` exchange its lines; `talk` calls its finish with an
    // empty error to send "quit". `end` is called once, from the loop.
    void Converse(bool login, TTalk talk, TFinish end);
    void Later(std::function<void()> call);

    std::map<int, std::unique_ptr<TzySocket>> Sockets;
    int LastId = 0;
    int Pending = 0;
    std::string Host;
    int Port = 0;
    bool HasServer = false;
    std::string User, Password;
    int TimeoutSeconds = panel::kTimeoutSeconds;
};
