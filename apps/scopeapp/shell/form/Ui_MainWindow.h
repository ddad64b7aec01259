/*
 * Holds the pointers to the widgets, layouts and spacers of one window, together with the routines
 * that build them and give them their texts. Every pointer starts as null, and the build routines
 * share their results through these members instead of passing them to one another, so a container
 * has to exist before anything is placed in it. setupUi comes first; retranslateUi and the private
 * routines behind it work on members that must already be filled. Only pointers and a function
 * return type are named, so forward declarations are enough here, and code that calls into a
 * widget includes that widget's Qt header itself.
 */
#pragma once

// The oscilloscope main window's widget tree. Written by hand in the shape uic gives a form, so
// that the main window reaches every widget by its object name and connects its on_<object>_<signal>
// slots by name at the end of setupUi.

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QPushButton;
class QString;
// Unlike the widgets and layouts, a spacer item is not a QObject. It has no object name, findChild
// cannot return it and no slot can be connected to it, so a member pointer is the direct way to
// reach one later. A layout owns the spacers added to it and deletes them with itself.
class QSpacerItem;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The class has no destructor and deletes nothing: in Qt a widget is destroyed by its parent, so
// these pointers are usable only while the window lives and dangle afterwards. Copying the object
// copies addresses, not widgets. The members are public so that the window can use them directly,
// and none may be dereferenced before setupUi has run.
class Ui_MainWindow
{
public:
    // Frame.
    QWidget *centralWidget = nullptr;
    // The numbers in the layout names are labels and give no order or nesting: 7, 6, 5 and 8
    // follow one another here. Choose an unused number for a new layout, since each name has to be
    // unique in the class.
    QVBoxLayout *verticalLayout_7 = nullptr;
    QSplitter *splitterHorz = nullptr;
    // A QSplitter takes widgets as panes, not layouts, so a layout has to sit on a plain QWidget
    // such as this one to become a pane.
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

    // QTabWidget::removeTab takes a page off the bar without deleting it, so a page pointer stays
    // valid and the tab can be inserted again. Indexes move when that happens: if the pages stand
    // in the order declared here, removing tabEV at 3 shifts tabCursor from 4 to 3. Find a page
    // with indexOf on its pointer, not with a fixed number.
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
    // A QFrame in spite of the gb prefix, as is gbHorizontal, while gbTrigger is a QGroupBox. A
    // frame has no title, so its caption needs a separate label and setTitle is not available.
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
    // Not the same widget as bnMath. btnMath, btnDecode and btnFFT are tool buttons, while bnMath,
    // bnDecode and bnFFT are push buttons in another group. A slot named on_btnMath_clicked
    // therefore does not answer bnMath, and a state set on one does not show on the other.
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
    // A QStackedWidget shows one page at a time. The standard and EV panels have their own
    // buttons, for instance bnSingle and bnSingleEV, so enabling or checking one leaves its
    // counterpart unchanged.
    QWidget *wdSidePanelStd = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QWidget *wdSidePanelEV = nullptr;

    QWidget *widget1 = nullptr;
    QGridLayout *gridLayout_23 = nullptr;
    QToolButton *bnRunStop = nullptr;
    QToolButton *bnSingle = nullptr;
    QToolButton *bnAutoset = nullptr;
    QToolButton *bnDefault = nullptr;
    QToolButton *bnClear = nullptr;
    QToolButton *bnForceTrig = nullptr;
    QSpacerItem *verticalSpacer_run = nullptr;
    QHBoxLayout *horizontalLayout_13 = nullptr;
    QLabel *lbHorz = nullptr;
    QLabel *lbHorzInfo = nullptr;
    QFrame *gbHorizontal = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QPushButton *bnSampleRate = nullptr;
    QLabel *label_2 = nullptr;
    QPushButton *bnTimeDiv = nullptr;
    QLabel *label_4 = nullptr;
    QPushButton *bnTimeOfs = nullptr;
    QLabel *lbRecLen = nullptr;
    QPushButton *bnRecordLength = nullptr;
    QSpacerItem *verticalSpacer_horz = nullptr;

