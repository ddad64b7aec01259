// The USB PD settings page and filter widget under the offscreen platform: the blocks they
// write, the VDM definition file in a temporary settings folder (never replaced once the user
// has one), the desktop seam for "Edit...", and an image of each.
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilter.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilterWidget.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDSetDlg.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "common/usbpd/UsbPdVdmText.h"
#include "testing/ScriptedDesktop.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace usbpdpagestest {

namespace B = PAParamBlock;
namespace P = USB_PDParamBlock;
namespace F = USB_PDFilterBlock;

// Drives the settings page and the filter widget directly, then reads back the byte blocks they
// write at named offsets. The page tests share a fixture that points the global settings folder at
// a temporary directory, because constructing the page already touches the definition file there.
// Each test prepares the block or the file first, then builds the page, changes its controls and
// calls SettingOK. The filter test passes one filter through several widgets, so its block is the
// only state carried between them.
struct UsbPdPage : ::testing::Test
{
    void SetUp() override
    {
        // An invalid temporary directory stops the test here, before the global base is set to a
        // path that can't be used.
        ASSERT_TRUE(folder.isValid());
        PASetSettingsFolderBase(folder.path());
    }
    // The base is global, so it is cleared after each test. This runs before the fixture's members
    // are destroyed, so the base is gone before its directory is deleted.
    void TearDown() override { PASetSettingsFolderBase(QString()); }
    QByteArray readFile()
    {
        QFile f(cUSB_PDSetDlg::DefinitionPath());
        // The marker keeps a missing or unreadable file distinct from an empty one. Without the
        // text flag the bytes come back unchanged, so CRLF pairs can be compared exactly.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void writeFile(const QByteArray &text)
    {
        QFile f(cUSB_PDSetDlg::DefinitionPath());
        // WriteOnly truncates, so the new text replaces the whole file. The local QFile closes on
        // return, which flushes the bytes before a page reads them.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir folder;
    cUSB_PDParam param;
};

TEST_F(UsbPdPage, OkWritesTheBlock)
{
    // Both fields start with values the page must overwrite: after OK the count is 0 and the rate
    // 10000000, which shows SettingOK sets them itself instead of leaving them alone.
    B::Put<uint32_t>(param.Block(), P::kSvidCount, 5);
    B::Put<uint64_t>(param.Block(), P::kSampleRate, 50000000);
    cUSB_PDSetDlg page(&param);
    EXPECT_EQ(page.ChannelWidget()->GetBitRate(), 600000);
    page.ChannelWidget()->SetRowChannel(0, 2);
    page.ChannelWidget()->SetRowChannel(1, 3);
    page.ThresWidget()->SetThreshold(800);
    page.SettingOK();
    const uint8_t *b = param.Block();
    EXPECT_EQ(B::Get<uint32_t>(b, P::kCc1), 2u);
    EXPECT_EQ(B::Get<uint32_t>(b, P::kCc2), 3u);
    // The mask has one bit for each chosen channel: channels 2 and 3 give 4 + 8 = 12.
    EXPECT_EQ(B::Get<uint32_t>(b, P::kChannelMask), 12u);
    EXPECT_EQ(B::Get<uint64_t>(b, P::kSecondMask), 0u);
    EXPECT_EQ(B::Get<uint32_t>(b, P::kSvidCount), 0u);
    EXPECT_EQ(B::Get<uint64_t>(b, P::kSampleRate), 10000000u);
    EXPECT_EQ(b[P::kLayoutMark], 32);
    EXPECT_EQ(B::Get<uint16_t>(b, P::kThreshold), 800);
    EXPECT_EQ(B::Get<int32_t>(b, P::kBitRate), 600000);
    EXPECT_TRUE(page.m_CK_5b->isHidden());

    // Defaults are applied once before the box is ticked and once after, so the second call has to
    // undo a real change: the box clears, row 1 returns to channel 1 and the threshold goes from
    // 800 to 500.
    page.SettingDefault();
    page.m_ckVDM->setChecked(true);
    page.SettingDefault();
    EXPECT_FALSE(page.m_ckVDM->isChecked());
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 500);
}

TEST_F(UsbPdPage, VdmOffWritesTheBuiltInTextOnlyIntoAFreshFolder)
{
    // The expected file is the built-in text plus one closing CRLF. The explicit size sets the
    // length, so the text needs no terminator.
    const QByteArray builtIn = QByteArray(kUsbPdVdmDefaultText, int(kUsbPdVdmDefaultTextSize)) + "\r\n";
    {
        cUSB_PDSetDlg page(&param);
        // Nothing has been clicked yet, so the constructor alone must have created the file. With
        // the option off the text is still shown, but the editor and its button are disabled.
        EXPECT_EQ(readFile(), builtIn);
        EXPECT_FALSE(page.m_edVDM->isEnabled());
        EXPECT_FALSE(page.m_bnEditCustom->isEnabled());
        EXPECT_TRUE(page.m_edVDM->toPlainText().startsWith(QStringLiteral("=====")));
    }
    // A hand-edited file survives opening the page with the option off.
    writeFile("##VDM\r\n#Header\r\nBits<31:16>,1234,Mine\r\n##VDM\r\n");
    {
        cUSB_PDSetDlg page(&param);
        EXPECT_EQ(readFile(), QByteArray("##VDM\r\n#Header\r\nBits<31:16>,1234,Mine\r\n##VDM\r\n"));
    }
}

TEST_F(UsbPdPage, VdmOnShowsEditsAndRefreshes)
{
    writeFile("first\r\n");
    // The flag is set before the page exists because the constructor takes the checkbox state from
    // the block.
    param.Block()[P::kVdm] = 1;
    // This has to be in place before the click below, so that the opened URL is recorded for the
    // test.
    ScriptedDesktop desk;
    cUSB_PDSetDlg page(&param);
    EXPECT_TRUE(page.m_ckVDM->isChecked());
    EXPECT_TRUE(page.m_bnRefreshCustom->isEnabled());
    // The editor's plain text ends each line with a single newline, so the file's CRLF becomes \n
    // here.
    EXPECT_EQ(page.m_edVDM->toPlainText(), QStringLiteral("first\n"));
    page.m_bnEditCustom->click();
    ASSERT_EQ(desk.openedUrls().size(), 1);
    EXPECT_EQ(desk.openedUrls()[0], QUrl::fromLocalFile(cUSB_PDSetDlg::DefinitionPath()));
    // The two bytes C3 A9 are one UTF-8 character. Reading the file as Latin-1 would show two
    // characters and fail the comparison after the refresh.
    writeFile("second \xC3\xA9\r\n");
    page.m_bnRefreshCustom->click();
    EXPECT_EQ(page.m_edVDM->toPlainText(), QString::fromUtf8("second \xC3\xA9\n"));
    // click() acts like the user and fires the signals that disable the button. The block changes
    // only when SettingOK runs.
    page.m_ckVDM->click();
    EXPECT_FALSE(page.m_bnEditCustom->isEnabled());
    page.SettingOK();
    EXPECT_EQ(param.Block()[P::kVdm], 0);
}

TEST(UsbPdFilterPage, ApplyClearAndReopen)
{
    cUSB_PDFilter filter(nullptr);
    {
        cUSB_PDFilterWidget w(&filter);
        ASSERT_EQ(w.m_ListWgtSOP->count(), 7);
        ASSERT_EQ(w.m_ListWgtMsgType->count(), 36);
        EXPECT_EQ(w.m_ListWgtMsgType->item(24)->text(), QStringLiteral("Vendor_Defined"));
        w.m_ListWgtSOP->item(1)->setCheckState(Qt::Checked);        // SOP'
        w.m_ListWgtMsgType->item(6)->setCheckState(Qt::Checked);    // PS_RDY
        w.m_ListWgtMsgType->item(0)->setCheckState(Qt::Checked);    // Reserved: nothing
        w.FilterApply();
    }
    const uint8_t *b = filter.Block();
    EXPECT_EQ(b[F::kEnabled], 1);
    EXPECT_EQ(b[F::kSopsInUse], 1);
    // The SOP array has one 32-bit slot per row: unchecked row 0 holds -1 and checked row 1 holds
    // its own index, 1.
    EXPECT_EQ(B::Get<int32_t>(b, F::kSops), -1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kSops + 4), 1);
    EXPECT_EQ(b[F::kCodesInUse], 1);
    // Message codes are packed from the front instead of kept by row. Row 0 adds nothing, so row 6
    // lands in the first slot as code 22, and -1 marks the next slot as unused.
    EXPECT_EQ(B::Get<int32_t>(b, F::kCodes), 22);
    EXPECT_EQ(B::Get<int32_t>(b, F::kCodes + 4), -1);
    {
        cUSB_PDFilterWidget w(&filter);
        // A new widget gets its checks from the filter's block through this call, which shows that
        // the selection outlived the first widget.
        w.FilterUpdate2UI();
        EXPECT_EQ(w.m_ListWgtSOP->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(w.m_ListWgtMsgType->item(6)->checkState(), Qt::Checked);
        EXPECT_EQ(w.m_ListWgtMsgType->item(0)->checkState(), Qt::Unchecked) << "Reserved is never offered as checked";
        // A press on a selected item toggles it.
        w.m_ListWgtMsgType->item(3)->setSelected(true);
        // The handler is called directly, so the item must be selected first to stand for the one
        // under the mouse.
        w.Press_MsgType();
        EXPECT_EQ(w.m_ListWgtMsgType->item(3)->checkState(), Qt::Checked);
        w.m_bnMsgTypeClearAll->click();
        EXPECT_EQ(w.m_ListWgtMsgType->item(3)->checkState(), Qt::Unchecked);
        w.FilterClear();
        EXPECT_EQ(w.m_ListWgtSOP->item(1)->checkState(), Qt::Unchecked);
    }
    // b still points into the filter's own block, so it shows what FilterClear wrote without being
    // fetched again.
    EXPECT_EQ(b[F::kEnabled], 0);
    cUSB_PDFilterWidget again(&filter);
    again.FilterUpdate2UI();
    EXPECT_EQ(again.m_ListWgtSOP->item(1)->checkState(), Qt::Unchecked);
    // Nothing checked: the filter stays off.
    again.FilterApply();
    EXPECT_EQ(b[F::kEnabled], 0);
}

TEST(UsbPdForms, Images)
{
    QTemporaryDir settings;
    // The page writes its definition file when built, so the temporary base must be set first.
    // This test has no fixture and clears the base itself at the end.
    PASetSettingsFolderBase(settings.path());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    cUSB_PDParam param;
    cUSB_PDSetDlg page(&param);
    // grab() renders the widget without showing it, and save() returns false if the image can't be
    // written, so a missing output folder fails the test.
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/usbpd_settings_page.png")));
    cUSB_PDFilter filter(nullptr);
    cUSB_PDFilterWidget widget(&filter);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/usbpd_filter_widget.png")));
    PASetSettingsFolderBase(QString());
}

} // namespace usbpdpagestest
