// What every registered EV bus shares, checked as one table over the buses: its store into a
// record filled with 0xAA changes only the bytes and bits of its block layout (read by Python's
// struct from the bus's field table), and its JSON section, read by Python's json and written
// again, imports to the same record, whose export is the same text again.
#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/tests/EvSharedBuses.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

// One row drives both tests. `word` must find an entry in the registry, and that entry's create()
// must make the very type `customise` casts to. Captureless lambdas convert to the plain function
// pointer, so the table needs no std::function.
struct Bus
{
    // The key passed to EVBusByWord, and the name a failure is traced by.
    const char *word;
    const char *fields; // the bus's field table, from the source folder
    // Values off the defaults in every part the section carries.
    void (*customise)(VirtualEVStruct *data);
};

// A new bus joins both tests by gaining a row here. SPI takes two rows because its 4-wire and
// 3-wire forms go by different words, though they share one field table and one data class.
const Bus kBuses[] = {
    {"4-wire SPI", "apps/scopeapp/ev/spi/tests/spi_fields.txt",
     [](VirtualEVStruct *d) {
         // The cast is unchecked: a row whose word belongs to another bus would write through the
         // wrong type.
         auto *s = static_cast<EVSPI_Struct *>(d);
         s->pBus->i64WorkingVoltage = 1800000;
         s->pBus->iWordSize = 12;
         s->pTrigger->iData[0] = 0x0A5;
         // 0xFFF has twelve ones, as many as the word size of 12 set above, and 0x0A5 fits within
         // them.
         s->pTrigger->iMask[0] = 0xFFF;
         s->pLimits->i64TimeLimit[8][0] = 425;
         s->pLimits->ucCustomSpec = 1;
         s->stLines[2].sSource = 5;
     }},
    {"3-wire SPI", "apps/scopeapp/ev/spi/tests/spi_fields.txt",
     [](VirtualEVStruct *d) {
         auto *s = static_cast<EVSPI_Struct *>(d);
         s->pBus->iSpiType = 1;
         s->pBus->i64ClockSpeed = 4000000;
         s->pLimits->i64VoltLimit[1][0] = 1500000;
         s->pLimits->ucCustomSpec = 1;
     }},
    {"UART", "apps/scopeapp/ev/uart/tests/uart_fields.txt",
     [](VirtualEVStruct *d) {
         auto *s = static_cast<EVUART_Struct *>(d);
         s->pBus->i64BaudRate = 115200;
         s->pBus->iParity = 2;
         s->pBus->iFlags = uartev::kMsbFirst;
         s->pLimits->i64TimeLimit[0][1] = 606550;
         // Bit 0 is the no-maximum bit of row 0, which must be clear for the maximum of 606550
         // above to count as a limit. The other rows keep the bits SetDefaults gave them. The mask
         // makes the result unsigned int, hence the cast back.
         s->pLimits->iTimeNoMax = uint8_t(s->pLimits->iTimeNoMax & ~1u);
         s->pLimits->ucCustomSpec = 1;
         s->stLine.sSource = 3;
     }},
    {"MIPI RFFE", "apps/scopeapp/ev/rffe/tests/rffe_fields.txt",
     [](VirtualEVStruct *d) {
         auto *s = static_cast<EVRFFE_Struct *>(d);
         s->pLimits->frequencyRange = 1;
         s->pLimits->ucFlags = rffeev::kCustomLimits;
         s->pDecode->ucFlags = rffeev::kSyncRead;
         s->pDecode->workingVoltage = 1250000;
         s->pTrigger->commandCode = 0x40;
         s->pTrigger->commandMask = 0xE0;
         s->pTrigger->slaveAddressValue = 5;
         s->pTrigger->slaveAddressMask = 0xF;
         s->stLines[1].sSource = 6;
     }},
    {"I2S", "apps/scopeapp/ev/i2s/tests/i2s_fields.txt",
     [](VirtualEVStruct *d) {
         auto *s = static_cast<EVI2S_Struct *>(d);
         // The field holds the count less one, so 23 means 24 bits, and the trigger values and
         // masks below all fit in 24 bits.
         s->pDecode->dataBitsMinus1 = 23;
         s->pDecode->mode = 2;
         s->pDecode->ucFlags = i2sev::kFrameMode | i2sev::kLsbFirst;
         s->pTrigger->ucMethod = i2sev::methodByte(4, 3, 4);
         s->pTrigger->value = 0x123456;
         s->pTrigger->valueMask = 0xFFFF00;
         s->pTrigger->upperValue = 0x7F0000;
         s->pTrigger->upperMask = 0xFFFF00;
         s->pTrigger->durationMinus1 = 99;
         s->pLimits->ucFlags = i2sev::kCustomLimits;
         s->stLines[2].sSource = 7;
     }},
    {"PDM", "apps/scopeapp/ev/pdm/tests/pdm_fields.txt",
     [](VirtualEVStruct *d) {
         auto *s = static_cast<EVPDM_Struct *>(d);
         s->pDecode->byAudioFrequency = 1;
         s->pDecode->audioFrequency = 96;
         s->pDecode->clockFrequency = 1536000;
         s->pDecode->mode = 1;
         s->pLimits->timeLimit[4][0] = 41234;
         s->pLimits->customLimits = 1;
         s->stLines[1].sSource = 2;
     }},
    {"MIPI SPMI", "apps/scopeapp/ev/spmi/tests/spmi_fields.txt",
     [](VirtualEVStruct *d) {
         auto *s = static_cast<EVSPMI_Struct *>(d);
         s->pLimits->ucFlags = spmiev::kLowSpeedDevice | spmiev::kCustomLimits;
         s->pDecode->addressFilterEnabled = 1;
         s->pDecode->addressFilterValue = 0x2222;
         s->pDecode->addressFilterType = 1;
         s->pDecode->testSignalMask = 1;
         s->pDecode->version = 0;
         s->pTrigger->commandCode = 0x80;
         s->pTrigger->commandMask = 0x80;
         s->pTrigger->dataValue[0] = 0x12;
         s->pTrigger->dataMask[0] = 0x7F;
         s->pLimits->timeLimit[2][1] = 5301;
     }},
    {"SMBUS", "apps/scopeapp/ev/smbus/tests/smbus_fields.txt",
     [](VirtualEVStruct *d) {
         auto *s = static_cast<EVSMBUS_Struct *>(d);
         s->pLimits->customLimits = 1;
         s->pLimits->timeLimit[3][0] = 123456;
         s->pLimits->voltLimit[1][1] = 4900000;
         s->pLimits->timeEnabled = 0x0F0F;
         s->pDecode->speedMode = smbusev::kCustomized;
         s->pDecode->sampleRate = 250000000;
         s->pDecode->clockFrequency = 333000;
         s->pDecode->workingVoltage = 5000000;
         s->pDecode->addressMode = 1;
         s->pDecode->specVersion = 1;
         // The shift binds tighter than the ors: 2 is moved up to kSpdShift first and then joined
         // with the three flags.
         s->pDecode->protocolFlags = uint8_t(smbusev::kPEC | smbusev::kMCTP | smbusev::kSPD | 2u << smbusev::kSpdShift);
         s->stLines[1].sSource = 3;
         s->stLines[0].ucProbeKind = 1;
     }},
};

