/*
 * Turns the text of the parameter file into command entries and a shared table of field names.
 * ReadFile hands the text to ParseText, which cuts it into lines for ParseLine; each accepted line
 * becomes one entry whose elements refer to names by index. Find then looks an entry up by command
 * word. Byte order and variable length are also noted on the name itself, so they hold for every
 * entry that uses that name.
 */
#include "plugins/dec_hid_i2c/HidI2cParams.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/SaveWholeFile.h"

#include <QFile>

#include <cctype>
#include <cstdlib>

namespace hidi2c {

namespace {

// The order is that of the Name enum: Reset puts these first in the table, and code elsewhere uses
// the enum values as indexes into it.
const char *const kBuiltIn[kBuiltInNames] = {
    "Command Register", "Command", "Report ID", "Data Register", "Report Descriptor Address",
    "Length Field", "Report Field", "Slave Address", "Dummy", "Data",
};

// A match anywhere in the text counts, so surrounding blanks or extra words do not prevent it.
bool has(const std::string &text, const char *part) { return text.find(part) != std::string::npos; }

// A whole-text number in the base; false for an empty or partly numeric text.
bool parseNumber(const std::string &text, int base, uint64_t *value)
{
    size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1])))
        --b;
    // Sixteen characters are the most that cannot overflow: 16 hex digits fill 64 bits exactly,
    // and 16 decimal digits stay below that.
    if (a == b || b - a > 16)
        return false;
    uint64_t v = 0;
    for (size_t i = a; i < b; ++i) {
        const char c = char(std::tolower(static_cast<unsigned char>(text[i])));
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        // Also refuses inner blanks, signs and a "0x" prefix, as 'x' is no digit. The caller's
        // value is left untouched on failure.
        if (digit < 0)
            return false;
        v = v * uint64_t(base) + uint64_t(digit);
    }
    *value = v;
    return true;
}

// Gives at least one part, even for an empty text, so the caller may read parts[0] unchecked.
// "Data:else:BE" gives three.
std::vector<std::string> splitColons(const std::string &text)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t colon = text.find(':', from);
        parts.push_back(text.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
        if (colon == std::string::npos)
            return parts;
        from = colon + 1;
    }
}

} // namespace

void CustomFormat::Reset()
{
    m_entries.clear();
    m_names.clear();
    for (const char *name : kBuiltIn)
        m_names.push_back(FieldName{name, false, false});
}

const char *CustomFormat::NameText(int32_t index) const
{
    return index >= 0 && size_t(index) < m_names.size() ? m_names[size_t(index)].name.c_str() : "";
}

// Finds the name or adds it; -1 when the table is full. The cut comes before the comparison, so
// names that agree in their first 63 characters share one entry.
int32_t CustomFormat::nameIndex(const std::string &name)
{
    const std::string kept = name.substr(0, kMaxNameLength);
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i].name == kept)
            return int32_t(i);
    if (int32_t(m_names.size()) >= kMaxNames)
        return -1;
    m_names.push_back(FieldName{kept, false, false});
    return int32_t(m_names.size()) - 1;
}

