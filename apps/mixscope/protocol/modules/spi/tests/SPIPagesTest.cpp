// The SPI settings page and filter widget under the offscreen platform, created through the
// module's slots as the core's dialogs create them.
#include "apps/mixscope/protocol/modules/spi/SPIFilterWidget.h"
#include "apps/mixscope/protocol/modules/spi/SPIModule.h"
#include "apps/mixscope/protocol/modules/spi/cSPIFilter.h"
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/modules/spi/cSPISetDlg.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_SPIFilterWidget.h"
#include "ui_cSPISetDlg.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <memory>

namespace B = PAParamBlock;
namespace P = SPIParamBlock;
namespace F = SPIFilterBlock;

namespace spipagetest {

// Every test gets its own session on a freshly registered SPI module. gtest destroys the fixture
// after TearDown, so the session member outlives the registration and is torn down with the module
// already unregistered.
struct SPIPages : ::testing::Test
{
    void SetUp() override
    {
        // Registration comes first because Create looks the module up by its protocol id. A failed
        // assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(RegisterSPIModule());
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
    uint8_t *block() { return session.GetParamData(); }
    int32_t field(int offset) { return B::Get<int32_t>(block(), offset); }
    // The session hands back a widget that the unique_ptr then owns. The static_cast is unchecked:
    // it relies on the registered settings slot building a cSPISetDlg, and a null result passes
    // straight through to the caller.
    std::unique_ptr<cSPISetDlg> page()
    {
        return std::unique_ptr<cSPISetDlg>(static_cast<cSPISetDlg *>(session.CreateSettingWidget(0)));
    }
    std::unique_ptr<SPIFilterWidget> filterPage()
    {
        return std::unique_ptr<SPIFilterWidget>(static_cast<SPIFilterWidget *>(session.CreateFilterWidget(0, 0)));
    }
    // Dereferences the session's filter without a test, so it may only be used once Create has
    // succeeded.
    cSPIFilter &filter() { return *static_cast<cSPIFilter *>(session.m_pFilter.get()); }
    uint8_t *filterBlock() { return filter().Block(); }
    // Reads the stored pattern list of one lane, 0 for SDI and 1 for SDO: first the count, then
    // that many 32-bit values lying 4 bytes apart.
    std::vector<int32_t> patterns(int lane)
    {
        std::vector<int32_t> out;
        for (int i = 0; i < B::Get<int32_t>(filterBlock(), F::Count(lane)); ++i)
            out.push_back(B::Get<int32_t>(filterBlock(), F::Patterns(lane) + 4 * i));
        return out;
    }

    PAProtocolSession session;
};

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

TEST_F(SPIPages, FormShowsTheStoredBlock)
{
    // The four channels are stored in reverse, 3 down to 0, so a row that ignored the block or
    // read a neighbour's field would show a wrong number.
    B::Put<int32_t>(block(), P::kClk, 3);
    B::Put<int32_t>(block(), P::kCs, 2);
    B::Put<int32_t>(block(), P::kSdi, 1);
    B::Put<int32_t>(block(), P::kSdo, 0);
    B::Put<int32_t>(block(), P::kClockLatch, 1);
    // The block holds the word width itself, not a list index. The list starts at 4, so a stored 6
    // has to select the third item.
    B::Put<int32_t>(block(), P::kDataBits, 6);
    B::Put<int32_t>(block(), P::kBitOrder, 1);
    B::Put<int32_t>(block(), P::kChipSelect, 1);
    B::Put<int32_t>(block(), P::kSpeed, 3);
    B::Put<int32_t>(block(), P::kWordWrap, 1);
    B::Put<uint16_t>(block(), B::kThreshold134, 2500);
    auto p = page();
    ASSERT_TRUE(p);
    p->show();
    EXPECT_EQ(p->size(), QSize(800, 640));
    EXPECT_EQ(p->objectName(), QStringLiteral("cSPISetDlg"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Form"));
    const auto *f = p->Form();
    EXPECT_EQ(f->groupBox_3->title(), QStringLiteral("Options"));
    EXPECT_EQ(f->m_CB_CLK->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(itemsOf(f->m_CB_CLK), (QStringList{"Rising", "Falling"}));
    EXPECT_EQ(itemsOf(f->m_CB_Bits), (QStringList{"4", "5", "6", "7", "8"}));
    EXPECT_EQ(itemsOf(f->m_CB_MSB), (QStringList{"MSB", "LSB"}));
    EXPECT_EQ(itemsOf(f->m_CB_CS), (QStringList{"Active Low", "Active High"}));
    EXPECT_EQ(itemsOf(f->m_CB_Speed), (QStringList{"20 MHz", "100 MHz", "200 MHz", "1 GHz"}));
    EXPECT_EQ(itemsOf(f->m_CB_RpFmt), (QStringList{"8 data", "All block data"}));
    EXPECT_EQ(f->label_4->text(), QStringLiteral("Clock Latch"));
    EXPECT_EQ(f->label_9->text(), QStringLiteral("Word Wrap"));
    EXPECT_EQ(f->m_CB_CLK->currentIndex(), 1);
    EXPECT_EQ(f->m_CB_Bits->currentText(), QStringLiteral("6"));
    EXPECT_EQ(f->m_CB_MSB->currentIndex(), 1);
    EXPECT_EQ(f->m_CB_CS->currentIndex(), 1);
    EXPECT_EQ(f->m_CB_Speed->currentIndex(), 3);
    EXPECT_EQ(f->m_CB_RpFmt->currentIndex(), 1);
    const char *const labels[4] = {"CLK", "CS", "SDI", "SDO"};
    // Rows run CLK, CS, SDI, SDO. With the reversed channels above, row 0 shows 3 and row 3 shows
    // 0.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(p->ChannelWidget()->GetRowChannel(row), 3 - row) << labels[row];
    EXPECT_EQ(p->ChannelWidget()->DetectChannelCount, 19);
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 2500);
    EXPECT_FALSE(p->ChannelWidget()->IsExtendedPort());
    // isVisible is false for any child of a hidden window, so these checks only mean something
    // because the page was shown above. They establish that the idle controls themselves are
    // hidden.
    for (QWidget *w : {static_cast<QWidget *>(f->m_txtIdle), static_cast<QWidget *>(f->m_edIdleValue),
                       static_cast<QWidget *>(f->m_btnIdleUnit), static_cast<QWidget *>(f->m_SL_Idle)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

// One slider step is 5 units, so 2000 ns becomes 2 us and 2 / 5 rounds down to position 0. OK
// stores what the slider stands for, which is why the 2000 in the block turns into 0.
TEST_F(SPIPages, IdleTimeOfTwoMicrosecondsIsShownInUsThenClearedByOk)
{
    B::Put<int32_t>(block(), P::kIdleTime, 2000);
    auto p = page();
    EXPECT_EQ(p->Form()->m_btnIdleUnit->text(), QStringLiteral("us"));
    EXPECT_EQ(p->Form()->m_SL_Idle->value(), 0);
    EXPECT_EQ(p->Form()->m_SL_Idle->maximum(), 200);
    p->SettingOK();
    EXPECT_EQ(field(P::kIdleTime), 0);
}

struct IdleCase
{
    // The slider position and unit expected for a time in ns; unit 1 means ns and 0 means us.
    int ns, position, unit;
};

TEST_F(SPIPages, IdleSlots)
{
    auto p = page();
    // The unit switches just above 1000 ns. 1000 is still ns at position 1000 / 5 = 200, the
    // slider's maximum, while 1001 counts as 1 us and falls to position 0. 25000 ns is 25 us,
    // position 5.
    const IdleCase cases[] = {{0, 0, 1}, {50, 10, 1}, {1000, 200, 1}, {1001, 0, 0}, {2000, 0, 0}, {25000, 5, 0}};
    for (const IdleCase &c : cases) {
        EXPECT_EQ(p->GetIdleValue(c.ns), c.position) << c.ns;
        EXPECT_EQ(p->GetIdleUnit(c.ns), c.unit) << c.ns;
    }
    p->show();
    // The unit is read from the button's text, so setting the text is enough to make the slider
    // count in ns: position 7 gives 7 * 5 = 35.
    p->Form()->m_btnIdleUnit->setText(QStringLiteral("ns"));
    p->Form()->m_SL_Idle->setValue(7);
    EXPECT_EQ(p->Form()->m_edIdleValue->text(), QStringLiteral("35"));
    EXPECT_EQ(p->IdleValue(), 35);
    // The page keeps this button hidden, so it is shown before the simulated click.
    p->Form()->m_btnIdleUnit->show();
    QTest::mouseClick(p->Form()->m_btnIdleUnit, Qt::LeftButton);
    EXPECT_EQ(p->Form()->m_btnIdleUnit->text(), QStringLiteral("us"));
    // The click changes the unit and leaves the slider at 7, so the same position now means 35 us.
    // IdleValue and the stored field are both in ns, hence 35000.
    EXPECT_EQ(p->IdleValue(), 35000);
    p->SettingOK();
    EXPECT_EQ(field(P::kIdleTime), 35000);
}

TEST_F(SPIPages, SliderAboveZeroDisablesTheChipSelectRow)
{
    auto p = page();
    p->show();
    // Counts the disabled spin boxes anywhere below the channel widget. findChildren searches
    // recursively, so the boxes need not be direct children.
    const auto disabled = [&] {
        int n = 0;
        for (QAbstractSpinBox *s : p->ChannelWidget()->findChildren<QAbstractSpinBox *>())
            n += s->isEnabled() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(disabled(), 0);
    // Any position above zero disables one box, and going back to zero must enable it again.
    p->Form()->m_SL_Idle->setValue(3);
    EXPECT_EQ(disabled(), 1);
    p->Form()->m_SL_Idle->setValue(0);
    EXPECT_EQ(disabled(), 0);
}

TEST_F(SPIPages, OkStoresChannelsMaskAndChoices)
{
    auto p = page();
    p->show();
    // The rows get channels 1, 2, 3, 0. All four differ from their row number, so each stored
    // field shows which row it came from, while the mask still covers channels 0 to 3.
    for (int row = 0; row < 4; ++row)
        p->ChannelWidget()->SetRowChannel(row, (row + 1) % 4);
    p->Form()->m_CB_CLK->setCurrentIndex(1);
    p->Form()->m_CB_Bits->setCurrentIndex(0);
    p->Form()->m_CB_MSB->setCurrentIndex(1);
    p->Form()->m_CB_CS->setCurrentIndex(1);
    p->Form()->m_CB_RpFmt->setCurrentIndex(1);
    // A key press takes the user's route: QComboBox emits activated for it, which setCurrentIndex
    // does not do. One step down from the 200 MHz entry lands on 1 GHz.
    p->Form()->m_CB_Speed->setFocus();
    QTest::keyClick(p->Form()->m_CB_Speed, Qt::Key_Down);
    ASSERT_EQ(p->Form()->m_CB_Speed->currentText(), QStringLiteral("1 GHz"));
    p->ThresWidget()->SetThreshold(1200);
    EXPECT_NE(p->m_u8Changed, 0);
    // A wrong exponent is planted so that the 3 expected below can only come from SettingOK
    // writing the field.
    B::Put<int32_t>(block(), P::kExponent, 5);
    p->SettingOK();
    // OK resets the changed mark that the edits above had set.
    EXPECT_EQ(p->m_u8Changed, 0);
    EXPECT_EQ(field(P::kClk), 1);
    EXPECT_EQ(field(P::kCs), 2);
    EXPECT_EQ(field(P::kSdi), 3);
    EXPECT_EQ(field(P::kSdo), 0);
    // One bit for each channel in use: 1 + 2 + 4 + 8 = 0xF, whatever order the rows take.
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), 0xFu);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
    EXPECT_EQ(field(P::kClockLatch), 1);
    // Index 0 of the width list is stored as the width 4, whereas the speed below is stored as its
    // index.
    EXPECT_EQ(field(P::kDataBits), 4);
    EXPECT_EQ(field(P::kBitOrder), 1);
    EXPECT_EQ(field(P::kChipSelect), 1);
    EXPECT_EQ(field(P::kWordWrap), 1);
    EXPECT_EQ(field(P::kSpeed), 3);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSampleRate), 1000000000u);
    EXPECT_EQ(field(P::kExponent), 3);
    EXPECT_EQ(field(P::kIdleTime), 0);
    EXPECT_EQ(B::Get<uint16_t>(block(), B::kThreshold134), 1200);
    EXPECT_EQ(block()[P::kPort], 0);
    // The rates in Hz, in the order of the speed list. Pressing OK repeatedly on the same page
    // must rewrite the sample rate each time.
    const uint64_t rates[4] = {20000000, 100000000, 200000000, 1000000000};
    for (int i = 0; i < 4; ++i) {
        p->Form()->m_CB_Speed->setCurrentIndex(i);
        p->SettingOK();
        EXPECT_EQ(B::Get<uint64_t>(block(), B::kSampleRate), rates[i]);
    }
}

TEST_F(SPIPages, DefaultThenOk)
{
    // Values other than the defaults, so the page first loads something that SettingDefault has to
    // replace.
    B::Put<int32_t>(block(), P::kDataBits, 5);
    B::Put<int32_t>(block(), P::kSpeed, 0);
    B::Put<int32_t>(block(), P::kClk, 2);
    auto p = page();
    // The defaults are checked in the controls first and in the block only after SettingOK, which
    // is the step that stores them.
    p->SettingDefault();
    EXPECT_EQ(p->Form()->m_CB_MSB->currentText(), QStringLiteral("MSB"));
    EXPECT_EQ(p->Form()->m_CB_CLK->currentText(), QStringLiteral("Rising"));
    EXPECT_EQ(p->Form()->m_CB_Bits->currentText(), QStringLiteral("8"));
    EXPECT_EQ(p->Form()->m_CB_CS->currentText(), QStringLiteral("Active Low"));
    EXPECT_EQ(p->Form()->m_CB_Speed->currentText(), QStringLiteral("200 MHz"));
    EXPECT_EQ(p->Form()->m_CB_RpFmt->currentText(), QStringLiteral("8 data"));
    EXPECT_EQ(p->Form()->m_btnIdleUnit->text(), QStringLiteral("us"));
    p->SettingOK();
    // CLK goes back from the planted channel 2 to 0.
    EXPECT_EQ(field(P::kClk), 0);
    EXPECT_EQ(field(P::kSdo), 3);
    EXPECT_EQ(field(P::kDataBits), 8);
    EXPECT_EQ(field(P::kSpeed), 2);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSampleRate), 200000000u);
    EXPECT_EQ(B::Get<uint16_t>(block(), B::kThreshold134), 1600);
}

// A text typed into the SDI field and the patterns it must yield; an empty list means that the
// text holds no usable number.
struct PatternCase
{
    const char *text;
    std::vector<int32_t> values;
};

TEST_F(SPIPages, PatternTexts)
{
    // 130 hex numbers, 0 to 81, are two more than a lane keeps. The expected list stops at 127
    // because entries beyond the first 128 are dropped.
    QString many;
    std::vector<int32_t> first128;
    for (int i = 0; i < 130; ++i) {
        many += QString::number(i & 0xFF, 16) + QLatin1Char(' ');
        if (i < 128)
            first128.push_back(i);
    }
    // Numbers are read as hex, and any character that is not a hex digit separates them. So 0x12
    // splits at the x into 0 and 12, zz gives nothing, and 123 stays one value instead of being
    // cut to a byte.
    const PatternCase cases[] = {
        {"A5 5a", {0xA5, 0x5A}},
        {"0x12", {0, 0x12}},
        {"", {}},
        {"zz", {}},
        {"1,2;3", {1, 2, 3}},
        {"123", {0x123}},
    };
    auto w = filterPage();
    // One widget serves all the cases, so each apply must replace the previous list. The empty
    // text comes after a case with two values and would expose leftovers.
    for (const PatternCase &c : cases) {
        w->Form()->m_leSDI->setText(QString::fromLatin1(c.text));
        w->FilterApply();
        EXPECT_EQ(patterns(0), c.values) << c.text;
        EXPECT_EQ(filterBlock()[F::kSdiTest], c.values.empty() ? 0 : 1) << c.text;
        // Byte 4 is the filter's overall switch. Here it follows the SDI patterns, as nothing else
        // is set; a channel choice alone can also turn it on, as FilterWidgetFormAndChannelAlone
        // shows.
        EXPECT_EQ(filterBlock()[4], c.values.empty() ? 0 : 1) << c.text;
    }
    w->Form()->m_leSDI->setText(many);
    w->FilterApply();
    EXPECT_EQ(patterns(0), first128);
}

TEST_F(SPIPages, FilterWidgetFormAndChannelAlone)
{
    // Non-zero leftovers are planted first, so the zeros read after creation cannot simply be the
    // block's initial state.
    B::Put<int32_t>(filterBlock(), F::kSdiCount, 3);
    filterBlock()[F::kSdiTest] = 1;
    auto w = filterPage();
    ASSERT_TRUE(w);
    // Creating the widget forgets stored patterns.
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kSdiCount), 0);
    EXPECT_EQ(filterBlock()[F::kSdiTest], 0);
    w->show();
    EXPECT_EQ(w->size(), QSize(273, 240));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Form"));
    EXPECT_EQ(w->Form()->label->text(), QStringLiteral("Data: (xxh xxh xxh...)"));
    EXPECT_EQ(w->Form()->m_ckNotSDI->text(), QStringLiteral("Not SDI"));
    EXPECT_EQ(w->Form()->m_ckNotSDO->text(), QStringLiteral("Not SDO"));
    EXPECT_EQ(w->Form()->label_2->text(), QStringLiteral("Channel"));
    EXPECT_EQ(itemsOf(w->Form()->m_cbCh), (QStringList{"None", "SDI", "SDO"}));
    w->Form()->m_cbCh->setFocus();
    // Two steps down from None go past SDI to SDO, which is index 2, the value expected in kHide.
    QTest::keyClick(w->Form()->m_cbCh, Qt::Key_Down);
    QTest::keyClick(w->Form()->m_cbCh, Qt::Key_Down);
    EXPECT_NE(w->m_u8Changed, 0);
    w->FilterApply();
    EXPECT_EQ(w->m_u8Changed, 0);
    EXPECT_EQ(filterBlock()[4], 1);
    EXPECT_EQ(B::Get<int32_t>(filterBlock(), F::kHide), 2);
    // Without patterns both lane tests stay off, so the channel choice alone has switched the
    // filter on.
    EXPECT_EQ(filterBlock()[F::kSdiTest], 0);
    EXPECT_EQ(filterBlock()[F::kSdoTest], 0);
    PAReportRecord sdo;
    // Cell 0 carries the lane, 1 for SDO and 0 for SDI. The length of cell 1 is given explicitly
    // because its second byte is zero and would otherwise end the string.
    sdo.m_cells[0] = 1u;
    sdo.m_cells[1] = QByteArray("\x01\x00", 2);
    // A copy that differs only in its lane, so the different verdicts below depend on the lane
    // alone. The chosen channel is the one that is hidden: SDO fails and SDI passes.
    PAReportRecord sdi = sdo;
    sdi.m_cells[0] = 0u;
    EXPECT_FALSE(session.RecordPasses(&sdo, 0));
    EXPECT_TRUE(session.RecordPasses(&sdi, 0));
}

