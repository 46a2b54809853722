/*
 * Builds the window of the combinatorics lab and keeps its controls in step with the model. A
 * handler writes the learner's choice into the model; when the choice changes the result, it has
 * the combinations listed again and refreshes headers, formula, grid and tree. ShowState goes the
 * other way and sets the controls from the model, after construction and after a file has loaded.
 * Where code sets a control, its signals are blocked, or the handlers would run again. Changes by
 * hand pass through HandEditing, which allows them only while no kind is chosen.
 */
#include "Lab04.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Lab04Display.h"
#include "Lab04GridView.h"
#include "Lab04Strip.h"
#include "Lab04TreeView.h"
#include "Lab04elements.h"
#include "Lab04options.h"
#include "Lab04variants.h"
#include "LabReport.h"
#include "ObjectPictures.h"
#include "QorFormula.h"
#include "QtText.h"
#include "Report.h"
#include "TextFile.h"
#include "ToolIcons.h"
#include "WaitCursor.h"
#include "Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace lab04;

namespace {
constexpr TColor kHeaderColor = 10252871;
constexpr TColor kTreePanelColor = 15327702;
constexpr TColor kSplitterColor = clr::TitleBlue;
constexpr TColor kLabColor = clr::LabBack;
constexpr int kTreeWidth = 220;
// Least height of the formula control.
constexpr int kFormulaHeight = 56;

const char* const kOnlyByHand = "Комбинации можно изменять только в режиме \"Тип не определен\"";

// A header bar: white bold caption on the header colour, its buttons to the
// right of the caption, or in a row below it while the bar is too narrow for
// one row (or always, in the narrow tree panel), so that no caption is cut.
class THeaderBar final : public QFrame {
public:
    THeaderBar(QWidget* parent, const QString& text, bool alwaysBelow)
        : QFrame(parent), AlwaysBelow(alwaysBelow) {
        setObjectName("header");
        // The rule names the object because QLabel is a QFrame too: a plain QFrame rule would also
        // apply to the caption.
        setStyleSheet(QStringLiteral("QFrame#header { background: %1; }").arg(CssColor(kHeaderColor)));
        Grid = new QGridLayout(this);
        Grid->setContentsMargins(6, 2, 2, 2);
        Grid->setHorizontalSpacing(4);
        Grid->setVerticalSpacing(2);
        // The bar decides itself where the buttons go; its layout must not
        // hold it as wide as one row.
        Grid->setSizeConstraint(QLayout::SetNoConstraint);
        Caption = new QLabel(text, this);
        Caption->setFont(LabFont("Tahoma", 13, true));
        Caption->setStyleSheet(QStringLiteral("color: white;"));
        Grid->addWidget(Caption, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        // The caption's column takes the spare width and so pushes the buttons to the right edge.
        Grid->setColumnStretch(0, 1);
        Buttons = new QWidget(this);
        ButtonRow = new QHBoxLayout(Buttons);
        ButtonRow->setContentsMargins(0, 0, 0, 0);
        ButtonRow->setSpacing(2);
        // Called directly, since Arrange acts only on a change: Below starts as false, and a row
        // that belongs beside the caption would never get into the grid.
        Place(AlwaysBelow);
    }

    QLabel* Caption = nullptr;

    // The button belongs to the Buttons widget; the caller gets the pointer only to connect it.
    QPushButton* AddButton(const QString& text) {
        auto* button = new QPushButton(text, Buttons);
        button->setFont(LabFont("Tahoma", 11));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("padding: 1px 5px;"));
        ButtonRow->addWidget(button);
        // A hidden bar is arranged when it is shown: measuring the texts
        // loads their fonts, which a window never shown (a batch run) does
        // without.
        if (isVisible()) Arrange();
        return button;
    }

