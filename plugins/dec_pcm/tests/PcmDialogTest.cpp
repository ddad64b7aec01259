// The PCM settings dialog in the test process, driven with QTest: the defaults a fresh block
// opens on and the exact words OK writes, a block's settings read back, the channel spins over
// the host's channels, the data-bits spin's steps, the length radios, "Unlimit" discarding the
// sound options, a host that hides display and save options, and Cancel writing only the
// result word.
#include "plugins/dec_pcm/CPCMDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives the directory for dialog pictures under the system's temporary path. It is created first
// because saving a picture does not create missing directories; mkpath also succeeds when the
// directory exists.
QDir grabs()
{
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    return out;
}

} // namespace

TEST(PcmDialog, FreshBlockOpensOnTheDefaultsAndOkWritesExactlyTheirWords)
{
    auto cfg = FreshBlock();
    cfg->dwFlags |= 0x8000; // drawn by the plug-in before: OK without the waveform clears it
    // The copy is taken after the 0x8000 flag is set, so the expected block below has to clear
    // that flag itself.
    const _PLUGINCFG before = *cfg;
    CPCMDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "PCM Settings");
    EXPECT_EQ(dialog.DataBits()->text(), " 16 Bits");
    EXPECT_EQ(dialog.Mode()->currentText(), "PCM Mode A");
    EXPECT_EQ(dialog.ChannelCount()->currentText(), "2");
    EXPECT_EQ(dialog.LatchEdge()->currentText(), "Falling");
    EXPECT_EQ(dialog.StartPulse()->currentText(), "High");
    EXPECT_TRUE(dialog.Playback()->isChecked());
    EXPECT_TRUE(dialog.Length(0)->isChecked());
    EXPECT_TRUE(dialog.Length(0)->isEnabled());
    // List positions of the eight default lane colours; the same numbers come back as the hex
    // digits of dwSettings[1] after OK.
    const int items[8] = {1, 3, 2, 4, 5, 0, 9, 13};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(dialog.Colour(c)->currentIndex(), items[c]) << c;
    for (QCheckBox *box : {dialog.Waveform(), dialog.FullScale(), dialog.LsbFirst(), dialog.SaveWav(), dialog.AlignRate()})
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    // The result of saving is not checked, so the picture has no part in whether the test passes.
    dialog.grab().save(grabs().filePath("pcm_settings.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Starting from the copy means that a field not assigned below must come through OK unchanged.
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.iChannelMap[2] = 2;
    // The low byte holds the 16 data bits, and bits 12 to 15 hold index 1 of the channel list,
    // whose entry reads 2.
    expected.dwSettings[0] = 0x1010;
    // One hex digit per colour, channel 0 in the highest: items 1, 3, 2, 4, 5, 0, 9 and 13 give
    // 0x1324509D.
    expected.dwSettings[1] = 0x1324509D;
    expected.dwSettings[2] = 0;
    expected.wDecoderFlags = 3;
    expected.dwFlags &= ~0x8000u;
    expected.iDlgResult = 1;
    // The comparison covers the whole block, so a stray write anywhere in it fails here. It cannot
    // tell which field differs; the two checks after it print the values of theirs.
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    EXPECT_EQ(cfg->dwSettings[0], 0x1010u);
    EXPECT_EQ(cfg->wDecoderFlags, 3u);
}

// Every option is set away from its default, so a field that is not read back shows up in the
// widgets, and one that is not written shows up in the words after OK.
TEST(PcmDialog, StoredSettingsReadBackAndWrittenAgain)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cfg->wDecoderFlags = 1 | 2 | 4 | 8;
    cfg->iChannelMap[0] = 5;
    cfg->iChannelMap[1] = 6;
    cfg->iChannelMap[2] = 7;
    cfg->dwSettings[0] = 0x00324218;  // 24 bits, multiple mode, 5 channels, cursor B to cursor A
    cfg->dwSettings[1] = 0xFEDCBA98;
    cfg->dwSettings[2] = 0xF2800000;  // full scale, align, rising, low, 3 sec, LSB first
    CPCMDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channels()->Value(0), 5);
    EXPECT_EQ(dialog.Channels()->Label(2)->text(), " CH 7");
    EXPECT_EQ(dialog.DataBits()->text(), " 24 Bits");
    EXPECT_EQ(dialog.Mode()->currentText(), "PCM Multiple Mode");
    EXPECT_EQ(dialog.ChannelCount()->currentText(), "5");
    EXPECT_EQ(dialog.LatchEdge()->currentText(), "Rising");
    EXPECT_EQ(dialog.StartPulse()->currentText(), "Low");
    EXPECT_TRUE(dialog.Length(2)->isChecked());
    // Channel 0 reads the top digit of 0xFEDCBA98, which is 15, and channel 7 the bottom one,
    // which is 8. A reversed digit order would swap the two results.
    EXPECT_EQ(dialog.Colour(0)->currentIndex(), 15);
    EXPECT_EQ(dialog.Colour(7)->currentIndex(), 8);
    for (QCheckBox *box : {dialog.Waveform(), dialog.Playback(), dialog.FullScale(), dialog.LsbFirst(),
                           dialog.SaveWav(), dialog.AlignRate()})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwSettings[0], 0x00324218u);
    EXPECT_EQ(cfg->dwSettings[1], 0xFEDCBA98u);
    EXPECT_EQ(cfg->dwSettings[2], 0xF2800000u);
    EXPECT_EQ(cfg->wDecoderFlags, 15u);
    // The block came in without this flag; OK sets it because the waveform box is checked.
    EXPECT_TRUE(cfg->dwFlags & 0x8000);
}

