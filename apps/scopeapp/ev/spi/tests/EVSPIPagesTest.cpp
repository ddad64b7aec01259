// The SPI wizard pages under QTest on the offscreen platform: what each control writes into the
// SPI settings data and what a load shows.
#include "apps/scopeapp/dialogs/JxClickLineEditor.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/ev/spi/EVSPI_Decode.h"
#include "apps/scopeapp/ev/spi/EVSPI_General.h"
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "apps/scopeapp/ev/spi/EVSPI_Trigger.h"
#include "apps/scopeapp/ev/tests/EvPagesTestKit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

using evpagetest::child;

// The second and last arguments reappear as the sample rate and the trigger position that
// VoltageAndSpeedAsStored expects.
std::unique_ptr<EVSPI_Struct> defaults()
{
    return evpagetest::defaultBus<EVSPI_Struct>(500, 250000000, 3, 7, -40);
}

void savePicture(QWidget &page, const char *name)
{
    evpagetest::grabAtLeast(page, name, QSize(730, 385));
}

} // namespace

// Volts and kilohertz on the page become microvolts and hertz in the struct, and the clock period
// follows in picoseconds.
TEST(EVSPIGeneral, VoltageAndSpeedAsStored)
{
    struct Case
    {
        double volts;
        int kHz;
        int64_t microvolts, hertz;
        uint64_t periodPs;
    };
    // 1.15 has no exact binary form, so the conversion must not lose a microvolt. The periods are
    // 10^12 divided by the clock in hertz: 50 MHz gives 20000 ps.
    const Case cases[] = {{3.3, 100, 3300000, 100000, 10000000},
                          {1.15, 50000, 1150000, 50000000, 20000},
                          {24, 1, 24000000, 1000, 1000000000}};
    for (const Case &c : cases) {
        auto bus = defaults();
        EVSPI_General page(bus.get(), 4, 0);
        page.LoadFromStruct(bus.get());
        child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(c.volts);
        child<QSpinBox>(page, "spSpeed")->setValue(c.kHz);
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->pBus->i64WorkingVoltage, c.microvolts) << c.volts;
        EXPECT_EQ(bus->pBus->i64ClockSpeed, c.hertz);
        EXPECT_EQ(bus->general.i64ClockPeriod, c.periodPs);
        // Each line's threshold is half the working voltage: 1.15 V gives 575000 uV.
        for (const EV_SETTINGS_LINE &l : bus->stLines) {
            EXPECT_EQ(l.i64Threshold, c.microvolts / 2);
            EXPECT_EQ(l.ucReserved, 0);
            EXPECT_EQ(l.ucHysteresis, 50);
        }
        // These general settings do not depend on voltage or speed: the same values are expected
        // in all three cases, although the period beside them changes.
        EXPECT_EQ(bus->general.i64SampleRate, 250000000u);
        EXPECT_EQ(bus->general.iTriggerPosition, -40);
        EXPECT_EQ(bus->general.dbVerticalPosition, -3.5);
        EXPECT_EQ(bus->general.i64ReservedB, 1000000u);
    }
}

TEST(EVSPIGeneral, ChannelListsShowEveryChannelWhole)
{
    auto bus = defaults();
    // Eight channels make the lists longer than the four channels used in most of these tests.
    EVSPI_General page(bus.get(), 8, 0);
    page.resize(1050, 600);
    evpagetest::expectChannelListsWhole(page, UserFont(1), {"cbSCL", "cbCS", "cbSDI", "cbSDO"});
}

TEST(EVSPIGeneral, StoredSpeedLoadsInKilohertz)
{
    struct Case
    {
        int64_t hertz;
        int shown;
    };
    // 123456 Hz loses its remainder and shows 123. 999 Hz must show 1, not 0, although it is less
    // than a full kilohertz.
    for (const Case &c : {Case{10000000, 10000}, Case{999, 1}, Case{123456, 123}}) {
        auto bus = defaults();
        bus->pBus->i64ClockSpeed = c.hertz;
        EVSPI_General page(bus.get(), 4, 0);
        page.LoadFromStruct(bus.get());
        EXPECT_EQ(child<QSpinBox>(page, "spSpeed")->value(), c.shown) << c.hertz;
    }
}

