// The UART settings page and filter widget under the offscreen platform, created through the
// module's slots as the core's dialogs create them.
#include "apps/mixscope/protocol/modules/uart/UARTFilterWidget.h"
#include "apps/mixscope/protocol/modules/uart/UARTModule.h"
#include "apps/mixscope/protocol/modules/uart/cUARTFilter.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/modules/uart/cUARTSetDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_UARTFilterWidget.h"
#include "ui_cUARTSetDlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <memory>

namespace B = PAParamBlock;
namespace P = UARTParamBlock;
namespace F = UARTFilterBlock;

namespace uartpagetest {

// Gives each test its own session, so a parameter block changed through one page does not reach
// the next test. Pages work on the session's parameter object and must go before it, as locals of
// a test body do.
struct UARTPages : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterUARTModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
    uint8_t *block() { return session.GetParamData(); }
    int32_t field(int offset) { return B::Get<int32_t>(block(), offset); }
    std::unique_ptr<cUARTSetDlg> page()
    {
        // The session returns a plain pointer and the caller owns the widget; the downcast is
        // right because the session was created for UART.
        return std::unique_ptr<cUARTSetDlg>(static_cast<cUARTSetDlg *>(session.CreateSettingWidget(0)));
    }
    std::unique_ptr<UARTFilterWidget> filterPage()
    {
        return std::unique_ptr<UARTFilterWidget>(static_cast<UARTFilterWidget *>(session.CreateFilterWidget(0, 0)));
    }
    cUARTFilter &filter() { return *static_cast<cUARTFilter *>(session.m_pFilter.get()); }

    PAProtocolSession session;
};

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

TEST_F(UARTPages, FormShowsTheStoredBlock)
{
    // The block is filled before the page is created, since the page shows what it finds there.
    // Data bits index 5 means 5 + 4 = 9 bits, and stop bits index 7 means 1 + 7 / 2 = 4.5.
    B::Put<int32_t>(block(), P::kDataBits, 5);
    B::Put<int32_t>(block(), P::kParity, 2);
    B::Put<int32_t>(block(), P::kStopBits, 7);
    B::Put<int32_t>(block(), P::kPolarity, 1);
    B::Put<int32_t>(block(), P::kTxChannel, 1);
    B::Put<int32_t>(block(), P::kRxChannel, 0);
    auto p = page();
    ASSERT_TRUE(p);
    p->show();
    EXPECT_EQ(p->size(), QSize(800, 640));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("RS485 Settings"));
    const auto *f = p->Form();
    EXPECT_EQ(f->groupBox_4->title(), QStringLiteral("Options"));
    EXPECT_EQ(f->groupBox->title(), QStringLiteral("Line Wrap"));
    EXPECT_EQ(f->groupBox_2->title(), QStringLiteral("Data pattern"));
    EXPECT_EQ(f->label_2->text(), QStringLiteral("Data Length > "));
    EXPECT_EQ(f->checkBox_2->text(), QStringLiteral("Idle, Break"));
    ASSERT_EQ(f->m_cb_DBits->count(), 13);
    EXPECT_EQ(f->m_cb_DBits->itemText(12), QStringLiteral("16"));
    EXPECT_EQ(itemsOf(f->m_cb_Parity), (QStringList{"None", "Odd", "Even", "Mark", "Space"}));
    EXPECT_EQ(itemsOf(f->m_cb_SBits), (QStringList{"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5"}));
    EXPECT_EQ(itemsOf(f->m_cb_Polarity), (QStringList{"Idle High", "Idle Low"}));
    EXPECT_EQ(f->m_cb_DBits->currentText(), QStringLiteral("9"));
    EXPECT_EQ(f->m_cb_Parity->currentIndex(), 2);
    EXPECT_EQ(f->m_cb_SBits->currentText(), QStringLiteral("4.5"));
    EXPECT_EQ(f->m_cb_Polarity->currentIndex(), 1);
    // Row 0 is Tx and row 1 Rx, so the crossed channels 1 and 0 catch a mix-up of the rows.
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(0), 1);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(1), 0);
    EXPECT_EQ(p->ChannelWidget()->DetectChannelCount, 22);
    EXPECT_EQ(p->ChannelWidget()->GetBitRate(), 9600);
    EXPECT_FALSE(p->ChannelWidget()->IsExtendedPort());
    // 9 bits: three digits a pattern byte.
    EXPECT_EQ(f->lineEdit->text(), QStringLiteral("000"));
    EXPECT_EQ(f->horizontalSlider->minimum(), 1);
    EXPECT_EQ(f->horizontalSlider->maximum(), 128);
}