// Copies the whole struct, bytes no field writes included. Two results can therefore be compared
// only when both records began from the same fill.
QByteArray recordBytes(const EV_SETTINGS &s)
{
    return QByteArray(reinterpret_cast<const char *>(&s), int(sizeof s));
}

// A record holding the bus's customised settings, as the wizard's Apply leaves it.
EV_SETTINGS customisedRecord(const EVBusEntry &entry, const Bus &bus)
{
    std::unique_ptr<VirtualEVStruct> d(entry.create());
    // The order matters: each later step overwrites part of the earlier one, so running customise
    // before the defaults would lose its values.
    d->SetDefaults();
    // In order: a default clock count of 500, the sample rate, 3 to 7 divisions and the trigger
    // position.
    d->SetGeneralDefaults(500, 250000000, 3, 7, -40);
    bus.customise(d.get());
    // Clearing the default flag goes with a count of its own. 321 differs from the default 500, so
    // finding 321 after the import shows that the count itself travelled through the JSON.
    d->general.fDefaultClockCount = 0;
    d->general.iClockCount = 321;
    EV_SETTINGS s;
    d->StoreToSettings(s);
    d->StoreGeneral(s.general);
    s.fDefault = 0;
    // StoreToSettings leaves the header alone, as the first test checks, so the type and line
    // count have to come from the registry entry.
    s.iBusType = uint32_t(entry.busType);
    s.iLineCount = uint32_t(entry.lineCount);
    return s;
}

} // namespace

