// Capture commands of a logic-analyser window. The interpreter has checked that the active window
// is one, so the target is always a logic-analyser window here.
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"

#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "core/format/UnitFormat.h"
#include "common/text/ValueParse.h"

#include <QRegularExpression>

namespace {

using namespace RemoteCommands;

constexpr int kNotSupported = 2, kBadValue = 13, kCaptureRunning = 1011, kNoCapture = 1012,
              kNegativeRate = 1028;

LaSubWindow *laOf(VirtualSubWindow *target)
{
    return qobject_cast<LaSubWindow *>(target);
}

int startCapture(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    if (la->IsCaptureRunning())
        return kCaptureRunning;
    emit la->ToolBar()->sig_bnStartCapture_clicked();
    return kDone;
}

int stopCapture(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    if (!la->IsCaptureRunning())
        return kNoCapture;
    emit la->ToolBar()->sig_bnStopCapture_clicked(false);
    return kDone;
}

int sampleRate(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    reply = FormatFrequency(double(la->Capture()->GetSampleRate(false)), 1);
    return kText;
}

int setSampleRate(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    // A text that does not begin with a number would read as 0 Hz: refused as unreadable.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    if (args.isEmpty() || !leadingNumber.match(args.at(0)).hasMatch())
        return kBadValue;
    const double hz = ParseValueWithPrefix(args.at(0));
    if (hz < 0)
        return kNegativeRate;
    la->Capture()->setSampleRate(qlonglong(hz));
    la->Capture()->onMemoryChanged(nullptr);
    return kDone;
}

int channelWidth(VKRMainWindow &, VirtualSubWindow *, const QStringList &, QString &)
{
    return kNotSupported;
}

int sampleRateList(VKRMainWindow &, VirtualSubWindow *target, const QStringList &, QString &reply)
{
    LaSubWindow *la = laOf(target);
    if (!la)
        return kNoWindow;
    QStringList rates;
    for (qint64 rate : la->ToolBar()->GetSampleRates(true))
        rates << QString::number(rate);
    reply = rates.join(QLatin1Char(','));
    return kText;
}

// Argument 0 as a whole decimal number, or false.
bool readNumber(const QStringList &args, int &n)
{
    bool ok = false;
    n = args.isEmpty() ? 0 : args.at(0).toInt(&ok);
    return ok;
}

// Hands argument 0, a whole number, to an engine setter.
template <class Apply>
int applyNumber(VirtualSubWindow *target, const QStringList &args, Apply apply)
{
    LaSubWindow *la = laOf(target);
    int n = 0;
    if (!readNumber(args, n))
        return kBadValue;
    if (!la)
        return kNoWindow;
    apply(*la->Capture(), n);
    return kDone;
}

int setChannelWidth(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    return applyNumber(target, args, [](ZUV_LaCapture &engine, int n) {
        engine.setLaChannelCount(n);
        engine.onMemoryChanged(nullptr);
    });
}

// Accepts a number and changes nothing: the slot-B operation of the engine is empty.
int selectSlotB(VKRMainWindow &, VirtualSubWindow *, const QStringList &args, QString &)
{
    int n = 0;
    return readNumber(args, n) ? kDone : kBadValue;
}

int setTransitionalStorage(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    return applyNumber(target, args, [](ZUV_LaCapture &engine, int n) { engine.setTransitionalStorage(n != 0); });
}

} // namespace

void RegisterLaRemoteCommands()
{
    // The report area numbers its reports as the report-bound commands do.
    setReportKindQuery([](VirtualSubWindow *window) {
        const LaSubWindow *la = laOf(window);
        return la ? la->ReportKind() : kReportNone;
    });
    registerHandler(0x2001, startCapture);
    registerHandler(0x2002, stopCapture);
    registerHandler(0x2006, sampleRateList);
    registerHandler(0x2007, sampleRate);
    registerHandler(0x2008, setSampleRate);
    registerHandler(0x200A, channelWidth);
    registerHandler(0x200B, setChannelWidth);
    registerHandler(0x200C, selectSlotB);
    registerHandler(0x200D, setTransitionalStorage);
}
