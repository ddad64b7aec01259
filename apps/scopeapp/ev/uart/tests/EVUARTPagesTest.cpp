// The UART wizard pages under QTest on the offscreen platform: what each control writes into the
// UART settings data, what a load shows, and the Validation page's limits.
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/uart/EVUART_Decode.h"
#include "apps/scopeapp/ev/uart/EVUART_EVParam.h"
#include "apps/scopeapp/ev/uart/EVUART_General.h"
#include "apps/scopeapp/ev/uart/EVUART_Struct.h"
#include "apps/scopeapp/ev/uart/EVUART_Trigger.h"
#include "apps/scopeapp/ev/tests/EvPagesTestKit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

using evpagetest::child;

// Fresh default data for each test, so edits in one cannot reach another. The pages work on the
// raw pointer, so the tests declare the data before the page, which is then destroyed first.
std::unique_ptr<EVUART_Struct> uartDefaults()
{
    return evpagetest::defaultBus<EVUART_Struct>(500, 1000000000, 1, 4, -40);
}

void grabPage(QWidget &page, const char *name, QSize size = QSize(730, 385))
{
    evpagetest::grabPage(page, name, size);
}

// Indexes for limitTable(), in the order of the page's tables.
enum { kTol, kBaud, kTime, kVolt };

QString minText(EVTable *t, int row) { return t->rowItems(row)->minimumEdit()->text(); }
QString maxText(EVTable *t, int row) { return t->rowItems(row)->maximumEdit()->text(); }

} // namespace

// Eight channels make the list longer than in the other tests, which use four.
TEST(EVUARTGeneral, ChannelListShowsEveryChannelWhole)
{
    auto bus = uartDefaults();
    EVUART_General page(bus.get(), 8, 0);
    page.resize(1050, 600);
    evpagetest::expectChannelListsWhole(page, UserFont(1), {"cbData"});
}

// Storing an untouched page is not neutral: it replaces the default sample rate with the one shown
// and brings the reference voltage up to date.
TEST(EVUARTGeneral, UnchangedDefaultsStore)
{
    auto bus = uartDefaults();
    EVUART_General page(bus.get(), 4, 0);
    page.LoadFromStruct(bus.get());
    // 200 MS/s is no entry of the list: 250 MHz is shown.
    EXPECT_EQ(child<QComboBox>(page, "cbSampleRate")->currentText(), QStringLiteral("250MHz"));
    EXPECT_EQ(child<QComboBox>(page, "cbBaudRate")->currentText(), QStringLiteral("9600"));
    // isHidden() tells whether the box itself was hidden. isVisible() would be false for any child
    // of a page that has not been shown.
    EXPECT_TRUE(child<QCheckBox>(page, "ckAuto")->isHidden());
    grabPage(page, "uart_general");
    page.StoreToStruct(bus.get());
    const EV_UART_BUS &b = *bus->pBus;
    EXPECT_EQ(bus->stLine.sSource, 0);
    EXPECT_EQ(bus->stLine.ucProbeKind, 0);
    EXPECT_EQ(bus->stLine.ucProbeAtten, 10);
    // The midpoint of 5 V and -5 V.
    EXPECT_EQ(bus->stLine.i64Threshold, 0);
    EXPECT_EQ(b.i64BaudRate, 9600);
    // The default of 200000000 has been replaced by the list entry that the page showed.
    EXPECT_EQ(b.i64SampleRate, 250000000);
    EXPECT_EQ(b.i64VoltHigh, 5000000);
    EXPECT_EQ(b.i64RefVoltHigh, 5000000);
    // The bit period in picoseconds: 1e12 / 9600 with the fraction dropped.
    EXPECT_EQ(bus->general.i64ClockPeriod, 104166666u);
    EXPECT_EQ(bus->general.i64SampleRate, 250000000u);
    EXPECT_EQ(bus->fGeneralChanged, 1); // 5 V differs from the default reference 0
    // The first store copied 5 V into i64RefVoltHigh, so the second finds no difference and clears
    // the flag.
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->fGeneralChanged, 0);
}

