// The UART bus's EV settings data and JSON section: defaults, the bytes it may change in
// EV_SETTINGS (read back by a Python struct reader from the block layout), the readers' cases,
// and exports read by Python's json and imported back.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/uart/EVUART_Struct.h"
#include "apps/scopeapp/ev/tests/EvBusTestKit.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The last five numbers are the ones that customised() and ExportOfTheDefaults pass to
// SetGeneralDefaults, so they must change together. The "alone" case finds three of them again in
// an imported record: 500 clocks, a sample rate of 1000000000 and a trigger position of -40.
constexpr evtest::EvBusTestInfo kBus{"uart", "UART", 3, 1, RegisterEVUART, 500, 1000000000, 1, 4, -40};

using EvUARTJson = evtest::EvBusTest<EVUART_Struct, kBus>;
using EvUARTSettings = evtest::EvBusTest<EVUART_Struct, kBus>;
using evtest::Leaf;

// A record holding UART settings of every kind the document carries.
EV_SETTINGS customised()
{
    EVUART_Struct d;
    d.SetDefaults();
    EV_UART_LIMITS &l = *d.pLimits;
    l.i64TimeLimit[0][1] = 606550; // shown rounded on the page, exact in the file
    // Bit k of this mask says that row k has no maximum. SetDefaults leaves it at 0x1F, so bit 0
    // has to go (giving 0x1E) or the maximum set above would count as absent.
    l.iTimeNoMax = uint8_t(l.iTimeNoMax & ~1u);
    l.iTimeEnable |= 1;
    l.i64TolLimit[0] = -12;
    l.i64VoltLimit[1][0] = 3123456;
    l.ucCustomSpec = 1;
    EV_UART_BUS &b = *d.pBus;
    // carriedBytes compares both high levels, but the document has one voltageHigh, so the two
    // must be equal here for the round trip to match.
    b.i64VoltHigh = b.i64RefVoltHigh = 3300000;
    b.i64VoltLow = -1200000;
    b.i64BaudRate = 115200;
    // These are codes, not counts: 8 data bits have code 4, so code 3 means 7 bits. Likewise
    // stop-bits code 5 is written as 3.5.
    b.iDataBits = 3;
    b.iParity = 2;
    b.iPolarity = 1;
    b.iStopBits = 5;
    b.iReportSize = 1;
    // A plain assignment, so kAutoDetect is off. With it on, the export would leave out "format",
    // and the baud rate and frame codes could not come back.
    b.iFlags = uartev::kMsbFirst | uartev::kInvertBits;
    d.stLine.sSource = 6;
    d.stLine.ucProbeKind = 1;
    d.stLine.ucProbeAtten = 0;
    // The import sets the threshold to the midpoint of the two levels, so this must be (3300000 -
    // 1200000) / 2 = 1050000 or the comparison in carriedBytes fails.
    d.stLine.i64Threshold = 1050000;
    d.SetGeneralDefaults(500, 1000000000, 1, 4, -40);
    // While this flag is set the export has no "advanced" section, so it must be 0 for the count
    // of 321 to be written. These fields come after SetGeneralDefaults so that its values do not
    // replace them.
    d.general.fDefaultClockCount = 0;
    d.general.iClockCount = 321;
    // The bit time in picoseconds, cut to a whole number: 10^12 / 115200 = 8680555.5, stored as
    // 8680555. The import derives it from the baud rate, so the two must agree.
    d.general.i64ClockPeriod = 8680555;
    d.general.i64ReservedB = 5000000;
    return EvUARTJson::record(d);
}

