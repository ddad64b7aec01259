// The PROFIBUS settings page and filter widget under QTest offscreen: the baud rates and the
// sample rates they store, the RS-485 port, the polarity, the exponent written on opening, and
// the filter's options through its boxes.
#include "apps/mixscope/protocol/modules/profibus/ProfiBusFilterWidget.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusFilter.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusParam.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusSetDlg.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_ProfiBusFilterWidget.h"
#include "ui_cProfiBusSetDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace profibuspagestest {

namespace B = PAParamBlock;
namespace P = ProfiBusParamBlock;
namespace F = ProfiBusFilterBlock;

// A parameter block prepared for the page, whose constructor reads the protocol number and the
// capability word. Bit 0 of that word is what hasPort() tests, so port = true offers the RS485
// port.
struct Param : cProfiBusParam
{
    explicit Param(bool port = false)
    {
        B::Put<uint32_t>(Block(), B::kProtocolId, P::kProtocolId);
        if (port)
            B::Put<uint32_t>(Block(), P::kCapabilities, 1);
    }
};

// The combo box belongs to the channel widget and is reached by its object name. The result is
// null if no such child exists, so the caller checks it.
QComboBox *rateBox(cProfiBusSetDlg &page) { return page.ChannelWidget()->findChild<QComboBox *>(QStringLiteral("m_DataRateCombo")); }

// The page asks for ten times the baud rate, and the parameter object stores a higher rate where
// the product is not available: 12000000 asks for 120000000 and gets 200000000, 45450 asks for
// 454500 and gets 500000.
TEST(ProfiBusSetDlg, BaudRatesAndTheSampleRatesTheyStore)
{
    const struct
    {
        int rate;
        uint64_t sampleRate;
    } cases[] = {{12000000, 200000000}, {45450, 500000}, {9600, 100000}, {1500000, 20000000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        Param param;
        cProfiBusSetDlg page(&param);
        page.ChannelWidget()->SetBitRate(c.rate);
        page.SettingOK();
        EXPECT_EQ(param.BitRate(), uint32_t(c.rate));
        EXPECT_EQ(param.SampleRate(), c.sampleRate);
    }
    Param param;
    cProfiBusSetDlg page(&param);
    QComboBox *rates = rateBox(page);
    ASSERT_NE(rates, nullptr);
    ASSERT_EQ(rates->count(), 11);
    EXPECT_EQ(rates->itemText(0), QStringLiteral("9600"));
    EXPECT_EQ(rates->itemText(10), QStringLiteral("12000000"));
}

// Opens a page whose block already selects the port and confirms it unchanged, which shows that
// loading and storing agree.
TEST(ProfiBusSetDlg, RS485PortStoresItsChannelAndLeavesTheMasks)
{
    Param param(true);
    param.Block()[P::kPort] = 1;
    param.SetField(P::kPolarity, 1);
    cProfiBusSetDlg page(&param);
    EXPECT_TRUE(page.ChannelWidget()->IsExtendedPort());
    EXPECT_FALSE(page.ThresWidget()->isEnabled());
    EXPECT_EQ(page.Form()->m_CB_Polarity->currentText(), QStringLiteral("Start bit is High"));
    page.SettingOK();
    EXPECT_EQ(param.Block()[P::kPort], 1);
    EXPECT_EQ(param.Field(P::kChannel), 14);
    EXPECT_EQ(B::Get<uint16_t>(param.Block(), P::kPortWord), 0xC000);
    // Both masks still have every bit set, because the port branch of SettingOK does not write
    // them.
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kChannelMask), ~uint64_t(0));
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kSecondMask), ~uint64_t(0));
    EXPECT_EQ(param.Field(P::kPolarity), 1);
}

// The stored port byte is 1 but the capability bit is missing. The page therefore opens as a
// channel page with the threshold enabled, and OK clears the byte.
TEST(ProfiBusSetDlg, WithoutTheCapabilityThePortByteIsZero)
{
    Param param;
    param.Block()[P::kPort] = 1;
    param.SetField(P::kChannel, 5);
    cProfiBusSetDlg page(&param);
    EXPECT_TRUE(page.ThresWidget()->isEnabled());
    // Differs from the stored channel 5, so the values checked below must come from the control
    // and not from the old block.
    page.ChannelWidget()->SetRowChannel(0, 3);
    page.Form()->m_CB_Polarity->setCurrentIndex(0);
    page.SettingOK();
    EXPECT_EQ(param.Block()[P::kPort], 0);
    EXPECT_EQ(param.Field(P::kChannel), 3);
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kChannelMask), uint64_t(1) << 3);
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kSecondMask), 0u);
    EXPECT_TRUE(page.ThresWidget()->isEnabled());
}

