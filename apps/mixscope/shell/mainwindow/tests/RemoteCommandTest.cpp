// The remote-command interpreter of the main window: the preconditions as a table over real
// windows of the test kind, one answer per command, registered handlers and the tray commands,
// and the JSON exchange's answers.
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include "apps/mixscope/files/export/AnalogExport.h"
#include "apps/mixscope/remote/RemoteCommandTree.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/remote/RemoteFileAccess.h"
#include "core/remote/RemoteFrames.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "apps/mixscope/services/system/StandardMessages.h"

#include <QAbstractButton>
#include <QDataStream>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QHash>
#include <QMdiSubWindow>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// Exercises the main window's remote-command interpreter, from single precondition checks to whole
// exchanges through a command server. Commands enter through receivedCommand, and each answer
// comes back as a storeResponse signal that the fixture appends to one list, so the tests read
// answers in the order they were given. Handlers and the report query are registered outside the
// window and outlast it, which is why the fixture takes them back at the end. Commands act on the
// active sub-window, so the order in which windows are added matters.
struct Answer
{
    uint job, result, status;
    QByteArray bytes;
};

// The connected lambda drops the signal's last argument, the document bytes, so only the job, the
// two codes and the schema name can be checked here.
struct JsonAnswer
{
    uint job, result, status;
    QString type;
};

class RemoteCommand : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        SubWindowKinds::registerKind(SubWindowKinds::kProtocolAnalyser, [](SubWindowHost *host, QWidget *parent) {
            auto *v = new TestSubWindow(host, parent);
            v->SetWindowKind(SubWindowKinds::kProtocolAnalyser);
            return v;
        });
        // A window without an entry in the hash yields 0, which stands for no report showing.
        RemoteCommands::setReportKindQuery([this](VirtualSubWindow *w) { return reports.value(w); });
        // Connected without a receiver object, the lambda runs directly inside the emit. That is
        // why run() can look for the answer as soon as receivedCommand returns, without turning
        // the event loop.
        QObject::connect(window.get(), &VKRMainWindow::storeResponse,
                         [this](uint job, uint result, uint status, QByteArray bytes) {
                             answers.push_back({job, result, status, bytes});
                         });
        QObject::connect(window.get(), &VKRMainWindow::storeJSONResponse,
                         [this](uint job, uint result, uint status, QString type, QByteArray) {
                             jsonAnswers.push_back({job, result, status, type});
                         });
    }
    void TearDown() override
    {
        // Registering an empty handler removes the entry, so a later test meets the main window's
        // own command again. A type listed twice is simply removed twice.
        for (uint32_t type : registered)
            RemoteCommands::registerHandler(type, {});
        // The query captures this fixture, so it has to go before the fixture is destroyed.
        RemoteCommands::setReportKindQuery({});
        ShownMainWindowTest::TearDown();
    }

    // Showing and activating makes the newest window the target of the next command. The cast
    // holds only for kinds whose registered factory builds a TestSubWindow.
    TestSubWindow *addWindow(int kind)
    {
        QMdiSubWindow *w = window->createSubWindow(kind);
        w->show();
        window->activateSubWindow(w);
        return static_cast<TestSubWindow *>(w->widget());
    }
    // Use this rather than registerHandler directly: the type is noted first, so TearDown can take
    // the handler back even when the test stops at a failed assertion.
    void handle(uint32_t type, RemoteCommands::Handler h)
    {
        registered.push_back(type);
        RemoteCommands::registerHandler(type, std::move(h));
    }

    QHash<VirtualSubWindow *, int> reports;
    std::vector<Answer> answers;
    std::vector<JsonAnswer> jsonAnswers;
    std::vector<uint32_t> registered;

    // One command to the interpreter; its answer.
    Answer run(uint32_t type, const QStringList &args = {}, uint flags = 0)
    {
        // The count before the call gives each command its own job number, 100 for the first
        // answer and 101 for the next, and is the base for the exactly-one-answer check.
        const size_t before = answers.size();
        window->receivedCommand(uint(100 + before), type, flags, args, {});
        EXPECT_EQ(answers.size(), before + 1);
        // Without a new answer this returns the previous one, so the failed count above is what
        // tells the two apart. The empty check keeps back() from being called on an empty vector.
        return answers.empty() ? Answer{} : answers.back();
    }
    // Result 1 marks a text answer, 0 a command done without text, and 2 an error whose code is in
    // the status.
    static void expectText(const Answer &a, const QString &text)
    {
        EXPECT_EQ(a.result, 1u);
        EXPECT_EQ(a.status, 0u);
        EXPECT_EQ(QString::fromUtf8(a.bytes), text);
    }
    static void expectError(const Answer &a, uint code)
    {
        EXPECT_EQ(a.result, 2u);
        EXPECT_EQ(a.status, code);
    }
};

// One row sets up windows, a busy state, a modal dialog and a report, and names the code that
// checkCommandPreconditions must give for the flags.
struct PreconditionCase
{
    const char *what;
    // Each bit asks for one check. 0x4 refuses while something is busy or modal, 0x8 wants a
    // logic-analyser window and 0x1000 a protocol-analyser one, so 0xC combines the first two. 0x2
    // refuses a fourth window already open.
    uint flags;
    int windows;   // of the kind below; the last one is active
    int kind;
    bool busy;
    bool modal;
    // What the report query gives for the last window: 0 for no report, 1 for the transition
    // report, 2 for the decode report.
    int report;
    // 0 lets the command through; another value is the error code.
    int expected;
};

