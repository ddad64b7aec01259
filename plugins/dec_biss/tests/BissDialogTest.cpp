// cJxBiSSDlg under QTest: an unconfirmed block opens with the defaults and OK writes exactly the
// dialog's words; the register modes set and grey the control frame's CRC; Auto keeps the stored
// length; a polynomial or start value that is not hexadecimal is refused with its message
// through the modal seam and the dialog stays open; the phase, alignment and single-turn limits;
// Cancel writes only the result word; a host that keeps a data folder hides the value type.
#include "plugins/dec_biss/BissDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include "common/plugin/PluginExports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares whole blocks: -1 from FirstBlockDifference is the passing answer, so a test has to
// describe the complete block it expects and not just the words it touched.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    // std::hex holds for the rest of the message, so the channel map, the input count and the
    // flags are printed in hexadecimal too.
    EXPECT_EQ(FirstBlockDifference(expected, got), -1)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " words3-8 " << got.dwSettings[3] << " " << got.dwSettings[4] << " "
        << got.dwSettings[5] << " " << got.dwSettings[6] << " " << got.dwSettings[7] << " " << got.dwSettings[8]
        << " map " << got.iChannelMap[0] << " " << got.iChannelMap[1] << " inputs " << got.dwInputCount
        << " flags " << got.wDecoderFlags << " result " << got.iDlgResult;
}

// Sends key events instead of calling setText, so the edit's validator and its textEdited handlers
// run as they do for a user. Handlers also see the texts in between: "10" arrives as "1" and then
// "10".
void type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    edit->clear();
    QTest::keyClicks(edit, text);
}

// The folder is created here because QPixmap::save does not create missing directories. The tests
// ignore the result of the save, so an unwritable folder costs the pictures and not the run.
QDir grabs()
{
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    return out;
}

// A block the dialog's OK wrote before: version 4, valid.
std::unique_ptr<_PLUGINCFG> confirmedBlock()
{
    // The defaults are set on a settings copy through cJxBiSSSettings and written back with
    // dwAccepted set, which makes the dialog read the stored words instead of replacing them with
    // defaults.
    auto cfg = FreshBlock();
    PluginSettingsV2 s;
    PluginSettingsV2::FromConfig(&s, cfg.get());
    cJxBiSSSettings(&s).SetDefaults();
    s.dwAccepted = 1;
    PluginSettingsV2::ToConfig(&s, cfg.get());
    // Starts from 0 so that a 1 (OK) or 2 (Cancel) seen later can only come from the dialog.
    cfg->iDlgResult = 0;
    return cfg;
}

class BissDialog : public ::testing::Test
{
protected:
    // The message store outlives a single test: a data folder left in it would hide the value type
    // in the next dialog, so it is reset on both sides of a test.
    void SetUp() override { ResetMsgStore(); }
    void TearDown() override { ResetMsgStore(); }
};

} // namespace

