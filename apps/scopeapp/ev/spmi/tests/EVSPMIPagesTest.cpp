// The MIPI SPMI wizard pages under QTest on the offscreen platform: the General page's lines,
// voltage limits, device type and analysis scope, the Trigger page's patterns and checker widths,
// and the Validation page's device sets and voltage rule.
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Decode.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_EVParam.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_General.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"
#include "apps/scopeapp/ev/spmi/EVSPMI_Trigger.h"
#include "apps/scopeapp/ev/tests/EvPagesTestKit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

using namespace evpagetest;

// Gives the caller an object of its own, so one case's edits can't reach the next.
std::unique_ptr<EVSPMI_Struct> spmiDefaults()
{
    return defaultBus<EVSPMI_Struct>(500, 500000000, 3, 7, 40);
}

// n counts from 1 as the widget names do: leData1 shows dataValue[0]. The temporary byte array
// lives until the end of the full expression, so the name stays valid while child() searches.
QLineEdit *dataEdit(QWidget &page, int n)
{
    return child<QLineEdit>(page, QByteArray("leData" + QByteArray::number(n)).constData());
}

} // namespace

// The working voltage drives the other voltages: V_L may reach 20 % of it, V_H starts at 80 %, and
// the line threshold is half. For 1.8 V that is 360000, 1440000 and 900000 µV.
TEST(EVSPMIGeneral, StoresVoltageLimitsLinesAndSpeed)
{
    struct Case { double volts; bool lowSpeed; int64_t microvolts, vlMax, vhMin; uint64_t period; };
    // 2.01 has no exact double, so a conversion to microvolts that truncates instead of rounding
    // could come out one too low. The periods are picoseconds cut to whole numbers: 10^12 / 26 MHz
    // = 38461 for high speed, 10^12 / 15 MHz = 66666 for low speed.
    const Case cases[] = {{1.8, false, 1800000, 360000, 1440000, 38461},
                          {2.01, true, 2010000, 402000, 1608000, 66666},
                          {1.23, false, 1230000, 246000, 984000, 38461}};
    for (const Case &c : cases) {
        auto bus = spmiDefaults();
        EVSPMI_General page(bus.get(), 4, 0);
        page.LoadFromStruct(bus.get());
        child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(c.volts);
        child<QRadioButton>(page, c.lowSpeed ? "raLS" : "raHS")->setChecked(true);
        page.StoreToStruct(bus.get());
        const EV_SPMI_LIMITS &l = *bus->pLimits;
        EXPECT_EQ(bus->pDecode->workingVoltage, c.microvolts) << c.volts;
        for (int i = 0; i < 2; ++i) {
            // Untouched channel boxes keep the default assignment, SCLK on source 0 and SDATA on
            // source 1.
            EXPECT_EQ(bus->stLines[i].sSource, i);
            EXPECT_EQ(bus->stLines[i].i64Threshold, c.microvolts / 2);
            EXPECT_EQ(bus->stLines[i].ucHysteresis, 50);
            EXPECT_EQ(bus->stLines[i].ucProbeAtten, 10);
            EXPECT_EQ(bus->stLines[i].ucReserved, 0);
        }
        EXPECT_EQ(l.voltLimit[0][0], 0);
        EXPECT_EQ(l.voltLimit[0][1], c.vlMax) << c.volts;
        EXPECT_EQ(l.voltLimit[1][0], c.vhMin) << c.volts;
        // The V_H maximum is the working voltage itself, as the V_L minimum is 0.
        EXPECT_EQ(l.voltLimit[1][1], c.microvolts);
        EXPECT_EQ((l.ucFlags & spmiev::kLowSpeedDevice) != 0, c.lowSpeed);
        EXPECT_EQ(bus->general.i64ClockPeriod, c.period);
        EXPECT_EQ(bus->general.iTriggerPosition, 40);
        EXPECT_EQ(bus->general.dbVerticalPosition, -3.5);
        EXPECT_EQ(bus->listSourceChannels, (QList<int32_t>{0, 1}));
        // The voltage was edited, yet the flag stays 0 because the bus still counts as default
        // settings; ModifiedFlag clears fSettingsDefault to see it rise.
        EXPECT_EQ(bus->fGeneralChanged, 0);
    }
    // Custom limits keep the voltage rows whatever the voltage.
    auto bus = spmiDefaults();
    bus->pLimits->ucFlags |= spmiev::kCustomLimits;
    // 123 can't come from the 20 % rule, which would give 660000 at 3.3 V, so finding it again
    // proves the row was left alone.
    bus->pLimits->voltLimit[0][1] = 123;
    EVSPMI_General page(bus.get(), 4, 0);
    page.LoadFromStruct(bus.get());
    child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(3.3);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pLimits->voltLimit[0][1], 123);
    grabPage(page, "spmi_general", QSize(730, 323));
}