// Every control is moved off its default first. The button must then reset the voltage, type,
// probe and threshold but keep the 777 kHz that was entered.
TEST(EVSPIGeneral, DefaultsKeepTheClockSpeed)
{
    auto bus = defaults();
    EVSPI_General page(bus.get(), 4, 0);
    page.LoadFromStruct(bus.get());
    child<QSpinBox>(page, "spSpeed")->setValue(777);
    child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(5);
    child<QComboBox>(page, "cbType")->setCurrentIndex(1);
    child<QComboBox>(page, "cbProbe_SDI")->setCurrentIndex(1);
    child<QSpinBox>(page, "spThresLow")->setValue(40);
    page.on_DefaultClicked();
    EXPECT_EQ(child<QSpinBox>(page, "spSpeed")->value(), 777);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(page, "spWorkVoltage")->value(), 3.3);
    EXPECT_EQ(child<QComboBox>(page, "cbType")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(page, "cbProbe_SDI")->currentIndex(), 0);
    EXPECT_EQ(child<QSpinBox>(page, "spThresLow")->value(), 20);
}

TEST(EVSPIGeneral, ThreeWireHidesSdoButStoresAndCountsIt)
{
    auto bus = defaults();
    EVSPI_General page(bus.get(), 4, 0);
    // isVisible is true only when the parents are shown as well, so the page must be shown before
    // rows are checked.
    page.show();
    page.LoadFromStruct(bus.get());
    QSignalSpy valid(&page, &VirtualGeneralSettings_EV::sig_Valid);
    child<QComboBox>(page, "cbType")->setCurrentIndex(1);
    EXPECT_FALSE(child<QWidget>(page, "wdSDO")->isVisible());
    EXPECT_TRUE(child<QWidget>(page, "wdCS")->isVisible());
    EXPECT_EQ(child<QLabel>(page, "lbSDI")->text(), "SDA:");
    child<QComboBox>(page, "cbSDO")->setCurrentIndex(1);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pBus->iSpiType, 1);
    EXPECT_EQ(bus->stLines[3].sSource, 1);
    // One channel per line, in line order and without merging duplicates: channel 1 appears for
    // both CS and SDO.
    EXPECT_EQ(bus->listSourceChannels, (QList<int32_t>{0, 1, 2, 1}));
    savePicture(page, "spi_general_3wire");

    // Source 9 does not exist on a page with four channels. The error counts even though the SDO
    // row is hidden by the 3-wire type.
    bus->stLines[3].sSource = 9;
    page.LoadFromStruct(bus.get());
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    child<QComboBox>(page, "cbType")->setCurrentIndex(0);
    EXPECT_TRUE(child<QWidget>(page, "wdSDO")->isVisible());
    EXPECT_EQ(child<QLabel>(page, "lbSDI")->text(), "SDI:");
}

// The default lines use channels 0 to 3, but this page has only two, so SDI and SDO are both
// invalid and the error count is 2.
TEST(EVSPIGeneral, MissingChannelsLoadAsInvalidEntries)
{
    auto bus = defaults();
    EVSPI_General page(bus.get(), 2, 0);
    QSignalSpy valid(&page, &VirtualGeneralSettings_EV::sig_Valid);
    page.LoadFromStruct(bus.get());
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 2);
    auto *sdi = child<QComboBox>(page, "cbSDI");
    // Two real channels plus one appended entry for the stored channel. Its text counts from 1, so
    // source 2 reads "DSO Channel 3".
    ASSERT_EQ(sdi->count(), 3);
    EXPECT_EQ(sdi->itemText(2), "(Invalid) DSO Channel 3");
    EXPECT_EQ(child<QComboBox>(page, "cbSDO")->itemText(2), "(Invalid) DSO Channel 4");
    // Choosing real channels brings the count to 0, but the invalid entry remains in the list and
    // can be picked again.
    sdi->setCurrentIndex(0);
    child<QComboBox>(page, "cbSDO")->setCurrentIndex(1);
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
    EXPECT_EQ(sdi->count(), 3) << "the invalid entry stays";
}

