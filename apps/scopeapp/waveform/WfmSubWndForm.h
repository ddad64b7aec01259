// The form of a waveform window: the measurement lists beside the drawing surface "wdWave" in
// the upper pane of a vertical splitter, the report tabs "tabReport" in the lower pane. The
// object names are the form's own; the window and the tests find the widgets by them.
#pragma once

class QHBoxLayout;
class QListView;
class QSplitter;
class QTabWidget;
class QVBoxLayout;
class QWidget;

struct WfmSubWndForm
{
    QVBoxLayout *verticalLayout_4 = nullptr;
    QSplitter *splitter = nullptr;
    QWidget *horizontalLayoutWidget = nullptr;
    QHBoxLayout *ScreenLayout = nullptr;
    QWidget *MeasWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *MeasLayout = nullptr;
    QTabWidget *MeasTabWidget = nullptr;
    QWidget *tabTimeMeas = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QListView *TimeMeasList = nullptr;
    QWidget *tabVerticalMeas = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QListView *VerticalMeasList = nullptr;
    QWidget *wdWave = nullptr;
    QTabWidget *tabReport = nullptr;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};
