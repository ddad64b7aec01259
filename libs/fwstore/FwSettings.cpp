#include "FwSettings.h"

#include "common/text/HexDigit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Built-in values; packs written by earlier releases of the pack builder carry these.
constexpr std::array<uint8_t, 16> kDefaultKey = {0x3a, 0x91, 0x5c, 0x07, 0xe2, 0x4f, 0xb8, 0x16,
                                                 0xd5, 0x6e, 0x29, 0xc3, 0x80, 0x7b, 0xf4, 0x1d};
constexpr std::array<uint8_t, 16> kDefaultCounter = {0x4a, 0x58, 0x46, 0x57, 0x50, 0x41, 0x43, 0x4b,
                                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kDefaultNameConstant = 0xa5;

void readBlock(const char *variable, std::array<uint8_t, 16> &value)
{
    const char *text = std::getenv(variable);
    if (!text || !*text)
        return;
    std::array<uint8_t, 16> parsed{};
    bool good = std::strlen(text) == 32;
    for (size_t i = 0; good && i < 16; ++i) {
        const int hi = HexDigitValue(uint8_t(text[2 * i]));
        const int lo = HexDigitValue(uint8_t(text[2 * i + 1]));
        good = hi >= 0 && lo >= 0;
        parsed[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (good)
        value = parsed;
    else
        std::fprintf(stderr, "fwstore: %s is not 32 hex digits; the built-in value is used\n", variable);
}

void readByte(const char *variable, uint8_t &value)
{
    const char *text = std::getenv(variable);
    if (!text || !*text)
        return;
    char *end = nullptr;
    const unsigned long parsed = std::strtoul(text, &end, 0);
    if (*end == '\0' && parsed <= 255)
        value = static_cast<uint8_t>(parsed);
    else
        std::fprintf(stderr, "fwstore: %s is not a number 0-255; the built-in value is used\n", variable);
}

} // namespace

FwSettings fwDefaultSettings()
{
    return FwSettings{kDefaultKey, kDefaultCounter, kDefaultNameConstant};
}

FwSettings fwSettings()
{
    FwSettings settings = fwDefaultSettings();
    readBlock("JX_FWSTORE_KEY", settings.key);
    readBlock("JX_FWSTORE_COUNTER", settings.initialCounter);
    readByte("JX_FWSTORE_NAME_CONSTANT", settings.nameConstant);
    return settings;
}
