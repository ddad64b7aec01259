#pragma once
// The address table of the Address Table Report: "JxLPTAddrTbl.txt" in the host's data folder,
// read only, never written. Sections are lines "[name]"; an entry line of a section holds
// "Addr", then "=", then "<hex address>, <name>". Lines of any length; an address reads its hex
// digits up to the first other character.

#include <cstdint>
#include <string>
#include <vector>

class LptAddressTable
{
public:
    struct Entry {
        int32_t address = 0;
        std::string name;
    };

    static constexpr const char *kFileName = "JxLPTAddrTbl.txt";

    // The sections of the file; 0 when it cannot be read.
    int LoadSections(const std::string &path);
    // The table of the data folder when `flag` is set and a folder is known; else no section.
    int OpenDefault(uint64_t flag);
    int SectionCount() const { return int(m_sections.size()); }
    // The section's name into text; its length (0 and "" out of range).
    int SectionName(int index, std::string *text) const;
    // Loads the entries of the section; their number.
    int LoadSection(const std::string &name);
    // The name of the first entry with the address; its length (0 and "" when none).
    int NameOf(int32_t address, std::string *text) const;
    const std::vector<Entry> &Entries() const { return m_entries; }

    // Hex digits up to the first other character ("3G" is 3, "G" 0).
    static int32_t ParseHex(const std::string &text);

private:
    std::string m_path;
    std::vector<std::string> m_sections;
    std::vector<Entry> m_entries;
};