    // The wider of caption and buttons counts, not their sum, so that the bar can shrink far
    // enough to move the buttons down. With a caption of 120 and buttons of 300 the least width is
    // 6 + 300 + 2 = 308, while one row needs 6 + 120 + 4 + 300 + 2 = 432; between the two the
    // buttons go below.
    QSize minimumSizeHint() const override {
        const QMargins m = Grid->contentsMargins();
        const int wide = std::max(Caption->sizeHint().width(), Buttons->sizeHint().width());
        return {wide + m.left() + m.right(), QFrame::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        Arrange();
    }
    void showEvent(QShowEvent* event) override {
        QFrame::showEvent(event);
        Arrange();
    }
    // A caption that grows ("Комбинации (начало):") may no longer fit.
    bool event(QEvent* event) override {
        const bool done = QFrame::event(event);
        if (event->type() == QEvent::LayoutRequest) Arrange();
        return done;
    }

private:
    int OneRowWidth() const {
        const QMargins m = Grid->contentsMargins();
        return m.left() + Caption->sizeHint().width() + Grid->horizontalSpacing() +
               Buttons->sizeHint().width() + m.right();
    }
    void Arrange() {
        // A bar without buttons never counts as too narrow.
        const bool below = AlwaysBelow || (ButtonRow->count() > 0 && width() < OneRowWidth());
        // Only a change is acted on: Place alters the layout, which can bring another
        // LayoutRequest and lead back here without end.
        if (below != Below) Place(below);
    }
    void Place(bool below) {
        Below = below;
        // The widget leaves its old cell before it gets a new one; it remains a child of the bar
        // meanwhile.
        Grid->removeWidget(Buttons);
        if (below)
            Grid->addWidget(Buttons, 1, 0, 1, 2, Qt::AlignLeft);
        else
            Grid->addWidget(Buttons, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
        // The second row changes the height the bar needs, and the layout around it has to learn
        // that.
        updateGeometry();
    }

    QGridLayout* Grid = nullptr;
    QWidget* Buttons = nullptr;
    QHBoxLayout* ButtonRow = nullptr;
    bool AlwaysBelow = false;
    bool Below = false;
};

// Tool button pictures made of the shared artwork, drawn when first shown.
QIcon TreeIcon() {
    return DrawnWhenShown([] { return TreeRootPicture(24); });
}

QIcon ElementsIcon() {
    return DrawnWhenShown([] {
        QPixmap pixmap(26, 26);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.drawPixmap(0, 0, ObjectPicture(12, 14));
        painter.drawPixmap(12, 0, ObjectPicture(13, 14));
        painter.drawPixmap(6, 12, ObjectPicture(15, 14));
        // Painting must end before the pixmap is returned, because the painter would otherwise
        // still be active on it.
        painter.end();
        return pixmap;
    });
}

QToolButton* ToolButton(QWidget* parent, const QString& hint, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setFixedSize(31, 30);
    button->setIconSize(QSize(24, 24));
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}
} // namespace

TfmLab04::TfmLab04(QWidget* owner) : TfmModelLab(owner) {
    setWindowTitle(QStringLiteral("Комбинаторика"));
    resize(730, 573);
    // The order matters: ShowState uses nearly all the controls created here.
    BuildControls();
    ShowState();
}

TfmLab04::~TfmLab04() = default;

// Creates the controls from top to bottom: the strip of elements, the tool bar, then a splitter
// with the tree on the left and the grid over the formula on the right. The signals are connected
// last. Filling a combo box already changes its current index, and with the handlers attached that
// would start a listing before the window is complete.
void TfmLab04::BuildControls() {
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);

    PBox = new TLab04Strip(Body());
    PBox->setObjectName("PBox");
    PBox->setFixedHeight(60);
    PBox->setFont(LabFont("Tahoma", 20));
    PBox->SetBoxColor(kLabColor);
    body->addWidget(PBox);

    ToolBar1 = new QFrame(Body());
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setFrameShape(QFrame::StyledPanel);
    auto* tools = new QHBoxLayout(ToolBar1);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    btTree = ToolButton(ToolBar1, QStringLiteral("Дерево"), TreeIcon());
    btTree->setObjectName("btTree");
    btTree->setCheckable(true);
    btOptions = ToolButton(ToolBar1, QStringLiteral("Задать множество элементов"), ElementsIcon());
    btOptions->setObjectName("btOptions");
    auto* separator = new QFrame(ToolBar1);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    tools->addWidget(btTree);
    tools->addWidget(btOptions);
    tools->addWidget(separator);

