// The I2C wizard pages under QTest on the offscreen platform: what each control writes into the
// I2C settings data, what a load shows, and the limits the Validation page derives and keeps.
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/EvLimitFormat.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Decode.h"
#include "apps/scopeapp/ev/i2c/EVI2C_EVParam.h"
#include "apps/scopeapp/ev/i2c/EVI2C_General.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Trigger.h"
#include "apps/scopeapp/ev/tests/EvPagesTestKit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QCheckBox>

#include <cstring>
#include <memory>

using namespace i2cev;

namespace {

using evpagetest::child;

// Gives each caller a fresh record filled with the same values, so a change made by one test
// cannot reach another. The pages get only the raw pointer, so the tests declare the record before
// the page and it is destroyed after it.
std::unique_ptr<EVI2C_Struct> defaults()
{
    return evpagetest::defaultBus<EVI2C_Struct>(1200, 500000000, 3, 7, -40);
}

void savePicture(QWidget &page, const char *name)
{
    evpagetest::grabAtLeast(page, name, QSize(730, 500));
}

} // namespace

// Sources are stored from 0, so a stored 5 shows as channel 6. On a page built for 4 channels that
// source has no entry of its own, and one extra red entry at index 4 stands for it and counts as
// one error.
TEST(EVI2CGeneral, SourceBeyondTheChannelsGetsOneInvalidEntry)
{
    auto bus = defaults();
    EVI2C_General page(bus.get(), 4, 0);
    QSignalSpy valid(&page, &VirtualGeneralSettings_EV::sig_Valid);
    bus->lines[0].sSource = 5;
    // The second load meets a combo box that already has the extra entry. The count must still be
    // 5, so a load may not append another one.
    for (int load = 0; load < 2; ++load) {
        page.LoadFromStruct(bus.get());
        auto *scl = child<QComboBox>(page, "cbSCL");
        ASSERT_EQ(scl->count(), 5) << "load " << load;
        EXPECT_EQ(scl->itemText(4), "(Invalid) DSO Channel 6");
        EXPECT_EQ(scl->currentIndex(), 4);
        EXPECT_EQ(scl->itemData(4, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        ASSERT_FALSE(valid.isEmpty());
        EXPECT_EQ(valid.last().at(0).toInt(), 1);
    }
    // A source the instrument has clears the count.
    child<QComboBox>(page, "cbSCL")->setCurrentIndex(2);
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->lines[0].sSource, 2);
    EXPECT_EQ(bus->listSourceChannels, (QList<int32_t>{2, 1}));
}

// The check accepts codes up to 3 and also -1, and one bad line fails the whole set. Two lines on
// the same channel are allowed.
TEST(EVI2CGeneral, ValidCodesTakesTheFirstFourChannelsOnly)
{
    struct Case
    {
        std::vector<int16_t> sources;
        bool valid;
    };
    // The pairs sit on the edges: 3 is the last good channel and 4 the first bad one. In {-1, 7}
    // the -1 passes, as the first case shows, so it is the 7 that gives false.
    const Case cases[] = {{{0, 3, -1}, true}, {{0, 4}, false}, {{3, 3}, true}, {{-1, 7}, false}};
    for (const Case &c : cases) {
        std::vector<EV_SETTINGS_LINE> lines(c.sources.size());
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i].sSource = c.sources[i];
        EXPECT_EQ(VirtualTriggerSettings_EV::validCodes(lines.data(), int(lines.size())), c.valid);
    }
}

