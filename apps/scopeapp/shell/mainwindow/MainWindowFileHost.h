// The main window as the waveform-file jobs see it: its windows, instruments, renderer state,
// acquisition worker and layout. Made on the GUI thread just before a job, so that the layout
// is read from the widgets there; a job on a pool thread then reads only the copy.
#pragma once

#include "apps/scopeapp/files/WaveFileHost.h"

#include <QStringList>

class MainWindow;

class MainWindowFileHost : public WaveFileHost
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
    void clearExclusionMarks() override {}
    QSize pictureSize() const override;
    bool isAutoSaving() const override;
    // The current window's drawing as shown, after the renderer refreshed it; from a pool thread
    // the grab is made on the GUI thread, which waits in the wait dialog meanwhile.
    QPixmap grabDisplayArea(WfmSubWnd *window) override;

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
};

// The last user settings: the window's settings as a settings-only waveform file, and their
// load into the newest window, both run at once on the calling (GUI) thread.
bool SaveLastSettingsFile(MainWindow &window, const QString &path, int windowIndex);
bool LoadLastSettingsFile(MainWindow &window, const QString &path);
