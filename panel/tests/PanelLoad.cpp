// Load on labpanel-server over loopback: simulated learners in classes of
// 30, each refreshing its panel every 5 seconds (one connection, one KPGD
// per row) and storing its own row now and then, for a bounded time. Prints
// replies per second, the 99th-percentile reply time and the count of lost
// or wrong values; ends with 1 when any value was lost or wrong or an
// exchange failed.
//   panel_load [--clients N] [--seconds S] [--backend sqlite|postgres]
#include "Cp1251.h"
#include "PanelProtocol.h"
#include "PanelTestKit.h"
#include "ZySocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures the server under a class-like load and checks that no acknowledged row is lost. main
// creates the panels, logs everyone in once, then lets a 10 ms timer call Tick on every learner
// until the time is up and the last exchanges have ended. The learners share one TStats and one
// map of acknowledged edit counts; all of them run in the same event loop, so neither needs a
// lock. The map is the reference for the values: refreshes are compared with it during the run,
// and every row is read back against it at the end.
constexpr int kClassSize = 30;

struct TStats {
    std::vector<double> ReplyMs;
    long Replies = 0;
    long Failed = 0;
    long Wrong = 0;
};

std::string Key(int i) {
    return "u" + std::to_string(i);
}
std::string PanelOf(int i) {
    // Integer division: learners 0 to 29 share "load 0", and learner 30 opens "load 1".
    return "load " + std::to_string(i / kClassSize);
}
// A row as a learner stores it: its edit count and its own key.
std::vector<std::string> RowValues(int count, const std::string& key) {
    // The count tells which edit is stored and the key whose row it is, so a mixed-up or partly
    // written row can be recognised.
    return {std::to_string(count), key, Win1251("рост")};
}

// One learner: a refresh every 5 seconds and an edit every 1 to 3 seconds,
// one exchange at a time, each over its own connection.
class TLearner final {
public:
    TLearner(int index, int clients, int port, TStats& stats, std::map<std::string, int>& acked)
        : Index(index), Port(port), Stats(stats), Acked(acked) {
        // The learner's own class, cut off at the last client: with 65 clients, learner 37 gets 30
        // to 59 and learner 62 gets 60 to 64. The learner itself is among them.
        for (int k = Index / kClassSize * kClassSize;
             k < std::min(clients, (Index / kClassSize + 1) * kClassSize); ++k)
            Mates.push_back(Key(k));
    }
    void Tick(qint64 now) {
        // One exchange at a time. A time that comes due meanwhile is served at a later tick, so a
        // slow server delays requests and they do not pile up.
        if (Busy) return;
        if (now >= NextRefresh) {
            // Counted from now, not from the missed time, so there is no burst after a delay.
            NextRefresh = now + 5000;
            Refresh();
        } else if (now >= NextEdit) {
            NextEdit = now + 1000 + QRandomGenerator::global()->bounded(2000);
            Edit();
        }
    }
    bool Busy = false;
    qint64 NextRefresh = 0, NextEdit = 0;

private:
    // Greeting and login, then `lines` one by one; `check` sees each reply.
    void Exchange(std::vector<std::string> lines,
                  std::function<void(std::size_t, const std::string&)> check) {
        Busy = true;
        // A connection error ends the exchange: it counts as one failure, and clearing Busy lets
        // the learner try again at its next time.
        auto socket = std::make_shared<TzySocket>([this](const std::string&) {
            ++Stats.Failed;
            Busy = false;
        });
        Socket = socket;
        // Shared by the callbacks, which run after this function has returned.
        auto state = std::make_shared<std::vector<std::string>>(std::move(lines));
        socket->Open(Port, "127.0.0.1", [this, socket, state, check] {
            socket->ReadLine([this, socket, state, check](const std::string&) {
                state->insert(state->begin(), panel::AuthLine(Key(Index), "pw-" + Key(Index)));
                Step(socket, state, 0, check);
            });
        });
    }
    void Step(std::shared_ptr<TzySocket> socket, std::shared_ptr<std::vector<std::string>> lines,
              std::size_t i, std::function<void(std::size_t, const std::string&)> check) {
        if (i == lines->size()) {
            socket->WriteLine(std::string(panel::kQuit));
            socket->Close();
            Busy = false;
            return;
        }
        // A new clock for each line: the time covers one request and its reply, without
        // connecting.
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        socket->WriteLine((*lines)[i]);
        socket->ReadLine([this, socket, lines, i, check, clock](const std::string& reply) {
            Stats.ReplyMs.push_back(double(clock->nsecsElapsed()) / 1e6);
            ++Stats.Replies;
            // The login must be answered with exactly "OK"; other replies only must not be errors.
            // Login replies are not passed to check.
            if (i == 0 ? reply != "OK" : panel::IsErrorReply(reply))
                ++Stats.Failed;
            else if (i > 0)
                check(i - 1, reply);
            // The next line is sent even after a failed reply, so one error does not cut the
            // exchange short.
            Step(socket, lines, i + 1, check);
        });
    }
    void Refresh() {
        std::vector<std::string> lines;
        for (const auto& k : Mates)
            lines.push_back(panel::RowLine(PanelOf(Index), k));
        // Taken before the exchange starts. This learner cannot edit while busy, so its own row
        // must come back with exactly this count.
        const int mine = Acked[Key(Index)];
        Exchange(lines, [this, mine](std::size_t row, const std::string& reply) {
            const auto values = panel::ParseBarList(reply);
            const std::string& key = Mates[row];
            // An empty row is right as long as no edit of it has been acknowledged.
            if (values.empty()) {
                if (Acked[key] > 0) ++Stats.Wrong; // a stored row vanished
                return;
            }
            // Rebuilds the row from the count it carries: a reply with count 7 in the row of u3
            // must equal RowValues(7, "u3"). The counts of classmates are not compared, since they
            // may store a new row during the refresh.
            if (values != RowValues(std::stoi(values[0]), key))
                ++Stats.Wrong;
            else if (key == Key(Index) && std::stoi(values[0]) != mine)
                ++Stats.Wrong;
        });
    }
    void Edit() {
        // The count goes up only when the server answers "OK", so a refused edit is tried again
        // later with the same number.
        const int next = Acked[Key(Index)] + 1;
        Exchange({panel::StoreLine(PanelOf(Index), Key(Index), RowValues(next, Key(Index)))},
                 [this, next](std::size_t, const std::string& reply) {
                     if (reply == "OK") Acked[Key(Index)] = next;
                 });
    }

