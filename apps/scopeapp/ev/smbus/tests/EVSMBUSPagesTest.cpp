// The SMBus wizard pages under QTest on the offscreen platform: the General page's version rule,
// speed modes, voltage and lines, the Decode page's options, the Trigger page's channel notice,
// and the Validation page's rows by speed mode, version and working voltage.
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Decode.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_EVParam.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_General.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"
#include "apps/scopeapp/ev/smbus/EVSMBUS_Trigger.h"
#include "apps/scopeapp/ev/tests/EvPagesTestKit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

using namespace smbusev;

namespace {

using namespace evpagetest;

// Each test gets its own settings object, owned by the returned pointer and declared before the
// page that is given the raw pointer, so the page is destroyed first. The last argument, -40, is
// the trigger position that the speed cases below expect to find again.
std::unique_ptr<EVSMBUS_Struct> smbusDefaults()
{
    return defaultBus<EVSMBUS_Struct>(500, 500000000, 3, 7, -40);
}

// A click on the button's indicator: a button stretched by its layout takes no click beyond its text.
void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void clickRadio(QWidget &page, const char *name)
{
    clickButton(child<QRadioButton>(page, name));
}

} // namespace

// One page and one settings object serve the whole test: the page is looked at as constructed,
// then loaded, then driven by clicks and stored after each step. Every step therefore starts from
// what the step before it left.
TEST(EVSMBUSGeneral, VersionRuleAndSpeedModes)
{
    auto bus = smbusDefaults();
    EVSMBUS_General page(bus.get(), 4, 0);
    // As the form leaves it until the wizard loads the page.
    EXPECT_TRUE(child<QRadioButton>(page, "raFastMode")->isChecked());
    EXPECT_EQ(child<QComboBox>(page, "cbSpecVersion")->currentIndex(), 3);
    EXPECT_EQ(child<QComboBox>(page, "cbSDA")->currentIndex(), 1);
    page.LoadFromStruct(bus.get());
    grabPage(page, "smbus_general", QSize(730, 340));
    auto *version = child<QComboBox>(page, "cbSpecVersion");
    auto *fast = child<QRadioButton>(page, "raFastMode");
    auto *plus = child<QRadioButton>(page, "raFastModePlus");
    auto *custom = child<QRadioButton>(page, "raCustom");
    auto *speed = child<QSpinBox>(page, "spCustomSpeed");
    EXPECT_EQ(version->currentText(), "SMBus 3.3 / 3.3.1");
    // The load moves the check from Fast Mode, seen above, to Standard Mode, which proves that the
    // radio buttons follow the settings and not the form's initial state.
    EXPECT_TRUE(child<QRadioButton>(page, "raStandardMode")->isChecked());
    EXPECT_FALSE(speed->isEnabled());
    // isHidden reports the widget's own hide state, so the check does not depend on the page being
    // on screen.
    EXPECT_TRUE(child<QRadioButton>(page, "raHSMode")->isHidden());
    EXPECT_TRUE(child<QComboBox>(page, "cbCB")->isHidden());

    // "SMBus 2.0" while Fast Mode is checked: Standard Mode, and no faster one offered.
    clickRadio(page, "raFastMode");
    // Fatal on purpose: if the click missed, Standard Mode would still be checked and the fallback
    // tested next would pass without being exercised.
    ASSERT_TRUE(fast->isChecked());
    version->setCurrentIndex(0);
    EXPECT_TRUE(child<QRadioButton>(page, "raStandardMode")->isChecked());
    EXPECT_FALSE(fast->isEnabled());
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_FALSE(speed->isEnabled());
    // Version 2.0 leaves the customized speed on offer. Its number box is disabled above only
    // because that radio button is not checked.
    EXPECT_TRUE(custom->isEnabled());
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pDecode->speedMode, 0);
    EXPECT_EQ(bus->pDecode->sampleRate, 50000000u);
    EXPECT_EQ(bus->pDecode->clockFrequency, 100000u);
    // The period is in picoseconds: 10^12 / 100000 Hz = 10000000.
    EXPECT_EQ(bus->general.i64ClockPeriod, 10000000u);
    EXPECT_EQ(bus->pDecode->specVersion, 0);
    // Speed mode 0 and its clock are what the defaults already held, so the flag is raised by the
    // version going from 3 to 0.
    EXPECT_EQ(bus->fGeneralChanged, 1);

    // Each speed as it stores: mode, sample rate, clock and bit period.
    struct Case
    {
        int version;
        const char *radio;
        // Zero means that the case types no speed, and the number box must then be disabled.
        int kbps;
        uint8_t mode;
        uint64_t rate, clock, period;
    };
    // The typed speed is in kbps: 333 becomes 333000 Hz and a period of 10^12 / 333000 = 3003003
    // ps with the fraction cut off, and 5000 becomes 5000000 Hz and 200000 ps. Both customized
    // cases store a sample rate of 250000000, so that rate goes with the mode and not with the
    // typed number.
    const Case cases[] = {
        {0, "raCustom", 333, 4, 250000000, 333000, 3003003},
        {1, "raFastMode", 0, 1, 100000000, 400000, 2500000},
        {2, "raFastModePlus", 0, 2, 250000000, 1000000, 1000000},
        {3, "raCustom", 5000, 4, 250000000, 5000000, 200000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radio);
        // The version is set before the click because version 2.0, still selected from the step
        // above, disables the two fast modes, and a disabled button ignores the mouse.
        version->setCurrentIndex(c.version);
        clickRadio(page, c.radio);
        if (c.kbps) {
            EXPECT_TRUE(speed->isEnabled());
            speed->setValue(c.kbps);
        } else {
            EXPECT_FALSE(speed->isEnabled());
        }
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->pDecode->speedMode, c.mode);
        EXPECT_EQ(bus->pDecode->sampleRate, c.rate);
        EXPECT_EQ(bus->pDecode->clockFrequency, c.clock);
        EXPECT_EQ(bus->general.i64ClockPeriod, c.period);
        // This and the vertical position are general values the test never edits, so repeated
        // stores must leave them alone.
        EXPECT_EQ(bus->general.iTriggerPosition, -40);
        EXPECT_EQ(bus->general.dbVerticalPosition, -3.5);
    }
}

