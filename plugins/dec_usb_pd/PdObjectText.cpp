/*
 * Turns one 32-bit object of a data message into report text by picking the formatter for the
 * message type. PdObjectState links the calls: capabilities objects record their PDO types in it
 * and later requests read them back, so objects must arrive in message order. The compact text
 * takes the same path with detail off.
 */
#include "plugins/dec_usb_pd/PdObjectText.h"

#include "plugins/dec_usb_pd/PdObjectLines.h"

#include <cstdarg>
#include <cstdio>

namespace pdtext {

std::string Format(const char *f, ...)
{
    // Longer texts are cut at 511 characters, as vsnprintf bounds the write and keeps room for the
    // terminator.
    char text[512];
    va_list args;
    va_start(args, f);
    std::vsnprintf(text, sizeof text, f, args);
    va_end(args);
    return text;
}

} // namespace pdtext

std::vector<std::string> DescribeObjectLines(uint32_t w, int type, PdObjectState &state, bool detail)
{
    using namespace pdtext;
    switch (type) {
    case 1: case 4: return PowerObject(w, type, detail, state, true);
    case 2: return RequestObject(w, detail, state);
    case 3: return BistObject(w, detail, state.revision3);
    case 5: return BatteryStatusObject(w, detail);
    case 6: return AlertObject(w, detail);
    case 7: return CountryObject(w, detail);
    case 8: return EnterUsbObject(w, detail);
    case 9: {
        // The objects alternate: a request, then a copy of the PDO it asks for.
        const bool pdo = state.eprPdoNext;
        state.eprPdoNext = !pdo;
        return pdo ? PowerObject(w, type, detail, state, false) : RequestObject(w, detail, state);
    }
    case 10: return EprModeObject(w, detail);
    case 11: return SourceInfoObject(w, detail);
    case 12: return RevisionObject(w, detail);
    case 15: return {Format("%08X", w)};
    default: return {Format("%08X ; Reserved", w)};
    }
}

std::string DescribeObject(uint32_t w, int type, PdObjectState &state)
{
    // With detail off the list holds exactly one text, so front() is the whole result.
    return DescribeObjectLines(w, type, state, false).front();
}
