// The MIPI I3C wizard pages and the legacy-device dialog under QTest on the offscreen platform:
// what each control writes into the I3C settings data, what a load shows, and the limits the
// Validation page derives and keeps.
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Decode.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Device.h"
#include "apps/scopeapp/ev/i3c/EVI3C_EVParam.h"
#include "apps/scopeapp/ev/i3c/EVI3C_General.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Trigger.h"
#include "apps/scopeapp/ev/tests/EvPagesTestKit.h"
#include "testing/ScriptedModalDialogs.h"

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
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <cstring>
#include <memory>

using namespace i3cev;

namespace {

using evpagetest::child;

// Each call returns a separate settings object that the caller owns, so a test can change its
// bytes freely. The pages keep working on the raw pointer, so the object must outlive the page
// built on it.
std::unique_ptr<EVI3C_Struct> defaults()
{
    return evpagetest::defaultBus<EVI3C_Struct>(1500, 500000000, 3, 7, -30);
}

void savePicture(QWidget &page, const char *name, QSize size = QSize(730, 500))
{
    evpagetest::grabAtLeast(page, name, size);
}

// A radio button reacts on its indicator and label, not across its whole width. Clicking four
// pixels from the left at half height hits the indicator even when a layout has stretched the
// button, where a click at the centre could miss.
void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

// The device count sits in the top byte of this word, and bit 19 is set while there are devices.
// The remaining bits do not belong to the list and must survive a store.
uint32_t deviceWord(const EVI3C_Struct &bus)
{
    return get<uint32_t>(bus.pBus.get(), kDeviceWord);
}

} // namespace

TEST(EVI3CDevice, AddressTextsAndButtons)
{
    struct Case
    {
        const char *typed; // null: leave the default
        const char *button;
        int result;
        int32_t address;
        uint8_t valid;
    };
    // The untouched default "03h" is stored as 3. "XXh" is accepted and stored as address 0 with
    // valid set, so address 0 alone does not mean that no device was configured. After Cancel the
    // typed 50h must not reach the config, which keeps its initial zeros.
    const Case cases[] = {{nullptr, "btnOK", QDialog::Accepted, 3, 1},
                          {"50h", "btnOK", QDialog::Accepted, 0x50, 1},
                          {"XXh", "btnOK", QDialog::Accepted, 0, 1},
                          {"50h", "btnCancel", QDialog::Rejected, 0, 0}};
    for (const Case &c : cases) {
        // A new config and dialog for each case, so that no result carries over from the case
        // before.
        I3CDeviceConfig config;
        EVI3C_Device dialog(&config);
        EXPECT_EQ(child<QComboBox>(dialog, "cbType")->currentText(), "I2C");
        EXPECT_EQ(child<QLineEdit>(dialog, "leStaticAddr")->text(), "03h");
        if (c.typed)
            child<QLineEdit>(dialog, "leStaticAddr")->setText(QLatin1String(c.typed));
        dialog.show();
        QTest::mouseClick(child<QPushButton>(dialog, c.button), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), c.result) << c.button;
        EXPECT_EQ(config.valid, c.valid);
        EXPECT_EQ(config.staticAddress, c.address) << (c.typed ? c.typed : "default");
        EXPECT_EQ(config.deviceType, 0);
    }
    // A stored address is shown; Default goes back to "03h" without closing.
    I3CDeviceConfig stored;
    // Both marks are set along with the address, as for a device configured earlier.
    stored.valid = 1;
    stored.addressValid = 1;
    stored.staticAddress = 0x50;
    EVI3C_Device dialog(&stored);
    EXPECT_EQ(child<QLineEdit>(dialog, "leStaticAddr")->text(), "50h");
    dialog.show();
    // Default changes the entry and leaves the dialog open; the config is written by OK, as the
    // cases above show.
    QTest::mouseClick(child<QPushButton>(dialog, "btnDefault"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(dialog, "leStaticAddr")->text(), "03h");
    EXPECT_TRUE(dialog.isVisible());
    savePicture(dialog, "i3c_device", QSize(353, 279));
}