// The bytes the UART section carries: the line's source and probe, the tolerance, the four
// named timing rows, the two named voltage rows, the bus block's named fields and the clock count.
QByteArray carriedBytes(const EV_SETTINGS &s)
{
    // Both sides of a round trip are loaded through the struct and turned into one text, with a
    // semicolon after most groups, so a mismatch shows where it lies.
    EVUART_Struct d;
    d.LoadFromSettings(s);
    const EV_UART_LIMITS &l = *d.pLimits;
    const EV_UART_BUS &b = *d.pBus;
    QByteArray out = QByteArray::number(d.stLine.sSource) + "," + QByteArray::number(d.stLine.ucProbeKind) + "," +
                     QByteArray::number(d.stLine.ucProbeAtten) + "," + QByteArray::number(qlonglong(d.stLine.i64Threshold)) + ";";
    out += QByteArray(reinterpret_cast<const char *>(l.i64TolLimit), 16).toHex() + ";";
    out += QByteArray::number(l.iTolNoMin & 1) + QByteArray::number(l.iTolNoMax & 1) +
           QByteArray::number(l.iTolEnable & 1) + ";";
    // 64 bytes are four rows of two 8-byte limits. The fifth row, the bit time, is left out
    // because the document has no entry for it, and the 0xF masks below drop its bit too.
    out += QByteArray(reinterpret_cast<const char *>(l.i64TimeLimit), 64).toHex() + ";";
    out += QByteArray::number(l.iTimeNoMin & 0xF) + "," + QByteArray::number(l.iTimeNoMax & 0xF) + "," +
           QByteArray::number(l.iTimeEnable & 0xF) + ";";
    // 32 bytes cover rows 0 and 1 of the four voltage rows; the masks with 3 match them.
    out += QByteArray(reinterpret_cast<const char *>(l.i64VoltLimit), 32).toHex() + ";";
    out += QByteArray::number(l.iVoltNoMin & 3) + "," + QByteArray::number(l.iVoltNoMax & 3) + "," +
           QByteArray::number(l.iVoltEnable & 3) + ";";
    // This reads 32 bytes starting at one member, and the next line five bytes starting at
    // iDataBits. Both depend on the order and packing of the block's fields, so moving a field
    // changes what is compared.
    out += QByteArray(reinterpret_cast<const char *>(&b.i64RefVoltHigh), 32).toHex() + ";";
    out += QByteArray(reinterpret_cast<const char *>(&b.iDataBits), 5).toHex() + QByteArray::number(b.iFlags & 7) + ";";
    out += QByteArray::number(s.general.fDefaultClockCount) + "," + QByteArray::number(s.general.iClockCount) + "," +
           QByteArray::number(qulonglong(s.general.i64ClockPeriod));
    return out;
}

} // namespace

TEST_F(EvUARTSettings, DefaultsAsTheStandardGives)
{
    EVUART_Struct d;
    expectPages(d, {true, true, false, true});
    // A new object does not hold the defaults yet: the baud rate is 96000 here and 9600 after
    // SetDefaults, so code that wants the defaults has to call it.
    EXPECT_EQ(d.pBus->i64BaudRate, 96000);
    EXPECT_EQ(d.pBus->i64VoltHigh, 8000000);
    // Set to 1 first, so that the check for 0 further down proves that SetDefaults clears it.
    d.fGeneralChanged = 1;
    d.SetDefaults();
    const EV_UART_LIMITS &l = *d.pLimits;
    EXPECT_EQ(std::memcmp(l.szTag, "UART", 4), 0);
    EXPECT_EQ(l.i64TimeLimit[4][0], 271000);
    // Row 4 is the one time row with a limit: 0x0F leaves bit 4 clear, so its minimum of 271000
    // counts, while 0x1F says that no row has a maximum. The enable mask 0x10 tests that row
    // alone.
    EXPECT_EQ(l.iTimeNoMin, 0x0F);
    EXPECT_EQ(l.iTimeNoMax, 0x1F);
    EXPECT_EQ(l.iTimeEnable, 0x10);
    EXPECT_EQ(l.i64TolLimit[0], -5);
    EXPECT_EQ(l.i64TolLimit[1], 5);
    EXPECT_EQ(l.iTolEnable, 1);
    // Each row is a minimum and a maximum. Rows 0 and 1 are named in the document; rows 2 and 3
    // are the peak voltages, which are enabled here but come back disabled from an import.
    const int64_t volts[4][2] = {{-5500000, -4500000}, {4500000, 5500000}, {0, 5500000}, {-5500000, 0}};
    expectRows(l.i64VoltLimit, volts);
    EXPECT_EQ(l.iVoltEnable, 0x0F);
    EXPECT_EQ(l.i64BaudLimit[1], 3686400);
    EXPECT_EQ(d.pBus->i64SampleRate, 200000000);
    EXPECT_EQ(d.pBus->i64BaudRate, 9600);
    EXPECT_EQ(d.stLine.sSource, 0);
    EXPECT_EQ(d.stLine.i64Threshold, 0);
    EXPECT_EQ(d.fGeneralChanged, 0);
    EXPECT_EQ(d.fSettingsDefault, 1);
}

