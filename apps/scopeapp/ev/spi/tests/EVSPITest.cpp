// The SPI bus's EV settings data and JSON sections: defaults, the bytes it may change in
// EV_SETTINGS (read back by a Python struct reader from the block layout), the merged bits,
// the readers' cases, and exports read by Python's json and imported back byte for byte.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "apps/scopeapp/ev/tests/EvBusTestKit.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace {

// The 2 and 4 come back as iBusType and iLineCount in customised() and ReaderCases. The 500,
// 250000000 and -40 match the clock count, sample rate and trigger position that the case with an
// empty body expects, so a change here has to be made there too.
constexpr evtest::EvBusTestInfo kBus{"spi", "4-wire SPI", 2, 4, RegisterEVSPI, 500, 250000000, 3, 7, -40};

using EvSPISettings = evtest::EvBusTest<EVSPI_Struct, kBus>;
using EvSPIJson = evtest::EvBusTest<EVSPI_Struct, kBus>;
using evtest::Leaf;
using evtest::leaf;

// A record holding SPI settings of every kind the documents carry.
EV_SETTINGS customised(uint8_t spiType)
{
    // Starting from the defaults leaves every field not set below at a known value. The values set
    // here differ from the defaults, so a field lost in a round trip shows up in carriedBytes().
    EVSPI_Struct d;
    d.SetDefaults();
    d.pBus->iSpiType = spiType;
    // Bits 0, 1 and 3: going by the words in ReaderCases, chip select active low, first data edge
    // falling, and LSB first.
    d.pBus->iEdgeFlags = 0x0B;
    d.pBus->iWordSize = 12;
    d.pBus->i64WorkingVoltage = 1800000;
    d.pBus->i64ClockSpeed = 4000000;
    // The low two bits choose the data pin and bit 2 enables the fixed offset. 0x06 is therefore
    // pin 2, exported as SDO, with the offset on; 0x04 is pin 0, exported as SDA for the 3-wire
    // type.
    d.pTrigger->iTrigFlags = spiType == 0 ? 0x06 : 0x04;
    d.pTrigger->iFixedOffset = 0x123;
    d.pTrigger->iData[0] = 0x0A5;
    d.pTrigger->iMask[0] = 0xFFF;
    d.pTrigger->iData[3] = 0x500;
    // A zero mask bit means the data bit does not matter. With 12-bit words, data 0x500 under mask
    // 0xF0F leaves the middle digit open and is exported as "5X0h".
    d.pTrigger->iMask[3] = 0xF0F;
    // Row 8 is t_DUTY, held in tenths, so 425 is exported as 42.5. The other time limits are held
    // in thousandths: the 7000 below becomes 7.0.
    d.pLimits->i64TimeLimit[8][0] = 425;
    d.pLimits->i64TimeLimit[0][1] = 7000;
    // A set bit in iTimeNoMax means that the row has no maximum. The default 0x0EFF has bit 0 set,
    // so without clearing it (giving 0x0EFE) the 7000 written to row 0 would not count as a limit.
    d.pLimits->iTimeNoMax = uint16_t(d.pLimits->iTimeNoMax & ~1u);
    d.pLimits->i64VoltLimit[1][0] = 1500000;
    d.pLimits->ucCustomSpec = 1;
    d.stLines[1].ucProbeKind = 1;
    d.stLines[1].ucProbeAtten = 0;
    // Sources count from 0 here and from 1 in the documents, so this 5 is exported as 6.
    d.stLines[2].sSource = 5;
    d.general.fDefaultClockCount = 0;
    d.general.iClockCount = 777;
    EV_SETTINGS s;
    // The general part goes into the record through its own call, and the bus type, line count and
    // default flag are then set by hand on the record.
    d.StoreToSettings(s);
    d.StoreGeneral(s.general);
    s.iBusType = 2;
    s.iLineCount = 4;
    s.fDefault = 0;
    return s;
}

