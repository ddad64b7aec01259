// The DisplayPort AUX settings page, version picker and filter widget under QTest offscreen: the
// stored block shown and stored back, the version switching rules, and the filter block written
// by the widget's lists and boxes.
#include "apps/mixscope/protocol/modules/dpaux/DP_AUXFilterWidget.h"
#include "apps/mixscope/protocol/modules/dpaux/DpVerDlg.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXFilter.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXSetDlg.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace dpauxpagestest {

namespace B = PAParamBlock;
namespace P = DPAUXParamBlock;
namespace F = DPAUXFilterBlock;
namespace V = DpVersionChoice;

// GoogleTest builds a new fixture for each test, so no test sees settings stored by another. The
// protocol id is written before the test body runs, which means it is in place when a page is
// constructed on the block.
struct DPAuxPage : ::testing::Test
{
    DPAuxPage() { B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId); }
    // Live pointer into the block of the same param the page is given, so whatever SettingOK
    // stores can be read here without a copy or reload.
    uint8_t *b() { return param.Block(); }
    cDP_AUXParam param;
};

TEST_F(DPAuxPage, ChannelsAndMasksWithoutThePort)
{
    // The page is handed the address of param and stores into it, so param has to outlive it; as a
    // fixture member it does.
    cDP_AUXSetDlg page(&param);
    EXPECT_EQ(page.objectName(), QStringLiteral("cDP_AUXSetDlg"));
    EXPECT_EQ(page.ckDeatil->text(), QStringLiteral("Show detail in Main Report"));
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(1), 1);
    page.ChannelWidget()->SetRowChannel(0, 3);
    page.ChannelWidget()->SetRowChannel(1, 1);
    // The HPD row is ticked explicitly because its channel is expected in the mask checked below.
    page.ChannelWidget()->SetRowChecked(1, true);
    page.ChannelWidget()->SetBitRate(2700000);
    page.ckDeatil->setChecked(true);
    page.SettingOK();
    // One bit per used channel: AUX on 3 gives 0x08, HPD on 1 gives 0x02, together 0x0A.
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kChannelMask), 0x0Au);
    EXPECT_EQ(B::Get<uint64_t>(b(), B::kSecondMask), 0u);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kAuxChannel), 3);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kHpdChannel), 1);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kFixed), 6);
    EXPECT_EQ(b()[P::kShowDetail], 1);
    EXPECT_EQ(b()[P::kHpdEnabled], 1) << "the HPD row's enable box is shown and ticked";
    EXPECT_EQ(b()[P::kPort], 0);
    // Whatever the bit rate, the capture runs at 200 MHz.
    EXPECT_EQ(param.SampleRate(), 200000000u);
    // The version picker was not touched in this test, yet after SettingOK the block must hold a
    // choice marked valid.
    EXPECT_EQ(B::Get<int32_t>(b(), P::kVersionChoice + V::kValid), 1);
}

TEST_F(DPAuxPage, PortByteMovesTheAuxLineToChannel15)
{
    // Bit 6 of the model flags is the capability that permits the port byte. It is set before the
    // page is built and cleared further down to check the opposite case.
    B::Put<uint32_t>(b(), B::kModelFlags, 1u << 6);
    B::Put<int32_t>(b(), P::kHpdChannel, 1);
    cDP_AUXSetDlg page(&param);
    page.ChannelWidget()->SetLAPort(true);
    page.ChannelWidget()->SetRowChannel(1, 1);
    page.SettingOK();
    // Whether the widget offers the port is asked at run time, so the test covers the page's route
    // where it exists and the block's own route otherwise.
    if (page.ChannelWidget()->IsExtendedPort()) {
        EXPECT_EQ(b()[P::kPort], 1);
        // Bit 15 for the AUX line moved to the port plus bit 1 for HPD on channel 1: 0x8000 +
        // 0x0002.
        EXPECT_EQ(B::Get<uint16_t>(b(), P::kPortMask), 0x8002u);
        EXPECT_EQ(B::Get<int32_t>(b(), P::kAuxChannel), 15);
    } else {
        // The channel widget offers no port here: the port path through the block itself.
        b()[P::kPort] = 1;
        // No SettingOK comes between the byte and this call, so AuxChannel() has to derive 15 from
        // the port byte itself.
        EXPECT_EQ(param.AuxChannel(), 15);
    }
    // Without the capability bit the port byte is always 0.
    B::Put<uint32_t>(b(), B::kModelFlags, 0);
    // The same page is used again after the flag is cleared. The port byte was 1 on either branch,
    // so this call must actively write 0 over it.
    page.SettingOK();
    EXPECT_EQ(b()[P::kPort], 0);
}

