// The window of lab 14 against the real labpanel-server on a loopback port:
// two learners and a teacher on one panel, rights, the merge of a refresh
// with the cell being edited, the report, an unreachable server and the
// spreadsheet round trip with a fake opener.
#include "Cp1251.h"
#include "Lab14.h"
#include "LabReport.h"
#include "PanelClient.h"
#include "PanelTestKit.h"
#include "QtText.h"
#include "Session.h"
#include "TempFolder.h"
#include "TestFolder.h"
#include "TextFile.h"
#include "WidgetTestHelpers.h"
#include "Workbook.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives lab windows through their grid model and compares what they show with what the server
// stores. The fixture starts a fresh server for each test, points the global Session at it and
// writes a lab file that names the panel. Open builds a window and loads that file; Type and
// RefreshNow then act as the user and the refresh timer would. Exchanges run in the event loop, so
// the helpers wait for them to end before a test reads any cell.
const std::string kPanel = Win1251(kPanelName);

// Fails the test and closes any modal window that shows up while it lives:
// the panel never asks the learner anything.
class TNoDialogs final {
public:
    TNoDialogs() {
        QObject::connect(&Poll, &QTimer::timeout, [this] {
            // Polled every 10 ms from the event loop. A modal dialog runs a loop of its own, so
            // the timer still fires there, and closing the dialog lets a blocked test go on.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                Seen = true;
                modal->close();
            }
        });
        Poll.start(10);
    }
    ~TNoDialogs() { EXPECT_FALSE(Seen) << "a dialog was shown"; }

private:
    QTimer Poll;
    bool Seen = false;
};

class Lab14Window : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without a
        // server.
        ASSERT_TRUE(Server.Start(TBackend::Sqlite, whyNot)) << whyNot;
        Session().ServerHost = "127.0.0.1";
        // The server's port is known only once it has started, so this has to follow Start.
        Session().ServerPort = Server.Port();
        SetTempFolder(Folder.WithSeparator());
        LabFile = Folder.File("lab14.lab");
        WriteTextLines(LabFile, {kPanel});
    }
    // Session is shared by the whole process; without the reset the next test would inherit this
    // server's address.
    void TearDown() override { Session() = TSession{}; }

    // A window of the participant `user` with the panel loaded.
    std::unique_ptr<TfmLab14> Open(const std::string& user) {
        auto lab = std::make_unique<TfmLab14>();
        lab->TimerLoad->stop(); // the tests fire the refresh themselves
        // Name and password are set before LoadLab, whose exchange with the server Settle waits
        // for below.
        lab->UserName = user;
        lab->Password = "pw-" + user;
        lab->LoadLab(LabFile);
        lab->LabFileName = LabFile;
        Settle(*lab);
        return lab;
    }
    // Runs the event loop until the window has no exchange under way. Call it after anything that
    // talks to the server, or the checks may read the grid too early.
    static void Settle(TfmLab14& lab) {
        EXPECT_TRUE(Spin([&] { return !lab.Exchanging(); }));
    }
    static int RowOf(const TfmLab14& lab, const std::string& key) {
        const auto& keys = lab.Model().Keys();
        // Keys are counted from 0 but grid row 0 holds the titles, so the first key is in row 1.
        // An absent key gives -1.
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return int(i) + 1;
        return -1;
    }
    static QString Text(TfmLab14& lab, int row, int col) {
        QAbstractItemModel* m = lab.Grid->model();
        return m->data(m->index(row, col), Qt::DisplayRole).toString();
    }
    static bool Editable(TfmLab14& lab, int row, int col) {
        QAbstractItemModel* m = lab.Grid->model();
        return m->flags(m->index(row, col)) & Qt::ItemIsEditable;
    }
    static bool Type(TfmLab14& lab, int row, int col, const QString& text) {
        QAbstractItemModel* m = lab.Grid->model();
        // Goes through setData, as an editor in the view does, so the model's rights apply; false
        // means that the edit was refused.
        const bool taken = m->setData(m->index(row, col), text, Qt::EditRole);
        Settle(lab);
        return taken;
    }
    static void RefreshNow(TfmLab14& lab) {
        lab.Refresh();
        Settle(lab);
    }

    TTestServer Server;
    TTestFolder Folder;
    std::string LabFile;
};