// Filled with 0xAA, then stored: Python's struct reader finds the defaults in the fields, and no
// byte outside them (limit-block bytes 91-95, 115-119, 187-191, 211 on included) changed.
TEST_F(EvUARTSettings, StoreChangesOnlyTheBusFields)
{
    EVUART_Struct d;
    d.SetDefaults();
    // A marker in the object's own block B, to be found again in the stored record.
    d.pBlockB[7] = 0x42;
    const EV_SETTINGS s = expectStoredFields(d, {
        {"outside", "0"},
        {"default", "1"},
        {"line0", "0,0,10,0,0,50"},
        {"tag", "b'UART'"},
        {"customSpec", "0"},
        {"time", "0,0,0,0,0,0,0,0,271000,0"},
        {"timeNoMin", "15"},
        {"timeNoMax", "31"},
        {"timeEnable", "16"},
        {"tol", "-5,5"},
        {"tolEnable", "1"},
        {"volt", "-5500000,-4500000,4500000,5500000,0,5500000,-5500000,0"},
        {"voltEnable", "15"},
        {"baud", "0,3686400"},
        {"baudEnable", "1"},
        {"sampleRate", "200000000"},
        {"refVoltHigh", "0"},
        {"voltHigh", "5000000"},
        {"voltLow", "-5000000"},
        {"baudRate", "9600"},
        {"dataBits", "4"},
        {"parity", "0"},
        {"flags", "168"}, // 0xA8: bits 0-2 cleared, the fill's upper bits kept
    });
    EXPECT_EQ(s.busBlockB[7], 0x42);
    // Zero and not 0xAA: the object's byte replaced the fill here, unlike in the unused
    // limit-block bytes checked next.
    EXPECT_EQ(s.busBlockB[8], 0);
    EXPECT_EQ(s.limitBlock[91], 0xAA);
    EXPECT_EQ(s.limitBlock[211], 0xAA);
    // UART uses a single line, so the store must leave the second line's entry as it was.
    EXPECT_EQ(s.lines[1].ucHysteresis, 0xAA);

    // Loaded back: the same fields, the record's default flag, and the foreign bits of byte 45
    // stay the object's.
    const auto back = loadedBack(s, [](EVUART_Struct &b) { b.pBus->iFlags = 0x80; });
    // The record's byte is 0xA8 and the object started with 0x80. The load takes bits 0-2 from the
    // record (all 0) and keeps the object's upper bits, so 0x80 remains and not 0xA8.
    EXPECT_EQ(back->pBus->iFlags, 0x80);
    EXPECT_EQ(back->pLimits->i64TimeLimit[4][0], 271000);
    // The record holds 0xAA here. The load does not copy unused bytes, so the object keeps its 0.
    EXPECT_EQ(back->pLimits->ucUnused91[0], 0);
    EXPECT_EQ(back->pBus->i64VoltLow, -5000000);
}

