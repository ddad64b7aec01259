/*
 * Translates between raw settings bytes and the structures the RFFE test works with. On the way
 * in, ReadSettings picks the bus fields out of two blocks, and LimitGroup tells the shared limit
 * code where each group lies. On the way out, BuildTriggerProgram and DecodeEntry produce the
 * trigger bytes and the decoder record that ApplyToCtrlPanel hands to the control panel. The
 * constant tables in between drive the evaluation: kChecks says what is measured and in which
 * context, and the command functions interpret the kind bits of decoded records. The functions
 * keep no state, so they can be called in any order.
 */
#include "libs/scopeapi/ev/serial/rffe/RffeEvConfig.h"

#include <QtEndian>

#include <cstring>

namespace rffe_ev {

namespace {

// Byte offsets into the bus block.
constexpr int kVio = 0, kReadFlags = 8;
// Byte offsets into the limit block, just behind the voltage group's data.
constexpr int kRange = 595, kTestPoint = 596;
// The trigger block: command code and mask, slave address value and mask, upper and lower
// register address values and masks, eight data values and masks, the fixed offset, then the
// flags whose bits 1-3 hold the last data byte's index.
constexpr int kTrigCommand = 0, kTrigSa = 2, kTrigUpper = 4, kTrigLower = 6, kTrigData = 8, kTrigDataMask = 16,
              kTrigOffset = 24, kTrigFlags = 25;

// The last number of each layout is the group's parameter count. The second equals the first plus
// 16 bytes per parameter, as in 24 + 32 * 16 = 536 for the times, so adding a parameter shifts the
// offsets that follow.
constexpr serial_ev::LimitGroupLayout kFreq{0, 16, 1, 1};
constexpr serial_ev::LimitGroupLayout kTime{24, 536, 8, 32};
constexpr serial_ev::LimitGroupLayout kVolt{560, 592, 1, 2};

// Shorthand for the cells of kChecks. The line and level values index the arrays SetSettings
// builds, and the edge values match the direction EvaluateAcquisition tests, so they cannot be
// renumbered here alone.
constexpr int8_t SCLK = 0, SDATA = 1, F = 0, R = 1, V30 = 0, V50 = 1, V70 = 2;

struct Command
{
    uint32_t kind;
    const char *shortName;
};
// Each kind appears once, so the order of the rows does not affect the lookup.
const Command kCommands[] = {
    {0x105, "Master Cont. XEFR Wr"}, {0x106, "Master Cont. XEFR Rd"}, {0x104, "Master Rd"},
    {0x103, "Master Wr"},            {0x102, "Master Own. Handover"}, {0x101, "Reg. Mask Wr"},
    {0x001, "Ext. Reg. Wr"},         {0x002, "Ext. Reg. Rd"},         {0x004, "Ext. Reg. Wr Long"},
    {0x008, "Ext. Reg. Rd Long"},    {0x010, "Reg. Wr"},              {0x020, "Reg. Rd"},
    {0x040, "Reg. 0 Wr"},            {0x100, "Int. Summary & Ident."}, {0x080, "Unknown"},
};

} // namespace

// Neither block carries a length here: the caller must supply at least 9 bytes of bus block and
// 597 bytes of limit block. The voltage is read as little-endian whatever the host's byte order or
// the pointer's alignment.
BusSettings ReadSettings(const uint8_t *busBlock, const uint8_t *limitBlock)
{
    BusSettings s;
    s.vioUv = qFromLittleEndian<int64_t>(busBlock + kVio);
    s.syncRead = (busBlock[kReadFlags] & 1) != 0;
    // Stored as the whole byte; RangeBit later uses its two lowest bits.
    s.frequencyRange = limitBlock[kRange];
    s.busOwner = (limitBlock[kTestPoint] & 1) != 0;
    return s;
}

// The result points to a constant with static lifetime, so callers may keep it and must not free
// it.
const serial_ev::LimitGroupLayout *LimitGroup(int group)
{
    switch (group) {
    case 0: return &kFreq;
    case 1: return &kTime;
    case 2: return &kVolt;
    default: return nullptr;
    }
}

// Each interval of a parameter is one record; the two setup and hold times of a slave in the
// normal rate stand twice.
const CheckRow kChecks[kCheckCount] = {
    {0, 0, 0xCCEF0000u, SCLK, F, V30, SCLK, F, V30},     // f_SCLK
    {1, 0, 0x8CEF0000u, SCLK, R, V70, SCLK, F, V70},     // t_SCLKOH
    {1, 1, 0x8CEF0000u, SCLK, F, V30, SCLK, R, V30},     // t_SCLKOL
    {1, 2, 0x8CEF0000u, SCLK, R, V30, SCLK, R, V70},     // t_SCLKOTR
    {1, 2, 0x8CEF0000u, SCLK, F, V70, SCLK, F, V30},
    {1, 3, 0x4CEF0000u, SCLK, R, V70, SCLK, F, V70},     // t_SCLKIH
    {1, 4, 0x4CEF0000u, SCLK, F, V30, SCLK, R, V30},     // t_SCLKIL
    {1, 5, 0x4CEF0000u, SCLK, R, V30, SCLK, R, V70},     // t_SCLKITR
    {1, 5, 0x4CEF0000u, SCLK, F, V70, SCLK, F, V30},
    {1, 6, 0x8C8F0000u, SCLK, R, V50, SDATA, R, V70},    // t_SKEW_M
    {1, 6, 0x8C8F0000u, SCLK, R, V50, SDATA, F, V30},
    {1, 7, 0x8C8F0000u, SDATA, R, V30, SDATA, R, V70},   // t_SDATAOTR_M
    {1, 7, 0x8C8F0000u, SDATA, F, V70, SDATA, F, V30},
    {1, 8, 0x4C4C0000u, SCLK, R, V50, SDATA, R, V70},    // t_PD_S_Rd
    {1, 8, 0x4C4C0000u, SCLK, R, V50, SDATA, F, V30},
    {1, 9, 0x4C4C0000u, SDATA, R, V30, SDATA, R, V70},   // t_SDATAOTR_S_Rd
    {1, 9, 0x4C4C0000u, SDATA, F, V70, SDATA, F, V30},
    {1, 10, 0x4C2C0000u, SCLK, R, V50, SDATA, R, V70},   // t_PD_S_sR
    {1, 10, 0x4C2C0000u, SCLK, R, V50, SDATA, F, V30},
    {1, 11, 0x4C2C0000u, SDATA, R, V30, SDATA, R, V70},  // t_SDATAOTR_S_sR
    {1, 11, 0x4C2C0000u, SDATA, F, V70, SDATA, F, V30},
    {1, 12, 0x8C4C0000u, SDATA, R, V70, SCLK, F, V50},   // t_SU_M_Rd
    {1, 12, 0x8C4C0000u, SDATA, F, V30, SCLK, F, V50},
    {1, 13, 0x8C4C0000u, SCLK, F, V50, SDATA, R, V30},   // t_H_M_Rd
    {1, 13, 0x8C4C0000u, SCLK, F, V50, SDATA, F, V70},
    {1, 14, 0x8C2C0000u, SDATA, R, V70, SCLK, R, V50},   // t_SU_M_sR
    {1, 14, 0x8C2C0000u, SDATA, F, V30, SCLK, R, V50},
    {1, 15, 0x8C2C0000u, SCLK, R, V50, SDATA, R, V30},   // t_H_M_sR
    {1, 15, 0x8C2C0000u, SCLK, R, V50, SDATA, F, V70},
    {1, 16, 0x488F0000u, SDATA, R, V70, SCLK, F, V50},   // t_SU_S
    {1, 16, 0x488F0000u, SDATA, F, V30, SCLK, F, V50},
    {1, 16, 0x488F0000u, SDATA, R, V70, SCLK, F, V50},
    {1, 16, 0x488F0000u, SDATA, F, V30, SCLK, F, V50},
    {1, 17, 0x488F0000u, SCLK, F, V50, SDATA, R, V30},   // t_H_S
    {1, 17, 0x488F0000u, SCLK, F, V50, SDATA, F, V70},
    {1, 17, 0x488F0000u, SCLK, F, V50, SDATA, R, V30},
    {1, 17, 0x488F0000u, SCLK, F, V50, SDATA, F, V70},
    {1, 18, 0x846F0000u, SCLK, R, V70, SCLK, F, V70},    // t_SCLKOH_HSDR
    {1, 19, 0x846F0000u, SCLK, F, V30, SCLK, R, V30},    // t_SCLKOL_HSDR
    {1, 20, 0x846F0000u, SCLK, R, V30, SCLK, R, V70},    // t_SCLKOTR_HSDR
    {1, 20, 0x846F0000u, SCLK, F, V70, SCLK, F, V30},
    {1, 21, 0x446F0000u, SCLK, R, V70, SCLK, F, V70},    // t_SCLKIH_HSDR
    {1, 22, 0x446F0000u, SCLK, F, V30, SCLK, R, V30},    // t_SCLKIL_HSDR
    {1, 23, 0x446F0000u, SCLK, R, V30, SCLK, R, V70},    // t_SCLKITR_HSDR
    {1, 23, 0x446F0000u, SCLK, F, V70, SCLK, F, V30},
    {1, 24, 0x444C0000u, SCLK, R, V50, SDATA, R, V70},   // t_PD_S_Rd_HSDR
    {1, 24, 0x444C0000u, SCLK, R, V50, SDATA, F, V30},
    {1, 25, 0x444C0000u, SDATA, R, V30, SDATA, R, V70},  // t_SDATAOTR_S_Rd_HSDR
    {1, 25, 0x444C0000u, SDATA, F, V70, SDATA, F, V30},
    {1, 26, 0x442F0000u, SCLK, R, V50, SDATA, R, V70},   // t_PD_S_sR_HSDR
    {1, 26, 0x442F0000u, SCLK, R, V50, SDATA, F, V30},
    {1, 27, 0x442F0000u, SDATA, R, V30, SDATA, R, V70},  // t_SDATAOTR_S_sR_HSDR
    {1, 27, 0x442F0000u, SDATA, F, V70, SDATA, F, V30},
    {1, 28, 0x844C0000u, SDATA, R, V70, SCLK, F, V50},   // t_SU_M_Rd_HSDR
    {1, 28, 0x844C0000u, SDATA, F, V30, SCLK, F, V50},
    {1, 29, 0x844C0000u, SCLK, F, V50, SDATA, R, V30},   // t_H_M_Rd_HSDR
    {1, 29, 0x844C0000u, SCLK, F, V50, SDATA, F, V70},
    {1, 30, 0x842F0000u, SDATA, R, V70, SCLK, R, V50},   // t_SU_M_sR_HSDR
    {1, 30, 0x842F0000u, SDATA, F, V30, SCLK, R, V50},
    {1, 31, 0x842F0000u, SCLK, R, V50, SDATA, R, V30},   // t_H_M_sR_HSDR
    {1, 31, 0x842F0000u, SCLK, R, V50, SDATA, F, V70},
    {2, 0, 0xCCEF0000u, SCLK, F, V30, SCLK, R, V30},     // V_Low
    {2, 1, 0xCCEF0000u, SCLK, R, V70, SCLK, F, V70},     // V_High
};

// Compares the whole kind, not single bits, because kinds share bits. Kind 0x080 has a row of its
// own reading "Unknown"; a kind without a row gives null, and the detail table then leaves the
// cell unset.
const char *CommandShortName(uint32_t kind)
{
    for (const Command &c : kCommands)
        if (c.kind == kind)
            return c.shortName;
    return nullptr;
}

// SetRecords uses this to expect a read phase. Equality matters here too: 0x104 is a read, while
// 0x105 contains all its bits and is a write.
bool IsReadCommand(uint32_t kind)
{
    return kind == 0x106 || kind == 0x104 || kind == 0x102 || kind == 0x100 || kind == 0x020 || kind == 0x008 ||
           kind == 0x002;
}

// Copies the user's pattern from the trigger block into fixed positions of a 348-byte program. The
// block must hold at least 26 bytes, as the flags sit at offset 25.
QByteArray BuildTriggerProgram(const uint8_t *t)
{
    // Zeroed first, so each byte not assigned below goes out as 0.
    uint8_t p[kTriggerProgramSize] = {};
    // One clause state that fires on the protocol condition.
    for (int at : {51, 68, 74, 79})
        p[at] = 1;
    // Value and mask share one byte, the value in the low four bits and the mask in the high four:
    // address 0x5 with mask 0xF gives 0xF5.
    p[141] = uint8_t((t[kTrigSa] & 0x0F) | (t[kTrigSa + 1] & 0x0F) << 4);
    p[142] = t[kTrigCommand];
    p[143] = t[kTrigCommand + 1];
    p[144] = t[kTrigLower];
    // The program wants the lower register address before the upper one, the reverse of the
    // trigger block's order.
    p[145] = t[kTrigLower + 1];
    p[146] = t[kTrigUpper];
    p[147] = t[kTrigUpper + 1];
    p[148] = t[kTrigOffset];
    // Shifts out bit 0 and keeps the three index bits: flags 0x06 give 3, the fourth data byte.
    p[149] = uint8_t((t[kTrigFlags] >> 1) & 0x07);
    // The eight data values fill bytes 150 to 157 and their masks 158 to 165.
    std::memcpy(p + 150, t + kTrigData, 8);
    std::memcpy(p + 158, t + kTrigDataMask, 8);
    // QByteArray makes its own copy, so the local array may go out of scope.
    return QByteArray(reinterpret_cast<const char *>(p), kTriggerProgramSize);
}

_BUS_DECODE_CFG DecodeEntry(const BusSettings &bus, int32_t sclk, int32_t sdata)
{
    _BUS_DECODE_CFG cfg;
    // Clears the whole record, so it must precede the assignments; fields not set below stay 0.
    std::memset(&cfg, 0, sizeof cfg);
    // Ten bytes are the nine characters and the terminating zero.
    std::memcpy(cfg.szDecodeName, "MIPI RFFE", 10);
    std::memcpy(cfg.szBusName, "MIPI RFFE", 10);
    // Bit 3 of the option word selects synchronous read.
    cfg.wDecoderWord = bus.syncRead ? 0x0009 : 0x0001;
    cfg.wChCount = 2;
    cfg.uParams[0] = 0x76543200u;
    cfg.uParams[1] = 0x76543210u;
    // Clock first, then data, the same order as the settings' lines.
    cfg.uChannelMap[0] = uint32_t(sclk);
    cfg.uChannelMap[1] = uint32_t(sdata);
    // Written by byte offset, not by field name, so it depends on the exact layout of
    // _BUS_DECODE_CFG: the record must reach past byte 1265, and moving fields would put the value
    // elsewhere.
    qToLittleEndian<uint16_t>(255, reinterpret_cast<uint8_t *>(&cfg) + 1264);
    // Still in microvolts; the loop divides by 1000 and gives each threshold the same value. A
    // supply of 1800000 uV yields 900000, then 900 mV, the level SetSettings computes as 50 %.
    const int32_t half = int32_t(uint32_t(uint64_t(bus.vioUv))) / 2;
    for (int32_t &v : cfg.iThreshold)
        v = half / 1000;
    return cfg;
}

} // namespace rffe_ev
