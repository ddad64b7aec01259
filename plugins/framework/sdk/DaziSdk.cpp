/*
 * Keeps one shared state behind the SDK functions: the bound host table, two settings blocks, the
 * stop word, the last error and the open report. A capture goes through the host's callbacks on
 * the work block, while an analysis hands the other block to the host, and progress and stop
 * requests act on that block during the run. The report functions read the object that RdRPTInit
 * loads and RdRPTClose drops.
 */
#include "plugins/framework/sdk/DaziSdk.h"

#include "plugins/framework/sdk/SdkRecordReport.h"
#include "plugins/framework/sdk/SdkReport.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

namespace {

// The finished flag and the last error are atomic, so they can be polled while another thread is
// inside Analysis; host, path and report have no such protection.
struct Layer {
    DaziSdkHost host{};
    std::string path;              // capture path kept by daziSDKCapture
    _PLUGINCFG work{};             // block the host prepares a capture into
    _PLUGINCFG analysis{};         // block handed over with the analysis command
    uint32_t stopWord = 0;         // stop flag of the analysis
    std::atomic<int32_t> finished{0};
    std::atomic<int32_t> lastError{0};
    std::unique_ptr<SdkRecordReport> report;

    Layer()
    {
        work.dwSize = kPluginCfgSize;
        analysis.dwSize = kPluginCfgSize;
        analysis.dwFlags = kCfgNoReport;
        // Points into this same object, so a Layer must stay where it was built.
        analysis.pStopWord = &stopWord;
    }
};

Layer &layer()
{
    static Layer l;
    return l;
}

// Returns 0 so that callers can return it directly; those that report failure as -1 ignore the
// result. No success resets the stored error.
int32_t fail(int32_t error)
{
    layer().lastError = error;
    return 0;
}

// A failed host step: the host's own error when it can tell one.
int32_t hostFailed()
{
    Layer &l = layer();
    return fail(l.host.pfnLastError ? l.host.pfnLastError() : kSdkErrNoHost);
}

} // namespace

