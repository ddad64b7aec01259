// The settings dialog in the test process (scripted message boxes): what opening shows, the exact
// words OK stores (the whole block compared), that Cancel stores only the result word, the
// "Default" button's words, and the refusal of a block of another size.
#include "plugins/dec_modbus/ModbusDlg.h"
#include "plugins/dec_modbus/ModbusSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A block as the host keeps it after DefaultSettings and one OK of the dialog.
std::unique_ptr<_PLUGINCFG> defaultsBlock()
{
    auto cfg = FreshBlock();
    Modbus::WriteDefaults(cfg.get());
    // The result starts at 0, so a test can tell OK's 1 and Cancel's 2 from a dialog that stored
    // no result.
    cfg->iDlgResult = 0;
    return cfg;
}

// Clicks at mid height, at most 6 pixels from the left edge: a widget 200 wide is hit at x = 6,
// one 8 wide at x = 4. Check boxes and radio buttons react only on their indicator and label, so a
// click in the centre of a wide one could miss.
void click(QWidget *w)
{
    // The click point comes from the widget's size, which a layout may not have settled while the
    // window is hidden.
    if (!w->window()->isVisible())
        w->window()->show();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(6, w->width() / 2), w->height() / 2));
}

// The block after OK: every field as it was but those the dialog writes.
_PLUGINCFG expectedAfterOk(const _PLUGINCFG &before, uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3,
                          uint16_t flags, int32_t tx, int32_t rx, uint32_t inputs)
{
    _PLUGINCFG e;
    // Copied as bytes because the tests compare whole blocks with memcmp, which also sees padding
    // and fields not named here.
    std::memcpy(&e, &before, sizeof e);
    e.dwSettings[0] = word0;
    e.dwSettings[1] = word1;
    e.dwSettings[2] = word2;
    e.dwSettings[3] = word3;
    e.wDecoderFlags = flags;
    e.iChannelMap[0] = tx;
    e.iChannelMap[1] = rx;
    e.dwInputCount = inputs;
    // OK stores 1 here, Cancel and a refusal store 2.
    e.iDlgResult = 1;
    return e;
}

} // namespace

TEST(ModbusDialog, AfterDefaultSettingsItOpensInAsciiWithAutoDetect)
{
    auto cfg = defaultsBlock();
    CModbusDlg dialog(cfg.get());
    EXPECT_EQ(dialog.windowTitle(), "Modbus Settings");
    EXPECT_TRUE(dialog.AsciiMode()->isChecked());
    EXPECT_FALSE(dialog.RtuMode()->isChecked());
    EXPECT_EQ(dialog.Check()->text(), "LRC Check");
    EXPECT_TRUE(dialog.AutoDetect()->isChecked());
    EXPECT_FALSE(dialog.BaudRate()->isEnabled());
    EXPECT_EQ(dialog.DataBits()->currentText(), "8");
    EXPECT_EQ(dialog.BaudRate()->currentText(), "9600");
    EXPECT_EQ(dialog.FrameGap()->text(), "1000");
    EXPECT_FALSE(dialog.Rx()->isChecked());
    EXPECT_FALSE(dialog.RxSpin()->isEnabled());
    // The gap stays disabled while Tx and Rx are not one shared channel;
    // OneSharedChannelEnablesTheFrameGap covers the other case.
    EXPECT_FALSE(dialog.FrameGap()->isEnabled());
    EXPECT_EQ(dialog.TxLabel()->text(), " CH 0");
    EXPECT_EQ(dialog.RxLabel()->text(), " CH 1");
    // The picker positions match digits of the default word 1, 0x54320010: address 1 here and end
    // 5 below, data 3 and header 4 in later tests.
    EXPECT_EQ(dialog.ColourPicker(CModbusDlg::kAddress)->currentIndex(), 1);
    EXPECT_EQ(dialog.ColourPicker(CModbusDlg::kEnd)->currentIndex(), 5);
}

// Settings no dialog confirmed open with the defaults, whatever the words hold.
TEST(ModbusDialog, UnconfirmedSettingsOpenWithTheDefaults)
{
    auto cfg = FreshBlock();
    // Each value differs from its default, so a dialog that read the block would show it. The test
    // never sets kFlagStored, which the Cancel and Default tests set to have their words count as
    // stored.
    cfg->dwSettings[0] = 1200;
    cfg->dwSettings[1] = 0xFFFFFFFF;
    cfg->dwSettings[2] = Modbus::kWord2RtuChosen | Modbus::kWord2Check;
    cfg->iChannelMap[0] = 4;
    CModbusDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.AsciiMode()->isChecked());
    EXPECT_TRUE(dialog.AutoDetect()->isChecked());
    EXPECT_FALSE(dialog.Check()->isChecked());
    EXPECT_EQ(dialog.BaudRate()->currentText(), "9600");
    EXPECT_EQ(dialog.TxSpin()->value(), 0);
    EXPECT_EQ(dialog.ColourPicker(CModbusDlg::kData)->currentIndex(), 3);
    EXPECT_EQ(cfg->dwSettings[0], 1200u) << "opening writes nothing";
}

