// The SVID trigger family under the offscreen platform: dialog states through OK into the record
// and its firmware block, read back by a Python reader written from their byte tables; the
// condition entries; the fixed program of OK with Ctrl held (through the keyboard-modifier
// seam); the widget mode's remap; decode and encode again byte for byte; the reset record;
// Cancel; and the one-packet dialog's image contract.
#include "core/seams/KeyboardModifiers.h"
#include "core/triggers/protocol/kit/cInputEdit.h"
#include "core/triggers/protocol/svid/SVID_ClauseStruct.h"
#include "core/triggers/protocol/svid/SVID_SingleTrigDlg.h"
#include "core/triggers/protocol/svid/SVID_TrigObj.h"
#include "core/triggers/protocol/svid/SVID_TrigObjWidget.h"
#include "core/triggers/protocol/svid/SVID_Trigger.h"
#include "core/triggers/clause/RecordField.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/clause/PatternWord.h"
#include "testing/ScriptedModalDialogs.h"
#include "core/triggers/protocol/spmi/tests/OnePacketDialogChecks.h"
#include "core/triggers/protocol/svid/tests/VRBusTestParts.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::svid;

namespace svidtest {

using namespace vrbustest;

// Serves as the program's keyboard-modifier source for as long as it lives: the constructor
// registers it and the destructor passes nullptr. A test that returns early through an ASSERT
// therefore leaves no pointer to a destroyed local behind.
class HeldModifiers final : public KeyboardModifiers
{
public:
    HeldModifiers() { setKeyboardModifiers(this); }
    ~HeldModifiers() override { setKeyboardModifiers(nullptr); }
    Qt::KeyboardModifiers held() override { return modifiers; }
    // Tests change this between clicks. It starts as NoModifier, so the physical keyboard has no
    // say in what held() returns.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

const auto Read = BlockReader("core/triggers/protocol/svid/tests/read_svid_block.py");

// Selects by item data, not by position. The lists put their don't care entry, data -1, at index
// 0, so address 5 sits at index 6. For data the list lacks, findData returns -1 and the list ends
// up with no selection.
void Pick(QComboBox *list, int data)
{
    list->setCurrentIndex(list->findData(data));
}

} // namespace svidtest

using namespace svidtest;

TEST(SVIDTrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    // Each case gives a name, an edit made on the open dialog and the reader's field values that
    // the edit must lead to. Fields named c0_b0 and the like are condition number and entry byte;
    // a case lists just the fields its edit concerns.
    const std::vector<jxtest::ReopenedStateCase<SVID_Trigger>> cases = {
        {"never-set record: the defaults", [](SVID_Trigger &) {},
         {{"version", 100}, {"flags", 1}, {"sclk", 0}, {"sdata", 1}, {"alert", 2}, {"aux", 3}, {"alert_used", 1},
          {"aux_used", 0}, {"b345", 0x80}, {"parity", 0}, {"p346", 0}, {"p348", 0xFFFF}, {"p350", 0}, {"p352", 0},
          {"p354", 0xFFFF}, {"p356", 0}, {"b_sclk", 0}, {"b_sdata", 1}, {"b_alert", 2}, {"b_aux", 3},
          {"timing_rate", 200000000}}},
        {"parity error", [](SVID_Trigger &d) { d.ckParity->setChecked(true); }, {{"b345", 0x82}, {"parity", 1}}},
        {"a condition: address 05h, SetVID-Fast, ACK",
         [](SVID_Trigger &d) {
             // Values and masks are packed together. ACK 2 with mask 3 gives 0x0E in byte 0,
             // address 5 with mask 0xF gives 0xF5 in byte 1, and command 1 takes byte 2 with its
             // five-bit mask 0x1F in byte 3. The payloads stay don't care, so bytes 4 to 7 are 0.
             SVID_TrigObjWidget *e = Editor(d, 0);
             Pick(e->cbAddress, 5);
             Pick(e->cbCommand, 1);
             Pick(e->cbAck, 2);
         },
         {{"c0_b0", 0x0E}, {"c0_b1", 0xF5}, {"c0_b2", 0x01}, {"c0_b3", 0x1F}, {"c0_b4", 0}, {"c0_b5", 0},
          {"c0_b6", 0}, {"c0_b7", 0}}},
        {"not-command, not-master-payload and the payloads",
         [](SVID_Trigger &d) {
             // Each payload is a value byte followed by its mask byte. In "1Xh" the X digit clears
             // four mask bits, giving 0x10 and 0xF0; "A5h" has no X, giving 0xA5 and 0xFF.
             SVID_TrigObjWidget *e = Editor(d, 2);
             QTest::mouseClick(e->bnNotCmd, Qt::LeftButton);
             QTest::mouseClick(e->bnNotMasterPayload, Qt::LeftButton);
             e->edMasterPayload->setText("1Xh");
             e->edSlavePayload->setText("A5h");
         },
         {{"c2_not_command", 1}, {"c2_not_master", 1}, {"c2_b4", 0x10}, {"c2_b5", 0xF0}, {"c2_b6", 0xA5},
          {"c2_b7", 0xFF}}},
        {"AUX on: every condition requires AUX high",
         [](SVID_Trigger &d) {
             // No condition is edited here, yet the first and the last one both carry the AUX
             // requirement. In entry byte 0 it takes the top two bits, level and mask, hence 0xC0
             // for condition 7.
             d.ckAUX->click();
             d.spAUX->setValue(7);
         },
         {{"aux_used", 1}, {"aux", 7}, {"b_aux", 7}, {"c0_aux", 1}, {"c0_aux_mask", 1}, {"c7_b0", 0xC0}}},
        {"Alert off, alert level cleared",
         [](SVID_Trigger &d) {
             // The level is picked while Alert is still on, then the check box is cleared. The
             // expected mask of 0 shows that turning Alert off drops a comparison already chosen.
             Pick(Editor(d, 1)->cbAlert, 1);
             d.ckAlert->click();
         },
         {{"alert_used", 0}, {"c1_alert_mask", 0}}},
        {"Alert level compared", [](SVID_Trigger &d) { Pick(Editor(d, 1)->cbAlert, 1); },
         {{"c1_alert", 1}, {"c1_alert_mask", 1}}},
    };
    jxtest::RunReopenedStateCases<SVID_Trigger>(
        cases, {"core/triggers/protocol/svid/tests/read_svid_block.py", true, "params_copied"},
        [](SVID_Trigger &d) {
            return QList<int>{d.spSCLK->value(), d.spSDATA->value(), d.spAlert->value(), d.spAUX->value()};
        });
}

TEST(SVIDTrigger, DefaultsListsAndTheEditor)
{
    ClauseTrigRecord r = ZeroRecord();
    SVID_Trigger d(&r, 0, 16);
    EXPECT_EQ(d.spSCLK->value(), 0);
    EXPECT_EQ(d.spSDATA->value(), 1);
    EXPECT_EQ(d.spAlert->value(), 2);
    EXPECT_EQ(d.spAUX->value(), 3);
    EXPECT_TRUE(d.ckAlert->isChecked());
    EXPECT_FALSE(d.ckAUX->isChecked());
    EXPECT_FALSE(d.ckParity->isChecked());
    // The AUX selector opens with its channel, 3, already filled in but stays disabled while the
    // AUX check box is clear.
    EXPECT_FALSE(d.spAUX->isEnabled());
    SVID_TrigObjWidget *e = Editor(d, 0);
    // Rows are list, index, text and item data. Because index 0 is don't care with data -1, value
    // n sits at index n + 1: "0Fh All Call" is at 16 and "1Fh" at 32.
    const struct
    {
        QComboBox *list;
        int index;
        const char *text;
        int data;
    } items[] = {
        {e->cbAddress, 0, "XXh Don't care", -1}, {e->cbAddress, 1, "00h", 0},
        {e->cbAddress, 15, "0Eh", 14},           {e->cbAddress, 16, "0Fh All Call", 15},
        {e->cbCommand, 0, "XXh Don't care", -1}, {e->cbCommand, 1, "00h Extended", 0},
        {e->cbCommand, 2, "01h SetVID-Fast", 1}, {e->cbCommand, 10, "09h SetWP", 9},
        {e->cbCommand, 11, "0Ah", 10},           {e->cbCommand, 32, "1Fh", 31},
        {e->cbAlert, 2, "1 High", 1},            {e->cbAck, 1, "0 Error on all call", 0},
        {e->cbAck, 4, "3 Reject", 3},
    };
    for (const auto &i : items) {
        EXPECT_EQ(i.list->itemText(i.index).toStdString(), i.text);
        EXPECT_EQ(i.list->itemData(i.index).toInt(), i.data) << i.text;
    }
    // Sixteen addresses and thirty-two commands, each list with one don't care entry more.
    EXPECT_EQ(e->cbAddress->count(), 17);
    EXPECT_EQ(e->cbCommand->count(), 33);
    EXPECT_TRUE(e->cbAUX->isHidden());
    EXPECT_EQ(e->edMasterPayload->text(), "XXh");
    // One click must flip only the command's comparison; the payload button beside it still shows
    // the equal sign.
    QTest::mouseClick(e->bnNotCmd, Qt::LeftButton);
    EXPECT_EQ(e->bnNotCmd->property("compareIcon").toString(), ":/image/res/WZK_NEQ.png");
    EXPECT_EQ(e->bnNotMasterPayload->property("compareIcon").toString(), ":/image/res/WZK_EQU.png");
    // A stored value no list entry has leaves the list as it was; a bad payload is don't care.
    SVID_TrigObj o(0);
    o.SetAlertEnabled(true);
    // Moves the ACK list off index 0 first. Otherwise the later check for index 0 would pass even
    // if UpdateEditor had not touched the list.
    Pick(o.EditorWidget()->cbAck, 1);
    // A mask of 0 means the ACK is not compared, so UpdateEditor has to bring the list back to
    // don't care at index 0.
    o.m_u8AckMask = 0;
    o.m_u8AddressValue = 3;
    o.m_u8AddressMask = 0xF;
    o.UpdateEditor();
    EXPECT_EQ(o.EditorWidget()->cbAddress->currentData().toInt(), 3);
    EXPECT_EQ(o.EditorWidget()->cbAck->currentIndex(), 0);
    // The b suffix makes this binary and 2 is no binary digit, so the text cannot be parsed and
    // SaveToObject stores a mask of 0.
    o.EditorWidget()->edSlavePayload->setText("102b");
    o.EditorWidget()->SaveToObject();
    EXPECT_EQ(o.m_u8SlaveMask, 0);
}

TEST(SVIDTrigger, CtrlAtOkStoresTheFixedProgram)
{
    // Declared before the dialogs so that it is in place for every OK in this test, including the
    // plain one.
    HeldModifiers keys;
    ClauseTrigRecord plain = ZeroRecord();
    {
        SVID_Trigger d(&plain, 0, 16);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    EXPECT_FALSE(SVID_Trigger::CtrlHeldAtLastOk());
    ClauseTrigRecord held = ZeroRecord();
    {
        SVID_Trigger d(&held, 0, 16);
        // Ctrl is down only during the click. BuildFwBlock below runs after its release, so a
        // packed program in the block must come from what OK stored, not from the keys at that
        // moment.
        keys.modifiers = Qt::ControlModifier;
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        keys.modifiers = Qt::NoModifier;
        auto block = d.BuildFwBlock();
        std::string error;
        const Fields f = Read(held, block.get(), 216, error);
        ASSERT_FALSE(f.empty()) << error;
        EXPECT_EQ(f.at("program_packed"), 1);
    }
    EXPECT_TRUE(SVID_Trigger::CtrlHeldAtLastOk());
    // Stands for record bytes 240 to 327, so expected[n] is record byte 240 + n; expected[3], for
    // example, is byte 243. Entries not set here must be 0 in the record too.
    uint8_t expected[88] = {};
    expected[3] = 0x01;
    expected[4] = 0x01;
    expected[5] = 0x20;
    expected[11] = 0x02;
    expected[12] = 0x10;
    expected[14] = 0x04;
    expected[15] = 0x30;
    expected[16] = 0x02;
    expected[17] = 0x02;
    EXPECT_EQ(std::memcmp(RecordBytes(held) + 240, expected, 88), 0);
    // Guards the check above: were the fixed program the same as the one a plain OK stores, the
    // match would prove nothing.
    EXPECT_NE(std::memcmp(RecordBytes(plain) + 240, expected, 88), 0);
    // Everything else is what a plain OK stores.
    EXPECT_EQ(std::memcmp(RecordBytes(held) + 328, RecordBytes(plain) + 328, sizeof plain - 328), 0);
    // The Ctrl state holds until the next OK: another store writes the same program.
    ClauseTrigRecord later = ZeroRecord();
    {
        SVID_Trigger d(&later, 0, 16);
        // Stores without a click and with no key held, so the fixed program can come only from the
        // remembered state.
        d.ExchangeSettings(true);
    }
    EXPECT_EQ(std::memcmp(RecordBytes(later) + 240, expected, 88), 0);
    {
        SVID_Trigger d(&later, 0, 16);
        // A plain OK clears the remembered state. As that state is static and outlives the
        // dialogs, this also keeps it from reaching tests that run later.
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    EXPECT_FALSE(SVID_Trigger::CtrlHeldAtLastOk());
}

TEST(SVIDTrigger, StoredRecordsRoundTripAndTheWidgetMode)
{
    ClauseTrigRecord r = ZeroRecord();
    {
        SVID_Trigger d(&r, 0, 16);
        Pick(Editor(d, 0)->cbCommand, 5);
        // Four binary digits are typed but the payload has eight bits. The reopened editor shows
        // the missing leading digits as zeros: "0X1Xb" comes back as "00000X1Xb".
        Editor(d, 3)->edMasterPayload->setText("0X1Xb");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // The carried parameters stay through the dialog.
    WriteAt<uint16_t>(r, 350, 0x1234);
    // Both fields are 0 after an OK on a zeroed record, so nonzero values are planted after the
    // first OK; a second OK that reset them would show in the byte comparison.
    WriteAt<uint16_t>(r, 356, 0xBEEF);
    ClauseTrigRecord again = r;
    {
        SVID_Trigger d(&again, 0, 16);
        EXPECT_EQ(Editor(d, 0)->cbCommand->currentData().toInt(), 5);
        EXPECT_EQ(Editor(d, 3)->edMasterPayload->text(), "00000X1Xb");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    std::string where;
    EXPECT_TRUE(SameBytes(r, again, where)) << where;
    // The clause structure keeps bits 5 and 6 of entry bytes 2 and 3 (OK's rebuild of the
    // protocol area clears them, as in every record the program writes).
    uint8_t *b = RecordBytes(r);
    // 0x60 is bits 5 and 6, just above the five command bits. They are set directly in the record,
    // and the clause structure alone then decodes and encodes it, with no dialog between.
    b[kConditionOffset + 2] |= 0x60;
    b[kConditionOffset + 3] |= 0x60;
    const ClauseTrigRecord encoded = jxtest::EncodedAgain<SVID_ClauseStruct>(r);
    EXPECT_TRUE(SameBytes(r, encoded, where)) << where;

    // Opened with no channels the selectors show 0; the block keeps the stored channels, and in
    // the widget mode channels 0-3 have no connection.
    WriteAt<int32_t>(r, kSclkOffset, 7);
    // The channels are now SCLK 7, SDATA 2, Alert 2 and AUX 3; the last two are still the defaults
    // from the first OK.
    WriteAt<int32_t>(r, kSclkOffset + 4, 2);
    SVID_Trigger d(&r, 0, 0);
    EXPECT_EQ(d.spSCLK->value(), 0);
    auto block = d.BuildFwBlock();
    // Block bytes 8 to 11 hold the four line channels in the order SCLK, SDATA, Alert, AUX.
    EXPECT_EQ(block[8], 7);
    EXPECT_EQ(block[11], 3);
    d.SetWidgetMode(true);
    block = d.BuildFwBlock();
    // The widget mode counts from channel 4, so SCLK's 7 becomes 3. The other lines, on 2, 2 and
    // 3, fall below that and read 255.
    EXPECT_EQ(block[8], 3);
    for (int i = 9; i < 12; ++i)
        EXPECT_EQ(block[i], 255) << i;
}

TEST(SVIDTrigger, ResetRecordCancelAndScope)
{
    ClauseTrigRecord r;
    // Starts from a nonzero fill, so a byte that ResetRecordChannels fails to write reads 0x55
    // instead of passing as a zero.
    std::memset(&r, 0x55, sizeof r);
    ClauseTrigRecord dummy = ZeroRecord();
    SVID_Trigger maker(&dummy, 0, 16);
    // The first three differ from the defaults 0, 1 and 2, so the channel check below tells the
    // passed values from the defaults.
    const int channels[4] = {6, 9, 4, 3};
    maker.ResetRecordChannels(&r, channels, 4);
    EXPECT_EQ(ReadAt<uint32_t>(r, 0), 0x006508F0u);
    EXPECT_EQ(ReadAt<uint32_t>(r, 4), 1u);
    EXPECT_EQ(RecordBytes(r)[kAlertUsedOffset], 1);
    EXPECT_EQ(RecordBytes(r)[kAuxUsedOffset], 0);
    // Sixteen four-byte slots fill bytes 48 to 111. The first is in use and the rest are all ones.
    EXPECT_EQ(ReadAt<uint32_t>(r, 48), 0x80000001u);
    for (int slot = 1; slot < 16; ++slot)
        EXPECT_EQ(ReadAt<uint32_t>(r, 48 + 4 * slot), 0xFFFFFFFFu) << slot;
    EXPECT_EQ(RecordBytes(r)[243], 1);
    EXPECT_EQ(RecordBytes(r)[250], 1);
    EXPECT_EQ(RecordBytes(r)[244], 1);
    // Little-endian: byte 245 is 0x00 and byte 246 is 0x02.
    EXPECT_EQ(ReadAt<uint16_t>(r, 245), 0x0200);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReadAt<int32_t>(r, kSclkOffset + 4 * i), channels[i]) << i;
    EXPECT_EQ(RecordBytes(r)[kFlagsOffset], 0);

    ClauseTrigRecord kept = ZeroRecord();
    ExpectCancelKeepsRecord<SVID_Trigger>(kept, [](auto &d) {
        d.spSCLK->setValue(12);
        d.ckParity->setChecked(true);
        d.ckAUX->click();
        Pick(Editor(d, 0)->cbAck, 3);
    });

    // AUX is off on a zeroed record, yet its channel 3 is still among the used channels.
    ExpectScopeNamesChannels<SVID_Trigger>(QList<int>{0, 1, 2, 3});
}

TEST(SVIDTrigger, OnePacketDialogImageContract)
{
    // Address 05h, SetVID-Fast and ACK packed as in the state cases, with master payload "1Xh" and
    // a don't care slave payload.
    const uint8_t condition[kConditionSize] = {0x0E, 0xF5, 0x01, 0x1F, 0x10, 0xF0, 0, 0};
    uint8_t image[128] = {};
    image[0] = 1;
    // Byte 119 clear: every list don't care and both payloads "XXh"; Cancel keeps the bytes.
    onepackettest::ExpectCancelReturnsCondition<SVID_SingleTrigDlg>(
        condition, kConditionSize, image,
        [](SVID_TrigObjWidget *e) {
            EXPECT_EQ(e->cbAddress->currentText(), "XXh Don't care");
            EXPECT_EQ(e->cbCommand->currentText(), "XXh Don't care");
            EXPECT_EQ(e->cbAck->currentText(), "X Don't care");
            EXPECT_EQ(e->cbAlert->currentText(), "X Don't care");
            EXPECT_EQ(e->edMasterPayload->text(), "XXh");
            EXPECT_EQ(e->edSlavePayload->text(), "XXh");
        },
        [](SVID_SingleTrigDlg &) {});
    // Byte 119 set: the condition is shown; OK hands the same bytes back; the Alert row follows
    // image byte 0 and the AUX level is never compared.
    image[119] = 1;
    // The final callback checks the image after OK: byte 0 went in as 1 and comes back as 0, so
    // callers must not expect their own image returned.
    onepackettest::ExpectOkReturnsCondition<SVID_SingleTrigDlg>(
        condition, kConditionSize, image, "SVID Trigger Settings", "svid_singletrigdlg",
        [](SVID_TrigObjWidget *e) {
            EXPECT_EQ(e->cbAddress->currentText(), "05h");
            EXPECT_EQ(e->cbCommand->currentText(), "01h SetVID-Fast");
            EXPECT_EQ(e->cbAck->currentText(), "2 ACK");
            EXPECT_EQ(e->edMasterPayload->text(), "1Xh");
            EXPECT_TRUE(e->cbAlert->isEnabled());
            EXPECT_TRUE(e->cbAUX->isHidden());
        },
        [](SVID_SingleTrigDlg &d) { EXPECT_EQ(d.Image()[0], 0); });
    image[0] = 0;
    {
        SVID_SingleTrigDlg d(condition, image, nullptr);
        EXPECT_FALSE(d.Packet()->EditorWidget()->cbAlert->isEnabled());
        // Byte 119 is still set, so the dialog opened showing the condition. The eight zero bytes
        // after OK are therefore the work of Default: no value left and no field compared.
        QTest::mouseClick(d.bnDefault, Qt::LeftButton);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        for (int i = 0; i < kConditionSize; ++i)
            EXPECT_EQ(d.Condition()[i], 0) << i;
    }
}

// Compares nothing; it only saves pictures of the dialog and of a condition's editor on its own.
TEST(SVIDTrigger, Grabs)
{
    ClauseTrigRecord r = ZeroRecord();
    SVID_Trigger d(&r, 0, 16);
    d.setWindowTitle("SVID Trigger Settings");
    jxtest::SaveWidgetGrab(d, "svid_trigger");
    SVID_TrigObj condition(0);
    Pick(condition.EditorWidget()->cbCommand, 1);
    jxtest::SaveWidgetGrab(*condition.EditorWidget(), "svid_trigobjwidget");
    SUCCEED();
}

TEST(SVIDTrigger, TheSettingsPageOpensThePacketDialog)
{
    // The protocol analyser's SVID page: its stored condition, an image with Alert in use and
    // byte 119 set once it holds a packet trigger; its button names the command pattern.
    ScriptedModalDialogs dialogs;
    QWidget page;
    uint8_t condition[kConditionSize] = {};
    bool held = false;
    // Plays one visit to the page: builds the dialog from the stored condition, lets act drive it,
    // and returns the button's text. On Cancel it returns a null string and leaves condition and
    // held as they were.
    auto open = [&](const std::function<void(SVID_SingleTrigDlg &)> &act) {
        uint8_t image[128] = {};
        image[0] = 1;
        image[119] = held ? 1 : 0;
        SVID_SingleTrigDlg dialog(condition, image, &page);
        dialog.setWindowTitle(QStringLiteral("SVID Trigger Settings"));
        // Has to be queued before execDialog, since that call returns only once the dialog has
        // been closed.
        dialogs.actOnNextDialog([&](QDialog &) { act(dialog); });
        if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
            return QString();
        std::memcpy(condition, dialog.Condition(), kConditionSize);
        held = true;
        // The five mask bits decide the text. A mask of 0 compares no command and reads "Any";
        // command 2 stores value 0x02 with mask 0x1F and reads "CMD:02h".
        return (condition[3] & 0x1F) == 0 ? QStringLiteral("Any")
                                          : QStringLiteral("CMD:") + PatternText(condition[2] & 0x1F,
                                                                                 condition[3] & 0x1F, 5);
    };
    EXPECT_EQ(open([](SVID_SingleTrigDlg &d) { d.bnOK->click(); }), "Any");
    EXPECT_EQ(open([](SVID_SingleTrigDlg &d) {
                  Pick(d.Packet()->EditorWidget()->cbCommand, 2);
                  Pick(d.Packet()->EditorWidget()->cbAlert, 0);
                  d.bnOK->click();
              }),
              "CMD:02h");
    // Bit 5 is the Alert mask and bit 4 the level, so 0x20 means Alert is compared and must be
    // low. Don't care would leave both bits 0.
    EXPECT_EQ(condition[0] & 0x30, 0x20);
    // The second visit set held, so byte 119 is now 1 and the dialog must show the command and
    // Alert level stored then.
    EXPECT_EQ(open([](SVID_SingleTrigDlg &d) {
                  EXPECT_EQ(d.Packet()->EditorWidget()->cbCommand->currentData().toInt(), 2);
                  EXPECT_EQ(d.Packet()->EditorWidget()->cbAlert->currentData().toInt(), 0);
                  d.bnCancel->click();
              }),
              QString());
    EXPECT_EQ(dialogs.shownDialogs().last().title, "SVID Trigger Settings");
}
