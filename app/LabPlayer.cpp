// labplayer: opens a lab file in its lab window; with --batch, runs the
// holder's operations on the lab without showing it: through the lab's
// model alone where its batch lab does them all, else on the window.
#include "BatchLab.h"
#include "CommandLine.h"
#include "Cp1251.h"
#include "Errors.h"
#include "Lab.h"
#include "LabList.h"
#include "LabModel.h"
#include "LabRegistry.h"
#include "LabReport.h"
#include "Main.h"
#include "Random.h"
#include "Report.h"
#include "Session.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <optional>

namespace {
void PrintOut(const std::string& cp1251) {
    const std::string text = Cp1251ToUtf8(cp1251);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Control bytes a message quotes from a file or an argument are shown
// escaped, so they never drive the terminal.
void PrintErr(const std::string& utf8) {
    std::fprintf(stderr, "%s\n", EscapeControls(utf8).c_str());
}

// The most a password file or an answer file (--check @FILE) may hold.
constexpr std::size_t kMaxPasswordFileBytes = 4096;
constexpr std::size_t kMaxAnswerFileBytes = std::size_t(1) << 20;

// In batch mode only the program's own messages reach stderr: Qt's notes
// about the platform (a missing runtime folder, fonts) would read as errors.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

void PrintUtf8(const std::string& utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

// Every lab code the program knows, with its window's caption.
void PrintLabs() {
    for (const std::string& code : RegisteredLabCodes()) {
        const std::unique_ptr<TfmLab> lab(CreateLab(code, nullptr));
        PrintUtf8(code + "\t" + (lab ? lab->windowTitle().toStdString() : std::string()) + "\n");
    }
}

// With LABPLAYER_EXIT_AFTER_PAINT set, the program ends once its window has
// been painted the first time: the start-up bench times a start up to the
// first paint, whole-process. The window's widgets are painted in one pass,
// before the queued quit runs; the lab covers the main window, which then
// gets no paint of its own.
class TExitAfterFirstPaint final : public QObject {
public:
    explicit TExitAfterFirstPaint(QWidget& window) : QObject(&window), Window(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &Window) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& Window;
};

std::string StripLineEnds(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// The operations the command line asks for, in the order they run; the
// first that fails stops the others, its message goes to `fail` and the
// status becomes 1. TLabLike is the lab window or a batch lab.
template <class TLabLike>
int RunOperations(TLabLike& lab, const TCommandLine& cl,
                  const std::function<void(const std::string&)>& fail) {
    int status = 0;
    auto run = [&](const char* what, auto&& op) {
        if (status != 0) return;
        try {
            op();
        } catch (const std::exception& e) {
            status = 1;
            const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
            fail(std::string(what) + ": " + (memory ? "не хватает памяти" : e.what()));
        }
    };
    if (cl.Title) run("Заголовок", [&] { lab.SetTitle(Utf8ToCp1251(*cl.Title)); });
    if (cl.Param) run("Параметр", [&] { lab.SetParameter(Utf8ToCp1251(*cl.Param)); });
    if (cl.Run) run("Серия", [&] { lab.RunSeries(*cl.Run); });
    if (cl.Check)
        run("Проверка", [&] {
            std::string text = *cl.Check;
            if (!text.empty() && text[0] == '@')
                text = StripLineEnds(ReadFileBytes(text.substr(1), kMaxAnswerFileBytes));
            else
                text = Utf8ToCp1251(text);
            PrintOut(lab.CheckTask(text));
        });
    if (cl.Query) run("Запрос", [&] { PrintOut(lab.QueryText(*cl.Query)); });
    if (cl.Save) run("Сохранение", [&] { lab.SaveLab(*cl.Save); });
    if (cl.Report)
        run("Отчёт", [&] {
            TLabReport report;
            lab.Report(report);
            if (report.Empty()) throw ELabError("Эта лабораторная работа не показывает результатов");
            PrintUtf8(report.Render());
        });
    return status;
}

// Everything asked for is printed or written by now: the process ends
// without tearing anything down.
[[noreturn]] void EndBatch(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

// A batch run through the lab's batch lab, without the toolkit: opens the
// file as the window route does (the same messages for a missing file, a
// file that does not read, a lab file that does not load) and runs the
// operations. Returns without doing anything when the lab has no batch lab
// or its batch lab does not do every operation asked for: the window runs
// them then. LABPLAYER_BATCH_WINDOW=1 always leaves the run to the window
// (tests compare the two).
void RunWithoutWindow(const TCommandLine& cl, const std::string& password) {
    if (const char* forced = std::getenv("LABPLAYER_BATCH_WINDOW"); forced && std::string(forced) == "1")
        return;
    const std::string& path = cl.LabFile;
    if (!FileExists(path)) {
        PrintErr("Файл лабораторной работы «" + path + "» не найден");
        EndBatch(1);
    }
    std::string firstLine;
    try {
        auto lines = ReadTextLines(path);
        if (!lines.empty()) firstLine = lines.front();
    } catch (const std::exception& e) {
        PrintErr(e.what());
        EndBatch(1);
    }
    const auto [code, title] = SplitFirstLine(firstLine);
    RegisterAllBatchLabs();
    std::unique_ptr<TBatchLab> lab = CreateBatchLab(code);
    if (!lab) return;
    const std::pair<bool, TBatchOp> asked[] = {{cl.Title.has_value(), TBatchOp::Title},
                                               {cl.Param.has_value(), TBatchOp::Param},
                                               {cl.Run.has_value(), TBatchOp::Run},
                                               {cl.Check.has_value(), TBatchOp::Check},
                                               {cl.Query.has_value(), TBatchOp::Query},
                                               {cl.Save.has_value(), TBatchOp::Save},
                                               {cl.Report, TBatchOp::Report}};
    for (const auto& [wanted, op] : asked)
        if (wanted && !lab->Supports(op)) return;

    // The locale the toolkit would set up: the user's, numbers in the C form.
    setlocale(LC_ALL, "");
    setlocale(LC_NUMERIC, "C");
    lab->LabCode = code;
    lab->Caption = Utf8ToCp1251(lab->WindowCaption());
    if (cl.Task) lab->TaskFileName = Utf8ToCp1251(*cl.Task);
    if (cl.User) lab->UserName = Utf8ToCp1251(*cl.User);
    lab->Password = password;
    try {
        lab->LoadLab(path);
    } catch (const std::exception& e) {
        PrintErr(e.what());
        EndBatch(1);
    }
    if (!title.empty()) lab->Caption = ShownText(title);
    lab->LabFileName = path;
    EndBatch(RunOperations(*lab, cl, [](const std::string& msg) { PrintErr(msg); }));
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TCommandLine cl;
    if (std::string err = ParseCommandLine(args, cl); !err.empty()) {
        PrintErr(err);
        PrintErr(kUsage);
        return 2;
    }
    if (cl.Help) {
        PrintUtf8(HelpText());
        return 0;
    }
    if (cl.Version) {
        PrintUtf8("labplayer " LABPLAYER_VERSION "\n");
        return 0;
    }
    if (cl.LabFile.empty() && !cl.Labs) {
        PrintErr(kUsage);
        return 2;
    }
    if ((cl.Batch || cl.Labs) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (cl.Labs) cl.Batch = true;
    SetBatchMode(cl.Batch);
    if (cl.Batch) qInstallMessageHandler(QuietQtMessages);

    // Start-up resources: the generator and the temp folder. The tool cursors
    // are drawn when a view first asks for one.
    if (cl.Seed)
        RandSeed(*cl.Seed);
    else
        Randomize();
    SetTempFolder(cl.Temp ? *cl.Temp : SystemTempFolder());
    if (cl.HelpDir) SetHelpFolder(*cl.HelpDir);
    if (cl.Server) SplitServer(*cl.Server, Session().ServerHost, Session().ServerPort);

    std::string password;
    if (cl.PasswordFile) {
        try {
            auto lines = SplitLines(ReadFileBytes(*cl.PasswordFile, kMaxPasswordFileBytes));
            if (!lines.empty()) password = lines.front();
        } catch (const std::exception& e) {
            PrintErr(std::string("Не удалось прочитать файл пароля: ") + e.what());
            return 1;
        }
    }

    if (cl.Batch && !cl.Labs) RunWithoutWindow(cl, password);

    QApplication app(argc, argv);
    // Numbers in files and on screen are formatted by the model, never by the
    // desktop's locale, which QApplication installs.
    setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("labplayer"));
    // The toolkit's own dialogs and buttons (file dialogs, message boxes) in
    // Russian, like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    RegisterAllLabs();
    if (cl.Labs) {
        PrintLabs();
        return 0;
    }

    int status = 0;
    {
        TfmMain main;
        TOpenResult opened = OpenLab(main, cl.LabFile, [&](TfmLab& lab) {
            if (cl.Task) lab.TaskFileName = Utf8ToCp1251(*cl.Task);
            if (cl.User) lab.UserName = Utf8ToCp1251(*cl.User);
            lab.Password = password;
        });
        if (!opened.Error.empty()) {
            if (cl.Batch) {
                PrintErr(opened.Error);
                return 1;
            }
            ReportError(&main, QString::fromStdString(opened.Error));
        }
        TfmLab* lab = opened.Lab;
        if (lab) {
            status = RunOperations(*lab, cl, [&](const std::string& msg) {
                if (cl.Batch)
                    PrintErr(msg);
                else
                    ReportError(&main, QString::fromStdString(msg));
            });
        } else if (cl.Batch) {
            return 1;
        }
        // The window holds nothing to keep: the process ends without
        // tearing down the window and the toolkit, a millisecond or so of a
        // batch run.
        if (cl.Batch) EndBatch(status);
        if (qEnvironmentVariableIsSet("LABPLAYER_EXIT_AFTER_PAINT")) new TExitAfterFirstPaint(main);
        main.show();
        status = QApplication::exec();
    }
    return status;
}
