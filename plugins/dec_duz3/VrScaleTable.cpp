/*
 * Reads, checks and writes the scale table file. LoadScaleTable drives a read: it puts the
 * defaults in every slot, picks the binary or the line-based parser by settings version, and
 * restores the defaults if the read fails. The parsers write into the caller's table as they go,
 * so a direct caller has to fill the table first and must not use it after a false result. Saving
 * goes through ScaleFileBytes, which emits the binary form with six elements. Failures travel as
 * false plus a code that VrTableErrorText turns into text.
 */
#include "plugins/dec_duz3/VrScaleTable.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/SaveWholeFile.h"

#include <QByteArray>
#include <QString>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

// Words and whole entries are copied between memory and file with no byte swapping, which gives
// the right values only on a little-endian host.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the file is little-endian, as the host is");

namespace {

const VrScaleName kTypeRows[] = {{"Type 1", "Type 1", 0}, {"Type 2", "Type 2", 1}};
const VrScaleName kIoutRows[] = {{"Custom Scale", "Custom Scale", 0}, {"Scale 1", "32A", 1}, {"Scale 2", "64A", 2},
                                 {"Scale 3", "128A", 3},  {"Scale 4", "256A", 4},  {"Scale 5", "512A", 5},
                                 {"Scale 6", "1024A", 6}, {"Scale 7", "2048A", 7}};
const VrScaleName kIinRows[] = {{"Custom Scale", "Custom Scale", 0}, {"Scale 1", "4A", 1}, {"Scale 2", "8A", 2},
                                {"Scale 3", "16A", 3},  {"Scale 4", "32A", 4},  {"Scale 5", "64A", 5},
                                {"Scale 6", "128A", 6}, {"Scale 7", "256A", 7}};
// The codes skip 1, so a row's position is not its code: 64V is row 2 but code 3. Rows have to be
// looked up by code.
const VrScaleName kVinRows[] = {{"Custom Scale", "Custom Scale", 0}, {"Scale 2", "32V", 2}, {"Scale 3", "64V", 3}};
const VrScaleName kPwrRows[] = {{"", "Custom Scale", 0}, {"", "32W", 1},  {"", "64W", 2},   {"", "128W", 3},
                                {"", "256W", 4},         {"", "512W", 5}, {"", "1024W", 6}, {"", "2048W", 7}};

// Indexed directly by the VrTableError value, so the order and the count of 24 must follow that
// enum.
const char *const kErrorTexts[24] = {
    "Incompitable with VR Table Configure File Header",
    "Incompitable with VR Table Configure File End",
    "Can Not Find The VR Table Configure File",
    "Can Not Open The VR Table Configure File",
    "Can Not Create File",
    "Can Not Remove The Old Configure File",
    "Incompitable with Address Amount Flag",
    "Illegal Address Amount",
    "Illegal Type",
    "Illegal Output Current Default Scale",
    "Illegal Input Current Default Scale",
    "Illegal Input Voltage Default Scale",
    "Illegal System Power Defalut Scale",
    "Incompitable with VR Table element flag",
    "Invalid order of rebuilding VR Table",
    "Incompatible with the latest Output Current Scale Index format.",
    "Incompatible with the latest Input Current Scale Index format.",
    "Incompatible with the latest Input Voltage Scale Index format.",
    "Incompatible with the latest Output Current Custom Value format.",
    "Incompatible with the latest Input Current Custom Value format.",
    "Incompatible with the latest Input Voltage Custom Valut format.",
    "Incompatible with the latest line amount format.",
    "Incompatible with the Version Flag",
    "Incompatible Version Number.",
};

// Scales and custom values agree: output scale 1 is 32A beside 32.0, input scale 1 is 4A beside
// 4.0, voltage scale 2 is 32V beside 32.0, and power scale 1 is 32W beside 32.0.
const VrScaleEntry kDefaultEntry = {0, 1, 1, 2, 1, 0, 32.0, 4.0, 0.0, 32.0, 32.0};

bool fail(int32_t *code, int32_t value)
{
    if (code)
        *code = value;
    return false;
}

// A little-endian word at `at`, or false when the bytes end first.
bool wordAt(const uint8_t *bytes, size_t size, size_t at, uint32_t *word)
{
    // Testing at > size first keeps the unsigned subtraction from wrapping. With size 14 and at
    // 12, two bytes remain and the read is refused.
    if (at > size || size - at < 4)
        return false;
    std::memcpy(word, bytes + at, 4);
    return true;
}

// The whole line as a decimal number, leading white space allowed; an empty line is 0.0.
bool lineNumber(const std::string &line, double *value)
{
    if (line.empty()) {
        *value = 0.0;
        return true;
    }
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\v' || line[i] == '\f' ||
                               line[i] == '\r' || line[i] == '\n'))
        ++i;
    // from_chars takes no leading plus sign, so one is stepped over here; a second plus or a space
    // after it is refused below.
    if (i < line.size() && line[i] == '+')
        ++i;
    const char *begin = line.data() + i;
    const char *end = line.data() + line.size();
    if (begin == end || *begin == '+' || *begin == ' ')
        return false;
    double v = 0.0;
    const auto r = std::from_chars(begin, end, v, std::chars_format::general);
    // The number has to reach the end of the line: "32A" or a trailing carriage return fails.
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    *value = v;
    return true;
}

