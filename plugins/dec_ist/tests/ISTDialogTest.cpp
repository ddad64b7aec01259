// The IST Manchester settings dialog in the test process, driven with QTest: a block without the
// settings mark opens with the defaults, one with it as stored, OK writes exactly its words
// (InputFlags 0x2001 whatever they held), Cancel only the result word.
#include "plugins/dec_ist/ISTDlg.h"
#include "plugins/dec_ist/VoIST.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The whole block is compared byte for byte, so a write to a word the test did not foresee fails
// too. The message prints only some of the fields; if they all look right, the difference lies in
// another one.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " flags " << got.wDecoderFlags << std::dec << " inputs " << got.dwInputCount
        << " result " << got.iDlgResult << " map " << got.iChannelMap[0];
}

// Colour indices in the order of word 1's nibbles from the lowest: 0x8AD6538 gives 8, 3, 5, 6, 13,
// 10, 8.
const int kDefaults[7] = {8, 3, 5, 6, 13, 10, 8};

} // namespace

TEST(ISTDialog, ABlockWithoutTheMarkOpensWithTheDefaultsAndCancelWritesOnlyTheResult)
{
    // The mark is the top nibble of word 1 and has to be exactly 1: 0, 9 (whose lowest bit is set
    // as well) and 2 all count as unmarked.
    for (uint32_t colours : {0u, 0x98AD6538u, 0x28AD6538u}) {
        auto cfg = FreshBlock();
        cfg->iChannelMap[0] = 9;
        // Taken as settings this would be channel 9 and range 2 to 3. The zeros expected below
        // prove that it is ignored; the colours alone could not, since two of the three words
        // already hold the default ones.
        cfg->dwSettings[0] = 0x3209;
        cfg->dwSettings[1] = colours;
        const _PLUGINCFG before = *cfg;
        ISTDlg dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "IST Manchester Settings");
        EXPECT_EQ(dialog.Output()->count(), 16);
        EXPECT_EQ(dialog.Output()->currentIndex(), 0);
        EXPECT_EQ(dialog.Range()->FromIndex(), 0u);
        EXPECT_EQ(dialog.Range()->ToIndex(), 0u);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(dialog.Colours()->Index(k), kDefaults[k]) << k;
        // Only the first pass saves a picture. The folder has to exist before that, as saving does
        // not create it.
        if (colours == 0) {
            const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
            QDir().mkpath(out.path());
            dialog.grab().save(out.filePath("ist_settings.png"));
        }
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        expectSame(expected, *cfg);
    }
}

TEST(ISTDialog, AMarkedBlockKeepsItsSettingsThroughOk)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x41;
    cfg->dwInputCount = 3;
    cfg->iChannelMap[0] = 7;
    cfg->iChannelMap[1] = 12; // not the dialog's
    // Channel 7 in the low byte, range start 1 in bits 8 to 11, range end 5 in bits 12 to 15.
    cfg->dwSettings[0] = 0x5107;
    // Under the mark 1 the nibbles run from 9 in the lowest to 15, so colour k is 9 + k.
    cfg->dwSettings[1] = 0x1FEDCBA9;
    cfg->dwSettings[2] = 0x77;
    const _PLUGINCFG before = *cfg;
    ISTDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Output()->currentIndex(), 7);
    EXPECT_EQ(dialog.Range()->FromIndex(), 1u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 5u);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(dialog.Colours()->Index(k), 9 + k) << k;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 0x2001;
    expected.dwInputCount = 1;
    expected.dwSettings[1] = 0x1FEDCBA9;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(ISTDialog, OkWritesExactlyItsWords)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0xFFFF;
    cfg->dwSettings[1] = 0x18AD6538;
    // No control of the dialog stands for this word, so it must come through OK unchanged.
    cfg->dwSettings[3] = 0xABCD;
    const _PLUGINCFG before = *cfg;
    ISTDlg dialog(cfg.get());
    dialog.show();
    dialog.Output()->setCurrentIndex(4);
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(6);
    for (int k = 0; k < 7; ++k)
        dialog.Colours()->SetIndex(k, k + 1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.wDecoderFlags = 0x2001;
    expected.dwInputCount = 1;
    expected.iChannelMap[0] = 4;
    // 0x6204: channel 4, range start 2, range end 6.
    expected.dwSettings[0] = 4 + (2 << 8) + (6 << 12);
    // Colour k was set to k + 1, which fills the nibbles from the lowest with 1 to 7; the top
    // nibble is the mark.
    expected.dwSettings[1] = 0x17654321;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

// Channel 40 has no entry among the 16 of the list, so nothing is selected and the index is -1. OK
// must not store that -1: the low byte of word 0 would turn into 255.
TEST(ISTDialog, AStoredChannelBeyondTheListIsKeptByOk)
{
    auto cfg = FreshBlock();
    cfg->iChannelMap[0] = 40;
    cfg->dwSettings[0] = 40;
    cfg->dwSettings[1] = 0x18AD6538;
    ISTDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Output()->currentIndex(), -1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->iChannelMap[0], 40);
    EXPECT_EQ(cfg->dwSettings[0] & 0xFF, 40u);
}

// The half-bit estimate the burst search and every frame use, as a table.
TEST(ISTHalfBit, Estimates)
{
    struct Row {
        std::vector<int64_t> intervals;
        double expected;
    };
    // Intervals near the short cluster are averaged and the rest left out: in the fourth row the
    // two 20s drop out and 41 / 4 = 10.25 remains. In the long row 3, 40 and 41 drop out, giving
    // 202 / 10 = 20.2.
    const Row rows[] = {
        {{}, 0},
        {{0, -3}, 0},
        {{10}, 10},
        {{10, 10, 20, 10, 20, 11}, (10 + 10 + 10 + 11) / 4.0},
        // Too few short ones (fewer than a sixth, and fewer than two) start no cluster: the
        // first value that gathers enough does.
        {{3, 20, 20, 21, 40, 20, 41, 20, 20, 19, 22, 20, 20}, (20 * 7 + 21 + 19 + 22) / 10.0},
        // None gathers enough: the cluster of the smallest.
        {{5, 100, 1000}, 5},
    };
    // The size printed on a failure identifies the row, as no two rows have the same number of
    // intervals.
    for (const Row &r : rows)
        EXPECT_DOUBLE_EQ(Ist::HalfBitEstimate(r.intervals), r.expected) << r.intervals.size();
}
