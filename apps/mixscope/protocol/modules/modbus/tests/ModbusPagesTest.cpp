// The Modbus settings page and filter widget under QTest offscreen: the block shown and stored
// back, the timeout controls of single-line set-ups, the typed-text clean-up of the timeout and
// filter edits, the data-row layout fixed on opening, and the filter's bytes through its edits.
#include "apps/mixscope/protocol/modules/modbus/MODBUSFilterWidget.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSFilter.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSParam.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSSetDlg.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_MODBUSFilterWidget.h"
#include "ui_cMODBUSSetDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace modbuspagestest {

namespace B = PAParamBlock;
namespace P = MODBUSParamBlock;
namespace F = MODBUSFilterBlock;

// A block with the protocol id already set; passing true also sets bit 0 of the capability byte.
// The other bits of that byte are kept, because the flag is or-ed in.
struct Param : cMODBUSParam
{
    explicit Param(bool port = false)
    {
        B::Put<uint32_t>(Block(), B::kProtocolId, P::kProtocolId);
        if (port)
            Block()[P::kCapabilities] |= 1;
    }
};

// Gives the enabled state of the timeout edit and checks on the way that its three labels share
// it. A label out of step is recorded as a non-fatal failure, and the edit's state is still
// returned, so the caller's own expectation is judged as well.
bool timeoutEnabled(cMODBUSSetDlg &page)
{
    const bool on = page.Form()->leTimeOut->isEnabled();
    EXPECT_EQ(page.Form()->lbTimeout1->isEnabled(), on);
    EXPECT_EQ(page.Form()->lbTimeout2->isEnabled(), on);
    EXPECT_EQ(page.Form()->lbTimeout3->isEnabled(), on);
    return on;
}

TEST(MODBUSSetDlg, ShowsTheBlockAndStoresItBack)
{
    Param param;
    param.SetField(P::kMode, 2);
    param.SetField(P::kParity, 2);
    // The field holds the data bits less four: 5 shows as "9" here, and further down list entry 0
    // stores 3 for 7 bits and entry 2 stores 5 for 9 bits.
    param.SetField(P::kDataBits, 5);
    param.SetField(P::kPolarity, 1);
    param.SetField(P::kTxChannel, 2);
    param.SetField(P::kRxChannel, 1);
    param.SetField(P::kBaudRate, 19200);
    cMODBUSSetDlg page(&param);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("RS485 Settings"));
    EXPECT_EQ(page.Form()->m_cb_Mode->currentText(), QStringLiteral("ASCII"));
    EXPECT_EQ(page.Form()->m_cb_Parity->currentText(), QStringLiteral("Even"));
    EXPECT_EQ(page.Form()->m_cb_DataBits->currentText(), QStringLiteral("9"));
    EXPECT_EQ(page.Form()->m_cb_Polarity->currentText(), QStringLiteral("Idle Low"));
    EXPECT_TRUE(page.Form()->m_cb_SBits->isHidden());
    EXPECT_TRUE(page.Form()->cbInterface->isHidden()) << "no RS-485 port";
    EXPECT_EQ(page.Form()->lbTimeout3->text(), QStringLiteral("return to TX state. (when Channel TX = RX)"));
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 2);
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(1), 1);
    EXPECT_EQ(page.ChannelWidget()->GetBitRate(), 19200);
    EXPECT_EQ(page.Form()->leTimeOut->text(), QStringLiteral("1000"));

    // Two controls are changed and the rest left alone, so the checks after SettingOK cover both
    // the edited fields and those that must come back as they were loaded.
    page.Form()->m_cb_DataBits->setCurrentIndex(0);
    page.Form()->m_cb_Mode->setCurrentIndex(0);
    page.SettingOK();
    EXPECT_EQ(param.Field(P::kDataBits), 3) << "7 data bits";
    EXPECT_EQ(param.Field(P::kMode), 0);
    EXPECT_EQ(param.Field(P::kParity), 2);
    EXPECT_EQ(param.Field(P::kPolarity), 1);
    EXPECT_EQ(param.Field(P::kBaudRate), 19200);
    EXPECT_EQ(param.BitRate(), 19200u);
    // The expected rate is worked out through a second parameter object rather than written as a
    // number, so the test holds whatever rounding SetSampleRate applies.
    cMODBUSParam rate;
    rate.SetSampleRate(cProtocolParam::SampleRateForBitRate(19200));
    EXPECT_EQ(param.SampleRate(), rate.SampleRate());
    EXPECT_EQ(param.Field(P::kExponent), 5);
    // Each channel in use contributes one bit: Tx on 2 and Rx on 1 give 4 | 2 = 6, and the second
    // mask stays empty.
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kChannelMask), uint64_t((1u << 2) | (1u << 1)));
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kSecondMask), 0u);
    EXPECT_EQ(param.Block()[P::kPort], 0);
    page.Form()->m_cb_DataBits->setCurrentIndex(2);
    page.SettingOK();
    EXPECT_EQ(param.Field(P::kDataBits), 5) << "9 data bits";
}

