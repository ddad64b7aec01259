/*
 * Builds the widget tree of the protocol-analyser window: two record tables side by side in the
 * centre, docks around them, a tool bar and a status bar. Small helpers create named widgets and
 * give docks and tables their common settings. setupUi creates everything, then calls
 * retranslateUi for the visible texts and finally connects slots by object name. The widget
 * pointers are members, so setupUi must run before anything uses them, retranslateUi included.
 */
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Creates a widget that its parent will delete and gives it an object name. The names matter
// beyond debugging: connectSlotsByName finds widgets by them, so renaming one can silently drop a
// connection.
template <typename T>
T *Named(QWidget *parent, const char *name)
{
    auto *t = new T(parent);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

QFont Courier()
{
    QFont f(QStringLiteral("Courier"), 10);
    f.setBold(false);
    return f;
}

// Makes a dock that can be moved and floated, with a close button only if closable is true. It is
// not placed yet; the caller does that. The top area is left out, so a dock can go left, right or
// to the bottom.
QDockWidget *Dock(QMainWindow *w, const char *name, QSize minimum, bool closable)
{
    auto *d = Named<QDockWidget>(w, name);
    d->setMinimumSize(minimum);
    QDockWidget::DockWidgetFeatures features = QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
    if (closable)
        features |= QDockWidget::DockWidgetClosable;
    d->setFeatures(features);
    d->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    return d;
}

// Shared look of both record tables: one whole row is selected at a time, and rows start at 20
// pixels high.
void SetRecordTable(QTableView *t)
{
    t->setFont(Courier());
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->setDefaultSectionSize(20);
}

} // namespace

