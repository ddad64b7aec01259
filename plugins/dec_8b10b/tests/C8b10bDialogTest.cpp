// The 8b/10b settings dialog in the test process, driven with QTest: a fresh block opens with the
// defaults, the rate texts as a table (read and scaled before they are truncated, then limited),
// OK writes exactly its words, Cancel only the result word; and the shared data-rate texts of
// the line dialogs.
#include "plugins/dec_8b10b/C8b10bDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DataRateText.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares the whole block byte by byte, so a write to a word the dialog has no business with
// fails too. The message prints just the usual words; if they all look right, the difference is in
// another one.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " word3 " << std::dec << got.dwSettings[3] << " flags " << got.wDecoderFlags
        << " inputs " << got.dwInputCount << " result " << got.iDlgResult << " map " << got.iChannelMap[0]
        << " display " << std::hex << got.dwFlags;
}

} // namespace

// Parse reads a text into bits per second and says whether it could; Stored adds the limits and
// gives the whole number that goes into the settings.
TEST(DataRateText, TextsAsBitsPerSecond)
{
    struct Row {
        const char *text;
        double scale;
        bool ok;
        double value;
    };
    // The scale is that of the chosen unit and applies to a bare number: "2.5" at 1e6 is 2500000.
    // A suffix in the text takes its place, so "3k" at 1e6 is 3000. A comma, a lone suffix or
    // trailing letters make the text unreadable.
    const Row rows[] = {{"2.5M", 1, true, 2500000}, {"250k", 1, true, 250000}, {"9600", 1, true, 9600},
                        {"2.5m", 1, true, 2500000}, {"1.5K", 1, true, 1500},   {" 12 M ", 1, true, 12000000},
                        {"2.5", 1e6, true, 2500000}, {"3k", 1e6, true, 3000},  {"0", 1, true, 0},
                        {"", 1, false, 0},           {"M", 1, false, 0},       {"12 Mb", 1, false, 0},
                        {"1,5M", 1, false, 0},       {"x9", 1, false, 0}};
    for (const Row &r : rows) {
        // Starts at a value no row expects, so a Parse that answers true without writing is
        // noticed.
        double v = -1;
        EXPECT_EQ(DataRateText::Parse(r.text, r.scale, &v), r.ok) << r.text;
        if (r.ok) {
            EXPECT_DOUBLE_EQ(v, r.value) << r.text;
        }
    }
    // The last two arguments are the limits. A minus sign is dropped, 0 and unreadable texts end
    // at the lower limit, and a number that is too large ends at the upper one.
    EXPECT_EQ(DataRateText::Stored("2.5", 1e6, 10000, 800000000), 2500000);
    EXPECT_EQ(DataRateText::Stored("-2.5", 1e6, 10000, 800000000), 2500000);
    EXPECT_EQ(DataRateText::Stored("0", 1e6, 10000, 800000000), 10000) << "a rate of 0 is refused";
    EXPECT_EQ(DataRateText::Stored("abc", 1e6, 10000, 800000000), 10000);
    EXPECT_EQ(DataRateText::Stored("1e30", 1e6, 10000, 800000000), 800000000);
    EXPECT_EQ(DataRateText::Stored("2.9999999", 1, 1, 100), 2) << "truncated";
}

// The block is filled with words unlike the defaults, but wDecoderFlags is not set to 1 as in
// AStoredBlockOpensAsStored, so the dialog must ignore them all.
TEST(C8b10bDialog, AFreshBlockOpensWithTheDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->iChannelMap[0] = 9;
    cfg->dwSettings[0] = 0x132;
    cfg->dwSettings[1] = 0x92000000;
    cfg->dwSettings[2] = 0x6;
    cfg->dwSettings[3] = 5000;
    // Copied before the dialog exists, so a write by its constructor would be caught as well.
    const _PLUGINCFG before = *cfg;
    C8b10bDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "8b10b Decode Settings");
    EXPECT_EQ(dialog.Channel()->Value(0), 0);
    EXPECT_TRUE(dialog.Auto()->isChecked());
    EXPECT_FALSE(dialog.Manual()->isChecked());
    // The rate and its unit can only be edited while Manual is chosen; the click further down
    // enables them.
    EXPECT_FALSE(dialog.Rate()->isEnabled());
    EXPECT_FALSE(dialog.Unit()->isEnabled());
    EXPECT_EQ(dialog.Rate()->text(), "400");
    EXPECT_EQ(dialog.Unit()->text(), "Mbps");
    for (int k = 0; k < 12; ++k)
        EXPECT_TRUE(dialog.Symbol(k)->isChecked()) << k;
    EXPECT_EQ(dialog.Symbol(5)->text(), "K.28.5");
    EXPECT_EQ(dialog.Symbol(11)->text(), "K.30.7");
    EXPECT_EQ(dialog.SyncHidden()->text(), "Sync Symbol");
    EXPECT_FALSE(dialog.SyncHidden()->isVisible()) << "the box of the same name is never shown";
    EXPECT_EQ(dialog.SyncHidden()->parentWidget(), dialog.Symbol(0)->parentWidget()) << "it sits with the twelve";
    EXPECT_EQ(dialog.Colours()->Index(0), 2);
    EXPECT_EQ(dialog.Colours()->Index(1), 4);
    EXPECT_FALSE(dialog.Lsb()->isChecked());
    EXPECT_FALSE(dialog.Invert()->isChecked());
    EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
    // The picture is left in the temporary directory to be looked at; the test does not depend on
    // it.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("8b10b_settings.png"));
    QTest::mouseClick(dialog.Manual(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Rate()->isEnabled());
    // Each click on the unit switches between Mbps and Kbps.
    QTest::mouseClick(dialog.Unit(), Qt::LeftButton);
    EXPECT_EQ(dialog.Unit()->text(), "Kbps");
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // Manual and the unit were changed by now, so this also shows that Cancel throws edits away.
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}