TEST(ProfiBusSetDlg, OpeningWritesTheExponentEvenWithoutOK)
{
    Param param;
    param.SetField(P::kExponent, 2);
    {
        cProfiBusSetDlg page(&param);
    }
    EXPECT_EQ(param.Field(P::kExponent), 6);
}

// Starts with the port chosen and the polarity at 1, so that each default differs from what the
// page shows at first, and then looks at both the controls and the block.
TEST(ProfiBusSetDlg, DefaultsTouchTheControlsOnly)
{
    Param param(true);
    param.Block()[P::kPort] = 1;
    param.SetField(P::kPolarity, 1);
    cProfiBusSetDlg page(&param);
    page.SettingDefault();
    EXPECT_FALSE(page.ChannelWidget()->IsExtendedPort());
    EXPECT_EQ(page.Form()->m_CB_Polarity->currentIndex(), 0);
    EXPECT_EQ(page.ChannelWidget()->GetBitRate(), 9600);
    EXPECT_TRUE(page.ThresWidget()->isEnabled());
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 1600);
    EXPECT_EQ(param.Field(P::kPolarity), 1) << "the block is written only by OK";
}

// ---- Filter widget ---------------------------------------------------------------------------

TEST(ProfiBusFilterWidget, BoxesSetTheirBytes)
{
    cProfiBusFilter filter(nullptr);
    ProfiBusFilterWidget w(&filter);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form"));
    EXPECT_EQ(w.Form()->m_CK_Not_SC->text(), QStringLiteral("Not SC Packet"));
    // Real clicks toggle the boxes as a user would. The SD2 box belongs to option byte 2, which
    // hides that kind, and the "Not SC" box to byte 9, which keeps SC alone.
    QTest::mouseClick(w.Form()->m_CK_SD2, Qt::LeftButton);
    QTest::mouseClick(w.Form()->m_CK_Not_SC, Qt::LeftButton);
    w.FilterApply();
    const uint8_t *b = filter.Block();
    EXPECT_EQ(b[F::kEnabled], 1);
    // All ten bytes are compared, so a box that also set a neighbour's byte would be noticed.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(b[F::kOptions + i], (i == 2 || i == 9) ? 1 : 0) << i;
    // Unchecking every box keeps the filter on (and it then shows every record).
    w.Form()->m_CK_SD2->setChecked(false);
    w.Form()->m_CK_Not_SC->setChecked(false);
    w.FilterApply();
    EXPECT_EQ(b[F::kEnabled], 1);
    EXPECT_EQ(b[F::kOptions + 2], 0);
}

// Follows one option through apply, update and clear. Clearing only switches the filter off, and
// updating shows the stored options only while it is on.
TEST(ProfiBusFilterWidget, ClearThenUpdateShowsNothingButKeepsTheBytes)
{
    cProfiBusFilter filter(nullptr);
    ProfiBusFilterWidget w(&filter);
    w.Form()->m_CK_SD4->setChecked(true);
    w.FilterApply();
    // Changed without applying, so the update has to bring the check mark back from the block.
    w.Form()->m_CK_SD4->setChecked(false);
    w.FilterUpdate2UI();
    EXPECT_TRUE(w.Form()->m_CK_SD4->isChecked());
    w.FilterClear();
    EXPECT_FALSE(filter.IsEnabled());
    EXPECT_EQ(filter.Block()[F::kOptions + 6], 1) << "the option bytes are kept";
    w.FilterUpdate2UI();
    EXPECT_FALSE(w.Form()->m_CK_SD4->isChecked());
    // The box is now unchecked, so applying writes 0 over the byte that the clear had left at 1.
    w.FilterApply();
    EXPECT_EQ(filter.Block()[F::kOptions + 6], 0) << "apply starts from the boxes";
}

// Renders both forms into image files without showing them. It checks only that the files can be
// written, not what they look like.
TEST(ProfiBusForms, Images)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // Saving does not create missing folders, so the path is made first.
    QDir().mkpath(folder);
    Param param(true);
    cProfiBusSetDlg page(&param);
    page.resize(800, 640);
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/profibus_settings_page.png")));
    cProfiBusFilter filter(nullptr);
    ProfiBusFilterWidget widget(&filter);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/profibus_filter_widget.png")));
}

} // namespace profibuspagestest
