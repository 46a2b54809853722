/*
 * Builds the window frame that labs share and supplies the default behaviour of its virtual
 * operations. A press on the title bar goes through eventFilter to SetWindowMode, which takes the
 * widget out of its parent's layout and makes it a top-level window; closing that window comes
 * back through closeEvent and docks it again. Saving and titles go through virtual methods, so the
 * frame follows what a lab overrides. The help folder is one setting shared by the whole process.
 */
#include "Lab.h"

#include "BatchLab.h"
#include "Cp1251.h"
#include "Errors.h"
#include "LabModel.h"
#include "LabReport.h"
#include "QtText.h"
#include "Report.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "Widgets.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

namespace {
// The 120 x 22 picture on the right of the title bar: a window with an
// arrow, telling that a click lifts the lab out.
QPixmap SizePicture() {
    QPixmap pm(120, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 0), 1.4));
    p.drawRect(QRectF(96.5, 4.5, 18, 13));
    p.drawLine(QPointF(96.5, 7.5), QPointF(114.5, 7.5));
    p.drawLine(QPointF(86, 16), QPointF(93, 9));
    p.drawLine(QPointF(93, 9), QPointF(89, 9));
    p.drawLine(QPointF(93, 9), QPointF(93, 13));
    return pm;
}

// The environment is read once, on the first call, so later changes to the variable have no
// effect. An empty variable counts as unset; /opt/lab gives /opt/lab/MIRKOVALTA/HELP/.
std::string& HelpFolderSetting() {
    static std::string folder = [] {
        const char* sys = std::getenv("LABPLAYER_SYSTEM_DIR");
        std::string s = (sys && *sys) ? sys : "/usr/share";
        if (s.back() != '/') s += '/';
        return s + "MIRKOVALTA/HELP/";
    }();
    return folder;
}
} // namespace

std::string HelpFolder() {
    return HelpFolderSetting();
}

// OpenHelpPage joins folder and file name directly, so a missing final slash is added here. An
// empty folder stays empty, since back() needs a character.
void SetHelpFolder(const std::string& folder) {
    HelpFolderSetting() = folder;
    if (!folder.empty() && folder.back() != '/') HelpFolderSetting() += '/';
}

TfmLab::TfmLab(QWidget* owner) : QWidget(owner) {
    setWindowTitle(QStringLiteral("fmLab"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(CssColor(clr::LabBack)));
    setPalette(pal);
    setFont(LabFont("Tahoma", 13));
    resize(855, 317);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnTitle = new QFrame(this);
    pnTitle->setObjectName("pnTitle");
    pnTitle->setFixedHeight(24);
    pnTitle->setCursor(Qt::PointingHandCursor);
    pnTitle->setFrameShape(QFrame::Panel);
    pnTitle->setFrameShadow(QFrame::Raised);
    // The selector names pnTitle because QLabel is itself a QFrame: a plain QFrame rule would also
    // reach the two labels inside.
    pnTitle->setStyleSheet(
        QStringLiteral("QFrame#pnTitle { background: %1; }").arg(CssColor(clr::TitleBlue)));
    auto* titleLayout = new QHBoxLayout(pnTitle);
    titleLayout->setContentsMargins(6, 1, 1, 1);
    lbTitle = new QLabel(pnTitle);
    lbTitle->setObjectName("lbTitle");
    lbTitle->setFont(LabFont("Tahoma", 13, true));
    lbTitle->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(CssColor(clr::LabBack)));
    imSize = new QLabel(pnTitle);
    imSize->setObjectName("imSize");
    imSize->setFixedSize(120, 22);
    imSize->setPixmap(SizePicture());
    imSize->setToolTip(QStringLiteral("Развернуть в отдельном окне"));
    imSize->setStyleSheet(QStringLiteral("background: transparent;"));
    titleLayout->addWidget(lbTitle, 1);
    titleLayout->addWidget(imSize);
    layout->addWidget(pnTitle);
    // A press is delivered first to the label under the pointer, so the filter sits on both labels
    // as well as on the bar.
    pnTitle->installEventFilter(this);
    lbTitle->installEventFilter(this);
    imSize->installEventFilter(this);

    BodyWidget = new QWidget(this);
    BodyWidget->setObjectName("Body");
    // Stretch 1 gives the body all the height that the fixed title bar and verdict panel leave.
    layout->addWidget(BodyWidget, 1);

    pnCheck = new TClickLabel(this);
    pnCheck->setObjectName("pnCheck");
    pnCheck->setFixedHeight(33);
    pnCheck->setAlignment(Qt::AlignCenter);
    pnCheck->setCursor(Qt::PointingHandCursor);
    pnCheck->setFont(LabFont("Tahoma", 20, true));
    pnCheck->setFrameShape(QFrame::Box);
    pnCheck->setStyleSheet(
        QStringLiteral("background: %1; color: %2;").arg(CssColor(clr::TitleBlue), CssColor(clr::LabBack)));
    pnCheck->hide();
    layout->addWidget(pnCheck);
    connect(pnCheck, &TClickLabel::clicked, pnCheck, &QWidget::hide);

    // Made together with the frame, so LoadLab can use SaveDlg without a null test. The unique_ptr
    // destroys it before the QWidget base deletes the remaining children.
    SaveDlg = std::make_unique<TSaveDialog>(this);
}

