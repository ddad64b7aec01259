// The main window as the file jobs see it: its windows, instruments, renderer state,
// acquisition worker and layout, and for the EV and power-sequence project its settings, the
// automation library's results and the exclusion marks. Made on the GUI thread just before a
// job, so that the layout is read from the widgets there; a job on a pool thread then reads
// only the copy.
#pragma once

#include "apps/scopeapp/files/jobs/EVProjectFile.h"

#include <QStringList>

class MainWindow;

class MainWindowFileHost : public EVProjectHost
{
public:
    explicit MainWindowFileHost(MainWindow &window);

    int headerDeviceCount() const override;
    QString headerDeviceSerial(int device) const override;
    int64_t headerDeviceParam(int device) const override;
    QList<WfmSubWnd *> fileWindows() const override;
    WfmSubWnd *currentFileWindow() const override { return m_current; }
    WindowLayoutRecord layoutForSave() const override { return m_layout; }
    QByteArray rendererState() const override;
    bool hasAcquisitionWorker() const override;
    uint64_t testCount() const override;
    void setTestCount(uint64_t count) override;
    void setLoadedVersion(int version) override { loadedVersion = version; }
    void setLoadedLayout(const WindowLayoutRecord &layout) override;
    void setLoadedRendererState(const QByteArray &state) override;
    // A waveform file's open has emptied the list before the job; a project's load empties it
    // again before it appends the marks it holds.
    void clearExclusionMarks() override;
    QSize pictureSize() const override;
    bool isAutoSaving() const override;
    // The current window's drawing as shown, after the renderer refreshed it; from a pool thread
    // the grab is made on the GUI thread, which waits in the wait dialog meanwhile.
    QPixmap grabDisplayArea(WfmSubWnd *window) override;

    // The project jobs. The settings are the main window's of the active window, read here on
    // the GUI thread; the marks' enabled flag is the modified-report flag a load sets from it.
    CtrlPanelParam projectSettings() const override { return m_settings; }
    uint64_t failCount() const override;
    void setFailCount(uint64_t count) override;
    void trimEvTest(uint64_t count) override;
    QByteArray resultBlob(int kind) override;
    void loadResultBlob(const QByteArray &blob) override;
    bool exclusionMarksEnabled() const override { return m_marksEnabled; }
    void setExclusionMarksEnabled(bool enabled) override { m_marksEnabled = enabled; }
    QList<EVExclusionMark> exclusionMarks() const override;
    void appendExclusionMark(const EVExclusionMark &mark) override;
    void setReportsModified(bool modified) override;
    QString evStandardName(uint32_t busType) const override;
    void setWorkerEvSettings(const QString &standard, const EV_SETTINGS &settings) override;
    void setWorkerPowerSeqSettings(const QList<PowerSeqItem> &list) override;
    QObject *slotReceiver() override;

    // Applies what a load left on the GUI thread: the main window's size, its splitters, the
    // window's splitter and measurement panel, then the renderer's state.
    void applyLoadedState();

    int loadedVersion = 0;

private:
    MainWindow &m_window;
    WfmSubWnd *m_current;
    QStringList m_serials;
    WindowLayoutRecord m_layout;
    bool m_hasLayout = false;
    WindowLayoutRecord m_loadedLayout;
    bool m_hasRenderer = false;
    QByteArray m_loadedRenderer;
    CtrlPanelParam m_settings;
    bool m_marksEnabled = false;
};

// The last user settings: the window's settings as a settings-only waveform file, and their
// load into the newest window, both run at once on the calling (GUI) thread.
bool SaveLastSettingsFile(MainWindow &window, const QString &path, int windowIndex);
bool LoadLastSettingsFile(MainWindow &window, const QString &path);
