#pragma once
// A small analyser window for tests of the base and of the main window: its data are a byte
// array written as swap data, its section a known text; it shows the base's status bar, a
// search bar over a small report table and a cursor measurement panel.

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "common/labels/CursorInfo.h"

#include <QByteArray>
#include <QStringList>

class AdvSearchHandler;
class AdvSearchWidget;
class LaCursorMeas;
class RecordingToolBar;
class TextTableModel;

class TestSubWindow : public VirtualSubWindow
{
    Q_OBJECT

public:
    static constexpr qint32 kSwapMagic = 0x53574150;     // "SWAP"
    static constexpr qint32 kSectionMagic = 0x53454354;  // "SECT"

    explicit TestSubWindow(SubWindowHost *host, QWidget *parent = nullptr);

    // The window's data (what a capture would fill) and its known section text.
    QByteArray data;
    QString sectionText = QStringLiteral("test window section");
    qint64 sampleRate = 200000000;
    // Makes the writers report failure, as a writer that met a full disk does.
    bool failWrites = false;
    // Calls of the operations that free data, and the swap loads.
    int clears = 0;
    int releases = 0;
    int swapLoads = 0;
    QStringList released;   // the slot tables handed on after ReleaseDevices
    CURSOR_INFO cursors;

    RecordingToolBar *ToolBar() const { return m_pToolBar; }
    AdvSearchHandler *SearchHandler() const { return m_pSearch; }
    AdvSearchWidget *SearchBar() const { return m_pSearchBar; }
    LaCursorMeas *CursorPanel() const { return m_pCursorPanel; }
    TextTableModel *Report() const { return m_pReport; }
    int statusTicks = 0;
    // The protocol-analyser set-up: the protocol ids asked for, what it answers, the model installs.
    QList<int> protocolSetUps;
    bool protocolKnown = true;
    int modelInstalls = 0;
    bool SetupProtocol(int, int protocolId) override
    {
        protocolSetUps << protocolId;
        return protocolKnown;
    }
    void SetModel() override { ++modelInstalls; }

    void StartStatusTimer() override {}
    void StopStatusTimer() override {}
    void OnStatusTimer() override { ++statusTicks; }
    void UpdateStatusBar() override {}
    qint64 GetSampleRate() override { return sampleRate; }
    void ApplyEnvSettings(QList<int>) override {}
    void SelectDataStorage(int) override {}
    void SpareOperation() override {}
    void ClearWaveform() override;
    void ForceStopDecode() override {}
    void ReleaseCaptureData() override { ++releases; }
    QString GetTitleText() override;
    // The text saves are recorded (kind 1 transition text, 2 sample text) and answer textSaveResult.
    struct TextSave
    {
        int kind = 0;
        QString name;
        qint64 start = 0, end = 0;
        int flags = -1;
    };
    TextSave lastTextSave;
    bool textSaveResult = false;
    bool SaveTransText(QString name, qint64 start, qint64 end, int flags) override
    {
        lastTextSave = {1, name, start, end, flags};
        return textSaveResult;
    }
    bool SaveSampleText(QString name, qint64 start, qint64 end, int flags) override
    {
        lastTextSave = {2, name, start, end, flags};
        return textSaveResult;
    }
    bool SaveMatlabFile(QString, qint64, qint64, int) override { return false; }
    bool SaveBinFile(QString, qint64, qint64, int) override { return false; }
    bool SaveVCDFile(QString, qint64, qint64, int) override { return false; }
    qint64 GetEstimateTransFileSize(int, int) override { return 0; }
    qint64 GetEstimateSampleFileSize(int, int) override { return 0; }
    qint64 GetEstimateMatlabFileSize(int, int) override { return 0; }
    qint64 GetEstimateBinFileSize(int, int) override { return 0; }
    qint64 GetEstimateVCDFileSize(int, int) override { return 0; }
    bool SaveToStream(jXDataStream *stream, bool fSwap, bool fRelease, int startCursor, int endCursor,
                      char *errorText) override;
    bool SaveSettings(jXDataStream *stream) override;
    bool LoadFromStream(jXDataStream *stream, bool fSwap) override;
    bool SaveHtmlReport(SAVE_AS_OPTION *, int *) override { return false; }
    std::atomic<int> *GetProgressPtr() override;
    int GetProgress() override { return *GetProgressPtr(); }
    void SetProgress(int value) override { *GetProgressPtr() = value; }
    QString GetReportIcon() override { return QString(); }
    bool SetupDevice() override { return true; }
    void PrepareFileProcess() override {}
    bool FinishFileLoad() override { return true; }
    bool IsBusy() override { return busy; }
    bool busy = false;

    using VirtualSubWindow::SetWindowKind;

protected:
    void OnDevicesReleased(const int *slotTable, int count) override;

private:
    RecordingToolBar *m_pToolBar;
    AdvSearchHandler *m_pSearch;
    AdvSearchWidget *m_pSearchBar;
    LaCursorMeas *m_pCursorPanel;
    TextTableModel *m_pReport;
    std::atomic<int> m_iOwnProgress{0};
};
