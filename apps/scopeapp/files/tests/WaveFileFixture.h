// What the waveform-file tests share: a host the jobs run over without the main window, an
// acquisition of the demo instrument, and helpers to write and read files.
#pragma once

#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "libs/scopehw/scopehw.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace wftest {

template <typename F> F HwOrdinal(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

// The demo instrument opened through the hardware library.
struct DemoScope
{
    DsoHwCtrl ctrl{QString()};
    bool open()
    {
        using namespace DsoHwOrdinal;
        return !HwOrdinal<DevList>(kScanDemoDevices)(&ctrl).isEmpty() &&
               HwOrdinal<Open>(kOpenDevices)(&ctrl, {QStringLiteral("Demo 1")}) == 1;
    }
    bool acquire(WAVE_DATA *out)
    {
        using namespace DsoHwOrdinal;
        CtrlPanelParam s;
        s.SetDefault();
        s.SetChannelLayout(1, 4);
        if (!HwOrdinal<Apply>(kApplySettings)(&ctrl, s) || !HwOrdinal<RunFn>(kRun)(&ctrl, 1))
            return false;
        const WAVE_DATA *w = HwOrdinal<Read>(kReadWaveform)(&ctrl, 1);
        if (!w || !w->dataPresent)
            return false;
        *out = DeepCopyWave(*w);
        return true;
    }
    ~DemoScope() { HwOrdinal<DsoHwOrdinal::Flag>(DsoHwOrdinal::kCloseDevices)(&ctrl); }
};

// A record of `channels` 8-bit channels with `samples` samples each; channel c holds codes
// c * 16 + i (mod 256). Channels whose bit in `present` is clear hold no samples.
inline WAVE_DATA PatternRecord(int channels, int64_t samples, uint32_t present = 0xFFFFFFFF)
{
    WAVE_DATA w;
    w.dataPresent = true;
    w.recordLength = samples;
    w.i64Item4 = samples;
    w.analogSampleRate = 1000000000;
    w.digitalSampleRate = 1000000000;
    w.i64Item7 = 1000000;
    w.channelsPerDevice = 1;
    for (int c = 0; c < channels; ++c) {
        const bool has = (present >> c) & 1u;
        w.analogCodes.append(has ? 1 : 0);
        w.scaleRecords.append(WaveScaleRecord());
        WaveBuffer buffer = has ? MakeWaveBuffer(samples) : WaveBuffer();
        if (buffer)
            for (int64_t i = 0; i < samples; ++i)
                (*buffer)[size_t(i)] = uint8_t(c * 16 + i);
        w.buffers.append(buffer);
        w.bufferSizes.append(has ? samples : 0);
    }
    return w;
}

class FakeHost : public WaveFileHost
{
public:
    QList<WfmSubWnd *> windows;
    WfmSubWnd *current = nullptr;
    QStringList serials = {QStringLiteral("SN12345")};
    int deviceCount = 1;
    WindowLayoutRecord layout;
    QByteArray renderer;
    bool worker = true;
    uint64_t tested = 0;
    // What a load left.
    int loadedVersion = -1;
    WindowLayoutRecord loadedLayout;
    bool layoutLoaded = false;
    QByteArray loadedRenderer;
    bool rendererLoaded = false;
    int marksCleared = 0;

    int headerDeviceCount() const override { return deviceCount; }
    QString headerDeviceSerial(int device) const override
    {
        return device < serials.size() ? serials[device] : QStringLiteral("N/A");
    }
    int64_t headerDeviceParam(int device) const override { return 100 + device; }
    QList<WfmSubWnd *> fileWindows() const override { return windows; }
    WfmSubWnd *currentFileWindow() const override { return current; }
    WindowLayoutRecord layoutForSave() const override { return layout; }
    QByteArray rendererState() const override { return renderer; }
    bool hasAcquisitionWorker() const override { return worker; }
    uint64_t testCount() const override { return tested; }
    void setTestCount(uint64_t count) override { tested = count; }
    void setLoadedVersion(int version) override { loadedVersion = version; }
    void setLoadedLayout(const WindowLayoutRecord &l) override
    {
        loadedLayout = l;
        layoutLoaded = true;
    }
    void setLoadedRendererState(const QByteArray &state) override
    {
        loadedRenderer = state;
        rendererLoaded = true;
    }
    void clearExclusionMarks() override { ++marksCleared; }
};

// A report tab holding a table view over `model`, as the report area shows measurements.
inline QTableView *AddMeasurementTab(WfmSubWnd &wnd, QStandardItemModel *model,
                                     const QString &title = QStringLiteral("Measurement"))
{
    auto *view = new QTableView;
    view->setModel(model);
    wnd.reportTabs()->addTab(view, title);
    return view;
}

// Two measurement rows with headers, statistics texts and a key on each row's first cell.
inline std::unique_ptr<QStandardItemModel> MeasurementModel()
{
    auto model = std::make_unique<QStandardItemModel>(2, 3);
    model->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Current"), QStringLiteral("Average")});
    // The last cell is never set: it is written as a null text.
    const char *cells[2][3] = {{"Freq(CH1)", "1.5kHz", "1.4kHz"}, {"Vpp(CH1)", "2V", nullptr}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            if (cells[r][c])
                model->setData(model->index(r, c), QString::fromLatin1(cells[r][c]));
    model->setData(model->index(0, 0), QByteArray("key0"), 256);
    return model;
}

inline QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace wftest