// The page holds high above low by at least 0.01 V, whichever of the two is edited.
TEST(EVUARTGeneral, VoltagesKeepApartAndStoreExactly)
{
    auto bus = uartDefaults();
    EVUART_General page(bus.get(), 4, 0);
    page.LoadFromStruct(bus.get());
    auto *high = child<QDoubleSpinBox>(page, "spWorkVoltage_High");
    auto *low = child<QDoubleSpinBox>(page, "spWorkVoltage_Low");
    low->setValue(5);
    // High is 5 V here, so low stops one step short of it.
    EXPECT_DOUBLE_EQ(low->value(), 4.99);
    // Moves low away again, so that the next line tests the limit on high against -5 V.
    low->setValue(-5);
    high->setValue(-5);
    EXPECT_DOUBLE_EQ(high->value(), -4.99);
    high->setValue(3.3);
    low->setValue(-1.15);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pBus->i64VoltHigh, 3300000);
    // Tests exact µV: -1.15 has no exact binary form, so a careless conversion could be off by
    // one.
    EXPECT_EQ(bus->pBus->i64VoltLow, -1150000);
    // (3300000 - 1150000) / 2.
    EXPECT_EQ(bus->stLine.i64Threshold, 1075000);
}

TEST(EVUARTGeneral, ChannelsBaudAndDefaults)
{
    auto bus = uartDefaults();
    // Source 5 lies outside the four channels given to the page, which must still show it, marked
    // invalid and counted from 1 as channel 6.
    bus->stLine.sSource = 5;
    bus->stLine.ucProbeKind = 1;
    bus->pBus->i64BaudRate = 250000;
    bus->pBus->i64SampleRate = 50000000;
    EVUART_General page(bus.get(), 4, 0);
    QSignalSpy valid(&page, &VirtualGeneralSettings_EV::sig_Valid);
    page.LoadFromStruct(bus.get());
    auto *data = child<QComboBox>(page, "cbData");
    EXPECT_EQ(data->currentText(), QStringLiteral("(Invalid) DSO Channel 6"));
    // An ASSERT, because last() on an empty spy would be undefined; the test stops here instead.
    ASSERT_FALSE(valid.isEmpty());
    // The signal carries 1 while the channel is invalid, and 0 once a real one is picked below.
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    EXPECT_EQ(child<QComboBox>(page, "cbSampleRate")->currentText(), QStringLiteral("50MHz"));
    // 250000 is not one of the rates named in the JSON word list, yet the box shows it as a plain
    // number.
    EXPECT_EQ(child<QComboBox>(page, "cbBaudRate")->currentText(), QStringLiteral("250000"));
    EXPECT_EQ(child<QLabel>(page, "lbDataPic")->text(), QStringLiteral("Caution: 50ohm resistance is required"));
    data->setCurrentIndex(1);
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
    // An empty rate stores as 0, and the bit period becomes 0 instead of a division by zero.
    child<QComboBox>(page, "cbBaudRate")->setEditText(QString());
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pBus->i64BaudRate, 0);
    EXPECT_EQ(bus->general.i64ClockPeriod, 0u);
    EXPECT_EQ(bus->stLine.sSource, 1);
    // Probe kind 1 stores attenuation 0, where kind 0 stored 10 in the test above.
    EXPECT_EQ(bus->stLine.ucProbeAtten, 0);

    // The page's own SetDefaults disables the baud box, and a later load from the data enables it
    // again.
    page.SetDefaults();
    EXPECT_EQ(data->currentIndex(), 0);
    EXPECT_FALSE(child<QComboBox>(page, "cbBaudRate")->isEnabled());
    EXPECT_EQ(child<QComboBox>(page, "cbBaudRate")->currentText(), QStringLiteral("9600"));
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(page, "spWorkVoltage_Low")->value(), -5);
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QComboBox>(page, "cbBaudRate")->isEnabled());
}

