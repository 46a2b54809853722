/*
 * Keeps the memo, the model and the three pages in step through two version numbers: an edit in
 * text mode raises TextVersion, ModelVersion names the text the model holds, and a difference
 * means a count is due. An edit restarts a timer, whose timeout hands copies of the text and
 * settings to a single worker thread. The worker never touches the model; it posts its result to
 * CountDone, which joins the thread and applies the counts if they are still current. Loads and
 * option changes bypass the worker and analyse on the window's thread.
 */
#include "Lab10.h"

#include "Cp1251.h"
#include "Lab10Captions.h"
#include "Lab10Page.h"
#include "Lab10TableModel.h"
#include "LabReport.h"
#include "QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The pause after the last keystroke before the text is counted.
constexpr int kEditPauseMs = 150;

// Each value, cast to an index, also selects the table's button, page and captions, so the enum's
// order and lab10::kPages must agree.
constexpr std::array<TLab10Table, 3> kTables = {TLab10Table::Symbols, TLab10Table::Letters,
                                                TLab10Table::Words};

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The hourglass while the text is analysed on the window's thread.
class TWaitCursor final {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// cp1251 byte of every character of the Basic Multilingual Plane, '?' for
// those without one (as the text conversions of the system do).
const std::array<char, 65536>& Cp1251Bytes() {
    // Built once on first use; the language makes this initialisation thread-safe, which matters
    // because both the window's thread and the worker convert text.
    static const auto table = [] {
        std::array<char, 65536> t;
        for (std::size_t u = 0; u < t.size(); ++u) {
            // A result of 0 counts as a real byte only for U+0000; for other characters 0 or a
            // negative value becomes '?'.
            const int b = UnicodeToCp1251(char32_t(u));
            t[u] = (b > 0 || u == 0) ? char(b) : '?';
        }
        return t;
    }();
    return table;
}

// A memo's raw text (paragraphs separated by U+2029) as the model takes
// it: cp1251, every line break CR LF. Any thread.
std::string ModelText(const QString& raw) {
    const auto& bytes = Cp1251Bytes();
    std::string text;
    // The extra 1/32 leaves room for line breaks, which grow from one character to two bytes: 3200
    // characters reserve 3300 bytes. A text with more breaks just makes the string grow.
    text.reserve(std::size_t(raw.size()) + std::size_t(raw.size()) / 32);
    const QChar* p = raw.constData();
    const QChar* end = p + raw.size();
    for (; p != end; ++p) {
        const char16_t u = p->unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator) {
            text += "\r\n";
        } else if (QChar::isHighSurrogate(u) && p + 1 != end && p[1].isLowSurrogate()) {
            text += '?'; // one character beyond the plane
            ++p;
        } else {
            text += bytes[u];
        }
    }
    return text;
}

} // namespace

