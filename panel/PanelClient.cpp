/*
 * Each exchange with the server is a chain of callbacks over a socket of its own. Converse opens
 * the socket, reads the greeting, logs in if asked and hands over to the talk function of the
 * method that called it. Talk and end functions share their result through a shared_ptr, since
 * they run after that method has returned. The finish function ends an exchange on success and
 * failure alike, and the caller's continuation then runs through Later, from the event loop.
 */
#include "PanelClient.h"

#include "Cp1251.h"
#include "PanelMessages.h"
#include "Session.h"
#include "TempFolder.h"
#include "ZySocket.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <limits>

namespace {
// The reason after "ERR:" in a server's reply, as a message.
std::string ServerReason(const std::string& reply) {
    // The minimum keeps substr from throwing on a reply shorter than four bytes. One space after
    // the colon is dropped: "ERR: no file" gives "no file".
    std::string reason = reply.substr(std::min<std::size_t>(4, reply.size()));
    if (!reason.empty() && reason.front() == ' ') reason.erase(0, 1);
    return Cp1251ToUtf8(reason);
}

QString LocalPath(const std::string& cp1251) {
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}
} // namespace

TPanelClient::TPanelClient() {
    // The session's values are read once here; a later change of them reaches this client only
    // through SetServer.
    SetServer(Session().ServerHost, Session().ServerPort);
}

// Defined here because the header only declares TzySocket, and the unique_ptrs in Sockets need the
// whole type to delete it.
TPanelClient::~TPanelClient() = default;

void TPanelClient::SetServer(const std::string& host, int port) {
    Host = host;
    Port = port;
    // An empty host means no server: exchanges then end without opening a socket.
    HasServer = !host.empty();
}

// Converse builds the login line when the greeting arrives, so a change made before that also
// reaches an exchange already started.
void TPanelClient::SetUser(const std::string& user, const std::string& password) {
    User = user;
    Password = password;
}

void TPanelClient::Later(std::function<void()> call) {
    // Counted before queueing, so Busy stays true until the call starts. With this object as the
    // context, Qt drops the queued call if the client is destroyed first.
    ++Pending;
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)] {
            // Lowered before the call, so a continuation that asks Busy does not count itself.
            --Pending;
            call();
        },
        Qt::QueuedConnection);
}