TEST(EVSPMIGeneral, ChannelsFilterAndTestSignals)
{
    auto bus = spmiDefaults();
    EVSPMI_General page(bus.get(), 4, 0);
    // Attached before the load so that signals sent during the load are recorded too.
    QSignalSpy valid(&page, &VirtualGeneralSettings_EV::sig_Valid);
    page.LoadFromStruct(bus.get());
    auto *sda = child<QComboBox>(page, "cbSDA");
    // SCLK already sits on channel 0, so this puts both lines on one channel and the page reports
    // an error; moving SDATA back to 1 clears it.
    sda->setCurrentIndex(0);
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    sda->setCurrentIndex(1);
    EXPECT_EQ(valid.last().at(0).toInt(), 0);

    auto *filter = child<QCheckBox>(page, "ckAddressFilter");
    auto *value = child<QSpinBox>(page, "spAddressFilter");
    EXPECT_FALSE(value->isEnabled());
    // With the slave address type chosen the value has 4 bits, hence 15.
    EXPECT_EQ(value->maximum(), 15);
    filter->setChecked(true);
    EXPECT_TRUE(value->isEnabled());
    value->setValue(10);
    // Unticking SCLK drops bit 0 and leaves SDATA's bit 1, so the stored mask is 2.
    child<QCheckBox>(page, "ckTestSCLK")->setChecked(false);
    page.StoreToStruct(bus.get());
    const EV_SPMI_DECODE &d = *bus->pDecode;
    EXPECT_EQ(d.addressFilterEnabled, 1);
    EXPECT_EQ(d.addressFilterValue, 10);
    EXPECT_EQ(d.addressFilterType, 0);
    EXPECT_EQ(d.decodeTag, spmiev::kDecodeTag);
    EXPECT_EQ(d.testSignalMask, 2);
    // A second page has no widget state from the first, so what it shows must have come through
    // the struct.
    EVSPMI_General again(bus.get(), 4, 0);
    again.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QCheckBox>(again, "ckAddressFilter")->isChecked());
    EXPECT_TRUE(child<QSpinBox>(again, "spAddressFilter")->isEnabled());
    // The box shows its value in hexadecimal: 10 reads "0xa".
    EXPECT_EQ(child<QSpinBox>(again, "spAddressFilter")->text(), QStringLiteral("0xa"));
    EXPECT_FALSE(child<QCheckBox>(again, "ckTestSCLK")->isChecked());

    // No signal ticked: both are tested again.
    child<QCheckBox>(page, "ckTestSDATA")->setChecked(false);
    page.StoreToStruct(bus.get());
    // A mask of 0 would test nothing, so the store writes 3 and ticks both boxes again. d refers
    // to the bus's own block and therefore sees this second store.
    EXPECT_EQ(d.testSignalMask, 3);
    EXPECT_TRUE(child<QCheckBox>(page, "ckTestSCLK")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(page, "ckTestSDATA")->isChecked());

    // Without the tag the filter fields are not this layout's.
    bus->pDecode->decodeTag = 0;
    // Both fields are set so that reading them would show: the filter box would be ticked and the
    // SDATA box unticked.
    bus->pDecode->addressFilterEnabled = 1;
    bus->pDecode->testSignalMask = 1;
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(filter->isChecked());
    // The struct still holds 10 from the earlier store, so 0 proves the value was ignored as well.
    EXPECT_EQ(value->value(), 0);
    EXPECT_TRUE(child<QCheckBox>(page, "ckTestSCLK")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(page, "ckTestSDATA")->isChecked());

    // An invalid channel.
    bus->stLines[0].sSource = 6;
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QComboBox>(page, "cbSCL")->currentText(), QStringLiteral("(Invalid) DSO Channel 7"));
    // Some error has to be reported; the exact bits are left open.
    EXPECT_GE(valid.last().at(0).toInt(), 1);
}

