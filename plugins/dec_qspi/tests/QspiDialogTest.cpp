// The QSPI settings dialog in the test process, driven with QTest under offscreen: a block never
// written opens with the defaults, OK writes exactly the controls (whole-block compare), Cancel
// only the result word; the CS layout, the user format's forced width, the side-file buttons
// that write their file before the editor opens it.
#include "plugins/dec_qspi/QSPIDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DesktopOpen.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/EventLoopWait.h"
#include "testing/decodehost/FreshBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The data folder of the side files, and the editor seam recording what it was asked to open
// and what the file held at that moment.
class QspiDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = (dir.path() + "/").toUtf8();
        StoreMsgInfo(0, folder.constData());
        SetDesktopOpener([this](const QString &path) {
            QFile f(path);
            opened << path;
            contents << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>"));
            return true;
        });
    }
    void TearDown() override
    {
        SetDesktopOpener({});
        ResetMsgStore();
    }
    static void grab(QSPIDlg &dialog, const char *name)
    {
        if (qEnvironmentVariableIsSet("JX_GRAB_DIR"))
            dialog.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath(name));
    }

    QTemporaryDir dir;
    QByteArray folder;
    QStringList opened;
    QList<QByteArray> contents;
};

std::unique_ptr<_PLUGINCFG> writtenBlock(uint32_t options)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0x8000000u | 2u << 16 | 3u << 20;
    cfg->dwSettings[1] = options;
    cfg->dwSettings[2] = 0x9A3;
    cfg->dwInputCount = 6;
    for (int i = 0; i < 10; ++i)
        cfg->iChannelMap[i] = 10 - i;
    return cfg;
}

} // namespace

TEST_F(QspiDialog, ABlockNeverWrittenOpensWithTheDefaultsAndOkWritesExactlyThem)
{
    auto cfg = FreshBlock();
    cfg->dwSettings[0] = 0x18000000u; // a marker with bits 28-31 set is no marker
    cfg->dwSettings[1] = 0xFFFFFFFFu;
    QSPIDlg dialog(cfg.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    grab(dialog, "qspi_dialog.png");
    EXPECT_EQ(dialog.BusWidth()->currentText(), "4");
    EXPECT_TRUE(dialog.CsCheck()->isChecked());
    EXPECT_EQ(dialog.Mode()->currentText(), "CMD+ADDR");
    EXPECT_FALSE(dialog.ChannelCombo(QSPIDlg::kD0 + 4)->isEnabled()); // D4 past four lines
    EXPECT_TRUE(dialog.ChannelCombo(QSPIDlg::kD0 + 3)->isEnabled());
    _PLUGINCFG expected = *cfg;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    expected.dwInputCount = 6;
    for (int i = 0; i < 10; ++i)
        expected.iChannelMap[i] = i;
    expected.dwSettings[0] = 0x8000000u;
    expected.dwSettings[1] = 0x220u; // Command Mode keeps its state: unchecked, as nothing set it
    expected.dwSettings[2] = 0x452u;
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    // Opening wrote both side files with their defaults.
    EXPECT_TRUE(QFile::exists(dir.filePath("JxQSPI.txt")));
    EXPECT_TRUE(QFile::exists(dir.filePath("QSPI_Params.csv")));
}

TEST_F(QspiDialog, WithoutCsOkMovesItsInputToSlotNineAndPacksTheRest)
{
    auto cfg = writtenBlock(0x2211); // falling, two lines, CS in use, serial LSB first
    QSPIDlg dialog(cfg.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    EXPECT_EQ(dialog.ChannelCombo(QSPIDlg::kCs)->currentIndex(), 10);
    EXPECT_EQ(dialog.ChannelCombo(QSPIDlg::kClk)->currentIndex(), 9);
    EXPECT_EQ(dialog.From()->currentIndex(), 2);
    EXPECT_EQ(dialog.To()->currentIndex(), 3);
    QTest::mouseClick(dialog.CsCheck(), Qt::LeftButton);
    EXPECT_FALSE(dialog.CsLevel()->isEnabled());
    dialog.ChannelCombo(QSPIDlg::kCs)->setCurrentIndex(12);
    dialog.ChannelCombo(QSPIDlg::kClk)->setCurrentIndex(3);
    dialog.ChannelCombo(QSPIDlg::kD0)->setCurrentIndex(4);
    dialog.ChannelCombo(QSPIDlg::kD0 + 1)->setCurrentIndex(5);
    _PLUGINCFG expected = *cfg;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    expected.dwInputCount = 0 + 2 + 1;
    expected.iChannelMap[9] = 12;
    expected.iChannelMap[0] = 3;
    expected.iChannelMap[1] = 4;
    expected.iChannelMap[2] = 5;
    for (int k = 2; k < 8; ++k)
        expected.iChannelMap[1 + k] = 10 - (2 + k); // D2..D7 as the block had them at slots 4..9
    expected.dwSettings[0] = 0x8000000u | 2u << 16 | 3u << 20;
    expected.dwSettings[1] = 0x2011; // CS no longer in use
    expected.wDecoderFlags = 1;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
}

TEST_F(QspiDialog, UserDefineFormatForcesEightLinesAndDisablesTheCsAndOptionsWhichKeepTheirValues)
{
    auto cfg = writtenBlock(0x10211); // CMD mode, two lines, falling, CS in use
    QSPIDlg dialog(cfg.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    EXPECT_FALSE(dialog.FormatSettings()->isEnabled());
    QTest::mouseClick(dialog.UserDefineFormat(), Qt::LeftButton);
    EXPECT_EQ(dialog.BusWidth()->currentText(), "8");
    for (QWidget *w : std::initializer_list<QWidget *>{dialog.BusWidth(), dialog.LatchEdge(), dialog.SignificantBit(),
                                                       dialog.ReportColumn(), dialog.CsLevel(), dialog.CsCheck(),
                                                       dialog.Mode(), dialog.ImageRestoration(), dialog.ImageSettings()})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(dialog.FormatSettings()->isEnabled());
    EXPECT_TRUE(dialog.ChannelCombo(QSPIDlg::kD0 + 7)->isEnabled());
    EXPECT_TRUE(dialog.CsCheck()->isChecked());
    EXPECT_EQ(dialog.Mode()->currentText(), "CMD");
    EXPECT_EQ(dialog.LatchEdge()->currentText(), "Falling");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwSettings[1], 0x10231u | 0x200000u); // width index 3, the rest as it was
    EXPECT_EQ(cfg->dwInputCount, 1u + 8u + 1u);
}

TEST_F(QspiDialog, DefaultLeavesBothSettingsButtonsEnabledAndCancelWritesOnlyTheResult)
{
    auto cfg = writtenBlock(0x100211); // image restoration on
    const _PLUGINCFG before = *cfg;
    QSPIDlg dialog(cfg.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    EXPECT_TRUE(dialog.ImageSettings()->isEnabled());
    EXPECT_FALSE(dialog.FormatSettings()->isEnabled());
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.ImageRestoration()->isChecked());
    EXPECT_FALSE(dialog.UserDefineFormat()->isChecked());
    EXPECT_TRUE(dialog.ImageSettings()->isEnabled());
    EXPECT_TRUE(dialog.FormatSettings()->isEnabled());
    EXPECT_EQ(dialog.Colour(QSPIDlg::kCmdColour)->currentIndex(), 2);
    EXPECT_EQ(dialog.Colour(QSPIDlg::kAddressColour)->currentIndex(), 5);
    EXPECT_EQ(dialog.Colour(QSPIDlg::kDataColour)->currentIndex(), 4);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    _PLUGINCFG after = before;
    after.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&after, cfg.get(), sizeof after), 0); // iSignalCount included
}

