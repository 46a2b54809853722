// labpanel-server: the class's panel server, or, with --create-panel, the
// one-off creation of a panel and its participants from a class list.
#include "ClassList.h"
#include "Cp1251.h"
#include "Errors.h"
#include "PanelServer.h"
#include "PanelStore.h"
#include "Passwords.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <future>
#include <thread>

namespace {

// Starts the server or, with --create-panel, fills a store with one panel and exits. Both runs
// share the first steps in main: the options are parsed, libsodium is initialised and the store is
// opened, so hashing and storage are ready before either path needs them. CreatePanel then reads
// and checks its input, hashes the passwords and hands the result to the store, while the server
// path checks its numbers, listens and enters the Qt event loop. Errors found on the way end in
// Fail, whose result becomes the exit code 1.
int Fail(const std::string& message) {
    std::fprintf(stderr, "labpanel-server: %s\n", message.c_str());
    return 1;
}

// Hashes every password, several at a time.
std::vector<TNewMember> HashMembers(const std::vector<TClassMember>& list) {
    // Sized before the jobs start, so each job assigns only its own elements: no lock is needed,
    // and the result keeps the order of the class list.
    std::vector<TNewMember> out(list.size());
    // hardware_concurrency() may return 0 when the count is unknown; the outer max still gives one
    // job then. At most 8 run at once.
    const std::size_t threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::future<void>> jobs;
    for (std::size_t t = 0; t < threads; ++t)
        jobs.push_back(std::async(std::launch::async, [&, t] {
            // Each job takes every threads-th member: with 4 jobs and 10 members, job 1 hashes
            // members 1, 5 and 9.
            for (std::size_t i = t; i < list.size(); i += threads)
                out[i] = {list[i].Key, list[i].Name, passwords::Hash(list[i].Password), list[i].Teacher};
        }));
    // get() waits for the job and rethrows an exception thrown in it. The jobs hold references to
    // list and out, so they must end before the return.
    for (auto& j : jobs)
        j.get();
    return out;
}

int CreatePanel(TPanelStore& store, const QString& panelName, const QString& classFile,
                const std::optional<QString>& columns) {
    // The check and the store get the name in Windows-1251; the message at the end prints the
    // UTF-8 text.
    const std::string name = Utf8ToCp1251(panelName.toStdString());
    if (!panel::IsSafePanelName(name)) return Fail("имя панели пусто или содержит запятую");
    QFile file(classFile);
    if (!file.open(QIODevice::ReadOnly))
        return Fail("Невозможно открыть список класса " + classFile.toStdString());
    const QByteArray bytes = file.readAll();
    std::vector<TClassMember> list;
    try {
        // The view points into bytes, which therefore has to live until the list is parsed.
        list = ReadClassList(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const ELabError& e) {
        return Fail(e.what());
    }
    // Stays empty when --columns is not given, which the store can tell apart from a list of
    // titles.
    std::optional<std::vector<std::string>> titles;
    if (columns) {
        titles = panel::ParseBarList(Utf8ToCp1251(columns->toStdString()));
        if (titles->size() > panel::kMaxValues) return Fail("слишком много столбцов");
    }
    // The slow hashing comes last, after the name, the file and the titles have passed their
    // checks.
    if (!store.CreatePanel(name, titles, HashMembers(list)))
        return Fail("ошибка хранилища: " + store.LastError());
    std::printf("Панель \"%s\": %zu участников\n", panelName.toStdString().c_str(), list.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("labpanel-server");
    QCommandLineParser parser;
    parser.setApplicationDescription("Сервер коллективной панели данных");
    parser.addHelpOption();
    const QCommandLineOption listen("listen", "Адрес, на котором ждать клиентов (по умолчанию все).",
                                    "ADDRESS");
    const QCommandLineOption port("port", "Порт TCP (по умолчанию 7014; 0 - любой свободный).", "PORT",
                                  "7014");
    const QCommandLineOption database("database", "Файл SQLite (по умолчанию labpanel.sqlite).", "FILE",
                                      "labpanel.sqlite");
    const QCommandLineOption postgres(
        "postgres", "PostgreSQL вместо SQLite: \"host=... port=... dbname=... user=...\".", "CONNINFO");
    const QCommandLineOption maxFile("max-file-size", "Наибольший размер файла в байтах.", "BYTES",
                                     QString::number(panel::kMaxFileSize));
    const QCommandLineOption idle("idle-timeout", "Секунды молчания клиента до разрыва связи.", "SECONDS",
                                  "60");
    const QCommandLineOption create("create-panel", "Создать панель (или дополнить её) и выйти.", "NAME");
    const QCommandLineOption classList("class", "Список класса CSV: имя, ключ, пароль, учитель (1/0).",
                                       "FILE");
    const QCommandLineOption columns("columns", "Заголовки столбцов панели через \"|\".", "TITLES");
    parser.addOptions({listen, port, database, postgres, maxFile, idle, create, classList, columns});
    // Ends the process itself on --help or an unknown option, before the store is opened.
    parser.process(app);

    if (!passwords::Init()) return Fail("libsodium не запускается");
    TStoreOptions storeOptions{parser.value(database), parser.value(postgres)};
    TPanelStore store;
    std::string error;
    if (!store.Open(storeOptions, error)) return Fail(error);

    // This path returns without the event loop; the port, size and timeout options are not looked
    // at.
    if (parser.isSet(create)) {
        if (!parser.isSet(classList)) return Fail("для --create-panel нужен --class FILE");
        return CreatePanel(store, parser.value(create), parser.value(classList),
                           parser.isSet(columns) ? std::optional<QString>(parser.value(columns))
                                                 : std::nullopt);
    }

    TServerOptions options;
    bool ok = true;
    const int portNumber = parser.value(port).toInt(&ok);
    // The range is checked before the cast to quint16 below, which would turn 70000 into 4464.
    if (!ok || portNumber < 0 || portNumber > 65535) return Fail("неверный порт");
    options.MaxFileSize = parser.value(maxFile).toLongLong(&ok);
    // 0 passes here, while the idle timeout below has to be at least 1.
    if (!ok || options.MaxFileSize < 0) return Fail("неверный --max-file-size");
    options.IdleSeconds = parser.value(idle).toInt(&ok);
    if (!ok || options.IdleSeconds <= 0) return Fail("неверный --idle-timeout");

    // Declared after the store it uses, so it is destroyed first.
    TPanelServer server(store, options);
    if (!server.Listen(parser.value(listen), quint16(portNumber), error)) return Fail(error);
    std::printf("labpanel-server: порт %u\n", unsigned(server.Port()));
    // Output to a pipe is buffered in blocks; without the flush a parent process waiting for the
    // port would not see the line while exec() runs.
    std::fflush(stdout);
    return app.exec();
}
