/*
 * Builds the empty main window and docks a lab into it. OpenLab picks the lab by the file's first
 * line, places it in the window, lets beforeLoad set its fields and only then loads the file.
 * Failures up to the creation return a message and no lab; a failed load returns both.
 */
#include "Main.h"

#include "Errors.h"
#include "Lab.h"
#include "LabModel.h"
#include "LabRegistry.h"
#include "QtText.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "Widgets.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

TfmMain::TfmMain() {
    setWindowTitle(QStringLiteral("fmMain"));
    setObjectName("fmMain");
    resize(800, 600);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect a = screen->availableGeometry();
        move(a.left() + (a.width() - 800) / 2, a.top() + (a.height() - 600) / 2);
    }
    setFont(LabFont("MS Sans Serif", 13));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

TfmMain::~TfmMain() {
    // A docked lab is a child widget and is deleted by the QWidget destructor.
    if (Lab && Lab->parentWidget() != this) delete Lab.data();
}

void TfmMain::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Qt ends the event loop when the last visible window closes, so a separate lab window left
    // open would keep the program running.
    if (event->isAccepted() && Lab && Lab->isWindow()) Lab->hide();
}

TOpenResult OpenLab(TfmMain& main, const std::string& path, const std::function<void(TfmLab&)>& beforeLoad) {
    TOpenResult result;
    if (!FileExists(path)) {
        result.Error = "Файл лабораторной работы «" + path + "» не найден";
        return result;
    }
    std::string firstLine;
    try {
        auto lines = ReadTextLines(path);
        if (!lines.empty()) firstLine = lines.front();
    } catch (const std::exception& e) {
        result.Error = e.what();
        return result;
    }
    const auto [code, title] = SplitFirstLine(firstLine);
    TfmLab* lab = nullptr;
    try {
        lab = CreateLab(code, &main);
    } catch (const std::exception& e) {
        result.Error = e.what();
        return result;
    }
    if (!lab) {
        result.Error = "Файл «" + path + "» не является файлом известной лабораторной работы";
        return result;
    }
    if (code == "00") main.setWindowFlag(Qt::FramelessWindowHint, true);
    lab->setParent(&main, Qt::Widget);
    lab->LabCode = code;
    main.layout()->addWidget(lab);
    // setParent hides the widget, so it has to be shown again.
    lab->show();
    lab->pnTitle->hide();
    main.setWindowTitle(lab->windowTitle());
    main.Lab = lab;
    result.Lab = lab;
    if (beforeLoad) beforeLoad(*lab);
    try {
        lab->LoadLab(path);
    } catch (const std::exception& e) {
        // The lab stays docked after a failed load, and the title and file name are still set
        // below.
        result.Error = e.what();
    }
    if (!title.empty()) main.setWindowTitle(ToQ(title));
    lab->lbTitle->setText(main.windowTitle());
    lab->LabFileName = path;
    return result;
}
