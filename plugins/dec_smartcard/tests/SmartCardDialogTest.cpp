// The settings dialog in the test process, driven as the user drives it: what opening shows, the
// exact words OK stores, and that Cancel stores only the result word.
#include "plugins/dec_smartcard/SmartCardDlg.h"
#include "plugins/dec_smartcard/SmartCardSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/FreshBlock.h"
#include "testing/SectionPictureCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Starts from the plug-in's defaults and clears the result word, so that a 1 or 2 found there
// later can only have been stored by the dialog under test.
std::unique_ptr<_PLUGINCFG> defaultsBlock()
{
    auto cfg = FreshBlock();
    SmartCard::WriteDefaults(cfg.get());
    cfg->iDlgResult = 0;
    return cfg;
}

// Shows the window first when it is hidden, then presses near the left edge at half height. A
// check box reacts only over its indicator and label, so the centre of a wide one could miss. The
// x is 6, or half the width for a widget narrower than 12 pixels.
void click(QWidget *w)
{
    if (!w->window()->isVisible())
        w->window()->show();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(6, w->width() / 2), w->height() / 2));
}

// Types into the baud box as a user does: its text selected first.
void typeBaud(SmartCardDlg &dialog, const char *text)
{
    // QComboBox gives a line edit only while it is editable. Key clicks, unlike setText, pass
    // through the box's input filter, which the "12a5" case depends on.
    QLineEdit *edit = dialog.BaudRate()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(SmartCardDialog, OpensOnTheStoredSettings)
{
    auto cfg = defaultsBlock();
    // The assignment replaces the whole word, so the CLK bit is off and its channel box must open
    // disabled. The baud rate sits in the low bits and the Init State in the top four, where 9 is
    // the entry "APDU.CLA".
    SmartCard::Word(cfg.get(), 2) = 9600 | SmartCard::kRstUsed | SmartCard::kInvertBits | 9u << 28;
    // From is bits 20 to 23 (3), To is bits 16 to 19 (4), and the low 16 bits hold the timeout in
    // etu (10).
    SmartCard::Word(cfg.get(), 0) = 0x06340000 | 10;
    SmartCard::LineChannel(cfg.get(), SmartCard::kData) = 5;
    SmartCardDlg dialog(cfg.get());
    EXPECT_EQ(dialog.windowTitle(), "SmartCard Settings");
    EXPECT_EQ(dialog.BaudRate()->currentText(), "9600");
    EXPECT_EQ(dialog.InitState()->currentText(), "APDU.CLA");
    EXPECT_EQ(dialog.Timeout()->text(), "10");
    // The time shown is the etu count divided by 9600: 10 / 9600 s = 1.04 ms.
    EXPECT_EQ(dialog.TimeoutText()->text(), "= 1.04 ms  @ 3.58 MHz");
    EXPECT_FALSE(dialog.Clk()->isChecked());
    EXPECT_TRUE(dialog.Rst()->isChecked());
    EXPECT_FALSE(dialog.ChannelSpin(SmartCard::kClk)->isEnabled());
    EXPECT_TRUE(dialog.ChannelSpin(SmartCard::kRst)->isEnabled());
    EXPECT_EQ(dialog.ChannelSpin(SmartCard::kData)->value(), 5);
    EXPECT_TRUE(dialog.InvertBits()->isChecked());
    EXPECT_EQ(dialog.From()->currentIndex(), 3);
    EXPECT_EQ(dialog.To()->currentIndex(), 4);
    EXPECT_EQ(dialog.ChannelSpin(SmartCard::kData)->maximum(), 15);
}

// One way of filling the baud box, with the text it must then show and the number OK must store.
// The two differ for AUTO, stored as 0, and for a rate too big for its field.
struct BaudCase {
    const char *name;
    const char *typed; // null: "AUTO" chosen
    const char *shown;
    uint32_t stored;
};

class SmartCardBaudTest : public ::testing::TestWithParam<BaudCase>
{
};

TEST_P(SmartCardBaudTest, BaudBoxStores)
{
    const BaudCase c = GetParam();
    auto cfg = defaultsBlock();
    // A rate other than 0 is stored first, so the AUTO case proves that OK clears the field
    // instead of finding it already 0.
    SmartCard::Word(cfg.get(), 2) |= 4800;
    SmartCardDlg dialog(cfg.get());
    dialog.show();
    if (c.typed)
        typeBaud(dialog, c.typed);
    else
        dialog.BaudRate()->setCurrentIndex(0);
    EXPECT_EQ(dialog.BaudRate()->currentText(), c.shown);
    click(dialog.OkButton());
    // The field has 20 bits: 2000000 stays visible in the box but is stored as the largest value
    // that fits, 2^20 - 1 = 1048575.
    EXPECT_EQ(SmartCard::Baud(cfg.get()), c.stored);
    EXPECT_EQ(cfg->iDlgResult, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmartCardBaudTest,
                         ::testing::Values(BaudCase{"digits_kept", "12a5", "125", 125},
                                           BaudCase{"auto", nullptr, "AUTO", 0},
                                           BaudCase{"above_the_field", "2000000", "2000000", 1048575},
                                           BaudCase{"listed", "9600", "9600", 9600}),
                         [](const ::testing::TestParamInfo<BaudCase> &i) { return std::string(i.param.name); });

TEST(SmartCardDialog, TimeoutTextFollowsTheEdit)
{
    auto cfg = defaultsBlock();
    SmartCardDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.TimeoutText()->text(), "= 1.000 s  @ 3.58 MHz");
    // Each entry replaces the one before it. 99999 is cut to the 16-bit limit 65535, which gives
    // 65535 / 9600 = 6.827 s. The "x" has to stay last, because the OK check after the loop needs
    // a box without a number.
    const struct {
        const char *typed, *edit, *text;
    } cases[] = {{"0", "0", "(disabled)"}, {"10", "10", "= 1.04 ms  @ 3.58 MHz"},
                 {"99999", "65535", "= 6.827 s  @ 3.58 MHz"}, {"x", "x", "(disabled)"}};
    for (const auto &c : cases) {
        dialog.Timeout()->selectAll();
        QTest::keyClicks(dialog.Timeout(), c.typed);
        EXPECT_EQ(dialog.Timeout()->text(), c.edit) << c.typed;
        EXPECT_EQ(dialog.TimeoutText()->text(), c.text) << c.typed;
    }
    // Not a number on OK: 9600.
    click(dialog.OkButton());
    EXPECT_EQ(SmartCard::Timeout(cfg.get()), 9600u);
}

TEST(SmartCardDialog, OkWritesEveryWord)
{
    auto cfg = defaultsBlock();
    SmartCardDlg dialog(cfg.get());
    dialog.show();
    click(dialog.Clk()); // CLK off, RST stays on
    EXPECT_FALSE(dialog.ChannelSpin(SmartCard::kClk)->isEnabled());
    dialog.ChannelSpin(SmartCard::kData)->setValue(4);
    dialog.ChannelSpin(SmartCard::kRst)->setValue(7);
    dialog.InitState()->setCurrentIndex(14);
    click(dialog.MsbFirst());
    dialog.From()->setCurrentIndex(2);
    dialog.To()->setCurrentIndex(3);
    dialog.Timeout()->selectAll();
    QTest::keyClicks(dialog.Timeout(), "1234");
    // A colour takes one hex digit of setting word 1. Index 1 is the second digit from the top, so
    // 9 turns the default 0x15B1E000 into 0x19B1E000.
    dialog.Colours()->SetIndex(1, 9);
    click(dialog.OkButton());
    EXPECT_EQ(cfg->wDecoderFlags, 0x2080);
    // Only the lines in use enter the map, packed from entry 0: DATA on 4, RST on 7, then -1 for
    // the missing third. The input count is 2 to match.
    EXPECT_EQ(cfg->iChannelMap[0], 4);
    EXPECT_EQ(cfg->iChannelMap[1], 7);
    EXPECT_EQ(cfg->iChannelMap[2], -1);
    EXPECT_EQ(cfg->dwInputCount, 2u);
    // Switching CLK off removes it from the map but leaves its own channel setting at 0.
    EXPECT_EQ(SmartCard::LineChannel(cfg.get(), SmartCard::kClk), 0);
    EXPECT_EQ(SmartCard::LineChannel(cfg.get(), SmartCard::kData), 4);
    EXPECT_EQ(SmartCard::LineChannel(cfg.get(), SmartCard::kRst), 7);
    // From 2, To 3 and the timeout 1234 (0x4D2) fill separate bit fields, so the sum is
    // 0x062304D2.
    EXPECT_EQ(cfg->dwSettings[0], 0x06000000u + 2 * 0x100000 + 3 * 0x10000 + 1234);
    EXPECT_EQ(cfg->dwSettings[1], 0x19B1E000u);
    // No CLK bit and a baud field of 0 (AUTO). The Init State is stored as its index in the list,
    // 14.
    EXPECT_EQ(cfg->dwSettings[2], SmartCard::kMsbFirst | SmartCard::kRstUsed | 14u << 28);
    EXPECT_EQ(cfg->iDlgResult, 1);
}

TEST(SmartCardDialog, CancelChangesOnlyTheResultWord)
{
    auto cfg = defaultsBlock();
    SmartCardDlg dialog(cfg.get());
    dialog.show();
    // The copy is taken before any edit. After Cancel the whole block is compared with it byte by
    // byte, so an edit written early, before OK, would fail here.
    const auto before = std::make_unique<_PLUGINCFG>(*cfg);
    click(dialog.Clk());
    typeBaud(dialog, "4800");
    dialog.Timeout()->setText("5");
    click(dialog.CancelButton());
    EXPECT_EQ(cfg->iDlgResult, 2);
    before->iDlgResult = 2;
    EXPECT_EQ(std::memcmp(before.get(), cfg.get(), sizeof(_PLUGINCFG)), 0);
}

TEST(SmartCardDialog, DefaultButtonAndAFreshBlock)
{
    auto cfg = FreshBlock(); // version 0: the controls take the defaults
    SmartCardDlg dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(dialog.Clk()->isChecked());
    EXPECT_TRUE(dialog.Rst()->isChecked());
    EXPECT_EQ(dialog.BaudRate()->currentText(), "AUTO");
    EXPECT_EQ(dialog.Timeout()->text(), "9600");
    click(dialog.OkButton());
    // 0x2580 is the timeout of 9600, with From and To both at 0.
    EXPECT_EQ(cfg->dwSettings[0], 0x06002580u);
    EXPECT_EQ(cfg->dwSettings[1], 0x15B1E000u);
    EXPECT_EQ(cfg->dwSettings[2], 0x09000000u);
    EXPECT_EQ(cfg->dwInputCount, 3u);

    auto other = defaultsBlock();
    // Assigning the word also drops the CLK and RST bits, so the Default button has to tick CLK
    // again as well as clear the inversion and the baud rate.
    SmartCard::Word(other.get(), 2) = 300 | SmartCard::kInvertBits;
    SmartCardDlg second(other.get());
    second.show();
    click(second.DefaultButton());
    EXPECT_TRUE(second.Clk()->isChecked());
    EXPECT_FALSE(second.InvertBits()->isChecked());
    EXPECT_EQ(second.BaudRate()->currentText(), "AUTO");
    // Grabbed for a look (JX_GRAB_DIR names the folder).
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
        second.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath("smartcard_settings.png"));
}

TEST(SmartCardDialog, EachSectionShowsItsPictureUnderItsTitle)
{
    auto cfg = defaultsBlock();
    SmartCardDlg dialog(cfg.get());
    ExpectSectionPicturesAtTitles(dialog, {"Parameter", "Color", "Range"});
}
