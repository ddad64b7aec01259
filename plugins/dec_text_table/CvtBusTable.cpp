/*
 * Reads the bus text table file into 16 group records and answers lookups from them. Load empties
 * the table, cuts the file into lines and hands each to ReadLine, which tracks the section every
 * group is in and passes data lines to channelLine, gapLine or valueLine. Those fill the group and
 * collect flag bits in its check words, which CheckText turns into a text and GapSamples consults
 * before it converts the gap. The dialog, the labels and the report share the one table from
 * SharedBusTable, so a reload changes what all of them see.
 */
#include "plugins/dec_text_table/CvtBusTable.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/Utf8FileStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kLineChars = 255;

// A decimal number from the start of an entry: blanks skipped, a sign, the digits up to the first
// other character (a fraction cut off), 0 without digits; saturated within 64 bits' reach.
int64_t numberOf(const std::string &entry)
{
    size_t i = 0;
    while (i < entry.size() && (entry[i] == ' ' || entry[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < entry.size() && (entry[i] == '-' || entry[i] == '+'))
        negative = entry[i++] == '-';
    int64_t v = 0;
    // Capped at 2^40 after each digit, so the next v * 10 + 9 cannot overflow 64 bits however long
    // the number is.
    for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9'; ++i)
        v = std::min<int64_t>(v * 10 + (entry[i] - '0'), int64_t(1) << 40);
    return negative ? -v : v;
}

// The list has at least one entry, even for an empty line, which valueLine relies on for
// entries[0]. A closing comma yields one more entry: "1,2,\n" gives "1", "2" and "\n".
std::vector<std::string> entriesOf(const std::string &line)
{
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t comma = line.find(',', at);
        if (comma == std::string::npos) {
            out.push_back(line.substr(at));
            return out;
        }
        out.push_back(line.substr(at, comma - at));
        at = comma + 1;
    }
}

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool containsNoCase(const std::string &s, const char *what)
{
    const size_t n = std::strlen(what);
    for (size_t i = 0; i + n <= s.size(); ++i) {
        size_t k = 0;
        while (k < n && upper(s[i + k]) == upper(what[k]))
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// Value hands this out by reference, so it must outlive the call.
const BusValueText kNoText{};

} // namespace

const BusValueText &BusGroup::Value(uint32_t value) const
{
    // find adds nothing for an unlisted value, as operator[] would. The reference returned is good
    // until Clear replaces the group.
    const auto it = values.find(value);
    return it == values.end() ? kNoText : it->second;
}

CvtBusTable &SharedBusTable()
{
    static CvtBusTable table;
    return table;
}

std::string CvtBusTable::PathIn(const std::string &folder)
{
    if (folder.empty())
        return {};
    return folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;
}

std::string CvtBusTable::PathInDataFolder()
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        return {};
    // Ends the text inside the buffer even if the call filled all of it.
    folder[260] = 0;
    return PathIn(folder);
}

// The highest set bit decides, as each later bit overwrites the text. For kValues, 1 + 4 + 16 = 21
// passes "Unavailable Value" at bit 2 and ends with "Color value error" at bit 4. The dialog looks
// these texts up in kResultTexts, so a change here needs the same change there.
const char *CvtBusTable::CheckText(Section section, uint32_t word)
{
    if (word == 1)
        return "OK";
    if (word == 0)
        return "None";
    const char *text = "None";
    for (int bit = 1; bit < 32; ++bit) {
        if (!(word & (1u << bit)))
            continue;
        const char *t = "Error";
        if (section == kChannels && bit == 2)
            t = "Unavailable Channel";
        else if (section == kChannels && bit == 3)
            t = "Set too many channels";
        else if (section == kGap && bit == 1)
            t = "Unavailable gap time";
        else if (section == kGap && bit == 2)
            t = "Invalid unit";
        else if (section == kValues && bit == 2)
            t = "Unavailable Value";
        else if (section == kValues && bit == 4)
            t = "Color value error";
        text = t;
    }
    return text;
}

CvtBusTable::CvtBusTable()
{
    Clear();
}

void CvtBusTable::Clear()
{
    for (BusGroup &g : m_groups) {
        g = BusGroup{};
        // A fresh BusGroup holds zeros, and 0 is a real channel number.
        g.channels.fill(-1);
    }
    // Otherwise the first lines of a new file could fall into a section left open by the last one.
    m_reading.fill(kNone);
}

int CvtBusTable::Load(const std::string &path)
{
    Clear();
    FILE *f = path.empty() ? nullptr : Utf8FOpen(path.c_str(), "rb");
    if (!f)
        return -1;
    // Lines of at most 255 characters, as a text read gives them: a longer line goes on as the
    // next one; a line's end stays with it (a CR before it dropped).
    std::string line;
    // A line may span two chunks, so `line` lives outside the read loop.
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            const char c = chunk[i];
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                line.push_back('\n');
                ReadLine(line);
                line.clear();
                continue;
            }
            line.push_back(c);
            if (line.size() == kLineChars) {
                ReadLine(line);
                line.clear();
            }
        }
    }
    // A last line without a line end is passed on without one, which matters to channelLine: its
    // last entry then counts.
    if (!line.empty())
        ReadLine(line);
    std::fclose(f);
    return 1;
}

