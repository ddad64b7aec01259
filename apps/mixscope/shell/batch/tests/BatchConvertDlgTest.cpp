// The batch conversion dialog driven with QTest: its form and enabled states, the list and the
// pickers through the modal seam, the progress and error texts, runs that end at once (no
// files, no template, Stop), the recent lists, the demo mode it holds, and the window's command.
#include "apps/mixscope/shell/batch/BatchConvertDlg.h"
#include "apps/mixscope/shell/batch/BatchConvertPart.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "core/app/SingleApplication.h"
#include "core/decode/tests/ShippedDecodersFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/EventLoopWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Drives one BatchConvertDlg per test through its public widgets and slots, and reads back labels,
// enabled states and the modal boxes it raises. The decoders are scanned before the dialog is
// built, and the dialog is destroyed before the base fixture is taken down. Modal boxes and
// pickers are caught by the scripted seam, so a test queues an answer before the click that needs
// it and checks what was shown afterwards. Conversions here run with an empty file list, so no
// project is decoded; RunToSummary() starts such a run and waits until its summary box has been
// recorded.
class BatchDialog : public ShippedDecodersTest
{
protected:
    // The scan comes before the dialog because a worker that finds no decoders ends with an
    // internal error, which would replace the summaries the tests expect.
    void SetUp() override
    {
        ShippedDecodersTest::SetUp();
        ScanShippedDecoders();
        dialog = std::make_unique<BatchConvertDlg>();
    }
    // Some tests have already reset the dialog themselves; resetting the empty pointer again does
    // nothing.
    void TearDown() override
    {
        dialog.reset();
        ShippedDecodersTest::TearDown();
    }
    QStringList Entries() const
    {
        QStringList texts;
        for (int i = 0; i < dialog->listFile->count(); ++i)
            texts << dialog->listFile->item(i)->text();
        return texts;
    }
    // Starts a conversion and waits for its summary box.
    void RunToSummary()
    {
        // The count is taken before the click, so a box left from an earlier run in the same test
        // cannot satisfy the wait.
        const int boxes = dialogs.shown().size();
        QTest::mouseClick(dialog->bnOK, Qt::LeftButton);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on to
        // read the last box.
        ASSERT_TRUE(WaitUntil([&] { return dialogs.shown().size() > boxes; }));
        EXPECT_FALSE(dialog->IsRunning());
    }
    // Declared before the dialog, so it is destroyed after it and can still catch a box raised
    // while the dialog goes away.
    ScriptedModalDialogs dialogs;
    std::unique_ptr<BatchConvertDlg> dialog;
};

} // namespace

TEST_F(BatchDialog, TheFormStartsWithItsDefaults)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Batch Report Save Dialog"));
    EXPECT_EQ(dialog->size(), QSize(570, 657));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(dialog->raFileExtCsv->isChecked());
    EXPECT_TRUE(dialog->raUseOwnSetting->isChecked());
    EXPECT_FALSE(dialog->ckOneFile->isChecked());
    EXPECT_EQ(dialog->edFileSeperator->text(), QStringLiteral("//========%FileName%"));
    EXPECT_TRUE(dialog->ckSaveTimeCol->isChecked());
    EXPECT_TRUE(dialog->ckSaveHeader->isChecked());
    EXPECT_EQ(dialog->pbProgress->maximum(), 10000);
    EXPECT_EQ(dialog->bnAddSepSyntax->popupMode(), QToolButton::InstantPopup);
    // A child of a hidden dialog reports isVisible() as false, so the Stop and OK checks tell
    // something only once the dialog is shown.
    dialog->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->bnStop->isVisible());
    EXPECT_TRUE(dialog->bnOK->isVisible());
    // When the variable names a folder, a picture of the form is written there; when unset or
    // empty the test writes nothing.
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    if (!grabs.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/batch_convert_dialog.png"));
}