TEST_F(UARTPages, WrapDefaultsAndTheMarker)
{
    // The defaults carry no marker: the page shows wrap 8 and writes the extension defaults.
    ASSERT_NE(B::Get<uint32_t>(block(), P::kMarker), P::kMarkerValue);
    auto p = page();
    EXPECT_EQ(p->Form()->horizontalSlider->value(), 8);
    EXPECT_EQ(p->Form()->label->text(), QStringLiteral("8 bytes"));
    // The check box shows the option as it was before the extension defaults were written, so it
    // stays ticked while the block already holds 0.
    EXPECT_TRUE(p->Form()->checkBox_2->isChecked()) << "the page showed the block's idle option";
    EXPECT_EQ(B::Get<uint32_t>(block(), P::kMarker), P::kMarkerValue);
    EXPECT_EQ(field(P::kWrap), 8);
    EXPECT_EQ(block()[P::kIdleOption], 0);
    // Defaults go to the widgets alone: the slider moves to 2 while the block keeps 8, until
    // SettingOK copies the widgets into it.
    p->SettingDefault();
    EXPECT_EQ(p->Form()->horizontalSlider->value(), 2);
    EXPECT_EQ(p->Form()->label->text(), QStringLiteral("2 bytes"));
    EXPECT_EQ(field(P::kWrap), 8) << "nothing is written before OK";
    p->SettingOK();
    EXPECT_EQ(field(P::kWrap), 2);
    EXPECT_EQ(field(P::kPageWrap), 2);
    EXPECT_EQ(block()[P::kIdleOption], 1);
}

TEST_F(UARTPages, PatternEditsKeepHexDigits)
{
    auto p = page();
    p->show();
    // An unchecked group box disables its children, and a disabled edit takes no keys.
    p->Form()->groupBox_2->setChecked(true);
    QLineEdit *e = p->Form()->lineEdit;
    e->clear();
    e->setFocus();
    // Of 1G2h3, G and h are dropped because they are not hex digits, and 3 because 8 data bits
    // allow two digits.
    QTest::keyClicks(e, QStringLiteral("1G2h3"));
    EXPECT_EQ(e->text(), QStringLiteral("12"));
    // Index 5 means 9 bits and three digits a byte; the change resets both edits to zeros, so text
    // typed before it is lost.
    p->Form()->m_cb_DBits->setCurrentIndex(5);
    EXPECT_EQ(p->Form()->lineEdit->text(), QStringLiteral("000"));
    EXPECT_EQ(p->Form()->lineEdit_2->text(), QStringLiteral("000"));
    e->clear();
    QTest::keyClicks(e, QStringLiteral("1ab2"));
    EXPECT_EQ(e->text(), QStringLiteral("1ab"));
}

TEST_F(UARTPages, SecondPatternEditFollowsTheChecks)
{
    auto p = page();
    p->show();
    auto *f = p->Form();
    EXPECT_FALSE(f->lineEdit_2->isEnabled());
    f->groupBox_2->setChecked(true);
    // The click aims at the tick mark near the left edge; the default, the centre of the widget,
    // can miss the clickable part of a wide check box.
    QTest::mouseClick(f->checkBox, Qt::LeftButton, {}, QPoint(5, f->checkBox->height() / 2));
    EXPECT_TRUE(f->checkBox->isChecked());
    EXPECT_TRUE(f->lineEdit_2->isEnabled());
    // Calling the slot directly leaves the group box itself checked, so the edit is disabled by
    // the slot and not by Qt disabling the children.
    p->on_groupBox_2_Checked(false);
    EXPECT_FALSE(f->lineEdit_2->isEnabled());
}

