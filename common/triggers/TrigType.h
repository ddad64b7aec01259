// The trigger-type number: it selects the trigger dialog, how the clause-trigger record is used
// and which firmware block is built. Triggers, protocol modules and the scope program's trigger
// factory share this one numbering; the trigger settings table keeps one record per type.
#pragma once

#include <cstdint>

namespace jx::triggers {

enum TrigType : int32_t
{
    kTrigFreeRun = 0,
    kTrigManual = 1,
    kTrigSingleLevel = 2,
    kTrigMultiLevel = 3,
    kTrigParallelClause = 4,
    kTrigWidth = 5,
    kTrigTimeout = 6,
    kTrigExternal = 7,
    kTrigCan = 8,
    kTrigI2c = 9,
    kTrigI2s = 10,
    kTrigLin = 11,
    kTrigMdio = 12,
    kTrigProfibus = 13,
    kTrigSpi = 14,
    kTrigUart = 15,
    kTrigUsb11 = 16,
    kTrigSdioMmc = 17,
    kTrigNandFlash = 18,
    kTrigSd40 = 19,
    kTrigSdioMmcData = 20,
    kTrigSerialFlash = 21,
    kTrigEspi = 22,
    kTrigLpc = 23,
    kTrigSvid = 24,
    kTrigUsbPd = 25,
    kTrigSvi2 = 26,
    kTrigSmbus = 27,
    kTrigPmbus = 28,
    kTrigHidOverI2c = 29,
    kTrigSpmi = 30,
    kTrigDali2 = 31,
    kTrigI3c = 32,
    kTrigModbus = 33,
    kTrigDpAux = 34,
    kTrigRffe = 35,
    kTrigDuz3 = 36,
    kTrigUfs = 37,
    kTrigMiniLed = 38,
    kTrigMii = 39,
    kTrigSgmii = 40,
    kTrigAnalogEdge = 41,
    kTrigSetupHold = 42,
    kTrigAnalogActivity = 43,
    kTrigSent = 44,
    kTrigBissC = 45,
    kTrigEdp = 46,
    kTrigHyperBus = 47,
    kTrig10BaseT1s = 48,
    kTrigMctpOverI3c = 49,
    kTrigMctpOverSmbusI2c = 50,
    kTrigMctpOverSmbus = 51,
    kTrigLtpi = 52,
};

// Types 0 .. kTrigTypeCount - 1 exist.
constexpr int32_t kTrigTypeCount = 53;

// Types 0-7 are the logic analyser's channel triggers; 8 and above protocol and analog triggers.
constexpr bool IsChannelTrigType(int32_t type) { return type >= kTrigFreeRun && type <= kTrigExternal; }

// The type's name as the analyser program lists it ("Free Run", "I2C", ...); null outside
// 0 .. kTrigTypeCount - 1.
const char *TrigTypeName(int32_t type);

} // namespace jx::triggers
