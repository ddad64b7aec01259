// The measurement panel beside the drawing: the icon lists that add a measurement of the selected
// channel, the overlay buttons that show and hide the panel, scroll the lists and act on the rows
// of the Measurement tab, and their placing on resizes.
#pragma once

#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/parts/WfmPart.h"

class WfmMeasPanel : public WfmPart
{
public:
    explicit WfmMeasPanel(WfmSubWnd &window);

    QListView *timeList() const;
    QListView *verticalList() const;
    QToolButton *measButton(int which) const;
    QToolButton *scrollButton(int which) const;
    void buildMeasPanel();
    void setMeasPanelVisible(int show);
    bool isMeasPanelVisible() const;
    void on_btnShowMeasClicked();
    void on_MeasTabWidgetClicked(int tab);
    void scrollButtonsFor(QListView *list, QToolButton *up, QToolButton *down);
    void on_MeasUIResize();
    void placeMeasButtons();
    void on_MeasTabWidgetCurrentChanged(int tab);
    void on_TimelistScrollChange(int value);
    void on_VerticallistScrollChange(int value);
    void scrollList(QListView *list, bool down);
    void on_btnScrollTimeUpClicked();
    void on_btnScrollTimeDownClicked();
    void on_btnScrollVerticalUpClicked();
    void on_btnScrollVerticalDownClicked();
    void on_TimelistDoubleClicked(const QModelIndex &index);
    void on_VerticallistDoubleClicked(const QModelIndex &index);
    void addMeasurement(int channel, int id);
    int measurementTab() const;
    void on_btnMeasClrDataClicked(bool);
    void on_btnMeasClrStaticClicked(bool);
    void on_btnMeasEditDataClicked(bool);
    void on_MeasBtnShow(bool fShow);
    void on_splitterMoved(int pos, int index);

    // What the part keeps (GUI thread); the window and the other parts read it too.
    QStandardItemModel *pTimeMeasModel = nullptr;
    QStandardItemModel *pVerticalMeasModel = nullptr;
    QToolButton *btnShowMeas = nullptr;
    QToolButton *btnScrollTimeUp = nullptr, *btnScrollTimeDown = nullptr;
    QToolButton *btnScrollVerticalUp = nullptr, *btnScrollVerticalDown = nullptr;
    QToolButton *btnMeasClrStatic = nullptr, *btnMeasClrData = nullptr, *btnMeasEditData = nullptr;
};