// Each row puts raw codes into the settings, loads them into a new page and stores the page back
// after touching only channels and probes. A difference in the stored codes therefore comes from
// what the page could not show as it was given.
TEST(EVSMBUSGeneral, LoadsWhatItCanShow)
{
    struct Case
    {
        uint8_t version, marker, speed;
        uint64_t clock;
        const char *checked;
        // A button can be checked and disabled at once, as in the first row, where version 2.0
        // comes with Fast Mode.
        bool checkedEnabled;
        int kbps;
        // what an unchanged store writes
        uint8_t storedMode, storedVersion;
        uint64_t storedClock;
        // The value expected in fGeneralChanged after the store.
        uint8_t modified;
    };
    // In the first row Fast Mode stays checked under version 2.0, yet the store writes mode 0 at
    // 100000 Hz. Mode 3 is shown and stored as Fast Mode Plus. A customized 50000 Hz is shown as
    // 100 kbps and so stored as 100000 Hz. Mode 7 turns into 0 without being counted as a change.
    // With marker 0 the version 1 is not believed: 3 is stored, marker 83 with it, and the change
    // is counted.
    const Case cases[] = {
        {0, 83, 1, 400000, "raFastMode", false, 100, 0, 0, 100000, 1},
        {3, 83, 3, 3400000, "raFastModePlus", true, 100, 2, 3, 1000000, 1},
        {3, 83, 4, 50000, "raCustom", true, 100, 4, 3, 100000, 1},
        {3, 83, 7, 100000, "raStandardMode", true, 100, 0, 3, 100000, 0},
        {1, 0, 1, 400000, "raFastMode", true, 100, 1, 3, 400000, 1},
        {1, 83, 1, 400000, "raFastMode", true, 100, 1, 1, 400000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.version) << "/" << int(c.marker) << "/" << int(c.speed));
        auto bus = smbusDefaults();
        // A reference into the settings, so the checks after the store read what the page wrote.
        EV_SMBUS_DECODE &d = *bus->pDecode;
        d.specVersion = c.version;
        d.specMarker = c.marker;
        d.speedMode = c.speed;
        d.clockFrequency = c.clock;
        EVSMBUS_General page(bus.get(), 4, 0);
        page.LoadFromStruct(bus.get());
        auto *checked = child<QRadioButton>(page, c.checked);
        EXPECT_TRUE(checked->isChecked());
        EXPECT_EQ(checked->isEnabled(), c.checkedEnabled);
        EXPECT_EQ(child<QSpinBox>(page, "spCustomSpeed")->value(), c.kbps);
        EXPECT_EQ(child<QSpinBox>(page, "spCustomSpeed")->isEnabled(), c.speed == 4);
        // Other channels and probes are no change of the settings.
        child<QComboBox>(page, "cbSCL")->setCurrentIndex(2);
        child<QComboBox>(page, "cbProbe_SDA")->setCurrentIndex(1);
        page.StoreToStruct(bus.get());
        EXPECT_EQ(d.speedMode, c.storedMode);
        EXPECT_EQ(d.specVersion, c.storedVersion);
        EXPECT_EQ(d.specMarker, 83);
        EXPECT_EQ(d.clockFrequency, c.storedClock);
        EXPECT_EQ(bus->fGeneralChanged, c.modified);
        EXPECT_EQ(bus->stLines[0].sSource, 2);
        EXPECT_EQ(bus->stLines[1].ucProbeKind, 1);
        EXPECT_EQ(bus->stLines[1].ucProbeAtten, 0);
        EXPECT_EQ(bus->listSourceChannels, (QList<int32_t>{2, 1}));
    }
}

