/*
 * Declares a helper whose only data member is a reference to one PASubWindow, so any state its
 * methods keep between calls has to live in that window or elsewhere outside the object. Several
 * of its methods share one signature pattern, a stream followed by an fSave flag, and report
 * success as a bool.
 */
#pragma once
// The window's sections of project, swap and settings files: reading and writing its columns,
#include "apps/mixscope/protocol/window/PASubWindow.h"

class PaSectionPart
{
public:
    explicit PaSectionPart(PASubWindow &window) : win(window) {}

    void SetProgress(int value);
    void PrepareFileProcess();
    // Static, so it works from its argument alone and can be called without a window.
    static qint64 TextCellValue(const char *text);
    static QList<int32_t> StatisticsIndicesInRange(const QList<int32_t> &indices, int start, int end);
    QList<QDockWidget *> FindDockWidgets() const;
    bool SaveToStream(jXDataStream *stream, bool fSwap, bool fRelease, int start, int end, char *errorText);
    bool SaveSettings(jXDataStream *stream);
    bool LoadFromStream(jXDataStream *stream, bool fSwap);
    bool ReadColumnList(jXDataStream &s, QStringList *titles, QList<int> *kinds, bool older);
    bool SaveColumns(jXDataStream &s, bool fSave);
    bool SaveRecords(jXDataStream &s, bool fSave, int start, int end);
    bool SaveStatistics(jXDataStream &s, bool fSave, int start, int end);
    bool SaveStatisticsList(jXDataStream &s, bool fSave, PAStatList &list, int start, int end);
    bool ReadStatisticsList(jXDataStream &s, PAStatList &list, int depth);
    bool SaveBookmarks(jXDataStream &s, bool fSave);
    bool SaveLayout(jXDataStream &s, bool fSave);
    bool SaveMisc(jXDataStream &s, bool fSave, int start, int end);
    bool SaveSideLists(jXDataStream &s, bool fSave, int start, int end);
    bool SaveGraphic(jXDataStream &s, bool fSave);
    void ApplyLoadedSettings();
    void RestoreStatisticsCopies();
    void StoreStatisticsCopies();
    bool FinishFileLoad();
    void on_UpdateDockWidgetGeo();

private:
    // Bound once by the constructor and not owned: the window must outlive this object, and the
    // reference member rules out assigning one part to another.
    PASubWindow &win;
};
