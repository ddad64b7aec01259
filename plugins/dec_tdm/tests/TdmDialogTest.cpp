// The TDM settings dialog in the test process, driven with QTest: the dialog defaults a fresh
// block opens on and the exact words OK writes, slot widths raised to the audio width, nine
// channels clearing the waveform and full-scale bits, a stored playback length, a host that
// hides the WAV and waveform options, the enable rules, and Cancel writing only the result word.
// Also the WAVE images' sample walk, which the plug-in's objects hold.
#include "plugins/dec_tdm/CTDMDlg.h"
#include "plugins/dec_tdm/VoTDM.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Folder for the dialog's screenshot. mkpath also succeeds when the folder exists, so repeated
// runs share it.
QDir grabs()
{
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    return out;
}

// The expected block starts as a copy taken before the dialog exists, and just the fields OK
// should write are changed in it. Comparing the blocks whole therefore also catches a write to
// some other field.
TEST(TdmDialog, FreshBlockOpensOnTheDialogDefaultsAndOkWritesExactlyTheirWords)
{
    auto cfg = FreshBlock();
    const _PLUGINCFG before = *cfg;
    CTDMDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "TDM Settings");
    EXPECT_EQ(dialog.Mode()->currentText(), "Slot Width Mode");
    EXPECT_EQ(dialog.SlotBits()->text(), " 8 Bits");
    EXPECT_EQ(dialog.AudioBits()->text(), " 8 Bits");
    EXPECT_EQ(dialog.ChannelCount()->currentText(), "2");
    EXPECT_EQ(dialog.LatchEdge()->currentText(), "Falling");
    EXPECT_EQ(dialog.StartPulse()->currentText(), "High");
    EXPECT_TRUE(dialog.LengthAll()->isChecked());
    EXPECT_FALSE(dialog.LengthAll()->isEnabled()) << "playback is off";
    EXPECT_EQ(dialog.DataOffset()->value(), 0);
    EXPECT_EQ(dialog.SlotBits()->singleStep(), 8);
    EXPECT_EQ(dialog.DataOffset()->maximum(), 15);
    dialog.grab().save(grabs().filePath("tdm_settings.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 0;
    expected.iChannelMap[1] = 1;
    expected.iChannelMap[2] = 2;
    // 0x1008 is a slot width of 8 in the low byte, mode 0, and 1 in bits 12 to 15 for two
    // channels.
    expected.dwSettings[0] = 0x1008;
    expected.dwSettings[1] = 8u << 24;
    expected.dwSettings[2] = 0x10000000;
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    // memcmp tells just that the blocks differ; this check prints the first settings word when it
    // is wrong.
    EXPECT_EQ(cfg->dwSettings[0], 0x1008u);
}

// Moves the controls off their defaults and reads the result back as packed words. The slot width
// is set to 8 before the audio width goes to 16, so the stored slot width has to be raised.
TEST(TdmDialog, SlotWidthIsRaisedToTheAudioWidthAndEveryOptionHasItsBit)
{
    auto cfg = FreshBlock();
    CTDMDlg dialog(cfg.get());
    dialog.show();
    dialog.SlotBits()->setValue(8);
    dialog.AudioBits()->setValue(16);
    dialog.Mode()->setCurrentIndex(3);
    dialog.ChannelCount()->setCurrentIndex(3);
    dialog.DataOffset()->setValue(5);
    dialog.LatchEdge()->setCurrentIndex(1);
    dialog.StartPulse()->setCurrentIndex(0);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(3);
    for (QCheckBox *box : {dialog.LsbFirst(), dialog.Waveform(), dialog.FullScale(), dialog.SaveCsv(), dialog.SaveWav(),
                           dialog.AlignRate(), dialog.Playback()})
        box->click();
    // Switching playback on has to come first: a click on a disabled button does nothing.
    EXPECT_TRUE(dialog.Length3()->isEnabled());
    dialog.Length3()->click();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // From the top digit down: offset 5, range end 3, range start 02, channel index 3 (four
    // channels), mode 3, and slot width 0x10, raised from 8 to 16.
    EXPECT_EQ(cfg->dwSettings[0], 0x53023310u);
    EXPECT_EQ(cfg->dwSettings[1], 16u << 24);
    // 0x10000000, which the fresh block stores, is absent because the start pulse was moved off
    // High. 0x02000000 is the third playback length.
    EXPECT_EQ(cfg->dwSettings[2], 0x80000000u | 0x40000000u | 0x20000000u | 0x02000000u | 0x00800000u | 0x00400000u);
    EXPECT_EQ(cfg->wDecoderFlags, 1 | 2 | 4 | 8);
    EXPECT_TRUE(cfg->dwFlags & 0x8000);
    EXPECT_EQ(cfg->iDlgResult, 1);
}

// Both boxes are ticked while the dialog still has two channels, and the count is raised
// afterwards. A tick left over from before must not reach the stored words, and the 0x8000 flag
// already in the block must be cleared as well.
TEST(TdmDialog, NineChannelsStoreNeitherWaveformNorFullScale)
{
    auto cfg = FreshBlock();
    cfg->dwFlags = 0x8000;
    CTDMDlg dialog(cfg.get());
    dialog.show();
    dialog.Waveform()->click();
    dialog.FullScale()->click();
    dialog.ChannelCount()->setCurrentIndex(8);
    EXPECT_FALSE(dialog.Waveform()->isEnabled());
    EXPECT_FALSE(dialog.FullScale()->isEnabled());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // The channel count is stored less one, so nine channels read as 8.
    EXPECT_EQ((cfg->dwSettings[0] >> 12) & 0xF, 8u);
    EXPECT_EQ(cfg->wDecoderFlags & 4, 0);
    EXPECT_EQ(cfg->dwSettings[2] & 0x80000000u, 0u);
    EXPECT_EQ(cfg->dwFlags & 0x8000, 0u);
}

// Flag 2 opens the dialog with playback on, which is why the length buttons are enabled here,
// unlike on a fresh block.
TEST(TdmDialog, StoredSettingsOpenAsTheyWereSaved)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1 | 2;
    cfg->iChannelMap[0] = 5;
    cfg->iChannelMap[1] = 6;
    cfg->iChannelMap[2] = 7;
    cfg->dwSettings[0] = 0x20004618; // N 2, mode 6, 5 channels, S 24
    cfg->dwSettings[1] = 40u << 24;  // A out of range: shows 16
    cfg->dwSettings[2] = 0x10000000u | 2u << 24;
    CTDMDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channels()->Value(0), 5);
    EXPECT_EQ(dialog.Channels()->Value(2), 7);
    EXPECT_EQ(dialog.Mode()->currentText(), "I2S Mode(Right Align)");
    EXPECT_EQ(dialog.SlotBits()->value(), 24);
    EXPECT_EQ(dialog.AudioBits()->value(), 16);
    EXPECT_EQ(dialog.ChannelCount()->currentText(), "5");
    EXPECT_EQ(dialog.DataOffset()->value(), 2);
    EXPECT_TRUE(dialog.Playback()->isChecked());
    EXPECT_TRUE(dialog.Length3()->isChecked());
    EXPECT_TRUE(dialog.Length3()->isEnabled());
    EXPECT_TRUE(dialog.DataOffset()->isEnabled());
    dialog.Mode()->setCurrentIndex(4);
    EXPECT_FALSE(dialog.DataOffset()->isEnabled()) << "I2S standard has no data offset";
}

