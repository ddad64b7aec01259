/*
 * Turns the numeric fields of a management frame into display text. Clause, operation and error
 * texts are direct look-ups, while device and register names come from the generated tables. A
 * register look-up narrows to the rows of its MMD, searches them, and only then falls back to the
 * ranges coded here. The returned flag tells a known name or range from the closing fallback,
 * since both can read "Reserved".
 */
#include "apps/mixscope/protocol/modules/mdio/MDIONames.h"

#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

const char *const kMdioClauseNames[2] = {"Clause 45", "Clause 22"};
// Indexed by ST, then OP: OP 2 is "Read Inc." under Clause 45 but "Read" under Clause 22.
const char *const kMdioOpNames[2][4] = {{"Address", "Write", "Read Inc.", "Read"},
                                        {"Unknown", "Write", "Read", "Unknown"}};

QString mdioReserved() { return QStringLiteral("Reserved"); }

// Each MMD's rows, found once: the groups are in ascending register order, so a look-up is a
// binary search within its group.
struct MdioGroup
{
    const jx::pa::MdioRegisterName *begin = nullptr;
    const jx::pa::MdioRegisterName *end = nullptr;
};

const MdioGroup &mdioGroup(uint32_t device)
{
    // Built on the first call and then kept. Rows with a negative register end a run and are
    // stepped over singly. Slot 0 is never filled, so device 0 and devices above 5 get an empty
    // range.
    static const auto groups = [] {
        std::array<MdioGroup, 6> g{};
        const auto *first = std::begin(jx::pa::MdioRegisterNames);
        const auto *last = std::end(jx::pa::MdioRegisterNames);
        for (const auto *row = first; row != last;) {
            const auto *stop = row;
            while (stop != last && stop->reg >= 0 && stop->mmd == row->mmd)
                ++stop;
            if (row->reg >= 0 && row->mmd >= 1 && row->mmd <= 5)
                g[size_t(row->mmd)] = {row, stop};
            row = stop == row ? row + 1 : stop;
        }
        return g;
    }();
    return groups[device < 6 ? device : 0];
}

} // namespace

QString MdioClauseName(uint32_t st) { return st < 2 ? QString::fromLatin1(kMdioClauseNames[st]) : QString(); }

QString MdioOpName(uint32_t st, uint32_t op)
{
    if (st >= 2 || op >= 4)
        return QStringLiteral("Unknown");
    return QString::fromLatin1(kMdioOpNames[st][op]);
}

QString MdioErrorName(uint32_t code) { return jx::pa::TableText(jx::pa::MdioErrorTexts, int64_t(code)); }

MdioName MdioDeviceName(uint32_t device)
{
    for (const jx::pa::MdioDeviceName &row : jx::pa::MdioDeviceNames) {
        // The early exit needs the device table in ascending address order.
        if (row.address > device)
            break;
        if (row.address == device)
            return {QString::fromLatin1(row.name), true};
    }
    return {mdioReserved(), false};
}

MdioName MdioRegisterName(uint32_t device, uint32_t reg)
{
    if (device > 5)
        return {mdioReserved(), false};
    const MdioGroup &group = mdioGroup(device);
    const auto *row = std::lower_bound(group.begin, group.end, reg,
                                       [](const jx::pa::MdioRegisterName &r, uint32_t key) { return uint32_t(r.reg) < key; });
    if (row != group.end && uint32_t(row->reg) == reg)
        return {QString::fromLatin1(row->name), true};
    const QString vendor = QStringLiteral("Vendor specific");
    const bool vendorRange = reg > 0x8000 && reg < 0xFFFF;
    switch (device) {
    case 1:
    case 2:
        if (vendorRange)
            return {vendor, true};
        break;
    case 3:
        // The limits are exclusive and a match counts as found: register 100 of device 3 lies
        // between 83 and 199, so it is "Reserved" with true, while an unlisted 200 reaches the
        // fallback with false.
        if ((reg > 83 && reg < 199) || (reg > 220 && reg < 399) || (reg > 420 && reg < 1799) ||
            (reg > 1809 && reg < 0x7FFF))
            return {mdioReserved(), true};
        if (vendorRange)
            return {vendor, true};
        break;
    case 4:
    case 5:
        if ((reg > 26 && reg < 1799) || (reg > 1809 && reg < 0x7FFF))
            return {mdioReserved(), true};
        if (vendorRange)
            return {vendor, true};
        break;
    default:
        break;
    }
    return {mdioReserved(), false};
}
