// The save-as options dialog driven with QTest: formats and their options, the estimate's
// threshold, the range lists from the cursors, OK's folder check and extension, the remembered
// settings, the protocol variant; and the choices reaching the caller as SAVE_AS_OPTION.
#include "apps/mixscope/shell/parts/SaveAsDialogPart.h"
#include "apps/mixscope/files/SaveAsSettingDlg.h"
#include "apps/mixscope/services/project/SAVE_AS_OPTION.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fixture with cursors A and C set and scripted answers for modal dialogs, so that no message box
// or file chooser waits for a user. B stays unset to show that the range lists skip it.
class SaveAsDialog : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        m_cursors[0] = 1; // A
        m_cursors[2] = 1; // C
    }
    ScriptedModalDialogs dialogs;
    // One flag per letter, A at index 0. A nonzero flag puts that cursor into both range lists.
    uint8_t m_cursors[26] = {};
};

TEST_F(SaveAsDialog, FormatsOptionsAndTheEstimate)
{
    qint64 estimate = 0;
    // The callback captures estimate by reference, so a value assigned later is what the dialog
    // gets when it next asks. The type changes below make it ask again.
    SaveAsSettingDlg d(m_cursors, path("wave.MSW"), nullptr, [&](int, int, int) { return estimate; });
    EXPECT_EQ(d.windowTitle(), "Save Waveform");
    ASSERT_EQ(d.cbFileType->count(), 11);
    EXPECT_EQ(d.cbFileType->itemText(7), "Timestamp Binary File (.bin [64b time + 16b data])");
    // One entry that is no cursor, then A and C. With B left out, C sits at index 2, and the item
    // data holds the letter's character code.
    EXPECT_EQ(d.cbRangeStart->count(), 3);
    EXPECT_EQ(d.cbRangeStart->itemText(2), "Cursor C");
    EXPECT_EQ(d.cbRangeEnd->itemData(1).toInt(), 'A');
    EXPECT_EQ(d.cbFileDir->currentText(), path("wave.MSW"));
    EXPECT_TRUE(d.ckIncludeHeader->isChecked());
    EXPECT_TRUE(d.ckIncludeTime->isChecked());
    // Type 0: no option panel, the settings-only box; type 5: the panel and the time-unit box.
    EXPECT_TRUE(d.wdSaveOption->isHidden());
    EXPECT_FALSE(d.ckSaveSettingOnly->isHidden());
    d.cbFileType->setCurrentIndex(5);
    // isHidden() reports the widget's own state, which works although the dialog is never shown;
    // isVisible() would be false for each of these widgets.
    EXPECT_FALSE(d.wdSaveOption->isHidden());
    EXPECT_FALSE(d.ckIncludeTimeUnit->isHidden());
    EXPECT_TRUE(d.ckSaveSettingOnly->isHidden());
    d.cbFileType->setCurrentIndex(8);
    EXPECT_TRUE(d.wdSaveOption->isHidden());
    // Shown only above 1 GiB.
    estimate = 1073741824;
    d.cbFileType->setCurrentIndex(1);
    EXPECT_TRUE(d.lbEstSize->isHidden());
    // 1610612737 bytes, just over one and a half times 1073741824, which the label rounds to
    // 1.5GB. The value before it was exactly 1 GiB and had to stay unlabelled.
    estimate = 1073741825 + 536870912;
    d.cbFileType->setCurrentIndex(2);
    EXPECT_FALSE(d.lbEstSize->isHidden());
    EXPECT_EQ(d.lbEstSize->text(), "1.5GB");
    d.cbFileDir->setEditText(QString());
    EXPECT_FALSE(d.bnOK->isEnabled());
}

