#pragma once
// What the remote-command interpreter may reach of the main window: the active window's
// settings and waveform, the instruments, the acquisition worker, and the window itself. The
// main window implements it; the interpreter's tests drive a scripted host.

#include "common/scope/AnalysisItems.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/core/DevInfo.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

class QAbstractItemModel;

namespace scopeapp {

// What a remote export asks of a picture: the listed channels shown (0-based, in list order) and
// all others hidden, the volt/div (microvolts) and positions (divisions) given to the listed
// channels in list order, and the picture size (0: the configured size).
struct RemotePictureOptions
{
    QList<int> channels;
    QList<int64_t> voltDivs;
    QList<double> positions;
    int iWidth = 0;
    int iHeight = 0;
};

// The members the main window's save and open operations read when a remote command runs them:
// they then take the file, its type and options from here instead of asking, and clear the
// request and the name.
struct RemoteFileRequest
{
    bool bRemoteRequest = false;
    QString strRemoteFile;
    int iRemoteFileType = 0;
    int iRemoteChannel = -1;          // -1 all channels, else the channel of the channel mask
    uint32_t uiRemoteSaveFlags = 0;   // bit 0: the waveform only
    RemotePictureOptions remotePictureOptions;
};

// The validation operations of the main window that the remote commands start.
enum class RemoteEvOperation {
    Exit,           // leave validation mode
    Analysis,       // start the analysis (the remote request is set: no questions)
    FreeRun,
    Stop,
    Clear,          // clear the results
    BrowseFirst,
    BrowseLast,
    BrowseEdited,   // browse to the acquisition the browse box holds
};

// The validation controls of the main window's form that the remote commands set and read.
enum class RemoteEvControl {
    AcquireStop,    // "ckEVAcqStop" / "spEVAcqStop"
    FailStop,       // "ckEVFailStop" / "spEVFailStopCount"
    Browse,         // "spEVBrowse"
};

// The key of a detail report row: the parameter and the acquisition it belongs to.
struct RemoteRowKey
{
    int parameter = 0;
    int acquisition = 0;
};

// One record of a stored validation acquisition: its time range on the waveform (ps).
struct RemoteEvRecord
{
    double start = 0;
    double end = 0;
};

class RemoteHost
{
public:
    virtual ~RemoteHost() = default;

    // A copy of the active window's settings (defaults without a window), and storing one back.
    virtual CtrlPanelParam ctrlParam() const = 0;
    virtual void setCtrlParam(const CtrlPanelParam &param) = 0;
    // The change notice (item: change flags, -1 everything; type: update type). Queued by the
    // main window, so controls refresh and the acquisition re-arms after the reply has gone out.
    virtual void visaUpdate(int item, int type) = 0;
    virtual void updateChannelControls(int mask) = 0;

    // The active window's waveform data lock, and a copy of its current waveform.
    virtual void lockActiveWindowData(bool lock) = 0;
    virtual WAVE_DATA waveData() const = 0;

    // The instruments of the main window's device list, and what the hardware object says.
    virtual QList<_DEV_INFO> deviceList() const = 0;
    virtual QString modelName(int productId) const = 0;
    virtual int hardwareChannelCount() const = 0;

    // The acquisition worker: its status word, re-arm, wake, forced trigger.
    virtual int acquisitionStatus() const = 0;
    virtual void requestRearm() = 0;
    virtual void wakeUp() = 0;
    virtual void forceTrigger() = 0;

    // Closes the main window (its own close handling decides whether the program ends).
    virtual void closeWindow() = 0;

    // ---- Files: the members the save and open operations read, the save operation (it clears
    // the request and the name), the open operation queued after the reply, the validation
    // report's HTML save.
    virtual RemoteFileRequest &remoteFileRequest() = 0;
    virtual void saveAs() = 0;
    virtual void openFileQueued() = 0;
    virtual void saveHtmlReport() = 0;

    // ---- The main window itself: its minimum size, the screen's available size, resizing,
    // hiding to the system tray and showing again, clearing the persistence display.
    virtual QSize minimumWindowSize() const = 0;
    virtual QSize availableScreenSize() const = 0;
    virtual void resizeWindow(int width, int height) = 0;
    virtual void hideToTray() = 0;
    virtual void showFromTray() = 0;
    virtual void clearPersistence() = 0;