// The bytes a document carries: lines (source and probe), the limit rows of the variant, the
// masks, the bus fields the documents hold and the trigger fields; and the clock count.
QByteArray carriedBytes(const EV_SETTINGS &s, int lines)
{
    // Loading the record into a fresh object, instead of comparing raw blocks, keeps foreign bytes
    // out of the result. Two records written over different fills can then still compare equal.
    EVSPI_Struct d;
    d.LoadFromSettings(s);
    QByteArray out;
    for (int i = 0; i < lines; ++i)
        out += QByteArray::number(d.stLines[i].sSource) + "," + QByteArray::number(d.stLines[i].ucProbeKind) + "," +
               QByteArray::number(d.stLines[i].ucProbeAtten) + ";";
    const EV_SPI_LIMITS &l = *d.pLimits;
    // Sixteen bytes are one row: its minimum and maximum, eight bytes each.
    out += QByteArray(reinterpret_cast<const char *>(l.i64FreqLimit[0]), 16).toHex();
    const int rows4[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // The 3-wire variant has no rows 3 to 5, which leaves the 11 time entries its export is
    // expected to hold.
    const int rows3[] = {0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13};
    uint16_t rowMask = 0;
    for (int r : lines == 4 ? std::vector<int>(std::begin(rows4), std::end(rows4))
                            : std::vector<int>(std::begin(rows3), std::end(rows3))) {
        out += QByteArray(reinterpret_cast<const char *>(l.i64TimeLimit[r]), 16).toHex();
        // Gathers one bit per compared row: 0x3FFF for four lines, 0x3FC7 for three. An import
        // leaves the "no limit" bits of unlisted rows set (0xFFFF for an empty document) while the
        // defaults leave bits 14 and 15 clear, so unmasked words would differ without any real
        // difference.
        rowMask |= uint16_t(1u << r);
    }
    out += QByteArray(reinterpret_cast<const char *>(l.i64VoltLimit[0]), 32).toHex();
    // Each flag word is cut down to the bits that have a row: one for frequency, two for voltage.
    // An imported iVoltNoMin can be 0xFD, for example, where only the low two bits carry meaning.
    out += QByteArray::number(l.iFreqNoMin & 1) + QByteArray::number(l.iFreqNoMax & 1) +
           QByteArray::number(l.iFreqEnable & 1) + "," + QByteArray::number(l.iTimeNoMin & rowMask) + "," +
           QByteArray::number(l.iTimeNoMax & rowMask) + "," + QByteArray::number(l.iTimeEnable & rowMask) + "," +
           QByteArray::number(l.iVoltNoMin & 3) + QByteArray::number(l.iVoltNoMax & 3) +
           QByteArray::number(l.iVoltEnable & 3) + QByteArray::number(l.ucCustomSpec & 1) + ";";
    const EV_SPI_BUS &b = *d.pBus;
    // Only the low four edge bits are compared. Fields such as iDataValidClks are left out because
    // an import gives 0 for them whatever the exported record held.
    out += QByteArray::number(qlonglong(b.i64WorkingVoltage)) + "," + QByteArray::number(qlonglong(b.i64ClockSpeed)) +
           "," + QByteArray::number(b.iSpiType) + "," + QByteArray::number(b.iEdgeFlags & 0x0F) + "," +
           QByteArray::number(b.iWordSize) + ";";
    const EV_SPI_TRIGGER &t = *d.pTrigger;
    out += QByteArray::number(t.iTrigFlags & 7) + "," + QByteArray::number(t.iFixedOffset & 0xFFF) + ",";
    out += QByteArray(reinterpret_cast<const char *>(t.iData), 64).toHex();
    // The clock count is read from the record itself, since only LoadFromSettings() was called on
    // d and the general part has a separate load call.
    out += ";" + QByteArray::number(s.general.fDefaultClockCount) + "," + QByteArray::number(s.general.iClockCount);
    return out;
}

} // namespace

