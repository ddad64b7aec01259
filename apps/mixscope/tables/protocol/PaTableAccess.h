#pragma once
// Bounded reads of the constant tables. The index is often a number taken from a capture word
// (a record type, an error code, a PID), so out of range gives the empty text or no entry.

#include "apps/mixscope/tables/protocol/PaTables.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace jx::pa {

template <std::size_t N>
QString TableText(const char *const (&texts)[N], int64_t index)
{
    if (index < 0 || index >= static_cast<int64_t>(N))
        return QString();
    return QString::fromUtf8(texts[index]);
}

// Entries before a list's closing empty text (all of them when it has none).
template <std::size_t N>
int TextListCount(const char *const (&texts)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (texts[i][0] == '\0')
            return static_cast<int>(i);
    return static_cast<int>(N);
}

// Position of the first entry equal to text before the closing empty text; -1 when none.
template <std::size_t N>
int FindListText(const char *const (&texts)[N], const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const int count = TextListCount(texts);
    for (int i = 0; i < count; ++i)
        if (utf8 == texts[i])
            return i;
    return -1;
}

// Entries of a rate list before its rate-0 end entry.
template <std::size_t N>
int RateChoiceCount(const DataRateChoice (&rates)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (rates[i].rate <= 0)
            return static_cast<int>(i);
    return static_cast<int>(N);
}

// The first PID row whose byte equals the packet's first byte; its position is the record
// type. No match gives -1 (the module then stores 10, "Invalid PID!!").
int FindUsb11Pid(uint8_t pidByte);

// The first power data object kind that the object selects, or null.
const UsbPdPdoKind *FindUsbPdPdoKind(uint32_t object);

// The request format for a recorded object type (0-3); an unknown type formats as fixed.
const UsbPdRdoFormat &UsbPdRdoFormatFor(int32_t objectType);

// The smart battery command of a code 0-63, or null (code 0x40 ends the table unread).
const SbsCommand *FindSbsCommand(int64_t code);

// An SPD byte number named by a range, or null.
const SpdByteRange *FindSpdByteRange(uint32_t byte);
// The described SPD byte, searched up to the end entry, or null.
const SpdByte *FindSpdByte(uint32_t byte);

// The RFFE register's formatter entry, or null when the walk meets the end entry first.
const RffeRegisterFormatter *FindRffeFormatter(int32_t address);

// The DUZ3 detail decoder of a record type, or null (type 12 and unknown types have none).
const Duz3PacketDecoder *FindDuz3Decoder(int32_t type);

// The DUZ3 register of an address 0-255, or null; the ascending walk stops at the first
// larger address.
const Duz3RegisterEntry *FindDuz3Register(int32_t address);

// The eSPI map entry covering a configuration register offset (the first with first <= offset
// <= last), or null.
const EspiConfigRegister *FindEspiRegister(uint32_t offset);

// A field's value in a register value: (value >> lsb) masked to width bits.
constexpr uint32_t EspiFieldValue(const EspiRegisterField &field, uint32_t value)
{
    if (field.lsb >= 32 || field.width == 0)
        return 0;
    const uint32_t shifted = value >> field.lsb;
    return field.width >= 32 ? shifted : shifted & ((1u << field.width) - 1u);
}

// The apply operations a configuration write calls, with their field values, in field order;
// returns how many were written to ops (at most capacity).
struct EspiApplyCall
{
    EspiOp op;
    uint32_t value;
};
int EspiApplyCalls(uint32_t offset, uint32_t value, EspiApplyCall *ops, int capacity);

// The text a closed eSPI value list gives a value, or null.
const char *FindEspiValueName(const EspiValueName *list, uint32_t value);

// The virtual wire group of an index, or null (the index is not decoded).
const EspiVwGroup *FindEspiVwGroup(uint8_t index);

// The OOB destination of a slave address byte (bit 0 ignored), or null.
const EspiOobDestination *FindEspiOobDestination(uint8_t address);

// The command of a closed OOB command table, or null (also for a null table).
const EspiOobCommand *FindEspiOobCommand(const EspiOobCommand *table, uint8_t code);

// The display name of an Ethernet type value; the empty text for a value no run names.
const char *EtherTypeNames(uint16_t value);

} // namespace jx::pa
