// The report tabs of a waveform window are known by their English titles, the ones the callers
// name them with and look them up by ("Measurement"); a tab shows its title in the interface's
// language, and keeps the English one as its tab data.
#pragma once

#include <QString>

class QTabWidget;
class QWidget;

// The title a tab is known by: the English one it was added under, else its text.
QString ReportTabTitle(const QTabWidget *tabs, int index);
// The text a tab of that title shows in the interface's language (the title itself where the
// program has no translation of it).
QString ShownReportTabTitle(const QString &title);
// Adds (index < 0) or inserts the page as the tab of that title; returns its index.
int AddReportTab(QTabWidget *tabs, QWidget *page, const QString &title, int index = -1);
// After a language switch: every tab added under a title shows it in the new language.
void RetranslateReportTabs(QTabWidget *tabs);
