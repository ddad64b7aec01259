// The USB 1.1 settings page and filter widget under the offscreen platform, created through the
// module's slots as the core's dialogs create them.
#include "apps/mixscope/protocol/modules/usb11/USB11FilterWidget.h"
#include "apps/mixscope/protocol/modules/usb11/USB11Module.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Filter.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Param.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11SetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include <memory>

namespace B = PAParamBlock;
namespace P = USB11ParamBlock;
namespace F = USB11FilterBlock;

namespace usb11pagetest {

// Gives each page test a new session whose parameter block is the shared state. A test writes the
// block through block(), opens a page on it, drives the controls, and then reads the block or the
// filter back. A page picks its values up from the block when it is made, so block writes come
// before page().
struct USB11Pages : ::testing::Test
{
    void SetUp() override
    {
        // Registration comes first because the session is created by protocol id. A failed
        // assertion in SetUp makes gtest skip the test body, so the tests can use the session
        // without checking it again.
        ASSERT_TRUE(RegisterUSB11Module());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
    }
    // The registration is not part of the fixture object, so it has to be taken back here for the
    // next SetUp to register the module again.
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
    uint8_t *block() { return session.GetParamData(); }
    // Reads four bytes at a byte offset, so it suits the 32-bit fields. kThreshold has 16 bits and
    // kPort one byte, and the tests read those at their own width.
    int32_t field(int offset) { return B::Get<int32_t>(block(), offset); }
    std::unique_ptr<cUSB11SetDlg> page()
    {
        // The cast is unchecked and relies on the session having been created for this protocol.
        // The caller owns the page, which is deleted when the pointer goes out of scope.
        return std::unique_ptr<cUSB11SetDlg>(static_cast<cUSB11SetDlg *>(session.CreateSettingWidget(0)));
    }
    std::unique_ptr<USB11FilterWidget> filterPage()
    {
        return std::unique_ptr<USB11FilterWidget>(static_cast<USB11FilterWidget *>(session.CreateFilterWidget(0, 0)));
    }
    // Refers to the filter held by the session, not to a copy, so the checks see what the widget's
    // FilterApply and FilterClear did.
    cUSB11Filter &filter() { return *static_cast<cUSB11Filter *>(session.m_pFilter.get()); }

    PAProtocolSession session;
};

// Finds the box by its object name, so renaming it in the form breaks these tests. findChild gives
// null when there is no such child.
QComboBox *rateBox(cUSB11SetDlg *p) { return p->ChannelWidget()->findChild<QComboBox *>(QStringLiteral("m_DataRateCombo")); }

TEST_F(USB11Pages, FormShowsTheStoredBlock)
{
    // These values differ from the 0, 1 and 1600 that SettingDefault sets, so a page that ignored
    // the block would fail below.
    B::Put<int32_t>(block(), P::kDpChannel, 5);
    B::Put<int32_t>(block(), P::kDmChannel, 4);
    B::Put<uint16_t>(block(), P::kThreshold, 1200);
    // Starts at 0 so that the 6 checked below can only come from opening the page; SettingOK is
    // not called in this test.
    B::Put<int32_t>(block(), P::kExponent, 0);
    auto p = page();
    ASSERT_TRUE(p);
    p->show();
    EXPECT_EQ(p->size(), QSize(800, 640));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Form"));
    EXPECT_EQ(p->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(p->font().pointSize(), 10);
    ASSERT_NE(p->findChild<QWidget *>(QStringLiteral("gridLayoutWidget_2")), nullptr);
    ASSERT_NE(p->findChild<QWidget *>(QStringLiteral("gridLayoutWidget_3")), nullptr);
    auto *grid = p->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnStretch(0), 7);
    EXPECT_EQ(grid->columnStretch(1), 1);
    ASSERT_NE(p->findChild<QGridLayout *>(QStringLiteral("m_ChannelGridLayout")), nullptr);
    ASSERT_NE(p->findChild<QGridLayout *>(QStringLiteral("m_ThresGridLayout")), nullptr);
    cChannelWidget *c = p->ChannelWidget();
    EXPECT_EQ(c->DetectChannelCount, 14);
    // Row 0 is D+ and row 1 is D-.
    EXPECT_EQ(c->GetRowChannel(0), 5);
    EXPECT_EQ(c->GetRowChannel(1), 4);
    EXPECT_FALSE(c->IsExtendedPort());
    QComboBox *rates = rateBox(p.get());
    ASSERT_NE(rates, nullptr);
    ASSERT_EQ(rates->count(), 2);
    EXPECT_EQ(rates->itemText(0), QStringLiteral("12000"));
    EXPECT_EQ(rates->itemText(1), QStringLiteral("1500"));
    // The list is in kbit/s and GetBitRate in bit/s: the entry "12000" gives 12000000.
    EXPECT_EQ(c->GetBitRate(), 12000000);
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 1200);
    EXPECT_EQ(field(P::kExponent), 6) << "the page writes the firmware exponent";
    // Filling the controls from the block must not count as a change by the user.
    EXPECT_EQ(p->m_u8Changed, 0);
}

