// The settings dialog in the test process, driven with QTest: a fresh block opens with the
// Default choices, OK writes exactly its words, Cancel and closing only the result word.
#include "plugins/dec_nec_ir/NECDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/FreshBlock.h"
#include "testing/SectionPictureCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

TEST(NecDialog, FreshBlockOpensWithTheDefaultsAndOkStoresThem)
{
    auto cfg = FreshBlock();
    // Kept so that the whole block can be compared later: only the fields set in the expected copy
    // may differ.
    const _PLUGINCFG before = *cfg;
    NECDlg dialog(cfg.get());
    EXPECT_EQ(dialog.ChannelSpin()->maximum(), 15);
    EXPECT_EQ(dialog.ChannelSpin()->value(), 0);
    EXPECT_EQ(dialog.ChannelLabel()->text(), " CH 0");
    // In option order: extended off, no idle lines on, swapped bits off, glitch filter on.
    const bool options[] = {false, true, false, true};
    for (int i = 0; i < NECDlg::kOptionCount; ++i)
        EXPECT_EQ(dialog.Option(i)->isChecked(), options[i]) << i;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // 0x15 is stored 0x01, no idle 0x04 and ignore glitch 0x10. The plug-in's own defaults are 5,
    // without the glitch bit.
    expected.wDecoderFlags = 0x15;
    expected.dwSettings[0] = 0x08654321;
    expected.dwSettings[1] = 0;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(NecDialog, OkWritesEveryControlAndReopensWithIt)
{
    auto cfg = FreshBlock();
    // With the stored bit set the dialog opens with the block's own choices, so all four options
    // start unticked and each click below turns one on.
    cfg->wDecoderFlags = 0x01;
    const _PLUGINCFG before = *cfg;
    {
        // The first dialog is gone before the second opens, so the values can only come back
        // through the block.
        NECDlg dialog(cfg.get());
        dialog.show();
        dialog.ChannelSpin()->setValue(9);
        dialog.Option(NECDlg::kExtended)->click();
        dialog.Option(NECDlg::kSwap)->click();
        // Uses a different palette entry for each colour, 9 to 15, so that two swapped slots would
        // show.
        for (int c = 0; c < 7; ++c)
            dialog.Colour(c)->setCurrentIndex(c + 9);
        dialog.From()->setCurrentIndex(1);
        dialog.To()->setCurrentIndex(4);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 9;
    expected.wDecoderFlags = 0x01 | 0x02 | 0x08;
    // Leader holds 9 in the lowest nibble and each later colour one more, up to 15 for Stop.
    expected.dwSettings[0] = 0x0FEDCBA9;
    // Start choice 1 is the low nibble and end choice 4 the next.
    expected.dwSettings[1] = 0x41;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    EXPECT_EQ(cfg->dwSettings[0], expected.dwSettings[0]);
    NECDlg again(cfg.get());
    EXPECT_EQ(again.ChannelSpin()->value(), 9);
    EXPECT_TRUE(again.Option(NECDlg::kExtended)->isChecked());
    EXPECT_FALSE(again.Option(NECDlg::kNoIdle)->isChecked());
    EXPECT_EQ(again.To()->currentIndex(), 4);
    EXPECT_EQ(again.Colour(6)->currentIndex(), 15);
}

TEST(NecDialog, CancelAndCloseWriteOnlyTheResult)
{
    // The three ways out are the Cancel button, the Escape key and closing the window.
    for (int how = 0; how < 3; ++how) {
        auto cfg = FreshBlock();
        const _PLUGINCFG before = *cfg;
        NECDlg dialog(cfg.get());
        dialog.show();
        dialog.ChannelSpin()->setValue(4);
        // The channel and the Default button are used first, so there are pending changes that
        // must not reach the block.
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        if (how == 0)
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        _PLUGINCFG expected = before;
        // Result 2 stands for a dismissed dialog, 1 for OK.
        expected.iDlgResult = 2;
        EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << how;
    }
}

// Leaves a picture of the dialog in the temp folder for viewing; the test itself checks only that
// the file was saved.
TEST(NecDialog, Grab)
{
    auto cfg = FreshBlock();
    NECDlg dialog(cfg.get());
    dialog.show();
    const QImage image = dialog.grab().toImage();
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    // Saving an image does not create missing folders.
    QDir().mkpath(out.path());
    EXPECT_TRUE(image.save(out.filePath("nec_settings.png")));
}

TEST(NecDialog, EachSectionShowsItsPictureUnderItsTitle)
{
    auto cfg = FreshBlock();
    NECDlg dialog(cfg.get());
    ExpectSectionPicturesAtTitles(dialog, {"Channel", "Color", "Range"});
}
