// The PDM settings dialog in the test process, driven with QTest: the defaults a fresh block
// opens on and the exact words OK writes, the stereo edges, a stored block read back, a playback
// length that no button shows, a host that hides the display and save options, the channel
// labels in letter style, and Cancel writing only the result word.
#include "plugins/dec_pdm/PDMDlg.h"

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

QDir grabs()
{
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    return out;
}

} // namespace

// Defaults arrive in two steps: the constructor fills the settings words but leaves wDecoderFlags
// at 0, and OK then adds the valid bit and the decimation code. The memcmp covers the whole block,
// so a stray write to a field not listed here fails too.
TEST(PdmDialog, FreshBlockGetsTheDefaultsAndOkWritesExactlyTheirWords)
{
    auto cfg = FreshBlock();
    // Set beforehand so that the comparison proves OK clears it for channels 0 and 1; the stored
    // block with channels 5 and 9 ends with the same bit set.
    cfg->dwFlags = 0x8000;
    PDMDlg dialog(cfg.get());
    // The dialog object alone writes the defaults and leaves the block unconfigured.
    EXPECT_EQ(cfg->dwSettings[0], 0x5000031u);
    // 0x12C0 in the low 16 bits is the clock rate 4800 and 0xC0 above it the audio rate 192; the
    // decimation code from bit 24 is still 0.
    EXPECT_EQ(cfg->dwSettings[1], 0xC012C0u);
    EXPECT_EQ(cfg->wDecoderFlags, 0);
    const _PLUGINCFG before = *cfg;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "PDM Settings");
    EXPECT_TRUE(dialog.Mono()->isChecked());
    EXPECT_FALSE(dialog.Stereo()->isChecked());
    EXPECT_TRUE(dialog.MonoEdge()->isEnabled());
    EXPECT_FALSE(dialog.StereoEdges()->isEnabled());
    EXPECT_TRUE(dialog.AutoDetect()->isChecked());
    EXPECT_FALSE(dialog.ClockRate()->isEnabled());
    EXPECT_EQ(dialog.Decimation()->currentText(), "x64");
    EXPECT_FALSE(dialog.AudioRate()->isEnabled());
    EXPECT_TRUE(dialog.PlayThree()->isChecked());
    EXPECT_EQ(dialog.LeftColour()->currentIndex(), 1);
    EXPECT_EQ(dialog.RightColour()->currentIndex(), 3);
    dialog.grab().save(grabs().filePath("pdm_settings.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 0x21;
    expected.dwSettings[0] = 0x5000031;
    // The x64 shown in the box is stored as code 4 from bit 24, which turns 0xC012C0 into
    // 0x4C012C0.
    expected.dwSettings[1] = 0x4C012C0;
    expected.dwSettings[2] = 0;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.iDlgResult = 1;
    expected.dwFlags = 0;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    EXPECT_EQ(cfg->wDecoderFlags, 0x21);
    EXPECT_EQ(cfg->dwSettings[1], 0x4C012C0u);
}

TEST(PdmDialog, StereoEdgesAndTheRadioHandlers)
{
    auto cfg = FreshBlock();
    PDMDlg dialog(cfg.get());
    dialog.show();
    QTest::mouseClick(dialog.Stereo(), Qt::LeftButton);
    EXPECT_FALSE(dialog.Mono()->isChecked());
    EXPECT_FALSE(dialog.MonoEdge()->isEnabled());
    EXPECT_TRUE(dialog.StereoEdges()->isEnabled());
    dialog.StereoEdges()->setCurrentIndex(1);
    EXPECT_EQ(dialog.StereoEdges()->currentText(), "LCH: Falling RCH: Rising");
    QTest::mouseClick(dialog.AudioChoice(), Qt::LeftButton);
    EXPECT_FALSE(dialog.DecimationChoice()->isChecked());
    EXPECT_TRUE(dialog.AudioRate()->isEnabled());
    EXPECT_FALSE(dialog.Decimation()->isEnabled());
    dialog.PlayAll()->click();
    EXPECT_FALSE(dialog.PlayThree()->isChecked());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Bit 20 is stereo, bit 9 the second stereo edge choice and bit 29 a given audio rate in place
    // of a decimation. The two bits from bit 24 hold the playback length, where 2 means all.
    const uint32_t mode = cfg->dwSettings[0];
    EXPECT_TRUE(mode & (1u << 20));
    EXPECT_TRUE(mode & (1u << 9));
    EXPECT_TRUE(mode & (1u << 29));
    EXPECT_EQ((mode >> 24) & 3, 2u);
}

// A valid block must survive loading and OK unchanged except for the playback length: 3 matches no
// radio button, so none is checked and OK stores 2.
TEST(PdmDialog, StoredBlockReadsBackAndLengthThreeStoresAll)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1 | 0x10 | 0x40;
    cfg->iChannelMap[0] = 5;
    cfg->iChannelMap[1] = 9;
    // Colours 2 and 4 in the low nibbles, range 2 to 3 from bits 12 and 16, the second mono edge
    // at 0x100, length 3 from bit 24, display full scale at bit 27 and the bit-stream view at bit
    // 30. Bit 26 stays clear, so auto-detect is off and the clock rate can be edited.
    cfg->dwSettings[0] = 0x42 | 2u << 12 | 3u << 16 | 0x100 | 3u << 24 | 1u << 27 | 1u << 30;
    cfg->dwSettings[1] = 1000u | 96u << 16 | 7u << 24;
    PDMDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channels()->Value(0), 5);
    EXPECT_EQ(dialog.Channels()->Value(1), 9);
    EXPECT_EQ(dialog.Range()->FromIndex(), 2u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 3u);
    EXPECT_EQ(dialog.MonoEdge()->currentIndex(), 1);
    EXPECT_EQ(dialog.ClockRate()->value(), 1000);
    EXPECT_TRUE(dialog.ClockRate()->isEnabled());
    EXPECT_EQ(dialog.AudioRate()->value(), 96);
    EXPECT_EQ(dialog.Decimation()->currentText(), "x192");
    EXPECT_TRUE(dialog.BitStream()->isChecked());
    EXPECT_TRUE(dialog.DisplayFullScale()->isChecked());
    EXPECT_TRUE(dialog.Waveform()->isChecked());
    EXPECT_TRUE(dialog.SaveWav()->isChecked());
    EXPECT_FALSE(dialog.Playback()->isChecked());
    EXPECT_FALSE(dialog.PlayAll()->isEnabled());
    for (QRadioButton *r : {dialog.PlayAll(), dialog.PlayFive(), dialog.PlayThree()})
        EXPECT_FALSE(r->isChecked());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwSettings[0], 0x42u | 2u << 12 | 3u << 16 | 0x100 | 2u << 24 | 1u << 27 | 1u << 30);
    EXPECT_EQ(cfg->dwSettings[1], 1000u | 96u << 16 | 7u << 24);
    EXPECT_EQ(cfg->wDecoderFlags, 1 | 0x10 | 0x40);
    EXPECT_TRUE(cfg->dwFlags & 0x8000);
}

