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
