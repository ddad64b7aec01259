// The BSS settings dialog over a host block under offscreen: a fresh block opens with the
// defaults, OK writes exactly the dialog's words (the whole block compared), Default changes only
// the controls, Cancel and both ways of closing write only the result word, and the channel label
// follows the spin.
#include "plugins/dec_bss/BSSDlg.h"
#include "plugins/dec_bss/BssSettings.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/SectionPictureCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Drives the settings dialog with simulated key presses and clicks and checks which words of the
// host's config block it changes. The dialog works on a pointer to the test's own block, so both
// see the same memory. The tests that press a button or close the window compare the block's raw
// bytes with a second block, copied beforehand and edited to the expected result, so a stray write
// to some other word shows up too. That copy has to be taken before the closing action. The last
// test calls WriteDefaults without a dialog.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    // Clears the padding along with the fields, because the comparisons look at raw bytes and not
    // at members.
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 16;
    return cfg;
}

// The block as bytes, to compare a whole block before and after.
std::vector<uint8_t> bytes(const _PLUGINCFG &cfg)
{
    const auto *p = reinterpret_cast<const uint8_t *>(&cfg);
    return std::vector<uint8_t>(p, p + sizeof cfg);
}

} // namespace

TEST(BssDialog, AFreshBlockOpensWithTheDefaultsAndOkStoresThem)
{
    // Bit 0 of wDecoderFlags marks a block that holds stored settings. Here it is clear, so the
    // dialog shows its defaults instead of reading the junk, and OK turns the flag word into 1.
    auto cfg = block();
    cfg->dwSettings[1] = 0xFFFFFF00; // high bits OK must clear
    cfg->wDecoderFlags = 0xFFFE;     // every bit but 0: not a stored block
    auto want = block();
    std::memcpy(want.get(), cfg.get(), sizeof *cfg);
    BSSDlg dialog(cfg.get());
    ExpectSectionPicturesAtTitles(dialog, {"Channel", "Color", "Range"});
    EXPECT_EQ(dialog.windowTitle(), "BSS Settings");
    EXPECT_TRUE(dialog.Detail()->isChecked());
    EXPECT_EQ(dialog.TimeScale()->currentText(), "0");
    EXPECT_EQ(dialog.Chip()->currentText(), "ST L9910");
    EXPECT_EQ(dialog.Chip()->count(), 1);
    EXPECT_EQ(dialog.ChannelLabel()->text(), " CH 0");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(dialog.Colours()->Index(k), Bss::kDefaultColours[k]) << k;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    want->wDecoderFlags = 1;
    // From the low end the nibbles are the colours 1, 4, 3, 5, 6 and 2 for direction, address,
    // register, read, write and data. The 2 above them is bit 25, the detail report; bit 24, the
    // time scale, is clear.
    want->dwSettings[0] = 0x02265341;
    want->dwSettings[1] = 0;
    want->dwSettings[2] = 0;
    want->iChannelMap[0] = 0;
    want->iDlgResult = 1;
    EXPECT_EQ(bytes(*cfg), bytes(*want));
}

TEST(BssDialog, OkWritesTheChosenWordsOnly)
{
    auto cfg = block();
    Bss::WriteDefaults(cfg.get());
    cfg->dwSettings[3] = 0x12345678; // words the dialog does not own stay
    cfg->dwFlags = 0x100;
    BSSDlg dialog(cfg.get());
    dialog.show();
    // Two steps up from 0 give the value 2, which the label shows as DSO 3 and the block stores as
    // 2.
    QTest::keyClick(dialog.Channel(), Qt::Key_Up);
    QTest::keyClick(dialog.Channel(), Qt::Key_Up);
    EXPECT_EQ(dialog.ChannelLabel()->text(), "DSO 3") << "the spin's own label has no leading blank";
    dialog.Detail()->setChecked(false);
    dialog.TimeScale()->setCurrentIndex(1);
    dialog.Colours()->SetIndex(5, 15);
    dialog.Range()->From()->setCurrentIndex(6);
    dialog.Range()->To()->setCurrentIndex(1);
    // Copied after the edits, so the comparison at the end isolates what the OK click writes.
    auto want = block();
    std::memcpy(want.get(), cfg.get(), sizeof *cfg);
    dialog.grab().save(QDir::temp().filePath(QStringLiteral("bss_settings.png")));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    want->iChannelMap[0] = 2;
    // Against the default 0x02265341 the data nibble goes from 2 to F (colour 15), bit 24 is set
    // by time scale index 1, and bit 25 is cleared by the unchecked detail box.
    want->dwSettings[0] = 0x01F65341;
    // The From index sits in the low nibble and the To index in the next one: 6 | 1 << 4 = 0x16.
    want->dwSettings[1] = 0x16;
    want->iDlgResult = 1;
    EXPECT_EQ(bytes(*cfg), bytes(*want));
}