// The index of each box is the stored code, so data bits index 12 means 16 data bits and stop bits
// index 7 means "4.5".
TEST(EVUARTDecode, CodesAsIndexes)
{
    auto bus = uartDefaults();
    EVUART_Decode page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QWidget>(page, "wdOverwrite")->isHidden());
    auto *parity = child<QComboBox>(page, "cbParity");
    EXPECT_EQ(parity->itemText(1), QStringLiteral("Old"));
    parity->setCurrentIndex(1);
    child<QComboBox>(page, "cbDataBits")->setCurrentIndex(12);
    child<QComboBox>(page, "cbStopBits")->setCurrentIndex(7);
    child<QComboBox>(page, "cbRptSize")->setCurrentIndex(1);
    child<QCheckBox>(page, "ckMSBFirst")->setChecked(true);
    // Set in the data after the load and without the page knowing, so the store must change its
    // own flag bits and leave this one alone.
    bus->pBus->iFlags |= uartev::kAutoDetect;
    page.StoreToStruct(bus.get());
    const EV_UART_BUS &b = *bus->pBus;
    EXPECT_EQ(b.iParity, 1);
    EXPECT_EQ(b.iDataBits, 12);
    EXPECT_EQ(b.iStopBits, 7);
    EXPECT_EQ(b.iReportSize, 1);
    // 1 | 4 is 5, so the invert bit must be clear.
    EXPECT_EQ(b.iFlags & 7, uartev::kMsbFirst | uartev::kAutoDetect);
    grabPage(page, "uart_decode");
    // Auto-detect: the frame boxes are disabled, the report size is not.
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(parity->isEnabled());
    EXPECT_TRUE(child<QComboBox>(page, "cbRptSize")->isEnabled());
    // Unlike a load with auto-detect on, the page's SetDefaults disables the report size box as
    // well.
    page.SetDefaults();
    EXPECT_EQ(child<QComboBox>(page, "cbDataBits")->currentText(), QStringLiteral("8"));
    EXPECT_FALSE(child<QComboBox>(page, "cbRptSize")->isEnabled());
}

// Tries both sides of the border, 3 and 4, and also -1, which counts as covered.
TEST(EVUARTTrigger, NoticeForChannelsBeyondTheMainDevice)
{
    auto bus = uartDefaults();
    EVUART_Trigger page(bus.get());
    for (const int source : {-1, 0, 3, 4}) {
        bus->stLine.sSource = int16_t(source);
        page.LoadFromStruct(bus.get());
        EXPECT_EQ(page.isEnabled(), source <= 3) << source;
        EXPECT_EQ(child<QLabel>(page, "lbTriggerOff")->isHidden(), source <= 3) << source;
    }
    EXPECT_EQ(child<QLabel>(page, "lbTriggerOff")->text(), QStringLiteral("Packet Trigger is only for CH1~CH4(Main Device)"));
}

