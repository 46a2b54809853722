#pragma once
// Every message of the panel client and server, in one table. Texts are
// UTF-8 Russian; the server sends its reasons in cp1251 after "ERR: ".
#include <string>

enum class TPanelMessage {
    // Client: connection and exchange failures.
    CreateFailed,
    SocketMode,
    HostNotFound,
    ConnectWait,
    TimedOut,
    CannotConnect,
    WaitRead,
    Receive,
    WaitBytes,
    ReceiveBytes,
    LinkLost,
    SendFailed,
    ReplyTooLong,
    NotASize,
    FileTooLarge,
    BadFileName,
    FileOpen,
    FileWrite,
    FileRead,
    // Server: reasons after "ERR: ".
    UnknownCommand,
    LineTooLong,
    NoLogin,
    WrongPassword,
    NoPanel,
    NoParticipant,
    NotYourRow,
    NoFile,
    Storage,
    TooManyValues,
    IdleTimeout,
};

// The text of a message (UTF-8).
const std::string& PanelText(TPanelMessage message);
// The text followed by a detail, such as an error number ("Ошибка посылки 5").
std::string PanelText(TPanelMessage message, const std::string& detail);
