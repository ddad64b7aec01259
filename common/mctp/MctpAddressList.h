#pragma once
// The MCTP address list that the analyser program's MCTP module and the MCTP-over-I3C plug-in
// share: which 7-bit I3C addresses are MCTP endpoints and of which device type, kept packed in
// sixteen settings words (4 bits an address), in the text file "mctp_address.txt" of the data
// folder, or as the built-in default list. No Qt: both sides read and write it alike.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mctp {

// 0 Control .. 7 VENDOR_IANA; 8 "Reserved": the address is no MCTP endpoint.
using MctpDeviceType = int32_t;
constexpr MctpDeviceType kReservedType = 8;

// The name of a type (every number outside 0..7 is "Reserved").
const char *DeviceTypeName(MctpDeviceType type);
// The type whose name equals the text exactly (case counts); any other text gives 8.
MctpDeviceType DeviceTypeFromName(const std::string &name);

struct MctpAddressEntry {
    uint8_t address = 0;
    MctpDeviceType type = kReservedType;
};

constexpr const char *kAddressFileName = "mctp_address.txt";
constexpr int kPackedWords = 16;

class MctpAddressList
{
public:
    std::vector<MctpAddressEntry> entries;

    // Rebuilds the index of addresses below 0x80 from the entries (a later entry wins).
    void RebuildIndex();
    // The entry of an address after the last RebuildIndex, or none.
    const MctpAddressEntry *Find(int address) const;

    // The first fault of the entries in order, with its text: an address above 0x7F, one seen
    // before, or a type outside 0..8.
    bool Validate(std::string *error) const;
    // The 128 entries of the built-in list.
    void LoadDefaults();
    // All 128 addresses packed into words[first .. first + 15] (type + 1 a nibble; later entries
    // win; an address without an entry is type 8).
    void PackToWords(uint32_t *words, int first) const;
    // Reads the file at `path`; false (with "Cannot open mctp_address.txt" on the standard output)
    // when it cannot be opened. A line without a comma or whose address is not a hexadecimal
    // number is skipped.
    bool ReadAddressFile(const std::string &path);

private:
    std::array<int, 128> m_index{}; // entry number + 1 per address, 0 for none
};

// The 128 entries of words[first .. first + 15]; false, with `out` untouched, when all are zero.
bool UnpackAddressWords(const uint32_t *words, int first, std::vector<MctpAddressEntry> *out);
// Writes the 128 lines of the list's index to `path` (through a sibling file renamed into place,
// so a failed write leaves the old file whole); false, with "Cannot create mctp_address.txt" on
// the standard output, when it cannot.
bool WriteAddressFile(const MctpAddressList &list, const std::string &path);
// The file's path in a data folder: the name appended to the folder text as it is.
std::string AddressFilePath(const std::string &dataFolder);
// The built-in type of an address.
MctpDeviceType DefaultDeviceType(int address);

// The list a settings dialog opens with, from the same sources the decoder reads: the settings
// words when any of the sixteen is non-zero, else the file at `path` (an empty path: no file),
// else the built-in list; of these only the endpoints (type other than 8), in list order.
std::vector<MctpAddressEntry> LoadAddressListForDialog(const uint32_t *words, int first, const std::string &path);
// What confirming the settings does with the list: packed into words[first .. first + 15], and
// the file at `path` rewritten from it (an empty path: the words only). False when the file
// could not be written; the words are written in any case.
bool SaveAddressList(uint32_t *words, int first, const MctpAddressList &list, const std::string &path);

} // namespace mctp
