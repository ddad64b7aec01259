// The I2S wizard pages under QTest on the offscreen platform: the General and Decode pages'
// fields, the Trigger page's patterns, and the Validation page's clock rule, load and store.
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Decode.h"
#include "apps/scopeapp/ev/i2s/EVI2S_EVParam.h"
#include "apps/scopeapp/ev/i2s/EVI2S_General.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"
#include "apps/scopeapp/ev/i2s/EVI2S_Trigger.h"
#include "apps/scopeapp/ev/tests/EvPagesTestKit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>

namespace {

using namespace evpagetest;

// The arguments are the figures that readJson also passes to endImport.
std::unique_ptr<EVI2S_Struct> i2sDefaults()
{
    return defaultBus<EVI2S_Struct>(500, 250000000, 3, 7, -40);
}

} // namespace

// Sets fields through the widgets and checks what one store writes to the record, the lines and
// the general data, then how fGeneralChanged reacts.
TEST(EVI2SGeneral, StoresVoltageRateModeAndLines)
{
    auto bus = i2sDefaults();
    EVI2S_General page(bus.get(), 4, 0);
    page.LoadFromStruct(bus.get());
    grabPage(page, "i2s_general", QSize(730, 240));
    child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(3.3);
    child<QComboBox>(page, "cbMode")->setCurrentIndex(2);
    // The caution must appear on the index change itself, before any store.
    child<QComboBox>(page, "cbProbe_SD")->setCurrentIndex(1);
    EXPECT_EQ(child<QLabel>(page, "lbSDPic")->text(), QStringLiteral("Caution: 50ohm resistance is required"));
    page.StoreToStruct(bus.get());
    const EV_I2S_DECODE &d = *bus->pDecode;
    EXPECT_EQ(d.workingVoltage, 3300000);
    EXPECT_EQ(d.dataRate, 2500000);
    // The period in picoseconds: 1e12 / 2500000 = 400000.
    EXPECT_EQ(bus->general.i64ClockPeriod, 400000u);
    EXPECT_EQ(d.mode, 2);
    EXPECT_EQ(d.ucFlags & i2sev::kFrameMode, i2sev::kFrameMode);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bus->stLines[i].sSource, i);
        // The threshold is half the working voltage of 3300000 µV.
        EXPECT_EQ(bus->stLines[i].i64Threshold, 1650000);
        EXPECT_EQ(bus->stLines[i].ucReserved, 0);
    }
    EXPECT_EQ(bus->stLines[2].ucProbeKind, 1);
    EXPECT_EQ(bus->stLines[2].ucProbeAtten, 0);
    EXPECT_EQ(bus->fGeneralChanged, 0); // the data are the defaults

    // With the default mark cleared, a store that changes nothing must still leave fGeneralChanged
    // at 0. Going from PCM to Left Justified then sets it and clears the frame flag.
    bus->fSettingsDefault = 0;
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->fGeneralChanged, 0);
    child<QComboBox>(page, "cbMode")->setCurrentIndex(1);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->fGeneralChanged, 1);
    EXPECT_EQ(bus->pDecode->ucFlags & i2sev::kFrameMode, 0);
}

// Covers a scope with fewer channels than the bus has lines, and a stored source that the scope
// does not have.
TEST(EVI2SGeneral, FewChannelsAndAnInvalidOne)
{
    auto bus = i2sDefaults();
    EVI2S_General two(bus.get(), 2, 0);
    // SD is the third line and finds no third channel, so its box has no selection and the store
    // writes -1.
    EXPECT_EQ(child<QComboBox>(two, "cbSD")->currentIndex(), -1);
    QSignalSpy valid2(&two, &VirtualGeneralSettings_EV::sig_Valid);
    two.SetDefaults();
    two.StoreToStruct(bus.get());
    EXPECT_EQ(bus->stLines[2].sSource, -1);

    auto other = i2sDefaults();
    // Sources count from 0, so 7 shows as channel 8, which a page with four channels must mark as
    // invalid.
    other->stLines[1].sSource = 7;
    EVI2S_General page(other.get(), 4, 0);
    QSignalSpy valid(&page, &VirtualGeneralSettings_EV::sig_Valid);
    page.LoadFromStruct(other.get());
    EXPECT_EQ(child<QComboBox>(page, "cbWS")->currentText(), QStringLiteral("(Invalid) DSO Channel 8"));
    // This has to be an ASSERT, because last() on an empty spy would read past the list.
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
}

