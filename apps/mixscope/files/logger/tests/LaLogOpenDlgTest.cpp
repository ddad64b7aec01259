// The logger-file open dialog over logs recorded by the run time's logger: what it lists, the
// selection rules, the output folder questions, and conversions through the main window.
#include "apps/mixscope/files/logger/LaLogOpenDlg.h"
#include "apps/mixscope/files/logger/Ui_LaLogOpenDlg.h"
#include "apps/mixscope/files/logger/tests/LoggerDialogFixture.h"
#include "apps/mixscope/services/project/RecentFileList.h"
#include "core/format/UnitFormat.h"
#include "testing/TimeFactor.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>

using namespace loggertest;

namespace {

// Helpers for driving the dialog in two ways: open builds it directly to look at its contents,
// while openThroughWindow goes through the main window, so that what happens after the dialog
// closes can be checked too.
class OpenDialog : public LoggerDialogTest
{
protected:
    std::unique_ptr<LaLogOpenDlg> open(const QString &log)
    {
        auto dialog = std::make_unique<LaLogOpenDlg>(log, window.get(), window.get());
        EXPECT_TRUE(dialog->isLoaded());
        return dialog;
    }

    // Reads column 4 of the rows. A row that is not selected keeps its place with an empty name,
    // so the list has one entry per row.
    static QStringList names(LaLogOpenDlg &d)
    {
        QStringList out;
        for (int i = 0; i < d.form()->tbCvtSel->rowCount(); ++i)
            out << d.form()->tbCvtSel->item(i, 4)->text();
        return out;
    }
    // Per row: x checked, o enabled, - disabled (checked or not).
    static QString checkedRadios(LaLogOpenDlg &d)
    {
        QString out;
        for (int i = 0; i < d.form()->tbCvtSel->rowCount(); ++i)
            out += !d.radioAt(i)->isEnabled() ? QLatin1Char('-')
                   : d.radioAt(i)->isChecked() ? QLatin1Char('x')
                                               : QLatin1Char('o');
        return out;
    }
    // Setting the check state in code is not a mouse click, so the clicked signal is sent by hand
    // to let the dialog apply its selection rules.
    static void setChecked(LaLogOpenDlg &d, int row, bool on)
    {
        QTableWidget *t = d.form()->tbCvtSel;
        t->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        emit t->clicked(t->model()->index(row, 0));
    }

    // Opens the log through the main window; act runs on the shown dialog in place of its loop.
    void openThroughWindow(const QString &log, std::function<void(LaLogOpenDlg &)> act)
    {
        // The cast is unchecked and relies on the next dialog shown being the open dialog. act has
        // to leave the dialog in its final state, as no event loop follows.
        dialogs.actOnNextDialog([act](QDialog &d) { act(static_cast<LaLogOpenDlg &>(d)); });
        window->onOpenFile(log);
    }
    // Processes events while waiting, since the end of a run reaches the dialog through its event
    // loop. False means the run did not end in time.
    bool finishRun(LaLogOpenDlg &d)
    {
        return processUntil([&] { return !d.isConverting(); });
    }
};

} // namespace

