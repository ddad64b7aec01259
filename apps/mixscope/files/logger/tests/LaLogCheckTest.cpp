// The damage check before a logger file is opened, on logs recorded by the run time's logger
// and copies of them cut short; the repair runs on the global thread pool behind the busy box.
#include "apps/mixscope/files/logger/JxBusyDialog.h"
#include "apps/mixscope/files/logger/LaLogCheck.h"
#include "apps/mixscope/files/logger/tests/LoggerDialogFixture.h"

#include <QApplication>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

using namespace loggertest;

namespace {

// The titles of the busy boxes shown while it lives.
class BusyBoxWatch : public QObject
{
public:
    BusyBoxWatch() { qApp->installEventFilter(this); }
    ~BusyBoxWatch() override { qApp->removeEventFilter(this); }
    // Installed on the application, so it sees the events of other objects too. The title is read
    // at the Show event, which means it has to be set before the box is shown. Returning false
    // lets the events go on to their targets.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *box = qobject_cast<JxBusyDialog *>(watched))
                titles << box->windowTitle();
        return false;
    }
    QStringList titles;
};

// Records a log of three parts for each test and works out where its sections end, so that the
// tests can cut copies at chosen places.
class LogCheck : public LoggerDialogTest
{
protected:
    void SetUp() override
    {
        LoggerDialogTest::SetUp();
        log = recordLog(3);
        // A fatal failure in SetUp keeps the test body from running on a log that is not there.
        ASSERT_TRUE(QFile::exists(log));
        const auto py = pyReadLogger(log.toStdString());
        // The user data starts at byte 152 and the raw data follows it. With a user length of 48,
        // for example, userEnd would be 200, and 1000 raw bytes would put rawEnd at 1200.
        userEnd = 152 + std::stoll(py.at("userLength"));
        rawEnd = userEnd + std::stoll(py.at("rawLength"));
    }

    // The result is the path to open: the given one, a repaired copy, or an empty string for none.
    QString check(const QString &path)
    {
        LaLogCheck checker(window.get());
        return checker.checkFile(path, window.get());
    }

    static int32_t codeOf(const QString &path)
    {
        // Starts at -1 so that a call which writes no code cannot pass for 0, the code of a
        // complete log.
        int32_t code = -1;
        RL::laLogInit(-1);
        RL::laLogIsCorrupted(path.toUtf8().constData(), &code);
        RL::laLogClose(-1);
        return code;
    }

    QString log;
    qint64 userEnd = 0, rawEnd = 0;
};

} // namespace

