#pragma once
// The form of the logic-analyser window, written in code with the object names the window's
// automatic connections and its tests rely on.

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTableView;
class QTableWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

class Ui_LaSubWindow
{
public:
    QAction *actionNew, *actionOpen, *actionClose, *actionSave, *actionClose_All, *actionClear, *actionExport,
        *actionExit;
    QWidget *centralwidget;
    QVBoxLayout *verticalLayout_2;
    QSplitter *splitter;
    QWidget *arWaveArea;
    QHBoxLayout *horizontalLayout_2;
    QWidget *verticalLayoutWidget;
    QVBoxLayout *verticalLayout;
    QLabel *lbZoomWfm;
    QHBoxLayout *horizontalLayout_3;
    QToolButton *tbTransReport;
    QPushButton *pbDecodeRpt;
    QPushButton *bnRefreshDecode;
    QToolButton *tbMeasRpt;
    QPushButton *bnTimingMeas;
    QComboBox *cbReportSelect;
    QToolButton *tbSaveReport;
    QToolButton *tbGoto;
    QWidget *wdNewSearch;
    QHBoxLayout *hlNewSearch;
    QTableView *tbTimingReport; // takes the timing-check report's own model
    QTableView *tbMeasReport; // takes the measurement report's own model
    QStatusBar *statusbar;
    QToolBar *toolBar;

    void setupUi(QMainWindow *w);
    void retranslateUi(QMainWindow *w);
};
