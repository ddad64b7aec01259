// The settings dialog in the test process, driven with QTest: a block the dialog never wrote opens
// with the defaults, OK writes exactly its words, a baud rate outside 1..999,999 shows the error
// box (scripted) and stores nothing, Default then Cancel and Cancel write only the result word.
#include "plugins/dec_dmx512/DMX512Dlg.h"
#include "plugins/dec_dmx512/Dmx512Settings.h"

#include "testing/ScriptedModalDialogs.h"
#include "testing/SectionPictureCheck.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A block the dialog wrote before: channel 5, 115200 bit/s, cursors A to B.
std::unique_ptr<_PLUGINCFG> storedBlock()
{
    auto cfg = FreshBlock();
    // OK leaves 1 in this word, so the block looks like one that an earlier OK has filled in.
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 5;
    // The low four bits hold the index of the From choice and the next four that of To: 3 | 4 << 4
    // is 0x43, which opens as entries 3 and 4.
    cfg->dwSettings[0] = 3 | 4u << 4;
    // Word 1 goes with the auto detect box: OK stores 16 when it is checked and 0 when it is not,
    // so 0 here pairs with the explicit rate in word 2.
    cfg->dwSettings[1] = 0;
    cfg->dwSettings[2] = 115200;
    // OK has no value for word 5. The odd 0x77 makes a stray write to it show up in the byte
    // comparisons.
    cfg->dwSettings[5] = 0x77;
    return cfg;
}

} // namespace

TEST(Dmx512Dialog, UnwrittenBlockOpensWithTheDefaults)
{
    auto cfg = FreshBlock();
    // Neither 9600 nor channel 7 is a default, so the checks below fail if the dialog takes its
    // values from an unwritten block.
    cfg->dwSettings[2] = 9600;
    cfg->iChannelMap[0] = 7;
    DMX512Dlg dialog(cfg.get());
    EXPECT_EQ(dialog.windowTitle(), "DMX512 Settings");
    EXPECT_EQ(dialog.Channel()->count(), 16);
    EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
    EXPECT_TRUE(dialog.AutoDetect()->isChecked());
    EXPECT_EQ(dialog.BaudRate()->text(), "250000");
    EXPECT_FALSE(dialog.BaudRate()->isEnabled());
    EXPECT_EQ(dialog.From()->currentText(), "Buffer Head");
    EXPECT_EQ(dialog.To()->currentText(), "Buffer Tail");
}

TEST(Dmx512Dialog, StoredBlockOpensAsStoredAndTheBoxTogglesTheField)
{
    auto cfg = storedBlock();
    DMX512Dlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channel()->currentIndex(), 5);
    EXPECT_FALSE(dialog.AutoDetect()->isChecked());
    EXPECT_EQ(dialog.BaudRate()->text(), "115200");
    EXPECT_TRUE(dialog.BaudRate()->isEnabled());
    EXPECT_EQ(dialog.From()->currentIndex(), 3);
    EXPECT_EQ(dialog.To()->currentIndex(), 4);
    // The box starts unchecked here, so the first click turns auto detect on and locks the field,
    // and the second frees it again.
    dialog.AutoDetect()->click();
    EXPECT_FALSE(dialog.BaudRate()->isEnabled());
    dialog.AutoDetect()->click();
    EXPECT_TRUE(dialog.BaudRate()->isEnabled());
}