TEST(C8b10bDialog, OkStoresTheRateAndWritesExactlyItsWords)
{
    struct Row {
        const char *text;
        bool kbps;
        uint32_t stored;
    };
    // The limits are 10000 and 800000000: "900" Mbps is cut to the upper one, while "5" Kbps
    // (5000), "1.25" Kbps (1250) and "0" are raised to the lower one.
    const Row rows[] = {{"2.5", false, 2500000}, {"900", false, 800000000}, {"5", true, 10000},
                        {"250", true, 250000},   {"0", false, 10000},       {"1.25", true, 10000}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        auto cfg = FreshBlock();
        // Bit 0 marks a stored block, which is why channel 3 is shown below. OK writes the word
        // anew as 1, so the 0x40 is gone afterwards.
        cfg->wDecoderFlags = 0x41;
        // OK clears 0x8000 and must keep the 0x0004.
        cfg->dwFlags = 0x8004;
        cfg->iChannelMap[0] = 3;
        cfg->iChannelMap[1] = 12; // not the dialog's
        cfg->dwSettings[0] = 0x400;
        cfg->dwSettings[1] = 0x24000000;
        cfg->dwSettings[2] = 8191;
        cfg->dwSettings[3] = 400000000;
        // Not one of the dialog's words: it must come through OK untouched.
        cfg->dwSettings[4] = 0xABCD;
        const _PLUGINCFG before = *cfg;
        C8b10bDlg dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.Channel()->Value(0), 3);
        dialog.Channel()->SetValue(0, 7);
        QTest::mouseClick(dialog.Manual(), Qt::LeftButton);
        // The stored 400000000 opens as 400 Mbps, so one click reaches Kbps. The unit has to be
        // right before OK, which scales the text by it.
        if (r.kbps)
            QTest::mouseClick(dialog.Unit(), Qt::LeftButton);
        dialog.Rate()->setText(r.text);
        dialog.Lsb()->setChecked(true);
        dialog.Symbol(0)->setChecked(false);
        dialog.Symbol(11)->setChecked(false);
        dialog.SyncHidden()->setChecked(true); // read by nothing
        dialog.Colours()->SetIndex(0, 9);
        dialog.Colours()->SetIndex(1, 12);
        dialog.Range()->From()->setCurrentIndex(2);
        dialog.Range()->To()->setCurrentIndex(3);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.wDecoderFlags = 1;
        expected.dwFlags = 0x0004;
        expected.dwInputCount = 1;
        expected.iChannelMap[0] = 7;
        // The range's start index in bits 0-3, its end index in bits 4-7 and 0x100 for LSB,
        // together 0x132. Bit 0x400 is gone because Manual was chosen.
        expected.dwSettings[0] = 2 + 3 * 16 + 0x100;
        expected.dwSettings[1] = 0x9C000000;
        // 8190 is bits 1 to 12, so bit 0 of the stored 8191 is not written back. Symbols 0 and 11
        // are bits 1 and 12, which leaves 0xFFC.
        expected.dwSettings[2] = 8190 & ~0x2u & ~(1u << 12);
        expected.dwSettings[3] = r.stored;
        expected.iDlgResult = 1;
        expectSame(expected, *cfg);
    }
}

TEST(C8b10bDialog, AStoredBlockOpensAsStored)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->iChannelMap[0] = 5;
    // Range from 1 to 5, LSB (0x100) and Invert (0x200). With 0x400 clear the dialog opens on
    // Manual.
    cfg->dwSettings[0] = 0x351;
    cfg->dwSettings[1] = 0x3C000000;
    // Bits 1 and 6, the symbols 0 and 5.
    cfg->dwSettings[2] = 0x42;
    cfg->dwSettings[3] = 250000;
    C8b10bDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Channel()->Value(0), 5);
    EXPECT_EQ(dialog.Range()->FromIndex(), 1u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 5u);
    EXPECT_TRUE(dialog.Lsb()->isChecked());
    EXPECT_TRUE(dialog.Invert()->isChecked());
    EXPECT_TRUE(dialog.Manual()->isChecked());
    EXPECT_TRUE(dialog.Rate()->isEnabled());
    // A rate below one megabit is shown in Kbps, 250 and not 0.25.
    EXPECT_EQ(dialog.Rate()->text(), "250");
    EXPECT_EQ(dialog.Unit()->text(), "Kbps");
    EXPECT_EQ(dialog.Colours()->Index(0), 3);
    EXPECT_EQ(dialog.Colours()->Index(1), 12);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(dialog.Symbol(k)->isChecked(), k == 0 || k == 5) << k;
    // Default resets what is shown, the channel included.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Auto()->isChecked());
    EXPECT_EQ(dialog.Rate()->text(), "400");
    EXPECT_EQ(dialog.Unit()->text(), "Mbps");
    EXPECT_FALSE(dialog.Rate()->isEnabled());
    EXPECT_EQ(dialog.Colours()->Index(0), 2);
    EXPECT_EQ(dialog.Channel()->Value(0), 0);
}