TEST_F(QspiDialog, SlotsPastTheInstrumentsInputsAreClampedOnlyOnOk)
{
    auto cfg = writtenBlock(0x1220);
    for (int i = 0; i < 10; ++i)
        cfg->iChannelMap[i] = 40 + i;
    const _PLUGINCFG before = *cfg;
    {
        QSPIDlg dialog(cfg.get());
        EXPECT_EQ(dialog.ChannelCombo(QSPIDlg::kClk)->currentIndex(), 15);
        dialog.reject();
    }
    _PLUGINCFG after = before;
    after.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&after, cfg.get(), sizeof after), 0);
    QSPIDlg dialog(cfg.get());
    dialog.accept();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cfg->iChannelMap[i], 15) << i;
}

TEST_F(QspiDialog, TheSettingsButtonsOpenTheirFileAfterWritingIt)
{
    auto cfg = writtenBlock(0x100220);
    QSPIDlg dialog(cfg.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));
    QFile::remove(dir.filePath("JxQSPI.txt"));
    QTest::mouseClick(dialog.ImageSettings(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], dir.filePath("JxQSPI.txt"));
    EXPECT_EQ(contents[0], QByteArray("#CMD:02\n#CMD:32\n#WIDTH:368\n#HEIGHT:448\n#RGB_ORDER:RBG\n"));
    QTest::mouseClick(dialog.ImageRestoration(), Qt::LeftButton); // off: the table's button comes on
    QFile::remove(dir.filePath("QSPI_Params.csv"));
    QTest::mouseClick(dialog.FormatSettings(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], dir.filePath("QSPI_Params.csv"));
    EXPECT_TRUE(contents[1].startsWith("[Type],0,\n[Table],Command,Address,Dummy,Data,"));
    // A file the user has edited is opened as it is.
    QFile f(dir.filePath("QSPI_Params.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Name],Mine,\n");
    f.close();
    QTest::mouseClick(dialog.FormatSettings(), Qt::LeftButton);
    ASSERT_EQ(contents.size(), 3);
    EXPECT_EQ(contents[2], QByteArray("[Name],Mine,\n"));
}
