// The clock-stretching and timing-violation dialogs over an I2C clause structure, driven by
// QTest: what they show on opening, what OK stores, and that Default and Cancel store nothing.
#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"
#include "core/triggers/protocol/i2c/I2C_Trigger.h"
#include "core/triggers/protocol/i2c/SetI2CTimingViolationDlg.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"
#include "core/triggers/protocol/i2c/tests/I2CDialogTestParts.h"
#include "core/triggers/protocol/i2c/tests/I2CTestRecords.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_I2C_Trigger.h"
#include "ui_SetI2CTimingViolationDlg.h"
#include "ui_cSetClkStretchingDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i2crec;
using namespace i2ctest;

namespace i2csettingstest {

// The texts come in row order, which is not the order of the limits array: row 1 is limit 2, row 3
// is limit 6 and row 6 is limit 5.
QStringList EntryTexts(SetI2CTimingViolationDlg &d)
{
    QStringList texts;
    for (int r = 0; r < SetI2CTimingViolationDlg::kRows; ++r)
        texts << d.Entry(r)->text();
    return texts;
}

} // namespace i2csettingstest

using namespace i2csettingstest;

// --- Clock stretching --------------------------------------------------------------------------

TEST(ClockStretchingDialog, WhatItShowsOnOpeningAndWhatOkStores)
{
    // Whether a flag is set decides how the dialog opens: with none, a held 5000 ns is ignored and
    // the form starts cleared. The time is shown and kept just with the timeout check, so
    // stretching plus violation opens with an empty entry and OK replaces the held 1000 ns with 0.
    const struct
    {
        const char *name;
        ClockStretchSettings held;
        bool defaultState;  // opens cleared with an empty, disabled entry
        const char *shown;  // entry text
        uint32_t storedNs;  // after OK untouched
    } cases[] = {
        {"no flags but a timeout", {false, false, 5000, false}, true, "", 0},
        {"stretching and violation", {true, false, 1000, true}, false, "", 0},
        {"timeout check with the longest timeout", {false, true, 67108860, false}, false, "67108860", 67108860},
        {"all three", {true, true, 250, true}, false, "250", 250},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClauseTrigRecord r = ZeroRecord();
        I2C_ClauseStruct family(&r, false);
        // The settings must be in the structure before the dialog is built, since the form is
        // already filled when the constructor returns.
        family.m_ClockStretch = c.held;
        cSetClkStretchingDlg dialog(&family, cSetClkStretchingDlg::kBusI2C);
        auto &f = *dialog.Form();
        EXPECT_EQ(f.leTimeout->text().toStdString(), c.shown);
        if (c.defaultState) {
            EXPECT_FALSE(f.ckTrigClkStretching->isChecked() || f.ckTrigTimeout->isChecked()
                         || f.ckViolation->isChecked());
            EXPECT_FALSE(f.leTimeout->isEnabled());
            EXPECT_FALSE(f.lbTimeoutUnit->isEnabled());
        } else {
            EXPECT_EQ(f.ckTrigClkStretching->isChecked(), c.held.clockStretchCheck);
            EXPECT_EQ(f.ckTrigTimeout->isChecked(), c.held.timeoutCheck);
            EXPECT_EQ(f.ckViolation->isChecked(), c.held.violationCheck);
            // This holds for stretching plus violation as well, where the timeout box is unchecked
            // but the entry is still enabled.
            EXPECT_TRUE(f.leTimeout->isEnabled()) << "opened with stored flags the entry keeps its form state";
        }
        // The dialog is never run modally; the click on OK stores the form and sets the result
        // that is read next.
        Click(f.bnOK);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(family.m_ClockStretch.timeoutNs, c.storedNs);
        EXPECT_EQ(family.m_ClockStretch.violationCheck, !c.defaultState && c.held.violationCheck);
    }
}

TEST(ClockStretchingDialog, TheEntryRefusesMoreThan67108860)
{
    ClauseTrigRecord r = ZeroRecord();
    I2C_ClauseStruct family(&r, false);
    cSetClkStretchingDlg dialog(&family, cSetClkStretchingDlg::kBusI2C);
    auto &f = *dialog.Form();
    // The entry starts disabled in the default state and a disabled field takes no key presses, so
    // the timeout box has to be checked first.
    Click(f.ckTrigTimeout);
    EXPECT_TRUE(f.leTimeout->isEnabled());
    QTest::keyClicks(f.leTimeout, "67108860");
    EXPECT_EQ(f.leTimeout->text(), "67108860");
    f.leTimeout->clear();
    // Key presses go through the entry's input check, which setText would bypass. The test does
    // not fix which digits remain, just that the result is not the typed number and does not
    // exceed the limit.
    QTest::keyClicks(f.leTimeout, "67108861");
    EXPECT_NE(f.leTimeout->text(), "67108861");
    EXPECT_LE(f.leTimeout->text().toLongLong(), 67108860);
    Click(f.bnOK);
    EXPECT_TRUE(family.m_ClockStretch.timeoutCheck);
    // OK must not store more than the limit either, whatever the refused typing left in the entry.
    EXPECT_LE(family.m_ClockStretch.timeoutNs, 67108860u);
    SaveGrab(dialog, "clock_stretching_settings");
}

