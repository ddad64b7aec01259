// The settings dialog in the test process: unconfirmed settings open with the defaults, OK stores
// exactly its words (the whole block compared), Cancel only the result word, and a confirmed
// block reopens as stored.
#include "plugins/dec_iolink/IOLinkDlg.h"
#include "plugins/dec_iolink/IOLinkSettings.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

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

// The click lands at most 6 pixels in from the left edge and halfway down. A radio button reacts
// only over its indicator and text, so a click at the centre of a wide one could miss. A window
// not yet on screen is shown first.
void click(QWidget *w)
{
    if (!w->window()->isVisible())
        w->window()->show();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(6, w->width() / 2), w->height() / 2));
}

} // namespace

TEST(IOLinkDialog, UnconfirmedSettingsOpenWithTheDefaults)
{
    auto cfg = FreshBlock();
    // Every word is set away from its default (timeout 3, response 5, all five colours 15, channel
    // 5), so a dialog that read this unconfirmed block would fail the checks below.
    cfg->dwSettings[0] = 0x23000004; // ISDU, cursors
    cfg->dwSettings[1] = 0x00050003;
    cfg->dwSettings[2] = 0xFFFFF;
    cfg->iChannelMap[0] = 5;
    CIOLinkDlg dialog(cfg.get());
    EXPECT_EQ(dialog.windowTitle(), "IOLink Settings");
    EXPECT_EQ(dialog.Channel()->value(), 0);
    EXPECT_EQ(dialog.ChannelLabel()->text(), " CH 0");
    EXPECT_EQ(dialog.Timeout()->value(), 30);
    EXPECT_EQ(dialog.Response()->value(), 10);
    EXPECT_TRUE(dialog.ModeButton(0)->isChecked());
    const int colours[5] = {4, 2, 3, 6, 8};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(dialog.Colours()->Index(k), colours[k]) << k;
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
    // No button has been pressed yet, so a result word of 1 does not by itself show that OK was
    // clicked.
    EXPECT_EQ(cfg->iDlgResult, 1) << "the defaults' result word";
}

TEST(IOLinkDialog, OkStoresItsWordsAndReopensThem)
{
    auto cfg = FreshBlock();
    IOLink::WriteDefaults(cfg.get());
    _PLUGINCFG before;
    // memcpy carries the padding bytes over too, which the memcmp at the end also compares.
    std::memcpy(&before, cfg.get(), sizeof before);
    {
        CIOLinkDlg dialog(cfg.get());
        dialog.Channel()->setValue(7);
        EXPECT_EQ(dialog.ChannelLabel()->text(), " CH 7");
        dialog.Timeout()->setValue(40);
        dialog.Response()->setValue(12);
        click(dialog.ModeButton(2)); // ISDU
        dialog.Colours()->SetIndex(0, 9);
        dialog.Colours()->SetIndex(4, 15);
        dialog.Range()->From()->setCurrentIndex(2);
        dialog.Range()->To()->setCurrentIndex(3);
        // The picture is only for looking at: the result of save is not checked, so a folder that
        // does not exist does not fail the test.
        dialog.grab().save(QDir::temp().filePath("jx_dialog_grabs/iolink_settings.png"));
        click(dialog.OkButton());
    }
    _PLUGINCFG expected;
    std::memcpy(&expected, &before, sizeof expected);
    expected.iChannelMap[0] = 7;
    // The mode is one bit, counted down from bit 3: button 0 is 8, button 2 is 2, button 3 is 1.
    // With range ends 2 and 3 the word is 0x23000002.
    expected.dwSettings[0] = 2u << 28 | 3u << 24 | 1u << 1;
    expected.dwSettings[1] = 40 + (12u << 16);
    // One nibble per colour, index 0 lowest. Colours 1 to 3 were not touched and keep the defaults
    // 2, 3 and 6, which gives 0xF6329.
    expected.dwSettings[2] = 9 | 2u << 4 | 3u << 8 | 6u << 12 | 15u << 16;
    // This flag marks the block as confirmed; without it the second dialog would open with the
    // defaults instead of these words.
    expected.wDecoderFlags = 1;
    expected.dwInputCount = 1;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << "only the dialog's words";

    CIOLinkDlg again(cfg.get());
    EXPECT_EQ(again.Channel()->value(), 7);
    EXPECT_EQ(again.Timeout()->value(), 40);
    EXPECT_EQ(again.Response()->value(), 12);
    EXPECT_TRUE(again.ModeButton(2)->isChecked());
    EXPECT_EQ(again.Colours()->Index(4), 15);
    EXPECT_EQ(again.Range()->FromIndex(), 2u);
    EXPECT_EQ(again.Range()->ToIndex(), 3u);
}

TEST(IOLinkDialog, CancelStoresOnlyTheResultWord)
{
    auto cfg = FreshBlock();
    IOLink::WriteDefaults(cfg.get());
    // With the block confirmed the dialog starts from its words, and the edits below must then be
    // dropped.
    cfg->wDecoderFlags = IOLink::kFlagStored;
    _PLUGINCFG before;
    std::memcpy(&before, cfg.get(), sizeof before);
    CIOLinkDlg dialog(cfg.get());
    dialog.Timeout()->setValue(3);
    click(dialog.ModeButton(3));
    click(dialog.CancelButton());
    before.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

TEST(IOLinkDialog, DefaultPutsTheDefaultsInTheControls)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = IOLink::kFlagStored;
    // Button 3 with range ends 1 and 2; the next word holds 255 for both limits, so each control
    // checked after the Default click has to move, the range start from 1 to 0.
    cfg->dwSettings[0] = 0x12000001;
    cfg->dwSettings[1] = 0x00FF00FF;
    cfg->iChannelMap[0] = 3;
    CIOLinkDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.ModeButton(3)->isChecked());
    EXPECT_EQ(dialog.Timeout()->value(), 255);
    click(dialog.DefaultButton());
    EXPECT_TRUE(dialog.ModeButton(0)->isChecked());
    EXPECT_EQ(dialog.Timeout()->value(), 30);
    EXPECT_EQ(dialog.Channel()->value(), 0);
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    EXPECT_EQ(cfg->dwSettings[1], 0x00FF00FFu) << "the block waits for OK";
    click(dialog.CancelButton());
}