// Adds devices through the real modal dialog until the page refuses more, then deletes one, stores
// the list and empties it.
TEST(EVI3CDecode, DeviceListThroughTheDialog)
{
    ScriptedModalDialogs modal;
    auto bus = defaults();
    EVI3C_Decode page(bus.get());
    page.show();
    page.LoadFromStruct(bus.get());
    auto *add = child<QPushButton>(page, "btnAddDevice");
    for (int i = 0; i < 8; ++i) {
        // The click on Add does not return until the modal dialog closes, so the action has to be
        // queued before the click. It captures i by value and enters 50h, 51h and so on up to 57h.
        modal.actOnNextDialog([i](QDialog &d) {
            d.findChild<QLineEdit *>("leStaticAddr")->setText(QStringLiteral("%1h").arg(0x50 + i, 0, 16));
            QTest::mouseClick(d.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
        });
        ASSERT_TRUE(add->isEnabled()) << i;
        QTest::mouseClick(add, Qt::LeftButton);
    }
    ASSERT_EQ(modal.shownDialogs().size(), 8);
    EXPECT_EQ(modal.shownDialogs().first().title, "Device Configuration");
    EXPECT_EQ(page.deviceModel()->rowCount(), 8);
    // The page stops at eight devices, although the bus block has room for kMaxDevices, fourteen.
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(page.deviceModel()->item(0, 1)->text(), "50h");
    EXPECT_EQ(page.deviceModel()->item(7, 0)->text(), "I2C");
    savePicture(page, "i3c_decode");
    // Deleting the current row enables Add again.
    auto *table = child<QTableView>(page, "tbList");
    // Delete works on the table's current row, which a program has to set itself. Row 2 is the
    // device at 52h.
    table->setCurrentIndex(page.deviceModel()->index(2, 0));
    QTest::mouseClick(child<QPushButton>(page, "btnDeleteDevice"), Qt::LeftButton);
    EXPECT_EQ(page.deviceCount(), 7);
    EXPECT_TRUE(add->isEnabled());
    page.StoreToStruct(bus.get());
    // The count in the top byte follows the rows left on the page, 8 - 1 = 7.
    EXPECT_EQ(deviceWord(*bus) >> 24, 7u);
    EXPECT_EQ(get<int32_t>(bus->pBus.get(), kDecoderTag), kDecoderTagValue);
    // The default button empties the list.
    page.on_DefaultClicked();
    EXPECT_EQ(page.deviceModel()->rowCount(), 0);
    EXPECT_TRUE(add->isEnabled());
}

// Loads a hand-made device list with marker bits in the fields the page does not manage, and
// checks that a store changes the managed bits alone.
TEST(EVI3CDecode, StoredEntriesKeepTheirOtherBits)
{
    auto bus = defaults();
    uint8_t *b = bus->pBus.get();
    // Count 3 in the top byte, bit 19 set, and 0x1234 as the marker in the low bits: 0x03081234 in
    // all.
    put<uint32_t>(b, kDeviceWord, 3u << 24 | 1u << 19 | 0x1234);
    // An entry takes 8 bytes, the flags first and the address word 4 bytes later. The address lies
    // in bits 16 to 23, so 0x50 with the marker 0x00AB gives 0x005000AB. Bits 31 and 0 are the
    // markers in the flags.
    for (int i = 0; i < 3; ++i) {
        put<uint32_t>(b, kDeviceEntries + 8 * i, 0x80000001u);
        put<uint32_t>(b, kDeviceEntries + 8 * i + 4, uint32_t(0x50 + i) << 16 | 0x00AB);
    }
    EVI3C_Decode page(bus.get());
    page.LoadFromStruct(bus.get());
    ASSERT_EQ(page.deviceModel()->rowCount(), 3);
    EXPECT_EQ(page.deviceModel()->item(0, 0)->text(), "I2C");
    EXPECT_EQ(page.deviceModel()->item(0, 1)->text(), "50h");
    // Editing the model item stands for typing in the table. Row 1 changes while rows 0 and 2 keep
    // their addresses.
    page.deviceModel()->item(1, 1)->setText("0Ah");
    page.StoreToStruct(bus.get());
    const uint32_t flags = get<uint32_t>(b, kDeviceEntries);
    // The store adds bits 16 and 17 to the entry's flags, and the markers in bits 31 and 0 stay.
    EXPECT_EQ(flags, 0x80000001u | 1u << 16 | 1u << 17);
    EXPECT_EQ(get<uint32_t>(b, kDeviceEntries + 4), 0x50u << 16 | 0x00AB);
    // The shift binds tighter than the mask, so this takes bits 16 to 23 of the second entry's
    // address word.
    EXPECT_EQ(get<uint32_t>(b, kDeviceEntries + 8 + 4) >> 16 & 0xFF, 0x0Au);
    // All three deleted: count 0, bit 19 clear, the other bits as they were.
    page.on_DefaultClicked();
    page.StoreToStruct(bus.get());
    EXPECT_EQ(deviceWord(*bus), 0x1234u);
}

// Follows the General page through a source the instrument lacks, the coupling between speed mode
// and bus type, and the units and change mark of a store.
TEST(EVI3CGeneral, SpeedBusAndChannels)
{
    auto bus = defaults();
    bus->fSettingsDefault = 0;
    EVI3C_General page(bus.get(), 4, 0);
    QSignalSpy valid(&page, &VirtualGeneralSettings_EV::sig_Valid);
    page.show();
    // Sources count from zero, so 5 is channel 6, which a page built for four channels cannot
    // offer. It is shown as an extra "(Invalid)" entry and counted as one error until a real
    // channel is picked.
    bus->lines[0].sSource = 5;
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QComboBox>(page, "cbSCL")->currentText(), "(Invalid) DSO Channel 6");
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    child<QComboBox>(page, "cbSCL")->setCurrentIndex(0);
    EXPECT_EQ(valid.last().at(0).toInt(), 0);

    click(child<QRadioButton>(page, "raMixedBus"));
    EXPECT_TRUE(child<QWidget>(page, "gbI2CMode")->isEnabled());
    // HDR-TSP forces the pure bus and disables both groups. Going back to SDR enables the bus
    // choice again but does not bring back the mixed bus chosen before.
    click(child<QRadioButton>(page, "raHDRTSP"));
    EXPECT_TRUE(child<QRadioButton>(page, "raPureBus")->isChecked());
    EXPECT_FALSE(child<QWidget>(page, "groupBox")->isEnabled());
    EXPECT_FALSE(child<QWidget>(page, "gbI2CMode")->isEnabled());
    click(child<QRadioButton>(page, "raSDR"));
    EXPECT_TRUE(child<QWidget>(page, "groupBox")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(page, "raPureBus")->isChecked());

    // The spin box keeps two decimals, so 1.234 becomes 1.23 V, stored as 1230000 microvolts. The
    // line threshold is half of that, 615000.
    child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(1.234);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(get<int64_t>(bus->pBus.get(), kWorkingVoltage), 1230000);
    EXPECT_EQ(bus->lines[1].i64Threshold, 615000);
    EXPECT_EQ(bus->fGeneralChanged, 1);
    // The period is in picoseconds: 80000 ps is one clock of 12.5 MHz.
    EXPECT_EQ(bus->general.i64ClockPeriod, 80000u);
    EXPECT_EQ(bus->general.iTriggerPosition, -30);

    // Only the customised speed changed: no general change.
    click(child<QRadioButton>(page, "raCustom"));
    // This store takes in the switch to the customised speed. The next one then differs by the
    // speed value alone, which is what must leave fGeneralChanged at 0.
    page.StoreToStruct(bus.get());
    child<QSpinBox>(page, "spCustomSpeed")->setValue(1000);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->fGeneralChanged, 0);
    // The box is in kHz and the record in Hz, so 1000 becomes 1000000.
    EXPECT_EQ(get<int64_t>(bus->pBus.get(), kBusClock), 1000000);
    // Default alters the controls and not the record, so the load that follows brings back the
    // stored speed of 1000.
    page.on_DefaultClicked();
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QSpinBox>(page, "spCustomSpeed")->value(), 1000);
    EXPECT_TRUE(child<QRadioButton>(page, "raCustom")->isChecked());
    savePicture(page, "i3c_general");
}

