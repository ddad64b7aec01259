#pragma once
// The analyser document behind every sub-window of the main window: the logic-analyser window
// and the protocol-analyser window are both a VirtualSubWindow, and the main window drives them
// only through the virtual operations below, in this order.
//
// The base owns what both kinds share: the attached devices with their remembered identities,
// the connection state in the status bar, the file name, the modified and swap flags, and the
// swap file that holds the data of an inactive window. It also answers single device items
// (paGetInfo) for the windows, the capture engine, the toolbar and the remote handlers.

#include "apps/mixscope/services/system/AnalyserWindowDoor.h"

#include <atomic>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <cstdint>

class QLabel;
class QTemporaryFile;
class QToolBar;
class QToolButton;
class SubWindowHost;
class SubWindowToolBar;
class jXDataStream;
struct SAVE_AS_OPTION;

class VirtualSubWindow : public QMainWindow, public AnalyserWindowDoor
{
    Q_OBJECT

public:
    static constexpr int kMaxDevices = 8;
    static constexpr int kSavedIdentities = 32;
    static constexpr int kNoDevice = 32;       // device slot of a window without device (demo)
    static constexpr int kDefaultModelId = 403;

    explicit VirtualSubWindow(SubWindowHost *mainWindow, QWidget *parent = nullptr);
    ~VirtualSubWindow() override;

    // ---- Virtual operations (the main window's contract) -------------------------------------
    virtual void StartStatusTimer() = 0;
    virtual void StopStatusTimer() = 0;
    virtual void OnStatusTimer() = 0;
    virtual void UpdateStatusBar() = 0;
    qint64 GetSampleRate() override = 0;
    qint64 GetEffectiveSampleRate() override;
    virtual void ApplyEnvSettings(QList<int> ids) = 0;
    void SelectDataStorage(int depth) override = 0;
    virtual void SpareOperation() = 0;
    virtual void ClearWaveform() = 0;
    virtual void ForceStopDecode() = 0;
    virtual void ReleaseCaptureData() = 0;
    virtual bool IsModified();
    virtual QString GetTitleText() = 0;
    virtual bool SaveTransText(QString file, qint64 start, qint64 end, int flags) = 0;
    virtual bool SaveSampleText(QString file, qint64 start, qint64 end, int flags) = 0;
    virtual bool SaveMatlabFile(QString file, qint64 start, qint64 end, int flags) = 0;
    virtual bool SaveBinFile(QString file, qint64 start, qint64 end, int flags) = 0;
    virtual bool SaveTrBinFile(QString file, qint64 start, qint64 end, int flags, int dataBits);
    virtual bool SaveVCDFile(QString file, qint64 start, qint64 end, int flags) = 0;
    virtual qint64 GetEstimateTransFileSize(int startCursor, int endCursor) = 0;
    virtual qint64 GetEstimateSampleFileSize(int startCursor, int endCursor) = 0;
    virtual qint64 GetEstimateMatlabFileSize(int startCursor, int endCursor) = 0;
    virtual qint64 GetEstimateBinFileSize(int startCursor, int endCursor) = 0;
    virtual qint64 GetEstimateVCDFileSize(int startCursor, int endCursor) = 0;
    // The window's section (fSwap false) or its swap data (fSwap true); errorText, when given,
    // takes a reason of at most 255 bytes on failure. fCancelLoad is the cancel request writers poll.
    virtual bool SaveToStream(jXDataStream *stream, bool fSwap, bool fRelease, int startCursor, int endCursor,
                              char *errorText) = 0;
    virtual bool SaveSettings(jXDataStream *stream) = 0;
    virtual bool LoadFromStream(jXDataStream *stream, bool fSwap) = 0;
    virtual bool SaveHtmlReport(SAVE_AS_OPTION *option, int *piProgress) = 0;
    virtual std::atomic<int> *GetProgressPtr() = 0;
    virtual int GetProgress() = 0;
    virtual void SetProgress(int value) = 0;
    virtual QString GetReportIcon() = 0;
    virtual bool SetupDevice() = 0;
    // Moves the data between memory and the swap file when the window stops or starts being the
    // active one; true when data moved. See the .cpp for the rules that keep stale data out.
    virtual bool SetSwappedIn(bool fActive, bool fRelease, bool fSkip);
    virtual void PrepareFileProcess() = 0;
    virtual bool FinishFileLoad() = 0;
    virtual void PostRestoreLayout();
    // The open path marks a file whose section another window kind wrote (a waveform-only
    // file) before LoadFromStream; a kind that can read such files takes the mark.
    virtual void SetForeignFile(bool) {}
    // The protocol-analyser kind's own set-up once its devices are assigned: the protocol
    // session for the protocol id (false when the protocol is unknown), then its record models.
    // Other kinds have nothing to set up.
    virtual bool SetupProtocol(int sessionId, int protocolId)
    {
        (void)sessionId;
        (void)protocolId;
        return true;
    }
    virtual void SetModel() {}
    virtual bool IsBusy() = 0;
    virtual qint64 GetMinSampleRate(int clockMode, int n);