TEST_F(Lab14Window, TwoLearnersSeeEachOthersValuesAfterARefresh) {
    auto ivanov = Open("ivanov");
    auto petrova = Open("petrova");
    // Both rows are looked up in one window but used for both, since the two show the same panel
    // in the same order.
    const int rowI = RowOf(*ivanov, "ivanov"), rowP = RowOf(*ivanov, "petrova");
    ASSERT_GT(rowI, 0);
    ASSERT_GT(rowP, 0);
    EXPECT_EQ(ivanov->Model().OwnRow(), rowI);
    EXPECT_EQ(petrova->Model().OwnRow(), rowP);
    EXPECT_EQ(Text(*ivanov, 0, 1), "Рост");
    EXPECT_EQ(Text(*ivanov, 0, 3), "Группа");
    EXPECT_EQ(Text(*ivanov, rowI, 0), "Иванов Пётр");
    EXPECT_EQ(ivanov->Grid->currentIndex().row(), rowI);
    QAbstractItemModel* m = ivanov->Grid->model();
    // The user's own row and the other rows have different backgrounds: green for the own name,
    // grey for another participant's value.
    EXPECT_EQ(m->data(m->index(rowI, 0), Qt::BackgroundRole).value<QColor>(), QColor(218, 255, 198));
    EXPECT_EQ(m->data(m->index(rowP, 1), Qt::BackgroundRole).value<QColor>(), QColor(237, 237, 237));

    ASSERT_TRUE(Type(*ivanov, rowI, 1, "152"));
    ASSERT_TRUE(Type(*ivanov, rowI, 2, "41,5"));
    // The refresh timer is stopped, so the other window must still show the old value until
    // RefreshNow.
    EXPECT_EQ(Text(*petrova, rowI, 1), "");
    RefreshNow(*petrova);
    EXPECT_EQ(Text(*petrova, rowI, 1), "152");
    EXPECT_EQ(Text(*petrova, rowI, 2), "41,5");
    EXPECT_FALSE(petrova->lbStatus->isVisible());

    // A window opened later loads the stored values with the panel.
    auto sidorov = Open("sidorov");
    EXPECT_EQ(Text(*sidorov, rowI, 2), "41,5");
}

TEST_F(Lab14Window, ALearnerEditsOnlyTheValuesOfTheOwnRowATeacherEveryValue) {
    auto ivanov = Open("ivanov");
    auto teacher = Open("teacher");
    const int rowI = RowOf(*ivanov, "ivanov"), rowP = RowOf(*ivanov, "petrova");
    EXPECT_FALSE(ivanov->Model().FullRights());
    EXPECT_TRUE(teacher->Model().FullRights());
    struct TCase {
        const char* Name;
        int Row, Col;
        bool Learner, Teacher;
    } cases[] = {
        {"own value", rowI, 1, true, true},    {"own name", rowI, 0, false, false},
        {"other value", rowP, 2, false, true}, {"other name", rowP, 0, false, false},
        {"title", 0, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Editable(*ivanov, c.Row, c.Col), c.Learner);
        EXPECT_EQ(Editable(*teacher, c.Row, c.Col), c.Teacher);
    }
    // The refusal is checked in the edit itself too, not just in the item flags: setData returns
    // false and the cell stays empty.
    EXPECT_FALSE(Type(*ivanov, rowP, 1, "999"));
    EXPECT_EQ(Text(*ivanov, rowP, 1), "");

    // The teacher writes into a learner's row, and that learner's window must then show the value.
    ASSERT_TRUE(Type(*teacher, rowP, 3, "7Б"));
    RefreshNow(*ivanov);
    EXPECT_EQ(Text(*ivanov, rowP, 3), "7Б");
    EXPECT_FALSE(ivanov->lbStatus->isVisible());
}

