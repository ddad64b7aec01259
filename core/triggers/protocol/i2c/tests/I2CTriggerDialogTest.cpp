// The I2C trigger dialog under the offscreen platform: its fresh and default states, OK and
// Cancel against the caller's record, and the firmware block read back by Python.
#include "common/triggers/I2CFamilyRecord.h"
#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"
#include "core/triggers/protocol/i2c/I2C_TrigObj.h"
#include "core/triggers/protocol/i2c/I2C_TrigObjWidget.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/protocol/i2c/I2C_Trigger.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"
#include "core/triggers/protocol/i2c/tests/I2CDialogTestParts.h"
#include "core/triggers/protocol/i2c/tests/I2CTestRecords.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_I2C_TrigObjWidget.h"
#include "ui_I2C_Trigger.h"
#include "ui_cSetClkStretchingDlg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i2crec;
using namespace i2ctest;

// A zeroed record counts as empty and opens in the default state: SDA shows channel 1 although the
// record's channel bytes are 0. The last constructor argument, 16, is the number of channels, so
// the pickers end at 15.
TEST(I2CTriggerDialog, AFreshDialogOverAnEmptyRecordOpensInTheDefaultState)
{
    ClauseTrigRecord record = ZeroRecord();
    I2C_Trigger dialog(&record, 0, 16);
    Ui::I2C_Trigger &f = *dialog.Form();
    EXPECT_TRUE(f.raLaPort->isChecked());
    EXPECT_FALSE(f.raI2CPort->isChecked());
    EXPECT_EQ(dialog.SclPicker()->value(), 0);
    EXPECT_EQ(dialog.SdaPicker()->value(), 1);
    EXPECT_EQ(dialog.SclPicker()->maximum(), 15);
    for (QCheckBox *box : {f.ckStart, f.ckRStart, f.ckStop, f.ckACK, f.ckNACK, f.ckClkStretching})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(f.bnClkStretching->isEnabled());
    EXPECT_EQ(dialog.boxCount, 1);
    EXPECT_EQ(dialog.GetChMapBegin(), 14);
    EXPECT_EQ(dialog.GetFwBlockSize(), 307);
    EXPECT_FALSE(dialog.IsPortMapping());
    EXPECT_EQ(dialog.GetMappingNames(), (QStringList{"SCL", "SDA"}));
    EXPECT_TRUE(f.spSCK->isHidden());
    EXPECT_TRUE(f.raI2CPort->isHidden());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    // The pointer over the state shows its condition's editor.
    QEvent enter(QEvent::Enter);
    // The enter event is sent straight to the box, so no real pointer is needed. The editor's
    // visibility is asked relative to the dialog because the dialog itself is never shown.
    QCoreApplication::sendEvent(dialog.Box(0), &enter);
    EXPECT_TRUE(dialog.ClauseStruct()->Condition(0)->EditorWidget()->isVisibleTo(&dialog));
    SaveGrab(dialog, "i2c_trigger");
    SaveGrab(*dialog.ClauseStruct()->Condition(0)->EditorWidget(), "i2c_condition_editor");
}

