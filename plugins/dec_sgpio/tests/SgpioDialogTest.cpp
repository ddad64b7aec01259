// The SGPIO settings dialog in the test process, driven with QTest: a fresh block opens with the
// "Default" values and Cancel writes only the result word; OK writes exactly its words; SDataIn
// alone stores its channel in the first data word and opens there again; one data line always
// stays checked; the mode and data-line rules switch the lists and labels.
#include "plugins/dec_sgpio/SgpioDlg.h"

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

void expectSame(const _PLUGINCFG &expected, const _PLUGINCFG &got)
{
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0)
        << std::hex << "word0 " << got.dwSettings[0] << " word1 " << got.dwSettings[1] << " word2 "
        << got.dwSettings[2] << " flags " << got.wDecoderFlags << std::dec << " inputs " << got.dwInputCount
        << " result " << got.iDlgResult << " map " << got.iChannelMap[0] << " " << got.iChannelMap[1] << " "
        << got.iChannelMap[2] << " " << got.iChannelMap[3];
}

} // namespace

TEST(SgpioDialog, AFreshBlockOpensWithTheDefaultButtonsValues)
{
    auto cfg = FreshBlock();
    for (int k = 0; k < 4; ++k)
        cfg->iChannelMap[k] = 9 + k;
    cfg->dwSettings[0] = 0x1234;
    cfg->dwSettings[2] = 0x3F08;
    const _PLUGINCFG before = *cfg;
    {
        SgpioDlg dialog(cfg.get());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "SGPIO Settings");
        EXPECT_EQ(dialog.Clock()->currentIndex(), 0);
        EXPECT_EQ(dialog.Load()->currentIndex(), 1);
        EXPECT_EQ(dialog.OutChannel()->currentIndex(), 2);
        EXPECT_EQ(dialog.InChannel()->currentIndex(), 3);
        EXPECT_TRUE(dialog.OutBox()->isChecked());
        EXPECT_TRUE(dialog.InBox()->isChecked());
        EXPECT_EQ(dialog.OutLatch()->currentText(), "Rising");
        EXPECT_EQ(dialog.InLatch()->currentText(), "Falling");
        EXPECT_EQ(dialog.WordLength()->currentText(), "16-bits");
        EXPECT_EQ(dialog.PacketStart()->currentText(), "Low");
        // "3-bit Driver": the word settings are off, the bit order on, the colours named DO/DI.
        EXPECT_FALSE(dialog.WordLength()->isEnabled());
        EXPECT_FALSE(dialog.OutLatch()->isEnabled());
        EXPECT_TRUE(dialog.BitOrder()->isEnabled());
        EXPECT_EQ(dialog.OutColourLabel()->text(), "DO");
        dialog.Mode()->setCurrentIndex(1);
        EXPECT_TRUE(dialog.WordLength()->isEnabled());
        EXPECT_TRUE(dialog.OutLatch()->isEnabled());
        EXPECT_FALSE(dialog.BitOrder()->isEnabled());
        EXPECT_EQ(dialog.OutColourLabel()->text(), "SGPMO");
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        dialog.grab().save(out.filePath("sgpio_settings.png"));
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    expectSame(expected, *cfg);

    SgpioDlg dialog(cfg.get());
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    expected = before;
    for (int k = 0; k < 4; ++k)
        expected.iChannelMap[k] = k;
    expected.dwInputCount = 4;
    expected.wDecoderFlags = 1;
    expected.dwSettings[0] = 0x300;
    expected.dwSettings[1] = 0x413;
    expected.dwSettings[2] = 0x2410;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}

TEST(SgpioDialog, SDataInAloneStoresItsChannelInTheFirstDataWord)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    for (int k = 0; k < 4; ++k)
        cfg->iChannelMap[k] = k;
    cfg->dwSettings[0] = 0; // both lines
    cfg->dwSettings[1] = 0x413;
    cfg->dwSettings[2] = 0x1410;
    cfg->dwSettings[5] = 0x77; // not the dialog's
    const _PLUGINCFG before = *cfg;
    {
        SgpioDlg dialog(cfg.get());
        dialog.show();
        EXPECT_TRUE(dialog.OutBox()->isChecked());
        EXPECT_TRUE(dialog.InBox()->isChecked());
        dialog.OutBox()->click();
        EXPECT_FALSE(dialog.OutBox()->isChecked());
        EXPECT_FALSE(dialog.OutChannel()->isEnabled());
        EXPECT_FALSE(dialog.Display()->isEnabled());
        EXPECT_EQ(dialog.Display()->currentText(), "DataIn");
        // The last checked line stays checked.
        dialog.InBox()->click();
        EXPECT_TRUE(dialog.InBox()->isChecked());
        dialog.InChannel()->setCurrentIndex(7);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.dwInputCount = 3;
    expected.iChannelMap[2] = 7;
    expected.dwSettings[0] = 0x200;
    expected.dwSettings[2] = 0x1510; // Display DataIn
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);

    SgpioDlg dialog(cfg.get());
    dialog.show();
    EXPECT_FALSE(dialog.OutBox()->isChecked());
    EXPECT_TRUE(dialog.InBox()->isChecked());
    EXPECT_EQ(dialog.InChannel()->currentIndex(), 7);
    // Unchecking "DO" while "DI" is unchecked leaves "DO" checked.
    dialog.OutBox()->click();
    dialog.InBox()->click();
    EXPECT_TRUE(dialog.OutBox()->isChecked());
    EXPECT_FALSE(dialog.InBox()->isChecked());
    dialog.OutBox()->click();
    EXPECT_TRUE(dialog.OutBox()->isChecked());
}

TEST(SgpioDialog, OkWritesTheUserDataWords)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    for (int k = 0; k < 4; ++k)
        cfg->iChannelMap[k] = k;
    cfg->dwSettings[0] = 0x1342; // Cursor A to Cursor C, both lines, MSB
    cfg->dwSettings[1] = 0x9A5;
    cfg->dwSettings[2] = 0x3F08; // 8-bit, DataIn, User Defined Data, Low, all falling
    const _PLUGINCFG before = *cfg;
    SgpioDlg dialog(cfg.get());
    dialog.show();
    EXPECT_EQ(dialog.Range()->FromIndex(), 2u);
    EXPECT_EQ(dialog.Range()->ToIndex(), 4u);
    EXPECT_EQ(dialog.Mode()->currentIndex(), 1);
    EXPECT_EQ(dialog.WordLength()->currentText(), "8-bits");
    EXPECT_EQ(dialog.Display()->currentText(), "DataIn");
    EXPECT_EQ(dialog.BitOrder()->currentText(), "MSB");
    EXPECT_EQ(dialog.Colours()->Index(2), 9);
    dialog.WordLength()->setCurrentIndex(1);
    dialog.LoadLatch()->setCurrentIndex(0);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    _PLUGINCFG expected = before;
    expected.dwInputCount = 4;
    expected.dwSettings[2] = 0x3710;
    expected.iDlgResult = 1;
    expectSame(expected, *cfg);
}
