// The settings dialog in the test process, driven with QTest: a fresh block opens with the
// Default choices, OK writes exactly its words, Cancel and closing only the result word.
#include "plugins/dec_jvc_ir/JvcDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/FreshBlock.h"
#include "testing/SectionPictureCheck.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

TEST(JvcDialog, FreshBlockOpensWithTheDefaultChoices)
{
    auto cfg = FreshBlock();
    JVCDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Channel()->count(), 16);
    EXPECT_EQ(dialog.Channel()->itemText(3), " CH 3");
    EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
    EXPECT_EQ(dialog.From()->currentText(), "Buffer Head");
    EXPECT_EQ(dialog.To()->currentText(), "Buffer Tail");
    // Picker order is Start, Address, Command, Stop, the order in which OK packs them from the
    // high nibble down. These choices differ from the 0x8356 that the decoder falls back to for a
    // block without its marker.
    const int colours[] = {3, 5, 10, 9};
    for (int i = 0; i < JVCDlg::kPickerCount; ++i)
        EXPECT_EQ(dialog.Colour(i)->currentIndex(), colours[i]) << i;
}

TEST(JvcDialog, OkWritesExactlyItsWordsAndReopensWithThem)
{
    auto cfg = FreshBlock();
    // Word 3 does not belong to the dialog, so its value must come through OK untouched.
    cfg->dwSettings[3] = 0x77;
    const _PLUGINCFG before = *cfg;
    {
        // The inner scope destroys the dialog before the block is compared, so a write made while
        // closing would count too.
        JVCDlg dialog(cfg.get());
        dialog.show();
        dialog.Channel()->setCurrentIndex(5);
        dialog.From()->setCurrentIndex(2);
        dialog.To()->setCurrentIndex(6);
        // The values 11 to 14 are all different and each fits a nibble, so two pickers stored in
        // the wrong order would be noticed.
        for (int i = 0; i < JVCDlg::kPickerCount; ++i)
            dialog.Colour(i)->setCurrentIndex(i + 11);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 0x2001;
    expected.dwInputCount = 1;
    expected.iChannelMap[0] = 5;
    // Channel 5, From 2 and To 6 under the marker give 0x10006205; the colours on the next line
    // give 0xBCDE.
    expected.dwSettings[0] = 0x10000000 | 5 | 2u << 8 | 6u << 12;
    expected.dwSettings[1] = 11u << 12 | 12u << 8 | 13u << 4 | 14u;
    expected.dwSettings[2] = 0x40000000;
    expected.iDlgResult = 1;
    // Comparing the whole block also catches a write to a field that is not listed above.
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    // The comparison of bytes says only that something differs, while this one prints the colour
    // word when it is the cause.
    EXPECT_EQ(cfg->dwSettings[1], expected.dwSettings[1]);

    // A second dialog on the stored block must read back what the first one wrote, instead of
    // opening with the defaults.
    JVCDlg again(cfg.get());
    EXPECT_EQ(again.Channel()->currentIndex(), 5);
    EXPECT_EQ(again.From()->currentIndex(), 2);
    EXPECT_EQ(again.To()->currentIndex(), 6);
    for (int i = 0; i < JVCDlg::kPickerCount; ++i)
        EXPECT_EQ(again.Colour(i)->currentIndex(), i + 11) << i;
}

// The channel, the Default button and a colour are all used before leaving, so a control that
// wrote to the block at once would fail the comparison. The result word is 2 for each way out,
// against 1 for OK.
TEST(JvcDialog, CancelEscapeAndCloseWriteOnlyTheResult)
{
    for (int how = 0; how < 3; ++how) {
        auto cfg = FreshBlock();
        const _PLUGINCFG before = *cfg;
        JVCDlg dialog(cfg.get());
        dialog.show();
        dialog.Channel()->setCurrentIndex(7);
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        dialog.Colour(0)->setCurrentIndex(1);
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

TEST(JvcDialog, GrabShowsTheGroupLines)
{
    auto cfg = FreshBlock();
    JVCDlg dialog(cfg.get());
    dialog.show();
    // The grab renders the widget into an image, which is also saved to the temporary directory
    // for viewing; the test does not check the saving.
    const QImage image = dialog.grab().toImage();
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    image.save(out.filePath("jvc_settings.png"));
    // Right of each group title, at its middle: the grey line of the etched pair.
    for (int i = 0; i < 3; ++i) {
        const QLabel *title = dialog.GroupTitle(i);
        const QPoint at(title->mapTo(&dialog, QPoint(0, 0)).x(),
                        QRect(title->mapTo(&dialog, QPoint(0, 0)), title->size()).center().y());
        // Twenty pixels past the end of the title's text, so that no letter covers the line being
        // sampled.
        const int x = at.x() + title->fontMetrics().horizontalAdvance(title->text()) + 20;
        EXPECT_EQ(image.pixelColor(x, at.y()), QColor(128, 128, 128)) << i;
        EXPECT_EQ(image.pixelColor(x, at.y() + 1), QColor(Qt::white)) << i;
    }
}

TEST(JvcDialog, EachSectionShowsItsPictureUnderItsTitle)
{
    auto cfg = FreshBlock();
    JVCDlg dialog(cfg.get());
    ExpectSectionPicturesAtTitles(dialog, {"Parameters", "Color", "Range"});
}
