/*
 * Describes the configuration registers as constant tables and offers two lookups on them. An
 * address range points to a list of bit fields, and a field may point to a list of names for its
 * values. A caller finds the register with FindConfigRegister, walks its fields, cuts out each
 * number with FieldValue and then reads the names according to the field's table type. Nothing
 * here changes at run time, so the returned pointers stay valid for the life of the program.
 */
#include "plugins/dec_espi/EspiRegisters.h"

namespace Espi {

namespace {

// Expands to two initialisers, the pointer and its entry count, and so fills names with nameCount
// or fields with fieldCount. It needs a real array, since sizeof on a pointer would give a wrong
// count, and the count must fit in eight bits.
#define JX_LIST(list) list, uint8_t(sizeof(list) / sizeof(list[0]))
constexpr FieldAction N = FieldAction::kNone;
// Num rows carry no name list. A Val list is matched against the whole field value, while the
// entries of a Bit list are masks, several of which can apply at once.
constexpr FieldTable Num = FieldTable::kNumber, Val = FieldTable::kPerValue, Bit = FieldTable::kPerBit;

const ValueName kIoMode[] = {{0, "Single I/O"}, {1, "Dual I/O"}, {2, "Quad I/O"}};
const ValueName kIoSupport[] = {
    {0, "Single I/O"}, {1, "Single and Dual I/O"}, {2, "Single and Quad I/O"}, {3, "Single, Dual and Quad I/O"}};
const ValueName kOpenDrain[] = {{0, "Alert# pin is a driven output"}, {1, "Alert# pin is an open-drain output"}};
// Shared by the operating and the maximum frequency. Both fields are three bits wide, so the
// values 5 to 7 can occur and have no name here.
const ValueName kFrequency[] = {{0, "20MHz"}, {1, "25MHz"}, {2, "33MHz"}, {3, "50MHz"}, {4, "66MHz"}};
// The values are bit masks: a field value of 5 means the Peripheral and the OOB Message channel.
const ValueName kChannels[] = {
    {1, "Peripheral Channel"}, {2, "Virtual Wire Channel"}, {4, "OOB Message Channel"}, {8, "Flash Access Channel"}};
// A value n stands for 32 << n bytes, so 1 is 64 and 7 is 4096. Zero has no entry.
const ValueName kReadRequest[] = {{1, "64 bytes"},   {2, "128 bytes"},  {3, "256 bytes"}, {4, "512 bytes"},
                                  {5, "1024 bytes"}, {6, "2048 bytes"}, {7, "4096 bytes"}};
const ValueName kPayload[] = {{1, "64 bytes"}, {2, "128 bytes"}, {3, "256 bytes"}};
// The two halves of a name follow the order given in the field's own name, target first and
// controller second.
const ValueName kSharingSupport[] = {{0, "Not Supported/Supported"},
                                     {1, "Not Supported/Supported"},
                                     {2, "Supported/Not Supported"},
                                     {3, "Supported/Supported"}};
const ValueName kSharingMode[] = {{0, "Master attached flash sharing"}, {1, "Slave attached flash sharing"}};
// Value 3 is a combined entry of its own, so this list is looked up by whole value and not bit by
// bit.
const ValueName kEraseSize[] = {{1, "4 KBytes"},
                                {2, "64 KBytes"},
                                {3, "Both 4 Kbytes and 64 Kbytes are supported"},
                                {4, "128 Kbytes"},
                                {5, "256 Kbytes"}};
// Here the mask equals the size in Kbytes: 24h means that 4 and 32 Kbytes are both offered.
const ValueName kTargetErase[] = {{4, "4 Kbytes"}, {32, "32 Kbytes"}, {64, "64 Kbytes"}, {128, "128 Kbytes"}};
const ValueName kTargetRead[] = {{0, "64 KBytes"},  {1, "64 KBytes"},   {2, "128 KByte"},  {3, "256 KByte"},
                                 {4, "512 KByte"}, {5, "1024 KByte"}, {6, "2048 KByte"}, {7, "4096 KByte"}};

const RegisterField kDeviceInfo[] = {
    {31, 24, "Reserved", N, Num, nullptr, 0, 0},
    {0, 8, "Version ID", N, Num, nullptr, 0, 0},
};
// The one table whose fields carry actions: Alert Mode and I/O Mode Select change how later
// commands are decoded. Rows run from the highest bit down, and bits 8 to 11 have no row.
const RegisterField kGeneral[] = {
    {31, 1, "CRC Checking Enable", N, Num, nullptr, 0, 0},
    {30, 1, "Response Modifier Enable", N, Num, nullptr, 0, 0},
    {29, 1, "RTC-Integrated-BMC", N, Num, nullptr, 0, 0},
    {28, 1, "Alert Mode", FieldAction::kAlertMode, Num, nullptr, 0, 0},
    {26, 2, "I/O Mode Select", FieldAction::kIoWidth, Val, JX_LIST(kIoMode), 0},
    {24, 2, "I/O Mode Support", N, Val, JX_LIST(kIoSupport), 0},
    {23, 1, "Open Drain Alert# Select", N, Val, JX_LIST(kOpenDrain), 0},
    {20, 3, "Operating Frequency", N, Val, JX_LIST(kFrequency), 0},
    {19, 1, "Open Drain Alert# Supported", N, Num, nullptr, 0, 0},
    {16, 3, "Maximum Frequency Supported", N, Val, JX_LIST(kFrequency), 0},
    {12, 4, "Maximum WAIT STATE Allowed", N, Num, nullptr, 0, 16},
    {0, 8, "Channel Supported", N, Bit, JX_LIST(kChannels), 0},
};
// For example 2113h reads as a 128-byte read request, 64-byte payloads selected and supported, bus
// master off, channel ready and enabled.
const RegisterField kChannel0[] = {
    {12, 3, "Peripheral Channel Maximum Read Request Size", N, Val, JX_LIST(kReadRequest), 0},
    {8, 3, "Peripheral Channel Maximum Payload Size Selected", N, Val, JX_LIST(kPayload), 0},
    {4, 3, "Peripheral Channel Maximum Payload Size Supported", N, Val, JX_LIST(kPayload), 0},
    {2, 1, "Bus Master Enable", N, Num, nullptr, 0, 0},
    {1, 1, "Peripheral Channel Ready", N, Num, nullptr, 0, 0},
    {0, 1, "Peripheral Channel Enable", N, Num, nullptr, 0, 0},
};
// The wire counts are stored zero-based, hence the addend of 1: a stored 7 stands for 8.
const RegisterField kChannel1[] = {
    {16, 6, "Operating Maximum Virtual Wire Count", N, Num, nullptr, 0, 1},
    {8, 6, "Maximum Virtual Wire Count Supported", N, Num, nullptr, 0, 1},
    {1, 1, "Virtual Wire Channel Ready", N, Num, nullptr, 0, 0},
    {0, 1, "Virtual Wire Channel Enable", N, Num, nullptr, 0, 0},
};
const RegisterField kChannel2[] = {
    {8, 3, "OOB Message Channel Maximum Payload Size Selected", N, Val, JX_LIST(kPayload), 0},
    {4, 3, "OOB Message Channel Maximum Payload Size Supported", N, Val, JX_LIST(kPayload), 0},
    {1, 1, "OOB Message Channel Ready", N, Num, nullptr, 0, 0},
    {0, 1, "OOB Message Channel Enable", N, Num, nullptr, 0, 0},
};
// The supported payload size sits at bits 5 to 7 here, not at 4 to 6 as in channels 0 and 2,
// because the erase size takes bits 2 to 4.
const RegisterField kChannel3[] = {
    {24, 8, "RPMC OP1 Opcode on the 1st RPMC Flash device", N, Num, nullptr, 0, 0},
    {20, 4, "RPMC Counter on the 1st RPMC Flash device(0-based)", N, Num, nullptr, 0, 0},
    {16, 2, "Flash Sharing Capability Supported (Target/Controller Attached Flash Sharing)", N, Val,
     JX_LIST(kSharingSupport), 0},
    {12, 3, "Flash Access Channel Maximum Read Request Size", N, Val, JX_LIST(kReadRequest), 0},
    {11, 1, "Flash Sharing Mode", N, Val, JX_LIST(kSharingMode), 0},
    {8, 3, "Flash Access Channel Maximum Payload Size Selected", N, Val, JX_LIST(kPayload), 0},
    {5, 3, "Flash Access Channel Maximum Payload Size Supported", N, Val, JX_LIST(kPayload), 0},
    {2, 3, "Flash Block Erase Size", N, Val, JX_LIST(kEraseSize), 0},
    {1, 1, "Flash Access Channel Ready", N, Num, nullptr, 0, 0},
    {0, 1, "Flash Access Channel Enable", N, Num, nullptr, 0, 0},
};
const RegisterField kChannel3b[] = {
    {22, 4, "RPMC Counter on the 1st RPMC Flash device(0-based)", N, Num, nullptr, 0, 0},
    {16, 6, "Target RPMC Supported(1-based)", N, Num, nullptr, 0, 0},
    {8, 8, "Target Flash Erase Block Size", N, Bit, JX_LIST(kTargetErase), 0},
    {0, 3, "Target Maximum Read Request Size Supported", N, Val, JX_LIST(kTargetRead), 0},
};
const RegisterField kChannel3c[] = {
    {24, 8, "RPMC OP1 Opcode on the 2nd RPMC Flash device", N, Num, nullptr, 0, 0},
    {20, 4, "RPMC Counter on the 2nd RPMC Flash device(0-based)", N, Num, nullptr, 0, 0},
};
// Two devices share this register: the 4th in the upper half and the 3rd with the same layout 16
// bits lower.
const RegisterField kChannel3d[] = {
    {24, 8, "RPMC OP1 Opcode on the 4th RPMC Flash device", N, Num, nullptr, 0, 0},
    {20, 4, "RPMC Counter on the 4th RPMC Flash device(0-based)", N, Num, nullptr, 0, 0},
    {8, 8, "RPMC OP1 Opcode on the 3rd RPMC Flash device", N, Num, nullptr, 0, 0},
    {4, 4, "RPMC Counter on the 3rd RPMC Flash device(0-based)", N, Num, nullptr, 0, 0},
};

// The ranges join without gap or overlap from 000h to FFFh, so the order of the rows does not
// affect the result; keep it that way when splitting a range. The channel 3 registers match on
// their first address alone, and 041h therefore falls in a reserved range. Rows without fields
// have a count of 0, which makes a loop over them do nothing.
const ConfigRegister kRegisters[] = {
    {0x000, 0x003, "Reserved", nullptr, 0},
    {0x004, 0x007, "Device Information", JX_LIST(kDeviceInfo)},
    {0x008, 0x00B, "General Capabilities and Configurations", JX_LIST(kGeneral)},
    {0x00C, 0x00F, "Reserved", nullptr, 0},
    {0x010, 0x013, "Channel 0 Capabilities and Configurations", JX_LIST(kChannel0)},
    {0x014, 0x01F, "Reserved", nullptr, 0},
    {0x020, 0x023, "Channel 1 Capabilities and Configurations", JX_LIST(kChannel1)},
    {0x024, 0x02F, "Reserved", nullptr, 0},
    {0x030, 0x033, "Channel 2 Capabilities and Configurations", JX_LIST(kChannel2)},
    {0x034, 0x03F, "Reserved", nullptr, 0},
    {0x040, 0x040, "Channel 3 Capabilities and Configurations", JX_LIST(kChannel3)},
    {0x041, 0x043, "Reserved", nullptr, 0},
    {0x044, 0x044, "Channel 3 Capabilities and Configurations 2", JX_LIST(kChannel3b)},
    {0x045, 0x047, "Reserved", nullptr, 0},
    {0x048, 0x048, "Channel 3 Capabilities and Configurations 3", JX_LIST(kChannel3c)},
    {0x049, 0x04B, "Reserved", nullptr, 0},
    {0x04C, 0x04C, "Channel 3 Capabilities and Configurations 4", JX_LIST(kChannel3d)},
    {0x04D, 0x7FF, "Reserved", nullptr, 0},
    {0x800, 0xFFF, "Platform Specific registers", nullptr, 0},
};

#undef JX_LIST

} // namespace

// Both ends of a range are inclusive, so 009h finds the general register that starts at 008h. The
// result points into the static table and must not be freed.
const ConfigRegister *FindConfigRegister(uint32_t address)
{
    for (const ConfigRegister &r : kRegisters)
        if (address >= r.first && address <= r.last)
            return &r;
    return nullptr;
}

// Shifts the field down and masks it: 08000000h with low bit 26 and width 2 gives 2, "Quad I/O".
// The field's addend is not applied here.
uint32_t FieldValue(const RegisterField &field, uint32_t value)
{
    // Shifting a 32-bit one by 32 is undefined in C++, so a full-width field gets its mask
    // directly.
    const uint32_t mask = field.width >= 32 ? 0xFFFFFFFFu : (1u << field.width) - 1;
    return (value >> field.lowBit) & mask;
}

} // namespace Espi
