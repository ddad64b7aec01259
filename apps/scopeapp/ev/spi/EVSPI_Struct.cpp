/*
 * Holds the SPI settings in four lines and three heap-allocated blocks, and moves them to and from
 * the byte blocks of EV_SETTINGS. The constructor zeroes the blocks and sets the basic values; the
 * limit rows stay zero until SetDefaults fills them from the parameter tables or a load or import
 * writes them. Storing and loading share one copy function per block, so a new field must be added
 * there too, or it is lost between object and record.
 */
#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"

#include "common/tables/ev/EvParamSpec.h"

#include <cstring>
#include <memory>

namespace {

// The named fields of each block, copied as they stand; single bits and the 12-bit offset are
// merged separately so the bits that belong to nobody keep the destination's value.
void copyLimits(EV_SPI_LIMITS &to, const EV_SPI_LIMITS &from)
{
    std::memcpy(to.i64FreqLimit, from.i64FreqLimit, sizeof to.i64FreqLimit);
    to.iFreqNoMin = from.iFreqNoMin;
    to.iFreqNoMax = from.iFreqNoMax;
    to.iFreqEnable = from.iFreqEnable;
    std::memcpy(to.i64TimeLimit, from.i64TimeLimit, sizeof to.i64TimeLimit);
    to.iTimeNoMin = from.iTimeNoMin;
    to.iTimeNoMax = from.iTimeNoMax;
    to.iTimeEnable = from.iTimeEnable;
    std::memcpy(to.i64VoltLimit, from.i64VoltLimit, sizeof to.i64VoltLimit);
    to.iVoltNoMin = from.iVoltNoMin;
    to.iVoltNoMax = from.iVoltNoMax;
    to.iVoltEnable = from.iVoltEnable;
    // Only bit 0 is taken over: 0xA0 in the destination and 0x01 in the source give 0xA1.
    to.ucCustomSpec = uint8_t((to.ucCustomSpec & ~1u) | (from.ucCustomSpec & 1u));
    to.ucVersion = from.ucVersion;
}

void copyBus(EV_SPI_BUS &to, const EV_SPI_BUS &from)
{
    to.i64WorkingVoltage = from.i64WorkingVoltage;
    to.i64ClockSpeed = from.i64ClockSpeed;
    to.iSpiType = from.iSpiType;
    // Merges the four edge bits only: destination 0x31 and source 0x0E give 0x3E.
    to.iEdgeFlags = uint8_t((to.iEdgeFlags & ~0x0Fu) | (from.iEdgeFlags & 0x0Fu));
    to.iWordSize = from.iWordSize;
    to.iDataValidClks = from.iDataValidClks;
    to.i64FrameGuardTime = from.i64FrameGuardTime;
    to.ucVersion = from.ucVersion;
    to.iEdgeThresLow = from.iEdgeThresLow;
    to.iEdgeThresHigh = from.iEdgeThresHigh;
    to.iThresLow = from.iThresLow;
    to.iThresHigh = from.iThresHigh;
}

void copyTrigger(EV_SPI_TRIGGER &to, const EV_SPI_TRIGGER &from)
{
    to.iTrigFlags = uint8_t((to.iTrigFlags & ~0x07u) | (from.iTrigFlags & 0x07u));
    // Destination 0xF005 and source 0x0010 give 0xF010.
    to.iFixedOffset = uint16_t((to.iFixedOffset & ~0x0FFFu) | (from.iFixedOffset & 0x0FFFu));
    to.iOutputDelay = from.iOutputDelay;
    std::memcpy(to.iData, from.iData, sizeof to.iData);
    std::memcpy(to.iMask, from.iMask, sizeof to.iMask);
    to.ucVersion = from.ucVersion;
}

// The blocks are byte arrays of the record: go through a copy rather than alias them.
template <typename T> void storeBlock(uint8_t *block, const T &from, void (*copy)(T &, const T &))
{
    // The image starts as the record's present bytes, so after the copy the gaps and foreign bits
    // go back unchanged. The block must be at least sizeof(T) long.
    std::unique_ptr<T> image(new T);
    std::memcpy(image.get(), block, sizeof(T));
    copy(*image, from);
    std::memcpy(block, image.get(), sizeof(T));
}
template <typename T> void loadBlock(T &to, const uint8_t *block, void (*copy)(T &, const T &))
{
    std::unique_ptr<T> image(new T);
    std::memcpy(image.get(), block, sizeof(T));
    // Here the object is the destination, so its own gap bytes survive the load.
    copy(to, *image);
}

} // namespace

