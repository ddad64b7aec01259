/*
 * Drives the MINILED_Trigger dialog through its widgets and checks what ends up in a
 * ClauseTrigRecord and in the 440-byte firmware block. Tests typically open a dialog on the
 * fixture's record, set widgets, click OK or Cancel, then read raw record bytes at the layout
 * offsets or open a second dialog on the same record. The record is therefore the shared state: OK
 * writes to it, and a later dialog shows what was written. One test goes through the trigger
 * registry with a scripted modal dialog, another saves optional screenshots, and the last compares
 * the stored bytes with what a Python script reads from them.
 */
#include "apps/scopeapp/dialogs/JxSpinBox.h"
#include "apps/scopeapp/triggers/MINILED_ClauseStruct.h"
#include "apps/scopeapp/triggers/MINILED_TrigObj.h"
#include "apps/scopeapp/triggers/MINILED_TrigObjWidget.h"
#include "apps/scopeapp/triggers/MINILED_Trigger.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "common/scope/TrigParamProtocol.h"
#include "common/triggers/ClauseTrigRecord.h"
#include "common/triggers/PackClauseRecord.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace jx::triggers;
using namespace scopeapp::triggers::miniled;

namespace {

// Copies the whole struct byte for byte, so two images compare equal only if no byte of the record
// changed, whether or not a named field covers it.
QByteArray Image(const ClauseTrigRecord &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

uint8_t At(const ClauseTrigRecord &record, int offset)
{
    return RecordBytes(record)[offset];
}

// Uses memcpy because the offset is a plain byte position that need not be aligned for an int32_t.
// The value is read in the byte order of the host.
int32_t I32At(const ClauseTrigRecord &record, int offset)
{
    int32_t value = 0;
    std::memcpy(&value, RecordBytes(record) + offset, 4);
    return value;
}

// A record as the opener hands it: reset, at the protocol trigger clock.
class MiniLedDialog : public ::testing::Test
{
protected:
    // The memset comes before the reset so that bytes the reset may leave alone have a known
    // value; the byte-identical comparisons and the raw offset reads rely on that. Plain numbers
    // is a static switch on JxSpinBox, which is why TearDown has to turn it back off for tests
    // that run later in the process.
    void SetUp() override
    {
        std::memset(&record, 0, sizeof record);
        ResetClauseTrigRecord(record);
        record.sampleRate = 250000000;
        JxSpinBox::SetPlainNumbers(true);
    }
    void TearDown() override { JxSpinBox::SetPlainNumbers(false); }

    // The dialog gets a pointer to the fixture's record, so clicking OK changes `record` itself.
    // The test bodies can open one dialog after another and see the earlier one's result.
    std::unique_ptr<MINILED_Trigger> Open(int channels = 16)
    {
        return std::make_unique<MINILED_Trigger>(&record, 1000000, channels, nullptr);
    }
    // The returned editor is reached through the dialog and is only to be used while that dialog
    // exists, so fetch it again after reopening.
    static MINILED_TrigObjWidget *Editor(MINILED_Trigger &dialog, int n)
    {
        return dialog.ClauseStruct()->Condition(n)->EditorWidget();
    }

    // A fixture member, so it outlives the dialogs that the tests hold as locals and that point
    // into it.
    ClauseTrigRecord record;
};

// The record has only been reset and has never been through OK, so the dialog must fall back to
// its own defaults. The highest channel offered follows from the channel count passed to Open: 16
// channels give a maximum of 15.
TEST_F(MiniLedDialog, NeverStoredRecordOpensWithTheDefaults)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->pickClk->value(), 0);
    EXPECT_EQ(dialog->pickLe->value(), 1);
    EXPECT_EQ(dialog->pickDat->value(), 2);
    EXPECT_EQ(dialog->leDClkRate->text(), QStringLiteral("20"));
    EXPECT_EQ(dialog->cbMulti->currentText(), QStringLiteral("1"));
    EXPECT_EQ(dialog->cbLatch->currentText(), QStringLiteral("Rising"));
    EXPECT_TRUE(dialog->cbLatch->isEnabled());
    EXPECT_FALSE(dialog->ckDDR->isChecked());
    EXPECT_EQ(dialog->sbDelay->value(), 0);
    EXPECT_EQ(dialog->boxCount, 1);
    EXPECT_TRUE(dialog->Box(0)->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->gbSimpleTrig->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->spClk->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->spDat->maximum(), 15);
    EXPECT_EQ(dialog->GetFwBlockSize(), 440);
    EXPECT_EQ(dialog->GetChMapBegin(), -1);
    EXPECT_FALSE(dialog->IsPortMapping());
}