// Rows that could fail more than one check fix the order. With 0x80 in a protocol-analyser window
// the answer is 1005, the wrong kind of window, although the report shown is also not the one that
// bit wants.
const PreconditionCase kCases[] = {
    {"LA capture start without a window", 0xC, 0, 1, false, false, 0, 1002},
    {"LA capture start in a protocol-analyser window", 0xC, 1, 2, false, false, 0, 1005},
    {"LA capture start while a modal dialog is open", 0xC, 1, 1, false, true, 0, 1004},
    {"LA capture start while the window is busy", 0xC, 1, 1, true, false, 0, 1004},
    {"PA capture start in a logic-analyser window", 0x1004, 1, 1, false, false, 0, 1006},
    {"PA stop without a window", 0x1000, 0, 2, false, false, 0, 1002},
    {"decode rows while the transition report shows", 0x1C, 1, 1, false, false, 1, 1007},
    {"decode rows while the decode report shows", 0x1C, 1, 1, false, false, 2, 0},
    {"timing rows without a report", 0x6C, 1, 1, false, false, 0, 1008},
    {"transition cell while the decode report shows", 0x8C, 1, 1, false, false, 2, 1018},
    {"measurement rows while the transition report shows", 0x10C, 1, 1, false, false, 1, 1019},
    {"report bit alone without a window", 0x10, 0, 1, false, false, 0, 1002},
    {"report bit alone in a protocol-analyser window", 0x80, 1, 2, false, false, 1, 1005},
    {"add page with four windows has no window limit", 0x4, 4, 1, false, false, 0, 0},
    {"file load with four windows", 0x6, 4, 1, false, false, 0, 1003},
    {"file load with three windows", 0x6, 3, 1, false, false, 0, 0},
    {"a modal dialog does not stop a command without bit 4", 0x0, 0, 1, false, true, 0, 0},
    {"bit 4 without a window and nothing modal", 0x4, 0, 1, false, false, 0, 0},
    {"stacking command without a window", 0x8, 0, 1, false, false, 0, 1002},
};

TEST_F(RemoteCommand, PreconditionsRefuseWithTheCodeOfTheFirstFailedCheck)
{
    for (const PreconditionCase &c : kCases) {
        SCOPED_TRACE(c.what);
        // Each row counts its own windows, so those of the row before must be gone: a leftover
        // would turn the three-window file load into a refusal with 1003.
        window->on_actionClose_All_triggered();
        // Closed sub-windows are deleted later, through a posted event. No event loop runs between
        // rows, so the deletion is delivered by hand before the count is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(window->subWindowCount(), 0);
        // The keys are raw pointers to windows just deleted; a new window at the same address
        // would otherwise inherit an old report.
        reports.clear();
        TestSubWindow *last = nullptr;
        for (int i = 0; i < c.windows; ++i)
            last = addWindow(c.kind);
        if (last) {
            last->busy = c.busy;
            reports.insert(last, c.report);
        }
        // Declared inside the loop, so the dialog is destroyed and its modality ends with the row.
        QDialog modal(window.get());
        if (c.modal) {
            modal.setWindowModality(Qt::ApplicationModal);
            modal.show();
        }
        EXPECT_EQ(window->checkCommandPreconditions(c.flags), c.expected);
        if (last)
            last->busy = false;
    }
}

// Calls receivedCommand directly, because the job numbers are part of what is checked: each answer
// must carry the number of its own command.
TEST_F(RemoteCommand, EveryCommandIsAnsweredOnceAndUnknownTypesGive9998)
{
    window->receivedCommand(7, 0, 0, {}, {});               // matched nothing
    window->receivedCommand(8, 1, 0x8, {}, {});             // a branch, refused first
    addWindow(SubWindowKinds::kLogicAnalyser);
    window->receivedCommand(9, 1, 0x8, {}, {});             // the *LA branch in an LA window
    window->receivedCommand(10, 0x2302, 0x8, {}, {QStringLiteral("X")});   // no handler for the cabling
    ASSERT_EQ(answers.size(), 4u);
    // Job, result and status. Job 8 is refused by the precondition with 1002 before its type is
    // looked at; job 9 sends the same command with a window open, passes that check and ends as
    // unknown.
    const uint expected[][3] = {{7, 2, 9998}, {8, 2, 1002}, {9, 2, 9998}, {10, 2, 9998}};
    for (size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].job, expected[i][0]);
        EXPECT_EQ(answers[i].result, expected[i][1]);
        EXPECT_EQ(answers[i].status, expected[i][2]);
        EXPECT_TRUE(answers[i].bytes.isEmpty());
    }
}

