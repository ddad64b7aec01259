// The APML settings dialog in the test process under offscreen: a block never confirmed opens
// with the defaults; "PEC" and "Ignore glitch" store word 2 = 6; Cancel changes only the result
// word; a block of another size is refused with "Plugin Version Incompatible!".
#include "plugins/dec_apml/JxAPMLDlg.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

// The inner block destroys the dialog before the settings are read, so the checks see what OK left
// in the block and not what the widgets still show.
TEST(ApmlDialog, DefaultsOkAndCancel)
{
    auto cfg = FreshBlock();
    cfg->dwMaxCh = 16;
    {
        JxAPMLDlg d(cfg.get());
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("APML Rev. 1.06 Settings"));
        // One palette index for each picker. Word 1 below holds the same list at four bits a
        // picker, picker 0 lowest, so 1, 2, 3, 4, 5, 6, 10 is stored as 0xA654321.
        const int colours[JxAPMLDlg::kPickers] = {1, 2, 3, 4, 5, 6, 10};
        for (int i = 0; i < JxAPMLDlg::kPickers; ++i)
            EXPECT_EQ(d.Picker(i)->currentIndex(), colours[i]) << i;
        EXPECT_EQ(d.Channels()->Value(1), 1);
        EXPECT_EQ(d.Range()->From()->count(), 7);
        const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
        QDir().mkpath(out.path());
        d.grab().save(out.filePath("apml_settings.png"));
        // A click toggles, so word 2 can reach 6 only if both boxes open unchecked.
        d.Pec()->click();
        d.IgnoreGlitch()->click();
        d.Range()->From()->setCurrentIndex(2);
        d.Range()->To()->setCurrentIndex(3);
        d.Channels()->SetValue(1, 5);
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cfg->dwSettings[2], 6u);
    // The From index sits in the low four bits and the To index in the next four, so 2 and 3 give
    // 0x32.
    EXPECT_EQ(cfg->dwSettings[0], 0x32u);
    EXPECT_EQ(cfg->dwSettings[1], 0xA654321u);
    EXPECT_EQ(cfg->iChannelMap[1], 5);
    EXPECT_EQ(cfg->wDecoderFlags, 0x1000);
    EXPECT_EQ(cfg->iDlgResult, 1);

    // A copy of the whole block lets the memcmp below notice a change in a field the test does not
    // name.
    const _PLUGINCFG before = *cfg;
    {
        JxAPMLDlg d(cfg.get());
        d.show();
        EXPECT_TRUE(d.Pec()->isChecked());
        EXPECT_FALSE(d.EightBit()->isChecked());
        EXPECT_EQ(d.Channels()->Value(1), 5);
        // This edit must be lost: Cancel may not carry it into word 1.
        d.Picker(1)->setCurrentIndex(9);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    }
    _PLUGINCFG expected = before;
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(ApmlDialog, BlockOfAnotherSizeIsRefused)
{
    // Must exist before the dialog is made, because the message is raised during construction.
    ScriptedModalDialogs boxes;
    auto cfg = FreshBlock();
    cfg->dwSize = 1024;
    const _PLUGINCFG before = *cfg;
    JxAPMLDlg dialog(cfg.get());
    EXPECT_TRUE(dialog.Refused());
    // Asserted rather than expected, since the next line indexes the first box.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Plugin Version Incompatible!");
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0);
}
