#include "common/mctp/MctpOemFields.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace mctp {

namespace {

const char kDefaultText[] =
    "# ==========================================================================\n"
    "# MCTP OEM custom field overlay config (mctp_oem.txt)\n"
    "# Shared by PA (QNP app) and decoder (JxMCTP DLL); place in working directory.\n"
    "# Edit via [MCTP Setting -> OEM Field Config...] dialog, or edit this file.\n"
    "# Re-read by both sides at the start of each capture/decode.\n"
    "# --------------------------------------------------------------------------\n"
    "# Format:  TYPE:SEL , FieldName , StartByte , Bit , Width , Endian\n"
    "#   TYPE  = OEM custom fields apply ONLY to vendor-defined types:\n"
    "#            VPCI  -> MsgType 0x7E; SEL matches PCI vendor id (body byte0..1, 16-bit BE)\n"
    "#            VIANA -> MsgType 0x7F; SEL matches IANA enterprise (body byte0..3, 32-bit BE)\n"
    "#            (NCSI/PLDM/CTRL/SPDM/NVMe follow spec built-in decode; not customizable)\n"
    "#   SEL   = command/vendor code in hex (e.g. 0x51), or * (match all of that type)\n"
    "#   FieldName = display name (no comma)\n"
    "#   StartByte = byte offset from message body start (after the MsgType byte)\n"
    "#   Bit   = LSB position of the field within the start byte, 0..7\n"
    "#   Width = field width in bits, 1..32; Width>8 spans into following bytes\n"
    "#   Endian= multi-byte assembly, LE (little, default) or BE (big); optional\n"
    "#\n"
    "# Extraction (identical in PA and decoder):\n"
    "#   take ceil((Bit+Width)/8) bytes from StartByte -> assemble per Endian -> acc\n"
    "#   -> value = (acc >> Bit) & ((1<<Width)-1)\n"
    "# On match, the decode row gets:  OEM[ FieldName:value(hex) ... ]\n"
    "#\n"
    "# All examples below are commented out; remove the leading '#' to enable.\n"
    "# ==========================================================================\n"
    "\n"
    "# Note: VPCI body byte0..1 is the vendor id, VIANA body byte0..3 is the enterprise;\n"
    "#       custom fields usually start after that (VPCI from byte2, VIANA from byte4).\n"
    "\n"
    "# -- ex1: bit slice within one byte (VPCI byte2 bits[7:4]) --\n"
    "#VPCI:0x8086, Flags, 2, 4, 4, LE\n"
    "\n"
    "# -- ex2: single bit flag (byte2 bit0) --\n"
    "#VPCI:0x8086, Enable, 2, 0, 1, LE\n"
    "\n"
    "# -- ex3: full byte (byte2 opcode) --\n"
    "#VPCI:0x8086, Opcode, 2, 0, 8, LE\n"
    "\n"
    "# -- ex4: cross-byte 16-bit little-endian (byte3 low, byte4 high) --\n"
    "#VPCI:0x8086, LenLE, 3, 0, 16, LE\n"
    "\n"
    "# -- ex5: cross-byte 16-bit big-endian (byte3 high) --\n"
    "#VPCI:0x8086, LenBE, 3, 0, 16, BE\n"
    "\n"
    "# -- ex6: cross-byte 12-bit field (from byte2 bit4, width 12, uses byte2+byte3) --\n"
    "#VPCI:0x8086, Caps12, 2, 4, 12, LE\n"
    "\n"
    "# -- ex7: cross-byte 32-bit big-endian (byte4..7) --\n"
    "#VPCI:0x8086, Seq32, 4, 0, 32, BE\n"
    "\n"
    "# -- ex8: wildcard, applies to all Vendor PCI packets (byte2) --\n"
    "#VPCI:*, Op, 2, 0, 8, LE\n"
    "\n"
    "# -- ex9: Vendor IANA (after enterprise, from byte4) --\n"
    "#VIANA:0x0000A015, Cmd, 4, 0, 8, LE\n"
    "#VIANA:0x0000A015, Payload, 5, 0, 32, BE\n";

std::string trimBlanks(const std::string &s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t a = 0, b = s.size();
    while (a < b && blank(s[a]))
        ++a;
    while (b > a && blank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

std::string upper(std::string s)
{
    for (char &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A C long with automatic base; 0 when no character converts.
long cLong(const std::string &s) { return std::strtol(s.c_str(), nullptr, 0); }

} // namespace

const char *DefaultOemText() { return kDefaultText; }

std::string OemFilePath(const std::string &dataFolder) { return dataFolder + kOemFileName; }

bool WriteDefaultOemFile(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const size_t n = sizeof kDefaultText - 1;
    const bool ok = std::fwrite(kDefaultText, 1, n, f) == n;
    return (std::fclose(f) == 0) && ok;
}

bool OemFieldDef::Extract(const uint32_t *bytes, int count, uint64_t *value) const
{
    const int n = (bit + width + 7) / 8;
    if (!bytes || startByte < 0 || int64_t(startByte) + n > count)
        return false;
    uint64_t acc = 0;
    for (int k = 0; k < n; ++k) {
        const uint64_t b = bytes[startByte + k] & 0xFF;
        if (bigEndian)
            acc = acc << 8 | b;
        else
            acc |= b << (8 * k);
    }
    acc >>= bit;
    *value = width >= 64 ? acc : acc & ((uint64_t(1) << width) - 1);
    return true;
}

bool OemFieldMap::ParseLine(const std::string &raw)
{
    const std::string line = trimBlanks(raw);
    if (line.empty() || line[0] == '#')
        return false;
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t comma = line.find(',', from);
        fields.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (fields.size() < 5)
        return false;
    const std::string selector = trimBlanks(fields[0]);
    const size_t colon = selector.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string type = upper(trimBlanks(selector.substr(0, colon)));
    const std::string sel = trimBlanks(selector.substr(colon + 1));
    OemFieldDef d;
    d.name = trimBlanks(fields[1]);
    const long start = cLong(trimBlanks(fields[2]));
    const long bit = cLong(trimBlanks(fields[3]));
    const long width = cLong(trimBlanks(fields[4]));
    const std::string endian = fields.size() >= 6 ? upper(trimBlanks(fields[5])) : std::string("LE");
    if (d.name.empty() || start < 0 || start > INT32_MAX)
        return false;
    d.startByte = int32_t(start);
    d.bit = int32_t(std::clamp<long>(bit, 0, 7));
    d.width = int32_t(std::clamp<long>(width, 1, 32));
    d.bigEndian = !endian.empty() && endian[0] == 'B';
    std::string key;
    if (sel == "*") {
        key = type + ":*";
    } else {
        const char *begin = sel.c_str();
        char *end = nullptr;
        const unsigned long v = std::strtoul(begin, &end, 0);
        if (end == begin)
            return false;
        key = type + ":" + std::to_string(v);
    }
    m_keys[key].push_back(d);
    return true;
}

void OemFieldMap::Load(const std::string &path)
{
    m_keys.clear();
    m_loaded = true;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) {
        WriteDefaultOemFile(path);
        return;
    }
    std::string line;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c == '\n') {
            ParseLine(line);
            line.clear();
        } else if (line.size() < 4096) {
            line.push_back(char(c));
        }
    }
    if (!line.empty())
        ParseLine(line);
    std::fclose(f);
}

std::string OemFieldMap::OverlayText(uint32_t type, const uint32_t *bytes, int count) const
{
    if (m_keys.empty() || !bytes || count <= 0)
        return {};
    std::string word;
    uint64_t selector = 0;
    if (type == 0x7E) {
        if (count < 2)
            return {};
        word = "VPCI";
        selector = (bytes[0] & 0xFF) * 256u + (bytes[1] & 0xFF);
    } else if (type == 0x7F) {
        if (count < 4)
            return {};
        word = "VIANA";
        selector = uint64_t(bytes[0] & 0xFF) << 24 | (bytes[1] & 0xFF) << 16 | (bytes[2] & 0xFF) << 8 | (bytes[3] & 0xFF);
    } else {
        return {};
    }
    auto it = m_keys.find(word + ":" + std::to_string(selector));
    if (it == m_keys.end())
        it = m_keys.find(word + ":*");
    if (it == m_keys.end() || it->second.empty())
        return {};
    std::string text = "OEM[";
    for (const OemFieldDef &d : it->second) {
        uint64_t v = 0;
        char part[64];
        if (d.Extract(bytes, count, &v))
            std::snprintf(part, sizeof part, ":%llX", static_cast<unsigned long long>(v));
        else
            std::snprintf(part, sizeof part, ":?");
        text += " " + d.name + part;
    }
    return text + " ]";
}

} // namespace mctp