    QGroupBox *gbTrigger = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QPushButton *bnTrigType = nullptr;
    QToolButton *bnTrigSetDlg = nullptr;
    // Shows one trigger page at a time. Select a page by its pointer with setCurrentWidget where
    // possible, because an index depends on the order in which pages were added.
    QStackedWidget *swTrigger = nullptr;
    QLabel *label_25 = nullptr;
    QPushButton *bnTrigWaitMode = nullptr;
    QPushButton *bnTrigAdv = nullptr;
    QSpacerItem *verticalSpacer_trig = nullptr;
    QLabel *lbDebugInfo = nullptr;

    QHBoxLayout *horizontalLayout_4 = nullptr;
    QWidget *wdDebugCtrl = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QGroupBox *gbMeasure = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QPushButton *bnDigital = nullptr;
    QPushButton *bnMath = nullptr;
    QPushButton *bnFFT = nullptr;
    QPushButton *bnDecode = nullptr;
    QSpacerItem *horizontalSpacer_measure = nullptr;
    QSpacerItem *verticalSpacer_measure = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QGridLayout *gridLayout_5 = nullptr;
    // The layouts offered are 1x1 to 4x1, 1x2 to 1x4, and 2x2. Other pairs, such as 2x3, have no
    // button.
    QToolButton *bnScrnType1x1 = nullptr;
    QToolButton *bnScrnType2x1 = nullptr;
    QToolButton *bnScrnType3x1 = nullptr;
    QToolButton *bnScrnType4x1 = nullptr;
    QToolButton *bnScrnType1x2 = nullptr;
    QToolButton *bnScrnType2x2 = nullptr;
    QToolButton *bnScrnType1x3 = nullptr;
    QToolButton *bnScrnType1x4 = nullptr;
    QGridLayout *gridLayout_11 = nullptr;
    // Sixteen separate members numbered from 1, not an array, so code holding a zero-based index
    // must add one: index 0 goes with bnCh1 and index 15 with bnCh16.
    QToolButton *bnCh1 = nullptr;
    QToolButton *bnCh2 = nullptr;
    QToolButton *bnCh3 = nullptr;
    QToolButton *bnCh4 = nullptr;
    QToolButton *bnCh5 = nullptr;
    QToolButton *bnCh6 = nullptr;
    QToolButton *bnCh7 = nullptr;
    QToolButton *bnCh8 = nullptr;
    QToolButton *bnCh9 = nullptr;
    QToolButton *bnCh10 = nullptr;
    QToolButton *bnCh11 = nullptr;
    QToolButton *bnCh12 = nullptr;
    QToolButton *bnCh13 = nullptr;
    QToolButton *bnCh14 = nullptr;
    QToolButton *bnCh15 = nullptr;
    QToolButton *bnCh16 = nullptr;