// The box shows 8 until the record is loaded, then 16 from the stored 15. SetDefaults must return
// to 16 and not to the value before loading.
TEST(EVI2SDecode, BitOrderAndDataBits)
{
    auto bus = i2sDefaults();
    EVI2S_Decode page(bus.get());
    EXPECT_EQ(child<QSpinBox>(page, "spDataBits")->value(), 8);
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QWidget>(page, "wdOverwrite")->isHidden());
    EXPECT_EQ(child<QSpinBox>(page, "spDataBits")->value(), 16);
    child<QComboBox>(page, "cbBitOrder")->setCurrentIndex(1);
    child<QSpinBox>(page, "spDataBits")->setValue(24);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pDecode->ucFlags & i2sev::kLsbFirst, i2sev::kLsbFirst);
    EXPECT_EQ(bus->pDecode->dataBitsMinus1, 23);
    page.SetDefaults();
    EXPECT_EQ(child<QComboBox>(page, "cbBitOrder")->currentText(), QStringLiteral("MSB First"));
    EXPECT_EQ(child<QSpinBox>(page, "spDataBits")->value(), 16);
}

// Follows the pattern from text to value and mask, first with one pattern, then with a range, then
// back to one.
TEST(EVI2STrigger, PatternsAsTheyStore)
{
    auto bus = i2sDefaults();
    EVI2S_Trigger page(bus.get());
    page.LoadFromStruct(bus.get());
    page.SetDefaults();
    EXPECT_EQ(child<QLineEdit>(page, "lePtnLow")->text(), QStringLiteral("XXXXh"));
    page.StoreToStruct(bus.get());
    // A reference into the bus, so the checks below see every later store without fetching the
    // record again.
    const EV_I2S_TRIGGER &t = *bus->pTrigger;
    EXPECT_EQ(i2sev::channel(t.ucMethod), 2);
    EXPECT_EQ(i2sev::compare(t.ucMethod), 0);
    // Joined by OR, the four words give 0 only if each of them is 0.
    EXPECT_EQ(t.value | t.valueMask | t.upperValue | t.upperMask, 0u);
    EXPECT_EQ(t.durationMinus1, 0);

    struct Case { const char *text; uint32_t value, mask; };
    // An X digit clears four mask bits: 12XXh compares the upper byte alone. A short text such as
    // 10h is filled with zeros that do count, hence the full mask 0xFFFF.
    const Case cases[] = {{"12XXh", 0x1200, 0xFF00}, {"1X00h", 0x1000, 0xF0FF}, {"10h", 0x0010, 0xFFFF}};
    for (const Case &c : cases) {
        child<QLineEdit>(page, "lePtnLow")->setText(QLatin1String(c.text));
        EXPECT_EQ(page.errorBits(), 0u) << c.text;
        page.StoreToStruct(bus.get());
        EXPECT_EQ(t.value, c.value) << c.text;
        EXPECT_EQ(t.valueMask, c.mask) << c.text;
        // Equal is selected, so the upper bound repeats the value.
        EXPECT_EQ(t.upperValue, c.value) << c.text;
    }
    grabPage(page, "i2s_trigger", QSize(690, 236));

    auto *match = child<QComboBox>(page, "cbMatch");
    match->setCurrentIndex(4);
    // isHidden asks whether the entry itself was hidden, while isVisible would also depend on the
    // page being on screen.
    EXPECT_FALSE(child<QLineEdit>(page, "lePtnHigh")->isHidden());
    child<QLineEdit>(page, "lePtnLow")->setText(QStringLiteral("10h"));
    child<QLineEdit>(page, "lePtnHigh")->setText(QStringLiteral("20h"));
    page.StoreToStruct(bus.get());
    EXPECT_EQ(t.value, 0x10u);
    EXPECT_EQ(t.upperValue, 0x20u);
    EXPECT_EQ(i2sev::compare(t.ucMethod), 4);
    // 1FFFFh needs 17 bits and the width is 16, so the upper entry sets bit 1 of the mask, which
    // is 2.
    child<QLineEdit>(page, "lePtnHigh")->setText(QStringLiteral("1FFFFh"));
    EXPECT_EQ(page.errorBits(), 2u);
    child<QLineEdit>(page, "lePtnHigh")->setText(QStringLiteral("20h"));
    EXPECT_EQ(page.errorBits(), 0u);
    // The upper entry still reads 20h, yet the store must write the lower pattern 10h as the upper
    // bound.
    match->setCurrentIndex(0);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(t.upperValue, 0x10u);
    // The top of the range must fit the 16-bit field as 65535 without wrapping.
    child<QSpinBox>(page, "spDuration")->setValue(65536);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(t.durationMinus1, 65535);
}

