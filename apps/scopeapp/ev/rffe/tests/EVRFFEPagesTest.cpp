// The MIPI RFFE wizard pages under QTest on the offscreen platform: the General page's fields,
// the Trigger page's patterns and enabling, and the Validation page's rows per frequency range,
// test point and read operation.
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_EVParam.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_General.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"
#include "apps/scopeapp/ev/rffe/EVRFFE_Trigger.h"
#include "apps/scopeapp/ev/tests/EvPagesTestKit.h"

#include <gtest/gtest.h>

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
#include <set>

namespace {

using evpagetest::child;

// The numbers are the default clock count, the sample rate, the minimum and maximum divisions and
// the trigger position, the same as in the bus info of EVRFFETest.cpp. Pages take a raw pointer to
// the struct, so the tests declare the bus before the page and it outlives it.
std::unique_ptr<EVRFFE_Struct> rffeDefaults()
{
    return evpagetest::defaultBus<EVRFFE_Struct>(500, 500000000, 3, 7, -40);
}

void grabPage(QWidget &page, const char *name, QSize size = QSize(730, 496))
{
    evpagetest::grabPage(page, name, size);
}

// Indices for limitTable(); their order has to match the order of the page's tables.
enum { kFreq, kTimeFS, kTimeHSDR, kVolt };

// The timing positions a table shows.
std::set<int> shown(EvLimitPage &page, int table)
{
    std::set<int> out;
    // The HSDR table counts its source rows from 0 while its timings start at position 18, so
    // source row 2 stands for position 20. The other time table's rows are the positions
    // themselves.
    for (uint16_t p : page.limitTable(table)->sourceRows())
        out.insert(table == kTimeHSDR ? 18 + p : p);
    return out;
}

} // namespace

// Stores straight after SetDefaults, with no LoadFromStruct in between, so what the struct
// receives comes from the page's own defaults.
TEST(EVRFFEGeneral, DefaultsStore)
{
    auto bus = rffeDefaults();
    EVRFFE_General page(bus.get(), 4, 0);
    page.SetDefaults();
    page.StoreToStruct(bus.get());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bus->stLines[i].sSource, i);
        EXPECT_EQ(bus->stLines[i].ucProbeKind, 0);
        EXPECT_EQ(bus->stLines[i].ucProbeAtten, 10);
        EXPECT_EQ(bus->stLines[i].ucReserved, 0);
        // Half of the default working voltage: 1800000 uV gives 900000 uV.
        EXPECT_EQ(bus->stLines[i].i64Threshold, 900000);
        EXPECT_EQ(bus->stLines[i].ucHysteresis, 50);
    }
    EXPECT_EQ(bus->pDecode->workingVoltage, 1800000);
    EXPECT_EQ(bus->pLimits->frequencyRange, 0);
    EXPECT_EQ(bus->pLimits->ucFlags & rffeev::kTestPointBom, rffeev::kTestPointBom);
    EXPECT_EQ(bus->pDecode->ucFlags & rffeev::kSyncRead, 0);
    EXPECT_EQ(bus->fGeneralChanged, 0);
    EXPECT_EQ(bus->general.i64ClockPeriod, 40000u);
    EXPECT_EQ(bus->listSourceChannels, (QList<int32_t>{0, 1}));
    grabPage(page, "rffe_general");
}

// Covers two things: the threshold that follows the working voltage, and the flag that tells
// whether a store changed the general settings.
TEST(EVRFFEGeneral, VoltagesAndTheModifiedFlag)
{
    struct Case { double volts; int64_t microvolts, threshold; };
    // The expected threshold is half the voltage in microvolts, so 1.15 V gives 1150000 and
    // 575000.
    const Case cases[] = {{3.3, 3300000, 1650000}, {1.25, 1250000, 625000}, {1.15, 1150000, 575000}};
    // A new struct and page per case, so no value of an earlier voltage can satisfy a later check.
    for (const Case &c : cases) {
        auto bus = rffeDefaults();
        EVRFFE_General page(bus.get(), 4, 0);
        page.LoadFromStruct(bus.get());
        child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(c.volts);
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->pDecode->workingVoltage, c.microvolts);
        EXPECT_EQ(bus->stLines[1].i64Threshold, c.threshold);
    }
    auto bus = rffeDefaults();
    bus->fSettingsDefault = 0;
    EVRFFE_General page(bus.get(), 4, 0);
    page.LoadFromStruct(bus.get());
    // The struct carries over from round to round, so each button is one more change on top of the
    // last stored state. The second store follows no edit and must put the flag back to 0, which
    // shows that it compares with what the first store wrote.
    for (const char *button : {"raEFR", "raSlave", "raSRead"}) {
        page.LoadFromStruct(bus.get());
        child<QRadioButton>(page, button)->setChecked(true);
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->fGeneralChanged, 1) << button;
        page.StoreToStruct(bus.get());
        EXPECT_EQ(bus->fGeneralChanged, 0) << button;
    }
    // A range without a button loads as the standard range and stores 0.
    bus->pLimits->frequencyRange = 7;
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QRadioButton>(page, "raSFR")->isChecked());
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pLimits->frequencyRange, 0);
}

