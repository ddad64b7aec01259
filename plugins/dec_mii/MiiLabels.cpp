/*
 * Turns decoder record codes into the label text and colour shown on the waveform, and names
 * EtherType values. DataConv takes one code or a list of codes that share a label, such as the six
 * bytes of an address, and picks the text by the top four bits of the first code. Colours come
 * from the settings, except for the FCS, which has one fixed colour for a match and one for a
 * mismatch.
 */
#include "plugins/dec_mii/MiiLabels.h"

#include "plugins/dec_mii/MiiSettings.h"
#include "plugins/dec_mii/VoMII.h"

#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace Mii {

namespace {

// One EtherType value and the text shown for it.
struct TypeName {
    uint16_t value;
    const char *name;
};

// The first row with the value wins.
constexpr TypeName kTypeNames[] = {
    {0x0600, "XEROX NS IDP"},
    {0x0660, "DLOG"},
    {0x0661, "DLOG"},
    {0x0800, "IP, Internet Protocol"},
    {0x0801, "X.75 Internet"},
    {0x0802, "NBS Internet"},
    {0x0803, "ECMA Internet"},
    {0x0804, "Chaosnet"},
    {0x0805, "X.25 Level 3"},
    {0x0806, "ARP, Address Resolution Protocol"},
    {0x0807, "XNS compatability"},
    {0x0808, "Frame Relay ARP"},
    {0x8035, "DRARP, Dynamic RARP / RARP, Reverse Address Resolution Protocol"},
    {0x80F3, "AARP, AppleTalk Address Resolution Protocol"},
    {0x8100, "Ethernet Automatic Protection Switching"},
    {0x8137, "IPX, Internet Packet Exchange"},
    {0x814C, "SNMP, Simple Network Management Protocol"},
    {0x86DD, "IPv6, Internet Protocol version 6"},
    {0x8808, "MPCP, Multi-Point Control Protocol"},
    {0x880B, "PPP, Point-to-Point Protocol"},
    {0x880C, "GSMP, General Switch Management Protocol"},
    {0x8847, "MPLS, Multi-Protocol Label Switching (unicast)"},
    {0x8848, "MPLS, Multi-Protocol Label Switching (multicast)"},
    {0x8863, "PPPoE, PPP Over Ethernet (Discovery Stage)"},
    {0x8864, "PPPoE, PPP Over Ethernet (PPP Session Stage)"},
    {0x886F, "Network Load Balancing"},
    {0x888E, "EAPOL, EAP over LAN"},
    {0x88A2, "AoE, ATA over Ethernet"},
    {0x88A4, "EtherCAT"},
    {0x88CA, "TIPC, Transparent Inter Process Communication Protocol"},
    {0x88BB, "LWAPP, Light Weight Access Point Protocol"},
    {0x88CC, "LLDP, Link Layer Discovery Protocol"},
    {0x88DC, "WSMP, WAVE Short Message Protocol"},
    {0xFFFF, "reserved"},
};
// Stops the build when a row is added or lost without this count being changed too.
static_assert(sizeof kTypeNames / sizeof kTypeNames[0] == 34, "the type names have 34 rows");

// Fixed palette indexes for a matching and a wrong FCS; the user's colour settings do not affect
// them.
constexpr int kFcsGood = 3;
constexpr int kFcsBad = 14;

// The format has to take exactly one unsigned value; text beyond 63 characters is cut.
std::string printf1(const char *format, uint32_t v)
{
    char t[64];
    std::snprintf(t, sizeof t, format, v);
    return t;
}

} // namespace

// Returns null for a value without a row, so callers have to check. The scan is linear because the
// rows are not fully sorted: 0x88CA stands before 0x88BB.
const char *EtherTypeName(uint32_t type)
{
    for (const TypeName &row : kTypeNames)
        if (row.value == type)
            return row.name;
    return nullptr;
}

