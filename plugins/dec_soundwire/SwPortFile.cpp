/*
 * Writes a port entry as tagged text, reads such text back under strict bounds, and joins the
 * files of one port into runs. FormatPortFile and ParsePortFile are the two halves of the format,
 * so a new mandatory tag has to go into both. ReadPortFile loads a file and passes it to the
 * parser; MergePortFileRuns orders paths with PortFileGroup, reads them one after another and
 * hands over each run once its last file is known. The functions share no state beyond their
 * arguments.
 */
#include "plugins/dec_soundwire/SwPortFile.h"

#include "plugins/framework/report/Utf8File.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>

namespace SoundWire {

namespace {

void appendLine(std::string &s, const char *tag, uint64_t value)
{
    char t[48];
    std::snprintf(t, sizeof t, "%" PRIu64 "\n", value);
    s += tag;
    s += '\n';
    s += t;
}

// A decimal number, with a leading '-' where `negative` allows it; nothing else on the text.
bool parseNumber(const std::string &t, bool negative, int64_t *out)
{
    size_t i = 0;
    bool minus = false;
    if (negative && i < t.size() && t[i] == '-') {
        minus = true;
        ++i;
    }
    // Nineteen digits stay below 2^64, so v cannot wrap in the loop; the check after it then
    // refuses what exceeds INT64_MAX. An empty text or a lone minus sign also ends here.
    if (i == t.size() || t.size() - i > 19)
        return false;
    uint64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        v = v * 10 + uint64_t(t[i] - '0');
    }
    if (v > uint64_t(INT64_MAX))
        return false;
    *out = minus ? -int64_t(v) : int64_t(v);
    return true;
}

// Walks the text without copying it, so the buffer must outlive the object. A last line without a
// newline is still returned, and a final newline does not produce an extra empty line.
class Lines
{
public:
    Lines(const char *text, size_t size) : m_p(text), m_end(text + size) {}
    bool Next(std::string *line)
    {
        if (m_p >= m_end)
            return false;
        const char *e = static_cast<const char *>(std::memchr(m_p, '\n', size_t(m_end - m_p)));
        const char *stop = e ? e : m_end;
        line->assign(m_p, size_t(stop - m_p));
        // One carriage return is dropped, so files saved with Windows line ends compare equal to
        // the same tags.
        if (!line->empty() && line->back() == '\r')
            line->pop_back();
        m_p = e ? e + 1 : m_end;
        return true;
    }

private:
    const char *m_p, *m_end;
};

} // namespace

// The tags and their value forms must match what ParsePortFile accepts, as it refuses a file that
// lacks one of them.
std::string FormatPortFile(const DataPortState &e)
{
    std::string s;
    // An estimate that saves reallocations; the string still grows if the lines turn out longer.
    s.reserve(600 + e.values.size() * 24);
    s += "[SOUNDWIREDATA]\n";
    appendLine(s, "[AUDIOINFO.SAMPLERATE]", e.sampleRate);
    appendLine(s, "[AUDIOINFO.BITCOUNT]", e.wordLength);
    appendLine(s, "[AUDIOINFO.CHCOUNT]", e.channels.size());
    appendLine(s, "[SOUNDWIREINFO.BANK]", e.bank);
    appendLine(s, "[SOUNDWIREINFO.DEVICE]", e.device);
    appendLine(s, "[SOUNDWIREINFO.DP]", e.port);
    s += "[SOUNDWIREINFO.ENABLECH]\n";
    // The list ends with a comma, so channels 0 and 1 give "0,1,". The parser stops when nothing
    // follows the last comma.
    for (int c : e.channels)
        s += std::to_string(c) + ",";
    s += '\n';
    appendLine(s, "[SOUNDWIREINFO.SAMPLEINTERVAL]", e.sampleInterval);
    appendLine(s, "[SOUNDWIREINFO.OFFSET1]", e.offset1);
    appendLine(s, "[SOUNDWIREINFO.OFFSET2]", e.offset2);
    appendLine(s, "[SOUNDWIREINFO.HSTART]", e.hStart);
    appendLine(s, "[SOUNDWIREINFO.HSTOP]", e.hStop);
    appendLine(s, "[SOUNDWIREINFO.BLOCKPACKMODE]", e.blockPacking);
    appendLine(s, "[SOUNDWIREINFO.PORTFLOWMODE]", e.flowMode);
    s += "[SOUNDWIREINFO.AUDIOFORMAT]\n";
    s += e.audioFormat == 1 ? "PDM\n" : "PCM\n";
    s += "[SOUNDWIRE.DATA]\n";
    const size_t n = std::min(e.values.size(), e.positions.size());
    char t[48];
    for (size_t i = 0; i < n; ++i) {
        // The value line is the sample's 32 bits as a signed number.
        std::snprintf(t, sizeof t, "%" PRIu64 ",%d\n", uint64_t(e.positions[i]), int32_t(e.values[i]));
        s += t;
    }
    s += "[ENDDATA]";
    return s;
}