// Loads a source the page cannot offer, then replaces it, and follows the error value through
// sig_Valid.
TEST(EVRFFEGeneral, InvalidChannelAndProbe)
{
    auto bus = rffeDefaults();
    bus->stLines[1].sSource = 5;
    EVRFFE_General page(bus.get(), 4, 0);
    QSignalSpy valid(&page, &VirtualGeneralSettings_EV::sig_Valid);
    page.LoadFromStruct(bus.get());
    auto *sda = child<QComboBox>(page, "cbSDA");
    // Sources count from 0 in the struct and from 1 in the texts, so source 5 reads as channel 6.
    EXPECT_EQ(sda->currentText(), QStringLiteral("(Invalid) DSO Channel 6"));
    // An ASSERT, because last() on an empty spy must not be reached.
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    // A selectable channel clears the error, and its index 2 is the source stored at the end of
    // the test.
    sda->setCurrentIndex(2);
    EXPECT_EQ(valid.last().at(0).toInt(), 0);
    // The second probe entry is stored as kind 1 with attenuation 0, where the defaults have kind
    // 0 with attenuation 10.
    child<QComboBox>(page, "cbProbe_SCL")->setCurrentIndex(1);
    EXPECT_EQ(child<QLabel>(page, "lbSCLPic")->text(), QStringLiteral("Caution: 50ohm resistance is required"));
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->stLines[0].ucProbeKind, 1);
    EXPECT_EQ(bus->stLines[0].ucProbeAtten, 0);
    EXPECT_EQ(bus->stLines[1].sSource, 2);
}

TEST(EVRFFETrigger, DefaultsStoreAnyCommand)
{
    auto bus = rffeDefaults();
    bus->pTrigger->flags = 0xF0;
    EVRFFE_Trigger page(bus.get());
    page.LoadFromStruct(bus.get());
    page.SetDefaults();
    page.StoreToStruct(bus.get());
    const EV_RFFE_TRIGGER &t = *bus->pTrigger;
    // The OR is 0 exactly when every one of these fields is 0, so one check covers them together.
    EXPECT_EQ(t.commandCode | t.commandMask | t.slaveAddressMask | t.registerLowerMask | t.fixedOffset, 0);
    EXPECT_EQ(t.flags, 0xF0); // lastDataIndex 0, no fixed offset; the foreign bits kept
    // Any Command carries no data bytes, so even the first one is disabled.
    EXPECT_FALSE(child<QLineEdit>(page, "leData1")->isEnabled());
}

