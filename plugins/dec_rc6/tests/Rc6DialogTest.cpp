// The settings dialog in the test process, driven with QTest: the defaults, "8 Bits" and the
// Manchester picture on a fresh block, the picture following the radio buttons, OK writing
// exactly its words, older carrier settings, Cancel writing only the result word.
#include "plugins/dec_rc6/Rc6Dlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/EncodingPicture.h"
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

// Checks a fresh block without edits to the final values: OK must add its three fields and leave
// every other byte alone.
TEST(Rc6Dialog, FreshBlockDefaultsPictureSwapAndOk)
{
    auto cfg = FreshBlock();
    const _PLUGINCFG before = *cfg;
    RC6Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Width()->currentText(), "8 Bits");
    EXPECT_TRUE(dialog.NoIdle()->isChecked());
    EXPECT_TRUE(dialog.Method()->Manchester()->isChecked());
    const QImage manchester = dialog.Method()->Picture()->grab().toImage();
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("rc6_settings_manchester.png"));
    // A radio button reacts only on its indicator and label, so the click lands 6 pixels from the
    // left edge instead of at the widget's centre.
    QTest::mouseClick(dialog.Method()->Carrier(), Qt::LeftButton, {}, QPoint(6, dialog.Method()->Carrier()->height() / 2));
    EXPECT_TRUE(dialog.Method()->Picture()->Carrier());
    EXPECT_NE(dialog.Method()->Picture()->grab().toImage(), manchester);
    dialog.grab().save(out.filePath("rc6_settings_carrier.png"));
    // Back to the default method, so the words OK writes below are those of the defaults.
    dialog.Method()->Manchester()->click();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 7;
    expected.dwSettings[0] = 0x654321;
    expected.iDlgResult = 1;
    // Comparing the whole block also catches a write to a field the test does not name.
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(Rc6Dialog, OkWritesEveryControl)
{
    auto cfg = FreshBlock();
    // With bit 0x02 clear the idle box starts unchecked, so the single click below sets it.
    cfg->wDecoderFlags = 0x01;
    const _PLUGINCFG before = *cfg;
    RC6Dlg dialog(cfg.get());
    dialog.show();
    dialog.ChannelSpin()->setValue(12);
    dialog.Width()->setCurrentIndex(1);
    dialog.NoIdle()->click();
    dialog.Method()->Carrier()->click();
    for (int c = 0; c < 6; ++c)
        dialog.Colour(c)->setCurrentIndex(15 - c);
    dialog.From()->setCurrentIndex(5);
    dialog.To()->setCurrentIndex(1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 12;
    expected.wDecoderFlags = 0x01 | 0x02 | 0x04;
    // One nibble per colour, colour 0 lowest: index 15 gives F, and colour 5 with index 10 gives A
    // at the top.
    expected.dwSettings[0] = 0xABCDEF;
    // The low nibble holds From (5) and the next one To (1).
    expected.dwSettings[1] = 0x15;
    // The width index sits in the low byte and the method number in the byte above it.
    expected.dwSettings[2] = 1 | 1u << 8;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(Rc6Dialog, OlderCarrierSettingsAndCancel)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x01; // older numbering
    cfg->dwSettings[2] = 2u << 8;
    {
        RC6Dlg dialog(cfg.get());
        EXPECT_TRUE(dialog.Method()->Carrier()->isChecked());
        EXPECT_TRUE(dialog.Method()->Picture()->Carrier());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    // The older number 2 for the carrier method becomes 1, and flag 0x04 then marks the block as
    // using the newer numbering.
    EXPECT_EQ(cfg->dwSettings[2], 1u << 8);
    EXPECT_EQ(cfg->wDecoderFlags, 0x05);
    // Cancel, Escape and closing the window must all drop the pending width and method edits.
    for (int how = 0; how < 3; ++how) {
        const _PLUGINCFG before = *cfg;
        RC6Dlg dialog(cfg.get());
        dialog.show();
        dialog.Width()->setCurrentIndex(1);
        dialog.Method()->Manchester()->click();
        if (how == 0)
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << how;
    }
}