// The handler's return value chooses the form of the answer: 0 for done, 1 for text taken from the
// reply, and another value such as 13 for an error with that code.
TEST_F(RemoteCommand, AHandlersResultBecomesTheAnswer)
{
    TestSubWindow *view = addWindow(SubWindowKinds::kLogicAnalyser);
    VirtualSubWindow *seen = nullptr;
    QStringList seenArgs;
    handle(0x2007, [&](VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &reply) {
        seen = target;
        seenArgs = args;
        // The micro sign lies outside ASCII, so the comparison below also pins the reply's
        // encoding to UTF-8.
        reply = QStringLiteral("200000000 \u00b5");
        return RemoteCommands::kText;
    });
    handle(0x2008, [](VKRMainWindow &, VirtualSubWindow *, const QStringList &, QString &reply) {
        reply = QStringLiteral("discarded");
        // A reply was set before this error code was returned; the answer must still come out
        // empty.
        return 13;
    });
    handle(0x1002, [](VKRMainWindow &, VirtualSubWindow *, const QStringList &, QString &) { return 1; });
    handle(0x100A, [](VKRMainWindow &, VirtualSubWindow *, const QStringList &, QString &) { return 0; });

    const QStringList args{QStringLiteral("1"), QStringLiteral("GHz")};
    window->receivedCommand(1, 0x2007, 0x8, args, {QStringLiteral("pattern")});
    window->receivedCommand(2, 0x2008, 0x8, {QStringLiteral("x")}, {});
    window->receivedCommand(3, 0x1002, 0x0, {}, {});
    window->receivedCommand(4, 0x100A, 0x1, {}, {});
    ASSERT_EQ(answers.size(), 4u);
    // The handler receives the active window as its target, here the one window added above.
    EXPECT_EQ(seen, view);
    EXPECT_EQ(seenArgs, args);
    EXPECT_EQ(answers[0].result, 1u);
    EXPECT_EQ(answers[0].status, 0u);
    EXPECT_EQ(answers[0].bytes, QStringLiteral("200000000 \u00b5").toUtf8());
    EXPECT_EQ(answers[1].result, 2u);
    EXPECT_EQ(answers[1].status, 13u);
    EXPECT_TRUE(answers[1].bytes.isEmpty());   // an error carries no reply text
    EXPECT_EQ(answers[2].result, 1u);          // Text "" is still a text answer
    EXPECT_TRUE(answers[2].bytes.isEmpty());
    EXPECT_EQ(answers[3].result, 0u);
}

TEST_F(RemoteCommand, ABoxACommandMeetsIsAnsweredWithItsDefaultWithoutWaitingForAPerson)
{
    ScriptedModalDialogs modal;
    addWindow(SubWindowKinds::kLogicAnalyser);
    // The window's way of asking: a notice, and a question whose default is No.
    QStringList answered;
    // Runs one message box and records the text of the button it ended with, so the test sees the
    // choice the calling code would see. A result that matches no button is recorded as an empty
    // string.
    const auto ask = [&answered](const QString &text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton byDefault) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Demo Mode"), text, buttons);
        box.setDefaultButton(byDefault);
        const QAbstractButton *button = box.button(QMessageBox::StandardButton(ExecMessageBox(box)));
        answered << (button ? button->text() : QString());
    };
    handle(0x2001, [&](VKRMainWindow &, VirtualSubWindow *, const QStringList &, QString &) {
        ask(QStringLiteral("Attention!"), QMessageBox::Ok, QMessageBox::Ok);
        ask(QStringLiteral("Continue?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        return RemoteCommands::kDone;
    });
    // 0xC passes because a logic-analyser window is active and nothing is modal yet; the boxes
    // open only once the handler runs.
    window->receivedCommand(1, 0x2001, 0xC, {}, {});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, 0u);
    EXPECT_EQ(answered, QStringList({QStringLiteral("OK"), QStringLiteral("No")}));
    // Boxes answered on behalf of a command are kept in a list of their own, so the list of shown
    // boxes stays empty.
    EXPECT_TRUE(modal.shown().isEmpty());
    ASSERT_EQ(modal.answeredUnattended().size(), 2);
    EXPECT_EQ(modal.answeredUnattended()[1].first.text, QStringLiteral("Continue?"));
    EXPECT_EQ(modal.answeredUnattended()[1].second, QStringLiteral("No"));

    // The same boxes met outside a command are a person's to answer.
    modal.answerNext(QMessageBox::Ok);
    // Yes is not this box's default, so finding it recorded at the end shows that the scripted
    // answer was used and not the default.
    modal.answerNext(QMessageBox::Yes);
    QString reply;
    // Calling the handler directly goes round receivedCommand, and with it the automatic
    // answering. The null target is fine because this handler ignores it.
    RemoteCommands::handlerOf(0x2001)(*window, nullptr, {}, reply);
    EXPECT_EQ(modal.shown().size(), 2);
    EXPECT_EQ(answered.last(), QStringLiteral("Yes"));
}

TEST_F(RemoteCommand, HideAndShowGoThroughOneTrayIcon)
{
    // Hiding twice must leave a single icon: the second command finds the window already hidden
    // and adds none.
    window->receivedCommand(1, 0x1012, 0, {}, {});
    window->receivedCommand(2, 0x1012, 0, {}, {});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->findChildren<QSystemTrayIcon *>().size(), 1);
    window->receivedCommand(3, 0x1013, 0, {}, {});
    // Showing the window again also removes the icon, so a later hide starts from none.
    EXPECT_EQ(window->trayIcon(), nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(answers.size(), 3u);
    for (const Answer &a : answers) {
        EXPECT_EQ(a.result, 0u);
        EXPECT_EQ(a.status, 0u);
    }
}