TEST(MODBUSSetDlg, TimeoutControlsFollowTheSingleLineSetups)
{
    Param param;
    cMODBUSSetDlg page(&param);
    EXPECT_FALSE(timeoutEnabled(page)) << "Tx 0 and Rx 1";
    // Both rows now name channel 0. The slot is called by hand after the row is set, so the check
    // does not depend on the channel widget sending a signal.
    page.ChannelWidget()->SetRowChannel(1, 0);
    page.on_SpinValueChanged();
    EXPECT_TRUE(timeoutEnabled(page)) << "one channel";

    // With the external port selected the interface decides instead of the channel rows: value 1
    // is four-wire, where the timeout has no use, and value 0 is two-wire.
    Param port(true);
    port.Block()[P::kPort] = 1;
    port.SetField(P::kInterface, 1);
    cMODBUSSetDlg rs485(&port);
    EXPECT_FALSE(rs485.Form()->cbInterface->isHidden());
    EXPECT_EQ(rs485.Form()->cbInterface->count(), 2);
    EXPECT_EQ(rs485.Form()->cbInterface->currentText(), QStringLiteral("Four-Wire"));
    EXPECT_FALSE(timeoutEnabled(rs485)) << "four-wire";
    // No slot is called here, so the timeout controls can only follow through the combo box's own
    // change signal.
    rs485.Form()->cbInterface->setCurrentIndex(0);
    EXPECT_TRUE(timeoutEnabled(rs485)) << "two-wire";
    // Back on the analyser port the channel rows count again. They still differ, so the timeout
    // goes off even though the interface box stands at two-wire.
    rs485.ChannelWidget()->SetLAPort(false);
    rs485.on_LAPortSelect();
    EXPECT_FALSE(rs485.Form()->cbInterface->isEnabled());
    EXPECT_FALSE(timeoutEnabled(rs485)) << "analyser port, two channels";
}

TEST(MODBUSSetDlg, TimeoutTakesAtMostFiveDigits)
{
    Param param;
    // Rx joins Tx on channel 0, which enables the timeout edit. A disabled edit would ignore the
    // key clicks below, hence the ASSERT before typing.
    param.SetField(P::kRxChannel, 0);
    cMODBUSSetDlg page(&param);
    ASSERT_TRUE(page.Form()->leTimeOut->isEnabled());
    page.Form()->leTimeOut->clear();
    // The letter is dropped without using up a place: 1, 2, 3, 4 and 5 fill the five digits, and
    // 6, 7 and 8 are refused.
    QTest::keyClicks(page.Form()->leTimeOut, QStringLiteral("12a345678"));
    EXPECT_EQ(page.Form()->leTimeOut->text(), QStringLiteral("12345"));
    page.SettingOK();
    EXPECT_EQ(param.Field(P::kTimeout), 12345);
    page.Form()->leTimeOut->clear();
    page.SettingOK();
    EXPECT_EQ(param.Field(P::kTimeout), 0) << "an empty field";
}

