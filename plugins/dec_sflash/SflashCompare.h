#pragma once
// The read-compare run of the serial-flash report, set up by "SFCmp.cfg" in the host's data
// folder: the data that chosen read commands return is checked against a reference image
// ("orgfile="), kept in an image of what was read ("outfile=") and its differences listed
// ("outlstfile="); without a reference every data byte is appended to the output image.
// File names are plain names inside the data folder: a name that reaches elsewhere is refused.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sflash {

// What the compare configuration names. Keys are matched without regard to case; names kept as
// written.
struct CompareConfig {
    bool hasOut = false;
    std::string orgFile, outFile, listFile;
    std::vector<uint8_t> opcodes; // at most 128
};
CompareConfig ParseCompareConfig(const std::string &text);
// A plain file name (no folder part, not "." or ".."), the only names the run opens.
bool PlainFileName(const std::string &name);

class SflashCompare
{
public:
    ~SflashCompare() { Close(); }
    // folder ends with '/' (or is empty: the current folder).
    bool Open(const std::string &folder);
    void Command(uint8_t opcode);
    void Address(uint32_t address, bool fourByte);
    void Data(uint8_t byte);
    void Close();

    bool On() const { return m_out != nullptr; }
    bool CompareMode() const { return m_compare; }

private:
    void line(const char *text);

    FILE *m_out = nullptr;
    FILE *m_list = nullptr;
    bool m_compare = false;
    bool m_selected = false, m_fourByte = false;
    uint32_t m_start = 0, m_current = 0;
    std::vector<uint8_t> m_reference;
    std::vector<uint8_t> m_opcodes;
};

} // namespace sflash
