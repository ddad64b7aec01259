#pragma once
// The VDM description file "USBPD_VDM.txt": the user's names for the SVID and command of
// structured vendor-defined messages and for the fields of their data objects. Its default text
// is written by the settings dialog; the report reads it when the "VDM" option is on.
//
// Syntax: blocks between two "##VDM" lines; inside, a "#Header" block of "Bits<msb:lsb>,value,name"
// lines and "#VDO n" blocks of "VDO<msb:lsb>,value,name" lines (VDO<b> for one bit). Values are
// hexadecimal, one space meaning any value; a line whose first token is no field spec repeats the
// previous entry's field with a new value and name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct VdmEntry {
    uint32_t mask = 0;
    int32_t width = 0;
    int32_t msb = 0;
    int32_t lsb = 0;
    bool header = false;
    int32_t vdoNumber = 0;
    int32_t value = 0;      // -1: any value
    char field[16] = {};    // the spec as written, e.g. "Bits<31:16>"
    char name[64] = {};
};

struct VdmSection {
    std::vector<VdmEntry> entries; // at most kMaxEntries
};

// What MatchHeader leaves for DescribeVdo.
struct VdmLookup {
    int32_t command = -1;     // remembered command value, -1 none
    int32_t commandEntry = 0; // index of the command's entry
};

class VdmTable
{
public:
    static constexpr int kMaxSections = 32;
    static constexpr int kMaxEntries = 128;
    static constexpr size_t kNameSize = 64;
    static constexpr size_t kDescriptionSize = 128;
    static const char kFileName[];
    // The default text: 998 bytes, CR LF line ends, none after the last line.
    static const char *const kDefaultText;
    static const size_t kDefaultTextSize;

    // "USBPD_VDM.txt" in the host's data folder; empty when the host gave none.
    static std::string PathInDataFolder();
    static std::string PathIn(const std::string &folder);

    // Reads and parses the file; false when it cannot be read (the table is then empty).
    bool Load(const std::string &path);
    void Parse(const char *text, size_t size);
    void Clear() { m_sections.clear(); }

    // Looks a structured VDM header up: the SVID and command names (buffers of kNameSize the
    // caller cleared) and the lookup state for DescribeVdo. True when any header entry matched.
    bool MatchHeader(uint32_t header, char *svidName, char *commandName, VdmLookup &state) const;
    // The names of the fields of data object `vdoIndex` (0 = first after the header) of a VDM
    // with `command`, each followed by ";", into `text` (kDescriptionSize, cleared by the caller).
    bool DescribeVdo(uint32_t command, int vdoIndex, uint32_t vdo, const VdmLookup &state, char *text) const;

    int SectionCount() const { return int(m_sections.size()); }
    const VdmSection &Section(int i) const { return m_sections[size_t(i)]; }

private:
    std::vector<VdmSection> m_sections;
};
