// The I2S settings dialog in the test process, driven with QTest: the defaults a fresh block
// opens on and the exact words OK writes, a block's settings read back, the right-justified
// example, the waveform box and its drawing flag, a host that hides display and save options,
// the channel spins' range, and Cancel writing only the result word.
#include "plugins/dec_i2s/CI2sDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QDir grabs()
{
    // mkpath also succeeds when the folder already exists, so repeated runs reuse it. Saving a
    // picture does not create missing folders, so this has to come first.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    return out;
}

} // namespace

TEST(I2sDialog, FreshBlockOpensOnTheDefaultsAndOkWritesExactlyTheirWords)
{
    auto cfg = FreshBlock();
    // Copied before the dialog exists, so a write to the block by its constructor or by show()
    // also counts as a difference in the final comparison.
    const _PLUGINCFG before = *cfg;
    CI2sDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "I2S Settings");
    EXPECT_EQ(dialog.DataBits()->value(), 16);
    EXPECT_EQ(dialog.Mode()->currentText(), "I2S Mode");
    EXPECT_EQ(dialog.Report()->currentText(), "8 Column");
    EXPECT_EQ(dialog.RightColour()->currentIndex(), 1);
    EXPECT_EQ(dialog.LeftColour()->currentIndex(), 3);
    for (QCheckBox *box : {dialog.Waveform(), dialog.SaveWav(), dialog.Playback(), dialog.AlignRate(), dialog.FullScale()})
        EXPECT_FALSE(box->isChecked());
    dialog.grab().save(grabs().filePath("i2s_settings.png"));
    // The click is delivered synchronously: OK has written the block by the time the next
    // statement runs, without an event loop.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // The low byte 0x10 is 16 data bits, bits 16 to 19 hold right colour 1 and bits 20 to 23 left
    // colour 3. The range choices and the mode are 0.
    expected.dwSettings[0] = 0x310010;
    expected.wDecoderFlags = 1;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.iChannelMap[2] = 2;
    // Each half holds a length less one, so 0xF in both means channel length 16 and word length
    // 16.
    expected.dwSettings[1] = 0xF000F;
    expected.dwSettings[2] = 0x1000000F;
    expected.iDlgResult = 1;
    // Comparing whole blocks catches a write to a field not listed above. A mismatch does not tell
    // which field differs, so the two TDM words are also checked singly.
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    EXPECT_EQ(cfg->dwSettings[1], 0xF000Fu);
    EXPECT_EQ(cfg->dwSettings[2], 0x1000000Fu);
}

TEST(I2sDialog, RightJustifiedExampleAndTheWaveformFlag)
{
    auto cfg = FreshBlock();
    CI2sDlg dialog(cfg.get());
    dialog.show();
    dialog.Mode()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Mode()->currentText(), "Right Justified Mode");
    dialog.DataBits()->setValue(24);
    dialog.Report()->setCurrentIndex(1);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(3);
    dialog.Waveform()->click();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // From the low end: 0x18 is 24 data bits, 2 and 3 are the range choices, 1 and 3 the untouched
    // right and left colours, and the top 2 is the mode.
    EXPECT_EQ(cfg->dwSettings[0], 0x02313218u);
    // 0x08 selects the 16-column report and 0x10 the waveform.
    EXPECT_EQ(cfg->wDecoderFlags, 1 | 0x08 | 0x10);
    EXPECT_TRUE(cfg->dwFlags & 0x8000);

    // A second dialog on the block just written: a field stored in one place and read from another
    // would show up here.
    CI2sDlg again(cfg.get());
    again.show();
    EXPECT_EQ(again.Mode()->currentIndex(), 2);
    EXPECT_EQ(again.DataBits()->value(), 24);
    EXPECT_EQ(again.Report()->currentIndex(), 1);
    EXPECT_EQ(again.Range()->FromIndex(), 2u);
    EXPECT_EQ(again.Range()->ToIndex(), 3u);
    EXPECT_TRUE(again.Waveform()->isChecked());
    again.Waveform()->click();
    QTest::mouseClick(again.OkButton(), Qt::LeftButton);
    // Unticking has to clear both the drawing flag and the waveform output bit, which the first OK
    // had set together.
    EXPECT_FALSE(cfg->dwFlags & 0x8000);
    EXPECT_FALSE(cfg->wDecoderFlags & 0x10);
}