// Limits worked out from the default 9600 baud and ±5 V, before any edit.
TEST(EVUARTLimitPage, DefaultsFollowTheGeneralPage)
{
    auto bus = uartDefaults();
    EVUART_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(page.overwritePromptShown());
    EVTable *tol = page.limitTable(kTol), *baud = page.limitTable(kBaud), *time = page.limitTable(kTime),
            *volt = page.limitTable(kVolt);
    EXPECT_EQ(minText(tol, 0), QStringLiteral("-0.5 %"));
    EXPECT_EQ(maxText(tol, 0), QStringLiteral("0.5 %"));
    // 0.5 % of 9600 is 48, which gives 9552 and 9648.
    EXPECT_EQ(minText(baud, 0), QStringLiteral("9.552 Kbps"));
    EXPECT_EQ(maxText(baud, 0), QStringLiteral("9.648 Kbps"));
    // The baud row is numbered 2 and its table has no visible column header, so it reads as a
    // continuation of the tolerance table.
    EXPECT_EQ(baud->verticalHeaderItem(0)->text(), QStringLiteral("2"));
    EXPECT_TRUE(baud->horizontalHeader()->isHidden());
    // Rows are low level, high level, peak high and peak low. The levels allow 10 % either way,
    // and each peak runs from 0 to the outer edge of its level.
    const char *volts[4][2] = {{"-5.5 V", "-4.5 V"}, {"4.5 V", "5.5 V"}, {"0 V", "5.5 V"}, {"-5.5 V", "0 V"}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(minText(volt, r), QLatin1String(volts[r][0])) << r;
        EXPECT_EQ(maxText(volt, r), QLatin1String(volts[r][1])) << r;
    }
    // Rise, fall, high and low time have no default limits: their rows are disabled and show X.
    // Only the bit time in row 4 is tested.
    for (int r = 0; r < 4; ++r) {
        EXPECT_FALSE(time->isItemEnabled(r));
        EXPECT_EQ(minText(time, r), QStringLiteral("X"));
    }
    EXPECT_TRUE(time->isItemEnabled(4));
    EXPECT_EQ(minText(time, 4), QStringLiteral("271 ns"));
    EXPECT_EQ(page.errorSum(), 0);
    for (const char *name : {"btnPercent", "btnTime", "btnVolt"})
        QTest::mouseClick(page.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    grabPage(page, "uart_limits", QSize(713, 583));
    EXPECT_EQ(tol->columnWidth(0), 120);
    EXPECT_EQ(baud->columnWidth(3), 100);
}

// Each band is 10 % either way of its working voltage. At 0 V it shrinks to 0..0, and for a
// negative voltage the larger magnitude must become the minimum: -5 V gives -5.5 to -4.5.
TEST(EVUARTLimitPage, VoltageBandsPerWorkingVoltages)
{
    struct Case { int64_t high, low; const char *lowMin, *lowMax, *highMin, *highMax; };
    const Case cases[] = {{3300000, 0, "0 V", "0 V", "2.97 V", "3.63 V"},
                          {5000000, -5000000, "-5.5 V", "-4.5 V", "4.5 V", "5.5 V"},
                          {12000000, 1000000, "0.9 V", "1.1 V", "10.8 V", "13.2 V"}};
    for (const Case &c : cases) {
        // New data and a new page for each case, so that no limits carry over.
        auto bus = uartDefaults();
        bus->pBus->i64VoltHigh = c.high;
        bus->pBus->i64VoltLow = c.low;
        EVUART_EVParam page(bus.get());
        page.LoadFromStruct(bus.get());
        EVTable *volt = page.limitTable(kVolt);
        EXPECT_EQ(minText(volt, 0), QLatin1String(c.lowMin)) << c.high;
        EXPECT_EQ(maxText(volt, 0), QLatin1String(c.lowMax)) << c.high;
        EXPECT_EQ(minText(volt, 1), QLatin1String(c.highMin)) << c.high;
        EXPECT_EQ(maxText(volt, 1), QLatin1String(c.highMax)) << c.high;
    }
}

// While the limits are not custom, the measured baud limits are computed from the rate and the
// tolerance, and what is typed or stored there gives way.
TEST(EVUARTLimitPage, MeasuredBaudFollowsTheToleranceUnlessCustomised)
{
    auto bus = uartDefaults();
    EVUART_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    page.limitTable(kBaud)->setMinimumText(0, QStringLiteral("1 Kbps"));
    page.StoreToStruct(bus.get());
    EV_UART_LIMITS &l = *bus->pLimits;
    // 9552, not the 1000 that the typed text would give.
    EXPECT_EQ(l.i64BaudLimit[0], 9552);
    EXPECT_EQ(l.i64BaudLimit[1], 9648);
    EXPECT_EQ(l.iBaudNoMin | l.iBaudNoMax, 0);
    EXPECT_EQ(std::string(l.szTag, 4), "UART");
    // Text that is no number removes the limit: 0 is stored and the no-minimum bit set. The baud
    // minimum is then worked out with a tolerance of 0, which gives 9600.
    page.limitTable(kTol)->setMinimumText(0, QStringLiteral("x"));
    page.StoreToStruct(bus.get());
    EXPECT_EQ(l.i64TolLimit[0], 0);
    EXPECT_EQ(l.iTolNoMin & 1, 1);
    EXPECT_EQ(l.i64BaudLimit[0], 9600);

    // Customised and stored: the stored measured-baud limits are shown; not customised, the
    // adapted ones whatever is stored.
    for (const bool custom : {true, false}) {
        auto stored = uartDefaults();
        stored->fSettingsDefault = 0;
        stored->pLimits->ucCustomSpec = custom ? 1 : 0;
        // 1 and 2 are plainly wrong limits, so the checks below show whether the page ignored
        // them.
        stored->pLimits->i64BaudLimit[0] = custom ? 9552 : 1;
        stored->pLimits->i64BaudLimit[1] = custom ? 9648 : 2;
        EVUART_EVParam again(stored.get());
        again.LoadFromStruct(stored.get());
        EVTable *baud = again.limitTable(kBaud);
        // A stored limit is shown rounded to three digits, a computed one in full. The store still
        // has to write 9552 in both rounds, so the rounded text must not be read back for an
        // unedited cell.
        EXPECT_EQ(minText(baud, 0), QLatin1String(custom ? "9.55 Kbps" : "9.552 Kbps"));
        EXPECT_EQ(maxText(baud, 0), QLatin1String(custom ? "9.65 Kbps" : "9.648 Kbps"));
        EXPECT_EQ(again.customBox()->isChecked(), custom);
        again.StoreToStruct(stored.get());
        EXPECT_EQ(stored->pLimits->i64BaudLimit[0], 9552) << custom;
        EXPECT_EQ(stored->pLimits->i64BaudLimit[1], 9648) << custom;
    }
}

// Overwrite, the page's SetDefaults and Cancel each treat the limits and the change flag
// differently, so they are run in turn on one page.
TEST(EVUARTLimitPage, SetDefaultsAndOverwrite)
{
    auto bus = uartDefaults();
    bus->fSettingsDefault = 0;
    bus->fGeneralChanged = 1;
    bus->pBus->i64BaudRate = 115200;
    bus->pBus->i64VoltHigh = 3300000;
    bus->pBus->i64VoltLow = 0;
    // Custom limits, so the two odd values below are shown as stored until something resets them.
    bus->pLimits->ucCustomSpec = 1;
    bus->pLimits->i64BaudLimit[0] = 100000;
    bus->pLimits->i64VoltLimit[1][0] = 1000000;
    EVUART_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwritePromptShown());
    EVTable *baud = page.limitTable(kBaud), *volt = page.limitTable(kVolt);
    EXPECT_EQ(minText(baud, 0), QStringLiteral("100 Kbps"));
    EXPECT_EQ(minText(volt, 1), QStringLiteral("1 V"));
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnOverwrite")), Qt::LeftButton);
    EXPECT_FALSE(page.overwritePromptShown());
    // Overwrite hides the prompt but leaves the flag set, which is why the reload below shows it
    // again.
    EXPECT_EQ(bus->fGeneralChanged, 1);
    // 3.3 V less 10 %: the voltage limit follows the working voltage, not the stored 1 V.
    EXPECT_EQ(minText(volt, 1), QStringLiteral("2.97 V"));
    // The measured baud limit is not reset by Overwrite.
    EXPECT_EQ(minText(baud, 0), QStringLiteral("100 Kbps"));
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwritePromptShown());

    page.SetDefaults();
    EXPECT_TRUE(page.overwritePromptShown());
    // SetDefaults works from 9600 baud although the data holds 115200, and shows the unit as kHz.
    // The voltage limits still follow the data's 3.3 V.
    EXPECT_EQ(minText(baud, 0), QStringLiteral("9.552 kHz"));
    EXPECT_EQ(maxText(baud, 0), QStringLiteral("9.648 kHz"));
    EXPECT_EQ(minText(volt, 1), QStringLiteral("2.97 V"));
    EXPECT_EQ(page.errorSum(), 0);

    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    EXPECT_FALSE(page.overwritePromptShown());
    // Cancel clears the flag in the data itself, unlike Overwrite.
    EXPECT_EQ(bus->fGeneralChanged, 0);
}

