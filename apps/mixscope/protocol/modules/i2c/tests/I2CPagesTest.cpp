// The I2C settings page and filter widget under the offscreen platform, created through the
// module's slots as the core's dialogs create them.
#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchDoor.h"
#include "apps/mixscope/protocol/modules/i2c/I2CFilterWidget.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CFilter.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CParam.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CSetDlg.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_I2CFilterWidget.h"
#include "ui_cI2CSetDlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace B = PAParamBlock;
namespace P = I2CParamBlock;
namespace F = I2CFilterBlock;

namespace i2cpagetest {

// Creates a fresh session for each test, from which the pages are made through the same slots the
// dialogs use. Pages read and write the session's live blocks, so a test can prepare a block
// before it opens a page and look at the block after an action.
struct I2CPages : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterI2CModule());
        ASSERT_EQ(session.Create(2240), 1);
    }
    void TearDown() override
    {
        // The editor is kept outside the fixture and may hold references to a test's local
        // variables, so it is removed before the next test can reach it.
        SetI2CClockStretchEditor(nullptr);
        PAUnregisterProtocolModule(2240);
    }
    // The live parameter block. Values meant to appear when a page opens have to be written before
    // page() is called.
    uint8_t *block() { return session.GetParamData(); }
    std::unique_ptr<cI2CSetDlg> page()
    {
        // The test owns the widget it gets, and the unique_ptr deletes it before the session goes,
        // as it is a local of the test body. The cast relies on the slot returning this module's
        // own page.
        return std::unique_ptr<cI2CSetDlg>(static_cast<cI2CSetDlg *>(session.CreateSettingWidget(0)));
    }
    std::unique_ptr<I2CFilterWidget> filterPage()
    {
        return std::unique_ptr<I2CFilterWidget>(static_cast<I2CFilterWidget *>(session.CreateFilterWidget(0, 0)));
    }
    // Both filter pages and the tests work on this one block, which is how a second page can show
    // what the first one applied.
    uint8_t *filterBlock() { return static_cast<cI2CFilter *>(session.m_pFilter.get())->Block(); }

    PAProtocolSession session;
};

TEST_F(I2CPages, FormCarriesItsTexts)
{
    auto p = page();
    // Fatal, since each later line goes through the pointer.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("I2C Settings"));
    EXPECT_EQ(p->size(), QSize(728, 640));
    EXPECT_EQ(p->Form()->cbSampleRate->count(), 6);
    EXPECT_EQ(p->Form()->cbSampleRate->itemText(5), QStringLiteral("50MHz"));
    // Only seven-bit and eight-bit addressing are offered, although the block can also hold mode
    // 2.
    EXPECT_EQ(p->Form()->m_CB_AddrMode->count(), 2);
    EXPECT_EQ(p->Form()->m_CB_AddrMode->itemText(1), QStringLiteral("8-bit addressing (Include R/W in Address)"));
    EXPECT_EQ(p->Form()->cbSampleRate->currentIndex(), 2);
    // The button follows the clock stretching box, which is off in the default block.
    EXPECT_FALSE(p->Form()->bnClkStretching->isEnabled());
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(1), 1);
}

TEST_F(I2CPages, StoredTenBitModeShowsAsSevenBitAndIsStored)
{
    // Mode 2 has no entry in the list, so the page falls back to entry 0. It also writes 0 to the
    // block while it is being created, with no OK needed.
    B::Put<int32_t>(block(), P::kAddrMode, 2);
    auto p = page();
    EXPECT_EQ(p->Form()->m_CB_AddrMode->currentIndex(), 0);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kAddrMode), 0);
}

TEST_F(I2CPages, ExtendedPortDisablesTheThresholdAndShowsChannels0And1)
{
    block()[P::kExtPort] = 1;
    B::Put<int32_t>(block(), P::kScl, 14);
    B::Put<int32_t>(block(), P::kSda, 15);
    B::Put<uint64_t>(block(), B::kChannelMask, 0x1234);
    auto p = page();
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(0), 0);
    EXPECT_EQ(p->ChannelWidget()->GetRowChannel(1), 1);
    // Passes whether the page disables the whole threshold widget or only the slider inside it.
    EXPECT_FALSE(p->ThresWidget()->isEnabled() && p->ThresWidget()->findChild<QSlider *>()->isEnabled());
    p->SettingOK();
    EXPECT_EQ(block()[P::kExtPort], 1);
    EXPECT_EQ(B::Get<uint16_t>(block(), P::kExtPortChMask), 0xC000);
    // The ordinary channel mask is left as it was while the extended port is in use.
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0x1234u);
}

