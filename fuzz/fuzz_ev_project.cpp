// The EV and power-sequence project file from any bytes, loaded into a waveform window: a
// result code or a window, never a crash, and no allocation beyond what the bytes can hold
// (compressed payloads claim at most what zlib can expand them to).
#include "apps/scopeapp/files/jobs/EVProjectFile.h"
#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "fuzz/FuzzWidgets.h"

#include <cstdlib>

namespace {

// Answers the project reader's callbacks. Only the window list, the exclusion marks and their
// enabled flag are kept between calls; the other setters drop what they are given and the other
// getters return fixed values, so a count passed to setTestCount still reads back as 0.
class Host : public EVProjectHost
{
public:
    QList<WfmSubWnd *> windows;
    QList<EVExclusionMark> marks;
    bool enabled = false;
    int headerDeviceCount() const override { return 0; }
    QString headerDeviceSerial(int) const override { return QString(); }
    int64_t headerDeviceParam(int) const override { return 0; }
    QList<WfmSubWnd *> fileWindows() const override { return windows; }
    // With an empty list, value(0) yields a null pointer instead of reading out of range.
    WfmSubWnd *currentFileWindow() const override { return windows.value(0); }
    WindowLayoutRecord layoutForSave() const override { return {}; }
    QByteArray rendererState() const override { return {}; }
    bool hasAcquisitionWorker() const override { return true; }
    uint64_t testCount() const override { return 0; }
    void setTestCount(uint64_t) override {}
    void setLoadedVersion(int) override {}
    void setLoadedLayout(const WindowLayoutRecord &) override {}
    void setLoadedRendererState(const QByteArray &) override {}
    void clearExclusionMarks() override { marks.clear(); }
    uint64_t failCount() const override { return 0; }
    void setFailCount(uint64_t) override {}
    void trimEvTest(uint64_t) override {}
    QByteArray resultBlob(int) override { return QByteArray(); }
    void loadResultBlob(const QByteArray &) override {}
    bool exclusionMarksEnabled() const override { return enabled; }
    void setExclusionMarksEnabled(bool on) override { enabled = on; }
    QList<EVExclusionMark> exclusionMarks() const override { return marks; }
    void appendExclusionMark(const EVExclusionMark &m) override { marks << m; }
    void setReportsModified(bool) override {}
    QString evStandardName(uint32_t) const override { return QString(); }
    void setWorkerEvSettings(const QString &, const EV_SETTINGS &) override {}
    void setWorkerPowerSeqSettings(const QList<PowerSeqItem> &) override {}
    QObject *slotReceiver() override { return nullptr; }
};

DsoDisplay *g_display = nullptr;
WfmSubWnd *g_window = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Qt widgets need an application object, so this must run before the display and window are
    // built.
    fuzz::StartOffscreenApplication("fuzz_ev_project");
    // One window for the whole run, as the program keeps its windows: never destroyed.
    g_display = new DsoDisplay;
    g_window = new WfmSubWnd(4, nullptr, g_display, nullptr);
    // Keeps LeakSanitizer from reporting the objects that are deliberately never freed.
    __lsan_ignore_object(g_display);
    __lsan_ignore_object(g_window);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reader takes a path, not bytes, so each input goes through a scratch file, which must
    // stay in place for the format checks after the load.
    const std::string path = fuzz::ScratchPath("input.MOW");
    fuzz::WriteFile(path, data, size);
    const QString file = QString::fromStdString(path);
    // The host is new for each input, so marks and the enabled flag start fresh, but the window is
    // shared and may carry state from earlier inputs.
    Host host;
    host.windows = {g_window};
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    // Starts at a value that no outcome allows: if the reader returned without setting it, the
    // check below would abort for true and false alike.
    int code = -1;
    const bool ok = ProjectFileReader(host, file, progress, cancel, &code);
    // Success must pair with code 0 and failure with 259 or 261: false with 261 passes, while true
    // with 259 or false with 0 aborts.
    if (ok != (code == 0) || (!ok && code != 259 && code != 261))
        std::abort();
    // An accepted file must also be recognised as one of the two project kinds.
    if (ok && !wavefile::IsEVProjectFile(file) && !wavefile::IsPowerSeqProjectFile(file))
        std::abort();
    return 0;
}