TEST_F(OpenDialog, LogsOfOneThreeAndTwelvePartsListTheirPartsNamedAsTheFilesWillBe)
{
    // The first part takes the plain base name and the others a number. The number is as wide as
    // the total needs: _1 among 3 parts, _01 among 12.
    const struct
    {
        int parts;
        QStringList names;
    } cases[] = {
        {1, {QStringLiteral("")}},
        {3, {QStringLiteral(""), QStringLiteral("_1"), QStringLiteral("_2")}},
        {12, {QStringLiteral(""), QStringLiteral("_01"), QStringLiteral("_02"), QStringLiteral("_03"),
              QStringLiteral("_04"), QStringLiteral("_05"), QStringLiteral("_06"), QStringLiteral("_07"),
              QStringLiteral("_08"), QStringLiteral("_09"), QStringLiteral("_10"), QStringLiteral("_11")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.parts);
        const QString log = recordLog(c.parts);
        auto d = open(log);
        const QString base = QFileInfo(log).completeBaseName();
        QStringList expected;
        for (const QString &suffix : c.names)
            expected << base + suffix;
        EXPECT_EQ(names(*d), expected);
        EXPECT_EQ(d->modelFamily(), DeviceFamilyOfModel(kModel));
        EXPECT_EQ(d->form()->lbFileName->text(), log);
        const auto py = pyReadLogger(log.toStdString());
        // Keeps the low 32 bits of the value as seconds since 1970 and formats them in local time,
        // so the expected text follows the time zone of the machine.
        auto timeText = [](const std::string &s) {
            return QDateTime::fromSecsSinceEpoch(qint64(uint32_t(std::stoull(s))))
                .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        };
        EXPECT_EQ(d->form()->lbStartTime->text(), timeText(py.at("startTime")));
        EXPECT_EQ(d->form()->lbEndTime->text(), timeText(py.at("endTime")));
        EXPECT_EQ(d->form()->lbRecSize->text(), FormatByteSize(std::stoll(py.at("rawLength"))));
        // Fields of the last row of the part table: 0 is the end time and 1 the start time, the
        // reverse of the table's columns 2 and 3 checked below.
        const QStringList last = QString::fromStdString(py.at("split" + std::to_string(c.parts - 1))).split(',');
        EXPECT_EQ(d->form()->tbCvtSel->item(c.parts - 1, 2)->text(), timeText(last[1].toStdString()));
        EXPECT_EQ(d->form()->tbCvtSel->item(c.parts - 1, 3)->text(), timeText(last[0].toStdString()));
        // The first part's radio button starts checked and the rest are enabled but off: 3 parts
        // give xoo.
        EXPECT_EQ(checkedRadios(*d), QStringLiteral("x") + QString(c.parts - 1, QLatin1Char('o')));
        EXPECT_EQ(d->form()->cbOutputDir->currentText(), folder());
        if (c.parts == 12)
            showAndGrab(*d, QStringLiteral("logger_open_selection"));
    }
}

TEST_F(OpenDialog, ALastPartWhoseFirstBytesAreAllFFIsLeftOut)
{
    const QString log = recordLog(3);
    const QStringList last = QString::fromStdString(pyReadLogger(log.toStdString()).at("split2")).split(',');
    const qint64 userLength = std::stoll(pyReadLogger(log.toStdString()).at("userLength"));
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Skips the 152 bytes before the user data, then the user data, then the part's own
        // offset, which is field 3 of its row.
        f.seek(152 + userLength + last[3].toLongLong());
        f.write(QByteArray(128, char(0xFF)));
    }
    auto d = open(log);
    const QString base = QFileInfo(log).completeBaseName();
    // The empty part has no row at all, which differs from a deselected part, whose row stays with
    // a blank name.
    EXPECT_EQ(names(*d), (QStringList{base, base + QStringLiteral("_1")}));
}

TEST_F(OpenDialog, SelectionRulesAsATable)
{
    auto d = open(recordLog(3));
    // Read while the first row is still selected, since deselecting it blanks the name.
    const QString base = d->form()->tbCvtSel->item(0, 4)->text();
    struct Step
    {
        const char *what;
        std::function<void(LaLogOpenDlg &)> act;
        QString radios;   // x checked, o enabled, - disabled
        int named;        // rows with a name
        bool convert;
    };
    // The steps run in order on one dialog, each from the state the last one left, so moving or
    // adding a step changes the expectations after it. For example, oox becomes xo- when the last
    // row is unchecked, as its radio button is disabled and the check moves to the first row.
    const Step steps[] = {
        {"radio on the last row", [](LaLogOpenDlg &x) { x.radioAt(2)->setChecked(true); }, "oox", 3, true},
        {"uncheck the last row: its radio moves to the first checked",
         [&](LaLogOpenDlg &x) { setChecked(x, 2, false); }, "xo-", 2, true},
        {"uncheck the first", [&](LaLogOpenDlg &x) { setChecked(x, 0, false); }, "-x-", 1, true},
        {"deselect all", [](LaLogOpenDlg &x) { x.form()->bnDeSelAll->click(); }, "---", 0, false},
        // The radio of the middle row kept its check while disabled, and is on a checked row again.
        {"select all", [](LaLogOpenDlg &x) { x.form()->bnSelAll->click(); }, "oxo", 3, true},
        {"radio on the last row stays on select all",
         [](LaLogOpenDlg &x) {
             // Moves the radio button off the middle row first, so that the select-all which
             // follows has a different choice to keep.
             x.radioAt(2)->setChecked(true);
             x.form()->bnSelAll->click();
         },
         "oox", 3, true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*d);
        EXPECT_EQ(checkedRadios(*d), s.radios);
        // Rows minus blank names: with one of three rows deselected, 3 - 1 = 2.
        EXPECT_EQ(names(*d).size() - names(*d).count(QString()), s.named);
        EXPECT_EQ(d->form()->bnCvt->isEnabled(), s.convert);
    }
    // Selecting rows again brings back the same names, so the numbers belong to the parts and not
    // to the order of selection.
    EXPECT_EQ(names(*d), (QStringList{base, base + QStringLiteral("_1"), base + QStringLiteral("_2")}));
}

