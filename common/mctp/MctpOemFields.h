#pragma once
// The OEM field definitions of vendor-defined MCTP messages (type 0x7E by PCI vendor ID, 0x7F
// by IANA enterprise number), read from "mctp_oem.txt" in the data folder, which the analyser
// program's MCTP module and the MCTP-over-I3C plug-in share: one extraction rule on both sides.
// No Qt; no process-wide state (each user holds its own map).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mctp {

constexpr const char *kOemFileName = "mctp_oem.txt";

struct OemFieldDef {
    int32_t startByte = 0; // from the byte after the message-type byte
    int32_t bit = 0;       // least significant bit in the start byte, 0..7
    int32_t width = 1;     // 1..32 bits
    bool bigEndian = false;
    std::string name;

    // The field from `count` body bytes (one a slot, the low 8 bits used); false when it does
    // not fit into them.
    bool Extract(const uint32_t *bytes, int count, uint64_t *value) const;
};

class OemFieldMap
{
public:
    // Empties the map and reads the file at `path`; a file that cannot be opened is replaced by
    // the default file (when it can be written) and leaves the map empty.
    void Load(const std::string &path);
    // One line of the file; false when it is a comment or malformed (and nothing was added).
    bool ParseLine(const std::string &line);
    // "OEM[ name:value ... ]" for a message of `type` with its body bytes, or "".
    std::string OverlayText(uint32_t type, const uint32_t *bytes, int count) const;

    bool Loaded() const { return m_loaded; }
    const std::map<std::string, std::vector<OemFieldDef>> &Keys() const { return m_keys; }

private:
    std::map<std::string, std::vector<OemFieldDef>> m_keys;
    bool m_loaded = false;
};

// The commented default file (every example disabled); false when it cannot be created.
bool WriteDefaultOemFile(const std::string &path);
const char *DefaultOemText();
// The analyser module's own default text (57 lines, its comments in Chinese, UTF-8), and its
// writer: only when no file is there, through a sibling renamed into place; false when a file
// was missing and could not be written.
const char *ModuleDefaultOemText();
bool WriteModuleDefaultOemFile(const std::string &path);
// The file's path in a data folder: the name appended to the folder text as it is.
std::string OemFilePath(const std::string &dataFolder);

} // namespace mctp
