/*
 * Builds the window's widgets, nests them in a vertical splitter with the waveform area above the
 * report pane, and then sets their texts. The member pointers have no value until setupUi has run,
 * so it must come before retranslateUi or any other use of them. Qt's parent ownership deletes the
 * widgets with the window, and the class itself frees nothing.
 */
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window owns the action as its parent; being a child does not put it on a menu or toolbar.
QAction *NewAction(QMainWindow *w, const char *name)
{
    auto *a = new QAction(w);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

template <typename T>
T *Named(QWidget *parent, const char *name)
{
    auto *t = new T(parent);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

// T must have setIcon, which the button classes here do. The path names a Qt resource; if it is
// not built in, the button shows no picture and nothing fails.
template <typename T>
T *Named(QWidget *parent, const char *name, const char *icon)
{
    T *t = Named<T>(parent, name);
    t->setIcon(QIcon(QString::fromLatin1(icon)));
    return t;
}

} // namespace

void Ui_LaSubWindow::setupUi(QMainWindow *w)
{
    // A name the caller has already given the window is kept.
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("LaSubWindow"));
    // Modality has an effect only while the widget is a window of its own, not while it is
    // embedded in another.
    w->setWindowModality(Qt::ApplicationModal);
    w->resize(800, 606);
    // The 0 sets no minimum height; only the width is held to at least 650.
    w->setMinimumSize(650, 0);
    QFont arial;
    arial.setFamily(QStringLiteral("Arial"));
    // Children inherit this font unless they set their own, as the timing table does below.
    w->setFont(arial);
    w->setStyleSheet(QString());

    actionNew = NewAction(w, "actionNew");
    actionOpen = NewAction(w, "actionOpen");
    actionClose = NewAction(w, "actionClose");
    actionSave = NewAction(w, "actionSave");
    actionClose_All = NewAction(w, "actionClose_All");
    actionClear = NewAction(w, "actionClear");
    actionExport = NewAction(w, "actionExport");
    actionExit = NewAction(w, "actionExit");

    centralwidget = new QWidget(w);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    verticalLayout_2 = new QVBoxLayout(centralwidget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(5, 2, 5, 2);
    splitter = Named<QSplitter>(centralwidget, "splitter");
    splitter->setOrientation(Qt::Vertical);
    // Keeps the user from dragging either pane down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(4);

    arWaveArea = Named<QWidget>(splitter, "arWaveArea");
    arWaveArea->setFont(arial);
    horizontalLayout_2 = new QHBoxLayout(arWaveArea);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    // Holds the place in an otherwise empty layout. The 400 is a preferred height, not a lower
    // limit, because an Expanding item may also shrink.
    horizontalLayout_2->addItem(new QSpacerItem(20, 400, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The order of the two addWidget calls on the splitter decides which pane is on top, and also
    // the order in which QSplitter::sizes() lists them.
    splitter->addWidget(arWaveArea);

    verticalLayoutWidget = Named<QWidget>(splitter, "verticalLayoutWidget");
    verticalLayout = new QVBoxLayout(verticalLayoutWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(3);
    verticalLayout->setContentsMargins(0, 3, 0, 0);
    lbZoomWfm = Named<QLabel>(verticalLayoutWidget, "lbZoomWfm");
    verticalLayout->addWidget(lbZoomWfm);

    // Made without a parent because addLayout below hands it to verticalLayout. The buttons are
    // children of verticalLayoutWidget from the start, so the layout only places them.
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    tbTransReport = Named<QToolButton>(verticalLayoutWidget, "tbTransReport", ":/icon/res/WZK_RPT_TRANS.png");
    tbTransReport->setFixedWidth(55);
    pbDecodeRpt = Named<QPushButton>(verticalLayoutWidget, "pbDecodeRpt", ":/icon/res/WZK_RPT_BUS.png");
    pbDecodeRpt->setMinimumWidth(55);
    pbDecodeRpt->setMaximumSize(1000, 30);
    pbDecodeRpt->setFont(arial);
    bnRefreshDecode = Named<QPushButton>(verticalLayoutWidget, "bnRefreshDecode", ":/icon/res/WZK_Refresh.png");
    bnRefreshDecode->setFixedHeight(30);
    tbMeasRpt = Named<QToolButton>(verticalLayoutWidget, "tbMeasRpt", ":/icon/res/WZK_RPT_MEAS.png");
    tbMeasRpt->setFixedWidth(55);
    bnTimingMeas = Named<QPushButton>(verticalLayoutWidget, "bnTimingMeas", ":/icon/res/RQT/Timing_chk.png");
    cbReportSelect = Named<QComboBox>(verticalLayoutWidget, "cbReportSelect");
    tbSaveReport = Named<QToolButton>(verticalLayoutWidget, "tbSaveReport", ":/icon/res/WZK_LA_SaveRpt.png");
    tbSaveReport->setFixedSize(30, 30);
    tbGoto = Named<QToolButton>(verticalLayoutWidget, "tbGoto", ":/icon/res/WZK_MOVE_TO.png");
    tbGoto->setFixedSize(30, 30);
    // An empty holder with its layout ready; the zero margins keep whatever is put in it level
    // with the buttons of the row.
    wdNewSearch = Named<QWidget>(verticalLayoutWidget, "wdNewSearch");
    hlNewSearch = new QHBoxLayout(wdNewSearch);
    hlNewSearch->setObjectName(QStringLiteral("hlNewSearch"));
    hlNewSearch->setContentsMargins(0, 0, 0, 0);
    // The order of this list is the order on screen, left to right. The casts are needed because a
    // braced list in a range-for must have elements of one type.
    for (QWidget *b : {static_cast<QWidget *>(tbTransReport), static_cast<QWidget *>(pbDecodeRpt),
                       static_cast<QWidget *>(bnRefreshDecode), static_cast<QWidget *>(tbMeasRpt),
                       static_cast<QWidget *>(bnTimingMeas), static_cast<QWidget *>(cbReportSelect),
                       static_cast<QWidget *>(tbSaveReport), static_cast<QWidget *>(tbGoto)})
        horizontalLayout_3->addWidget(b);
    // Takes up the spare width, so the buttons stay at the left and wdNewSearch is pushed to the
    // right end.
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_3->addWidget(wdNewSearch);
    verticalLayout->addLayout(horizontalLayout_3);

    tbTimingReport = Named<QTableView>(verticalLayoutWidget, "tbTimingReport");
    // A fixed-pitch font keeps characters lined up from row to row, and without word wrap a long
    // cell does not break over several lines.
    QFont courier(QStringLiteral("Courier"), 10);
    tbTimingReport->setFont(courier);
    tbTimingReport->setWordWrap(false);
    verticalLayout->addWidget(tbTimingReport);
    // Both tables sit in the same column and neither is hidden here, so they share the height
    // until one is hidden.
    tbMeasReport = Named<QTableView>(verticalLayoutWidget, "tbMeasReport");
    verticalLayout->addWidget(tbMeasReport);
    splitter->addWidget(verticalLayoutWidget);
    verticalLayout_2->addWidget(splitter);
    w->setCentralWidget(centralwidget);

    statusbar = new QStatusBar(w);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    w->setStatusBar(statusbar);
    toolBar = new QToolBar(w);
    // QMainWindow::saveState identifies toolbars by object name, so a changed name would no longer
    // match a saved state.
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    toolBar->setAllowedAreas(Qt::TopToolBarArea);
    w->addToolBar(Qt::TopToolBarArea, toolBar);

    // Has to come last, since it writes to the actions, buttons, label and toolbar made above.
    retranslateUi(w);
}

// Can be called again after a language change: it creates nothing and only replaces texts. The
// combo box entries and table contents are not touched.
void Ui_LaSubWindow::retranslateUi(QMainWindow *w)
{
    // The lambda looks texts up at run time, while QT_TRANSLATE_NOOP marks each literal so that
    // Qt's translation tools can find it. A new text needs both, with the same LaSubWindow
    // context.
    auto translated = [](const char *s) { return QCoreApplication::translate("LaSubWindow", s); };
    w->setWindowTitle(translated(QT_TRANSLATE_NOOP("LaSubWindow", "LA Report")));
    actionNew->setText(translated(QT_TRANSLATE_NOOP("LaSubWindow", "New")));
    actionOpen->setText(translated(QT_TRANSLATE_NOOP("LaSubWindow", "Open")));
    // The two texts sit on each other's action, as the window always had them.
    actionClose->setText(translated(QT_TRANSLATE_NOOP("LaSubWindow", "Save")));
    actionSave->setText(translated(QT_TRANSLATE_NOOP("LaSubWindow", "Close")));
    actionClose_All->setText(translated(QT_TRANSLATE_NOOP("LaSubWindow", "Close All")));
    actionClear->setText(translated(QT_TRANSLATE_NOOP("LaSubWindow", "Clear")));
    actionExport->setText(translated(QT_TRANSLATE_NOOP("LaSubWindow", "Export")));
    actionExit->setText(translated(QT_TRANSLATE_NOOP("LaSubWindow", "Exit")));
    // Each call clears the label, so a text shown there has to be set again afterwards.
    lbZoomWfm->setText(QString());
    bnRefreshDecode->setToolTip(translated(QT_TRANSLATE_NOOP("LaSubWindow", "Refresh Bus Decode")));
    // A tool button shows just its icon by default, so these dots are not seen while the icon is
    // there.
    tbSaveReport->setText(QStringLiteral("..."));
    toolBar->setWindowTitle(translated(QT_TRANSLATE_NOOP("LaSubWindow", "toolBar")));
}