// Runs one page through several stores in a row. Each store is compared with what the previous one
// left in the record, so the order of the steps decides which change flag is expected.
TEST(EVI2CGeneral, SpeedVoltageAndChangeFlags)
{
    auto bus = defaults();
    bus->fSettingsDefault = 0;
    EVI2C_General page(bus.get(), 4, 0);
    page.show();
    page.LoadFromStruct(bus.get());
    auto *custom = child<QRadioButton>(page, "raCustom");
    // The click goes near the left edge, onto the round indicator. A radio button reacts only on
    // its indicator and text, so a click at the centre of a wide widget could miss.
    QTest::mouseClick(custom, Qt::LeftButton, {}, QPoint(4, custom->height() / 2));
    ASSERT_TRUE(custom->isChecked());
    EXPECT_TRUE(child<QSpinBox>(page, "spCustomSpeed")->isEnabled());
    child<QSpinBox>(page, "spCustomSpeed")->setValue(100);
    child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(3.3);
    page.StoreToStruct(bus.get());
    // This raw pointer is read again after later stores, so the test relies on the page writing
    // into the same array and not replacing it.
    const uint8_t *b = bus->busParams.get();
    EXPECT_EQ(b[kSpeedMode], 5);
    // The spin box counts in kHz and the record in Hz, so 100 becomes 100000. The clock period is
    // in picoseconds: 10^12 / 100000 = 10000000.
    EXPECT_EQ(get<uint64_t>(b, kBusSpeed), 100000u);
    EXPECT_EQ(get<uint64_t>(b, kSampleRate), 250000000u);
    EXPECT_EQ(bus->general.i64ClockPeriod, 10000000u);
    // The voltage is kept in microvolts, so 3.3 V is 3300000. Both line thresholds follow it at
    // half, 1650000.
    EXPECT_EQ(get<uint64_t>(b, kWorkingVoltage), 3300000u);
    EXPECT_EQ(bus->lines[0].i64Threshold, 1650000);
    EXPECT_EQ(bus->lines[1].i64Threshold, 1650000);
    EXPECT_EQ(bus->general.iTriggerPosition, -40);

    // Only the frame filter changed: no general change; the voltage: a change.
    child<QComboBox>(page, "cbFrameFilter")->setCurrentIndex(2);
    // The voltage and speed are the same as at the last store, so only the filter differs and the
    // general flag must come out 0.
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->fGeneralChanged, 0);
    EXPECT_EQ(b[kFrameFilter], 2);
    // Read Only: the trigger's read/write bit compared and set.
    EXPECT_EQ(bus->triggerParams[kAddressValue] & 1, 1);
    // Bit 0 of the address byte is the read/write bit. The mask bit has to be set too, since a
    // value bit without its mask bit is not compared.
    EXPECT_EQ(bus->triggerParams[kAddressMask] & 1, 1);
    child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(5.0);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->fGeneralChanged, 1);

    // A stored customised speed loads into the spin box.
    put<uint64_t>(bus->busParams.get(), kBusSpeed, 2500000);
    // 2500000 Hz loads as 2500 kHz. The speed mode in the record is still the custom one from the
    // earlier store, so the value belongs to the spin box.
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QSpinBox>(page, "spCustomSpeed")->value(), 2500);

    // Defaults while High Speed is shown: Standard, the high-speed group disabled.
    QTest::mouseClick(child<QRadioButton>(page, "raHSMode"), Qt::LeftButton, {}, QPoint(4, 8));
    // The group is confirmed to be enabled first, so that the check after the defaults proves it
    // was switched off and was not simply off from the start.
    EXPECT_TRUE(child<QWidget>(page, "gbHSResv")->isEnabled());
    page.on_DefaultClicked();
    EXPECT_TRUE(child<QRadioButton>(page, "raStandardMode")->isChecked());
    EXPECT_FALSE(child<QWidget>(page, "gbHSResv")->isEnabled());
    savePicture(page, "i2c_general");
}

// A pattern becomes two bytes: value has the 1 digits, mask has a 1 for every digit that is
// compared. An X leaves both bits 0.
TEST(EVI2CGeneral, StartPatternTexts)
{
    struct Case
    {
        const char *text;
        uint8_t value, mask;
    };
    // "00001XXX" gives value 00001000 = 8 and mask 11111000 = 248. A text shorter than eight
    // digits is right aligned, so a lone "1" lands in bit 0.
    const Case cases[] = {{"00001XXX", 8, 248}, {"1XXXXXX0", 0x80, 0x81}, {"11111111", 0xFF, 0xFF}, {"1", 1, 1}};
    for (const Case &c : cases) {
        uint8_t v = 0, m = 0;
        EVI2C_General::parsePattern(QLatin1String(c.text), v, m);
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(m, c.mask) << c.text;
    }
    EXPECT_EQ(EVI2C_General::patternText(8, 248), "00001XXX");
}

