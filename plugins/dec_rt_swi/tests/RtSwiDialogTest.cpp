// The RT SWI settings dialog in the test process, driven with QTest: word 0 of 0 opens with the
// default colours, Confirm writes exactly its words, stored words are shown, Cancel writes only
// the result word.
#include "plugins/dec_rt_swi/RT_SWIDlg.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// What the dialog's controls show, as plain indexes, so one comparison covers the whole dialog.
// The colours run in the order break, recovery, command, data, which is word 1 read from its
// highest used digit down.
struct Shown {
    int channel, from, to, brk, recovery, command, data;
    bool operator==(const Shown &o) const
    {
        return channel == o.channel && from == o.from && to == o.to && brk == o.brk && recovery == o.recovery &&
               command == o.command && data == o.data;
    }
};

Shown shown(const RT_SWIDlg &d)
{
    return {d.Channel()->currentIndex(),
            int(d.Range()->FromIndex()),
            int(d.Range()->ToIndex()),
            d.Colours()->Index(RT_SWIDlg::kBreak),
            d.Colours()->Index(RT_SWIDlg::kRecovery),
            d.Colours()->Index(RT_SWIDlg::kCommand),
            d.Colours()->Index(RT_SWIDlg::kData)};
}

// Compares the whole block byte by byte, so a write to a field the test did not expect fails too.
// The streamed words only help to find the difference.
void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " map " << got.iChannelMap[0] << " flags " << got.wDecoderFlags << " result "
        << got.iDlgResult;
}

} // namespace

TEST(RtSwiDialog, WordZeroOfZeroOpensWithDefaultColoursAndConfirmWritesItsWords)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 8;
    cfg->dwSettings[0] = 0;
    // Would show colour 15 in all four slots if it were read; with word 0 at 0 the defaults must
    // appear instead.
    cfg->dwSettings[1] = 0xFFFF;
    cfg->dwSettings[5] = 0x1234; // not the dialog's
    const _PLUGINCFG before = *cfg;
    RT_SWIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "RT_SWI Settings");
    EXPECT_TRUE(shown(dialog) == (Shown{0, 0, 0, 3, 5, 10, 9}));
    EXPECT_EQ(dialog.Channel()->count(), 8);
    EXPECT_EQ(dialog.Range()->From()->itemText(1), "Cursor Trigger(T)");
    EXPECT_EQ(dialog.Range()->To()->itemText(0), "Buffer Tail");
    // The picture is only saved for viewing; no expectation depends on it.
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("rt_swi_settings.png"));

    dialog.Channel()->setCurrentIndex(4);
    dialog.Range()->From()->setCurrentIndex(2); // Cursor A
    dialog.Range()->To()->setCurrentIndex(4);   // Cursor C
    dialog.Colours()->SetIndex(RT_SWIDlg::kBreak, 1);
    dialog.Colours()->SetIndex(RT_SWIDlg::kRecovery, 2);
    dialog.Colours()->SetIndex(RT_SWIDlg::kCommand, 12);
    dialog.Colours()->SetIndex(RT_SWIDlg::kData, 15);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // Starts from the block as it was before the dialog, so the fields not set below, word 5 among
    // them, must come through unchanged.
    _PLUGINCFG expected = before;
    // Bits 0 and 13 of the option word.
    expected.wDecoderFlags = 0x2001;
    expected.dwInputCount = 1;
    expected.iChannelMap[0] = 4;
    // From the top: mark 1, range end 4, range start 2, channel 4.
    expected.dwSettings[0] = 0x10004204;
    // Break 1, recovery 2, command 12 (C), data 15 (F).
    expected.dwSettings[1] = 0x12CF;
    expected.dwSettings[2] = 0x40000000;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(RtSwiDialog, StoredWordsShowDefaultResetsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    cfg->dwSettings[0] = 0x10006307; // channel 7, Cursor B to Cursor E
    // Break 7, recovery 11 (B), command 12 (C), data 4.
    cfg->dwSettings[1] = 0x7BC4;
    cfg->iChannelMap[0] = 7;
    cfg->dwInputCount = 1;
    const _PLUGINCFG before = *cfg;
    RT_SWIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(shown(dialog) == (Shown{7, 3, 6, 7, 11, 12, 4}));
    // Default changes the controls only; the comparison after Cancel proves that the block kept
    // its stored words.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(shown(dialog) == (Shown{0, 0, 0, 3, 5, 10, 9}));
    // An edit left unconfirmed, which must not reach the block.
    dialog.Channel()->setCurrentIndex(9);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    // Cancel is reported as 2, where Confirm gives 1.
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);

    // Only words marked 1 in bits 28-31 carry colours.
    for (uint32_t word0 : {0x1FFFFFFFu, 0x20000000u, 0x0FFFFFFFu}) {
        // The top digits are 1, 2 and 0. Only the first lets word 1 through, so data shows its
        // stored 4; the other two fall back to the default 9, although the lower bits of word 0
        // are set.
        auto block = FreshBlock();
        block->dwSettings[0] = word0;
        block->dwSettings[1] = 0x7BC4;
        RT_SWIDlg d(block.get());
        EXPECT_EQ(d.Colours()->Index(RT_SWIDlg::kData), word0 == 0x1FFFFFFFu ? 4 : 9) << std::hex << word0;
    }
}