TEST_F(OpenDialog, AnEmptyFolderIsAnErrorAndLowSpaceAsksBelowFiveGiB)
{
    auto d = open(recordLog(1));
    // An empty folder has to be caught before any conversion starts; no space question follows, as
    // the single message shows.
    d->form()->cbOutputDir->setCurrentText(QString());
    d->form()->bnCvt->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Output directory not found!"));
    EXPECT_FALSE(d->isConverting());

    d->form()->cbOutputDir->setCurrentText(folder());
    // The limit itself asks nothing: exactly 5 GiB converts. 4.99 GiB is 5357971701.76 bytes,
    // which the cast cuts to 5357971701; the added 1 puts the amount just above 4.99 instead of
    // just below.
    const struct
    {
        qint64 available;
        const char *amount;   // null: no question
    } cases[] = {
        {qint64(4.99 * (1LL << 30)) + 1, "4.99"}, {qint64(0.47 * (1LL << 30)) + 1, "0.47"}, {0, "0"},
        {5LL << 30, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.available);
        // Read again at each click, so one dialog can go through all the cases.
        volume.available = c.available;
        // The list of messages grows over the loop, so each case is measured against the count
        // before it.
        const int before = dialogs.shown().size();
        if (c.amount) {
            // Cancel stops short of converting and leaves the dialog ready for the next case.
            dialogs.answerNext(QMessageBox::Cancel);
            d->form()->bnCvt->click();
            ASSERT_EQ(dialogs.shown().size(), before + 1);
            EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Low Disk Space"));
            EXPECT_TRUE(dialogs.shown().last().text.endsWith(QStringLiteral("\r\n\tAvailable: %1 GB").arg(c.amount)))
                << dialogs.shown().last().text.toStdString();
            EXPECT_FALSE(d->isConverting());
        } else {
            d->form()->bnCvt->click();
            EXPECT_EQ(dialogs.shown().size(), before);
            EXPECT_TRUE(d->isConverting());
            // Lets the worker end before the dialog is destroyed.
            EXPECT_TRUE(finishRun(*d));
        }
    }
    EXPECT_EQ(askedVolumes.last(), folder());
}

// One chosen part of three: its project file as the row names it, opened afterwards as an LA
// project; the window that was written held the part's bytes as the independent reader finds them.
TEST_F(OpenDialog, AChosenPartBecomesTheProjectItsRowNamesAndThatProjectOpens)
{
    const QString log = recordLog(3);
    const QByteArray before = sha256(log);
    // Ends with a separator, so that the expected project path below can be put together by plain
    // joining.
    const QString out = folder() + QStringLiteral("out/");
    ASSERT_TRUE(QDir().mkpath(out));
    QString rowName, loadName, shownText;
    openThroughWindow(log, [&](LaLogOpenDlg &d) {
        // Clears the selection first, so that the middle part is the only one converted.
        d.form()->bnDeSelAll->click();
        setChecked(d, 1, true);
        // Taken before the run, to compare the promised name with the file that is written.
        rowName = d.form()->tbCvtSel->item(1, 4)->text();
        d.form()->cbOutputDir->setCurrentText(out);
        d.form()->bnCvt->click();
        // The rows swap within the click itself, before the worker has reported anything.
        EXPECT_TRUE(d.form()->wdProcWidget->isVisibleTo(&d));
        EXPECT_FALSE(d.form()->wdCtrlWidget->isVisibleTo(&d));
        // The total counts the chosen parts, so it is 1 although the log has 3.
        EXPECT_EQ(d.form()->pbProgress->text(), QStringLiteral("0.00% (1 / 1 File(s))"));
        EXPECT_TRUE(finishRun(d));
        // The dialog may accept a little after isConverting turns false, so its result is waited
        // for separately.
        processUntil([&] { return d.result() == QDialog::Accepted; });
        loadName = d.loadFileName();
        shownText = d.form()->pbProgress->text();
    });
    EXPECT_EQ(loadName, out + rowName + QStringLiteral(".MSW"));
    EXPECT_EQ(shownText, QStringLiteral("100% (Finished!)"));
    ASSERT_TRUE(QFile::exists(loadName));
    // A separate reader in Python checks the project, so a fault shared by the program's own
    // writer and reader would still show.
    const jxtest::PythonRun project =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/services/project/tests/read_project.py"), {loadName});
    ASSERT_TRUE(project.ok()) << project;
    const QJsonObject py = QJsonDocument::fromJson(project.out).object();
    EXPECT_EQ(py["window_type"].toInt(), 1);   // a logic-analyser project
    EXPECT_EQ(py["model"].toInt(), kModel);
    EXPECT_EQ(py["section_text"].toString(), QStringLiteral("logged settings"));
    ASSERT_EQ(partLoads().data.size(), 1);
    // Part 1 is the middle row, counted from 0, which ties the row in the table to the data that
    // was loaded.
    EXPECT_EQ(partLoads().data[0], partBytes(log, 1));
    EXPECT_EQ(sha256(log), before);
    // After the dialog was accepted, the main window opened the written project in one window.
    ASSERT_EQ(window->subWindowCount(), 1);
    EXPECT_EQ(window->subWindowAt(0)->GetFileName(), loadName);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    const ShownMessageBox &done = dialogs.shown().last();
    EXPECT_EQ(done.title, QStringLiteral("Conversion Finished!"));
    EXPECT_EQ(done.icon, QMessageBox::Information);
    EXPECT_TRUE(done.text.endsWith(QStringLiteral("\r\n\r\nConverted to 1 .MSW File(s)"))) << done.text.toStdString();
    QStringList recent;
    LoadRecentFileList(QStringLiteral("LALOGOPEN"), recent);
    ASSERT_FALSE(recent.isEmpty());
    // The folder is remembered as it was typed, with its separator.
    EXPECT_EQ(recent.first(), out);
    // The next dialog offers the folder used first.
    auto again = open(log);
    EXPECT_EQ(again->form()->cbOutputDir->itemText(0), out);
}