TfmLab::~TfmLab() = default;

bool TfmLab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == pnTitle || watched == lbTitle || watched == imSize)) {
        SetWindowMode(1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Mode 0 is docked and mode 1 a separate window. The early return matters: a second switch to mode
// 1 would overwrite DockParent with the null parent of a top-level window, and the way back would
// be lost.
void TfmLab::SetWindowMode(std::uint8_t mode) {
    if (mode == WindowMode) return;
    WindowMode = mode;
    if (mode == 0) {
        hide();
        pnTitle->show();
        setParent(DockParent, Qt::Widget);
        // The widget is appended at the end of the layout, whatever place it had before it was
        // lifted out.
        if (DockParent && DockParent->layout()) DockParent->layout()->addWidget(this);
        DockParent = nullptr;
        // setParent leaves the widget hidden, so it has to be shown again explicitly.
        show();
    } else if (mode == 1) {
        hide();
        // Must be read before setParent(nullptr) below, which clears the parent.
        DockParent = parentWidget();
        if (DockParent && DockParent->layout()) DockParent->layout()->removeWidget(this);
        pnTitle->hide();
        setParent(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                               Qt::WindowCloseButtonHint);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        // Three quarters of the screen, centred: 1920 x 1080 gives a window of 1440 x 810 at (240,
        // 135).
        const int w = area.width() * 3 / 4, h = area.height() * 3 / 4;
        resize(w, h);
        move(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2);
        show();
    }
}

void TfmLab::closeEvent(QCloseEvent* event) {
    if (WindowMode == 1) {
        // Closing the separate window means docking it. The event is ignored because accepting it
        // would let Qt hide the widget that has just been shown in its parent.
        SetWindowMode(0);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TfmLab::SetTitle(const std::string& text) {
    // The title becomes the lab file's first line when saved: a line break
    // in it would cut the file, so each one shows as a blank.
    TitleText = text;
    for (char& c : TitleText)
        if (c == '\r' || c == '\n') c = ' ';
    // The caption comes from the virtual GetTitle, so a lab that overrides it decides what the
    // label shows and what TitleLine later writes.
    lbTitle->setText(ToQ(GetTitle()));
}

std::string TfmLab::GetTitle() const {
    return TitleText;
}

void TfmLab::HideTitleBar() {
    pnTitle->hide();
}

std::string TfmLab::QueryText(int) {
    return {};
}

void TfmLab::ResetResults() {
    throw EAbstractError();
}

// The base does not read the file; it only preselects it in the save dialog. If no absolute path
// can be formed, the path is used as given.
void TfmLab::LoadLab(const std::string& path) {
    // The dialog proposes the lab file itself, wherever the program runs.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    SaveDlg->selectFile(QString::fromStdString(ec ? path : absolute.string()));
}

void TfmLab::SaveLab(const std::string&) {
    throw EAbstractError();
}

// "0" holds neither '1' nor '2', so ShowVerdict hides the panel for a lab without a check of its
// own.
std::string TfmLab::CheckTask(const std::string&) {
    return "0";
}

void TfmLab::SetParameter(const std::string&) {
    throw EAbstractError();
}

void TfmLab::OpenHelpPage() {
    const std::string path = HelpFolder() + LabCode + ".htm";
    if (!FileExists(path)) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

// '2' is looked for first, so one mistake outweighs any number of right answers: "121" shows the
// error, "110" shows praise and "000" hides the panel. Both visible branches set the style again,
// because the previous verdict may have left the other colour.
void TfmLab::ShowVerdict(const std::string& verdict) {
    if (verdict.find('2') != std::string::npos) {
        pnCheck->setStyleSheet(
            QStringLiteral("background: %1; color: #ff0000;").arg(CssColor(clr::TitleBlue)));
        pnCheck->setText(QStringLiteral("Вы ошиблись"));
        pnCheck->raise();
        pnCheck->show();
    } else if (verdict.find('1') != std::string::npos) {
        pnCheck->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                                   .arg(CssColor(clr::TitleBlue), CssColor(clr::LabBack)));
        pnCheck->setText(QStringLiteral("Хорошо!"));
        pnCheck->raise();
        pnCheck->show();
    } else {
        pnCheck->clear();
        pnCheck->hide();
    }
}

void TfmLab::RunSeries(int) {
    throw ELabError(kNoSeriesMessage);
}

void TfmLab::Report(TLabReport&) {}

// Takes the text from the label rather than from TitleText, so the saved line matches the caption
// on screen.
std::string TfmLab::TitleLine() const {
    return JoinFirstLine(LabCode, FromQ(lbTitle->text()));
}

std::string TfmLab::TaskFilePath() const {
    return TempFolder() + Cp1251ToUtf8(TaskFileName);
}

// Only the file name of LabFileName is kept: /home/u/x.lab is saved as x.lab in the temporary
// folder.
std::string TfmLab::TempSavePath() const {
    return TempFolder() + std::filesystem::path(LabFileName).filename().string();
}

// Catches every std::exception, so a lab without SaveLab shows the EAbstractError message here
// instead of ending the event handler with an exception.
void TfmLab::SaveShowingError(const std::string& path) {
    try {
        SaveLab(path);
    } catch (const std::exception& e) {
        ReportError(this, QString::fromUtf8(e.what()));
    }
}

void TfmLab::SaveToTemp() {
    SaveShowingError(TempSavePath());
}

void AddModelTable(TLabReport& report, const std::string& name, const QAbstractItemModel& model,
                   bool withHeader) {
    std::vector<std::string> header;
    const int columns = model.columnCount();
    if (withHeader)
        for (int c = 0; c < columns; ++c)
            header.push_back(FromQ(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
    // Moving leaves header unusable afterwards. The reference stays in use to the end of the loop,
    // so no other table may be added to the report meanwhile.
    auto& table = report.AddTable(name, std::move(header));
    const int rows = model.rowCount();
    table.Rows.reserve(std::size_t(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        row.reserve(std::size_t(columns));
        // A cell without display data still adds an entry, so each row has exactly as many entries
        // as the model has columns. Only top-level rows are visited, not children of a tree model.
        for (int c = 0; c < columns; ++c)
            row.push_back(FromQ(model.data(model.index(r, c), Qt::DisplayRole).toString()));
        table.Rows.push_back(std::move(row));
    }
}