TEST(EvBuses, EachBusStoresOnlyItsFields)
{
    // Registration has to precede the lookups, and a test filter may run either test alone, so
    // each test does it for itself.
    evtest::registerSharedBuses();
    for (const Bus &bus : kBuses) {
        SCOPED_TRACE(bus.word);
        const EVBusEntry *entry = EVBusByWord(bus.word, std::strlen(bus.word));
        // A failed ASSERT leaves the whole test, not just this turn of the loop, so the buses
        // after it go unchecked. It also keeps the null entry from being used below.
        ASSERT_NE(entry, nullptr);
        std::unique_ptr<VirtualEVStruct> d(entry->create());
        d->SetDefaults();
        bus.customise(d.get());
        EV_SETTINGS s;
        // The fill makes a stray write visible, unless it happens to write the same bits back. The
        // cast to void pointer tells the compiler that filling a class object byte by byte is
        // meant.
        std::memset(static_cast<void *>(&s), 0xAA, sizeof s);
        d->StoreToSettings(s);
        // The macro and the slash are joined as adjacent literals at compile time, so
        // JX_SOURCE_DIR has to be a string literal.
        QFile layout(QStringLiteral(JX_SOURCE_DIR "/") + QLatin1String(bus.fields));
        ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
        const jxtest::PythonRun run =
            jxtest::RunPythonScriptOnFiles("apps/scopeapp/ev/tests/ev_block_fields.py",
                                           {{"layout.txt", layout.readAll()}, {"record.bin", recordBytes(s)}});
        ASSERT_TRUE(run.ok()) << run;
        // The line must match whole: the newline before it rules out a longer name ending in
        // "outside", and the second form covers the case where it is the first line of the output
        // and has no newline before it.
        EXPECT_TRUE(run.out.contains("\noutside=0\n") || run.out.startsWith("outside=0\n")) << run.out.toStdString();
        // The general block, the header and the lines past the bus's own are the caller's.
        EXPECT_EQ(s.iBusType, 0xAAAAAAAAu);
        EXPECT_EQ(s.general.iClockCount, 0xAAAAAAAAu);
        // Indexing by lineCount gives the first line after the bus's own: with three lines, 0 to 2
        // are the bus's and this reads lines[3]. It needs a bus with fewer lines than the array
        // holds.
        EXPECT_EQ(s.lines[entry->lineCount].ucHysteresis, 0xAA);
    }
}

TEST(EvBuses, JsonReadByPythonImportsToTheSameRecord)
{
    evtest::registerSharedBuses();
    for (const Bus &bus : kBuses) {
        SCOPED_TRACE(bus.word);
        const EVBusEntry *entry = EVBusByWord(bus.word, std::strlen(bus.word));
        ASSERT_NE(entry, nullptr);
        const EV_SETTINGS given = customisedRecord(*entry, bus);
        size_t written = 0;
        // Starts at -1 so that the value printed on a failure tells an error that was set from one
        // that never was.
        int32_t error = -1;
        const QByteArray text = SaveEVSettingsJson(given, 1 << 20, &written, &error);
        ASSERT_FALSE(text.isEmpty()) << error;
        const jxtest::PythonRun run =
            jxtest::RunPythonScriptOnFiles("apps/scopeapp/ev/tests/ev_json_redump.py", {{"ev.json", text}});
        ASSERT_TRUE(run.ok()) << run;
        ASSERT_NE(run.out, text); // another writer's layout, the same document
        EV_SETTINGS fromOurs, fromPython;
        // Both records get the same fill, so bytes the importer does not touch agree and the
        // comparison of whole records turns only on what the two texts made it write.
        std::memset(static_cast<void *>(&fromOurs), 0x5A, sizeof fromOurs);
        std::memset(static_cast<void *>(&fromPython), 0x5A, sizeof fromPython);
        ASSERT_TRUE(LoadEVSettingsJson(text, fromOurs, &error)) << error;
        ASSERT_TRUE(LoadEVSettingsJson(run.out, fromPython, &error)) << error;
        EXPECT_EQ(recordBytes(fromPython), recordBytes(fromOurs));
        // The type is not given to the importer separately; it has to follow from the protocol
        // word in the text.
        EXPECT_EQ(fromOurs.iBusType, uint32_t(entry->busType));
        EXPECT_EQ(fromOurs.general.iClockCount, 321u);
        // The import exports to the same text: nothing the section carries was lost.
        EXPECT_EQ(SaveEVSettingsJson(fromOurs, 1 << 20, &written, &error), text);
        // And it reads the same over a record of other bytes.
        EV_SETTINGS again;
        std::memset(static_cast<void *>(&again), 0x5A, sizeof again);
        ASSERT_TRUE(LoadEVSettingsJson(SaveEVSettingsJson(fromOurs, 1 << 20, &written), again));
        EXPECT_EQ(recordBytes(again), recordBytes(fromOurs));
    }
}
