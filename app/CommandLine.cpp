/*
 * Turns the argument list into a TCommandLine and lays out the help text from a table.
 * ParseCommandLine goes through the arguments once and stops at the first error, so the structure
 * may be partly filled when a message comes back. Numbers and the server address are checked for
 * form here, while texts and paths are stored as given.
 */
#include "CommandLine.h"

#include "TextHelpers.h"

#include <algorithm>

// A new option has to be added here, in kOptionHelp and in the ParseCommandLine chain; nothing
// links the three.
const char* const kUsage =
    "Использование: labplayer [--seed N] [--temp DIR] [--task NAME] [--user NAME] [--password-file FILE] "
    "[--server HOST:PORT] [--title TEXT] [--param TEXT] [--run N] [--check TEXT|@FILE] [--query N] "
    "[--save PATH] [--report] [--help-dir DIR] [--batch] LABFILE | --help | --version | --labs";

namespace {
// The options and what they do, in the order the help shows them.
struct TOptionHelp {
    const char* Option;
    const char* Text;
};
const TOptionHelp kOptionHelp[] = {
    {"--seed N", "задать начальное значение генератора случайных чисел"},
    {"--temp DIR", "временная папка (файлы заданий, ключей и полученные файлы)"},
    {"--task NAME", "имя файла задания во временной папке"},
    {"--user NAME", "имя пользователя"},
    {"--password-file FILE", "прочитать пароль из первой строки файла"},
    {"--server HOST:PORT", "адрес сервера панели данных"},
    {"--title TEXT", "после загрузки задать заголовок"},
    {"--param TEXT", "после загрузки передать лабораторной работе параметр"},
    {"--run N", "провести N опытов (или игр) серии до остальных операций"},
    {"--check TEXT|@FILE", "проверить ответ (текст или файл) и вывести вердикт"},
    {"--query N", "вывести текст запроса N"},
    {"--save PATH", "сохранить лабораторную работу в файл"},
    {"--report", "после остальных операций вывести результаты, как их показывает окно"},
    {"--help-dir DIR", "папка страниц справки"},
    {"--batch",
     "выполнить операции без окна и завершиться (код 0 — успех, 1 — ошибка; 2 — ошибка в командной строке)"},
    {"--help", "вывести эту справку"},
    {"--version", "вывести версию программы"},
    {"--labs", "вывести коды известных лабораторных работ и их названия"},
};
} // namespace

std::string HelpText() {
    std::string text = "Использование: labplayer [параметры] LABFILE\n";
    std::size_t width = 0;
    for (const auto& o : kOptionHelp)
        width = std::max(width, std::string(o.Option).size());
    for (const auto& o : kOptionHelp) {
        const std::string option = o.Option;
        // The longest option, --password-file FILE, has 20 characters, so --seed N with 8 gets 20
        // + 2 - 8 = 14 spaces. size() counts bytes, so the column stays straight only while Option
        // is plain ASCII.
        text += "  " + option + std::string(width + 2 - option.size(), ' ') + o.Text + "\n";
    }
    return text;
}

bool SplitServer(const std::string& text, std::string& host, int& port) {
    // The last colon splits: a:b:80 gives host a:b and port 80, while :80 has no host and is
    // refused.
    auto pos = text.rfind(':');
    if (pos == std::string::npos || pos == 0) return false;
    long long p;
    if (!TryStrToInt(text.substr(pos + 1), p) || p < 1 || p > 65535) return false;
    // The outputs are written only after the checks, so a refused text leaves host and port as
    // they were.
    host = text.substr(0, pos);
    port = int(p);
    return true;
}

std::string ParseCommandLine(const std::vector<std::string>& args, TCommandLine& cl) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. It is taken whatever it looks like: --title --batch sets the title to
        // --batch.
        auto value = [&](std::optional<std::string>& target) -> std::string {
            if (i + 1 >= args.size()) return "Параметр " + a + " требует значения";
            target = args[++i];
            return {};
        };
        std::string err;
        if (a == "--batch") {
            cl.Batch = true;
        } else if (a == "--report") {
            cl.Report = true;
        } else if (a == "--help" || a == "-h") {
            cl.Help = true;
        } else if (a == "--version") {
            cl.Version = true;
        } else if (a == "--labs") {
            cl.Labs = true;
        } else if (a == "--run") {
            std::optional<std::string> v;
            err = value(v);
            long long n;
            // The order matters: v holds a value only when err is empty, and n is compared only
            // after a successful parse. The upper limit keeps int(n) within 32 bits.
            if (err.empty() && (!TryStrToInt(*v, n) || n < 0 || n > 2000000000))
                err = "Параметр --run требует целого числа от 0 до 2000000000";
            if (err.empty()) cl.Run = int(n);
        } else if (a == "--seed") {
            std::optional<std::string> v;
            err = value(v);
            long long n;
            // A negative number is refused before the cast, which would turn -1 into the largest
            // unsigned value.
            if (err.empty() && (!TryStrToInt(*v, n) || n < 0)) err = "Параметр --seed требует целого числа";
            if (err.empty()) cl.Seed = static_cast<unsigned long long>(n);
        } else if (a == "--query") {
            std::optional<std::string> v;
            err = value(v);
            long long n;
            if (err.empty() && !TryStrToInt(*v, n)) err = "Параметр --query требует целого числа";
            if (err.empty()) cl.Query = int(n);
        } else if (a == "--temp") {
            err = value(cl.Temp);
        } else if (a == "--task") {
            err = value(cl.Task);
        } else if (a == "--user") {
            err = value(cl.User);
        } else if (a == "--password-file") {
            err = value(cl.PasswordFile);
        } else if (a == "--server") {
            err = value(cl.Server);
            std::string host;
            int port;
            if (err.empty() && !SplitServer(*cl.Server, host, port))
                err = "Параметр --server требует вида ХОСТ:ПОРТ";
        } else if (a == "--title") {
            err = value(cl.Title);
        } else if (a == "--param") {
            err = value(cl.Param);
        } else if (a == "--check") {
            err = value(cl.Check);
        } else if (a == "--save") {
            err = value(cl.Save);
        } else if (a == "--help-dir") {
            err = value(cl.HelpDir);
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            // Only the option's name: a value given with "=" may be a secret.
            const std::string name = a.substr(0, a.find('='));
            // Options match whole arguments, so --user=x lands here: the name is cut to --user and
            // the note about the hidden value is added. Without = the name equals a and there is
            // no note.
            err = "Неизвестный параметр " + EscapeControls(name.substr(0, kMaxQuotedBytes)) +
                  (name.size() < a.size() ? " (его значение не показано)" : "");
        } else if (cl.LabFile.empty()) {
            // A lone - comes here too. An empty argument leaves LabFile empty, so the next plain
            // one is still taken.
            cl.LabFile = a;
        }
        // Further plain arguments are ignored, as the program always did.
        if (!err.empty()) return err;
    }
    return {};
}