// Works in three steps: skip to the section start, read the header tags in whatever order they
// come until the data marker, then read samples. The output is reset first, so results of an
// earlier call do not leak in.
bool ParsePortFile(const char *text, size_t size, PortFile *out)
{
    *out = PortFile();
    if (!text)
        return false;
    Lines lines(text, size);
    std::string line;
    bool started = false;
    while (lines.Next(&line))
        if (line == "[SOUNDWIREDATA]") {
            started = true;
            break;
        }
    if (!started)
        return false;
    out->paramLines.push_back("[SOUNDWIREDATA]");
    PortFileHeader &h = out->header;
    // Low and high are inclusive bounds. The param flag selects the tags copied to paramLines, and
    // seen serves twice: it refuses a repeated tag while reading and a missing one afterwards.
    struct Field {
        const char *tag;
        uint32_t *value;
        uint32_t low, high;
        bool param;
        bool seen;
    } fields[] = {
        {"[AUDIOINFO.SAMPLERATE]", &h.sampleRate, 1, kMaxPortFileRate, true, false},
        {"[AUDIOINFO.BITCOUNT]", &h.bitCount, 1, 32, true, false},
        {"[AUDIOINFO.CHCOUNT]", &h.channelCount, 1, 8, true, false},
        {"[SOUNDWIREINFO.BANK]", &h.bank, 0, 1, false, false},
        {"[SOUNDWIREINFO.DEVICE]", &h.device, 0, 11, false, false},
        {"[SOUNDWIREINFO.DP]", &h.port, 0, 14, false, false},
        {"[SOUNDWIREINFO.SAMPLEINTERVAL]", &h.sampleInterval, 1, kMaxPortFileInterval, true, false},
        {"[SOUNDWIREINFO.OFFSET1]", &h.offset1, 0, 255, false, false},
        {"[SOUNDWIREINFO.OFFSET2]", &h.offset2, 0, 255, false, false},
        {"[SOUNDWIREINFO.HSTART]", &h.hStart, 0, 15, false, false},
        {"[SOUNDWIREINFO.HSTOP]", &h.hStop, 0, 15, false, false},
        {"[SOUNDWIREINFO.BLOCKPACKMODE]", &h.blockPacking, 0, 1, false, false},
        {"[SOUNDWIREINFO.PORTFLOWMODE]", &h.flowMode, 0, 3, false, false},
    };
    bool channelsSeen = false, formatSeen = false, dataSeen = false;
    while (!dataSeen && lines.Next(&line)) {
        if (line == "[SOUNDWIRE.DATA]") {
            dataSeen = true;
            break;
        }
        std::string value;
        if (line == "[SOUNDWIREINFO.ENABLECH]") {
            if (channelsSeen || !lines.Next(&value))
                return false;
            channelsSeen = true;
            size_t start = 0;
            while (start < value.size()) {
                const size_t comma = value.find(',', start);
                const std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                int64_t c = 0;
                // An empty item, as in "0,,1", fails in parseNumber. The size check comes before
                // the push, so the list cannot exceed eight entries.
                if (!parseNumber(item, false, &c) || c > 7 || h.channels.size() >= 8)
                    return false;
                // A repeated channel would count one channel twice, so the file is refused.
                for (int x : h.channels)
                    if (x == int(c))
                        return false;
                h.channels.push_back(int(c));
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
            out->paramLines.push_back(line);
            out->paramLines.push_back(value);
            continue;
        }
        if (line == "[SOUNDWIREINFO.AUDIOFORMAT]") {
            if (formatSeen || !lines.Next(&value) || (value != "PCM" && value != "PDM"))
                return false;
            formatSeen = true;
            h.audioFormat = value == "PDM" ? 1 : 0;
            out->paramLines.push_back(line);
            out->paramLines.push_back(value);
            continue;
        }
        bool known = false;
        for (Field &f : fields) {
            if (line != f.tag)
                continue;
            known = true;
            int64_t v = 0;
            // The order matters: a repeated tag is refused before its value is read, and the
            // bounds are tested on the 64-bit number, before the cast to 32 bits could cut it
            // down.
            if (f.seen || !lines.Next(&value) || !parseNumber(value, false, &v) || v < int64_t(f.low) ||
                v > int64_t(f.high))
                return false;
            f.seen = true;
            *f.value = uint32_t(v);
            if (f.param) {
                out->paramLines.push_back(line);
                out->paramLines.push_back(value);
            }
            break;
        }
        // Other lines of the header are passed over, as a later version may add some.
        (void)known;
    }
    // Since the count must equal the list's length, SameLayout can compare the channel lists and
    // leave the count out.
    if (!dataSeen || !channelsSeen || !formatSeen || h.channels.empty() || h.channels.size() != h.channelCount)
        return false;
    for (const Field &f : fields)
        if (!f.seen)
            return false;
    out->paramLines.push_back("[SOUNDWIRE.DATA]");
    // An empty line, the end marker or the end of the text finishes the samples. A file with a
    // complete header and no samples is accepted with empty vectors.
    while (lines.Next(&line)) {
        if (line.empty() || line == "[ENDDATA]")
            break;
        // Values may be written signed or unsigned: both -1 and 4294967295 end up as the word
        // 0xFFFFFFFF, which reverses the signed form FormatPortFile prints.
        const size_t comma = line.find(',');
        int64_t position = 0, value = 0;
        if (comma == std::string::npos || !parseNumber(line.substr(0, comma), false, &position) ||
            !parseNumber(line.substr(comma + 1), true, &value) || value < INT32_MIN || value > int64_t(UINT32_MAX))
            return false;
        const uint32_t word = uint32_t(value);
        // Tested before the push below, so just the first data line joins the parameter lines.
        if (out->values.empty())
            out->paramLines.push_back(line);
        out->positions.push_back(position);
        out->values.push_back(word);
    }
    return true;
}

bool ReadPortFile(const std::string &path, PortFile *out)
{
    *out = PortFile();
    FILE *f = nullptr;
    if (Utf8FOpen(&f, path.c_str(), "rb") != 0 || !f)
        return false;
    std::string text;
    char buffer[65536];
    bool tooLarge = false;
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
        // Checked before appending, so the text in memory stays within the limit even if the file
        // grows while it is read.
        if (text.size() + n > kMaxPortFileBytes) {
            tooLarge = true;
            break;
        }
        text.append(buffer, n);
    }
    std::fclose(f);
    return !tooLarge && ParsePortFile(text.data(), text.size(), out);
}