TEST_F(LogCheck, ACompleteLogAndTheCodesTheRepairCannotHelpPassOnWithoutAQuestion)
{
    EXPECT_EQ(check(log), log);
    // 100 bytes end before byte 152, where the user data starts, so the header itself is cut.
    const QString shortHeader = cutCopy(log, 100, QStringLiteral("short.LOG"));
    // This copy and the next keep the full size; one byte in each is changed below, so length
    // plays no part in their codes.
    const QString badMark = cutCopy(log, QFileInfo(log).size(), QStringLiteral("mark.LOG"));
    const QString badVersion = cutCopy(log, QFileInfo(log).size(), QStringLiteral("version.LOG"));
    // Each file is closed at the end of its pass, which writes the changed byte out before the
    // checks read it.
    for (const auto &[path, at] : {std::pair{badMark, 6}, std::pair{badVersion, 36}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(at);
        f.write("\x7f", 1);
    }
    const struct
    {
        QString path;
        int32_t code;
    } cases[] = {{shortHeader, 2}, {badMark, 9}, {badVersion, 10}};
    for (const auto &c : cases) {
        // First shows that the damage is detected, so that the silent pass on the next line is not
        // just a log taken for complete.
        EXPECT_EQ(codeOf(c.path), c.code);
        EXPECT_EQ(check(c.path), c.path);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(LogCheck, CutCopiesAndAMissingFileAskTheQuestionAndNoOpensThemUnchanged)
{
    // The cuts fall 2 bytes before the end of the user data, 1000 bytes into the raw data, and 40
    // bytes past its end. Each gives a code of its own.
    const struct
    {
        qint64 keep;
        int32_t code;
    } cases[] = {{userEnd - 2, 3}, {userEnd + 1000, 4}, {rawEnd + 40, 5}};
    QStringList paths;
    for (const auto &c : cases) {
        paths << cutCopy(log, c.keep, QStringLiteral("cut%1.LOG").arg(c.code));
        EXPECT_EQ(codeOf(paths.last()), c.code);
    }
    // The missing file joins the same loop, with code 1; the check asks about it too and returns
    // its path.
    paths << folder() + QStringLiteral("absent.LOG");
    EXPECT_EQ(codeOf(paths.last()), 1);
    for (const QString &path : paths) {
        const QByteArray before = sha256(path);
        // The answer has to be queued before the check, which blocks on its question.
        dialogs.answerNext(QMessageBox::No);
        EXPECT_EQ(check(path), path);
        EXPECT_EQ(sha256(path), before);
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("File contents corrupted!"));
        EXPECT_TRUE(dialogs.shown().last().text.startsWith(QStringLiteral("File contents corruption detected!\r\n")));
    }
    // One question for each path, and no target chooser, since No ends the matter.
    EXPECT_EQ(dialogs.shown().size(), paths.size());
    EXPECT_TRUE(dialogs.shownChoosers().isEmpty());
}

TEST_F(LogCheck, YesAndATargetRepairIntoACompleteCopyAndLeaveTheSourceAsItWas)
{
    // Leaves 30000 bytes of raw data after the user data; the repaired copy has to keep exactly
    // these.
    const QString damaged = cutCopy(log, userEnd + 30000, QStringLiteral("damaged.LOG"));
    const QByteArray before = sha256(damaged);
    const QString target = folder() + QStringLiteral("repaired.LOG");
    dialogs.answerNext(QMessageBox::Yes);
    dialogs.chooseNext(target);
    // Created before the check so that its filter is in place when the busy box appears.
    BusyBoxWatch busy;
    // The path returned is the repaired copy, so that is what gets opened, not the damaged source.
    EXPECT_EQ(check(damaged), target);
    EXPECT_EQ(busy.titles, QStringList{QStringLiteral("Repairing...")});
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, QStringLiteral("Select New Log File Save Directory"));
    EXPECT_EQ(dialogs.shownChoosers()[0].dir, damaged);
    EXPECT_EQ(dialogs.shownChoosers()[0].filter, QStringLiteral("*.log"));
    EXPECT_EQ(sha256(damaged), before);
    EXPECT_EQ(codeOf(target), 0);
    const auto py = pyReadLogger(target.toStdString());
    EXPECT_EQ(py.at("verify"), "6150");
    EXPECT_EQ(std::stoll(py.at("rawLength")), 30000);
    EXPECT_EQ(py.at("splitCount"), "1");
    // Compared with the undamaged log, not the cut copy, which shows that the kept bytes are the
    // recorded ones.
    EXPECT_EQ(rawBytes(target, 0, 30000), rawBytes(log, 0, 30000));
}

TEST_F(LogCheck, NoTargetOpensNothingAndTheSourceAsTargetIsRefusedAndAskedAgain)
{
    const QString damaged = cutCopy(log, rawEnd + 8, QStringLiteral("table.LOG"));
    const QByteArray before = sha256(damaged);
    // Yes is queued without a target, so the chooser yields nothing and the check returns an empty
    // path.
    dialogs.answerNext(QMessageBox::Yes);
    EXPECT_EQ(check(damaged), QString());

    dialogs.answerNext(QMessageBox::Yes);
    dialogs.chooseNext(damaged);
    // The same file under another spelling, so comparing the two path strings would not be enough
    // to refuse it.
    dialogs.chooseNext(folder() + QStringLiteral("./table.LOG"));
    dialogs.chooseNext(QString());
    EXPECT_EQ(check(damaged), QString());
    // One chooser from the first check and three from the second: two refused targets and the
    // empty one that ends the asking.
    EXPECT_EQ(dialogs.shownChoosers().size(), 4);
    int refusals = 0;
    // The comparison adds 1 for each box with the error title and 0 for the questions.
    for (const ShownMessageBox &box : dialogs.shown())
        refusals += box.title == QStringLiteral("Error");
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(sha256(damaged), before);
    EXPECT_EQ(codeOf(damaged), 5);
}

// The copy fits under the file-size limit, the new part table does not.
TEST_F(LogCheck, AFailedRepairShowsTheRunTimesTextAndOpensNothing)
{
    const QString damaged = cutCopy(log, userEnd + 20000, QStringLiteral("limited.LOG"));
    const QString target = folder() + QStringLiteral("never.LOG");
    dialogs.answerNext(QMessageBox::Yes);
    dialogs.chooseNext(target);
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the repair can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old;
    // The limit equals the size of the damaged file, so a copy of it just fits and any byte beyond
    // fails. The hard limit is left alone, so the old soft limit can be put back.
    limit.rlim_cur = rlim_t(userEnd + 20000);
    setrlimit(RLIMIT_FSIZE, &limit);
    const QString result = check(damaged);
    // Restored before any expectation, since the limit holds for the whole process and would hit
    // other files too.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, QString());
    EXPECT_FALSE(QFile::exists(target));
    // The question first, then the failure message.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("File Repair failed"));
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("File Repair Failed\r\nDisk is Full"));
    EXPECT_EQ(dialogs.shown()[1].icon, QMessageBox::Warning);
}
