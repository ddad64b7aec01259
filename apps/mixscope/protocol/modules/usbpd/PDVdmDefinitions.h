#pragma once
// The user's names for vendor-defined messages, read from "USBPD_VDM.txt" in the protocol
// analyser's settings folder: per "##VDM" block a "#Header" section of "Bits<msb:lsb>,value,name"
// lines (the SVID and command names) and "#VDO n" sections of "VDO<msb:lsb>,value,name" lines
// (the names of a VDO's fields). Values are hexadecimal, one blank meaning any value; a line
// whose first field is no range repeats the previous entry's range with a new value and name.
// The table is filled for one detail text and dropped after it, so edits count at once.
//
// Limits: 32 blocks of 128 entries, names of 15 and descriptions of 55 characters; further
// blocks and entries are ignored and longer texts cut, nothing is written past a table.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PDVdmFieldDef
{
    char name[16] = {};         // the range text as written, e.g. "Bits<31:16>"
    uint32_t mask = 0;          // the field's bits in place
    int32_t width = 0;          // bits
    int32_t msb = 0, lsb = 0;   // bit numbers
    uint8_t header = 0;         // 1: a header-section line, 0: a VDO line
    int32_t vdo = 0;            // VDO number (0 for header lines)
    int32_t value = 0;          // -1: any value
    char description[56] = {};  // with the carriage return of its line, when it had one
};

struct PDVdmBlock
{
    int32_t vdm = 0;   // the number of its "##VDM" line
    int32_t last = -1; // index of its last entry
    std::vector<PDVdmFieldDef> entries;
};

class PDVdmDefinitions
{
public:
    static constexpr int kMaxBlocks = 32;
    static constexpr int kMaxEntries = 128;
    static constexpr size_t kMaxFileBytes = 4u << 20; // read no further: the tables fill long before

    // "USBPD_VDM.txt" in the protocol analyser's settings folder.
    static QString Path();

    // Opens the file for reading and update (a file that cannot be written counts as missing),
    // reads and parses it; false when it cannot be opened.
    bool Load(const QString &path);
    void Parse(const char *text, size_t size);

    // The SVID and command names of a structured VDM header; true when any header entry matched.
    bool FindHeader(uint32_t v, std::string &svidName, std::string &commandName) const;
    // The descriptions of the fields of VDO number `vdo` (1 = the first after the header) of a
    // VDM with `command` that match `value`, each followed by a line break.
    bool FindVdo(int command, int vdo, uint32_t value, std::string &lines) const;

    double Version() const { return m_version; }
    int BlockCount() const { return int(m_blocks.size()); }
    const PDVdmBlock &Block(int i) const { return m_blocks[size_t(i)]; }

private:
    void fieldLine(const std::string &line, bool header);

    std::vector<PDVdmBlock> m_blocks;
    // Reader state.
    double m_version = 0;
    int m_iVdm = 0;
    int m_iBlock = 0;        // index of the block being read; past the table when kMaxBlocks
    int m_iEntries = 0;
    int m_iVdo = 0;
    bool m_bInVdm = false, m_bInHeader = false, m_bInVdo = false;
};