TEST_F(DPAuxPage, HpdBoxOffStoresTheChannelButNotTheLine)
{
    // Both values go in before the page exists because the constructor is what loads them; the row
    // already shows channel 5 with no separate load call.
    b()[P::kHpdEnabled] = 1;
    B::Put<int32_t>(b(), P::kHpdChannel, 5);
    cDP_AUXSetDlg page(&param);
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(1), 5);
    page.ChannelWidget()->SetRowChecked(1, false);
    page.SettingOK();
    EXPECT_EQ(b()[P::kHpdEnabled], 0);
    EXPECT_EQ(B::Get<int32_t>(b(), P::kHpdChannel), 5);
    // Defaults: channels 0 and 1, 1600 mV, detail ticked, HPD off; the bit rate stays.
    page.ChannelWidget()->SetRowChannel(0, 7);
    // Channel, threshold and bit rate are moved to other values first, so the checks after
    // SettingDefault can tell a reset field (1600, channel 0) from one left alone (bit rate
    // 2000000).
    page.ThresWidget()->SetThreshold(900);
    page.ChannelWidget()->SetBitRate(2000000);
    page.SettingDefault();
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 1600);
    EXPECT_TRUE(page.ckDeatil->isChecked());
    EXPECT_EQ(page.ChannelWidget()->GetBitRate(), 2000000);
}

struct VersionPicker : ::testing::Test
{
    // Starts all zero, so kValid is 0 and the picker has no stored choice to show; tests that need
    // one fill it in before building the dialog.
    uint8_t stored[DpVerDlg::kChoiceSize] = {};
};

TEST_F(VersionPicker, ZeroChoiceShowsDisplayPort14a)
{
    // The second argument hides the coding box when true; false leaves it on view.
    DpVerDlg dlg(stored, false);
    EXPECT_TRUE(dlg.rbDpVer->isChecked());
    EXPECT_EQ(dlg.cbDpVer->currentText(), QStringLiteral("1.4a"));
    EXPECT_EQ(dlg.cbEdpVer->currentText(), QStringLiteral("1.2"));
    EXPECT_EQ(dlg.cbDpcd00108->currentText(), QStringLiteral("8b/10b"));
    EXPECT_FALSE(dlg.cbDpcd00108->isEnabled());
    EXPECT_FALSE(dlg.cbEdpVer->isEnabled());
    EXPECT_EQ(dlg.cbDpVer->count(), 9);
    EXPECT_EQ(dlg.cbEdpVer->count(), 6);
    EXPECT_EQ(dlg.lbDpcd00108->text(), QStringLiteral("DPCD 00108h"));
}

