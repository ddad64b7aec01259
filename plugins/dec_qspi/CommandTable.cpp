#include "plugins/dec_qspi/CommandTable.h"

#include "plugins/dec_qspi/SideFiles.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace qspi {

namespace {

// strtol of a token, its magnitude held in an int.
long number(const std::string &token, int base)
{
    long v = std::strtol(token.c_str(), nullptr, base);
    if (v > INT_MAX)
        v = INT_MAX;
    if (v < -INT_MAX)
        v = -INT_MAX;
    return v;
}

int magnitude(long v) { return int(v < 0 ? -v : v); }

// Cuts the key cell off and returns the comma-ended tokens (the last piece without a comma is
// not a token); what is left stays in rest.
std::vector<std::string> tokens(std::string &rest)
{
    std::vector<std::string> out;
    size_t comma = rest.find(',');
    if (comma == std::string::npos) {
        rest.clear();
        return out;
    }
    rest.erase(0, comma + 1);
    while ((comma = rest.find(',')) != std::string::npos) {
        if (out.size() < size_t(kFields))
            out.push_back(rest.substr(0, comma));
        rest.erase(0, comma + 1);
    }
    return out;
}

} // namespace

void CommandTable::Reset()
{
    for (int k = 0; k < kFields; ++k) {
        columnNames[k].clear();
        columnColours[k] = 0;
    }
    columnCount = 0;
    rowCount = -1;
    for (auto &row : rows)
        for (CommandField &f : row)
            f = CommandField();
}

int CommandTable::Colour(int k) const
{
    if (k < 0 || k >= kFields)
        return 0;
    const int c = columnColours[k];
    return c >= 0 && c <= 15 ? c : 0;
}

void CommandTable::Parse(const std::string &text)
{
    Reset();
    static const char *const kKeys[] = {"[Table]", "[Color]", "[Name]", "[Value]", "[Cycle]",
                                        "[Byte Size]", "[Width]", "[SDR/DDR]", "[MSB/LSB]", "[SignificantBit]"};
    int names = 0; // "[Name]" lines seen: the current row is names - 1
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string rest = text.substr(at, end - at);
        at = end + 1;
        if (!rest.empty() && rest.back() == '\r')
            rest.pop_back();
        if (rest.find("//") != std::string::npos)
            continue;
        for (int key = 0; key < 10; ++key) {
            if (rest.find(kKeys[key]) == std::string::npos)
                continue;
            const std::vector<std::string> list = tokens(rest);
            if (key == 2)
                ++names;
            const int row = names - 1;
            const bool rowValid = row >= 0 && row < kRows;
            for (size_t k = 0; k < list.size(); ++k) {
                const std::string &t = list[k];
                if (key == 0) {
                    columnNames[k] = t;
                    if (!t.empty() && columnCount < kFields)
                        ++columnCount;
                    continue;
                }
                if (key == 1) {
                    columnColours[k] = int(number(t, 10));
                    continue;
                }
                if (!rowValid)
                    continue;
                CommandField &f = rows[row][k];
                switch (key) {
                case 2: f.name = t; break;
                case 3: f.value = int(number(t, 16)); break;
                case 4:
                    if (t == "x") {
                        f.byteSize = kAbsent;
                        f.sign = -1;
                    } else {
                        const long v = number(t, 10);
                        f.cycles = magnitude(v);
                        if (v < 0)
                            f.sign = -1;
                    }
                    break;
                case 5:
                    if (t == "x") {
                        f.byteSize = kAbsent;
                        f.sign = -1;
                    } else if (t == "End") {
                        f.byteSize = 0;
                        f.untilEnd = true;
                    } else {
                        const long v = number(t, 10);
                        f.byteSize = magnitude(v);
                        if (v < 0)
                            f.sign = -1;
                    }
                    break;
                case 6: f.width = int(number(t, 10)); break;
                case 7: f.ddr = t == "DDR"; break;
                case 8: f.lsbFirst = t == "LSB"; break;
                case 9: f.significantLsb = t == "LSB"; break;
                default: break;
                }
            }
        }
    }
    rowCount = names < kRows ? names : kRows;
    // A byte size cannot become a transfer count without lines to carry it (or on more lines
    // than the bus has): such a field reads as absent.
    for (int r = 0; r < rowCount; ++r)
        for (CommandField &f : rows[r])
            if (f.byteSize >= 1 && f.byteSize != kAbsent && (f.width < 1 || f.width > 8))
                f.byteSize = kAbsent;
}

std::string UserFormatPath() { return DataFolder() + "QSPI_Params.csv"; }

bool LoadUserFormat(CommandTable &table)
{
    std::string text;
    if (!ReadSideFile(UserFormatPath(), &text))
        return false;
    table.Parse(text);
    return true;
}

const char *DefaultUserFormatText()
{
    return "[Type],0,\n"
           "[Table],Command,Address,Dummy,Data,\n"
           "[Color],1,2,3,4,\n"
           "\n"
           "\n"
           "[Name],Read,\n"
           "[Cycle],0,0,8,0,\n"
           "[Byte Size],1,3,0,End,\n"
           "[Width],1,1,1,2,\n"
           "[SDR/DDR],SDR,SDR,SDR,SDR,";
}

void WriteDefaultUserFormat() { WriteSideFileIfMissing(UserFormatPath(), DefaultUserFormatText()); }

} // namespace qspi
