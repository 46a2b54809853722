/*
 * Drives one client's dialogue as a state machine fed by received bytes. OnReadyRead puts them in
 * Buffer, and Pump takes out lines or file bytes as State demands; Handle deals with file sizes,
 * acknowledgements and password checks and passes logged-in commands to Serve, which answers from
 * the store. While State is Verifying, input just collects until the server's callback calls Pump
 * again. Closing sets State to Closed and ends in RequestDrop, which has the server free the
 * object later, so that running methods can finish.
 */
#include "PanelConnection.h"

#include "Cp1251.h"
#include "PanelServer.h"

#include <QTcpSocket>

#include <cstdio>
#include <limits>

using panel::TCommand;

TPanelConnection::TPanelConnection(TPanelServer& server, std::unique_ptr<QTcpSocket> socket)
    : Server(server), Socket(std::move(socket)) {
    Idle.setSingleShot(true);
    connect(&Idle, &QTimer::timeout, this, [this] { RefuseAndClose(TPanelMessage::IdleTimeout); });
    connect(Socket.get(), &QTcpSocket::readyRead, this, &TPanelConnection::OnReadyRead);
    connect(Socket.get(), &QTcpSocket::disconnected, this, [this] {
        // A client gone mid-transfer leaves nothing half stored.
        State = TState::Closed;
        Idle.stop();
        RequestDrop();
    });
}

TPanelConnection::~TPanelConnection() {
    // Destroying the socket may emit disconnected, and the handler would then use a half-destroyed
    // object.
    Socket->disconnect(this);
}

void TPanelConnection::Start() {
    Reply("LABPANEL 1");
    Idle.start(Server.Options().IdleSeconds * 1000);
}

void TPanelConnection::Reply(const std::string& line) {
    if (State == TState::Closed) return;
    const std::string out = line + "\r\n";
    Socket->write(out.data(), qint64(out.size()));
}

void TPanelConnection::Refuse(TPanelMessage reason) {
    Reply("ERR: " + Utf8ToCp1251(PanelText(reason)));
}

void TPanelConnection::RefuseAndClose(TPanelMessage reason) {
    Refuse(reason);
    Close();
}

void TPanelConnection::Close() {
    if (State == TState::Closed) return;
    State = TState::Closed;
    Idle.stop();
    Socket->disconnectFromHost(); // sends what is queued first
    // An unconnected socket gives no further disconnected signal, so the drop is requested here;
    // otherwise the signal's handler does it once the queued bytes are out.
    if (Socket->state() == QAbstractSocket::UnconnectedState) RequestDrop();
}

void TPanelConnection::RequestDrop() {
    // Both Close and the disconnected handler can get here. Without the flag, a second queued
    // erase could hit a newer connection that was given the same address.
    if (DropRequested) return;
    DropRequested = true;
    Server.Drop(this);
}

void TPanelConnection::OnReadyRead() {
    if (State == TState::Closed) {
        Socket->readAll();
        return;
    }
    const QByteArray data = Socket->readAll();
    Buffer.Append(std::string_view(data.constData(), std::size_t(data.size())));
    Idle.start(Server.Options().IdleSeconds * 1000);
    Pump();
}

// Loops because one read may hold several commands, or a command and part of a file. It stops when
// Buffer has too little, or when State is Verifying or Closed.
void TPanelConnection::Pump() {
    for (;;) {
        if (State == TState::ReceivingFile) {
            if (Buffer.Size() == 0) return;
            // Takes no more than the file still lacks, so what follows it stays in Buffer as
            // lines. With a size of 10 and 4 bytes received, 6 remain; if 8 more arrive, 6 go to
            // the file and 2 are read as commands.
            const std::string bytes = Buffer.TakeBytes(std::size_t(FileRemaining));
            FileData.append(bytes.data(), qsizetype(bytes.size()));
            FileRemaining -= std::int64_t(bytes.size());
            if (FileRemaining == 0) FinishUpload();
            continue;
        }
        if (State != TState::Lines && State != TState::SendingFile && State != TState::FileSize) return;
        auto line = Buffer.NextLine();
        if (!line) {
            if (Buffer.Overflow()) RefuseAndClose(TPanelMessage::LineTooLong);
            return;
        }
        Handle(*line);
    }
}