// The flag rises for edits that alter the general settings, and stays down for a filter value
// entered while the filter is off, since that value filters nothing.
TEST(EVSPMIGeneral, ModifiedFlag)
{
    struct Case { const char *what; bool changes; };
    const Case cases[] = {{"version", true}, {"filterValueOff", false}, {"speed", true}, {"filterOn", true},
                          {"probe", true}};
    for (const Case &c : cases) {
        auto bus = spmiDefaults();
        // Default settings never raise the flag, so the cases have to run as loaded ones.
        bus->fSettingsDefault = 0;
        EVSPMI_General page(bus.get(), 4, 0);
        page.LoadFromStruct(bus.get());
        // A load and store without an edit must leave the flag at 0. If it didn't, a 1 after the
        // edit would prove nothing, so the assertion ends the test.
        page.StoreToStruct(bus.get());
        ASSERT_EQ(bus->fGeneralChanged, 0) << c.what;
        const std::string w = c.what;
        if (w == "version")
            child<QComboBox>(page, "cbVersion")->setCurrentIndex(0);
        else if (w == "filterValueOff") {
            // The box is disabled while the filter is off, so it is enabled by hand to get a value
            // in without ticking the filter.
            child<QSpinBox>(page, "spAddressFilter")->setEnabled(true);
            child<QSpinBox>(page, "spAddressFilter")->setValue(7);
        } else if (w == "speed")
            child<QRadioButton>(page, "raLS")->setChecked(true);
        else if (w == "filterOn")
            child<QCheckBox>(page, "ckAddressFilter")->setChecked(true);
        else
            child<QComboBox>(page, "cbProbe_SDA")->setCurrentIndex(1);
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->fGeneralChanged, c.changes ? 1 : 0) << c.what;
    }
    // Default settings report no change.
    auto bus = spmiDefaults();
    EVSPMI_General page(bus.get(), 4, 0);
    page.LoadFromStruct(bus.get());
    // The same edit as the "version" case, this time with fSettingsDefault as spmiDefaults()
    // leaves it.
    child<QComboBox>(page, "cbVersion")->setCurrentIndex(0);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->fGeneralChanged, 0);
    page.SetDefaults();
    // Index 1 is version "2.0", the default; the edit above had chosen index 0.
    EXPECT_EQ(child<QComboBox>(page, "cbVersion")->currentIndex(), 1);
    EVSPMI_Decode decode(bus.get());
    grabPage(decode, "spmi_decode", QSize(620, 346));
}

TEST(EVSPMITrigger, LoadsPatterns)
{
    struct Case { uint8_t code, mask; const char *command; };
    // The first two cases share code 0x00 and differ in the mask, so the code alone can't pick the
    // row. Register 0 Write compares just the top bit, since the other seven carry data.
    const Case commands[] = {{0x00, 0xF0, "Extended Register Write"}, {0x00, 0x00, "Any Command"},
                             {0x80, 0x80, "Register 0 Write"}, {0x15, 0xFF, "Master Read"}};
    for (const Case &c : commands) {
        auto bus = spmiDefaults();
        bus->pTrigger->commandCode = c.code;
        bus->pTrigger->commandMask = c.mask;
        EVSPMI_Trigger page(bus.get());
        page.LoadFromStruct(bus.get());
        EXPECT_EQ(child<QComboBox>(page, "cbCmdType")->currentText(), QLatin1String(c.command));
    }
    struct Pattern { uint8_t value, mask; const char *text; };
    // A mask of 0 hides the value, so 5 reads "Xh". Mask 0xC compares two of the digit's four
    // bits, which no hex digit can express, so the text turns binary: 10 and two free bits.
    const Pattern slaves[] = {{0x5, 0xF, "5h"}, {0x5, 0x0, "Xh"}, {0x8, 0xC, "10XXb"}};
    auto bus = spmiDefaults();
    EVSPMI_Trigger page(bus.get());
    for (const Pattern &p : slaves) {
        bus->pTrigger->slaveAddressValue = p.value;
        bus->pTrigger->slaveAddressMask = p.mask;
        page.LoadFromStruct(bus.get());
        EXPECT_EQ(child<QLineEdit>(page, "leSlaveAddr")->text(), QLatin1String(p.text));
    }
    bus->pTrigger->registerAddressValue = 0x1234;
    // The upper byte is compared and the lower one free, so the value's 0x34 doesn't show.
    bus->pTrigger->registerAddressMask = 0xFF00;
    bus->pTrigger->commandCode = 0x80;
    bus->pTrigger->commandMask = 0x80;
    // At 7 bits the mask 0x7F covers the whole value and reads as plain hex. The second byte's
    // mask 0x70 covers the three bits of the upper digit and frees the lower digit, giving "7Xh".
    bus->pTrigger->dataValue[0] = 0x7F;
    bus->pTrigger->dataMask[0] = 0x7F;
    bus->pTrigger->dataValue[1] = 0x7F;
    bus->pTrigger->dataMask[1] = 0x70;
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QLineEdit>(page, "leRegAddr")->text(), QStringLiteral("12XXh"));
    EXPECT_EQ(dataEdit(page, 1)->text(), QStringLiteral("7Fh"));
    EXPECT_EQ(dataEdit(page, 2)->text(), QStringLiteral("7Xh"));
    // Watched as 7-bit values.
    dataEdit(page, 1)->setText(QStringLiteral("80h"));
    // 80h needs an eighth bit. Bits 0 to 2 belong to the address entries, so the first data byte
    // is bit 3.
    EXPECT_EQ(page.errorBits(), 1u << 3);
    dataEdit(page, 1)->setText(QStringLiteral("7Fh"));
    EXPECT_EQ(page.errorBits(), 0u);
    // isHidden() tells an explicit hide even though the page itself was never shown; isVisible()
    // would be false for its other widgets too.
    EXPECT_TRUE(child<QWidget>(page, "wdRegAddrUpper")->isHidden());
    EXPECT_TRUE(child<QRadioButton>(page, "raAnyOffset")->isHidden());
    grabPage(page, "spmi_trigger", QSize(683, 395));
}