// A wrong unit or a word in a cell counts as an error, and the signal carries the total over the
// tables, not the count of the table last edited.
TEST(EVUARTLimitPage, ErrorsPerTable)
{
    auto bus = uartDefaults();
    EVUART_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    QSignalSpy valid(&page, &VirtualEVSettings_EV::sig_Valid);
    page.limitTable(kTol)->setMinimumText(0, QStringLiteral("5 V"));
    page.limitTable(kBaud)->setMaximumText(0, QStringLiteral("fast"));
    page.limitTable(kVolt)->setMaximumText(0, QStringLiteral("2 ns"));
    ASSERT_FALSE(valid.isEmpty());
    // One error in each of the three tables edited.
    EXPECT_EQ(valid.last().at(0).toInt(), 3);
    page.limitTable(kBaud)->setMaximumText(0, QStringLiteral("9.6 Kbps"));
    // Repairing the baud cell takes away its own error and leaves the other two.
    EXPECT_EQ(valid.last().at(0).toInt(), 2);
    // The page must not add this report to its total, which stays at 2.
    page.on_EVItemsValid(3, 9);
    EXPECT_EQ(valid.last().at(0).toInt(), 2);
}

// Loading and storing without an edit must not round anything. Text read back from the bit time
// cell would turn 271234 ps into 271000.
TEST(EVUARTLimitPage, ApplyWithoutEditKeepsEveryLimit)
{
    auto bus = uartDefaults();
    bus->fSettingsDefault = 0;
    bus->pLimits->ucCustomSpec = 1;
    // Odd values that the page shows rounded to three digits.
    bus->pLimits->i64TimeLimit[4][0] = 271234;
    bus->pLimits->i64VoltLimit[1][1] = 5512345;
    bus->pLimits->i64BaudLimit[1] = 3686400;
    // A full copy of the packed block, so the comparison below also covers the masks, the tag and
    // the unused bytes.
    const EV_UART_LIMITS before = *bus->pLimits;
    EVUART_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(minText(page.limitTable(kTime), 4), QStringLiteral("271 ns"));
    page.StoreToStruct(bus.get());
    EXPECT_EQ(std::memcmp(&before, bus->pLimits.get(), sizeof before), 0);
}
