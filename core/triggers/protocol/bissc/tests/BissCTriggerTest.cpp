// The BiSS-C trigger family under the offscreen platform: the record and its firmware block
// read back by a Python reader for several dialog states, the condition editor's stored words,
// the dialog's defaults, Cancel and the oscilloscope program's variant.
#include "core/triggers/protocol/bissc/BissC_ClauseStruct.h"
#include "core/triggers/protocol/bissc/BissC_TrigObj.h"
#include "core/triggers/protocol/bissc/BissC_TrigObjWidget.h"
#include "core/triggers/protocol/bissc/BissC_Trigger.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/protocol/dali/tests/ConditionFamilyTests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::bissc;

namespace bissctest {

using conditionfamilytest::ZeroRecord;
// Returns the values it read by name. An empty map means the read failed, with the reason in the
// error string, so callers test for that before they look up a key.
const conditionfamilytest::BlockReader<long long> ReadWithPython{"core/triggers/protocol/bissc/tests/read_bissc_block.py"};

} // namespace bissctest

using namespace bissctest;

// The values are read by a separate script, so a wrong offset constant cannot cancel itself out
// between the code that writes the record and the check.
TEST(BissCTrigger, RecordAndBlockReadBackInPythonForSeveralDialogStates)
{
    const struct
    {
        const char *name;
        // The rate goes into the record before the dialog opens. With 0 the record keeps 0, yet
        // the two microseconds still come out as 400 samples, as at 200 MHz.
        uint64_t rate;
        std::function<void(BissC_Trigger &)> set;
        bool widgetMode;
        // A case lists just the values it is about; other names the reader reports are not
        // compared.
        std::map<std::string, long long> expected;
    } cases[] = {
        {"200 MHz, MA 40, SLO 33, length 300, CDS, start of frame and CRC6",
         200000000,
         [](BissC_Trigger &d) {
             // Without widget mode, channel 40 appears in the block as 36, four lower, because
             // channels 32 to 35 take no place there. SLO 33 lies in that gap and appears as 255,
             // no channel. The record itself keeps 40 and 33.
             d.MaPicker()->setValue(40);
             d.SloPicker()->setValue(33);
             // The length is stored in one byte, so 300 reads back as 300 - 256 = 44.
             d.leBitLength->setText("300");
             d.cbType->setCurrentIndex(1);
             d.ckStartFrame->setChecked(true);
             d.ckCRC6Err->setChecked(true);
         },
         false,
         {{"two_us", 400}, {"constant", 2000}, {"length_bits", 44}, {"data_type", 1}, {"start", 1}, {"stop", 0},
          {"crc6", 1}, {"crc4", 0}, {"err_bit7", 1}, {"ma", 40}, {"slo", 33}, {"block_ma", 36}, {"block_slo", 255},
          {"flags", 1}, {"version", 100}, {"timing_rate", 200000000}}},
        {"50 MHz, stop of frame and CRC4, widget mode",
         50000000,
         [](BissC_Trigger &d) {
             // Widget mode moves the first bank by four: MA 3 has no place and becomes 255, and
             // SLO 9 becomes 5. Two microseconds at 50 MHz are 100 samples.
             d.MaPicker()->setValue(3);
             d.SloPicker()->setValue(9);
             d.ckEndFrame->setChecked(true);
             d.ckCRC4Err->setChecked(true);
         },
         true,
         {{"two_us", 100}, {"length_bits", 12}, {"data_type", 0}, {"start", 0}, {"stop", 1}, {"crc4", 1},
          {"crc6", 0}, {"block_ma", 255}, {"block_slo", 5}, {"timing_rate", 50000000}}},
        {"a rate of 0 converts as 200 MHz", 0, [](BissC_Trigger &) {}, false,
         {{"two_us", 400}, {"rate", 0}, {"block_ma", 0}, {"block_slo", 1}}},
        {"not a number for the length stores 0", 100000000, [](BissC_Trigger &d) { d.leBitLength->setText("abc"); },
         false, {{"two_us", 200}, {"length_bits", 0}}},
    };
    conditionfamilytest::RunStateCases<BissC_Trigger>(
        cases, ReadWithPython, {64, {}, 344, {"header_zero", "program_packed", "options_copied", "entries_copied"}},
        [](const auto &c) { return c.rate; },
        [](BissC_Trigger &dialog, const std::map<std::string, long long> &, const char *name) {
            // The list holds the channels as picked, MA first, and not the numbers remapped for
            // the block: the first case expects 40 and 33, not 36 and 255.
            EXPECT_EQ(dialog.usedChannels, (QList<int>{dialog.MaPicker()->value(), dialog.SloPicker()->value()}))
                << name;
        });
}

