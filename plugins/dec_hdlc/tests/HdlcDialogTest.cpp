// The settings dialog in the test process, driven with QTest: OK writes exactly its settings,
// Cancel and closing write only the result word.
#include "plugins/dec_hdlc/HdlcDlg.h"
#include "plugins/dec_hdlc/HdlcSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The result word is cleared after the defaults are written, so a later 1 (OK) or 2 (Cancel or
// close) can only come from the dialog.
std::unique_ptr<_PLUGINCFG> defaultsBlock()
{
    auto cfg = FreshBlock();
    Hdlc::WriteDefaults(cfg.get());
    cfg->iDlgResult = 0;
    return cfg;
}

// Replaces the rate through key events, as a user would. Without selecting and deleting first, the
// typed digits would be added to the text already there.
void typeBaud(HDLCDlg &dialog, const QString &text)
{
    QLineEdit *edit = dialog.Baud()->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(HdlcDialog, DefaultsBlockShowsTheDefaultsAndOkStoresVersionTwo)
{
    auto cfg = defaultsBlock();
    // A full copy taken before the dialog exists, so that changes made by its constructor would be
    // caught too.
    const _PLUGINCFG before = *cfg;
    HDLCDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Mode()->currentText(), "NRZI-0");
    EXPECT_EQ(dialog.Baud()->currentText(), "9600");
    // Each colour is one hex digit of the second settings word, the flag in the highest and the
    // U-frame in the lowest: 0x546C8321 gives 5 and 1.
    EXPECT_EQ(dialog.Colour(HDLCDlg::kFlag)->currentIndex(), 5);
    EXPECT_EQ(dialog.Colour(HDLCDlg::kUFrame)->currentIndex(), 1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwSettings[0], 0x02000000u);
    EXPECT_EQ(cfg->dwSettings[1], 0x546C8321u);
    EXPECT_EQ(cfg->dwSettings[2], 9600u << 4);
    EXPECT_EQ(cfg->iChannelMap[0], 0);
    EXPECT_EQ(cfg->iDlgResult, 1);
    // Nothing else of the block changes.
    _PLUGINCFG expected = before;
    expected.dwSettings[0] = 0x02000000;
    expected.dwSettings[1] = 0x546C8321;
    expected.dwSettings[2] = 9600 << 4;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(HdlcDialog, OkWritesEveryControlIntoItsBits)
{
    auto cfg = defaultsBlock();
    HDLCDlg dialog(cfg.get());
    dialog.Data()->setCurrentIndex(9);
    dialog.Mode()->setCurrentIndex(4);
    dialog.Parity()->setCurrentIndex(1);
    dialog.AddressBits()->setCurrentIndex(1);
    dialog.ControlBits()->setCurrentIndex(1);
    dialog.FcsBits()->setCurrentIndex(1);
    dialog.Order()->setCurrentIndex(1);
    dialog.From()->setCurrentIndex(2);
    dialog.To()->setCurrentIndex(6);
    // Picker i gets colour 8 + i, so the digits 8 to F must appear from the top down as
    // 0x89ABCDEF. A swapped pair of pickers would show.
    for (int i = 0; i < HDLCDlg::kPickerCount; ++i)
        dialog.Colour(i)->setCurrentIndex(8 + i);
    typeBaud(dialog, "250000");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iChannelMap[0], 9);
    // Built from version 2 in bit 25, Parity in bit 28, From (2) at bit 20, To (6) at bit 16 and
    // Mode (4) at bit 12.
    EXPECT_EQ(cfg->dwSettings[0], 0x02000000u | 1u << 28 | 2u << 20 | 6u << 16 | 4u << 12);
    EXPECT_EQ(cfg->dwSettings[1], 0x89ABCDEFu);
    // The four two-way choices (address, control, FCS, order) fill the low four bits, and the rate
    // starts above them at bit 4.
    EXPECT_EQ(cfg->dwSettings[2], 0xFu | 250000u << 4);
    EXPECT_EQ(cfg->dwInputCount, 1u); // offset 160 is not touched
}

TEST(HdlcDialog, BaudTextWithoutDigitsIsStoredAsZero)
{
    auto cfg = defaultsBlock();
    HDLCDlg dialog(cfg.get());
    typeBaud(dialog, "fast");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Only the rate bits are compared. Text without a number is accepted by OK and stored as rate
    // 0, with which the decoder finds nothing.
    EXPECT_EQ(cfg->dwSettings[2] >> 4, 0u);
}

TEST(HdlcDialog, VersionOneBlockShowsFixedFrameColours)
{
    auto cfg = defaultsBlock();
    cfg->dwSettings[0] = 0x01000000 | 3u << 12;
    // The digits run from F down to 8, so the last three would read A, 9 and 8. For a version 1
    // block the dialog must show 3, 2 and 1 there instead, while flag and FCS colours still come
    // from the word.
    cfg->dwSettings[1] = 0xFEDCBA98;
    cfg->dwSettings[2] = 4800u << 4;
    HDLCDlg dialog(cfg.get());
    EXPECT_EQ(dialog.Colour(HDLCDlg::kFlag)->currentIndex(), 0xF);
    EXPECT_EQ(dialog.Colour(HDLCDlg::kFcs)->currentIndex(), 0xB);
    EXPECT_EQ(dialog.Colour(HDLCDlg::kIFrame)->currentIndex(), 3);
    EXPECT_EQ(dialog.Colour(HDLCDlg::kSFrame)->currentIndex(), 2);
    EXPECT_EQ(dialog.Colour(HDLCDlg::kUFrame)->currentIndex(), 1);
    EXPECT_EQ(dialog.Mode()->currentIndex(), 3);
    EXPECT_EQ(dialog.Baud()->currentText(), "4800");
}

TEST(HdlcDialog, CancelAndCloseWriteOnlyTheResult)
{
    // The first pass presses Cancel, the second closes the window; both must leave the same
    // result.
    for (int how = 0; how < 2; ++how) {
        auto cfg = defaultsBlock();
        cfg->dwSettings[0] = 0x02000000;
        cfg->dwSettings[1] = 0x546C8321;
        cfg->dwSettings[2] = 9600u << 4;
        const _PLUGINCFG before = *cfg;
        HDLCDlg dialog(cfg.get());
        dialog.Mode()->setCurrentIndex(2);
        dialog.Data()->setCurrentIndex(3);
        typeBaud(dialog, "1200");
        // Default is pressed in between and another control changed after it, so that neither
        // edits nor the button may reach the block before OK.
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        dialog.Order()->setCurrentIndex(1);
        if (how == 0) {
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        } else {
            // QDialog turns a close into a reject only while it is visible, so it has to be shown
            // first.
            dialog.show();
            dialog.close();
        }
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        const auto *a = reinterpret_cast<const uint8_t *>(&expected);
        const auto *b = reinterpret_cast<const uint8_t *>(cfg.get());
        // Compared byte by byte rather than with one memcmp, so that a failure names the offset
        // that changed.
        for (size_t i = 0; i < sizeof expected; ++i)
            EXPECT_EQ(a[i], b[i]) << "offset " << i << " how " << how;
    }
}