// Runs one page through the address pattern, a listed code, an unlisted code, an invalid address
// and a channel out of range. The steps build on each other: the unlisted code is checked against
// the choice made just before it.
TEST(EVI3CTrigger, AddressAndCommandCodes)
{
    auto bus = defaults();
    EVI3C_Trigger page(bus.get());
    QSignalSpy valid(&page, &EVI3C_Trigger::sig_Valid);
    page.show();
    uint8_t *t = bus->pTrigger.get();
    // Halved, these are 0x50 and 0x70: the top three address bits are compared and the low four
    // are free, which gives "5Xh". Storing it unchanged must return the same two bytes.
    t[kAddressValue] = 0xA0;
    t[kAddressMask] = 0xE0;
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QLineEdit>(page, "leTrigAddress")->text(), "5Xh");
    page.StoreToStruct(bus.get());
    EXPECT_EQ(t[kAddressValue], 0xA0);
    EXPECT_EQ(t[kAddressMask], 0xE0);

    // A command code: the broadcast address compared with its read/write bit.
    click(child<QRadioButton>(page, "raCCCCode"));
    auto *codes = child<QComboBox>(page, "cbCCCCode");
    // The 59 listed codes and "XXh, Any" in front of them.
    EXPECT_EQ(codes->count(), 60);
    // The text is looked up in full because DISEC appears twice, as 01h for broadcast and 81h for
    // direct.
    codes->setCurrentIndex(codes->findText("81h, DISEC (Direct)"));
    page.StoreToStruct(bus.get());
    // Bit 1 selects the CCC trigger and bit 0 is clear because a definite code is compared.
    EXPECT_EQ(t[kTriggerFlags] & 3, 2);
    EXPECT_EQ(t[kCccCode], 0x81);
    EXPECT_EQ(t[kAddressValue], 0xFC);
    EXPECT_EQ(t[kAddressMask], 0xFF);

    // A code not in the list keeps the shown choice.
    t[kCccCode] = 0x13;
    // 13h falls in the gap between 12h and 20h, so the lookup finds nothing and the list stays
    // where it was.
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(codes->currentText(), "81h, DISEC (Direct)");

    // An invalid address counts; choosing the CCC trigger resets it to "XXh".
    click(child<QRadioButton>(page, "raTrigAddress"));
    // 1FFh needs nine bits, more than the seven of the address.
    child<QLineEdit>(page, "leTrigAddress")->setText("1FFh");
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    click(child<QRadioButton>(page, "raCCCCode"));
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
    EXPECT_EQ(child<QLineEdit>(page, "leTrigAddress")->text(), "XXh");
    savePicture(page, "i3c_trigger", QSize(594, 200));

    // A line beyond the fourth channel: the warning, the page off.
    bus->lines[1].sSource = 4;
    // Source 4 is the fifth channel, counted from zero. The settings in the trigger block remain;
    // the page is merely disabled.
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QLabel>(page, "lbTriggerOff")->isVisible());
    EXPECT_FALSE(page.isEnabled());
}