// Register Write has a 5-bit lower address, one data byte and no upper address, so the test sees
// both enabled and disabled fields and the narrow width.
TEST(EVRFFETrigger, RegisterWritePatterns)
{
    auto bus = rffeDefaults();
    EVRFFE_Trigger page(bus.get());
    page.LoadFromStruct(bus.get());
    auto *type = child<QComboBox>(page, "cbCmdType");
    // A text that is not found gives index -1, which enables nothing, so a renamed entry shows up
    // in the checks just below.
    type->setCurrentIndex(type->findText(QStringLiteral("Register Write")));
    EXPECT_TRUE(child<QLineEdit>(page, "leRegAddrLower")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(page, "leRegAddrUpper")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(page, "leData2")->isEnabled());
    child<QLineEdit>(page, "leSlaveAddr")->setText(QStringLiteral("5h"));
    child<QLineEdit>(page, "leRegAddrLower")->setText(QStringLiteral("1Fh"));
    child<QLineEdit>(page, "leData1")->setText(QStringLiteral("0Xh"));
    EXPECT_EQ(page.errorBits(), 0u);
    grabPage(page, "rffe_trigger", QSize(594, 397));
    page.StoreToStruct(bus.get());
    const EV_RFFE_TRIGGER &t = *bus->pTrigger;
    EXPECT_EQ(t.commandCode, 0x40);
    // The mask compares the top three bits; the low five carry the register address, so codes 0x40
    // to 0x5F all match.
    EXPECT_EQ(t.commandMask, 0xE0);
    EXPECT_EQ(t.slaveAddressValue, 0x5);
    EXPECT_EQ(t.slaveAddressMask, 0xF);
    EXPECT_EQ(t.registerLowerValue, 0x1F);
    // The whole byte is compared although the type has 5 address bits, because the store reads
    // this field at 8 bits.
    EXPECT_EQ(t.registerLowerMask, 0xFF);
    EXPECT_EQ(t.dataValue[0], 0x00);
    // In 0Xh the high nibble is compared with 0 and the low one is not compared, hence value 0x00
    // and mask 0xF0.
    EXPECT_EQ(t.dataMask[0], 0xF0);
    EXPECT_EQ(t.registerUpperMask | t.dataMask[1], 0);
    // 0x0E covers the last data index, which is 0 with data byte 1 alone in use.
    EXPECT_EQ(t.flags & 0x0E, 0);
    // 20h is beyond the 5-bit lower address of Register Write.
    child<QLineEdit>(page, "leRegAddrLower")->setText(QStringLiteral("20h"));
    EXPECT_EQ(page.errorBits(), 1u);
}

// Uses a type with all eight data bytes enabled, to test the last data index and the error bit of
// a byte in the middle.
TEST(EVRFFETrigger, ExtendedWriteDataAndErrors)
{
    auto bus = rffeDefaults();
    EVRFFE_Trigger page(bus.get());
    QSignalSpy valid(&page, &EVRFFE_Trigger::sig_Valid);
    page.LoadFromStruct(bus.get());
    auto *type = child<QComboBox>(page, "cbCmdType");
    type->setCurrentIndex(type->findText(QStringLiteral("Extended Register Write")));
    for (const char *name : {"leData1", "leData2", "leData3"})
        child<QLineEdit>(page, name)->setText(QStringLiteral("A5h"));
    for (const char *name : {"leData4", "leData5", "leData6", "leData7", "leData8"})
        child<QLineEdit>(page, name)->setText(QStringLiteral("XXh"));
    page.StoreToStruct(bus.get());
    // Bytes 1 to 3 have compared bits and the others are don't-care, so the last index is 2 even
    // though eight fields are enabled.
    EXPECT_EQ((bus->pTrigger->flags >> 1) & 7, 2);
    child<QLineEdit>(page, "leData5")->setText(QStringLiteral("1FFh"));
    // 1FFh needs 9 bits. Data byte 5 has index 4 and the data errors start at bit 3, so the error
    // is bit 7.
    EXPECT_EQ(page.errorBits(), 1u << 7);
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 1 << 7);
}