TEST(ModbusDialog, OkStoresRtuManualFormatAsItsWords)
{
    auto cfg = defaultsBlock();
    _PLUGINCFG before;
    // Taken before the dialog exists, so a write made while it opens would show in the comparison
    // too.
    std::memcpy(&before, cfg.get(), sizeof before);
    CModbusDlg dialog(cfg.get());
    // The mode also renames the checksum box: CRC for RTU, LRC for ASCII.
    click(dialog.RtuMode());
    EXPECT_EQ(dialog.Check()->text(), "CRC Check");
    click(dialog.Manual());
    EXPECT_TRUE(dialog.BaudRate()->isEnabled());
    dialog.BaudRate()->setCurrentText("19200");
    dialog.Polarity()->setCurrentIndex(1);
    dialog.Parity()->setCurrentIndex(2);
    dialog.DataBits()->setCurrentIndex(1);
    click(dialog.Check());
    // A click toggles, so it is sent only when the box is on; the box ends up off whatever state
    // it opened in.
    if (dialog.ShowScale()->isChecked())
        click(dialog.ShowScale());
    click(dialog.OkButton());
    // The sum is 0x00948200. The 4 in bits 21-23 is the data bits choice, stored as the list index
    // plus 3: index 1 gives 4, and index 2 gives 5 in NineDataBitsReopenAsNine.
    const uint32_t word2 = 1u << 9 | 2u << 14 | 1u << 18 | 1u << 20 | 4u << 21;
    // Word 3 holds the untouched gap of 1000 with bit 28 set, 0x100003E8. Two inputs are expected
    // although Rx was not ticked, since the map still names two different channels, 0 and 1.
    const _PLUGINCFG expected = expectedAfterOk(before, 19200, 0x54320010, word2, 1000u | 1u << 28, 0x8000, 0, 1, 2);
    // Words 2 and 0 are compared on their own first, because a failing memcmp does not say which
    // word is wrong.
    EXPECT_EQ(cfg->dwSettings[2], word2);
    EXPECT_EQ(cfg->dwSettings[0], 19200u);
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << "only the dialog's words change";
}

TEST(ModbusDialog, RxAdvancedReportAndDecodeRxStoreTheirFlags)
{
    auto cfg = defaultsBlock();
    CModbusDlg dialog(cfg.get());
    click(dialog.Rx());
    EXPECT_TRUE(dialog.RxSpin()->isEnabled());
    click(dialog.AdvancedReport());
    dialog.Decode()->setCurrentIndex(1);
    dialog.TxSpin()->setValue(2);
    dialog.RxSpin()->setValue(6);
    EXPECT_EQ(dialog.RxLabel()->text(), " CH 6");
    click(dialog.OkButton());
    // 0x8610 is the 0x8000 that the RTU test above expects as well, plus the bits 0x400, 0x200 and
    // 0x10.
    EXPECT_EQ(cfg->wDecoderFlags, 0x8610);
    EXPECT_EQ(cfg->dwInputCount, 2u);
    EXPECT_EQ(cfg->iChannelMap[0], 2);
    EXPECT_EQ(cfg->iChannelMap[1], 6);
}

TEST(ModbusDialog, OneSharedChannelEnablesTheFrameGap)
{
    auto cfg = defaultsBlock();
    CModbusDlg dialog(cfg.get());
    dialog.TxSpin()->setValue(3);
    click(dialog.Rx());
    // Rx is on but still at channel 1 while Tx is at 3, so the lines are separate; only the equal
    // channel set next enables the gap.
    EXPECT_FALSE(dialog.FrameGap()->isEnabled());
    dialog.RxSpin()->setValue(3);
    EXPECT_TRUE(dialog.FrameGap()->isEnabled());
    EXPECT_TRUE(dialog.FrameGapCaption()->isEnabled());
    dialog.FrameGap()->setText("250");
    click(dialog.OkButton());
    // Both map entries keep channel 3, but a shared channel counts as one input.
    EXPECT_EQ(cfg->dwInputCount, 1u);
    EXPECT_EQ(cfg->iChannelMap[0], 3);
    EXPECT_EQ(cfg->iChannelMap[1], 3);
    EXPECT_EQ(cfg->dwSettings[3], 250u | 1u << 28);
}

TEST(ModbusDialog, NineDataBitsReopenAsNine)
{
    auto cfg = defaultsBlock();
    {
        // The inner scope destroys the first dialog, so the second can learn the choice only from
        // the block.
        CModbusDlg dialog(cfg.get());
        click(dialog.Manual());
        dialog.DataBits()->setCurrentIndex(2);
        click(dialog.OkButton());
    }
    EXPECT_EQ((cfg->dwSettings[2] >> 21) & 7, 5u);
    // The OK above makes the stored words count, so this dialog opens with them and not with the
    // defaults, which would show 8 bits and Auto Detect.
    CModbusDlg again(cfg.get());
    EXPECT_EQ(again.DataBits()->currentText(), "9");
    EXPECT_TRUE(again.Manual()->isChecked());
    EXPECT_TRUE(again.AsciiMode()->isChecked());
}

