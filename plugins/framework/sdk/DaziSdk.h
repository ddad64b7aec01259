/*
 * Defines the callback table a host fills in, the command and error codes, the DaziSdk functions
 * and the macro that wraps them as exports. Each export forwards to the function of the same name
 * inside a guard, giving it a result value of 0, except 255 for the field ID and -1 for the field
 * data size, data and timestamp. BindHost has to come before a capture or analysis, and RdRPTInit
 * before the other report readers. Failure values differ between functions, and some failures
 * record no error code.
 */
#pragma once
// The SDK layer: exports through which an outside automation host drives a capture and an
// analysis and reads a report. The host operations it calls are bound by the SDK host through
// daziSDKBindHost; while an entry is not bound the export returns 0 with kSdkErrNoHost.
// A plug-in that offers the layer writes JX_DAZI_SDK_EXPORTS(GetPluginInfo) once in one source.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/export/PluginExport.h"

#include <cstdint>

extern "C" {

// The SDK host's operations (all may be null).
struct DaziSdkHost {
    // Prepares a capture for `host` into the work block.
    int32_t (*pfnPrepareCapture)(void *host, _PLUGINCFG *work);
    // Sends a command word with its data (0x96947218 writes a NUL-terminated decoder name of at
    // most 32 bytes into data; 0x96947219 takes the analysis block). Non-zero: done.
    int32_t (*pfnCommand)(uint32_t command, void *data);
    // Last step of Capture, reached only once the decoder names match. Zero counts as failure.
    int32_t (*pfnStartCapture)(_PLUGINCFG *work);
    // CaptureReady returns this result unchanged, so a zero from here records no error.
    int32_t (*pfnCaptureReady)(_PLUGINCFG *work);
    // Gets the same work block that the capture was prepared in; its result is also passed on
    // unchanged.
    int32_t (*pfnCaptureStop)(_PLUGINCFG *work);
    // Asked right after a preparation, command or start callback returns zero; its value becomes
    // the layer's last error.
    int32_t (*pfnLastError)();
};

} // extern "C"

// Six pointers of 8 bytes make 48. The table crosses a binary boundary, so an added entry or a
// 32-bit build stops here; a changed order of entries would not be noticed.
static_assert(sizeof(DaziSdkHost) == 48);

// Sent with the work block right after pfnPrepareCapture has succeeded.
constexpr uint32_t kSdkCmdPrepare = 0x96947217;
// Sent during Capture with a zeroed 33-byte buffer, enough for 32 characters and the NUL.
constexpr uint32_t kSdkCmdDecoderName = 0x96947218;
// When this command returns non-zero, the analysis counts as finished, so the host should return
// only when the work is done.
constexpr uint32_t kSdkCmdAnalysis = 0x96947219;

// Recorded when RdRPTInit loads nothing, and when line count, field count, data or timestamp is
// asked for without a report.
constexpr int32_t kSdkErrNoReport = 8193;
// Recorded for a line below 0 or at or past the line count: with 10 lines, both -1 and 10.
constexpr int32_t kSdkErrLineRange = 8194;
// Also recorded when the plug-in's info function is null or returns zero, not just when the names
// differ.
constexpr int32_t kSdkErrDecoderMismatch = 8198;
// Also stands in when a bound callback fails and pfnLastError is null, so it does not prove that
// the callback was unbound.
constexpr int32_t kSdkErrNoHost = 8200; // a host operation that nothing bound

// Fills info and returns non-zero on success; Capture uses only szName from it.
typedef int32_t (*DaziSdkPluginInfoFn)(_JXPLUGIN *info);

