// The SWI settings dialog in the test process, driven with QTest: a block its OK never wrote opens
// with the defaults, OK writes exactly its words, stored words are shown, Cancel writes only the
// result word.
#include "plugins/dec_mc_swi/MC_SWIDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Shown {
    int channel, from, to, sheet, fromDevice, toDevice;
    bool operator==(const Shown &o) const
    {
        return channel == o.channel && from == o.from && to == o.to && sheet == o.sheet &&
               fromDevice == o.fromDevice && toDevice == o.toDevice;
    }
};

Shown shown(const MC_SWIDlg &d)
{
    return {d.Channel()->Value(0), int(d.Range()->FromIndex()), int(d.Range()->ToIndex()),
            d.DataSheet()->currentIndex(), d.Colours()->Index(0), d.Colours()->Index(1)};
}

void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << "word0 " << std::hex << got.dwSettings[0] << " word2 " << got.dwSettings[2] << " map "
        << got.iChannelMap[0] << " flags " << got.wDecoderFlags << " result " << got.iDlgResult;
}

} // namespace

TEST(McSwiDialog, UnconfirmedBlockOpensWithDefaultsAndOkWritesItsWords)
{
    // Words DefaultSettings wrote (bit 27 clear) are not the dialog's: the defaults show.
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0x00350001;
    cfg->dwSettings[2] = 0xEE;
    cfg->iChannelMap[0] = 7;
    cfg->dwInputCount = 1;
    cfg->dwSettings[5] = 0x1234; // not the dialog's
    const _PLUGINCFG before = *cfg;
    MC_SWIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Microchip_SWI Settings");
    EXPECT_TRUE(shown(dialog) == (Shown{0, 0, 0, 0, 2, 5}));
    EXPECT_EQ(dialog.DataSheet()->count(), 1);
    EXPECT_EQ(dialog.DataSheet()->itemText(0), "ATECC608B");
    EXPECT_EQ(dialog.Channel()->Spin(0)->maximum(), 15);
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("mc_swi_settings.png"));

    // Cursor A to Buffer Tail, colours 3 and 9, channel 4.
    dialog.Channel()->Spin(0)->setValue(4);
    EXPECT_EQ(dialog.Channel()->Label(0)->text(), " CH 4");
    dialog.Range()->From()->setCurrentIndex(2);
    dialog.Range()->To()->setCurrentIndex(0);
    dialog.Colours()->SetIndex(0, 3);
    dialog.Colours()->SetIndex(1, 9);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.dwSettings[0] = 0x08020000;
    expected.dwSettings[1] = 0;
    expected.dwSettings[2] = 0x93;
    expected.iChannelMap[0] = 4;
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(McSwiDialog, StoredWordsShowDefaultResetsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0x08530000; // Cursor B to Cursor C
    cfg->dwSettings[2] = 0xA7;
    cfg->iChannelMap[0] = 6;
    cfg->dwInputCount = 1;
    const _PLUGINCFG before = *cfg;
    MC_SWIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(shown(dialog) == (Shown{6, 3, 5, 0, 7, 10}));
    EXPECT_EQ(dialog.Channel()->Label(0)->text(), " CH 6");
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(shown(dialog) == (Shown{0, 0, 0, 0, 2, 5}));
    dialog.Channel()->Spin(0)->setValue(9);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);

    // The highest word the OK can write is still the dialog's; the next is not.
    for (uint32_t word0 : {0x0FFFFFFFu, 0x10000000u}) {
        auto block = FreshBlock();
        block->dwSettings[0] = word0;
        block->dwSettings[2] = 0xA7;
        MC_SWIDlg d(block.get());
        EXPECT_EQ(d.Colours()->Index(0), word0 == 0x0FFFFFFFu ? 7 : 2) << std::hex << word0;
    }
}