TEST_F(RemoteCommand, JsonRequestsAndUnknownDocumentsAnswer9995)
{
    window->requestJSONFile(5, 7, 1 << 20);
    window->receivedJSONFile(6, QByteArray("not json"));
    // The key is there but holds a number, not a string, so no schema name is read and the type
    // stays empty, just as for text that is not JSON.
    window->receivedJSONFile(7, QByteArray(R"({"importSchema": 2})"));
    // Without a table entry for it the schema is unknown; the name read is handed back.
    window->receivedJSONFile(8, QByteArray(R"({"a": 1, "importSchema": "Power Sequence"})"));
    ASSERT_EQ(jsonAnswers.size(), 4u);
    for (const JsonAnswer &a : jsonAnswers) {
        EXPECT_EQ(a.result, 2u);
        EXPECT_EQ(a.status, 9995u);
    }
    EXPECT_EQ(jsonAnswers[0].type, QStringLiteral("Unknown"));
    EXPECT_EQ(jsonAnswers[1].type, QString());
    EXPECT_EQ(jsonAnswers[2].type, QString());
    EXPECT_EQ(jsonAnswers[3].type, QStringLiteral("Power Sequence"));
    // The JSON exchange answers only through its own signal; an entry here would mean that a
    // request was answered on both.
    EXPECT_TRUE(answers.empty());
}

TEST_F(RemoteCommand, IdentificationListsEachDeviceAndDemoDevicesAsDemo)
{
    // run() passes flags 0, which ask for no window, so this 1002 comes from the command itself
    // and not from the precondition check.
    expectError(run(0x1001), 1002);
    TestSubWindow *view = addWindow(SubWindowKinds::kLogicAnalyser);
    view->SetDeviceCount(0);
    // A window with no devices is a valid state: the answer is an empty text, not an error.
    expectText(run(0x1001), QString());
    view->SetDeviceCount(2);
    view->SetModelIdOverride(403);
    view->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    // An empty serial number marks a demo device. Its model then reads Demo as well, although the
    // model override applies to the window.
    view->SetSerialNumber(1, QString());
    const QString first = QStringLiteral("Model: %1, Serial No.: SIM-0001;").arg(VirtualSubWindow::ModelName(403));
    // With an empty model name the comparison below would still match while showing nothing about
    // the name.
    ASSERT_FALSE(VirtualSubWindow::ModelName(403).isEmpty());
    expectText(run(0x1001), first + QStringLiteral(" Model: Demo, Serial No.: Demo;"));
}

TEST_F(RemoteCommand, IdleStateIsZeroWhileBusyOrAModalDialogIsOpen)
{
    // Having no window open counts as idle, so a client may ask before it has opened one.
    expectText(run(0x1002), QStringLiteral("1"));
    TestSubWindow *view = addWindow(SubWindowKinds::kLogicAnalyser);
    expectText(run(0x1002), QStringLiteral("1"));
    view->busy = true;
    expectText(run(0x1002), QStringLiteral("0"));
    view->busy = false;
    QDialog modal(window.get());
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    // Busy was cleared above, so the open dialog alone brings the state to 0.
    expectText(run(0x1002), QStringLiteral("0"));
}

