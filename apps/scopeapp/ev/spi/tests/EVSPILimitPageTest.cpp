// The SPI Validation page under QTest on the offscreen platform: what a load shows, what a store
// writes into the SPI limit block, the overwrite prompt and the page's error sum.
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/EvLimitFormat.h"
#include "apps/scopeapp/ev/spi/EVSPI_EVParam.h"
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "apps/scopeapp/ev/tests/EvPagesTestKit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>

namespace {

using evpagetest::rowOf; // the table row of a slot; -1 when it is not shown
using evpagetest::minText;
using evpagetest::maxText;

// Table indexes as limitTable and isLimitGroupShown take them.
enum { kFreq, kTime, kVolt };

// Each test builds its own struct, so the stores and flag changes of one test cannot reach
// another.
std::unique_ptr<EVSPI_Struct> spiDefaults()
{
    return evpagetest::defaultBus<EVSPI_Struct>(500, 250000000, 3, 7, -40);
}

void grabPage(QWidget &page, const char *name)
{
    evpagetest::grabPage(page, name, QSize(713, 583));
}

} // namespace

// The defaults hold a 10 MHz clock and 3.3 V, and the expected limits follow from them: 5 % above
// the clock is 10.5 MHz, the period is 100 ns and half of it 50 ns. The voltage limits are 0.3 x
// 3.3 = 0.99 V, 0.7 x 3.3 = 2.31 V and 3.3 + 0.3 = 3.6 V.
TEST(EVSPILimitPage, DefaultsFollowClockAndVoltage)
{
    auto bus = spiDefaults();
    EVSPI_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(page.overwritePromptShown());
    EVTable *f = page.limitTable(kFreq), *t = page.limitTable(kTime), *v = page.limitTable(kVolt);
    EXPECT_EQ(minText(f, 0), QStringLiteral("0 Hz"));
    EXPECT_EQ(maxText(f, 0), QStringLiteral("10.5 MHz"));
    struct Row { int slot; const char *minimum, *maximum; };
    // Rows are named by slot, not by table position, because hidden slots shift the positions. "X"
    // stands for no limit on that side.
    const Row rows[] = {{0, "50 ns", "X"}, {1, "100 ns", "X"}, {6, "50 ns", "X"}, {7, "50 ns", "X"},
                        {9, "50 ns", "X"}, {10, "100 ns", "X"}, {8, "45 %", "55 %"}};
    for (const Row &r : rows) {
        EXPECT_EQ(minText(t, r.slot), QLatin1String(r.minimum)) << r.slot;
        EXPECT_EQ(maxText(t, r.slot), QLatin1String(r.maximum)) << r.slot;
    }
    EXPECT_EQ(minText(v, 0), QStringLiteral("-0.3 V"));
    EXPECT_EQ(maxText(v, 0), QStringLiteral("0.99 V"));
    EXPECT_EQ(minText(v, 1), QStringLiteral("2.31 V"));
    EXPECT_EQ(maxText(v, 1), QStringLiteral("3.6 V"));
    EXPECT_EQ(t->itemCount(), 14);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(t->horizontalHeaderItem(c)->text(), (QStringList{"Name", "Description", "Min", "Max"}).at(c));
    grabPage(page, "spi_limits_collapsed");
    // Each group has its own button, so all three are clicked between the two pictures.
    for (const char *name : {"btnFreq", "btnTime", "btnVolt"})
        QTest::mouseClick(page.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    grabPage(page, "spi_limits_expanded");
}

TEST(EVSPILimitPage, AdaptedDefaultsPerClockAndVoltage)
{
    struct Case { uint64_t hz; int64_t uv; const char *fmax, *half, *period, *lowMax, *highMin, *highMax; };
    // The 3 MHz case pins down the rounding: the period of 333.3 ns shows as 333 ns, but its half
    // of 166.7 ns must show as 166 ns, so times are cut off and not rounded up.
    const Case cases[] = {
        {10000000, 3300000, "10.5 MHz", "50 ns", "100 ns", "0.99 V", "2.31 V", "3.6 V"},
        {1000, 1800000, "1.05 kHz", "500 us", "1 ms", "0.54 V", "1.26 V", "2.1 V"},
        {3000000, 5000000, "3.15 MHz", "166 ns", "333 ns", "1.5 V", "3.5 V", "5.3 V"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hz);
        auto bus = spiDefaults();
        EVSPI_EVParam page(bus.get());
        // Set by hand because this test calls adaptSpecTables directly, without a load before it.
        page.iMode = 0;
        page.adaptSpecTables(c.hz, c.uv);
        const QList<EV_PARAM_SPEC> f = page.frequencyRows(), t = page.timingRows(), v = page.voltageRows();
        EXPECT_EQ(f[0].strMin, QStringLiteral("0 Hz"));
        EXPECT_EQ(f[0].strMax, QLatin1String(c.fmax)) << c.hz;
        for (int p : {0, 6, 7, 9}) EXPECT_EQ(t[p].strMin, QLatin1String(c.half)) << c.hz << " " << p;
        for (int p : {1, 10}) EXPECT_EQ(t[p].strMin, QLatin1String(c.period)) << c.hz << " " << p;
        EXPECT_EQ(v[0].strMax, QLatin1String(c.lowMax));
        EXPECT_EQ(v[1].strMin, QLatin1String(c.highMin));
        EXPECT_EQ(v[1].strMax, QLatin1String(c.highMax));
        // The standard's own table keeps its texts.
        EXPECT_EQ(EVSpec_SPI_Freq().row(0, 0)->strMax, QStringLiteral("10 MHz"));
        // Every adapted text is one the limit edits take.
        for (const EV_PARAM_SPEC &row : t)
            EXPECT_TRUE(EVLimitTextValid(row.strMin, row.iValueKind)) << row.strMin.toStdString();
    }
    // No clock, no period: the texts stay.
    auto bus = spiDefaults();
    EVSPI_EVParam page(bus.get());
    // 10.5 MHz exists only after adapting, as the standard's own text is 10 MHz. Finding it after
    // the call with a zero clock shows that the earlier result survived.
    page.adaptSpecTables(10000000, 3300000);
    page.adaptSpecTables(0, 3300000);
    EXPECT_EQ(page.frequencyRows()[0].strMax, QStringLiteral("10.5 MHz"));
    EXPECT_EQ(page.timingRows()[1].strMin, QStringLiteral("100 ns"));
}

// Loading and storing without an edit must not pass limits through their displayed text, which
// would lose digits.
TEST(EVSPILimitPage, ApplyWithoutEditKeepsEveryLimit)
{
    auto bus = spiDefaults();
    {
        // The first page writes the default limits into the struct, giving the second one a
        // complete block to load.
        EVSPI_EVParam page(bus.get());
        page.LoadFromStruct(bus.get());
        page.StoreToStruct(bus.get());
    }
    // With the default flag cleared, the next load takes the stored limits instead of deriving
    // them from the specification.
    bus->fSettingsDefault = 0;
    // Odd values that the page shows rounded to three digits.
    bus->pLimits->i64TimeLimit[2][0] = 606550;
    bus->pLimits->i64FreqLimit[0][1] = 10512345;
    bus->pLimits->i64VoltLimit[1][0] = 2312345;
    const EV_SPI_LIMITS before = *bus->pLimits;
    EVSPI_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    page.StoreToStruct(bus.get());
    // The whole block is compared, so changed enable bits or no-limit bits would fail the test as
    // well.
    EXPECT_EQ(std::memcmp(&before, bus->pLimits.get(), sizeof before), 0);
}

TEST(EVSPILimitPage, StoredLimitsAndNoLimitBits)
{
    auto bus = spiDefaults();
    EVSPI_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EVTable *t = page.limitTable(kTime);
    const int row = rowOf(t, 2); // t_DIO: X to X, unchecked by default
    t->setItemEnabled(row, true);
    t->setMinimumText(row, QStringLiteral("12 ns"));
    // A lower-case x is accepted as "no limit" and comes back as "X" after the reload below.
    t->setMaximumText(row, QStringLiteral("x"));
    page.StoreToStruct(bus.get());
    const EV_SPI_LIMITS &l = *bus->pLimits;
    // Times are stored in picoseconds, so 12 ns is 12000. A side without a limit stores 0 and sets
    // its slot's bit in the no-limit word; the 0 alone would read as a real limit.
    EXPECT_EQ(l.i64TimeLimit[2][0], 12000);
    EXPECT_EQ(l.i64TimeLimit[2][1], 0);
    EXPECT_EQ(l.iTimeNoMin >> 2 & 1, 0);
    EXPECT_EQ(l.iTimeNoMax >> 2 & 1, 1);
    EXPECT_EQ(l.iTimeEnable >> 2 & 1, 1);
    EXPECT_EQ(l.i64TimeLimit[8][0], 450); // duty cycle in tenths of a percent
    // The units differ by table: 100 ns is 100000 ps, 10.5 MHz is 10500000 Hz and -0.3 V is
    // -300000 uV.
    EXPECT_EQ(l.i64TimeLimit[1][0], 100000);
    EXPECT_EQ(l.i64FreqLimit[0][1], 10500000);
    EXPECT_EQ(l.i64VoltLimit[0][0], -300000);

    bus->fSettingsDefault = 0;
    // A second page reads the struct, so the texts checked here come from the stored values and
    // not from what was typed.
    EVSPI_EVParam again(bus.get());
    again.LoadFromStruct(bus.get());
    EVTable *t2 = again.limitTable(kTime);
    EXPECT_EQ(minText(t2, 2), QStringLiteral("12 ns"));
    EXPECT_EQ(maxText(t2, 2), QStringLiteral("X"));
    EXPECT_TRUE(t2->isItemEnabled(rowOf(t2, 2)));
    EXPECT_EQ(minText(t2, 8), QStringLiteral("45 %"));
}

// Slots 3, 4 and 5 have no row with 3-wire SPI, which leaves 11 of the 14. Their limits must
// survive a store while their enable bits are cleared.
TEST(EVSPILimitPage, ThreeWireKeepsHiddenSdoSlots)
{
    auto bus = spiDefaults();
    bus->pBus->iSpiType = 1;
    bus->fSettingsDefault = 0;
    EV_SPI_LIMITS &l = *bus->pLimits;
    // Enables all 14 slots, so that a bit cleared by the store stands out.
    l.iTimeEnable = 0x3FFF;
    l.i64TimeLimit[3][0] = 7000;
    l.iTimeNoMax |= 1 << 3;
    EVSPI_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EVTable *t = page.limitTable(kTime);
    EXPECT_EQ(t->itemCount(), 11);
    for (int slot : {3, 4, 5}) EXPECT_EQ(rowOf(t, slot), -1);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(l.i64TimeLimit[3][0], 7000);
    EXPECT_EQ(l.iTimeNoMax >> 3 & 1, 1);
    // 0x38 covers bits 3 to 5, the hidden slots; 0x3FC7 is the other eleven bits of 0x3FFF, which
    // must stay set.
    EXPECT_EQ(l.iTimeEnable & 0x38, 0);
    EXPECT_EQ(l.iTimeEnable & 0x3FC7, 0x3FC7);
    EXPECT_NE(minText(t, 0).indexOf(QLatin1String("ns")), -1);
    EXPECT_EQ(t->rowItems(rowOf(t, 0))->checkCell()->findChild<QLabel *>()->text(),
              QStringLiteral("t<sub>SU,SDA</sub>"));
}

// A changed clock or voltage raises the prompt at load. Both answers clear fGeneralChanged, but
// only overwriting replaces the limits on the page.
TEST(EVSPILimitPage, OverwritePromptCancelAndOverwrite)
{
    auto bus = spiDefaults();
    bus->fSettingsDefault = 0;
    bus->fGeneralChanged = 1;
    bus->pBus->i64ClockSpeed = 20000000;
    bus->pLimits->iTimeEnable = 0;
    // 33 ns fits neither the old clock nor the new one, so it shows whether the stored limit or a
    // derived one is on display.
    bus->pLimits->i64TimeLimit[0][0] = 33000;
    {
        EVSPI_EVParam page(bus.get());
        page.LoadFromStruct(bus.get());
        EXPECT_TRUE(page.overwritePromptShown());
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        EXPECT_FALSE(page.overwritePromptShown());
        EXPECT_EQ(bus->fGeneralChanged, 0);
        EXPECT_EQ(minText(page.limitTable(kTime), 0), QStringLiteral("33 ns"));
        EXPECT_FALSE(page.limitTable(kTime)->isItemEnabled(0));
    }
    // Cancelling cleared the flag, so it is set again to bring up the prompt for the second page.
    bus->fGeneralChanged = 1;
    EVSPI_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    grabPage(page, "spi_limits_prompt");
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnOverwrite")), Qt::LeftButton);
    EXPECT_FALSE(page.overwritePromptShown());
    EXPECT_EQ(bus->fGeneralChanged, 0);
    EVTable *t = page.limitTable(kTime);
    // Values for 20 MHz: the period is 50 ns, half of it 25 ns, and the clock plus 5 % is 21 MHz.
    // The check marks return to their defaults too: slot 0 on, slot 2 off.
    EXPECT_EQ(minText(t, 0), QStringLiteral("25 ns"));
    EXPECT_EQ(minText(t, 1), QStringLiteral("50 ns"));
    EXPECT_TRUE(t->isItemEnabled(0));
    EXPECT_FALSE(t->isItemEnabled(rowOf(t, 2)));
    EXPECT_EQ(maxText(page.limitTable(kFreq), 0), QStringLiteral("21 MHz"));
    // Nothing reaches the data before a store.
    EXPECT_EQ(bus->pLimits->i64TimeLimit[0][0], 33000);
}

TEST(EVSPILimitPage, ErrorSumOverTables)
{
    auto bus = spiDefaults();
    EVSPI_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    QSignalSpy valid(&page, &VirtualEVSettings_EV::sig_Valid);
    page.customBox()->setChecked(true);
    // setChecked does not emit clicked, so the slot is called directly to enable the tables.
    page.on_ckCustomEnable_clicked(true);
    EVTable *t = page.limitTable(kTime), *f = page.limitTable(kFreq);
    const int row = rowOf(t, 0);
    // Three errors in two tables: text that is no number, a voltage unit in a time limit, and a
    // frequency without a unit.
    t->setMinimumText(row, QStringLiteral("abc"));
    t->setMaximumText(row, QStringLiteral("5 V"));
    f->setMaximumText(0, QStringLiteral("10"));
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 3);
    // Unchecking the row takes both of its errors out of the sum and leaves only the frequency
    // error.
    QTest::mouseClick(t->rowItems(row)->checkCell()->findChild<QCheckBox *>(), Qt::LeftButton);
    EXPECT_FALSE(t->isItemEnabled(row));
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    // There is no table 7, so this report must leave the sum at 1.
    page.on_EVItemsValid(7, 5);
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    EXPECT_EQ(page.errorSum(), 1);
}