namespace {

// One expected pair of limit texts. The first three fields are what the page derives its limits
// from, and group and row say where the result is shown.
struct I3CLimitCase
{
    uint8_t mode;
    int64_t voltage;
    uint8_t flags; // bit 0 mixed, bit 1 Fast Mode Plus
    int group;
    int row;       // position in the whole table (timing rows 0..51)
    const char *minimum;
    const char *maximum;
};

// Returns the text shown for one limit. The row number is first made relative to its group and
// then looked up among the rows the table shows, since hidden rows shift the positions. A hidden
// row sets found to false and returns an empty text; found must not be null.
QString shownText(EVI3C_EVParam &page, int group, int row, bool maximum, bool *found)
{
    EVTable *table = page.groupTable(group);
    const int t = table->sourceRows().indexOf(uint16_t(row - EVI3C_EVParam::firstTimingRow(group)));
    *found = t >= 0;
    if (t < 0)
        return {};
    return maximum ? table->rowItems(t)->maximumEdit()->text() : table->rowItems(t)->minimumEdit()->text();
}

} // namespace

TEST(EVI3CEVParam, DerivedDefaultTexts)
{
    using G = EVI3C_EVParam;
    // At 1.8 V the voltage limits are -10, 30, 70 and 110 percent: -0.18, 0.54, 1.26 and 1.98 V.
    // The minimum of 6.55 ns is 20 ns x 1.8 / 5.5, rounded. Flags 3 and 1 differ in Fast Mode
    // Plus, which moves the clock maximum from 0.4 to 1 MHz and the minimum of row 2 from 1300 to
    // 500 ns. "X" stands for no limit.
    const I3CLimitCase cases[] = {
        {0, 1800000, 0, G::kGroupVolt, 0, "-0.18 V", "0.54 V"},
        {0, 1800000, 0, G::kGroupVolt, 1, "1.26 V", "1.98 V"},
        {0, 1800000, 1, G::kGroupLegacy, 9, "6.55 ns", "300 ns"},
        {0, 1800000, 3, G::kGroupFreq, 0, "0 MHz", "1 MHz"},
        {0, 1800000, 3, G::kGroupLegacy, 2, "500 ns", "X"},
        {0, 1800000, 3, G::kGroupLegacy, 8, "X", "120 ns"},
        {0, 1800000, 1, G::kGroupFreq, 0, "0 MHz", "0.4 MHz"},
        {0, 1800000, 1, G::kGroupLegacy, 2, "1300 ns", "X"},
        {0, 1800000, 1, G::kGroupLegacy, 8, "20 ns", "300 ns"},
        {4, 1800000, 0, G::kGroupFreq, 2, "0.01 MHz", "12.9 MHz"},
        {4, 1800000, 0, G::kGroupPushPull, 45, "X", "10 us"},
        {4, 1800000, 0, G::kGroupPushPull, 46, "X", "1024 bytes"},
        {0, 1800000, 0, G::kGroupOpenDrain, 21, "24 ns", "X"},
    };
    // No limit is written to the record here, just mode, voltage and flags. Texts that change with
    // these three therefore come from the page's own derivation.
    for (const I3CLimitCase &c : cases) {
        auto bus = defaults();
        bus->pBus[kSpeedMode] = c.mode;
        put<int64_t>(bus->pBus.get(), kWorkingVoltage, c.voltage);
        bus->pLimits[kBusFlags] = c.flags;
        EVI3C_EVParam page(bus.get());
        page.LoadFromStruct(bus.get());
        bool found = false;
        EXPECT_EQ(shownText(page, c.group, c.row, false, &found), c.minimum) << int(c.mode) << " row " << c.row;
        // A hidden row gives an empty text, so this stops the test before the maximum is compared
        // for a row that is not there.
        ASSERT_TRUE(found) << int(c.mode) << " row " << c.row;
        EXPECT_EQ(shownText(page, c.group, c.row, true, &found), c.maximum) << int(c.mode) << " row " << c.row;
    }
}

