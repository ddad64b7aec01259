// The SENT settings dialog in the test process, driven with QTest under offscreen: OK writes
// exactly its words, a new block opens with the defaults, Cancel after Default writes only the
// result, the version rule, the spin's limit.
#include "plugins/dec_sent/SentDlg.h"

#include "testing/EventLoopWait.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

TEST(SentDialog, OkWritesExactlyItsWords)
{
    auto cfg = FreshBlock();
    // Bit 0 marks the settings as written, so the dialog takes the words below.
    cfg->wDecoderFlags = 1;
    cfg->dwMaxCh = 4;
    cfg->dwSettings[0] = 0x0B530000;
    cfg->dwSettings[1] = 0xAB543210; // the slots past the sixth stay
    // Copied before the dialog exists, so the comparison at the end also catches a change to any
    // byte that OK should leave alone.
    _PLUGINCFG expected = *cfg;
    cJxSENTDlg dialog(cfg.get());
    // The qualified call runs QDialog's own show, bypassing any override.
    dialog.QDialog::show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    EXPECT_EQ(dialog.ChannelSpin()->maximum(), 3);
    dialog.ChannelSpin()->setValue(3);
    EXPECT_EQ(dialog.ChannelText()->text(), "CH 3");
    dialog.Tick()->setCurrentIndex(26);
    dialog.Tolerance()->setCurrentIndex(9);
    dialog.Nibbles()->setCurrentIndex(7);
    dialog.Polarity()->setCurrentIndex(0);
    dialog.Pause()->setCurrentIndex(1);
    dialog.Message()->setCurrentIndex(2);
    dialog.Crc()->setCurrentIndex(0);
    dialog.Range()->SetIndexes(1, 6);
    // Slots get 9 to 14, lowest slot in the lowest four bits, which makes 0xEDCBA9 below the kept
    // 0xAB.
    for (int k = 0; k < 6; ++k)
        dialog.Colours()->SetIndex(k, 9 + k);
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
        dialog.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath("sent_dialog.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    expected.iChannelMap[0] = 3;
    // The shifts follow the field table and add up to 0x26791A61. The version was not touched and
    // keeps its 1.
    expected.dwSettings[0] = 1 | 6u << 4 | 26u << 8 | 9u << 16 | 7u << 20 | 0u << 24 | 1u << 25 | 1u << 26 | 0u << 27 |
                             2u << 28;
    expected.dwSettings[1] = 0xABEDCBA9;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    // Repeats one word of the comparison so that a failure shows its value.
    EXPECT_EQ(cfg->dwSettings[0], expected.dwSettings[0]);
}

TEST(SentDialog, ANewBlockShowsTheDefaultsAndCancelAfterDefaultWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    // Bit 0 of the flags is not set here, so these bits must be ignored. Read as settings they
    // would show 25 % tolerance and 4 nibbles instead of 20 % and 6.
    cfg->dwSettings[0] = 0x12345678;
    const _PLUGINCFG before = *cfg;
    cJxSENTDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Tick()->currentText(), "3 us");
    EXPECT_EQ(dialog.Tolerance()->currentText(), "20 %");
    EXPECT_EQ(dialog.Nibbles()->currentText(), "6");
    EXPECT_EQ(dialog.Polarity()->currentText(), "Idle High");
    EXPECT_EQ(dialog.Version()->currentText(), "2010/2016");
    EXPECT_EQ(dialog.Pause()->currentText(), "OFF");
    EXPECT_EQ(dialog.Message()->currentText(), "Fast Channel");
    EXPECT_EQ(dialog.Crc()->currentText(), "Recommended");
    EXPECT_EQ(dialog.Range()->From()->currentText(), "Buffer Head");
    EXPECT_EQ(dialog.Range()->To()->currentText(), "Buffer Tail");
    // Version 2008 disables Pause and CRC, so the checks after Default show that it restores the
    // enabled state along with the values.
    dialog.Version()->setCurrentIndex(0);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Pause()->isEnabled());
    EXPECT_TRUE(dialog.Crc()->isEnabled());
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // The result 2 stands for Cancel, as 1 does for OK.
    _PLUGINCFG after = before;
    after.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&after, cfg.get(), sizeof after), 0);
}

TEST(SentDialog, Version2008GreysPauseAndCrcAndTurnsThePauseOff)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cfg->wDecoderFlags = 1;
    // Gives 0x07530000. Both bits differ from their defaults, so a reset to default cannot pass
    // for a kept value.
    cfg->dwSettings[0] = (0x0B530000 & ~(1u << 27)) | 1u << 26; // pause ON, CRC Legacy
    cJxSENTDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Pause()->currentText(), "ON");
    dialog.Version()->setCurrentIndex(0);
    EXPECT_FALSE(dialog.Pause()->isEnabled());
    EXPECT_FALSE(dialog.Crc()->isEnabled());
    EXPECT_EQ(dialog.Pause()->currentText(), "OFF");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ((cfg->dwSettings[0] >> 25) & 1, 0u);
    // The block came in with this bit set, so the zero shows that OK stored the forced OFF.
    EXPECT_EQ((cfg->dwSettings[0] >> 26) & 1, 0u);
    EXPECT_EQ((cfg->dwSettings[0] >> 27) & 1, 0u); // the CRC variant shown is kept
}