TEST(MODBUSSetDlg, OpeningFixesTheRowLayout)
{
    Param param;
    param.SetField(P::kRowLength, 5);
    param.Block()[P::kDelimiterOn] = 1;
    param.SetField(P::kDelimiter1, 0x0D);
    param.Block()[P::kRowCleared] = 9;
    {
        // The page is only built and destroyed, with no SettingOK, so each change seen afterwards
        // was made by opening it.
        cMODBUSSetDlg page(&param);
    }
    // Opening a block without the mark writes the mark, sets a row length of 2 and clears the
    // delimiter fields. The mark keeps a later opening from resetting the user's layout again.
    EXPECT_EQ(param.Field(P::kRowMark), P::kRowMarkValue);
    EXPECT_EQ(param.Field(P::kRowLength), 2);
    EXPECT_EQ(param.Block()[P::kDelimiterOn], 0);
    EXPECT_EQ(param.Field(P::kDelimiter1), 0);
    EXPECT_EQ(param.Block()[P::kRowCleared], 0);
    // With the mark the stored layout stays.
    param.SetField(P::kRowLength, 4);
    param.Block()[P::kDelimiterOn] = 1;
    {
        cMODBUSSetDlg page(&param);
    }
    EXPECT_EQ(param.Field(P::kRowLength), 4);
    EXPECT_EQ(param.Block()[P::kDelimiterOn], 1);
    // The mark does not protect a row length of 0: it is still replaced by 2.
    param.SetField(P::kRowLength, 0);
    {
        cMODBUSSetDlg page(&param);
    }
    EXPECT_EQ(param.Field(P::kRowLength), 2) << "a row length of 0";
}

TEST(MODBUSSetDlg, ExternalPortWritesItsMaskAndLeavesTheOthers)
{
    Param param(true);
    param.Block()[P::kPort] = 1;
    cMODBUSSetDlg page(&param);
    EXPECT_TRUE(page.ChannelWidget()->IsExtendedPort());
    EXPECT_FALSE(page.ThresWidget()->isEnabled());
    page.SettingOK();
    EXPECT_EQ(param.Block()[P::kPort], 1);
    EXPECT_EQ(B::Get<uint16_t>(param.Block(), P::kPortWord), 0xC000);
    // The shift takes the low 16 bits out of the comparison; the 48 bits above them must still all
    // be set.
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kChannelMask) >> 16, ~uint64_t(0) >> 16) << "left as it was";
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kSecondMask), ~uint64_t(0));
    // Without the capability the port byte is always 0.
    Param plain;
    plain.Block()[P::kPort] = 1;
    cMODBUSSetDlg other(&plain);
    other.SettingOK();
    EXPECT_EQ(plain.Block()[P::kPort], 0);
}

TEST(MODBUSSetDlg, DefaultsTouchTheControlsOnly)
{
    Param param(true);
    param.SetField(P::kMode, 2);
    param.SetField(P::kTimeout, 77);
    cMODBUSSetDlg page(&param);
    // The block was given mode 2 and timeout 77 beforehand, both unlike the defaults, so a default
    // written through to the block by mistake would show in the last two checks.
    page.SettingDefault();
    EXPECT_EQ(page.Form()->m_cb_Mode->currentText(), QStringLiteral("RTU"));
    EXPECT_EQ(page.Form()->m_cb_DataBits->currentText(), QStringLiteral("8"));
    EXPECT_EQ(page.Form()->leTimeOut->text(), QStringLiteral("1000"));
    EXPECT_EQ(page.Form()->cbInterface->currentText(), QStringLiteral("Two-Wire"));
    EXPECT_TRUE(page.ChannelWidget()->IsExtendedPort());
    EXPECT_EQ(page.ChannelWidget()->GetBitRate(), 9600);
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 1600);
    // The defaults select the external port with the two-wire interface, one of the set-ups that
    // use the timeout.
    EXPECT_TRUE(timeoutEnabled(page));
    EXPECT_EQ(param.Field(P::kMode), 2) << "the block is written only by OK";
    EXPECT_EQ(param.Field(P::kTimeout), 77);
}