TfmLab10::TfmLab10(QWidget* owner) : TfmModelLab<TLab10Model>(owner) {
    setWindowTitle(U(lab10::kCaption));
    resize(lab10::kDesignWidth, lab10::kDesignHeight);

    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(0, 0, 0, 0);
    Splitter = new QSplitter(Qt::Vertical, Body());
    Splitter->setChildrenCollapsible(false);
    body->addWidget(Splitter);

    // Above the splitter: the memo, and the options on the right.
    auto* top = new QWidget(Splitter);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(4);
    Memo1 = new QPlainTextEdit(top);
    Memo1->setObjectName("Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    topLayout->addWidget(Memo1, 1);

    auto* options = new QWidget(top);
    options->setFixedWidth(lab10::kOptionsWidth);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->setContentsMargins(0, 0, 4, 0);
    GroupBox1 = new QGroupBox(U(lab10::kParameters), options);
    auto* params = new QVBoxLayout(GroupBox1);
    CheckBox1 = new QCheckBox(U(lab10::kDistinguishCase), GroupBox1);
    CheckBox1->setChecked(true);
    params->addWidget(CheckBox1);
    RadioGroup1 = new QGroupBox(U(lab10::kLanguage), GroupBox1);
    auto* languages = new QGridLayout(RadioGroup1);
    for (std::size_t i = 0; i < rbLanguage.size(); ++i) {
        rbLanguage[i] = new QRadioButton(U(lab10::kLanguages[i]), RadioGroup1);
        languages->addWidget(rbLanguage[i], 0, int(i)); // two columns
        // clicked fires for the user's act and not for setChecked, so the default set below starts
        // no analysis. toggled would also fire a second time, for the button that loses its mark.
        connect(rbLanguage[i], &QRadioButton::clicked, this, &TfmLab10::CheckBox1Click);
    }
    rbLanguage[0]->setChecked(true);
    params->addWidget(RadioGroup1);
    optionsLayout->addWidget(GroupBox1);
    GroupBox2 = new QGroupBox(U(lab10::kSorting), options);
    auto* sorting = new QVBoxLayout(GroupBox2);
    ComboBox2 = new QComboBox(GroupBox2);
    for (const char* order : lab10::kOrders)
        ComboBox2->addItem(U(order));
    sorting->addWidget(ComboBox2);
    optionsLayout->addWidget(GroupBox2);
    optionsLayout->addStretch(1);
    topLayout->addWidget(options);
    Splitter->addWidget(top);

    // Below: the page control with flat button tabs.
    auto* lower = new QWidget(Splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 2, 0, 0);
    lowerLayout->setSpacing(2);
    auto* tabs = new QHBoxLayout();
    tabs->setSpacing(2);
    auto* tabGroup = new QButtonGroup(this);
    PageControl1 = new QStackedWidget(lower);
    for (TLab10Table t : kTables) {
        const std::size_t i = std::size_t(t);
        PageButtons[i] = new QToolButton(lower);
        PageButtons[i]->setText(U(lab10::kPages[i].Name));
        PageButtons[i]->setCheckable(true);
        PageButtons[i]->setAutoRaise(true);
        PageButtons[i]->setMinimumWidth(72);
        tabGroup->addButton(PageButtons[i], int(i));
        tabs->addWidget(PageButtons[i]);
        Pages[i] = new TLab10Page(Model(), t, PageControl1);
        PageControl1->addWidget(Pages[i]);
    }
    tabs->addStretch(1);
    lowerLayout->addLayout(tabs);
    lowerLayout->addWidget(PageControl1, 1);
    Splitter->addWidget(lower);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({lab10::kTopHeight, lab10::kDesignHeight - lab10::kTopHeight});
    connect(tabGroup, &QButtonGroup::idClicked, this, &TfmLab10::SetPage);
    SetPage(lab10::kFirstPage);

    // The timer has to exist before the memo's textChanged is connected, since Memo1Change starts
    // it.
    EditTimer = new QTimer(this);
    EditTimer->setSingleShot(true);
    EditTimer->setInterval(kEditPauseMs);
    connect(EditTimer, &QTimer::timeout, this, &TfmLab10::CountEditedText);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TfmLab10::Memo1Change);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfmLab10::CheckBox1Click);
    connect(ComboBox2, &QComboBox::activated, this, &TfmLab10::ComboBox2Change);
    ShowTables();
}

TfmLab10::~TfmLab10() {
    // Destroying a joinable std::thread ends the program, and the worker still uses this window to
    // post its result, so closing waits for a running count. A CountDone already queued is dropped
    // by Qt along with the window.
    if (Worker.joinable()) Worker.join();
}

void TfmLab10::LoadLab(const std::string& path) {
    TfmModelLab<TLab10Model>::LoadLab(path);
    PreferredWidth = lab10::kPreferredWidth;
    PreferredHeight = lab10::kPreferredHeight;
}

std::string TfmLab10::CheckTask(const std::string& text) {
    return TfmLab::CheckTask(text);
}

void TfmLab10::AfterLoad(bool loaded) {
    // After a failed load the model still has its old text, so the memo, and an edit waiting in
    // it, are left alone.
    if (loaded) ShowMemo();
    ShowTables();
}

void TfmLab10::ShowMemo() {
    {
        // Without the blocker setPlainText would reach Memo1Change, and the model's own text would
        // be taken for an edit and counted again.
        const QSignalBlocker quiet(Memo1);
        Memo1->setPlainText(ToQ(Model().MemoText()));
    }
    // Whatever is being counted is older than this text.
    EditTimer->stop();
    // Raising both versions outdates a running count: if the worker has version 4, both become 5,
    // and CountDone drops the result without starting another count.
    ModelVersion = ++TextVersion;
}

std::string TfmLab10::MemoText() const {
    return ModelText(Memo1->document()->toRawText());
}

void TfmLab10::Memo1Change() {
    // In byte mode the counts come from the file's bytes, so the memo's text never becomes newer
    // than the model.
    if (Model().ByteMode()) return;
    ++TextVersion;
    // start() on a running timer begins the pause anew, so a burst of keystrokes leads to one
    // count.
    EditTimer->start();
}