namespace DaziSdk {

// Copies the table, so the caller's struct may go away afterwards, but the functions it points to
// must stay loaded. Null unbinds all entries.
void BindHost(const DaziSdkHost *host);
// Clears the kept capture path and returns 1; the host binding, the last error and an open report
// stay.
int32_t Init();
// The 0 returned here is no failure, and no error is recorded with it.
int32_t Close();
// Prepares, checks the decoder's name, then starts, stopping at the first step that fails. The
// path is kept even when the call fails; null is kept as an empty path.
int32_t Capture(void *host, const char *path, DaziSdkPluginInfoFn pluginInfo);
int32_t CaptureReady();
int32_t CaptureStop();
// Returns when the host's command does, so a stop or a progress query during the run has to come
// from another thread.
int32_t Analysis();
// Only raises the stop word and returns 1 without waiting; the word stays set until the next
// Analysis.
int32_t AnalysisStop();
// Gives 1000 after a successful run or a stop request, otherwise the progress stored in the
// analysis block.
int32_t AnalysisProgress();
// 1 only after a successful run, and until the next one begins; this tells completion apart from a
// stop request, which AnalysisProgress does not.
int32_t AnalysisFinished();
// Success does not clear the value, so it has meaning only after a call that failed and records
// errors.
int32_t GetLastErr();
// The pointer is never null, but the next Init or Capture may invalidate it.
const char *CapturePath();
// The layer's analysis block (display flag bit 9 set: write no text report).
_PLUGINCFG *AnalysisBlock();

// Loads the report this plug-in's decoders wrote last. Call it again to pick up a newer one; the
// one open before is dropped even if loading fails.
int32_t RdRPTInit();
// Returns 1 even when no report is open.
int32_t RdRPTClose();
// Without a report this is 0, with kSdkErrNoReport recorded.
int32_t RdRPTLineNum();
int32_t RdRPTFieldNum();
// A name that does not fit is cut and still returns 1: size 8 keeps 7 characters. An unknown
// field, a null buffer or a size below 1 returns 0 and records no error.
int32_t RdRPTFieldName(int32_t field, char *name, int32_t size);
// 255 stands for both an unknown field and no open report; neither records an error.
int32_t RdRPTFieldID(int32_t field);
// -1 means that no report object exists, 255 that the field is unknown.
int32_t RdRPTFieldDataSize(int32_t field);
// Returns -1 without a report or for a line out of range, with the matching error recorded;
// otherwise the report's own read result.
int32_t RdRPTData(int32_t line, int32_t field, void *data, int32_t size);
// Shares the -1 results and error codes of RdRPTData, so GetLastErr tells the two cases apart.
int64_t RdRPTTimestamp(int32_t line);

} // namespace DaziSdk

// The exports of the layer, for a plug-in whose GetPluginInfo gives the decoder's short name.
#define JX_DAZI_SDK_EXPORTS(pluginInfo)                                                                          \
    JX_PLUGIN_EXPORT void daziSDKBindHost(const DaziSdkHost *host)                                                \
    {                                                                                                            \
        GuardedExportVoid([&] { DaziSdk::BindHost(host); });                                                     \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKInit() { return GuardedExport<int32_t>(0, [] { return DaziSdk::Init(); }); } \
    JX_PLUGIN_EXPORT int32_t daziSDKClose() { return GuardedExport<int32_t>(0, [] { return DaziSdk::Close(); }); } \
    JX_PLUGIN_EXPORT int32_t daziSDKCapture(void *host, const char *path)                                         \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [&] { return DaziSdk::Capture(host, path, pluginInfo); });              \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKCaptureReady()                                                               \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [] { return DaziSdk::CaptureReady(); });                                \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKCaptureStop()                                                                \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [] { return DaziSdk::CaptureStop(); });                                 \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKAnalysis() { return GuardedExport<int32_t>(0, [] { return DaziSdk::Analysis(); }); } \
    JX_PLUGIN_EXPORT int32_t daziSDKAnalysisStop()                                                               \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [] { return DaziSdk::AnalysisStop(); });                                \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKAnalysisProgress()                                                           \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [] { return DaziSdk::AnalysisProgress(); });                            \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKAnalysisFinished()                                                           \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [] { return DaziSdk::AnalysisFinished(); });                            \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKGetLastErr()                                                                 \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [] { return DaziSdk::GetLastErr(); });                                  \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKRdRPTInit() { return GuardedExport<int32_t>(0, [] { return DaziSdk::RdRPTInit(); }); } \
    JX_PLUGIN_EXPORT int32_t daziSDKRdRPTClose()                                                                 \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [] { return DaziSdk::RdRPTClose(); });                                  \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKRdRPTLineNum()                                                               \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [] { return DaziSdk::RdRPTLineNum(); });                                \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKRdRPTFieldNum()                                                              \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [] { return DaziSdk::RdRPTFieldNum(); });                               \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKRdRPTFieldName(int32_t field, char *name, int32_t size)                      \
    {                                                                                                            \
        return GuardedExport<int32_t>(0, [&] { return DaziSdk::RdRPTFieldName(field, name, size); });            \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKRdRPTFieldID(int32_t field)                                                  \
    {                                                                                                            \
        return GuardedExport<int32_t>(255, [&] { return DaziSdk::RdRPTFieldID(field); });                        \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKRdRPTFieldDataSize(int32_t field)                                            \
    {                                                                                                            \
        return GuardedExport<int32_t>(-1, [&] { return DaziSdk::RdRPTFieldDataSize(field); });                   \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int32_t daziSDKRdRPTData(int32_t line, int32_t field, void *data, int32_t size)             \
    {                                                                                                            \
        return GuardedExport<int32_t>(-1, [&] { return DaziSdk::RdRPTData(line, field, data, size); });          \
    }                                                                                                            \
    JX_PLUGIN_EXPORT int64_t daziSDKRdRPTTimestamp(int32_t line)                                                 \
    {                                                                                                            \
        return GuardedExport<int64_t>(-1, [&] { return DaziSdk::RdRPTTimestamp(line); });                        \
    }
