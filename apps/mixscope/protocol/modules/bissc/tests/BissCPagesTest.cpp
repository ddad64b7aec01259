// The BiSS-C settings page and filter widget under QTest offscreen: the block shown and stored
// back (and carried into the firmware and set-up blocks), the defaults, and the filter's
// address list, status and command boxes through their controls.
#include "apps/mixscope/protocol/modules/bissc/BissCFilterWidget.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCFilter.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCParam.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCSetDlg.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_BissCFilterWidget.h"
#include "ui_cBissCSetDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace bisscpagestest {

namespace B = PAParamBlock;
namespace P = BissCParamBlock;
namespace F = BissCFilterBlock;

// The id is written after the cBissCParam constructor has run, so a test starts from what that
// constructor sets and puts its own fields over it.
struct Param : cBissCParam
{
    Param() { B::Put<uint32_t>(Block(), B::kProtocolId, P::kProtocolId); }
};

// Types by simulated key presses, so the edit's own key handling takes part. Without the clear,
// the keys would add to the number the page already shows.
void typeInto(QTextEdit *edit, const QString &text)
{
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// The values go in before the page exists, because the constructor alone has to fill the controls.
// Row 0 of the channel widget is the MA channel and row 1 is SLO, so 4 and 6 would reveal a swap.
TEST(BissCSetDlg, ShowsTheBlock)
{
    Param param;
    B::Put<int32_t>(param.Block(), P::kMaChannel, 4);
    B::Put<int32_t>(param.Block(), P::kSloChannel, 6);
    B::Put<int32_t>(param.Block(), P::kBitLength, 18);
    B::Put<uint16_t>(param.Block(), P::kThreshold, 1800);
    cBissCSetDlg page(&param);
    EXPECT_EQ(page.objectName(), QStringLiteral("cBissCSetDlg"));
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 4);
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(1), 6);
    EXPECT_EQ(page.ChannelWidget()->DetectChannelCount, 8);
    EXPECT_EQ(page.Form()->m_EtBitLength->toPlainText(), QStringLiteral("18"));
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 1800);
    EXPECT_TRUE(page.ThresWidget()->isEnabled());
    EXPECT_EQ(page.Form()->groupBox_3->title(), QStringLiteral("Serial data length (bits)"));
    EXPECT_EQ(page.m_u8Changed, 0);
}

// A non-zero port byte makes the constructor disable the threshold widget, which the test above
// expects enabled.
TEST(BissCSetDlg, ThresholdDisabledWithThePortByte)
{
    Param param;
    param.Block()[P::kPort] = 1;
    cBissCSetDlg page(&param);
    EXPECT_FALSE(page.ThresWidget()->isEnabled());
}

// The starting values differ from the expected ones, so a field that OK fails to write is noticed:
// exponent 2 must become 6 and rate 1000 must become kDefaultRate, although the test edits neither
// on the page.
TEST(BissCSetDlg, OkStoresTheLengthAndCarriesItIntoTheBlocks)
{
    Param param;
    B::Put<uint64_t>(param.Block(), B::kChannelMask, 0x0F);
    B::Put<uint64_t>(param.Block(), B::kSecondMask, 0x30);
    B::Put<int32_t>(param.Block(), P::kExponent, 2);
    B::Put<uint64_t>(param.Block(), B::kSampleRate, 1000);
    cBissCSetDlg page(&param);
    typeInto(page.Form()->m_EtBitLength, QStringLiteral("24"));
    page.ChannelWidget()->SetRowChannel(0, 2);
    page.ChannelWidget()->SetRowChannel(1, 3);
    page.ThresWidget()->SetThreshold(1200);
    page.SettingOK();
    const uint8_t *b = param.Block();
    EXPECT_EQ(param.Field(P::kBitLength), 24);
    EXPECT_EQ(param.Field(P::kMaChannel), 2);
    EXPECT_EQ(param.Field(P::kSloChannel), 3);
    EXPECT_EQ(param.Field(P::kExponent), 6);
    EXPECT_EQ(B::Get<uint16_t>(b, P::kPortWord), 0xFFFF);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kSampleRate), P::kDefaultRate);
    EXPECT_EQ(B::Get<uint16_t>(b, P::kThreshold), 1200);
    EXPECT_EQ(b[P::kPort], 0);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kChannelMask), 0x0Fu) << "the page leaves the masks alone";
    EXPECT_EQ(B::Get<uint64_t>(b, B::kSecondMask), 0x30u);

    std::vector<uint8_t> fw(P::kFwSize);
    ASSERT_EQ(param.BuildFwConfig(fw.data()), P::kFwSize);
    // Byte 141 carries the length as typed; byte 142 holds 64, which is 1 shifted left by the
    // exponent 6 checked above.
    EXPECT_EQ(fw[141], 24);
    EXPECT_EQ(fw[142], 64);
    std::vector<uint8_t> setup(P::kHwSize);
    ASSERT_EQ(param.GetHwConfig(setup.data(), P::kHwSize, nullptr, 0), 3);
    // The three set-up blocks lie kSetupSize bytes apart and agree in length and channels. The
    // mask leaves bits 8 and 9 open; the rest must equal 24 << 12, that is 0x18000.
    for (int k = 0; k < 3; ++k) {
        const uint32_t first = B::Get<uint32_t>(setup.data() + k * P::kSetupSize, 1);
        EXPECT_EQ(first & ~0x300u, 24u << 12) << k;
        EXPECT_EQ(B::Get<uint16_t>(setup.data() + k * P::kSetupSize, 132), 2) << k;
        EXPECT_EQ(B::Get<uint16_t>(setup.data() + k * P::kSetupSize, 134), 3) << k;
    }
}

