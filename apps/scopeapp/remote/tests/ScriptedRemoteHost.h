#pragma once
// A main window for the interpreter's tests: real settings and waveform records, a device list,
// an acquisition status word, and a record of every notice, lock and call the handlers make.

#include "apps/scopeapp/remote/RemoteHost.h"

#include "common/scope/TrigParamProtocol.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/tests/ScopeDevice.h"
#include "common/scope/wave/tests/WaveFixture.h"

#include "apps/scopeapp/ev/EvSettingsFile.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"

#include <QStandardItemModel>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace scopeapp::testing {

// A four-channel instrument's settings with every standard trigger object and the I2C one.
inline CtrlPanelParam FourChannelSettings()
{
    CtrlPanelParam p = ScopeDevice();
    QList<int32_t> types;
    QList<TrigParamPtr> objects;
    objects << std::make_shared<TrigParam_Edge>() << std::make_shared<TrigParam_Video>()
            << std::make_shared<TrigParam_Width>() << std::make_shared<TrigParam_Runt>()
            << std::make_shared<TrigParam_Pattern>() << std::make_shared<TrigParam_State>()
            << std::make_shared<TrigParam_Timeout>() << std::make_shared<TrigParam_Transition>()
            << std::make_shared<TrigParam_SetupHold>() << std::make_shared<TrigParam_B_Trig>()
            << std::make_shared<TrigParam_B_Event>() << std::make_shared<TrigParam_Window>()
            << std::make_shared<TrigParam_Protocol>(4104);
    for (const TrigParamPtr &o : objects)
        types << o->GetTypeId();
    p.SetTrigParams(types, objects);
    p.SetTrigType(0);
    return p;
}

// Two one-channel devices of 8-bit samples: channel c's sample i is codes[c][i].
inline WAVE_DATA TwoChannelWave(const QList<QByteArray> &codes)
{
    WAVE_DATA w;
    w.analogSampleRate = 1000000000;
    w.recordLength = codes.isEmpty() ? 0 : codes.first().size();
    for (const QByteArray &c : codes) {
        w.analogCodes.append(50);
        AddDeviceBuffer(w, c);
        w.scaleRecords.append(WaveScaleRecord{128.0, 0.25, 0.0390625, 0.0, 1.0});
    }
    w.dataPresent = true;
    return w;
}

// A plain copy of a report table: the texts of its cells and headers.
inline std::unique_ptr<QAbstractItemModel> PlainCopy(const QAbstractItemModel *m)
{
    if (!m)
        return nullptr;
    auto copy = std::make_unique<QStandardItemModel>(m->rowCount(), m->columnCount());
    for (int c = 0; c < m->columnCount(); ++c)
        copy->setHeaderData(c, Qt::Horizontal, m->headerData(c, Qt::Horizontal));
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            copy->setItem(r, c, new QStandardItem(m->index(r, c).data().toString()));
    return copy;
}

// A report table of the given header and rows.
inline std::unique_ptr<QStandardItemModel> ReportTable(const QStringList &header, const QList<QStringList> &rows)
{
    auto m = std::make_unique<QStandardItemModel>(rows.size(), header.size());
    m->setHorizontalHeaderLabels(header);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < header.size(); ++c)
            m->setItem(r, c, new QStandardItem(rows[r][c]));
    return m;
}

class ScriptedRemoteHost : public RemoteHost
{
public:
    CtrlPanelParam settings = FourChannelSettings();
    WAVE_DATA wave;
    QList<_DEV_INFO> devices;
    int status = 0x400;
    int channels = 4;

    std::vector<std::pair<int, int>> notices;  // (item, type) of each change notice
    QStringList calls;                         // "rearm", "wake", "force", "close", "channels 255"
    int stores = 0;
    int lockDepth = 0;
    int locks = 0;
    bool copiedUnderLock = true;               // every waveform copy was taken with the lock held

    CtrlPanelParam ctrlParam() const override { return settings; }
    void setCtrlParam(const CtrlPanelParam &param) override
    {
        settings = param;
        ++stores;
    }
    void visaUpdate(int item, int type) override { notices.emplace_back(item, type); }
    void updateChannelControls(int mask) override { calls << QStringLiteral("channels %1").arg(mask); }
    void lockActiveWindowData(bool lock) override
    {
        lockDepth += lock ? 1 : -1;
        locks += lock;
    }
    WAVE_DATA waveData() const override
    {
        const_cast<ScriptedRemoteHost *>(this)->copiedUnderLock &= lockDepth > 0;
        return wave;
    }
    QList<_DEV_INFO> deviceList() const override { return devices; }
    QString modelName(int productId) const override { return QStringLiteral("MODEL-%1").arg(productId); }
    int hardwareChannelCount() const override { return channels; }
    int acquisitionStatus() const override { return status; }
    void requestRearm() override { calls << QStringLiteral("rearm"); }
    void wakeUp() override { calls << QStringLiteral("wake"); }
    void forceTrigger() override { calls << QStringLiteral("force"); }
    void closeWindow() override { calls << QStringLiteral("close"); }

