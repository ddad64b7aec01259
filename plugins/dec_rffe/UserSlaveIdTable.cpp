/*
 * Moves a small ID-to-description table between import text, memory and a fixed-size binary file.
 * Text and file bytes are parsed into a local table that replaces the object only once the checks
 * have passed; on failure ImportText keeps the old entries, while FromBytes and ReadFile have
 * already cleared them. WriteFile goes through ToBytes and ReadFile through FromBytes, so those
 * two must agree on the layout.
 */
#include "plugins/dec_rffe/UserSlaveIdTable.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/Utf8FileStream.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rffe {

namespace {

void putU32(std::string &out, uint32_t v)
{
    for (int b = 0; b < 4; ++b)
        out.push_back(char((v >> (8 * b)) & 0xFF));
}

uint32_t getU32(const char *p)
{
    uint32_t v = 0;
    // Each byte passes through uint8_t first: where char is signed, 0x80 would otherwise widen to
    // 0xFFFFFF80 and set the higher bytes too.
    for (int b = 0; b < 4; ++b)
        v |= uint32_t(uint8_t(p[b])) << (8 * b);
    return v;
}

std::string trimmed(const std::string &s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(uint8_t(s[a])))
        ++a;
    while (b > a && std::isspace(uint8_t(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

} // namespace

const char *UserSlaveIdTable::Lookup(uint32_t sa) const
{
    for (uint32_t i = 0; i < count && i < uint32_t(kSlaveEntries); ++i)
        if (ids[i] == sa)
            return descriptions[i];
    return nullptr;
}

std::string UserSlaveIdTable::ToBytes() const
{
    std::string out;
    out.reserve(kSlaveTableSize);
    for (int i = 0; i < kSlaveEntries; ++i)
        putU32(out, uint32_t(i) < count ? ids[i] : 0);
    for (int i = 0; i < kSlaveEntries; ++i) {
        // The zeroed buffer and the 63-byte copy leave the last byte 0, so a stored description is
        // terminated whatever the array holds.
        char d[kDescriptionBytes] = {};
        if (uint32_t(i) < count)
            std::memcpy(d, descriptions[i], kDescriptionBytes - 1);
        out.append(d, kDescriptionBytes);
    }
    putU32(out, count);
    return out;
}

bool UserSlaveIdTable::FromBytes(const char *bytes, size_t size)
{
    Clear();
    if (!bytes || size != size_t(kSlaveTableSize))
        return false;
    UserSlaveIdTable t;
    // 1088 is 16 * 4 bytes of IDs plus 16 * 64 bytes of descriptions.
    t.count = getU32(bytes + 1088);
    // A count past the sixteen slots or an ID that is no slave address: not a table of ours.
    if (t.count > uint32_t(kSlaveEntries))
        return false;
    for (uint32_t i = 0; i < t.count; ++i) {
        t.ids[i] = getU32(bytes + 4 * i);
        if (t.ids[i] > 15)
            return false;
        std::memcpy(t.descriptions[i], bytes + 64 + kDescriptionBytes * i, kDescriptionBytes - 1);
        t.descriptions[i][kDescriptionBytes - 1] = 0;
    }
    *this = t;
    return true;
}

bool UserSlaveIdTable::ReadFile(const std::string &folder)
{
    Clear();
    if (folder.empty())
        return false;
    FILE *f = Utf8FOpen((folder + kSlaveTableFile).c_str(), "rb");
    if (!f)
        return false;
    // The spare byte exposes a file that is too long: it yields 1093 bytes, which FromBytes
    // refuses just as it does a short read.
    std::vector<char> bytes(size_t(kSlaveTableSize) + 1);
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return FromBytes(bytes.data(), n);
}

bool UserSlaveIdTable::WriteFile(const std::string &folder) const
{
    if (folder.empty())
        return false;
    const std::string path = folder + kSlaveTableFile;
    const std::string part = path + ".part";
    FILE *f = Utf8FOpen(part.c_str(), "w+b");
    if (!f)
        return false;
    const std::string bytes = ToBytes();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes buffered data, so its failure also means an incomplete file; it runs even
    // after a short fwrite.
    const bool closed = std::fclose(f) == 0;
    // The stored table stays whole until the new one is complete.
    if (!written || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

bool UserSlaveIdTable::ImportText(const std::string &text)
{
    UserSlaveIdTable t;
    bool inTable = false;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inTable) {
            // The heading line itself is consumed here. Text without one gives an empty table and
            // true.
            inTable = line.compare(0, 5, "TABLE") == 0;
            continue;
        }
        // Tested before parsing, so a bad ID after the sixteenth entry cannot fail the import.
        if (t.count >= uint32_t(kSlaveEntries))
            break;
        if (trimmed(line).empty())
            continue;
        const size_t comma = line.find(',');
        // Without a comma, npos takes the whole line as the ID; a line ",x" has an empty ID, which
        // is stored as 0.
        const std::string id = trimmed(line.substr(0, comma));
        if (id.size() > 1 || (id.size() == 1 && !std::isxdigit(uint8_t(id[0]))))
            return false;
        t.ids[t.count] = id.empty() ? 0 : uint32_t(std::strtoul(id.c_str(), nullptr, 16));
        const std::string description = comma == std::string::npos ? std::string() : line.substr(comma + 1);
        std::strncpy(t.descriptions[t.count], description.c_str(), kDescriptionBytes - 1);
        ++t.count;
    }
    *this = t;
    return true;
}

std::string HostDataFolder()
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        return std::string();
    folder[260] = 0;
    std::string f(folder);
    // WriteFile and ReadFile append the file name directly, so the folder must end in a separator.
    if (!f.empty() && f.back() != '/' && f.back() != '\\')
        f.push_back('/');
    return f;
}

} // namespace rffe