// The two option rows follow their switches and keep their texts.
TEST_F(BatchDialog, TheSeparatorAndTemplateRowsFollowTheirSwitches)
{
    dialog->show();
    EXPECT_FALSE(dialog->edFileSeperator->isEnabled());
    EXPECT_FALSE(dialog->bnAddSepSyntax->isEnabled());
    EXPECT_FALSE(dialog->lbFileSeparate->isEnabled());
    EXPECT_FALSE(dialog->cbTemplateFile->isEnabled());
    EXPECT_FALSE(dialog->bnSelTemplateFile->isEnabled());
    dialog->ckOneFile->click();
    EXPECT_TRUE(dialog->edFileSeperator->isEnabled());
    EXPECT_TRUE(dialog->lbFileSeparate->isEnabled());
    QTest::mouseClick(dialog->raUseTemplate, Qt::LeftButton);
    EXPECT_TRUE(dialog->cbTemplateFile->isEnabled());
    dialog->cbTemplateFile->setEditText(QStringLiteral("/t/template.MSW"));
    // A second click switches the option off again; the rows must go dead while both texts stay as
    // they were.
    dialog->ckOneFile->click();
    QTest::mouseClick(dialog->raUseOwnSetting, Qt::LeftButton);
    EXPECT_FALSE(dialog->edFileSeperator->isEnabled());
    EXPECT_FALSE(dialog->cbTemplateFile->isEnabled());
    EXPECT_EQ(dialog->edFileSeperator->text(), QStringLiteral("//========%FileName%"));
    EXPECT_EQ(dialog->cbTemplateFile->currentText(), QStringLiteral("/t/template.MSW"));

    // The separator menu appends its syntax.
    const QList<QAction *> actions = dialog->separatorMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Add New Line (\\n)"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Add File Name (%FileName%)"));
    // Starting from an empty field shows that each action appends: the first adds the two
    // characters backslash and n, not a real line break, and the second adds the marker after
    // them.
    dialog->edFileSeperator->clear();
    actions[0]->trigger();
    actions[1]->trigger();
    EXPECT_EQ(dialog->edFileSeperator->text(), QStringLiteral("\\n%FileName%"));
}

// A folder adds its projects and waveform files by name (letter case ignored), a cancelled
// choice nothing; the output folder takes the folder only when it is empty; moving and removing.
TEST_F(BatchDialog, FilesAreCollectedMovedAndRemoved)
{
    const QString folder = path("src");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The mixed case tests both rules at once: .msw and .law match in either case while c.txt is
    // dropped, and the order is A, b, C, where a case-sensitive sort would give A, C, b.
    for (const char *name : {"b.MSW", "A.law", "c.txt", "C.msw"}) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    dialog->show();
    dialogs.chooseNext(folder);
    QTest::mouseClick(dialog->bnSelDir, Qt::LeftButton);
    const QString f = folder + QLatin1Char('/');
    EXPECT_EQ(Entries(), (QStringList{f + "A.law", f + "b.MSW", f + "C.msw"}));
    EXPECT_EQ(dialog->listFile->item(0)->toolTip(), f + "A.law");
    // The output field was empty, so it takes the chosen folder, with a closing "/".
    EXPECT_EQ(dialog->cbOutputDir->currentText(), f);
    // No answer is queued for this picker, which is what makes it a cancelled one.
    QTest::mouseClick(dialog->bnSelDir, Qt::LeftButton); // cancelled
    EXPECT_EQ(Entries().size(), 3);
    dialog->cbOutputDir->setEditText(QStringLiteral("/kept/"));
    dialogs.chooseNext(folder);
    QTest::mouseClick(dialog->bnSelDir, Qt::LeftButton);
    EXPECT_EQ(Entries().size(), 6); // the same files again
    EXPECT_EQ(dialog->cbOutputDir->currentText(), QStringLiteral("/kept/"));

    // Duplicates are kept within one choice as well as across choices: 6 entries plus the same
    // path twice gives 8.
    dialogs.chooseNextFiles({QStringLiteral("/x/one.MSW"), QStringLiteral("/x/one.MSW")});
    QTest::mouseClick(dialog->bnSelFile, Qt::LeftButton);
    EXPECT_EQ(Entries().size(), 8);
    ASSERT_FALSE(dialogs.shownChoosers().isEmpty());
    EXPECT_EQ(dialogs.shownChoosers().last().caption, QStringLiteral("Open File"));
    EXPECT_EQ(dialogs.shownChoosers().last().filter, QStringLiteral("ZUV files (*.MSW | *.LAW)"));

    // No current row: down is offered and does nothing, up is not.
    dialog->listFile->setCurrentRow(-1);
    dialog->onUpdateUI();
    EXPECT_TRUE(dialog->bnMoveDown->isEnabled());
    EXPECT_FALSE(dialog->bnMoveUp->isEnabled());
    const QStringList before = Entries();
    // With no current row the slot itself must cope with row -1 and leave the order alone, since
    // the button stays enabled.
    dialog->on_bnMoveDown_clicked();
    EXPECT_EQ(Entries(), before);
    // Row 1 is b.MSW. Moving it up puts it at row 0 and the current row follows it, so the Down
    // click below moves the same entry back to row 1.
    dialog->listFile->setCurrentRow(1);
    QTest::mouseClick(dialog->bnMoveUp, Qt::LeftButton);
    EXPECT_EQ(Entries()[0], f + "b.MSW");
    EXPECT_EQ(dialog->listFile->currentRow(), 0);
    EXPECT_FALSE(dialog->bnMoveUp->isEnabled());
    QTest::mouseClick(dialog->bnMoveDown, Qt::LeftButton);
    EXPECT_EQ(Entries()[1], f + "b.MSW");
    // Row 7 is the last of 8, so there is nothing below to swap with; removing it leaves 7.
    dialog->listFile->setCurrentRow(7);
    EXPECT_FALSE(dialog->bnMoveDown->isEnabled());
    QTest::mouseClick(dialog->bnRemoveSel, Qt::LeftButton);
    EXPECT_EQ(Entries().size(), 7);

    // The request as the form describes it: the output folder ends with its "/".
    dialog->cbOutputDir->setEditText(QStringLiteral("/out"));
    // The form holds "/out" and the request gets "/out/", so report names can be appended
    // directly. The file list keeps the order shown on screen.
    const BatchConvertSettings r = dialog->Request();
    EXPECT_EQ(r.outputFolder, QStringLiteral("/out/"));
    EXPECT_EQ(r.fileList, Entries());
    EXPECT_TRUE(r.csv);
    EXPECT_FALSE(r.oneFile);
}

