// The S/PDIF settings dialog driven with QTest under offscreen: the dialog defaults on a block
// never configured and the exact words OK writes, typed and chosen bit rates, frame counts out of
// range, "Non parity" read back, Cancel and the close box writing only the result word.
#include "plugins/dec_spdif/cJxDlgSPDIFSet.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/SectionPictureCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The block is zeroed before dwSize and dwMaxCh are set, so every other word starts at zero and
// whole-block memcmp checks have a known start. Zero wDecoderFlags stands for a block never
// configured.
std::unique_ptr<_PLUGINCFG> freshBlock()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof(_PLUGINCFG));
    cfg->dwSize = sizeof(_PLUGINCFG);
    cfg->dwMaxCh = 32;
    return cfg;
}

// Real key events replace the selected text, so an input validator on the field gets its say,
// which setText would bypass.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

TEST(SpdifDialog, DefaultsOnAFreshBlockThenOkWriteExactlyTheDialogsWords)
{
    auto cfg = freshBlock();
    // A marker value: with the automatic rate on, OK must leave this word alone. It is set before
    // the copy, so the memcmp covers it too.
    cfg->dwSettings[2] = 777;
    _PLUGINCFG before = *cfg;
    cJxDlgSPDIFSet dlg(cfg.get());
    EXPECT_TRUE(dlg.AutoBitRate()->isChecked());
    EXPECT_FALSE(dlg.BitRate()->isEnabled());
    EXPECT_EQ(dlg.Frames()->text().toStdString(), "192");
    EXPECT_EQ(dlg.Colour(0)->currentIndex(), 12);
    EXPECT_EQ(dlg.Colour(6)->currentIndex(), 6);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    // The copy becomes the expected block, so a write to any other word fails the comparison.
    // 0x00C00000 holds 192 (0xC0) in its upper half. In 0x06D32A9C the lowest hex digit, C,
    // matches index 12 of Colour(0), and the seventh digit from the right, 6, matches Colour(6).
    before.iDlgResult = 1;
    before.wDecoderFlags = 0x0144;
    before.dwSettings[0] = 0x00C00000;
    before.dwSettings[1] = 0x06D32A9C;
    before.dwInputCount = 1;
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
    EXPECT_EQ(cfg->dwSettings[2], 777u); // measured: the word stays
}

struct RateCase {
    const char *text;
    // The rate in ten-thousandths of the number shown: "6.144" gives 61440.
    uint32_t word;
};

class SpdifDialogRate : public ::testing::TestWithParam<RateCase>
{
};

TEST_P(SpdifDialogRate, TypedOrChosenBitRatesAreStoredInTheirRange)
{
    auto cfg = freshBlock();
    // Bit 0x40 is left clear, so the dialog opens with the stored rate: 28224 reads as "2.8224".
    // The cases "0.3" and "abc" end on this same word.
    cfg->wDecoderFlags = 0x0004;
    cfg->dwSettings[0] = 0x00C00000;
    cfg->dwSettings[2] = 28224;
    cJxDlgSPDIFSet dlg(cfg.get());
    EXPECT_EQ(dlg.BitRate()->currentText().toStdString(), "2.8224");
    // findText gives -1 for text not in the list; such text is put in the edit field instead, so
    // both ways of entering a rate are covered.
    const int entry = dlg.BitRate()->findText(GetParam().text);
    if (entry >= 0)
        dlg.BitRate()->setCurrentIndex(entry);
    else
        dlg.BitRate()->setEditText(GetParam().text);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwSettings[2], GetParam().word);
    EXPECT_FALSE(cfg->wDecoderFlags & 0x40);
}

INSTANTIATE_TEST_SUITE_P(Texts, SpdifDialogRate,
                         ::testing::Values(RateCase{"6.144", 61440}, RateCase{"0.3", 28224},
                                           RateCase{"49.152(768 kHz)", 491520}, RateCase{"0.3840 (6 kHz)", 3840},
                                           RateCase{"3.0720 (48 kHz)", 30720}, RateCase{"abc", 28224}));

TEST(SpdifDialog, FrameCountsOutOfRangeBecome192AndNonParityReadsBack)
{
    // 32 and 192 are the accepted ends, 31 and 193 lie one step outside, and "x" is no number.
    const struct {
        const char *typed;
        uint32_t frames;
    } cases[] = {{"31", 192}, {"193", 192}, {"32", 32}, {"192", 192}, {"x", 192}};
    for (const auto &c : cases) {
        auto cfg = freshBlock();
        cfg->wDecoderFlags = 0x0144;
        cfg->dwSettings[0] = 0x00C00000;
        cJxDlgSPDIFSet dlg(cfg.get());
        typeInto(dlg.Frames(), c.typed);
        dlg.Parity()->setCurrentIndex(2);
        QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        // The frame count sits in the upper 16 bits, hence the shift.
        EXPECT_EQ(cfg->dwSettings[0] >> 16, c.frames) << c.typed;
        EXPECT_TRUE(cfg->wDecoderFlags & 0x80);
        EXPECT_FALSE(cfg->wDecoderFlags & 0x20);
        // A second dialog on the same block shows that the stored flags alone restore the parity
        // choice.
        cJxDlgSPDIFSet again(cfg.get());
        EXPECT_EQ(again.Parity()->currentText().toStdString(), "Non parity");
    }
}

TEST(SpdifDialog, CancelAndTheCloseBoxWriteOnlyTheResultWord)
{
    for (int close = 0; close < 2; ++close) {
        auto cfg = freshBlock();
        cfg->wDecoderFlags = 0x0144;
        cfg->dwSettings[0] = 0x00C00000;
        // Copied before the dialog exists, so a write by its constructor would show as well.
        _PLUGINCFG before = *cfg;
        cJxDlgSPDIFSet dlg(cfg.get());
        dlg.Playback()->setChecked(false);
        dlg.Waveform()->setChecked(true);
        if (close) {
            // Shown first because QDialog's close event rejects only a visible dialog.
            dlg.show();
            dlg.close();
        } else {
            QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
        }
        before.iDlgResult = 2;
        EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0) << close;
    }
}

TEST(SpdifDialog, TheWaveformBoxSetsTheDrawingFlagAndThePictureIsTaken)
{
    auto cfg = freshBlock();
    cfg->wDecoderFlags = 0x0144;
    cfg->dwSettings[0] = 0x00C00000;
    cJxDlgSPDIFSet dlg(cfg.get());
    dlg.Waveform()->setChecked(true);
    dlg.WordLength()->setCurrentIndex(2);
    dlg.show();
    const QImage shot = dlg.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath(QStringLiteral("spdif_dialog.png")));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(cfg->dwFlags & kCfgDrawsItself);
    // The chosen index, 2, is stored in the two lowest flag bits.
    EXPECT_EQ(cfg->wDecoderFlags & 3, 2);
}

TEST(SpdifDialog, SectionPicturesStandUnderTheirTitles)
{
    auto cfg = freshBlock();
    cJxDlgSPDIFSet dlg(cfg.get());
    ExpectSectionPicturesAtTitles(dlg, {QStringLiteral("Setting"), QStringLiteral("Color"), QStringLiteral("Range")});
}

} // namespace