TEST(EVRFFETrigger, LoadsPatternsOfTheStoredType)
{
    auto bus = rffeDefaults();
    EV_RFFE_TRIGGER &t = *bus->pTrigger;
    // t is a reference into the struct, so the checks after StoreToStruct further down see the
    // stored values directly.
    t.commandCode = 0x80;
    t.commandMask = 0xFF;
    t.dataValue[0] = 0x12;
    // The mask fills the 7 bits of this type, so the text has two plain hex digits and no X.
    t.dataMask[0] = 0x7F;
    t.flags = rffeev::kFixedOffset;
    t.fixedOffset = 3;
    EVRFFE_Trigger page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QComboBox>(page, "cbCmdType")->currentText(), QStringLiteral("Register 0 Write"));
    EXPECT_EQ(child<QLineEdit>(page, "leData1")->text(), QStringLiteral("12h"));
    EXPECT_TRUE(child<QRadioButton>(page, "raFixedOffset")->isChecked());
    EXPECT_EQ(child<QSpinBox>(page, "spOffset")->value(), 3);
    EXPECT_TRUE(child<QSpinBox>(page, "spOffset")->isEnabled());
    // 7 bits: 80h is too wide.
    child<QLineEdit>(page, "leData1")->setText(QStringLiteral("80h"));
    EXPECT_EQ(page.errorBits(), 1u << 3);
    child<QLineEdit>(page, "leData1")->setText(QStringLiteral("7Fh"));
    // A real click is needed: setChecked() does not emit clicked(), and the slot that disables the
    // spin box handles that signal.
    QTest::mouseClick(child<QRadioButton>(page, "raAnyOffset"), Qt::LeftButton);
    EXPECT_FALSE(child<QSpinBox>(page, "spOffset")->isEnabled());
    page.StoreToStruct(bus.get());
    // The spin box still holds 3 at this point; the store writes 0 because the offset is no longer
    // fixed.
    EXPECT_EQ(t.fixedOffset, 0);
    EXPECT_EQ(t.flags & 1, 0);
    EXPECT_EQ(t.dataValue[0], 0x7F);

    // Register Read shows a 5-bit lower address; a mask of 0 is Any Command whatever the code.
    t.commandCode = 0x60;
    // The row is looked up by code alone and the mask merely has to be nonzero, so this partial
    // mask still selects the row of code 0x60.
    t.commandMask = 0x80;
    t.registerLowerValue = 0x11;
    t.registerLowerMask = 0x1F;
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QLineEdit>(page, "leRegAddrLower")->text(), QStringLiteral("11h"));
    t.commandMask = 0;
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QComboBox>(page, "cbCmdType")->currentIndex(), 0);
}

// Which timing rows the limit page shows, against the Part's table transcribed: per group of
// positions, the test point, the read operation (-1 either) and the ranges it needs.
TEST(EVRFFELimitPage, VisibilityOverEveryRangeTestPointAndReadOperation)
{
    // ranges has one bit per frequency range: 0x3 stands for ranges 0 and 1, 0xF for all four, 0x2
    // for range 1 alone.
    struct Rule { std::initializer_list<int> positions; int bom, sync; unsigned ranges; };
    // Each of the 32 positions appears in exactly one rule. Positions 8 and 9 need range 1, while
    // their HSDR counterparts 24 and 25 also apply in range 0.
    const Rule rules[] = {
        {{0, 1, 2, 6, 7}, 1, -1, 0xF},   {{3, 4, 5, 16, 17}, 0, -1, 0xF}, {{8, 9}, 0, 0, 0x2},
        {{10, 11}, 0, 1, 0x3},           {{12, 13}, 1, 0, 0x3},           {{14, 15}, 1, 1, 0x3},
        {{18, 19, 20}, 1, -1, 0xF},      {{21, 22, 23}, 0, -1, 0xF},      {{24, 25}, 0, 0, 0x3},
        {{26, 27}, 0, 1, 0xF},           {{28, 29}, 1, 0, 0x3},           {{30, 31}, 1, 1, 0xF},
    };
    int checked = 0;
    for (int range = 0; range < 4; ++range)
        for (const bool bom : {true, false})
            for (const bool sync : {false, true}) {
                // A fresh struct for each combination, with both flag bytes assigned as a whole so
                // that no other bit is set.
                auto bus = rffeDefaults();
                bus->pLimits->frequencyRange = uint8_t(range);
                bus->pLimits->ucFlags = bom ? rffeev::kTestPointBom : 0;
                bus->pDecode->ucFlags = sync ? rffeev::kSyncRead : 0;
                EVRFFE_EVParam page(bus.get());
                page.LoadFromStruct(bus.get());
                std::set<int> expected;
                // The shift binds tighter than the &, so the last condition picks the bit of the
                // current range: 0x2 gives 1 for range 1 and 0 for ranges 0, 2 and 3.
                for (const Rule &r : rules)
                    if (r.bom == int(bom) && (r.sync < 0 || r.sync == int(sync)) && (r.ranges >> range & 1))
                        expected.insert(r.positions.begin(), r.positions.end());
                // Positions below 18 come from one table and the rest from the other, so the two
                // sets are merged before the comparison with the rules.
                std::set<int> got = shown(page, kTimeFS);
                const std::set<int> hsdr = shown(page, kTimeHSDR);
                got.insert(hsdr.begin(), hsdr.end());
                EXPECT_EQ(got, expected) << "range " << range << " bom " << bom << " sRead " << sync;
                // Shown rows are the enabled ones.
                for (int t : {kTimeFS, kTimeHSDR})
                    for (int r = 0; r < page.limitTable(t)->itemCount(); ++r)
                        EXPECT_TRUE(page.limitTable(t)->isItemEnabled(r));
                ++checked;
            }
    // Four ranges, two test points and two read operations; the count shows that no combination
    // was skipped.
    EXPECT_EQ(checked, 16);
}