// Moves several options away from their defaults, adds a second state and fills in a pattern
// first, so that the button has something to undo in each area: options, state count and the
// condition text of the state that remains.
TEST_F(MiniLedDialog, DefaultButtonBringsBackTheDefaultsAndOneFreshState)
{
    auto dialog = Open();
    dialog->pickLe->setValue(9);
    dialog->leDClkRate->setText(QStringLiteral("7"));
    dialog->cbMulti->setCurrentIndex(2);
    dialog->sbDelay->setValue(4);
    dialog->OnBnClickedBnAddstate();
    ASSERT_EQ(dialog->boxCount, 2);
    Editor(*dialog, 0)->edData[0]->setText(QStringLiteral("11"));
    dialog->bnDefault->click();
    EXPECT_EQ(dialog->pickLe->value(), 1);
    EXPECT_EQ(dialog->leDClkRate->text(), QStringLiteral("20"));
    EXPECT_EQ(dialog->cbMulti->currentIndex(), 0);
    EXPECT_EQ(dialog->sbDelay->value(), 0);
    EXPECT_EQ(dialog->boxCount, 1);
    EXPECT_EQ(Editor(*dialog, 0)->edData[0]->text(), QStringLiteral("XX"));
}

TEST_F(MiniLedDialog, ResetAndDefaultRecordsKeepTheirHeaderRateAndChannels)
{
    auto dialog = Open();
    ClauseTrigRecord target;
    // Filling with 0x5A makes a byte that the reset forgets to write stand out, which a zeroed
    // buffer would hide. The sample rate is set afterwards because ResetRecord has to carry it
    // over unchanged.
    std::memset(&target, 0x5A, sizeof target);
    target.sampleRate = 123456789;
    dialog->ResetRecord(&target, false);
    EXPECT_EQ(target.sampleRate, 123456789u);
    uint32_t header = 0;
    std::memcpy(&header, &target, 4);
    EXPECT_EQ(header, kClauseRecordResetHeader);
    // After a reset each signal slot holds its own index, 0 to 3, as a 4-byte integer.
    for (int signal = 0; signal < kSignalCount; ++signal)
        EXPECT_EQ(I32At(target, kSignalOffset + 4 * signal), signal);
    EXPECT_EQ(At(target, 4), 0);
    EXPECT_EQ(At(target, kConditionOffset), 0);

    std::memset(&target, 0x5A, sizeof target);
    const int16_t channels[kSignalCount] = {8, 9, 10, 11};
    // Unlike ResetRecord, this does not keep the rate found in the target: the 0x5A filling is
    // replaced by 200 MHz. The channels go into the slots in array order, so the fourth one, 11,
    // lands 12 bytes after the first slot.
    MINILED_Trigger::MakeDefaultRecord(&target, channels);
    std::memcpy(&header, &target, 4);
    EXPECT_EQ(header, kClauseRecordResetHeader);
    EXPECT_EQ(target.sampleRate, 200000000u);
    EXPECT_EQ(I32At(target, kSignalOffset + 12), 11);
    EXPECT_EQ(At(target, kClockByteOffset), 0);
}

// DDR and the latch edge exclude each other: checking DDR disables the latch combo. Index 3 is x8,
// which clears and disables DDR and so frees the latch again. Going back to x4 enables the box but
// must not restore the earlier check mark.
TEST_F(MiniLedDialog, MagnificationEightTakesDdrAwayAndFourGivesItBackUnchecked)
{
    auto dialog = Open();
    dialog->ckDDR->setChecked(true);
    EXPECT_FALSE(dialog->cbLatch->isEnabled());
    dialog->cbMulti->setCurrentIndex(3);
    EXPECT_FALSE(dialog->ckDDR->isChecked());
    EXPECT_FALSE(dialog->ckDDR->isEnabled());
    EXPECT_TRUE(dialog->cbLatch->isEnabled());
    dialog->cbMulti->setCurrentIndex(2);
    EXPECT_TRUE(dialog->ckDDR->isEnabled());
    EXPECT_FALSE(dialog->ckDDR->isChecked());
}