// Three separate pages: one for the voltage and the thresholds derived from it, one for a channel
// number out of range, and one for an instrument with a single channel.
TEST(EVSMBUSGeneral, VoltageLinesAndChannels)
{
    auto bus = smbusDefaults();
    EVSMBUS_General page(bus.get(), 4, 0);
    page.LoadFromStruct(bus.get());
    auto *voltage = child<QDoubleSpinBox>(page, "spWorkVoltage");
    // Hundredths rounded: 4.1 V is not stored one microvolt short.
    for (const auto &c : {std::make_pair(3.3, int64_t(3300000)), std::make_pair(4.1, int64_t(4100000)),
                          std::make_pair(2.01, int64_t(2010000))}) {
        voltage->setValue(c.first);
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->pDecode->workingVoltage, uint64_t(c.second)) << c.first;
        // Both lines switch at half the working voltage: 2.01 V is stored as 2010000 and gives
        // 1005000.
        EXPECT_EQ(bus->stLines[0].i64Threshold, c.second / 2);
        EXPECT_EQ(bus->stLines[1].i64Threshold, c.second / 2);
        EXPECT_EQ(bus->stLines[1].ucReserved, 0);
        // 3.3 V is the voltage the settings start with, so its store changes nothing. Each later
        // value differs from the one stored before it.
        EXPECT_EQ(bus->fGeneralChanged, c.first == 3.3 ? 0 : 1);
    }

    // A stored channel the instrument lacks: the red entry, and Next held back.
    bus->stLines[1].sSource = 5;
    EVSMBUS_General other(bus.get(), 4, 0);
    // The spy is attached before the load because the error count it waits for is sent during that
    // load.
    QSignalSpy valid(&other, &VirtualGeneralSettings_EV::sig_Valid);
    other.LoadFromStruct(bus.get());
    auto *sda = child<QComboBox>(other, "cbSDA");
    EXPECT_EQ(sda->currentText(), "(Invalid) DSO Channel 6");
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    sda->setCurrentIndex(3);
    // Picking an existing channel brings the count back from 1 to 0.
    EXPECT_EQ(valid.last().at(0).toInt(), 0);

    // One channel: SDA has none, and that is no error of the page.
    auto one = smbusDefaults();
    EVSMBUS_General single(one.get(), 1, 0);
    QSignalSpy singleValid(&single, &VirtualGeneralSettings_EV::sig_Valid);
    // Index -1 is an empty selection, and the store passes it on as source -1.
    EXPECT_EQ(child<QComboBox>(single, "cbSDA")->currentIndex(), -1);
    single.StoreToStruct(one.get());
    EXPECT_EQ(one->stLines[1].sSource, -1);
    child<QComboBox>(single, "cbSCL")->setCurrentIndex(0);
    // Qt sends no currentIndexChanged when the index is set to the value it already has, so the
    // signal is sent by hand to make the page count its errors again.
    emit child<QComboBox>(single, "cbSCL")->currentIndexChanged(0);
    ASSERT_FALSE(singleValid.isEmpty());
    EXPECT_EQ(singleValid.last().at(0).toInt(), 0);
}