TEST(I2sDialog, StoredSettingsReadBackAndOutOfRangeValuesOpenOnTheFirstEntries)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1 | 0x20 | 0x40;
    cfg->iChannelMap[0] = 7;
    cfg->iChannelMap[1] = 8;
    cfg->iChannelMap[2] = 9;
    // Data bits 40, range choices 9 and 12, mode 7, full scale and alignment.
    cfg->dwSettings[0] = 40 | 9u << 8 | 12u << 12 | 5u << 16 | 6u << 20 | 7u << 24 | 1u << 29 | 1u << 30;
    cfg->dwSettings[1] = 0;
    cfg->dwSettings[2] = 0; // the TDM words get their defaults
    CI2sDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channels()->Value(0), 7);
    EXPECT_EQ(dialog.Channels()->Value(1), 8);
    EXPECT_EQ(dialog.Channels()->Value(2), 9);
    // 40 is above the spin's maximum of 32. Clamping would give 32, so 16 shows that the default
    // replaces the value.
    EXPECT_EQ(dialog.DataBits()->value(), 16);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    EXPECT_EQ(dialog.Mode()->currentIndex(), 0);
    EXPECT_EQ(dialog.RightColour()->currentIndex(), 5);
    EXPECT_EQ(dialog.LeftColour()->currentIndex(), 6);
    EXPECT_TRUE(dialog.Playback()->isChecked());
    EXPECT_TRUE(dialog.SaveWav()->isChecked());
    EXPECT_TRUE(dialog.FullScale()->isChecked());
    EXPECT_TRUE(dialog.AlignRate()->isChecked());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // OK stores what the controls show, so the refused 40, 9, 12 and 7 are gone from the word,
    // while both colours and the two option bits survive.
    EXPECT_EQ(cfg->dwSettings[0], 16u | 5u << 16 | 6u << 20 | 1u << 29 | 1u << 30);
    // The TDM defaults 0x7000F (channel length 16, word length 8) carried through.
    EXPECT_EQ(cfg->dwSettings[1], 0x7000Fu);
    EXPECT_EQ(cfg->dwSettings[2], 0x1000000Fu);
}

TEST(I2sDialog, HostWithoutDisplayOptionsStoresThemCleared)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1 | 0x10 | 0x40;
    cfg->dwSettings[0] = 0x310010;
    cfg->dwSettings[2] = 0x1000000F;
    // 0x2000 is the host's flag that hides the options. The drawing flag and the two output bits
    // start set, so that finding them cleared after OK proves something.
    cfg->dwFlags = 0x2000 | 0x8000;
    CI2sDlg dialog(cfg.get());
    dialog.show();
    // Children of a dialog that is not shown are never visible, so this check means something only
    // after show().
    EXPECT_FALSE(dialog.Waveform()->isVisible());
    EXPECT_FALSE(dialog.SaveWav()->isVisible());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->wDecoderFlags, 1);
    EXPECT_FALSE(cfg->dwFlags & 0x8000);
    EXPECT_TRUE(cfg->dwFlags & 0x2000);
}

TEST(I2sDialog, ChannelSpinsRunOverTheHostsChannelsAndDataBitsFromOneTo32)
{
    auto cfg = FreshBlock();
    CI2sDlg dialog(cfg.get());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.Channels()->Spin(i)->minimum(), 0);
        EXPECT_EQ(dialog.Channels()->Spin(i)->maximum(), 15);
    }
    EXPECT_EQ(dialog.DataBits()->minimum(), 1);
    EXPECT_EQ(dialog.DataBits()->maximum(), 32);
}

TEST(I2sDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[0] = 0x310010;
    const _PLUGINCFG before = *cfg;
    CI2sDlg dialog(cfg.get());
    dialog.show();
    // These edits and the reset to defaults give Cancel something to discard. They may change
    // controls only, as the block must still equal its earlier copy apart from the result.
    dialog.Mode()->setCurrentIndex(1);
    dialog.Playback()->click();
    dialog.OnDefault();
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}