TEST_F(USB11Pages, ThresholdLockedWithThePortChoice)
{
    block()[P::kPort] = 1;
    auto p = page();
    EXPECT_FALSE(p->ThresWidget()->isEnabled());
    // The first page was built for port 1, so a new one is made after the port changes. The
    // temporary page lives until the end of the full expression, which keeps its threshold widget
    // valid for the check.
    block()[P::kPort] = 0;
    EXPECT_TRUE(page()->ThresWidget()->isEnabled());
}

// One row of the rate table: the rate to select and the speed code and sample rate that SettingOK
// must then store.
struct RateCase
{
    const char *name;
    // In bit/s and a multiple of 1000, since the test divides it by 1000 to get the list's text:
    // 2001000 becomes "2001".
    int rate;
    int speed;
    uint64_t sampleRate;
};

// Adds the parameter to the page fixture; TEST_P needs a class that has both bases.
class USB11Rates : public USB11Pages, public ::testing::WithParamInterface<RateCase>
{
};

TEST_P(USB11Rates, OkStoresSpeedAndSampleRate)
{
    auto p = page();
    p->show();
    QComboBox *rates = rateBox(p.get());
    const QString text = QString::number(GetParam().rate / 1000);
    // A rate the list does not offer (a detected one) is entered as the list's item.
    if (rates->findText(text) < 0)
        rates->addItem(text);
    // A box that is not editable takes a text only if it is among its items, so the item has to be
    // added before this call.
    rates->setCurrentText(text);
    p->ChannelWidget()->SetRowChannel(0, 2);
    p->ChannelWidget()->SetRowChannel(1, 7);
    p->ThresWidget()->SetThreshold(900);
    p->SettingOK();
    EXPECT_EQ(B::Get<int32_t>(block(), B::kBitRate), GetParam().rate);
    EXPECT_EQ(field(P::kSpeed), GetParam().speed);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSampleRate), GetParam().sampleRate);
    EXPECT_EQ(field(P::kDpChannel), 2);
    EXPECT_EQ(field(P::kDmChannel), 7);
    // Channels 2 and 7 give 0x04 | 0x80 = 0x84, so the mask covers just the two lines in use.
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), (1u << 2) | (1u << 7));
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
    EXPECT_EQ(block()[P::kPort], 0);
    EXPECT_EQ(field(P::kExponent), 6);
    EXPECT_EQ(B::Get<uint16_t>(block(), P::kThreshold), 900);
}

// The last two rows pin the limit between the speeds: 2000000 still stores speed 0 with 100000000
// samples, and 2001000, the next step in kbit/s, stores speed 1 with 200000000. The names become
// part of the test names, so they hold letters and digits without spaces.
INSTANTIATE_TEST_SUITE_P(USB11, USB11Rates,
                         ::testing::Values(RateCase{"LowSpeed", 1500000, 0, 100000000},
                                           RateCase{"FullSpeed", 12000000, 1, 200000000},
                                           RateCase{"TwoMegabitIsStillLowSpeed", 2000000, 0, 100000000},
                                           RateCase{"AboveTwoMegabit", 2001000, 1, 200000000}),
                         [](const ::testing::TestParamInfo<RateCase> &info) { return std::string(info.param.name); });

TEST_F(USB11Pages, DefaultTouchesOnlyTheControls)
{
    auto p = page();
    // Moves the controls away from their defaults first, or SettingDefault could do nothing and
    // still pass.
    p->ChannelWidget()->SetRowChannel(0, 3);
    p->ChannelWidget()->SetRowChannel(1, 8);
    p->ThresWidget()->SetThreshold(700);
    rateBox(p.get())->setCurrentIndex(1);
    p->SettingDefault();
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 1600);
    EXPECT_EQ(p->ChannelWidget()->GetBitRate(), 1500000) << "the data rate is not touched";
    EXPECT_EQ(B::Get<int32_t>(block(), B::kBitRate), 12000000) << "nothing is written before OK";
    // OK stores what the controls show now: the default threshold, and speed 0 from the 1500 entry
    // that SettingDefault left selected.
    p->SettingOK();
    EXPECT_EQ(field(P::kSpeed), 0);
    EXPECT_EQ(B::Get<uint16_t>(block(), P::kThreshold), 1600);
}

