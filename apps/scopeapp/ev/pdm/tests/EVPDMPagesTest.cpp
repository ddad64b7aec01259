// The PDM wizard pages under QTest on the offscreen platform: the General and Decode pages'
// fields, the Trigger page's notice, and the Validation page's clock rule, sets and store.
#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Decode.h"
#include "apps/scopeapp/ev/pdm/EVPDM_EVParam.h"
#include "apps/scopeapp/ev/pdm/EVPDM_General.h"
#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"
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
#include <QTest>

#include <memory>

namespace {

using namespace evpagetest;

// The numbers repeat those readJson passes to endImport, so page tests start from the same general
// settings as an import.
std::unique_ptr<EVPDM_Struct> pdmDefaults()
{
    return defaultBus<EVPDM_Struct>(500, 500000000, 3, 7, -40);
}

} // namespace

// Stores an edited page, stores it again unchanged, then loads a bus with a channel the page does
// not offer.
TEST(EVPDMGeneral, StoresVoltageClockAndLines)
{
    auto bus = pdmDefaults();
    // Four channels, so sources 0 to 3 exist and the source 5 used below does not.
    EVPDM_General page(bus.get(), 4, 0);
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QComboBox>(page, "cbPDMSampleRate")->currentText(), QStringLiteral("3072"));
    grabPage(page, "pdm_general", QSize(730, 340));
    child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(3.3);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pDecode->workingVoltage, 3300000);
    // Storing also moves the line thresholds to half the working voltage: 3.3 V gives 1650000 µV.
    EXPECT_EQ(bus->stLines[1].i64Threshold, 1650000);
    EXPECT_EQ(bus->pDecode->clockFrequency, 3072000);
    // 1e12 / 3072000 is 325520.8 ps, cut to 325520.
    EXPECT_EQ(bus->general.i64ClockPeriod, 325520u);
    // The voltage went from 1.8 V to 3.3 V, so the store reports a change. The second store finds
    // the same values and must reset the flag to 0.
    EXPECT_EQ(bus->fGeneralChanged, 1);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->fGeneralChanged, 0);
    // Rounded, not truncated: 2.01 V is 2,010,000 µV.
    child<QDoubleSpinBox>(page, "spWorkVoltage")->setValue(2.01);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pDecode->workingVoltage, 2010000);
    EXPECT_EQ(bus->stLines[0].i64Threshold, 1005000);

    // 876 kHz is at index 3 in this box but at position 4, counted from 0, in the JSON clock
    // table, so one index cannot stand for the other.
    bus->pDecode->clockFrequency = 876000;
    // Sources count from 0 and the page's names from 1, hence "DSO Channel 6" for 5.
    bus->stLines[1].sSource = 5;
    bus->stLines[0].ucProbeKind = 1;
    // Created before the load, so that signals sent while loading are caught as well.
    QSignalSpy valid(&page, &VirtualGeneralSettings_EV::sig_Valid);
    page.LoadFromStruct(bus.get());
    EXPECT_EQ(child<QComboBox>(page, "cbPDMSampleRate")->currentIndex(), 3);
    EXPECT_EQ(child<QComboBox>(page, "cbSDA")->currentText(), QStringLiteral("(Invalid) DSO Channel 6"));
    EXPECT_EQ(child<QComboBox>(page, "cbSCL")->currentIndex(), 0);
    ASSERT_FALSE(valid.isEmpty());
    // The last signal counts: argument 1 reports the invalid DATA channel, and 0 follows once a
    // real channel is chosen.
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
    EXPECT_EQ(child<QLabel>(page, "lbSCLPic")->text(), QStringLiteral("Caution: 50ohm resistance is required"));
    child<QComboBox>(page, "cbSDA")->setCurrentIndex(0);
    EXPECT_EQ(valid.last().at(0).toInt(), 0); // the same channel on both lines is no error
}