    // ---- Device queries (item k of paGetInfo for device n) -----------------------------------
    int GetPortCount(int n = 0);
    int GetChannelsPerPort(int n = 0);
    qint64 GetMaxSampleRate(int clockMode, int n = 0);
    qint64 GetMemorySize(int n = 0);
    int GetModelFlags(int n = 0);
    static bool ReadBufferUnit(int slot);
    static int BufferUnit();
    int GetModelId(int n = 0);
    int GetDeviceModelId() override { return GetModelId(0); }
    void CancelLoad() override { fCancelLoad = true; }
    bool IsModelSetA();
    bool IsModelSetB();
    static QString ModelName(int modelId);
    static bool IsKnownModel(int modelId);
    bool IsDemoDevice() const;
    // The rate code item 10 is asked with: 200 below 200 MHz, 2000 above 2 GHz up to 2.4 GHz,
    // 4000 above 4 GHz up to 4.8 GHz, otherwise the rate in MHz.
    static int SampleRateCode(qint64 rate);
    void ParamDeviceSampleRate(int config, qint64 rate, int *maxChannels, int *channelStep, int n = 0);
    bool SelectProtocol(int id, qint64 rate, int channels);
    // The same question for the protocol modules, which reach the window through its door.
    bool FeatureAtRate(int protocolId, qint64 sampleRate, int channelCount) override
    {
        return SelectProtocol(protocolId, sampleRate, channelCount);
    }
    static int ChannelGroupShift(qint64 rate);
    static void AdjustTimingBlock(uint8_t *dst, const uint8_t *src, qint64 rate, bool narrow, bool wide);
    static void AppendMemoryDepths(int config, qint64 rate, QList<int> *list, int reserve, int limit, bool second);
    QList<int> ReadModelValueList(int n = 0);
    QList<int> ReadProtocolList(bool first, int n = 0);
    static bool IsTriggerTypeSupported(const QList<int> &supported, int type, int flags);

    // ---- Devices and status -------------------------------------------------------------------
    void ShowDeviceState(bool connected, bool force, int n = 0);
    bool ConnectDevice(int n, int *slot, QString *serial, bool force, bool setSerial);
    void ReleaseDevice(int n);
    void SetSavedSerial(int n, const QString &serial);
    void SetCaptureEnable(bool fCapture, bool fRepeat, int n = 0);
    bool ConnectionCheckDue();
    void UpdateToolbarDevice(bool hasDevice);
    // Before a capture: warns once per attached device without a logic-analyser probe; never
    // stops the capture.
    bool CheckProbes();
    // Releases every device (keeping its power) and remembers its serial for the reconnection.
    void ReleaseDevices();

    // ---- File name, flags ---------------------------------------------------------------------
    void SetModified(bool m);
    bool SwapStateDiffers(bool active) const { return active != m_fActive; }
    void SetFileName(const QString &name, int number);
    void SetFileNameOnly(const QString &name);
    void SetUntitled(int n);
    QString GetFileName() const { return m_strFileName; }
    void RetranslateBase();

