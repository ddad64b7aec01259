// The settings dialog in the test process, driven with QTest: the defaults and the Manchester
// picture on a fresh block, the picture following the radio buttons, OK writing exactly its
// words, older carrier settings, Cancel writing only the result word.
#include "plugins/dec_rc5/Rc5Dlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/EncodingPicture.h"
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

// Renders the picture widget to pixels, so that two states of the dialog can be compared as
// images.
QImage pictureOf(const CJxPhilipRC5Dlg &dialog)
{
    return dialog.Method()->Picture()->grab().toImage();
}

} // namespace

TEST(Rc5Dialog, FreshBlockDefaultsAndThePictureSwap)
{
    auto cfg = FreshBlock();
    // The copy is taken before the dialog exists, so a write made by its constructor would also
    // show in the final comparison.
    const _PLUGINCFG before = *cfg;
    CJxPhilipRC5Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.ChannelSpin()->maximum(), 15);
    EXPECT_FALSE(dialog.ExtendedMode()->isChecked());
    EXPECT_TRUE(dialog.NoIdle()->isChecked());
    EXPECT_TRUE(dialog.Method()->Manchester()->isChecked());
    EXPECT_FALSE(dialog.Method()->Picture()->Carrier());
    const QImage manchester = pictureOf(dialog);
    // The grabs are kept in the temporary directory for viewing by eye; no check depends on them.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("rc5_settings_manchester.png"));
    // A radio button reacts to clicks on its indicator and label, not on the empty space beside
    // them. The point 6 pixels from the left edge hits it however wide the layout makes the
    // button.
    QTest::mouseClick(dialog.Method()->Carrier(), Qt::LeftButton, {}, QPoint(6, dialog.Method()->Carrier()->height() / 2));
    EXPECT_TRUE(dialog.Method()->Carrier()->isChecked());
    EXPECT_FALSE(dialog.Method()->Manchester()->isChecked());
    const QImage carrier = pictureOf(dialog);
    EXPECT_NE(manchester, carrier);
    dialog.grab().save(out.filePath("rc5_settings_carrier.png"));
    QTest::mouseClick(dialog.Method()->Manchester(), Qt::LeftButton, {},
                      QPoint(6, dialog.Method()->Manchester()->height() / 2));
    // Going back to Manchester must restore the same pixels, which shows that the swap leaves
    // nothing behind.
    EXPECT_EQ(pictureOf(dialog), manchester);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Accepting an untouched dialog stores the defaults: flags 1, 4 and 8, and colours 1 to 6. The
    // range and method words keep their earlier values.
    expected.wDecoderFlags = 0x0D;
    expected.dwSettings[0] = 0x654321;
    expected.iDlgResult = 1;
    // Comparing the whole block catches a write to a field that the test does not name.
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(Rc5Dialog, OkWritesEveryControl)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x01;
    // Word 3 belongs to no setting of this decoder, so the marker value must come through OK
    // unchanged.
    cfg->dwSettings[3] = 0x99;
    const _PLUGINCFG before = *cfg;
    CJxPhilipRC5Dlg dialog(cfg.get());
    dialog.show();
    dialog.ChannelSpin()->setValue(6);
    dialog.ExtendedMode()->click();
    dialog.Method()->Carrier()->click();
    // Indexes 10 to 15 go into successive 4-bit slots from the lowest up, so S1 gives A, the
    // command gives F, and the word becomes 0xFEDCBA.
    for (int c = 0; c < 6; ++c)
        dialog.Colour(c)->setCurrentIndex(c + 10);
    dialog.From()->setCurrentIndex(2);
    dialog.To()->setCurrentIndex(3);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 6;
    expected.wDecoderFlags = 0x01 | 0x02 | 0x08; // the no-idle box was off in the stored flags
    expected.dwSettings[0] = 0xFEDCBA;
    // The start choice 2 fills bits 0 to 3 and the end choice 3 fills bits 4 to 7.
    expected.dwSettings[1] = 0x32;
    expected.dwSettings[2] = 1;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(Rc5Dialog, OlderCarrierSettingsComeBackInTheCurrentNumbering)
{
    struct Case {
        uint16_t flags;
        uint32_t method;
        bool manchester, carrier;
        uint32_t stored;
    };
    // The same word means different things in the two numberings: 1 is Manchester in the older one
    // and carrier in the current one. Flag 0x08 decides which applies.
    const Case cases[] = {
        {0x01, 2, false, true, 1}, // older numbering, carrier
        {0x01, 1, true, false, 0}, // older numbering, Manchester
        {0x09, 1, false, true, 1}, // current numbering, carrier
        {0x09, 7, false, false, 0}, // no method: neither checked, OK stores Manchester
    };
    for (const Case &c : cases) {
        auto cfg = FreshBlock();
        cfg->wDecoderFlags = c.flags;
        cfg->dwSettings[2] = c.method;
        CJxPhilipRC5Dlg dialog(cfg.get());
        EXPECT_EQ(dialog.Method()->Manchester()->isChecked(), c.manchester) << c.flags << " " << c.method;
        EXPECT_EQ(dialog.Method()->Carrier()->isChecked(), c.carrier) << c.flags << " " << c.method;
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwSettings[2], c.stored);
        // OK must set the numbering flag along with the converted word. Without it a stored 1
        // would be read as Manchester the next time.
        EXPECT_TRUE(cfg->wDecoderFlags & 0x08);
    }
}

TEST(Rc5Dialog, CancelAndCloseWriteOnlyTheResult)
{
    // The three passes leave by the Cancel button, the Escape key and closing the window.
    for (int how = 0; how < 3; ++how) {
        auto cfg = FreshBlock();
        const _PLUGINCFG before = *cfg;
        CJxPhilipRC5Dlg dialog(cfg.get());
        dialog.show();
        // Two controls are changed first, so that a dialog writing its edits straight into the
        // block would fail the comparison.
        dialog.ChannelSpin()->setValue(4);
        dialog.Method()->Carrier()->click();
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