// The rate is typed in MHz and stored in Hz, so "20" becomes 20000000. The latch-enable channel
// goes to slot 2 (offset +8) and the data channel to slot 3 (offset +12); slot 1 is not written
// from these pickers.
TEST_F(MiniLedDialog, OkStoresLayoutVersion100AndTheRateCopy)
{
    auto dialog = Open();
    dialog->bnOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(record.version, 100);
    EXPECT_EQ(record.size, 2288);
    EXPECT_EQ(record.captureFlags & 1u, 1u);
    EXPECT_EQ(record.encodeSampleRate, 250000000u);
    EXPECT_EQ(I32At(record, kDclkRateOffset), 20000000);
    EXPECT_EQ(At(record, kModeByteOffset) & 0xC0, 0x80);
    EXPECT_EQ(At(record, kClockByteOffset) & 0xC3, 0x01);
    EXPECT_EQ(I32At(record, kSignalOffset + 8), 1);
    EXPECT_EQ(I32At(record, kSignalOffset + 12), 2);
    EXPECT_EQ(At(record, kEnabledBitsOffset), 0x01); // the one state holds condition 0

    // Opened again, the stored trigger is shown, not the defaults.
    record.sampleRate = 250000000;
    auto again = Open();
    EXPECT_EQ(again->leDClkRate->text(), QStringLiteral("20"));
    EXPECT_EQ(again->boxCount, 1);
}

TEST_F(MiniLedDialog, StoredOptionsComeBackAndSignalOneIsKept)
{
    // Puts channel 9 into slot 1 as a little-endian 32-bit value. No picker shows this slot, so
    // the dialog has to carry it through both opening and OK instead of overwriting it.
    std::memcpy(RecordBytes(record) + kSignalOffset + 4, "\x09\0\0\0", 4);
    auto dialog = Open();
    dialog->pickClk->setValue(5);
    dialog->pickLe->setValue(7);
    dialog->pickDat->setValue(11);
    dialog->leDClkRate->setText(QStringLiteral("12.5"));
    dialog->cbMulti->setCurrentIndex(1);
    dialog->ckDDR->setChecked(true);
    dialog->sbDelay->setValue(-3);
    dialog->bnOK->click();
    EXPECT_EQ(I32At(record, kSignalOffset + 4), 9);
    EXPECT_EQ(I32At(record, kDclkRateOffset), 12500000);

    auto again = Open();
    EXPECT_EQ(again->pickClk->value(), 5);
    EXPECT_EQ(again->pickLe->value(), 7);
    EXPECT_EQ(again->pickDat->value(), 11);
    EXPECT_EQ(again->leDClkRate->text(), QStringLiteral("12.5"));
    EXPECT_EQ(again->cbMulti->currentIndex(), 1);
    EXPECT_TRUE(again->ckDDR->isChecked());
    EXPECT_FALSE(again->cbLatch->isEnabled());
    EXPECT_EQ(again->sbDelay->value(), -3);
    // The list is in slot order, not picker order: clock 5, the kept slot 1 with 9, latch enable
    // 7, data 11.
    EXPECT_EQ(again->GetTrigChannels(), (QList<int>{5, 9, 7, 11}));
}

// An accepted dialog runs first so that the record under test already holds a stored trigger. Its
// scope ends before the snapshot, which means nothing its destruction might do can count as a
// change made by the cancelled dialog.
TEST_F(MiniLedDialog, CancelLeavesTheCallersRecordByteIdentical)
{
    {
        auto first = Open();
        first->bnOK->click();
    }
    const QByteArray before = Image(record);
    auto dialog = Open();
    dialog->leDClkRate->setText(QStringLiteral("33"));
    dialog->pickClk->setValue(9);
    Editor(*dialog, 0)->edData[0]->setText(QStringLiteral("A5"));
    dialog->OnBnClickedBnAddstate();
    dialog->bnCancel->click();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Image(record), before);
}