bool readFile(const std::string &path, std::vector<uint8_t> *bytes)
{
    if (path.empty())
        return false;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // The forms need at most 424 bytes and 36 lines; a larger file is read only so far as the
    // readers can still use it.
    constexpr size_t kLimit = size_t(16) << 20;
    uint8_t chunk[65536];
    size_t n;
    // Full chunks bring the vector to 16 MiB at most; the chunk read after that is dropped, and
    // the result still counts as a success.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes->size() < kLimit)
        bytes->insert(bytes->end(), chunk, chunk + n);
    // The error state has to be taken before fclose ends the stream.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

} // namespace

const VrScaleNameTable VrTypeNames = {kTypeRows, 2};
const VrScaleNameTable IoutScaleNames = {kIoutRows, 8};
const VrScaleNameTable IinScaleNames = {kIinRows, 8};
const VrScaleNameTable VinScaleNames = {kVinRows, 3};
const VrScaleNameTable PwrScaleNames = {kPwrRows, 8};

const char *VrTableErrorText(int32_t code)
{
    return code >= 0 && code < 24 ? kErrorTexts[code] : "";
}

void ResetScaleTable(VrScaleTable *table)
{
    for (VrScaleEntry &e : table->slot)
        e = kDefaultEntry;
}

std::string ScaleFilePath()
{
    char folder[260] = {};
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    folder[sizeof folder - 1] = 0;
    char path[1024];
    // Nothing is put between the two parts, so the folder text must bring its own trailing
    // separator.
    std::snprintf(path, sizeof path, "%s%s", folder, kVrScaleFileName);
    return path;
}

int ScaleNameIndex(const std::string &text)
{
    static const char *const names[8] = {"CUSTOM",  "Scale 1", "Scale 2", "Scale 3",
                                         "Scale 4", "Scale 5", "Scale 6", "Scale 7"};
    for (int i = 0; i < 8; ++i)
        if (text == names[i])
            return i;
    return -1;
}

int VinScaleNameIndex(const std::string &text)
{
    // CUSTOM fills the first two places so that "Scale 2" and "Scale 3" return 2 and 3, their
    // codes in kVinRows; 1 is never returned.
    static const char *const names[4] = {"CUSTOM", "CUSTOM", "Scale 2", "Scale 3"};
    for (int i = 0; i < 4; ++i)
        if (text == names[i])
            return i;
    return -1;
}

bool ParseScaleFile(const uint8_t *bytes, size_t size, int settingsVersion, VrScaleTable *table, int32_t *code)
{
    uint32_t w = 0;
    if (!wordAt(bytes, size, 0, &w) || (w >> 28) != 0xA)
        return fail(code, kVrVersionFlag);
    if ((w & 0x0FFFFFFFu) != 2)
        return fail(code, kVrVersion);
    if (!wordAt(bytes, size, 4, &w) || w != 0x80000000u)
        return fail(code, kVrHeader);
    if (!wordAt(bytes, size, 8, &w) || (w & 0x20000000u) == 0)
        return fail(code, kVrAmountFlag);
    const uint32_t amount = w & ~0x20000000u;
    // The table has six slots: an amount the slots cannot hold is refused like one above 63.
    if (amount > 6)
        return fail(code, kVrAmount);
    size_t at = 12;
    for (uint32_t i = 1; i <= amount; ++i) {
        if (!wordAt(bytes, size, at, &w) || (w & 0x10000000u) == 0)
            return fail(code, kVrElementFlag);
        // Elements must be numbered from 1 without a gap: the third tag is 0x10000003.
        if ((w & ~0x10000000u) != i)
            return fail(code, kVrElementOrder);
        at += 4;
        // The subtraction cannot wrap, as wordAt has just found four bytes here. A cut inside the
        // last element is reported as a missing end, inside an earlier one as a missing element
        // flag.
        if (size - at < sizeof(VrScaleEntry))
            return fail(code, i < amount ? kVrElementFlag : kVrEnd);
        std::memcpy(&table->slot[i], bytes + at, sizeof(VrScaleEntry));
        table->slot[i].reserved = 0; // not looked at: kept as it is written
        at += sizeof(VrScaleEntry);
    }
    if (!wordAt(bytes, size, at, &w) || w != 0x40000000u)
        return fail(code, kVrEnd);
    // All six slots are checked even when the amount is smaller, so slots the file leaves out must
    // already hold valid values, as the defaults do.
    for (int s = 1; s <= 6; ++s) {
        const VrScaleEntry &e = table->slot[s];
        if (e.vrType != 0 && e.vrType != 1)
            return fail(code, kVrType);
        if (e.ioutScale < 0 || e.ioutScale > 7)
            return fail(code, kVrIoutScale);
        if (e.iinScale < 0 || e.iinScale > 7)
            return fail(code, kVrIinScale);
        if (e.vinScale < 0 || e.vinScale > 7)
            return fail(code, kVrVinScale);
        if (settingsVersion == 2 && (e.pwrScale < 0 || e.pwrScale > 7))
            return fail(code, kVrPwrScale);
    }
    return true;
}