void Ui_PASubWindow::setupUi(QMainWindow *w)
{
    // A name set by the caller beforehand is kept.
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("PASubWindow"));
    w->resize(515, 635);
    w->setFont(QFont(QStringLiteral("Arial"), 10));

    centralwidget = Named<QWidget>(w, "centralwidget");
    centralwidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout = new QGridLayout(centralwidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    splitter_2 = Named<QSplitter>(centralwidget, "splitter_2");
    splitter_2->setOrientation(Qt::Horizontal);
    tableView = Named<QTableView>(splitter_2, "tableView");
    SetRecordTable(tableView);
    tableView->setMouseTracking(false);
    // The table is already a child of the splitter; adding it explicitly fixes its place, so
    // tableView comes first and tableView_2 second.
    splitter_2->addWidget(tableView);
    tableView_2 = Named<QTableView>(splitter_2, "tableView_2");
    SetRecordTable(tableView_2);
    tableView_2->horizontalHeader()->setMinimumSectionSize(23);
    tableView_2->verticalHeader()->setMinimumSectionSize(30);
    splitter_2->addWidget(tableView_2);
    gridLayout->addWidget(splitter_2, 0, 0);
    w->setCentralWidget(centralwidget);

    detailWidget = Dock(w, "detailWidget", QSize(111, 89), false);
    detailContents = Named<QWidget>(detailWidget, "detailContents");
    gridLayout_2 = new QGridLayout(detailContents);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    // No margins, so the text fills the dock to its edges.
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    detialEdit = Named<QTextBrowser>(detailContents, "detialEdit");
    detialEdit->setFont(Courier());
    detialEdit->setLineWrapMode(QTextEdit::NoWrap);
    detialEdit->setReadOnly(true);
    gridLayout_2->addWidget(detialEdit, 0, 0);
    detailWidget->setWidget(detailContents);
    w->addDockWidget(Qt::RightDockWidgetArea, detailWidget);

    navigatorWidget = Dock(w, "navigatorWidget", QSize(116, 170), false);
    navigatorContents = Named<QWidget>(navigatorWidget, "navigatorContents");
    navigatorLayout = new QVBoxLayout(navigatorContents);
    navigatorLayout->setObjectName(QStringLiteral("navigatorLayout"));
    // Created without a parent; addLayout below hands it to navigatorLayout, which then owns it.
    rangeEditLayout = new QHBoxLayout();
    rangeEditLayout->setObjectName(QStringLiteral("rangeEditLayout"));
    enableRangeCheckBox = Named<QCheckBox>(navigatorContents, "enableRangeCheckBox");
    enableRangeCheckBox->setChecked(false);
    rangeStartEdit = Named<QLineEdit>(navigatorContents, "rangeStartEdit");
    // Both range edits start disabled to match the unchecked box. Nothing in this function links
    // them to the box, so enabling them is up to the window's code.
    rangeStartEdit->setEnabled(false);
    rangeEndEdit = Named<QLineEdit>(navigatorContents, "rangeEndEdit");
    rangeEndEdit->setEnabled(false);
    rangeEditLayout->addWidget(enableRangeCheckBox);
    rangeEditLayout->addWidget(rangeStartEdit);
    rangeEditLayout->addWidget(rangeEndEdit);
    navigatorLayout->addLayout(rangeEditLayout);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSizeConstraint(QLayout::SetMaximumSize);
    splitter = Named<QSplitter>(navigatorContents, "splitter");
    splitter->setOrientation(Qt::Vertical);
    navTreeWidget = Named<QTreeWidget>(splitter, "navTreeWidget");
    // The column count matches the three header labels set in retranslateUi; change both together.
    navTreeWidget->setColumnCount(3);
    splitter->addWidget(navTreeWidget);
    statTreeWidget = Named<QTreeWidget>(splitter, "statTreeWidget");
    statTreeWidget->setColumnCount(3);
    statTreeWidget->setSortingEnabled(false);
    statTreeWidget->header()->setSortIndicatorShown(false);
    splitter->addWidget(statTreeWidget);
    horizontalLayout_2->addWidget(splitter);
    navigatorLayout->addLayout(horizontalLayout_2);
    navigatorWidget->setWidget(navigatorContents);
    w->addDockWidget(Qt::RightDockWidgetArea, navigatorWidget);

    // Closable, unlike the detail, navigator and filter docks, so the user can hide it with its
    // own button.
    waveWidget = Dock(w, "waveWidget", QSize(158, 147), true);
    waveContents = Named<QWidget>(waveWidget, "waveContents");
    waveLayout = new QVBoxLayout(waveContents);
    waveLayout->setObjectName(QStringLiteral("waveLayout"));
    waveArea = Named<QWidget>(waveContents, "waveArea");
    waveLayout->addWidget(waveArea);
    // The expanding spacer takes up spare height below waveArea; the layout owns it once added.
    waveLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    waveWidget->setWidget(waveContents);
    w->addDockWidget(Qt::BottomDockWidgetArea, waveWidget);

    toolBar = Named<QToolBar>(w, "toolBar");
    toolBar->setAllowedAreas(Qt::TopToolBarArea);
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(30, 30));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->setMaximumHeight(150);
    w->addToolBar(Qt::TopToolBarArea, toolBar);

    statusBar = Named<QStatusBar>(w, "statusBar");
    w->setStatusBar(statusBar);

    filterWidget = Dock(w, "filterWidget", QSize(214, 323), false);
    filterContents = Named<QWidget>(filterWidget, "filterContents");
    verticalLayout_2 = new QVBoxLayout(filterContents);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // A margin of -1 keeps the style's default, so only the bottom margin is fixed, at 15.
    verticalLayout_2->setContentsMargins(-1, -1, -1, 15);
    saFilterWidget = Named<QScrollArea>(filterContents, "saFilterWidget");
    saFilterWidget->setWidgetResizable(true);
    // Created without a parent because setWidget below takes ownership of it.
    scrollAreaWidgetContents = Named<QWidget>(nullptr, "scrollAreaWidgetContents");
    // Only a starting size: with widgetResizable on, the scroll area resizes its contents to fit.
    scrollAreaWidgetContents->setGeometry(0, 0, 192, 382);
    saFilterWidget->setWidget(scrollAreaWidgetContents);
    verticalLayout_2->addWidget(saFilterWidget);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_FilterClear = Named<QPushButton>(filterContents, "m_FilterClear");
    m_FilterApply = Named<QPushButton>(filterContents, "m_FilterApply");
    horizontalLayout_3->addWidget(m_FilterClear);
    horizontalLayout_3->addWidget(m_FilterApply);
    verticalLayout_2->addLayout(horizontalLayout_3);
    // Created as a dock of the main window but never passed to addDockWidget. Adding it to
    // verticalLayout_2 makes it a child of filterContents, so it sits below the Clear and Apply
    // buttons inside the filter pane.
    detailWidget2 = Dock(w, "detailWidget2", QSize(214, 181), true);
    detail2Contents = Named<QWidget>(detailWidget2, "detail2Contents");
    detail2Layout = new QVBoxLayout(detail2Contents);
    detail2Layout->setObjectName(QStringLiteral("detail2Layout"));
    mdiArea = Named<QMdiArea>(detail2Contents, "mdiArea");
    detail2Layout->addWidget(mdiArea);
    detailEdit2 = Named<QTextBrowser>(detail2Contents, "detailEdit2");
    detail2Layout->addWidget(detailEdit2);
    detailWidget2->setWidget(detail2Contents);
    verticalLayout_2->addWidget(detailWidget2);
    filterWidget->setWidget(filterContents);
    w->addDockWidget(Qt::LeftDockWidgetArea, filterWidget);

    // Each call links one pair, and the second widget of a pair is the first of the next. The
    // order runs from the detail text through the navigator, first table, statistics and filter
    // area to Clear and Apply; a widget inserted here needs both neighbouring calls adjusted.
    QWidget::setTabOrder(detialEdit, navTreeWidget);
    QWidget::setTabOrder(navTreeWidget, tableView);
    QWidget::setTabOrder(tableView, statTreeWidget);
    QWidget::setTabOrder(statTreeWidget, saFilterWidget);
    QWidget::setTabOrder(saFilterWidget, m_FilterClear);
    QWidget::setTabOrder(m_FilterClear, m_FilterApply);

    // Needs every widget it touches to exist, so it comes after all of them are created.
    retranslateUi(w);
    // Connects slots of w named on_<object name>_<signal> to its children, so m_FilterApply's
    // click reaches on_m_FilterApply_clicked. It must come last, since children created later
    // would be missed, and connecting such a slot by hand as well would run it twice per click.
    QMetaObject::connectSlotsByName(w);
}