    pnKind = new QFrame(ToolBar1);
    pnKind->setObjectName("pnKind");
    auto* kind = new QHBoxLayout(pnKind);
    kind->setContentsMargins(4, 0, 4, 0);
    kind->setSpacing(4);
    kind->addWidget(new QLabel(QStringLiteral("Тип:"), pnKind));
    cbKind = new QComboBox(pnKind);
    cbKind->setObjectName("cbKind");
    cbKind->setToolTip(QStringLiteral("Задать тип комбинаций"));
    // The index in the box is used as the kind itself, so the names must stand in the order of the
    // kind numbers.
    for (const char* name : kLab04KindNames)
        cbKind->addItem(QString::fromUtf8(name));
    kind->addWidget(cbKind);
    lbN = new QLabel(pnKind);
    lbN->setObjectName("lbN");
    kind->addWidget(lbN);
    lbK = new QLabel(QStringLiteral("по"), pnKind);
    lbK->setObjectName("lbK");
    kind->addWidget(lbK);
    edK = new QSpinBox(pnKind);
    edK->setObjectName("edK");
    edK->setRange(0, kMaxK);
    edK->setFixedWidth(52);
    kind->addWidget(edK);
    tools->addWidget(pnKind);

    pnRegim = new QFrame(ToolBar1);
    pnRegim->setObjectName("pnRegim");
    auto* regim = new QHBoxLayout(pnRegim);
    regim->setContentsMargins(4, 0, 4, 0);
    regim->setSpacing(4);
    regim->addWidget(new QLabel(QStringLiteral("Вид:"), pnRegim));
    cbRegim = new QComboBox(pnRegim);
    cbRegim->setObjectName("cbRegim");
    // These are views 0 and 1. Higher view numbers have no entry here, and the panel is hidden
    // while one of them is set.
    cbRegim->addItems({QStringLiteral("Предметы"), QStringLiteral("их Коды")});
    regim->addWidget(cbRegim);
    tools->addWidget(pnRegim);
    tools->addStretch(1);
    body->addWidget(ToolBar1);

    Splitter = new QSplitter(Qt::Horizontal, Body());
    Splitter->setHandleWidth(4);
    Splitter->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: %1; }").arg(CssColor(kSplitterColor)));
    // Neither side can be dragged down to nothing; the tree is hidden by its button only.
    Splitter->setChildrenCollapsible(false);