TEST_F(VersionPicker, EdpVersionsDriveTheDisplayPortBoxAndTheCoding)
{
    DpVerDlg dlg(stored, false);
    // The spy must be attached before the click, or the signal would be missed. Its bool is true
    // for DisplayPort and false for eDP.
    QSignalSpy spy(&dlg, &DpVerDlg::sig_SelectDpEdp);
    QTest::mouseClick(dlg.rbEdpVer, Qt::LeftButton);
    ASSERT_TRUE(dlg.rbEdpVer->isChecked());
    EXPECT_FALSE(spy.isEmpty());
    // Only the last emission is compared, so the test accepts more than one signal for a single
    // switch.
    EXPECT_EQ(spy.last().at(0).toBool(), false);
    dlg.cbEdpVer->setCurrentIndex(5);   // 1.5
    EXPECT_TRUE(dlg.cbDpcd00108->isEnabled());
    EXPECT_EQ(dlg.cbDpVer->currentText(), QStringLiteral("2.0"));
    // Picks 128b/132b so that the step down to eDP 1.4 has something to undo: the box must fall
    // back to 8b/10b as well as become disabled.
    dlg.cbDpcd00108->setCurrentIndex(1);
    dlg.cbEdpVer->setCurrentIndex(2);   // 1.4
    EXPECT_FALSE(dlg.cbDpcd00108->isEnabled());
    EXPECT_EQ(dlg.cbDpcd00108->currentText(), QStringLiteral("8b/10b"));
    EXPECT_EQ(dlg.cbDpVer->currentText(), QStringLiteral("1.2a"));
    EXPECT_FALSE(dlg.cbDpVer->isEnabled());
    // eDP 1.4b: the choice as stored.
    dlg.cbEdpVer->setCurrentIndex(4);
    uint8_t c[DpVerDlg::kChoiceSize];
    // Choice fills a caller-owned buffer of kChoiceSize bytes. The buffer is not initialised here,
    // so each field read below must have been written by the call.
    dlg.Choice(c);
    EXPECT_EQ(B::Get<int32_t>(c, V::kValid), 1);
    EXPECT_EQ(B::Get<int32_t>(c, V::kEdp), 1);
    EXPECT_EQ(B::Get<int32_t>(c, V::kDpIndex), 4);
    EXPECT_EQ(B::Get<int32_t>(c, V::kEdpIndex), 4);
    EXPECT_EQ(B::Get<int32_t>(c, V::kCoding), 0);
    // Back to DisplayPort: the eDP box returns to 1.2.
    QTest::mouseClick(dlg.rbDpVer, Qt::LeftButton);
    ASSERT_TRUE(dlg.rbDpVer->isChecked());
    EXPECT_EQ(dlg.cbEdpVer->currentText(), QStringLiteral("1.2"));
    EXPECT_TRUE(dlg.cbDpVer->isEnabled());
    EXPECT_EQ(spy.last().at(0).toBool(), true);
}

TEST_F(VersionPicker, CodingIsStoredAsShownAndStoredChoicesAreShown)
{
    B::Put<int32_t>(stored, V::kValid, 1);
    B::Put<int32_t>(stored, V::kDpIndex, 8);
    B::Put<int32_t>(stored, V::kCoding, 1);
    DpVerDlg dlg(stored, false);
    EXPECT_EQ(dlg.cbDpVer->currentText(), QStringLiteral("2.1"));
    EXPECT_EQ(dlg.cbDpcd00108->currentText(), QStringLiteral("128b/132b"));
    EXPECT_TRUE(dlg.cbDpcd00108->isEnabled());
    uint8_t c[DpVerDlg::kChoiceSize];
    dlg.Choice(c);
    EXPECT_EQ(B::Get<int32_t>(c, V::kCoding), 1);
    // The masks hold one bit per list index: coding index 1 gives 1 << 1 = 2, and DisplayPort
    // index 8 (2.1) gives 1 << 8 = 256. The eDP mask is 0 because the choice is a DisplayPort one.
    EXPECT_EQ(DpAuxMasksOfChoice(c).coding, 2u);
    EXPECT_EQ(DpAuxMasksOfChoice(c).dp, 256u);
    EXPECT_EQ(DpAuxMasksOfChoice(c).edp, 0u);
    // Hidden coding: 8b/10b, box and label hidden.
    DpVerDlg hidden(stored, true);
    // The stored coding is still 1 here, so index 0 shows that hiding the box overrides the stored
    // value.
    EXPECT_EQ(hidden.cbDpcd00108->currentIndex(), 0);
    EXPECT_TRUE(hidden.cbDpcd00108->isHidden());
    EXPECT_TRUE(hidden.lbDpcd00108->isHidden());
    // An eDP choice.
    B::Put<int32_t>(stored, V::kEdp, 1);
    B::Put<int32_t>(stored, V::kEdpIndex, 3);
    B::Put<int32_t>(stored, V::kDpIndex, 4);
    DpVerDlg edp(stored, false);
    EXPECT_TRUE(edp.rbEdpVer->isChecked());
    EXPECT_EQ(edp.cbEdpVer->currentText(), QStringLiteral("1.4a"));
    // eDP index 3 (1.4a) becomes 1 << 3 = 8.
    EXPECT_EQ(DpAuxMasksOfChoice(stored).edp, 8u);
}