// For files with layouts A, A, B, a refused file and A, the callback gets three runs: the first
// two joined, then B, then the last A. The vectors passed belong to a local object, so a callback
// that needs them later must copy them.
size_t MergePortFileRuns(const std::vector<std::string> &paths,
                         const std::function<void(const PortFileHeader &, const std::vector<int64_t> &,
                                                  const std::vector<uint32_t> &)> &run)
{
    // The group numbers run from 0 to 511 (1 x 256 + 15 x 16 + 15), which sets the table's size.
    // Paths whose names give -1 are left out of the merge.
    std::vector<std::vector<std::string>> groups(512);
    for (const std::string &path : paths) {
        const int g = PortFileGroup(path);
        if (g >= 0 && g < 512)
            groups[size_t(g)].push_back(path);
    }
    std::vector<std::string> files;
    for (const auto &g : groups)
        files.insert(files.end(), g.begin(), g.end());

    size_t runs = 0, next = 0;
    while (next < files.size()) {
        PortFile first;
        if (!ReadPortFile(files[next++], &first))
            continue;
        while (next < files.size()) {
            PortFile more;
            if (!ReadPortFile(files[next], &more)) {
                // Steps past the refused file, so the next run starts after it.
                ++next;
                break;
            }
            // The index stays where it is, so this file is read again as the first of the next
            // run.
            if (!more.header.SameLayout(first.header))
                break;
            first.positions.insert(first.positions.end(), more.positions.begin(), more.positions.end());
            first.values.insert(first.values.end(), more.values.begin(), more.values.end());
            ++next;
        }
        ++runs;
        run(first.header, first.positions, first.values);
    }
    return runs;
}

// "Soundwire_Bank1_Device3_DP2_7.txt" gives 1 x 256 + 3 x 16 + 2 = 306. The folder part is cut off
// first, so underscores in it do not shift the fields.
int PortFileGroup(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // "Soundwire", "Bank<b>", "Device<d>", "DP<p>", "<n>.txt"
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t u = name.find('_', start);
        parts.push_back(name.substr(start, u == std::string::npos ? std::string::npos : u - start));
        if (u == std::string::npos)
            break;
        start = u + 1;
    }
    if (parts.size() < 5)
        return -1;
    int field[3] = {};
    for (int k = 0; k < 3; ++k) {
        std::string digits;
        for (char c : parts[size_t(k) + 1])
            if (c >= '0' && c <= '9')
                digits += c;
        // Three digits at most keep std::stoi from throwing on an empty or oversized number.
        if (digits.empty() || digits.size() > 3)
            return -1;
        field[k] = std::stoi(digits);
    }
    // These bounds keep each field within its place in the sum, so two different ports cannot
    // share a group. They are wider than the header's bounds, which ParsePortFile applies to the
    // content.
    if (field[0] > 1 || field[1] > 15 || field[2] > 15)
        return -1;
    return field[0] * 256 + field[1] * 16 + field[2];
}

} // namespace SoundWire
