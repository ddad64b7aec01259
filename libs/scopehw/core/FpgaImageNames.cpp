/*
 * Builds an image's file name from a set of choices. The choices rank: clock debug beats history,
 * history beats roll, and the remaining names are put together from a base, a resolution part and
 * a protocol word or suffix. The full list comes from running the same naming function over the
 * choices that matter, so the two agree without a second table.
 */
#include "libs/scopehw/core/FpgaImageNames.h"

#include <algorithm>

namespace scopehw {

const char kInitialImageSuffix[] = "Init";

const char *ProtocolImageWord(int protocolId)
{
    static const char *const kWords[] = {
        "BISS",  "CANFD", "DALI",  "DPAUX", "MMC",  "eSpi",   "I2C",     "I2C",       "I2S",  "I2C",
        "LIN",   "LPC",   "MDIO",  "MII",   "MINILED", "UART", "I2C",    "PROFI",     "RFFE", "MMC",
        "SENT",  "SFLASH", "I2C",  "SoundWire", "SPI", "SPMI", "SVI2",   "DUZ3",      "SVID", "UART",
        "USBPD", "USB11", "Multi", "10BASE"};
    static_assert(sizeof kWords / sizeof kWords[0] == 4130 - 4097 + 1, "one word per protocol id");
    // Bits above the low 13 are dropped: 0x3003 becomes 4099, index 2, "DALI".
    const int id = protocolId & 0x1FFF;
    if (id < 4097 || id > 4130)
        return nullptr;
    return kWords[id - 4097];
}

std::string FpgaImageName(const FpgaImageChoice &c)
{
    if (c.clockDebug)
        return "LP4W8_LaClkDbg.bin";
    if (c.history)
        return "NR7Z8_HUR4.bin";
    std::string name;
    if (c.roll) {
        name = c.resolutionCode != 0 ? "LP4W12R" : "LP4W8R";
    } else {
        name = c.logic ? "LP4W" : "NR7Z";
        name += c.resolutionCode != 0 ? "12_" : "8_";
        // A stacked unit gets no protocol word, so its name ends in the initial suffix or "Std".
        const char *word = c.stackPosition != 0 ? nullptr : ProtocolImageWord(c.protocolId);
        if (word)
            name += word;
        else
            name += c.initial ? kInitialImageSuffix : "Std";
    }
    return name + ".bin";
}

std::vector<std::string> AllFpgaImageNames()
{
    std::vector<std::string> names;
    auto add = [&names](const std::string &n) {
        // Repeats are common: roll names ignore logic, id and initial, and several ids share
        // "I2C".
        if (std::find(names.begin(), names.end(), n) == names.end())
            names.push_back(n);
    };
    // Id 4096 lies just below the protocol range and yields the "Std" and initial names.
    // Resolution needs two values, as the name depends on zero or non-zero.
    for (int roll = 0; roll < 2; ++roll)
        for (int logic = 0; logic < 2; ++logic)
            for (int a = 0; a < 2; ++a)
                for (int initial = 0; initial < 2; ++initial)
                    for (int id = 4096; id <= 4130; ++id) {
                        FpgaImageChoice c;
                        c.resolutionCode = a;
                        c.logic = logic != 0;
                        c.protocolId = id;
                        c.roll = roll != 0;
                        c.initial = initial != 0;
                        add(FpgaImageName(c));
                    }
    FpgaImageChoice c;
    c.history = true;
    add(FpgaImageName(c));
    // History is still set here; clock debug is tested first and wins.
    c.clockDebug = true;
    add(FpgaImageName(c));
    return names;
}

} // namespace scopehw
