/*
 * Keeps the texts in a list of pairs and copies them at first use into an array indexed by the
 * enum value, so a lookup is one array access.
 */
#include "PanelMessages.h"

#include <array>
#include <cstddef>

namespace {
struct TEntry {
    TPanelMessage Message;
    const char* Text;
};

// The order here is free, but every enum value needs exactly one entry: the array gets as many
// slots as there are entries, so with one missing the highest value would fall past its end. Texts
// that end in a space are meant to be followed by a detail.
constexpr TEntry kMessages[] = {
    {TPanelMessage::CreateFailed, "Ошибка создания сокета"},
    {TPanelMessage::SocketMode, "Ошибка установки типа сокета"},
    {TPanelMessage::HostNotFound, "gethostbyname failed"},
    {TPanelMessage::ConnectWait, "Ошибка сокета 5"},
    {TPanelMessage::TimedOut, "Время ожидания истекло"},
    {TPanelMessage::CannotConnect, "Невозможно соединиться с сервером"},
    {TPanelMessage::WaitRead, "Ошибка сокета 1"},
    {TPanelMessage::Receive, "Ошибка сокета 2"},
    {TPanelMessage::WaitBytes, "Ошибка сокета 3"},
    {TPanelMessage::ReceiveBytes, "Ошибка сокета 4"},
    {TPanelMessage::LinkLost, "Обрыв связи"},
    {TPanelMessage::SendFailed, "Ошибка посылки "},
    {TPanelMessage::ReplyTooLong, "Ответ сервера длиннее допустимого"},
    {TPanelMessage::NotASize, "Размер файла не является числом"},
    {TPanelMessage::FileTooLarge, "Файл больше допустимого размера"},
    {TPanelMessage::BadFileName, "Недопустимое имя файла"},
    {TPanelMessage::FileOpen, "Невозможно открыть файл "},
    {TPanelMessage::FileWrite, "Ошибка записи файла "},
    {TPanelMessage::FileRead, "Ошибка чтения файла "},
    {TPanelMessage::UnknownCommand, "неизвестная команда"},
    {TPanelMessage::LineTooLong, "строка длиннее допустимого"},
    {TPanelMessage::NoLogin, "сначала нужен вход (AUTH)"},
    {TPanelMessage::WrongPassword, "неверное имя или пароль"},
    {TPanelMessage::NoPanel, "нет такой панели"},
    {TPanelMessage::NoParticipant, "нет такого участника панели"},
    {TPanelMessage::NotYourRow, "можно менять только свою строку"},
    {TPanelMessage::NoFile, "нет такого файла"},
    {TPanelMessage::Storage, "ошибка хранилища"},
    {TPanelMessage::TooManyValues, "слишком много значений"},
    {TPanelMessage::IdleTimeout, "время ожидания истекло"},
};
} // namespace

const std::string& PanelText(TPanelMessage message) {
    // Built once, on the first call; the references returned stay valid until the program ends.
    static const auto table = [] {
        std::array<std::string, std::size(kMessages)> t;
        for (const auto& e : kMessages)
            t[std::size_t(e.Message)] = e.Text;
        return t;
    }();
    return table[std::size_t(message)];
}

std::string PanelText(TPanelMessage message, const std::string& detail) {
    // No separator is added: FileOpen brings its own space, so the detail "a.txt" follows it
    // directly.
    return PanelText(message) + detail;
}