    // ---- State the main window, the subclasses and the tests read -----------------------------
    int DeviceSlot(int n) const { return m_iDevSlot[n]; }
    void SetDeviceSlot(int n, int slot) { m_iDevSlot[n] = slot; }
    QString SerialNumber(int n) const { return m_strSerial[n]; }
    void SetSerialNumber(int n, const QString &s) { m_strSerial[n] = s; }
    QString SavedSerial(int n) const { return m_strSavedSerial[n]; }
    int DeviceCount() const { return m_iDevCount; }
    void SetDeviceCount(int n) { m_iDevCount = n; }
    int WindowKind() const { return m_iWindowKind; }
    int ProtocolId() const { return m_iProtocolId; }
    void SetProtocolId(int id) { m_iProtocolId = id; }
    int ModelSelector() const { return m_iModelSelector; }
    void SetModelIdOverride(int id) { m_iModelIdOverride = id; }
    int UsbGeneration() const { return m_iUsbGeneration; }
    void SetUsbGeneration(int g) { m_iUsbGeneration = g; }
    bool IsActive() const { return m_fActive; }
    // The window's data are in memory (false only while they sit in the swap file).
    bool IsDataResident() const { return m_fDataResident; }
    bool IsUntitled() const { return m_fUntitled; }
    bool IsSwapDirty() const { return m_fSwapDirty; }
    bool IsUnsavedForProject() const { return m_fUnsavedForProject; }
    void SetUnsavedForProject(bool f) { m_fUnsavedForProject = f; }
    bool IsDataChanged() const { return m_fDataChanged; }
    void SetDataChanged(bool f) { m_fDataChanged = f; }
    int UntitledNumber() const { return m_iUntitledNumber; }
    bool IsFileOperation() const { return m_fFileOperation; }
    void SetFileOperation(bool f) { m_fFileOperation = f; }
    bool IsCaptureEnabled() const { return m_fCaptureEnabled; }
    int RepeatCounter() const { return m_iRepeatCounter; }
    void SetRepeatCounter(int n) { m_iRepeatCounter = n; }
    QString SwapFileName() const;
    QString LastSwapError() const { return m_strSwapError; }
    SubWindowHost *MainWindow() const { return m_pMainWindow; }
    QLabel *StateLabel() const { return m_pStateLabel; }
    QLabel *InfoLabel() const { return m_pInfoLabel; }
    QToolButton *CornerButton() const { return m_pCornerButton; }

    // The cancel request of the main window's stop button, polled by the section writers.
    bool fCancelLoad = false;

signals:
    void sig_StopCapture(bool fDevFull);
    void sig_DataChange();
    void sig_LargeDataChange();
    void sig_CaptureEnable(bool fCapture);
    void sig_ResetDevice();

public slots:
    void on_ChechVMConnect();
    void On_DataChange();
    void On_LargeDataChange();
    void on_ToolbarHide();
    void on_ToolbarShow();

protected:
    // Set by the subclass as it builds its form.
    void SetToolBars(SubWindowToolBar *toolbar, QToolBar *windowToolBar);
    void SetStatusLabels(QLabel *state, QLabel *info);
    void SetWindowKind(int kind) { m_iWindowKind = kind; }
    // Called by ReleaseDevices with the slot table after every device was released, so that the
    // logic-analyser window can hand it to its capture engine.
    virtual void OnDevicesReleased(const int *slotTable, int count);

    // One item of device n's information; false when the read fails or n has no device.
    bool ReadInfo(int n, int item, int32_t *buffer);
    // Device n's model name, an empty one filled first from the run time's device list.
    QString DeviceModelName(int n);

    int m_iDevSlot[kMaxDevices];
    QString m_strSerial[kMaxDevices];
    QString m_strModelName[kMaxDevices];
    QString m_strSavedSerial[kSavedIdentities];
    int m_iDevCount = 1;
    int m_iWindowKind = 0;
    int m_iProtocolId = 0;
    int m_iModelSelector = kDefaultModelId;
    int m_iModelIdOverride = 0;
    int m_iLastModelId = kDefaultModelId;
    int m_iUsbGeneration = 0;

private:
    QString IdentityText(int n) const;
    bool SwapOut(bool fRelease);
    bool SwapIn();

    SubWindowHost *m_pMainWindow;
    SubWindowToolBar *m_pToolBar = nullptr;
    QToolBar *m_pWindowToolBar = nullptr;
    QToolButton *m_pCornerButton = nullptr;
    QLabel *m_pStateLabel = nullptr;
    QLabel *m_pInfoLabel = nullptr;
    int m_iLastShownState = -1;
    int m_iBlinkToggle = 0;
    QString m_strFileName;
    bool m_fModified = false;
    bool m_fActive = true;
    bool m_fDataResident = true;
    bool m_fUntitled = false;
    bool m_fSwapDirty = false;
    bool m_fUnsavedForProject = true;
    bool m_fDataChanged = false;
    int m_iUntitledNumber = 0;
    bool m_fFileOperation = false;
    QTemporaryFile *m_pSwapFile = nullptr;
    QString m_strSwapError;
    bool m_fCaptureEnabled = false;
    int m_iRepeatCounter = 0;
    int m_iConnectionCountdown = 2;
};

// The MII trigger's display name, which depends on the model id last read (GetModelId).
QString MiiProtocolDisplayName();

// The sample rate of the analyser window that holds widget (0 when none does).
qint64 ParentSubWindowSampleRate(const QWidget *widget);
