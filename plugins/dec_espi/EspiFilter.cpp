/*
 * Decides whether a transaction fits an address filter record, and moves such records between
 * memory and their files. RecordMatches first asks ItemStandsFor whether the opcode or cycle type
 * is the record's, and only then compares addresses. A record keeps its item and its comparison as
 * plain indexes, which ties the order of both tables here to the file format. FilterFilePath
 * builds the path that the load and save functions take. Loading checks sizes but not field
 * values, so the text lookups and the matching turn away indexes out of range themselves.
 */
#include "plugins/dec_espi/EspiFilter.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/Utf8FileStream.h"
#include "plugins/framework/report/SaveWholeFile.h"

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginExports.h"


#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace Espi {

namespace {

// A row with opcodeFirst at 0 or above is matched by opcode alone; its cycleType and groups are
// then never read.
struct ItemRow {
    const char *text;
    int opcodeFirst, opcodeLast; // -1: a cycle-type item
    int cycleType;
    uint32_t groups;
};

constexpr uint32_t P = kGroupPeripheral, F = kGroupFlash, O = kGroupOob;

// A row's position is the item number stored in filter files, so moving a row changes what
// existing files select. Cycle type 0x00 appears as both Flash Read and Memory Read 32; only the
// groups tell them apart.
const ItemRow kItems[kFilterItems] = {
    {"PUT_PC", 0x00, 0x00, -1, 0},          {"GET_PC", 0x01, 0x01, -1, 0},
    {"PUT_NP", 0x02, 0x02, -1, 0},          {"GET_NP", 0x03, 0x03, -1, 0},
    {"PUT_IOWR_SHORT", 0x44, 0x47, -1, 0},  {"PUT_IORD_SHORT", 0x40, 0x43, -1, 0},
    {"PUT_MEMWR_SHORT", 0x4C, 0x4F, -1, 0}, {"PUT_MEMRD_SHORT", 0x48, 0x4B, -1, 0},
    {"PUT_VWIRE", 0x04, 0x04, -1, 0},       {"GET_VWIRE", 0x05, 0x05, -1, 0},
    {"PUT_OOB", 0x06, 0x06, -1, 0},         {"GET_OOB", 0x07, 0x07, -1, 0},
    {"PUT_FLASH", 0x08, 0x08, -1, 0},       {"GET_FLASH", 0x09, 0x09, -1, 0},
    {"GET_STATUS", 0x25, 0x25, -1, 0},      {"SET_CONFIGURE", 0x22, 0x22, -1, 0},
    {"GET_CONFIGURE", 0x21, 0x21, -1, 0},   {"OOB MSG", -1, -1, 0x21, O},
    {"Flash Read", -1, -1, 0x00, F},        {"Flash Write", -1, -1, 0x01, F},
    {"Flash Erase", -1, -1, 0x02, F},       {"Memory Read 32", -1, -1, 0x00, P},
    {"Memory Read 64", -1, -1, 0x02, P},    {"Memory Write 32", -1, -1, 0x01, P},
    {"Memory Write 64", -1, -1, 0x03, P},   {"Message", -1, -1, 0x10, P},
    {"Message + Data", -1, -1, 0x11, P},    {"SC Without Data", -1, -1, 0x06, P | F},
    {"SC With Data(MC)", -1, -1, 0x09, P},  {"SC With Data(FC)", -1, -1, 0x0B, P},
    {"SC With Data(LC)", -1, -1, 0x0D, P},  {"SC With Data(OC)", -1, -1, 0x0F, P},
    {"UC Without Data(LC)", -1, -1, 0x0C, P | F}, {"UC Without Data(OC)", -1, -1, 0x0E, P | F},
};

const char *const kCompares[kCompareCount] = {"=", "!=", ">", "<", "In Range", "Not In Range"};

bool makeFolder(const std::string &path)
{
    // errno is looked at only after mkdir has failed; a folder that already exists counts as made.
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

} // namespace

const char *FilterItemText(int item) { return item >= 0 && item < kFilterItems ? kItems[item].text : ""; }
const char *CompareText(int compare) { return compare >= 0 && compare < kCompareCount ? kCompares[compare] : ""; }

bool ItemStandsFor(int item, const FilterView &v)
{
    if (item < 0 || item >= kFilterItems)
        return false;
    const ItemRow &row = kItems[item];
    if (row.opcodeFirst >= 0)
        return v.op && v.op->opcode >= row.opcodeFirst && v.op->opcode <= row.opcodeLast;
    // Every group of the cycle type must be among the row's: a type in P passes a P | F row, while
    // one in both P and F fails a row with F alone.
    return v.cycle && v.cycle->cycleType == row.cycleType && (v.cycle->groups & row.groups) == v.cycle->groups;
}

bool RecordMatches(const EspiFilterItem &record, const FilterView &v)
{
    if (!ItemStandsFor(record.item, v))
        return false;
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for full width. With 32
    // address bits the mask is FFFFFFFFh, so higher bits in a record's addresses are ignored.
    const uint64_t m = v.addressBits >= 64 ? ~uint64_t(0) : (uint64_t(1) << v.addressBits) - 1;
    const uint64_t a = v.address & m, x = record.first & m, y = record.second & m;
    switch (record.compare) {
    case kEqual: return a == x;
    case kNotEqual: return a != x;
    case kAbove: return a > x;
    case kBelow: return a < x;
    // Both range tests leave out the ends: with 10h and 20h, 11h to 1Fh is in range, 0Fh and 21h
    // are not in range, and 10h itself matches neither comparison.
    case kInRange: return x < a && a < y;
    case kNotInRange: return a < x || a > y;
    default: return false;
    }
}

std::vector<EspiFilterItem> ParseFilterRecords(const uint8_t *bytes, size_t size)
{
    std::vector<EspiFilterItem> out;
    // A size of 50 gives records at 0 and 24; a third would need 72 bytes, so the last two bytes
    // are ignored.
    for (size_t at = 0; at + sizeof(EspiFilterItem) <= size && out.size() < kMaxFilterRecords;
         at += sizeof(EspiFilterItem)) {
        EspiFilterItem item;
        std::memcpy(&item, bytes + at, sizeof item);
        out.push_back(item);
    }
    return out;
}

bool FilterFilePath(int number, bool makeFolders, std::string *path)
{
    char folder[261] = {};
    if (number < 0 || number >= kMaxFilterRecords || !GetMsgInfo(kMsgDataFolder, folder) || !folder[0])
        return false;
    std::string base = folder;
    if (base.back() != '/')
        base += '/';
    const std::string la = base + "LA", espi = la + "/eSPI";
    std::string file = espi + "/eSPI_Filter" + std::to_string(number) + ".bin";
    // Checked before any folder is made, so a path that is too long leaves nothing behind on disk.
    if (file.size() >= 260)
        return false;
    // mkdir creates a single level, so the outer folder has to come first.
    if (makeFolders && !(makeFolder(la) && makeFolder(espi)))
        return false;
    *path = file;
    return true;
}

bool LoadFilterFile(const std::string &path, std::vector<EspiFilterItem> *records)
{
    FILE *f = Utf8FOpen(path.c_str(), "rb");
    if (!f)
        return false;
    // Room for ten records of 24 bytes; whatever a longer file holds after byte 240 is not read.
    uint8_t bytes[kMaxFilterRecords * sizeof(EspiFilterItem)];
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    *records = ParseFilterRecords(bytes, n);
    return true;
}

bool SaveFilterFile(const std::string &path, const std::vector<EspiFilterItem> &records)
{
    QByteArray bytes;
    // The packed struct is the file layout, so records go out as raw bytes. An empty list writes
    // an empty file, which loads back as no records.
    for (size_t i = 0; i < records.size() && i < kMaxFilterRecords; ++i)
        bytes.append(reinterpret_cast<const char *>(&records[i]), int(sizeof(EspiFilterItem)));
    return SaveWholeFile(QString::fromStdString(path), bytes);
}

// Each digit shifts the value by four bits: "1Fh" gives 1, then 1 * 16 + 15 = 31, and the "h" ends
// the loop. On failure *value keeps what it had.
bool ParseHexEntry(const std::string &text, uint64_t *value)
{
    uint64_t v = 0;
    size_t digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if ((c == 'h' || c == 'H') && i + 1 == text.size() && digits > 0)
            break;
        // Leading zeros count towards the 16 digits, which fill 64 bits exactly, so the shift
        // below cannot push out a significant bit.
        if (d < 0 || ++digits > 16)
            return false;
        v = v << 4 | uint64_t(d);
    }
    if (digits == 0)
        return false;
    *value = v;
    return true;
}

} // namespace Espi