// Defaults restore the limit texts but leave the row checks and the custom box as the user set
// them.
TEST(EVSPILimitPage, SetDefaultsKeepsChecksAndCustomFlag)
{
    auto bus = spiDefaults();
    EVSPI_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(page.customBox()->isChecked());
    QTest::mouseClick(page.findChild<QToolButton *>(QStringLiteral("bnDeselectAllTime")), Qt::LeftButton);
    // Disabled while the custom box is clear: the click does nothing.
    EXPECT_TRUE(page.limitTable(kTime)->isItemEnabled(0));
    page.on_ckCustomEnable_clicked(true);
    QTest::mouseClick(page.findChild<QToolButton *>(QStringLiteral("bnDeselectAllTime")), Qt::LeftButton);
    EXPECT_TRUE(page.isLimitGroupShown(kTime));
    EVTable *t = page.limitTable(kTime);
    for (int r = 0; r < t->itemCount(); ++r) EXPECT_FALSE(t->isItemEnabled(r));
    // The row is enabled only for the edit and then unchecked again, so that SetDefaults meets a
    // changed text in an unchecked row.
    t->setItemEnabled(0, true);
    t->setMinimumText(0, QStringLiteral("1 ns"));
    t->setItemEnabled(0, false);
    page.on_ckCustomEnable_clicked(false);
    page.SetDefaults();
    EXPECT_EQ(minText(t, 0), QStringLiteral("50 ns"));
    for (int r = 0; r < t->itemCount(); ++r) EXPECT_FALSE(t->isItemEnabled(r));
    EXPECT_FALSE(page.customBox()->isChecked());
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pLimits->iTimeEnable, 0);
    EXPECT_EQ(bus->pLimits->ucCustomSpec & 1, 0);
}

TEST(EVSPILimitPage, CustomFlagRoundTrip)
{
    auto bus = spiDefaults();
    // Bit 0 is the custom flag and starts clear. The other seven bits are set to show that the
    // store keeps them: 0xFE becomes 0xFF after the click.
    bus->pLimits->ucCustomSpec = 0xFE;
    EVSPI_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(page.limitTable(kFreq)->isEnabled());
    QTest::mouseClick(page.customBox(), Qt::LeftButton);
    EXPECT_TRUE(page.limitTable(kFreq)->isEnabled());
    EXPECT_TRUE(page.findChild<QToolButton *>(QStringLiteral("bnSelectAllVolt"))->isEnabled());
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pLimits->ucCustomSpec, 0xFF);
}
