// The HID over I2C trigger under the offscreen platform: the descriptor choices as the editor
// offers and stores them, the dialog's fresh and reset states, OK and Cancel against the
// caller's record, and its firmware block read back by the I2C family's Python reader.
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/protocol/hidi2c/HIDDescriptorChoices.h"
#include "core/triggers/protocol/hidi2c/HIDoverI2C_ClauseStruct.h"
#include "core/triggers/protocol/hidi2c/HIDoverI2C_TrigObj.h"
#include "core/triggers/protocol/hidi2c/HIDoverI2C_TrigObjWidget.h"
#include "core/triggers/protocol/hidi2c/HIDoverI2C_Trigger.h"
#include "core/triggers/protocol/i2c/I2CConditionEntry.h"
#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"
#include "core/triggers/protocol/i2c/tests/I2CDialogTestParts.h"
#include "core/triggers/protocol/i2c/tests/I2CTestRecords.h"
#include "ui_HIDoverI2C_TrigObjWidget.h"
#include "ui_HIDoverI2C_Trigger.h"

#include <QCoreApplication>
#include <QDir>
#include <QAbstractItemView>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace jx::triggers;
using namespace jx::triggers::i2crec;
using namespace i2ctest;

namespace hidtrigtest {

// Finds a choice by its exact text, so the tests don't depend on row numbers. An unknown text
// gives -1, which as a combo box index means no selection and would show up in the checks that
// follow.
int RowOf(const char *text)
{
    for (int row = 0; row < kHIDDescriptorChoiceCount; ++row)
        if (std::strcmp(HIDDescriptorChoices()[row].text, text) == 0)
            return row;
    return -1;
}

} // namespace hidtrigtest

using namespace hidtrigtest;

// Spot checks at the places where the table changes character: the don't-care row, the one
// fixed-offset row listed, the separator, the first item and the last. The row numbers are written
// out on purpose, so a row inserted or moved in the table fails here.
TEST(HIDDescriptorChoiceList, RowsAsTheListOffersThem)
{
    const struct { int row; const char *text; uint32_t value, mask; bool fixed; } rows[] = {
        {0, "XXh", 0, 0, false},
        {1, "wHIDDescLength:HID Desc(001Eh)", 0x1E, 0xFFFF, true},
        {2, "--- Report Descriptor ---", 0xFFFFFFFF, 0xFFFFFFFF, false},
        {3, "USAGE_PAGE (05h)", 0x05, 0xFF, false},
        {26, "COLLECTION (A1h)", 0xA1, 0xFF, false},
        {53, "REPORT_ID (85h)", 0x85, 0xFF, false},
        {59, "DELIMITER (A9h)", 0xA9, 0xFF, false},
    };
    for (const auto &r : rows) {
        const HIDDescriptorChoice *c = FindHIDDescriptorChoice(r.row);
        // ASSERT rather than EXPECT, because the lines below dereference c.
        ASSERT_NE(c, nullptr) << r.row;
        EXPECT_STREQ(c->text, r.text);
        EXPECT_EQ(c->value, r.value) << r.text;
        EXPECT_EQ(c->mask, r.mask) << r.text;
        EXPECT_EQ(c->fixedOffset, r.fixed) << r.text;
    }
    // Row 59 is the last, so 60 is the first index past the end; both it and -1 must give a null
    // pointer instead of reading outside the table.
    EXPECT_EQ(FindHIDDescriptorChoice(60), nullptr);
    EXPECT_EQ(FindHIDDescriptorChoice(-1), nullptr);
    // Every item row names its prefix in its text.
    for (int row = 3; row < kHIDDescriptorChoiceCount; ++row) {
        // In "USAGE_PAGE (05h)" the bracket is at index 11, so the two characters from index 12
        // are "05", which read as hexadecimal give the row's value 5. Rows 0 to 2 are left out
        // because they are not items with a one-byte prefix.
        const QString text = QString::fromLatin1(HIDDescriptorChoices()[row].text);
        const int open = text.indexOf('(');
        EXPECT_EQ(text.mid(open + 1, 2).toUInt(nullptr, 16), HIDDescriptorChoices()[row].value) << row;
    }
}