// The whole text has to be a number: "1 2x" gives 0 and not the leading 1. A new Param for each
// text keeps the rounds apart.
TEST(BissCSetDlg, ATextThatIsNoNumberStoresZero)
{
    for (const char *text : {"abc", "", "1 2x"}) {
        Param param;
        cBissCSetDlg page(&param);
        typeInto(page.Form()->m_EtBitLength, QString::fromLatin1(text));
        page.SettingOK();
        EXPECT_EQ(param.Field(P::kBitLength), 0) << text;
    }
}

// SettingDefault changes the controls and leaves the block to SettingOK: in between, the edit
// shows 12 while the block still holds 30. The four fields start away from their defaults, so
// leftovers cannot pass.
TEST(BissCSetDlg, DefaultThenOk)
{
    Param param;
    B::Put<int32_t>(param.Block(), P::kMaChannel, 5);
    B::Put<int32_t>(param.Block(), P::kSloChannel, 7);
    B::Put<int32_t>(param.Block(), P::kBitLength, 30);
    B::Put<uint16_t>(param.Block(), P::kThreshold, 900);
    cBissCSetDlg page(&param);
    page.SettingDefault();
    EXPECT_EQ(param.Field(P::kBitLength), 30) << "Default alone writes nothing";
    EXPECT_EQ(page.Form()->m_EtBitLength->toPlainText(), QStringLiteral("12"));
    page.SettingOK();
    EXPECT_EQ(param.Field(P::kMaChannel), 0);
    EXPECT_EQ(param.Field(P::kSloChannel), 1);
    EXPECT_EQ(param.Field(P::kBitLength), 12);
    EXPECT_EQ(B::Get<uint16_t>(param.Block(), P::kThreshold), 2500);
}

// ---- Filter widget -----------------------------------------------------------------------------

TEST(BissCFilterWidget, AddressTextsAsStored)
{
    struct Row
    {
        const char *text;
        std::vector<quint32> values;
    };
    // A single character counts when a space follows it: 1 to 8 in the long row are stored, while
    // the lone "5" and the 7 in "05 7" are lost. The long row also shows the limit of eight
    // addresses, and "05 1a " that lower case is accepted.
    const Row rows[] = {
        {"05 1A", {0x05, 0x1A}},
        {"5", {}},                          // a single trailing character stores no address
        {"05 7", {0x05}},
        {"05 1a ", {0x05, 0x1A}},
        {"123 0F", {0x0F}},                 // a three-character field is dropped
        {"1 2 3 4 5 6 7 8 9 A", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"", {}},
    };
    cBissCFilter filter(nullptr);
    BissCFilterWidget w(&filter);
    for (const Row &r : rows) {
        quint32 values[8] = {};
        // 99 is a count no row expects, so rows without an address pass only if the call sets n to
        // 0.
        quint32 n = 99;
        w.UIUpdate2Param(QString::fromLatin1(r.text), values, &n, 0);
        EXPECT_EQ(std::vector<quint32>(values, values + n), r.values) << r.text;
    }
    // The way back writes two upper-case digits and a space after each address, the last included;
    // the "05 1a " row shows that such a text reads back in full.
    quint32 values[3] = {0x05, 0x1A, 0x7F};
    quint32 n = 3;
    EXPECT_EQ(w.ParamUpdate2UI(values, &n), QStringLiteral("05 1A 7F "));
}