TEST_F(RemoteCommand, CloseDropsModifiedWindowsWithoutAsking)
{
    // Without a keyword nothing is closed; the client has to say whether it means the current
    // window or all of them.
    expectError(run(0x100A), 1015);
    for (int i = 0; i < 3; ++i)
        addWindow(SubWindowKinds::kLogicAnalyser)->SetModified(true);
    expectError(run(0x100A, {QStringLiteral("-current")}), 1015);   // keywords are upper case
    EXPECT_EQ(window->subWindowCount(), 3);
    EXPECT_EQ(run(0x100A, {QStringLiteral("-CURRENT")}).result, 0u);
    // The command only schedules the deletion, so the count drops from 3 to 2 once this has
    // delivered it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->subWindowCount(), 2);
    EXPECT_EQ(run(0x100A, {QStringLiteral("-ALL")}).result, 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->subWindowCount(), 0);
    // The windows were marked modified, yet no question about saving may appear, since a remote
    // client could not answer it.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(RemoteCommand, SelectPageActivatesTheNthWindowInCreationOrder)
{
    TestSubWindow *first = addWindow(SubWindowKinds::kLogicAnalyser);
    addWindow(SubWindowKinds::kLogicAnalyser);
    // A missing or non-numeric argument gives 1015, while a number that names no window gives
    // 1014. With two windows the valid numbers are 0 and 1, so 2 is the first one too high.
    expectError(run(0x100C), 1015);
    expectError(run(0x100C, {QStringLiteral("x")}), 1015);
    expectError(run(0x100C, {QStringLiteral("2")}), 1014);
    expectError(run(0x100C, {QStringLiteral("-1")}), 1014);
    // The second window is active at this point because addWindow activates what it adds, so
    // selecting 0 is a real change.
    EXPECT_EQ(run(0x100C, {QStringLiteral("0")}).result, 0u);
    EXPECT_EQ(window->activeSubWindow()->widget(), first);
    EXPECT_EQ(run(0x100C, {QStringLiteral("0")}).result, 0u);   // already active: unchanged
    EXPECT_EQ(window->activeSubWindow()->widget(), first);
}

TEST_F(RemoteCommand, WindowSizeIsReadAndSetAroundTheCentre)
{
    expectError(run(0x100D), 1002);
    expectError(run(0x100E, {QStringLiteral("800x600")}), 1002);
    addWindow(SubWindowKinds::kLogicAnalyser);
    // Sizes above the window's minimum; centre (1199, 649) by integer halves of the edges.
    window->setGeometry(600, 250, 1200, 800);
    expectText(run(0x100D), QStringLiteral("1200x800"));
    expectError(run(0x100E), 1015);
    expectError(run(0x100E, {QStringLiteral("large")}), 1015);
    // A later size replaces an earlier one; the pattern may stand anywhere in the text.
    EXPECT_EQ(run(0x100E, {QStringLiteral("1600x1000"), QStringLiteral("size=1401x900px")}).result, 0u);
    // The old right edge is 600 + 1200 - 1 = 1799, so the centre is (600 + 1799) / 2 = 1199, and
    // vertically (250 + 1049) / 2 = 649. Half of 1401 is 700 in integers, which puts the left edge
    // at 499; the top is 649 - 450 = 199.
    EXPECT_EQ(window->geometry(), QRect(1199 - 700, 649 - 450, 1401, 900));
    expectText(run(0x100D), QStringLiteral("1401x900"));
    // The keyword wins over the size that follows it: the window ends maximised, not 100 by 100.
    EXPECT_EQ(run(0x100E, {QStringLiteral("-MAXIMIZE"), QStringLiteral("100x100")}).result, 0u);
    EXPECT_TRUE(window->isMaximized());
    // Minimising a maximised window changes nothing.
    EXPECT_EQ(run(0x100E, {QStringLiteral("-MINIMIZE")}).result, 0u);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(RemoteCommand, ScreenCommandsStayOnTheOnlyScreen)
{
    // The expectations below hold for one screen only; with a second one the geometry could
    // change.
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    expectText(run(0x100F), QStringLiteral("0"));
    expectError(run(0x1010), 1015);
    expectError(run(0x1010, {QStringLiteral("one")}), 1015);
    expectError(run(0x1010, {QStringLiteral("-1")}), 1015);
    const QRect before = window->geometry();
    // 5 names no screen, yet it is answered as done and moves nothing, unlike the negative number
    // above, which is an error.
    for (const char *n : {"0", "5"})
        EXPECT_EQ(run(0x1010, {QString::fromLatin1(n)}).result, 0u);
    EXPECT_EQ(window->geometry(), before);
}

TEST_F(RemoteCommand, SaveImageWritesTheMainWindowsPicture)
{
    const QString file = QDir(documents()).filePath(QStringLiteral("main.png"));
    EXPECT_EQ(run(0x100B, {file}).result, 0u);
    QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window->size());
    expectError(run(0x100B), 1017);
    // The missing folder is not created; the failed write gives the same code as a missing name.
    expectError(run(0x100B, {QDir(documents()).filePath(QStringLiteral("no/such/folder/x.png"))}), 1017);
}

TEST_F(RemoteCommand, ARegisteredHandlerTakesPrecedenceOverTheMainWindowsOwn)
{
    handle(0x1002, [](VKRMainWindow &, VirtualSubWindow *, const QStringList &, QString &reply) {
        reply = QStringLiteral("mine");
        return RemoteCommands::kText;
    });
    expectText(run(0x1002), QStringLiteral("mine"));
    // Removing the registration brings back the main window's own answer, which is what TearDown
    // relies on for later tests.
    RemoteCommands::registerHandler(0x1002, {});
    expectText(run(0x1002), QStringLiteral("1"));
}

TEST_F(RemoteCommand, AddPageOpensTheKindNamedInAnyCase)
{
    // The fixture registers a protocol-analyser kind; without one the main window says so.
    SubWindowKinds::registerKind(SubWindowKinds::kProtocolAnalyser, {});
    expectError(run(0x1011), 1015);
    // An unknown kind has its own code, 13, apart from the 1015 for no argument at all.
    expectError(run(0x1011, {QStringLiteral("DSO")}), 13);
    EXPECT_EQ(run(0x1011, {QStringLiteral("la")}).result, 0u);
    EXPECT_EQ(window->subWindowCount(), 1);
    // "-SN" is case-sensitive: "-sn" and its list are ignored.
    EXPECT_EQ(run(0x1011, {QStringLiteral("LA"), QStringLiteral("-sn"), QStringLiteral("X")}).result, 0u);
    EXPECT_EQ(window->subWindowCount(), 2);
    // A serial number no attached device has: no window opens.
    expectError(run(0x1011, {QStringLiteral("LA"), QStringLiteral("-SN"), QStringLiteral("SIM-0001")}), 1027);
    EXPECT_EQ(window->subWindowCount(), 2);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The command is answered as done although no window opens; only the recorded box and the
    // unchanged count show the difference.
    EXPECT_EQ(run(0x1011, {QStringLiteral("PA")}).result, 0u);
    // The box that says so is answered without waiting for a person.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_EQ(dialogs.answeredUnattended().size(), 1);
    EXPECT_EQ(dialogs.answeredUnattended()[0].first.title, QStringLiteral("Feature Not Supported!"));
    EXPECT_EQ(window->subWindowCount(), 2);
}

TEST_F(RemoteCommand, SaveTakesItsTypeOptionsAndCursorsAndKeepsTheRecentList)
{
    expectError(run(0x1008, {QStringLiteral("-TRANSTEXT"), QStringLiteral("t.txt")}), 2);   // no window
    TestSubWindow *la = addWindow(SubWindowKinds::kLogicAnalyser);
    // Makes the test window report its text saves as successful, so an error in the table can come
    // only from reading the arguments.
    la->textSaveResult = true;
    const struct
    {
        const char *what;
        QStringList args;
        int result;
        // 1 for transition text, 2 for sample text, 0 when no save reached the window.
        int kind;
        // A sum of bits: 1 for the header, 2 for time stamps, 4 for times in seconds. The default
        // is 1 + 2 = 3; -NOTS takes away 2 and leaves 1; -NOHEADER with -TIMESEC gives 2 + 4 = 6.
        int flags;
        // The cursor's letter as its upper-case character code, so CursorA gives 65 and "CURSOR c"
        // gives 67; 0 means no cursor was named.
        int start, end;
    } cases[] = {
        {"transition text without time stamps", {"-TRANSTEXT", "t.txt", "-NOTS"}, 0, 1, 1, 0, 0},
        {"transition text with everything", {"-transtext", "t.txt"}, 0, 1, 3, 0, 0},
        {"sample text, no header, seconds", {"-SAMPLETEXT", "s.txt", "-NOHEADER", "-TIMESEC"}, 0, 2, 6, 0, 0},
        {"between cursors", {"-TRANSTEXT", "c.txt", "-START", "CursorA", "-END", "CURSOR c"}, 0, 1, 3, 65, 67},
        {"a backslash path", {"-TRANSTEXT", "d:\\x\\t.txt"}, 0, 1, 3, 0, 0},
        {"the name is the second argument", {"-NOTS", "-TRANSTEXT", "n.txt"}, 0, 1, 1, 0, 0},
        {"no type", {"t.txt", "-NOTS"}, 1009, 0, 0, 0, 0},
        {"a cursor that is no letter", {"-TRANSTEXT", "t.txt", "-START", "Cursor1"}, 1009, 0, 0, 0, 0},
        {"a cursor without its keyword", {"-TRANSTEXT", "t.txt", "-END", "B"}, 1009, 0, 0, 0, 0},
        {"-START last", {"-TRANSTEXT", "t.txt", "-START"}, 1009, 0, 0, 0, 0},
        {"no name", {"-TRANSTEXT"}, 1010, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, so a refused command cannot be judged by the save of the row
        // before.
        la->lastTextSave = {};
        const Answer a = run(0x1008, c.args);
        if (c.result) {
            expectError(a, uint(c.result));
            EXPECT_EQ(la->lastTextSave.kind, 0);   // nothing saved
            continue;
        }
        EXPECT_EQ(a.result, 0u);
        EXPECT_EQ(la->lastTextSave.kind, c.kind);
        EXPECT_EQ(la->lastTextSave.flags, c.flags);
        EXPECT_EQ(la->lastTextSave.start, c.start);
        EXPECT_EQ(la->lastTextSave.end, c.end);
        // Backslashes are converted before the name reaches the window, so a client may send a
        // path in either style.
        EXPECT_FALSE(la->lastTextSave.name.contains(QLatin1Char('\\')));
    }
    EXPECT_FALSE(la->IsFileOperation());
    la->textSaveResult = false;
    expectError(run(0x1008, {QStringLiteral("-TRANSTEXT"), QStringLiteral("t.txt")}), 2);   // the save failed

    // A project save puts its name first in the recent list: moved when there, the oldest of
    // twenty dropped otherwise; a text save leaves the list alone.
    QStringList recent;
    // Twenty entries fill the list, so the next new name has to push one out.
    for (int i = 0; i < 20; ++i)
        recent << QStringLiteral("/old/%1.MSW").arg(i);
    window->storeRecentFiles(recent);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.MSW"));
    run(0x1008, {QStringLiteral("-WAVEFILE"), project, QStringLiteral("-NOTS")});
    QStringList now = window->recentFiles();
    ASSERT_EQ(now.size(), 20);
    EXPECT_EQ(now.first(), project);
    // The new project goes in front and the last entry, number 19, falls off, which keeps the
    // count at 20.
    EXPECT_FALSE(now.contains(QStringLiteral("/old/19.MSW")));
    run(0x1008, {QStringLiteral("-WAVEFILE"), QStringLiteral("/old/5.MSW")});
    now = window->recentFiles();
    EXPECT_EQ(now.size(), 20);
    // This name was already listed, so it moves to the front and the count stays the same without
    // dropping an entry.
    EXPECT_EQ(now.first(), QStringLiteral("/old/5.MSW"));
    EXPECT_EQ(now.at(1), project);
    EXPECT_TRUE(now.contains(QStringLiteral("/old/18.MSW")));   // nothing else dropped
    run(0x1008, {QStringLiteral("-TRANSTEXT"), QStringLiteral("/t.txt")});
    EXPECT_EQ(window->recentFiles(), now);
}

TEST_F(RemoteCommand, SaveAnalogHandsTheExportItsRecord)
{
    QByteArray record;
    // Stands in for the real export and keeps the bytes it is given. It captures a local variable,
    // so it must be taken out again before the test returns.
    fileCommandParts().saveAnalogData = [&](VirtualSubWindow *, const QByteArray &r, std::atomic<int> *) {
        record = r;
        return true;
    };
    expectError(run(0x1009, {QStringLiteral("a.csv")}), 2);   // no window
    addWindow(SubWindowKinds::kLogicAnalyser);
    expectError(run(0x1009), 1010);
    // The name field runs from byte 26 up to byte 286, which is 260 bytes including the closing
    // NUL, so 259 bytes is the longest name that fits.
    expectError(run(0x1009, {QString(260, QLatin1Char('n'))}), 1010);   // would not fit the field whole
    EXPECT_TRUE(record.isEmpty());

    const QString name = QStringLiteral("/tmp/analog \u00e4.csv");
    EXPECT_EQ(run(0x1009, {name, QStringLiteral("-SAVEEACHFILE"), QStringLiteral("-CHSEL"), QStringLiteral("5")}).result, 0u);
    ASSERT_EQ(record.size(), 305);
    jx::files::SaveAnalogSetting s;
    // Reading the same bytes through the struct and by offset checks that its fields lie where the
    // record's layout puts them.
    std::memcpy(&s, record.constData(), sizeof s);
    // The argument is a decimal bit mask: 5 is binary 101, one bit for each channel from the
    // lowest up.
    EXPECT_EQ(s.baDsoChMask[0], 0x05);   // channels 0 and 2
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(s.baDsoChMask[i], 0) << i;
    EXPECT_EQ(uint8_t(record[24]), 0xFF);   // a 16-bit -1 at byte 24
    EXPECT_EQ(uint8_t(record[25]), 0xFF);
    EXPECT_EQ(QString::fromUtf8(record.constData() + 26), name);   // UTF-8, NUL-terminated
    EXPECT_EQ(record.at(286), 0);   // one file per channel
    EXPECT_EQ(record.at(287), 1);   // with time stamps
    EXPECT_EQ(record.at(288), 1);
    for (int i = 289; i < 305; ++i)
        EXPECT_EQ(record.at(i), 0) << i;

    // -SAVEEACHFILE is read only as the second argument; -NOTS from the third on.
    EXPECT_EQ(run(0x1009, {name, QStringLiteral("-NOTS"), QStringLiteral("-SAVEEACHFILE"),
                           QStringLiteral("-CHSEL"), QStringLiteral("65535"), QStringLiteral("-NOTS")}).result, 0u);
    std::memcpy(&s, record.constData(), sizeof s);
    // In this call -SAVEEACHFILE stands third and is ignored, so one file is written. The first
    // -NOTS stands second and is ignored as well; the last one is what turns the time stamps off.
    EXPECT_EQ(s.fSingleFile, 1);
    EXPECT_EQ(s.fIncludeTime, 0);
    EXPECT_EQ(s.baDsoChMask[0], 0xFF);
    EXPECT_EQ(s.baDsoChMask[1], 0xFF);
    EXPECT_EQ(s.baDsoChMask[2], 0x00);   // bits above 15 select nothing
    fileCommandParts().saveAnalogData = nullptr;
}

// A client on loopback TCP writes command texts to the server holding the program's command
// tree, connected to the main window as the program entry connects them.
TEST_F(RemoteCommand, ALoopbackClientReadsTheMainWindowsState)
{
    // Port 0 lets the system pick a free port. The probe closes at the end of its block, so the
    // server can then listen on that number.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    JxVISA server;
    // The tree turns a command's text into the type and flags that the main window receives, so it
    // is set before a client can connect.
    server.setCommandTree(RemoteCommandTree, RemoteCommandTreeRows);
    QObject::connect(&server, &JxVISA::receivedCommand, window.get(), &VKRMainWindow::receivedCommand);
    QObject::connect(window.get(), &VKRMainWindow::storeResponse, &server, &JxVISA::storeResponse);
    ASSERT_TRUE(server.startTCPServer(QStringLiteral("127.0.0.1"), port));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    // Client and server share this thread, so the wait has to keep the event loop turning or the
    // connection would never be accepted.
    ASSERT_TRUE(WaitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));

    // One exchange: the text frame when there is one, then the result frame.
    struct Exchange
    {
        QString text;
        // Real results start at 0, so -1 means that no result frame has arrived. After a timeout
        // it is still -1 and the caller's comparison fails.
        qint32 result = -1, status = -1;
    };
    auto ask = [&](const QString &command) {
        client.write(remoteTextFrame(command));
        client.flush();
        QByteArray bytes;
        Exchange e;
        (void)WaitUntil([&] {
            // TCP may deliver a frame in pieces, so the bytes are collected and parsed again from
            // the start on each turn until they make whole frames.
            bytes += client.readAll();
            QDataStream in(bytes);
            qint64 magic = 0, type = 0;
            while (!in.atEnd()) {
                in >> magic >> type;
                if (type == RemoteTextFrame)
                    in >> e.text;
                else if (type == RemoteResultFrame)
                    in >> e.result >> e.status;
                else
                    break;
            }
            // A frame cut short sets the stream's status to an error, so a half-read result does
            // not end the wait.
            return in.status() == QDataStream::Ok && e.result >= 0;
        });
        return e;
    };

    Exchange idle = ask(QStringLiteral("*stb?"));
    EXPECT_EQ(idle.result, 1);
    EXPECT_EQ(idle.text, QStringLiteral("1"));
    // Unlike the state query, the size needs an open window, so the code for no window comes back
    // over the socket too.
    EXPECT_EQ(ask(QStringLiteral("*WINDOW:SIZE?")).status, 1002);   // no window open yet
    EXPECT_EQ(ask(QStringLiteral("*FILE:ADDPAGE LA")).result, 0);
    EXPECT_EQ(window->subWindowCount(), 1);
    window->setGeometry(100, 100, 1200, 800);
    const Exchange size = ask(QStringLiteral("*WINDOW:SIZE?"));
    EXPECT_EQ(size.result, 1);
    EXPECT_EQ(size.text, QStringLiteral("1200x800"));
    // A capture command in a window of the test kind: the tree's 0x8 passes, no handler is here.
    EXPECT_EQ(ask(QStringLiteral("*LA:CAPTURE:START")).status, 9998);
    // Text that matches no command gets the same code as a known command without a handler, so the
    // client still receives an answer.
    EXPECT_EQ(ask(QStringLiteral("*NOSUCH")).status, 9998);
    EXPECT_EQ(ask(QStringLiteral("*FILE:CLOSE -ALL")).result, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->subWindowCount(), 0);
}

} // namespace

