/*
 * Turns the conversion's counters into text and value for a progress bar that runs from 0 to
 * 10000, a hundredth of a percent per step. showStart must come first, as it sets that range.
 */
#include "apps/mixscope/files/logger/LoggerProgressText.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>

namespace LoggerProgress {

namespace {

QString filesWord()
{
    return QCoreApplication::translate("LaLogOpenDlg", "File(s)");
}

} // namespace

int shownValue(int partProgress, int fileProgress)
{
    int value = partProgress;
    // A part at 5000 with its file at 4000 shows 7000; up to 4999 the file's progress is ignored.
    if (value > 4999)
        value += fileProgress / 2;
    return std::min(value, 10000);
}

QString format(int shown, int current, int total, int dots)
{
    QString tail(6, QLatin1Char(' '));
    for (int i = 0; i < 6 && i < dots; ++i)
        tail[i] = QLatin1Char('.');
    // Qt replaces %p with the whole percent, so 1234 reads "12.34%".
    return QStringLiteral("%p.%1% - %2 / %3 %4")
               .arg(shown % 100, 2, 10, QLatin1Char('0'))
               .arg(current)
               .arg(total)
               .arg(filesWord())
        + tail;
}

int nextDots(int &counter)
{
    // Starting from 3, the calls return 4, 5, 6, then 4 again.
    const int dots = ++counter;
    if (counter >= 6)
        counter = 3;
    return dots;
}

void showRunning(QProgressBar *bar, int partProgress, int fileProgress, int converted, int total, int &dotsCounter)
{
    const int shown = shownValue(partProgress, fileProgress);
    const int dots = nextDots(dotsCounter);
    // Files already written plus one is the file in work.
    bar->setFormat(format(shown, converted + 1, total, dots));
    bar->setValue(shown);
}

void showStart(QProgressBar *bar, int total)
{
    bar->setFormat(QStringLiteral("%p.00% (%1 / %2 %3)").arg(1).arg(total).arg(filesWord()));
    bar->setRange(0, 10000);
    bar->setValue(0);
}

void showFinished(QProgressBar *bar)
{
    bar->setFormat(QStringLiteral("100% (%1!)").arg(QCoreApplication::translate("LaLogOpenDlg", "Finished")));
    bar->setValue(10000);
}

} // namespace LoggerProgress