TEST_F(DPAuxPage, SettingsPageStoresThePickersChoice)
{
    cDP_AUXSetDlg page(&param);
    DpVerDlg *ver = page.VersionPicker();
    ASSERT_NE(ver, nullptr);
    QTest::mouseClick(ver->rbEdpVer, Qt::LeftButton);
    ver->cbEdpVer->setCurrentIndex(5);
    ver->cbDpcd00108->setCurrentIndex(1);
    page.SettingOK();
    const uint8_t *c = b() + P::kVersionChoice;
    EXPECT_EQ(B::Get<int32_t>(c, V::kEdp), 1);
    EXPECT_EQ(B::Get<int32_t>(c, V::kEdpIndex), 5);
    // The test never sets the DisplayPort box. Index 7 is 2.0, which the picker selects by itself
    // when eDP 1.5 is chosen.
    EXPECT_EQ(B::Get<int32_t>(c, V::kDpIndex), 7);
    EXPECT_EQ(B::Get<int32_t>(c, V::kCoding), 1);
}

// ---- Filter widget ----------------------------------------------------------------------------

TEST(DPAuxFilterPage, ListsSelectAllApplyDeleteAllAndClear)
{
    // Declared before the widget that points at it, so it is destroyed after the widget.
    cDP_AUXFilter filter(nullptr);
    DP_AUXFilterWidget w(&filter);
    EXPECT_EQ(w.objectName(), QStringLiteral("DP_AUXFilterWidget"));
    // These counts are asserted, not just expected, because item() returns null for a row out of
    // range and the lines below dereference it.
    ASSERT_EQ(w.listWidgetReq->count(), 8);
    ASSERT_EQ(w.listWidgetRep->count(), 6);
    EXPECT_EQ(w.listWidgetReq->item(6)->text(), QStringLiteral("Native Write"));
    EXPECT_EQ(w.listWidgetRep->item(3)->text(), QStringLiteral("I2C ACK"));
    ASSERT_GT(w.listWidget->count(), 100);
    EXPECT_LE(w.listWidget->count(), 1024);
    EXPECT_EQ(w.listWidget->item(0)->text(), QStringLiteral("00000h DPCD_REV"));
    EXPECT_EQ(w.listWidget->styleSheet(), QStringLiteral("background-color: rgb(201, 229, 229);"));
    // The extended DFPX bytes 00081h-0008Fh are not offered; 00080h is.
    EXPECT_FALSE(w.listWidget->findItems(QStringLiteral("00080h"), Qt::MatchStartsWith).isEmpty());
    for (int i = 0; i < w.listWidget->count(); ++i) {
        // The first five characters of an entry are its hexadecimal address, so "00080h" parses as
        // 0x80 and falls just outside the excluded range.
        const uint32_t a = w.listWidget->item(i)->text().left(5).toUInt(nullptr, 16);
        EXPECT_FALSE(a >= 0x81 && a <= 0x8F) << w.listWidget->item(i)->text().toStdString();
    }
    // Select All on the request list, then Apply: eight ticks, count 8, filter on.
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pbSelAllSource")), Qt::LeftButton);
    // A click only marks the widget as changed. The block is written by FilterApply, which also
    // sets the mark back to 0.
    EXPECT_EQ(w.m_u8Changed, 1);
    w.FilterApply();
    const uint8_t *b = filter.Block();
    EXPECT_EQ(B::Get<int32_t>(b, F::kRequestCount), 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(b[F::kRequests + k], 1) << k;
    EXPECT_EQ(b[F::kOn], 1);
    EXPECT_EQ(w.m_u8Changed, 0);
    PAReportRecord request;
    request.m_cells[0] = QStringLiteral("Request");
    request.m_cells[1] = QStringLiteral("Native Read (9)");
    // A tick means hide: with all eight request kinds ticked, a request record must not pass.
    EXPECT_FALSE(filter.RecordPasses(&request, 0));

    // Delete All everywhere, boxes clear: off.
    for (const char *name : {"pbDelAllSource", "pbDelAllSink", "pbDelAllAddr"})
        QTest::mouseClick(w.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    w.FilterApply();
    EXPECT_EQ(b[F::kOn], 0);
    EXPECT_EQ(B::Get<int32_t>(b, F::kRequestCount), 0);

    // Boxes and one address: stored, shown back by Update2UI.
    w.cbHideWake->setChecked(true);
    w.cbUnknown->setChecked(true);
    // The row number is also the offset into the address bytes, so ticking row 2 must set
    // kAddresses + 2.
    w.listWidget->item(2)->setCheckState(Qt::Checked);
    w.listWidgetRep->item(4)->setCheckState(Qt::Checked);
    w.FilterApply();
    EXPECT_EQ(b[F::kOn], 1);
    EXPECT_EQ(b[F::kWake], 1);
    EXPECT_EQ(b[F::kUnknown], 1);
    EXPECT_EQ(b[F::kAddresses + 2], 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kAddressCount), 1);
    EXPECT_EQ(b[F::kReplies + 4], 1);
    // A second widget on the same filter has no ticks of its own, so what it shows after
    // FilterUpdate2UI can only have come from the block.
    DP_AUXFilterWidget again(&filter);
    again.FilterUpdate2UI();
    EXPECT_EQ(again.listWidget->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(again.listWidgetRep->item(4)->checkState(), Qt::Checked);
    EXPECT_TRUE(again.cbHideWake->isChecked());
    EXPECT_TRUE(again.cbUnknown->isChecked());
    // The detail box was never ticked, which guards against an update that simply ticks
    // everything.
    EXPECT_FALSE(again.cbDetail->isChecked());

    // Clear, then Apply: nothing ticked, off.
    again.FilterClear();
    // Checked before FilterApply, so FilterClear alone must switch the stored filter off and
    // untick the lists.
    EXPECT_EQ(b[F::kOn], 0);
    EXPECT_EQ(again.listWidget->item(2)->checkState(), Qt::Unchecked);
    again.FilterApply();
    EXPECT_EQ(b[F::kOn], 0);
    int ticks = 0;
    // Sums the bytes from the first request tick to the fourth byte of the detail group. They are
    // unsigned and cannot cancel out, so a total of 0 means each one is 0.
    for (int i = F::kRequests; i < F::kDetail + 4; ++i)
        ticks += b[i];
    EXPECT_EQ(ticks, 0);
}

// Renders both forms to PNG files for viewing. The pictures are not compared with anything; the
// test fails only if one cannot be saved.
TEST(DPAuxForms, Images)
{
    // The folder sits beside the executable's own directory. mkpath creates missing parents and
    // succeeds if the folder already exists, so repeated runs overwrite the same files.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    cDP_AUXParam param;
    B::Put<uint32_t>(param.Block(), B::kProtocolId, P::kProtocolId);
    cDP_AUXSetDlg page(&param);
    page.resize(800, 640);
    // grab() paints the widget into a pixmap without it being shown, which is why resize comes
    // first to fix the picture's size.
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/dpaux_settings_page.png")));
    cDP_AUXFilter filter(nullptr);
    DP_AUXFilterWidget widget(&filter);
    widget.resize(362, 678);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/dpaux_filter_widget.png")));
}

} // namespace dpauxpagestest