TEST(EVRFFELimitPage, DefaultsAndVoltages)
{
    auto bus = rffeDefaults();
    EVRFFE_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_FALSE(page.overwritePromptShown());
    EVTable *f = page.limitTable(kFreq), *v = page.limitTable(kVolt);
    // The struct holds 32000 Hz and the table shows it in MHz.
    EXPECT_EQ(f->rowItems(0)->minimumEdit()->text(), QStringLiteral("0.032 MHz"));
    EXPECT_EQ(f->rowItems(0)->maximumEdit()->text(), QStringLiteral("26 MHz"));
    // The rules for BOM with Read in range 0 leave these positions; the HSDR half of the same
    // selection follows.
    EXPECT_EQ(shown(page, kTimeFS), (std::set<int>{0, 1, 2, 6, 7, 12, 13}));
    EXPECT_EQ(shown(page, kTimeHSDR), (std::set<int>{18, 19, 20, 28, 29}));
    // The low level reaches up to 20 % of the working voltage and the high level runs from 80 % to
    // 100 %: 1.8 V gives 0.36 V, 1.44 V and 1.8 V.
    EXPECT_EQ(v->rowItems(0)->maximumEdit()->text(), QStringLiteral("0.36 V"));
    EXPECT_EQ(v->rowItems(1)->minimumEdit()->text(), QStringLiteral("1.44 V"));
    EXPECT_EQ(v->rowItems(1)->maximumEdit()->text(), QStringLiteral("1.8 V"));
    for (const char *name : {"btnFreq", "btnTime_FS", "btnTime_HSDR", "btnVolt"})
        QTest::mouseClick(page.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    grabPage(page, "rffe_limits", QSize(713, 583));

    // Loading again must rescale both voltage rows by the same shares, so 1.2 V gives 0.24 V and
    // 0.96 V.
    bus->pDecode->workingVoltage = 1200000;
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(v->rowItems(0)->minimumEdit()->text(), QStringLiteral("0 V"));
    EXPECT_EQ(v->rowItems(0)->maximumEdit()->text(), QStringLiteral("0.24 V"));
    EXPECT_EQ(v->rowItems(1)->minimumEdit()->text(), QStringLiteral("0.96 V"));
    EXPECT_EQ(v->rowItems(1)->maximumEdit()->text(), QStringLiteral("1.2 V"));
}

// Goes through restoring defaults, counting errors and storing on one page, so each part starts
// from the state the one before it left.
TEST(EVRFFELimitPage, SetDefaultsStoreAndErrors)
{
    auto bus = rffeDefaults();
    EVRFFE_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EVTable *fs = page.limitTable(kTimeFS), *hsdr = page.limitTable(kTimeHSDR);
    // Edits one row in each time table first, so that the default texts seen after SetDefaults can
    // only come from a restore.
    fs->setMinimumText(0, QStringLiteral("1 ns"));
    hsdr->setMinimumText(0, QStringLiteral("2 ns"));
    page.SetDefaults();
    EXPECT_EQ(fs->rowItems(0)->minimumEdit()->text(), QStringLiteral("10.8 ns"));
    EXPECT_EQ(hsdr->rowItems(0)->minimumEdit()->text(), QStringLiteral("28.1 ns"));

    QSignalSpy valid(&page, &VirtualEVSettings_EV::sig_Valid);
    fs->setMinimumText(0, QStringLiteral("bad"));
    hsdr->setMinimumText(0, QStringLiteral("bad"));
    ASSERT_FALSE(valid.isEmpty());
    // The signal's value behaves as a count of invalid entries here: two bad texts give 2, and
    // mending one leaves 1.
    EXPECT_EQ(valid.last().at(0).toInt(), 2);
    fs->setMinimumText(0, QStringLiteral("11 ns"));
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    hsdr->setMinimumText(0, QStringLiteral("29 ns"));

    // Unchecking a row clears its bit; a row hidden in this mode keeps its limits, disabled.
    bus->pLimits->i64TimeLimit[3][0] = 777;
    // Row 1 of this table is position 1, as the defaults show positions 0, 1 and 2 first; its
    // enable bit is checked below.
    fs->setItemEnabled(1, false);
    page.StoreToStruct(bus.get());
    const EV_RFFE_LIMITS &l = *bus->pLimits;
    // Entries in ns are stored in ps, so 11 ns becomes 11000. Row 0 of the HSDR table is position
    // 18, where 29 ns lands.
    EXPECT_EQ(l.i64TimeLimit[0][0], 11000);
    EXPECT_EQ(l.i64TimeLimit[18][0], 29000);
    EXPECT_EQ((l.timeEnabled >> 1) & 1, 0u);
    EXPECT_EQ((l.timeEnabled >> 3) & 1, 0u);
    EXPECT_EQ(l.i64TimeLimit[3][0], 777);
    EXPECT_EQ((l.timeEnabled >> 0) & 1, 1u);
    // The mask is 64 bits wide but there are 32 positions, so the upper half has to stay 0.
    EXPECT_EQ(l.timeEnabled >> 32, 0u);
}

TEST(EVRFFELimitPage, ApplyWithoutEditKeepsEveryLimit)
{
    auto bus = rffeDefaults();
    bus->fSettingsDefault = 0;
    bus->pLimits->ucFlags |= rffeev::kCustomLimits;
    // This limit has more digits than the round defaults, so a store that went through a shortened
    // display text would lose some of them.
    bus->pLimits->i64TimeLimit[2][1] = 6512345;
    bus->pLimits->i64VoltLimit[0][1] = 361234;
    // A copy by value, because the page writes into the same struct that it loaded from.
    const EV_RFFE_LIMITS before = *bus->pLimits;
    EVRFFE_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.customBox()->isChecked());
    page.StoreToStruct(bus.get());
    // Every shown row keeps its limits; only hidden rows lose their enable bit.
    EXPECT_EQ(std::memcmp(before.i64TimeLimit, bus->pLimits->i64TimeLimit, sizeof before.i64TimeLimit), 0);
    EXPECT_EQ(std::memcmp(before.i64VoltLimit, bus->pLimits->i64VoltLimit, sizeof before.i64VoltLimit), 0);
    uint64_t shownMask = 0;
    // The arguments after p are BOM, no synchronous read and range 0, which is the mode of the
    // default struct. They must match it, or the mask would describe other rows than the page
    // shows.
    for (int p = 0; p < 32; ++p)
        if (rffeev::TimeRowApplies(p, true, false, 0))
            shownMask |= uint64_t(1) << p;
    EXPECT_EQ(bus->pLimits->timeEnabled, before.timeEnabled & shownMask);
    EXPECT_EQ(bus->pLimits->ucFlags & rffeev::kCustomLimits, rffeev::kCustomLimits);
}

