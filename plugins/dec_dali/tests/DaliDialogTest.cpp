// The settings dialog in the test process, driven with QTest: a block whose colours the dialog
// never wrote opens with the defaults, OK writes exactly its words, a block it wrote opens as
// written, Default then Cancel and Cancel write only the result word.
#include "plugins/dec_dali/DALIDlg.h"
#include "plugins/dec_dali/DaliSettings.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/SectionPictureCheck.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Colour indices in picker order, one hex digit each when stored: the first goes into the lowest
// digit of dwSettings[1], so 8, 3, 5, 6, 13, 10, 8 pack to 8AD6538h.
const int kDefaults[7] = {8, 3, 5, 6, 13, 10, 8};

// A block the dialog wrote before: channel 5, cursors A to E, colours 1..7.
std::unique_ptr<_PLUGINCFG> writtenBlock()
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x2001;
    cfg->iChannelMap[0] = 5;
    // Packs to 7305h: the channel in the low digit, the range's start in bits 8 to 11 and its end
    // in bits 12 to 15.
    cfg->dwSettings[0] = 5 | 3u << 8 | 7u << 12;
    // The top digit 1 (bit 28) marks the colours as written; the seven digits below it hold
    // colours 7 down to 1.
    cfg->dwSettings[1] = 0x17654321;
    // A word outside those the dialog stores; the whole-block comparisons fail if it changes.
    cfg->dwSettings[5] = 0x77;
    return cfg;
}

} // namespace

TEST(DaliDialog, ColoursNeverWrittenOpenWithTheDefaults)
{
    auto cfg = FreshBlock();
    // 3204h asks for channel 4 and a cursor range, but bit 28 of dwSettings[1] is not set, so the
    // dialog must ignore these choices and open at channel 0 and the whole buffer.
    cfg->dwSettings[0] = 4 | 2u << 8 | 3u << 12;
    DALIDlg dialog(cfg.get());
    EXPECT_EQ(dialog.windowTitle(), "DALI2 Settings");
    EXPECT_EQ(dialog.Channel()->count(), 16);
    EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
    EXPECT_EQ(dialog.Range()->From()->currentText(), "Buffer Head");
    EXPECT_EQ(dialog.Range()->To()->currentText(), "Buffer Tail");
    ASSERT_EQ(dialog.Colours()->Count(), 7);
    for (int p = 0; p < 7; ++p)
        EXPECT_EQ(dialog.Colours()->Index(p), kDefaults[p]) << p;
    // The labels follow the order of the colour digits, so a swapped pair would make a user's
    // choice colour the wrong kind of record.
    const QStringList names{"Start", "Short address", "Group address", "Broadcast", "Special Command", "Response",
                            "Stop"};
    for (int p = 0; p < 7; ++p)
        EXPECT_EQ(dialog.Colours()->Label(p)->text(), names[p]);
}

TEST(DaliDialog, OkStoresTheDefaultsWithTheWrittenBit)
{
    auto cfg = FreshBlock();
    const _PLUGINCFG before = *cfg;
    {
        DALIDlg dialog(cfg.get());
        dialog.show();
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 0x2001;
    expected.dwInputCount = 1;
    expected.iChannelMap[0] = 0;
    expected.dwSettings[0] = 0;
    // Bit 28 plus the packed defaults: even untouched colours are stored, and the block counts as
    // written from then on.
    expected.dwSettings[1] = 0x18AD6538;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(DaliDialog, OkWithChannelThreeAndCursorsAToBStores3203h)
{
    auto cfg = writtenBlock();
    const _PLUGINCFG before = *cfg;
    {
        DALIDlg dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.Channel()->currentIndex(), 5);
        EXPECT_EQ(dialog.Range()->From()->currentIndex(), 3);
        // The end box's index is not always the stored number: 7 opens as index 6, while index 3
        // is stored as 3 below.
        EXPECT_EQ(dialog.Range()->To()->currentIndex(), 6);
        for (int p = 0; p < 7; ++p)
            EXPECT_EQ(dialog.Colours()->Index(p), p + 1) << p;
        dialog.Channel()->setCurrentIndex(3);
        dialog.Range()->From()->setCurrentIndex(2);
        dialog.Range()->To()->setCurrentIndex(3);
        // 15 is the largest value a colour digit holds; it turns 17654321h into 1F654321h and must
        // not spill into the written bit above.
        dialog.Colours()->SetIndex(6, 15);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 0x2001;
    expected.dwInputCount = 1;
    expected.iChannelMap[0] = 3;
    expected.dwSettings[0] = 0x3203;
    expected.dwSettings[1] = 0x1F654321;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(DaliDialog, DefaultThenCancelAndCancelWriteOnlyTheResult)
{
    // Rounds 0 to 2 press Default and then leave by Cancel, Escape or closing the window; round 3
    // cancels without pressing Default.
    for (int how = 0; how < 4; ++how) {
        auto cfg = writtenBlock();
        const _PLUGINCFG before = *cfg;
        DALIDlg dialog(cfg.get());
        dialog.show();
        if (how < 3) {
            QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
            EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
            EXPECT_EQ(dialog.Range()->From()->currentIndex(), 0);
            EXPECT_EQ(dialog.Range()->To()->currentIndex(), 0);
            for (int p = 0; p < 7; ++p)
                EXPECT_EQ(dialog.Colours()->Index(p), kDefaults[p]) << p;
        }
        if (how == 0 || how == 3)
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        // Default changes only the widgets, so the block keeps its channel, range and colours, and
        // each way out reports 2 where OK reports 1.
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << how;
    }
}

TEST(DaliDialog, GrabShowsTheSectionsAndTheirPictures)
{
    auto cfg = FreshBlock();
    DALIDlg dialog(cfg.get());
    dialog.show();
    const QImage image = dialog.grab().toImage();
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    // QImage::save does not create directories, so the folder has to exist first.
    QDir().mkpath(out.path());
    image.save(out.filePath("dali_settings.png"));
    ExpectSectionPicturesAtTitles(dialog, {"Parameters", "Color", "Range"});
}
