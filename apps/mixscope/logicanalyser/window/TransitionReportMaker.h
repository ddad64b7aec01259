#pragma once
// The transition report belongs to a later part of the program: it installs its maker at
// start-up, and until then the window's transition-report entries say that it is unavailable.

#include <QVector>

#include <functional>

class LaSubWindow;
class QAbstractTableModel;

// Fills (making it on first use, previous null) the transition report of the window's capture
// for the given labels; returns the model, owned by the window from then on.
using TransitionReportMaker =
    std::function<QAbstractTableModel *(LaSubWindow &window, QAbstractTableModel *previous, const QVector<int> &labels)>;

void SetTransitionReportMaker(TransitionReportMaker maker);
const TransitionReportMaker &GetTransitionReportMaker();

// Empties a report the maker made, when the capture or the labels it shows are about to change
// (its rows would name samples and labels that are no longer there).
using TransitionReportReset = std::function<void(QAbstractTableModel *report)>;

void SetTransitionReportReset(TransitionReportReset reset);
const TransitionReportReset &GetTransitionReportReset();

// Makes a report the maker made take the time-stamp display mode again, keeping its time base
// (after that environment setting changed).
void SetTransitionReportTimeModeRefresh(TransitionReportReset refresh);
const TransitionReportReset &GetTransitionReportTimeModeRefresh();
