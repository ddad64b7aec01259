// The BSD regulator-bus plug-in on the decoder template: identity, quick set, channel names,
// labels, the template's analysis and report runs over the one VoBSD, the dialog entry.
#include "plugins/dec_bsd/BsdReport.h"
#include "plugins/dec_bsd/BsdSettings.h"
#include "plugins/dec_bsd/VoBSD.h"
#include "plugins/dec_bsd/cJxBSDDlg.h"

#include "plugins/framework/export/MsgStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace Bsd;

namespace {

// Report column widths after the clock column, ended by 0.
int32_t g_widths[9] = {80, 100, 120, 80, 50, 50, 50, 50, 0};

// Built on the first call and kept until the program ends; analysis and report both work on this
// one instance.
VoBSD &decoder()
{
    static VoBSD d;
    return d;
}

// A size of 0 or less leaves the buffer untouched. Longer text is cut and still terminated, and it
// passes through "%s", so a percent sign in it is not taken as a format.
void put(char *text, int32_t size, const char *s)
{
    if (size > 0)
        std::snprintf(text, size_t(size), "%s", s);
}

} // namespace

// The widths are handed out as an address in an integer. g_widths has static storage, so the
// address stays valid after the return, and its closing 0 tells a reader where the list ends.
int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths)
{
    *secondary = -1;
    std::snprintf(shortName, size_t(size), "BSD");
    *columnWidths = reinterpret_cast<uint64_t>(g_widths);
    return 1;
}

// No size is passed in, so the bound of 32 is fixed here; the text itself needs four bytes.
int32_t DecoderDisplayName(char *text)
{
    std::snprintf(text, 32, "BSD");
    return 1;
}

int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate)
{
    *channels = 1;
    *threshold = 1600;
    *rate = 1000000;
    return 1;
}

// This decoder offers no rail choice: neither argument is written, and the name below is made
// empty.
bool DecoderQuickSetRails(int32_t *, uint32_t *) { return false; }
void DecoderQuickSetRailName(int32_t, char *name) { name[0] = 0; }

void DecoderDefaults(PluginSettingsV2 *settings) { WriteDefaults(*settings); }

int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    return decoder().DecAnalysis(settings, positions, codes);
}

void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    // No report at all: the previous report's mapping stays.
    if (settings->dwFlags & kCfgNoReport)
        return;
    decoder().DecReport(settings, positions, codes, n);
}

// Turns a stored code into its label and colour. The text starts empty and the colour at -1, so
// the paths that return 0 early leave both in a defined state.
int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour)
{
    if (size > 0)
        text[0] = 0;
    *colour = -1;
    // A counted list names its codes in store order: the label is the last one's.
    if (!list || list[0] < 1 || list[0] > 31)
        return 0;
    const PluginSettingsV2 &s = *settings;
    // list[0] is the count and the codes follow it, so a list {2, a, b} shows b at index 2. The
    // range check above keeps this index within 1..31.
    const uint32_t code = uint32_t(list[list[0]]);
    const uint32_t v = code & 0xFF;
    const bool shortForm = (s.dwFlags & kCfgValueOnly) != 0;
    const bool parityError = (code & kParityBits) == kParityBits;
    char label[64];
    // The top byte of a code names its kind and the low byte carries the value, as VoBSD::emitFor
    // packs them.
    switch (code & 0xFF000000) {
    case kAck:
        put(text, size, v == 0 ? "Ack: 0" : "Ack: 1");
        *colour = 10;
        return 1;
    case kP2:
    case kP1: {
        const char *name = (code & 0xFF000000) == kP2 ? "P2" : "P1";
        std::snprintf(label, sizeof label, "%s %s", name, parityError ? "Error" : "Ok");
        put(text, size, label);
        *colour = parityError ? 14 : Colour(s, kKindParity);
        return 1;
    }
    case kData:
        // The value is padded with a space to two places, so 5 gives "Data:  5".
        std::snprintf(label, sizeof label, "Data: %2x", v);
        put(text, size, label);
        *colour = Colour(s, kKindData);
        return 1;
    case kRegister:
        std::snprintf(label, sizeof label, shortForm ? "RA: %2x" : "Register Addr: %2x", v);
        put(text, size, label);
        *colour = Colour(s, kKindAddress);
        return 1;
    case kReadWrite:
        put(text, size, v == 0 ? (shortForm ? "R" : "Read") : (shortForm ? "W" : "Write"));
        *colour = Colour(s, kKindReadWrite);
        return 1;
    case kSlaveAddress:
        std::snprintf(label, sizeof label, shortForm ? "SA: %2x" : "Salve Addr: %2x", v);
        put(text, size, label);
        *colour = Colour(s, kKindAddress);
        return 1;
    case kDirection:
        put(text, size, v == 0 ? (shortForm ? "M" : "Master") : (shortForm ? "SL" : "Slave"));
        *colour = Colour(s, kKindDirection);
        return 1;
    case kSync:
        put(text, size, "Sync");
        *colour = Colour(s, kKindSync);
        return 1;
    // A marker only closes the field before it, so it gets no text and no colour.
    case kMarker:
        return 0;
    default:
        // Unknown kinds show the low byte in the user's radix; a negative result from the
        // formatter gives an empty label. The return of 0 sets this case apart from the known
        // kinds.
        if (FwFormatValue(v, s.dwRadix, 8, label, sizeof label) < 0)
            label[0] = 0;
        put(text, size, label);
        return 0;
    }
}

// An index outside 0..255 is turned away before the channel map is read. Otherwise the name is the
// mapped channel and the bus: a map word of 3 gives "3 BSD".
int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size)
{
    const auto *s = reinterpret_cast<const PluginSettingsV2 *>(settings);
    if (index < 0 || index >= 256) {
        put(text, size, "");
        return 0;
    }
    if (size > 0)
        std::snprintf(text, size_t(size), "%d %s", s->iChannelMap[index], "BSD");
    return 1;
}

bool DecoderReportColumns(PluginSettingsV2 *, char *text)
{
    // No size is passed, so the caller's buffer must hold 57 bytes, the final zero included. The
    // order must match kColumnNames in the report and the eight widths in g_widths.
    std::strcpy(text, "DIR,Salve Addr,Register Addr,Read / Write,P1,Data,P2,Ack");
    return true;
}

void DecoderConfigDialog(PluginSettingsV2 *settings) { RunBsdDialog(settings); }

JX_EXPORT_LAYER_PLUGIN()