// Finds the codes first, then builds text and colour by kind, and sets the colour just before the
// text is put out.
int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // The codes of the call: one, or the list's (its count's low byte).
    uint32_t single = uint32_t(value);
    const uint32_t *codes = &single;
    uint32_t count = 1;
    if (const uint32_t *list = RecordListOf<uint32_t>(cfg, value)) {
        count = list[0] & 0xFF;
        // An empty list has no first code to go by: the call ends with text and colour untouched.
        if (count == 0)
            return 1;
        codes = list + 1;
    }
    // Missing codes read as 0, so a short list never reads past its end: an address of four bytes
    // ends in -00-00.
    auto byteAt = [&](uint32_t i) { return i < count ? codes[i] & 0xFF : 0u; };
    const uint32_t code = codes[0];
    const bool shortLabel = cfg->dwFlags & kCfgValueOnly;
    std::string label;
    int colour = ColourIndex(cfg, kDataColour);
    // The top four bits are the kind: 0x30000000 gives 3, and the FCS codes 0x78000000, 0x70000000
    // and 0x74000000 all give 7.
    switch (code >> 28) {
    case 0:
        label = "Idle";
        colour = ColourIndex(cfg, kIdleColour);
        break;
    case 1:
    case 2:
        label = code >> 28 == 1 ? "Preamble" : "SFD";
        colour = ColourIndex(cfg, kPreambleColour);
        break;
    case 3:
    case 4: {
        const bool dst = code >> 28 == 3;
        label = dst ? "Dest. Addr." : "Src. Addr.";
        // Each code holds one address byte, so the full address needs a list of six; the short
        // label leaves it out.
        if (!shortLabel) {
            char t[64];
            std::snprintf(t, sizeof t, ":%02X-%02X-%02X-%02X-%02X-%02X", byteAt(0), byteAt(1), byteAt(2), byteAt(3),
                          byteAt(4), byteAt(5));
            label += t;
        }
        break;
    }
    case 5: {
        const uint32_t v = code & 0xFFFFF;
        std::string shown;
        // Radix 0 shows at least four hex digits, so 0x800 reads 0800; other radixes go through
        // the shared formatter as a 16-bit value.
        if (cfg->dwRadix == 0) {
            shown = printf1("%04X", v);
        } else {
            char t[96];
            FormatValueDefault(cfg->dwFlags, v, cfg->dwRadix, 16, t, sizeof t);
            shown = t;
        }
        label = shortLabel ? shown : "Leng./Type:" + shown;
        break;
    }
    case 6:
    case 8: label = printf1("%02X", code & 0xFFFFF); break;
    case 7: {
        // The first code is the highest byte, as emitFrame writes them: 12, 34, 56, 78 give
        // 12345678.
        uint32_t fcs = 0;
        for (uint32_t i = 0; i < 4; ++i)
            fcs = fcs << 8 | byteAt(i);
        label = shortLabel ? "FCS" : printf1("FCS: %08X", fcs);
        // The first code is enough to tell, as emitFrame puts the same mismatch flag on all four.
        colour = code & kFcsWrong ? kFcsBad : kFcsGood;
        break;
    }
    case 13: {
        // Bits 20 to 23 hold the subkind: 0xD0100000 gives 1, a false carrier, which has its own
        // colour; the others use the error colour.
        const uint32_t sub = (code >> 20) & 0xF;
        label = sub == 0 ? "Carrier Extend Error" : sub == 1 ? "False Carrier indication" : "Reserved";
        colour = ColourIndex(cfg, sub == 1 ? kCarrierColour : kErrorColour);
        break;
    }
    case 15:
        label = "Error";
        colour = ColourIndex(cfg, kErrorColour);
        break;
    // Kinds without a label, such as 9 or 14, give an empty text and leave the colour unset.
    default: return PutLabel(text, size, "");
    }
    SetPaletteLabel(cfg, colour, 24);
    return PutLabel(text, size, label);
}

} // namespace Mii
