/*
 * Loads a conversion table from a text file of tagged lines and uses it to explain transfers in
 * the report. LoadSelected finds the file through the list, LoadFile hands each line to ReadLine,
 * and that fills packets (command, name, direction, count) and fields (bit ranges in the bytes
 * after the command). Line order matters: a field belongs to the packet read last, a value text to
 * the field before it. WriteLines then matches a transfer's command to the packets. It carries
 * state from one transfer to the next, so StartReport must come before a report's first call.
 */
#include "plugins/dec_i2c_table/I2cCvtTable.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/report/Utf8FileStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// A line longer than this keeps its first part: names and texts are cut far shorter.
constexpr size_t kMaxLine = 4096;

// The fields after a tag: each up to its closing ","; a field whose "," is missing reads as
// empty and leaves the rest for the next field.
struct FieldReader {
    // Held by reference: the reader must not outlive the line.
    const std::string &line;
    // Index of the first character not yet read.
    size_t at;

    std::string next()
    {
        const size_t comma = line.find(',', at);
        if (comma == std::string::npos)
            return {};
        std::string field = line.substr(at, comma - at);
        at = comma + 1;
        return field;
    }
    // The last field of a tag: up to the next "," or the end of the line.
    std::string last()
    {
        const size_t comma = line.find(',', at);
        const size_t end = comma == std::string::npos ? line.size() : comma;
        std::string field = at < end ? line.substr(at, end - at) : std::string();
        at = comma == std::string::npos ? line.size() : comma + 1;
        return field;
    }
    // Everything left, commas included; empty when last() already reached the end of the line.
    std::string rest()
    {
        std::string field = at < line.size() ? line.substr(at) : std::string();
        at = line.size();
        return field;
    }
};

// Value of a digit, or -1 for a character that is no digit in this base: 'A' is 10 in base 16 but
// -1 in base 10.
int digitOf(char c, int base)
{
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

// A number from the start of a field: blanks skipped, read up to the first character that is not
// a digit of the base, 0 without digits; kept within 32 bits (a larger number saturates).
int64_t numberOf(const std::string &field, int base, bool sign)
{
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (sign && i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    int64_t value = 0;
    // Limiting the value at every step keeps value * base far from overflowing 64 bits, however
    // long the digits run. Reading stops at the first foreign character: in base 16 "1Ah" gives
    // 0x1A, but "0x1A" gives 0.
    for (int d; i < field.size() && (d = digitOf(field[i], base)) >= 0; ++i)
        value = std::min<int64_t>(value * base + d, int64_t(1) << 32);
    return negative ? -value : value;
}

// Removes blanks and tabs anywhere in the name and keeps at most 31 characters: "Fan Speed"
// becomes "FanSpeed".
void copyName(char (&out)[32], const std::string &text)
{
    size_t n = 0;
    for (char c : text)
        if (c != ' ' && c != '\t' && n + 1 < sizeof out)
            out[n++] = c;
    out[n] = 0;
}

void copyText(char (&out)[256], const std::string &text)
{
    const size_t n = std::min(text.size(), sizeof out - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

// Reverses the bit order of a byte: 0x16 (00010110) becomes 0x68 (01101000).
uint8_t mirrored(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i))
            r = uint8_t(r | (0x80u >> i));
    return r;
}

// What Field() returns for an index outside the loaded fields, so its reference stays valid.
const CvtField kFreeField{};

} // namespace

// An empty folder gives an empty path, which eachLine reports as a file that does not open.
std::string I2cCvtTable::ListPath(const std::string &folder)
{
    if (folder.empty())
        return {};
    return folder.back() == '/' ? folder + kListName : folder + "/" + kListName;
}

std::string I2cCvtTable::ListPathInDataFolder()
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        return {};
    folder[260] = 0;
    return ListPath(folder);
}