    // Electrical-validation page.
    QVBoxLayout *verticalLayout_3 = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QToolButton *bnStopEV = nullptr;
    QHBoxLayout *horizontalLayout_7 = nullptr;
    QToolButton *bnFreeRunEV = nullptr;
    QLabel *lbFreeRunEV = nullptr;
    QHBoxLayout *horizontalLayout_12 = nullptr;
    QToolButton *bnRunStopEV = nullptr;
    QLabel *lbRunStopEV = nullptr;
    QToolButton *bnSingleEV = nullptr;
    QGroupBox *gbEVStopCond = nullptr;
    QVBoxLayout *verticalLayout_11 = nullptr;
    QCheckBox *ckEVAcqStop = nullptr;
    QHBoxLayout *horizontalLayout_10 = nullptr;
    QSpinBox *spEVAcqStop = nullptr;
    QLabel *lbEVAcqStop = nullptr;
    QCheckBox *ckEVFailStop = nullptr;
    QHBoxLayout *horizontalLayout_9 = nullptr;
    QSpinBox *spEVFailStopCount = nullptr;
    QLabel *lbEVErrStop = nullptr;
    QLabel *lbEVInfoTitle = nullptr;
    QLabel *lbEVInfo = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QToolButton *bnEVBrowseFirst = nullptr;
    QToolButton *bnEVBrowsePrev = nullptr;
    // A QSpinBox has the range 0 to 99 until told otherwise and clamps silently, so setValue(150)
    // would give 99. Raise the maximum before setting a larger value. A setValue that changes the
    // number also emits valueChanged, so a slot connected to it runs for changes made by code as
    // well as by the user.
    QSpinBox *spEVBrowse = nullptr;
    QToolButton *bnEVBrowseNext = nullptr;
    QToolButton *bnEVBrowseLast = nullptr;
    QGridLayout *gridLayout_24 = nullptr;
    QToolButton *btnSaveHtml = nullptr;
    QToolButton *btnSaveHtml_Detail = nullptr;
    QToolButton *btnSaveEVPrj = nullptr;
    QSpacerItem *horizontalSpacer_save = nullptr;
    QToolButton *bnEVClear = nullptr;
    QGroupBox *gbRGB = nullptr;
    QVBoxLayout *verticalLayout_12 = nullptr;
    QHBoxLayout *horizontalLayout_16 = nullptr;
    QComboBox *cbPass = nullptr;
    QComboBox *cbEven = nullptr;
    QHBoxLayout *horizontalLayout_15 = nullptr;
    QLabel *label_3 = nullptr;
    // The three colour boxes need a maximum of 255 to take a full 8-bit component; with Qt's
    // default maximum of 99, 255 would be stored as 99.
    QSpinBox *spColor_R = nullptr;
    QLabel *label_10 = nullptr;
    QSpinBox *spColor_G = nullptr;
    QLabel *label_21 = nullptr;
    QSpinBox *spColor_B = nullptr;
    QToolButton *btnApplyColor = nullptr;
    QHBoxLayout *horizontalLayout_8 = nullptr;
    QToolButton *btnEV_2 = nullptr;
    QToolButton *btnEVMarkList = nullptr;
    QToolButton *bnImportPS = nullptr;
    QSpacerItem *horizontalSpacer_evBottom = nullptr;
    QPushButton *bnExitEV = nullptr;
    // The empty braces set all four entries to null; valid indexes are 0 to 3.
    QSpacerItem *verticalSpacer_ev[4] = {};

    QWidget *pgPtcTrigSrcDS = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    QLabel *lbPtcSrcDsA = nullptr;
    QPushButton *bnPtcTrigSrcDsThresA = nullptr;
    QLabel *lbPtcSrcDsB = nullptr;
    QPushButton *bnPtcTrigSrcDsThresB = nullptr;
    QPushButton *bnPtcTrigSrcDsAutoThres = nullptr;

    QWidget *pgStdTrig = nullptr;
    QGridLayout *gridLayout_12 = nullptr;
    // Each control on this page has a label of its own, from source A to the count. Hiding a
    // button does not hide its label, so the two must be shown and hidden together.
    QLabel *lbStdTrigSrcA = nullptr;
    QPushButton *bnStdTrigSrcA = nullptr;
    QLabel *lbStdTrigThresA = nullptr;
    QPushButton *bnStdTrigThresA = nullptr;
    QLabel *lbStdTrigSrcB = nullptr;
    QPushButton *bnStdTrigSrcB = nullptr;
    QLabel *lbStdTrigThresB = nullptr;
    QPushButton *bnStdTrigThresB = nullptr;
    QLabel *lbStdTrigSlope = nullptr;
    QPushButton *bnStdTrigSlope = nullptr;
    QLabel *lbStdTrigVideoType = nullptr;
    QPushButton *bnStdTrigVideoType = nullptr;
    QLabel *lbStdTrigScanLine = nullptr;
    QSpinBox *spStdTrigScanLine = nullptr;
    QLabel *lbTrigWidthType = nullptr;
    QPushButton *bnTrigWidthType = nullptr;
    QLabel *lbTrigWidthType2 = nullptr;
    QPushButton *bnTrigWidthType2 = nullptr;
    QLabel *lbTrigWidthValue = nullptr;
    QPushButton *bnTrigWidthValue = nullptr;
    QLabel *lbTrigCount = nullptr;
    QPushButton *bnTrigCount = nullptr;

