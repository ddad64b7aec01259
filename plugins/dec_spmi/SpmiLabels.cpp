/*
 * Turns SPMI records into label text and colours, and works out which columns the report shows.
 * SpmiLabel decodes a raw value into a record code, looks up or formats the text by record type
 * and asks LabelColour for the palette entry. The column side starts from DefaultLayout, and
 * LayoutFor lets LayoutFromText rearrange that by the column file in the host's folder. The tables
 * are indexed directly by record type or logical column, so their row order matters. A
 * ColumnLayout keeps its columns, titles and widths in step, one entry of each per displayed
 * column.
 */
#include "plugins/dec_spmi/SpmiLabels.h"

#include "common/scope/ev/SpmiRecords.h"
#include "plugins/dec_spmi/SpmiCommands.h"
#include "plugins/dec_spmi/SpmiSettings.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/Utf8FileStream.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace spmi {

namespace {

// Colour group of each record type (-1: none).
const int kTypeGroup[30] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 4, 4, 4, 7, 7, 7, -1, -1, 13, 11, 4, 7, 7, 4};

// What old settings (colour scheme 0) show for groups 4-13.
const int kOldColours[10] = {5, 6, 2, 3, 4, 7, 11, 8, 13, 14};

struct Names {
    const char *longName;
    const char *shortName;
};
// Indexed by record type and as long as kTypeGroup, so a new type needs a row in both and a higher
// limit in the checks against 30. A name such as "C:" is a prefix to which SpmiLabel adds the
// value, giving "C:1".
const Names kNames[30] = {
    {"Start", "Start"}, {"C:", "C:"}, {"A:", "A:"}, {"SR:", "SR:"}, {"", ""},
    {"Sequence Start Condition", "SSC"}, {"", ""}, {"", ""}, {"", ""}, {"No Response Frame", "NRF"},
    {"P", "P"}, {"BP", "BP"}, {"ACK", "ACK"}, {"Error", "Error"}, {"", ""}, {"", ""},
    {"Master Priority Arbitration", "MPA"}, {"Master Secondary Arbitration", "MSA"}, {"SA:", "SA:"},
    {"MID:", "MID:"}, {"Slave Address:", "SA:"}, {"Register Address:", "Reg. Addr.:"}, {"Byte Count:", "BC:"},
    {"Idle", "Idle"}, {"Undefined", "Undef."}, {"BH", "BH"}, {"", ""}, {"MID:", "MID:"}, {"", ""}, {"SA:", "SA:"},
};