// The block arrives with the waveform (4) and WAV (8) flags set. Hiding their boxes is not enough:
// OK must also drop both flags and leave 1 alone.
TEST(TdmDialog, HostFlagThirteenHidesAndClearsWavAndWaveform)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1 | 4 | 8;
    cfg->dwSettings[0] = 4112;
    cfg->dwSettings[1] = 16u << 24;
    cfg->dwSettings[2] = 0x10000000;
    cfg->dwFlags = 0x2000;
    CTDMDlg dialog(cfg.get());
    dialog.show();
    // isVisible is false for any child of a dialog that is not shown, so these checks mean
    // something only after show().
    EXPECT_FALSE(dialog.SaveWav()->isVisible());
    EXPECT_FALSE(dialog.Waveform()->isVisible());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->wDecoderFlags, 1);
    EXPECT_EQ(cfg->dwFlags & 0x8000, 0u);
}

TEST(TdmDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    CTDMDlg dialog(cfg.get());
    dialog.show();
    dialog.Mode()->setCurrentIndex(2);
    dialog.Playback()->click();
    // Copied after the edits and just before the click, so the comparison covers what Cancel
    // itself writes.
    _PLUGINCFG expected = *cfg;
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

// The walk that fills the WAVE images.
std::vector<uint32_t> pairs(const std::vector<std::pair<int, uint32_t>> &slotValues, uint32_t flags = 0)
{
    // Each slot becomes a header and a value: {2, 7} gives 0x00010210 and 7, with the slot number
    // in bits 8 to 15 and the width 16 in the low byte.
    std::vector<uint32_t> audio;
    for (const auto &sv : slotValues) {
        audio.push_back(0x00010010u | uint32_t(sv.first) << 8 | flags);
        audio.push_back(sv.second);
    }
    return audio;
}

TEST(TdmWaveSamples, AFrameMissingItsLastChannelIsClosedWithZeros)
{
    std::vector<uint32_t> file, play;
    // The second frame stops at slot 2. The next slot 0 reveals the gap, and three zeros are
    // expected between 7 and 9. A play length of 0 leaves the second image empty.
    VoTDM::WaveSamples(pairs({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 5}, {1, 6}, {2, 7}, {0, 9}, {1, 10}, {2, 11}, {3, 12}}),
                       4, 0, &file, &play);
    EXPECT_EQ(file, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 9, 10, 11, 12}));
    EXPECT_TRUE(play.empty());
    // Every frame missing its last slot: each next one pads, the images hold more samples than
    // there are pairs.
    std::vector<std::pair<int, uint32_t>> missing;
    for (uint32_t f = 0; f < 50; ++f)
        for (int s = 0; s < 3; ++s)
            missing.emplace_back(s, f * 10 + uint32_t(s));
    VoTDM::WaveSamples(pairs(missing), 4, 10, &file, &play);
    // 50 frames give 150 samples, and each of the 49 later frame starts adds three zeros. The last
    // frame has no start after it and gets none, so 297 samples result. The vectors are reused, so
    // each call must replace their old contents.
    EXPECT_EQ(file.size(), 50u * 3 + 49u * 3);
    EXPECT_EQ(file[3], 0u);
    EXPECT_EQ(file[6], 10u);
    // Incomplete frames are left out.
    VoTDM::WaveSamples(pairs({{0, 1}, {1, 2}}, 1u << 27), 2, 0, &file, &play);
    EXPECT_TRUE(file.empty());
}

// The limit counts frames, not samples: 240000 frames of two channels are 480000 samples for
// playback, while the file image keeps all 500000. The channels carry complementary values, so a
// swapped pair would show.
TEST(TdmWaveSamples, FiveSecondsAt48000AreTheFirst240000Frames)
{
    std::vector<std::pair<int, uint32_t>> sv;
    for (uint32_t f = 0; f < 250000; ++f) {
        sv.emplace_back(0, f & 0xFFFF);
        sv.emplace_back(1, ~f & 0xFFFF);
    }
    std::vector<uint32_t> file, play;
    VoTDM::WaveSamples(pairs(sv), 2, 5 * 48000, &file, &play);
    EXPECT_EQ(file.size(), 500000u);
    ASSERT_EQ(play.size(), 480000u);
    // Index 479998 is slot 0 of frame 239999, the last one inside the limit, with the value 43391.
    EXPECT_EQ(play[479998], (240000u - 1) & 0xFFFF);
}

} // namespace