// The option byte is followed through load, clicks, store and defaults. Bit 0 is set at the start
// and has to come through each store.
TEST(EVSMBUSDecode, OptionsAsTheyStore)
{
    auto bus = smbusDefaults();
    // Code 7 has no entry of its own in the list: the page shows index 0 for it.
    bus->pDecode->protocolFlags = 0x01 | uint8_t(7u << kSpdShift);
    EVSMBUS_Decode page(bus.get());
    page.LoadFromStruct(bus.get());
    grabPage(page, "smbus_decode", QSize(643, 358));
    EXPECT_TRUE(child<QWidget>(page, "wdOverwrite")->isHidden());
    EXPECT_TRUE(child<QCheckBox>(page, "ckClockStretch")->isHidden());
    EXPECT_EQ(child<QComboBox>(page, "cbSPD")->currentIndex(), 0);
    EXPECT_TRUE(child<QRadioButton>(page, "ra7bitMode")->isChecked());

    // The address mode alone is no change.
    bus->fGeneralChanged = 0;
    // This click is never stored, so the load below reads address mode 0 again and returns the
    // page to 7-bit. Only the second click reaches the settings.
    clickButton(child<QRadioButton>(page, "ra8bitMode"));
    // Takes the code 7 out before the load, so that the address mode is the only thing that
    // differs at the store.
    bus->pDecode->protocolFlags = 0x01;
    page.LoadFromStruct(bus.get());
    clickButton(child<QRadioButton>(page, "ra8bitMode"));
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pDecode->addressMode, 1);
    EXPECT_EQ(bus->fGeneralChanged, 0);

    clickButton(child<QCheckBox>(page, "ckPEC"));
    clickButton(child<QCheckBox>(page, "ckSPD"));
    child<QComboBox>(page, "cbSPD")->setCurrentIndex(1);
    page.StoreToStruct(bus.get());
    // The shift binds tighter than the bitwise or, so this is bit 0, the two ticked options and
    // list index 1 moved to its place.
    EXPECT_EQ(bus->pDecode->protocolFlags, 0x01 | kPEC | kSPD | 1u << kSpdShift);
    EXPECT_EQ(bus->fGeneralChanged, 1);
    // With the flag cleared and nothing edited, a second store must not raise it: a change is
    // measured against what the settings hold now.
    bus->fGeneralChanged = 0;
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->fGeneralChanged, 0);

    page.SetDefaults();
    page.StoreToStruct(bus.get());
    // Defaults clear the options and the list code but not bit 0.
    EXPECT_EQ(bus->pDecode->protocolFlags, 0x01);
    EXPECT_EQ(bus->pDecode->addressMode, 0);
}

// The same page is loaded twice, first with channels 0 and 1, then with SDA on channel 5. This
// shows that a later load can bring back a notice and change a caption that an earlier load had
// settled.
TEST(EVSMBUSTrigger, NoticeForChannelsBeyondTheMainDevice)
{
    auto bus = smbusDefaults();
    EVSMBUS_Trigger page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QLabel>(page, "lbTriggerOff")->isHidden());
    EXPECT_TRUE(page.isEnabled());
    EXPECT_EQ(child<QLabel>(page, "lbAddress")->text(), "7-bit Address");
    bus->stLines[1].sSource = 5;
    bus->pDecode->addressMode = 1;
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(child<QLabel>(page, "lbTriggerOff")->isHidden());
    EXPECT_FALSE(page.isEnabled());
    EXPECT_EQ(child<QLabel>(page, "lbAddress")->text(), "8-bit Address(Include R/W)");
}