TEST_F(BissDialog, UnconfirmedBlockOpensWithDefaultsAndOkWritesItsWords)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0x12345678; // never confirmed: version word 0
    cfg->dwSettings[12] = 0xABCD;    // unused: the defaults clear it
    cfg->iChannelMap[5] = 7;
    cfg->dwFlags = 0x1000;
    // Copied before the dialog exists, so a write made by its constructor would also show in the
    // comparison.
    const _PLUGINCFG before = *cfg;
    cJxBiSSDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "BiSS Settings");
    EXPECT_EQ(dialog.Mode()->currentText(), "Single Cycle Data (SCD)");
    EXPECT_EQ(dialog.Length()->text(), "12");
    EXPECT_TRUE(dialog.Auto()->isChecked());
    EXPECT_FALSE(dialog.Length()->isEnabled()) << "Auto greys the length";
    EXPECT_EQ(dialog.CrcBits()->currentText(), "6");
    EXPECT_EQ(dialog.CrcPolynomial()->text(), "43");
    EXPECT_EQ(dialog.CrcInitial()->text(), "0");
    EXPECT_EQ(dialog.SingleTurn()->text(), "8");
    // Multi-turn is what remains of the length: 12 bits less alignment 0 and single-turn 8 gives
    // 4.
    EXPECT_EQ(dialog.MultiTurn()->text(), "4 bits");
    EXPECT_EQ(dialog.LengthRange()->text(), "(Range: 1 ~ 64)");
    EXPECT_EQ(dialog.Protocol()->currentText(), "BiSS-C");
    EXPECT_EQ(dialog.RegisterColumns()->currentText(), "8");
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    const int listSlots[8] = {0, 0, 2, 5, 5, 0, 7, 13};
    for (int k = 0; k < cJxBiSSDlg::kColourLists; ++k)
        EXPECT_EQ(dialog.ColourList(k)->currentIndex(), listSlots[k]) << k;
    // This limit belongs to the channel count the fresh block carries; the limits test clears
    // dwMaxCh and expects 255.
    EXPECT_EQ(dialog.MaSpin()->maximum(), 15);
    EXPECT_FALSE(dialog.ValueType()->isHidden());
    dialog.grab().save(grabs().filePath("biss_settings.png"));

    dialog.MaSpin()->setValue(3);
    EXPECT_EQ(dialog.MaEdit()->text(), "3");
    dialog.SloSpin()->setValue(4);
    dialog.DataChannel()->setCurrentIndex(2);
    type(dialog.Alignment(), "2");
    type(dialog.SingleTurn(), "6");
    // Beyond the phase limit on purpose: OK stores -63, seen below as magnitude 63 from bit 24 and
    // the sign in bit 31 of word 2.
    type(dialog.Phase(), "-100");
    dialog.RegisterColumns()->setCurrentIndex(1);
    dialog.ValueType()->setCurrentIndex(3);
    dialog.ColourList(5)->setCurrentIndex(9); // "Stop / Ex": slot 6
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(3);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    // Built from the earlier copy, so what the dialog does not own, such as channel map entry 5
    // and dwFlags, must come through unchanged.
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 9;
    expected.dwInputCount = 2;
    expected.iChannelMap[0] = 3;
    expected.iChannelMap[1] = 4;
    // The mode (2, single cycle) sits at bit 8 and the length (12) at bit 12; the register and
    // Cancel tests patch the same two fields.
    expected.dwSettings[0] = 2u | 3u << 4 | 2u << 8 | 12u << 12 | 3u << 20 | 2u << 24 | 1u << 29 | 1u << 30;
    // One colour slot per four bits, lowest first: slot 6 holds the 9 chosen in list 5 and slot 7
    // the default 7. The ninth slot no longer fits, so its 13 lands in the low bits of word 2.
    expected.dwSettings[1] = 0x79555200u;
    expected.dwSettings[2] = 13u | 63u << 24 | 1u << 31;
    // Words 3 to 7 in order: single-turn bits, CRC width, polynomial, start value and alignment.
    const uint32_t words[6] = {6, 6, 0x43, 0, 2, 0};
    for (int k = 0; k < 6; ++k)
        expected.dwSettings[3 + k] = words[k];
    expected.dwSettings[12] = 0;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST_F(BissDialog, RegisterModesSetAndGreyTheControlCrcAndAutoKeepsTheStoredLength)
{
    auto cfg = confirmedBlock();
    // Stored length 20 and detected length 14 differ so that the test can tell which one is shown
    // and which one is written.
    cfg->dwSettings[0] = (cfg->dwSettings[0] & ~(0xFFu << 12)) | 20u << 12;
    // A plain OR is enough because the defaults leave the detected-length field at zero.
    cfg->dwSettings[2] |= 14u << 4; // detected 14
    const _PLUGINCFG before = *cfg;
    cJxBiSSDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Length()->text(), "14") << "the detected length is shown";
    // Index 1 is a register mode. The control frame's CRC is fixed at four bits with x^4 + x + 1,
    // hence 13 in hexadecimal and start value 0.
    dialog.Mode()->setCurrentIndex(1);
    EXPECT_EQ(dialog.CrcBits()->currentText(), "4");
    EXPECT_EQ(dialog.CrcPolynomial()->text(), "13");
    EXPECT_EQ(dialog.CrcInitial()->text(), "0");
    EXPECT_FALSE(dialog.CrcBits()->isEnabled());
    EXPECT_FALSE(dialog.CrcPolynomial()->isEnabled());
    EXPECT_FALSE(dialog.CrcInitial()->isEnabled());
    EXPECT_FALSE(dialog.SingleTurn()->isEnabled());
    EXPECT_FALSE(dialog.Alignment()->isEnabled());
    EXPECT_FALSE(dialog.Combine()->isEnabled());
    dialog.grab().save(grabs().filePath("biss_settings_slave.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    _PLUGINCFG expected = before;
    expected.dwSettings[0] = (before.dwSettings[0] & ~(0xFu << 8)) | 1u << 8; // length 20 kept
    expected.dwSettings[3] = 8; // min(14 - 0, 8)
    // The greyed CRC fields are still written, with the values the mode forced into them.
    expected.dwSettings[4] = 4;
    expected.dwSettings[5] = 0x13;
    expected.dwSettings[6] = 0;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST_F(BissDialog, NonHexadecimalCrcWordsAreRefusedAndTheDialogStaysOpen)
{
    auto cfg = confirmedBlock();
    const _PLUGINCFG before = *cfg;
    // Must exist before the first refused OK, since it takes the message boxes that would
    // otherwise wait for a user. shown() keeps growing, so the second message is at index 1.
    ScriptedModalDialogs boxes;
    cJxBiSSDlg dialog(cfg.get());
    dialog.show();
    // The G has to reach the edit: if it were dropped while typing, the remaining 4 would be a
    // valid polynomial and no message would come.
    type(dialog.CrcPolynomial(), "4G");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "CRC Polynomial must be a hexadecimal value (0-9, A-F).");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    // A refused OK leaves even the result word alone.
    expectSame(before, *cfg);

    type(dialog.CrcPolynomial(), "1021");
    // An empty start value is refused as well, not read as zero.
    dialog.CrcInitial()->clear();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].text, "CRC Initial Value must be a hexadecimal value (0-9, A-F).");
    EXPECT_TRUE(dialog.isVisible());
    expectSame(before, *cfg);

    type(dialog.CrcInitial(), "ff");
    // The list begins at one bit, so index 15 selects a width of 16.
    dialog.CrcBits()->setCurrentIndex(15);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(cfg->dwSettings[4], 16u);
    EXPECT_EQ(cfg->dwSettings[5], 0x1021u);
    EXPECT_EQ(cfg->dwSettings[6], 0xFFu);
}