// Checks how an address text and the read/write choice are packed into the value and mask bytes
// for 7-bit and 10-bit addressing.
TEST(EVI2CTrigger, AddressAndDataPatternsStoreTheirBytes)
{
    struct Case
    {
        uint8_t addressMode;
        const char *address;
        int wr; // 0 "---", 1 Read, 2 Write
        uint8_t value0, value1, mask0, mask1;
    };
    // 50h shifted left by one is A0h, and Read sets bit 0 to give A1h; with "---" only mask bit 0
    // drops, to FEh. In 10-bit mode the first byte is 11110, the two top address bits and
    // read/write, so 3FFh with Write gives F6h and FFh. With XXXh the fixed 11110 is still
    // compared, hence mask F8h.
    const Case cases[] = {
        {0, "50h", 1, 0xA1, 0x00, 0xFF, 0x00},
        {0, "50h", 0, 0xA0, 0x00, 0xFE, 0x00},
        {2, "3FFh", 2, 0xF6, 0xFF, 0xFF, 0xFF},
        {2, "XXXh", 0, 0xF0, 0x00, 0xF8, 0x00},
    };
    for (const Case &c : cases) {
        auto bus = defaults();
        bus->fSettingsDefault = 0;
        // The mode has to be in the record before the page loads, because the trigger page has no
        // control for it and reads the address text according to it.
        bus->busParams[kAddressMode] = c.addressMode;
        EVI2C_Trigger page(bus.get());
        page.LoadFromStruct(bus.get());
        child<QLineEdit>(page, "edAddress")->setText(QLatin1String(c.address));
        child<QComboBox>(page, "cbWR")->setCurrentIndex(c.wr);
        page.StoreToStruct(bus.get());
        const uint8_t *t = bus->triggerParams.get();
        EXPECT_EQ(t[kAddressValue], c.value0) << c.address;
        EXPECT_EQ(t[kAddressValue + 1], c.value1) << c.address;
        EXPECT_EQ(t[kAddressMask], c.mask0) << c.address;
        EXPECT_EQ(t[kAddressMask + 1], c.mask1) << c.address;
        EXPECT_EQ(t[kAddressBytes], c.addressMode == 2 ? 2 : 1);
        EXPECT_EQ(page.errorTotal(), 0) << c.address;
        // Loading the stored bytes shows the address again.
        page.LoadFromStruct(bus.get());
        // Only the fully specified 10-bit address is compared as text, which shows that the two
        // stored bytes join up again into one 10-bit number.
        if (c.addressMode == 2 && c.wr == 2) {
            EXPECT_EQ(child<QLineEdit>(page, "edAddress")->text(), "3FFh");
        }
    }
}

// Follows one page through edits, a target change and unusable channels. Each part starts from the
// state the part before it left, so the steps cannot be reordered freely.
TEST(EVI2CTrigger, AcknowledgesOffsetAndUnusableChannels)
{
    auto bus = defaults();
    EVI2C_Trigger page(bus.get());
    QSignalSpy valid(&page, &EVI2C_Trigger::sig_Valid);
    // The page must be shown, because isVisible() is false for a child of a hidden window and the
    // warning label checks would then mean nothing.
    page.show();
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QLineEdit>(page, "edAddress")->text(), "XXh");
    EXPECT_FALSE(child<QLabel>(page, "lbTriggerOff")->isVisible());
    child<QComboBox>(page, "cbDataACK_1")->setCurrentIndex(2);
    child<QComboBox>(page, "cbDataACK_4")->setCurrentIndex(1);
    QTest::mouseClick(child<QRadioButton>(page, "raFixedOfs"), Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_TRUE(child<QSpinBox>(page, "spOfs")->isEnabled());
    child<QSpinBox>(page, "spOfs")->setValue(3);
    page.StoreToStruct(bus.get());
    const uint8_t *t = bus->triggerParams.get();
    // The two boxes that were set claim bits 0 and 3 in both care masks, 0x09. Only bit 3 is set
    // in the values, so one byte is compared as acknowledged and the other as not, while the two
    // untouched boxes stay out of the comparison.
    EXPECT_EQ(t[kDataByteNack], 0x08);
    EXPECT_EQ(t[kDataByteAckCare], 0x09);
    EXPECT_EQ(t[kDataAckValue], 0x08);
    EXPECT_EQ(t[kDataAckCare], 0x09);
    EXPECT_EQ(t[kOffsetByte], 3);
    // Bit 0 marks the fixed offset, set by the click above. Bits 1 and 2 are already set in the
    // defaults, so the three together give 7.
    EXPECT_EQ(t[kFlags] & 0x07, 0x07);
    savePicture(page, "i2c_trigger");

    // An invalid pattern is counted; mending it clears the count.
    child<QLineEdit>(page, "edValue_2")->setText("1G3h");
    // G is not a hex digit, so this one field counts as one error. The last signal is read each
    // time because the edits may send several.
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    child<QLineEdit>(page, "edValue_2")->setText("13h");
    EXPECT_EQ(valid.last().at(0).toInt(), 0);

    // Single target: the address follows it on every load.
    bus->busParams[kAnalysisTarget] = 3;
    // 0x2A is a 7-bit address here, shown in lower case with the h suffix. It replaces the address
    // text the page showed before.
    bus->busParams[kTargetAddress] = 0x2A;
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QLineEdit>(page, "edAddress")->text(), "2ah");

    // A line on channel 6: the warning, the trigger controls off.
    bus->lines[1].sSource = 5;
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QLabel>(page, "lbTriggerOff")->isVisible());
    EXPECT_FALSE(child<QWidget>(page, "gbTriggerSettings")->isEnabled());
    // Not defaults: the whole page is off; back on the first four channels it is usable again.
    bus->fSettingsDefault = 0;
    // The same bad channel has a stronger effect once the settings are no longer the defaults: now
    // the page itself is disabled and not just the trigger group.
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(page.isEnabled());
    bus->lines[1].sSource = 1;
    // Both the source and the default flag are put back before the load, and the load has to undo
    // the page-wide and the group-wide disabling as well as the warning.
    bus->fSettingsDefault = 1;
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.isEnabled());
    EXPECT_TRUE(child<QWidget>(page, "gbTriggerSettings")->isEnabled());
    EXPECT_FALSE(child<QLabel>(page, "lbTriggerOff")->isVisible());
}