// The records start filled with 0x5A, so a field that is left unwritten shows up as a leftover.
// Start is event 1 and gives 0x20 in the simple byte. A reset puts SCL on channel 0 and SDA on 1
// and leaves the sample rate 0, although the dialog's own record has 100 MHz.
TEST(I2CTriggerDialog, ResetAndDefaultRecordsDecodeToStartOfFrameOnly)
{
    ClauseTrigRecord record = ZeroRecord(100000000);
    I2C_Trigger dialog(&record, 0, 16);
    for (bool port : {false, true}) {
        ClauseTrigRecord reset;
        std::memset(&reset, 0x5A, sizeof reset);
        dialog.ResetRecord(&reset, port);
        EXPECT_EQ(At<uint32_t>(reset, 0), 0x006508F0u);
        EXPECT_EQ(RecordBytes(reset)[kSimpleOffset], 0x20);
        EXPECT_EQ(At<int32_t>(reset, kSclOffset), 0);
        EXPECT_EQ(At<int32_t>(reset, kSdaOffset), 1);
        EXPECT_EQ(reset.sampleRate, 0u) << "the sample rate is not kept";
        I2C_ClauseStruct decoded(&reset, false);
        decoded.EncodeProtocol(false);
        const bool only[6] = {false, true, false, false, false, false};
        for (int s = 0; s < 6; ++s)
            EXPECT_EQ(decoded.m_fSimple[s], only[s]) << s;
        EXPECT_EQ(decoded.m_fPortMapping, port);
    }
    ClauseTrigRecord made;
    std::memset(&made, 0x5A, sizeof made);
    const int32_t channels[2] = {6, 9};
    // The default record needs no dialog: channels and port choice come from the caller, SCL
    // first, and the encode rate is 200 MHz.
    I2C_Trigger::MakeDefaultRecord(&made, channels, true);
    EXPECT_EQ(At<uint32_t>(made, 0), 0x006508F0u);
    EXPECT_EQ(made.encodeSampleRate, 200000000u);
    EXPECT_EQ(At<int32_t>(made, kSclOffset), 6);
    EXPECT_EQ(At<int32_t>(made, kSdaOffset), 9);
    EXPECT_EQ(RecordBytes(made)[kPortMappingOffset], 1);
    EXPECT_EQ(RecordBytes(made)[kSimpleOffset], 0x20);
}

TEST(I2CTriggerDialog, OkStoresTheFormAndTheBlockReadsBackInPython)
{
    ScriptedModalDialogs dialogs;
    ClauseTrigRecord record = ZeroRecord(100000000);
    I2C_Trigger dialog(&record, 0, 16);
    Ui::I2C_Trigger &f = *dialog.Form();
    // The two channels differ from the defaults 0 and 1, so the record and block checks below
    // cannot pass on default values.
    dialog.SclPicker()->setValue(3);
    dialog.SdaPicker()->setValue(5);
    Click(f.ckStart);
    Click(f.ckNACK);
    // The settings button is disabled until this box is checked, and a click on it would have no
    // effect before that.
    Click(f.ckClkStretching);
    EXPECT_TRUE(f.bnClkStretching->isEnabled());
    // The action must be in place before the button is clicked, because the click blocks until the
    // settings dialog has closed.
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &form = *static_cast<cSetClkStretchingDlg &>(d).Form();
        Click(form.ckTrigTimeout);
        form.leTimeout->setText("1000");
        Click(form.bnOK);
    });
    Click(f.bnClkStretching);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs().last().title, "Clock Stretching Settings");
    // Condition 0 sits in the one state of a fresh program.
    Ui::I2C_TrigObjWidget &c0 = *dialog.ClauseStruct()->Condition(0)->EditorWidget()->Form();
    // In the default 7-bit mode, 50h with Read becomes 0x50 << 1 | 1 = 0xA1, the value the Python
    // reader must find as c0_addr. One data row at any offset gives an end of 1.
    c0.edAddr_Value->setText("50h");
    c0.cbAddr_RW->setCurrentIndex(1);
    c0.cbAddr_ACK->setCurrentIndex(1);
    c0.edData_Value1->setText("12h");
    Click(f.bnOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    EXPECT_EQ(record.captureFlags & 1u, 1u);
    EXPECT_EQ(record.version, 100);
    EXPECT_EQ(record.encodeSampleRate, 100000000u);
    EXPECT_EQ(At<int32_t>(record, kSclOffset), 3);
    EXPECT_EQ(At<int32_t>(record, kSdaOffset), 5);
    // Start is bit 5 and NACK bit 1, so the byte is 0x20 | 0x02 = 0x22.
    EXPECT_EQ(RecordBytes(record)[kSimpleOffset], 0x22);
    EXPECT_EQ(RecordBytes(record)[kClkStretchEnableOffset], 1);
    EXPECT_EQ(record.protocolByte231 & 1, 1) << "condition 0 in use";

    // The same form is built into a block twice. Without remapping the block carries the channel
    // numbers 3 and 5; with it, 255 and 1. The list of used channels is 3 and 5 both times.
    for (bool remap : {false, true}) {
        dialog.SetWidgetMode(remap);
        std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
        EXPECT_EQ(dialog.usedChannels, (QList<int>{3, 5}));
        std::string error;
        const auto py = ReadBlockWithPython(block.get(), 307, record, error);
        // An empty map means that the script failed; stopping here reports its error text, where
        // at() would throw on the missing names.
        ASSERT_FALSE(py.empty()) << error;
        EXPECT_EQ(py.at("header_zero"), 1);
        EXPECT_EQ(py.at("scl"), remap ? 255 : 3);
        EXPECT_EQ(py.at("sda"), remap ? 1 : 5);
        EXPECT_EQ(py.at("program_packed"), 1);
        EXPECT_EQ(py.at("tail_is_record"), 1);
        EXPECT_EQ(py.at("reserved_zero"), 1);
        EXPECT_EQ(py.at("simple"), 0x22);
        EXPECT_EQ(py.at("word_flags"), 0x50);
        EXPECT_EQ(py.at("word_count"), 100) << "1000 ns at 100 MHz";
        EXPECT_EQ(py.at("c0_addr"), 0xA1);
        EXPECT_EQ(py.at("c0_addrmask"), 0xFF);
        EXPECT_EQ(py.at("c0_end"), 1);
        EXPECT_EQ(py.at("c0_data"), 0x12);
        EXPECT_EQ(py.at("c0_datamask"), 0xFF);
        EXPECT_EQ(py.at("c1_count"), 1) << "an untouched condition is a 7-bit don't-care";
        EXPECT_EQ(py.at("c1_addrmask"), 0);
    }
}