namespace {

// Reads a text file line by line (LF ends a line, a CR before it is dropped); false when it does
// not open.
template <typename Each>
bool eachLine(const std::string &path, Each &&each)
{
    FILE *f = path.empty() ? nullptr : Utf8FOpen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string line;
    char chunk[4096];
    size_t n;
    // The callback's last answer: false stops the reading in the middle of a chunk, and no further
    // line is delivered.
    bool more = true;
    auto finish = [&]() {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        more = each(line);
        line.clear();
    };
    while (more && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        for (size_t i = 0; i < n && more; ++i) {
            if (chunk[i] == '\n')
                finish();
            else if (line.size() < kMaxLine)
                line.push_back(chunk[i]);
        }
    }
    // Delivers a last line that has no LF. A file ending in LF gives no extra empty line.
    if (more && !line.empty())
        finish();
    std::fclose(f);
    return true;
}

} // namespace

// Empty lines are kept as entries, so that positions in the result agree with the line numbers
// LoadSelected counts.
bool I2cCvtTable::ReadList(const std::string &listPath, std::vector<std::string> *lines)
{
    lines->clear();
    return eachLine(listPath, [&](const std::string &line) {
        lines->push_back(line);
        return lines->size() < 4096; // far more tables than a dialog lists
    });
}

void I2cCvtTable::Clear()
{
    m_hasPackets = false;
    m_bigEndian = false;
    m_reversedBits = false;
    std::fill(m_packets.begin(), m_packets.end(), CvtPacket{});
    m_fields.clear();
    // -1 means none yet; both counters hold the index of the entry in use, not a number of
    // entries.
    m_packetCounter = -1;
    m_fieldCounter = -1;
    m_lastWasValueText = false;
    m_skippingField = false;
}

// Loads the table named on line index (from 0) of the list file. The old table is cleared first,
// so a missing list or an index outside it returns false and leaves an empty table.
bool I2cCvtTable::LoadSelected(int index)
{
    Clear();
    const std::string list = ListPathInDataFolder();
    std::string path;
    int at = 0;
    bool found = false;
    if (!eachLine(list, [&](const std::string &line) {
            if (at++ == index) {
                path = line;
                found = true;
                return false;
            }
            return true;
        }))
        return false;
    return found && LoadFile(path);
}

bool I2cCvtTable::LoadFile(const std::string &path)
{
    Clear();
    return eachLine(path, [this](const std::string &line) {
        ReadLine(line);
        return true;
    });
}

const CvtField &I2cCvtTable::Field(int i) const
{
    return i >= 0 && size_t(i) < m_fields.size() ? m_fields[size_t(i)] : kFreeField;
}

// Grows the list up to entry i, which must not be negative. A later call that grows it again
// invalidates the returned reference.
CvtField &I2cCvtTable::entry(int i)
{
    if (size_t(i) >= m_fields.size())
        m_fields.resize(size_t(i) + 1);
    return m_fields[size_t(i)];
}

void I2cCvtTable::ReadLine(const std::string &line)
{
    // "##" anywhere in the line makes the whole line a comment, even behind a valid tag.
    if (line.find("##") != std::string::npos)
        return;
    // The colon is part of each search, so "#MSB:" (byte order) is not found in "#MSB_B:" (bit
    // order). Both settings hold for the whole table: the last such line in the file wins, also
    // for fields above it.
    if (line.find("#MSB:") != std::string::npos)
        m_bigEndian = true;
    else if (line.find("#LSB:") != std::string::npos)
        m_bigEndian = false;
    if (line.find("#MSB_B:") != std::string::npos)
        m_reversedBits = false;
    else if (line.find("#LSB_B:") != std::string::npos)
        m_reversedBits = true;
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return;
    if (line.find("#DAT:") != std::string::npos || line.find("#DAT_V:") != std::string::npos ||
        line.find("#DAT_C:") != std::string::npos)
        readPacket(line, colon);
    if (line.find("#BIT_V:") != std::string::npos || line.find("#BIT_T:") != std::string::npos)
        readField(line, colon);
    if (line.find("#BIT_S:") != std::string::npos)
        readValueText(line, colon);
}