void CvtBusTable::ReadLine(const std::string &line)
{
    // A header opens a section for its own group and, through its '[', closes the section of the
    // other 15. The closing bracket in the search keeps group 1 from matching "[Ch_12]".
    for (int k = 0; k < kGroups; ++k) {
        const std::string n = std::to_string(k + 1);
        BusGroup &g = m_groups[size_t(k)];
        Reading &reading = m_reading[size_t(k)];
        if (line.find("[Ch_" + n + "]") != std::string::npos) {
            reading = kChannelLines;
            g.channelCount = 0;
        } else if (line.find("[Para_" + n + "]") != std::string::npos) {
            reading = kValueLines;
        } else if (line.find("[Gap Time_" + n + "]") != std::string::npos) {
            reading = kGapLine;
        } else if (line.find('[') != std::string::npos) {
            reading = kNone;
        } else if (reading == kChannelLines) {
            channelLine(g, line);
        } else if (reading == kGapLine) {
            gapLine(g, line);
            // Just the first line after the header is the gap time; further lines are ignored
            // until another header.
            reading = kNone;
        } else if (reading == kValueLines) {
            valueLine(g, line);
        }
    }
}

// Entries are digits with an optional bank letter A to D, each bank 32 channels on: "5B" is 5 + 32
// = 37. The number has to come first, since numberOf stops at a letter. An entry holding any other
// character is skipped, and that includes the line end, so the last channel of a line needs a
// comma after it.
void CvtBusTable::channelLine(BusGroup &g, const std::string &line)
{
    uint32_t &check = g.checks[kChannels];
    for (const std::string &entry : entriesOf(line)) {
        check |= kEntries;
        // Keeps the index below within the 16 elements of channels.
        if (g.channelCount >= 16) {
            check |= kTooMany;
            continue;
        }
        int letter = 0;
        bool valid = true;
        for (char c : entry) {
            const char u = upper(c);
            if (u >= 'A' && u <= 'D')
                letter = u - 'A';
            else if (c < '0' || c > '9')
                valid = false;
        }
        if (!valid)
            continue;
        const int64_t channel = numberOf(entry) + 32 * letter;
        // 64 to 127 are flagged but still stored; above 127 they are flagged and dropped.
        if (channel >= 64)
            check |= kInvalid;
        if (channel > 127)
            continue; // no capture channel of that number
        g.channels[size_t(g.channelCount++)] = int32_t(channel);
    }
}