// Checks that the two radio buttons enable one box each, and that both boxes are stored whichever
// is active.
TEST(EVPDMDecode, AudioSettingsAndMode)
{
    auto bus = pdmDefaults();
    EVPDM_Decode page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QRadioButton>(page, "raDecimation")->isChecked());
    EXPECT_FALSE(child<QComboBox>(page, "cbAudioFreq")->isEnabled());
    // The audio frequency is stored as whole kilohertz in one byte, so 44.1 must not be offered.
    EXPECT_EQ(child<QComboBox>(page, "cbAudioFreq")->findText(QStringLiteral("44.1")), -1);
    QTest::mouseClick(child<QRadioButton>(page, "raAudioFreq"), Qt::LeftButton);
    EXPECT_TRUE(child<QComboBox>(page, "cbAudioFreq")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(page, "cbDecimation")->isEnabled());
    child<QComboBox>(page, "cbAudioFreq")->setCurrentIndex(child<QComboBox>(page, "cbAudioFreq")->findText("192"));
    child<QComboBox>(page, "cbLRSel")->setCurrentIndex(1);
    page.StoreToStruct(bus.get());
    EXPECT_EQ(bus->pDecode->byAudioFrequency, 1);
    EXPECT_EQ(bus->pDecode->audioFrequency, 192);
    // The disabled decimation box still stores its index, 4 for x64.
    EXPECT_EQ(bus->pDecode->decimationIndex, 4);
    EXPECT_EQ(bus->pDecode->mode, 1);
    grabPage(page, "pdm_decode", QSize(643, 200));
    page.SetDefaults();
    EXPECT_TRUE(child<QRadioButton>(page, "raDecimation")->isChecked());
    EXPECT_EQ(child<QComboBox>(page, "cbLRSel")->currentText(), QStringLiteral("Stereo"));
    EXPECT_EQ(child<QComboBox>(page, "cbAudioFreq")->currentText(), QStringLiteral("48"));
    // The page shows decimation after SetDefaults, so the click first moves it to the other
    // button. Otherwise the check below would pass without the load doing anything.
    bus->pDecode->byAudioFrequency = 0;
    QTest::mouseClick(child<QRadioButton>(page, "raAudioFreq"), Qt::LeftButton);
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(child<QRadioButton>(page, "raDecimation")->isChecked());
}

// Sources 3 and 4 lie on both sides of the limit. Only the DATA line is changed; CLK stays on
// channel 0.
TEST(EVPDMTrigger, NoticeForChannelsBeyondTheMainDevice)
{
    auto bus = pdmDefaults();
    EVPDM_Trigger page(bus.get());
    for (const int source : {0, 3, 4}) {
        bus->stLines[1].sSource = int16_t(source);
        page.LoadFromStruct(bus.get());
        EXPECT_EQ(page.isEnabled(), source <= 3) << source;
        // isHidden reports the label's own state. isVisible would be false for every child of a
        // page that is not shown.
        EXPECT_EQ(child<QLabel>(page, "lbTriggerOff")->isHidden(), source <= 3) << source;
    }
}

