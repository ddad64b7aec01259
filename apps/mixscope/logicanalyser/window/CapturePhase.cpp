#include "apps/mixscope/logicanalyser/window/CapturePhase.h"

#include "core/format/UnitFormat.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("LaSubWindow", text);
}

int BarValue(double progress)
{
    return static_cast<int>(progress * 10000.0);
}

} // namespace

QString CapturePercentText(const QString &phase, double progress)
{
    const long long hundredths = std::llround(progress * 10000.0);
    const long long n = hundredths / 100;
    const long long f = hundredths % 100;
    return QStringLiteral("%1... %2.%3%").arg(phase).arg(n).arg(f, 2, 10, QLatin1Char('0'));
}

CapturePhaseView CapturePhaseFor(double progress, int flag, bool captureEmpty)
{
    CapturePhaseView v;
    v.barValue = BarValue(progress);
    const int phase = flag & 0xFFFF;
    auto done = [&v](const QString &text) {
        v.text = text;
        v.barValue = 10000;
        v.busy = false;
    };
    switch (phase) {
    case 1: v.text = CapturePercentText(tr("Data Transferring"), progress); break;
    case 2: v.text = tr("Data Processing.."); v.barValue = 10000; break;
    case 3: v.text = tr("Wait For DSO Capture.."); break;
    case 4: done(tr("Capture Finished!!")); v.effect = kPhaseCaptureDone; break;
    case 5: v.text = CapturePercentText(tr("Analyzing"), progress); v.showCancel = true; break;
    case 6:
        done(captureEmpty ? QString() : tr("Analysis Finished!!"));
        v.effect = kPhaseAnalysisDone;
        break;
    case 7: case 8: case 9: {
        static const char *const kNames[] = {QT_TRANSLATE_NOOP("LaSubWindow", "Pre-Trigger"),
                                             QT_TRANSLATE_NOOP("LaSubWindow", "Wait For Trigger"),
                                             QT_TRANSLATE_NOOP("LaSubWindow", "Post-Trigger")};
        v.text = tr(kNames[phase - 7]) + QStringLiteral("... ") + FormatPercent(progress);
        const int state = (flag >> 16) & 0xFF;
        if (state)
            v.text += QStringLiteral(" (") + tr("Trigger State") + QStringLiteral(" #") + QString::number(state)
                      + QStringLiteral(")");
        if (flag & 0x1000000)
            v.text += QStringLiteral(" - ") + tr("Transitional Storage");
        if (flag & 0x2000000)
            v.text += QStringLiteral(" [") + tr("Force Triggered") + QStringLiteral("]");
        break;
    }
    case 10: v.text = tr("Wait For DSO Initial"); break;
    case 11: v.text = CapturePercentText(tr("Saving Report"), progress); break;
    case 12: done(tr("Report Save Finished!!")); break;
    case 13: done(QString()); v.effect = kPhaseCaptureDone; break;
    case 14: v.text = CapturePercentText(tr("Decode Processing"), progress); break;
    case 15: v.text = CapturePercentText(tr("Searching Report"), progress); v.showCancel = true; break;
    case 16: done(tr("Search Finished")); break;
    case 17: v.text = tr("SWFilter Start"); v.barValue = 0; v.effect = kPhaseFilterStart; break;
    case 18: case 19: case 20: v.text = CapturePercentText(tr("SWFilter Processing"), progress); break;
    case 21: case 22: done(tr("SWFilter Finished")); v.effect = kPhaseFilterDone; break;
    case 23: v.text = CapturePercentText(tr("File Saving"), progress); v.showCancel = true; break;
    case 24: done(tr("File Save Finished!!")); break;
    default: v.text = CapturePercentText(tr("Capturing"), progress); break;
    }
    return v;
}