    // ---- Files and the window.
    RemoteFileRequest request;
    std::vector<RemoteFileRequest> saves;  // the request as each save found it
    std::vector<RemoteFileRequest> opens;
    std::vector<RemoteFileRequest> htmlSaves;
    QSize minimumSize{400, 300};
    QSize screen{1920, 1080};
    QSize windowSize{1024, 768};
    bool hidden = false;

    RemoteFileRequest &remoteFileRequest() override { return request; }
    // As the main window's save: reads the request, clears it and the name.
    void saveAs() override
    {
        saves.push_back(request);
        calls << QStringLiteral("save");
        request.bRemoteRequest = false;
        request.strRemoteFile.clear();
    }
    void openFileQueued() override
    {
        opens.push_back(request);
        calls << QStringLiteral("open");
    }
    void saveHtmlReport() override
    {
        htmlSaves.push_back(request);
        calls << QStringLiteral("html");
    }
    QSize minimumWindowSize() const override { return minimumSize; }
    QSize availableScreenSize() const override { return screen; }
    void resizeWindow(int width, int height) override { windowSize = QSize(width, height); }
    void hideToTray() override
    {
        hidden = true;
        calls << QStringLiteral("hide");
    }
    void showFromTray() override
    {
        hidden = false;
        calls << QStringLiteral("show");
    }
    void clearPersistence() override { calls << QStringLiteral("persistence clear"); }

    // ---- Validation.
    bool evModeOn = false;
    bool activeWindow = true;
    bool realInstrument = false;
    uint64_t testCount = 0, failCount = 0;
    bool acquireStopChecked = false, failStopChecked = false;
    int acquireStop = 1000, failStop = 0, browseValue = 1, browseMaximum = 0;
    EV_SETTINGS ev;
    int workMode = 0;
    bool evSettingsChanged = false;
    CtrlPanelParam automation = FourChannelSettings();
    std::map<int, QList<RemoteEvRecord>> acquisitions;  // stored records by acquisition number
    QList<RemoteEvRecord> shownRecords;
    std::pair<double, double> zoom{0, 0};

    bool evMode() const override { return evModeOn; }
    bool hasActiveWindow() const override { return activeWindow; }
    bool realInstrumentOpen() const override { return realInstrument; }
    void evOperation(RemoteEvOperation op) override
    {
        static const char *const kNames[] = {"exit", "analysis", "free run", "stop", "clear",
                                             "browse first", "browse last", "browse edited"};
        calls << QString::fromLatin1(kNames[int(op)]) + (request.bRemoteRequest ? QStringLiteral(" remote") : QString());
    }
    uint64_t evTestCount() const override { return testCount; }
    uint64_t evFailCount() const override { return failCount; }
    void setEvControlChecked(RemoteEvControl c, bool on) override
    {
        (c == RemoteEvControl::AcquireStop ? acquireStopChecked : failStopChecked) = on;
    }
    // The spin boxes' ranges.
    void setEvControlValue(RemoteEvControl c, int value) override
    {
        if (c == RemoteEvControl::AcquireStop)
            acquireStop = std::clamp(value, 1, 10000000);
        else if (c == RemoteEvControl::FailStop)
            failStop = std::clamp(value, 0, 10000000);
        else
            browseValue = std::clamp(value, 1, std::max(1, browseMaximum));
    }
    int evControlValue(RemoteEvControl c) const override
    {
        return c == RemoteEvControl::AcquireStop ? acquireStop : c == RemoteEvControl::FailStop ? failStop : browseValue;
    }
    int evBrowseMaximum() const override { return browseMaximum; }
    EV_SETTINGS evSettings() const override { return ev; }
    bool setEvSettings(const EV_SETTINGS &s) override
    {
        const uint32_t used = std::min<uint32_t>(s.iLineCount, EV_SETTINGS::kLines);
        for (uint32_t i = 0; i < used; ++i)
            if (s.lines[i].sSource >= settings.iChannelCount)
                return false;
        ev = s;
        return true;
    }
    void setWorkMode(int mode) override { workMode = mode; }
    void clearEvResults() override { calls << QStringLiteral("clear results"); }
    void setEvSettingsChanged() override { evSettingsChanged = true; }
    bool loadEvSettingsFile(const QString &path, EV_SETTINGS &s) override { return EvSettingsFile::loadSettingsFile(path, s); }
    bool saveEvSettingsFile(const QString &path, const EV_SETTINGS &s) override
    {
        return EvSettingsFile::saveSettingsFile(path, s);
    }
    bool loadEvSettingsJsonFile(const QString &path, EV_SETTINGS &s) override { return LoadEVSettingsJsonFile(path, s); }
    bool loadEvSettingsJson(const QByteArray &document, EV_SETTINGS &s) override { return LoadEVSettingsJson(document, s); }
    QByteArray saveEvSettingsJson(const EV_SETTINGS &s, qint64 maximum) override
    {
        size_t written = 0;
        return maximum > 0 ? SaveEVSettingsJson(s, size_t(maximum), &written) : QByteArray();
    }
    CtrlPanelParam automationCtrlParam() const override { return automation; }
    bool loadEvAcquisition(int acquisition, int page, int parameter, QList<RemoteEvRecord> *records) override
    {
        calls << QStringLiteral("load %1 %2 %3").arg(acquisition).arg(page).arg(parameter);
        const auto it = acquisitions.find(acquisition);
        if (it == acquisitions.end())
            return false;
        *records = it->second;
        return true;
    }
    void reloadEvBrowse(int acquisition) override { calls << QStringLiteral("reload %1").arg(acquisition); }
    void setDetailRecords(const QList<RemoteEvRecord> &records) override { shownRecords = records; }
    void zoomToTimeRange(double start, double end) override { zoom = {start, end}; }
    void redrawWindow() override { calls << QStringLiteral("redraw"); }

