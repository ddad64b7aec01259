/*
 * Keeps a table of 7-bit addresses and their MCTP device types and moves it between three forms: a
 * vector of entries, sixteen packed words and a text file. Reading for the dialog prefers the
 * words, then the file, then the built-in ranges; saving fills the words first and the file after
 * them. Find and the file writer work from an index beside the entries, so RebuildIndex has to
 * follow any direct change of entries before they are used. Packing and validation go through the
 * entries themselves and do not need the index.
 */
#include "common/mctp/MctpAddressList.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace mctp {

namespace {

// The position is the type number. The last slot, 8, also serves as the name for numbers outside
// the range.
const char *const kTypeNames[9] = {"Control", "PLDM", "NCSI", "ETHERNET", "NVME", "SPDM", "VENDOR_PCI",
                                   "VENDOR_IANA", "Reserved"};

// A hexadecimal number (an optional "0x" prefix, surrounding blanks allowed); false when the text
// holds anything else.
bool parseHex(const std::string &text, uint32_t *value)
{
    size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (end - i >= 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        i += 2;
    // Tested after the prefix is skipped, so "0x" alone is refused. At most eight digits are let
    // through, which is what 32 bits hold without losing the upper ones in the shift below.
    if (i >= end || end - i > 8)
        return false;
    uint32_t v = 0;
    for (; i < end; ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        if (!std::isxdigit(c))
            return false;
        // Each digit moves the earlier ones up by four bits: "2C" gives 2, then 2 x 16 + 12 =
        // 0x2C.
        v = v << 4 | uint32_t(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    *value = v;
    return true;
}

} // namespace

const char *DeviceTypeName(MctpDeviceType type) { return kTypeNames[(type >= 0 && type <= 7) ? type : 8]; }

MctpDeviceType DeviceTypeFromName(const std::string &name)
{
    // Slot 8 is left out of the search because a text that matches nothing ends up as type 8
    // anyway.
    for (int t = 0; t < 8; ++t)
        if (name == kTypeNames[t])
            return t;
    return kReservedType;
}

MctpDeviceType DefaultDeviceType(int a)
{
    if (a >= 0x2C && a <= 0x2F) return 0;
    if (a >= 0x30 && a <= 0x37) return 1;
    if (a >= 0x38 && a <= 0x3B) return 2;
    if (a >= 0x3C && a <= 0x3F) return 3;
    if (a >= 0x40 && a <= 0x47) return 4;
    if (a >= 0x48 && a <= 0x4B) return 5;
    if (a == 0x7C || a == 0x7D) return 6;
    if (a == 0x7E || a == 0x7F) return 7;
    return kReservedType;
}

void MctpAddressList::RebuildIndex()
{
    m_index.fill(0);
    // Stores the entry number plus one so that 0 can mean that the address has no entry. Going
    // forward lets a later entry overwrite an earlier one for the same address.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].address < 0x80)
            m_index[entries[i].address] = int(i) + 1;
}

const MctpAddressEntry *MctpAddressList::Find(int address) const
{
    if (address < 0 || address >= 0x80 || m_index[size_t(address)] == 0)
        return nullptr;
    const size_t i = size_t(m_index[size_t(address)] - 1);
    // The index may be older than the vector: if entries has been shortened since the last
    // rebuild, the number can lie past its end, and the answer is then no entry. The returned
    // pointer goes into entries and ends with the next change that reallocates it.
    return i < entries.size() ? &entries[i] : nullptr;
}

bool MctpAddressList::Validate(std::string *error) const
{
    bool seen[256] = {};
    for (const MctpAddressEntry &e : entries) {
        if (e.address > 0x7F) {
            *error = "Address must be in range 0x00..0x7F.";
            return false;
        }
        if (seen[e.address]) {
            *error = "Duplicate address in the list.";
            return false;
        }
        seen[e.address] = true;
        if (e.type < 0 || e.type > 8) {
            *error = "Invalid device type.";
            return false;
        }
    }
    return true;
}

void MctpAddressList::LoadDefaults()
{
    entries.clear();
    for (int a = 0; a < 128; ++a)
        entries.push_back({uint8_t(a), DefaultDeviceType(a)});
    RebuildIndex();
}

void MctpAddressList::PackToWords(uint32_t *words, int first) const
{
    MctpDeviceType types[128];
    // An address without an entry is packed as type 8, that is nibble 9. A packed list therefore
    // never consists of zero words, which is how UnpackAddressWords tells it from words that were
    // not filled.
    for (MctpDeviceType &t : types)
        t = kReservedType;
    for (const MctpAddressEntry &e : entries)
        if (e.address < 0x80)
            types[e.address] = e.type;
    for (int w = 0; w < kPackedWords; ++w)
        words[first + w] = 0;
    // Eight addresses share a word, the lowest in the lowest nibble. Address 0x2C (44) with type 0
    // goes into word 44 / 8 = 5 at shift 4 x 4 = 16 as the value 1.
    for (int a = 0; a < 128; ++a)
        words[first + a / 8] |= (uint32_t(types[a] + 1) & 0xF) << (4 * (a % 8));
}

bool UnpackAddressWords(const uint32_t *words, int first, std::vector<MctpAddressEntry> *out)
{
    bool any = false;
    for (int w = 0; w < kPackedWords; ++w)
        any |= words[first + w] != 0;
    if (!any)
        return false;
    out->clear();
    for (int a = 0; a < 128; ++a) {
        // Takes the nibble from where PackToWords put it and subtracts the one added there; a zero
        // nibble among filled words means Reserved.
        const uint32_t nibble = (words[first + a / 8] >> (4 * (a % 8))) & 0xF;
        out->push_back({uint8_t(a), nibble == 0 ? kReservedType : MctpDeviceType(nibble) - 1});
    }
    return true;
}

bool MctpAddressList::ReadAddressFile(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::fputs("Cannot open mctp_address.txt\n", stdout);
        return false;
    }
    entries.clear();
    std::string line;
    const auto take = [&]() {
        // The file is opened in binary mode, so a line may still end in CR LF; a CR left on would
        // keep the type name from matching.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        const size_t comma = line.find(',');
        uint32_t address = 0;
        if (comma != std::string::npos && parseHex(line.substr(0, comma), &address))
            entries.push_back({uint8_t(address & 0xFF), DeviceTypeFromName(line.substr(comma + 1))});
        line.clear();
    };
    for (int c; (c = std::fgetc(f)) != EOF;) {
        line.push_back(char(c));
        if (c == '\n')
            take();
        // A line longer than any the list has is cut, not grown without bound.
        if (line.size() > 4096)
            line.clear();
    }
    // The last line may lack its newline and would otherwise be lost.
    if (!line.empty())
        take();
    std::fclose(f);
    RebuildIndex();
    return true;
}

bool WriteAddressFile(const MctpAddressList &list, const std::string &path)
{
    const std::string temporary = path + ".part";
    std::FILE *f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        std::fputs("Cannot create mctp_address.txt\n", stdout);
        return false;
    }
    bool ok = true;
    // Writes every address whether it has an entry or not, so the file has 128 lines. The types
    // come through Find, hence the caller's index must be current.
    for (int a = 0; a < 128; ++a) {
        const MctpAddressEntry *e = list.Find(a);
        ok &= std::fprintf(f, "0x%02X,%s\n", a, DeviceTypeName(e ? e->type : kReservedType)) > 0;
    }
    // Buffered data may fail only when flushed or closed, so both results count before the rename.
    // The &= form still runs fclose after an earlier failure, so the handle is released.
    ok &= std::fflush(f) == 0;
    ok &= std::fclose(f) == 0;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::fputs("Cannot create mctp_address.txt\n", stdout);
        return false;
    }
    return true;
}

std::string AddressFilePath(const std::string &dataFolder) { return dataFolder + kAddressFileName; }

std::vector<MctpAddressEntry> LoadAddressListForDialog(const uint32_t *words, int first, const std::string &path)
{
    std::vector<MctpAddressEntry> source;
    if (!UnpackAddressWords(words, first, &source)) {
        MctpAddressList list;
        if (path.empty() || !list.ReadAddressFile(path))
            list.LoadDefaults();
        source = list.entries;
    }
    std::vector<MctpAddressEntry> out;
    // Reserved entries are filtered from whichever source was used, because the words and the
    // built-in list carry all 128 addresses.
    for (const MctpAddressEntry &e : source)
        if (e.type != kReservedType)
            out.push_back(e);
    return out;
}

bool SaveAddressList(uint32_t *words, int first, const MctpAddressList &list, const std::string &path)
{
    list.PackToWords(words, first);
    if (path.empty())
        return true;
    // The caller's list is const and its index may be out of date, while WriteAddressFile reads
    // through the index; a copy is indexed and written instead.
    MctpAddressList copy;
    copy.entries = list.entries;
    copy.RebuildIndex();
    return WriteAddressFile(copy, path);
}

} // namespace mctp
