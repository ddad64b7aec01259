// The waveform file (.MOW) from any bytes: its header gives a code, a file the header accepts
// loads into a waveform window, and the reference store's inspection reads the first window.
// A truncated file reads zeros and empty arrays; nothing may crash or allocate without bound.
#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"
#include "apps/scopeapp/waveform/RefChInfoHelper.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/stream/jXDataStream.h"
#include "fuzz/FuzzWidgets.h"

#include <QFile>

#include <cstdlib>

namespace {

class Host : public WaveFileHost
{
public:
    QList<WfmSubWnd *> windows;
    int headerDeviceCount() const override { return 0; }
    QString headerDeviceSerial(int) const override { return QString(); }
    int64_t headerDeviceParam(int) const override { return 0; }
    QList<WfmSubWnd *> fileWindows() const override { return windows; }
    WfmSubWnd *currentFileWindow() const override { return windows.value(0); }
    WindowLayoutRecord layoutForSave() const override { return {}; }
    QByteArray rendererState() const override { return {}; }
    bool hasAcquisitionWorker() const override { return true; }
    uint64_t testCount() const override { return 0; }
    void setTestCount(uint64_t) override {}
    void setLoadedVersion(int) override {}
    void setLoadedLayout(const WindowLayoutRecord &) override {}
    void setLoadedRendererState(const QByteArray &) override {}
    void clearExclusionMarks() override {}
};

DsoDisplay *g_display = nullptr;
WfmSubWnd *g_window = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_waveform_file");
    // One window for the whole run, as the program keeps its windows: never destroyed.
    g_display = new DsoDisplay;
    g_window = new WfmSubWnd(4, nullptr, g_display, nullptr);
    __lsan_ignore_object(g_display);
    __lsan_ignore_object(g_window);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fuzz::ScratchPath("input.MOW");
    fuzz::WriteFile(path, data, size);
    const QString file = QString::fromStdString(path);
    int code;
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        jXDataStream s(&f);
        int version = -1;
        code = wavefile::ReadWaveFileHeader(s, file, &version);
        if (code != 0 && code != 256 && code != 257 && code != 258 && code != 259)
            std::abort();
        if (code == 0 && (version < 0 || version > 22))
            std::abort();
    }
    if (code == 0) {
        Host host;
        host.windows = {g_window};
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        LoadWaveformFile(host, file, progress, cancel);
    }
    RefChInfoHelper store;
    const REF_CH_INFO peek = store.peekFile(file);
    if ((peek.flags & REF_CH_INFO::kLoaded) && code != 0)
        std::abort();
    return 0;
}
