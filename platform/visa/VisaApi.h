// The VISA calls the system uses, as a function table: a system VISA library when one is found
// by name, else our own transport for "TCPIP[board]::host::port::SOCKET" resources (TCP). Only
// the calls the function generator needs are offered.
#pragma once

#include <cstdint>

namespace jxvisa {

using ViStatus = int32_t;
using ViSession = uint32_t;
using ViFindList = uint32_t;
using ViUInt32 = uint32_t;
using ViAttr = uint32_t;
using ViAttrState = uint64_t;

constexpr ViStatus kSuccess = 0;
constexpr ViStatus kErrorResourceNotFound = int32_t(0xBFFF0011u);
constexpr ViStatus kErrorInvalidObject = int32_t(0xBFFF000Eu);
constexpr ViStatus kErrorTimeout = int32_t(0xBFFF0015u);
constexpr ViStatus kErrorConnectionLost = int32_t(0xBFFF00A6u);
constexpr ViStatus kErrorNotSupported = int32_t(0xBFFF0067u);

struct VisaApi
{
    ViStatus (*viOpenDefaultRM)(ViSession *rm) = nullptr;
    ViStatus (*viFindRsrc)(ViSession rm, const char *expr, ViFindList *list, ViUInt32 *count, char *desc) = nullptr;
    ViStatus (*viOpen)(ViSession rm, const char *resource, ViUInt32 mode, ViUInt32 timeout, ViSession *vi) = nullptr;
    ViStatus (*viClose)(ViSession vi) = nullptr;
    ViStatus (*viSetAttribute)(ViSession vi, ViAttr attribute, ViAttrState value) = nullptr;
    ViStatus (*viRead)(ViSession vi, uint8_t *buffer, ViUInt32 count, ViUInt32 *returned) = nullptr;
    ViStatus (*viWrite)(ViSession vi, const uint8_t *buffer, ViUInt32 count, ViUInt32 *returned) = nullptr;
    ViStatus (*viPrintf)(ViSession vi, const char *format, ...) = nullptr;
    ViStatus (*viScanf)(ViSession vi, const char *format, ...) = nullptr;
    ViStatus (*viQueryf)(ViSession vi, const char *write, const char *read, ...) = nullptr;
    ViStatus (*viFlush)(ViSession vi, uint16_t mask) = nullptr;
    ViStatus (*viSetBuf)(ViSession vi, uint16_t mask, ViUInt32 size) = nullptr;
    bool system = false;   // true: a system VISA library; false: our own transport
};

// The table: a system library named `name` (first call only; empty: "visa"), else our own.
// Always complete.
const VisaApi &Visa();
// Our own transport's table, whatever the system has (tests use it directly).
const VisaApi &SocketVisa();

} // namespace jxvisa
