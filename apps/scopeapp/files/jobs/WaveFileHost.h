// What the waveform-file jobs need of the main window: its windows, its instruments, the
// renderer's saved state, the acquisition worker's count and the layout. The main window
// implements it; tests fake it, so that the jobs run without the whole program.
#pragma once

#include "apps/scopeapp/files/WaveFileFormat.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <cstdint>

class QAbstractItemModel;
class WfmSubWnd;

// The main window's and the current waveform window's layout.
struct WindowLayoutRecord
{
    int32_t width = 0, height = 0;      // the main window
    QList<int32_t> mainSplitter1;       // the two splitters of the main window
    QList<int32_t> mainSplitter2;
    QList<int32_t> windowSplitter;      // the waveform window's own splitter
    bool measPanelVisible = false;      // the window's measurement panel
};

class WaveFileHost : public wavefile::WaveHeaderSource
{
public:
    // Every waveform window, oldest first; a load fills the last one.
    virtual QList<WfmSubWnd *> fileWindows() const = 0;
    // The window of the current tab, or null.
    virtual WfmSubWnd *currentFileWindow() const = 0;
    // The layout as it was when the job was started (taken on the GUI thread).
    virtual WindowLayoutRecord layoutForSave() const = 0;
    virtual QByteArray rendererState() const = 0;
    virtual bool hasAcquisitionWorker() const = 0;
    virtual uint64_t testCount() const = 0;
    virtual void setTestCount(uint64_t count) = 0;

    // What a load leaves for the open operation to apply on the GUI thread afterwards.
    virtual void setLoadedVersion(int version) = 0;
    virtual void setLoadedLayout(const WindowLayoutRecord &layout) = 0;
    virtual void setLoadedRendererState(const QByteArray &state) = 0;
    // The exclusion marks, the mark-enabled and modified flags and the pending EV settings.
    virtual void clearExclusionMarks() = 0;

    // The table of the window's "Measurement" report tab (its title compared without regard to
    // case), null without one. The default looks for the item view on that tab.
    virtual QAbstractItemModel *measurementTable(WfmSubWnd *window) const;

    // ---- The picture exports.
    // The configured picture size; 0 in a dimension for its default.
    virtual QSize pictureSize() const { return QSize(); }
    // An auto-save pass is running (its pictures are 800 x 600).
    virtual bool isAutoSaving() const { return false; }
    // The inverted-background flag the renderer's callbacks read while a picture is drawn.
    virtual void setInvertedBackground(bool inverted) { (void)inverted; }
    // The whole display area as shown, after the renderer refreshed it; the main window grabs it
    // on the GUI thread. The default draws the window at its drawing widget's size.
    virtual QPixmap grabDisplayArea(WfmSubWnd *window);
};

// The model of the item view on the window's report tab titled "Measurement" (any case).
QAbstractItemModel *FindMeasurementTable(WfmSubWnd *window);