// Each row builds settings from a speed mode, a version and a voltage and compares the texts the
// page shows with the expected ones, where X stands for no limit.
TEST(EVSMBUSLimitPage, RowsBySpeedVersionAndVoltage)
{
    struct Case
    {
        uint8_t speed, version;
        uint64_t voltage;
        const char *fMin, *fMax, *tLowMin, *tHdDatMin, *tRclMin, *tRclMax, *vLowMin, *vLowMax, *vHighMin, *vHighMax;
    };
    // Version 0 differs from version 3 in the data hold minimum, 300 ns instead of 0 ns, and in
    // the high level minimum, 2.1 V instead of 1.35 V. Mode 3 gives the same texts as mode 2. The
    // customized row depends on the voltage: 0.99 V and 2.31 V are 0.3 and 0.7 times 3.3 V, and
    // 3.8 V lies 0.5 V above it. A voltage of 0 is shown as 3.3 V.
    const Case cases[] = {
        {0, 3, 3300000, "10 kHz", "100 kHz", "4.7 us", "0 ns", "X", "1 us", "X", "0.8 V", "1.35 V", "3.3 V"},
        {0, 0, 3300000, "10 kHz", "100 kHz", "4.7 us", "300 ns", "X", "1 us", "X", "0.8 V", "2.1 V", "3.3 V"},
        {2, 1, 5000000, "10 kHz", "1000 kHz", "0.5 us", "0 ns", "X", "120 ns", "X", "0.8 V", "1.35 V", "5 V"},
        {3, 1, 5000000, "10 kHz", "1000 kHz", "0.5 us", "0 ns", "X", "120 ns", "X", "0.8 V", "1.35 V", "5 V"},
        {4, 3, 3300000, "0 kHz", "400 kHz", "1.3 us", "X", "20 ns", "300 ns", "-0.5 V", "0.99 V", "2.31 V", "3.8 V"},
        {1, 3, 0, "10 kHz", "400 kHz", "1.3 us", "0 ns", "X", "300 ns", "X", "0.8 V", "1.35 V", "3.3 V"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.speed) << "/" << int(c.version) << "/" << c.voltage);
        auto bus = smbusDefaults();
        bus->pDecode->speedMode = c.speed;
        bus->pDecode->specVersion = c.version;
        bus->pDecode->workingVoltage = c.voltage;
        EVSMBUS_EVParam page(bus.get());
        page.LoadFromStruct(bus.get());
        // Only the first row's page is shown and grabbed. The other rows are checked without ever
        // being on screen.
        if (c.speed == 0 && c.version == 3) {
            page.resize(713, 900);
            page.show();
            for (const char *group : {"btnFreq", "btnTime", "btnVolt"})
                QTest::mouseClick(child<QPushButton>(page, group), Qt::LeftButton);
            grabPage(page, "smbus_limits", QSize(713, 900));
        }
        EVTable *f = page.limitTable(kFreq), *t = page.limitTable(kTime), *v = page.limitTable(kVolt);
        // The counts are fatal checks because the lines below address rows by number. The settings
        // hold 16 time rows and 4 voltage rows, of which the page lists the first 12 and 2.
        ASSERT_EQ(f->itemCount(), 1);
        ASSERT_EQ(t->itemCount(), 12);
        ASSERT_EQ(v->itemCount(), 2);
        EXPECT_EQ(minText(f, 0), c.fMin);
        EXPECT_EQ(maxText(f, 0), c.fMax);
        EXPECT_EQ(minText(t, 5), c.tLowMin);
        EXPECT_EQ(minText(t, 2), c.tHdDatMin);
        EXPECT_EQ(minText(t, 7), c.tRclMin);
        EXPECT_EQ(maxText(t, 7), c.tRclMax);
        EXPECT_EQ(minText(v, 0), c.vLowMin);
        EXPECT_EQ(maxText(v, 0), c.vLowMax);
        EXPECT_EQ(minText(v, 1), c.vHighMin);
        EXPECT_EQ(maxText(v, 1), c.vHighMax);
        for (EVTable *table : {f, t, v})
            for (int r = 0; r < table->itemCount(); ++r)
                EXPECT_TRUE(table->isItemEnabled(r)) << r;
        EXPECT_EQ(page.errorSum(), 0);
        EXPECT_FALSE(page.overwritePromptShown());
    }
}