// The snapshot is taken before opening, so it also proves that merely opening the dialog writes
// nothing. The range ends are covered too: 0.0000001 MHz is 0.1 Hz, below one whole hertz, and
// 5000 MHz is 5,000,000,000 Hz, more than the signed 32-bit rate field can hold.
TEST_F(MiniLedDialog, DclkRateThatIsNoRateKeepsTheDialogOpenAndStoresNothing)
{
    const QByteArray before = Image(record);
    auto dialog = Open();
    for (const char *text : {"0", "abc", "", "0.0000001", "-4", "5000"}) {
        dialog->leDClkRate->setText(QString::fromLatin1(text));
        dialog->bnOK->click();
        EXPECT_NE(dialog->result(), QDialog::Accepted) << text;
        EXPECT_EQ(Image(record), before) << text;
        EXPECT_TRUE(dialog->leDClkRate->styleSheet().contains(QStringLiteral("255, 0, 0"))) << text;
    }
    // The same dialog must recover: a good rate closes it and also removes the red style set by
    // the last refused attempt.
    dialog->leDClkRate->setText(QStringLiteral("20"));
    dialog->bnOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->leDClkRate->styleSheet().isEmpty());
}

// "X5" then "A3" reads as the bits xxxx0101 10100011. The last byte is stored first, so value byte
// 0 (offset 4) is A3 and value byte 1 is 05; the masks start at offset 20 and the X digit leaves
// 0F there. Two 8-bit words end at bit 15, kept as a 16-bit number in bytes 1 and 2, low byte
// first, and byte 3 is the edge count.
TEST_F(MiniLedDialog, ConditionWordsAreStoredReversedWithTheirLastBit)
{
    auto dialog = Open();
    MINILED_TrigObjWidget *editor = Editor(*dialog, 0);
    editor->edData[0]->setText(QStringLiteral("X5"));
    editor->edData[1]->setText(QStringLiteral("A3"));
    editor->gbCmd->setChecked(true);
    editor->sbClk->setValue(12);
    dialog->bnOK->click();
    const uint8_t *condition = RecordBytes(record) + kConditionOffset;
    EXPECT_EQ(condition[4], 0xA3);
    EXPECT_EQ(condition[5], 0x05);
    EXPECT_EQ(condition[20], 0xFF);
    EXPECT_EQ(condition[21], 0x0F);
    EXPECT_EQ(condition[1] | condition[2] << 8, 15);
    EXPECT_EQ(condition[3], 12);
    EXPECT_EQ(At(record, kCommandEnabledOffset), 1);
    EXPECT_EQ(At(record, kDataEnabledOffset), 1);

    auto again = Open();
    EXPECT_EQ(Editor(*again, 0)->edData[0]->text(), QStringLiteral("X5"));
    EXPECT_EQ(Editor(*again, 0)->edData[1]->text(), QStringLiteral("A3"));
    EXPECT_EQ(Editor(*again, 0)->edData[2]->text(), QStringLiteral("XX"));
    EXPECT_EQ(Editor(*again, 0)->sbClk->value(), 12);
}

TEST_F(MiniLedDialog, DataShiftAddsToTheEndBitAndComesBackAsTyped)
{
    auto dialog = Open();
    MINILED_TrigObjWidget *editor = Editor(*dialog, 0);
    // click() emits clicked() as a user's click would, which setChecked() does not; the shift
    // field is expected to be enabled as a result.
    editor->ckShift->click();
    EXPECT_TRUE(editor->leShift->isEnabled());
    editor->leShift->setText(QStringLiteral("4096"));
    editor->edData[0]->setText(QStringLiteral("12"));
    editor->edData[1]->setText(QStringLiteral("34"));
    dialog->bnOK->click();
    const uint8_t *condition = RecordBytes(record) + kConditionOffset;
    EXPECT_EQ(condition[0] & 0x38, 0x08);
    // Only the sum is in this field: shift 4096 plus last bit 15 gives 4111. Reopening has to show
    // 4096 again, not 4111.
    EXPECT_EQ(condition[1] | condition[2] << 8, 4111);

    auto again = Open();
    EXPECT_TRUE(Editor(*again, 0)->ckShift->isChecked());
    EXPECT_EQ(Editor(*again, 0)->leShift->text(), QStringLiteral("4096"));
}