// Each mode byte must check its own button and be written back. The unknown value 7 falls back to
// 7-bit, and the store then replaces it with 0.
TEST(EVI2CDecode, AddressModes)
{
    struct Case
    {
        uint8_t stored;
        const char *checked;
        uint8_t written;
    };
    const Case cases[] = {{0, "ra7bitMode", 0}, {1, "ra8bitMode", 1}, {2, "ra10bitMode", 2}, {7, "ra7bitMode", 0}};
    for (const Case &c : cases) {
        auto bus = defaults();
        EVI2C_Decode page(bus.get());
        // Starts from the 10-bit button so that the load has to move the selection. Without this
        // the 7-bit cases could pass on the page's initial state alone.
        child<QRadioButton>(page, "ra10bitMode")->setChecked(true);
        bus->busParams[kAddressMode] = c.stored;
        page.LoadFromStruct(bus.get());
        EXPECT_TRUE(child<QRadioButton>(page, c.checked)->isChecked()) << int(c.stored);
        // This page is not shown, so isVisible() would be false for every child. isVisibleTo()
        // tells whether the check box itself is hidden within the page.
        EXPECT_FALSE(child<QWidget>(page, "ckClockStretch")->isVisibleTo(&page));
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->busParams[kAddressMode], c.written);
    }
    auto bus = defaults();
    EVI2C_Decode page(bus.get());
    page.LoadFromStruct(bus.get());
    savePicture(page, "i2c_decode");
}

namespace {

// One expected row of the Validation page: voltage is in microvolts, and row is the row's fixed
// source number, which can differ from its position in the table when rows are hidden.
struct LimitCase
{
    uint8_t mode;
    int64_t voltage;
    uint8_t cbValue;
    int table; // 0 frequency, 1 time, 2 voltage
    int row;
    const char *minimum;
    const char *maximum;
};

} // namespace