// The readers' cases: a document and what its import gives (or the error it fails with).
TEST_F(EvUARTJson, ReaderCases)
{
    // Each case gives the members added to the document, the expected error code and a name that
    // selects the checks below; failing cases have no name. A number or boolean where text is
    // expected fails with 10, but text where a number is expected reads as 0.
    const std::initializer_list<ReaderCase> cases = {
        {"", 0, "alone"},
        {"\"decode\": {\"format\": {\"dataBits\": 8}}", 0, "bits8"},
        {"\"decode\": {\"format\": {\"dataBits\": \"8\"}}", 0, "bitsText"},
        {"\"decode\": {\"format\": {\"baudRate\": \"600\", \"parity\": \"Mark\", \"polarity\": \"Idle low\", "
         "\"stopBits\": \"2.5\"}}",
         0, "baud600"},
        {"\"decode\": {\"format\": {\"baudRate\": \"110\"}}", 0, "baud110"},
        {"\"decode\": {\"format\": {\"baudRate\": \"fast\"}}", 0, "baudWordless"},
        {"\"decode\": {\"format\": {\"baudRate\": 600}}", 10, ""},
        {"\"decode\": {\"format\": {\"parity\": 1}}", 10, ""},
        {"\"decode\": {\"bitOrder\": true}", 10, ""},
        {"\"decode\": {\"format\": 5, \"bitOrder\": \"MSB first\", \"invertBits\": true, \"reportSize\": 32}", 0,
         "formatNotObject"},
        {"\"validation\": {\"specification\": {\"time\": [{\"name\": \"T_Bit\"}]}}", 9, ""},
        {"\"channel\": [{\"label\": \"Data\", \"source\": 0, \"probe\": \"x10\"}]", 8, ""},
        {"\"channel\": [{\"label\": \"TX\", \"source\": 1, \"probe\": \"x10\"}]", 6, ""},
        {"\"validation\": {\"general\": {\"voltageHigh\": \"5\", \"voltageLow\": -3300}}, "
         "\"channel\": [{\"label\": \"Data\", \"source\": 3, \"probe\": \"direct-in\"}]",
         0, "voltText"},
        {"\"validation\": {\"specification\": {\"frequency\": [{\"name\": \"f_UART\", \"enable\": true, "
         "\"minimum\": -7.9, \"maximum\": 6}], \"voltage\": [{\"name\": \"V_High\", \"enable\": false, "
         "\"minimum\": 4500.0004}]}, \"advanced\": {\"clockCount\": 42}}",
         0, "limits"},
    };
    eachImported(cases, [&](const std::unique_ptr<Imported> &r, const std::string &what) {
        const EVUART_Struct &d = *r->data;
        const EV_UART_LIMITS &l = *d.pLimits;
        const EV_UART_BUS &b = *d.pBus;
        EXPECT_EQ(r->settings.fDefault, 0);
        if (what == "alone") {
            // Without a "decode" section, auto-detect is the one flag of the three that is on.
            EXPECT_EQ(b.iFlags & 7, uartev::kAutoDetect);
            EXPECT_EQ(l.iTimeEnable | l.iTolEnable | l.iVoltEnable, 0);
            // The AND is 0xFF only if all three masks are, so no row has a minimum. The OR above
            // proves in the same way that no test is enabled.
            EXPECT_EQ(l.iTimeNoMin & l.iTolNoMin & l.iVoltNoMin, 0xFF);
            EXPECT_EQ(l.ucCustomSpec, 0);
            EXPECT_EQ(l.i64BaudLimit[1], 3686400);
            EXPECT_EQ(b.i64VoltHigh, 5000000);
            EXPECT_EQ(b.i64VoltLow, -5000000);
            // 10^12 / 9600 = 104166666.6, cut to a whole number.
            EXPECT_EQ(r->settings.general.i64ClockPeriod, 104166666u);
            EXPECT_EQ(r->settings.general.iClockCount, 500u);
            EXPECT_EQ(r->settings.general.fDefaultClockCount, 1);
            EXPECT_EQ(r->settings.general.iTriggerPosition, -40);
            EXPECT_EQ(r->settings.general.i64SampleRate, 1000000000u);
            EXPECT_EQ(d.stLine.sSource, 0);
            EXPECT_EQ(d.stLine.i64Threshold, 0);
        } else if (what == "bits8") {
            EXPECT_EQ(b.iDataBits, 4);
            // Giving "format" turns auto-detect off, and the baud rate it does not name stays at
            // the default.
            EXPECT_EQ(b.iFlags & uartev::kAutoDetect, 0);
            EXPECT_EQ(b.i64BaudRate, 9600);
        } else if (what == "bitsText") {
            // The code is the number of bits less 4. Text reads as 0, and 0 - 4 wraps to 252 in a
            // byte, without an error.
            EXPECT_EQ(b.iDataBits, 252);
        } else if (what == "baud600") {
            EXPECT_EQ(b.i64BaudRate, 600);
            EXPECT_EQ(b.iParity, 3);
            EXPECT_EQ(b.iPolarity, 1);
            EXPECT_EQ(b.iStopBits, 3);
            EXPECT_EQ(r->settings.general.i64ClockPeriod, 1666666666u);
        } else if (what == "baud110") {
            EXPECT_EQ(b.i64BaudRate, 110);
        } else if (what == "baudWordless") {
            // Text that is no baud rate keeps the default instead of failing the import.
            EXPECT_EQ(b.i64BaudRate, 9600);
        } else if (what == "formatNotObject") {
            // The key "format" is enough to turn auto-detect off even when its value is not an
            // object. The other "decode" members are still read, and the frame codes keep their
            // defaults.
            EXPECT_EQ(b.iFlags & 7, uartev::kMsbFirst | uartev::kInvertBits);
            EXPECT_EQ(b.iReportSize, 1);
            EXPECT_EQ(b.iDataBits, 4);
        } else if (what == "voltText") {
            // The text "5" reads as 0, for both high levels. The low level is in thousandths of
            // the file's unit, so -3300 becomes -3300000, and the threshold below is (0 - 3300000)
            // / 2.
            EXPECT_EQ(b.i64VoltHigh, 0);
            EXPECT_EQ(b.i64RefVoltHigh, 0);
            EXPECT_EQ(b.i64VoltLow, -3300000);
            // Sources count from 1 in the file and from 0 in the record, which is why source 0 is
            // refused with code 8 above.
            EXPECT_EQ(d.stLine.sSource, 2);
            EXPECT_EQ(d.stLine.ucProbeKind, 1);
            EXPECT_EQ(d.stLine.ucProbeAtten, 0);
            EXPECT_EQ(d.stLine.i64Threshold, -1650000);
        } else if (what == "limits") {
            EXPECT_EQ(l.ucCustomSpec, 1);
            // Fractions are cut towards zero, so -7.9 becomes -7 and not -8.
            EXPECT_EQ(l.i64TolLimit[0], -7);
            EXPECT_EQ(l.i64TolLimit[1], 6);
            // Bit 0 is clear in both masks because both bounds were given; an OR would show it if
            // either still had it.
            EXPECT_EQ(l.iTolNoMin | l.iTolNoMax, 0xFE);
            EXPECT_EQ(l.iTolEnable, 1);
            // 4500.0004 times 1000 is 4500000.4, cut to 4500000. The maximum is not given, so its
            // limit is 0 and its no-maximum bit stays set, while 0xFD has lost bit 1 for the
            // minimum.
            EXPECT_EQ(l.i64VoltLimit[1][0], 4500000);
            EXPECT_EQ(l.i64VoltLimit[1][1], 0);
            EXPECT_EQ(l.iVoltNoMin, 0xFD);
            EXPECT_EQ(l.iVoltNoMax, 0xFF);
            EXPECT_EQ(l.iVoltEnable, 0);
            EXPECT_EQ(r->settings.general.fDefaultClockCount, 0);
            EXPECT_EQ(r->settings.general.iClockCount, 42u);
        }
    });
}