TEST(EVSPIGeneral, ModifiedFlagFollowsVoltageAndSpeedOnly)
{
    struct Case
    {
        uint8_t isDefault;
        double volts;
        int kHz;
        int type, probe, percent;
        uint8_t modified;
    };
    // The first case changes the type, probe and percentage at the default 3.3 V and 10000 kHz,
    // and must not set the flag. The next two change only the voltage or only the speed. The last
    // one changes both, but fSettingsDefault keeps the flag at 0.
    const Case cases[] = {
        {0, 3.3, 10000, 1, 1, 60, 0}, // channels, type, probes, percentages: no change that counts
        {0, 1.8, 10000, 0, 0, 80, 1}, {0, 3.3, 5000, 0, 0, 80, 1}, {1, 1.8, 5000, 0, 0, 80, 0},
    };
    for (const Case &c : cases) {
        auto bus = defaults();
        bus->fSettingsDefault = c.isDefault;
        EVSPI_General page(bus.get(), 4, 0);
        page.LoadFromStruct(bus.get());
        child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(c.volts);
        child<QSpinBox>(page, "spSpeed")->setValue(c.kHz);
        child<QComboBox>(page, "cbType")->setCurrentIndex(c.type);
        child<QComboBox>(page, "cbProbe_CS")->setCurrentIndex(c.probe);
        child<QSpinBox>(page, "spThresHigh")->setValue(c.percent);
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->fGeneralChanged, c.modified) << c.volts << " " << c.kHz << " " << int(c.isDefault);
        // The probe is stored as an attenuation, not as a list index: entry 0 stores 10 and entry
        // 1 stores 0.
        EXPECT_EQ(bus->stLines[1].ucProbeAtten, c.probe == 0 ? 10 : 0);
        EXPECT_EQ(bus->pBus->iThresHigh, c.percent);
    }
}

TEST(EVSPIGeneral, PercentBoundsAndTypesWithoutAnEntry)
{
    auto bus = defaults();
    EVSPI_General page(bus.get(), 4, 0);
    auto *edgeHigh = child<QSpinBox>(page, "spEdgeThresHigh");
    auto *high = child<QSpinBox>(page, "spThresHigh");
    // The same 95 goes into both boxes: the edge threshold takes it, while the other one stops at
    // its maximum of 90.
    edgeHigh->setValue(95);
    high->setValue(95);
    EXPECT_EQ(edgeHigh->value(), 95);
    EXPECT_EQ(high->value(), 90);

    // Type 2 has no entry in this page's list, so nothing is selected. The store must then leave
    // the type alone instead of writing an index of -1.
    bus->pBus->iSpiType = 2;
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QComboBox>(page, "cbType")->currentIndex(), -1);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pBus->iSpiType, 2);
    savePicture(page, "spi_general");
}

// Text typed over the button is parsed, shown again in a normal form and stored in picoseconds.
TEST(EVSPIDecode, FrameGuardTimeTypedInPlace)
{
    struct Case
    {
        const char *typed, *shown;
        int64_t stored;
    };
    // The space before the unit is optional, and 0.5 us is rewritten as 500 ns. A bare number
    // counts as seconds, so "2" stores 2 x 10^12 ps, which needs the 64-bit field.
    const Case cases[] = {{"25ns", "25 ns", 25000},
                          {"25 ns", "25 ns", 25000},
                          {"0.5 us", "500 ns", 500000},
                          {"12345 ps", "12.345 ns", 12345},
                          {"2", "2 s", 2000000000000}};
    for (const Case &c : cases) {
        auto bus = defaults();
        // The guard time row is visible only for the types without CS, and the button has to be
        // visible to be clicked.
        bus->pBus->iSpiType = 2;
        EVSPI_Decode page(bus.get());
        page.show();
        page.LoadFromStruct(bus.get());
        auto *button = child<QPushButton>(page, "btnFrameGuardTime");
        QTest::mouseClick(button, Qt::LeftButton);
        // The editor is looked up after the click, as a child of the button; Return then commits
        // the text to the button.
        auto *editor = button->findChild<JxClickLineEditor *>();
        ASSERT_NE(editor, nullptr);
        editor->lineEdit()->setText(QLatin1String(c.typed));
        QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(button->text().toStdString(), c.shown) << c.typed;
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->pBus->i64FrameGuardTime, c.stored) << c.typed;
    }
}