// Checks which rows vanish when the bus has no I2C devices in its configuration, along with the
// button, line and table of the legacy group.
TEST(EVI3CEVParam, PureBusHidesTheLegacyRows)
{
    using G = EVI3C_EVParam;
    auto bus = defaults();
    EVI3C_EVParam page(bus.get());
    page.resize(713, 583);
    page.show();
    page.LoadFromStruct(bus.get());
    // Starts as true so that the false expected below has to come from the lookup.
    bool found = true;
    shownText(page, G::kGroupFreq, 0, false, &found);
    EXPECT_FALSE(found);
    for (int r : {19, 20}) {
        shownText(page, G::kGroupOpenDrain, r, false, &found);
        EXPECT_FALSE(found) << r;
    }
    for (int r : {33, 34}) {
        shownText(page, G::kGroupPushPull, r, false, &found);
        EXPECT_FALSE(found) << r;
    }
    // Row 35 comes right after the hidden rows 33 and 34. Finding it shows that the table is
    // filled and that those two alone were left out at this place.
    shownText(page, G::kGroupPushPull, 35, false, &found);
    EXPECT_TRUE(found);
    EXPECT_FALSE(page.findChild<QWidget *>("btnTime_LegacyI2C")->isVisible());
    EXPECT_FALSE(page.findChild<QWidget *>("line")->isVisible());
    EXPECT_FALSE(page.groupTable(G::kGroupLegacy)->isVisible());
    QTest::mouseClick(page.findChild<QPushButton *>("btnTime_PP"), Qt::LeftButton);
    savePicture(page, "i3c_validation", QSize(713, 583));
}