// Takes the text up to and including the first comma, so "100ns," gives value 100 and unit 3. The
// value is stored even when the unit turns out invalid; the check word tells the two cases apart.
void CvtBusTable::gapLine(BusGroup &g, const std::string &line)
{
    uint32_t &check = g.checks[kGap];
    const size_t comma = line.find(',');
    const std::string entry = comma == std::string::npos ? line : line.substr(0, comma + 1);
    check |= kEntries;
    const int64_t value = numberOf(entry);
    if (value < 0)
        check |= kNegative;
    g.gapValue = int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    g.gapUnit = 0;
    // Only digits and the letters M, N, S, U, each at most once, at most one of M, N and U; the
    // entry's closing "," (or the line end) counts as one of its characters.
    int counts[256] = {};
    bool valid = true;
    for (size_t i = 0; i < entry.size(); ++i) {
        const char c = entry[i];
        const char u = upper(c);
        if (c >= '0' && c <= '9')
            continue;
        if (c == ',' && i + 1 == entry.size())
            continue;
        if (u == 'M' || u == 'N' || u == 'S' || u == 'U') {
            ++counts[uint8_t(u)];
            continue;
        }
        valid = false;
    }
    if (counts[uint8_t('M')] > 1 || counts[uint8_t('N')] > 1 || counts[uint8_t('S')] > 1 || counts[uint8_t('U')] > 1 ||
        counts[uint8_t('M')] + counts[uint8_t('N')] + counts[uint8_t('U')] > 1 || entry.empty() || entry.back() != ',')
        valid = false;
    if (!valid) {
        check |= kInvalid;
        return;
    }
    // The counts above ignore order, so "10sn," gets this far and is flagged at the end, as is
    // "10," with no unit.
    if (containsNoCase(entry, "ns"))
        g.gapUnit = 3;
    else if (containsNoCase(entry, "us"))
        g.gapUnit = 2;
    else if (containsNoCase(entry, "ms"))
        g.gapUnit = 1;
    else if (counts[uint8_t('S')] && !counts[uint8_t('M')] && !counts[uint8_t('N')] && !counts[uint8_t('U')])
        g.gapUnit = 0;
    else
        check |= kInvalid;
}

// "5,Idle,3" stores the text "Idle" and colour 3 for value 5. A later line for the same value
// replaces the text, but keeps the earlier colour if it has no third entry.
void CvtBusTable::valueLine(BusGroup &g, const std::string &line)
{
    uint32_t &check = g.checks[kValues];
    const std::vector<std::string> entries = entriesOf(line);
    check |= kEntries;
    g.current = numberOf(entries[0]);
    const bool inRange = g.current >= 0 && g.current <= 65535;
    if (!inRange) {
        check |= kInvalid;
        return;
    }
    if (entries.size() < 2)
        return;
    BusValueText &v = g.values[uint32_t(g.current)];
    std::string text = entries[1];
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    v.text = text.substr(0, 255);
    if (entries.size() >= 3)
        v.colour = int32_t(std::clamp<int64_t>(numberOf(entries[2]), INT32_MIN, INT32_MAX));
    // The number stays stored though flagged; BusText::SlotColour maps it to slot 0.
    if (v.colour < 0 || v.colour > 15)
        check |= kColour;
}

// Exactly kEntries means the gap line was read and raised no flag. 100 ns at 2 GHz is 100 / 0.5 =
// 200 samples; a fraction is cut off.
int64_t CvtBusTable::GapSamples(int g, uint64_t sampleRate) const
{
    const BusGroup &group = Group(g);
    if (group.checks[kGap] != kEntries || group.gapValue < 0 || sampleRate == 0)
        return 0;
    static const double kUnit[4] = {1e9, 1e6, 1e3, 1};
    const double ns = double(group.gapValue) * kUnit[group.gapUnit & 3];
    const double samples = ns / (1e9 / double(sampleRate));
    // Converting a double beyond the range of int64_t is undefined, so the cap comes before the
    // cast.
    return samples >= 9.2e18 ? INT64_MAX : int64_t(samples);
}
