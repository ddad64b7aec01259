// The remote-command interpreter of the main window: the preconditions as a table over real
// windows of the test kind, one answer per command, registered handlers and the tray commands,
// and the JSON exchange's answers.
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"

#include <QDialog>
#include <QHash>
#include <QMdiSubWindow>
#include <QSystemTrayIcon>

namespace {

struct Answer
{
    uint job, result, status;
    QByteArray bytes;
};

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
        RemoteCommands::setReportKindQuery([this](VirtualSubWindow *w) { return reports.value(w); });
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
        for (uint32_t type : registered)
            RemoteCommands::registerHandler(type, {});
        RemoteCommands::setReportKindQuery({});
        ShownMainWindowTest::TearDown();
    }

    TestSubWindow *addWindow(int kind)
    {
        QMdiSubWindow *w = window->createSubWindow(kind);
        w->show();
        window->activateSubWindow(w);
        return static_cast<TestSubWindow *>(w->widget());
    }
    void handle(uint32_t type, RemoteCommands::Handler h)
    {
        registered.push_back(type);
        RemoteCommands::registerHandler(type, std::move(h));
    }

    QHash<VirtualSubWindow *, int> reports;
    std::vector<Answer> answers;
    std::vector<JsonAnswer> jsonAnswers;
    std::vector<uint32_t> registered;
};

struct PreconditionCase
{
    const char *what;
    uint flags;
    int windows;   // of the kind below; the last one is active
    int kind;
    bool busy;
    bool modal;
    int report;
    int expected;
};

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
        window->on_actionClose_All_triggered();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(window->subWindowCount(), 0);
        reports.clear();
        TestSubWindow *last = nullptr;
        for (int i = 0; i < c.windows; ++i)
            last = addWindow(c.kind);
        if (last) {
            last->busy = c.busy;
            reports.insert(last, c.report);
        }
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

TEST_F(RemoteCommand, EveryCommandIsAnsweredOnceAndUnknownTypesGive9998)
{
    window->receivedCommand(7, 0, 0, {}, {});               // matched nothing
    window->receivedCommand(8, 1, 0x8, {}, {});             // a branch, refused first
    addWindow(SubWindowKinds::kLogicAnalyser);
    window->receivedCommand(9, 1, 0x8, {}, {});             // the *LA branch in an LA window
    window->receivedCommand(10, 0x2302, 0x8, {}, {QStringLiteral("X")});   // no handler for the cabling
    ASSERT_EQ(answers.size(), 4u);
    const uint expected[][3] = {{7, 2, 9998}, {8, 2, 1002}, {9, 2, 9998}, {10, 2, 9998}};
    for (size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].job, expected[i][0]);
        EXPECT_EQ(answers[i].result, expected[i][1]);
        EXPECT_EQ(answers[i].status, expected[i][2]);
        EXPECT_TRUE(answers[i].bytes.isEmpty());
    }
}

TEST_F(RemoteCommand, AHandlersResultBecomesTheAnswer)
{
    TestSubWindow *view = addWindow(SubWindowKinds::kLogicAnalyser);
    VirtualSubWindow *seen = nullptr;
    QStringList seenArgs;
    handle(0x2007, [&](VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &reply) {
        seen = target;
        seenArgs = args;
        reply = QStringLiteral("200000000 \u00b5");
        return RemoteCommands::kText;
    });
    handle(0x2008, [](VKRMainWindow &, VirtualSubWindow *, const QStringList &, QString &reply) {
        reply = QStringLiteral("discarded");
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

TEST_F(RemoteCommand, HideAndShowGoThroughOneTrayIcon)
{
    window->receivedCommand(1, 0x1012, 0, {}, {});
    window->receivedCommand(2, 0x1012, 0, {}, {});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->findChildren<QSystemTrayIcon *>().size(), 1);
    window->receivedCommand(3, 0x1013, 0, {}, {});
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
    EXPECT_TRUE(answers.empty());
}

} // namespace
