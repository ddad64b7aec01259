/*
 * Turns a text file of VDM descriptions into sections of field entries, and uses them to name the
 * header and data objects of vendor defined messages. PathInDataFolder gives the path, Load reads
 * the file whole, and Parse fills m_sections, which the two lookups only read. MatchHeader has to
 * run before DescribeVdo, because it records in the VdmLookup the command and the entry index by
 * which DescribeVdo picks its sections.
 */
#include "plugins/dec_usb_pd/VdmTable.h"

#include "common/usbpd/UsbPdVdmSyntax.h"
#include "common/usbpd/UsbPdVdmText.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/Utf8File.h"

#include <cstdio>
#include <cstring>
#include <memory>


const char VdmTable::kFileName[] = "USBPD_VDM.txt";

const char *const VdmTable::kDefaultText = kUsbPdVdmDefaultText;
const size_t VdmTable::kDefaultTextSize = kUsbPdVdmDefaultTextSize;

namespace {

using usbpdvdm::CopyCut;
using usbpdvdm::Decimal;

// The field spec "Bits<msb:lsb>" or "VDO<b>" into the entry; false when it names no usable field
// (msb below lsb, or a field past bit 31).
bool parseSpec(const std::string &token, VdmEntry &e)
{
    // The token must contain '<', which addEntry has checked, and its last character is dropped as
    // the closing bracket: "Bits<4:0>" leaves "4:0".
    const size_t open = token.find('<');
    const std::string inner = token.substr(open + 1, token.size() > open + 1 ? token.size() - open - 2 : 0);
    const size_t colon = inner.find(':');
    if (colon == std::string::npos) {
        e.msb = 0;
        e.lsb = Decimal(inner);
    } else {
        e.msb = Decimal(inner.substr(0, colon));
        e.lsb = Decimal(inner.substr(colon + 1));
    }
    // A spec without a colon arrives with msb 0, so "VDO<5>" becomes one bit at position 5 with
    // mask 0x20. "Bits<31:16>" has width 16 and mask 0xFFFF0000.
    if (e.msb == 0 && e.lsb > 0)
        e.width = 1;
    else
        e.width = e.msb - e.lsb + 1;
    if (e.lsb < 0 || e.lsb > 31 || e.width < 1 || e.width > 32 || e.lsb + e.width > 32)
        return false;
    // Width 32 needs its own case, because shifting a 32-bit 1 by 32 is undefined in C++.
    e.mask = (e.width == 32 ? 0xFFFFFFFFu : ((1u << e.width) - 1)) << e.lsb;
    CopyCut(e.field, sizeof e.field, token);
    return true;
}

} // namespace

// Joins folder and file name with exactly one added slash if the folder does not end in one. An
// empty folder gives an empty path, which Load refuses.
std::string VdmTable::PathIn(const std::string &folder)
{
    if (folder.empty())
        return {};
    return folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;
}

std::string VdmTable::PathInDataFolder()
{
    char folder[260] = {};
    if (!GetMsgInfo(0, folder))
        return {};
    folder[sizeof folder - 1] = 0;
    return PathIn(folder);
}

// Clear runs before the path is tested, so it also applies when loading fails. Nothing is parsed
// after a read error, so a partly read file adds no sections.
bool VdmTable::Load(const std::string &path)
{
    Clear();
    FILE *f = nullptr;
    if (path.empty() || Utf8FOpen(&f, path.c_str(), "rb") != 0 || !f)
        return false;
    std::string text;
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        text.append(chunk, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok)
        return false;
    Parse(text.data(), text.size());
    return true;
}

