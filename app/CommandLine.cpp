#include "CommandLine.h"

#include "TextHelpers.h"

const char* const kUsage =
    "Использование: labplayer [--seed N] [--temp DIR] [--task NAME] [--user NAME] [--password-file FILE] "
    "[--server HOST:PORT] [--title TEXT] [--param TEXT] [--check TEXT|@FILE] [--query N] [--save PATH] "
    "[--help-dir DIR] [--batch] LABFILE";

bool SplitServer(const std::string& text, std::string& host, int& port) {
    auto pos = text.rfind(':');
    if (pos == std::string::npos || pos == 0) return false;
    long long p;
    if (!TryStrToInt(text.substr(pos + 1), p) || p < 1 || p > 65535) return false;
    host = text.substr(0, pos);
    port = int(p);
    return true;
}

std::string ParseCommandLine(const std::vector<std::string>& args, TCommandLine& cl) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::optional<std::string>& target) -> std::string {
            if (i + 1 >= args.size()) return "Параметр " + a + " требует значения";
            target = args[++i];
            return {};
        };
        std::string err;
        if (a == "--batch") {
            cl.Batch = true;
        } else if (a == "--seed") {
            std::optional<std::string> v;
            err = value(v);
            long long n;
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
            err = "Неизвестный параметр " + a;
        } else if (cl.LabFile.empty()) {
            cl.LabFile = a;
        }
        // Further plain arguments are ignored, as the program always did.
        if (!err.empty()) return err;
    }
    return {};
}
