// cJxProfiBusDlg in the test process, driven with QTest: a block the dialog's OK never stored
// opens with the defaults; "Start bit High" with 1500000 typed and "Auto Detect" off writes
// exactly the dialog's words and keeps the hidden pickers' nibbles; Default writes the defaults at
// once and Cancel keeps them; Cancel alone writes only the result word.
#include "plugins/dec_profibus/cJxProfiBusDlg.h"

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
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 " << std::dec
        << got.dwSettings[2] << " map " << got.iChannelMap[0] << " flags " << std::hex << got.wDecoderFlags
        << " result " << got.iDlgResult;
}

void typeBaud(cJxProfiBusDlg &d, const char *text)
{
    d.BaudRate()->lineEdit()->clear();
    QTest::keyClicks(d.BaudRate()->lineEdit(), text);
}

// A check box clicked where its box is drawn (a box stretched over its row takes clicks only
// on its indicator and text).
void click(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

} // namespace

TEST(ProfiBusDialog, UnstoredBlockOpensWithTheDefaultsAndOkWritesItsWords)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 8;
    cfg->iChannelMap[0] = 4;
    cfg->dwSettings[0] = 0xFFFFFFFF; // bit 15 of the option word clear: never stored by OK
    cfg->dwSettings[1] = 0xFFFFFFFF;
    cfg->dwSettings[2] = 77;
    cfg->dwSettings[3] = 0x1234; // not the dialog's
    cfg->wDecoderFlags = 0x0004;
    const _PLUGINCFG before = *cfg;
    cJxProfiBusDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "ProfiBus Ver. 1.0 Settings");
    EXPECT_EQ(dialog.Channel()->Value(0), 0);
    EXPECT_EQ(dialog.Channel()->Spin(0)->maximum(), 7);
    EXPECT_EQ(dialog.Channel()->Label(0)->text().trimmed(), "CH 0");
    EXPECT_TRUE(dialog.AutoDetect()->isChecked());
    EXPECT_FALSE(dialog.BaudRate()->isEnabled());
    EXPECT_EQ(dialog.BaudRate()->currentText(), "9600");
    EXPECT_EQ(dialog.Option()->currentText(), "Start bit Low");
    EXPECT_FALSE(dialog.MsbFirst()->isChecked());
    EXPECT_FALSE(dialog.ShowScale()->isChecked());
    const int defaults[13] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2};
    for (int p = 0; p < 13; ++p)
        EXPECT_EQ(dialog.Colours()->Index(p), defaults[p]) << p;
    EXPECT_EQ(dialog.Colours()->Label(10), nullptr); // START, STOP, PARITY are not shown
    EXPECT_EQ(dialog.Range()->From()->currentText(), "Buffer Head");
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    dialog.grab().save(out.filePath("profibus_settings.png"));

    // The up-down control names the channel it shows.
    dialog.Channel()->Spin(0)->setValue(6);
    EXPECT_EQ(dialog.Channel()->Label(0)->text().trimmed(), "CH 6");
    dialog.Option()->setCurrentIndex(1);
    click(dialog.AutoDetect());
    EXPECT_TRUE(dialog.BaudRate()->isEnabled());
    typeBaud(dialog, "1500000");
    dialog.Colours()->SetIndex(0, 15);
    dialog.Range()->To()->setCurrentIndex(4);
    click(dialog.ShowScale());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 6;
    expected.dwSettings[0] = 0x54F21040; // SD 15, To 4, the hidden START, STOP, PARITY 0, 1, 2
    expected.dwSettings[1] = 0x4CBA9876; // Start bit High
    expected.dwSettings[2] = 1500000;
    expected.wDecoderFlags = 0x8006;     // bit 0 clear, scale shown, stored by OK, bit 2 kept
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(ProfiBusDialog, StoredBlockKeepsTheHiddenPickers)
{
    auto cfg = FreshBlock();
    cfg->iChannelMap[0] = 3;
    cfg->dwSettings[0] = 0x9ABCDE21; // From 1, To 2, START E, STOP D, PARITY C
    cfg->dwSettings[1] = 0x3FEDCBA9 | 0x80000000u; // MSB first (bits 28-29), Option 2 (no such item)
    cfg->dwSettings[2] = 45450;
    cfg->wDecoderFlags = 0x8001;
    const _PLUGINCFG before = *cfg;
    {
        cJxProfiBusDlg dialog(cfg.get());
        EXPECT_EQ(dialog.Channel()->Value(0), 3);
        EXPECT_EQ(dialog.Colours()->Index(10), 0xE);
        EXPECT_EQ(dialog.Colours()->Index(11), 0xD);
        EXPECT_EQ(dialog.Colours()->Index(12), 0xC);
        EXPECT_TRUE(dialog.MsbFirst()->isChecked());
        EXPECT_EQ(dialog.BaudRate()->currentText(), "45450");
        EXPECT_EQ(dialog.Option()->currentIndex(), -1);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        _PLUGINCFG expected = before;
        expected.iDlgResult = 2;
        expectSame(expected, *cfg);
    }
    {
        cJxProfiBusDlg dialog(cfg.get());
        // "Auto Detect" checked: the typed rate is stored all the same; a text that is no number 0.
        dialog.BaudRate()->setEditText(QStringLiteral("x"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(cfg->dwSettings[0], 0x9ABCDE21u);
        EXPECT_EQ(cfg->dwSettings[1], 0x1FEDCBA9u); // MSB first as bit 28, Option stored as 0
        EXPECT_EQ(cfg->dwSettings[2], 0u);
        EXPECT_EQ(cfg->wDecoderFlags, 0x8001u);
    }
}

TEST(ProfiBusDialog, DefaultWritesTheDefaultsAtOnceCancelKeepsThem)
{
    auto cfg = FreshBlock();
    cfg->iChannelMap[0] = 9;
    cfg->dwSettings[0] = 0x11111111;
    cfg->dwSettings[1] = 0x22222222;
    cfg->dwSettings[2] = 1200;
    cfg->wDecoderFlags = 0x8002;
    const _PLUGINCFG before = *cfg;
    cJxProfiBusDlg dialog(cfg.get());
    EXPECT_FALSE(dialog.AutoDetect()->isChecked());
    EXPECT_TRUE(dialog.ShowScale()->isChecked());
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.AutoDetect()->isChecked());
    EXPECT_FALSE(dialog.ShowScale()->isChecked());
    EXPECT_EQ(dialog.Channel()->Value(0), 0);
    EXPECT_EQ(dialog.BaudRate()->currentText(), "9600");
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.iChannelMap[0] = 0;
    expected.dwSettings[0] = 0x54321000;
    expected.dwSettings[1] = 0x0CBA9876;
    expected.dwSettings[2] = 9600;
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);
}