// Checks limits computed from speed mode, working voltage and bus capacitance. An "X" stands for a
// side without a limit.
TEST(EVI2CEVParam, DerivedDefaultTexts)
{
    // At 3.3 V the low level ends at 0.3 x 3.3 = 0.99 V and the high level runs from 0.7 x 3.3 =
    // 2.31 V to 3.3 + 0.5 = 3.8 V. A voltage of 0 or below gives the same texts as 3.3 V. Minimum
    // fall times scale as 20 ns x K / 5.5: 12 ns at 3.3 V and 6.55 ns at 1.8 V.
    const LimitCase cases[] = {
        {0, 3300000, 0, 2, 0, "-0.5 V", "0.99 V"},
        {0, 3300000, 0, 2, 1, "2.31 V", "3.8 V"},
        {0, 0, 0, 2, 0, "-0.5 V", "0.99 V"},
        {0, -5, 0, 2, 3, "2.31 V", "3.8 V"},
        {0, 0, 0, 2, 12, "0 V", "0.4 V"},
        {1, 2000000, 0, 2, 12, "0 V", "0.4 V"}, // K <= 2: 0.2 K
        {0, 2000000, 0, 2, 14, "X", "X"},
        {4, 2000000, 0, 2, 12, "X", "X"},
        {1, 3300000, 0, 1, 8, "12 ns", "300 ns"},
        {1, 3300000, 0, 1, 10, "12 ns", "300 ns"},
        {2, 1800000, 0, 1, 8, "6.55 ns", "120 ns"},
        {3, 3300000, 1, 0, 0, "0 MHz", "1.7 MHz"},
        {3, 3300000, 1, 1, 5, "320 ns", "X"},
        {3, 3300000, 1, 1, 2, "0 ns", "150 ns"},
        {3, 3300000, 0, 0, 0, "0 MHz", "3.4 MHz"},
        {3, 3300000, 0, 1, 5, "160 ns", "X"},
        {3, 3300000, 7, 0, 0, "0 MHz", "1.7 MHz"}, // another capacitance choice: the 400 pF column
    };
    for (const LimitCase &c : cases) {
        auto bus = defaults();
        uint8_t *b = bus->busParams.get();
        b[kSpeedMode] = c.mode;
        put<int64_t>(b, kWorkingVoltage, c.voltage);
        b[kCbValue] = c.cbValue;
        EVI2C_EVParam page(bus.get());
        page.LoadFromStruct(bus.get());
        EVTable *table = page.groupTable(c.table);
        // Hidden rows move the later ones up, so the position is looked up by source number. The
        // assert stops a missing row from being used as index -1.
        const int t = table->sourceRows().indexOf(uint16_t(c.row));
        ASSERT_GE(t, 0) << int(c.mode) << " " << c.row;
        EXPECT_EQ(table->rowItems(t)->minimumEdit()->text(), c.minimum) << int(c.mode) << " row " << c.row;
        EXPECT_EQ(table->rowItems(t)->maximumEdit()->text(), c.maximum) << int(c.mode) << " row " << c.row;
    }
}

// The analysis target decides which rows exist: 1 drops voltage row 0, while 2 and 3 drop voltage
// row 12 and add timing row 16, whose name carries the target.
TEST(EVI2CEVParam, TargetsNameAndHideRows)
{
    struct Case
    {
        uint8_t target;
        bool timing16, volt0, volt12;
        const char *symbol;
    };
    const Case cases[] = {{0, false, true, true, nullptr},
                          {1, false, false, true, nullptr},
                          {2, true, true, false, "t<sub>HD,DAT(Targets)</sub>"},
                          {3, true, true, false, "t<sub>HD,DAT(0x5A)</sub>"}};
    for (const Case &c : cases) {
        auto bus = defaults();
        bus->busParams[kAnalysisTarget] = c.target;
        bus->busParams[kTargetAddress] = 0x5A;
        EVI2C_EVParam page(bus.get());
        page.LoadFromStruct(bus.get());
        EXPECT_EQ(page.groupTable(1)->sourceRows().contains(16), c.timing16) << int(c.target);
        EXPECT_EQ(page.groupTable(2)->sourceRows().contains(0), c.volt0) << int(c.target);
        EXPECT_EQ(page.groupTable(2)->sourceRows().contains(12), c.volt12) << int(c.target);
        if (c.symbol) {
            // The row list is indexed directly with 16, so it is read only for the targets that
            // have a name to expect.
            const QList<EV_PARAM_SPEC> rows = page.timingRows(0);
            EXPECT_EQ(rows[16].strSymbol, c.symbol);
            if (c.target == 3) {
                EXPECT_EQ(rows[16].strDescription, "Data hold time(0x5A)");
            }
        }
    }
}

