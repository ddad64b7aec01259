#pragma once
// The progress text of the logger conversion dialogs: the per-cent with two decimals, the file
// being converted of the total, and a row of running dots.

#include <QString>

class QProgressBar;

namespace LoggerProgress {

// The value shown for a part's progress (0-10000): from 5000 on the part is being written, and
// half the main window's file progress (0-10000) is added; at most 10000.
int shownValue(int partProgress, int fileProgress);

// The bar's format for the shown value with file current (1-based) of total and dots dots,
// followed by blanks to six characters. The bar itself puts the whole per-cent for "%p".
QString format(int shown, int current, int total, int dots);

// One animation step of a dialog's dots counter: 4, 5, 6, then 4 again (it starts at 3).
int nextDots(int &counter);

// One timer step of a dialog's bar: current is the worker's converted count + 1.
void showRunning(QProgressBar *bar, int partProgress, int fileProgress, int converted, int total, int &dotsCounter);

// The bar before the first refresh, and after the run.
void showStart(QProgressBar *bar, int total);
void showFinished(QProgressBar *bar);

} // namespace LoggerProgress