// Before SetDefaults() every line has source -1, meaning unassigned; afterwards each line takes
// its own index as source. The expectations below pin the default limits, and other tests here
// rely on the same numbers.
TEST_F(EvSPISettings, FreshObjectAndDefaults)
{
    EVSPI_Struct d;
    for (const EV_SETTINGS_LINE &l : d.stLines)
        EXPECT_EQ(l.sSource, -1);
    EXPECT_TRUE(d.hasPage(kEVPageGeneral) && d.hasPage(kEVPageDecode) && d.hasPage(kEVPageTrigger) &&
                d.hasPage(kEVPageValidation));
    d.SetDefaults();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(d.stLines[k].sSource, k);
        EXPECT_EQ(d.stLines[k].ucReserved, 1);
    }
    const EV_SPI_LIMITS &l = *d.pLimits;
    // One bit per time row. 0x3FDB has bits 2 and 5 clear, and these are the two rows that have
    // neither a minimum nor a maximum in the tables below.
    EXPECT_EQ(l.iTimeEnable, 0x3FDB);
    // Bits 2, 5, 12 and 13 are set, matching the rows whose minimum is 0 in the table.
    EXPECT_EQ(l.iTimeNoMin, 0x3024);
    // Of the 14 rows only 8, 12 and 13 have their bit clear, and only they have a maximum in the
    // table (550, 20000 and 20000).
    EXPECT_EQ(l.iTimeNoMax, 0x0EFF);
    EXPECT_EQ(l.iVoltEnable, 3);
    EXPECT_EQ(l.iFreqEnable, 1);
    EXPECT_EQ(l.iFreqNoMin | l.iFreqNoMax | l.iVoltNoMin | l.iVoltNoMax, 0);
    EXPECT_EQ(l.i64FreqLimit[0][0], 0);
    EXPECT_EQ(l.i64FreqLimit[0][1], 10000000);
    const int64_t minimums[14] = {10000, 20000, 0, 5000, 5000, 0, 50000, 50000, 450, 50000, 100000, 50000, 0, 0};
    const int64_t maximums[14] = {0, 0, 0, 0, 0, 0, 0, 0, 550, 0, 0, 0, 20000, 20000};
    for (int r = 0; r < 14; ++r) {
        EXPECT_EQ(l.i64TimeLimit[r][0], minimums[r]) << r;
        EXPECT_EQ(l.i64TimeLimit[r][1], maximums[r]) << r;
    }
    // The four values fit the default working voltage of 3300000: 990000 is 30 percent of it,
    // 2310000 is 70 percent, and the outer limits lie 300000 below zero and 300000 above the
    // supply.
    EXPECT_EQ(l.i64VoltLimit[0][0], -300000);
    EXPECT_EQ(l.i64VoltLimit[0][1], 990000);
    EXPECT_EQ(l.i64VoltLimit[1][0], 2310000);
    EXPECT_EQ(l.i64VoltLimit[1][1], 3600000);
    EXPECT_EQ(d.fSettingsDefault, 1);
}

// Every field is first given a value that is not its default, so the checks show which ones
// SetDefaults() resets. The type, edges, word size, guard time and trigger data survive; the clock
// speed returns to 10000000 and the first time limit to 10000.
TEST_F(EvSPISettings, DefaultsKeepTheTypeAndTrigger)
{
    EVSPI_Struct d;
    d.pBus->iSpiType = 1;
    d.pBus->iEdgeFlags = 0x0E;
    d.pBus->iWordSize = 17;
    d.pBus->iDataValidClks = 2;
    d.pBus->i64FrameGuardTime = 123;
    d.pBus->i64ClockSpeed = 1;
    d.pTrigger->iData[7] = 0xDEAD;
    d.pLimits->i64TimeLimit[0][0] = 1;
    d.SetDefaults();
    EXPECT_EQ(d.pBus->iSpiType, 1);
    EXPECT_EQ(d.pBus->iEdgeFlags, 0x0E);
    EXPECT_EQ(d.pBus->iWordSize, 17);
    EXPECT_EQ(d.pBus->iDataValidClks, 2);
    EXPECT_EQ(d.pBus->i64FrameGuardTime, 123);
    EXPECT_EQ(d.pBus->i64ClockSpeed, 10000000);
    EXPECT_EQ(d.pTrigger->iData[7], 0xDEADu);
    EXPECT_EQ(d.pLimits->i64TimeLimit[0][0], 10000);
}

