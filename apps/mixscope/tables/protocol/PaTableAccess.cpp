/*
 * Turns numbers into rows of the constant protocol tables, mainly by linear scans in which the
 * first match wins, so row order matters where rows overlap. Returned pointers and references lead
 * into the tables themselves, and the caller frees nothing. Scans of tables with an end entry test
 * for it before comparing, so the end marker is not returned as a match. EspiApplyCalls builds on
 * FindEspiRegister and writes its results to the caller's array.
 */
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <algorithm>
#include <iterator>

namespace jx::pa {

int FindUsb11Pid(uint8_t pidByte)
{
    // The end row's pid of 0 stops the scan before the comparison, so a packet byte of 0 gives -1
    // instead of the end row's position.
    for (std::size_t i = 0; i < std::size(Usb11Pids) && Usb11Pids[i].pid != 0; ++i)
        if ((Usb11Pids[i].pid & 0xFF) == pidByte)
            return static_cast<int>(i);
    return -1;
}

const UsbPdPdoKind *FindUsbPdPdoKind(uint32_t object)
{
    for (const UsbPdPdoKind &kind : UsbPdPdoKinds)
        if (((object & kind.mask) >> kind.shift) == kind.value)
            return &kind;
    return nullptr;
}

const UsbPdRdoFormat &UsbPdRdoFormatFor(int32_t objectType)
{
    switch (objectType) {
    case 1:
        return UsbPdRdoFormats[1];
    case 3:
        return UsbPdRdoFormats[2];
    default: // fixed, variable, or a position no capabilities message filled
        return UsbPdRdoFormats[0];
    }
}

const SbsCommand *FindSbsCommand(int64_t code)
{
    // Both bounds are checked before the code is used directly as the array index.
    if (code < 0 || code > 63)
        return nullptr;
    return &SbsCommands[code];
}

const SpdByteRange *FindSpdByteRange(uint32_t byte)
{
    for (const SpdByteRange &range : SpdByteRanges)
        if (byte >= range.first && byte <= range.last)
            return &range;
    return nullptr;
}

const SpdByte *FindSpdByte(uint32_t byte)
{
    for (const SpdByte &entry : SpdBytes) {
        if (entry.byte == kSpdEndByte)
            break;
        if (entry.byte == byte)
            return &entry;
    }
    return nullptr;
}

const RffeRegisterFormatter *FindRffeFormatter(int32_t address)
{
    for (const RffeRegisterFormatter &entry : RffeRegisterFormatters) {
        if (entry.address == 0)
            break;
        if (entry.address == address)
            return &entry;
    }
    return nullptr;
}

const Duz3PacketDecoder *FindDuz3Decoder(int32_t type)
{
    for (const Duz3PacketDecoder &entry : Duz3PacketDecoders) {
        if (entry.type == -1)
            break;
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

const Duz3RegisterEntry *FindDuz3Register(int32_t address)
{
    if (address < 0 || address > 255)
        return nullptr;
    for (const Duz3RegisterEntry &entry : Duz3RegisterTable) {
        // Stopping at a larger address relies on ascending rows: a row placed after a larger
        // address would not be found.
        if (entry.address == -1 || entry.address > address)
            break;
        if (entry.address == address)
            return &entry;
    }
    return nullptr;
}

const EspiConfigRegister *FindEspiRegister(uint32_t offset)
{
    for (const EspiConfigRegister &entry : EspiConfigRegisters) {
        if (entry.name == nullptr)
            break;
        if (entry.first <= offset && offset <= entry.last)
            return &entry;
    }
    return nullptr;
}

int EspiApplyCalls(uint32_t offset, uint32_t value, EspiApplyCall *ops, int capacity)
{
    const EspiConfigRegister *entry = FindEspiRegister(offset);
    if (entry == nullptr || entry->fields == nullptr)
        return 0;
    int count = 0;
    // Capacity is tested before each field, so a full array ends the walk and later operations are
    // dropped silently. A field with lsb 8 and width 4 takes 0xA from the value 0xA00.
    for (const EspiRegisterField *f = entry->fields; f->width != 0 && count < capacity; ++f)
        if (f->apply != EspiOp::None)
            ops[count++] = {f->apply, EspiFieldValue(*f, value)};
    return count;
}

const char *FindEspiValueName(const EspiValueName *list, uint32_t value)
{
    for (const EspiValueName *e = list; e != nullptr && e->value != kEspiValueEnd; ++e)
        if (e->value == value)
            return e->text;
    return nullptr;
}

const EspiVwGroup *FindEspiVwGroup(uint8_t index)
{
    for (const EspiVwGroup &g : EspiVwGroups)
        if (g.index == index)
            return &g;
    return nullptr;
}

const EspiOobDestination *FindEspiOobDestination(uint8_t address)
{
    // Clearing bit 0 makes 0x20 and 0x21 find the same row, so a table code with bit 0 set could
    // never match.
    for (const EspiOobDestination &d : EspiOobDestinations)
        if (d.code == (address & 0xFE))
            return &d;
    return nullptr;
}

const EspiOobCommand *FindEspiOobCommand(const EspiOobCommand *table, uint8_t code)
{
    // The null name ends the table, not a code, so code 0 can be a real command.
    for (const EspiOobCommand *c = table; c != nullptr && c->name != nullptr; ++c)
        if (c->code == code)
            return c;
    return nullptr;
}

const char *EtherTypeNames(uint16_t value)
{
    // The runs are ascending: the last run that starts at or below the value decides.
    const auto *end = std::end(EtherTypeNameRuns);
    // Finds the first run starting above the value. With runs 10-20 and 30-40, the value 25 lands
    // on the second; stepping back gives 10-20, whose last is below 25, so the text is empty.
    const auto *run = std::upper_bound(std::begin(EtherTypeNameRuns), end, value,
                                       [](uint16_t v, const EtherTypeNameRun &r) { return v < r.first; });
    // The value lies below every run, and stepping back would leave the array.
    if (run == std::begin(EtherTypeNameRuns))
        return "";
    --run;
    return value <= run->last ? run->name : "";
}

} // namespace jx::pa
