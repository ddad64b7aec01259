/*
 * Gives the toolbar code and its tests direct pointers to the widgets, layouts and spacers of a
 * tabbed form. Control runs one way: setupUi fills the pointers, and only then can retranslateUi
 * or other code use them. No pointer has an initialiser, so reading one before setupUi is
 * undefined. The objects belong to the Qt side of the form, so these pointers dangle once the
 * toolbar is destroyed.
 */
#pragma once
// The toolbar's form, written as the form compiler would write it: one pointer per object in
// form order, setupUi builds them all as Qt children of the toolbar and its pages (the structure
// owns nothing), retranslateUi sets every translated text and tool tip.

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Pointers need only these declarations, which keeps the widget headers out of each includer. Code
// that calls into a widget must include its header itself, as the command tests do for QTabWidget
// and QToolButton.
class LaToolBar;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QTabWidget;
class QToolButton;
class QWidget;

class Ui_LaToolBar
{
public:
    QVBoxLayout *verticalLayout_7;
    // A tab index is not a position in this structure. Five pages are declared, yet in the
    // logic-analyser toolbar capture is tab 1 and the cursor page tab 3, because the two capture
    // pages do not both take a place.
    QTabWidget *tabWidget;

    // Page "File".
    QWidget *tbFile;
    QHBoxLayout *horizontalLayout_6;
    QToolButton *bnOpenFile;
    QToolButton *bnSaveFile;
    QToolButton *bnSaveAsFile;
    QToolButton *bnSaveAllFile;
    QToolButton *bnSaveRpt;
    QToolButton *bnSaveAnalog;
    QToolButton *bnSaveAsPGV;
    QToolButton *bnImport;
    QToolButton *bnBatchCvt;
    QFrame *line_14;
    QToolButton *bnNewPA;
    QToolButton *bnNewLA;
    // Shares sig_bnCvtToLa_clicked with bnStackDSO and bnStackDSO2: this button sends false, the
    // other two send true.
    QToolButton *bnCvtToLA;
    QToolButton *bnStackDSO;
    QFrame *line_11;
    // A spacer is a QLayoutItem, not a QObject, so it has no object name and findChild cannot
    // reach it. The layout it is added to deletes it.
    QSpacerItem *horizontalSpacer_file;
    QHBoxLayout *horizontalLayout_2;
    QLabel *lbLangIcon;
    QPushButton *pbLanguage;
    QToolButton *bnVISAMonitor;
    QToolButton *bnEnvSetting;
    QToolButton *bnFontSetting;
    QToolButton *bnAbout;
    QVBoxLayout *verticalLayout_8;
    QSpacerItem *verticalSpacer_8;
    // A widget has one parent, so each page carries its own hide button; all five emit the same
    // sig_bnHideToolBar.
    QToolButton *tbHide;

    // Page "Capture" of the protocol-analyser window.
    QWidget *tbPACapture;
    QHBoxLayout *horizontalLayout_4;
    QToolButton *bnConnectDevPa;
    QFrame *line_13;
    QToolButton *bnPaProtocol;
    QToolButton *bnPaMemory;
    QToolButton *bnPaWaveform;
    QFrame *line_12;
    QToolButton *bnPaStart;
    QToolButton *bnPaStop;
    QFrame *line_16;
    QHBoxLayout *horizontalLayout_16;
    QLabel *bnPaSearchLabel;
    QVBoxLayout *verticalLayout_3;
    QComboBox *bnPaSearchSelect;
    QHBoxLayout *horizontalLayout;
    QLineEdit *bnPaSearchEdit;
    QToolButton *bnPaSearchUp;
    QToolButton *bnPaSearchDown;
    QFrame *line_15;
    QLineEdit *bnPaLine;
    QLabel *bnPaTotalLine;
    QToolButton *bnPaShowLatest;
    QFrame *line_17;
    QToolButton *bnWindow;
    QFrame *line_10;
    QToolButton *bnPaSaveCSV;
    QToolButton *bnPaSavePCAP;
    QToolButton *bnStackDSO2;
    QSpacerItem *horizontalSpacer_pa;
    QToolButton *tbTunningTest;
    QVBoxLayout *verticalLayout_9;
    QSpacerItem *verticalSpacer_9;
    QToolButton *tbHide_2;

    // Page "Capture" of the logic-analyser window.
    QWidget *tbLACapture;
    QHBoxLayout *horizontalLayout_5;
    QToolButton *bnConnectDevLa;
    QFrame *line_9;
    QToolButton *bnQuickEnv;
    QFrame *line_7;
    QToolButton *bnTrigger;
    QFrame *line_5;
    QVBoxLayout *verticalLayout_2;
    QLabel *lbSampleRate;
    QPushButton *bnSampleRate;
    QFrame *line;
    QToolButton *bnLaMemory;
    QFrame *line_3;
    QToolButton *bnLaThreshold;
    // Emits the same signal as bnLaMemory, with a widget pointer as its argument.
    QToolButton *bnZuvConfig;
    QToolButton *bnAutoThres;
    QFrame *line_2;
    QToolButton *bnLaStart;
    QToolButton *bnLaRepeatStart;
    // Trades places with bnLaStart: hidden and disabled when idle, shown and enabled while a
    // capture runs.
    QToolButton *bnLaStop;
    QSpacerItem *horizontalSpacer_la;
    QFrame *line_8;
    QToolButton *tbZoomWnd;
    QFrame *line_141;
    QToolButton *pbConnectDSO;
    QFrame *frame;
    QVBoxLayout *verticalLayout_5;
    QLabel *lbDSO_SN;
    QVBoxLayout *verticalLayout;
    QLabel *lbPhaseDelay;
    QPushButton *pbPhaseDelay;
    QSpacerItem *horizontalSpacer_dso;
    QVBoxLayout *verticalLayout_11;
    QSpacerItem *verticalSpacer_11;
    QToolButton *tbHide_3;

    // Page "Adv. Capture".
    QWidget *AdvCaptureTab;
    QHBoxLayout *horizontalLayout_3;
    QToolButton *pbExtClkMode;
    QWidget *wdExtClkSpeed;
    QVBoxLayout *verticalLayout_4;
    QLabel *label;
    QHBoxLayout *horizontalLayout_7;
    QDoubleSpinBox *spExtClkSpeed;
    QComboBox *cbExtClkSpeed;
    QLabel *lbExtClkSpdAuto;
    QToolButton *bnPhaseSet;
    QFrame *line_4;
    QToolButton *bnGlitchFilter;
    QToolButton *bnSWGlitchFilter;
    QFrame *line_GlitchFilter;
    QToolButton *bnTimingCheck;
    QSpacerItem *horizontalSpacer_adv;
    QVBoxLayout *verticalLayout_12;
    QSpacerItem *verticalSpacer_12;
    QToolButton *tbHide_4;

    // Page "Cursor".
    QWidget *tbTag;
    QHBoxLayout *horizontalLayout_8;
    QToolButton *bnAddCursor;
    QToolButton *bnDelCursor;
    QToolButton *bnMoveTo;
    QToolButton *toolButton_3;
    QFrame *line_6;
    QVBoxLayout *vboxCursorMove;
    QSpacerItem *horizontalSpacer_tag;
    QVBoxLayout *verticalLayout_13;
    QSpacerItem *verticalSpacer_13;
    QToolButton *tbHide_5;

    void setupUi(LaToolBar *w);
    // Works on objects that already exist, so it must follow setupUi. Being separate, it can set
    // the texts again without rebuilding the form.
    void retranslateUi(LaToolBar *w);
};
