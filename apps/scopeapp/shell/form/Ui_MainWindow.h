#pragma once

// The oscilloscope main window's widget tree. Written by hand in the shape uic gives a form, so
// that the main window reaches every widget by its object name and connects its on_<object>_<signal>
// slots by name at the end of setupUi.

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QPushButton;
class QString;
class QSpacerItem;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

class Ui_MainWindow
{
public:
    // Frame.
    QWidget *centralWidget = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;
    QSplitter *splitterHorz = nullptr;
    QWidget *verticalLayoutWidget = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    QSplitter *splitterVert = nullptr;
    QWidget *layoutWidget = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_8 = nullptr;
    QSpacerItem *horizontalSpacer_strip = nullptr;
    QTabWidget *tbWaveWnd = nullptr;

    // Tool tabs.
    QTabWidget *tabWidget = nullptr;

    QWidget *tabFile = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QToolButton *bnOpenFile = nullptr;
    QToolButton *bnSaveAs = nullptr;
    QToolButton *bnAutoSave = nullptr;
    QSpacerItem *horizontalSpacer_file = nullptr;
    QToolButton *bnOnlineUpdate = nullptr;
    QHBoxLayout *horizontalLayout_14 = nullptr;
    QLabel *lbLang = nullptr;
    QPushButton *bnLang = nullptr;
    QToolButton *bnHelp = nullptr;
    QToolButton *bnEnvSetting = nullptr;
    QToolButton *bnFontSetting = nullptr;

    QWidget *tabDisplay = nullptr;
    QGridLayout *gridLayout_6 = nullptr;
    QSpacerItem *horizontalSpacer_display = nullptr;
    QVBoxLayout *verticalLayout_16 = nullptr;
    QLabel *lbDrawType = nullptr;
    QPushButton *bnDrawType = nullptr;
    QVBoxLayout *verticalLayout_13 = nullptr;
    QLabel *label_46 = nullptr;
    QPushButton *bnInterpolation = nullptr;
    QGridLayout *gridLayout_25 = nullptr;
    QLabel *lbPersist = nullptr;
    QPushButton *bnPersistence = nullptr;
    QPushButton *bnPersistenceClear = nullptr;
    QFrame *gbReference = nullptr;
    QVBoxLayout *verticalLayout_15 = nullptr;
    QLabel *lbRef = nullptr;
    QWidget *horizontalWidget = nullptr;
    QHBoxLayout *hlRefLayout = nullptr;
    QToolButton *bnOpenREF = nullptr;
    QVBoxLayout *verticalLayout_17 = nullptr;
    QLabel *label_48 = nullptr;
    QPushButton *bnZoomView = nullptr;

    QWidget *tabMeas = nullptr;
    QGridLayout *gridLayout_7 = nullptr;
    QToolButton *btnMath = nullptr;
    QToolButton *btnDecode = nullptr;
    QToolButton *btnFFT = nullptr;
    QToolButton *btnDVM = nullptr;
    QToolButton *btnMeasurement = nullptr;
    QToolButton *bnTimingSeq = nullptr;
    QSpacerItem *horizontalSpacer_meas = nullptr;

    QWidget *tabEV = nullptr;
    QHBoxLayout *horizontalLayout_11 = nullptr;
    QToolButton *btnEV = nullptr;
    QToolButton *bnOpenMEVFile = nullptr;
    QToolButton *btnReplayEVCaptureLog = nullptr;
    QSpacerItem *horizontalSpacer_ev = nullptr;

    QWidget *tabCursor = nullptr;
    QGridLayout *gridLayout_8 = nullptr;
    QGridLayout *gridLayout_20 = nullptr;
    QLabel *lbCursorTrack = nullptr;
    QToolButton *bnCursorTrack = nullptr;
    QToolButton *bnCursor = nullptr;
    QToolButton *bnHCursorInfo = nullptr;
    QLabel *label_16 = nullptr;
    QLabel *label_19 = nullptr;
    QToolButton *bnVCursorInfo = nullptr;
    QLabel *label_20 = nullptr;
    QToolButton *bnCursorGrpIdx = nullptr;
    QLabel *lbCursorGrpIdx = nullptr;
    QLabel *lbCursorTargetCh = nullptr;
    QToolButton *bnCursorTargetCh = nullptr;
    QSpacerItem *horizontalSpacer_cursor = nullptr;

    QWidget *tabAcquire = nullptr;
    QGridLayout *gridLayout_9 = nullptr;
    QLabel *lbClockSource = nullptr;
    QSpacerItem *horizontalSpacer_acquire = nullptr;
    QVBoxLayout *verticalLayout_9 = nullptr;
    QLabel *lbAcquireMode = nullptr;
    QPushButton *bnAcquireMode = nullptr;
    QVBoxLayout *verticalLayout_14 = nullptr;
    QLabel *label_47 = nullptr;
    QPushButton *bnADCBit = nullptr;
    QVBoxLayout *verticalLayout_10 = nullptr;
    QLabel *lbRoll = nullptr;
    QPushButton *bnRollMode = nullptr;

    QWidget *tabUtility = nullptr;
    QGridLayout *gridLayout_10 = nullptr;
    QSpacerItem *horizontalSpacer_utility = nullptr;
    QToolButton *bnSelfTest = nullptr;
    QToolButton *bnCalibration = nullptr;
    QLabel *lbTrigLaunch = nullptr;
    QToolButton *btnVISAMonitor = nullptr;
    QLabel *lbPassFail = nullptr;
    QLabel *lbLogger = nullptr;

    QWidget *tabDemo = nullptr;
    QGridLayout *gridLayout_22 = nullptr;
    QSpacerItem *horizontalSpacer_demo = nullptr;
    QToolButton *bnDemoSignals = nullptr;

    // Control panel.
    QStackedWidget *wdCtrlPanel = nullptr;
    QWidget *wdSidePanelStd = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QWidget *wdSidePanelEV = nullptr;

    void setupUi(QMainWindow *MainWindow);
    void retranslateUi(QMainWindow *MainWindow);

    // The window's style sheet, as the form applies it.
    static QString windowStyleSheet();

private:
    void setupFrameTop(QMainWindow *MainWindow);
    void setupFileTab();
    void setupDisplayTab();
    void setupMeasTab();
    void setupEVTab();
    void setupCursorTab();
    void setupAcquireTab();
    void setupUtilityTab();
    void setupDemoTab();
    void setupWaveArea();
    void setupControlPanel();
    void retranslateToolTabs();
    void retranslateControlPanel();
};