TEST_F(Lab14Window, ARefreshLeavesTheCellBeingEditedAlone) {
    auto petrova = Open("petrova");
    auto teacher = Open("teacher");
    const int rowP = RowOf(*petrova, "petrova");
    petrova->show();
    petrova->Grid->setCurrentIndex(petrova->Grid->model()->index(rowP, 1));
    petrova->Grid->edit(petrova->Grid->currentIndex());
    // Opening the editor is what marks the cell in the model; the merge below depends on this
    // mark.
    ASSERT_TRUE(petrova->Model().Editing.has_value());

    ASSERT_TRUE(Type(*teacher, rowP, 1, "160"));
    ASSERT_TRUE(Type(*teacher, rowP, 2, "50"));
    RefreshNow(*petrova);
    // The teacher has stored both values, yet the refresh brings only the second: column 1 has an
    // open editor.
    EXPECT_EQ(Text(*petrova, rowP, 1), "");
    EXPECT_EQ(Text(*petrova, rowP, 2), "50");

    // Once the editor is closed the next refresh brings the cell.
    petrova->Grid->closePersistentEditor(petrova->Grid->currentIndex());
    // Moving to another cell ends the editing, and the events have to be processed before the mark
    // is gone.
    petrova->Grid->setCurrentIndex(petrova->Grid->model()->index(rowP, 3));
    QApplication::processEvents();
    ASSERT_FALSE(petrova->Model().Editing.has_value());
    RefreshNow(*petrova);
    EXPECT_EQ(Text(*petrova, rowP, 1), "160");
}

TEST_F(Lab14Window, ReportIsTheGridAsShownAndCheckStoresTheOwnRow) {
    auto ivanov = Open("ivanov");
    // Four lines for three columns: the last one has no column and is dropped, as the report below
    // shows.
    EXPECT_EQ(ivanov->CheckTask(Win1251("Рост = 150\r\nВес=40\r\nГруппа = 7А\r\nЛишнее = 1")), "0");
    // A second window loads the panel from the server, so its report proves that the checked row
    // was stored and not just shown.
    auto teacher = Open("teacher");
    TLabReport report;
    teacher->Report(report);
    // Cells are separated by tabs, and the title row begins with an empty cell above the names.
    // Participants without values keep their empty columns.
    EXPECT_EQ(report.Render(), "Панель данных\n"
                               "\tРост\tВес\tГруппа\n"
                               "Иванов Пётр\t150\t40\t7А\n"
                               "Петрова Анна\t\t\t\n"
                               "Сидоров Олег\t\t\t\n"
                               "Мария Ивановна\t\t\t\n");
}

TEST_F(Lab14Window, SetParameterLoadsAnotherPanel) {
    // The fixture's server has one panel, so it is replaced by one with two. Ivanov is first in
    // one class list and second in the other, so his own row must be worked out anew for the other
    // panel.
    Server.Stop();
    std::string whyNot;
    const std::string otherName = "14 Вторая группа";
    ASSERT_TRUE(
        Server.Start(TBackend::Sqlite, whyNot, {},
                     {{kPanelName, kClassCsv},
                      {otherName, "Юрий Смирнов,smirnov,pw-smirnov,0\nИванов Пётр,ivanov,pw-ivanov,0\n"}}))
        << whyNot;
    // The restarted server may listen on another port.
    Session().ServerPort = Server.Port();
    TPanelClient client;
    client.SetUser("ivanov", "pw-ivanov");
    // Different values in the two panels show later which of them the window has loaded.
    client.StoreRow(kPanel, "ivanov", {"1", "1", "1"}, [](const std::string&, const std::string&) {});
    client.StoreRow(Win1251(otherName), "ivanov", {"2", "2", "2"},
                    [](const std::string&, const std::string&) {});
    // Both stores must be finished before the window loads, or it could read empty rows.
    client.WaitIdle();

    auto lab = std::make_unique<TfmLab14>();
    lab->TimerLoad->stop();
    lab->UserName = "ivanov";
    lab->Password = "pw-ivanov";
    lab->LabFileName = LabFile;
    lab->LoadLab(LabFile);
    // Called without waiting for the first load, so the window has to end up with the second panel
    // even if the first one is still on its way.
    lab->SetParameter(Win1251(otherName));
    Settle(*lab);
    EXPECT_EQ(lab->Model().PanelName, Win1251(otherName));
    const int rowI = RowOf(*lab, "ivanov");
    EXPECT_EQ(lab->Model().OwnRow(), rowI);
    EXPECT_EQ(Text(*lab, rowI, 1), "2");
    EXPECT_EQ(Text(*lab, rowI, 3), "2");
}