bool ParseLegacyScaleFile(const uint8_t *bytes, size_t size, VrScaleTable *table, int32_t *code)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] == '\n') {
            lines.emplace_back(reinterpret_cast<const char *>(bytes) + start, i - start);
            start = i + 1;
        }
    // A last line without a newline still counts, while a final newline adds no empty line.
    if (start < size)
        lines.emplace_back(reinterpret_cast<const char *>(bytes) + start, size - start);
    // Six line groups fill the six slots; more cannot be placed.
    if (lines.size() > 36)
        return fail(code, kVrLegacyLines);
    for (size_t n = 0; n < lines.size(); ++n) {
        VrScaleEntry &e = table->slot[1 + n / 6];
        const std::string &line = lines[n];
        switch (n % 6) {
        case 0:
            if (!lineNumber(line, &e.ioutCustom))
                return fail(code, kVrLegacyIoutCustom);
            break;
        case 1:
            if (!lineNumber(line, &e.iinCustom))
                return fail(code, kVrLegacyIinCustom);
            break;
        // The third line of a group counts towards the six, but its content is ignored.
        case 2:
            break;
        case 3:
        case 4:
        case 5: {
            // An empty name line keeps the scale already in the slot, whereas an empty number line
            // stores 0.0.
            if (line.empty())
                break;
            const int index = n % 6 == 5 ? VinScaleNameIndex(line) : ScaleNameIndex(line);
            if (index < 0)
                return fail(code, n % 6 == 3 ? kVrLegacyIout : n % 6 == 4 ? kVrLegacyIin : kVrLegacyVin);
            (n % 6 == 3 ? e.ioutScale : n % 6 == 4 ? e.iinScale : e.vinScale) = index;
            break;
        }
        }
    }
    // Checked last, so a bad line in an incomplete group is reported with its own code first. An
    // empty file passes and leaves the table as it was.
    if (lines.size() % 6 != 0)
        return fail(code, kVrLegacyLines);
    return true;
}

bool ReadScaleFile(int settingsVersion, VrScaleTable *table, int32_t *code)
{
    std::vector<uint8_t> bytes;
    if (!readFile(ScaleFilePath(), &bytes))
        return fail(code, kVrCannotOpen);
    return ParseScaleFile(bytes.data(), bytes.size(), settingsVersion, table, code);
}

bool ReadLegacyScaleFile(VrScaleTable *table, int32_t *code)
{
    std::vector<uint8_t> bytes;
    if (!readFile(ScaleFilePath(), &bytes))
        return fail(code, kVrCannotOpen);
    return ParseLegacyScaleFile(bytes.data(), bytes.size(), table, code);
}

bool LoadScaleTable(int settingsVersion, VrScaleTable *table, int32_t *code)
{
    ResetScaleTable(table);
    const bool ok = (settingsVersion == 1 || settingsVersion == 2) ? ReadScaleFile(settingsVersion, table, code)
                                                                     : ReadLegacyScaleFile(table, code);
    if (!ok)
        ResetScaleTable(table);
    return ok;
}

std::string ScaleFileBytes(const VrScaleTable &table)
{
    // Three leading words, six elements of 4 + 64 bytes and the end word: 12 + 408 + 4 = 424
    // bytes.
    std::string out;
    auto word = [&](uint32_t w) { out.append(reinterpret_cast<const char *>(&w), 4); };
    word(0xA0000002u);
    word(0x80000000u);
    word(0x20000006u);
    for (uint32_t i = 1; i <= 6; ++i) {
        word(0x10000000u + i);
        VrScaleEntry e = table.slot[i];
        e.reserved = 0;
        out.append(reinterpret_cast<const char *>(&e), sizeof e);
    }
    word(0x40000000u);
    return out;
}

bool SaveScaleTable(const VrScaleTable &table, int32_t *code)
{
    return SaveScaleTableAt(ScaleFilePath(), table, code);
}

bool SaveScaleTableAt(const std::string &path, const VrScaleTable &table, int32_t *code)
{
    if (path.empty())
        return fail(code, kVrCannotCreate);
    const std::string bytes = ScaleFileBytes(table);
    if (!SaveWholeFile(QString::fromLocal8Bit(path.data(), int(path.size())), QByteArray(bytes.data(), int(bytes.size()))))
        return fail(code, kVrCannotCreate);
    return true;
}