TEST_F(SaveAsDialog, OkChecksTheFolderAppendsTheExtensionAndRemembers)
{
    {
        SaveAsSettingDlg d(m_cursors, QString(), nullptr);
        // Two refusals come first, a folder that does not exist and a name without a folder. Each
        // shows a message box and leaves the dialog open, so the same object can go on to the
        // accepted click.
        d.cbFileDir->setEditText(path("missing/x"));
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].title, "Save path not exist");
        EXPECT_EQ(dialogs.shown()[0].text, "The save path does not exist!");
        EXPECT_EQ(d.result(), 0);
        d.cbFileDir->setEditText("bare");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        EXPECT_EQ(dialogs.shown().size(), 2);
        d.cbFileType->setCurrentIndex(2);
        d.cbRangeStart->setCurrentIndex(1);
        d.cbRangeEnd->setCurrentIndex(2);
        d.ckIncludeHeader->setChecked(false);
        d.ckUseTimeS->setChecked(true);
        d.cbFileDir->setEditText(path("trace.MSW"));
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        // The extension is appended, not exchanged: a text type given "trace.MSW" yields
        // "trace.MSW.txt".
        EXPECT_EQ(d.fileName, path("trace.MSW") + ".txt");
        EXPECT_EQ(d.fileType, 2);
        EXPECT_EQ(d.rangeStart, 'A');
        EXPECT_EQ(d.rangeEnd, 'C');
        EXPECT_FALSE(d.includeHeader);
        EXPECT_TRUE(d.useSeconds);
    }
    // Restored on request only, and the name heads the type's recent list.
    SaveAsSettingDlg next(m_cursors, QString(), nullptr);
    // A new dialog starts from type 0 although type 2 was just accepted; the click on bnLast is
    // what brings the stored settings back.
    EXPECT_EQ(next.cbFileType->currentIndex(), 0);
    QTest::mouseClick(next.bnLast, Qt::LeftButton);
    EXPECT_EQ(next.cbFileType->currentIndex(), 2);
    EXPECT_EQ(next.cbRangeEnd->currentIndex(), 2);
    EXPECT_FALSE(next.ckIncludeHeader->isChecked());
    EXPECT_TRUE(next.ckUseTimeS->isChecked());
    // The list keeps the name as it was typed, without the ".txt" that OK added to the result.
    EXPECT_EQ(next.cbFileDir->itemText(0), path("trace.MSW"));
    // A lower-case project extension still gets the project's.
    next.cbFileType->setCurrentIndex(0);
    next.cbFileDir->setEditText(path("p.msw"));
    QTest::mouseClick(next.bnOK, Qt::LeftButton);
    EXPECT_EQ(next.fileName, path("p.msw") + ".MSW");
    const QString grab = qEnvironmentVariable("JX_GRAB_DIR");
    // The picture is written only when the variable names a folder, and no check depends on it.
    if (!grab.isEmpty()) {
        next.cbFileType->setCurrentIndex(5);
        next.grab().save(grab + "/SaveAsSettingDlg.png");
    }
}

TEST_F(SaveAsDialog, ProtocolVariantRangesAndBrowse)
{
    // A row count in place of the cursor array selects the protocol variant, with one file type
    // and typed row numbers. With zero rows there is no range to edit, so the field is disabled
    // and empty.
    SaveAsSettingDlg d(0, QString(), nullptr);
    EXPECT_EQ(d.cbFileType->count(), 1);
    EXPECT_FALSE(d.edRangeStart->isEnabled());
    EXPECT_TRUE(d.edRangeStart->text().isEmpty());
    EXPECT_TRUE(d.bnLast->isHidden());
    SaveAsSettingDlg rows(900, path("pa.MSW"), nullptr);
    EXPECT_EQ(rows.edRangeEnd->text(), "900");
    // The bounds are entered the wrong way round, 500 to 20, and OK must hand them back in
    // ascending order as 20 to 500.
    rows.edRangeStart->setText("500");
    rows.edRangeEnd->setText("20");
    // The answer is queued before the click, because the click does not return until the file
    // chooser has closed.
    dialogs.chooseNext(path("chosen.MSW"));
    QTest::mouseClick(rows.bnBrowse, Qt::LeftButton);
    EXPECT_EQ(rows.cbFileDir->currentText(), path("chosen.MSW"));
    QTest::mouseClick(rows.bnOK, Qt::LeftButton);
    EXPECT_EQ(rows.rangeStart, 20);
    EXPECT_EQ(rows.rangeEnd, 500);
}

TEST_F(SaveAsDialog, TheChoiceReachesTheCallerAsTheOptionRecord)
{
    RegisterSaveAsDialog();
    // Queued first for the same reason: RunSaveAsDialog returns only after its dialog has closed.
    // The cast to a reference throws if a dialog of another type appears, so the script cannot act
    // on the wrong one.
    dialogs.actOnNextDialog([&](QDialog &dialog) {
        auto &d = dynamic_cast<SaveAsSettingDlg &>(dialog);
        d.edRangeStart->setText("3");
        d.edRangeEnd->setText("7");
        d.cbFileDir->setEditText(path("rows"));
        d.bnOK->click();
    });
    SAVE_AS_OPTION option;
    ASSERT_TRUE(RunSaveAsDialog(nullptr, QString(), 10, nullptr, option));
    EXPECT_EQ(option.strFileName, path("rows") + ".MSW");
    EXPECT_EQ(option.iRangeStart, 3);
    EXPECT_EQ(option.iRangeEnd, 7);
    EXPECT_EQ(option.uiOptions, 0u); // the protocol variant sets no text option
    // A rejected dialog has to come back as false, the caller's sign that no choice was made.
    dialogs.rejectNextDialog();
    EXPECT_FALSE(RunSaveAsDialog(nullptr, QString(), 10, nullptr, option));
}

} // namespace