// The markers ##VDM, #Header and #VDO work as switches: the first opens a block and the next one
// closes it. A section is stored only at its closing ##VDM, so one still open at the end of the
// text is lost.
void VdmTable::Parse(const char *text, size_t size)
{
    Clear();
    bool sectionOpen = false, headerOpen = false, vdoOpen = false, headerMode = false, vdoMode = false;
    int32_t vdoNumber = 0;
    VdmSection current;
    bool currentDropped = false; // the section is past the limit: parsed, not kept

    auto addEntry = [&](const std::string &line, bool header) {
        const std::vector<std::string> t = usbpdvdm::Fields(line);
        if (t.empty())
            return;
        // Entries outside an open section or block are parsed but not stored.
        const bool stored = sectionOpen && (header ? headerOpen : vdoOpen);
        VdmEntry e;
        size_t next = 0;
        const char *spec = header ? "Bits<" : "VDO<";
        if (t[0].find(spec) != std::string::npos) {
            if (!parseSpec(t[0], e))
                return;
            e.header = headerOpen;
            e.vdoNumber = header ? 0 : vdoNumber;
            next = 1;
        } else {
            // Repeats the previous entry's field; none to repeat at a section's start.
            if (current.entries.empty())
                return;
            const VdmEntry &previous = current.entries.back();
            // The copy keeps the mask, the header flag and the VDO number. After a line for
            // "Bits<4:0>", a line with just a value and a name adds another value for that same
            // field.
            e = previous;
            e.name[0] = 0;
        }
        e.value = next < t.size() ? usbpdvdm::HexValue(t[next]) : 0;
        CopyCut(e.name, sizeof e.name, next + 1 < t.size() ? t[next + 1] : std::string());
        if (stored && !currentDropped && current.entries.size() < size_t(kMaxEntries))
            current.entries.push_back(e);
    };

    size_t start = 0;
    while (start < size) {
        const char *nl = static_cast<const char *>(std::memchr(text + start, '\n', size - start));
        // Without a final line feed the rest of the text is the last line, and start then passes
        // size and ends the loop.
        const size_t end = nl ? size_t(nl - text) : size;
        std::string line(text + start, end - start);
        start = end + 1;
        // A CR before the line feed belongs to the line end, not to the last token.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.find("Mirel USB PD VDM v") != std::string::npos)
            continue;
        if (line.find("##VDM") != std::string::npos) {
            if (sectionOpen) {
                // The moved-from section is replaced by a new one below, so the next section
                // starts with no entries to repeat.
                if (!currentDropped)
                    m_sections.push_back(std::move(current));
                current = VdmSection();
            }
            sectionOpen = !sectionOpen;
            currentDropped = sectionOpen && m_sections.size() >= size_t(kMaxSections);
            continue;
        }
        if (line.find("#Header") != std::string::npos) {
            headerOpen = !headerOpen;
            headerMode = !headerMode;
            continue;
        }
        // Tested before #VDO, so while header mode is on a #VDO line is taken as a header entry;
        // the header block must be closed first.
        if (headerMode || line.find("Bits<") != std::string::npos) {
            headerMode = true;
            addEntry(line, true);
            continue;
        }
        if (line.find("#VDO") != std::string::npos) {
            vdoOpen = !vdoOpen;
            vdoMode = !vdoMode;
            const size_t o = line.find('O');
            // The number follows the first capital O, so "#VDO2" gives 2. The file counts from 1,
            // which is why DescribeVdo compares with vdoIndex + 1.
            vdoNumber = Decimal(line.substr(o + 1));
            continue;
        }
        if (vdoMode || line.find("VDO<") != std::string::npos) {
            vdoMode = true;
            addEntry(line, false);
        }
    }
}

// Tests each header entry of every section on its own and returns true if at least one fits. Later
// matches overwrite earlier ones. The name buffers are written only on a match, so the caller must
// fill them beforehand.
bool VdmTable::MatchHeader(uint32_t header, char *svidName, char *commandName, VdmLookup &state) const
{
    state.command = -1;
    bool matched = false;
    for (const VdmSection &s : m_sections) {
        for (size_t i = 0; i < s.entries.size(); ++i) {
            const VdmEntry &e = s.entries[i];
            if (!e.header)
                continue;
            // A value of -1 fits any header. Otherwise the value is shifted into place: 0xFF01 for
            // bits 31 to 16 fits header 0xFF018001, since both sides are 0xFF010000.
            if (e.value != -1 && (header & e.mask) != (uint32_t(e.value) << e.lsb))
                continue;
            matched = true;
            if (std::strcmp(e.field, "Bits<31:16>") == 0) {
                std::snprintf(svidName, kNameSize, "%s", e.name);
            } else if (std::strcmp(e.field, "Bits<4:0>") == 0) {
                state.command = e.value;
                state.commandEntry = int32_t(i);
                // Once a command has been found, a match on a further field replaces its name and
                // entry index, so such entries must come after the command's entry.
                std::snprintf(commandName, kNameSize, "%s", e.name);
            } else if (state.command != -1) {
                state.commandEntry = int32_t(i);
                std::snprintf(commandName, kNameSize, "%s", e.name);
            }
        }
    }
    return matched;
}

// Appends the names of all matching entries to text, each followed by a semicolon. The text must
// be a terminated string on entry, since its content is kept as the beginning, and the result is
// cut to kDescriptionSize.
bool VdmTable::DescribeVdo(uint32_t command, int vdoIndex, uint32_t vdo, const VdmLookup &state, char *text) const
{
    bool any = false;
    std::string out(text);
    for (const VdmSection &s : m_sections) {
        // The index is a position inside a section, so each section is checked for the same
        // command value there. A negative index becomes a huge size_t and fails the range test.
        const size_t commandEntry = size_t(state.commandEntry);
        if (int64_t(command) != state.command || commandEntry >= s.entries.size() ||
            s.entries[commandEntry].value != int32_t(command))
            continue;
        for (const VdmEntry &e : s.entries) {
            if (e.header || e.vdoNumber != vdoIndex + 1)
                continue;
            // Here the object is shifted down instead: with mask 0xF0 and lsb 4, an object of 0x20
            // fits the value 2.
            if (e.value != -1 && uint32_t(e.value) != ((vdo & e.mask) >> e.lsb))
                continue;
            any = true;
            out += e.name;
            out += ';';
        }
    }
    CopyCut(text, kDescriptionSize, out);
    return any;
}