// Filled with 0xAA, then stored: Python's struct reader finds the defaults in the fields, and no
// byte outside them (line entries 4-127 included) changed.
TEST_F(EvSPISettings, StoreChangesOnlyTheBusFields)
{
    EVSPI_Struct d;
    d.SetDefaults();
    // The F lies above the 12 bits the offset owns, so it must not reach the record. The stored
    // word has to read 0xA123, with the A coming from the fill.
    d.pTrigger->iFixedOffset = 0xF123;
    EV_SETTINGS s = storedOver(d, 0xAA);
    std::map<std::string, std::string> f = pythonFields(s);
    // The fill 0xAA makes merged bits visible. The three owned trigger flag bits are 0 by default,
    // so 0xAA becomes 0xA8; the four owned edge bits become 0001, so 0xAA becomes 0xA1. A store
    // that wrote whole bytes would give 0 and 1.
    expectFields(f, {
        {"outside", "0"},
        {"line0", "0,0,10,1,1600000,50"},
        {"line3", "3,0,10,1,1600000,50"},
        {"timeEnable", "16347"},  // 0x3FDB
        {"timeNoMin", "12324"},   // 0x3024
        {"timeNoMax", "3839"},    // 0x0EFF
        {"voltEnable", "3"},
        {"freqEnable", "1"},
        {"customSpec", "170"},    // bit 0 clear, the foreign bits kept
        {"limitVersion", "2"},
        {"volt", "-300000,990000,2310000,3600000,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"workingVoltage", "3300000"},
        {"clockSpeed", "10000000"},
        {"edgeFlags", "161"},     // 0xA1: bit 0 of the defaults over the fill's upper bits
        {"wordSize", "8"},
        {"edgeThresLow", "20"},
        {"thresHigh", "80"},
        {"busVersion", "2"},
        {"trigFlags", "168"},     // 0xA8
        {"fixedOffset", "41251"}, // 0xA123: the low 12 bits over the fill
        {"trigVersion", "2"},
    });
    EXPECT_EQ(d.fSettingsDefault, 1);
}

TEST_F(EvSPISettings, CustomBitMergesIntoItsByte)
{
    for (const bool custom : {true, false}) {
        EVSPI_Struct d;
        d.SetDefaults();
        d.pLimits->ucCustomSpec = custom ? 1 : 0;
        EV_SETTINGS s;
        // The upper seven bits of this byte belong to something else and are preset to 1. Storing
        // the custom flag may only touch bit 0, so 0xFE becomes 0xFF or stays 0xFE; a whole-byte
        // write would give 1 or 0.
        s.limitBlock[531] = 0xFE;
        d.StoreToSettings(s);
        EXPECT_EQ(s.limitBlock[531], custom ? 0xFF : 0xFE);
    }
    EVSPI_Struct d;
    d.pTrigger->iFixedOffset = 0xF123;
    EV_SETTINGS s;
    // The offset is a little-endian word, so these two bytes preset it to 0x5000. Storing 0xF123
    // replaces the low 12 bits only: 0x5000 with 0x123 gives 0x5123, and the F is dropped.
    s.busBlockB[2] = 0x00;
    s.busBlockB[3] = 0x50;
    d.StoreToSettings(s);
    EXPECT_EQ(s.busBlockB[2] | s.busBlockB[3] << 8, 0x5123);
}

TEST_F(EvSPISettings, StoreThenLoadGivesEveryField)
{
    const EV_SETTINGS s = customised(0);
    EV_SETTINGS t = s;
    t.fDefault = 0;
    EVSPI_Struct back;
    back.LoadFromSettings(t);
    EXPECT_EQ(back.fSettingsDefault, 0);
    // The second record starts as 0x55 bytes, so a field that StoreToSettings() failed to write
    // would show the fill and not pass as a leftover correct value.
    EV_SETTINGS again = filled(0x55);
    back.StoreToSettings(again);
    back.LoadGeneral(t.general);
    back.StoreGeneral(again.general);
    EXPECT_EQ(carriedBytes(again, 4).toStdString(), carriedBytes(s, 4).toStdString());
    EXPECT_EQ(back.pTrigger->iFixedOffset & 0xFFF, 0x123);
    // The edge threshold is not part of carriedBytes(), so it is checked separately.
    EXPECT_EQ(back.pBus->iEdgeThresHigh, 80);
}

// The readers' cases: a document and what its import gives (or the error it fails with).
TEST_F(EvSPIJson, ReaderCases)
{
    struct Case
    {
        const char *protocol, *body;
        int32_t error;
        std::function<void(const EVSPI_Struct &)> check;
    };
    // Each body is wrapped in a document for its protocol by doc(). A value that is not a string
    // where a word is expected fails the import (edgeChipSelect 1), whereas an unknown string such
    // as "sideways" is passed over and leaves its bit 0. Unknown labels and specification names
    // fail, and they depend on the variant: SDO is no channel of the 3-wire bus.
    const std::vector<Case> cases = {
        {"3-wire SPI", R"("channel": [{"label": "SDO", "source": 2, "probe": "x10"}])", kEVJsonBadLabel, {}},
        {"4-wire SPI", R"("channel": [{"label": "SDO", "source": 6, "probe": "direct-in"}])", 0,
         [](const EVSPI_Struct &d) {
             // Document sources start at 1, so 6 becomes 5; the next case shows that 0 is refused
             // as kEVJsonBadSource.
             EXPECT_EQ(d.stLines[3].sSource, 5);
             EXPECT_EQ(d.stLines[3].ucProbeKind, 1);
             EXPECT_EQ(d.stLines[3].ucProbeAtten, 0);
             // Half of the default working voltage, 3300000 / 2. The fixtures show the same rule
             // with 1800000 and 900000.
             EXPECT_EQ(d.stLines[3].i64Threshold, 1650000);
             EXPECT_EQ(d.stLines[3].ucReserved, 0);
             // A line the document does not list keeps its own index as source.
             EXPECT_EQ(d.stLines[0].sSource, 0);
         }},
        {"4-wire SPI", R"("channel": [{"label": "SCLK", "source": 0, "probe": "x10"}])", kEVJsonBadSource, {}},
        {"4-wire SPI", R"("decode": {"edgeSDI": "falling"})", 0,
         [](const EVSPI_Struct &d) { EXPECT_EQ(d.pBus->iEdgeFlags & 0x0F, 0x02); }},
        {"4-wire SPI", R"("decode": {"edgeChipSelect": "active low"})", 0,
         [](const EVSPI_Struct &d) { EXPECT_EQ(d.pBus->iEdgeFlags & 0x0F, 0x01); }},
        {"4-wire SPI", R"("decode": {"edgeChipSelect": 1})", kEVJsonBadWord, {}},
        {"3-wire SPI", R"("decode": {"edgeSDA": 0})", kEVJsonBadWord, {}},
        {"4-wire SPI", R"("trigger": {"dataPin": true})", kEVJsonBadWord, {}},
        {"4-wire SPI", R"("decode": {"edgeChipSelect": "sideways", "bitOrder": "LSB first"})", 0,
         [](const EVSPI_Struct &d) { EXPECT_EQ(d.pBus->iEdgeFlags & 0x0F, 0x08); }},
        {"4-wire SPI", R"("decode": {"wordSize": "8"}, "trigger": {"data": ["55h", "FFh"]})", 0,
         [](const EVSPI_Struct &d) {
             // A word size given as a string is not an error but leaves 0, and with a size of 0
             // the patterns set neither data nor mask bits.
             EXPECT_EQ(d.pBus->iWordSize, 0);
             EXPECT_EQ(d.pTrigger->iData[0] | d.pTrigger->iMask[0] | d.pTrigger->iMask[1], 0u);
         }},
        {"4-wire SPI", R"("trigger": {"fixedOffset": {"enable": true, "fixedOffset": 5000}})", 0,
         [](const EVSPI_Struct &d) {
             // The offset is kept to 12 bits: 5000 - 4096 = 904. The two cases that follow expect
             // 0, one because the offset is disabled and one because 12.0 is not written as an
             // integer.
             EXPECT_EQ(d.pTrigger->iFixedOffset & 0xFFF, 904);
             EXPECT_EQ(d.pTrigger->iTrigFlags & 7, 4);
         }},
        {"4-wire SPI", R"("trigger": {"fixedOffset": {"enable": false, "fixedOffset": 5000}})", 0,
         [](const EVSPI_Struct &d) { EXPECT_EQ(d.pTrigger->iFixedOffset & 0xFFF, 0); }},
        {"4-wire SPI", R"("trigger": {"fixedOffset": {"enable": true, "fixedOffset": 12.0}})", 0,
         [](const EVSPI_Struct &d) { EXPECT_EQ(d.pTrigger->iFixedOffset & 0xFFF, 0); }},
        {"4-wire SPI", R"("trigger": {"dataPin": "Dual Data"})", 0,
         [](const EVSPI_Struct &d) { EXPECT_EQ(d.pTrigger->iTrigFlags & 3, 1); }},
        {"4-wire SPI", R"("trigger": {"dataPin": "SDO"})", 0,
         [](const EVSPI_Struct &d) { EXPECT_EQ(d.pTrigger->iTrigFlags & 3, 2); }},
        {"3-wire SPI", R"("trigger": {"dataPin": "SDO"})", 0,
         [](const EVSPI_Struct &d) {
             // SDO is unknown as a trigger pin on the 3-wire bus. Unlike an unknown channel label
             // it raises no error, and the pin bits stay 0.
             EXPECT_EQ(d.pTrigger->iTrigFlags & 3, 0);
             EXPECT_EQ(d.pBus->iSpiType, 1);
         }},
        {"4-wire SPI",
         R"("decode": {"wordSize": 12}, "trigger": {"data": ["0A5h", "5Xh", "0101010Xb", 7, "XXh", "12", "102b"]})", 0,
         [](const EVSPI_Struct &d) {
             // With 12-bit words, "5Xh" gives 0x050 with mask 0xFF0: the X opens its digit, while
             // the missing top digit counts as 0 and is still compared. That is also why "XXh" has
             // mask 0xF00. Text without a suffix is decimal, so "12" is 12. The number 7, the bad
             // binary "102b" and the absent eighth entry leave data and mask at 0.
             const uint32_t data[8] = {0x0A5, 0x050, 0x054, 0, 0, 12, 0, 0};
             const uint32_t mask[8] = {0xFFF, 0xFF0, 0xFFE, 0, 0xF00, 0xFFF, 0, 0};
             for (int k = 0; k < 8; ++k) {
                 EXPECT_EQ(d.pTrigger->iData[k], data[k]) << k;
                 EXPECT_EQ(d.pTrigger->iMask[k], mask[k]) << k;
             }
         }},
        // Word sizes past the 32-bit data words take 32 bits of pattern.
        {"4-wire SPI", R"("decode": {"wordSize": 40}, "trigger": {"data": ["FFFFFFFFFFh"]})", 0,
         [](const EVSPI_Struct &d) {
             EXPECT_EQ(d.pBus->iWordSize, 40);
             EXPECT_EQ(d.pTrigger->iData[0], 0xFFFFFFFFu);
             EXPECT_EQ(d.pTrigger->iMask[0], 0xFFFFFFFFu);
         }},
        {"4-wire SPI",
         R"("trigger": {"data": ["123456789012345678901234567890123456789012345678901234567890123456789"]})", 0,
         [](const EVSPI_Struct &d) { EXPECT_EQ(d.pTrigger->iMask[0], 0u); }},
        {"4-wire SPI", R"("validation": {"specification": {"time": [{"name": "t_DUTY", "enable": true, "minimum": 45}]}})",
         0,
         [](const EVSPI_Struct &d) {
             // The document's 45 is scaled by ten for the duty row. Giving a minimum clears that
             // row's bit in iTimeNoMin, leaving 0xFEFF, while iTimeNoMax stays 0xFFFF because no
             // maximum was given. A specification entry also sets the custom bit.
             EXPECT_EQ(d.pLimits->i64TimeLimit[8][0], 450);
             EXPECT_EQ(d.pLimits->iTimeEnable, 1u << 8);
             EXPECT_EQ(d.pLimits->iTimeNoMin, uint16_t(~(1u << 8)));
             EXPECT_EQ(d.pLimits->iTimeNoMax, 0xFFFF);
             EXPECT_EQ(d.pLimits->ucCustomSpec & 1, 1);
             EXPECT_EQ(d.pLimits->iFreqEnable | d.pLimits->iVoltEnable, 0);
         }},
        {"4-wire SPI", R"("validation": {"specification": {"voltage": [{"name": "V_High", "minimum": null}]}})", 0,
         [](const EVSPI_Struct &d) {
             // A minimum that is present but null still counts as given: bit 1 is cleared, 0xFF
             // becoming 0xFD, and the limit is stored as 0.
             EXPECT_EQ(d.pLimits->iVoltNoMin, 0xFD);
             EXPECT_EQ(d.pLimits->i64VoltLimit[1][0], 0);
         }},
        {"3-wire SPI", R"("validation": {"specification": {"time": [{"name": "t_SU_SDI"}]}})", kEVJsonBadSpecItem, {}},
        {"4-wire SPI", "", 0,
         [](const EVSPI_Struct &d) {
             EXPECT_EQ(d.pBus->i64WorkingVoltage, 3300000);
             EXPECT_EQ(d.pBus->i64ClockSpeed, 10000000);
             // Without a specification section no limit is enabled and every "no limit" bit is
             // set, which differs from the enabled rows that SetDefaults() gives.
             EXPECT_EQ(d.pLimits->iTimeEnable | d.pLimits->iFreqEnable | d.pLimits->iVoltEnable, 0);
             EXPECT_EQ(d.pLimits->iTimeNoMin & d.pLimits->iTimeNoMax, 0xFFFF);
             EXPECT_EQ(d.pLimits->ucCustomSpec & 1, 0);
             EXPECT_EQ(d.general.fDefaultClockCount, 1);
             EXPECT_EQ(d.general.iClockCount, 500u);
             // The period is 10^12 divided by the clock speed, in picoseconds: 10^12 / 10000000 =
             // 100000.
             EXPECT_EQ(d.general.i64ClockPeriod, 100000u);
             EXPECT_EQ(d.general.i64SampleRate, 250000000u);
             EXPECT_EQ(d.general.iTriggerPosition, -40);
             EXPECT_EQ(d.general.dbVerticalPosition, -3.5);
         }},
        {"4-wire SPI", R"("validation": {"general": {"workingVoltage": 1800.5, "clockSpeed": 3000000.9}})", 0,
         [](const EVSPI_Struct &d) {
             // The voltage is scaled by 1000 with its fraction kept, so 1800.5 gives 1800500. The
             // clock speed loses its fraction first, and the period then rounds down: 10^12 /
             // 3000000 gives 333333.
             EXPECT_EQ(d.pBus->i64WorkingVoltage, 1800500);
             EXPECT_EQ(d.pBus->i64ClockSpeed, 3000000);
             EXPECT_EQ(d.general.i64ClockPeriod, 333333u);
         }},
        {"4-wire SPI", R"("validation": {"general": {"clockSpeed": 0}, "advanced": {"clockCount": 2.5}})", 0,
         [](const EVSPI_Struct &d) {
             // A clock speed of 0 must give a period of 0, not a division by zero. A clockCount
             // key that is present clears the default flag even though 2.5 is no integer, and the
             // count becomes 0.
             EXPECT_EQ(d.general.i64ClockPeriod, 0u);
             EXPECT_EQ(d.general.fDefaultClockCount, 0);
             EXPECT_EQ(d.general.iClockCount, 0u);
         }},
    };
    for (const Case &c : cases) {
        const QByteArray json = doc(c.protocol, c.body);
        std::unique_ptr<Imported> r = import(json);
        EXPECT_EQ(r->ok, c.error == 0) << json.constData();
        EXPECT_EQ(r->error, c.error) << json.constData();
        if (c.error != 0) {
            // A failed import must leave the record as it was created, which the still set default
            // flag shows. The field checks below do not apply then.
            EXPECT_EQ(r->settings.fDefault, 1) << "the target stays untouched: " << json.constData();
            continue;
        }
        EXPECT_EQ(r->settings.iBusType, 2u);
        EXPECT_EQ(r->settings.iLineCount, 4u);
        EXPECT_EQ(r->settings.fDefault, 0);
        // The documents do not carry these two fields: the first is 0 after an import and the
        // second has its default.
        EXPECT_EQ(r->data->pBus->iDataValidClks, 0);
        EXPECT_EQ(r->data->pBus->iEdgeThresLow, 20);
        if (c.check)
            c.check(*r->data);
    }
}

// Exports read by Python's json (keys, order, types) and imported back byte for byte.
TEST_F(EvSPIJson, ExportReadsBackByteForByte)
{
    for (const uint8_t type : {uint8_t(0), uint8_t(1)}) {
        const EV_SETTINGS s = customised(type);
        bool ok = false;
        int32_t error = -1;
        const QByteArray text = exported(s, &ok, &error);
        ASSERT_TRUE(ok) << error;
        const std::vector<Leaf> leaves = pythonLeaves(text);
        std::string order;
        for (const Leaf &l : leaves)
            if (l.path.find('/', 1) == std::string::npos && l.path.find('[') == std::string::npos && l.path.size() > 1)
                order += l.path.substr(1) + ":" + l.type + " ";
        EXPECT_EQ(order, "importSchema:str reportModified:bool protocol:str channel:array decode:object "
                         "trigger:object validation:object ");
        ASSERT_TRUE(leaf(leaves, "/protocol"));
        EXPECT_EQ(leaf(leaves, "/protocol")->value, type == 0 ? "4-wire SPI" : "3-wire SPI");
        // For an array the leaf's value is its length.
        EXPECT_EQ(leaf(leaves, "/channel")->value, type == 0 ? "4" : "3");
        EXPECT_EQ(leaf(leaves, "/channel[1]/probe")->value, "direct-in");
        EXPECT_EQ(leaf(leaves, "/channel[2]/label")->value, type == 0 ? "SDI" : "SDA");
        EXPECT_EQ(leaf(leaves, "/channel[2]/source")->value, "6");
        EXPECT_EQ(leaf(leaves, "/decode/bitOrder")->value, "LSB first");
        EXPECT_EQ(leaf(leaves, "/decode/wordSize")->type, "int");
        EXPECT_EQ(leaf(leaves, "/trigger/dataPin")->value, type == 0 ? "SDO" : "SDA");
        EXPECT_EQ(leaf(leaves, "/trigger/fixedOffset/fixedOffset")->value, "291");
        EXPECT_EQ(leaf(leaves, "/trigger/data")->value, "8");
        EXPECT_EQ(leaf(leaves, "/trigger/data[0]")->value, "0A5h");
        EXPECT_EQ(leaf(leaves, "/trigger/data[3]")->value, "5X0h");
        // Entry 7 has an empty mask, so each of the three hex digits of a 12-bit word is open.
        EXPECT_EQ(leaf(leaves, "/trigger/data[7]")->value, "XXXh");
        EXPECT_EQ(leaf(leaves, "/validation/general/workingVoltage")->value, "1800.0");
        EXPECT_EQ(leaf(leaves, "/validation/general/clockSpeed")->type, "int");
        EXPECT_EQ(leaf(leaves, "/validation/advanced/clockCount")->value, "777");
        EXPECT_EQ(leaf(leaves, "/validation/specification/frequency[0]/maximum")->type, "int");
        EXPECT_EQ(leaf(leaves, "/validation/specification/time")->value, type == 0 ? "14" : "11");
        // Without rows 3 to 5 the duty row moves from index 8 to index 5 in the 3-wire export.
        const std::string duty = type == 0 ? "/validation/specification/time[8]" : "/validation/specification/time[5]";
        EXPECT_EQ(leaf(leaves, duty + "/name")->value, "t_DUTY");
        EXPECT_EQ(leaf(leaves, duty + "/minimum")->value, "42.5");
        EXPECT_EQ(leaf(leaves, "/validation/specification/time[0]/maximum")->value, "7.0");
        // Row 2 has its bit set in the default iTimeNoMin (0x3024), so the writer leaves the key
        // out altogether.
        EXPECT_EQ(leaf(leaves, "/validation/specification/time[2]/minimum"), nullptr);
        EXPECT_EQ(leaf(leaves, "/validation/specification/voltage[1]/minimum")->value, "1500.0");

        std::unique_ptr<Imported> r = import(text);
        ASSERT_TRUE(r->ok) << r->error;
        EXPECT_EQ(carriedBytes(r->settings, type == 0 ? 4 : 3).toStdString(), carriedBytes(s, type == 0 ? 4 : 3).toStdString());
        // The import works the period out again from the clock speed: 10^12 / 4000000 = 250000.
        EXPECT_EQ(r->settings.general.i64ClockPeriod, 250000u);
    }
}

TEST_F(EvSPIJson, WriterRefusesTypesWithoutAWord)
{
    // Only types 0 and 1 have a protocol name to write. Since ok starts as true and error as 0,
    // the checks prove that the export set both.
    for (const uint8_t type : {uint8_t(2), uint8_t(3)}) {
        EV_SETTINGS s = customised(type);
        bool ok = true;
        int32_t error = 0;
        exported(s, &ok, &error);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, kEVJsonNoWord);
    }
}