// A leading don't-care byte has a zero mask, just like the unused bytes beyond the pattern, so the
// two cannot be told apart on reading. The typed word C3 therefore moves up into the first entry;
// this is the expected result of the layout.
TEST_F(MiniLedDialog, FirstEntryAllDontCareComesBackShiftedIntoTheFirstEntry)
{
    auto dialog = Open();
    Editor(*dialog, 0)->edData[1]->setText(QStringLiteral("C3"));
    dialog->bnOK->click();
    auto again = Open();
    EXPECT_EQ(Editor(*again, 0)->edData[0]->text(), QStringLiteral("C3"));
    EXPECT_EQ(Editor(*again, 0)->edData[1]->text(), QStringLiteral("XX"));
}

TEST_F(MiniLedDialog, ConditionEditorKeepsItsEntriesWithinTheWord)
{
    auto dialog = Open();
    MINILED_TrigObjWidget *editor = Editor(*dialog, 0);
    // The entry starts with "XX", which already fills both digits of an 8-bit word, so it is
    // emptied before typing. keyClicks sends real press and release events, which setText would
    // not, and the filter then drops "g" and "!".
    editor->edData[0]->clear();
    QTest::keyClicks(editor->edData[0], QStringLiteral("5g!"));
    EXPECT_EQ(editor->edData[0]->text(), QStringLiteral("5"));

    editor->leShift->setText(QStringLiteral("5000"));
    EXPECT_EQ(editor->leShift->text(), QStringLiteral("4096"));

    // The edge count lives in 6 bits.
    EXPECT_EQ(editor->sbClk->maximum(), 63);
    EXPECT_EQ(editor->sbClk->minimum(), 1);

    // Index 2 selects 10-bit words, which need three digits each. Only 13 of the 16 entries are
    // enabled (128 / 10 = 12.8), yet the disabled ones are also rewritten to the three-digit
    // don't-care text.
    editor->cbSize->setCurrentIndex(2);
    int enabled = 0;
    for (QLineEdit *entry : editor->edData) {
        EXPECT_EQ(entry->text(), QStringLiteral("XXX"));
        enabled += entry->isEnabled() ? 1 : 0;
    }
    EXPECT_EQ(enabled, 13);
    EXPECT_TRUE(editor->edData[12]->isEnabled());
    EXPECT_FALSE(editor->edData[13]->isEnabled());

    // QGroupBox::setChecked does not emit clicked(), so the slot is called by hand to imitate the
    // user switching the group off. The same goes for gbCmd below, where the edge count must fall
    // back to its minimum of 1.
    editor->gbData->setChecked(false);
    editor->on_gbData_clicked(false);
    EXPECT_EQ(editor->cbSize->currentIndex(), 0);
    EXPECT_EQ(editor->leShift->text(), QStringLiteral("0"));
    for (QLineEdit *entry : editor->edData) {
        EXPECT_FALSE(entry->isEnabled());
        EXPECT_EQ(entry->text(), QStringLiteral("XX"));
    }
    editor->gbCmd->setChecked(true);
    editor->sbClk->setValue(30);
    editor->gbCmd->setChecked(false);
    editor->on_gbCmd_clicked(false);
    EXPECT_EQ(editor->sbClk->value(), 1);
}