    int Index;
    int Port;
    TStats& Stats;
    std::map<std::string, int>& Acked;
    std::vector<std::string> Mates;
    std::shared_ptr<TzySocket> Socket;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int clients = 30, seconds = 20;
    TBackend backend = TBackend::Sqlite;
    const QStringList args = app.arguments();
    // Looks at each pair of neighbouring arguments, so the options may come in any order; an
    // option at the very end without a value is ignored.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--clients") clients = args[i + 1].toInt();
        if (args[i] == "--seconds") seconds = args[i + 1].toInt();
        if (args[i] == "--backend" && args[i + 1] == "postgres") backend = TBackend::Postgres;
    }
    const char* backendName = backend == TBackend::Postgres ? "PostgreSQL" : "SQLite";
    std::vector<TTestServer::TPanelSetup> panels;
    for (int i = 0; i < clients; ++i) {
        // Every 30th learner, beginning with 0, opens a new panel, so panels.back() below exists
        // from the first round on.
        if (i % kClassSize == 0) panels.push_back({PanelOf(i), "name,key,password,teacher\n"});
        panels.back().Csv += "Ученик " + std::to_string(i) + "," + Key(i) + ",pw-" + Key(i) + ",0\n";
    }
    TTestServer server;
    std::string whyNot;
    if (!server.Start(backend, whyNot, {}, panels)) {
        std::printf("panel load (%s): пропущено: %s\n", backendName, whyNot.c_str());
        TPostgresCluster::StopShared();
        // A PostgreSQL that cannot be started counts as a skipped run, while for SQLite it is an
        // error.
        return backend == TBackend::Postgres ? 0 : 1;
    }
    // Every learner logs in once first, as a class does when the lesson
    // starts: the slow password checks are timed apart from the load.
    QElapsedTimer loginClock;
    loginClock.start();
    std::vector<std::unique_ptr<TLineSession>> logins;
    int loggedIn = 0;
    for (int i = 0; i < clients; ++i) {
        auto session = std::make_unique<TLineSession>(60);
        logins.push_back(std::move(session));
    }
    // All logins are sent before any reply is read, so the password checks wait at the server
    // together and the time covers the whole class.
    for (int i = 0; i < clients; ++i) {
        TLineSession& s = *logins[std::size_t(i)];
        if (!s.Open(server.Port()) || !s.Line()) continue;
        s.Send(panel::AuthLine(Key(i), "pw-" + Key(i)));
    }
    for (int i = 0; i < clients; ++i) {
        if (logins[std::size_t(i)]->Line() == std::string("OK")) ++loggedIn;
        logins[std::size_t(i)]->Close();
    }
    logins.clear();
    const double loginSeconds = double(loginClock.elapsed()) / 1000;

    TStats stats;
    // Learners who could not log in count as failures from the start.
    stats.Failed = clients - loggedIn;
    std::map<std::string, int> acked;
    std::vector<std::unique_ptr<TLearner>> learners;
    for (int i = 0; i < clients; ++i) {
        learners.push_back(std::make_unique<TLearner>(i, clients, server.Port(), stats, acked));
        // Spread the first refreshes over the first 5 seconds.
        learners.back()->NextRefresh = QRandomGenerator::global()->bounded(5000);
        learners.back()->NextEdit = 1000 + QRandomGenerator::global()->bounded(2000);
    }
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        // Once the time is up no new exchange is started, but those under way may finish.
        if (now < qint64(seconds) * 1000)
            for (auto& l : learners)
                l->Tick(now);
    });
    tick.start(10);
    // Waits for the end of the time and for the last busy learner, with 60 seconds to spare for
    // slow exchanges.
    Spin(
        [&] {
            return clock.elapsed() >= qint64(seconds) * 1000 &&
                   std::none_of(learners.begin(), learners.end(), [](const auto& l) { return l->Busy; });
        },
        (seconds + 60) * 1000);
    const double elapsed = double(clock.elapsed()) / 1000;
    tick.stop();

    // Every acknowledged row must be there, whole, at the end.
    long lost = 0;
    for (int i = 0; i < clients; ++i) {
        // A fresh connection for each learner reads what the server has stored, independent of the
        // learners' own sockets.
        TLineSession check;
        if (!check.Open(server.Port()) || !check.Line()) {
            ++lost;
            continue;
        }
        check.Send(panel::AuthLine(Key(i), "pw-" + Key(i)));
        check.Line();
        check.Send(panel::RowLine(PanelOf(i), Key(i)));
        const auto reply = check.Line();
        const int count = acked[Key(i)];
        // A missing reply always counts as lost; the content is compared only when an edit was
        // acknowledged.
        if (!reply || (count > 0 && panel::ParseBarList(*reply) != RowValues(count, Key(i)))) ++lost;
        check.Send(std::string(panel::kQuit));
        check.Close();
    }
    server.Stop();
    TPostgresCluster::StopShared();

    std::sort(stats.ReplyMs.begin(), stats.ReplyMs.end());
    // The position is rounded down in the sorted times: of 200 replies, 0.99 * 199 = 197.01 picks
    // index 197. Without replies the result is 0.
    const double p99 =
        stats.ReplyMs.empty() ? 0 : stats.ReplyMs[std::size_t(0.99 * double(stats.ReplyMs.size() - 1))];
    // Each acknowledged edit raised its learner's count by one, so the sum of the counts is the
    // number of edits.
    long edits = 0;
    for (const auto& [k, n] : acked)
        edits += n;
    std::printf(
        "panel load (%s): клиентов %d, первый вход всех %.1f с; за %.1f с ответов %ld (%.0f в секунду), "
        "правок %ld, 99%% ответов быстрее %.2f мс, сбоев %ld, потеряно или неверно %ld\n",
        backendName, clients, loginSeconds, elapsed, stats.Replies, double(stats.Replies) / elapsed, edits,
        p99, stats.Failed, stats.Wrong + lost);
    // Speed does not affect the exit code; only failures and lost or wrong values do.
    return stats.Failed == 0 && stats.Wrong + lost == 0 ? 0 : 1;
}