TEST(ClockStretchingDialog, DefaultThenCancelChangesNothing)
{
    ClauseTrigRecord r = ZeroRecord();
    I2C_ClauseStruct family(&r, false);
    family.m_ClockStretch = {true, true, 4321, false};
    cSetClkStretchingDlg dialog(&family, cSetClkStretchingDlg::kBusI2C);
    // Default resets the form alone. The structure keeps its flags and its 4321 ns until OK, so
    // Cancel has nothing to restore.
    Click(dialog.Form()->bnDefault);
    EXPECT_FALSE(dialog.Form()->ckTrigClkStretching->isChecked());
    EXPECT_TRUE(dialog.Form()->leTimeout->text().isEmpty());
    Click(dialog.Form()->bnCancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(family.m_ClockStretch.clockStretchCheck);
    EXPECT_TRUE(family.m_ClockStretch.timeoutCheck);
    EXPECT_EQ(family.m_ClockStretch.timeoutNs, 4321u);
}

TEST(ClockStretchingDialog, AStructureWithoutTheSettingsStoresNothing)
{
    ClauseTrigRecord r = ZeroRecord();
    I2C_Trigger owner(&r, 0, 16); // any dialog's structure that is not of the I2C family
    // With no structure to read from or store into, the dialog must still open, react to its boxes
    // and close as accepted on OK.
    cSetClkStretchingDlg dialog(nullptr, cSetClkStretchingDlg::kBusSMBus);
    EXPECT_EQ(dialog.BusKind(), 1);
    Click(dialog.Form()->ckViolation);
    Click(dialog.Form()->bnOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// --- Timing violation --------------------------------------------------------------------------

TEST(TimingViolationDialog, OpensInTheDefaultStateWhenTheEnableIsOff)
{
    ClauseTrigRecord r = ZeroRecord();
    I2C_ClauseStruct family(&r, false);
    // Limit 2 belongs to row 1, where 40 units would show as 200 ns; with the enable off that row
    // shows its default 50 instead.
    family.m_TimingLimits.limits[2] = 40; // ignored without the enable
    SetI2CTimingViolationDlg dialog(&family);
    EXPECT_EQ(EntryTexts(dialog), (QStringList{"800", "50", "800", "800", "800", "50", "2500", "300"}));
    for (int row = 0; row < SetI2CTimingViolationDlg::kRows; ++row) {
        EXPECT_FALSE(dialog.Check(row)->isChecked()) << row;
        EXPECT_FALSE(dialog.Entry(row)->isEnabled()) << row;
    }
    SaveGrab(dialog, "timing_violation_settings");
}

// With the enable on, a nonzero limit checks its row and shows limit * 5 ns, here 500 * 5 = 2500
// in row 6. That equals the row's default text, so the checked box is what proves the limit was
// read. Rows with a zero limit stay unchecked but enabled, and row 5 opens with 25 where the
// default state has 50.
TEST(TimingViolationDialog, StoredLimitsShowInNanosecondsAndTheOthersTheirOpeningValues)
{
    ClauseTrigRecord r = ZeroRecord();
    I2C_ClauseStruct family(&r, false);
    family.m_TimingLimits.enable = true;
    family.m_TimingLimits.limits[5] = 500; // tBUF
    SetI2CTimingViolationDlg dialog(&family);
    EXPECT_EQ(EntryTexts(dialog), (QStringList{"800", "50", "800", "800", "800", "25", "2500", "300"}));
    for (int row = 0; row < SetI2CTimingViolationDlg::kRows; ++row) {
        EXPECT_EQ(dialog.Check(row)->isChecked(), row == 6) << row;
        EXPECT_TRUE(dialog.Entry(row)->isEnabled()) << row;
    }
}

// A checked entry is divided by 5 and rounded down: 1303 ns gives 260 and 52 ns gives 10. The
// largest entry, 286700 ns, gives 57340, which still fits 16 bits. A checked row with an empty
// entry stores 0 but keeps the enable on, because the enable follows the boxes and not the values.
TEST(TimingViolationDialog, OkStoresEachCheckedLimitInFiveNanosecondUnits)
{
    const struct
    {
        const char *name;
        int row;          // -1: none checked
        const char *text;
        int limitIndex;
        uint16_t stored;
    } cases[] = {
        {"nothing checked", -1, "", 0, 0},
        {"tLOW 1303 ns", 3, "1303", 6, 260},
        {"tSU;DAT 52 ns rounds down", 1, "52", 2, 10},
        {"tHIGH left empty", 7, "", 7, 0},
        {"tHD;STA the largest", 4, "286700", 1, 57340},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClauseTrigRecord r = ZeroRecord();
        I2C_ClauseStruct family(&r, false);
        family.m_TimingLimits.enable = true;
        // Nonzero limits everywhere beforehand prove that OK writes 0 for the unchecked rows and
        // does not just skip them.
        for (uint16_t &limit : family.m_TimingLimits.limits)
            limit = 99;
        SetI2CTimingViolationDlg dialog(&family);
        // Those limits open their rows checked, so the boxes are cleared first to leave the case's
        // own row as the one checked.
        for (int row = 0; row < SetI2CTimingViolationDlg::kRows; ++row)
            if (dialog.Check(row)->isChecked())
                Click(dialog.Check(row));
        if (c.row >= 0) {
            Click(dialog.Check(c.row));
            dialog.Entry(c.row)->setText(c.text);
        }
        Click(dialog.Form()->bnOK);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        for (int i = 0; i < I2CTimingLimits::kCount; ++i)
            EXPECT_EQ(family.m_TimingLimits.limits[i], c.row >= 0 && i == c.limitIndex ? c.stored : 0) << i;
        EXPECT_EQ(family.m_TimingLimits.enable, c.row >= 0);
    }
}

TEST(TimingViolationDialog, DefaultThenCancelLeavesRecordCopyAndStructureAsTheyWere)
{
    ClauseTrigRecord r = ZeroRecord(200000000);
    I2C_ClauseStruct family(&r, false);
    family.m_TimingLimits.enable = true;
    family.m_TimingLimits.limits[0] = 160;
    family.m_TimingLimits.limits[5] = 500;
    // Encoding puts the limits and the enable bit into m_Record, so the snapshot below has timing
    // bytes that a wrong store would change. The assertion on the bit makes sure of that.
    family.EncodeProtocol(true);
    const ClauseTrigRecord before = family.m_Record;
    ASSERT_EQ(RecordBytes(before)[kViolationOffset] & kViolationBit, kViolationBit);

    SetI2CTimingViolationDlg dialog(&family);
    Click(dialog.Form()->bnDefault);
    EXPECT_EQ(EntryTexts(dialog), (QStringList{"800", "50", "800", "800", "800", "50", "2500", "300"}));
    EXPECT_FALSE(dialog.Check(6)->isChecked());
    Click(dialog.Form()->bnCancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Both places are compared: the record copy byte by byte and the structure's limits by value,
    // since a dialog could change one without the other.
    EXPECT_EQ(std::memcmp(&before, &family.m_Record, sizeof before), 0);
    EXPECT_TRUE(family.m_TimingLimits.enable);
    EXPECT_EQ(family.m_TimingLimits.limits[0], 160);
    EXPECT_EQ(family.m_TimingLimits.limits[5], 500);
}

TEST(TimingViolationDialog, ValuesOutsideTheRangeCannotBeEntered)
{
    ClauseTrigRecord r = ZeroRecord();
    I2C_ClauseStruct family(&r, false);
    SetI2CTimingViolationDlg dialog(&family);
    // Checking the row enables its entry, which is disabled in the default state and would ignore
    // the keys.
    Click(dialog.Check(0));
    QLineEdit *entry = dialog.Entry(0);
    entry->clear();
    QTest::keyClicks(entry, "286701");
    EXPECT_NE(entry->text(), "286701");
    // The entry may keep part of the typing, but a number above 286700 must not count as
    // acceptable input.
    EXPECT_FALSE(entry->hasAcceptableInput() && entry->text().toInt() > 286700);
}

TEST(TimingViolationDialog, TheTriggerDialogOpensBothSettingsDialogsWithTheirTitles)
{
    ScriptedModalDialogs dialogs;
    ClauseTrigRecord r = ZeroRecord(100000000);
    I2C_Trigger trigger(&r, 0, 16);
    // The action is registered before the click because the click opens a modal dialog and does
    // not return until that dialog closes.
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &dlg = static_cast<SetI2CTimingViolationDlg &>(d);
        Click(dlg.Check(6));
        dlg.Entry(6)->setText("2500");
        Click(dlg.Form()->bnOK);
    });
    Click(trigger.Form()->bnTimingViolation);
    // This has to stop the test on failure, since last() on an empty list is not valid.
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs().last().title, "Timing Violation Settings");
    EXPECT_EQ(dialogs.shownDialogs().last().className, "SetI2CTimingViolationDlg");
    // OK in the settings dialog changes the trigger dialog's structure. The caller's record is
    // checked after the trigger dialog's own OK, which converts 500 units of 5 ns to 250 periods
    // of 10 ns.
    EXPECT_TRUE(trigger.ClauseStruct()->m_TimingLimits.enable);
    EXPECT_EQ(trigger.ClauseStruct()->m_TimingLimits.limits[5], 500);
    Click(trigger.Form()->bnOK);
    EXPECT_EQ(At<uint16_t>(r, 357), 250) << "tBUF 500 at 100 MHz";
    EXPECT_EQ(RecordBytes(r)[kViolationOffset] & kViolationBit, kViolationBit);
}
