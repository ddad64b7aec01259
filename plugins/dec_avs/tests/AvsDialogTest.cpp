// The AVSBus settings dialog in the test process under offscreen Qt: "2.0" sets bits 8-10 to 3,
// bit 11 and bit 24; a block without the valid mark opens with the dialog's defaults; a stored
// block reads back; Cancel touches only the result word; a grab.
#include "plugins/dec_avs/AVSDlg.h"
#include "plugins/dec_avs/AVSSettings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

TEST(AvsDialog, VersionTwoSetsItsBits)
{
    auto cfg = FreshBlock();
    AVS::WriteDefaults(cfg.get());
    AVSDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Version()->currentText(), "1.4");
    // The block holds the defaults, so index 3 is the one thing changed before OK; the version
    // bits found afterwards must come from that choice.
    dialog.Version()->setCurrentIndex(3);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ((cfg->dwSettings[0] >> 8) & 7, 3u);
    EXPECT_TRUE(cfg->dwSettings[0] & (1u << 11));
    EXPECT_TRUE(cfg->dwSettings[0] & (1u << 24));
    // Bit 27 is the valid mark, without which the next dialog would open with its defaults.
    EXPECT_TRUE(cfg->dwSettings[0] & (1u << 27));
    EXPECT_EQ(cfg->wDecoderFlags & 1, 1);
    EXPECT_EQ(AVS::VersionOf(cfg.get()), AVS::kV20);
}

TEST(AvsDialog, DefaultsWordReadsBackAsVersionOneFour)
{
    auto cfg = FreshBlock();
    AVS::WriteDefaults(cfg.get());
    // The default word has neither version bit set, and VersionOf must still answer 1.4 for it.
    EXPECT_EQ(cfg->dwSettings[0] & ((1u << 11) | (1u << 24)), 0u);
    EXPECT_EQ(AVS::VersionOf(cfg.get()), AVS::kV14);
}

TEST(AvsDialog, UnmarkedBlockOpensWithTheDefaults)
{
    auto cfg = FreshBlock();
    cfg->iChannelMap[0] = 7;
    cfg->iChannelMap[1] = 8;
    // Bits 8-11 ask for 2.0 and bit 25 is set, but bit 27 is clear. Were the word accepted, the
    // dialog would show 2.0 and channels 7 and 8 instead of the defaults.
    cfg->dwSettings[0] = 0x02000000u | (3u << 8) | (1u << 11); // no valid mark
    cfg->dwSettings[2] = 0x11111111u;
    AVSDlg dialog(cfg.get());
    EXPECT_EQ(cfg->dwInputCount, 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(dialog.Channels()->Value(k), k);
    EXPECT_EQ(dialog.Line()->currentText(), "MData");
    EXPECT_EQ(dialog.Version()->currentText(), "1.4");
    EXPECT_TRUE(dialog.DetailReport()->isChecked());
    // The default palette index of each colour position; the stored 0x11111111 would have given 1
    // for all eight.
    const int colours[8] = {8, 2, 0, 3, 5, 1, 12, 13};
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(dialog.Colours()->Index(p), colours[p]) << p;
    // Bits 28-31 set make a word invalid too.
    cfg->dwSettings[0] = 0x1E000000u | (1u << 11);
    // The word has bit 27 set, but bit 28 as well, which rules it out. Its version field is 0 with
    // bit 11 set, so 1.4 can only come from the defaults.
    AVSDlg again(cfg.get());
    EXPECT_EQ(again.Version()->currentText(), "1.4");
}

TEST(AvsDialog, StoredBlockReadsBack)
{
    auto cfg = FreshBlock();
    AVS::WriteDefaults(cfg.get());
    cfg->iChannelMap[0] = 4;
    cfg->iChannelMap[1] = 5;
    cfg->iChannelMap[2] = 6;
    // Version index 1, the SData line, the valid mark, From 2 and To 4. Bit 25 is left clear, so
    // the detail box must open unchecked.
    cfg->dwSettings[0] = (1u << 8) | (1u << 11) | (1u << 26) | (1u << 27) | (2u << 16) | (4u << 20);
    // One colour index per four bits, lowest first, so position p holds the value p and a swapped
    // order would show.
    cfg->dwSettings[2] = 0x76543210u;
    AVSDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channels()->Value(2), 6);
    EXPECT_EQ(dialog.Line()->currentText(), "SData");
    EXPECT_EQ(dialog.Version()->currentText(), "1.3.1");
    EXPECT_FALSE(dialog.DetailReport()->isChecked());
    EXPECT_EQ(dialog.Range()->FromIndex(), 2u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 4u);
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(dialog.Colours()->Index(p), p);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // OK without any edit must give back the same words, so reading and writing the block have to
    // mirror each other.
    EXPECT_EQ(cfg->dwSettings[0], (1u << 8) | (1u << 11) | (1u << 26) | (1u << 27) | (2u << 16) | (4u << 20));
    EXPECT_EQ(cfg->dwSettings[2], 0x76543210u);
}

TEST(AvsDialog, CancelChangesOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    AVS::WriteDefaults(cfg.get());
    // Copied before the dialog is built, so a write made by its constructor would be caught as
    // well.
    const _PLUGINCFG before = *cfg;
    AVSDlg dialog(cfg.get());
    dialog.Version()->setCurrentIndex(3);
    dialog.DetailReport()->setChecked(false);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iDlgResult, 2);
    // The result word is put back first, so the comparison of the whole block fails on a change
    // anywhere else.
    cfg->iDlgResult = before.iDlgResult;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(AvsDialog, DefaultButtonAndGrab)
{
    auto cfg = FreshBlock();
    AVS::WriteDefaults(cfg.get());
    // A valid 2.0 word with bit 25 clear differs from the defaults in both version and detail, so
    // the Default button has to change both.
    cfg->dwSettings[0] = (3u << 8) | (1u << 11) | (1u << 24) | (1u << 27);
    AVSDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Version()->currentText(), "2.0");
    EXPECT_EQ(dialog.windowTitle(), "AVS Settings");
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Version()->currentText(), "1.4");
    EXPECT_TRUE(dialog.DetailReport()->isChecked());
    const QString grab = QDir::temp().filePath("avs_dialog.png");
    dialog.show();
    // The picture is not compared with anything; the test asks just that the shown dialog can be
    // grabbed and saved as a file.
    EXPECT_TRUE(dialog.grab().save(grab));
}