namespace {

// The *FILE commands of a client on the TCP host, handed in as that host hands them in: kept to
// the working folder, whatever path, ".." step or link they name; on the local socket, as before.
TEST_F(RemoteCommand, ANetworkClientsFileCommandsStayInTheWorkingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The temporary folder may itself be reached through a link; the canonical form keeps that
    // from mixing with the link the test makes on purpose.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(root).mkpath("work") && QDir(root).mkpath("outside"));
    const QString secret = root + "/outside/secret.MSW";
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own");
    }
    // A link inside the working folder that leads out of it: a path through it looks local by its
    // text alone, so it has to be resolved before it is judged.
    ASSERT_TRUE(QFile::link(root + "/outside", root + "/work/link"));
    // The source captures root by reference, so it is reset at the end of the test, before root
    // goes away.
    RemoteFileAccess::setFolderSource([&] { return QStringList{root + "/work/"}; });

    // This server never listens. The commands are handed in through the two write functions, which
    // lets one test compare the network route with the local one.
    JxVISA server;
    server.setCommandTree(RemoteCommandTree, RemoteCommandTreeRows);
    QObject::connect(&server, &JxVISA::receivedCommand, window.get(), &VKRMainWindow::receivedCommand);
    QObject::connect(window.get(), &VKRMainWindow::storeResponse, &server, &JxVISA::storeResponse);
    const auto ask = [&](bool tcp, const QString &command) {
        const size_t before = answers.size();
        uint32_t job = 0;
        // Kept in a variable so that the pointer passed on stays valid during the call.
        const QByteArray text = command.toUtf8();
        (tcp ? JxVISAPrivate::writeTCPCommand : JxVISAPrivate::writeCommand)(&job, text.constData());
        EXPECT_EQ(answers.size(), before + 1) << command.toStdString();
        return answers.size() > before ? answers.back() : Answer{};
    };
    // Save commands answer 2 without a window, so one is opened first; the codes below then speak
    // about the path and not about a missing window.
    ASSERT_EQ(ask(false, "*FILE:ADDPAGE LA").result, 0u);