// The fixture files (the fuzz target's seeds too) import, and their exports import to the same
// record.
TEST_F(EvSPIJson, FixturesImportAndReadBack)
{
    struct Case
    {
        const char *file;
        int lines;
        uint8_t type, edges, trigFlags;
        int64_t voltage, threshold;
    };
    // Trigger flags 0x05 are the fixed offset bit plus pin 1, the "Dual Data" pin. Each threshold
    // is half of its working voltage.
    const Case cases[] = {{"ev_spi_4wire.json", 4, 0, 0x03, 0x05, 1800000, 900000},
                          {"ev_spi_3wire.json", 3, 1, 0x08, 0x00, 3300000, 1650000}};
    for (const Case &c : cases) {
        QFile f(QStringLiteral(JX_SOURCE_DIR "/apps/scopeapp/ev/tests/fixtures/") + c.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.file;
        std::unique_ptr<Imported> r = import(f.readAll());
        ASSERT_TRUE(r->ok) << c.file << " " << r->error;
        EXPECT_EQ(r->data->pBus->iSpiType, c.type);
        EXPECT_EQ(r->data->pBus->iEdgeFlags & 0x0F, c.edges);
        EXPECT_EQ(r->data->pTrigger->iTrigFlags & 7, c.trigFlags);
        EXPECT_EQ(r->data->pBus->i64WorkingVoltage, c.voltage);
        EXPECT_EQ(r->data->stLines[0].i64Threshold, c.threshold);
        EXPECT_EQ(r->data->pLimits->ucCustomSpec & 1, 1);
        bool ok = false;
        const QByteArray text = exported(r->settings, &ok);
        ASSERT_TRUE(ok);
        std::unique_ptr<Imported> back = import(text);
        ASSERT_TRUE(back->ok);
        // Compares the second import with the first, not with the file's text, so a fixture may be
        // laid out or rounded differently from what the writer produces.
        EXPECT_EQ(carriedBytes(back->settings, c.lines).toStdString(), carriedBytes(r->settings, c.lines).toStdString())
            << c.file;
    }
}
