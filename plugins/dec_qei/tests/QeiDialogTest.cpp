// cSetQEIDlg under QTest: an unconfirmed block opens with the defaults, OK writes exactly the
// dialog's words (the option word, the input count, the channels, the colour nibbles, the range,
// the pulses read from the edit's leading digits, the plot flag beside the option), the index box
// greys its row and unticks the polarity, Cancel writes only the result word.
#include "plugins/dec_qei/cSetQEIDlg.h"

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
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Compares whole blocks, where -1 means no difference, so a write to a field the test did not
// expect fails too. The streamed words show in hexadecimal which one moved.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(FirstBlockDifference(expected, got), -1)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " map " << got.iChannelMap[0] << " " << got.iChannelMap[1] << " "
        << got.iChannelMap[2] << " options " << got.wDecoderFlags << " inputs " << got.dwInputCount
        << " display " << got.dwFlags << " result " << got.iDlgResult;
}

// Replaces the edit's text by key strokes, as a user would, so the edit's own input handling takes
// part.
void type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

// Fills a block without the written mark with values unlike the defaults, so that the dialog
// showing defaults proves the loaded values were dropped. It then changes some widgets, presses OK
// and compares the block with one built by hand.
TEST(QeiDialog, UnconfirmedBlockOpensWithDefaultsAndOkWritesItsWords)
{
    auto cfg = FreshBlock();
    cfg->iChannelMap[0] = 7;
    // The low byte holds the colours, angle 8 and speed 9 here, neither a default. The upper 24
    // bits are there to show that storing leaves them alone.
    cfg->dwSettings[1] = 0xABCDEF98;
    cfg->dwSettings[2] = 55;
    cfg->dwFlags = 0x1000;
    // Copied before the dialog exists, so the expected block starts from values the dialog cannot
    // have touched.
    const _PLUGINCFG before = *cfg;
    cSetQEIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "QEI Settings");
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_EQ(dialog.Channels()->Value(1), 1);
    EXPECT_EQ(dialog.Channels()->Value(2), 2);
    EXPECT_TRUE(dialog.UseIndex()->isChecked());
    EXPECT_TRUE(dialog.RisingZero()->isEnabled());
    EXPECT_FALSE(dialog.RisingZero()->isChecked());
    EXPECT_FALSE(dialog.DrawCurve()->isChecked());
    EXPECT_EQ(dialog.Pulses()->text(), "400");
    EXPECT_EQ(dialog.AngleColour()->currentIndex(), 0);
    EXPECT_EQ(dialog.SpeedColour()->currentIndex(), 1);
    EXPECT_EQ(dialog.Range()->From()->currentText(), "Buffer Head");
    EXPECT_EQ(dialog.Range()->To()->currentText(), "Buffer Tail");
    // The picture is only for looking at; no expectation depends on it.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("qei_settings.png"));

    dialog.Channels()->SetValue(1, 6);
    EXPECT_EQ(dialog.Channels()->Label(1)->text(), " A6") << "the host names channels by port";
    type(dialog.Pulses(), "abc");
    dialog.DrawCurve()->click();
    dialog.SpeedColour()->setCurrentIndex(12);
    dialog.Range()->From()->setCurrentIndex(1);
    dialog.Range()->To()->setCurrentIndex(5);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    _PLUGINCFG expected = before;
    // Written mark, index and curve; the polarity bit 4 stays clear.
    expected.wDecoderFlags = 1 | 2 | 8;
    expected.dwInputCount = 3;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 6;
    expected.iChannelMap[2] = 2;
    // Speed 12 goes into the upper nibble and angle 0 into the lower, giving 0xABCDEFC0.
    expected.dwSettings[1] = 0xABCDEF00 | 12u << 4 | 0;
    // The start index sits in the low nibble and the end index in the next: 1 and 5 give 0x51.
    expected.dwSettings[0] = 5 * 16 + 1;
    expected.dwSettings[2] = 0; // no leading digits
    // The flag set beforehand survives next to the plot flag 0x8000.
    expected.dwFlags = 0x1000 | 0x8000;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

// Opens a block that carries the written mark, so its own values must appear, then switches the
// index and the curve off and stores. A second block covers Default followed by Cancel.
TEST(QeiDialog, TheIndexBoxGreysItsRowAndUnticksThePolarity)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1 | 2 | 4 | 8;
    cfg->dwFlags = 0x8000;
    cfg->dwInputCount = 3;
    cfg->iChannelMap[0] = 4;
    cfg->iChannelMap[1] = 5;
    cfg->iChannelMap[2] = 9;
    cfg->dwSettings[0] = 2 | 3 << 4;
    // The low byte becomes 0x1E: angle 14 and speed 1.
    cfg->dwSettings[1] = 0x76543210 | 0xE;
    cfg->dwSettings[2] = 1024;
    const _PLUGINCFG before = *cfg;
    cSetQEIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channels()->Value(2), 9);
    EXPECT_TRUE(dialog.RisingZero()->isChecked());
    EXPECT_TRUE(dialog.DrawCurve()->isChecked());
    EXPECT_EQ(dialog.Pulses()->text(), "1024");
    EXPECT_EQ(dialog.AngleColour()->currentIndex(), 14);
    // click() emits the clicked signal that the dialog listens to; setChecked would leave the row
    // enabled.
    dialog.UseIndex()->click();
    EXPECT_FALSE(dialog.UseIndex()->isChecked());
    EXPECT_FALSE(dialog.Channels()->Spin(2)->isEnabled());
    EXPECT_FALSE(dialog.Channels()->Label(2)->isEnabled());
    EXPECT_FALSE(dialog.RisingZero()->isEnabled());
    EXPECT_FALSE(dialog.RisingZero()->isChecked());
    dialog.DrawCurve()->click();
    type(dialog.Pulses(), "12x5");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Starting from the old block also demands that what was not edited comes back unchanged: the
    // colours, the range 0x32 and even channel 9 of the greyed index row.
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 1;
    expected.dwInputCount = 2;
    // Reading stops at the x, so the 5 after it is lost.
    expected.dwSettings[2] = 12;
    // Unticking the curve must clear 0x8000 as well as option bit 8.
    expected.dwFlags = 0;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);

    // Cancel writes only the result word; Default shows the defaults without storing them.
    auto again = FreshBlock();
    // The written mark alone: the index box must open unticked, where the defaults would tick it.
    again->wDecoderFlags = 1;
    again->dwSettings[2] = 77;
    const _PLUGINCFG kept = *again;
    cSetQEIDlg second(again.get());
    second.show();
    EXPECT_FALSE(second.UseIndex()->isChecked());
    QTest::mouseClick(second.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(second.UseIndex()->isChecked());
    EXPECT_EQ(second.Pulses()->text(), "400");
    QTest::mouseClick(second.CancelButton(), Qt::LeftButton);
    _PLUGINCFG cancelled = kept;
    // The result is 2 for Cancel, against 1 for OK. The 77 pulses stay although the edit showed
    // 400.
    cancelled.iDlgResult = 2;
    expectSame(cancelled, *again);
}