TEST_F(BatchDialog, ProgressAndErrorTexts)
{
    // The three entries supply the total in "File n/3"; the slot is given only the current file
    // number.
    dialog->listFile->addItems({"a", "b", "c"});
    struct Row {
        int file, step, decode, count;
        double progress;
        const char *text;
        int bar;
    };
    // The bar counts hundredths of a percent, so 12.5 becomes 1250 of 10000. Loading ignores the
    // decode numbers, steps 1 and 2 show them as (1/2), Finished shows no percentage, and an
    // unknown step such as 9 leaves the text after the dash empty.
    for (const Row &row : {Row{0, 0, 1, 0, 42.0, "File 0/3 -Loading File...42.00%", 4200},
                           Row{1, 1, 1, 2, 50.0, "File 1/3 -Processing Decode (1/2)...50.00%", 5000},
                           Row{1, 2, 2, 2, 100.0, "File 1/3 -Saving Decode Report (2/2)...100.00%", 10000},
                           Row{3, 3, 1, 1, 100.0, "File 3/3 -Finished!", 10000},
                           Row{2, 9, 1, 1, 12.5, "File 2/3 -", 1250}}) {
        dialog->on_UpdateProgress(row.file, row.step, row.decode, row.count, row.progress);
        EXPECT_EQ(dialog->pbProgress->format(), QLatin1String(row.text));
        EXPECT_EQ(dialog->pbProgress->value(), row.bar);
    }
    // Codes 0 to 3 each add one line ending in a line break, code 0 without a path. The unknown
    // code 7 adds nothing, so /c.MSW is missing from the log.
    dialog->on_Error(0, QString());
    dialog->on_Error(1, QStringLiteral("/t.MSW"));
    dialog->on_Error(2, QStringLiteral("/a.MSW"));
    dialog->on_Error(3, QStringLiteral("/b.MSW"));
    dialog->on_Error(7, QStringLiteral("/c.MSW"));
    EXPECT_EQ(dialog->ErrorLog(), QStringLiteral("Internal Error\nTemplate File Open Error, /t.MSW\n"
                                                 "File Open Error, /a.MSW\nDecode Error, /b.MSW\n"));
}