bool CustomFormat::ParseLine(const std::string &line)
{
    // A "//" anywhere drops the whole line, not just the text after it.
    if (has(line, "//") || int32_t(m_entries.size()) >= kMaxLines)
        return false;
    const size_t comma = line.find(',');
    uint64_t key = 0;
    if (comma == std::string::npos || !parseNumber(line.substr(0, comma), 16, &key) || key > 0xFFFFFF)
        return false;
    CustomEntry entry;
    // The value decides, not the digit count: 033B is a plain command word, while 023F05 splits
    // into word 023F and extension 05.
    if (key < 0x10000) {
        entry.key = uint16_t(key);
    } else {
        entry.key = uint16_t(key >> 8);
        entry.extension = int32_t(key & 0xFF);
    }

    // Parsed whole before anything is kept: a line that turns out malformed leaves no names.
    struct Pending {
        std::string name;
        int32_t size;
        uint32_t flags;
        bool named; // takes a name-table entry
    };
    std::vector<Pending> pending;
    size_t at = comma + 1;
    for (;;) {
        const size_t open = line.find('{', at);
        if (open == std::string::npos)
            break;
        const size_t close = line.find('}', open + 1);
        if (close == std::string::npos)
            return false;
        at = close + 1;
        const std::vector<std::string> parts = splitColons(line.substr(open + 1, close - open - 1));
        Pending p{parts[0], 0, 0, false};
        // These two always take one byte, whatever size the line gives, and are tested before the
        // colon forms so that "{Slave Address:1}" does not become an ordinary named field.
        if (has(p.name, "Slave Address")) {
            p.flags = kSlaveAddressElement;
            p.size = 1;
        } else if (has(p.name, "Dummy")) {
            p.flags = kDummyByte;
            p.size = 1;
        } else if (parts.size() == 1) {
            if (has(p.name, "Sr"))
                p.flags = kRepeatedStartMarker;
        } else {
            uint64_t size = 0;
            // "else" must match exactly, without blanks. Otherwise the size is decimal, and one
            // that is unreadable or above 65536 rejects the line.
            if (parts[1] == "else")
                p.flags |= kVariableLength;
            else if (parseNumber(parts[1], 10, &size) && size <= 65536)
                p.size = int32_t(size);
            else
                return false;
            // Only "BE" is looked for; "LE", other text or nothing leaves the field little-endian.
            if (parts.size() > 2 && has(parts[2], "BE"))
                p.flags |= kBigEndian;
            p.named = true;
        }
        // Elements past the limit are still parsed, so a malformed one rejects the line, but they
        // are not kept.
        if (pending.size() < size_t(kMaxElements))
            pending.push_back(p);
    }

    for (const Pending &p : pending) {
        CustomElement e;
        e.size = p.size;
        e.flags = p.flags;
        if (p.flags & kSlaveAddressElement)
            e.name = kNameSlaveAddress;
        else if (p.flags & kDummyByte)
            e.name = kNameDummy;
        else if (p.named) {
            e.name = nameIndex(p.name);
            if (e.name < 0)
                continue; // a 257th name: the element is left out
            // The marks only ever get set, and stay until Reset: "{Data:else:BE}" in one line
            // makes "Data" variable and big-endian for all entries.
            FieldName &n = m_names[size_t(e.name)];
            n.bigEndian = n.bigEndian || (p.flags & kBigEndian);
            n.variable = n.variable || (p.flags & kVariableLength);
        } else {
            e.name = -1; // a marker, or a bare name with no bytes of its own
        }
        entry.elements.push_back(e);
    }
    // An entry without elements is kept too, as for the default line "003B,".
    m_entries.push_back(std::move(entry));
    return true;
}

int32_t CustomFormat::ParseText(const std::string &text)
{
    int32_t added = 0, lines = 0;
    size_t from = 0;
    // Skipped lines count towards the limit as well. A last line without a newline ends at the
    // text's end, and from then passes it, which stops the loop.
    while (from < text.size() && lines < kMaxLines) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        added += ParseLine(line) ? 1 : 0;
        ++lines;
        from = end + 1;
    }
    return added;
}

// Adds to the tables rather than replacing them, so a fresh reading needs Reset first.
bool CustomFormat::ReadFile(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (!EnsureFile(path) || !file.open(QIODevice::ReadOnly))
            return false;
    }
    ParseText(file.readAll().toStdString());
    return true;
}

bool CustomFormat::EnsureFile(const std::string &path)
{
    const QString name = QString::fromStdString(path);
    if (QFile::exists(name))
        return true;
    return SaveWholeFile(name, DefaultContents());
}

// File order decides between entries with the same key. Without an extension, entries that carry
// one match too; with an extension, an entry that has none (-1) does not.
const CustomEntry *CustomFormat::Find(uint16_t key, int32_t extension) const
{
    for (const CustomEntry &e : m_entries)
        if (e.key == key && (extension < 0 || e.extension == extension))
            return &e;
    return nullptr;
}

const char *CustomFormat::DefaultContents()
{
    return "033B,{Data Register:2:LE},{Data Register:2:LE},{Report ID:1},{New Length:2:LE},{Start Address:3:LE},"
           "{Data:else:BE},\n"
           "023B,{Data Register:2:LE},{Sr},{Slave Address:1},{Get_RPT_Length:2:LE},{Report ID:1},{Data:else:BE},\n"
           "003B,\n";
}

std::string CustomFormat::PathInDataFolder()
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    // Forces an end to the text whatever was filled in. An empty folder leaves the bare file name,
    // which resolves against the working folder.
    folder[260] = 0;
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + FileName();
}

} // namespace hidi2c