TEST(EVSPMITrigger, StoresPatterns)
{
    auto bus = spmiDefaults();
    EVSPMI_Trigger page(bus.get());
    page.LoadFromStruct(bus.get());
    page.SetDefaults();
    EXPECT_EQ(child<QLineEdit>(page, "leSlaveAddr")->text(), QStringLiteral("Xh"));
    EXPECT_EQ(child<QLineEdit>(page, "leRegAddr")->text(), QStringLiteral("XXXXh"));
    EXPECT_EQ(dataEdit(page, 16)->text(), QStringLiteral("XXh"));
    // The 40 bytes are the fields in front of ucUnused40. Filled with a pattern, they read 0
    // afterwards only if the store wrote them.
    std::memset(bus->pTrigger.get(), 0x5A, 40);
    page.StoreToStruct(bus.get());
    const EV_SPMI_TRIGGER &t = *bus->pTrigger;
    // The OR is 0 only when each of its terms is, so one check covers the code, the address and
    // their masks.
    EXPECT_EQ(t.commandCode | t.commandMask | t.slaveAddressValue | t.slaveAddressMask, 0);
    EXPECT_EQ(t.registerAddressValue | t.registerAddressMask, 0);
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(t.dataValue[j] | t.dataMask[j], 0) << j;

    child<QLineEdit>(page, "leRegAddr")->setText(QStringLiteral("12XXh"));
    child<QComboBox>(page, "cbCmdType")->setCurrentIndex(15); // Register Write
    dataEdit(page, 1)->setText(QStringLiteral("A5h"));
    dataEdit(page, 2)->setText(QStringLiteral("1Xh"));
    // An emptied entry compares nothing and is stored as value 0 with mask 0, as "XXh" is.
    dataEdit(page, 3)->setText(QString());
    page.StoreToStruct(bus.get());
    EXPECT_EQ(t.commandCode, 0x40);
    // Mask 0xE0 compares the top three bits, 010 for this command, and leaves the lower five free.
    EXPECT_EQ(t.commandMask, 0xE0);
    EXPECT_EQ(t.registerAddressValue, 0x1200);
    EXPECT_EQ(t.registerAddressMask, 0xFF00);
    EXPECT_EQ(t.dataValue[0], 0xA5);
    EXPECT_EQ(t.dataMask[0], 0xFF);
    // "1Xh" fixes the upper digit: value 0x10, mask 0xF0, with the free bits stored as 0.
    EXPECT_EQ(t.dataValue[1], 0x10);
    EXPECT_EQ(t.dataMask[1], 0xF0);
    EXPECT_EQ(t.dataValue[2] | t.dataMask[2], 0);

    // A bad fifth data byte is bit 7; correcting it clears it.
    QSignalSpy valid(&page, &EVSPMI_Trigger::sig_Valid);
    // 1FFh needs nine bits. Data 1 is bit 3, so data 5 is bit 7, worth 128.
    dataEdit(page, 5)->setText(QStringLiteral("1FFh"));
    // last() must not be called on an empty list, so the test stops here if no signal came.
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 128);
    dataEdit(page, 5)->setText(QStringLiteral("1Fh"));
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
}