TEST(BssDialog, AStoredBlockOpensAsStoredAndDefaultThenCancelChangesNothing)
{
    auto cfg = block();
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 9;
    // Direction colour 15, data colour 14, time scale on and detail off: each differs from its
    // default, so a dialog that ignored the stored word would fail below.
    cfg->dwSettings[0] = 0x0F | 0xE << 20 | 1u << 24;
    cfg->dwSettings[1] = 0x25;
    BSSDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channel()->value(), 9);
    EXPECT_EQ(dialog.ChannelLabel()->text(), " CH 9");
    EXPECT_EQ(dialog.Colours()->Index(0), 15);
    EXPECT_EQ(dialog.Colours()->Index(5), 14);
    EXPECT_FALSE(dialog.Detail()->isChecked());
    EXPECT_EQ(dialog.TimeScale()->currentIndex(), 1);
    EXPECT_EQ(dialog.Range()->FromIndex(), 5u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 2u);
    const std::vector<uint8_t> before = bytes(*cfg);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Channel()->value(), 0);
    EXPECT_TRUE(dialog.Detail()->isChecked());
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(bytes(*cfg), before) << "Default writes nothing before OK";
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    std::vector<uint8_t> want = before;
    auto expect = block();
    std::memcpy(expect.get(), before.data(), sizeof *expect);
    expect->iDlgResult = 2;
    EXPECT_EQ(bytes(*cfg), bytes(*expect));
}

TEST(BssDialog, TheCloseBoxAndTheSystemCloseWriteOnlyTheResult)
{
    for (int way = 0; way < 3; ++way) {
        auto cfg = block();
        Bss::WriteDefaults(cfg.get());
        // WriteDefaults leaves the OK result 1 here. With the word cleared first, the expected 2
        // can only come from the closing.
        cfg->iDlgResult = 0;
        auto expect = block();
        std::memcpy(expect.get(), cfg.get(), sizeof *cfg);
        expect->iDlgResult = 2;
        BSSDlg dialog(cfg.get());
        dialog.show();
        // An unsaved edit: if closing stored it, bit 25 would drop out and the comparison would
        // fail.
        dialog.Detail()->setChecked(false);
        if (way == 0) {
            dialog.close(); // the close box
        } else if (way == 1) {
            QCloseEvent close; // the window manager's close
            QApplication::sendEvent(&dialog, &close);
        } else {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
        EXPECT_EQ(bytes(*cfg), bytes(*expect)) << way;
    }
}

TEST(BssDialog, DefaultSettingsWritesTheDefaults)
{
    auto cfg = block();
    // A leftover range, to show that the defaults replace this word and are not merged into it.
    cfg->dwSettings[1] = 0x77;
    Bss::WriteDefaults(cfg.get());
    EXPECT_EQ(cfg->wDecoderFlags, 1);
    EXPECT_EQ(cfg->dwSettings[0], 0x02265341u);
    EXPECT_EQ(cfg->dwSettings[1], 0u);
    EXPECT_EQ(cfg->dwSettings[2], 0u);
    EXPECT_EQ(cfg->dwInputCount, 1u);
    EXPECT_EQ(cfg->iDlgResult, 1);
}