    struct Row
    {
        const char *command;  // %1: the path
        // A refused path gives the code the command also uses for a name it cannot work with, 1017
        // for images and 1010 for the others.
        uint status;          // what the command answers for a file it cannot use
    };
    const Row rows[] = {
        {"*FILE:LOAD \"%1\"", 1010},
        {"*FILE:SAVE -WAVEFILE \"%1\"", 1010},
        {"*FILE:SAVE -TRANSTEXT \"%1\" -NOTS", 1010},
        {"*FILE:SAVEANALOG \"%1\"", 1010},
        {"*FILE:SAVEIMAGE \"%1\"", 1017},
        {"*FILE:LOADLOG:CONVERT \"%1\" .", 1010},
        {"*FILE:LOADLOG:CONVERT log.LOG \"%1\"", 1010},
    };
    // An existing file by absolute path, a system file, a step up, an existing and a new file
    // through the link, and a path that begins with the working folder but steps out of it.
    const QString paths[] = {secret, "/etc/passwd", "../outside/secret.MSW", "link/secret.MSW", "link/new.png",
                             root + "/work/../outside/secret.MSW"};
    for (const Row &row : rows)
        for (const QString &path : paths) {
            // Seven commands with six paths make 42 requests; the quotes keep the path together as
            // one argument.
            const QString command = QString::fromLatin1(row.command).arg(path);
            const Answer a = ask(true, command);
            EXPECT_EQ(a.result, 2u) << command.toStdString();
            EXPECT_EQ(a.status, row.status) << command.toStdString();
        }
    // Still the one window opened at the start, so no file load got as far as opening another.
    EXPECT_EQ(window->subWindowCount(), 1);
    // The save commands named new.png through the link, so a file written in spite of the refusal
    // would be listed here.
    EXPECT_EQ(QDir(root + "/outside").entryList(QDir::Files), QStringList{"secret.MSW"});