TEST(BissCTrigger, ResetAndDefaultRecordsReadBackInPython)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    BissC_Trigger dialog(&record, 0, 16);
    ClauseTrigRecord reset = ZeroRecord(200000000);
    // Fills bytes 100 to 499 with a pattern, so the zeros expected below for the third condition's
    // data and the enables show that the reset cleared old contents.
    std::memset(RecordBytes(reset) + 100, 0x5A, 400);
    dialog.ResetRecord(&reset, false);
    ClauseTrigRecord made = ZeroRecord(0);
    // Both channels differ from the defaults 0 and 1, and MA is the higher one, so ignored or
    // swapped arguments would show.
    const int32_t channels[2] = {7, 4};
    BissC_Trigger::MakeDefaultRecord(&made, channels);
    std::string error;
    const auto r = ReadWithPython(reset, nullptr, 0, error);
    // The lookups with at() below throw on a missing key, so a failed read has to end the test
    // here with the reader's message.
    ASSERT_FALSE(r.empty()) << error;
    // The record keeps its rate of 200 MHz while the timing is that of 50 MHz, hence 100 samples
    // for two microseconds.
    const std::map<std::string, long long> resetExpected = {
        {"mark_size", 2288}, {"version", 101}, {"flags", 0}, {"rate", 200000000}, {"timing_rate", 50000000},
        {"two_us", 100}, {"constant", 2000}, {"length_bits", 12}, {"start", 1}, {"stop", 0}, {"err_bit7", 1},
        {"ma", 0}, {"slo", 1}, {"c3_data", 0}, {"enables", 0}};
    for (const auto &[key, value] : resetExpected)
        EXPECT_EQ(r.at(key), value) << "reset " << key;
    const auto m = ReadWithPython(made, nullptr, 0, error);
    ASSERT_FALSE(m.empty()) << error;
    // The record started with a rate of 0, so the 200 MHz read back comes from MakeDefaultRecord.
    // Bit 7 of the error byte stays clear here, where a reset sets it.
    const std::map<std::string, long long> madeExpected = {
        {"mark_size", 2288}, {"version", 101}, {"rate", 200000000}, {"timing_rate", 200000000}, {"two_us", 400},
        {"length_bits", 12}, {"start", 1}, {"err_bit7", 0}, {"crc6", 0}, {"ma", 7}, {"slo", 4}};
    for (const auto &[key, value] : madeExpected)
        EXPECT_EQ(m.at(key), value) << "default " << key;

    // A reset record opens with the defaults, whatever its timing rate says.
    BissC_Trigger reopened(&reset, 0, 16);
    // The reset record has its start bit set, so the cleared box shows that the controls took the
    // dialog's defaults and not the record's contents.
    EXPECT_FALSE(reopened.ckStartFrame->isChecked());
    EXPECT_EQ(reopened.leBitLength->text(), "12");
}