// A load followed by a store must return the stored integers exactly, even where the shown text is
// shorter than the value. The second half checks that errors are counted across the tables
// together.
TEST(EVI3CEVParam, StoreWithoutAnEditKeepsEveryLimit)
{
    auto bus = defaults();
    bus->fSettingsDefault = 0;
    bus->pLimits[kBusFlags] = 1; // mixed bus: the legacy rows, 606.55 ns among them, are shown
    uint8_t *l = bus->pLimits.get();
    // Times are in picoseconds, and a pair takes 16 bytes with the minimum first and the maximum 8
    // bytes later. 606550 is 606.55 ns and 45123 is 45.123 ns, values that would show a loss
    // through rounding.
    put<int64_t>(l, kTimeLimits + 16 * 5, 606550);
    put<int64_t>(l, kTimeLimits + 16 * 33 + 8, 45123);
    // A copy of the whole block, because the store writes into the same memory that l points to.
    std::unique_ptr<uint8_t[]> before(new uint8_t[EVI3C_Struct::kLimitSize]);
    std::memcpy(before.get(), l, EVI3C_Struct::kLimitSize);

    EVI3C_EVParam page(bus.get());
    QSignalSpy valid(&page, &VirtualEVSettings_EV::sig_Valid);
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
    page.StoreToStruct(bus.get());
    for (int n = 0; n < kTimeRows; ++n) {
        EXPECT_EQ(get<int64_t>(l, kTimeLimits + 16 * n), get<int64_t>(before.get(), kTimeLimits + 16 * n)) << n;
        EXPECT_EQ(get<int64_t>(l, kTimeLimits + 16 * n + 8), get<int64_t>(before.get(), kTimeLimits + 16 * n + 8))
            << n;
    }
    for (int n = 0; n < kFreqRows; ++n)
        EXPECT_EQ(get<int64_t>(l, kFreqLimits + 16 * n + 8), get<int64_t>(before.get(), kFreqLimits + 16 * n + 8));
    // A row not shown (pure-bus row 21 on a mixed bus) keeps its pair and loses its bits.
    EXPECT_EQ(get<uint64_t>(l, kTimeEnabled) >> 21 & 1, 0u);
    EXPECT_EQ(get<uint64_t>(l, kTimeMinUnlimited) >> 21 & 1, 0u);
    // Bit 0 is still the mixed bus, and bit 2 stays clear because no limit was edited.
    EXPECT_EQ(l[kBusFlags], 1);

    // An error in one timing table stays counted while another reports none.
    EVTable *legacy = page.groupTable(EVI3C_EVParam::kGroupLegacy);
    // A text that is no number makes one error in the legacy table. The valid edit in the
    // open-drain table below sends another report, and that must not reset the total to 0.
    legacy->setMinimumText(0, "1.2.3 ns");
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    page.groupTable(EVI3C_EVParam::kGroupOpenDrain)->setMinimumText(0, "100 ns");
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
}

