// The FlexRay settings dialog in the test process, driven with QTest: rate texts as the stored
// field, the signals in use by source, Default, a stored oscilloscope source opening on TxD, the
// close box writing only the result word; OK writes exactly the dialog's words.
#include "plugins/dec_flexray/cJxDlgFlexRaySet.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "options " << got.wDecoderFlags << " word0 " << got.dwSettings[0] << " colours "
        << got.dwSettings[1] << "/" << got.dwSettings[2] << " flags " << got.dwFlags << std::dec << " inputs "
        << got.dwInputCount << " map " << got.iChannelMap[0] << "," << got.iChannelMap[1] << " result "
        << got.iDlgResult;
}

// What OK writes after Default with the rate field given.
_PLUGINCFG afterDefault(const _PLUGINCFG &before, uint32_t field)
{
    _PLUGINCFG e = before;
    e.wDecoderFlags = uint16_t((before.wDecoderFlags & ~0x7Fu) | 0x1 | 1 << 1 | 0x20);
    e.dwFlags &= ~0x4u;
    e.dwInputCount = 2;
    e.iChannelMap[0] = 0;
    e.iChannelMap[1] = 1;
    e.dwSettings[0] = (before.dwSettings[0] & 0xF000FF00u) | field << 16;
    const uint64_t kept = (uint64_t(before.dwSettings[1]) | uint64_t(before.dwSettings[2]) << 32) & (uint64_t(0xF) << 60);
    uint64_t word = kept;
    for (int k = 0; k < 15; ++k)
        word |= uint64_t(k) << (4 * k);
    e.dwSettings[1] = uint32_t(word);
    e.dwSettings[2] = uint32_t(word >> 32);
    e.iDlgResult = 1;
    return e;
}

} // namespace

TEST(FlexRayDialog, UnmarkedBlockOpensWithDefaultsAndRateTexts)
{
    struct Case {
        const char *text;
        uint32_t field;
    } const cases[] = {{nullptr, 1000}, {"25", 2000}, {"0.5", 100}, {"abc", 100}, {"2.5", 250}, {"12.34", 1234}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "default");
        auto cfg = FreshBlock();
        cfg->dwSettings[2] = 0xA0000000;
        cfg->dwSettings[5] = 0x1234;
        cfg->iChannelMap[0] = 9;
        const _PLUGINCFG before = *cfg;
        cJxDlgFlexRaySet dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "FlexRay Settings");
        EXPECT_EQ(dialog.Source()->currentIndex(), 0);
        EXPECT_TRUE(dialog.AutoRate()->isChecked());
        EXPECT_FALSE(dialog.Rate()->isEnabled());
        // The defaults leave the scale unchecked; the TxD source then enables the box.
        EXPECT_FALSE(dialog.Scale()->isChecked());
        EXPECT_FALSE(dialog.UseEnable()->isVisible());
        EXPECT_EQ(dialog.Channels()->Name(0)->text(), "TxD");
        EXPECT_EQ(dialog.Channels()->Name(1)->text(), "TxEN");
        if (!c.text) {
            const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
            QDir().mkpath(out.path());
            dialog.grab().save(out.filePath("flexray_settings.png"));
        } else {
            dialog.Rate()->setEditText(QString::fromLatin1(c.text));
        }
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        expectSame(afterDefault(before, c.field), *cfg);
    }
}

// RxD without RxEN: one signal in use; with it, or TxD: two. A stored source of 0 (the
// oscilloscope pair) opens on TxD; source 3 opens with no source, the pair, and OK stores it as 0
// with the host flag 0x4.
TEST(FlexRayDialog, SignalsBySourceAndStoredSources)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x1 | 2 << 1 | 0x40;
    cfg->dwSettings[0] = 500u << 16 | 0x32;
    {
        cJxDlgFlexRaySet dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.Source()->currentIndex(), 1);
        EXPECT_TRUE(dialog.UseEnable()->isVisible());
        EXPECT_EQ(dialog.Rate()->currentText(), "5.00");
        EXPECT_TRUE(dialog.Scale()->isChecked());
        EXPECT_EQ(dialog.Range()->FromIndex(), 2u);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwInputCount, 1u);
        EXPECT_EQ(cfg->wDecoderFlags, 0x1 | 2 << 1 | 0x40);
    }
    {
        cJxDlgFlexRaySet dialog(cfg.get());
        dialog.show();
        dialog.UseEnable()->setChecked(true);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwInputCount, 2u);
        EXPECT_EQ(cfg->wDecoderFlags, 0x1 | 2 << 1 | 0x8 | 0x40);
    }
    cfg->wDecoderFlags = 0x1; // source 0, stored by an earlier OK
    {
        cJxDlgFlexRaySet dialog(cfg.get());
        EXPECT_EQ(dialog.Source()->currentIndex(), 0);
    }
    cfg->wDecoderFlags = 0x1 | 3 << 1;
    {
        cJxDlgFlexRaySet dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.Source()->currentIndex(), -1);
        EXPECT_EQ(dialog.Channels()->Name(0)->text(), "BP");
        EXPECT_EQ(dialog.Note()->text(), "The Data source from DSO");
        EXPECT_FALSE(dialog.Scale()->isEnabled());
        EXPECT_EQ(dialog.Channels()->Label(0)->text(), "DSO 1");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->wDecoderFlags & 0x6, 0);
        EXPECT_EQ(cfg->dwFlags & 0x4, 0x4u);
    }
}

// Default unchecks and disables the scale, so OK clears bit 6; the close box and Cancel write
// only the result word.
TEST(FlexRayDialog, DefaultAndClosing)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 0x1 | 1 << 1 | 0x40 | 0x10;
    cfg->dwSettings[0] = 1000u << 16;
    {
        cJxDlgFlexRaySet dialog(cfg.get());
        dialog.show();
        EXPECT_TRUE(dialog.Scale()->isChecked());
        EXPECT_EQ(dialog.Channel()->currentIndex(), 1);
        QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.Scale()->isChecked());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->wDecoderFlags & 0x40, 0);
        EXPECT_EQ(cfg->wDecoderFlags & 0x10, 0);
    }
    for (bool closeBox : {true, false}) {
        const _PLUGINCFG before = *cfg;
        cJxDlgFlexRaySet dialog(cfg.get());
        dialog.show();
        dialog.Rate()->setEditText("7");
        if (closeBox)
            dialog.close();
        else
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        expectSame(expected, *cfg);
    }
}