TEST_F(I2CPages, OkStoresChannelsRateAndPeriod)
{
    auto p = page();
    // Row 0 is SCL and row 1 is SDA. Channels 3 and 5 give the mask 0x08 + 0x20 = 0x28.
    p->ChannelWidget()->SetRowChannel(0, 3);
    p->ChannelWidget()->SetRowChannel(1, 5);
    p->Form()->cbSampleRate->setCurrentIndex(5);
    p->Form()->m_CB_AddrMode->setCurrentIndex(1);
    // One threshold on the page goes into both threshold fields of the block.
    p->ThresWidget()->SetThreshold(2500);
    p->SettingOK();
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0x28u);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kScl), 3);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSda), 5);
    EXPECT_EQ(B::Get<int64_t>(block(), B::kSampleRate), 50000000);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kPeriodNs), 20);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kRateIndex), 5);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kAddrMode), 1);
    EXPECT_EQ(B::Get<uint16_t>(block(), B::kThreshold134), 2500);
    EXPECT_EQ(B::Get<uint16_t>(block(), B::kThreshold2), 2500);
    EXPECT_EQ(block()[P::kColumnLayout], 32);
    // The period is one second divided by the rate, in nanoseconds: 1 MHz gives 1000 and 20 MHz
    // gives 50. The same page is confirmed again for each rate, so OK has to work more than once.
    // Index 5 was checked above.
    const struct
    {
        int index;
        int64_t rate;
        int32_t ns;
    } rates[] = {{0, 1000000, 1000}, {1, 2000000, 500}, {2, 5000000, 200}, {3, 10000000, 100}, {4, 20000000, 50}};
    for (const auto &r : rates) {
        p->Form()->cbSampleRate->setCurrentIndex(r.index);
        p->SettingOK();
        EXPECT_EQ(B::Get<int64_t>(block(), B::kSampleRate), r.rate);
        EXPECT_EQ(B::Get<int32_t>(block(), P::kPeriodNs), r.ns);
    }
}

TEST_F(I2CPages, UncheckingClockStretchingClearsTheChecksAtOnce)
{
    block()[P::kClkStretchOn] = 1;
    // All three checks start on, so each has a change to show.
    block()[P::kStretchCheck] = block()[P::kTimeoutCheck] = block()[P::kViolationCheck] = 1;
    B::Put<int32_t>(block(), P::kTimeoutNs, 5000);
    auto p = page();
    // The page is shown first because the box is operated by a real mouse event and not by
    // setChecked.
    p->show();
    EXPECT_TRUE(p->Form()->bnClkStretching->isEnabled());
    QTest::mouseClick(p->Form()->ckClkStretching, Qt::LeftButton);
    EXPECT_FALSE(p->Form()->bnClkStretching->isEnabled());
    // The checks are cleared in the block by the click itself, without OK. The timeout value
    // stays, so it is there when the check is switched on again.
    EXPECT_EQ(block()[P::kStretchCheck], 0);
    EXPECT_EQ(block()[P::kTimeoutCheck], 0);
    EXPECT_EQ(block()[P::kViolationCheck], 0);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kTimeoutNs), 5000);
}

TEST_F(I2CPages, ClockStretchingDialogAcceptedOrCancelled)
{
    block()[P::kClkStretchOn] = 1;
    block()[P::kTimeoutCheck] = 1;
    B::Put<int32_t>(block(), P::kTimeoutNs, 700);
    auto p = page();
    I2CClockStretchValues seen;
    bool accept = false;
    // Takes the place of the modal dialog, which would otherwise wait for a user. It keeps what
    // the page passed in, then edits the values in both runs, so only the return value decides
    // whether they reach the block.
    SetI2CClockStretchEditor([&](I2CClockStretchValues &v, QWidget *parent) {
        seen = v;
        EXPECT_EQ(parent, p.get());
        v.stretchCheck = true;
        v.timeoutNs = 1234;
        return accept;
    });
    // A copy of the whole block, so that a cancelled dialog is shown to change no field at all,
    // not just the two that the editor touched.
    uint8_t before[P::kSize];
    std::memcpy(before, block(), sizeof before);
    p->Form()->bnClkStretching->click();
    EXPECT_TRUE(seen.timeoutCheck);
    EXPECT_EQ(seen.timeoutNs, 700u);
    EXPECT_EQ(std::memcmp(before, block(), sizeof before), 0);   // cancelled: the block as it was
    accept = true;
    p->Form()->bnClkStretching->click();
    EXPECT_EQ(block()[P::kStretchCheck], 1);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kTimeoutNs), 1234);
}