TEST(ModbusDialog, CancelStoresOnlyTheResultWord)
{
    auto cfg = defaultsBlock();
    // Marked as stored before the snapshot, so the dialog opens on the block's own words and the
    // flags must survive Cancel.
    cfg->wDecoderFlags = Modbus::kFlagStored | Modbus::kFlagRx;
    _PLUGINCFG before;
    std::memcpy(&before, cfg.get(), sizeof before);
    CModbusDlg dialog(cfg.get());
    dialog.TxSpin()->setValue(9);
    click(dialog.RtuMode());
    dialog.FrameGap()->setText("5");
    click(dialog.CancelButton());
    before.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}

// "Default" writes the defaults into the block at once; they stay when the dialog is cancelled.
TEST(ModbusDialog, DefaultWritesTheBlockAtOnce)
{
    // Words, flags and channels are moved off their defaults first, so each check after the click
    // proves a write.
    auto cfg = defaultsBlock();
    cfg->dwSettings[0] = 300;
    cfg->dwSettings[1] = 0x11111111;
    cfg->wDecoderFlags = Modbus::kFlagStored | Modbus::kFlagRx | Modbus::kFlagAdvancedReport;
    cfg->iChannelMap[0] = 5;
    cfg->iChannelMap[1] = 6;
    CModbusDlg dialog(cfg.get());
    // Shown explicitly because the test then checks that the Default button leaves the dialog
    // open.
    dialog.show();
    click(dialog.DefaultButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(cfg->dwSettings[0], 9600u);
    EXPECT_EQ(cfg->dwSettings[1], 0x54320010u);
    EXPECT_EQ(cfg->dwSettings[2], 0x000821DAu);
    EXPECT_EQ(cfg->wDecoderFlags, 0);
    EXPECT_EQ(cfg->iChannelMap[0], 0);
    EXPECT_EQ(cfg->iChannelMap[1], 1);
    // The labels name channels 0 and 1; the up-down controls keep their positions.
    EXPECT_EQ(dialog.TxLabel()->text(), " CH 0");
    EXPECT_EQ(dialog.TxSpin()->value(), 5);
    // The button leaves the dialog on RTU with the CRC caption, whereas a dialog opened after
    // DefaultSettings shows ASCII.
    EXPECT_TRUE(dialog.RtuMode()->isChecked());
    EXPECT_EQ(dialog.Check()->text(), "CRC Check");
    EXPECT_TRUE(dialog.AutoDetect()->isChecked());
    EXPECT_FALSE(dialog.Rx()->isChecked());
    EXPECT_FALSE(dialog.AdvancedReport()->isChecked());
    EXPECT_EQ(dialog.ColourPicker(CModbusDlg::kHeader)->currentIndex(), 4);
    // Cancel adds its result word but does not bring back the 0x11111111 and channel 6 from before
    // the button.
    click(dialog.CancelButton());
    EXPECT_EQ(cfg->iDlgResult, 2);
    EXPECT_EQ(cfg->dwSettings[1], 0x54320010u);
    EXPECT_EQ(cfg->iChannelMap[1], 1);
}

TEST(ModbusDialog, ABlockOfAnotherSizeIsRefused)
{
    // Must exist before the dialog, whose constructor already raises the message box; no click is
    // sent in this test.
    ScriptedModalDialogs boxes;
    auto cfg = defaultsBlock();
    cfg->dwSize = 1000;
    _PLUGINCFG before;
    std::memcpy(&before, cfg.get(), sizeof before);
    CModbusDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Refused());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Plugin Version Incompatible!");
    before.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0) << "only the result word";
}

// Saves a picture of the dialog for a person to look at; the test itself checks only that the file
// was written and that the picture is wider than 300 pixels.
TEST(ModbusDialog, GrabbedForALook)
{
    auto cfg = defaultsBlock();
    cfg->wDecoderFlags = Modbus::kFlagStored | Modbus::kFlagRx | Modbus::kFlagAdvancedReport;
    cfg->dwSettings[2] = Modbus::kWord2RtuChosen | Modbus::kWord2Check | 2u << 14 | 4u << 21;
    cfg->dwSettings[0] = 19200;
    CModbusDlg dialog(cfg.get());
    dialog.show();
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    // QImage::save does not create missing folders.
    QDir().mkpath(out.path());
    const QImage picture = dialog.grab().toImage();
    EXPECT_TRUE(picture.save(out.filePath("modbus_settings.png")));
    EXPECT_GT(picture.width(), 300);
    click(dialog.CancelButton());
}