TEST(EVPDMLimitPage, SetsByModeAndTheClockRule)
{
    struct Case { uint8_t mode; int rows; int hidden[2]; };
    // Latch on rise drops the falling data rows 5 and 7, latch on fall the rising rows 4 and 6,
    // and stereo keeps all eight. The -1 entries only fill the array.
    const Case cases[] = {{0, 6, {5, 7}}, {1, 6, {4, 6}}, {2, 8, {-1, -1}}};
    for (const Case &c : cases) {
        // A new bus for each mode, because the store at the end of a pass changes the limits.
        auto bus = pdmDefaults();
        bus->pDecode->mode = c.mode;
        EVPDM_EVParam page(bus.get());
        page.LoadFromStruct(bus.get());
        EVTable *t = page.limitTable(kTime), *v = page.limitTable(kVolt);
        EXPECT_EQ(t->itemCount(), c.rows) << int(c.mode);
        for (int h : c.hidden) {
            if (h >= 0) {
                EXPECT_EQ(rowOf(t, h), -1) << int(c.mode);
            }
        }
        // The clock rule gives 40 % and 60 % of the period: 325520 ps becomes 130208 and 195312,
        // in place of the 130000 and 196000 from SetDefaults.
        EXPECT_EQ(minText(t, 0), QStringLiteral("130.208 ns")) << int(c.mode);
        EXPECT_EQ(maxText(t, 1), QStringLiteral("195.312 ns")) << int(c.mode);
        // At 1.8 V the low level ends at 0.3 x 1.8 = 0.54 V, the high level starts at 0.7 x 1.8 =
        // 1.26 V and ends 0.5 V above the supply.
        EXPECT_EQ(minText(v, 0), QStringLiteral("-0.5 V"));
        EXPECT_EQ(maxText(v, 0), QStringLiteral("0.54 V"));
        EXPECT_EQ(minText(v, 1), QStringLiteral("1.26 V"));
        EXPECT_EQ(maxText(v, 1), QStringLiteral("2.3 V"));
        // SetDefaults leaves rows 5 and 7 empty because it loads the latch on rise set, so these
        // values must come from the page's own choice by mode.
        if (c.mode == 1) {
            EXPECT_EQ(minText(t, 5), QStringLiteral("40 ns"));
            EXPECT_EQ(maxText(t, 7), QStringLiteral("100 ns"));
        }
        page.StoreToStruct(bus.get());
        const EV_PDM_LIMITS &l = *bus->pLimits;
        for (int h : c.hidden) {
            if (h < 0)
                continue;
            // A hidden row is stored as zeros with both "unlimited" bits set and its enable bit
            // cleared, so no old limit stays active. The OR is 0 only if both ends are.
            EXPECT_EQ(l.timeLimit[h][0] | l.timeLimit[h][1], 0);
            EXPECT_EQ((l.timeMinUnlimited >> h) & 1, 1);
            EXPECT_EQ((l.timeMaxUnlimited >> h) & 1, 1);
            EXPECT_EQ((l.timeEnabled >> h) & 1, 0);
        }
        EXPECT_EQ(l.timeLimit[0][0], 130208);
    }
    // No working voltage: the rule takes 3.3 V.
    auto bus = pdmDefaults();
    bus->pDecode->workingVoltage = 0;
    EVPDM_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EVTable *v = page.limitTable(kVolt);
    // The same factors at 3.3 V: 0.99 V, 2.31 V and 3.3 + 0.5 = 3.8 V.
    EXPECT_EQ(maxText(v, 0), QStringLiteral("0.99 V"));
    EXPECT_EQ(minText(v, 1), QStringLiteral("2.31 V"));
    EXPECT_EQ(maxText(v, 1), QStringLiteral("3.8 V"));
    for (const char *name : {"btnFreq", "btnTime", "btnVolt"})
        QTest::mouseClick(page.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    grabPage(page, "pdm_limits", QSize(713, 583));
}

TEST(EVPDMLimitPage, PromptOverwriteAndErrors)
{
    auto bus = pdmDefaults();
    // Limits that are not defaults together with changed general settings bring up the prompt. The
    // loaded 1000 ps must still show as 1 ns, so nothing is overwritten unasked.
    bus->fSettingsDefault = 0;
    bus->fGeneralChanged = 1;
    bus->pLimits->timeLimit[0][0] = 1000;
    EVPDM_EVParam page(bus.get());
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwritePromptShown());
    EXPECT_EQ(minText(page.limitTable(kTime), 0), QStringLiteral("1 ns"));
    // Filling the table with defaults does not answer the prompt; only the button hides it.
    page.SetDefaults();
    EXPECT_TRUE(page.overwritePromptShown());
    EXPECT_EQ(minText(page.limitTable(kTime), 0), QStringLiteral("130.208 ns"));
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("btnOverwrite")), Qt::LeftButton);
    EXPECT_FALSE(page.overwritePromptShown());
    // The button leaves the bus's flag alone, which is why the next load shows the prompt again.
    EXPECT_EQ(bus->fGeneralChanged, 1);
    page.LoadFromStruct(bus.get());
    EXPECT_TRUE(page.overwritePromptShown());
    QSignalSpy valid(&page, &VirtualEVSettings_EV::sig_Valid);
    // Text that is not a number must be reported at once, without a store.
    page.limitTable(kTime)->setMinimumText(0, QStringLiteral("fast"));
    ASSERT_FALSE(valid.isEmpty());
    EXPECT_EQ(valid.last().at(0).toInt(), 1);
}