// The defaults' export as Python's json reads it: the keys in order with their types.
TEST_F(EvUARTJson, ExportOfTheDefaults)
{
    EVUART_Struct d;
    d.SetDefaults();
    d.SetGeneralDefaults(500, 1000000000, 1, 4, -40);
    std::vector<Leaf> leaves;
    // A fatal failure inside a helper ends just the helper; this macro ends the test too, so the
    // checks below do not run on missing leaves.
    ASSERT_NO_FATAL_FAILURE(exportLeaves(d, leaves));
    EXPECT_EQ(topLevelKeys(leaves), "importSchema reportModified protocol channel decode validation ");
    expectLeaves(leaves, {
        {"/protocol", "str:UART"},
        {"/channel", "array:1"},
        {"/channel[0]/label", "str:Data"},
        {"/channel[0]/source", "int:1"},
        {"/channel[0]/probe", "str:x10"},
        {"/decode/bitOrder", "str:LSB first"},
        {"/decode/invertBits", "bool:false"},
        {"/decode/reportSize", "int:16"},
        {"/decode/format/baudRate", "str:9600"},
        {"/decode/format/dataBits", "int:8"},
        {"/decode/format/parity", "str:None"},
        {"/decode/format/polarity", "str:Idle high"},
        {"/decode/format/stopBits", "str:1"},
        {"/validation/general/voltageHigh", "float:5000.0"},
        {"/validation/general/voltageLow", "float:-5000.0"},
        {"/validation/advanced", "absent"},
        {"/validation/specification/frequency[0]/name", "str:f_UART"},
        {"/validation/specification/frequency[0]/enable", "bool:true"},
        {"/validation/specification/frequency[0]/minimum", "int:-5"},
        {"/validation/specification/frequency[0]/maximum", "int:5"},
        {"/validation/specification/time", "array:4"},
        {"/validation/specification/time[3]/name", "str:t_low"},
        {"/validation/specification/time[0]/enable", "bool:false"},
        {"/validation/specification/time[0]/minimum", "absent"},
        {"/validation/specification/voltage", "array:2"},
        {"/validation/specification/voltage[0]/minimum", "float:-5500.0"},
    });
    // The members of the items in order.
    std::string items;
    // rfind with position 0 matches only at the start, so this is a prefix test. The prefix is 39
    // characters long, and substr(39) leaves the bare member name.
    for (const Leaf &l : leaves)
        if (l.path.rfind("/validation/specification/frequency[0]/", 0) == 0)
            items += l.path.substr(39) + " ";
    EXPECT_EQ(items, "name enable minimum maximum ");

    // Auto-detect: no "format".
    d.pBus->iFlags |= uartev::kAutoDetect;
    // The same object is exported again with one bit changed, so the missing "format" is due to
    // that bit.
    const std::vector<Leaf> detected = pythonLeaves(exported(record(d)));
    EXPECT_EQ(leafValue(detected, "/decode/format"), "absent");
}