// Loads a record the page did not write: 8 data bits, a method the page does not offer, and masks
// that cut through digits.
TEST(EVI2STrigger, LoadsTheStoredWidthAndChannel)
{
    auto bus = i2sDefaults();
    bus->pDecode->dataBitsMinus1 = 7;
    EV_I2S_TRIGGER &t = *bus->pTrigger;
    // Method 3 is there to show that loading resets the method bits and keeps channel 3.
    t.ucMethod = i2sev::methodByte(3, 3, 0);
    t.value = 0x05;
    t.valueMask = 0x0F;
    t.upperValue = 0x04;
    t.upperMask = 0x0E;
    EVI2S_Trigger page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(i2sev::method(t.ucMethod), 0);
    EXPECT_EQ(page.patternWidth(), 8);
    // The mask 0x0F leaves the upper digit free, which hex can show as X.
    EXPECT_EQ(child<QLineEdit>(page, "lePtnLow")->text(), QStringLiteral("X5h"));
    // The mask 0x0E frees bit 0 inside a hex digit, so the text has to switch to binary: four free
    // bits, then 010, then X.
    EXPECT_EQ(child<QLineEdit>(page, "lePtnHigh")->text(), QStringLiteral("XXXX010Xb"));
    EXPECT_EQ(child<QComboBox>(page, "cbCh")->currentText(), QStringLiteral("Right"));
    // No item has channel code 1, so Right stays selected from the load before.
    t.ucMethod = i2sev::methodByte(0, 1, 0);
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QComboBox>(page, "cbCh")->currentText(), QStringLiteral("Right"));
}

// Limits follow the bit clock. At 2.5 MHz the period is 400 ns, and the expected texts are 90 %
// and 110 % of the frequency and 35, 15, 80 and 20 % of the period. At 3.072 MHz the period is
// about 325.5 ns, and 35 % of it, 113.9 ns, shows as 114 ns.
TEST(EVI2SLimitPage, ClockRule)
{
    struct Case { int64_t rate; const char *fmin, *fmax, *hc, *rise, *delay, *setup; };
    const Case cases[] = {{2500000, "2.25 MHz", "2.75 MHz", "140 ns", "60 ns", "320 ns", "80 ns"},
                          {3072000, "2.76 MHz", "3.38 MHz", "114 ns", "48.8 ns", "260 ns", "65.1 ns"}};
    for (const Case &c : cases) {
        auto bus = i2sDefaults();
        bus->pDecode->dataRate = c.rate;
        EVI2S_EVParam page(bus.get());
        page.LoadFromStruct(bus.get());
        EVTable *f = page.limitTable(kFreq), *t = page.limitTable(kTime);
        EXPECT_EQ(minText(f, 0), QLatin1String(c.fmin)) << c.rate;
        EXPECT_EQ(maxText(f, 0), QLatin1String(c.fmax)) << c.rate;
        EXPECT_EQ(minText(t, 0), QLatin1String(c.hc)) << c.rate;
        EXPECT_EQ(maxText(t, 3), QLatin1String(c.rise)) << c.rate;
        EXPECT_EQ(maxText(t, 5), QLatin1String(c.delay)) << c.rate;
        // The second argument is the limit's code and not its row: 10 is the SD setup time, in a
        // table of ten rows.
        EXPECT_EQ(maxText(t, 10), QLatin1String(c.setup)) << c.rate;
        EXPECT_EQ(t->itemCount(), 10);
        // The duty limits 6 and 9 have no row, which leaves ten of the twelve.
        EXPECT_EQ(rowOf(t, 6), -1);
        EXPECT_EQ(rowOf(t, 9), -1);
        EXPECT_FALSE(page.overwritePromptShown());
    }
    // No data rate, no period: the texts stay.
    auto bus = i2sDefaults();
    // The rate of 3072000 goes first so that there are adapted texts for the rate of 0 to leave
    // alone.
    EVI2S_EVParam page(bus.get());
    page.adaptSpecTables(3072000);
    page.adaptSpecTables(0);
    EXPECT_EQ(page.timingRows()[0].strMin, QStringLiteral("114 ns"));
}

