// The settings dialog in the test process, driven with QTest: a zeroed block opens with the
// defaults, OK writes exactly its words, Default then Cancel and Cancel only the result word.
#include "plugins/dec_digitalled/DigitalLEDDlg.h"
#include "plugins/dec_digitalled/DigitalLedSettings.h"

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

namespace {

// Picker indexes in order, colour 0 first. They are the hex digits of the default colour word
// 0x23701547 read from the top, so colour 0 is bits 28-31 and colour 7 is bits 0-3.
const int kDefaults[DigitalLed::kColourCount] = {2, 3, 7, 0, 1, 5, 4, 7};

} // namespace

TEST(DigitalLedDialog, ZeroedBlockOpensWithChannelZeroWholeCaptureAndDefaultColours)
{
    auto cfg = FreshBlock();
    DigitalLEDDlg dialog(cfg.get());
    EXPECT_EQ(dialog.windowTitle(), "DigitalLED Settings");
    EXPECT_EQ(dialog.Channel()->count(), 16);
    EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
    EXPECT_EQ(dialog.From()->currentText(), "Buffer Head");
    EXPECT_EQ(dialog.To()->currentText(), "Buffer Tail");
    for (int i = 0; i < DigitalLed::kColourCount; ++i)
        EXPECT_EQ(dialog.Colour(i)->currentIndex(), kDefaults[i]) << i;
}

TEST(DigitalLedDialog, OkWritesExactlyItsWords)
{
    struct Case {
        int channel, from, to;
        // When true no picker is touched before OK, so channel, from and to must then be the
        // opening values, all 0.
        bool defaults;
        uint32_t word0, word1;
    };
    // Word 0 holds the channel from bit 0, the range start from bit 8 and the range end from bit
    // 12, with 0x10000000 set in both cases: channel 9, from 3, to 5 gives 0x10005309.
    const Case cases[] = {
        {0, 0, 0, true, 0x10000000, 0x23701547},
        {9, 3, 5, false, 0x10000000 | 9 | 3u << 8 | 5u << 12, 0x89ABCDEF},
    };
    for (const Case &c : cases) {
        auto cfg = FreshBlock();
        // A marker in a word the dialog does not own; the comparison of the whole block fails if
        // OK clears it.
        cfg->dwSettings[3] = 0x77;
        // Copied before the dialog is built, so a write by its constructor would show up too.
        const _PLUGINCFG before = *cfg;
        {
            // The inner scope destroys the dialog before the block is compared, so writes made on
            // destruction are covered as well.
            DigitalLEDDlg dialog(cfg.get());
            dialog.show();
            if (!c.defaults) {
                dialog.Channel()->setCurrentIndex(c.channel);
                dialog.From()->setCurrentIndex(c.from);
                dialog.To()->setCurrentIndex(c.to);
                // Indexes 8 to 15 give each colour its own digit, 0x89ABCDEF, so two swapped
                // colours cannot go unnoticed.
                for (int i = 0; i < DigitalLed::kColourCount; ++i)
                    dialog.Colour(i)->setCurrentIndex(8 + i);
            }
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        }
        _PLUGINCFG expected = before;
        expected.wDecoderFlags = 0x2001;
        expected.dwInputCount = 1;
        expected.iChannelMap[0] = c.channel;
        expected.dwSettings[0] = c.word0;
        expected.dwSettings[1] = c.word1;
        expected.dwSettings[2] = 0x40000000;
        expected.iDlgResult = 1;
        EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << c.channel;
        EXPECT_EQ(cfg->dwSettings[1], c.word1);

        // A second dialog on the written block must show the same choices, which checks reading
        // against writing.
        DigitalLEDDlg again(cfg.get());
        EXPECT_EQ(again.Channel()->currentIndex(), c.channel);
        EXPECT_EQ(again.From()->currentIndex(), c.from);
        EXPECT_EQ(again.To()->currentIndex(), c.to);
    }
}

TEST(DigitalLedDialog, DefaultThenCancelAndClosingWriteOnlyTheResult)
{
    // The three ways out are the Cancel button, the Escape key and closing the window; each must
    // leave result 2.
    for (int how = 0; how < 3; ++how) {
        auto cfg = FreshBlock();
        cfg->dwSettings[0] = 0x10000000 | 4 | 2u << 8;
        cfg->dwSettings[1] = 0x11111111;
        const _PLUGINCFG before = *cfg;
        DigitalLEDDlg dialog(cfg.get());
        dialog.show();
        // These stored values differ from the defaults, so the checks after the Default click
        // prove that the pickers moved.
        EXPECT_EQ(dialog.Channel()->currentIndex(), 4);
        EXPECT_EQ(dialog.From()->currentIndex(), 2);
        EXPECT_EQ(dialog.Colour(0)->currentIndex(), 1);
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
        EXPECT_EQ(dialog.Colour(2)->currentIndex(), 7);
        if (how == 0)
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        // Default changed the pickers only: both setting words must still hold what was stored,
        // and the result word alone differs.
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << how;
    }
}

TEST(DigitalLedDialog, GrabShowsTheSectionsAndTheirPictures)
{
    auto cfg = FreshBlock();
    DigitalLEDDlg dialog(cfg.get());
    dialog.show();
    const QImage image = dialog.grab().toImage();
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    // QImage::save creates no directories. The picture is for viewing; a failed save does not fail
    // the test.
    QDir().mkpath(out.path());
    image.save(out.filePath("digitalled_settings.png"));
    for (int i = 0; i < 3; ++i) {
        // The probe point lies at the title's mid-height, 20 pixels past the end of its text: a
        // title at x 10 with text 50 wide is probed at x 80, where the grey must be. Widget
        // coordinates index the image directly, which holds at a device pixel ratio of 1.
        const QLabel *title = dialog.GroupTitle(i);
        const QPoint at(title->mapTo(&dialog, QPoint(0, 0)).x(),
                        QRect(title->mapTo(&dialog, QPoint(0, 0)), title->size()).center().y());
        const int x = at.x() + title->fontMetrics().horizontalAdvance(title->text()) + 20;
        EXPECT_EQ(image.pixelColor(x, at.y()), QColor(128, 128, 128)) << i;
    }
    ExpectSectionPicturesAtTitles(dialog, {"Parameter", "Color", "Range"});
}