TEST(BissCFilterWidget, ApplyWritesTheBlockAndUpdateShowsIt)
{
    cBissCFilter filter(nullptr);
    BissCFilterWidget w(&filter);
    EXPECT_EQ(w.objectName(), QStringLiteral("BissCFilterWidget"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form"));
    QTest::keyClicks(w.Form()->m_edAddrValue, QStringLiteral("05 1a"));
    w.Form()->m_CK_NotAddr->setChecked(true);
    w.Form()->m_CK_RegRead->setChecked(true);
    w.Form()->m_CK_Cmd_Broadcast->setChecked(true);
    EXPECT_NE(w.m_u8Changed, 0);
    w.FilterApply();
    EXPECT_EQ(w.m_u8Changed, 0);
    // b points into the filter itself, so the checks after the second widget's Apply read the new
    // contents through it.
    const uint8_t *b = filter.Block();
    EXPECT_TRUE(filter.IsEnabled());
    EXPECT_EQ(b[F::kAddressOn], 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kAddressCount), 2);
    EXPECT_EQ(B::Get<int32_t>(b, F::kAddresses), 0x05);
    EXPECT_EQ(B::Get<int32_t>(b, F::kAddresses + 4), 0x1A);
    EXPECT_EQ(B::Get<int32_t>(b, F::kAddressNot), 1);
    // A ticked read box is stored as 2, not 1; the untouched write box gives 0.
    EXPECT_EQ(B::Get<int32_t>(b, F::kReadSlot), 2);
    EXPECT_EQ(B::Get<int32_t>(b, F::kWriteSlot), 0);
    EXPECT_EQ(B::Get<int32_t>(b, F::kHideBroadcast), 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kHideAddressed), 0);

    BissCFilterWidget again(&filter);
    again.FilterUpdate2UI();
    EXPECT_EQ(again.Form()->m_edAddrValue->text(), QStringLiteral("05 1A "));
    EXPECT_TRUE(again.Form()->m_CK_NotAddr->isChecked());
    EXPECT_TRUE(again.Form()->m_CK_RegRead->isChecked());
    EXPECT_FALSE(again.Form()->m_CK_RegWrite->isChecked());
    EXPECT_TRUE(again.Form()->m_CK_Cmd_Broadcast->isChecked());
    EXPECT_EQ(again.m_u8Changed, 0);

    // Clearing the address text switches the criterion off; Apply never clears the enable byte.
    again.Form()->m_edAddrValue->clear();
    again.Form()->m_CK_RegRead->setChecked(false);
    again.Form()->m_CK_Cmd_Broadcast->setChecked(false);
    again.FilterApply();
    EXPECT_EQ(b[F::kAddressOn], 0);
    EXPECT_EQ(B::Get<int32_t>(b, F::kAddressCount), 0);
    EXPECT_TRUE(filter.IsEnabled());
    // FilterClear does reset the enable byte, and it unticks the Not box too.
    again.FilterClear();
    EXPECT_FALSE(filter.IsEnabled());
    EXPECT_FALSE(again.Form()->m_CK_NotAddr->isChecked());
}

// The presence of text switches the criterion on, not a parsed address: "5" gives on = 1 with a
// count of 0, whereas an empty text gives 0 for both.
TEST(BissCFilterWidget, ASingleCharacterStoresNoAddress)
{
    cBissCFilter filter(nullptr);
    BissCFilterWidget w(&filter);
    QTest::keyClicks(w.Form()->m_edAddrValue, QStringLiteral("5"));
    w.FilterApply();
    EXPECT_EQ(filter.Block()[F::kAddressOn], 1);
    EXPECT_EQ(B::Get<int32_t>(filter.Block(), F::kAddressCount), 0);
}

// Saves a picture of both forms into a journeys folder beside the program's directory. The checks
// cover that the files can be written, not what they show.
TEST(BissCForms, Images)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    Param param;
    cBissCSetDlg page(&param);
    page.resize(840, 640);
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/bissc_settings_page.png")));
    cBissCFilter filter(nullptr);
    BissCFilterWidget widget(&filter);
    widget.Form()->m_edAddrValue->setText(QStringLiteral("05 1A"));
    widget.Form()->m_CK_RegRead->setChecked(true);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/bissc_filter_widget.png")));
}

} // namespace bisscpagestest
