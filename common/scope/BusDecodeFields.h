// The fields of a configured bus decode that the analysis library's decode worker reads and
// writes back, at the offsets it uses. The program's own fields (colour, format, row flags) at
// 1264-1266 are copied unchanged.
#pragma once

#include "common/scope/ScopeRecords.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(offsetof(_BUS_DECODE_CFG, szDecodeName) == 0);
static_assert(offsetof(_BUS_DECODE_CFG, wDecoderWord) == 64);
static_assert(offsetof(_BUS_DECODE_CFG, wChCount) == 66);
static_assert(offsetof(_BUS_DECODE_CFG, uDecoderField) == 68);
static_assert(offsetof(_BUS_DECODE_CFG, u64SampleRate) == 72);
static_assert(offsetof(_BUS_DECODE_CFG, uParams) == 80 && sizeof(_BUS_DECODE_CFG::uParams) == 128);
static_assert(offsetof(_BUS_DECODE_CFG, uChannelMap) == 208 && sizeof(_BUS_DECODE_CFG::uChannelMap) == 1024);
static_assert(offsetof(_BUS_DECODE_CFG, szBusName) == 1232 && sizeof(_BUS_DECODE_CFG::szBusName) == 32);
static_assert(offsetof(_BUS_DECODE_CFG, cColor) == 1264 && offsetof(_BUS_DECODE_CFG, byRowFlags) == 1266);
static_assert(offsetof(_BUS_DECODE_CFG, fAnalog) == 1267);
static_assert(offsetof(_BUS_DECODE_CFG, iThreshold) == 1268 && sizeof(_BUS_DECODE_CFG::iThreshold) == 64);
static_assert(offsetof(_BUS_DECODE_CFG, reserved) == 1332 && sizeof(_BUS_DECODE_CFG) == 1336);

// The decoder name (the catalogue's decoder name), bounded by its field.
inline QString BusDecodeName(const _BUS_DECODE_CFG &cfg)
{
    return QString::fromLatin1(cfg.szDecodeName, int(strnlen(cfg.szDecodeName, sizeof cfg.szDecodeName)));
}

// The decode's report name, bounded by its field.
inline QString BusDecodeReportName(const _BUS_DECODE_CFG &cfg)
{
    return QString::fromLatin1(cfg.szBusName, int(strnlen(cfg.szBusName, sizeof cfg.szBusName)));
}

// The threshold of analog channel c (0-15) in mV at the probe tip, read as unsigned.
inline uint32_t BusDecodeThreshold(const _BUS_DECODE_CFG &cfg, int c)
{
    return c >= 0 && c < 16 ? uint32_t(cfg.iThreshold[c]) : 0;
}