// "#DAT:10,Status,R,2" gives command 0x10, name "Status", direction 1 (read) and count 2. A
// negative count marks a packet whose bytes are shown as text.
void I2cCvtTable::readPacket(const std::string &line, size_t colon)
{
    CvtPacket p;
    p.kind = line.find("#DAT_C:") != std::string::npos ? 1 : line.find("#DAT_V:") != std::string::npos ? 2 : 0;
    FieldReader fields{line, colon + 1};
    const std::string command = fields.next();
    p.command = int32_t(std::min<int64_t>(numberOf(command, 16, false), 0x7FFFFFFF));
    copyName(p.name, fields.next());
    const std::string direction = fields.next();
    // "RW" is tested first, since a search for 'R' alone would find it too. Anything without an
    // 'R' counts as write.
    p.direction = direction.find("RW") != std::string::npos ? 2 : direction.find('R') != std::string::npos ? 1 : 0;
    const int64_t count = numberOf(fields.last(), 10, true);
    // The count byte and the bytes after it, or the text, stay within the transfer's table bytes.
    if (m_packetCounter + 1 >= kMaxPackets || count > kTableBytes - 2 || count < -(kTableBytes - 1))
        return;
    p.count = int32_t(count);
    m_packets[size_t(++m_packetCounter)] = p;
    m_hasPackets = true;
}

// "#BIT_V:0,2,15:4,Level,L" describes bits 15 to 4 of a two-byte little-endian value that starts
// at the first byte after the command. A single bit number stands for both ends of the range.
void I2cCvtTable::readField(const std::string &line, size_t colon)
{
    FieldReader fields{line, colon + 1};
    const int64_t start = numberOf(fields.next(), 16, false);
    const int64_t length = numberOf(fields.next(), 10, false);
    const std::string bits = fields.next();
    int64_t high = numberOf(bits, 10, false);
    const size_t sep = bits.find(':');
    const int64_t low = sep == std::string::npos ? high : numberOf(bits.substr(sep + 1), 10, false);
    const std::string name = fields.last();
    const std::string order = fields.rest();
    // After a value text the counter already points to a free entry, which this field must take;
    // otherwise it moves on by one.
    const bool advance = !m_lastWasValueText;
    m_lastWasValueText = false;
    // Bytes B(start+1) .. B(start+length) inside the table bytes, at most 4 of them, bits 0..31.
    if (start + length > kTableBytes - 1 || length > 4 || high > 31 || low > 31 ||
        (advance ? m_fieldCounter + 1 : std::max(m_fieldCounter, 0)) >= kMaxFields) {
        // Makes the value texts that follow a rejected field be ignored, instead of landing on the
        // field before it.
        m_skippingField = true;
        if (!advance)
            m_lastWasValueText = true; // the free entry the value text left stays the next one
        return;
    }
    m_skippingField = false;
    if (advance || m_fieldCounter < 0)
        ++m_fieldCounter;
    CvtField &f = entry(m_fieldCounter);
    f = CvtField{};
    // The owner is the command value, not the packet's index. A field before any packet gets -2,
    // which no command equals, so it is never shown.
    f.owner = m_packetCounter >= 0 ? m_packets[size_t(m_packetCounter)].command : -2;
    f.kind = line.find("#BIT_T:") != std::string::npos && line.find("#BIT_V:") == std::string::npos ? 1 : 0;
    copyName(f.name, name);
    f.start = int32_t(start);
    f.length = int32_t(length);
    f.high = int32_t(high);
    f.low = int32_t(low);
    // -1 is little-endian and 1 big-endian for this field alone; 0 follows the table's own byte
    // order.
    f.order = order.find('L') != std::string::npos ? -1 : order.find('B') != std::string::npos ? 1 : 0;
}

