/*
 * Turns the user's text file of vendor message names into blocks of bit-field entries and answers
 * lookups on them. Load reads the bytes and hands them to Parse, which walks the lines as a small
 * state machine and passes value lines to fieldLine, the one place that appends entries. The
 * position members carry the state from line to line, so Parse resets them before it starts.
 * FindHeader and FindVdo scan the filled blocks and change nothing, so they find entries only
 * after a load or parse.
 */
#include "apps/mixscope/protocol/modules/usbpd/PDVdmDefinitions.h"

#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "common/usbpd/UsbPdVdmSyntax.h"
#include "core/settings/Folders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A line begins with a keyword when the keyword's last occurrence is at its start.
bool beginsWith(const std::string &line, const char *keyword) { return line.rfind(keyword) == 0; }

// The decimal number after the last `c` of the line, blanks trimmed.
int32_t numberAfterLast(const std::string &line, char c)
{
    const size_t at = line.rfind(c);
    return at == std::string::npos ? 0 : usbpdvdm::Decimal(line.substr(at + 1));
}

// "Bits<msb:lsb>" or "VDO<bit>" into the entry; false for a range that names no bits of a
// 32-bit object, which no lookup could use.
bool range(const std::string &field, size_t keyword, PDVdmFieldDef &e)
{
    // Without a closing '>' the rest of the field is taken as the range text.
    const size_t close = field.find('>', keyword);
    const std::string inner = field.substr(keyword, close == std::string::npos ? std::string::npos : close - keyword);
    const size_t colon = inner.find(':');
    if (colon == std::string::npos) {
        e.msb = e.lsb = usbpdvdm::Decimal(inner);
    } else {
        e.msb = usbpdvdm::Decimal(inner.substr(0, colon));
        e.lsb = usbpdvdm::Decimal(inner.substr(colon + 1));
    }
    e.width = e.msb == 0 ? 1 : e.msb - e.lsb + 1;
    // These limits keep both shift counts below valid: lsb stays under 32 and the field ends at
    // bit 31 at the latest.
    if (e.lsb < 0 || e.lsb > 31 || e.width < 1 || e.lsb + e.width > 32)
        return false;
    // A width of 32 is handled apart because shifting a 32-bit one by 32 is undefined.
    // "Bits<31:16>" has width 16, so 0xFFFF moved up by 16 gives 0xFFFF0000.
    e.mask = (e.width == 32 ? 0xFFFFFFFFu : (1u << e.width) - 1u) << e.lsb;
    usbpdvdm::CopyCut(e.name, sizeof e.name, field);
    return true;
}

// Both sides are widened to 64 bits, so a negative entry value such as -1 cannot equal a field,
// not even one reading 0xFFFFFFFF.
bool matches(const PDVdmFieldDef &e, uint32_t v) { return int64_t((v & e.mask) >> e.lsb) == int64_t(e.value); }

} // namespace

QString PDVdmDefinitions::Path() { return PASettingsFolder() + QStringLiteral("USBPD_VDM.txt"); }