// ---- Filter widget ---------------------------------------------------------------------------

TEST(MODBUSFilterWidget, EditsKeepTwoHexDigits)
{
    cMODBUSFilter filter(nullptr);
    MODBUSFilterWidget w(&filter);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form"));
    // Typing is cleaned key by key: "0" stays, "x" is dropped, "1" completes the pair, "g" is
    // dropped and "2" is one digit too many, which leaves "01".
    QTest::keyClicks(w.Form()->m_edAddrValue, QStringLiteral("0x1g2"));
    EXPECT_EQ(w.Form()->m_edAddrValue->text(), QStringLiteral("01"));
    QTest::keyClicks(w.Form()->m_edFuncValue, QStringLiteral("zz3"));
    EXPECT_EQ(w.Form()->m_edFuncValue->text(), QStringLiteral("3"));
    w.FilterApply();
    // One complete byte in either edit is enough to switch the filter on; here only the address
    // has one.
    EXPECT_TRUE(filter.IsEnabled());
    EXPECT_EQ(filter.AddressCount(), 1);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kAddressBytes), 1);
    EXPECT_EQ(filter.FunctionCount(), 0) << "a single digit gives no byte";
    filter.PrepareFilter(0);
    EXPECT_EQ(filter.m_addressPattern, QStringLiteral("01"));
}

TEST(MODBUSFilterWidget, HexBytesOfAnEnteredValue)
{
    // A leading "0x" goes as a whole, so "0x1F" gives 1F and not 01. Other characters that are not
    // hex digits are skipped, which makes "a-b" AB. Digits are then paired from the left: the odd
    // last one of "123" is dropped, and of the five pairs in "1234567890" only four are kept.
    const struct
    {
        const char *text;
        QList<int> bytes;
    } cases[] = {
        {"1f", {0x1F}}, {"0x1F", {0x1F}}, {"1", {}}, {"123", {0x12}}, {"1234567890", {0x12, 0x34, 0x56, 0x78}},
        {"a-b", {0xAB}}, {"", {}}, {"xx12", {0x12}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MODBUSFilterWidget::ParseHexBytes(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

TEST(MODBUSFilterWidget, ClearAndUpdateShowTheStoredTexts)
{
    cMODBUSFilter filter(nullptr);
    MODBUSFilterWidget w(&filter);
    w.Form()->m_edAddrValue->setText(QStringLiteral("11"));
    w.FilterApply();
    // The edit is emptied without applying it, so the "11" that returns can only come from the
    // filter.
    w.Form()->m_edAddrValue->clear();
    w.FilterUpdate2UI();
    EXPECT_EQ(w.Form()->m_edAddrValue->text(), QStringLiteral("11"));
    EXPECT_EQ(w.Form()->m_edFuncValue->text(), QString());
    w.FilterClear();
    EXPECT_FALSE(filter.IsEnabled());
    EXPECT_EQ(w.Form()->m_edAddrValue->text(), QString());
    w.FilterUpdate2UI();
    EXPECT_EQ(w.Form()->m_edAddrValue->text(), QString()) << "the filter is off";
    // Applying two empty edits must not switch the filter back on.
    w.FilterApply();
    EXPECT_FALSE(filter.IsEnabled()) << "empty edits";
}

TEST(MODBUSForms, Images)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // The folder is made first because saving an image does not create missing directories.
    QDir().mkpath(folder);
    Param param(true);
    cMODBUSSetDlg page(&param);
    // A fixed size keeps the picture independent of the layout's size hint.
    page.resize(800, 640);
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/modbus_settings_page.png")));
    cMODBUSFilter filter(nullptr);
    MODBUSFilterWidget widget(&filter);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/modbus_filter_widget.png")));
}

} // namespace modbuspagestest