// The checker follows the command chosen: the width a store uses is the width checked.
TEST(EVSPMITrigger, CommandChangeWatchesTheNewWidth)
{
    auto bus = spmiDefaults();
    EVSPMI_Trigger page(bus.get());
    page.LoadFromStruct(bus.get()); // "Any Command": 8 bits
    auto *command = child<QComboBox>(page, "cbCmdType");
    dataEdit(page, 1)->setText(QStringLiteral("FFh"));
    EXPECT_EQ(page.errorBits(), 0u);
    command->setCurrentIndex(17); // Register 0 Write: 7 bits
    // The text wasn't touched; the slot's new width alone makes FFh an error.
    EXPECT_EQ(page.errorBits(), 1u << 3);
    dataEdit(page, 1)->setText(QStringLiteral("7Fh"));
    EXPECT_EQ(page.errorBits(), 0u);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pTrigger->commandCode, 0x80);
    EXPECT_EQ(bus->pTrigger->dataValue[0], 0x7F);
    // Seven bits wide, so the mask stops at 0x7F; the "Any Command" width would have given 0xFF.
    EXPECT_EQ(bus->pTrigger->dataMask[0], 0x7F);

    // Loaded as Register 0 Write, an 8-bit entry becomes valid once an 8-bit command is chosen.
    page.LoadFromStruct(bus.get());
    // C3h has its top bit set and doesn't fit the 7 bits of the loaded command. The second data
    // byte is error bit 4.
    dataEdit(page, 2)->setText(QStringLiteral("C3h"));
    EXPECT_EQ(page.errorBits(), 1u << 4);
    command->setCurrentIndex(8); // Master Write
    EXPECT_EQ(page.errorBits(), 0u);
    page.StoreToStruct(bus.get());
    // The entry that was refused at 7 bits is now stored whole, its top bit compared as well.
    EXPECT_EQ(bus->pTrigger->dataValue[1], 0xC3);
    EXPECT_EQ(bus->pTrigger->dataMask[1], 0xFF);
}