TEST_F(OpenDialog, StopDuringARunReturnsToTheSelectionWithNothingToLoad)
{
    const QString log = recordLog(1);
    const QByteArray before = sha256(log);
    // Set before the dialog starts its run, so that the worker stops at the gate inside the first
    // load.
    partLoads().gated = true;
    bool accepted = true;
    // A value the dialog would not give, so that the empty name checked at the end must come from
    // the dialog.
    QString loadName = QStringLiteral("unset");
    openThroughWindow(log, [&](LaLogOpenDlg &d) {
        d.form()->bnCvt->click();
        // A failed assertion here leaves only the lambda; the test body goes on with the
        // expectations below.
        ASSERT_TRUE(partLoads().entered.tryAcquire(1, jx::test::HangBound()));
        // The progress row while the part is held.
        d.onTimer();
        // A held part already counts as 15.00%. The dots counter starts at 3 and steps before it
        // is shown, so the text has at least four dots.
        EXPECT_TRUE(d.form()->pbProgress->text().startsWith(QStringLiteral("15.00% - 1 / 1 File(s)....")))
            << d.form()->pbProgress->text().toStdString();
        showAndGrab(d, QStringLiteral("logger_open_progress"));
        // The stop is given while the part is held and the gate opens afterwards, so the worker
        // cannot finish the part before it is asked to stop.
        d.form()->bnStop->click();
        QCoreApplication::processEvents();
        partLoads().gate.release();
        EXPECT_TRUE(finishRun(d));
        // The buttons come back with the handling of the finish signal, which can be later than
        // the end of the run.
        processUntil([&] { return d.form()->wdCtrlWidget->isVisibleTo(&d); });
        EXPECT_TRUE(d.form()->tbCvtSel->isEnabled());
        EXPECT_FALSE(d.form()->wdProcWidget->isVisibleTo(&d));
        accepted = d.result() == QDialog::Accepted;
        loadName = d.loadFileName();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(loadName, QString());
    EXPECT_EQ(window->subWindowCount(), 0);
    EXPECT_EQ(sha256(log), before);
    EXPECT_TRUE(dialogs.shown().isEmpty());   // no finished message after a stop
}

// Closing by the title bar while a part is being converted stops the worker; the dialog goes only
// after its finish signal.
TEST_F(OpenDialog, ClosingDuringARunWaitsForTheWorker)
{
    const QString log = recordLog(1);
    partLoads().gated = true;
    bool visibleAfterClose = false, convertingAfterClose = false;
    int result = -1;
    QString loadName = QStringLiteral("unset");
    openThroughWindow(log, [&](LaLogOpenDlg &d) {
        // Shown explicitly, because the visibility checks below would mean nothing on a dialog
        // that was not visible.
        d.show();
        d.form()->bnCvt->click();
        ASSERT_TRUE(partLoads().entered.tryAcquire(1, jx::test::HangBound()));
        d.close();
        QCoreApplication::processEvents();
        // Recorded while the worker is still held; both flags have to be true, since the close has
        // only asked it to stop.
        visibleAfterClose = d.isVisible();
        convertingAfterClose = d.isConverting();
        partLoads().gate.release();
        // Once the gate is open, the dialog hides itself without a second close.
        EXPECT_TRUE(processUntil([&] { return !d.isVisible(); }));
        result = d.result();
        loadName = d.loadFileName();
    });
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_TRUE(convertingAfterClose);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(loadName, QString());
    EXPECT_EQ(window->subWindowCount(), 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A run that converted nothing (the file went away): the message says 0 files, nothing opens.
TEST_F(OpenDialog, ARunThatConvertedNothingStaysInTheSelection)
{
    const QString log = recordLog(1);
    QString loadName = QStringLiteral("unset");
    openThroughWindow(log, [&](LaLogOpenDlg &d) {
        // Removed after the dialog has read the list of parts, so the selection is valid but the
        // worker finds no file.
        QFile::remove(log);
        d.form()->bnCvt->click();
        EXPECT_TRUE(finishRun(d));
        // The message comes with the finish signal, so it is waited for apart from the end of the
        // run.
        processUntil([&] { return !dialogs.shown().isEmpty(); });
        loadName = d.loadFileName();
        // With 0 files converted the dialog is not accepted and shows its selection buttons again,
        // so another choice can be made.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.form()->wdCtrlWidget->isVisibleTo(&d));
    });
    EXPECT_EQ(loadName, QString());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith(QStringLiteral("Converted to 0 .MSW File(s)")))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(window->subWindowCount(), 0);
}

TEST_F(OpenDialog, ATruncatedLoadGivesTheWarningFormWithTheNote)
{
    auto d = open(recordLog(1));
    // The finish handler is called directly, which spares the test from recording a log too large
    // to load whole.
    d->onProcThreadFinished(folder() + QStringLiteral("x.MSW"), 1, false, false);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("\r\n\r\nNote: Logger waveform content is too large")));
    // The note is a warning and not a failure: the dialog is still accepted and gives its file to
    // load.
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->loadFileName(), folder() + QStringLiteral("x.MSW"));
}

