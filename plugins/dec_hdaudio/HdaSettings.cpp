/*
 * Holds the constant tables and the settings logic that the decoder, the report and the labels
 * share. Names, widths and colour slots are indexed by record code, so they depend on the
 * numbering of Hda::Code. The option bits of the settings block choose the direction, the RST#
 * channel and the number of data lines; from them RolesOf lays out the channel map and InputName
 * names the same positions, so the two must keep one order. Verb names are found by an ID parsed
 * out of the names themselves, once, at the first lookup.
 */
#include "plugins/dec_hdaudio/HdaSettings.h"

#include <array>
#include <cstring>

namespace Hda {

// Row n belongs to code n here and in the two tables below, so a new code needs a row in all three
// at the same place. Names may repeat: both verb ID codes are "VID".
const char *const kCodeNames[kCodes] = {"Frame Sync", "Preamble", "Stream Tag", "Valid",    "Unsol", "Reserved",
                                        "Response",   "Reserved", "CAd",        "NID",      "VID",   "VID",
                                        "Verb",       "StreamTag", "Length",    "Sample"};
// These widths also drive the SDI reader, which ends a field when its bit count equals the entry,
// so a change here alters decoding as well as display.
const int kCodeWidths[kCodes] = {8, 4, 4, 1, 1, 2, 32, 8, 4, 8, 4, 12, 8, 4, 6, 8};
// Codes may share a slot: Frame Sync and Preamble both use 5, the two verb ID codes both use 3.
const int kCodeSlots[kCodes] = {5, 5, 6, 9, 10, 11, 12, 0, 1, 2, 3, 3, 4, 6, 8, 7};

const char *CodeName(uint32_t code) { return code < uint32_t(kCodes) ? kCodeNames[code] : "Unknown"; }

namespace {

// Every name carries its verb ID in hexadecimal in its last brackets: the names are the table.
const char *const kVerbNames[] = {
    "Get Parameter(F00)",
    "Get Connection Select(F01)",
    "Set Connection Select(701)",
    "Get Connection List Entry(F02)",
    "Processing State(F03)",
    "Get Digital Converter 1,2,3,4(F0D)",
    "Set Digital Converter 1(70D)",
    "Set Digital Converter 2(70E)",
    "Set Digital Converter 3(73E)",
    "Set Digital Converter 4(73F)",
    "Get Power State(F05)",
    "Set Power State(705)",
    "Get Channel/Stream ID(F06)",
    "Set Channel/Stream ID(706)",
    "Get SDI Select(F04)",
    "Set SDI Select(704)",
    "Get Pin Widget Control(F07)",
    "Set Pin Widget Control(707)",
    "Get Unsolicited Enable(F08)",
    "Set Unsolicited Enable(708)",
    "Get Pin Sense(F09)",
    "Set Pin Sense(709)",
    "Get EAPD/BTL Enable(F0C)",
    "Set EAPD/BTL Enable(70C)",
    "Get All GPI Controls(F10)",
    "Set All GPI Controls(710)",
    "Get All GPI Controls(F11)",
    "Set All GPI Controls(711)",
    "Get All GPI Controls(F12)",
    "Set All GPI Controls(712)",
    "Get All GPI Controls(F13)",
    "Set All GPI Controls(713)",
    "Get All GPI Controls(F14)",
    "Set All GPI Controls(714)",
    "Get All GPI Controls(F15)",
    "Set All GPI Controls(715)",
    "Get All GPI Controls(F16)",
    "Set All GPI Controls(716)",
    "Get All GPI Controls(F17)",
    "Set All GPI Controls(717)",
    "Get All GPI Controls(F18)",
    "Set All GPI Controls(718)",
    "Get All GPI Controls(F19)",
    "Set All GPI Controls(719)",
    "Get All GPI Controls(F1A)",
    "Set All GPI Controls(71A)",
    "Get Beep Generation Control(F0A)",
    "Set Beep Generation Control(70A)",
    "Get Volume Knob Control(F0F)",
    "Set Volume Knob Control(70F)",
    "Get Implementation ID, Byte 0,1,2,3(F20)",
    "Set Implementation ID, Byte 0(720)",
    "Set Implementation ID, Byte 1(721)",
    "Set Implementation ID, Byte 2(722)",
    "Set Implementation ID, Byte 3(723)",
    "Get Config Default, Byte 0,1,2,3(F1C)",
    "Set Config Default, Byte 0(71C)",
    "Set Config Default, Byte 1(71D)",
    "Set Config Default, Byte 2(71E)",
    "Set Config Default, Byte 3(71F)",
    "Get Stripe Control(F24)",
    "Set Stripe Control(724)",
    "Get Converter Channel Count(F2D)",
    "Set Converter Channel Count(72D)",
    "DIP-Size(F2E)",
    "ELD Data(F2F)",
    "Get DIP-Index(F30)",
    "Set DIP-Index(730)",
    "Get DIP-Data(F31)",
    "Set DIP-Data(731)",
    "Get DIP-XmitCtrl(F32)",
    "Set DIP-XmitCtrl(732)",
    "Get Content Protection Control(F33)",
    "Set Content Protection Control(733)",
    "Get ASP Channel Mapping(F34)",
    "Set ASP Channel Mapping(734)",
    "RESET(7FF)",
    "Get Coefficient Index(D)",
    "Set Coefficient Index(5)",
    "Get Processing Coefficient(C)",
    "Set Processing Coefficient(4)",
    "Get Amplifier Gain/Mute(B)",
    "Set Amplifier Gain/Mute(3)",
    "Get Stream Format(A)",
    "Set Stream Format(2)",
};
constexpr int kVerbs = int(sizeof kVerbNames / sizeof kVerbNames[0]);

// Starts at the last opening bracket, so earlier brackets in a name do no harm. "Set Power
// State(705)" gives 7, then 0x70, then 0x705. A name without a bracket gives 0.
uint32_t idOf(const char *name)
{
    const char *open = std::strrchr(name, '(');
    uint32_t id = 0;
    // Only the digits 0-9 and upper-case A-F convert correctly, so new rows must keep to them.
    for (const char *p = open ? open + 1 : ""; *p && *p != ')'; ++p)
        id = id * 16 + uint32_t(*p <= '9' ? *p - '0' : *p - 'A' + 10);
    return id;
}

const std::array<uint32_t, kVerbs> &verbIds()
{
    // A function-local static is filled at the first call and kept, so later lookups compare
    // numbers without parsing any text.
    static const std::array<uint32_t, kVerbs> ids = [] {
        std::array<uint32_t, kVerbs> a{};
        for (int i = 0; i < kVerbs; ++i)
            a[size_t(i)] = idOf(kVerbNames[i]);
        return a;
    }();
    return ids;
}

// The eighteen values given leave the last six entries zero.
const int32_t kWidths[24] = {90, 80, 60, 80, 160, 100, 80, 360, 15, 15, 15, 15, 15, 15, 15, 0, 0, 14};

// The order must match the column numbers in the report's kSdoColumn and kSdiColumn: CAd, for
// instance, is column 2 there and title 2 here.
const char *const kSdoTitles[8] = {"Frame Sync", "Reserved", "CAd", "NID", "VID", "Payload", "Stream Tag", "Sample"};
const char *const kSdiTitles[8] = {"Frame Sync", "Valid",      "Unsol",  "Reserved",
                                   "Respone",    "Stream Tag", "Length", "Sample"};

} // namespace

const char *VerbName(uint32_t id)
{
    const std::array<uint32_t, kVerbs> &ids = verbIds();
    // The first row with the ID wins, and the text returned still has its bracketed number, which
    // is what tells the many "GPI Controls" rows apart.
    for (int i = 0; i < kVerbs; ++i)
        if (ids[size_t(i)] == id)
            return kVerbNames[i];
    return nullptr;
}

int VerbCount() { return kVerbs; }

// SYNC and BCLK stay at map positions 0 and 1, and RST# pushes the data lines up by one. With RST#
// and line code 2, rst is 2, the data lines are 3 to 6 and count is 7.
Roles RolesOf(const _PLUGINCFG *cfg)
{
    Roles r;
    int next = 2;
    if (HasRst(cfg))
        r.rst = next++;
    const int code = LineCode(cfg);
    // Codes 0, 1 and 2 give 1, 2 and 4 lines. LineCode never returns more than 2, which keeps the
    // loop inside the four entries of data.
    r.lines = 1 << code;
    for (int i = 0; i < r.lines; ++i)
        r.data[i] = next++;
    r.count = next;
    return r;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 3;
    // This word and dwSettings[0] are cleared before WriteFieldDefaults runs; clearing them
    // afterwards would wipe the defaults it puts there.
    cfg->wDecoderFlags = 0;
    // Seven entries cover the largest layout: SYNC, BCLK, RST# and four data lines.
    for (int i = 0; i < 7; ++i)
        cfg->iChannelMap[i] = i;
    cfg->dwSettings[0] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    const char *const *titles = Sdo(cfg) ? kSdoTitles : kSdiTitles;
    return std::vector<std::string>(titles, titles + 8);
}

const int32_t *ColumnWidthTable() { return kWidths; }

const char *InputName(const _PLUGINCFG *cfg, int index)
{
    static const char *const sdiOne[] = {"SYNC", "BCLK", "SDI"};
    static const char *const sdiOneRst[] = {"SYNC", "BCLK", "RST", "SDI"};
    static const char *const sdoOne[] = {"SYNC", "BCLK", "SDO"};
    static const char *const sdoOneRst[] = {"SYNC", "BCLK", "RST", "SDO"};
    static const char *const sdiMany[] = {"SYNC", "BCLK", "SDI_0", "SDI_1", "SDI_2", "SDI_3"};
    // The SDI list with RST# names its first data line as the SDO list would.
    static const char *const sdiManyRst[] = {"SYNC", "BCLK", "RST", "SDO_I", "SDI_1", "SDI_2", "SDI_3"};
    static const char *const sdoMany[] = {"SYNC", "BCLK", "SDO_0", "SDO_1", "SDO_2", "SDO_3"};
    static const char *const sdoManyRst[] = {"SYNC", "BCLK", "RST", "SDO_0", "SDO_1", "SDO_2", "SDO_3"};
    // The raw bits are tested, so a line code of 3 also selects the long lists, in step with
    // LineCode reading it as four lines.
    const bool many = (Options(cfg) & kLineCodeMask) != 0;
    const bool rst = HasRst(cfg);
    const char *const *list;
    int n;
    if (Sdo(cfg)) {
        list = many ? (rst ? sdoManyRst : sdoMany) : (rst ? sdoOneRst : sdoOne);
    } else {
        list = many ? (rst ? sdiManyRst : sdiMany) : (rst ? sdiOneRst : sdiOne);
    }
    // The length is 3 or 6, plus one with RST#. Two lines share the long lists with four, so their
    // names run on to the fourth data line.
    n = (many ? 6 : 3) + (rst ? 1 : 0);
    return index >= 0 && index < n ? list[index] : nullptr;
}

} // namespace Hda