// Sets texts only and creates nothing, so it can be called again after a language change.
void Ui_PASubWindow::retranslateUi(QMainWindow *w)
{
    // Looks texts up at run time in the PASubWindow context. The QT_TRANSLATE_NOOP marks return
    // their text unchanged and let the translation tools find it; their context must match the one
    // used here.
    auto translated = [](const char *text) { return QCoreApplication::translate("PASubWindow", text); };
    w->setWindowTitle(translated(QT_TRANSLATE_NOOP("PASubWindow", "PA_Report")));
    detailWidget->setWindowTitle(translated(QT_TRANSLATE_NOOP("PASubWindow", "Detail")));
    navigatorWidget->setWindowTitle(translated(QT_TRANSLATE_NOOP("PASubWindow", "Navigator")));
    // The box carries no text of its own and stands directly before the two range edits.
    enableRangeCheckBox->setText(QString());
    navTreeWidget->setHeaderLabels({translated(QT_TRANSLATE_NOOP("PASubWindow", "Description")), translated(QT_TRANSLATE_NOOP("PASubWindow", "Txns")), translated(QT_TRANSLATE_NOOP("PASubWindow", "Bytes"))});
    statTreeWidget->setHeaderLabels({translated(QT_TRANSLATE_NOOP("PASubWindow", "Statistics")), translated(QT_TRANSLATE_NOOP("PASubWindow", "Txns")), translated(QT_TRANSLATE_NOOP("PASubWindow", "Bytes"))});
    waveWidget->setWindowTitle(translated(QT_TRANSLATE_NOOP("PASubWindow", "Waveform")));
    toolBar->setWindowTitle(translated(QT_TRANSLATE_NOOP("PASubWindow", "toolBar")));
    filterWidget->setWindowTitle(translated(QT_TRANSLATE_NOOP("PASubWindow", "Hide Items")));
    m_FilterClear->setText(translated(QT_TRANSLATE_NOOP("PASubWindow", "Clear")));
    m_FilterApply->setText(translated(QT_TRANSLATE_NOOP("PASubWindow", "Apply")));
    detailWidget2->setWindowTitle(translated(QT_TRANSLATE_NOOP("PASubWindow", "Detail")));
}