TEST(PcmDialog, SpinsChannelsOfTheHostAndDataBitsInSteps)
{
    auto cfg = FreshBlock();
    // Four host channels allow the numbers 0 to 3, so the spin's maximum is one less than dwMaxCh.
    cfg->dwMaxCh = 4;
    CPCMDlg dialog(cfg.get());
    dialog.show();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.Channels()->Spin(i)->minimum(), 0);
        EXPECT_EQ(dialog.Channels()->Spin(i)->maximum(), 3);
    }
    EXPECT_EQ(dialog.DataBits()->minimum(), 8);
    EXPECT_EQ(dialog.DataBits()->maximum(), 32);
    dialog.DataBits()->setFocus();
    // The spin starts at the default 16, and one key press goes straight to 24 rather than 17.
    QTest::keyClick(dialog.DataBits(), Qt::Key_Up);
    EXPECT_EQ(dialog.DataBits()->text(), " 24 Bits");
    QTest::keyClick(dialog.DataBits(), Qt::Key_Up);
    QTest::keyClick(dialog.DataBits(), Qt::Key_Up);
    // Two more presses end at 32, the spin's maximum.
    EXPECT_EQ(dialog.DataBits()->value(), 32);
}

TEST(PcmDialog, LengthRadiosAndUnlimitDiscardingTheSoundOptions)
{
    auto cfg = FreshBlock();
    CPCMDlg dialog(cfg.get());
    dialog.show();
    QTest::mouseClick(dialog.Length(2), Qt::LeftButton);
    EXPECT_FALSE(dialog.Length(0)->isChecked());
    EXPECT_TRUE(dialog.Length(2)->isChecked());
    // The first click turns playback off, which disables the length radios; the second turns it on
    // again, so that playback, waveform and save are all checked when the channel count changes.
    dialog.Playback()->click();
    EXPECT_FALSE(dialog.Length(1)->isEnabled());
    dialog.Playback()->click();
    dialog.Waveform()->setChecked(true);
    dialog.SaveWav()->setChecked(true);
    // Index 8 follows the entries for one to eight channels.
    dialog.ChannelCount()->setCurrentIndex(8);
    EXPECT_EQ(dialog.ChannelCount()->currentText(), "Unlimit");
    EXPECT_FALSE(dialog.Waveform()->isEnabled());
    EXPECT_FALSE(dialog.Playback()->isEnabled());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Only the lowest flag is left: the playback, waveform and save flags are dropped although
    // their boxes were checked before the channel count changed.
    EXPECT_EQ(cfg->wDecoderFlags, 1u);
    // Channel index 8 in bits 12 to 15 and 16 data bits in the low byte.
    EXPECT_EQ(cfg->dwSettings[0], 0x8010u);
    // The length chosen earlier, index 2 in the bits from 24 up, is still stored even though
    // playback is discarded.
    EXPECT_EQ(cfg->dwSettings[2], 2u << 24);
    EXPECT_FALSE(cfg->dwFlags & 0x8000);

    // A stored length none of the radios names: none checked, OK stores "All".
    auto other = FreshBlock();
    // The lowest flag makes the dialog read the stored words instead of its defaults; the playback
    // flag, 2, is left clear.
    other->wDecoderFlags = 1;
    other->dwSettings[0] = 0x1010;
    other->dwSettings[2] = 7u << 24;
    CPCMDlg second(other.get());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(second.Length(i)->isChecked()) << i;
    EXPECT_FALSE(second.Length(0)->isEnabled()) << "playback is off";
    QTest::mouseClick(second.OkButton(), Qt::LeftButton);
    // Index 0 replaces the stored 7, so opening the dialog and pressing OK does change such a
    // block.
    EXPECT_EQ(other->dwSettings[2], 0u);
}

TEST(PcmDialog, AHostThatHidesTheDisplayAndSaveOptions)
{
    auto cfg = FreshBlock();
    // This flag makes the dialog hide the waveform and save boxes. The assignment replaces the
    // whole word, so 0x8000 is clear as well.
    cfg->dwFlags = 0x2000;
    cfg->wDecoderFlags = 1 | 2 | 4 | 8;
    cfg->dwSettings[0] = 0x1010;
    CPCMDlg dialog(cfg.get());
    dialog.show();
    // A child widget counts as visible only once its window is shown, so show must come first. The
    // playback check proves the window is up and that the two boxes are hidden on their own.
    EXPECT_FALSE(dialog.SaveWav()->isVisible());
    EXPECT_FALSE(dialog.Waveform()->isVisible());
    EXPECT_TRUE(dialog.Playback()->isVisible());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Of the stored 15 only 1 and 2 remain: OK drops the flags of both hidden options, even though
    // the block came in with them set.
    EXPECT_EQ(cfg->wDecoderFlags, 3u);
    EXPECT_EQ(cfg->dwFlags, 0x2000u);
}

TEST(PcmDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[0] = 0x1018;
    const _PLUGINCFG before = *cfg;
    CPCMDlg dialog(cfg.get());
    dialog.show();
    // These edits make the widgets differ from the block, so anything written before or during
    // Cancel would be caught by the comparison.
    dialog.Mode()->setCurrentIndex(1);
    dialog.DataBits()->setValue(32);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Cancel answers 2 where OK answers 1.
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}
