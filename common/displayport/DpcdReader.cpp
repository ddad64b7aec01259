#include "common/displayport/DpcdReader.h"

#include <cstdio>
#include <cstring>

namespace jx::dpcd {

const DpcdAddressEntry *FindAddress(const DpcdCatalogueData &catalogue, uint32_t address)
{
    for (uint32_t i = 0; i < catalogue.entryCount; ++i)
        if (catalogue.entries[i].address == address)
            return &catalogue.entries[i];
    return nullptr;
}

bool DpcdApplies(uint32_t dpVersions, uint32_t edpVersions, uint32_t codings, const DpcdSelection &selection)
{
    const bool versions = (selection.edpMode && edpVersions != 0) ? (edpVersions & selection.edpBit) != 0
                                                                  : (dpVersions & selection.dpBit) != 0;
    return versions && (codings & selection.codingBit) != 0;
}

const DpcdRegisterEntry &RegisterName(const DpcdAddressEntry &entry, const DpcdSelection &selection)
{
    const DpcdRegisterEntry *name = &entry.entries[0];
    for (uint32_t i = 1; i < entry.entryCount; ++i) {
        const DpcdRegisterEntry &v = entry.entries[i];
        if (selection.edpMode && selection.edpNamesOnly && v.edpVersions == 0)
            continue;
        if (DpcdApplies(v.dpVersions, v.edpVersions, v.codings, selection))
            name = &v;
    }
    return *name;
}

std::vector<const DpcdFieldDesc *> Fields(const DpcdAddressEntry &entry, const DpcdSelection &selection)
{
    std::vector<const DpcdFieldDesc *> out;
    for (int i = 0; i < kDpcdFieldListBound; ++i) {
        const DpcdFieldDesc &f = entry.fields[i];
        if (DpcdIsEndRecord(f))
            break;
        if (DpcdApplies(f.dpVersions, f.edpVersions, f.codings, selection))
            out.push_back(&f);
    }
    return out;
}

namespace {

int HighBit(const DpcdFieldDesc &f)
{
    return f.highBit + 8 * (f.lastByte - f.firstByte);
}

} // namespace

int64_t FieldValue(const DpcdFieldDesc &field, uint64_t registerValue)
{
    const int high = HighBit(field);
    const int low = field.lowBit;
    if (high < 0 || low < 0 || low > high)
        return -1;
    if (high >= 31 && low == 0)
        return int64_t(registerValue & 0xFFFFFFFFu);
    const int width = high - low + 1;
    return int64_t((registerValue >> low) & ((uint64_t(1) << width) - 1));
}

uint32_t TableRowCount(const DpcdCatalogueData &catalogue, DpcdValueTable table)
{
    for (uint32_t i = 0; i < catalogue.tableCount; ++i)
        if (catalogue.tables[i].first == table)
            return catalogue.tables[i].rows;
    return 0;
}

const DescTextRow *FieldText(const DpcdCatalogueData &catalogue, const DpcdFieldDesc &field, int64_t value)
{
    if ((field.displayFlags & FlagText) == 0 || value < 0)
        return nullptr;
    if (uint64_t(value) >= TableRowCount(catalogue, field.table))
        return nullptr;
    return field.table + value;
}

std::string RegisterLine(uint32_t address, const DpcdRegisterEntry &name)
{
    char line[160];
    std::snprintf(line, sizeof line, "%05Xh %.*s", unsigned(address), int(sizeof name.name), name.name);
    return line;
}

DpcdFieldLine RenderField(const DpcdCatalogueData &catalogue, const DpcdFieldDesc &field, uint64_t registerValue,
                          const std::string &computed)
{
    DpcdFieldLine out;
    char buffer[64];
    const int high = HighBit(field);
    const int low = field.lowBit;
    out.label = high == low ? "   [" + std::to_string(high) + "]" : "   [" + std::to_string(high) + ":" + std::to_string(low) + "]";
    out.label += field.name;

    const int64_t value = FieldValue(field, registerValue);
    if ((field.displayFlags & FlagDecimal) == FlagDecimal)
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    else if (high - low + 1 > 4)
        std::snprintf(buffer, sizeof buffer, "%02llXh", static_cast<unsigned long long>(value));
    else
        std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(value));
    out.number = buffer;
    out.text = out.label + out.number;
    if ((field.displayFlags & FlagComputed) != 0 && !computed.empty())
        out.text += " (" + computed + ")";

    if ((field.displayFlags & FlagText) != 0) {
        const DescTextRow *row = FieldText(catalogue, field, value);
        // A value at or beyond the table's rows has no row of its own.
        out.second = row != nullptr ? std::string(row->text, strnlen(row->text, sizeof row->text)) : "RESERVED";
    } else if ((field.displayFlags & FlagChar) != 0) {
        const char c = char(value & 0xFF);
        out.second = (c >= 0x20 && c < 0x7F) ? std::string(1, c) : std::string(".");
    }
    return out;
}

} // namespace jx::dpcd
