// The HID over SPI settings dialog in the test process, driven with QTest: OK writes exactly its
// settings words (the flags word 0), a block never confirmed opens with the defaults, Cancel
// writes only the result word; the parameter-file button and its label stay hidden.
#include "plugins/dec_hid_spi/HidSpiDlg.h"

#include "plugins/framework/export/MsgStore.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedDesktop.h"
#include "testing/decodehost/FreshBlock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

// Seeds a settings block with values the dialog must replace, sets each control, presses OK and
// compares the whole block, so a write to any field not listed in expected fails too.
TEST(HidSpiDialog, OkWritesExactlyItsSettingsWordsWithTheFlagsWordZero)
{
    auto cfg = FreshBlock();
    cfg->wDecoderFlags = 1;
    cfg->dwSettings[1] = 0x5432;
    cfg->dwSettings[2] = 0x20000009;
    // Copied after the seeding, so whatever is not overwritten in expected below, such as
    // wDecoderFlags at 1, has to survive OK unchanged.
    _PLUGINCFG expected = *cfg;
    cJxHIDoverSPIDlg dialog(cfg.get());
    dialog.show();
    // A child of a window not yet shown reports isVisible() false anyway, so the two checks below
    // only mean something once the dialog is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    EXPECT_FALSE(dialog.SettingsButton()->isVisible());
    EXPECT_FALSE(dialog.CustomFormatLabel()->isVisible());
    for (int i = 0; i < 4; ++i)
        dialog.Channels()->SetValue(i, 12 - i);
    for (int k = 0; k < 4; ++k)
        dialog.Colours()->SetIndex(k, 6 + k);
    dialog.Range()->SetIndexes(1, 4);
    if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
        dialog.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath("hid_spi_dialog.png"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        expected.iChannelMap[i] = 12 - i;
    // The range indexes 1 and 4 sit in the two low nibbles: 1 | 4 << 4 = 0x41.
    expected.dwSettings[0] = 0x41;
    // One nibble per colour, the first lowest: 6, 7, 8, 9 give 0x9876.
    expected.dwSettings[1] = 0x9876;
    // The seeded 0x20000009 has to be cleared whole, not merged.
    expected.dwSettings[2] = 0;
    expected.dwInputCount = 4;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST(HidSpiDialog, ABlockNeverConfirmedOpensWithTheDefaultsAndCancelWritesOnlyTheResult)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[1] = 0xFFFF;
    for (int i = 0; i < 4; ++i)
        cfg->iChannelMap[i] = 9;
    // Taken before the dialog exists, so a write by its constructor would show up as well.
    const _PLUGINCFG before = *cfg;
    cJxHIDoverSPIDlg dialog(cfg.get());
    // Neither the seeded colour word 0xFFFF nor the channel 9 may show through.
    const int colours[4] = {2, 3, 4, 5};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(dialog.Channels()->Value(k), k);
        EXPECT_EQ(dialog.Colours()->Index(k), colours[k]);
    }
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG after = before;
    after.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&after, cfg.get(), sizeof after), 0);
}

// The hidden button still works when pressed: it writes its default file and opens it.
TEST(HidSpiDialog, TheHiddenButtonWritesItsFileWhenPressed)
{
    QTemporaryDir dir;
    const QByteArray folder = (dir.path() + "/").toUtf8();
    // The folder must be stored before the click, because the button's file is expected in it.
    StoreMsgInfo(0, folder.constData());
    ScriptedDesktop desktop;
    auto cfg = FreshBlock();
    cJxHIDoverSPIDlg dialog(cfg.get());
    dialog.SettingsButton()->click();
    QFile file(dir.filePath("HIDoverSPI_Params.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("[OPCODE],{READ:1:MSB:FF:0B},"));
    EXPECT_TRUE(text.endsWith("\n003B,\n"));
    EXPECT_EQ(text.count('\n'), 3);
    ASSERT_EQ(desktop.openedUrls().size(), 1);
    EXPECT_EQ(desktop.openedUrls()[0].toLocalFile(), file.fileName());
    // The temporary folder goes away with this test, so its path must not stay in the store for
    // later ones.
    ResetMsgStore();
}
