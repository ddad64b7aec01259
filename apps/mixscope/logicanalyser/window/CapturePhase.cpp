/*
 * Turns one progress report into the view the window shows. The low 16 bits of the flag choose a
 * row of the switch, and that row overrides the defaults it needs to. Phases with a measurable
 * share go through the percent formatter, while finished phases go through one local helper that
 * fills the bar and releases the controls. Nothing is kept between calls, so the same arguments
 * give the same view, apart from the translation in use.
 */
#include "apps/mixscope/logicanalyser/window/CapturePhase.h"

#include "core/format/UnitFormat.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Texts of the LaSubWindow context: lupdate reads the calls made through this class.
struct PhaseText {
    Q_DECLARE_TR_FUNCTIONS(LaSubWindow)
};

int BarValue(double progress)
{
    // The cast cuts off the fraction where the text rounds: at 0.99996 the bar gets 9999 while the
    // text already reads 100.00%.
    return static_cast<int>(progress * 10000.0);
}

} // namespace

QString CapturePercentText(const QString &phase, double progress)
{
    const long long hundredths = std::llround(progress * 10000.0);
    const long long n = hundredths / 100;
    const long long f = hundredths % 100;
    // The fraction is padded to two digits: 0.0705 gives 705, split into 7 and 5, and reads
    // "7.05%" rather than "7.5%".
    return QStringLiteral("%1... %2.%3%").arg(phase).arg(n).arg(f, 2, 10, QLatin1Char('0'));
}

CapturePhaseView CapturePhaseFor(double progress, int flag, bool captureEmpty)
{
    CapturePhaseView v;
    v.barValue = BarValue(progress);
    const int phase = flag & 0xFFFF;
    // Overrides the bar value taken from progress, so a finished phase shows a full bar whatever
    // share was reported with it. It leaves the effect alone, so rows that need one set it
    // themselves.
    auto done = [&v](const QString &text) {
        v.text = text;
        v.barValue = 10000;
        v.busy = false;
    };
    switch (phase) {
    case 1: v.text = CapturePercentText(PhaseText::tr("Data Transferring"), progress); break;
    // The bar is full here but busy stays true, so the report controls remain disabled until a
    // finishing phase arrives.
    case 2: v.text = PhaseText::tr("Data Processing.."); v.barValue = 10000; break;
    case 3: v.text = PhaseText::tr("Wait For DSO Capture.."); break;
    case 4: done(PhaseText::tr("Capture Finished!!")); v.effect = kPhaseCaptureDone; break;
    case 5: v.text = CapturePercentText(PhaseText::tr("Analyzing"), progress); v.showCancel = true; break;
    case 6:
        done(captureEmpty ? QString() : PhaseText::tr("Analysis Finished!!"));
        v.effect = kPhaseAnalysisDone;
        break;
    case 7: case 8: case 9: {
        // tr gets these names through a pointer, which lupdate cannot read, so each literal is
        // marked with the same context as PhaseText. Their order must follow cases 7 to 9, because
        // phase - 7 is the index.
        static const char *const kNames[] = {QT_TRANSLATE_NOOP("LaSubWindow", "Pre-Trigger"),
                                             QT_TRANSLATE_NOOP("LaSubWindow", "Wait For Trigger"),
                                             QT_TRANSLATE_NOOP("LaSubWindow", "Post-Trigger")};
        v.text = PhaseText::tr(kNames[phase - 7]) + QStringLiteral("... ") + FormatPercent(progress);
        // For example, flag 0x01020008 is phase 8 with trigger state 2 and bit 24 set: the
        // percentage is followed by " (Trigger State #2) - Transitional Storage".
        const int state = (flag >> 16) & 0xFF;
        if (state)
            v.text += QStringLiteral(" (") + PhaseText::tr("Trigger State") + QStringLiteral(" #")
                      + QString::number(state) + QStringLiteral(")");
        if (flag & 0x1000000)
            v.text += QStringLiteral(" - ") + PhaseText::tr("Transitional Storage");
        if (flag & 0x2000000)
            v.text += QStringLiteral(" [") + PhaseText::tr("Force Triggered") + QStringLiteral("]");
        break;
    }
    case 10: v.text = PhaseText::tr("Wait For DSO Initial"); break;
    case 11: v.text = CapturePercentText(PhaseText::tr("Saving Report"), progress); break;
    case 12: done(PhaseText::tr("Report Save Finished!!")); break;
    case 13: done(QString()); v.effect = kPhaseCaptureDone; break;
    case 14: v.text = CapturePercentText(PhaseText::tr("Decode Processing"), progress); break;
    case 15: v.text = CapturePercentText(PhaseText::tr("Searching Report"), progress); v.showCancel = true; break;
    case 16: done(PhaseText::tr("Search Finished")); break;
    case 17: v.text = PhaseText::tr("SWFilter Start"); v.barValue = 0; v.effect = kPhaseFilterStart; break;
    case 18: case 19: case 20: v.text = CapturePercentText(PhaseText::tr("SWFilter Processing"), progress); break;
    case 21: case 22: done(PhaseText::tr("SWFilter Finished")); v.effect = kPhaseFilterDone; break;
    case 23: v.text = CapturePercentText(PhaseText::tr("File Saving"), progress); v.showCancel = true; break;
    case 24: done(PhaseText::tr("File Save Finished!!")); break;
    // An unlisted phase, 0 included, is shown as a running capture and keeps the controls busy.
    default: v.text = CapturePercentText(PhaseText::tr("Capturing"), progress); break;
    }
    return v;
}
