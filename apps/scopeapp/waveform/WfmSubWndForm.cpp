/*
 * Builds the widget tree of a waveform window and keeps pointers to its parts in the form's
 * fields. setupUi works from the outside in: a vertical splitter, the measurement tabs beside the
 * drawing surface in its upper pane, the report tabs in its lower one. Qt's parent links own the
 * widgets, so the fields stay valid only while those widgets live. The measurement tabs are added
 * without titles and retranslateUi fills them in, so it needs the widgets setupUi creates.
 */
#include "apps/scopeapp/waveform/WfmSubWndForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// timeList turns off the scrolling that a drag near the edge starts, and makes a selection cover
// whole rows. Both kinds of list go without scroll bars.
QListView *MeasList(const char *name, QWidget *parent, bool timeList)
{
    auto *list = new QListView(parent);
    list->setObjectName(QLatin1String(name));
    list->setMaximumWidth(100);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAutoScroll(!timeList);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    if (timeList) {
        // IgnoreAction does not refuse drops: it states no preference, and the view then picks an
        // action itself, such as a copy where the model supports it.
        list->setDefaultDropAction(Qt::IgnoreAction);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    list->setIconSize(QSize(200, 200));
    list->setTextElideMode(Qt::ElideNone);
    list->setViewMode(QListView::IconMode);
    return list;
}

// Giving the widget to the constructor installs the layout on it, so the widget must not have a
// layout yet.
QVBoxLayout *Column(const char *name, QWidget *on)
{
    auto *layout = new QVBoxLayout(on);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

void WfmSubWndForm::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("WfmSubWnd"));
    form->resize(933, 706);

    verticalLayout_4 = new QVBoxLayout(form);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(1);
    verticalLayout_4->setContentsMargins(2, 2, 2, 2);

    splitter = new QSplitter(form);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setOrientation(Qt::Vertical);

    horizontalLayoutWidget = new QWidget(splitter);
    horizontalLayoutWidget->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    ScreenLayout = new QHBoxLayout(horizontalLayoutWidget);
    ScreenLayout->setObjectName(QStringLiteral("ScreenLayout"));
    ScreenLayout->setSpacing(0);
    ScreenLayout->setContentsMargins(0, 0, 0, 0);

    MeasWidget = new QWidget(horizontalLayoutWidget);
    MeasWidget->setObjectName(QStringLiteral("MeasWidget"));
    MeasWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    verticalLayout_2 = Column("verticalLayout_2", MeasWidget);
    // Has no parent until addLayout hands it to the column below.
    MeasLayout = new QVBoxLayout;
    MeasLayout->setObjectName(QStringLiteral("MeasLayout"));
    MeasLayout->setSpacing(0);
    MeasLayout->setSizeConstraint(QLayout::SetFixedSize);
    const int defaultMargin = MeasLayout->contentsMargins().top();
    MeasLayout->setContentsMargins(0, 0, defaultMargin, 0);
    verticalLayout_2->addLayout(MeasLayout);

    MeasTabWidget = new QTabWidget(MeasWidget);
    MeasTabWidget->setObjectName(QStringLiteral("MeasTabWidget"));
    MeasTabWidget->setMaximumWidth(140);
    MeasTabWidget->setFont(QFont(QStringLiteral("Arial"), 12));
    MeasTabWidget->setFocusPolicy(Qt::StrongFocus);
    MeasTabWidget->setTabPosition(QTabWidget::East);
    MeasTabWidget->setTabShape(QTabWidget::Rounded);
    MeasTabWidget->setTabBarAutoHide(false);
    // The page starts without a parent; addTab takes it over.
    tabTimeMeas = new QWidget;
    tabTimeMeas->setObjectName(QStringLiteral("tabTimeMeas"));
    verticalLayout = Column("verticalLayout", tabTimeMeas);
    TimeMeasList = MeasList("TimeMeasList", tabTimeMeas, true);
    verticalLayout->addWidget(TimeMeasList);
    MeasTabWidget->addTab(tabTimeMeas, QString());
    tabVerticalMeas = new QWidget;
    tabVerticalMeas->setObjectName(QStringLiteral("tabVerticalMeas"));
    verticalLayout_3 = Column("verticalLayout_3", tabVerticalMeas);
    VerticalMeasList = MeasList("VerticalMeasList", tabVerticalMeas, false);
    verticalLayout_3->addWidget(VerticalMeasList);
    MeasTabWidget->addTab(tabVerticalMeas, QString());
    MeasLayout->addWidget(MeasTabWidget);
    ScreenLayout->addWidget(MeasWidget);

    wdWave = new QWidget(horizontalLayoutWidget);
    wdWave->setObjectName(QStringLiteral("wdWave"));
    wdWave->setMinimumSize(600, 400);
    wdWave->setSizeIncrement(0, 4);
    ScreenLayout->addWidget(wdWave);
    splitter->addWidget(horizontalLayoutWidget);

    // Added after the upper pane, because a vertical splitter stacks its children from top to
    // bottom in that order.
    tabReport = new QTabWidget(splitter);
    tabReport->setObjectName(QStringLiteral("tabReport"));
    QSizePolicy reportPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tabReport->setSizePolicy(reportPolicy);
    tabReport->setMinimumHeight(105);
    tabReport->setSizeIncrement(0, 1);
    tabReport->setFont(QFont(QStringLiteral("Arial")));
    // The bar stays hidden while there are fewer than two tabs, so a single report shows without
    // one.
    tabReport->setTabBarAutoHide(true);
    splitter->addWidget(tabReport);
    verticalLayout_4->addWidget(splitter);

    retranslateUi(form);
    MeasTabWidget->setCurrentIndex(0);
    tabReport->setCurrentIndex(-1);
    // Runs last, as it looks for slots of the form on_object_signal among children that must
    // already exist and be named. Renaming a widget breaks such a link at run time, not at compile
    // time.
    QMetaObject::connectSlotsByName(form);
}

// Finds the tabs by their page, so their order may change. The context "WfmSubWnd" is part of the
// key for each translation and has to match the catalogue.
void WfmSubWndForm::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QApplication::translate("WfmSubWnd", "Form"));
    MeasTabWidget->setTabText(MeasTabWidget->indexOf(tabTimeMeas), QApplication::translate("WfmSubWnd", "  Time Meas  "));
    MeasTabWidget->setTabText(MeasTabWidget->indexOf(tabVerticalMeas),
                              QApplication::translate("WfmSubWnd", "  Vertical Meas  "));
}