// Runs through loaded limits that differ from the clock rule: the prompt, a store that must not
// alter them, then Cancel and Overwrite.
TEST(EVI2SLimitPage, LoadedLimitsPromptAndStore)
{
    auto bus = i2sDefaults();
    // The prompt is expected when the data are not the defaults and the general settings have
    // changed.
    bus->fSettingsDefault = 0;
    bus->fGeneralChanged = 1;
    EV_I2S_LIMITS &l = *bus->pLimits;
    // In picoseconds, and deliberately not a round value: it shows as 114 ns, so a store that
    // parsed the text would write 114000.
    l.timeLimit[0][0] = 113930;
    l.timeMinUnlimited |= 1u << 1;
    l.timeEnabled = 0x1;
    // Limit 6 has no row, so this value and its bit test what a store does with hidden limits.
    l.timeLimit[6][0] = 777;
    l.timeMinUnlimited |= 1u << 6;
    EVI2S_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwritePromptShown());
    EVTable *t = page.limitTable(kTime);
    EXPECT_EQ(minText(t, 0), QStringLiteral("114 ns"));
    EXPECT_EQ(minText(t, 1), QStringLiteral("X"));
    EXPECT_TRUE(t->isItemEnabled(rowOf(t, 0)));
    EXPECT_FALSE(t->isItemEnabled(rowOf(t, 1)));
    page.StoreToStruct(bus.get());
    // The hidden rows end with every bit cleared and their limits kept.
    EXPECT_EQ(l.timeMinUnlimited & (1u << 6), 0u);
    EXPECT_EQ(l.timeLimit[6][0], 777);
    EXPECT_EQ(l.timeLimit[0][0], 113930); // shown rounded, stored as it was
    EXPECT_EQ(l.timeEnabled, 1u);
    // Cancel closes the prompt and clears the change mark.
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    EXPECT_FALSE(page.overwritePromptShown());
    EXPECT_EQ(bus->fGeneralChanged, 0);
    // The mark is set again and the page reloaded to bring up the prompt a second time, now for
    // Overwrite.
    bus->fGeneralChanged = 1;
    page.LoadFromStruct(bus.get());
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnOverwrite")), Qt::LeftButton);
    EXPECT_EQ(bus->fGeneralChanged, 0);
    // Overwrite puts in the limits for the 2.5 MHz clock, 35 % of 400 ns here, and enables row 1
    // again.
    EXPECT_EQ(minText(t, 0), QStringLiteral("140 ns"));
    EXPECT_TRUE(t->isItemEnabled(rowOf(t, 1)));

    // Select All opens the section and checks its rows; the custom box greys the tables but a
    // store still writes every row.
    page.on_ckCustomEnable_clicked(true);
    QTest::mouseClick(page.findChild<QToolButton *>(QStringLiteral("bnSelectAllVolt")), Qt::LeftButton);
    EXPECT_TRUE(page.isLimitGroupShown(kVolt));
    page.customBox()->setChecked(false);
    // setChecked does not emit clicked, so the slot is called by hand.
    page.on_ckCustomEnable_clicked(false);
    EXPECT_FALSE(page.limitTable(kVolt)->isEnabled());
    page.StoreToStruct(bus.get());
    // Bits 0 and 1 stand for V_Low and V_High, both checked by Select All although the table is
    // now grey.
    EXPECT_EQ(l.voltEnabled, 3);
    EXPECT_EQ(l.ucFlags & i2sev::kCustomLimits, 0);
    grabPage(page, "i2s_limits", QSize(713, 583));
}

// Checks that a table follows the scroll area when the page grows after it was first laid out.
TEST(EVI2SLimitPage, TablesTakeTheAreasWidth)
{
    auto bus = i2sDefaults();
    EVI2S_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    page.resize(713, 583);
    page.show();
    // Opens the time section, whose table is the one measured.
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnTime")), Qt::LeftButton);
    QCoreApplication::processEvents();
    page.resize(720, 583);
    // Layout and resize events are queued, so they must be handled before the widths are read.
    QCoreApplication::processEvents();
    auto *area = page.findChild<QScrollArea *>(QStringLiteral("TableArea"));
    ASSERT_NE(area, nullptr);
    // The scroll bar takes width from the table only while it is shown.
    const int bar = area->verticalScrollBar()->isHidden() ? 0 : area->verticalScrollBar()->width();
    EXPECT_EQ(page.limitTable(kTime)->width(), area->width() - 29 - bar);
    // Equal minimum and maximum mean that the width is fixed and not left to the layout.
    EXPECT_EQ(page.limitTable(kTime)->minimumWidth(), page.limitTable(kTime)->maximumWidth());
}