// Binds a text to a bit pattern of the field before it. The first text turns that field's entry
// into a value text; each further one copies the entry before it into the next free one, so a
// field with three texts takes three entries.
void I2cCvtTable::readValueText(const std::string &line, size_t colon)
{
    if (m_skippingField || m_fieldCounter < 0 || m_fieldCounter >= kMaxFields)
        return;
    CvtField &f = entry(m_fieldCounter);
    if (f.owner == -1 && m_fieldCounter > 0)
        f = m_fields[size_t(m_fieldCounter - 1)];
    if (f.owner == -1)
        return; // a value text with no field before it belongs to nothing
    f.kind = 2;
    const size_t comma = line.find(',', colon);
    // The character directly after the colon is not part of the pattern, which runs to the first
    // 'b', comma or line end.
    const size_t patternStart = colon + 2;
    const size_t b = line.find('b', patternStart);
    const size_t patternEnd = std::min({b, comma, line.size()});
    const int hi = std::max(f.high, f.low), lo = std::min(f.high, f.low);
    const int width = hi - lo + 1;
    f.mask = 0;
    f.expected = 0;
    // The pattern is read from the field's highest bit down. For bits 6:4, "1x0" gives mask 101
    // and expected 100, so values 4 and 6 match. A shorter pattern leaves the lower bits open, and
    // an empty one matches every value.
    int bit = width - 1;
    for (size_t i = patternStart; i < patternEnd && bit >= 0; ++i, --bit) {
        const char c = line[i];
        if (c == 'x' || c == 'X')
            continue;
        const int d = std::max(digitOf(c, 16), 0);
        f.mask |= 1u << bit;
        f.expected |= uint32_t(d & 1) << bit;
    }
    copyText(f.text, comma == std::string::npos ? std::string() : line.substr(comma + 1));
    // Tells readField that the counter is about to point to an unused entry.
    m_lastWasValueText = true;
    if (m_fieldCounter + 1 < kMaxFields)
        ++m_fieldCounter;
    else
        m_skippingField = true;
}

// Forgets the transfer before, whose command a repeated START would otherwise take over.
void I2cCvtTable::StartReport()
{
    m_prevFirst = 0;
    m_prevCount = 0;
    m_lastCommand = -1;
}