TEST(BissCTrigger, ConditionEditorCases)
{
    const struct
    {
        const char *name;
        int dataType;
        std::function<void(BissC_TrigObjWidget &)> set;
        uint16_t value, mask;
        // This can be false while value and mask keep their bits: with CTS left at don't care, A5h
        // still gives 294h and 3FCh.
        bool ctsCompare;
        uint8_t ctsType, dataSize, bypass;
        bool bypassOn;
    } cases[] = {
        {"A5h with CMD don't care", 0,
         [](BissC_TrigObjWidget &w) {
             // In commands mode the IDS byte sits above two CMD bits: A5h shifted left by 2 is
             // 294h. With CMD at don't care those two bits drop out of the mask, which leaves
             // 3FCh.
             w.cbCTS->setCurrentIndex(1);
             w.leIDS->setText("A5h");
         },
         0x294, 0x3FC, true, 0, 0, 0, false},
        {"A5h with CMD 02h", 0,
         [](BissC_TrigObjWidget &w) {
             w.cbCTS->setCurrentIndex(1);
             w.leIDS->setText("A5h");
             // Entry 0 is don't care, so entry 3 is CMD 02h: 294h + 2 = 296h, and the mask grows
             // to 3FFh.
             w.cbCMD->setCurrentIndex(3);
         },
         0x296, 0x3FF, true, 0, 0, 0, false},
        {"register mode, ADR 15h, ID 06h", 0,
         [](BissC_TrigObjWidget &w) {
             w.cbCTS->setCurrentIndex(2);
             w.leIDS->setText("15h");
             // Entry 7 is ID 06h. In register mode the ID lies above seven address bits: 6 shifted
             // left by 7 is 300h, plus ADR 15h gives 315h.
             w.cbCMD->setCurrentIndex(7);
         },
         0x315, 0x3FF, true, 1, 0, 0, false},
        {"CTS don't care compares nothing of the word", 0, [](BissC_TrigObjWidget &w) { w.leIDS->setText("A5h"); },
         0x294, 0x3FC, false, 0, 0, 0, false},
        {"bypass off stores no count", 1,
         [](BissC_TrigObjWidget &w) {
             // The count is set before the box is cleared, so the 0 expected in the entry shows
             // that a leftover 17 is not stored.
             w.spBypass->setValue(17);
             w.cbByPass->setChecked(false);
         },
         0, 0, false, 0, 0, 0, false},
        {"bypass on stores its count", 1,
         [](BissC_TrigObjWidget &w) {
             w.cbByPass->setChecked(true);
             w.spBypass->setValue(244);
         },
         0, 0, false, 0, 0, 244, true},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord(200000000);
        BissC_ClauseStruct family(&record);
        // Using the third condition makes a mistake in the index visible: its entry starts 2 *
        // kEntrySize after the first, and its enable bit is 04h.
        BissC_TrigObj *condition = family.Condition(2);
        // The type is set before the editor is filled, because a change of type clears some of the
        // editor's fields.
        condition->SetDataType(c.dataType);
        auto *editor = condition->EditorWidget();
        c.set(*editor);
        condition->m_iState = 0;
        ASSERT_TRUE(condition->Encode(true, &family.m_Record));
        const BissCConditionFields &f = condition->m_Fields;
        EXPECT_EQ(f.value, c.value) << c.name;
        EXPECT_EQ(f.mask, c.mask) << c.name;
        EXPECT_EQ(f.ctsCompare, c.ctsCompare) << c.name;
        EXPECT_EQ(f.ctsType, c.ctsType) << c.name;
        EXPECT_EQ(f.bypassOn, c.bypassOn) << c.name;
        const uint8_t *entry = RecordBytes(family.m_Record) + kEntryOffset + 2 * kEntrySize;
        EXPECT_EQ(entry[7], c.bypass) << c.name;
        uint16_t word;
        // The word starts at an odd offset in the entry, so it is copied out instead of being read
        // through a uint16_t pointer. Bit 15 carries ctsType: register mode with 315h gives 8315h.
        std::memcpy(&word, entry + 1, 2);
        EXPECT_EQ(word, uint16_t(c.value | (c.ctsType ? 0x8000 : 0))) << c.name;
        // Bit 15 of the mask word carries ctsCompare, so a mask of 3FFh that is compared is stored
        // as 83FFh.
        std::memcpy(&word, entry + 3, 2);
        EXPECT_EQ(word, uint16_t(c.mask | (c.ctsCompare ? 0x8000 : 0))) << c.name;
        EXPECT_EQ(RecordBytes(family.m_Record)[kEnableOffset], 0x04) << c.name;
        EXPECT_EQ(RecordBytes(family.m_Record)[kDataTypeOffset], c.dataType) << c.name;

        // Read back into a second structure, the editor shows the same and stores it again.
        BissC_ClauseStruct loaded(&family.m_Record);
        loaded.EncodeProtocol(false);
        // Storing from the editor overwrites the decoded fields with what the editor shows, so a
        // bit lost on display would change the value or mask compared below.
        loaded.Condition(2)->EditorWidget()->StoreToObject();
        EXPECT_EQ(loaded.Condition(2)->m_Fields.value, c.value) << c.name;
        EXPECT_EQ(loaded.Condition(2)->m_Fields.mask, c.mask) << c.name;
    }
}