TEST_F(SPIPages, FilterWidgetShowsWhatWasAppliedAndClears)
{
    auto w = filterPage();
    w->Form()->m_leSDI->setText(QStringLiteral("A5"));
    w->Form()->m_ckNotSDI->setChecked(true);
    w->Form()->m_leSDO->setText(QStringLiteral("01 02"));
    w->FilterApply();
    EXPECT_EQ(filterBlock()[F::kSdiNot], 1);
    EXPECT_EQ(filterBlock()[F::kSdoNot], 0);
    EXPECT_EQ(patterns(1), (std::vector<int32_t>{1, 2}));
    // The controls are emptied while the block keeps the applied filter, so the texts that return
    // must have been read from the block.
    w->Form()->m_leSDI->clear();
    w->Form()->m_ckNotSDI->setChecked(false);
    w->Form()->m_leSDO->clear();
    w->FilterUpdate2UI();
    EXPECT_EQ(w->Form()->m_leSDI->text(), QStringLiteral("A5"));
    EXPECT_TRUE(w->Form()->m_ckNotSDI->isChecked());
    EXPECT_EQ(w->Form()->m_leSDO->text(), QStringLiteral("01 02"));
    // Refilling the controls from the block must not count as an edit by the user.
    EXPECT_EQ(w->m_u8Changed, 0);
    // Clearing switches the filter off and empties the fields. The refresh that follows must not
    // bring the old pattern back.
    w->FilterClear();
    EXPECT_FALSE(filter().IsEnabled());
    EXPECT_EQ(w->Form()->m_leSDI->text(), QString());
    w->FilterUpdate2UI();
    EXPECT_EQ(w->Form()->m_leSDI->text(), QString()) << "the filter is off";
}

TEST_F(SPIPages, Images)
{
    // The folder is found from the executable, not from the working directory. mkpath also
    // succeeds if it already exists.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    auto p = page();
    p->resize(800, 640);
    // grab renders the widget without it being shown, and save returns false if the file cannot be
    // written.
    EXPECT_TRUE(p->grab().save(folder + QStringLiteral("/spi_settings_page.png")));
    auto w = filterPage();
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/spi_filter_widget.png")));
}

} // namespace spipagetest