// Writes the lines for one transfer of 1 to 127 bytes: the matching packet's name, then its text
// or its fields. The working copy has the command in entry 0 and the data behind it, zero past the
// end.
void I2cCvtTable::WriteLines(ReportWriter *w, const uint8_t *bytes, int n, bool repeated, bool read,
                             uint32_t displayFlags)
{
    if (!m_hasPackets || n < 1 || n >= kTableBytes)
        return;
    uint8_t table[kTableBytes] = {};
    int size = 0;
    const bool continuation = read && m_prevCount == 1;
    if (repeated || continuation) {
        // The command was sent in an earlier transfer, so it is put in front and the bytes move up
        // by one. With n below 128 they still fit.
        table[0] = uint8_t(m_lastCommand);
        std::memcpy(table + 1, bytes, size_t(n));
        if (continuation)
            table[1] = uint8_t(m_prevFirst);
        size = n + 1;
    } else {
        std::memcpy(table, bytes, size_t(n));
        size = n;
    }
    const int firstByte = bytes[0];
    for (int c = 0; c <= 2; ++c)
        w->SetColumnColor(c, 7);
    if (m_reversedBits)
        for (int i = 2; i < size; ++i)
            table[i] = mirrored(table[i]);

    int filled = size;
    char text[512];
    // Does not stop at the first hit, as several packets may share a command, for instance one for
    // each direction.
    for (int p = 0; p <= m_packetCounter; ++p) {
        const CvtPacket &packet = m_packets[size_t(p)];
        if (packet.command < 0 || packet.command != table[0])
            continue;
        if (packet.direction != 2 && packet.direction != (read ? 1 : 0))
            continue;
        std::snprintf(text, sizeof text, "%s (%02Xh) ", packet.name, unsigned(packet.command));
        w->SetColumnText(2, text);
        // After a repeated START, entry 0 came from m_lastCommand in the first place.
        if (!repeated)
            m_lastCommand = packet.command;
        // Only the command was sent: its name is all there is to show, and the stored count of 1
        // lets the next read recognise that the command came before it.
        if (n == 1) {
            m_prevFirst = firstByte;
            m_prevCount = 1;
            return; // the line stays pending for the report's next flush
        }
        if (packet.count < 0) {
            // A count of -4 shows entries 1 to 4. Bytes the transfer did not send are 0 and appear
            // as dots, like any other unprintable byte.
            const int length = std::min(-packet.count, kTableBytes - 1);
            std::string shown;
            for (int i = 1; i <= length; ++i) {
                const uint8_t c = table[i];
                shown.push_back(c >= 0x20 && c <= 0x7E ? char(c) : '.');
            }
            w->SetColumnText(3, shown.c_str());
            w->FlushLine();
            continue;
        }
        if (n > 1 && !continuation) {
            std::snprintf(text, sizeof text, "Byte Count = %d", int(table[1]));
            w->SetColumnText(3, text);
        }
        w->FlushLine();
        // The bytes a short transfer lacks read as 0 (table is zero past size).
        filled = std::max(filled, std::min(packet.count + 2, kTableBytes));
        int matched = 0;
        for (size_t e = 0; e < m_fields.size() && matched < 256; ++e) {
            CvtField &f = m_fields[e];
            // Matching by command means that packets with the same command share all of their
            // fields.
            if (f.owner != packet.command)
                continue;
            ++matched;
            const bool big = f.order == 1 || (f.order == 0 && m_bigEndian);
            uint64_t value = 0;
            for (int k = 0; k < f.length; ++k) {
                const int at = f.start + 1 + k; // checked on load to stay below 128
                // Bytes 34 12 give 0x3412 in big-endian order and 0x1234 in little-endian order.
                value = big ? (value << 8) | table[at] : value | (uint64_t(table[at]) << (8 * k));
            }
            // A range written as "0:7" is turned round in the loaded entry itself, so the width
            // below is at least 1.
            if (f.low > f.high)
                std::swap(f.low, f.high);
            const int width = f.high - f.low + 1;
            // Bits 11:4 of 0x1234 give (0x1234 >> 4) & 0xFF = 0x23. The 64-bit shift keeps the
            // mask right for a width of 32.
            value = (value >> f.low) & ((uint64_t(1) << width) - 1);
            char prefix[32];
            if (f.length < 2)
                std::snprintf(prefix, sizeof prefix, " %02d   ", int(f.start));
            else
                std::snprintf(prefix, sizeof prefix, " %02d-%02d", int(f.start), int(f.start + f.length - 1));
            char valueText[64];
            FormatValueDefault(displayFlags, uint32_t(value), 0, width, valueText, sizeof valueText);
            if (f.kind == 2) {
                // Each value text is an entry of its own, so the entries whose pattern does not
                // fit the value are passed over without a line.
                if ((uint32_t(value) & f.mask) != f.expected)
                    continue;
                if (value >= 10)
                    std::strncat(valueText, "h", sizeof valueText - std::strlen(valueText) - 1);
            }
            if (f.high == f.low)
                std::snprintf(text, sizeof text, "%s[%02d]    %s= %s", prefix, int(f.high), f.name, valueText);
            else
                std::snprintf(text, sizeof text, "%s[%02d:%02d] %s= %s", prefix, int(f.high), int(f.low), f.name,
                              valueText);
            w->SetColumnText(2, text);
            if (f.kind == 2)
                w->SetColumnText(3, f.text);
            w->FlushLine();
        }
    }
    m_prevFirst = firstByte;
    // The command put in front was not part of this transfer and is taken off again.
    m_prevCount = filled - (repeated || continuation ? 1 : 0);
}