TEST_F(I2CPages, DefaultSetsTheControlsAndClearsTheChecks)
{
    block()[P::kClkStretchOn] = 1;
    block()[P::kStretchCheck] = 1;
    // Differs from the default 2 in order to show which values the button changes on the page and
    // which in the block.
    B::Put<int32_t>(block(), P::kRateIndex, 4);
    auto p = page();
    p->SettingDefault();
    EXPECT_EQ(p->Form()->cbSampleRate->currentIndex(), 2);
    EXPECT_FALSE(p->Form()->ckClkStretching->isChecked());
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 1600);
    EXPECT_FALSE(p->ChannelWidget()->IsExtendedPort());
    // The stretching checks are cleared in the block at once, as when the box is unchecked, unlike
    // the rate below.
    EXPECT_EQ(block()[P::kStretchCheck], 0);
    EXPECT_EQ(B::Get<int32_t>(block(), P::kRateIndex), 4);   // the block waits for OK
}

// ---- Filter widget ----------------------------------------------------------------------------

TEST_F(I2CPages, PatternTexts)
{
    auto f = filterPage();
    // A single digit at the end is not taken as a value, and "1A2B" without a space gives 0x0B.
    // Nine values are cut to eight, the room in the pattern, and an empty text gives none.
    const struct
    {
        const char *text;
        std::vector<uint32_t> values;
    } cases[] = {{"1A 2B 3C", {0x1A, 0x2B, 0x3C}},
                 {"1A 2B 3", {0x1A, 0x2B}},
                 {"1A2B 3C", {0x0B, 0x3C}},
                 {"01 02 03 04 05 06 07 08 09", {1, 2, 3, 4, 5, 6, 7, 8}},
                 {"", {}}};
    for (const auto &c : cases) {
        uint32_t values[8] = {};
        // Only the values come back through the buffer. Their number is written to the filter
        // block, from which the test reads it, and it never exceeds the eight entries of the
        // buffer.
        f->QStr2QUI32Buf(QString::fromLatin1(c.text), values);
        const int n = B::Get<int32_t>(filterBlock(), F::kPatternCount);
        EXPECT_EQ(std::vector<uint32_t>(values, values + n), c.values) << c.text;
    }
    // The way back also takes its count from the block, so it has to be set first. Values are
    // printed in capitals without a leading zero and with a space after each, so 0x0B becomes "B
    // ".
    B::Put<int32_t>(filterBlock(), F::kPatternCount, 2);
    const uint32_t v[8] = {0x1A, 0x0B};
    EXPECT_EQ(f->QUI32Buf2QStr(v), QStringLiteral("1A B "));
}

TEST_F(I2CPages, ApplyThenUpdateRoundTrip)
{
    auto f = filterPage();
    Ui::I2CFilterWidget &u = *f->Form();
    // There are no separate boxes for the address and data conditions: a filled field switches its
    // condition on, and the empty ten-bit field leaves that one off.
    u.m_edAddrValue->setText(QStringLiteral("5A"));
    u.m_CK_Not7BitAddr->setChecked(true);
    u.m_edDataValue->setText(QStringLiteral("1A 2B"));
    u.m_CK_Read->setChecked(true);
    u.m_CK_NACKADDR->setChecked(true);
    f->FilterApply();
    const uint8_t *b = filterBlock();
    // Applying with at least one condition also sets the main switch.
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[F::kAddr7On], 1);
    EXPECT_EQ(B::Get<uint32_t>(b, F::kAddr7), 0x5Au);
    EXPECT_EQ(B::Get<int32_t>(b, F::kAddr7Not), 1);
    EXPECT_EQ(b[F::kAddr10On], 0);
    EXPECT_EQ(b[F::kDataOn], 1);
    EXPECT_EQ(B::Get<int32_t>(b, F::kPatternCount), 2);
    // The direction fields store the record type, 2 for read, and 0 when the box is not checked.
    EXPECT_EQ(B::Get<int32_t>(b, F::kRead), 2);
    EXPECT_EQ(B::Get<int32_t>(b, F::kWrite), 0);
    EXPECT_EQ(B::Get<int32_t>(b, F::kNacked), 1);

    // A second page starts without the entries, so all it shows after the update must have come
    // from the block.
    auto g = filterPage();
    g->FilterUpdate2UI();
    // The address comes back in small letters and the data in capitals with a space at the end, so
    // the text may differ from what was typed while the value is the same.
    EXPECT_EQ(g->Form()->m_edAddrValue->text(), QStringLiteral("5a"));
    EXPECT_TRUE(g->Form()->m_CK_Not7BitAddr->isChecked());
    EXPECT_EQ(g->Form()->m_edDataValue->text(), QStringLiteral("1A 2B "));
    EXPECT_TRUE(g->Form()->m_CK_Read->isChecked());
    EXPECT_FALSE(g->Form()->m_CK_Write->isChecked());
    EXPECT_TRUE(g->Form()->m_CK_NACKADDR->isChecked());
    EXPECT_TRUE(g->Form()->m_edAddrValueEx->text().isEmpty());
}

