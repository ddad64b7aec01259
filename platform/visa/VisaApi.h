// The VISA calls the system uses, as a function table: a system VISA library when one is found
// by name, else our own transport. Ours reaches "TCPIP[board]::host::port::SOCKET" resources and
// "TCPIP[board]::host[::inst0]::INSTR" instruments over their raw SCPI socket (port 5025), the
// USB instruments the kernel's usbtmc driver exposes ("USB0::0xVVVV::0xPPPP::serial::INSTR"), the
// serial ports of the program's list ("ASRL<n>::INSTR"), and any resource name a test registered
// in the resource table (name -> loopback port), which the searches list first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QString;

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
constexpr ViStatus kSuccessMaxCount = 0x3FFF0006;       // a read stopped at the count asked for
constexpr ViStatus kErrorInvalidResourceName = int32_t(0xBFFF0012u);
constexpr ViStatus kErrorUnsupportedAttribute = int32_t(0xBFFF001Du);
constexpr ViAttr kAttrTimeoutValue = 0x3FFF001A;        // milliseconds
constexpr int kRawScpiPort = 5025;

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
    ViStatus (*viFindNext)(ViFindList list, char *desc) = nullptr;
    ViStatus (*viClear)(ViSession vi) = nullptr;
    ViStatus (*viGetAttribute)(ViSession vi, ViAttr attribute, void *value) = nullptr;
    bool system = false;   // true: a system VISA library; false: our own transport
};

// The table: a system library named `name` (first call only; empty: "visa"), else our own.
// Always complete.
const VisaApi &Visa();
// Our own transport's table, whatever the system has (tests use it directly).
const VisaApi &SocketVisa();
// The table behind a VISA library file name the drivers ask for ("AGVISA32.DLL", "VISA64.DLL",
// "tkVISA64.dll"): every name resolves to Visa(), or to the table a test installed.
const VisaApi *VisaLibrary(const QString &fileName);
// Tests: the table VisaLibrary answers (nullptr: Visa() again), for instance an incomplete one.
void SetVisaLibraryOverride(const VisaApi *table);

// The resource table of our transport: a resource name (compared ignoring case) reached at a
// loopback port. Registered names are listed first by viFindRsrc.
void RegisterVisaResource(const std::string &name, int port);
void UnregisterVisaResource(const std::string &name);
std::vector<std::string> RegisteredVisaResources();
// Tests: called with every host and port our transport is about to connect to; answering false
// refuses the connection (the open fails with resource-not-found).
using VisaConnectHook = std::function<bool(const std::string &host, int port)>;
VisaConnectHook SetVisaConnectHook(VisaConnectHook hook);
// VISA's resource expressions: "?" one character, "*" any run.
bool VisaExpressionMatches(const char *expression, const char *name);

} // namespace jxvisa