TEST(EVSPIDecode, LayoutFollowsTheType)
{
    struct Case
    {
        uint8_t type;
        const char *title, *edge;
        bool cs, sdo, guard;
    };
    // The guard time row appears exactly where the CS row does not, and SDO only for types 0 and
    // 2. The unknown type 9 falls back to the 4-wire layout.
    const Case cases[] = {{0, "4-wire SPI", "SDI Edge", true, true, false},
                          {1, "3-wire SPI", "SDA Edge", true, false, false},
                          {2, "3-wire SPI w/o CS", "SDI Edge", false, true, true},
                          {3, "2-wire SPI w/o CS", "SDA Edge", false, false, true},
                          {9, "4-wire SPI", "SDI Edge", true, true, false}};
    for (const Case &c : cases) {
        auto bus = defaults();
        bus->pBus->iSpiType = c.type;
        EVSPI_Decode page(bus.get());
        page.show();
        // The text is already there before LoadFromStruct runs.
        EXPECT_EQ(child<QPushButton>(page, "btnFrameGuardTime")->text(), "10 ns");
        page.LoadFromStruct(bus.get());
        EXPECT_EQ(child<QGroupBox>(page, "gbEdgeType")->title().toStdString(), c.title);
        EXPECT_EQ(child<QLabel>(page, "lbSDIEdge")->text().toStdString(), c.edge);
        EXPECT_EQ(child<QWidget>(page, "wdCS")->isVisible(), c.cs) << int(c.type);
        EXPECT_EQ(child<QWidget>(page, "wdSDO")->isVisible(), c.sdo) << int(c.type);
        EXPECT_EQ(child<QWidget>(page, "wdFrameGuardTime")->isVisible(), c.guard) << int(c.type);
        EXPECT_FALSE(child<QWidget>(page, "wdDataValidDelay")->isVisible());
        if (c.type == 3)
            savePicture(page, "spi_decode_2wire");
    }
}

// Only the bits behind the controls may change in iEdgeFlags; the upper half, 0xA, must come
// through both stores.
TEST(EVSPIDecode, StoresTheControlsAndKeepsForeignBits)
{
    auto bus = defaults();
    bus->pBus->iEdgeFlags = 0xA5;
    bus->pBus->iWordSize = 40;
    EVSPI_Decode page(bus.get());
    page.LoadFromStruct(bus.get());
    // The spin box limits the stored 40 to 32, and the store below then writes 32 back.
    EXPECT_EQ(child<QSpinBox>(page, "spWordSize")->value(), 32);
    EXPECT_EQ(child<QComboBox>(page, "cbSDOEdge")->currentIndex(), 1);
    child<QComboBox>(page, "cbBitOrder")->setCurrentIndex(1);
    child<QComboBox>(page, "cbCSEdge")->setCurrentIndex(0);
    page.StoreToStruct(bus.get());
    // From 0xA5 to 0xAC, bit 0 is cleared and bit 3 is set by the two combo changes, while bit 2
    // stays as loaded.
    EXPECT_EQ(bus->pBus->iEdgeFlags, 0xAC);
    EXPECT_EQ(bus->pBus->iWordSize, 32);
    page.on_DefaultClicked();
    EXPECT_EQ(child<QPushButton>(page, "btnFrameGuardTime")->text(), "0 s");
    page.StoreToStruct(bus.get());
    // The defaults leave only bit 0 set in the lower half, and the 0xA above it is still
    // untouched.
    EXPECT_EQ(bus->pBus->iEdgeFlags, 0xA1);
    EXPECT_EQ(bus->pBus->i64FrameGuardTime, 0);
    EXPECT_EQ(bus->pBus->iWordSize, 8);
}

// Each pattern goes from the struct to text and back, and the number of enabled entries follows
// the word size.
TEST(EVSPITrigger, PatternTextsAndEnabledEntries)
{
    struct Case
    {
        uint8_t wordSize;
        uint32_t value, mask;
        const char *text;
        int enabled;
    };
    // Hex is used while each digit is wholly known or wholly X. Mask 0xFE splits the last digit,
    // so the text turns binary. The entry counts are 128 divided by the word size, at most 8: 17
    // bits give 7 and 24 bits give 5.
    const Case cases[] = {{8, 0x55, 0xFF, "55h", 8},        {8, 0x55, 0xF0, "5Xh", 8},
                          {8, 0x55, 0xFE, "0101010Xb", 8},  {8, 0x55, 0x00, "XXh", 8},
                          {12, 0x0A5, 0xFFF, "0A5h", 8},    {24, 0x123456, 0xFFFFFF, "123456h", 5},
                          {17, 0x1FFFF, 0x1FFFF, "1FFFFh", 7}, {32, 0xDEADBEEF, 0xFFFFFFFF, "DEADBEEFh", 4}};
    for (const Case &c : cases) {
        auto bus = defaults();
        bus->pBus->iWordSize = c.wordSize;
        // Data is masked beforehand because a store writes 0 under don't-care bits, which lets the
        // same value be expected after the round trip.
        bus->pTrigger->iData[0] = c.value & c.mask;
        bus->pTrigger->iMask[0] = c.mask;
        EVSPI_Trigger page(bus.get());
        QSignalSpy valid(&page, SIGNAL(sig_Valid(int)));
        page.LoadFromStruct(bus.get());
        EXPECT_EQ(child<QLineEdit>(page, "leData1")->text().toStdString(), c.text) << int(c.wordSize);
        int enabled = 0;
        for (int j = 1; j <= 8; ++j)
            enabled += child<QLineEdit>(page, QStringLiteral("leData%1").arg(j).toLatin1().constData())->isEnabled();
        EXPECT_EQ(enabled, c.enabled) << int(c.wordSize);
        ASSERT_FALSE(valid.isEmpty());
        EXPECT_EQ(valid.last().at(0).toInt(), 0);
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->pTrigger->iData[0], c.value & c.mask);
        EXPECT_EQ(bus->pTrigger->iMask[0], c.mask);
        if (c.wordSize == 8 && c.mask == 0xFE)
            savePicture(page, "spi_trigger");
    }
}