// Cuts white space from both ends by moving two indexes inwards; text of nothing but blanks gives
// an empty string. The casts matter because std::isspace is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
std::string trimmed(const std::string &s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(uint8_t(s[a])))
        ++a;
    while (b > a && std::isspace(uint8_t(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// What a logical column starts out with: the key that names it in the column file, its title and
// its width.
struct DefaultColumn {
    int column;
    const char *key;
    const char *title;
    int32_t width;
};
const DefaultColumn kColumns[] = {
    {kColArbitration, "RPT_COLUMN_ARBITRATION", "Arbitration", 100},
    {kColCBit, "RPT_COLUMN_ARBITRATION_C_BIT", "C-bit", 60},
    {kColABit, "RPT_COLUMN_ARBITRATION_A_BIT", "A-bit", 60},
    {kColSrBit, "RPT_COLUMN_ARBITRATION_SR_BIT", "SR-bit", 60},
    {kColCommand, "RPT_COLUMN_CMD", "Command", 300},
    {kColAddress, "RPT_COLUMN_ADDR", "Addr. (h)", 100},
    {kColRegAddress, "RPT_COLUMN_REG_ADDR", "Reg. Addr. (h)", 100},
    {kColRegAddressHigh, "RPT_COLUMN_REG_ADDR_HIGH", "Reg. Addr. - High (h)", 130},
    {kColRegAddressLow, "RPT_COLUMN_REG_ADDR_LOW", "Reg. Addr. - Low (h)", 130},
    {kColByteCount, "RPT_COLUMN_BYTE_COUNT", "Byte Count", 100},
    {kColData, "RPT_COLUMN_DATA", "Data (h)", 300},
    {kColAck, "RPT_COLUMN_ACK_NAK", "ACK/NACK", 100},
    {kColError, "RPT_COLUMN_ERROR", "Error", 150},
};

// Takes the column number as the row index, so kColumns must keep the order of ReportColumn.
// kColEnd has no row and must not be passed.
const DefaultColumn &columnInfo(int column) { return kColumns[column]; }

} // namespace

// Finds the group by record type, then moves two failures to the error group: parity with an even
// value and an acknowledge of 0. Types of 30 and above, and types mapped to -1, have no colour.
// With scheme 0, group 6 gives kOldColours[2], which is 2, whatever colour the block holds.
int LabelColour(const _PLUGINCFG *cfg, uint32_t code)
{
    const uint32_t type = TypeOf(code), value = ValueOf(code);
    if (type >= 30)
        return -1;
    int group = kTypeGroup[type];
    if (type == kParity && (value % 2) == 0)
        group = kGroupError;
    if (type == kAcknowledge && value == 0)
        group = kGroupError;
    if (group < 0)
        return -1;
    // Settings from before the colour scheme: the fixed colours, every time.
    if (SchemeOf(cfg) == 0 && group >= 4 && group <= 13)
        return kOldColours[group - 4];
    return GroupColour(cfg, group);
}

int32_t SpmiLabel(_PLUGINCFG *cfg, uint64_t raw, char *text, int32_t size)
{
    const LabelCode lc = LabelCodeOf(cfg, raw);
    if (!lc.valid)
        return NoLabel(text, size);
    const uint32_t code = lc.code, type = TypeOf(code), value = ValueOf(code);
    // Here the flag selects the short names and does not remove them: "Sequence Start Condition"
    // becomes "SSC".
    const bool shortNames = cfg->dwFlags & kCfgValueOnly;
    // The test keeps a type of 30 or more from reading past the end of kNames.
    const char *name = type < 30 ? (shortNames ? kNames[type].shortName : kNames[type].longName) : "";
    char t[128] = {};
    char v[64] = {};
    switch (type) {
    case kArbitrationStart: case kSsc: case kNoResponse: case kParity: case kBusPark: case kError:
    case kUndefined: case kBusHandover: case 22:
        std::snprintf(t, sizeof t, "%s", name);
        break;
    case kConnectBit: case kArbitrationBit: case kSecondaryRequestBit:
        std::snprintf(t, sizeof t, "%s%u", name, value);
        break;
    case kCommand: {
        const SpmiCommand &c = CommandAt(CommandRow(value));
        std::snprintf(t, sizeof t, "%s", shortNames ? c.shortName : c.longName);
        break;
    }
    case kData: case kRegisterAddress:
        std::snprintf(t, sizeof t, "%02X", value);
        break;
    case kAcknowledge:
        std::snprintf(t, sizeof t, "%s", value ? "ACK" : "NACK");
        break;
    // Bit 4 tells that the low four bits hold a level: 0x13 reads "MPL3", while 0x03 shows only
    // the name of the arbitration. The report tests the same bit.
    case kMasterPriority: case kMasterSecondary:
        if (value & 0x10)
            std::snprintf(t, sizeof t, "MPL%u", value & 0xF);
        else
            std::snprintf(t, sizeof t, "%s", name);
        break;
    case kArbitrationSlave: case kSlaveAddress: case kSecondarySlave:
        std::snprintf(t, sizeof t, "%s%X", name, value);
        break;
    case kMasterId: case kTransferMasterId:
        FormatValueDefault(cfg->dwFlags, value & 0xF, cfg->dwRadix, 4, v, sizeof v);
        std::snprintf(t, sizeof t, "%s%s", name, v);
        break;
    case kIdle:
        std::snprintf(t, sizeof t, "IDLE");
        break;
    case kTransferLevel:
        std::snprintf(t, sizeof t, "MPL%u", value);
        break;
    case kConnectMasterId:
        FormatValueDefault(cfg->dwFlags, value & 0xF, cfg->dwRadix, 4, t, sizeof t);
        break;
    default:
        break;
    }
    // The style lives in the caller's block, so the branch without a colour writes 0 and does not
    // leave what the block held before.
    const int colour = LabelColour(cfg, code);
    if (colour >= 0)
        SetPaletteLabel(cfg, colour);
    else
        cfg->dwLabelStyle = 0;
    // Idle text still reaches the buffer, but the result is 0 where the other types pass on what
    // PutLabel returns.
    if (type == kIdle) {
        PutLabel(text, size, t);
        return 0;
    }
    return PutLabel(text, size, t);
}

// The first match is the only one: DefaultLayout lists a column once, and LayoutFromText moves
// entries without copying them.
int ColumnLayout::PositionOf(int column) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == column)
            return int(i);
    return -1;
}

const char *LayoutSection(bool split, bool detailed)
{
    if (detailed)
        return split ? "DetailedArbitration_SplitAddress" : "DetailedArbitration_SingleAddress";
    return split ? "SummaryArbitration_SplitAddress" : "SummaryArbitration_SingleAddress";
}

// Gives 8 columns, 9 with a split address, 10 with detailed arbitration and 11 with both. Titles
// and widths are filled from the finished column list, so the three vectors end up equally long.
ColumnLayout DefaultLayout(bool split, bool detailed)
{
    ColumnLayout l;
    if (detailed)
        l.columns = {kColCBit, kColABit, kColSrBit};
    else
        l.columns = {kColArbitration};
    for (int c : {kColCommand, kColAddress})
        l.columns.push_back(c);
    if (split) {
        l.columns.push_back(kColRegAddressHigh);
        l.columns.push_back(kColRegAddressLow);
    } else {
        l.columns.push_back(kColRegAddress);
    }
    for (int c : {kColByteCount, kColData, kColAck, kColError})
        l.columns.push_back(c);
    for (int c : l.columns) {
        l.titles.push_back(columnInfo(c).title);
        l.widths.push_back(columnInfo(c).width);
    }
    return l;
}