bool PDVdmDefinitions::Load(const QString &path)
{
    // Cleared before anything can fail, so a failed load leaves no blocks of an earlier file.
    m_blocks.clear();
    if (path.isEmpty())
        return false;
    FILE *f = OpenFileUtf8(path.toUtf8().constData(), "r+b");
    if (!f)
        return false;
    std::string text;
    char chunk[8192];
    size_t n = 0;
    while (text.size() < kMaxFileBytes && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        text.append(chunk, n);
    // fread returns 0 at the end of the file and on an error alike; the stream has to be asked
    // before it is closed.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok)
        return false;
    // The size is tested before a read, not after it, so the last chunk can run past the limit and
    // the excess is cut here.
    if (text.size() > kMaxFileBytes)
        text.resize(kMaxFileBytes);
    Parse(text.data(), text.size());
    return true;
}

void PDVdmDefinitions::Parse(const char *text, size_t size)
{
    m_blocks.clear();
    m_version = 0;
    m_iVdm = m_iBlock = m_iEntries = m_iVdo = 0;
    m_bInVdm = m_bInHeader = m_bInVdo = false;
    size_t start = 0;
    while (start < size) {
        const char *nl = static_cast<const char *>(std::memchr(text + start, '\n', size - start));
        // A last line without a line feed runs to the end of the text; start then becomes size + 1
        // and ends the loop.
        const size_t end = nl ? size_t(nl - text) : size;
        // A carriage return before the line feed stays with the line: it ends the last field.
        const std::string line(text + start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        if (beginsWith(line, "Mirel USB PD VDM v")) {
            const size_t v = line.rfind('v');
            m_version = std::strtod(line.c_str() + v + 1, nullptr);
        } else if (beginsWith(line, "##VDM")) {
            // The marker is a toggle: one line opens a block, the next closes it and moves the
            // block index on, so the third opens block 1. The entry count restarts, and both
            // section flags drop so that no section carries over.
            m_iVdm = numberAfterLast(line, 'M');
            m_iEntries = 0;
            if (m_bInVdm)
                ++m_iBlock;
            m_bInVdm = !m_bInVdm;
            m_bInHeader = m_bInVdo = false;
        } else if (beginsWith(line, "#Header")) {
            m_bInHeader = !m_bInHeader;
        } else if (m_bInHeader || beginsWith(line, "Bits<")) {
            // An open header section takes every line the branches above did not, "#VDO" lines
            // included, so "#Header" has to close it before a VDO section can begin.
            if (m_bInVdm && m_bInHeader)
                fieldLine(line, true);
        } else if (beginsWith(line, "#VDO")) {
            m_bInVdo = !m_bInVdo;
            // The closing line's number is read too, but no entry uses it, as the next opening
            // line sets it again.
            m_iVdo = numberAfterLast(line, 'O');
        } else if (m_bInVdo || beginsWith(line, "VDO<")) {
            if (m_bInVdm && m_bInVdo)
                fieldLine(line, false);
        }
    }
}

void PDVdmDefinitions::fieldLine(const std::string &line, bool header)
{
    // Past the table's blocks or a block's entries nothing more is kept.
    if (m_iBlock >= kMaxBlocks || m_iEntries >= kMaxEntries)
        return;
    const std::vector<std::string> fields = usbpdvdm::Fields(line);
    if (fields.empty())
        return;
    const char *keyword = header ? "Bits<" : "VDO<";
    PDVdmFieldDef e;
    // Index of the value field: 1 after a range, as in "VDO<3:0>,1,Name", and 0 for a continuation
    // such as "2,Other".
    size_t next = 0;
    if (fields[0].rfind(keyword, 0) == 0) {
        if (!range(fields[0], std::strlen(keyword), e))
            return;
        e.header = header ? 1 : 0;
        e.vdo = header ? 0 : m_iVdo;
        next = 1;
    } else {
        // A continuation: the previous entry's range with the line's own value and text.
        if (size_t(m_iBlock) >= m_blocks.size() || m_blocks[size_t(m_iBlock)].entries.empty())
            return;
        // All that is needed is copied into e before the code below grows the vectors, which could
        // move the entry this refers to.
        const PDVdmFieldDef &previous = m_blocks[size_t(m_iBlock)].entries.back();
        std::memcpy(e.name, previous.name, sizeof e.name);
        e.mask = previous.mask;
        e.width = previous.width;
        e.msb = previous.msb;
        e.lsb = previous.lsb;
        e.header = previous.header;
        // The VDO number comes from the previous entry, not from the current section, so a section
        // has to start with a range line for its number to take effect.
        e.vdo = header ? 0 : previous.vdo;
    }
    e.value = next < fields.size() ? usbpdvdm::HexValue(fields[next]) : 0;
    usbpdvdm::CopyCut(e.description, sizeof e.description, next + 1 < fields.size() ? fields[next + 1] : std::string());
    // Blocks are created when their first entry arrives; a skipped index is filled with an empty
    // block so that positions still equal m_iBlock.
    while (m_blocks.size() <= size_t(m_iBlock))
        m_blocks.emplace_back();
    PDVdmBlock &b = m_blocks[size_t(m_iBlock)];
    // A block whose first entry is a VDO line keeps number 0.
    if (header && b.entries.empty())
        b.vdm = m_iVdm;
    b.entries.push_back(e);
    b.last = int32_t(b.entries.size()) - 1;
    ++m_iEntries;
}

// The last match wins, since each one overwrites the name before it. Ranges are compared as text,
// so they must be written exactly "Bits<31:16>" and "Bits<4:0>". A match on another range names
// the command only once a "Bits<4:0>" entry has been passed, so the order of the entries matters.
bool PDVdmDefinitions::FindHeader(uint32_t v, std::string &svidName, std::string &commandName) const
{
    bool any = false, marker = false;
    for (const PDVdmBlock &b : m_blocks)
        for (const PDVdmFieldDef &e : b.entries) {
            if (!e.header)
                continue;
            if (std::strcmp(e.name, "Bits<4:0>") == 0)
                marker = true;
            if (!matches(e, v))
                continue;
            any = true;
            if (std::strcmp(e.name, "Bits<31:16>") == 0)
                svidName = e.description;
            else if (marker)
                commandName = e.description;
        }
    return any;
}

bool PDVdmDefinitions::FindVdo(int command, int vdo, uint32_t value, std::string &lines) const
{
    bool any = false;
    for (const PDVdmBlock &b : m_blocks) {
        // The second entry of a block is taken as its command line, which relies on the header
        // section listing the SVID first and the command next. Blocks with fewer than two entries
        // cannot be chosen.
        if (b.entries.size() < 2 || b.entries[1].value != command)
            continue;
        for (const PDVdmFieldDef &e : b.entries) {
            if (e.header || e.vdo != vdo)
                continue;
            // Any-value entries have to be let through here, because the bit comparison cannot
            // succeed for them.
            if (e.value != usbpdvdm::kAnyValue && !matches(e, value))
                continue;
            any = true;
            // Matches of all fitting blocks are appended to what the caller's string already
            // holds.
            lines += e.description;
            lines += '\n';
        }
    }
    return any;
}
