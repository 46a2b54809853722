#pragma once
// Shared pieces of the panel's network tests: waiting on the event loop, a
// blocking line session over TzySocket, the real labpanel-server started on
// a free loopback port with a small class, and a throwaway PostgreSQL
// cluster.
#include "ZySocket.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Runs the event loop until the condition holds; false when it still does
// not after the given time.
bool Spin(const std::function<bool()>& done, int milliseconds = 30000);

// One connection driven step by step; a failure is kept in Error.
class TLineSession final {
public:
    explicit TLineSession(int timeoutSeconds = 10);
    bool Open(int port);
    std::optional<std::string> Line();
    std::optional<std::string> Bytes(std::size_t max);
    void Send(const std::string& line) { Socket.WriteLine(line); }
    void SendBytes(const std::string& bytes) { Socket.WriteBytes(bytes); }
    void Close() { Socket.Close(); }
    std::string Error;

private:
    bool Failed = false;
    TzySocket Socket;
};

// A PostgreSQL cluster in a folder of the build tree, on a Unix socket,
// run as an unprivileged user when the tests run as root.
class TPostgresCluster final {
public:
    // The one cluster of this test program, made on first use; nullptr with
    // the reason when it cannot be made on this machine.
    static TPostgresCluster* Get(std::string& whyNot);
    static void StopShared();
    // A new empty database; its connection text for --postgres.
    std::string NewDatabase();
    ~TPostgresCluster();

private:
    TPostgresCluster() = default;
    bool Start(std::string& whyNot);
    QStringList AsOwner(const QString& program, const QStringList& args) const;
    int Run(const QString& program, const QStringList& args, std::string* output = nullptr) const;
    std::unique_ptr<QTemporaryDir> Dir;
    QString Owner; // the user that runs the cluster ("" when that is us)
    bool Running = false;
    int Databases = 0;
};

enum class TBackend { Sqlite, Postgres };

// The class of every server test: a teacher and three learners on the
// panel "14 Рост и вес" with the columns "Рост|Вес|Группа".
extern const char* const kClassCsv;
extern const char* const kPanelName; // UTF-8

// labpanel-server on 127.0.0.1 and a port of its choice.
class TTestServer final {
public:
    TTestServer() = default;
    ~TTestServer();
    struct TPanelSetup {
        std::string Name; // UTF-8
        std::string Csv;
    };
    // Creates the panels (by default kPanelName of kClassCsv) and starts;
    // false with the reason.
    bool Start(TBackend backend, std::string& whyNot, const QStringList& extra = {},
               const std::vector<TPanelSetup>& panels = {{kPanelName, kClassCsv}});
    bool Restart();
    void Stop();
    int Port() const { return PortNumber; }
    std::string Database; // the --postgres text, or the SQLite file

private:
    bool Launch();
    QStringList StoreArgs() const;
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<QProcess> Process;
    TBackend Backend = TBackend::Sqlite;
    QStringList Extra;
    int PortNumber = 0;
};