TEST(Dmx512Dialog, OkWritesExactlyItsWords)
{
    struct Case {
        const char *name;
        bool autoDetect;
        const char *baud;
        uint32_t word2;
    };
    // 1 and 999999 are the two ends of the accepted range. With auto detect the field still reads
    // 250000, yet word 2 must become 0.
    const Case cases[] = {{"auto detect", true, "250000", 0},
                          {"250000", false, "250000", 250000},
                          {"1", false, "1", 1},
                          {"999999", false, "999999", 999999}};
    for (const Case &c : cases) {
        auto cfg = storedBlock();
        // Copied before the dialog exists, so that a write made while it is being built counts as
        // a change too.
        const _PLUGINCFG before = *cfg;
        {
            // The inner scope destroys the dialog before the block is compared, which covers its
            // destructor as well.
            DMX512Dlg dialog(cfg.get());
            dialog.show();
            // Channel 9 and entries 2 and 6 all differ from the stored 5, 3 and 4, so a control
            // that OK failed to store is noticed.
            dialog.Channel()->setCurrentIndex(9);
            dialog.From()->setCurrentIndex(2);
            dialog.To()->setCurrentIndex(6);
            dialog.AutoDetect()->setChecked(c.autoDetect);
            dialog.BaudRate()->setText(c.baud);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        }
        _PLUGINCFG expected = before;
        expected.wDecoderFlags = 1;
        expected.iChannelMap[0] = 9;
        expected.dwSettings[0] = 2 | 6u << 4;
        expected.dwSettings[1] = c.autoDetect ? 16u : 0u;
        expected.dwSettings[2] = c.word2;
        expected.iDlgResult = 1;
        // The whole block is compared byte by byte: words not set in expected must keep what
        // storedBlock gave them.
        EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << c.name;
    }
}

TEST(Dmx512Dialog, BadBaudRatesShowTheBoxAndChangeNothing)
{
    // Not a number, just below and just above the range, empty, negative, and a long text that
    // would pass as 250000 if cut after seven characters.
    for (const char *text : {"2a0", "0", "1000000", "", "-5", "0250000000000000"}) {
        auto cfg = storedBlock();
        // 7 is neither the 1 of OK nor the 2 of a cancelled dialog, so writing either result
        // breaks the comparison.
        cfg->iDlgResult = 7;
        const _PLUGINCFG before = *cfg;
        ScriptedModalDialogs modal;
        // The answer has to be queued before the click on OK, which is what brings up the box.
        modal.answerNext(QMessageBox::Ok);
        DMX512Dlg dialog(cfg.get());
        dialog.show();
        dialog.BaudRate()->setText(text);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        // An assertion that ends the test, because the next lines index the first box shown.
        ASSERT_EQ(modal.shown().size(), 1u) << text;
        EXPECT_EQ(modal.shown()[0].title, "Baud rate error!") << text;
        EXPECT_EQ(modal.shown()[0].text, "0 < Baud rate < 1000000") << text;
        EXPECT_TRUE(dialog.isVisible()) << text;
        EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0) << text;
    }
}

TEST(Dmx512Dialog, DefaultThenCancelAndClosingWriteOnlyTheResult)
{
    // The three ways out are the Cancel button (0), the Escape key (1) and closing the window (2).
    for (int how = 0; how < 3; ++how) {
        auto cfg = storedBlock();
        const _PLUGINCFG before = *cfg;
        DMX512Dlg dialog(cfg.get());
        dialog.show();
        // Default resets the controls alone. The block keeps channel 5 and 115200, as the
        // comparison at the end of the loop confirms.
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Channel()->currentIndex(), 0);
        EXPECT_TRUE(dialog.AutoDetect()->isChecked());
        EXPECT_EQ(dialog.BaudRate()->text(), "250000");
        EXPECT_FALSE(dialog.BaudRate()->isEnabled());
        EXPECT_EQ(dialog.From()->currentIndex(), 0);
        EXPECT_EQ(dialog.To()->currentIndex(), 0);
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

TEST(Dmx512Dialog, GrabShowsTheSectionsAndTheirPictures)
{
    auto cfg = FreshBlock();
    DMX512Dlg dialog(cfg.get());
    dialog.show();
    const QImage image = dialog.grab().toImage();
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    // QImage::save does not create missing folders, so the path is made first.
    QDir().mkpath(out.path());
    image.save(out.filePath("dmx512_settings.png"));
    ExpectSectionPicturesAtTitles(dialog, {"Channel", "Range"});
}