TEST_F(BissDialog, LimitsOfLengthAlignmentSingleTurnAndPhase)
{
    auto cfg = confirmedBlock();
    cfg->dwMaxCh = 0; // no channel count: the pickers go to 255
    cJxBiSSDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.MaSpin()->maximum(), 255);
    QTest::mouseClick(dialog.Auto(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Length()->isEnabled());
    type(dialog.Alignment(), "4");
    type(dialog.SingleTurn(), "9");
    // With length 10 and alignment 4, alignment may reach 9 (one bit must remain) and single-turn
    // 6 (10 - 4). The 9 typed before is over that, so nothing is left for multi-turn.
    type(dialog.Length(), "10"); // the length's edit brings the ranges up to date
    EXPECT_EQ(dialog.AlignmentUpDown()->maximum(), 9);
    EXPECT_EQ(dialog.SingleTurnUpDown()->maximum(), 6);
    EXPECT_EQ(dialog.MultiTurn()->text(), "0 bits");
    // The arrows move the edits within their rules.
    dialog.SingleTurnUpDown()->stepBy(1);
    EXPECT_EQ(dialog.SingleTurn()->text(), "6");
    dialog.PhaseUpDown()->stepBy(-1);
    EXPECT_EQ(dialog.Phase()->text(), "-1");
    // Typing may leave the range; the next arrow step brings 70 back to 63.
    type(dialog.Phase(), "70");
    dialog.PhaseUpDown()->stepBy(1);
    EXPECT_EQ(dialog.Phase()->text(), "63");
    dialog.LengthUpDown()->stepBy(100);
    EXPECT_EQ(dialog.Length()->text(), "64");
    type(dialog.Length(), "10");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    PluginSettingsV2 stored;
    // Read back through the settings class, so these checks rest on the meaning of the fields and
    // not on their bit positions.
    PluginSettingsV2::FromConfig(&stored, cfg.get());
    const cJxBiSSSettings s(&stored);
    EXPECT_EQ(s.DataLength(), 10);
    EXPECT_EQ(s.Alignment(), 4);
    EXPECT_EQ(s.SingleTurnBits(), 6);
    EXPECT_EQ(s.SloPhase(), 63);
    EXPECT_FALSE(s.Auto());
}

TEST_F(BissDialog, DefaultShowsTheDefaultsCancelWritesOnlyTheResult)
{
    auto cfg = confirmedBlock();
    // Replaces the whole word, which also clears the Auto bit; that is why the stored 30 is shown
    // and not a detected length.
    cfg->dwSettings[0] = 0u | 30u << 12; // master view, 30 bits, auto off
    cfg->dwSettings[3] = 10;
    const _PLUGINCFG before = *cfg;
    cJxBiSSDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Mode()->currentIndex(), 0);
    EXPECT_EQ(dialog.Length()->text(), "30");
    // Default changes the dialog's fields and leaves the block alone, as the Cancel below proves.
    // Leaving the register mode also enables the CRC fields again.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Mode()->currentIndex(), 2);
    EXPECT_EQ(dialog.Length()->text(), "12");
    EXPECT_TRUE(dialog.CrcBits()->isEnabled());
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST_F(BissDialog, AHostWithADataFolderHidesTheValueType)
{
    // Stored before the dialog is constructed; TearDown removes it again.
    StoreMsgInfo(kMsgDataFolder, "/tmp/jx-biss-host/");
    auto cfg = confirmedBlock();
    cJxBiSSDlg dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(dialog.ValueType()->isHidden());
    EXPECT_TRUE(dialog.ValueTypeLabel()->isHidden());
}