// An empty list finishes at once; Stop changes the summary; an empty template is one error.
TEST_F(BatchDialog, RunsThatEndAtOnceSayHowTheyEnded)
{
    dialog->show();
    dialog->cbOutputDir->setEditText(path("out"));
    RunToSummary();
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Finish"));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Conversion Finished!!"));
    EXPECT_EQ(dialogs.shown().last().icon, QMessageBox::Information);
    EXPECT_EQ(dialogs.shown().last().buttonTexts, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(dialogs.shown().last().font.family(), QStringLiteral("Arial"));
    // The empty list gives a total of 0, and the finished text stays on the bar after the box.
    EXPECT_EQ(dialog->pbProgress->format(), QStringLiteral("File 0/0 -Finished!"));
    EXPECT_TRUE(dialog->bnOK->isVisible());
    EXPECT_FALSE(dialog->bnStop->isVisible());

    // While it runs only Stop and the bar are live, and the dialog does not close.
    QTest::mouseClick(dialog->bnOK, Qt::LeftButton);
    // Do not put an event loop wait between the start and the Stop click: the empty run would
    // finish by itself and the controls would be live again.
    ASSERT_TRUE(dialog->IsRunning());
    EXPECT_TRUE(dialog->bnStop->isVisible());
    EXPECT_FALSE(dialog->bnOK->isVisible());
    EXPECT_FALSE(dialog->listFile->isEnabled());
    EXPECT_FALSE(dialog->bnCancel->isEnabled());
    EXPECT_TRUE(dialog->bnStop->isEnabled());
    // QDialog::reject() would normally hide the dialog; during a run it must have no effect.
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->bnStop, Qt::LeftButton);
    // The box is read right after this wait, so it has to be recorded by the time IsRunning()
    // turns false.
    ASSERT_TRUE(WaitUntil([&] { return !dialog->IsRunning(); }));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Conversion Stopped!!"));
    EXPECT_TRUE(dialog->listFile->isEnabled());

    QTest::mouseClick(dialog->raUseTemplate, Qt::LeftButton);
    // The template is checked even though the list is empty. The path is empty too, so the message
    // ends right after the comma and space.
    dialog->cbTemplateFile->setEditText(QString());
    RunToSummary();
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Error While Saving Reports..."));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Template File Open Error, \n"));
    EXPECT_EQ(dialogs.shown().last().icon, QMessageBox::Warning);
}

// The output folder and the template used are offered first by the next dialog; while a dialog
// exists the program is in demo mode.
TEST_F(BatchDialog, RecentFoldersComeBackAndDemoModeIsHeld)
{
    EXPECT_TRUE(SingleApplication::isDemoMode());
    dialog->cbOutputDir->setEditText(path("out1"));
    RunToSummary();
    // Each run records its folder, the newest in front, so out2 becomes the current text and out1
    // moves to index 1.
    dialog->cbOutputDir->setEditText(path("out2"));
    // The template name is remembered from the field although the own-settings choice is still
    // active, so this run does not try to open it.
    dialog->cbTemplateFile->setEditText(QStringLiteral("/t/tpl.MSW"));
    RunToSummary();
    // The first dialog must be gone before the check, as its lifetime is what holds demo mode; the
    // next one takes it up again.
    dialog.reset();
    EXPECT_FALSE(SingleApplication::isDemoMode());
    BatchConvertDlg next;
    EXPECT_TRUE(SingleApplication::isDemoMode());
    ASSERT_EQ(next.cbOutputDir->count(), 2);
    // The folder comes back as it was typed, without the "/" that Request() adds.
    EXPECT_EQ(next.cbOutputDir->currentText(), path("out2"));
    EXPECT_EQ(next.cbOutputDir->itemText(1), path("out1"));
    EXPECT_EQ(next.cbTemplateFile->currentText(), QStringLiteral("/t/tpl.MSW"));
}

// The window's "Batch Rpt. Save" runs the dialog modally with the window as its parent.
TEST_F(BatchDialog, TheWindowsCommandRunsTheDialog)
{
    // Drops the fixture's dialog, so the one recorded below can only be the one the command
    // creates.
    dialog.reset();
    TestSubWindowHost host;
    LaSubWindow window(&host);
    // Registration ties the command to the dialog, so it has to come before on_BatchConvert(); the
    // window may already exist.
    RegisterBatchConvert();
    // The scripted seam ends the modal dialog, so this call returns and the record can be read.
    window.on_BatchConvert();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, QStringLiteral("BatchConvertDlg"));
    EXPECT_EQ(dialogs.shownDialogs()[0].title, QStringLiteral("Batch Report Save Dialog"));
    EXPECT_TRUE(dialogs.shownDialogs()[0].hadParent);
}