EVSPI_Struct::EVSPI_Struct()
    : pLimits(new EV_SPI_LIMITS()), pBus(new EV_SPI_BUS()), pTrigger(new EV_SPI_TRIGGER())
{
    // The lines start with -1 and 0 here; SetDefaults later gives each one its own index and 1.
    for (EV_SETTINGS_LINE &line : stLines)
        EVSetLine(line, -1, 0, 1600000);
    pLimits->ucVersion = 2;
    pBus->i64WorkingVoltage = 3300000;
    pBus->i64ClockSpeed = 10000000;
    pBus->iSpiType = 0;
    pBus->iEdgeFlags = 0x01;
    pBus->iWordSize = 8;
    pBus->ucVersion = 2;
    pBus->iEdgeThresLow = 20;
    pBus->iEdgeThresHigh = 80;
    pBus->iThresLow = 20;
    pBus->iThresHigh = 80;
    pTrigger->ucVersion = 2;
    setPages(true, true, true, true);
}

EVSPI_Struct::~EVSPI_Struct() = default;

// Resets the lines, limits, voltage, clock and threshold percentages. The SPI type, edge flags,
// word size and trigger are left alone; readWires calls this first and relies on the steps after
// it to fill those.
void EVSPI_Struct::SetDefaults()
{
    for (int k = 0; k < 4; ++k)
        EVSetLine(stLines[k], int16_t(k), 1, 1600000);

    // The 4-wire rows (block 0), whatever type the object holds.
    EV_SPI_LIMITS &l = *pLimits;
    const EVBlockLimits freq = EVLimitsOfBlock(EVSpec_SPI_Freq(), 0);
    const EVBlockLimits time = EVLimitsOfBlock(EVSpec_SPI_Time(), 0);
    const EVBlockLimits volt = EVLimitsOfBlock(EVSpec_SPI_Volt(), 0);
    l.i64FreqLimit[0][0] = freq.minimum.value(0);
    l.i64FreqLimit[0][1] = freq.maximum.value(0);
    l.iFreqNoMin = uint8_t(freq.noMinMask & 1);
    l.iFreqNoMax = uint8_t(freq.noMaxMask & 1);
    l.iFreqEnable = uint8_t(freq.enableMask & 1);
    // Rows 0 to 13 are the named timings; the last two rows of the array are not written.
    for (int r = 0; r < 14; ++r) {
        l.i64TimeLimit[r][0] = time.minimum.value(r);
        l.i64TimeLimit[r][1] = time.maximum.value(r);
    }
    // Bit r of a mask belongs to row r, so 0x3FFF covers the 14 rows and clears the two bits above
    // them.
    l.iTimeNoMin = uint16_t(time.noMinMask & 0x3FFF);
    l.iTimeNoMax = uint16_t(time.noMaxMask & 0x3FFF);
    l.iTimeEnable = uint16_t(time.enableMask & 0x3FFF);
    for (int r = 0; r < 2; ++r) {
        l.i64VoltLimit[r][0] = volt.minimum.value(r);
        l.i64VoltLimit[r][1] = volt.maximum.value(r);
    }
    l.iVoltNoMin = uint8_t(volt.noMinMask & 3);
    l.iVoltNoMax = uint8_t(volt.noMaxMask & 3);
    l.iVoltEnable = uint8_t(volt.enableMask & 3);
    // Default limits are not the user's own, so bit 0 is cleared while the other seven bits stay.
    l.ucCustomSpec &= uint8_t(~1u);

    pBus->i64WorkingVoltage = 3300000;
    pBus->i64ClockSpeed = 10000000;
    pBus->iEdgeThresHigh = 80;
    pBus->iEdgeThresLow = 20;
    pBus->iThresHigh = 80;
    pBus->iThresLow = 20;

    fGeneralChanged = 0;
    fSettingsDefault = 1;
}

void EVSPI_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int k = 0; k < 4; ++k)
        settings.lines[k] = stLines[k];
    storeBlock(settings.limitBlock, *pLimits, copyLimits);
    storeBlock(settings.busBlockA, *pBus, copyBus);
    storeBlock(settings.busBlockB, *pTrigger, copyTrigger);
    fSettingsDefault = 1;
}

void EVSPI_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    for (int k = 0; k < 4; ++k)
        stLines[k] = settings.lines[k];
    // Each block must be paired with the same layout and copy function as in StoreToSettings,
    // since the byte arrays carry no type.
    loadBlock(*pLimits, settings.limitBlock, copyLimits);
    loadBlock(*pBus, settings.busBlockA, copyBus);
    loadBlock(*pTrigger, settings.busBlockB, copyTrigger);
    fSettingsDefault = settings.fDefault;
}
