/*
 * Collects lines of small integer fields in memory, writes them out as one binary file and reads
 * such a file back into an SdkRecordReport. PutField and SetTimestamp fill a pending line,
 * CommitLine encodes it, and Close puts the header and descriptors in front of the encoded lines.
 * Field sizes have to be settled before the first CommitLine, because lines are encoded with the
 * sizes of that moment while the header holds a single line size. A successful Close leaves its
 * path in a static, from which a reader can pass it to LoadSdkReport.
 */
#include "plugins/framework/sdk/SdkReport.h"

#include "plugins/framework/sdk/SdkRecordReport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

using namespace SdkReportFile;

namespace {

std::string &lastPath()
{
    static std::string path;
    return path;
}

// Shifting byte by byte fixes the order in the file whatever the machine's own is: 1344 (0x540)
// becomes 40 05 00 00.
void putU32(uint8_t *at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(v >> (8 * i));
}

void putU64(std::vector<uint8_t> &out, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t getU32(const uint8_t *at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(at[i]) << (8 * i);
    return v;
}

} // namespace

bool SdkReport::Open(_PLUGINCFG *cfg, int64_t lines)
{
    m_cfg = cfg;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m_year = local.tm_year + 1900;
    m_month = local.tm_mon + 1;
    m_day = local.tm_mday;
    m_hour = local.tm_hour;
    m_minute = local.tm_min;
    m_second = local.tm_sec;
    m_stamps.clear();
    m_lines.clear();
    // The line count is only a hint for the reservation. Zero, negative or very large values are
    // ignored and the vector grows as needed; the largest accepted hint reserves just under 128
    // MiB of stamps.
    if (lines > 0 && lines < (int64_t(1) << 24))
        m_stamps.reserve(size_t(lines));
    return true;
}

bool SdkReport::SetFolder(const char *path)
{
    // Cleared before the check, so a refused path does not leave the earlier folder in use.
    m_folder.clear();
    if (!path || !*path || access(path, R_OK | W_OK) != 0)
        return false;
    m_folder = path;
    // The name is appended to the folder as it stands: a folder without its separator gets one.
    if (m_folder.back() != '/')
        m_folder += '/';
    return true;
}

void SdkReport::SetDecoderName(const char *name)
{
    // strnlen stops after 16 characters, so a name that fills its array without a NUL is not read
    // past its end.
    m_name = name ? std::string(name, strnlen(name, kNameSize)) : std::string();
}

bool SdkReport::SetFieldName(int index, const char *name)
{
    if (index < 0 || index >= kFields || !name || std::strlen(name) > size_t(kNameSize - 1))
        return false;
    m_fields[index].name = name;
    if (index >= m_fieldCount)
        m_fieldCount = index + 1;
    return true;
}

bool SdkReport::SetFieldDataSize(int index, int size)
{
    if (index < 0 || index >= kFields || size < 1 || size > 8)
        return false;
    m_fields[index].size = size;
    if (index >= m_fieldCount)
        m_fieldCount = index + 1;
    return true;
}

int SdkReport::lineSize() const
{
    // Starts at 8 for the time stamp; fields of 1, 2 and 4 bytes then give a line of 15.
    int size = 8;
    for (int i = 0; i < m_fieldCount; ++i)
        size += m_fields[i].size;
    return size;
}

void SdkReport::SetTimestamp(int64_t position) { m_stamp = position; }

void SdkReport::PutField(int index, uint64_t value)
{
    if (index < 0 || index >= m_fieldCount)
        return;
    if (m_pending.size() < size_t(m_fieldCount)) {
        m_pending.resize(size_t(m_fieldCount), 0);
        m_put.resize(size_t(m_fieldCount), false);
    }
    m_pending[size_t(index)] = value;
    m_put[size_t(index)] = true;
    m_anyPut = true;
}

void SdkReport::CommitLine()
{
    // What counts is that a field was put, not its value: a line whose only field was put as 0 is
    // still written.
    if (!m_anyPut)
        return;
    // Fields defined after the last put have no slot yet. With field 0 put and field 2 defined
    // later, this grows the line from one value to three, the new ones 0.
    m_pending.resize(size_t(m_fieldCount), 0);
    m_stamps.push_back(m_stamp);
    putU64(m_lines, uint64_t(m_stamp), 8);
    for (int i = 0; i < m_fieldCount; ++i)
        putU64(m_lines, m_pending[size_t(i)], m_fields[i].size);
    std::fill(m_pending.begin(), m_pending.end(), 0);
    std::fill(m_put.begin(), m_put.end(), false);
    m_anyPut = false;
}

bool SdkReport::Close()
{
    char name[512];
    std::snprintf(name, sizeof name, "%sJx%s_%04d%02d%02d%02d%02d%02d.bin", m_folder.c_str(), m_name.c_str(), m_year,
                  m_month, m_day, m_hour, m_minute, m_second);
    m_path = name;

    uint8_t header[kHeaderSize + kDescriptorBytes] = {};
    std::memcpy(header, kMagic, sizeof kMagic);
    putU32(header + 8, kVersion);
    putU32(header + 12, uint32_t(m_fieldCount));
    std::memcpy(header + 16, m_name.data(), std::min(m_name.size(), size_t(kNameSize)));
    putU32(header + 32, uint32_t(lineSize()));
    putU32(header + kLineCountAt, uint32_t(m_stamps.size()));
    // All 48 descriptors are written, used or not, so the lines start at the same offset in every
    // report. An undefined field has an empty name and size 0.
    for (int i = 0; i < kFields; ++i) {
        uint8_t *d = header + kHeaderSize + i * kDescriptorSize;
        putU32(d, uint32_t(kDescriptorBytes));
        std::memcpy(d + 4, m_fields[i].name.data(), std::min(m_fields[i].name.size(), size_t(kNameSize - 1)));
        d[20] = uint8_t(i);
        putU32(d + 24, uint32_t(m_fields[i].size));
    }

    // A sibling renamed into place: a failed write leaves an older report of the name whole.
    const std::string temp = m_path + ".part";
    FILE *f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
    if (ok && !m_lines.empty())
        ok = std::fwrite(m_lines.data(), 1, m_lines.size(), f) == m_lines.size();
    // fclose comes first in the condition so that it runs even after a failed write, and its
    // result counts because buffered bytes may only reach the disk here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), m_path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    lastPath() = m_path;
    return true;
}

const std::string &LastSdkReportPath() { return lastPath(); }

bool LoadSdkReport(const std::string &path, SdkRecordReport &into)
{
    FILE *f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    // A read error ends the loop just as the end of the file does; the bytes then missing from a
    // well-formed file make the size checks below fail.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);

    // Every count is checked against the bytes that are there before anything is taken.
    if (bytes.size() < size_t(kHeaderSize + kDescriptorBytes) || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
        getU32(&bytes[8]) != kVersion)
        return false;
    const uint32_t fieldCount = getU32(&bytes[12]);
    const uint32_t lineSize = getU32(&bytes[32]);
    const uint32_t lines = getU32(&bytes[kLineCountAt]);
    if (fieldCount > uint32_t(kFields))
        return false;
    // Filled aside and assigned at the end, since the checks below can still refuse the file.
    SdkRecordReport report;
    uint32_t sum = 8;
    for (uint32_t i = 0; i < fieldCount; ++i) {
        const uint8_t *d = &bytes[size_t(kHeaderSize) + i * kDescriptorSize];
        // The extra byte ends a stored name that uses all 16 characters; SetField then keeps the
        // first 15.
        char name[kNameSize + 1] = {};
        std::memcpy(name, d + 4, kNameSize);
        const uint32_t size = getU32(d + 24);
        // Checked before the cast to uint8_t, which would turn 256 into 0. It also bounds the sum
        // at 8 + 48 * 8 = 392.
        if (size > 8)
            return false;
        sum += size;
        report.SetField(int(i), name, d[20], uint8_t(size));
    }
    const size_t body = bytes.size() - size_t(kHeaderSize + kDescriptorBytes);
    // The product is taken in 64 bits so that a large line count cannot wrap round to match the
    // body. The sizes must match exactly: trailing bytes are refused as well as missing ones.
    if (sum != lineSize || uint64_t(lines) * lineSize != body)
        return false;
    const uint8_t *line = &bytes[size_t(kHeaderSize + kDescriptorBytes)];
    for (uint32_t l = 0; l < lines; ++l, line += lineSize) {
        int64_t stamp;
        // Copied rather than read through a cast pointer, because a line size such as 15 puts the
        // next stamp at an unaligned address.
        std::memcpy(&stamp, line, 8);
        size_t at = 8;
        for (uint32_t i = 0; i < fieldCount; ++i) {
            const int size = report.FieldAt(int(i))->dataSize;
            report.PutField(int(i), line + at, size);
            at += size_t(size);
        }
        // The stamp goes in separately, so a record in the report is 8 bytes shorter than the line
        // in the file.
        report.Commit(stamp);
    }
    into = report;
    return true;
}