TEST_F(OpenDialog, BrowseTakesTheChosenFolderWithItsSeparator)
{
    auto d = open(recordLog(1));
    // The chosen path is tidied, so sub/../other becomes other, and a separator is added at the
    // end.
    dialogs.chooseNext(folder() + QStringLiteral("sub/../other"));
    d->form()->bnBrowse->click();
    EXPECT_EQ(d->form()->cbOutputDir->currentText(), folder() + QStringLiteral("other/"));
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, QStringLiteral("Select Directory"));
    // The chooser starts from the folder that the combo box held before the click.
    EXPECT_EQ(dialogs.shownChoosers()[0].dir, folder());
}

TEST_F(OpenDialog, AFileThatIsNoLogIsNotLoaded)
{
    const QString path = folder() + QStringLiteral("plain.LOG");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 400 bytes are more than the 152 that come before the user data in a log, so the content and
    // not a short length makes it fail.
    f.write(QByteArray(400, 'x'));
    // Closed so that the bytes are on disk before the dialog reads them.
    f.close();
    // Built directly, because open expects the log to load.
    LaLogOpenDlg d(path, window.get(), window.get());
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(d.form()->tbCvtSel->rowCount(), 0);
    // The form's placeholder is still there, so a failed load has not filled in part of the
    // information.
    EXPECT_EQ(d.form()->lbStartTime->text(), QStringLiteral("TextLabel"));
}

// Through the main window: no question, no dialog, no message, nothing opened.
TEST_F(OpenDialog, AnUnreadableLogOpensNothingAndSaysNothing)
{
    const QString path = folder() + QStringLiteral("unreadable.LOG");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(400, 'x'));
    f.close();
    // The whole path from the main window is used here, to show that an unreadable log ends
    // quietly before the dialog is made.
    window->onOpenFile(path);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    EXPECT_EQ(window->subWindowCount(), 0);
}

// A log of another family: the main window's warning, and no dialog.
TEST_F(OpenDialog, ALogOfAnotherFamilyIsRefusedByTheMainWindow)
{
    const QString log = recordLog(1);
    // Changed after the log is recorded, so the log keeps the family of kModel while the program
    // now runs as a different one.
    RL::CurrentModelFamily = DeviceFamilyOfModel(kModel) + 1;
    window->onOpenFile(log);
    // The single message is the warning about the format, and the open dialog is not reached.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("File format incorrect"));
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
}
