/*
 * Holds the expected form as plain data: which widgets, layouts and spacers exist, where each sits
 * and which sizes, policies, fonts and icons it has. The tables refer to one another by object
 * name: a widget row names its layout, a layout row names the widget or layout that owns it, and
 * the spacer and count rows name a layout again. Following these names from a button leads up to
 * the main window. A change to the form therefore often touches several tables at once, for a new
 * item in a box layout moves the places after it and raises the layout's count.
 */
#pragma once

// The form's widget tree as the design's tables give it, typed once; the tree tests walk it.

namespace formtable {

// Equal to Qt's QWIDGETSIZE_MAX, 2 to the power of 24 less 1, which a widget reports as its
// maximum when none was set. A row with U can therefore be compared with maximumWidth or
// maximumHeight directly, with no special case. In wdCtrlPanel the limits 320, 500, 320, U fix the
// width at 320 and let the height grow from 500 without end.
constexpr int U = 16777215; // unlimited size
// Zero could not stand for the default, because 0 is QSizePolicy::Fixed, a policy that rows such
// as tabWidget really ask for. No Qt policy has the value -1. What the default is depends on the
// class: a push button and a plain QWidget start with different policies, so a D in two rows need
// not mean the same pair of values.
constexpr int D = -1;       // the class's default size policy

// Arial10: Arial at 10 points; ArialDefault: Arial at the application's size.
enum Font { Inherit, Standard, Italic, Plain, Arial10, ArialDefault };
// DefaultFocus leaves the policy to the class, so it does not promise that the widget takes the
// focus: a QLabel takes none by default, while a QPushButton does. NoFocus is for controls that
// would take it and must not, such as bnOpenFile. Neighbours can differ: btnEV keeps the default,
// and bnOpenMEVFile beside it has NoFocus.
enum Focus { DefaultFocus, NoFocus };

// The place of a widget or layout in its layout: index (box layouts, b = -1) or grid cell with span.
struct WidgetRow {
    // The object name, and the key by which other rows refer to this one, so it must be unique
    // among the widgets. Every parent except MainWindow has its own row earlier in the table:
    // gbTrigger stands before swTrigger, swTrigger before pgStdTrig, and pgStdTrig before
    // bnStdTrigSrcA. Keep that order when adding rows, so that the table can be read from the top
    // down.
    const char *name;
    // The Qt class name as text. Take it from here and not from the object name's prefix:
    // gbReference and gbHorizontal are QFrame, while gbTrigger and gbMeasure are QGroupBox. The
    // exact name says more than a cast would, since QLabel and QStackedWidget are themselves
    // derived from QFrame. It also settles what D and a zero icon size stand for in the row.
    const char *cls;
    // The containing widget, never a layout, because Qt gives a widget in a nested layout to the
    // widget that the outermost layout is set on. Thus bnCh1 sits in gridLayout_11, which is in
    // horizontalLayout_4, which is in verticalLayout_4 on wdSidePanelStd, and its parent is
    // wdSidePanelStd. For the tool tabs it is the tab widget, although Qt keeps tab pages in an
    // internal stacked widget, so parentWidget() on a page such as tabFile does not return
    // tabWidget itself.
    const char *parent;
    // The innermost layout that holds the widget, which has a row of its own in kLayouts. Rows
    // with nullptr carry 0, 0, 0, 0 as their place, and that must not be read as the cell at row 0
    // and column 0: a real cell has spans of at least 1, as in btnMeasurement with 0, 0, 1, 1.
    const char *layout; // nullptr: not in a layout (splitter panes, pages, layouts' own widgets)
    // For a grid, a is the row and b the column. bnRunStop with 0, 0, 2, 1 covers two rows of the
    // first column, beside bnAutoset at 0, 2 and bnDefault at 1, 2. For a box layout the spans are
    // always 1, 1 and carry nothing. In horizontalLayout_6, bnOnlineUpdate has index 4 and not 3,
    // because a spacer lies at 3, and bnHelp has 6, because horizontalLayout_14 takes 5.
    int a, b, rowSpan, colSpan;
    // Minimum and maximum in pixels, width before height. A minimum of 0 means that none is set.
    // Equal values fix a side: the row named widget has 1 for both heights, so it stays one pixel
    // high. cbPass shows that a value may come from the style sheet: 14 x 17 with 3 pixels of
    // padding and border on each side gives 20 x 23, so a change to the sheet changes this row
    // too.
    int minW, minH, maxW, maxH;
    // Kept as int, so that the header needs no Qt include. The values in use are 0 Fixed, 1
    // Minimum, 3 MinimumExpanding, 5 Preferred and 7 Expanding. bnAutoset has 3, 0: it takes spare
    // width and keeps its height. gbReference has 5, 7: it accepts any width and takes spare
    // height. The limits above still bound whatever the policy allows.
    int hPolicy, vPolicy; // QSizePolicy::Policy or D
    // With Inherit the widget sets no font, and Qt passes down the parent's: bnTrigSetDlg has
    // Inherit inside gbTrigger, which has Standard. Changing a container's font can thus change
    // children whose rows stay the same. The enum type also guards the row's shape: with one
    // number too few or too many before it, a value of the wrong type lands here and the row does
    // not compile. Two swapped numbers are not noticed that way.
    Font font;
    // Set apart from the font by its own enum type, so the two cannot be exchanged in a row.
    // Within one group the value may differ from widget to widget: in gbTrigger, bnTrigType has
    // NoFocus and bnTrigSetDlg beside it has DefaultFocus. Check the row of the widget itself
    // before copying a neighbour's.
    Focus focus;
    // A path in Qt's resource system, marked by the leading colon. For a QLabel such as lbPersist
    // or lbLang it is the pixmap, and for a button it is the icon. The prefix is part of the path
    // and is not the same everywhere: bnTimingSeq uses :/Measure, bnStopEV uses :/EV, and many
    // others use :/Pic. Several widgets may share a picture, as the BtnSpinIcon.png rows do.
    const char *icon; // icon or pixmap resource, nullptr: none
    // Independent of the icon above. bnAutoset has no icon and still sets 70 x 15, while bnExitEV
    // has an icon and leaves the size at 0, 0. So nullptr there does not allow the size to be
    // skipped, and 0 here does not mean that there is no icon. Labels have 0, 0, as a pixmap is
    // shown without an icon size. Note that bnCh1 and bnCh2 use 60 x 25, but bnCh3 to bnCh16 use
    // 60 x 33.
    int iconW, iconH; // 0: the class's default
};

// Frame and tool tabs. Box places count spacers and nested layouts as items.
inline const WidgetRow kWidgets[] = {
    // name, class, parent, layout, place, min, max, policies, font, focus, icon, icon size
    {"centralWidget", "QWidget", "MainWindow", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"splitterHorz", "QSplitter", "centralWidget", "verticalLayout_7", 0, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"verticalLayoutWidget", "QWidget", "splitterHorz", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"splitterVert", "QSplitter", "verticalLayoutWidget", "verticalLayout_6", 0, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"tabWidget", "QTabWidget", "splitterVert", nullptr, 0, 0, 0, 0, 0, 100, U, 200, 0, 0, Standard, NoFocus, nullptr, 0, 0},
    {"layoutWidget", "QWidget", "splitterVert", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"widget", "QWidget", "layoutWidget", "verticalLayout_5", 0, -1, 1, 1, 20, 1, U, 1, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"tbWaveWnd", "QTabWidget", "layoutWidget", "verticalLayout_5", 1, -1, 1, 1, 400, 400, U, U, D, D, Italic, DefaultFocus, nullptr, 0, 0},
    {"wdCtrlPanel", "QStackedWidget", "splitterHorz", nullptr, 0, 0, 0, 0, 320, 500, 320, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"wdSidePanelStd", "QWidget", "wdCtrlPanel", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"wdSidePanelEV", "QWidget", "wdCtrlPanel", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},

    // File / Settings
    {"tabFile", "QWidget", "tabWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"bnOpenFile", "QToolButton", "tabFile", "horizontalLayout_6", 0, -1, 1, 1, 0, 0, U, U, D, D, Standard, NoFocus, ":/Pic/res/WZK_Open.png", 32, 32},
    {"bnSaveAs", "QToolButton", "tabFile", "horizontalLayout_6", 1, -1, 1, 1, 0, 0, U, U, D, D, Standard, NoFocus, ":/Pic/res/WZK_Saveas.png", 32, 32},
    {"bnAutoSave", "QToolButton", "tabFile", "horizontalLayout_6", 2, -1, 1, 1, 0, 0, U, U, D, D, Standard, NoFocus, ":/Pic/res/Save_speed.png", 32, 32},
    {"bnOnlineUpdate", "QToolButton", "tabFile", "horizontalLayout_6", 4, -1, 1, 1, 0, 0, 120, U, D, D, Standard, NoFocus, nullptr, 0, 0},
    {"lbLang", "QLabel", "tabFile", "horizontalLayout_14", 0, -1, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, ":/Pic/res/WZK_LANG.png", 0, 0},
    {"bnLang", "QPushButton", "tabFile", "horizontalLayout_14", 1, -1, 1, 1, 0, 0, 150, U, 5, 0, Standard, NoFocus, nullptr, 83, 20},
    {"bnHelp", "QToolButton", "tabFile", "horizontalLayout_6", 6, -1, 1, 1, 64, 0, U, U, D, D, Standard, NoFocus, ":/Pic/res/Information.png", 32, 32},
    {"bnEnvSetting", "QToolButton", "tabFile", "horizontalLayout_6", 7, -1, 1, 1, 64, 0, U, U, D, D, Standard, NoFocus, ":/Pic/res/EnvSetting.png", 32, 32},
    {"bnFontSetting", "QToolButton", "tabFile", "horizontalLayout_6", 8, -1, 1, 1, 64, 0, U, U, D, D, Standard, NoFocus, ":/Pic/res/FontSetting.png", 32, 32},

    // Display
    {"tabDisplay", "QWidget", "tabWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"lbDrawType", "QLabel", "tabDisplay", "verticalLayout_16", 0, -1, 1, 1, 80, 0, 150, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnDrawType", "QPushButton", "tabDisplay", "verticalLayout_16", 1, -1, 1, 1, 80, 0, 150, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"label_46", "QLabel", "tabDisplay", "verticalLayout_13", 0, -1, 1, 1, 80, 0, 150, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnInterpolation", "QPushButton", "tabDisplay", "verticalLayout_13", 1, -1, 1, 1, 80, 0, 150, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbPersist", "QLabel", "tabDisplay", "gridLayout_25", 0, 0, 1, 2, 80, 0, U, U, 5, 5, Standard, DefaultFocus, ":/Pic/res/Persistence.png", 0, 0},
    {"bnPersistence", "QPushButton", "tabDisplay", "gridLayout_25", 1, 0, 1, 1, 80, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"bnPersistenceClear", "QPushButton", "tabDisplay", "gridLayout_25", 1, 1, 1, 1, 0, 0, 50, U, 5, 5, Standard, NoFocus, ":/Pic/res/WZK_Refresh.png", 0, 0},
    {"label_48", "QLabel", "tabDisplay", "verticalLayout_17", 0, -1, 1, 1, 80, 0, 150, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnZoomView", "QPushButton", "tabDisplay", "verticalLayout_17", 1, -1, 1, 1, 80, 0, 150, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"gbReference", "QFrame", "tabDisplay", "gridLayout_6", 0, 10, 1, 1, 0, 0, U, U, 5, 7, Inherit, DefaultFocus, nullptr, 0, 0},
    {"lbRef", "QLabel", "gbReference", "verticalLayout_15", 0, -1, 1, 1, 80, 0, U, U, 5, 7, Standard, DefaultFocus, nullptr, 0, 0},
    {"horizontalWidget", "QWidget", "gbReference", "verticalLayout_15", 1, -1, 1, 1, 50, 0, U, U, 5, 7, Inherit, DefaultFocus, nullptr, 0, 0},
    {"bnOpenREF", "QToolButton", "horizontalWidget", "hlRefLayout", 0, -1, 1, 1, 0, 0, 120, U, D, D, Standard, NoFocus, ":/Pic/res/Open_Ref_2.png", 32, 32},

    // Measurement & Analysis: large buttons
    {"tabMeas", "QWidget", "tabWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"btnMeasurement", "QToolButton", "tabMeas", "gridLayout_7", 0, 0, 1, 1, 64, 80, U, U, D, D, Standard, NoFocus, ":/Pic/res/Measurement.png", 32, 32},
    {"btnDVM", "QToolButton", "tabMeas", "gridLayout_7", 0, 1, 1, 1, 64, 80, U, U, D, D, Standard, NoFocus, ":/Pic/res/DVMIcon.png", 32, 32},
    {"btnMath", "QToolButton", "tabMeas", "gridLayout_7", 0, 3, 1, 1, 64, 80, U, U, D, D, Standard, NoFocus, ":/Pic/res/Math.png", 32, 32},
    {"btnFFT", "QToolButton", "tabMeas", "gridLayout_7", 0, 4, 1, 1, 64, 80, U, U, D, D, Standard, NoFocus, ":/Pic/res/FFT.png", 32, 32},
    {"btnDecode", "QToolButton", "tabMeas", "gridLayout_7", 0, 5, 1, 1, 64, 80, U, U, D, D, Standard, NoFocus, ":/Pic/res/Decode.png", 32, 32},
    {"bnTimingSeq", "QToolButton", "tabMeas", "gridLayout_7", 0, 7, 1, 1, 64, 80, U, U, D, D, Standard, NoFocus, ":/Measure/res/Timing_chk.png", 32, 32},

    // Electrical Validation
    {"tabEV", "QWidget", "tabWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"btnEV", "QToolButton", "tabEV", "horizontalLayout_11", 0, -1, 1, 1, 64, 80, U, U, D, D, Standard, DefaultFocus, ":/Pic/res/EV.png", 32, 32},
    {"bnOpenMEVFile", "QToolButton", "tabEV", "horizontalLayout_11", 1, -1, 1, 1, 64, 80, U, U, D, D, Standard, NoFocus, ":/Pic/res/WZK_Open.png", 32, 32},
    {"btnReplayEVCaptureLog", "QToolButton", "tabEV", "horizontalLayout_11", 2, -1, 1, 1, 64, 80, U, U, D, D, Standard, NoFocus, ":/Pic/res/WZK_Open.png", 32, 32},

    // Cursor
    {"tabCursor", "QWidget", "tabWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"lbCursorGrpIdx", "QLabel", "tabCursor", "gridLayout_20", 0, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"label_16", "QLabel", "tabCursor", "gridLayout_20", 0, 1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"label_19", "QLabel", "tabCursor", "gridLayout_20", 0, 2, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"label_20", "QLabel", "tabCursor", "gridLayout_20", 0, 3, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"lbCursorTrack", "QLabel", "tabCursor", "gridLayout_20", 0, 4, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"lbCursorTargetCh", "QLabel", "tabCursor", "gridLayout_20", 0, 5, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnCursorGrpIdx", "QToolButton", "tabCursor", "gridLayout_20", 1, 0, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 32, 32},
    {"bnCursor", "QToolButton", "tabCursor", "gridLayout_20", 1, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 32, 32},
    {"bnHCursorInfo", "QToolButton", "tabCursor", "gridLayout_20", 1, 2, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 32, 32},
    {"bnVCursorInfo", "QToolButton", "tabCursor", "gridLayout_20", 1, 3, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 32, 32},
    {"bnCursorTrack", "QToolButton", "tabCursor", "gridLayout_20", 1, 4, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 32, 32},
    {"bnCursorTargetCh", "QToolButton", "tabCursor", "gridLayout_20", 1, 5, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 32, 32},

    // Acquire
    {"tabAcquire", "QWidget", "tabWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"lbAcquireMode", "QLabel", "tabAcquire", "verticalLayout_9", 0, -1, 1, 1, 100, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnAcquireMode", "QPushButton", "tabAcquire", "verticalLayout_9", 1, -1, 1, 1, 100, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"label_47", "QLabel", "tabAcquire", "verticalLayout_14", 0, -1, 1, 1, 80, 0, 100, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnADCBit", "QPushButton", "tabAcquire", "verticalLayout_14", 1, -1, 1, 1, 80, 0, 100, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbRoll", "QLabel", "tabAcquire", "verticalLayout_10", 0, -1, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"bnRollMode", "QPushButton", "tabAcquire", "verticalLayout_10", 1, -1, 1, 1, 80, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbClockSource", "QLabel", "tabAcquire", "gridLayout_9", 0, 4, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},

    // Utility
    {"tabUtility", "QWidget", "tabWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"bnCalibration", "QToolButton", "tabUtility", "gridLayout_10", 0, 0, 1, 1, 64, 0, U, U, D, D, Standard, NoFocus, ":/Pic/res/ZD5T_SPC.png", 32, 32},
    {"btnVISAMonitor", "QToolButton", "tabUtility", "gridLayout_10", 0, 3, 1, 1, 64, 80, U, U, D, D, Standard, DefaultFocus, ":/Pic/res/WZK_New.png", 32, 32},
    {"bnSelfTest", "QToolButton", "tabUtility", "gridLayout_10", 0, 4, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, ":/Pic/res/EnvSetting.png", 0, 0},
    {"lbLogger", "QLabel", "tabUtility", "gridLayout_10", 0, 5, 1, 1, 0, 0, U, U, D, D, Plain, DefaultFocus, nullptr, 0, 0},
    {"lbTrigLaunch", "QLabel", "tabUtility", "gridLayout_10", 0, 6, 1, 1, 0, 0, U, U, D, D, Plain, DefaultFocus, nullptr, 0, 0},
    {"lbPassFail", "QLabel", "tabUtility", "gridLayout_10", 0, 7, 1, 1, 0, 0, U, U, D, D, Plain, DefaultFocus, nullptr, 0, 0},

    // Demo
    {"tabDemo", "QWidget", "tabWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"bnDemoSignals", "QToolButton", "tabDemo", "gridLayout_22", 0, 0, 1, 1, 64, 0, 100, U, 0, 0, Standard, NoFocus, ":/Pic/res/DemoSignals.png", 32, 32},

    // Control panel: run controls
    {"widget1", "QWidget", "wdSidePanelStd", "verticalLayout_4", 0, -1, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"bnRunStop", "QToolButton", "widget1", "gridLayout_23", 0, 0, 2, 1, 80, 0, 80, 80, D, D, Standard, NoFocus, ":/Pic/res/run_G.png", 70, 40},
    {"bnSingle", "QToolButton", "widget1", "gridLayout_23", 0, 1, 2, 1, 80, 0, 80, 80, D, D, Standard, NoFocus, ":/Pic/res/Single.png", 70, 40},
    {"bnAutoset", "QToolButton", "widget1", "gridLayout_23", 0, 2, 1, 1, 70, 0, U, 40, 3, 0, Italic, NoFocus, nullptr, 70, 15},
    {"bnDefault", "QToolButton", "widget1", "gridLayout_23", 1, 2, 1, 1, 70, 0, U, 40, 3, 0, Italic, NoFocus, nullptr, 70, 15},
    {"bnClear", "QToolButton", "widget1", "gridLayout_23", 0, 3, 1, 1, 70, 0, U, 40, 3, 0, Italic, NoFocus, nullptr, 70, 15},
    {"bnForceTrig", "QToolButton", "widget1", "gridLayout_23", 1, 3, 1, 1, 70, 0, U, 40, 3, 0, Italic, NoFocus, nullptr, 70, 15},
    // header and time base (the header font is the standard font's face)
    {"lbHorz", "QLabel", "wdSidePanelStd", "horizontalLayout_13", 0, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"lbHorzInfo", "QLabel", "wdSidePanelStd", "horizontalLayout_13", 1, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"gbHorizontal", "QFrame", "wdSidePanelStd", "verticalLayout_4", 3, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"label", "QLabel", "gbHorizontal", "gridLayout", 0, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnSampleRate", "QPushButton", "gbHorizontal", "gridLayout", 0, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"label_2", "QLabel", "gbHorizontal", "gridLayout", 2, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTimeDiv", "QPushButton", "gbHorizontal", "gridLayout", 2, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"label_4", "QLabel", "gbHorizontal", "gridLayout", 3, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTimeOfs", "QPushButton", "gbHorizontal", "gridLayout", 3, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"lbRecLen", "QLabel", "gbHorizontal", "gridLayout", 4, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnRecordLength", "QPushButton", "gbHorizontal", "gridLayout", 4, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 32, 32},
    // trigger group
    {"gbTrigger", "QGroupBox", "wdSidePanelStd", "verticalLayout_4", 5, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigType", "QPushButton", "gbTrigger", "horizontalLayout_3", 0, -1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"bnTrigSetDlg", "QToolButton", "gbTrigger", "horizontalLayout_3", 1, -1, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, ":/Pic/res/WZK_BN_ADV.png", 16, 16},
    {"swTrigger", "QStackedWidget", "gbTrigger", "gridLayout_2", 3, 0, 1, 2, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"label_25", "QLabel", "gbTrigger", "gridLayout_2", 4, 0, 1, 1, 0, 0, U, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigWaitMode", "QPushButton", "gbTrigger", "gridLayout_2", 4, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"bnTrigAdv", "QPushButton", "gbTrigger", "gridLayout_2", 5, 1, 1, 1, 0, 0, U, U, 5, 5, Arial10, NoFocus, ":/Pic/res/WZK_BN_ADV2.png", 0, 0},
    {"lbDebugInfo", "QLabel", "wdSidePanelStd", "verticalLayout_4", 7, -1, 1, 1, 0, 0, U, U, D, D, Plain, DefaultFocus, nullptr, 0, 0},
    // trigger pages
    {"pgPtcTrigSrcDS", "QWidget", "swTrigger", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"lbPtcSrcDsA", "QLabel", "pgPtcTrigSrcDS", "gridLayout_4", 0, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnPtcTrigSrcDsThresA", "QPushButton", "pgPtcTrigSrcDS", "gridLayout_4", 0, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"lbPtcSrcDsB", "QLabel", "pgPtcTrigSrcDS", "gridLayout_4", 1, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnPtcTrigSrcDsThresB", "QPushButton", "pgPtcTrigSrcDS", "gridLayout_4", 1, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"bnPtcTrigSrcDsAutoThres", "QPushButton", "pgPtcTrigSrcDS", "gridLayout_4", 2, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, ":/Pic/res/AutoThre.png", 18, 15},
    {"pgStdTrig", "QWidget", "swTrigger", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"lbStdTrigSrcA", "QLabel", "pgStdTrig", "gridLayout_12", 1, 0, 1, 1, 0, 0, U, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnStdTrigSrcA", "QPushButton", "pgStdTrig", "gridLayout_12", 1, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbStdTrigSrcB", "QLabel", "pgStdTrig", "gridLayout_12", 3, 0, 1, 1, 0, 0, U, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnStdTrigSrcB", "QPushButton", "pgStdTrig", "gridLayout_12", 3, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbStdTrigSlope", "QLabel", "pgStdTrig", "gridLayout_12", 6, 0, 1, 1, 0, 0, U, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnStdTrigSlope", "QPushButton", "pgStdTrig", "gridLayout_12", 6, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbStdTrigVideoType", "QLabel", "pgStdTrig", "gridLayout_12", 7, 0, 1, 1, 0, 0, U, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnStdTrigVideoType", "QPushButton", "pgStdTrig", "gridLayout_12", 7, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbStdTrigThresA", "QLabel", "pgStdTrig", "gridLayout_12", 2, 0, 1, 1, 0, 0, U, U, D, D, Plain, DefaultFocus, nullptr, 0, 0},
    {"bnStdTrigThresA", "QPushButton", "pgStdTrig", "gridLayout_12", 2, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"lbStdTrigThresB", "QLabel", "pgStdTrig", "gridLayout_12", 5, 0, 1, 1, 0, 0, U, U, D, D, Plain, DefaultFocus, nullptr, 0, 0},
    {"bnStdTrigThresB", "QPushButton", "pgStdTrig", "gridLayout_12", 5, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"lbStdTrigScanLine", "QLabel", "pgStdTrig", "gridLayout_12", 8, 0, 1, 1, 80, 0, U, U, 5, 5, Standard, DefaultFocus, nullptr, 0, 0},
    {"spStdTrigScanLine", "QSpinBox", "pgStdTrig", "gridLayout_12", 8, 1, 1, 1, 0, 0, U, U, 1, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbTrigWidthType", "QLabel", "pgStdTrig", "gridLayout_12", 9, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigWidthType", "QPushButton", "pgStdTrig", "gridLayout_12", 9, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbTrigWidthType2", "QLabel", "pgStdTrig", "gridLayout_12", 10, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigWidthType2", "QPushButton", "pgStdTrig", "gridLayout_12", 10, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbTrigWidthValue", "QLabel", "pgStdTrig", "gridLayout_12", 11, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigWidthValue", "QPushButton", "pgStdTrig", "gridLayout_12", 11, 1, 1, 1, 0, 0, U, U, 5, 5, Standard, NoFocus, nullptr, 0, 0},
    {"lbTrigCount", "QLabel", "pgStdTrig", "gridLayout_12", 12, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigCount", "QPushButton", "pgStdTrig", "gridLayout_12", 12, 1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"pgPtcTrigSrcLA", "QWidget", "swTrigger", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    // pattern page
    {"pgPtcTrigPattern", "QWidget", "swTrigger", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"bnTrigPattern1", "QPushButton", "pgPtcTrigPattern", "horizontalLayout", 0, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigPattern2", "QPushButton", "pgPtcTrigPattern", "horizontalLayout", 1, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigPattern3", "QPushButton", "pgPtcTrigPattern", "horizontalLayout", 2, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigPattern4", "QPushButton", "pgPtcTrigPattern", "horizontalLayout", 3, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"label_5", "QLabel", "pgPtcTrigPattern", "gridLayout_13", 1, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigPatternThres1", "QPushButton", "pgPtcTrigPattern", "gridLayout_13", 1, 1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"label_6", "QLabel", "pgPtcTrigPattern", "gridLayout_13", 2, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigPatternThres2", "QPushButton", "pgPtcTrigPattern", "gridLayout_13", 2, 1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"label_7", "QLabel", "pgPtcTrigPattern", "gridLayout_13", 3, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigPatternThres3", "QPushButton", "pgPtcTrigPattern", "gridLayout_13", 3, 1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"label_8", "QLabel", "pgPtcTrigPattern", "gridLayout_13", 4, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigPatternThres4", "QPushButton", "pgPtcTrigPattern", "gridLayout_13", 4, 1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, ":/Pic/res/BtnSpinIcon.png", 18, 15},
    {"label_9", "QLabel", "pgPtcTrigPattern", "gridLayout_13", 7, 0, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnTrigPattern", "QPushButton", "pgPtcTrigPattern", "gridLayout_13", 7, 1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"stackedWidget", "QStackedWidget", "pgPtcTrigPattern", "gridLayout_13", 8, 0, 1, 2, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    // bottom row: measure and display groups, channel buttons
    {"wdDebugCtrl", "QWidget", "wdSidePanelStd", "horizontalLayout_4", 0, -1, 1, 1, 0, 0, U, U, D, D, Plain, DefaultFocus, nullptr, 0, 0},
    {"gbMeasure", "QGroupBox", "wdDebugCtrl", "verticalLayout", 0, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnDigital", "QPushButton", "gbMeasure", "verticalLayout_2", 0, -1, 1, 1, 0, 0, U, U, D, D, Standard, NoFocus, nullptr, 0, 0},
    {"bnMath", "QPushButton", "gbMeasure", "verticalLayout_2", 1, -1, 1, 1, 0, 0, U, U, D, D, Standard, NoFocus, nullptr, 0, 0},
    {"bnFFT", "QPushButton", "gbMeasure", "verticalLayout_2", 2, -1, 1, 1, 0, 0, U, U, D, D, Standard, NoFocus, nullptr, 0, 0},
    {"bnDecode", "QPushButton", "gbMeasure", "verticalLayout_2", 3, -1, 1, 1, 0, 0, U, U, D, D, Standard, NoFocus, nullptr, 0, 0},
    {"groupBox_2", "QGroupBox", "wdDebugCtrl", "verticalLayout", 3, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnScrnType1x1", "QToolButton", "groupBox_2", "gridLayout_5", 0, 0, 1, 1, 0, 0, U, U, D, D, Plain, NoFocus, ":/Pic/res/ScrnMode1x1.png", 32, 32},
    {"bnScrnType2x1", "QToolButton", "groupBox_2", "gridLayout_5", 0, 1, 1, 1, 0, 0, U, U, D, D, Plain, NoFocus, ":/Pic/res/ScrnMode2x1.png", 32, 32},
    {"bnScrnType3x1", "QToolButton", "groupBox_2", "gridLayout_5", 0, 2, 1, 1, 0, 0, U, U, D, D, Plain, NoFocus, ":/Pic/res/ScrnMode3x1.png", 32, 32},
    {"bnScrnType4x1", "QToolButton", "groupBox_2", "gridLayout_5", 0, 3, 1, 1, 0, 0, U, U, D, D, Plain, NoFocus, ":/Pic/res/ScrnMode4x1.png", 32, 32},
    {"bnScrnType1x2", "QToolButton", "groupBox_2", "gridLayout_5", 1, 0, 1, 1, 0, 0, U, U, D, D, Plain, NoFocus, ":/Pic/res/ScrnMode1x2.png", 32, 32},
    {"bnScrnType2x2", "QToolButton", "groupBox_2", "gridLayout_5", 1, 1, 1, 1, 0, 0, U, U, 5, 5, Plain, NoFocus, ":/Pic/res/ScrnMode2x2.png", 32, 32},
    {"bnScrnType1x3", "QToolButton", "groupBox_2", "gridLayout_5", 1, 2, 1, 1, 0, 0, U, U, 5, 5, Plain, NoFocus, ":/Pic/res/ScrnMode1x3.png", 32, 32},
    {"bnScrnType1x4", "QToolButton", "groupBox_2", "gridLayout_5", 1, 3, 1, 1, 0, 0, U, U, 5, 5, Plain, NoFocus, ":/Pic/res/ScrnMode1x4.png", 32, 32},
    {"bnCh1", "QToolButton", "wdSidePanelStd", "gridLayout_11", 1, 0, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 25},
    {"bnCh2", "QToolButton", "wdSidePanelStd", "gridLayout_11", 1, 1, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 25},
    {"bnCh3", "QToolButton", "wdSidePanelStd", "gridLayout_11", 2, 0, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh4", "QToolButton", "wdSidePanelStd", "gridLayout_11", 2, 1, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh5", "QToolButton", "wdSidePanelStd", "gridLayout_11", 3, 0, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh6", "QToolButton", "wdSidePanelStd", "gridLayout_11", 3, 1, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh7", "QToolButton", "wdSidePanelStd", "gridLayout_11", 4, 0, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh8", "QToolButton", "wdSidePanelStd", "gridLayout_11", 4, 1, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh9", "QToolButton", "wdSidePanelStd", "gridLayout_11", 5, 0, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh10", "QToolButton", "wdSidePanelStd", "gridLayout_11", 5, 1, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh11", "QToolButton", "wdSidePanelStd", "gridLayout_11", 6, 0, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh12", "QToolButton", "wdSidePanelStd", "gridLayout_11", 6, 1, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh13", "QToolButton", "wdSidePanelStd", "gridLayout_11", 7, 0, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh14", "QToolButton", "wdSidePanelStd", "gridLayout_11", 7, 1, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh15", "QToolButton", "wdSidePanelStd", "gridLayout_11", 8, 0, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    {"bnCh16", "QToolButton", "wdSidePanelStd", "gridLayout_11", 8, 1, 1, 1, 0, 0, 120, 50, 5, 5, Standard, NoFocus, nullptr, 60, 33},
    // electrical-validation page (the combo boxes' minimum is the window sheet's: 14 x 17 plus padding and border)
    {"bnStopEV", "QToolButton", "wdSidePanelEV", "gridLayout_3", 1, 1, 2, 1, 80, 80, 200, 200, 5, 0, Standard, NoFocus, ":/EV/res/EV/EVStopBlue.png", 120, 120},
    {"bnFreeRunEV", "QToolButton", "wdSidePanelEV", "horizontalLayout_7", 0, -1, 1, 1, 0, 0, 500, 100, 5, 0, Standard, NoFocus, ":/EV/res/EV/EVFreeRun.png", 130, 40},
    {"lbFreeRunEV", "QLabel", "wdSidePanelEV", "horizontalLayout_7", 1, -1, 1, 1, 0, 47, U, U, D, D, Standard, DefaultFocus, ":/EV/res/EV/EVFreeRun.png", 0, 0},
    {"bnRunStopEV", "QToolButton", "wdSidePanelEV", "horizontalLayout_12", 0, -1, 1, 1, 0, 0, 500, 100, 5, 0, Standard, NoFocus, ":/EV/res/EV/EVRunAnalysis.png", 130, 40},
    {"lbRunStopEV", "QLabel", "wdSidePanelEV", "horizontalLayout_12", 1, -1, 1, 1, 0, 47, U, U, D, D, Standard, DefaultFocus, ":/EV/res/EV/EVRunAnalysis.png", 0, 0},
    {"bnSingleEV", "QToolButton", "wdSidePanelEV", "verticalLayout_3", 1, -1, 1, 1, 80, 0, 120, 100, D, D, Standard, NoFocus, ":/Pic/res/Single.png", 70, 40},
    {"gbEVStopCond", "QGroupBox", "wdSidePanelEV", "verticalLayout_3", 3, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"ckEVAcqStop", "QCheckBox", "gbEVStopCond", "verticalLayout_11", 0, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"spEVAcqStop", "QSpinBox", "gbEVStopCond", "horizontalLayout_10", 0, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"lbEVAcqStop", "QLabel", "gbEVStopCond", "horizontalLayout_10", 1, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"ckEVFailStop", "QCheckBox", "gbEVStopCond", "verticalLayout_11", 2, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"spEVFailStopCount", "QSpinBox", "gbEVStopCond", "horizontalLayout_9", 0, -1, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    {"lbEVErrStop", "QLabel", "gbEVStopCond", "horizontalLayout_9", 1, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"lbEVInfoTitle", "QLabel", "wdSidePanelEV", "verticalLayout_3", 5, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"lbEVInfo", "QLabel", "wdSidePanelEV", "verticalLayout_3", 6, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnEVBrowseFirst", "QToolButton", "wdSidePanelEV", "horizontalLayout_5", 0, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnEVBrowsePrev", "QToolButton", "wdSidePanelEV", "horizontalLayout_5", 1, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"spEVBrowse", "QSpinBox", "wdSidePanelEV", "horizontalLayout_5", 2, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnEVBrowseNext", "QToolButton", "wdSidePanelEV", "horizontalLayout_5", 3, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"bnEVBrowseLast", "QToolButton", "wdSidePanelEV", "horizontalLayout_5", 4, -1, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, nullptr, 0, 0},
    {"btnSaveHtml", "QToolButton", "wdSidePanelEV", "gridLayout_24", 0, 0, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, ":/EV/res/EV/EVSaveHTML.png", 48, 48},
    {"btnSaveHtml_Detail", "QToolButton", "wdSidePanelEV", "gridLayout_24", 0, 1, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, ":/EV/res/EV/EVSaveHTML.png", 48, 48},
    {"btnSaveEVPrj", "QToolButton", "wdSidePanelEV", "gridLayout_24", 0, 2, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, ":/EV/res/EV/EVSaveMEV.png", 48, 48},
    {"bnEVClear", "QToolButton", "wdSidePanelEV", "gridLayout_24", 0, 4, 1, 1, 0, 0, U, U, D, D, Standard, DefaultFocus, ":/EV/res/EV/EVClear.png", 48, 48},
    {"gbRGB", "QGroupBox", "wdSidePanelEV", "verticalLayout_3", 10, -1, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"cbPass", "QComboBox", "gbRGB", "horizontalLayout_16", 0, -1, 1, 1, 20, 23, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"cbEven", "QComboBox", "gbRGB", "horizontalLayout_16", 1, -1, 1, 1, 20, 23, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"label_3", "QLabel", "gbRGB", "horizontalLayout_15", 0, -1, 1, 1, 0, 0, U, U, 0, 5, Inherit, DefaultFocus, nullptr, 0, 0},
    {"spColor_R", "QSpinBox", "gbRGB", "horizontalLayout_15", 1, -1, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"label_10", "QLabel", "gbRGB", "horizontalLayout_15", 2, -1, 1, 1, 0, 0, U, U, 0, 5, Inherit, DefaultFocus, nullptr, 0, 0},
    {"spColor_G", "QSpinBox", "gbRGB", "horizontalLayout_15", 3, -1, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"label_21", "QLabel", "gbRGB", "horizontalLayout_15", 4, -1, 1, 1, 0, 0, U, U, 0, 5, Inherit, DefaultFocus, nullptr, 0, 0},
    {"spColor_B", "QSpinBox", "gbRGB", "horizontalLayout_15", 5, -1, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"btnApplyColor", "QToolButton", "gbRGB", "verticalLayout_12", 2, -1, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"btnEV_2", "QToolButton", "wdSidePanelEV", "horizontalLayout_8", 0, -1, 1, 1, 0, 0, U, U, 5, 5, Standard, DefaultFocus, ":/Pic/res/WZK_BN_ADV.png", 20, 20},
    {"btnEVMarkList", "QToolButton", "wdSidePanelEV", "horizontalLayout_8", 1, -1, 1, 1, 0, 0, U, U, 5, 5, Standard, DefaultFocus, ":/Pic/res/WZK_BN_ADV.png", 20, 20},
    {"bnImportPS", "QToolButton", "wdSidePanelEV", "horizontalLayout_8", 2, -1, 1, 1, 0, 0, U, U, 5, 5, Standard, DefaultFocus, ":/Pic/res/WZK_BN_ADV.png", 20, 20},
    {"bnExitEV", "QPushButton", "wdSidePanelEV", "horizontalLayout_8", 4, -1, 1, 1, 0, 0, U, U, 5, 5, Standard, DefaultFocus, ":/Pic/res/BtnCancel.png", 0, 0},
    {"page1", "QWidget", "stackedWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"page2", "QWidget", "stackedWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"page3", "QWidget", "stackedWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"page4", "QWidget", "stackedWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"page5", "QWidget", "stackedWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"page6", "QWidget", "stackedWidget", nullptr, 0, 0, 0, 0, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"label_11", "QLabel", "page1", "gridLayout_14", 0, 0, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"label_12", "QLabel", "page2", "gridLayout_15", 0, 0, 1, 1, 0, 0, U, U, D, D, Inherit, DefaultFocus, nullptr, 0, 0},
    {"label_13", "QLabel", "page3", "horizontalLayout_24", 0, -1, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    {"bnPatternP1", "QPushButton", "page3", "horizontalLayout_24", 1, -1, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    {"label_14", "QLabel", "page3", "horizontalLayout_25", 0, -1, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    {"bnTrigPatternP2Posi", "QPushButton", "page3", "horizontalLayout_25", 1, -1, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    {"label_15", "QLabel", "page4", "horizontalLayout_26", 0, -1, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    {"bnPatternP2", "QPushButton", "page4", "horizontalLayout_26", 1, -1, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    {"label_17", "QLabel", "page5", "gridLayout_18", 0, 0, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    {"bnPatternR1", "QPushButton", "page5", "gridLayout_18", 0, 1, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    {"label_18", "QLabel", "page5", "gridLayout_18", 1, 0, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
    {"bnPatternR2", "QPushButton", "page5", "gridLayout_18", 1, 1, 1, 1, 0, 0, U, U, D, D, ArialDefault, DefaultFocus, nullptr, 0, 0},
};

// One layout with its owner, spacing and margins. The same row type serves two cases: a layout set
// on a widget, where the place is 0, 0, 0, 0, and a layout nested in another, where the spans are
// at least 1. The fields are filled by position and nearly all of them are int, so exchanged
// numbers still compile. Count the columns when adding a row.
struct LayoutRow {
    // The object name that the other tables use for this layout. It has to match them letter for
    // letter, since nothing ties the tables together at compile time. Names that differ only in a
    // suffix are different layouts: gridLayout is set on gbHorizontal, gridLayout_2 on gbTrigger,
    // and horizontalLayout lies in gridLayout_13.
    const char *name;
    // Decides how the places inside this layout are read. In a QVBoxLayout or QHBoxLayout they are
    // an index with b = -1, and in a QGridLayout a row and a column. This holds for the rows of
    // widgets, spacers and nested layouts alike, so changing a layout's class means rewriting the
    // places of everything in it.
    const char *cls;
    // Whether this is a widget or a layout shows in which table has the name: tabFile is in
    // kWidgets, so horizontalLayout_6 is set on it, while horizontalLayout_6 is in this table, so
    // horizontalLayout_14 is nested in it. No name may therefore occur in both tables. A holding
    // layout has its row before those of the layouts it holds.
    const char *owner;  // the widget it is set on, or the layout that holds it
    // Read by the class of the holding layout, not by that of this one. horizontalLayout_14 has 5,
    // -1 because it is the sixth item of the box horizontalLayout_6. horizontalLayout_3 is a box
    // as well, but has 0, 0, 1, 2 because it lies in the grid gridLayout_2, where it covers both
    // columns of the first row.
    int a, b, rowSpan, colSpan; // place in the holding layout (owner is a layout), else unused
    // Pixels between neighbouring items. A grid has a horizontal and a vertical spacing, and one
    // number stands for both: QGridLayout::spacing() returns a value only if the two are equal,
    // and -1 if they differ. 0 is a real setting, as in verticalLayout_5, where the items touch.
    // Each row gives an explicit value, so unlike the margins there is no default here.
    int spacing;
    // Each side stands alone, so a row can mix set and default values. gridLayout_25 has 0, 0, -1,
    // 0: left, top and bottom are set to none, and the right one is left as it was. 0 and -1 must
    // not be exchanged, since 0 removes the margin whatever the style says. The order is that of
    // setContentsMargins: left, top, right, bottom.
    int left, top, right, bottom; // -1: the style's default
};

// Every layout named in the widget, spacer and count tables has its row here. To find where a
// nested layout ends up, follow the owners: gridLayout_5 lies in horizontalLayout_2, and that is
// set on groupBox_2, so the screen type buttons are children of groupBox_2. The table is inline,
// so several test sources can include the header and still share one definition.
inline const LayoutRow kLayouts[] = {
    {"verticalLayout_7", "QVBoxLayout", "centralWidget", 0, 0, 0, 0, 6, 11, 11, 11, 11},
    {"verticalLayout_6", "QVBoxLayout", "verticalLayoutWidget", 0, 0, 0, 0, 6, 0, 0, 1, 0},
    {"verticalLayout_5", "QVBoxLayout", "layoutWidget", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"verticalLayout_8", "QVBoxLayout", "widget", 0, 0, 0, 0, 6, 11, 11, 11, 11},
    {"verticalLayout_4", "QVBoxLayout", "wdSidePanelStd", 0, 0, 0, 0, 1, 4, 0, 0, 0},
    {"horizontalLayout_6", "QHBoxLayout", "tabFile", 0, 0, 0, 0, 6, 6, 9, 6, 9},
    {"horizontalLayout_14", "QHBoxLayout", "horizontalLayout_6", 5, -1, 1, 1, 0, 0, -1, -1, -1},
    {"gridLayout_6", "QGridLayout", "tabDisplay", 0, 0, 0, 0, 6, 6, 9, 6, 9},
    {"verticalLayout_16", "QVBoxLayout", "gridLayout_6", 0, 1, 1, 1, 5, -1, -1, -1, -1},
    {"verticalLayout_13", "QVBoxLayout", "gridLayout_6", 0, 2, 1, 1, 5, -1, -1, -1, -1},
    {"gridLayout_25", "QGridLayout", "gridLayout_6", 0, 3, 1, 1, 6, 0, 0, -1, 0},
    {"verticalLayout_17", "QVBoxLayout", "gridLayout_6", 0, 4, 1, 1, 5, -1, -1, -1, -1},
    {"verticalLayout_15", "QVBoxLayout", "gbReference", 0, 0, 0, 0, 7, 1, 1, 1, 1},
    {"hlRefLayout", "QHBoxLayout", "horizontalWidget", 0, 0, 0, 0, 6, 0, 0, 0, 0},
    {"gridLayout_7", "QGridLayout", "tabMeas", 0, 0, 0, 0, 6, 6, 9, 6, 9},
    {"horizontalLayout_11", "QHBoxLayout", "tabEV", 0, 0, 0, 0, 6, 11, 11, 11, 11},
    {"gridLayout_8", "QGridLayout", "tabCursor", 0, 0, 0, 0, 6, 6, -1, 6, -1},
    {"gridLayout_20", "QGridLayout", "gridLayout_8", 0, 1, 1, 1, 7, -1, -1, 0, -1},
    {"gridLayout_9", "QGridLayout", "tabAcquire", 0, 0, 0, 0, 6, 6, 9, 6, 9},
    {"verticalLayout_9", "QVBoxLayout", "gridLayout_9", 0, 0, 1, 1, 5, 0, -1, -1, -1},
    {"verticalLayout_14", "QVBoxLayout", "gridLayout_9", 0, 1, 1, 1, 5, -1, -1, -1, -1},
    {"verticalLayout_10", "QVBoxLayout", "gridLayout_9", 0, 2, 1, 1, 5, 0, -1, -1, -1},
    {"gridLayout_10", "QGridLayout", "tabUtility", 0, 0, 0, 0, 6, 6, -1, 6, -1},
    {"gridLayout_22", "QGridLayout", "tabDemo", 0, 0, 0, 0, 6, 6, 9, 6, 9},
    {"gridLayout_23", "QGridLayout", "widget1", 0, 0, 0, 0, 2, 0, 0, 0, 0},
    {"horizontalLayout_13", "QHBoxLayout", "verticalLayout_4", 2, -1, 1, 1, 6, -1, 0, -1, -1},
    {"gridLayout", "QGridLayout", "gbHorizontal", 0, 0, 0, 0, 2, 3, 3, 3, 3},
    {"gridLayout_2", "QGridLayout", "gbTrigger", 0, 0, 0, 0, 2, 2, 2, 2, 2},
    {"horizontalLayout_3", "QHBoxLayout", "gridLayout_2", 0, 0, 1, 2, 3, -1, -1, -1, -1},
    {"gridLayout_4", "QGridLayout", "pgPtcTrigSrcDS", 0, 0, 0, 0, 2, 0, 0, 0, 0},
    {"gridLayout_12", "QGridLayout", "pgStdTrig", 0, 0, 0, 0, 2, 0, 0, 0, 0},
    {"gridLayout_19", "QGridLayout", "pgPtcTrigSrcLA", 0, 0, 0, 0, 6, 0, 0, 0, 0},
    {"gridLayout_13", "QGridLayout", "pgPtcTrigPattern", 0, 0, 0, 0, 2, 0, 0, 0, 0},
    {"horizontalLayout", "QHBoxLayout", "gridLayout_13", 0, 0, 1, 2, 6, -1, -1, -1, -1},
    {"gridLayout_14", "QGridLayout", "page1", 0, 0, 0, 0, 2, 0, 0, 0, 0},
    {"gridLayout_15", "QGridLayout", "page2", 0, 0, 0, 0, 2, 0, 0, 0, 0},
    {"gridLayout_16", "QGridLayout", "page3", 0, 0, 0, 0, 2, 0, 0, 0, 0},
    {"horizontalLayout_24", "QHBoxLayout", "gridLayout_16", 0, 0, 1, 1, 2, -1, -1, -1, -1},
    {"horizontalLayout_25", "QHBoxLayout", "gridLayout_16", 1, 0, 1, 1, 2, -1, -1, -1, -1},
    {"gridLayout_17", "QGridLayout", "page4", 0, 0, 0, 0, 2, 0, 0, 0, 0},
    {"horizontalLayout_26", "QHBoxLayout", "gridLayout_17", 0, 0, 1, 1, 2, -1, -1, -1, -1},
    {"gridLayout_18", "QGridLayout", "page5", 0, 0, 0, 0, 2, 0, 0, 0, 0},
    {"gridLayout_21", "QGridLayout", "page6", 0, 0, 0, 0, 2, 0, 0, 0, 0},
    {"horizontalLayout_4", "QHBoxLayout", "verticalLayout_4", 8, -1, 1, 1, 7, 0, 0, -1, -1},
    {"verticalLayout", "QVBoxLayout", "wdDebugCtrl", 0, 0, 0, 0, 5, 0, 0, 0, 0},
    {"verticalLayout_2", "QVBoxLayout", "gbMeasure", 0, 0, 0, 0, 5, 5, 5, 5, 5},
    {"horizontalLayout_2", "QHBoxLayout", "groupBox_2", 0, 0, 0, 0, 5, 5, 5, 5, 5},
    {"gridLayout_5", "QGridLayout", "horizontalLayout_2", 0, -1, 1, 1, 6, -1, -1, -1, -1},
    {"gridLayout_11", "QGridLayout", "horizontalLayout_4", 1, -1, 1, 1, 1, 1, -1, 1, 0},
    {"verticalLayout_3", "QVBoxLayout", "wdSidePanelEV", 0, 0, 0, 0, 6, 11, 11, 11, 11},
    {"gridLayout_3", "QGridLayout", "verticalLayout_3", 0, -1, 1, 1, 5, -1, -1, -1, -1},
    {"horizontalLayout_7", "QHBoxLayout", "gridLayout_3", 1, 0, 1, 1, 0, -1, -1, -1, -1},
    {"horizontalLayout_12", "QHBoxLayout", "gridLayout_3", 2, 0, 1, 1, 6, -1, -1, -1, -1},
    {"verticalLayout_11", "QVBoxLayout", "gbEVStopCond", 0, 0, 0, 0, 2, 5, 5, 5, 5},
    {"horizontalLayout_10", "QHBoxLayout", "verticalLayout_11", 1, -1, 1, 1, 4, 30, -1, -1, -1},
    {"horizontalLayout_9", "QHBoxLayout", "verticalLayout_11", 3, -1, 1, 1, 4, 30, -1, -1, -1},
    {"horizontalLayout_5", "QHBoxLayout", "verticalLayout_3", 7, -1, 1, 1, 6, -1, -1, -1, -1},
    {"gridLayout_24", "QGridLayout", "verticalLayout_3", 9, -1, 1, 1, 6, -1, 0, -1, -1},
    {"verticalLayout_12", "QVBoxLayout", "gbRGB", 0, 0, 0, 0, 6, 11, 11, 11, 11},
    {"horizontalLayout_16", "QHBoxLayout", "verticalLayout_12", 0, -1, 1, 1, 6, -1, -1, -1, 0},
    {"horizontalLayout_15", "QHBoxLayout", "verticalLayout_12", 1, -1, 1, 1, 6, 10, -1, -1, -1},
    {"horizontalLayout_8", "QHBoxLayout", "verticalLayout_3", 12, -1, 1, 1, 6, -1, -1, -1, -1},
};

// Spacers: the layout and place that holds one, and its size hint.
struct SpacerRow {
    // A spacer is found through its layout and place because QSpacerItem is no QObject: it has no
    // object name, and findChild cannot reach it. The layout may hold several, as verticalLayout_4
    // does at 1, 4 and 6, so the name alone does not identify a row. Only together with the place
    // does it point to one item.
    const char *layout;
    // The same form of place as in the other rows, but without spans, as each spacer listed for a
    // grid is given by a single cell. Grid columns may have gaps: gridLayout_6 has layouts in
    // columns 1 to 4, its spacer in column 8 and gbReference in column 10. Empty columns take no
    // part in an index, so the 8 is a column number and not a count of items.
    int a, b;
    // The hint binds only in the direction that does not expand. An Expanding side may shrink
    // below its hint, so the four spacers of 306 in verticalLayout_3 do not force the panel to a
    // height of 4 x 306 = 1224. The Minimum side does hold: each of them keeps a width of at least
    // 20, and a 40 x 20 horizontal spacer keeps a height of 20.
    int w, h;
    // Stated for each row because it does not follow from the layout's class. verticalLayout is a
    // QVBoxLayout, yet its spacer at index 1 is horizontal: it takes spare width and acts in the
    // column like a gap at least 20 high. The spacers of verticalLayout_4, also a QVBoxLayout, are
    // vertical and take the spare height, which pushes the groups apart.
    bool horizontal; // Expanding/Minimum, else Minimum/Expanding
};

// Each row here takes up a place that the widget and layout tables leave free. In
// horizontalLayout_8 the buttons have 0, 1, 2 and 4, and the spacer at 3 pushes bnExitEV to the
// right end. If a spacer is added to or removed from a box layout, correct the indices of all
// items behind it and the number in kLayoutCounts as well.
inline const SpacerRow kSpacers[] = {
    {"verticalLayout_8", 0, -1, 40, 20, true},
    {"horizontalLayout_6", 3, -1, 40, 20, true},
    {"gridLayout_6", 0, 8, 40, 20, true},
    {"gridLayout_7", 0, 6, 40, 20, true},
    {"horizontalLayout_11", 3, -1, 40, 20, true},
    {"gridLayout_8", 0, 3, 40, 20, true},
    {"gridLayout_9", 0, 5, 20, 20, true},
    {"gridLayout_10", 0, 8, 40, 20, true},
    {"gridLayout_22", 0, 1, 40, 20, true},
    {"verticalLayout_4", 1, -1, 20, 40, false},
    {"verticalLayout_4", 4, -1, 20, 40, false},
    {"verticalLayout_4", 6, -1, 20, 40, false},
    {"verticalLayout", 1, -1, 40, 20, true},
    {"verticalLayout_3", 2, -1, 20, 306, false},
    {"verticalLayout_3", 4, -1, 20, 306, false},
    {"verticalLayout_3", 8, -1, 20, 306, false},
    {"verticalLayout_3", 11, -1, 20, 306, false},
    {"gridLayout_24", 0, 3, 40, 20, true},
    {"horizontalLayout_8", 3, -1, 40, 20, true},
};

// Grids whose two columns share the width equally.
inline const char *const kEvenColumnGrids[] = {"gridLayout", "gridLayout_2", "gridLayout_4", "gridLayout_13"};

// Pages in their order.
inline const char *const kToolTabs[] = {"tabFile", "tabDisplay", "tabMeas", "tabEV",
                                        "tabCursor", "tabAcquire", "tabUtility", "tabDemo"};
// The pages of swTrigger. The order matters because a QStackedWidget selects its page by index:
// pgStdTrig is page 1, pgPtcTrigPattern page 3. A page inserted in the middle would move the ones
// behind it to other indices while all names stay correct, which the widget rows alone would not
// reveal. kToolTabs does the same for tabWidget, where tabMeas is tab 2.
inline const char *const kTriggerPages[] = {"pgPtcTrigSrcDS", "pgStdTrig", "pgPtcTrigSrcLA", "pgPtcTrigPattern"};
// The pages of stackedWidget, which itself lies in pgPtcTrigPattern, so one stack is nested in
// another and these pages can be seen only while that trigger page is the current one. The names
// count from 1 and the indices from 0: page1 has index 0 and page6 index 5. page6 belongs in the
// list although its layout, gridLayout_21, holds nothing.
inline const char *const kPatternPages[] = {"page1", "page2", "page3", "page4", "page5", "page6"};

// Items each layout holds, so that nothing extra hides in one.
struct LayoutCount {
    // A layout from kLayouts. Both tables list the same layouts, so a new layout needs a row in
    // each. Without its count row, a widget added to that layout by mistake would go unnoticed,
    // because the other tables only say what must be there and not that nothing else is.
    const char *layout;
    // Direct items only, as QLayout::count() gives them: widgets, spacers and nested layouts count
    // one each, and what a nested layout holds is counted in its own row. For a box layout the
    // highest index is one less than this number. 0 is a valid entry: gridLayout_19 and
    // gridLayout_21 exist and are empty.
    int items;
};

// An example of how the numbers arise: horizontalLayout_6 holds six buttons at 0, 1, 2, 6, 7 and
// 8, a spacer at 3, bnOnlineUpdate at 4 and horizontalLayout_14 at 5, which makes 9. The two
// widgets inside horizontalLayout_14 do not add to it and appear as that layout's own 2. In the
// grid gridLayout_12, eleven pairs of a label and its control give 22, although the row numbers
// run from 1 to 12 with row 4 unused.
inline const LayoutCount kLayoutCounts[] = {
    {"verticalLayout_7", 1}, {"verticalLayout_6", 1}, {"verticalLayout_5", 2}, {"verticalLayout_8", 1},
    {"horizontalLayout_6", 9}, {"horizontalLayout_14", 2}, {"gridLayout_6", 6}, {"verticalLayout_16", 2},
    {"verticalLayout_13", 2}, {"gridLayout_25", 3}, {"verticalLayout_17", 2}, {"verticalLayout_15", 2},
    {"hlRefLayout", 1}, {"gridLayout_7", 7}, {"horizontalLayout_11", 4}, {"gridLayout_8", 2},
    {"gridLayout_20", 12}, {"gridLayout_9", 5}, {"verticalLayout_9", 2}, {"verticalLayout_14", 2},
    {"verticalLayout_10", 2}, {"gridLayout_10", 7}, {"gridLayout_22", 2},
    {"verticalLayout_4", 9}, {"gridLayout_23", 6}, {"horizontalLayout_13", 2}, {"gridLayout", 8},
    {"gridLayout_2", 5}, {"horizontalLayout_3", 2}, {"gridLayout_4", 5}, {"gridLayout_12", 22},
    {"gridLayout_19", 0}, {"gridLayout_13", 12}, {"horizontalLayout", 4}, {"gridLayout_14", 1},
    {"gridLayout_15", 1}, {"gridLayout_16", 2}, {"gridLayout_17", 1}, {"gridLayout_18", 4},
    {"gridLayout_21", 0}, {"horizontalLayout_24", 2}, {"horizontalLayout_25", 2}, {"horizontalLayout_26", 2},
    {"horizontalLayout_4", 2}, {"verticalLayout", 4}, {"verticalLayout_2", 4}, {"horizontalLayout_2", 1},
    {"gridLayout_5", 8}, {"gridLayout_11", 16}, {"verticalLayout_3", 13}, {"gridLayout_3", 3},
    {"horizontalLayout_7", 2}, {"horizontalLayout_12", 2}, {"verticalLayout_11", 4}, {"horizontalLayout_10", 2},
    {"horizontalLayout_9", 2}, {"horizontalLayout_5", 5}, {"gridLayout_24", 5}, {"verticalLayout_12", 3},
    {"horizontalLayout_16", 2}, {"horizontalLayout_15", 6}, {"horizontalLayout_8", 5},
};

} // namespace formtable
