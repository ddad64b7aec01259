#pragma once
// The user's slave-ID table of the MIPI RFFE plug-in: up to sixteen slave addresses with a
// description each, imported from a text file and kept as "UserDefinedSlaveID_RFFE.bin" in the
// host's data folder (1092 bytes, little-endian: 16 u32 IDs, 16 descriptions of 64 bytes, the
// count of entries in use).

#include <cstdint>
#include <string>

namespace rffe {

constexpr const char *kSlaveTableFile = "UserDefinedSlaveID_RFFE.bin";
constexpr int kSlaveTableSize = 1092;
constexpr int kSlaveEntries = 16;
constexpr int kDescriptionBytes = 64;

struct UserSlaveIdTable {
    uint32_t ids[kSlaveEntries] = {};
    char descriptions[kSlaveEntries][kDescriptionBytes] = {};
    uint32_t count = 0;

    void Clear() { *this = UserSlaveIdTable(); }
    // The description of the first entry in use whose ID is `sa`, null when none.
    const char *Lookup(uint32_t sa) const;

    // The table's file bytes, and the table read from them: exactly 1092 bytes, a count of at
    // most 16 and IDs of at most 15 among the entries in use, else false and the table empty.
    std::string ToBytes() const;
    bool FromBytes(const char *bytes, size_t size);

    // The file in a folder (a path ending in a separator, or empty for none).
    bool ReadFile(const std::string &folder);
    bool WriteFile(const std::string &folder) const;

    // The import text: lines up to and including the first beginning with "TABLE" are passed
    // over; each later line is "ID, description" with a one-digit hexadecimal ID (0-F); lines
    // past the sixteenth entry are ignored. False (and the table unchanged) for a bad ID.
    bool ImportText(const std::string &text);
};

// The folder the host named with message type 0, empty when it named none.
std::string HostDataFolder();

} // namespace rffe
