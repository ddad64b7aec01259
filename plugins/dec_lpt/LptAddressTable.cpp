/*
 * Reads a sectioned text file and answers address-to-name lookups from one section at a time.
 * LoadSections, or OpenDefault through it, stores the path and the section names; LoadSection then
 * reads the same file again and keeps the entries of the named section, which NameOf searches. The
 * path must therefore be set before a section is loaded.
 */
#include "plugins/dec_lpt/LptAddressTable.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/Utf8FileStream.h"

#include <cstdio>
#include <cstring>

namespace {

std::string trimmed(const std::string &s)
{
    // The carriage return counts as a blank, so names from files with CR LF line ends come out
    // without it.
    const char *blanks = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Reads the file line by line, whatever the lines' lengths; false when it cannot be opened.
template <typename Line>
bool forEachLine(const std::string &path, Line line)
{
    // Binary mode passes line ends through unchanged; the loop below splits at the line feed
    // alone.
    FILE *f = Utf8FOpen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            if (chunk[i] == '\n') {
                line(text);
                text.clear();
            } else {
                text.push_back(chunk[i]);
            }
        }
    }
    std::fclose(f);
    // A last line without a line feed still counts, while a file ending in one yields no extra
    // empty line.
    if (!text.empty())
        line(text);
    return true;
}

// The name of a section line "[name]" (the text between "[" and the "]" after it); false when
// the line names none.
bool sectionOf(const std::string &line, std::string *name)
{
    const size_t open = line.find('[');
    if (open == std::string::npos)
        return false;
    const size_t close = line.find(']', open + 1);
    if (close == std::string::npos)
        return false;
    *name = trimmed(line.substr(open + 1, close - open - 1));
    return true;
}

} // namespace

int32_t LptAddressTable::ParseHex(const std::string &text)
{
    uint32_t v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // Each digit shifts the value by four bits, so "378" gives 0x378. Beyond eight digits the
        // leading ones fall out, and "0x378" gives 0 because the "x" ends the number.
        v = v << 4 | uint32_t(digit);
    }
    return int32_t(v);
}

int LptAddressTable::LoadSections(const std::string &path)
{
    m_sections.clear();
    // The path is kept even if the file cannot be opened; the list is then empty and the result 0.
    m_path = path;
    forEachLine(path, [&](const std::string &line) {
        std::string name;
        if (sectionOf(line, &name))
            m_sections.push_back(name);
    });
    return int(m_sections.size());
}

int LptAddressTable::OpenDefault(uint64_t flag)
{
    // Cleared first, so that a failure below leaves no section of an earlier file behind. The
    // loaded entries are not touched.
    m_path.clear();
    m_sections.clear();
    char folder[261] = {};
    if (!flag || !GetMsgInfo(0, folder))
        return 0;
    folder[260] = 0;
    std::string path = folder;
    if (path.empty())
        return 0;
    if (path.back() != '/')
        path += '/';
    return LoadSections(path + kFileName);
}

int LptAddressTable::SectionName(int index, std::string *text) const
{
    text->clear();
    if (index < 0 || index >= int(m_sections.size()))
        return 0;
    *text = m_sections[size_t(index)];
    return int(text->size());
}

int LptAddressTable::LoadSection(const std::string &name)
{
    m_entries.clear();
    bool inSection = false;
    forEachLine(m_path, [&](const std::string &line) {
        std::string section;
        // Only a "[" in the first column opens a section here.
        if (!line.empty() && line[0] == '[' && sectionOf(line, &section)) {
            // Any other section line ends the current one. If a name occurs twice in the file, the
            // entries of both sections are collected.
            inSection = section == name;
            return;
        }
        if (!inSection)
            return;
        const size_t addr = line.find("Addr");
        if (addr == std::string::npos)
            return;
        // The search starts behind "Addr", so text may stand before the "=": "Addr1 = 378, Data
        // port" gives address 0x378 and the name "Data port".
        const size_t equals = line.find('=', addr + 4);
        if (equals == std::string::npos)
            return;
        const std::string rest = line.substr(equals + 1);
        const size_t comma = rest.find(',');
        Entry e;
        // Without a comma the whole rest is the address text and the name stays empty. Only the
        // first comma separates, so a name may contain others.
        e.address = ParseHex(trimmed(rest.substr(0, comma)));
        if (comma != std::string::npos)
            e.name = trimmed(rest.substr(comma + 1));
        m_entries.push_back(std::move(e));
    });
    return int(m_entries.size());
}

int LptAddressTable::NameOf(int32_t address, std::string *text) const
{
    text->clear();
    for (const Entry &e : m_entries)
        if (e.address == address) {
            *text = e.name;
            break;
        }
    // A result of 0 also arises when the matching entry has an empty name.
    return int(text->size());
}