bool TfmLab10::CountPending() const {
    return ModelVersion != TextVersion;
}

void TfmLab10::CountEditedText() {
    EditTimer->stop();
    // A running count is followed by the next one when it is done.
    if (!CountPending() || Worker.joinable()) return;
    const int version = TextVersion;
    const TLab10Settings settings = Model().Settings();
    // The document belongs to the window's thread, so its text is copied out here and the worker
    // gets everything by value.
    Worker = std::thread([this, version, settings, raw = Memo1->document()->toRawText()] {
        std::shared_ptr<TCounted> result;
        try {
            result = std::make_shared<TCounted>();
            result->Text = ModelText(raw);
            result->Counts = TLab10Model::Count(settings, result->Text);
        } catch (...) {
            // An exception leaving the thread function would end the program; an empty result
            // reports the failure instead.
            result.reset();
        }
        // The queued call runs CountDone in the window's event loop, where the model and the
        // controls may be touched.
        QMetaObject::invokeMethod(
            this, [this, version, result] { CountDone(version, result); }, Qt::QueuedConnection);
    });
}

void TfmLab10::CountDone(int version, std::shared_ptr<TCounted> result) {
    // Posting was the worker's last act, so this join hardly waits; it also frees Worker for the
    // next count.
    if (Worker.joinable()) Worker.join();
    // The version rules out a text edited since, and Apply rules out options changed since. After
    // an option click during a count the version can still match, but the click has already
    // analysed that text, so a refusal loses nothing.
    if (result && version == TextVersion &&
        Model().Apply(std::move(result->Text), std::move(result->Counts))) {
        ModelVersion = version;
        ShowTables();
    }
    // Edited since: the newer text is counted, unless its pause still runs.
    if (CountPending() && !EditTimer->isActive()) CountEditedText();
}

void TfmLab10::CheckBox1Click() {
    const TWaitCursor wait;
    EditTimer->stop();
    // Read before ModelVersion is set below, which would hide the edit.
    const bool edited = CountPending();
    const bool distinguish = CheckBox1->isChecked();
    const TTextLanguage language =
        rbLanguage[0]->isChecked() ? TTextLanguage::Russian : TTextLanguage::English;
    Model().SetOptions(distinguish, language);
    // SetOptions works on the text the model holds; an edit not yet taken in follows here, after
    // the options, so that it is counted with the new ones.
    if (edited) Model().TextChanged(MemoText());
    ModelVersion = TextVersion;
    // Byte mode makes the memo's text anew with every analysis.
    if (Model().ByteMode()) ShowMemo();
    ShowTables();
}

void TfmLab10::ComboBox2Change() {
    const TWaitCursor wait;
    // Any index but 1, also -1 for no selection, means the alphabet. A count running with the old
    // order is not lost, as Apply sorts it into the new one.
    Model().SetOrder(ComboBox2->currentIndex() == 1 ? TSortOrder::Frequency : TSortOrder::Alphabet);
    ShowTables();
}

void TfmLab10::ShowTables() {
    for (TLab10Page* page : Pages)
        page->Refresh();
    TLab10Page* words = PageOf(TLab10Table::Words);
    words->lbNote->setText(U(lab10::kWordLimit));
    words->lbNote->setVisible(Model().WordLimitReached());
    // Emitted after the pages and the note are up to date, so a listener can read them at once.
    emit analysed();
}

int TfmLab10::Page() const {
    return PageControl1->currentIndex();
}

void TfmLab10::SetPage(int page) {
    if (page < 0 || page >= int(Pages.size())) return;
    // setChecked does not raise idClicked, so a call from code does not come back here; the button
    // group clears the previous tab.
    PageButtons[std::size_t(page)]->setChecked(true);
    PageControl1->setCurrentIndex(page);
}

void TfmLab10::Report(TLabReport& report) {
    for (TLab10Page* page : Pages)
        AddModelTable(report, Win1251(lab10::kPages[std::size_t(page->Table())].Name), *page->Rows, true);
    const TLab10Page* words = PageOf(TLab10Table::Words);
    // isHidden tells whether the note itself was hidden. isVisible would also be false while
    // another page is in front, and the note would then be missing from the report.
    if (!words->lbNote->isHidden()) report.AddFigure(Win1251("Примечание"), FromQ(words->lbNote->text()));
}