    // ---- Validation: the main window's mode, the instrument, its operations and controls, the
    // worker's counters, the active window's validation settings and work mode.
    virtual bool evMode() const = 0;
    virtual bool hasActiveWindow() const = 0;
    // An instrument is open and it is not a demo device.
    virtual bool realInstrumentOpen() const = 0;
    virtual void evOperation(RemoteEvOperation operation) = 0;
    virtual uint64_t evTestCount() const = 0;
    virtual uint64_t evFailCount() const = 0;
    virtual void setEvControlChecked(RemoteEvControl control, bool checked) = 0;
    // Sets the control's spin box (which clamps to its range) and reads it back.
    virtual void setEvControlValue(RemoteEvControl control, int value) = 0;
    virtual int evControlValue(RemoteEvControl control) const = 0;
    virtual int evBrowseMaximum() const = 0;
    virtual EV_SETTINGS evSettings() const = 0;
    // False, nothing stored, when a used line names a channel the window does not have.
    virtual bool setEvSettings(const EV_SETTINGS &settings) = 0;
    virtual void setWorkMode(int mode) = 0;
    virtual void clearEvResults() = 0;
    virtual void setEvSettingsChanged() = 0;
    // The settings files: the binary file through the settings wizard, the JSON file and
    // document (read over `settings`), the JSON document of at most `maximum` bytes (empty when
    // nothing fits).
    virtual bool loadEvSettingsFile(const QString &path, EV_SETTINGS &settings) = 0;
    virtual bool saveEvSettingsFile(const QString &path, const EV_SETTINGS &settings) = 0;
    virtual bool loadEvSettingsJsonFile(const QString &path, EV_SETTINGS &settings) = 0;
    virtual bool loadEvSettingsJson(const QByteArray &document, EV_SETTINGS &settings) = 0;
    virtual QByteArray saveEvSettingsJson(const EV_SETTINGS &settings, qint64 maximum) = 0;
    // Showing one stored record: the automation library's settings, the acquisition's records,
    // the browse view reloaded at it, the records handed to the window, the zoom, a redraw.
    virtual CtrlPanelParam automationCtrlParam() const = 0;
    virtual bool loadEvAcquisition(int acquisition, int page, int parameter, QList<RemoteEvRecord> *records) = 0;
    virtual void reloadEvBrowse(int acquisition) = 0;
    virtual void setDetailRecords(const QList<RemoteEvRecord> &records) = 0;
    virtual void zoomToTimeRange(double start, double end) = 0;
    virtual void redrawWindow() = 0;

    // ---- The active window's report tables (null when there is none). The plain-text copies
    // are the caller's.
    virtual QAbstractItemModel *overviewModel() const = 0;
    virtual std::unique_ptr<QAbstractItemModel> overviewPlainCopy() const = 0;
    virtual int detailPageCount() const = 0;
    virtual int currentDetailPage() const = 0;
    virtual QAbstractItemModel *detailPageModel(int page) const = 0;
    virtual std::unique_ptr<QAbstractItemModel> detailPagePlainCopy(int page) const = 0;
    virtual void showDetailPage(int page) = 0;
    virtual RemoteRowKey detailRowKey(int page, int row) const = 0;
    virtual QList<int> detailFailList(int page) const = 0;
    virtual QList<int> detailPassList(int page) const = 0;
    virtual QAbstractItemModel *decodeReportModel() const = 0;
    virtual int decodePageCount() const = 0;
    virtual void showDecodePage(int page) = 0;

    // ---- Measurement: the active window's items, a new pass over the stopped waveform, the
    // analysis library's answer texts, and the main window's own engine of the quick queries.
    virtual MEAS_SETTINGS measSettings() const = 0;
    virtual void setMeasSettings(const MEAS_SETTINGS &settings) = 0;
    virtual void updateEditMeasSettings(const MEAS_SETTINGS &settings) = 0;
    virtual QString measData(int item, int statistic, bool valueOnly) = 0;
    virtual void setRemoteMeasSettings(const MEAS_SETTINGS &settings) = 0;
    // One pass of the own engine over remoteMeasSettings; false when it gives no text.
    virtual bool runRemoteMeasurement(int channel, int type, QString *text) = 0;
};

// Holds the active window's waveform lock for a scope.
class RemoteDataLock
{
public:
    explicit RemoteDataLock(RemoteHost &host) : m_host(host) { m_host.lockActiveWindowData(true); }
    ~RemoteDataLock() { m_host.lockActiveWindowData(false); }
    RemoteDataLock(const RemoteDataLock &) = delete;
    RemoteDataLock &operator=(const RemoteDataLock &) = delete;

private:
    RemoteHost &m_host;
};

} // namespace scopeapp