    // ---- Report tables.
    std::unique_ptr<QStandardItemModel> overview;
    std::vector<std::unique_ptr<QStandardItemModel>> pages;
    int currentPage = 0;
    std::map<std::pair<int, int>, RemoteRowKey> keys;  // by (page, row)
    std::map<int, QList<int>> failLists, passLists;     // by page
    std::unique_ptr<QStandardItemModel> decode;
    int decodePages = 0;
    int shownDecodePage = -1;

    QAbstractItemModel *overviewModel() const override { return overview.get(); }
    std::unique_ptr<QAbstractItemModel> overviewPlainCopy() const override { return PlainCopy(overview.get()); }
    int detailPageCount() const override { return int(pages.size()); }
    int currentDetailPage() const override { return currentPage; }
    QAbstractItemModel *detailPageModel(int page) const override
    {
        return page >= 0 && page < int(pages.size()) ? pages[size_t(page)].get() : nullptr;
    }
    std::unique_ptr<QAbstractItemModel> detailPagePlainCopy(int page) const override
    {
        return PlainCopy(detailPageModel(page));
    }
    void showDetailPage(int page) override { currentPage = page; }
    RemoteRowKey detailRowKey(int page, int row) const override
    {
        const auto it = keys.find({page, row});
        return it == keys.end() ? RemoteRowKey() : it->second;
    }
    QList<int> detailFailList(int page) const override
    {
        const auto it = failLists.find(page);
        return it == failLists.end() ? QList<int>() : it->second;
    }
    QList<int> detailPassList(int page) const override
    {
        const auto it = passLists.find(page);
        return it == passLists.end() ? QList<int>() : it->second;
    }
    QAbstractItemModel *decodeReportModel() const override { return decode.get(); }
    int decodePageCount() const override { return decodePages; }
    void showDecodePage(int page) override { shownDecodePage = page; }

    // ---- Measurement.
    MEAS_SETTINGS meas;
    std::vector<MEAS_SETTINGS> remeasured;  // what each new pass over the stopped waveform got
    MEAS_SETTINGS remoteMeas;
    bool engineAnswers = true;
    QString engineText = QStringLiteral("1.000 kHz");
    bool lockedDuringMeasurement = true;

    MEAS_SETTINGS measSettings() const override { return meas; }
    void setMeasSettings(const MEAS_SETTINGS &s) override { meas = s; }
    void updateEditMeasSettings(const MEAS_SETTINGS &s) override { remeasured.push_back(s); }
    QString measData(int item, int statistic, bool valueOnly) override
    {
        return QStringLiteral("m%1s%2%3").arg(item).arg(statistic).arg(valueOnly ? QStringLiteral("v") : QString());
    }
    void setRemoteMeasSettings(const MEAS_SETTINGS &s) override { remoteMeas = s; }
    bool runRemoteMeasurement(int channel, int type, QString *text) override
    {
        lockedDuringMeasurement &= lockDepth > 0;
        calls << QStringLiteral("measure %1 %2").arg(channel).arg(type);
        if (engineAnswers)
            *text = engineText;
        return engineAnswers;
    }
};

} // namespace scopeapp::testing