TEST(BissCTrigger, EditorModesAndDataSize)
{
    BissC_TrigObj condition(0, 0);
    BissC_TrigObjWidget &w = *condition.EditorWidget();
    // CDM: commands mode offers CMD 00h-03h; register mode ID 00h-06h, and each switch resets the choice.
    w.cbCTS->setCurrentIndex(1);
    // Five entries are don't care and CMD 00h to 03h; register mode below has eight, don't care
    // and ID 00h to 06h.
    EXPECT_EQ(w.cbCMD->count(), 5);
    EXPECT_EQ(w.lbCMD->text(), "CMD");
    // Both fields get a value first, so the don't care entry and XXh expected after the switch
    // prove a reset.
    w.cbCMD->setCurrentIndex(2);
    w.leIDS->setText("12h");
    w.cbCTS->setCurrentIndex(2);
    EXPECT_EQ(w.gbCommands->title(), "Register Communication");
    EXPECT_EQ(w.lbIDS->text(), "ADR");
    EXPECT_EQ(w.lbCMD->text(), "ID");
    EXPECT_EQ(w.cbCMD->count(), 8);
    EXPECT_EQ(w.cbCMD->itemText(7), "06h");
    EXPECT_EQ(w.cbCMD->currentIndex(), 0);
    EXPECT_EQ(w.leIDS->text(), "XXh");
    EXPECT_TRUE(w.gbDataHex->isEnabled());

    // Data size 3 compares bytes 1 to 3 only.
    w.cbDataSize->setCurrentIndex(3);
    for (int k = 0; k < 8; ++k) {
        // setText also works on a disabled line edit, so bytes 3 to 7 hold 5Ah on screen and
        // StoreToObject has to leave them out.
        w.DataEdit(k)->setText("5Ah");
        EXPECT_EQ(w.DataEdit(k)->isEnabled(), k < 3) << k;
    }
    w.StoreToObject();
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(condition.m_Fields.dataValue[k], k < 3 ? 0x5A : 0) << k;
        EXPECT_EQ(condition.m_Fields.dataMask[k], k < 3 ? 0xFF : 0) << k;
    }
    EXPECT_EQ(condition.m_Fields.dataSize, 3);

    // CDS disables the CTS and command groups and clears them; CDM clears IDL and the data.
    condition.SetDataType(1);
    EXPECT_FALSE(w.gbCTS->isEnabled());
    EXPECT_FALSE(w.gbCommands->isEnabled());
    EXPECT_EQ(w.cbCTS->currentIndex(), 0);
    EXPECT_TRUE(w.gbIDL->isEnabled());
    // IDL is given a value so that the return to XXh under CDM can be seen.
    w.leIDL->setText("3Ch");
    condition.SetDataType(0);
    EXPECT_FALSE(w.gbIDL->isEnabled());
    EXPECT_EQ(w.leIDL->text(), "XXh");
    EXPECT_EQ(w.DataEdit(0)->text(), "XXh");
    EXPECT_TRUE(w.gbCTS->isEnabled());
    // Register mode had enabled the data group, but CDS put the CTS choice back to don't care, so
    // the return to CDM leaves the group disabled.
    EXPECT_FALSE(w.gbDataHex->isEnabled());
}