TEST_F(I2CPages, EmptyApplyKeepsAnActiveFilterAndClearSwitchesItOff)
{
    auto f = filterPage();
    // Switched on by hand. Applying an empty page does not switch it off, and only FilterClear
    // does.
    filterBlock()[4] = 1;
    f->FilterApply();
    EXPECT_EQ(filterBlock()[4], 1);
    f->Form()->m_CK_Write->setChecked(true);
    // Marks the page as changed, so that the reset in FilterClear can be seen.
    f->m_u8Changed = 1;
    f->FilterClear();
    EXPECT_EQ(filterBlock()[4], 0);
    EXPECT_FALSE(f->Form()->m_CK_Write->isChecked());
    EXPECT_EQ(f->m_u8Changed, 0);
}

TEST_F(I2CPages, GrabsOfBothPages)
{
    auto p = page();
    auto f = filterPage();
    // The pictures go to a fixed folder under the temporary directory and remain after the run,
    // where they can be looked at.
    const QString dir = QDir::temp().filePath(QStringLiteral("i2c_pages"));
    // The folder has to exist before saving, because save() does not create it.
    QDir().mkpath(dir);
    EXPECT_TRUE(p->grab().save(dir + QStringLiteral("/cI2CSetDlg.png")));
    EXPECT_TRUE(f->grab().save(dir + QStringLiteral("/I2CFilterWidget.png")));
}

} // namespace i2cpagetest

namespace i2cpagetest {

// A filter page open while the program switches to Traditional Chinese (its own compiled
// translation) shows its texts in that language at once and keeps what the user entered.
TEST_F(I2CPages, ALanguageChangeRetitlesTheFilterPageAndKeepsItsEntries)
{
    auto f = filterPage();
    Ui::I2CFilterWidget &u = *f->Form();
    // Kept from before the switch, and compared later to show that the page did start in English.
    const QString english = u.m_CK_ACKADDR->text();
    u.m_edAddrValue->setText(QStringLiteral("5A"));
    u.m_CK_Read->setChecked(true);
    QTranslator translator;
    // Fatal, because without the loaded file the rest of the test would compare English with
    // English.
    ASSERT_TRUE(translator.load(QStringLiteral(MIXSCOPE_LANG_DIR "/lang_zh_TW.qm")));
    QCoreApplication::installTranslator(&translator);
    // Sent straight to the page, so its handler has finished when sendEvent returns and no event
    // loop has to run.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(f.get(), &change);
    // Looked up while the translator is still installed, as the text the page should show by now.
    const QString translated = QCoreApplication::translate("I2CFilterWidget", "Address ACKed");
    QCoreApplication::removeTranslator(&translator);
    // Makes sure that the file has a translation for this text. Without one, the comparison with
    // the page's label would hold even if the label never changed.
    EXPECT_NE(translated, QStringLiteral("Address ACKed"));
    EXPECT_EQ(english, QStringLiteral("Address ACKed"));
    EXPECT_EQ(u.m_CK_ACKADDR->text(), translated);
    // Setting the texts anew must touch only labels and not the user's entries.
    EXPECT_EQ(u.m_edAddrValue->text(), QStringLiteral("5A"));
    EXPECT_TRUE(u.m_CK_Read->isChecked());
}

} // namespace i2cpagetest