    QWidget *pgPtcTrigSrcLA = nullptr;
    QGridLayout *gridLayout_19 = nullptr;

    QWidget *pgPtcTrigPattern = nullptr;
    QGridLayout *gridLayout_13 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *bnTrigPattern1 = nullptr;
    QPushButton *bnTrigPattern2 = nullptr;
    QPushButton *bnTrigPattern3 = nullptr;
    QPushButton *bnTrigPattern4 = nullptr;
    QLabel *label_5 = nullptr;
    QPushButton *bnTrigPatternThres1 = nullptr;
    QLabel *label_6 = nullptr;
    QPushButton *bnTrigPatternThres2 = nullptr;
    QLabel *label_7 = nullptr;
    QPushButton *bnTrigPatternThres3 = nullptr;
    QLabel *label_8 = nullptr;
    QPushButton *bnTrigPatternThres4 = nullptr;
    QLabel *label_9 = nullptr;
    QPushButton *bnTrigPattern = nullptr;
    // Stack indexes start at 0 while these page names start at 1: added in name order, page1 is
    // index 0 and page6 is index 5.
    QStackedWidget *stackedWidget = nullptr;
    QWidget *page1 = nullptr;
    QGridLayout *gridLayout_14 = nullptr;
    QLabel *label_11 = nullptr;
    QWidget *page2 = nullptr;
    QGridLayout *gridLayout_15 = nullptr;
    QLabel *label_12 = nullptr;
    QWidget *page3 = nullptr;
    QGridLayout *gridLayout_16 = nullptr;
    QHBoxLayout *horizontalLayout_24 = nullptr;
    QLabel *label_13 = nullptr;
    QPushButton *bnPatternP1 = nullptr;
    QHBoxLayout *horizontalLayout_25 = nullptr;
    QLabel *label_14 = nullptr;
    QPushButton *bnTrigPatternP2Posi = nullptr;
    QWidget *page4 = nullptr;
    QGridLayout *gridLayout_17 = nullptr;
    QHBoxLayout *horizontalLayout_26 = nullptr;
    QLabel *label_15 = nullptr;
    QPushButton *bnPatternP2 = nullptr;
    QWidget *page5 = nullptr;
    QGridLayout *gridLayout_18 = nullptr;
    QLabel *label_17 = nullptr;
    QPushButton *bnPatternR1 = nullptr;
    QLabel *label_18 = nullptr;
    QPushButton *bnPatternR2 = nullptr;
    QWidget *page6 = nullptr;
    QGridLayout *gridLayout_21 = nullptr;

    // Since slots are connected by name last, values set while building reach no on_ slot. The
    // match uses the object name, not the member name: if the two differ, the slot stays
    // unconnected and Qt only prints a warning at run time.
    void setupUi(QMainWindow *MainWindow);
    void retranslateUi(QMainWindow *MainWindow);
    // The pictures with a word drawn in them (the language label, the EV run pictures) again,
    // in the interface language now in use.
    static void reloadLanguagePictures(QWidget *window);

    // The window's style sheet, as the form applies it.
    static QString windowStyleSheet();

private:
    // The only build step that receives the window. The others take no argument and reach their
    // parents through members, so a parent not yet created would be read as null.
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
    void setupRunControls();
    void setupTimeBase();
    void setupTriggerGroup();
    void setupThresholdPage();
    void setupStdTriggerPage();
    void setupPatternPage();
    void setupBottomRow();
    void setupEVPage();
    // Neither of these two receives the window, so a text belonging to the window itself, such as
    // its title, has to be set in retranslateUi.
    void retranslateToolTabs();
    void retranslateControlPanel();
};