// The flags start with 0x10 for the waveform and 0x40 for saving, yet OK keeps only the valid bit
// and 0x20: an option the host hides is stored as off and does not keep its old value.
TEST(PdmDialog, HiddenDisplayOptionsAreStoredClearedAndChannelLabelsUseLetters)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 64;
    cfg->wDecoderFlags = 1 | 0x10 | 0x20 | 0x40;
    cfg->dwSettings[0] = 0x5000031;
    cfg->dwSettings[1] = 0x4C012C0;
    cfg->iChannelMap[0] = 3;
    // Each letter covers 32 channels: 40 - 32 = 8 gives B8, while 3 stays in the first block as
    // A3.
    cfg->iChannelMap[1] = 40;
    cfg->dwFlags = 0x2000 | 0x1000;
    PDMDlg dialog(cfg.get());
    // isVisible is false for the children of a dialog that has not been shown, so the two checks
    // below mean something only after this call.
    dialog.show();
    EXPECT_FALSE(dialog.Waveform()->isVisible());
    EXPECT_FALSE(dialog.SaveWav()->isVisible());
    EXPECT_EQ(dialog.Channels()->Label(0)->text(), " A3");
    EXPECT_EQ(dialog.Channels()->Label(1)->text(), " B8");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->wDecoderFlags, 1 | 0x20);
}

TEST(PdmDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[0] = 0x31;
    cfg->dwSettings[1] = 0xC012C0;
    // The valid bit is set, so the constructor has no defaults to write and the snapshot can be
    // taken before it runs.
    const _PLUGINCFG before = *cfg;
    PDMDlg dialog(cfg.get());
    dialog.show();
    // Changes a control first, so that a dialog storing its state on Cancel would alter the mode
    // word and fail the comparison.
    QTest::mouseClick(dialog.Stereo(), Qt::LeftButton);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}
