/*
 * Lets tests use the event-driven socket and outside programs as if they were blocking calls. Spin
 * is the base: a session starts an operation, then spins until its callback or the error handler
 * has run. TTestServer prepares a store, SQLite in its own folder or a new database of the shared
 * cluster, fills it by running the server program once per panel, then launches that program to
 * listen and reads the port from its output. The cluster is started at most once and serves the
 * whole program until StopShared or exit.
 */
#include "PanelTestKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

// Tests rely on the order of the lines, on the passwords being "pw-" and the key, and on the
// teacher being the only one with flag 1.
const char* const kClassCsv = "Имя,Ключ,Пароль,Учитель\n"
                              "Иванов Пётр,ivanov,pw-ivanov,0\n"
                              "Петрова Анна,petrova,pw-petrova,0\n"
                              "Сидоров Олег,sidorov,pw-sidorov,0\n"
                              "Мария Ивановна,teacher,pw-teacher,1\n";
const char* const kPanelName = "14 Рост и вес";

bool Spin(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    QTimer tick; // wakes the loop to look at the condition again
    tick.start(20);
    while (!done()) {
        // Looked at after the condition, so a condition that already holds succeeds even with a
        // time of 0.
        if (clock.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The handler writes to members declared before Socket, so they exist when it is created. Failed
// is not reset, so after an error each later wait ends at once; use a new session for a new
// connection.
TLineSession::TLineSession(int timeoutSeconds)
    : Socket([this](const std::string& message) {
          Error = message;
          Failed = true;
      }) {
    Socket.SetTimeout(timeoutSeconds);
}

bool TLineSession::Open(int port) {
    bool open = false;
    Socket.Open(port, "127.0.0.1", [&] { open = true; });
    // The callback refers to a local, so the function must not return while it can still be
    // called. The default wait of 30 seconds is longer than the socket timeouts the tests use, so
    // a failure normally ends it first.
    Spin([&] { return open || Failed; });
    return open;
}

std::optional<std::string> TLineSession::Line() {
    std::optional<std::string> line;
    Socket.ReadLine([&](const std::string& l) { line = l; });
    // Tests whether a value is there, not its content, so an empty line also ends the wait.
    Spin([&] { return line || Failed; });
    return line;
}

std::optional<std::string> TLineSession::Bytes(std::size_t max) {
    std::optional<std::string> bytes;
    Socket.ReadBytes(max, [&](const std::string& b) { bytes = b; });
    Spin([&] { return bytes || Failed; });
    return bytes;
}

// ---- PostgreSQL

namespace {
const QString kPgBin = "/usr/lib/postgresql/15/bin/";
std::unique_ptr<TPostgresCluster> sharedCluster;
// Remembers the attempt and not its success, so a machine without PostgreSQL pays for one failed
// start and later calls get the stored reason.
bool sharedTried = false;
std::string sharedWhyNot;
} // namespace

TPostgresCluster* TPostgresCluster::Get(std::string& whyNot) {
    if (!sharedTried) {
        sharedTried = true;
        // Plain new, because the constructor is private and make_unique cannot reach it.
        std::unique_ptr<TPostgresCluster> c(new TPostgresCluster);
        if (c->Start(sharedWhyNot)) sharedCluster = std::move(c);
    }
    whyNot = sharedWhyNot;
    return sharedCluster.get();
}

// Call it after the last test that needs the cluster: sharedTried stays set, so Get then returns
// nullptr and starts no other.
void TPostgresCluster::StopShared() {
    sharedCluster.reset();
}

QStringList TPostgresCluster::AsOwner(const QString& program, const QStringList& args) const {
    if (Owner.isEmpty()) return QStringList{program} + args;
    // The "--" keeps runuser from taking the program's own options, such as -D, for its own.
    return QStringList{"/usr/sbin/runuser", "-u", Owner, "--", program} + args;
}

int TPostgresCluster::Run(const QString& program, const QStringList& args, std::string* output) const {
    const QStringList command = AsOwner(program, args);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    // A program that cannot be started, takes over two minutes or crashes gives -1, so callers
    // need only compare with 0.
    if (!p.waitForFinished(120000)) return -1;
    if (output) *output = p.readAll().toStdString();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool TPostgresCluster::Start(std::string& whyNot) {
    if (!QFile::exists(kPgBin + "initdb")) {
        whyNot = "нет " + (kPgBin + "initdb").toStdString() + " (пакет postgresql-15)";
        return false;
    }
    Dir = std::make_unique<QTemporaryDir>(QString(PANEL_TEST_DIR) + "/pg-XXXXXX");
    if (!Dir->isValid()) {
        whyNot = "нельзя создать папку для кластера";
        return false;
    }
    // PostgreSQL refuses to run as root. The temporary folder is open to its owner alone, so it
    // must be handed to the other user before initdb writes there.
    if (geteuid() == 0) {
        Owner = "nobody";
        if (QProcess::execute("chown", {"nobody", Dir->path()}) != 0) {
            whyNot = "нельзя отдать папку кластера пользователю nobody";
            return false;
        }
    }
    std::string out;
    if (Run(kPgBin + "initdb",
            {"-D", Dir->path() + "/data", "--auth=trust", "-U", "panel", "-E", "UTF8", "--locale=C"},
            &out) != 0) {
        whyNot = "initdb не сработал: " + out;
        return false;
    }
    // With no TCP address the port only names the socket file inside the folder, so 5432 does not
    // clash with a PostgreSQL of the machine. The socket's path must fit the system limit of about
    // a hundred bytes, which a deep build folder can exceed. Without fsync a crash may lose data,
    // which does not matter for a throwaway cluster.
    const QString options = "-k " + Dir->path() + " -c listen_addresses='' -p 5432 -c fsync=off";
    if (Run(kPgBin + "pg_ctl",
            {"-D", Dir->path() + "/data", "-o", options, "-l", Dir->path() + "/log", "-w", "start"},
            &out) != 0) {
        whyNot = "pg_ctl start не сработал: " + out;
        return false;
    }
    // Set only after a full start, so the destructor does not try to stop a cluster that never
    // ran.
    Running = true;
    return true;
}

std::string TPostgresCluster::NewDatabase() {
    // The counter gives panel1, panel2 and so on, so servers sharing the cluster do not share
    // tables.
    const QString name = QString("panel%1").arg(++Databases);
    Run(kPgBin + "createdb", {"-h", Dir->path(), "-p", "5432", "-U", "panel", name});
    return ("host=" + Dir->path() + " port=5432 dbname=" + name + " user=panel").toStdString();
}

TPostgresCluster::~TPostgresCluster() {
    // An immediate stop skips the final checkpoint, as the data is deleted anyway. The folder is a
    // member and goes only after this body, when -w has waited for the server to end.
    if (Running) Run(kPgBin + "pg_ctl", {"-D", Dir->path() + "/data", "-m", "immediate", "-w", "stop"});
}

// ---- The server

TTestServer::~TTestServer() {
    Stop();
}

QStringList TTestServer::StoreArgs() const {
    if (Backend == TBackend::Postgres) return {"--postgres", QString::fromStdString(Database)};
    return {"--database", QString::fromStdString(Database)};
}

bool TTestServer::Start(TBackend backend, std::string& whyNot, const QStringList& extra,
                        const std::vector<TPanelSetup>& panels) {
    Backend = backend;
    Extra = extra;
    Dir = std::make_unique<QTemporaryDir>(QString(PANEL_TEST_DIR) + "/srv-XXXXXX");
    if (backend == TBackend::Postgres) {
        TPostgresCluster* cluster = TPostgresCluster::Get(whyNot);
        if (!cluster) return false;
        Database = cluster->NewDatabase();
    } else {
        Database = (Dir->path() + "/panel.sqlite").toStdString();
    }
    for (const auto& panel : panels) {
        QFile csv(Dir->path() + "/class.csv");
        csv.open(QIODevice::WriteOnly);
        csv.write(panel.Csv.data(), qint64(panel.Csv.size()));
        // Closed before the program starts, so that the buffered text is on disk when it reads the
        // list. The next panel overwrites the same file.
        csv.close();
        QProcess create;
        create.setProcessChannelMode(QProcess::MergedChannels);
        create.start(LABPANEL_SERVER,
                     StoreArgs() + QStringList{"--create-panel", QString::fromStdString(panel.Name),
                                               "--class", csv.fileName(), "--columns",
                                               QString::fromUtf8("Рост|Вес|Группа")});
        if (!create.waitForFinished(120000) || create.exitCode() != 0) {
            whyNot = "--create-panel: " + create.readAll().toStdString();
            return false;
        }
    }
    if (!Launch()) {
        whyNot = "сервер не запустился";
        return false;
    }
    return true;
}

bool TTestServer::Launch() {
    Process = std::make_unique<QProcess>();
    // Errors go straight to the test's own output, while standard output stays readable here for
    // the port.
    Process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Process->start(LABPANEL_SERVER,
                   StoreArgs() + QStringList{"--listen", "127.0.0.1", "--port", "0"} + Extra);
    QByteArray out;
    // The line may arrive in pieces, so reading goes on until a line end is there; each wait may
    // take 20 seconds.
    while (!out.contains('\n')) {
        if (!Process->waitForReadyRead(20000)) return false;
        out += Process->readAllStandardOutput();
    }
    const QList<QByteArray> words = out.trimmed().split(' ');
    // The port is the last word of the output: "40123" gives 40123, while a word that is not a
    // plain number gives 0 and counts as a failed start.
    PortNumber = words.last().toInt();
    return PortNumber > 0;
}

// Store, folder and extra arguments are kept, so the data is still there, but the port is chosen
// anew.
bool TTestServer::Restart() {
    Stop();
    return Launch();
}

// Asks the process to end and kills it if it has not done so in 10 seconds. The reset makes a
// second call do nothing, so the destructor may follow an explicit Stop.
void TTestServer::Stop() {
    if (!Process) return;
    Process->terminate();
    if (!Process->waitForFinished(10000)) {
        Process->kill();
        Process->waitForFinished(10000);
    }
    Process.reset();
}