TEST_F(MiniLedDialog, FactoryRegistrationOpensItFor4111)
{
    scopeapp::triggers::ScopedTriggerRegistry registry;
    ASSERT_TRUE(RegisterMINILEDTriggerDialog());
    ScriptedModalDialogs modal;
    TrigParam_Protocol trigger(4111);
    trigger.iProtocolFlag = 1;
    // The action has to be queued before OpenTriggerDialog, because that call runs the dialog
    // modally and returns only once it has been closed. The ASSERT inside the lambda leaves just
    // the lambda, not the test.
    modal.actOnNextDialog([](QDialog &dialog) {
        auto *miniLed = dynamic_cast<MINILED_Trigger *>(&dialog);
        ASSERT_NE(miniLed, nullptr);
        EXPECT_EQ(miniLed->spClk->maximum(), 15);
        miniLed->pickDat->setValue(6);
        miniLed->bnOK->click();
    });
    EXPECT_TRUE(trigger.OpenTriggerDialog(QStringLiteral("Mini/Micro LED Trigger Settings"), 4, 16, {}, nullptr));
    // Slot order again: clock 0, slot 1 left at 0, latch enable 1 and the data channel 6 picked
    // above. The data channel must also reach byte 11 of the firmware block.
    EXPECT_EQ(trigger.listChannel, (QList<int32_t>{0, 0, 1, 6}));
    ASSERT_EQ(trigger.aProgram.size(), 440);
    EXPECT_EQ(uint8_t(trigger.aProgram[11]), 6);
    EXPECT_EQ(trigger.pClauseRecord->version, 100);
}

// Saved as PNGs when JX_WIDGET_GRABS names a folder, for a person to look at.
TEST_F(MiniLedDialog, GrabOfTheDialogWithAConditionOpen)
{
    // Undoes the plain-number mode from SetUp so that the picture shows the spin boxes as they
    // normally look. Four colors are set to match the four channels the dialog is opened with.
    JxSpinBox::SetPlainNumbers(false);
    JxSpinBox::SetChannelColors({QColor(255, 255, 0), QColor(0, 255, 255), QColor(255, 0, 255), QColor(0, 160, 0)});
    auto dialog = Open(4);
    dialog->setWindowTitle(QStringLiteral("Mini/Micro LED Trigger Settings"));
    dialog->show();
    dialog->on_BtnTouch(dialog->Box(0));
    MINILED_TrigObjWidget *editor = Editor(*dialog, 0);
    editor->edData[0]->setText(QStringLiteral("X5"));
    editor->edData[1]->setText(QStringLiteral("A3"));
    // Lets pending show and layout events run; without this the visibility and geometry checks and
    // the grab could see widgets that have not been placed yet.
    QApplication::processEvents();
    EXPECT_TRUE(editor->isVisible());
    // Everything of the form inside the dialog.
    for (QWidget *part : std::initializer_list<QWidget *>{dialog->gbChannel, dialog->groupBox, dialog->gbClauseTrig,
                                                          dialog->bnOK, dialog->bnCancel, dialog->bnDefault}) {
        // The parts may sit in nested containers, so their corner is mapped to dialog coordinates
        // before it is compared with the dialog's rectangle.
        const QRect placed(part->mapTo(dialog.get(), QPoint(0, 0)), part->size());
        EXPECT_TRUE(dialog->rect().contains(placed)) << part->objectName().toStdString();
    }
    EXPECT_LE(dialog->gbChannel->width(), 180);
    const QPixmap grab = dialog->grab();
    EXPECT_FALSE(grab.isNull());
    const QString folder = qEnvironmentVariable("JX_WIDGET_GRABS");
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        grab.save(folder + QStringLiteral("/MINILED_Trigger.png"));
        editor->grab().save(folder + QStringLiteral("/MINILED_TrigObjWidget.png"));
    }
    // The colors are static state that TearDown does not restore. The checks above are EXPECTs,
    // which do not leave the test when they fail, so this line is still reached.
    JxSpinBox::SetChannelColors({});
}

// The block and the record read back by an independent reader of their layouts.
struct BlockState
{
    const char *name;
    // Passed to SetWidgetMode and, as "1" or "0", to the Python script.
    bool firstBank;
    // In picker order: clock, latch enable, data. In the record they belong to slots 0, 2 and 3.
    int channels[3];
    const char *dclkMhz;
    // The combo box index, not the factor: 0 to 3 stand for x1, x2, x4 and x8.
    int magnification;
    bool ddr;
    // 0 is rising and 1 is falling, both as the combo index and as the value read back.
    int latch;
    int delay;
    int edges;          // 0: command part off
    int shift;          // -1: off
    // Text for the first two entries; the others keep the "XX" they open with.
    const char *words[2];
};