namespace DaziSdk {

void BindHost(const DaziSdkHost *host)
{
    layer().host = host ? *host : DaziSdkHost{};
}

int32_t Init()
{
    layer().path.clear();
    return 1;
}

int32_t Close() { return 0; }

const char *CapturePath() { return layer().path.c_str(); }

_PLUGINCFG *AnalysisBlock() { return &layer().analysis; }

int32_t Capture(void *host, const char *path, DaziSdkPluginInfoFn pluginInfo)
{
    Layer &l = layer();
    l.path = path ? path : "";
    // Checked together before the first call, so a missing callback cannot leave a capture half
    // prepared.
    if (!l.host.pfnPrepareCapture || !l.host.pfnCommand || !l.host.pfnStartCapture)
        return fail(kSdkErrNoHost);
    if (!l.host.pfnPrepareCapture(host, &l.work))
        return hostFailed();
    if (!l.host.pfnCommand(kSdkCmdPrepare, &l.work))
        return hostFailed();
    char name[33] = {};
    if (!l.host.pfnCommand(kSdkCmdDecoderName, name))
        return hostFailed();
    // Ends the name even if the host filled all 33 bytes.
    name[32] = 0;
    _JXPLUGIN info{};
    if (!pluginInfo || !pluginInfo(&info))
        return fail(kSdkErrDecoderMismatch);
    // One byte longer than szName, so a name that fills the whole field is still terminated.
    char own[sizeof info.szName + 1] = {};
    std::memcpy(own, info.szName, sizeof info.szName);
    // Compared without regard to case, and before the start, so a mismatch starts no capture.
    if (strcasecmp(name, own) != 0)
        return fail(kSdkErrDecoderMismatch);
    if (!l.host.pfnStartCapture(&l.work))
        return hostFailed();
    return 1;
}

int32_t CaptureReady()
{
    Layer &l = layer();
    if (!l.host.pfnCaptureReady)
        return fail(kSdkErrNoHost);
    return l.host.pfnCaptureReady(&l.work);
}

int32_t CaptureStop()
{
    Layer &l = layer();
    if (!l.host.pfnCaptureStop)
        return fail(kSdkErrNoHost);
    return l.host.pfnCaptureStop(&l.work);
}

int32_t Analysis()
{
    Layer &l = layer();
    if (!l.host.pfnCommand)
        return fail(kSdkErrNoHost);
    l.finished = 0;
    // Clears an earlier stop request and the old progress before the host sees the block;
    // otherwise AnalysisProgress would report 1000 from the start.
    PluginStoreStopWord(&l.stopWord, 0);
    PluginStoreProgress(&l.analysis, 0);
    if (!l.host.pfnCommand(kSdkCmdAnalysis, &l.analysis))
        return hostFailed();
    // Reached only on success; after a failed command AnalysisFinished stays 0.
    l.finished = 1;
    return 1;
}

int32_t AnalysisStop()
{
    PluginStoreStopWord(&layer().stopWord, 1);
    return 1;
}

int32_t AnalysisProgress()
{
    Layer &l = layer();
    // A stop request reads as 1000 at once, even if the command has not returned yet.
    if (PluginLoadStopWord(&l.stopWord) || l.finished)
        return 1000;
    return PluginLoadProgress(&l.analysis);
}

int32_t AnalysisFinished() { return layer().finished; }

int32_t GetLastErr() { return layer().lastError; }

int32_t RdRPTInit()
{
    Layer &l = layer();
    // Replaces an open report before loading, so a failed load leaves an empty object; that is why
    // the readers test HasReport as well as the pointer.
    l.report = std::make_unique<SdkRecordReport>();
    // The report open for reading is the last one a decoder of this plug-in wrote.
    LoadSdkReport(LastSdkReportPath(), *l.report);
    if (!l.report->HasReport())
        return fail(kSdkErrNoReport);
    return 1;
}

int32_t RdRPTClose()
{
    layer().report.reset();
    return 1;
}

int32_t RdRPTLineNum()
{
    Layer &l = layer();
    if (!l.report || !l.report->HasReport())
        return fail(kSdkErrNoReport);
    return int32_t(l.report->LineCount());
}

int32_t RdRPTFieldNum()
{
    Layer &l = layer();
    if (!l.report || !l.report->HasReport())
        return fail(kSdkErrNoReport);
    return l.report->FieldCount();
}

int32_t RdRPTFieldName(int32_t field, char *name, int32_t size)
{
    Layer &l = layer();
    const SdkRecordReport::Field *f = l.report ? l.report->FieldAt(field) : nullptr;
    if (!f || !name || size <= 0)
        return 0;
    // Bounded by the field's size, as the stored name may lack a terminator. A 10-character name
    // with size 5 yields 4 characters and a NUL.
    const size_t n = strnlen(f->name, sizeof f->name);
    const size_t copy = n < size_t(size) ? n : size_t(size) - 1;
    std::memcpy(name, f->name, copy);
    name[copy] = 0;
    return 1;
}

int32_t RdRPTFieldID(int32_t field)
{
    Layer &l = layer();
    const SdkRecordReport::Field *f = l.report ? l.report->FieldAt(field) : nullptr;
    return f ? f->id : 255;
}

int32_t RdRPTFieldDataSize(int32_t field)
{
    Layer &l = layer();
    if (!l.report)
        return -1;
    const SdkRecordReport::Field *f = l.report->FieldAt(field);
    return f ? f->dataSize : 255;
}

int32_t RdRPTData(int32_t line, int32_t field, void *data, int32_t size)
{
    Layer &l = layer();
    if (!l.report || !l.report->HasReport()) {
        fail(kSdkErrNoReport);
        return -1;
    }
    // Lines count from 0: with 5 lines, 0 to 4 pass.
    if (line < 0 || line >= l.report->LineCount()) {
        fail(kSdkErrLineRange);
        return -1;
    }
    return l.report->ReadData(line, field, data, size);
}

int64_t RdRPTTimestamp(int32_t line)
{
    Layer &l = layer();
    if (!l.report || !l.report->HasReport()) {
        fail(kSdkErrNoReport);
        return -1;
    }
    if (line < 0 || line >= l.report->LineCount()) {
        fail(kSdkErrLineRange);
        return -1;
    }
    return l.report->Timestamp(line);
}

} // namespace DaziSdk