void TPanelConnection::Handle(const std::string& line) {
    if (State == TState::FileSize) {
        const auto size = panel::ParseSize(line, Server.Options().MaxFileSize);
        if (!size) {
            // The second parse, with the largest limit, just picks the reason: under a limit of
            // 1000, "5000" passes it and is too large, while "abc" fails both and is not a size.
            const bool digits = panel::ParseSize(line, std::numeric_limits<std::int64_t>::max()).has_value();
            RefuseAndClose(digits ? TPanelMessage::FileTooLarge : TPanelMessage::NotASize);
            return;
        }
        Reply(std::string(panel::kOk));
        FileData.clear();
        FileData.reserve(qsizetype(*size));
        FileRemaining = *size;
        State = TState::ReceivingFile;
        // An empty file is finished here, since Pump would wait for a byte that need not come.
        if (FileRemaining == 0) FinishUpload();
        return;
    }
    const panel::TRequest request = panel::ParseRequest(line);
    if (State == TState::SendingFile) {
        // StartDownload has sent the size and this line is the answer to it. OK releases the
        // bytes; another line drops them and is then handled as an ordinary command.
        State = TState::Lines;
        if (request.Command == TCommand::Ok) {
            Socket->write(FileData);
            FileData.clear();
            return;
        }
        FileData.clear(); // the client gave up the file
    }
    switch (request.Command) {
    case TCommand::Unknown:
        Refuse(TPanelMessage::UnknownCommand);
        return;
    case TCommand::Quit:
        Close();
        return;
    case TCommand::Ok:
        return; // the closing "OK" of a fetched file
    case TCommand::Auth:
    case TCommand::GetFile:
    case TCommand::PutFile: {
        // Lines that follow wait until the password is checked.
        State = TState::Verifying;
        Server.Verify(this, request.User, request.Password, [this, request](bool ok) {
            if (State == TState::Closed) return;
            State = TState::Lines;
            if (!ok) {
                // A refused upload ends the connection: if the client sent the size and the bytes
                // anyway, they would be read as commands.
                if (request.Command == TCommand::PutFile)
                    RefuseAndClose(TPanelMessage::WrongPassword);
                else
                    Refuse(TPanelMessage::WrongPassword);
            } else if (request.Command == TCommand::Auth) {
                User = request.User;
                Reply(std::string(panel::kOk));
            } else if (request.Command == TCommand::GetFile) {
                StartDownload(request.User, request.Name);
            } else {
                StartUpload(request.User, request.Name);
            }
            Pump();
        });
        return;
    }
    default:
        break;
    }
    // File transfers bring their own user and password and were handled above; the commands from
    // here on work for User.
    if (User.empty()) {
        Refuse(TPanelMessage::NoLogin);
        return;
    }
    Serve(request);
}

void TPanelConnection::Serve(const panel::TRequest& r) {
    TPanelStore& store = Server.Store();
    // Tells a storage failure from a plain refusal by LastError, so it has to run before another
    // store call replaces that error. The log gets the details, the client just the general
    // message.
    const auto storageOr = [&](TPanelMessage otherwise) {
        if (!store.LastError().empty()) {
            std::fprintf(stderr, "labpanel-server: %s\n", store.LastError().c_str());
            Refuse(TPanelMessage::Storage);
        } else {
            Refuse(otherwise);
        }
    };
    switch (r.Command) {
    case TCommand::Participants:
        if (auto people = store.Participants(User))
            Reply(panel::JoinParticipants(*people));
        else
            storageOr(TPanelMessage::NoParticipant);
        return;
    case TCommand::Titles:
        if (auto titles = store.Titles(r.Panel, User))
            Reply(panel::JoinBarList(*titles));
        else
            storageOr(TPanelMessage::NoPanel);
        return;
    case TCommand::Rights: {
        // A user who is not in the store gets "1", the same as a non-teacher; just a storage error
        // is refused.
        const auto user = store.User(r.User);
        if (!user && !store.LastError().empty())
            storageOr(TPanelMessage::NoParticipant);
        else
            Reply(user && user->Teacher ? "0" : "1");
        return;
    }
    case TCommand::Row:
        if (auto row = store.Row(r.Panel, User, r.Key))
            Reply(*row);
        else
            storageOr(TPanelMessage::NoParticipant);
        return;
    case TCommand::Store: {
        if (r.Values.size() > panel::kMaxValues) {
            Refuse(TPanelMessage::TooManyValues);
            return;
        }
        if (!store.IsMember(r.Panel, User)) {
            storageOr(TPanelMessage::NoPanel);
            return;
        }
        // Membership was checked first, so a teacher can write another's row only through a panel
        // they belong to. The flag is read anew each time, so a change in the store applies
        // without a new login.
        if (r.Key != User) {
            const auto me = store.User(User);
            if (!me || !me->Teacher) {
                storageOr(TPanelMessage::NotYourRow);
                return;
            }
        }
        if (store.StoreRow(r.Panel, r.Key, panel::JoinBarList(r.Values)))
            Reply(std::string(panel::kOk));
        else
            storageOr(TPanelMessage::NoParticipant);
        return;
    }
    default:
        Refuse(TPanelMessage::UnknownCommand);
        return;
    }
}

void TPanelConnection::StartDownload(const std::string& owner, const std::string& name) {
    if (!panel::IsSafeFileName(name)) {
        Refuse(TPanelMessage::BadFileName);
        return;
    }
    auto data = Server.Store().File(owner, name);
    if (!data) {
        if (!Server.Store().LastError().empty())
            std::fprintf(stderr, "labpanel-server: %s\n", Server.Store().LastError().c_str());
        Refuse(Server.Store().LastError().empty() ? TPanelMessage::NoFile : TPanelMessage::Storage);
        return;
    }
    FileData = std::move(*data);
    Reply(std::to_string(FileData.size()));
    State = TState::SendingFile;
}

void TPanelConnection::StartUpload(const std::string& owner, const std::string& name) {
    if (!panel::IsSafeFileName(name)) {
        RefuseAndClose(TPanelMessage::BadFileName);
        return;
    }
    // FinishUpload stores the file under User, which stays set afterwards, so later commands run
    // as this participant, as after AUTH.
    User = owner;
    FileName = name;
    Reply(std::string(panel::kOk));
    State = TState::FileSize;
}

void TPanelConnection::FinishUpload() {
    // All the file's bytes have been taken, so the next input is a command again and a storage
    // failure can be refused without closing.
    State = TState::Lines;
    const bool stored = Server.Store().StoreFile(User, FileName, FileData);
    FileData.clear();
    if (stored) {
        Reply(std::string(panel::kOk));
        return;
    }
    if (!Server.Store().LastError().empty())
        std::fprintf(stderr, "labpanel-server: %s\n", Server.Store().LastError().c_str());
    Refuse(TPanelMessage::Storage);
}
