/*
 * Keeps one UART bus's settings as packed images of the record's blocks and copies them to and
 * from EV_SETTINGS. The constructor zeroes the images, and SetDefaults fills the limits from the
 * specification tables and the bus fields with fixed values. Store and load copy the limit block
 * by owned byte ranges and the flags by owned bits, so the gaps on the receiving side keep their
 * contents. The offsets depend on the packed layout that the header's static_asserts check, so a
 * moved field needs both changed.
 */
#include "apps/scopeapp/ev/uart/EVUART_Struct.h"

#include "common/tables/ev/EvParamSpec.h"

#include <cstring>

using namespace uartev;

namespace {

// The byte ranges of the limit block that UART owns, after the tag: [first, last].
constexpr int kLimitRanges[][2] = {{4, 4}, {8, 90}, {96, 114}, {120, 186}, {192, 210}};
// The bits of iFlags that UART owns; the other five are left as found.
constexpr uint8_t kFlagBits = kMsbFirst | kInvertBits | kAutoDetect;

// Copies the first count rows of block 0. The masks are single bytes, so count must not exceed 8.
void fillGroup(const EVSpecTable &table, int count, int64_t (*limits)[2], uint8_t &noMin, uint8_t &noMax,
               uint8_t &enable)
{
    const EVBlockLimits b = EVLimitsOfBlock(table, 0);
    for (int r = 0; r < count; ++r) {
        limits[r][0] = b.minimum.value(r);
        limits[r][1] = b.maximum.value(r);
    }
    // Drops mask bits beyond the rows in use: a count of 5 keeps 0x1F.
    const uint8_t used = uint8_t((1u << count) - 1);
    noMin = uint8_t(b.noMinMask & used);
    noMax = uint8_t(b.noMaxMask & used);
    enable = uint8_t(b.enableMask & used);
}

} // namespace

EVUART_Struct::EVUART_Struct()
    : pLimits(new EV_UART_LIMITS()), pBus(new EV_UART_BUS()), pBlockB(new uint8_t[2048]())
{
    // Every byte starts at 0, the ones no operation writes included, so that what a store copies
    // into the record is always defined.
    EVSetLine(stLine, -1, 0, 1600000);
    EV_UART_BUS &b = *pBus;
    b.i64SampleRate = 0;
    b.i64RefVoltHigh = 0;
    b.i64VoltHigh = 8000000;
    b.i64VoltLow = -8000000;
    b.i64BaudRate = 96000;
    b.iDataBits = 4;
    setPages(true, true, false, true);
}

EVUART_Struct::~EVUART_Struct() = default;

void EVUART_Struct::SetDefaults()
{
    fGeneralChanged = 0;
    EVSetLine(stLine, 0, 0, 0);

    EV_UART_LIMITS &l = *pLimits;
    std::memcpy(l.szTag, "UART", 4);
    l.ucCustomSpec = 0;
    fillGroup(EVSpec_UART_Time(), 5, l.i64TimeLimit, l.iTimeNoMin, l.iTimeNoMax, l.iTimeEnable);
    // The address of the single pair serves as a table of one row.
    fillGroup(EVSpec_UART_Tolerance(), 1, &l.i64TolLimit, l.iTolNoMin, l.iTolNoMax, l.iTolEnable);
    fillGroup(EVSpec_UART_Volt(), 4, l.i64VoltLimit, l.iVoltNoMin, l.iVoltNoMax, l.iVoltEnable);
    fillGroup(EVSpec_UART_Freq(), 1, &l.i64BaudLimit, l.iBaudNoMin, l.iBaudNoMax, l.iBaudEnable);

    EV_UART_BUS &b = *pBus;
    b.i64SampleRate = 200000000;
    // With 0 here and 5 V below, the first store of the General page reports a change.
    b.i64RefVoltHigh = 0;
    b.i64VoltHigh = 5000000;
    b.i64VoltLow = -5000000;
    b.iFlags = uint8_t(b.iFlags & ~kFlagBits);
    b.i64BaudRate = 9600;
    b.iDataBits = 4;
    b.iPolarity = 0;
    b.iParity = 0;
    b.iStopBits = 0;
    b.iReportSize = 0;
    fSettingsDefault = 1;
}

void EVUART_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    settings.lines[0] = stLine;
    const uint8_t *limits = reinterpret_cast<const uint8_t *>(pLimits.get());
    // Both ends of a range are included, hence the + 1: {8, 90} is 83 bytes, 80 of time limits and
    // 3 of masks.
    for (const auto &range : kLimitRanges)
        std::memcpy(settings.limitBlock + range[0], limits + range[0], size_t(range[1] - range[0] + 1));
    // The tag comes from the literal because the object's own tag is still zero if neither
    // SetDefaults nor a load has run.
    std::memcpy(settings.limitBlock, "UART", 4);
    const uint8_t *bus = reinterpret_cast<const uint8_t *>(pBus.get());
    // 45 is the offset of iFlags: five 8-byte fields and five single bytes come before it. The
    // flags byte is merged by bits on the next line.
    std::memcpy(settings.busBlockA, bus, 45);
    settings.busBlockA[45] = uint8_t((settings.busBlockA[45] & ~kFlagBits) | (pBus->iFlags & kFlagBits));
    std::memcpy(settings.busBlockB, pBlockB.get(), 2048);
    settings.fDefault = 1;
}

void EVUART_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    stLine = settings.lines[0];
    uint8_t *limits = reinterpret_cast<uint8_t *>(pLimits.get());
    std::memcpy(limits, settings.limitBlock, 4);
    for (const auto &range : kLimitRanges)
        std::memcpy(limits + range[0], settings.limitBlock + range[0], size_t(range[1] - range[0] + 1));
    uint8_t *bus = reinterpret_cast<uint8_t *>(pBus.get());
    std::memcpy(bus, settings.busBlockA, 45);
    // pBus->iFlags was not touched by the copy above, so its bits outside kFlagBits are still the
    // object's own.
    pBus->iFlags = uint8_t((pBus->iFlags & ~kFlagBits) | (settings.busBlockA[45] & kFlagBits));
    fSettingsDefault = settings.fDefault;
}