TEST(EVSPITrigger, EntriesStoredPinsAndTheChannelRule)
{
    auto bus = defaults();
    EVSPI_Trigger page(bus.get());
    QSignalSpy valid(&page, SIGNAL(sig_Valid(int)));
    page.LoadFromStruct(bus.get());
    // An empty entry raises no error and stores as all don't-care, which the zero data and mask of
    // word 3 confirm further down.
    child<QLineEdit>(page, "leData3")->setText(QString());
    // G is no hex digit. The signal carries a bit mask, so entry 2 reports bit 1, the value 2, and
    // not a count of 1.
    child<QLineEdit>(page, "leData2")->setText(QStringLiteral("1G2h"));
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 2) << "entry 2 invalid";
    child<QLineEdit>(page, "leData2")->setText(QStringLiteral("A5h"));
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
    auto *pin = child<QComboBox>(page, "cbTrigType");
    ASSERT_EQ(pin->count(), 3);
    pin->setCurrentIndex(2);
    page.StoreToStruct(bus.get());
    // The list index and the flag bits are swapped: index 2 stores 1 and, below, index 1 stores 2.
    EXPECT_EQ(bus->pTrigger->iTrigFlags & 3, 1);
    EXPECT_EQ(bus->pTrigger->iData[2] | bus->pTrigger->iMask[2], 0u);
    EXPECT_EQ(bus->pTrigger->iData[1], 0xA5u);
    pin->setCurrentIndex(1);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pTrigger->iTrigFlags & 3, 2);

    // The flags still say SDO from the last store, but a 3-wire bus offers only the SDA entry.
    // Nothing is selected, and storing in that state falls back to pin code 0.
    bus->pBus->iSpiType = 1;
    page.LoadFromStruct(bus.get());
    ASSERT_EQ(pin->count(), 1);
    EXPECT_EQ(pin->itemText(0), "Data - SDA");
    EXPECT_EQ(pin->currentIndex(), -1);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pTrigger->iTrigFlags & 3, 0);

    page.show();
    // Channels count from 0, so source 4 lies just beyond CH1 to CH4 and locks the page. Source
    // -1, tried next, is accepted.
    bus->stLines[1].sSource = 4;
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(page.isEnabled());
    EXPECT_TRUE(child<QLabel>(page, "lbTriggerOff")->isVisible());
    bus->stLines[1].sSource = -1;
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.isEnabled());
    EXPECT_FALSE(child<QLabel>(page, "lbTriggerOff")->isVisible());
}

TEST(EVSPITrigger, DefaultsClearTheFixedOffset)
{
    auto bus = defaults();
    // 0x06 sets the SDO bit and the fixed offset bit. The SDO bit is needed for the delay of 30 to
    // be shown, as other pins load it as 0.
    bus->pTrigger->iTrigFlags = 0x06;
    bus->pTrigger->iFixedOffset = 0xF123;
    bus->pTrigger->iOutputDelay = 30;
    EVSPI_Trigger page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QCheckBox>(page, "ckOffset")->isChecked());
    EXPECT_EQ(child<QSpinBox>(page, "spOffset")->value(), 0x123);
    EXPECT_EQ(child<QSpinBox>(page, "spOutputDelay")->value(), 30);
    page.on_DefaultClicked();
    EXPECT_FALSE(child<QCheckBox>(page, "ckOffset")->isChecked());
    EXPECT_FALSE(child<QSpinBox>(page, "spOffset")->isEnabled());
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pTrigger->iTrigFlags & 7, 0);
    // Only the lower 12 bits are the offset: 0x123 is reset to 0, while the upper 0xF stays.
    EXPECT_EQ(bus->pTrigger->iFixedOffset, 0xF000);
    EXPECT_EQ(bus->pTrigger->iOutputDelay, 0);
}
