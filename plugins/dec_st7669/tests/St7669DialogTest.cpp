// The ST7669 settings dialog over a host block: the rows each type enables, what OK writes by
// type, "Default", Cancel and a block of another size.
#include "plugins/dec_st7669/CST7669Dlg.h"
#include "plugins/dec_st7669/St7669Settings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/SectionPictureCheck.h"

#include <QComboBox>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The size and the channel count are filled in and the rest stays zero, so another nonzero value
// found later was written by the dialog, the defaults or the test itself.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    return cfg;
}

} // namespace

TEST(St7669Dialog, OkWritesTheChannelsOfTheType)
{
    struct Row {
        int type;
        uint32_t inputs;
        int slot3, slot4;   // channels expected in slots 3 and 4 (-1: left alone)
        bool a0, lcd;       // rows enabled
    };
    // The rows a type enables fill slots 3 and 4 in order, kLcdSi first: type 0 puts A0 (7) in
    // slot 3, while type 1 puts kLcdSi (9) there and moves A0 to slot 4.
    const Row rows[] = {{0, 4, 7, -1, true, false}, {1, 5, 9, 7, true, true}, {2, 3, -1, -1, false, false},
                        {3, 4, 9, -1, false, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        auto cfg = block();
        // Zero is a valid channel, so -1 marks both slots: one that OK skips still reads -1.
        cfg->iChannelMap[3] = cfg->iChannelMap[4] = -1;
        CST7669Dlg dialog(cfg.get());
        ExpectSectionPicturesAtTitles(dialog, {"Parameter", "Color", "Range"});
        dialog.Type()->setCurrentIndex(row.type);
        EXPECT_EQ(dialog.Channels()->Spin(CST7669Dlg::kA0)->isEnabled(), row.a0);
        EXPECT_EQ(dialog.Channels()->Spin(CST7669Dlg::kLcdSi)->isEnabled(), row.lcd);
        // Both rows get a value whatever the type, so type 2 shows that a disabled row's channel
        // stays out of the block.
        dialog.Channels()->SetValue(CST7669Dlg::kA0, 7);
        dialog.Channels()->SetValue(CST7669Dlg::kLcdSi, 9);
        dialog.accept();
        EXPECT_EQ(cfg->wDecoderFlags, St7669::kByDialog);
        EXPECT_EQ(cfg->dwInputCount, row.inputs);
        // The type sits from bit 8 up: type 3 gives 0x300.
        EXPECT_EQ(cfg->dwSettings[0], uint32_t(row.type) << 8);
        EXPECT_EQ(cfg->dwSettings[1], 0x5364u);
        EXPECT_EQ(cfg->iChannelMap[3], row.slot3);
        EXPECT_EQ(cfg->iChannelMap[4], row.slot4);
        EXPECT_EQ(cfg->iDlgResult, 1);
    }
}

TEST(St7669Dialog, DefaultsCancelAndAnotherBlockSize)
{
    auto cfg = block();
    St7669::WriteDefaults(cfg.get());
    EXPECT_EQ(cfg->dwInputCount, 3u);
    EXPECT_EQ(cfg->dwSettings[1], 0x5364u);
    EXPECT_EQ(cfg->wDecoderFlags, 0);
    cfg->wDecoderFlags = St7669::kByDialog;
    cfg->dwSettings[0] = 1u << 8;
    // With type 1 in the block, the dialog must read slot 3 as kLcdSi and slot 4 as kA0, the
    // reverse of what OK writes.
    cfg->iChannelMap[3] = 6;
    cfg->iChannelMap[4] = 8;
    {
        CST7669Dlg dialog(cfg.get());
        EXPECT_EQ(dialog.Type()->currentIndex(), 1);
        EXPECT_EQ(dialog.Channels()->Value(CST7669Dlg::kLcdSi), 6);
        EXPECT_EQ(dialog.Channels()->Value(CST7669Dlg::kA0), 8);
        dialog.OnDefault();
        EXPECT_EQ(dialog.Type()->currentIndex(), 0);
        EXPECT_EQ(dialog.Channels()->Value(CST7669Dlg::kA0), 3);
        dialog.reject();
    }
    EXPECT_EQ(cfg->iDlgResult, 2);
    EXPECT_EQ(cfg->dwSettings[0], 1u << 8) << "Cancel leaves the block";

    auto other = block();
    other->dwSize = 1000;
    other->iDlgResult = 7;
    // Set up before the dialog, since the refusal box is shown from the dialog's constructor.
    ScriptedModalDialogs boxes;
    CST7669Dlg refused(other.get());
    // An ASSERT, because the next check indexes the list.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Plugin Version Incompatible!");
}
