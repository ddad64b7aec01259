// The capture controller's section of project files (LoadCaptureState) and the swap file's
// analog records (LoadAnalogData) on any bytes: first byte bit 0 compressed, bit 1 the swap
// records. A refused section must change nothing; an accepted one holds every sample it counts.
#include "apps/mixscope/records/capture/CaptureStateSection.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "common/stream/jXDataStream.h"
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QScreen>

#include <sanitizer/lsan_interface.h>

#include <cstdlib>

namespace {

class FuzzWindow : public LaCaptureWindow
{
public:
    int32_t GetPortCount(int) override { return 1; }
    int32_t GetChannelsPerPort(int) override { return 16; }
    uint64_t GetMemorySize(int) override { return 1ull << 30; }
    int64_t GetMaxSampleRate(int, int) override { return 200000000; }
    int32_t GetModelId(int) override { return 403; }
    bool IsDeviceConnected() override { return false; }
    QString SerialText(int) override { return QStringLiteral("FUZZ"); }
    void onStopCapture() override {}
    QWidget *DialogParent() override { return nullptr; }
};

bool Whole(const AnalogChannelData *records, int count, bool stacked)
{
    for (int i = 0; i < count; ++i) {
        const int64_t bytes = stacked ? capstate::StackedSampleBytes(records[i]) : records[i].sampleCount * 2;
        if (int64_t(records[i].samples.size()) * 2 < bytes)
            return false;
    }
    return true;
}

FuzzWindow *g_window = nullptr;

// Loads the bytes into a fresh controller and checks what it kept.
void LoadOnce(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    in.setCompressMode((data[0] & 1) != 0);
    ZUV_LaCapture capture(g_window);
    const bool swap = (data[0] & 2) != 0;
    const bool ok = swap ? capture.LoadAnalogData(&in, nullptr) : capture.LoadCaptureState(&in, nullptr);
    int n = 0;
    const AnalogChannelData *series = capture.GetSeriesAnalogData(&n);
    if (!ok && (n != 0 || !capture.StackedScopeData().empty() || capture.LaSel() != 15u))
        std::abort();
    if (!Whole(series, n, false) ||
        !Whole(capture.StackedScopeData().data(), int(capture.StackedScopeData().size()), true))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    const std::string &home = fuzz::ScratchFolder();
    setenv("HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_capture_section";
    static char *argv[] = {name, nullptr};
    // Never destroyed: Qt's font and platform caches stay reachable, and a teardown at exit
    // would only report them.
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
    for (QScreen *screen : QGuiApplication::screens())
        __lsan_ignore_object(screen);
    // The window and what a controller loads once for the whole program (fonts, caches) exist
    // before the first input, so that an input's run is checked for its own leaks only.
    g_window = new FuzzWindow;
    __lsan_ignore_object(g_window);
    const uint8_t warmUp[1] = {0};
    LoadOnce(warmUp, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size >= 1)
        LoadOnce(data, size);
    return 0;
}
