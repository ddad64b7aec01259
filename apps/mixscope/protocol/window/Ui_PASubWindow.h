#pragma once
// The form of the protocol-analyser window, written in code with the object names the window's
// automatic connections, its layout keeping and its tests rely on.

class QCheckBox;
class QDockWidget;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QMainWindow;
class QMdiArea;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTableView;
class QTextBrowser;
class QToolBar;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

class Ui_PASubWindow
{
public:
    QWidget *centralwidget;
    QGridLayout *gridLayout;
    QSplitter *splitter_2;
    QTableView *tableView;
    QTableView *tableView_2;
    QDockWidget *detailWidget;
    QWidget *detailContents;
    QGridLayout *gridLayout_2;
    QTextBrowser *detialEdit;
    QDockWidget *navigatorWidget;
    QWidget *navigatorContents;
    QVBoxLayout *navigatorLayout;
    QHBoxLayout *rangeEditLayout;
    QCheckBox *enableRangeCheckBox;
    QLineEdit *rangeStartEdit;
    QLineEdit *rangeEndEdit;
    QHBoxLayout *horizontalLayout_2;
    QSplitter *splitter;
    QTreeWidget *navTreeWidget;
    QTreeWidget *statTreeWidget;
    QDockWidget *waveWidget;
    QWidget *waveContents;
    QVBoxLayout *waveLayout;
    QWidget *waveArea;
    QToolBar *toolBar;
    QStatusBar *statusBar;
    QDockWidget *filterWidget;
    QWidget *filterContents;
    QVBoxLayout *verticalLayout_2;
    QScrollArea *saFilterWidget;
    QWidget *scrollAreaWidgetContents;
    QHBoxLayout *horizontalLayout_3;
    QPushButton *m_FilterClear;
    QPushButton *m_FilterApply;
    QDockWidget *detailWidget2;
    QWidget *detail2Contents;
    QVBoxLayout *detail2Layout;
    QMdiArea *mdiArea;
    QTextBrowser *detailEdit2;

    // Builds the widgets into w and ends with the connections by name.
    void setupUi(QMainWindow *w);
    void retranslateUi(QMainWindow *w);
};