TEST_F(EvUARTJson, ExportImportsBackTheCarriedFields)
{
    const EV_SETTINGS s = customised();
    // Imported back, and a second export is the same text.
    expectExportAndBack(s, {
        {"/decode/format/baudRate", "str:115200"},
        {"/decode/format/stopBits", "str:3.5"},
        {"/validation/specification/time[0]/maximum", "float:606.55"},
        {"/validation/advanced/clockCount", "int:321"},
    }, [&](const Imported &r) {
        EXPECT_EQ(carriedBytes(r.settings).toStdString(), carriedBytes(s).toStdString());
        // What the file does not name: the bit time and peak voltages untested, the measured
        // baud rate and the sample rate at their defaults, the user's limits applying.
        const EV_UART_LIMITS &l = *r.data->pLimits;
        // The customised record had 0x11 here. Bit 4 belongs to the row that the file does not
        // name, so the import leaves it off.
        EXPECT_EQ(l.iTimeEnable & 0x10, 0);
        EXPECT_EQ(l.iVoltEnable & 0x0C, 0);
        EXPECT_EQ(l.i64BaudLimit[1], 3686400);
        EXPECT_EQ(l.ucCustomSpec, 1);
        // The bus block and the general part each have a sample rate, with different defaults:
        // 200000000 here and 1000000000 below.
        EXPECT_EQ(r.data->pBus->i64SampleRate, 200000000);
        EXPECT_EQ(r.settings.general.i64SampleRate, 1000000000u);
    });
}

