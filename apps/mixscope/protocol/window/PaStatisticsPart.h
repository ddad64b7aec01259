#pragma once
// The window's statistics and navigator panels: the statistics of the whole capture or of a
#include "apps/mixscope/protocol/window/PASubWindow.h"

class PaStatisticsPart
{
public:
    explicit PaStatisticsPart(PASubWindow &window) : win(window) {}

    static std::unique_ptr<PAStatList> CopyStatisticsInRange(const PAStatList *list, qint64 start, qint64 end);
    const PAStatList * UpdateStatistics();
    const PAStatList * UpdateStatisticsByRange();
    void ClearStatistics(int iIdx);
    void on_statTreeWidget_itemClicked(QTreeWidgetItem *item, int a1);
    void onNavTreeWidget_Changed();
    void onEnableRangeToggled(bool checked);
    void onRangeStartChanged();
    void onRangeEndChanged();
    void InitStatisticsPanel();

private:
    PASubWindow &win;
};
