// The LCD1602 settings dialog over a host block: OK writes the words of the chosen interface and
// report, "Default" changes the rows only, Cancel only the result word, and DefaultSettings.
#include "plugins/dec_lcd1602/LCD1602Dlg.h"
#include "plugins/dec_lcd1602/Lcd1602Settings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "testing/SectionPictureCheck.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A zeroed block carries no marks, so a dialog opened on it has to fall back to its defaults. Only
// the size and a count of 16 channels are filled in.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    return cfg;
}

} // namespace

TEST(Lcd1602Dialog, OkWritesTheChosenInterfaceAndReport)
{
    struct Row {
        bool four, merge;
        uint16_t word;
        uint32_t inputs;
    };
    // Interface and report change together here, so the words 0x0F and 0x09 differ by the bits of
    // both choices, 0x06, and the input count drops from 11 to 7 with four lines.
    for (const Row &row : {Row{true, true, 0x0F, 7}, Row{false, false, 0x09, 11}}) {
        auto cfg = block();
        // A flag is set beforehand so that the zero expected after OK proves that the dialog
        // cleared it.
        cfg->dwFlags = 0x400;
        LCD1602Dlg dialog(cfg.get());
        ExpectSectionPicturesAtTitles(dialog, {"Channel", "Color", "Range"});
        EXPECT_TRUE(dialog.Merge()->isChecked()) << "an unmarked block opens with the defaults";
        (row.four ? dialog.FourLines() : dialog.EightLines())->setChecked(true);
        dialog.Merge()->setChecked(row.merge);
        // Row 10 is the eleventh channel, needed for 11 inputs but past the 7 of the four-line
        // interface.
        EXPECT_EQ(dialog.Channels()->Spin(10)->isEnabled(), !row.four);
        dialog.Channels()->SetValue(2, 9);
        dialog.accept();
        EXPECT_EQ(cfg->wDecoderFlags, row.word);
        EXPECT_EQ(cfg->dwInputCount, row.inputs);
        EXPECT_EQ(cfg->dwFlags, 0u);
        EXPECT_EQ(cfg->iChannelMap[2], 9);
        EXPECT_EQ(cfg->dwSettings[1], 0x1ECA8642u);
        EXPECT_EQ(cfg->dwSettings[2], 0x953u);
        EXPECT_EQ(cfg->iDlgResult, 1);
    }
}

TEST(Lcd1602Dialog, DefaultChangesTheRowsAndCancelOnlyTheResult)
{
    auto cfg = block();
    Lcd1602::WriteDefaults(cfg.get());
    EXPECT_EQ(cfg->wDecoderFlags, 0) << "DefaultSettings leaves the decoder word";
    EXPECT_EQ(cfg->dwInputCount, 11u);
    cfg->wDecoderFlags = Lcd1602::kValid | Lcd1602::kFourBit;
    // 5 differs from the default 0, so both the load and the later reset show in the row.
    cfg->iChannelMap[0] = 5;
    LCD1602Dlg dialog(cfg.get());
    EXPECT_TRUE(dialog.FourLines()->isChecked());
    EXPECT_EQ(dialog.Channels()->Value(0), 5);
    dialog.OnDefault();
    EXPECT_EQ(dialog.Channels()->Value(0), 0);
    EXPECT_TRUE(dialog.EightLines()->isChecked());
    EXPECT_EQ(cfg->iChannelMap[0], 5) << "Default writes nothing before OK";
    // The rows differ from the block by now, so anything Cancel wrote back would show in the
    // checks below.
    dialog.reject();
    EXPECT_EQ(cfg->iDlgResult, 2);
    EXPECT_EQ(cfg->iChannelMap[0], 5);
    EXPECT_EQ(cfg->wDecoderFlags, Lcd1602::kValid | Lcd1602::kFourBit);
}