TEST_F(UARTPages, OkStoresFormatPatternAndLimitsTheBaudRate)
{
    auto p = page();
    p->show();
    auto *f = p->Form();
    p->ChannelWidget()->SetRowChannel(0, 1);
    p->ChannelWidget()->SetRowChannel(1, 0);
    // This rate is above the limit, so the block gets 921600 instead.
    p->ChannelWidget()->SetBitRate(1000000);
    // The format is set before the pattern texts, because a change of the data bits can reset them
    // to zeros.
    f->m_cb_DBits->setCurrentIndex(3);
    f->m_cb_Parity->setCurrentIndex(1);
    f->m_cb_SBits->setCurrentIndex(2);
    f->m_cb_Polarity->setCurrentIndex(1);
    f->horizontalSlider->setValue(16);
    f->checkBox_2->setChecked(false);
    f->groupBox_2->setChecked(true);
    f->checkBox->setChecked(true);
    f->lineEdit->setText(QStringLiteral("0D"));
    f->lineEdit_2->setText(QStringLiteral("0A"));
    p->ThresWidget()->SetThreshold(1200);
    p->SettingOK();
    EXPECT_EQ(field(P::kTxChannel), 1);
    EXPECT_EQ(field(P::kRxChannel), 0);
    // Channels 1 and 0 set bits 1 and 0, so the mask is 2 + 1 = 3.
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0x3u);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
    EXPECT_EQ(block()[P::kPort], 0) << "no RS-485 port offered";
    EXPECT_EQ(field(P::kBaudRate), 921600);
    EXPECT_EQ(field(P::kDataBits), 3);
    EXPECT_EQ(field(P::kParity), 1);
    EXPECT_EQ(field(P::kStopBits), 2);
    EXPECT_EQ(field(P::kPolarity), 1);
    EXPECT_EQ(field(P::kWrap), 16);
    EXPECT_EQ(block()[P::kIdleOption], 0);
    EXPECT_EQ(block()[P::kPatternOn], 1);
    EXPECT_EQ(block()[P::kPattern2On], 1);
    EXPECT_EQ(field(P::kPattern1), 0x0D);
    EXPECT_EQ(field(P::kPattern2), 0x0A);
    EXPECT_EQ(field(P::kExponent), 5);
    EXPECT_EQ(B::Get<uint16_t>(block(), P::kThreshold), 1200);
    // An empty edit is stored as 0 rather than keeping the earlier 0x0D.
    f->lineEdit->clear();
    p->SettingOK();
    EXPECT_EQ(field(P::kPattern1), 0);
}

TEST_F(UARTPages, FilterWidgetNoneAndRx)
{
    auto w = filterPage();
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(w->size(), QSize(298, 89));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Form"));
    EXPECT_EQ(w->Form()->label->text(), QStringLiteral("Hide channel"));
    QComboBox *box = w->Form()->m_cbFilterCh;
    EXPECT_EQ(itemsOf(box), (QStringList{"None", "Tx", "Rx"}));
    w->FilterApply();
    EXPECT_FALSE(filter().IsEnabled());
    box->setFocus();
    // Two Down keys go from None over Tx to Rx, whose list index 2 is also the hidden value
    // stored; m_u8Changed stays set from the edit until the choice is applied.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_NE(w->m_u8Changed, 0);
    w->FilterApply();
    EXPECT_EQ(w->m_u8Changed, 0);
    EXPECT_TRUE(filter().IsEnabled());
    EXPECT_EQ(filter().Hidden(), 2);
    // A second widget reads the choice from the filter, which shows that it was stored there and
    // not just in the first combo.
    auto again = filterPage();
    again->FilterUpdate2UI();
    EXPECT_EQ(again->Form()->m_cbFilterCh->currentText(), QStringLiteral("Rx"));
    w->FilterClear();
    EXPECT_FALSE(filter().IsEnabled());
    EXPECT_EQ(box->currentIndex(), 2) << "the combo keeps its choice";
}

TEST_F(UARTPages, Images)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // mkpath also succeeds when the folder exists; without the folder the image files could not be
    // saved.
    QDir().mkpath(folder);
    auto p = page();
    p->resize(800, 640);
    // grab renders the page without showing it, so no window is needed.
    EXPECT_TRUE(p->grab().save(folder + QStringLiteral("/uart_settings_page.png")));
    auto w = filterPage();
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/uart_filter_widget.png")));
}

} // namespace uartpagetest