// A store must not push limits through their rounded display text. It writes back the exact
// numbers for rows nobody edited and clears rows that are hidden.
TEST(EVI2CEVParam, StoreKeepsUneditedLimitsAndClearsHiddenOnes)
{
    auto bus = defaults();
    uint8_t *l = bus->limits.get();
    // A limit the page shows rounded, and a hidden row holding old values.
    putPair(l, kTime, 5, 4712345, 0);
    putPair(l, kVolt, 0, 123, 456); // hidden for "controller only"
    bus->busParams[kAnalysisTarget] = 1;
    bus->fSettingsDefault = 0;
    // A copy from before the page exists, because the store changes the block in place and the old
    // values are needed for the comparison.
    std::unique_ptr<uint8_t[]> before(new uint8_t[EVI2C_Struct::kLimitSize]);
    std::memcpy(before.get(), l, EVI2C_Struct::kLimitSize);

    EVI2C_EVParam page(bus.get());
    QSignalSpy valid(&page, &VirtualEVSettings_EV::sig_Valid);
    page.LoadFromStruct(bus.get());
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
    page.StoreToStruct(bus.get());
    // Every shown limit is as stored, the hidden row 0/0 with both no-limit bits and no enable.
    for (int r = 0; r < 15; ++r) { // row 15 is not shown in Standard mode
        // Each row takes 16 bytes, the minimum first and the maximum 8 bytes later.
        EXPECT_EQ(bus->limitMin(1, r), get<int64_t>(before.get(), kTime + 16 * r)) << r;
        EXPECT_EQ(bus->limitMax(1, r), get<int64_t>(before.get(), kTime + 16 * r + 8)) << r;
    }
    EXPECT_EQ(bus->limitMin(1, 5), 4712345);
    EXPECT_EQ(bus->limitMin(2, 0), 0);
    EXPECT_EQ(bus->limitMax(2, 0), 0);
    EXPECT_EQ(l[kVoltNoMin] & 1, 1);
    EXPECT_EQ(l[kVoltNoMax] & 1, 1);
    EXPECT_EQ(l[kVoltEnabled] & 1, 0);
    EXPECT_EQ(bus->limitMax(1, 15), 0);
    EXPECT_EQ(get<uint16_t>(l, kTimeNoMax) >> 15 & 1, 1);
    // The mask 0x7FFF leaves out bit 15, the hidden row. The enable bits of the other fifteen rows
    // have to survive the store.
    EXPECT_EQ(get<uint16_t>(l, kTimeEnabled), get<uint16_t>(before.get(), kTimeEnabled) & 0x7FFF);

    // An edited limit is read from its text; an invalid one is counted while its row is checked.
    EVTable *time = page.groupTable(1);
    // Row 5 is addressed by its place in the table from here on, and that place stays valid
    // because the later steps hide no rows.
    const int t = time->sourceRows().indexOf(5);
    time->setMinimumText(t, "5 us");
    time->setMaximumText(t, "5 parsecs");
    // "5 us" parses and "5 parsecs" does not, so the count is 1. Unchecking the row takes its
    // error out of the count without changing the text.
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    time->setItemEnabled(t, false);
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
    time->setMaximumText(t, "X");
    time->setItemEnabled(t, true);
    page.StoreToStruct(bus.get());
    // Times are stored in picoseconds, so "5 us" is 5000000. The text was changed, so this time it
    // replaces the stored 4712345.
    EXPECT_EQ(bus->limitMin(1, 5), 5000000);

    // Default puts the standard's texts back into the shown rows.
    page.on_DefaultClicked();
    EXPECT_EQ(time->rowItems(t)->minimumEdit()->text(), "4.7 us");
}

// The bar asks whether changed general settings may overwrite the limits. It needs settings that
// are not the defaults and a set change flag, which is why both are prepared before the load.
TEST(EVI2CEVParam, OverwriteBarAndGroups)
{
    auto bus = defaults();
    bus->fSettingsDefault = 0;
    bus->fGeneralChanged = 1;
    EVI2C_EVParam page(bus.get());
    page.resize(713, 583);
    page.show();
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwriteBarShown());
    QTest::mouseClick(page.findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
    EXPECT_FALSE(page.overwriteBarShown());
    // Cancel also clears the flag in the record. If it only hid the bar, the next load would bring
    // it back.
    EXPECT_EQ(bus->fGeneralChanged, 0);
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(page.overwriteBarShown());

    EXPECT_FALSE(page.isGroupExpanded(1));
    QTest::mouseClick(page.findChild<QPushButton *>("btnTime"), Qt::LeftButton);
    EXPECT_TRUE(page.isGroupExpanded(1));
    EXPECT_TRUE(page.groupTable(1)->isVisible());
    // The tables and their select buttons follow the custom check box.
    EXPECT_FALSE(page.groupTable(0)->isEnabled());
    EXPECT_FALSE(page.findChild<QToolButton *>("bnSelectAllFreq")->isEnabled());
    QTest::mouseClick(page.findChild<QCheckBox *>("ckCustomEnable"), Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_TRUE(page.groupTable(0)->isEnabled());
    // Selecting all frequency rows also opens their group, which was still closed. The click works
    // only after the custom check box has enabled the button.
    QTest::mouseClick(page.findChild<QToolButton *>("bnSelectAllFreq"), Qt::LeftButton);
    EXPECT_TRUE(page.isGroupExpanded(0));
    QTest::mouseClick(page.findChild<QToolButton *>("bnDeselectAllTime"), Qt::LeftButton);
    for (int r = 0; r < page.groupTable(1)->itemCount(); ++r)
        EXPECT_FALSE(page.groupTable(1)->isItemEnabled(r));
    savePicture(page, "i2c_validation");
}