TEST(EVRFFELimitPage, OverwritePromptAndAnUnknownRange)
{
    auto bus = rffeDefaults();
    // General settings changed over limits that are not marked as defaults bring up the prompt; on
    // the plain defaults of DefaultsAndVoltages it stays hidden.
    bus->fSettingsDefault = 0;
    bus->fGeneralChanged = 1;
    bus->pLimits->frequencyRange = 7;
    bus->pLimits->i64TimeLimit[0][0] = 1000;
    EVRFFE_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwritePromptShown());
    // Until the user agrees, the stored limit stays on display: 1000 ps as 1 ns.
    EXPECT_EQ(page.limitTable(kTimeFS)->rowItems(0)->minimumEdit()->text(), QStringLiteral("1 ns"));
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnOverwrite")), Qt::LeftButton);
    EXPECT_FALSE(page.overwritePromptShown());
    // The click clears the flag in the struct at once, before any store.
    EXPECT_EQ(bus->fGeneralChanged, 0);
    EXPECT_EQ(page.limitTable(kTimeFS)->rowItems(0)->minimumEdit()->text(), QStringLiteral("10.8 ns"));
    EXPECT_EQ(page.limitTable(kFreq)->rowItems(0)->maximumEdit()->text(), QStringLiteral("26 MHz"));
    page.StoreToStruct(bus.get());
    // This page stores the unknown range unchanged, whereas the General page turns it into 0.
    EXPECT_EQ(bus->pLimits->frequencyRange, 7);
}
