// SSIDlg under QTest: an unconfirmed block opens with the defaults, OK writes exactly the
// dialog's words (and not the input count), a single hexadecimal digit is a byte of its own and
// is shown back in lower case, the merge box follows Network and Receive and keeps its tick,
// characters that are not hexadecimal cannot stay, Cancel writes only the result word.
#include "plugins/dec_ssi/SSIDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares the two blocks whole, not just the words the dialog owns, so a stray write anywhere in
// the block fails the test; -1 means that no difference was found. The streamed words are in
// hexadecimal and print only on failure.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(FirstBlockDifference(expected, got), -1)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " map " << got.iChannelMap[0] << " " << got.iChannelMap[1] << " "
        << got.iChannelMap[2] << " flags " << got.wDecoderFlags << " inputs " << got.dwInputCount << " result "
        << got.iDlgResult;
}

// Replaces the field's text with simulated key presses. Setting the text directly would bypass a
// line edit's validator, and the tests need refused characters to be refused as they would be for
// a user.
void type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(SsiDialog, UnconfirmedBlockOpensWithDefaultsAndOkWritesItsWords)
{
    auto cfg = FreshBlock();
    // Leftover bits that must neither show in the dialog nor survive OK: the expected word 1 below
    // has nothing left of them, not even in its top byte.
    cfg->dwSettings[1] = 0xDEADBEEF;
    cfg->dwSettings[5] = 0x1234; // not the dialog's
    cfg->dwInputCount = 7;
    // Copied before the dialog exists, so a write made by its constructor would show up too.
    const _PLUGINCFG before = *cfg;
    SSIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Channels()->Value(1), 1);
    EXPECT_EQ(dialog.Channels()->Value(2), 2);
    EXPECT_TRUE(dialog.Transmit()->isChecked());
    EXPECT_TRUE(dialog.Normal()->isChecked());
    EXPECT_FALSE(dialog.Merge()->isEnabled());
    const char *values[4] = {"11", "22", "33", "44"};
    const int colours[4] = {2, 4, 6, 8};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(dialog.Value(k)->text(), values[k]);
        EXPECT_EQ(dialog.Colour(k)->currentIndex(), colours[k]);
    }
    EXPECT_EQ(dialog.Range()->From()->currentText(), "Buffer Head");
    EXPECT_EQ(dialog.Range()->To()->currentText(), "Buffer Tail");
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("ssi_settings.png"));

    // Row 1 is left alone, so its expected channel is the default 1.
    dialog.Channels()->SetValue(0, 9);
    dialog.Channels()->SetValue(2, 12);
    // Network alone is not enough while Transmit is still chosen; the merge box opens only once
    // Receive is chosen as well.
    QTest::mouseClick(dialog.Network(), Qt::LeftButton);
    EXPECT_FALSE(dialog.Merge()->isEnabled());
    QTest::mouseClick(dialog.Receive(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Merge()->isEnabled());
    dialog.Merge()->setChecked(true);
    QTest::mouseClick(dialog.Normal(), Qt::LeftButton);
    EXPECT_FALSE(dialog.Merge()->isEnabled());
    EXPECT_TRUE(dialog.Merge()->isChecked());
    // One digit is a whole byte here: "a" is stored as 0x0A, not as 0xA0.
    type(dialog.Value(0), "a");
    type(dialog.Value(1), "xF3z");
    EXPECT_EQ(dialog.Value(1)->text(), "F3") << "only hexadecimal digits stay";
    type(dialog.Value(2), "123");
    EXPECT_EQ(dialog.Value(2)->text(), "12") << "two characters at most";
    // An empty field is stored as zero, which is why word 2 below has nothing above bit 15.
    dialog.Value(3)->clear();
    dialog.Colour(3)->setCurrentIndex(15);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(6);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 9;
    expected.iChannelMap[1] = 1;
    expected.iChannelMap[2] = 12;
    // 1 + 2 + 8 = 11. The 4 that stands for Network is missing because Normal was clicked last.
    expected.wDecoderFlags = 1 | 2 | 8; // receive, Normal, merge ticked though greyed
    // From index 2 in the low four bits and To index 6 in the next four: 0x62.
    expected.dwSettings[0] = 2 | 6 << 4;
    // Two colours in the low byte, then the two values: 0x00F30A42.
    expected.dwSettings[1] = 2 | 4 << 4 | 0x0A << 8 | 0xF3 << 16;
    // Packed like word 1, for values 2 and 3: 0x000012F6.
    expected.dwSettings[2] = 6 | 15 << 4 | 0x12 << 8;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(SsiDialog, StoredSettingsAreShownAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1 | 2 | 4 | 8;
    cfg->iChannelMap[0] = 3;
    cfg->iChannelMap[1] = 4;
    cfg->iChannelMap[2] = 5;
    cfg->dwSettings[0] = 1 | 4 << 4;
    // Value 0 is 0x0A in colour 3 and value 1 is 0xFF in colour 5, so the word is 0x00FF0A53.
    cfg->dwSettings[1] = 0x0A << 8 | 0xFF << 16 | 3 | 5 << 4;
    cfg->dwSettings[2] = 0x00 << 8 | 0x7E << 16 | 7 | 9 << 4;
    const _PLUGINCFG before = *cfg;
    SSIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channels()->Value(2), 5);
    EXPECT_EQ(dialog.Channels()->Label(2)->text(), " CH 5");
    EXPECT_TRUE(dialog.Receive()->isChecked());
    EXPECT_TRUE(dialog.Network()->isChecked());
    EXPECT_TRUE(dialog.Merge()->isEnabled());
    EXPECT_TRUE(dialog.Merge()->isChecked());
    EXPECT_EQ(dialog.Value(0)->text(), "a") << "lower case, no leading zero";
    EXPECT_EQ(dialog.Value(1)->text(), "ff");
    EXPECT_EQ(dialog.Value(2)->text(), "0");
    EXPECT_EQ(dialog.Value(3)->text(), "7e");
    EXPECT_EQ(dialog.Colour(1)->currentIndex(), 5);
    EXPECT_EQ(dialog.Range()->FromIndex(), 1u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 4u);
    // Default changes the widgets only. Pressing it before Cancel makes them differ from the
    // stored block, so the comparison below would catch Cancel writing any of them back.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Transmit()->isChecked());
    EXPECT_EQ(dialog.Value(0)->text(), "11");
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}