// Each choice is made in the editor, encoded into an empty record and checked byte by byte, then
// loaded into a second clause structure that must show the same choice. Condition 2 is used rather
// than 0, so that a wrong entry or per-condition offset can't go unnoticed.
TEST(HIDoverI2CCondition, DescriptorChoicesStoreTheirPatternRightAligned)
{
    const struct
    {
        const char *choice;
        // REPORT_ID has one significant byte, so 85h lands in the last value byte (9 + 3 = 12) and
        // its mask in byte 16. The two-byte 001Eh goes low byte first into bytes 11 and 12, with
        // masks in 15 and 16. Byte 8 is the offset 0 plus that count, and bit 7 of byte 0 marks
        // the fixed offset.
        std::map<int, uint8_t> entry; // every other byte 0 (a choice reads: R/W bit 1 compared)
        int rwShown;
    } cases[] = {
        {"wHIDDescLength:HID Desc(001Eh)", {{0, 0x81}, {1, 0x01}, {4, 0x01}, {8, 2}, {11, 0x1E}, {12, 0x00}, {15, 0xFF}, {16, 0xFF}}, 1},
        {"REPORT_ID (85h)", {{0, 0x01}, {1, 0x01}, {4, 0x01}, {8, 1}, {12, 0x85}, {16, 0xFF}}, 1},
        {"XXh", {{0, 0x01}}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        ClauseTrigRecord zero = ZeroRecord();
        HIDoverI2C_ClauseStruct family(&zero);
        HIDoverI2C_TrigObj *condition = family.Condition(2);
        Ui::HIDoverI2C_TrigObjWidget &f = *condition->EditorWidget()->Form();
        f.cbDescriptor->setCurrentIndex(RowOf(c.choice));
        EXPECT_EQ(f.cbAddr_RW->currentIndex(), c.rwShown);
        // A record separate from the one the structure was built on, so that every nonzero byte
        // found in it was written by Encode.
        ClauseTrigRecord record = ZeroRecord();
        condition->Encode(true, &record);
        const uint8_t *e = reinterpret_cast<const uint8_t *>(ConditionEntryOf(record, 2));
        // All 18 bytes are compared, those absent from the map against 0, so a stray write inside
        // the entry fails too.
        for (int b = 0; b < 18; ++b) {
            const auto it = c.entry.find(b);
            EXPECT_EQ(e[b], it == c.entry.end() ? 0 : it->second) << "entry byte " << b;
        }
        // The chosen row is kept outside the entry, at record byte 121 plus the condition number.
        // The neighbouring per-condition bytes at 113 and 129 must stay 0.
        EXPECT_EQ(RecordBytes(record)[121 + 2], RowOf(c.choice));
        EXPECT_EQ(RecordBytes(record)[113 + 2], 0);
        EXPECT_EQ(RecordBytes(record)[129 + 2], 0);
        EXPECT_EQ(record.protocolByte231, 0x04) << "condition 2 sits in state 2";

        // The way back: Encode(false) reads the record into the condition, and UpdateEditor then
        // puts it into the controls.
        HIDoverI2C_ClauseStruct loaded(&record);
        loaded.Condition(2)->Encode(false, &loaded.m_Record);
        loaded.Condition(2)->UpdateEditor();
        EXPECT_EQ(loaded.Condition(2)->EditorWidget()->Form()->cbDescriptor->currentText().toStdString(), c.choice);
    }
}

TEST(HIDoverI2CCondition, TheSeparatorMovesOnAndAChoiceSetsRead)
{
    ClauseTrigRecord zero = ZeroRecord();
    HIDoverI2C_ClauseStruct family(&zero);
    Ui::HIDoverI2C_TrigObjWidget &f = *family.Condition(0)->EditorWidget()->Form();
    EXPECT_EQ(f.cbDescriptor->count(), 60);
    // Starts from Write, so that the Read found below can only come from the descriptor choice.
    f.cbAddr_RW->setCurrentIndex(2);
    // The separator is row 2; selecting it must end on row 3, the first item, and set R/W just as
    // a direct choice of that item does.
    f.cbDescriptor->setCurrentIndex(kHIDDescriptorSeparatorRow);
    EXPECT_EQ(f.cbDescriptor->currentText(), "USAGE_PAGE (05h)");
    EXPECT_EQ(f.cbAddr_RW->currentIndex(), 1);

    // Stored with Write below a descriptor choice, it opens showing Read.
    HIDoverI2C_TrigObj *condition = family.Condition(0);
    ClauseTrigRecord record = ZeroRecord();
    condition->Encode(true, &record);
    // The 7-bit address is still all don't-care, so only bit 0 matters: value 0 with mask 1 is
    // Write by the address bytes alone. The descriptor choice has to win over that when the editor
    // is filled.
    ConditionEntryOf(record, 0)->addressValue[0] &= 0xFE; // Write
    ConditionEntryOf(record, 0)->addressMask[0] |= 0x01;
    HIDoverI2C_ClauseStruct loaded(&record);
    loaded.Condition(0)->Encode(false, &loaded.m_Record);
    loaded.Condition(0)->UpdateEditor();
    EXPECT_EQ(loaded.Condition(0)->EditorWidget()->Form()->cbAddr_RW->currentIndex(), 1);
}

// Covers the state of a dialog opened on an empty record, the record ResetRecord produces, and
// pictures of the dialog, the condition editor and the open descriptor list.
TEST(HIDoverI2CTriggerDialog, AFreshDialogAndItsResetRecord)
{
    ClauseTrigRecord record = ZeroRecord();
    HIDoverI2C_Trigger dialog(&record, 0, 16);
    Ui::HIDoverI2C_Trigger &f = *dialog.Form();
    EXPECT_TRUE(f.raLaPort->isChecked());
    EXPECT_EQ(dialog.SclPicker()->value(), 0);
    EXPECT_EQ(dialog.SdaPicker()->value(), 1);
    for (QCheckBox *box : {f.ckStart, f.ckRStart, f.ckStop, f.ckACK, f.ckNACK})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(f.lbSCK->text(), "SCL");
    EXPECT_EQ(dialog.boxCount, 1);
    EXPECT_EQ(dialog.GetChMapBegin(), 9);
    EXPECT_EQ(dialog.GetFwBlockSize(), 307);
    EXPECT_EQ(dialog.GetMappingNames(), (QStringList{"SCL", "SDA"}));
    // findChild gives null when no child has that name, so these two lines check that the
    // timing-violation and clock-stretching controls are absent from this dialog.
    EXPECT_EQ(dialog.findChild<QWidget *>("bnTimingViolation"), nullptr);
    EXPECT_EQ(dialog.findChild<QWidget *>("ckClkStretching"), nullptr);

    ClauseTrigRecord reset;
    // Filled with a nonzero pattern, so that a field ResetRecord forgets to write can't pass as a
    // zero default.
    std::memset(&reset, 0x5A, sizeof reset);
    dialog.ResetRecord(&reset, false);
    HIDoverI2C_ClauseStruct decoded(&reset, false);
    decoded.EncodeProtocol(false);
    // A reset record has exactly one simple event set, at index 1, whereas the fresh dialog above
    // shows none of its event boxes checked.
    const bool only[6] = {false, true, false, false, false, false};
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(decoded.m_fSimple[s], only[s]) << s;
    EXPECT_EQ(At<int32_t>(reset, kSdaOffset), 1);

    // A synthetic Enter event stands in for the pointer reaching the first clause box before the
    // pictures are taken.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(dialog.Box(0), &enter);
    auto *editor = dialog.ClauseStruct()->Condition(0)->EditorWidget();
    editor->Form()->cbDescriptor->setCurrentIndex(1);
    SaveGrab(dialog, "hidoveri2c_trigger");
    SaveGrab(*editor, "hidoveri2c_condition_editor");
    // The list of choices as it drops down.
    QComboBox *list = editor->Form()->cbDescriptor;
    // The popup is a window of its own, so it is shown, given a round of event processing to be
    // laid out, and grabbed through the window of its view rather than through the dialog.
    list->showPopup();
    QCoreApplication::processEvents();
    SaveGrab(*list->view()->window(), "hidoveri2c_descriptor_list");
    list->hidePopup();
}

// Follows one set of edits through OK into the record and from there into the firmware block,
// which separate Python code decodes.
TEST(HIDoverI2CTriggerDialog, OkStoresAndTheBlockReadsBackInPython)
{
    ClauseTrigRecord record = ZeroRecord(100000000);
    // Left over from an I2C trigger: the HID over I2C OK clears it.
    Put<uint32_t>(record, kClkStretchWordOffset, 0xFFFFFFFF);
    // Nonzero to begin with, like the word above; in a zeroed record the zero checks after OK
    // would pass even if nothing were cleared.
    Put<uint16_t>(record, kLimitsOffset, 0x1234);
    HIDoverI2C_Trigger dialog(&record, 0, 16);
    Ui::HIDoverI2C_Trigger &f = *dialog.Form();
    // Channels 6 and 7 differ from the defaults 0 and 1, so the checks on the block prove that the
    // picked values were carried over.
    dialog.SclPicker()->setValue(6);
    dialog.SdaPicker()->setValue(7);
    Click(f.ckRStart);
    Ui::HIDoverI2C_TrigObjWidget &c0 = *dialog.ClauseStruct()->Condition(0)->EditorWidget()->Form();
    c0.edAddr_Value->setText("2Ch");
    c0.cbDescriptor->setCurrentIndex(RowOf("REPORT_ID (85h)"));
    Click(f.bnOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.captureFlags & 1u, 1u);
    EXPECT_EQ(record.version, 100);
    // Only the repeated-start box was clicked, so its bit, 0x10, must stand alone in the
    // simple-event byte.
    EXPECT_EQ(RecordBytes(record)[kSimpleOffset], 0x10);
    EXPECT_EQ(RecordBytes(record)[kViolationOffset] & 0xE0, 0);

    std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
    EXPECT_EQ(dialog.usedChannels, (QList<int>{6, 7}));
    std::string error;
    const auto py = ReadBlockWithPython(block.get(), 307, record, error);
    // An empty map means the reader failed; stopping here reports its error text, where at() would
    // only throw on the missing key.
    ASSERT_FALSE(py.empty()) << error;
    EXPECT_EQ(py.at("scl"), 6);
    EXPECT_EQ(py.at("sda"), 7);
    EXPECT_EQ(py.at("header_zero"), 1);
    EXPECT_EQ(py.at("program_packed"), 1);
    EXPECT_EQ(py.at("tail_is_record"), 1);
    EXPECT_EQ(py.at("simple"), 0x10);
    EXPECT_EQ(py.at("word_flags"), 0);
    EXPECT_EQ(py.at("word_count"), 0);
    EXPECT_EQ(py.at("tSU_STA"), 0);
    // 2Ch shifted left by one is 58h, and the Read set by the descriptor choice adds bit 0, giving
    // 59h. Seven address bits and the R/W bit are compared, hence the mask FFh below.
    EXPECT_EQ(py.at("c0_addr"), 0x59) << "2Ch read";
    EXPECT_EQ(py.at("c0_addrmask"), 0xFF);
    // Offset 0 plus one significant data byte.
    EXPECT_EQ(py.at("c0_end"), 1);
    EXPECT_EQ(py.at("c0_data"), 0x85);
    EXPECT_EQ(py.at("c0_datamask"), 0xFF);
    EXPECT_EQ(py.at("c0_ack"), 0);
}

// The first dialog stores a real setting with OK, so the second opens on a filled record. After
// several edits there, the default button among them, Cancel must leave every byte as it was.
TEST(HIDoverI2CTriggerDialog, CancelLeavesTheCallersRecordByteForByte)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    {
        HIDoverI2C_Trigger first(&record, 0, 16);
        Click(first.Form()->ckStop);
        Click(first.Form()->bnOK);
    }
    // Taken after the first dialog has stored its settings and been destroyed, so the later
    // comparison sees only what the second one does.
    const ClauseTrigRecord before = record;
    HIDoverI2C_Trigger dialog(&record, 0, 16);
    EXPECT_TRUE(dialog.Form()->ckStop->isChecked());
    Click(dialog.Form()->ckNACK);
    dialog.SdaPicker()->setValue(11);
    Click(dialog.Form()->bnDefault);
    Click(dialog.Form()->bnCancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
}
