// The SD error-trigger settings dialog under the offscreen platform: the first-open defaults it
// writes into the clause, what it shows of stored settings, Default, OK and Cancel.
#include "core/triggers/protocol/sd/SD_ClauseStruct.h"
#include "core/triggers/protocol/sd/SD_ErrorSettingDlg.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using namespace jx::triggers;

namespace sderrtest {

// All bytes are zero except the sample rate, so any other setting the tests find must come from
// the code under test.
ClauseTrigRecord ErrZeroRecord()
{
    ClauseTrigRecord r;
    std::memset(&r, 0, sizeof r);
    r.sampleRate = 200000000;
    return r;
}

// Takes exactly four boxes, by reference to the array, and reads the command number from each
// item's data rather than its position.
std::vector<int> Commands(QComboBox *const (&boxes)[4])
{
    std::vector<int> out;
    for (QComboBox *b : boxes)
        out.push_back(b->currentData().toInt());
    return out;
}

} // namespace sderrtest

using namespace sderrtest;

// Follows three states: the defaults of a first opening, those of the Default button, and what the
// clause holds after Cancel.
TEST(SDErrorSettings, FirstOpenDefaultsDefaultAndCancel)
{
    ClauseTrigRecord r = ErrZeroRecord();
    SD_ClauseStruct clause(&r);
    clause.EncodeProtocol(false);
    clause.fChkCrcs2Data = 1; // not confirmed: the first opening replaces it
    {
        // The inner scope destroys the dialog before the clause is looked at again.
        SD_ErrorSettingDlg d(&clause);
        EXPECT_EQ(d.windowTitle(), "SD Error Trigger Settings");
        EXPECT_EQ(Commands(d.cbWrCmd), (std::vector<int>{24, 25, 47, 54}));
        EXPECT_EQ(Commands(d.cbRdCmd), (std::vector<int>{17, 18, 46, 53}));
        EXPECT_EQ(Commands(d.cbBusyTimeoutSel), (std::vector<int>{17, 18, 24, 25}));
        EXPECT_FALSE(d.gbEnableTimeout->isChecked());
        // A time-out choice is preselected even though the enclosing group is off; the four limit
        // groups below stay disabled for that reason.
        EXPECT_TRUE(d.rbchkData2Data->isChecked());
        for (QGroupBox *g : {d.gbTrigDataTimeout, d.gbTrigCBusyTimeout, d.gbTrigCRCStatusTimeout, d.gbTrigBusyTimeout})
            EXPECT_FALSE(g->isEnabled());
        EXPECT_EQ(d.edDataTimeoutTime->text(), "5");
        EXPECT_EQ(d.cbDataTimeoutTimeUnit->currentText(), "ms");
        // One item per command number 0 to 63, so in these boxes position and number agree.
        EXPECT_EQ(d.cbRdCmd[0]->count(), 64);
        EXPECT_EQ(d.cbRdCmd[0]->itemText(63), "Cmd 63");
        // Default gives another set than the first opening: 17, 18, 24, 25 for both lists instead
        // of the separate write and read commands above.
        QTest::mouseClick(d.bnDefault, Qt::LeftButton);
        EXPECT_EQ(Commands(d.cbWrCmd), (std::vector<int>{17, 18, 24, 25}));
        EXPECT_EQ(Commands(d.cbRdCmd), (std::vector<int>{17, 18, 24, 25}));
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    // The first-open defaults stay in the clause, unconfirmed.
    EXPECT_EQ(clause.fErrChkStored, 0);
    // The 1 set before opening was replaced, and Cancel did not bring it back. The commands 54 and
    // 46 are those of the first opening, where Default showed 25 and 24, so the button's change
    // stayed in the dialog.
    EXPECT_EQ(clause.fChkCrcs2Data, 0);
    EXPECT_EQ(clause.iWrCmd[3], 54);
    EXPECT_EQ(clause.iRdCmd[2], 46);
}

TEST(SDErrorSettings, StoredSettingsShownAndOkWritesTheClause)
{
    ClauseTrigRecord r = ErrZeroRecord();
    SD_ClauseStruct clause(&r);
    clause.EncodeProtocol(false);
    clause.SetErrChkDefaults();
    // With the settings marked as stored, opening shows them; without the mark it would put the
    // first-open defaults in their place, as in the test above.
    clause.fErrChkStored = 1;
    clause.fChkCrcs2Data = 1;
    clause.dBusyTimeout = 1234567;
    clause.fUsedAUX = 0;
    clause.fAuxCRCOff = 1; // without the AUX line it is cleared on opening
    clause.iWrCmd[0] = 63;
    {
        SD_ErrorSettingDlg d(&clause);
        EXPECT_EQ(clause.fAuxCRCOff, 0);
        EXPECT_TRUE(d.gbEnableTimeout->isChecked());
        EXPECT_TRUE(d.rbchkCrcs2Data->isChecked());
        // The choice decides which limit group is usable: this one goes with the busy limit, not
        // the data limit.
        EXPECT_TRUE(d.gbTrigBusyTimeout->isEnabled());
        EXPECT_FALSE(d.gbTrigDataTimeout->isEnabled());
        // The limit is shown with six significant digits, so 1234567 appears rounded in exponent
        // form.
        EXPECT_EQ(d.edBusyTimeoutTime->text(), "1.23457e+06");
        EXPECT_EQ(d.cbWrCmd[0]->currentData().toInt(), 63);
        // Busy after a command: its group alone, the arming commands off.
        QTest::mouseClick(d.rbChkCmdBusy, Qt::LeftButton);
        EXPECT_TRUE(d.rbChkCmdBusy->isChecked());
        EXPECT_FALSE(d.rbchkCrcs2Data->isChecked());
        EXPECT_TRUE(d.gbTrigCBusyTimeout->isEnabled());
        EXPECT_FALSE(d.gbTrigBusyTimeout->isEnabled());
        EXPECT_FALSE(d.cbBusyTimeoutSel[0]->isEnabled());
        // Clicking the chosen one again keeps it chosen.
        QTest::mouseClick(d.rbChkCmdBusy, Qt::LeftButton);
        EXPECT_TRUE(d.rbChkCmdBusy->isChecked());
        d.edCBusyTimeoutTime->setText("2.5");
        d.cbCBusyTimeoutTimeUnit->setCurrentIndex(1);
        d.ckCRC7_Err->setChecked(true);
        d.gbCRC16_Err->setChecked(true);
        // Index 40 is command 40, which the clause must hold after OK.
        d.cbRdCmd[1]->setCurrentIndex(40);
        jxtest::SaveWidgetGrab(d, "sd_errorsettingdlg");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // The new choice is stored and the one it replaced is back to 0, so one flag at most stays
    // set.
    EXPECT_EQ(clause.fChkCmdBusy, 1);
    EXPECT_EQ(clause.fChkCrcs2Data, 0);
    EXPECT_EQ(clause.dCBusyTimeout, 2.5);
    EXPECT_EQ(clause.iCBusyTimeoutUnit, 1);
    EXPECT_EQ(clause.fTrigCRC7Err, 1);
    EXPECT_EQ(clause.fTrigCRC16Err, 1);
    EXPECT_EQ(clause.iRdCmd[1], 40);
    EXPECT_EQ(clause.fErrChkStored, 1);

    // OK with the time-out group unchecked stores every choice as 0, the limits still.
    {
        // A second dialog on the same clause starts from what the first one stored, which is why
        // the 2.5 must still be there afterwards.
        SD_ErrorSettingDlg d(&clause);
        d.gbEnableTimeout->setChecked(false);
        EXPECT_FALSE(d.gbTrigCBusyTimeout->isEnabled());
        d.edDataTimeoutTime->setText("not a number");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // The sum is 0 only if none of the four flags, each 0 or 1, is left set.
    EXPECT_EQ(clause.fChkCmdBusy + clause.fChkCrcs2Data + clause.fChkData2Crcs + clause.fChkData2Data, 0);
    EXPECT_EQ(clause.dCBusyTimeout, 2.5);
    // The unreadable text is stored as 0 rather than keeping the previous 5.
    EXPECT_EQ(clause.dDataTimeout, 0.0);
    // Confirmed settings reach the record with the next encode.
    clause.EncodeProtocol(true);
    // The mask compares bit 4 alone, so other capture flags may have any value.
    EXPECT_EQ(clause.m_Record.captureFlags & 0x10u, 0x10u);
}