    pnTree = new QFrame(Splitter);
    pnTree->setObjectName("pnTree");
    pnTree->setStyleSheet(QStringLiteral("QFrame#pnTree { background: %1; }").arg(CssColor(kTreePanelColor)));
    auto* treeLayout = new QVBoxLayout(pnTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(0);
    auto* treeHeader = new THeaderBar(pnTree, QStringLiteral("Дерево:"), true);
    lbTree = treeHeader->Caption;
    btAddLevel = treeHeader->AddButton(QStringLiteral("Добавить уровень"));
    btDelLevel = treeHeader->AddButton(QStringLiteral("Удалить уровень"));
    treeLayout->addWidget(treeHeader);
    Tree1 = new TLab04TreeView(Model(), pnTree);
    Tree1->setObjectName("Tree1");
    treeLayout->addWidget(Tree1, 1);

    auto* pnComb = new QFrame(Splitter);
    auto* combLayout = new QVBoxLayout(pnComb);
    combLayout->setContentsMargins(0, 0, 0, 0);
    combLayout->setSpacing(0);
    auto* combHeader = new THeaderBar(pnComb, QStringLiteral("Комбинации:"), false);
    lbCombinations = combHeader->Caption;
    btAddComb = combHeader->AddButton(QStringLiteral("Добавить комбинацию"));
    btDelComb = combHeader->AddButton(QStringLiteral("Удалить комбинацию"));
    combLayout->addWidget(combHeader);
    Grid = new TLab04GridView(Model(), pnComb);
    Grid->setObjectName("Grid");
    combLayout->addWidget(Grid, 1);
    pnFormula = new QFrame(pnComb);
    auto* formulaLayout = new QVBoxLayout(pnFormula);
    formulaLayout->setContentsMargins(0, 0, 0, 0);
    formulaLayout->setSpacing(0);
    formulaLayout->addWidget(new THeaderBar(pnFormula, QStringLiteral("Количество комбинаций:"), false));
    Frm = new TQorFormula(pnFormula);
    Frm->setObjectName("Frm");
    Frm->setFont(LabFont("Times New Roman", 17));
    Frm->setMinimumHeight(kFormulaHeight);
    Frm->SetShowValue(true);
    formulaLayout->addWidget(Frm);
    combLayout->addWidget(pnFormula);

    Splitter->addWidget(pnTree);
    Splitter->addWidget(pnComb);
    // Extra width goes to the combinations, while the tree keeps its own.
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({kTreeWidth, 510});
    body->addWidget(Splitter, 1);
    pnTree->hide();

    // The presses are watched on the two frames so that eventFilter can catch the saving gesture
    // made with Ctrl.
    ToolBar1->installEventFilter(this);
    pnKind->installEventFilter(this);

    connect(btTree, &QToolButton::toggled, this, &TfmLab04::ShowTree);
    connect(btOptions, &QToolButton::clicked, this, [this] {
        TfmLab04options dialog(
            Model().ElementValues(), Model().View,
            [this](const std::vector<int>& values, int view) { ApplyElements(values, view); }, this);
        dialog.exec();
    });
    connect(cbKind, &QComboBox::currentIndexChanged, this, &TfmLab04::ChangeKind);
    connect(edK, &QSpinBox::valueChanged, this, &TfmLab04::ChangeK);
    connect(cbRegim, &QComboBox::currentIndexChanged, this, &TfmLab04::ChangeView);
    connect(btAddLevel, &QPushButton::clicked, this, &TfmLab04::AddLevel);
    connect(btDelLevel, &QPushButton::clicked, this, &TfmLab04::DeleteLevel);
    connect(btAddComb, &QPushButton::clicked, this, &TfmLab04::AddCombination);
    connect(btDelComb, &QPushButton::clicked, this, &TfmLab04::DeleteCombination);
    connect(Grid, &TLab04GridView::cellPressed, this, &TfmLab04::GridPressed);
    connect(Tree1, &TLab04TreeView::nodeRightPressed, this, &TfmLab04::NodePressed);
    // The learner may edit the formula; the file keeps what the control shows.
    connect(Frm, &TQorFormula::clicked, this, [this] {
        Model().FormulaText = Frm->Formula().FormulaText();
        // An edit can make the formula taller, so the height is fitted anew.
        FitFormula();
    });
}

void TfmLab04::ShowState() {
    {
        // Without the blockers, setting the values would call ChangeKind, ChangeK and the others,
        // which list anew and would replace the state being shown. The block ends before the rest
        // is refreshed, so the signals work again from there.
        const QSignalBlocker kindBlock(cbKind), kBlock(edK), viewBlock(cbRegim), treeBlock(btTree);
        cbKind->setCurrentIndex(Model().Kind);
        edK->setValue(Model().K);
        if (Model().View < 2) cbRegim->setCurrentIndex(Model().View);
        btTree->setChecked(Model().TreeShown);
    }
    pnTree->setVisible(Model().TreeShown);
    // The sizes are set after the panel is made visible, because a splitter gives a hidden child
    // no room.
    if (Model().TreeShown) FitTreePanel();
    btOptions->setEnabled(Model().OptionsEnabled);
    pnKind->setVisible(Model().KindPanelVisible);
    ToolBar1->setVisible(Model().ToolBarVisible);
    pnFormula->setVisible(Model().FormulaPanelVisible);
    PBox->SetElements(Model().ElementValues(), Model().View);
    UpdateVisibility();
    ShowHeaders();
    ShowFormula();
    GridChanged();
    TreeChanged();
}

// Gives the tree its standard width and the rest to the combinations. The window's width stands in
// when the splitter is still narrower, as before its first layout. A total of 730 gives 220 and
// 510; a total of 300 gives 220 and 100, as the right side never asks for less than 100.
void TfmLab04::FitTreePanel() {
    Splitter->refresh();
    const int total = std::max(Splitter->width(), width());
    Splitter->setSizes({kTreeWidth, std::max(100, total - kTreeWidth)});
}

// Shows only the fields the kind needs: N for every kind but "none", and K only where the choice
// has a size of its own, so not for the two kinds of permutations.
void TfmLab04::UpdateVisibility() {
    lbN->setText(QStringLiteral("из ") + QString::number(Model().N));
    pnRegim->setVisible(Model().View < 2);
    lbN->setVisible(Model().Kind != kKindNone);
    const bool withK = Model().Kind != kKindNone && Model().Kind != kKindPermutations &&
                       Model().Kind != kKindPermutationsRep;
    lbK->setVisible(withK);
    edK->setVisible(withK);
}

void TfmLab04::ShowHeaders() {
    lbCombinations->setText(Model().Stopped ? QStringLiteral("Комбинации (начало):")
                                            : QStringLiteral("Комбинации:"));
    lbTree->setText(Model().Stopped ? QStringLiteral("Дерево (начало):") : QStringLiteral("Дерево:"));
}

void TfmLab04::ShowFormula() {
    // The text is set first, since the fitting measures the formula the control now holds.
    Frm->Formula().SetFormulaText(Model().FormulaText);
    FitFormula();
    Frm->update();
}

void TfmLab04::FitFormula() {
    // A tall formula of the learner's (fractions of fractions) is shown whole.
    Frm->setMinimumHeight(std::max(kFormulaHeight, Frm->FormulaSize().height() + 4));
}

std::string TfmLab04::FormulaCode() const {
    return Frm->Formula().Code();
}

// The control shows its value after an equals sign; the three characters of " = " are cut off, so
// " = 24" becomes "24". A text without that prefix is returned as it is.
QString TfmLab04::FormulaValue() const {
    QString value = Frm->ValueText();
    if (value.startsWith(QStringLiteral(" = "))) value.remove(0, 3);
    return value;
}

void TfmLab04::GridChanged() {
    Grid->GridChanged();
}

void TfmLab04::TreeChanged() {
    Tree1->TreeChanged();
}

void TfmLab04::ListCombinations() {
    {
        TWaitCursor wait;
        Model().ListCombinations();
    }
    ShowHeaders();
    ShowFormula();
    GridChanged();
    TreeChanged();
}

// Empties the model's results and shows that at once, without listing anew; the headers and the
// formula are left alone.
void TfmLab04::ResetResults() {
    Model().ResetResults();
    GridChanged();
    TreeChanged();
}

void TfmLab04::ChangeKind(int kind) {
    // A combo box reports -1 when nothing is selected, and such an index must not reach the model.
    if (kind < 0 || kind >= kKindCount) return;
    const std::string mismatch = Model().KindMismatch(kind);
    // The mismatch is only told to the learner; the chosen kind is set all the same.
    if (!mismatch.empty()) ReportInfo(this, U8(mismatch));
    Model().Kind = kind;
    UpdateVisibility();
    {
        const QSignalBlocker block(edK);
        edK->setValue(Model().K);
    }
    // From the combo box the index already agrees. It differs when the method is called directly,
    // and then the box is moved without a second round through this handler.
    if (cbKind->currentIndex() != kind) {
        const QSignalBlocker block(cbKind);
        cbKind->setCurrentIndex(kind);
    }
    ListCombinations();
}

void TfmLab04::ChangeK(int k) {
    if (k < 0) return;
    // The upper bound is enforced here as well as in the spin box, so a direct call with a larger
    // number is cut to kMaxK and the box then shows the cut value.
    Model().K = std::min(k, kMaxK);
    if (edK->value() != Model().K) {
        const QSignalBlocker block(edK);
        edK->setValue(Model().K);
    }
    ListCombinations();
}

// A view changes only how the elements are drawn, so nothing is listed anew and repainting is
// enough.
void TfmLab04::ChangeView(int view) {
    if (view < 0) return;
    Model().View = view;
    if (view < 2 && cbRegim->currentIndex() != view) {
        const QSignalBlocker block(cbRegim);
        cbRegim->setCurrentIndex(view);
    }
    PBox->SetElements(Model().ElementValues(), Model().View);
    pnRegim->setVisible(Model().View < 2);
    // A scroll area draws its content on the viewport, so that is the widget to repaint.
    Grid->viewport()->update();
    Tree1->viewport()->update();
}

void TfmLab04::ShowTree(bool shown) {
    Model().TreeShown = shown;
    if (btTree->isChecked() != shown) {
        const QSignalBlocker block(btTree);
        btTree->setChecked(shown);
    }
    pnTree->setVisible(shown);
    if (shown) {
        FitTreePanel();
        // The tree is brought up to date each time it is shown, after the panel has got its width.
        TreeChanged();
    }
}

// The order counts: the old results go before the elements they were made of, and the new elements
// must be in the model before ChangeView passes them to the strip. UpdateVisibility then shows the
// new N, and the listing comes last, when everything it depends on is set.
void TfmLab04::ApplyElements(const std::vector<int>& values, int view) {
    ResetResults();
    Model().SetElements(values);
    ChangeView(view);
    UpdateVisibility();
    ListCombinations();
}

// Tells whether combinations may be changed by hand, and if not, says why, so callers only have to
// return.
bool TfmLab04::HandEditing() {
    if (Model().Kind == kKindNone) return true;
    ReportInfo(this, U8(kOnlyByHand));
    return false;
}

void TfmLab04::NodePressed(TLab04Node* node) {
    // The node is tested first, so a press without a node passes silently, with no message about
    // the kind.
    if (!node || !HandEditing()) return;
    TfmLab04variants dialog(
        Model(), node, 0,
        [this] {
            // Runs when the dialog reports a change, so grid and tree follow while it is still
            // open.
            GridChanged();
            Tree1->Relayout();
        },
        this);
    dialog.exec();
}

void TfmLab04::AddLevel() {
    if (!HandEditing()) return;
    // No node is given here; the dialog gets the number of the next level instead.
    TfmLab04variants dialog(
        Model(), nullptr, Model().NextLevel(),
        [this] {
            GridChanged();
            Tree1->Relayout();
        },
        this);
    dialog.exec();
}

void TfmLab04::DeleteLevel() {
    if (!HandEditing()) return;
    Model().DeleteLevel();
    GridChanged();
    Tree1->Relayout();
}

void TfmLab04::AddCombination() {
    if (!HandEditing()) return;
    Model().AddCombination();
    GridChanged();
    // Scrolling follows GridChanged, so that the grid already knows the new row.
    Grid->ScrollToSelection();
}

void TfmLab04::DeleteCombination() {
    if (!HandEditing()) return;
    Model().DeleteCombination();
    GridChanged();
    Grid->ScrollToSelection();
    TreeChanged();
}

// The cell's row and column are not used: the press only opens the dialog, which works on the
// model, and its position on the screen decides where.
void TfmLab04::GridPressed(int, int, QPoint globalPos) {
    if (!HandEditing()) return;
    TfmLab04elements dialog(
        Model(),
        [this] {
            GridChanged();
            Grid->ScrollToSelection();
            TreeChanged();
        },
        this);
    // Placed before exec(), which returns only after the dialog is closed.
    dialog.PlaceAt(globalPos);
    dialog.exec();
}

bool TfmLab04::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == ToolBar1 || watched == pnKind)) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->modifiers() & Qt::ControlModifier) {
            SaveGesture(watched == ToolBar1);
            // The press ends here. pnKind lies inside ToolBar1, and a press passed on from it
            // would reach the bar and ask for a file as well.
            return true;
        }
    }
    return TfmLab::eventFilter(watched, event);
}

// A press on the tool bar asks for a file; one on the kind panel saves under the lab's present
// name. A cancelled dialog saves nothing, and neither does an empty name.
void TfmLab04::SaveGesture(bool chooseFile) {
    std::string path = LabFileName;
    if (chooseFile) {
        if (SaveDlg->exec() != QDialog::Accepted || SaveDlg->selectedFiles().isEmpty()) return;
        path = SaveDlg->selectedFiles().front().toStdString();
    }
    if (!path.empty()) SaveShowingError(path);
}

void TfmLab04::AfterLoad(bool loaded) {
    // A file that does not read keeps the state and the controls.
    if (!loaded) return;
    PreferredWidth = 560;
    PreferredHeight = 440;
    ShowState();
}

void TfmLab04::Report(TLabReport& report) {
    AddCombinationsTable(Model(), report);
    // isVisibleTo asks whether the panel would show if the window did, so the figure also gets
    // into the report of a window that was never shown; isVisible would be false there.
    if (pnFormula->isVisibleTo(this))
        report.AddFigure(Utf8ToCp1251("Количество комбинаций:"), FromQ(FormulaValue()));
}
