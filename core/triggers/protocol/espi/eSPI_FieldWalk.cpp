/*
 * Turns the table rows for eSPI op-codes and responses into display texts and into lists of
 * on-screen pieces. FieldListOf finds a row's field list, WalkFields unrolls it with its repeating
 * data, and PiecesOf cuts the result at byte borders. Nothing here keeps state between calls.
 */
#include "core/triggers/protocol/espi/eSPI_FieldTables.h"

#include <algorithm>

namespace jx::triggers::espi {

namespace {
constexpr int kSideDataBudget = 64;

QString HexSuffix(uint8_t value)
{
    return QString::asprintf(" (%02Xh)", unsigned(value));
}
} // namespace

const PacketType &OpCodeType(int index)
{
    // An index outside the table selects row 0, so a combo box index of -1 gives a usable row too.
    return kOpCodeTypeTable[index >= 0 && index < kOpCodeTypeCount ? index : 0];
}

const PacketType &ResponseType(int index)
{
    return kResponseTypeTable[index >= 0 && index < kResponseTypeCount ? index : 0];
}

int CycleCount(const PacketType &row)
{
    int n = 0;
    if (row.cycles)
        while (row.cycles[n].name)
            ++n;
    return n;
}

const CycleEntry *CycleAt(const PacketType &row, int index)
{
    return index >= 0 && index < CycleCount(row) ? &row.cycles[index] : nullptr;
}

const FieldDesc *FieldListOf(const PacketType &row, int cycleIndex)
{
    // A list on the row itself wins, and the cycle index is then not looked at.
    if (row.fields)
        return row.fields;
    const CycleEntry *entry = CycleAt(row, cycleIndex);
    return entry ? entry->fields : nullptr;
}

QString PacketTypeText(const PacketType &row)
{
    const QString name = QString::fromLatin1(row.name);
    if (row.plainText)
        return name;
    return row.mask == 0 ? name + QStringLiteral(" (XXh)") : name + HexSuffix(row.value);
}

QString CommandCycleText(const PacketType &opCodeRow, const CycleEntry &entry)
{
    const QString name = QString::fromLatin1(entry.name);
    return opCodeRow.plainText ? name : name + HexSuffix(entry.value);
}

QString ResponseCycleText(const PacketType &responseRow, const CycleEntry &entry)
{
    const QString name = QString::fromLatin1(entry.name);
    if (responseRow.plainText)
        return name;
    return responseRow.mask != 0 ? name + HexSuffix(entry.value) : name + QStringLiteral(" (XXh)");
}

std::vector<const FieldDesc *> WalkFields(const FieldDesc *list)
{
    std::vector<const FieldDesc *> walk;
    if (!list)
        return walk;
    int budget = kSideDataBudget;
    for (int i = 0; list[i].name;) {
        const FieldDesc &field = list[i];
        walk.push_back(&field);
        if (field.Kind() == kKindData)
            budget -= 8;
        // Steps back one entry, so the descriptor before a repeating one is walked again as well.
        // Each data entry costs 8 of the budget of 64 whatever its width: data A followed by
        // repeating B gives A B A B A B A B.
        if (field.Kind() == kKindData && field.Repeats() && budget > 0 && i > 0)
            --i;
        else
            ++i;
    }
    return walk;
}

std::vector<FieldPiece> PiecesOf(const FieldDesc *list)
{
    std::vector<FieldPiece> pieces;
    int byte = 0;
    int used = 0;   // bits of the current byte taken, from its top
    for (const FieldDesc *field : WalkFields(list)) {
        int left = field->Bits();
        while (left > 0) {
            // Fields fill a byte from its top bit: 4 bits and then 12 give pieces of 4 bits at
            // shift 4, 4 at shift 0, and 8 at shift 0 of the next byte.
            const int bits = std::min(left, 8 - used);
            used += bits;
            pieces.push_back({field, byte, bits, 8 - used});
            left -= bits;
            if (used == 8) {
                used = 0;
                ++byte;
            }
        }
    }
    return pieces;
}

} // namespace jx::triggers::espi

QString eSPI_OpCodeTypeText(int index)
{
    return jx::triggers::espi::PacketTypeText(jx::triggers::espi::OpCodeType(index));
}