TEST(EVSPMILimitPage, DeviceSetsAndTheVoltageRule)
{
    struct Case { int64_t voltage; bool lowSpeed; const char *vlMax, *vhMin, *vhMax, *fMax, *tohMin, *tdMax; };
    // Voltages follow the 20 % and 80 % rule and are shown with three significant digits: 1234000
    // µV gives 246800, 987200 and 1234000, shown as 0.247, 0.987 and 1.23 V. Frequency and time
    // come from the device type's set and don't depend on the voltage.
    const Case cases[] = {
        {1800000, false, "0.36 V", "1.44 V", "1.8 V", "26 MHz", "12 ns", "11 ns"},
        {1200000, false, "0.24 V", "0.96 V", "1.2 V", "26 MHz", "12 ns", "11 ns"},
        {3300000, true, "0.66 V", "2.64 V", "3.3 V", "15 MHz", "22 ns", "20 ns"},
        {1234000, false, "0.247 V", "0.987 V", "1.23 V", "26 MHz", "12 ns", "11 ns"},
    };
    for (const Case &c : cases) {
        auto bus = spmiDefaults();
        bus->pDecode->workingVoltage = c.voltage;
        // OR-ed in, so the other flag bits keep their values.
        if (c.lowSpeed)
            bus->pLimits->ucFlags |= spmiev::kLowSpeedDevice;
        EVSPMI_EVParam page(bus.get());
        page.LoadFromStruct(bus.get());
        EVTable *f = page.limitTable(kFreq), *t = page.limitTable(kTime), *v = page.limitTable(kVolt);
        // The row counts are those of the limit block's arrays: one frequency pair, seven times,
        // two voltages.
        EXPECT_EQ(f->itemCount(), 1);
        EXPECT_EQ(t->itemCount(), 7);
        EXPECT_EQ(v->itemCount(), 2);
        EXPECT_EQ(minText(v, 0), QStringLiteral("0 V"));
        EXPECT_EQ(maxText(v, 0), QLatin1String(c.vlMax)) << c.voltage;
        EXPECT_EQ(minText(v, 1), QLatin1String(c.vhMin)) << c.voltage;
        EXPECT_EQ(maxText(v, 1), QLatin1String(c.vhMax)) << c.voltage;
        EXPECT_EQ(maxText(f, 0), QLatin1String(c.fMax));
        EXPECT_EQ(minText(t, 0), QLatin1String(c.tohMin));
        EXPECT_EQ(maxText(t, 4), QLatin1String(c.tdMax));
        if (c.lowSpeed) {
            EXPECT_EQ(maxText(t, 2), QStringLiteral("8 ns"));
            EXPECT_EQ(minText(t, 5), QStringLiteral("2 ns"));
            for (const char *name : {"btnFreq", "btnTime", "btnVolt"})
                QTest::mouseClick(page.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
            grabPage(page, "spmi_limits", QSize(713, 583));
        }
        page.StoreToStruct(bus.get());
        // The store keeps the value as shown, so 0.987 V becomes 987000 although 80 % of 1234000
        // is 987200. The other voltages have exact texts and follow the formula.
        EXPECT_EQ(bus->pLimits->voltLimit[1][0], c.voltage == 1234000 ? 987000 : c.voltage * 8 / 10);
        // Seven time rows, one enabled bit each: 0x7F.
        EXPECT_EQ(bus->pLimits->timeEnabled, 0x7Fu);
        EXPECT_EQ((bus->pLimits->ucFlags & spmiev::kLowSpeedDevice) != 0, c.lowSpeed);
    }
}

TEST(EVSPMILimitPage, LoadedLimitsPromptAndStore)
{
    auto bus = spmiDefaults();
    // Loaded settings together with a changed General page bring up the prompt: the limits may no
    // longer match the voltage or device type.
    bus->fSettingsDefault = 0;
    bus->fGeneralChanged = 1;
    bus->pLimits->ucFlags |= spmiev::kLowSpeedDevice;
    // Row 2 gets values that differ from the low speed set, a minimum of 2100 ps and no maximum,
    // so it shows whether the limits were kept or replaced.
    bus->pLimits->timeLimit[2][0] = 2100;
    bus->pLimits->timeMaxUnlimited |= 1u << 2;
    bus->pDecode->workingVoltage = 1200000;
    EVSPMI_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EVTable *t = page.limitTable(kTime), *v = page.limitTable(kVolt);
    EXPECT_TRUE(page.overwritePromptShown());
    EXPECT_EQ(minText(t, 2), QStringLiteral("2.1 ns"));
    EXPECT_EQ(maxText(t, 2), QStringLiteral("X"));
    // The working voltage is already 1.2 V, but the loaded row stays in the table until the prompt
    // is answered.
    EXPECT_EQ(maxText(v, 1), QStringLiteral("1.8 V"));
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    EXPECT_FALSE(page.overwritePromptShown());
    // Cancel keeps the limits and settles the question, so the flag is cleared here too.
    EXPECT_EQ(bus->fGeneralChanged, 0);
    EXPECT_EQ(minText(t, 2), QStringLiteral("2.1 ns"));

    // Cancel cleared the flag, so it is raised again to try the other answer.
    bus->fGeneralChanged = 1;
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwritePromptShown());
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnOverwrite")), Qt::LeftButton);
    EXPECT_FALSE(page.overwritePromptShown());
    EXPECT_EQ(bus->fGeneralChanged, 0);
    // Overwrite brings in the low speed set, whose row 2 ends at 8 ns, and voltages worked out
    // from 1.2 V: 20 % is 0.24 V.
    EXPECT_EQ(maxText(t, 2), QStringLiteral("8 ns"));
    EXPECT_EQ(maxText(v, 0), QStringLiteral("0.24 V"));
    EXPECT_EQ(maxText(v, 1), QStringLiteral("1.2 V"));

    // Every row unchecked: no enabled bit is left, whatever the custom box says.
    for (int table : {kFreq, kTime, kVolt})
        for (int r = 0; r < page.limitTable(table)->itemCount(); ++r)
            page.limitTable(table)->rowItems(r)->setChecked(false);
    // Limits without an enabled row aren't custom limits, so the store clears that bit. The device
    // type shares the same byte and has to survive.
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pLimits->freqEnabled | bus->pLimits->voltEnabled, 0);
    EXPECT_EQ(bus->pLimits->timeEnabled, 0u);
    EXPECT_EQ(bus->pLimits->ucFlags & spmiev::kCustomLimits, 0);
    EXPECT_NE(bus->pLimits->ucFlags & spmiev::kLowSpeedDevice, 0);
}