TEST_F(Lab14Window, AnUnreachableServerLeavesAnEmptyGridAndNoMessage) {
    // Listening and closing again gives a port number on which nothing answers, so the connection
    // fails.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    Session().ServerPort = closed.serverPort();
    closed.close();
    // Created before the window, so that the watch covers the first load as well.
    TNoDialogs noDialogs;
    auto lab = Open("ivanov");
    // Only the corner cell is left: no titles and no participants.
    EXPECT_EQ(lab->Grid->model()->rowCount(), 1);
    EXPECT_EQ(lab->Grid->model()->columnCount(), 1);
    EXPECT_FALSE(lab->lbStatus->text().isEmpty());
    EXPECT_EQ(lab->CheckTask(Win1251("Рост = 150")), "0");
    RefreshNow(*lab);
    TLabReport report;
    lab->Report(report);
    // The report still has its heading, followed by the one empty row of the grid.
    EXPECT_EQ(report.Render(), "Панель данных\n\n");
}

TEST_F(Lab14Window, TheSpreadsheetIsWrittenOpenedAndSentBackWhenSaved) {
    auto ivanov = Open("ivanov");
    const int rowI = RowOf(*ivanov, "ivanov");
    ASSERT_TRUE(Type(*ivanov, rowI, 1, "152"));
    QString opened;
    // Stands in for the spreadsheet application: it notes the path and reports success, so no
    // program is started.
    ivanov->OpenWorkbook = [&](const QString& path) {
        opened = path;
        return true;
    };
    ivanov->SetWindowMode(1);
    ASSERT_TRUE(Spin([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QString::fromStdString(Folder.WithSeparator()) + "КПД.xlsx");
    // An .xlsx file is a ZIP archive, and those begin with the letters PK.
    EXPECT_EQ(ReadFileBytes(opened.toStdString()).substr(0, 2), "PK");
    // Writing and opening the workbook does not count as sending it; only the save below does.
    EXPECT_EQ(ivanov->WorkbooksSent, 0);

    // The learner saves the workbook in the spreadsheet application.
    TWorkbook saved;
    saved.SetCell(1, 2, Win1251("Рост"));
    saved.SetCell(2, 2, "153");
    saved.SetCell(10, 10, Win1251("сумма"));
    saved.Save(opened.toStdString());
    // Read right after the save, to compare with the server's copy later.
    const std::string bytes = ReadFileBytes(opened.toStdString());
    ASSERT_TRUE(Spin([&] { return ivanov->WorkbooksSent == 1; }));
    EXPECT_FALSE(ivanov->lbStatus->isVisible()) << ivanov->lbStatus->text().toStdString();

    // What the server keeps is the saved workbook.
    TTestFolder other;
    // Another temporary folder keeps the download apart from the workbook just saved, so the
    // comparison is between two files.
    SetTempFolder(other.WithSeparator());
    TPanelClient client;
    std::string fetched;
    client.GetFile("ivanov", "pw-ivanov", Win1251("КПД.xlsx"),
                   [&](const std::string& path, const std::string&) { fetched = path; });
    client.WaitIdle();
    ASSERT_FALSE(fetched.empty());
    // The client reports the path in Windows-1251, while the file functions here take UTF-8.
    EXPECT_EQ(ReadFileBytes(Cp1251ToUtf8(fetched)), bytes);

    ivanov->SetWindowMode(0);
    // Leaving the spreadsheet view sends nothing again, as the file has not changed since the last
    // sending.
    EXPECT_EQ(ivanov->WorkbooksSent, 1);
    EXPECT_TRUE(ivanov->WorkbookPath.isEmpty());
}

TEST_F(Lab14Window, NoSpreadsheetProgramIsSaidAndEndsTheView) {
    auto ivanov = Open("ivanov");
    ivanov->OpenWorkbook = [](const QString&) { return false; };
    QString said;
    // Has to be set before the mode changes: the message box is modal and would wait for an
    // answer.
    OnNextDialog<QMessageBox>([&](QMessageBox& box) { said = box.text(); });
    ivanov->SetWindowMode(1);
    ASSERT_TRUE(Spin([&] { return !said.isEmpty(); }));
    EXPECT_TRUE(said.contains("электронных таблиц")) << said.toStdString();
    // The failed opening puts the window back in mode 0 by itself and forgets the workbook's path.
    EXPECT_EQ(ivanov->WindowMode, 0);
    EXPECT_TRUE(ivanov->WorkbookPath.isEmpty());
}

} // namespace