// The steps build on each other: an edited limit is stored, then the prompt is answered with
// Overwrite, then with Cancel, and the 900 ns stored at the start tells at each point whether the
// stored limits or the defaults are shown.
TEST(EVSMBUSLimitPage, StoreLoadedLimitsAndThePrompt)
{
    auto bus = smbusDefaults();
    EVSMBUS_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    page.customBox()->setChecked(true);
    // setChecked does not send clicked, so the slot is called directly to do what a user's click
    // would.
    page.on_ckCustomEnable_clicked(true);
    page.limitTable(kTime)->setMaximumText(rowOf(page.limitTable(kTime), 7), QStringLiteral("900 ns"));
    page.StoreToStruct(bus.get());
    const EV_SMBUS_LIMITS &l = *bus->pLimits;
    EXPECT_EQ(l.customLimits, 1);
    // Limits are stored in picoseconds: 900 ns becomes 900000.
    EXPECT_EQ(l.timeLimit[7][1], 900000);
    // One bit for each listed row, twelve here and two for the voltages.
    EXPECT_EQ(l.timeEnabled, 0x0FFF);
    EXPECT_EQ(l.voltEnabled, 0x03);
    // What the tables do not list is stored untested, without limits and 0.
    for (int r = 12; r < 16; ++r) {
        EXPECT_EQ((l.timeMinUnlimited >> r) & (l.timeMaxUnlimited >> r) & 1, 1) << r;
        EXPECT_EQ(l.timeLimit[r][0] | l.timeLimit[r][1], 0) << r;
    }
    for (int r = 2; r < 4; ++r) {
        EXPECT_EQ((l.voltMinUnlimited >> r) & (l.voltMaxUnlimited >> r) & 1, 1) << r;
        EXPECT_EQ(l.voltLimit[r][0] | l.voltLimit[r][1], 0) << r;
    }

    // Loaded settings changed on the General page: the prompt, back on every load until the
    // General page clears the flag; Overwrite shows the defaults and leaves it set.
    bus->fSettingsDefault = 0;
    bus->fGeneralChanged = 1;
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwritePromptShown());
    EXPECT_EQ(maxText(page.limitTable(kTime), 7), "900 ns");
    EXPECT_TRUE(page.customBox()->isChecked());
    QTest::mouseClick(child<QPushButton>(page, "btnOverwrite"), Qt::LeftButton);
    EXPECT_FALSE(page.overwritePromptShown());
    EXPECT_EQ(maxText(page.limitTable(kTime), 7), "1 us");
    EXPECT_EQ(bus->fGeneralChanged, 1);
    EXPECT_TRUE(page.customBox()->isChecked());
    // Overwrite changed only what is shown, so this load brings the 900 ns back from the settings,
    // and the Cancel below finds it there.
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwritePromptShown());

    // Cancel keeps the shown limits and ends the question, as on the other buses' pages.
    QTest::mouseClick(child<QPushButton>(page, "btnCancel"), Qt::LeftButton);
    EXPECT_FALSE(page.overwritePromptShown());
    EXPECT_EQ(bus->fGeneralChanged, 0);
    EXPECT_EQ(maxText(page.limitTable(kTime), 7), "900 ns");
    bus->fGeneralChanged = 1;
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwritePromptShown());

    // Defaults rewrite the texts only.
    page.limitTable(kTime)->setItemEnabled(0, false);
    page.SetDefaults();
    EXPECT_EQ(maxText(page.limitTable(kTime), 7), "1 us");
    EXPECT_FALSE(page.limitTable(kTime)->isItemEnabled(0));
    EXPECT_TRUE(page.overwritePromptShown());

    // An edit the tables cannot read is counted.
    QSignalSpy valid(&page, &VirtualEVSettings_EV::sig_Valid);
    page.limitTable(kVolt)->rowItems(0)->maximumEdit()->setText(QStringLiteral("abc"));
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
}
