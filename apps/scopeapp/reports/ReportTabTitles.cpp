/*
 * Keeps a tab's English title apart from its shown text. AddReportTab stores the title as tab data
 * only for a title that gets translated, ReportTabTitle prefers that data to the text, and
 * RetranslateReportTabs renews only the tabs that carry it.
 */
#include "apps/scopeapp/reports/ReportTabTitles.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>

QString ReportTabTitle(const QTabWidget *tabs, int index)
{
    if (!tabs || index < 0 || index >= tabs->count())
        return QString();
    const QVariant title = tabs->tabBar()->tabData(index);
    return title.isValid() ? title.toString() : tabs->tabText(index);
}

QString ShownReportTabTitle(const QString &title)
{
    if (title == QLatin1String("Measurement"))
        return QCoreApplication::translate("MainWindow", "Measurement");
    return title;
}

int AddReportTab(QTabWidget *tabs, QWidget *page, const QString &title, int index)
{
    const QString shown = ShownReportTabTitle(title);
    // The tab data must go to the index the widget returns, since a negative index means append.
    const int at = index < 0 ? tabs->addTab(page, shown) : tabs->insertTab(index, page, shown);
    // Only a translated title needs its English one kept: the others are looked up by their text,
    // which callers change (" [Modified]").
    if (title == QLatin1String("Measurement"))
        tabs->tabBar()->setTabData(at, title);
    return at;
}

void RetranslateReportTabs(QTabWidget *tabs)
{
    if (!tabs)
        return;
    for (int i = 0; i < tabs->count(); ++i) {
        const QVariant title = tabs->tabBar()->tabData(i);
        if (title.isValid())
            tabs->setTabText(i, ShownReportTabTitle(title.toString()));
    }
}