void TPanelClient::WaitIdle() {
    // WaitForMoreEvents sleeps until something happens instead of spinning; a call queued by Later
    // is itself an event and wakes the loop.
    while (Busy())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TPanelClient::Converse(bool login, TTalk talk, TFinish end) {
    if (!HasServer) {
        Later([end = std::move(end)] { end(PanelText(TPanelMessage::HostNotFound)); });
        return;
    }
    // Finish finds its socket by this number, not by a pointer, so a late call after the socket
    // has left the map finds nothing and does no harm.
    const int id = ++LastId;
    // Finish is copied into many callbacks; the shared box gives all the copies one single end
    // function.
    auto endBox = std::make_shared<TFinish>(std::move(end));
    TFinish finish = [this, id, endBox](const TError& error) {
        auto it = Sockets.find(id);
        // The first outcome counts: a second finish of the same exchange stops here.
        if (it == Sockets.end()) return;
        // Only a conversation that went well says "quit"; after an error the connection is just
        // closed.
        if (error.empty()) it->second->WriteLine(std::string(panel::kQuit));
        it->second->Close();
        // The socket may be inside its own call: it is freed from the loop.
        std::shared_ptr<TzySocket> socket(std::move(it->second));
        Sockets.erase(it);
        // The lambda holds the last reference to the socket, which is therefore freed after the
        // current callback has unwound. It is a shared_ptr because std::function needs a copyable
        // lambda.
        Later([endBox, error, socket] {
            if (*endBox) {
                // Moved out and the box emptied first, so that what the end function captured is
                // released after this call even if copies of finish live on.
                TFinish f = std::move(*endBox);
                *endBox = nullptr;
                f(error);
            }
        });
    };
    // The socket gets the same finish that the talk uses, so both lead to the one end function.
    auto owned = std::make_unique<TzySocket>(finish);
    owned->SetTimeout(TimeoutSeconds);
    TzySocket* s = owned.get();
    // Stored before Open, so that a finish called while opening already finds its entry.
    Sockets.emplace(id, std::move(owned));
    s->Open(Port, Host, [this, s, login, talk, finish] {
        // The greeting's text is ignored, but it must be read first, or it would be taken for the
        // reply to the next command.
        s->ReadLine([this, s, login, talk, finish](const std::string&) {
            if (!login) {
                talk(*s, finish);
                return;
            }
            s->WriteLine(panel::AuthLine(User, Password));
            s->ReadLine([s, talk, finish](const std::string& reply) {
                if (panel::IsErrorReply(reply))
                    finish(ServerReason(reply));
                else
                    talk(*s, finish);
            });
        });
    });
}

void TPanelClient::LoadPanel(const std::string& panelName,
                             std::function<void(const TPanel&, const TError&)> done) {
    // Filled in two steps; if the connection breaks between them, the continuation gets the
    // participants without the titles, together with the error.
    auto result = std::make_shared<TPanel>();
    Converse(
        true,
        [result, panelName](TzySocket& s, TFinish finish) {
            s.WriteLine(panel::ParticipantsLine());
            s.ReadLine([&s, result, panelName, finish](const std::string& people) {
                // An "ERR:" reply parses to an empty list and does not stop the exchange, so a
                // refusal here shows as no participants rather than as an error.
                result->Participants = panel::ParseParticipants(people);
                s.WriteLine(panel::TitlesLine(panelName));
                s.ReadLine([result, finish](const std::string& titles) {
                    result->Titles = panel::ParseBarList(titles);
                    finish({});
                });
            });
        },
        [result, done](const TError& error) { done(*result, error); });
}

void TPanelClient::QueryRights(std::function<void(bool, const TError&)> done) {
    // Starts as false, so a broken connection never reports full rights.
    auto full = std::make_shared<bool>(false);
    const std::string user = User;
    Converse(
        true,
        [full, user](TzySocket& s, TFinish finish) {
            s.WriteLine(panel::RightsLine(user));
            s.ReadLine([full, finish](const std::string& reply) {
                *full = panel::ParseFullRights(reply);
                finish({});
            });
        },
        [full, done](const TError& error) { done(*full, error); });
}

namespace {
// Reads one row after another over one connection.
struct TRowReader {
    std::string Panel;
    std::vector<std::string> Keys;
    TPanelClient::TRows Rows;
    void Next(TzySocket& s, const std::function<void(const std::string&)>& finish) {
        // The number of rows read is also the index of the next key: with one row stored, Keys[1]
        // is asked for. Without keys the exchange ends right after the login.
        if (Rows.size() == Keys.size()) {
            finish({});
            return;
        }
        s.WriteLine(panel::RowLine(Panel, Keys[Rows.size()]));
        s.ReadLine([this, &s, finish](const std::string& reply) {
            // A refused key adds an empty row, which keeps Rows[i] matched to Keys[i].
            Rows.push_back(panel::ParseBarList(reply));
            Next(s, finish);
        });
    }
};
} // namespace

void TPanelClient::ReadRows(const std::string& panelName, const std::vector<std::string>& keys,
                            std::function<void(const TRows&, const TError&)> done) {
    // Both lambdas hold the reader, since its callbacks capture only a bare this.
    auto reader = std::make_shared<TRowReader>(TRowReader{panelName, keys, {}});
    Converse(
        true, [reader](TzySocket& s, TFinish finish) { reader->Next(s, finish); },
        [reader, done](const TError& error) { done(reader->Rows, error); });
}

void TPanelClient::StoreRow(const std::string& panelName, const std::string& key,
                            const std::vector<std::string>& values,
                            std::function<void(const std::string&, const TError&)> done) {
    auto reply = std::make_shared<std::string>();
    // Built now, because the arguments are references that may be gone when the connection is
    // ready.
    const std::string line = panel::StoreLine(panelName, key, values);
    Converse(
        true,
        [reply, line](TzySocket& s, TFinish finish) {
            s.WriteLine(line);
            s.ReadLine([reply, finish](const std::string& r) {
                *reply = r;
                // The reply is not examined: an "ERR:" answer arrives with an empty error, and the
                // caller must check the reply itself.
                finish({});
            });
        },
        [reply, done](const TError& error) { done(*reply, error); });
}

namespace {
// Receives the announced bytes of a fetched file block by block.
struct TFileReceiver {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a broken
    // transfer leaves an earlier copy intact.
    std::unique_ptr<QSaveFile> File;
    std::int64_t Remaining = 0;
    std::string Path; // set once the whole file is written
    std::string Target;
    void Next(TzySocket& s, const std::function<void(const std::string&)>& finish) {
        // Reached after the last block, or at once for an empty file. "OK" is sent only when the
        // commit has succeeded.
        if (Remaining == 0) {
            if (!File->commit()) {
                finish(PanelText(TPanelMessage::FileWrite, Cp1251ToUtf8(Target)));
                return;
            }
            Path = Target;
            s.WriteLine(std::string(panel::kOk));
            finish({});
            return;
        }
        // A file of 2500 bytes is read as 1024, 1024 and 452, so nothing past its end is asked
        // for.
        const std::size_t block = std::size_t(std::min<std::int64_t>(Remaining, panel::kBlockSize));
        s.ReadBytes(block, [this, &s, finish](const std::string& bytes) {
            if (File->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
                finish(PanelText(TPanelMessage::FileWrite, Cp1251ToUtf8(Target)));
                return;
            }
            Remaining -= std::int64_t(bytes.size());
            Next(s, finish);
        });
    }
};
} // namespace

void TPanelClient::GetFile(const std::string& user, const std::string& password, const std::string& name,
                           std::function<void(const std::string&, const TError&)> done) {
    // Tested before Converse, which would report HostNotFound; here a missing server means an
    // empty path without an error.
    if (!HasServer) {
        Later([done] { done({}, {}); });
        return;
    }
    // The name is appended to TempFolder below, so one with a separator or ".." must be refused
    // first.
    if (!panel::IsSafeFileName(name)) {
        Later([done] { done({}, PanelText(TPanelMessage::BadFileName)); });
        return;
    }
    auto receiver = std::make_shared<TFileReceiver>();
    receiver->Target = TempFolder() + name;
    const std::string line = panel::GetFileLine(user, password, name);
    Converse(
        false,
        [receiver, line](TzySocket& s, TFinish finish) {
            s.WriteLine(line);
            s.ReadLine([receiver, &s, finish](const std::string& reply) {
                if (panel::IsErrorReply(reply)) {
                    // A refusal is not an error here: Path is still empty, which tells the caller
                    // that nothing was fetched.
                    finish({});
                    return;
                }
                // The wide maximum lets a readable number reach the next check, so 16777217 is
                // reported as too large and not as no number.
                const auto size = panel::ParseSize(reply, std::numeric_limits<std::int64_t>::max());
                if (!size) {
                    finish(PanelText(TPanelMessage::NotASize));
                    return;
                }
                if (*size > panel::kMaxFileSize) {
                    finish(PanelText(TPanelMessage::FileTooLarge));
                    return;
                }
                receiver->File = std::make_unique<QSaveFile>(LocalPath(receiver->Target));
                if (!receiver->File->open(QIODevice::WriteOnly)) {
                    finish(PanelText(TPanelMessage::FileOpen, Cp1251ToUtf8(receiver->Target)));
                    return;
                }
                receiver->Remaining = *size;
                // Sent once the file is open, and before the first block is awaited.
                s.WriteLine(std::string(panel::kOk));
                receiver->Next(s, finish);
            });
        },
        [receiver, done](const TError& error) {
            // An empty Path means that the commit did not happen, so the partial data is
            // discarded.
            if (receiver->File && receiver->Path.empty()) receiver->File->cancelWriting();
            done(receiver->Path, error);
        });
}

void TPanelClient::PutFile(const std::string& user, const std::string& password, const std::string& path,
                           std::function<void(const TError&)> done) {
    // Without a server the upload is skipped and reported without an error.
    if (!HasServer) {
        Later([done] { done({}); });
        return;
    }
    const QFileInfo info(LocalPath(path));
    // Only the last part of the path goes to the server, turned back to cp1251 as the protocol's
    // lines require.
    const std::string name = Utf8ToCp1251(info.fileName().toStdString());
    if (!panel::IsSafeFileName(name)) {
        Later([done] { done(PanelText(TPanelMessage::BadFileName)); });
        return;
    }
    // The file is opened and measured before connecting, so a local failure costs no connection.
    // The talk lambda shares ownership and keeps it open during the exchange.
    auto file = std::make_shared<QFile>(info.filePath());
    if (!file->open(QIODevice::ReadOnly)) {
        Later([done, path] { done(PanelText(TPanelMessage::FileOpen, Cp1251ToUtf8(path))); });
        return;
    }
    if (file->size() > panel::kMaxFileSize) {
        Later([done] { done(PanelText(TPanelMessage::FileTooLarge)); });
        return;
    }
    const std::string line = panel::PutFileLine(user, password, name);
    Converse(
        false,
        [file, line, path](TzySocket& s, TFinish finish) {
            s.WriteLine(line);
            s.ReadLine([file, &s, finish, path](const std::string& reply) {
                // A refusal closes the connection; its reason is worth more
                // than the broken link that would follow.
                if (panel::IsErrorReply(reply)) {
                    finish(ServerReason(reply));
                    return;
                }
                // The order is fixed: command, reply, size, reply, bytes, reply. Each step waits
                // for an answer other than "ERR:" before the next is sent.
                s.WriteLine(std::to_string(file->size()));
                s.ReadLine([file, &s, finish, path](const std::string& reply) {
                    if (panel::IsErrorReply(reply)) {
                        finish(ServerReason(reply));
                        return;
                    }
                    char block[panel::kBlockSize];
                    // The blocks go out without waiting for replies. The socket outlives this loop
                    // even if finish is called meanwhile, because finish leaves the freeing to the
                    // event loop.
                    for (;;) {
                        const qint64 n = file->read(block, sizeof block);
                        if (n < 0) {
                            finish(PanelText(TPanelMessage::FileRead, Cp1251ToUtf8(path)));
                            return;
                        }
                        if (n == 0) break;
                        s.WriteBytes(std::string_view(block, std::size_t(n)));
                    }
                    // The upload counts as done only when this last reply is no error.
                    s.ReadLine([finish](const std::string& reply) {
                        finish(panel::IsErrorReply(reply) ? ServerReason(reply) : std::string());
                    });
                });
            });
        },
        [done](const TError& error) { done(error); });
}