TEST_F(USB11Pages, FilterWidgetBoxes)
{
    auto w = filterPage();
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(w->size(), QSize(232, 312));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Form"));
    // Both arrays follow the box index k, which is also the record type the filter hides: index 8
    // is STALL here and type 8 in the next test. They need at least kBoxes entries.
    const char *const names[] = {"m_CK_SOF",   "m_CK_IN",  "m_CK_OUT",  "m_CK_SETUP", "m_CK_DATA0",
                                 "m_CK_DATA1", "m_CK_ACK", "m_CK_NACK", "m_CK_STALL", "m_CK_PRE"};
    const char *const texts[] = {"SOF Packet",   "IN Packet",  "OUT Packet",  "SETUP Packet", "DATA0 Packet",
                                 "DATA1 Packet", "ACK Packet", "NACK Packet", "STALL Packet", "PRE Packet"};
    for (int k = 0; k < USB11FilterWidget::kBoxes; ++k) {
        auto *box = w->findChild<QCheckBox *>(QString::fromLatin1(names[k]));
        ASSERT_NE(box, nullptr) << names[k];
        // The box found by name and the one Box(k) returns must be the same object, which ties the
        // index to the form's names.
        EXPECT_EQ(box, w->Box(k));
        EXPECT_EQ(box->text(), QString::fromLatin1(texts[k]));
        EXPECT_FALSE(box->isChecked());
    }
}

TEST_F(USB11Pages, StallAloneHidesTypeEight)
{
    auto w = filterPage();
    w->show();
    QCheckBox *stall = w->Box(8);
    // A real click goes through the widget's own input handling, unlike setChecked. It aims near
    // the left edge because a check box reacts on its indicator and text, and the middle of a wide
    // box may lie outside both.
    QTest::mouseClick(stall, Qt::LeftButton, {}, QPoint(5, stall->height() / 2));
    EXPECT_TRUE(stall->isChecked());
    EXPECT_NE(w->m_u8Changed, 0);
    // Apply carries the boxes into the filter and clears the change mark that the click set.
    w->FilterApply();
    EXPECT_EQ(w->m_u8Changed, 0);
    EXPECT_TRUE(filter().IsEnabled());
    for (int k = 0; k < F::kHideCount; ++k)
        EXPECT_EQ(filter().Hidden(k), k == 8) << k;
    // Shown again: the boxes follow the block.
    auto again = filterPage();
    // The new widget shares nothing with the first but the session's filter, so a checked box 8
    // must have come from there.
    again->FilterUpdate2UI();
    for (int k = 0; k < F::kHideCount; ++k)
        EXPECT_EQ(again->Box(k)->isChecked(), k == 8) << k;
    // Unchecking everything and applying hides nothing and leaves the filter on.
    stall->setChecked(false);
    w->FilterApply();
    EXPECT_TRUE(filter().IsEnabled());
    for (int k = 0; k < F::kHideCount; ++k)
        EXPECT_FALSE(filter().Hidden(k)) << k;
    // Clear switches the filter off; the boxes keep their states.
    w->Box(2)->setChecked(true);
    w->FilterClear();
    EXPECT_FALSE(filter().IsEnabled());
    EXPECT_TRUE(w->Box(2)->isChecked());
    // A filter that is off leaves the boxes as they are.
    auto off = filterPage();
    // Box 5 is set by hand because type 5 is not hidden in the filter; an update that loaded the
    // boxes anyway would clear it.
    off->Box(5)->setChecked(true);
    off->FilterUpdate2UI();
    EXPECT_TRUE(off->Box(5)->isChecked());
    EXPECT_EQ(off->m_u8Changed, 0);
}

TEST_F(USB11Pages, Images)
{
    // The folder lies beside the directory of the test program, not under the working directory.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    auto p = page();
    p->resize(800, 640);
    // grab() renders the page without showing it. save() returns false when the file cannot be
    // written, so a folder that could not be made is noticed here. The picture is not compared
    // with anything.
    EXPECT_TRUE(p->grab().save(folder + QStringLiteral("/usb11_settings_page.png")));
    auto w = filterPage();
    w->Box(8)->setChecked(true);
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/usb11_filter_widget.png")));
}

} // namespace usb11pagetest