TEST_F(EvUARTJson, BaudRatesBothWays)
{
    // Each rate goes out as text and comes back as a number, starting from a fresh object so that
    // no rate carries over from the one before.
    for (const int64_t baud : {int64_t(600), int64_t(921600), int64_t(110), int64_t(250000)}) {
        EVUART_Struct d;
        d.SetDefaults();
        d.pBus->i64BaudRate = baud;
        bool ok = false;
        const QByteArray text = exported(record(d), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(leafValue(pythonLeaves(text), "/decode/format/baudRate"), "str:" + std::to_string(baud));
        std::unique_ptr<Imported> r = import(text);
        ASSERT_TRUE(r->ok);
        EXPECT_EQ(r->data->pBus->i64BaudRate, baud);
    }
}

// Codes without a word would not read back: the export fails with code 1 and writes nothing.
TEST_F(EvUARTJson, WriterRefusesCodesWithoutAWord)
{
    struct Case
    {
        // field picks the member that the switch below spoils, and value is the code put there.
        int field, value;
    };
    // Baud rates 0 and -1 have separate field numbers, so the failure message tells them apart.
    const Case cases[] = {{0, 5}, {1, 2}, {2, 8}, {3, 0}, {4, -1}, {5, 2}};
    for (const Case &c : cases) {
        EVUART_Struct d;
        d.SetDefaults();
        switch (c.field) {
        case 0: d.pBus->iParity = uint8_t(c.value); break;
        case 1: d.pBus->iPolarity = uint8_t(c.value); break;
        case 2: d.pBus->iStopBits = uint8_t(c.value); break;
        case 3: d.pBus->i64BaudRate = c.value; break;
        case 4: d.pBus->i64BaudRate = c.value; break;
        case 5: d.stLine.ucProbeKind = uint8_t(c.value); break;
        }
        // Both start at the values of a success, so the checks pass only if the export reports the
        // failure itself.
        bool ok = true;
        int32_t error = 0;
        exported(record(d), &ok, &error);
        EXPECT_FALSE(ok) << c.field;
        EXPECT_EQ(error, kEVJsonNoWord) << c.field;
    }
    // With auto-detect on, the frame codes are not written and cannot fail.
    EVUART_Struct d;
    d.SetDefaults();
    // This code would be written inside "format", which auto-detect leaves out, so it never
    // reaches the word lookup.
    d.pBus->iParity = 9;
    d.pBus->iFlags |= uartev::kAutoDetect;
    bool ok = false;
    exported(record(d), &ok);
    EXPECT_TRUE(ok);
}

TEST_F(EvUARTJson, FixtureImportsAndReadsBack)
{
    // The macro must expand to a string literal, because the path is joined to it at compile time.
    QFile f(QStringLiteral(JX_SOURCE_DIR "/apps/scopeapp/ev/tests/fixtures/ev_uart.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray fixture = f.readAll();
    std::unique_ptr<Imported> r = import(fixture);
    ASSERT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->data->pBus->i64BaudRate, 115200);
    EXPECT_EQ(r->data->stLine.sSource, 6);
    // A comparison of whole texts, so a change to the writer's layout or to customised() also
    // needs a new fixture file.
    EXPECT_EQ(exported(r->settings), fixture);
    // The fixture is the export of the customised record.
    EXPECT_EQ(exported(customised()), fixture);
}