TEST(I2CTriggerDialog, TheBlockRecountsTheTimeoutForTheCurrentSampleRate)
{
    // Stored at 200 MHz (200 periods of 5 ns), opened again at 50 MHz.
    ClauseTrigRecord stored = ZeroRecord(200000000);
    {
        // The structure lives in its own scope and works on a copy, so the encoded record has to
        // be copied back before the dialog opens it.
        I2C_ClauseStruct family(&stored, false);
        family.m_ClockStretch = {false, true, 1000, false};
        family.m_fClkStretchEnable = true;
        family.EncodeProtocol(true);
        stored = family.m_Record;
    }
    ASSERT_EQ(At<uint32_t>(stored, kClkStretchWordOffset) >> 8, 200u);
    // Just the rate changes here: the word still counts 200 periods of 5 ns. At 50 MHz a period is
    // 20 ns, so the same 1000 ns must become 50.
    stored.sampleRate = 50000000;
    I2C_Trigger dialog(&stored, 0, 16);
    std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
    uint32_t word = 0;
    // The clock-stretching word lies at byte 140 of the block. Its count changes with the rate
    // while the flag byte must stay 0x50.
    std::memcpy(&word, block.get() + 140, 4);
    EXPECT_EQ(word >> 8, 50u);
    EXPECT_EQ(At<uint32_t>(stored, kClkStretchWordOffset) >> 8, 50u) << "the record is refreshed too";
    EXPECT_EQ(word & 0xFF, 0x50u);
}