// The rows stay within what the dialog accepts: x8 goes without DDR, and the DDR row leaves the
// latch at 0 because its combo is disabled then. Shift 4096 and edge count 63 are the largest
// values their fields take.
const BlockState kBlockStates[] = {
    {"Defaults", false, {0, 1, 2}, "20", 0, false, 0, 0, 0, -1, {"XX", "XX"}},
    {"DdrDelayMinus5", false, {5, 7, 9}, "20", 0, true, 0, -5, 10, 4096, {"12", "34"}},
    {"FirstBankX8Falling", true, {4, 3, 12}, "12.5", 3, false, 1, 2, 63, 7, {"X5", "A3"}},
};

// Each row is entered through the widgets, accepted and written to two files, which the script
// decodes into JSON. Simple options are compared with the row itself; phases, packed program and
// patterns are compared with the results of the C++ encoding functions, so those checks show that
// both sides agree on the layout.
TEST_F(MiniLedDialog, BlockAndRecordReadBackByAPythonReaderOfTheirLayout)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const BlockState &state : kBlockStates) {
        SCOPED_TRACE(state.name);
        // gtest runs SetUp once per test, not per row. Without this call the second row would open
        // on the trigger stored by the first and inherit whatever the row does not set.
        SetUp();
        auto dialog = Open();
        dialog->SetWidgetMode(state.firstBank);
        dialog->pickClk->setValue(state.channels[0]);
        dialog->pickLe->setValue(state.channels[1]);
        dialog->pickDat->setValue(state.channels[2]);
        dialog->leDClkRate->setText(QString::fromLatin1(state.dclkMhz));
        dialog->cbMulti->setCurrentIndex(state.magnification);
        dialog->ckDDR->setChecked(state.ddr);
        dialog->cbLatch->setCurrentIndex(state.latch);
        dialog->sbDelay->setValue(state.delay);
        MINILED_TrigObjWidget *editor = Editor(*dialog, 0);
        editor->gbCmd->setChecked(state.edges > 0);
        // The spin box starts at 1, so 0 cannot be entered; a row with 0 edges expresses that by
        // leaving the command group unchecked.
        if (state.edges > 0)
            editor->sbClk->setValue(state.edges);
        editor->ckShift->setChecked(state.shift >= 0);
        editor->leShift->setText(QString::number(std::max(state.shift, 0)));
        editor->edData[0]->setText(QString::fromLatin1(state.words[0]));
        editor->edData[1]->setText(QString::fromLatin1(state.words[1]));
        dialog->bnOK->click();
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        const std::unique_ptr<uint8_t[]> block = dialog->BuildFwBlock();

        const QString recordPath = folder.filePath(QStringLiteral("%1.record").arg(state.name));
        const QString blockPath = folder.filePath(QStringLiteral("%1.block").arg(state.name));
        QFile recordFile(recordPath);
        QFile blockFile(blockPath);
        ASSERT_TRUE(recordFile.open(QIODevice::WriteOnly));
        ASSERT_TRUE(blockFile.open(QIODevice::WriteOnly));
        recordFile.write(Image(record));
        blockFile.write(reinterpret_cast<const char *>(block.get()), 440);
        // QFile buffers its writes, so both files must be closed before the other process reads
        // them.
        recordFile.close();
        blockFile.close();

        const jxtest::PythonRun run = jxtest::RunPythonScript(
            QStringLiteral("apps/scopeapp/triggers/tests/read_miniled_block.py"),
            {recordPath, blockPath, state.firstBank ? QStringLiteral("1") : QStringLiteral("0")});
        ASSERT_TRUE(run.ok()) << run;
        const QJsonObject read = QJsonDocument::fromJson(run.out).object();
        EXPECT_TRUE(read.value(QStringLiteral("problems")).toArray().isEmpty()) << run.out.toStdString();
        EXPECT_EQ(read.value(QStringLiteral("version")).toInt(), 100);
        EXPECT_EQ(read.value(QStringLiteral("stored")).toInt(), 1);
        EXPECT_EQ(read.value(QStringLiteral("rate_copy")).toDouble(), 250000000.0);
        EXPECT_EQ(read.value(QStringLiteral("dclk_rate")).toInt(),
                  int(QString::fromLatin1(state.dclkMhz).toDouble() * 1000000));
        EXPECT_EQ(read.value(QStringLiteral("ddr")).toInt(), state.ddr ? 1 : 0);
        EXPECT_EQ(read.value(QStringLiteral("falling")).toInt(), state.latch);
        EXPECT_EQ(read.value(QStringLiteral("magnification")).toInt(), state.magnification);
        EXPECT_EQ(read.value(QStringLiteral("delay")).toInt(), state.delay);
        const QJsonArray readSignals = read.value(QStringLiteral("signals")).toArray();
        EXPECT_EQ(readSignals.at(0).toInt(), state.channels[0]);
        EXPECT_EQ(readSignals.at(2).toInt(), state.channels[1]);
        EXPECT_EQ(readSignals.at(3).toInt(), state.channels[2]);
        EXPECT_EQ(read.value(QStringLiteral("mode_byte")).toInt() & 0xC0, 0x80);
        const int clock = read.value(QStringLiteral("clock_byte")).toInt();
        EXPECT_EQ(clock & 0x03, 0x01);
        // This bit is set when the options need more than one sampling phase, that is with DDR or
        // with a magnification above x1. It stays clear in the "Defaults" row.
        EXPECT_EQ((clock & 0x40) != 0, state.magnification > 0 || state.ddr);
        uint8_t phases[kPhaseByteCount];
        const int32_t rate = int32_t(QString::fromLatin1(state.dclkMhz).toDouble() * 1000000);
        PhaseBytes(250000000, rate, state.ddr, state.magnification, state.delay, phases);
        const QJsonArray readPhases = read.value(QStringLiteral("phases")).toArray();
        for (int k = 0; k < kPhaseByteCount; ++k)
            EXPECT_EQ(readPhases.at(k).toInt(), phases[k]) << k;
        // The record holds a second copy of the first phase byte, which must not drift from the
        // list.
        EXPECT_EQ(read.value(QStringLiteral("phase_copy")).toInt(), phases[0]);

        uint8_t packed[kPackedClauseProgramSize];
        PackClauseRecord(&record.program, packed);
        EXPECT_EQ(read.value(QStringLiteral("program")).toString(),
                  QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(packed), sizeof packed).toHex()));

        const QJsonObject first = read.value(QStringLiteral("conditions")).toArray().at(0).toObject();
        const ConditionPattern pattern = PackConditionPattern(
            {QString::fromLatin1(state.words[0]), QString::fromLatin1(state.words[1])}, 0);
        EXPECT_EQ(first.value(QStringLiteral("enabled")).toInt(), 1);
        EXPECT_EQ(first.value(QStringLiteral("shift_on")).toBool(), state.shift >= 0);
        EXPECT_EQ(first.value(QStringLiteral("bits45")).toInt(), 0);
        // The end bit is shift plus last pattern bit: 7 + 15 = 22 in the third row and 0 + 0 in
        // the first, where the pattern is all don't-care. A shift of -1 means off and counts as 0.
        EXPECT_EQ(first.value(QStringLiteral("end_bit")).toInt(), std::max(state.shift, 0) + pattern.lastBitIndex);
        EXPECT_EQ(first.value(QStringLiteral("edges")).toInt(), state.edges);
        EXPECT_EQ(first.value(QStringLiteral("command")).toInt(), state.edges > 0 ? 1 : 0);
        EXPECT_EQ(first.value(QStringLiteral("value")).toString(),
                  QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(pattern.value), 16).toHex()));
        EXPECT_EQ(first.value(QStringLiteral("mask")).toString(),
                  QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(pattern.mask), 16).toHex()));
        // The single state uses condition 0 only, so the next condition has to stay disabled.
        const QJsonObject unused = read.value(QStringLiteral("conditions")).toArray().at(1).toObject();
        EXPECT_EQ(unused.value(QStringLiteral("enabled")).toInt(), 0);
    }
}

} // namespace