// Works in two passes: it collects the lines of the section for these modes, then applies them to
// a copy of the defaults, line p describing display position p. A line reads key,title,width or
// title,width or just a title; without a key the column at p stays where it is.
ColumnLayout LayoutFromText(bool split, bool detailed, const std::string &text)
{
    const ColumnLayout defaults = DefaultLayout(split, detailed);
    const std::string section = std::string("[") + LayoutSection(split, detailed) + "]";
    std::vector<std::string> lines;
    bool inSection = false, found = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at).substr(0, 255);
        at = end + 1;
        // The file is read in binary mode, so a carriage return is still at the end of the line
        // and would spoil the comparison with the section name.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\n'))
            line.pop_back();
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line[0] == '[') {
            // The next heading ends the section, so a later section of the same name has no
            // effect.
            if (inSection)
                break;
            inSection = line == section;
            found |= inSection;
            continue;
        }
        if (inSection)
            lines.push_back(line);
    }
    // Each line stands for a position, so the count has to fit exactly: the summary layout with a
    // single address needs 8 lines, and an end key counts as one of them.
    if (!found || lines.size() != defaults.columns.size())
        return defaults;
    ColumnLayout l = defaults;
    for (size_t p = 0; p < lines.size(); ++p) {
        std::vector<std::string> parts;
        size_t from = 0;
        for (;;) {
            const size_t comma = lines[p].find(',', from);
            parts.push_back(lines[p].substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        std::string title, width;
        if (parts.size() >= 3) {
            const std::string key = trimmed(parts[0]);
            int column = -1;
            for (int c : defaults.columns)
                if (key == columnInfo(c).key)
                    column = c;
            // The end key is accepted only for the summary layout with a single address. It moves
            // no column but records position p, where columnWidths cuts its list.
            const bool endKey = key == "RPT_COLUMN_END" && !split && !detailed;
            if (column < 0 && !endKey)
                return defaults; // a key the layout does not have: the file is not for this layout
            if (endKey) {
                l.endMarked = true;
                l.endAt = int(p);
            } else {
                // The named column moves here, its title and width with it.
                const int from_ = l.PositionOf(column);
                const int moved = l.columns[size_t(from_)];
                const std::string movedTitle = l.titles[size_t(from_)];
                const int32_t movedWidth = l.widths[size_t(from_)];
                l.columns.erase(l.columns.begin() + from_);
                l.titles.erase(l.titles.begin() + from_);
                l.widths.erase(l.widths.begin() + from_);
                l.columns.insert(l.columns.begin() + long(p), moved);
                l.titles.insert(l.titles.begin() + long(p), movedTitle);
                l.widths.insert(l.widths.begin() + long(p), movedWidth);
            }
            title = parts[1];
            width = parts[2];
        } else if (parts.size() == 2) {
            title = parts[0];
            width = parts[1];
        } else {
            title = parts[0];
        }
        // An empty title keeps the one already at this position, which after a key is the moved
        // column's own.
        title = trimmed(title).substr(0, 63);
        if (!title.empty())
            l.titles[p] = title;
        // strtol gives 0 for text without a leading number, so missing, non-numeric, negative and
        // too large widths all end at the default of the column now at p. "120px" counts as 120.
        const long w = width.empty() ? 0 : std::strtol(trimmed(width).c_str(), nullptr, 10);
        if (w >= 1 && w <= 100000)
            l.widths[p] = int32_t(w);
        else
            l.widths[p] = columnInfo(l.columns[p]).width;
    }
    return l;
}

// Reads the file afresh on each call, so an edited file takes effect at the next one. No folder
// from the host, or a file that does not open, means the defaults.
ColumnLayout LayoutFor(const _PLUGINCFG *cfg)
{
    const bool split = cfg->dwSettings[0] & kSplitAddress, detailed = cfg->dwSettings[0] & kDetailedArbitration;
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        return DefaultLayout(split, detailed);
    // Ends the path even if the call filled the buffer to its last byte.
    folder[260] = 0;
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    FILE *f = Utf8FOpen((path + kColumnFile).c_str(), "rb");
    if (!f)
        return DefaultLayout(split, detailed);
    std::string text;
    char buffer[4096];
    // Stops at the end of the file or once about 1 MiB is held, which bounds the memory; a longer
    // file is parsed as far as it was read.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < (1u << 20);)
        text.append(buffer, n);
    std::fclose(f);
    return LayoutFromText(split, detailed, text);
}

} // namespace spmi