TEST(BissCTrigger, AFreshDialogOnAnUnsetRecordShowsTheDefaults)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    // Frame and length bytes are filled in although the record holds no stored trigger; had the
    // dialog loaded them, the length would show 30 instead of 12.
    RecordBytes(record)[kFrameOffset] = 0x60;
    RecordBytes(record)[kLengthOffset] = 30;
    BissC_Trigger dialog(&record, 0, 16);
    EXPECT_EQ(dialog.objectName(), "BissC_Trigger");
    for (QCheckBox *box : {dialog.ckStartFrame, dialog.ckEndFrame, dialog.ckCRC6Err, dialog.ckCRC4Err})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(dialog.leBitLength->text(), "12");
    EXPECT_EQ(dialog.cbType->currentText(), "CDM");
    EXPECT_EQ(dialog.MaPicker()->value(), 0);
    EXPECT_EQ(dialog.SloPicker()->value(), 1);
    EXPECT_EQ(dialog.MaPicker()->maximum(), 15);
    // The dialog is not shown in this test, so isVisible would be false for each child; isHidden
    // and isVisibleTo give the state apart from that.
    EXPECT_TRUE(dialog.spMA->isHidden());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    // The pointer over the state shows its condition's editor.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(dialog.Box(0), &enter);
    EXPECT_TRUE(dialog.ClauseStruct()->Condition(0)->EditorWidget()->isVisibleTo(&dialog));
    jxtest::SaveWidgetGrab(dialog, "bissc_trigger_defaults");
}

TEST(BissCTrigger, CancelLeavesTheCallersRecordByteForByteAndOkReopensTheSame)
{
    ClauseTrigRecord record = ZeroRecord(100000000);
    {
        BissC_Trigger dialog(&record, 0, 16);
        dialog.ckStartFrame->setChecked(true);
        dialog.cbType->setCurrentIndex(1);
        dialog.MaPicker()->setValue(5);
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    }
    // Bytes 1500 to 2199 get a pattern after OK has stored the settings, so a Cancel that rewrote
    // or cleared this range would be noticed.
    std::memset(RecordBytes(record) + 1500, 0xA5, 700);
    // The second dialog first has to show what OK stored. It is then edited and set to its
    // defaults, so Cancel has real changes to discard.
    conditionfamilytest::ExpectCancelKeepsRecord<BissC_Trigger>(record, [](BissC_Trigger &dialog) {
        EXPECT_TRUE(dialog.ckStartFrame->isChecked());
        EXPECT_EQ(dialog.cbType->currentIndex(), 1);
        EXPECT_EQ(dialog.MaPicker()->value(), 5);
        dialog.ckCRC4Err->setChecked(true);
        dialog.leBitLength->setText("40");
        QTest::mouseClick(dialog.bnDefault, Qt::LeftButton);
    });
}

TEST(BissCTrigger, ScopeVariantNamesItsChannelsAndLeavesTheUsedListAlone)
{
    ClauseTrigRecord record = ZeroRecord(250000000);
    BissC_Trigger dialog(&record, 0, 16, nullptr, ClauseDialogLayout::Scope);
    // MA gets the higher number, so a sorted or swapped list would not match the expected 6, 2.
    dialog.MaPicker()->setValue(6);
    dialog.SloPicker()->setValue(2);
    conditionfamilytest::ExpectScopeBlockLeavesUsedList(dialog, {6, 2});
    conditionfamilytest::ExpectScopeMakesNoDefaultRecord(dialog, kLengthOffset);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(dialog.Box(0), &enter);
    jxtest::SaveWidgetGrab(dialog, "bissc_trigger_scope");
}

TEST(BissCTrigger, SignalChannelIndexesAndTwoMicrosecondSamples)
{
    ClauseTrigRecord record = ZeroRecord();
    BissC_ClauseStruct family(&record, false);
    family.SetSignalChannel(0, 11);
    // An index other than 0 addresses SLO: the channel written with index 5 is read back with
    // index 1.
    family.SetSignalChannel(5, 22);
    EXPECT_EQ(family.GetSignalChannel(0), 11);
    EXPECT_EQ(family.GetSignalChannel(1), 22);
    EXPECT_EQ(TwoMicrosecondSamples(200000000), 400);
    EXPECT_EQ(TwoMicrosecondSamples(50000000), 100);
    // A rate of 0 and the largest 64-bit rate both give 400, the count for 200 MHz. An ordinary
    // rate is converted directly: 333 MHz gives 666.
    EXPECT_EQ(TwoMicrosecondSamples(0), 400);
    EXPECT_EQ(TwoMicrosecondSamples(~uint64_t(0)), 400);
    EXPECT_EQ(TwoMicrosecondSamples(333000000), 666);
}