// Both buttons answer the question raised by a general change, so either way the bar closes and
// the mark is cleared; otherwise the next load would ask again.
TEST(EVI3CEVParam, OverwriteAndCancelClearTheChange)
{
    for (const char *button : {"btnOverwrite", "btnCancel"}) {
        auto bus = defaults();
        bus->fSettingsDefault = 0;
        bus->fGeneralChanged = 1;
        EVI3C_EVParam page(bus.get());
        page.show();
        page.LoadFromStruct(bus.get());
        EXPECT_TRUE(page.overwriteBarShown());
        QTest::mouseClick(page.findChild<QPushButton *>(button), Qt::LeftButton);
        EXPECT_FALSE(page.overwriteBarShown()) << button;
        EXPECT_EQ(bus->fGeneralChanged, 0) << button;
    }
}

// The CCC trigger with "Any" has no code to compare and so stores the address pattern instead of
// the broadcast address.
TEST(EVI3CTrigger, AnyCommandCodeTakesTheAddressEntry)
{
    auto bus = defaults();
    uint8_t *t = bus->pTrigger.get();
    // With mask 0 no address bit is compared, so the value 0x22 is not shown and the text is
    // "XXh". Storing that text clears the value byte to 0 as well.
    t[kAddressValue] = 0x22;
    t[kAddressMask] = 0;
    t[kCccCode] = 0x07;
    EVI3C_Trigger page(bus.get());
    page.show();
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QLineEdit>(page, "leTrigAddress")->text(), "XXh");
    click(child<QRadioButton>(page, "raCCCCode"));
    child<QComboBox>(page, "cbCCCCode")->setCurrentIndex(0);
    page.StoreToStruct(bus.get());
    // Bit 1 for the CCC trigger and bit 0 for any code. The code byte keeps its 0x07, since bit 0
    // makes it irrelevant.
    EXPECT_EQ(t[kTriggerFlags] & 3, 3);
    EXPECT_EQ(t[kAddressValue], 0);
    EXPECT_EQ(t[kAddressMask], 0);
    EXPECT_EQ(t[kCccCode], 0x07);
    page.on_DefaultClicked();
    EXPECT_TRUE(child<QRadioButton>(page, "raTrigAddress")->isChecked());
    EXPECT_FALSE(child<QComboBox>(page, "cbCCCCode")->isEnabled());
}

// A line without a source is a valid state, unlike a source beyond the last channel, and it must
// come through load and store unchanged.
TEST(EVI3CGeneral, NoSourceStaysNoSource)
{
    auto bus = defaults();
    bus->lines[1].sSource = -1;
    EVI3C_General page(bus.get(), 4, 0);
    QSignalSpy valid(&page, &VirtualGeneralSettings_EV::sig_Valid);
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QComboBox>(page, "cbSDA")->currentIndex(), -1);
    // Four entries are the four channels, so no "(Invalid)" entry was added for -1.
    EXPECT_EQ(child<QComboBox>(page, "cbSDA")->count(), 4);
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->lines[1].sSource, -1);
    // Loading HDR-TSP on a mixed bus shows both, the bus choice disabled.
    bus->pBus[kSpeedMode] = 3;
    bus->pLimits[kBusFlags] = 1;
    // Clicking HDR-TSP switches to the pure bus, but a load shows the stored combination as it is.
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QRadioButton>(page, "raHDRTSP")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(page, "raMixedBus")->isChecked());
    EXPECT_FALSE(child<QWidget>(page, "groupBox")->isEnabled());
}