TEST(I2CTriggerDialog, CancelLeavesTheCallersRecordByteForByte)
{
    ScriptedModalDialogs dialogs;
    ClauseTrigRecord record = ZeroRecord(200000000);
    {
        // A first dialog stores Stop, so the record compared later is one that OK wrote and not an
        // empty one that opens in the default state.
        I2C_Trigger first(&record, 0, 16);
        Click(first.Form()->ckStop);
        Click(first.Form()->bnOK);
    }
    const ClauseTrigRecord before = record;
    I2C_Trigger dialog(&record, 0, 16);
    Ui::I2C_Trigger &f = *dialog.Form();
    EXPECT_TRUE(f.ckStop->isChecked());
    // From here the form, both settings dialogs and Default are used before Cancel. Accepting a
    // settings dialog changes the trigger dialog's structure, and Cancel must keep that from
    // reaching the caller's record.
    Click(f.ckACK);
    dialog.SclPicker()->setValue(9);
    Click(f.ckClkStretching);
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &form = *static_cast<cSetClkStretchingDlg &>(d).Form();
        Click(form.ckViolation);
        Click(form.bnOK);
    });
    Click(f.bnClkStretching);
    // This dialog is closed as accepted directly, without a click on its OK button. One action
    // serves one dialog, so the second dialog needs its own.
    dialogs.actOnNextDialog([](QDialog &d) { d.done(QDialog::Accepted); });
    Click(f.bnTimingViolation);
    Click(f.bnDefault);
    Click(f.bnCancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
}

TEST(I2CTriggerDialog, DefaultClearsTheFormAndTheClockStretchingChecks)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    {
        I2C_ClauseStruct family(&record, false);
        family.m_ClockStretch = {true, true, 800, true};
        family.m_fClkStretchEnable = true;
        // Event 3 is Stop, as the check of its box below shows.
        family.m_fSimple[3] = true;
        family.SetSignalChannel(0, 4);
        family.SetSignalChannel(1, 6);
        family.m_TimingLimits.enable = true;
        family.m_TimingLimits.limits[0] = 160;
        family.EncodeProtocol(true);
        record = family.m_Record;
    }
    I2C_Trigger dialog(&record, 0, 16);
    Ui::I2C_Trigger &f = *dialog.Form();
    EXPECT_TRUE(f.ckClkStretching->isChecked());
    EXPECT_TRUE(f.bnClkStretching->isEnabled());
    EXPECT_TRUE(f.ckStop->isChecked());
    EXPECT_EQ(dialog.SclPicker()->value(), 4);
    // The stored flags are confirmed first, so that finding them cleared after Default means
    // something.
    EXPECT_TRUE(dialog.ClauseStruct()->m_ClockStretch.violationCheck);
    // Unlike Default in the two settings dialogs, this one changes the structure at once: the
    // clock-stretching flags are cleared without OK. The timing limits stay.
    Click(f.bnDefault);
    EXPECT_FALSE(f.ckClkStretching->isChecked());
    EXPECT_FALSE(f.bnClkStretching->isEnabled());
    EXPECT_FALSE(f.ckStop->isChecked());
    EXPECT_EQ(dialog.SclPicker()->value(), 0);
    EXPECT_EQ(dialog.SdaPicker()->value(), 1);
    // The reference reads the live structure, not a copy taken before the click.
    const ClockStretchSettings &s = dialog.ClauseStruct()->m_ClockStretch;
    EXPECT_FALSE(s.clockStretchCheck || s.timeoutCheck || s.violationCheck);
    EXPECT_TRUE(dialog.ClauseStruct()->m_TimingLimits.enable) << "the timing limits are not touched";
    EXPECT_EQ(dialog.ClauseStruct()->m_TimingLimits.limits[0], 160);
}

TEST(I2CTriggerDialog, AnInvalidAddressKeepsOkDisabled)
{
    ClauseTrigRecord record = ZeroRecord();
    I2C_Trigger dialog(&record, 0, 16);
    Ui::I2C_TrigObjWidget &c0 = *dialog.ClauseStruct()->Condition(0)->EditorWidget()->Form();
    // The 7-bit mode allows at most 7Fh. Setting the text is enough to trigger the check, and
    // correcting it enables OK again at once.
    c0.edAddr_Value->setText("FFh"); // eight bits in a 7-bit address
    EXPECT_FALSE(dialog.Form()->bnOK->isEnabled());
    c0.edAddr_Value->setText("7Fh");
    EXPECT_TRUE(dialog.Form()->bnOK->isEnabled());
}