    // Inside the working folder the same commands are carried out; a relative name is taken there.
    EXPECT_EQ(ask(true, "*FILE:SAVEIMAGE shot.png").result, 0u);
    EXPECT_EQ(ask(true, "*FILE:SAVEIMAGE \"" + root + "/work/named.png\"").result, 0u);
    EXPECT_FALSE(QImage(root + "/work/named.png").isNull());
    // The relative name was given without a folder, so finding the picture here shows that it was
    // resolved against the working folder and not the process's current directory.
    EXPECT_FALSE(QImage(root + "/work/shot.png").isNull());
    // An allowed path whose file does not exist gives the same 1010 as a refused one, so the code
    // does not tell a client which of the two it met.
    EXPECT_EQ(ask(true, "*FILE:LOAD missing.MSW").status, 1010u);
    // The local socket is the user's own: any folder.
    const Answer local = ask(false, QStringLiteral("*FILE:SAVEIMAGE \"%1/outside/shot.png\"").arg(root));
    EXPECT_EQ(local.result, 0u) << local.status;
    // The same outside folder that the network route was refused now receives a file, so the limit
    // depends on the route and not on the folder.
    EXPECT_FALSE(QImage(root + "/outside/shot.png").isNull());
    RemoteFileAccess::setFolderSource(nullptr);
}

} // namespace
