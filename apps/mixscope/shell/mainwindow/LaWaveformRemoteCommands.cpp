// The waveform side of a logic-analyser window: the heights of its waveform and report panes, the
// view's time scale and position, and its cursors, deleted or moved by the window's cursor-search
// panel, whose search settings a client sets once and steps through as often as it likes.
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/toolpanels/LaCursorMove.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/remote/RemoteArguments.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include <QSplitter>

#include <cmath>

namespace {

using namespace RemoteCommands;

// kWaveMissingArgument covers more than an absent argument: the handlers also answer it for text
// that does not parse and for values out of range.
constexpr int kWaveMissingArgument = 1015, kWaveRefused = 1020, kNotOffered = 1022, kNothingFound = 1023;

// Null for a null target or another kind of window. The handlers check their arguments before they
// test this result, so a command with a bad argument and no window is answered with the argument
// error.
LaSubWindow *waveWindowOf(VirtualSubWindow *target)
{
    return qobject_cast<LaSubWindow *>(target);
}

// Null when the window has no toolbar or the toolbar's panel is not a LaCursorMove. Each caller
// turns that into its own answer, for example kUnknownType in searchStart and kNotOffered in
// byEdge.
LaCursorMove *searchPanelOf(LaSubWindow &la)
{
    return la.ToolBar() ? qobject_cast<LaCursorMove *>(la.ToolBar()->GetCursorMove()) : nullptr;
}

// N is deduced from both arrays, so a value table and a name table of different lengths do not
// compile. Callers take a negative result as no match, so the tables may hold only values from 0
// up.
template <int N>
int lookup(const QString &text, const int (&values)[N], const char *const (&names)[N])
{
    return RemoteArgs::LookupKeyword(text.trimmed(), values, names, N);
}

const char *const kDirectionNames[] = {"LEFT", "RIGHT"};
// LEFT is 1 because searchStart passes direction == 1 to the panel as its flag.
const int kDirectionValues[] = {1, 0};
const char *const kEdgeNames[] = {"RISE", "FALL", "EITHER", "ALL"};
// EITHER and ALL are two spellings of the same choice, 2; the level table below does likewise.
const int kEdgeValues[] = {0, 1, 2, 2};
const char *const kLevelNames[] = {"HIGH", "LOW", "ALL", "EITHER"};
const int kLevelValues[] = {0, 1, 2, 2};
// "NEINRANGE" is "Time !=" and "OUTRANGE" the time inside T1..T2; "Time < T1 or Time > T2" has
// no name a client can send.
const char *const kConditionNames[] = {"G", "L", "GE", "LE", "E", "NEINRANGE", "OUTRANGE"};
// Each value is the position of its name, so "GE" gives 2 and "OUTRANGE" gives 6, the one that
// makes pulseWidth ask for a second time.
const int kConditionValues[] = {0, 1, 2, 3, 4, 5, 6};

// A time in picoseconds, truncated to a whole number the view takes.
bool readTime(const QString &text, qint64 &ps)
{
    // The limit of 9.2e18 lies just under the largest qint64, about 9.22e18, so the cast below
    // cannot overflow. NaN needs the isfinite test, as it would pass the size comparison. On
    // failure ps keeps its old value.
    double value = 0;
    if (!RemoteArgs::ParseTimeWithUnits(text, value) || !std::isfinite(value) || std::fabs(value) > 9.2e18)
        return false;
    ps = qint64(value);
    return true;
}

// Sets the height of one pane and gives the rest to the other; the template argument says which
// pane the number is for.
template <bool waveform>
int paneSize(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = waveWindowOf(target);
    if (args.isEmpty())
        return kWaveMissingArgument;
    bool ok = false;
    const int n = args.at(0).trimmed().toInt(&ok);
    if (!ok || n < 0)
        return kWaveMissingArgument;
    if (!la)
        return kNoWindow;
    QSplitter *splitter = la->Form()->splitter;
    QList<int> sizes = splitter->sizes();
    if (sizes.size() < 2)
        return kWaveMissingArgument;
    // The sum of the first two panes is kept. With 300 and 200 and a request of 120, the waveform
    // form asks for 120 and 380, the report form for 380 and 120.
    const int sum = sizes.at(0) + sizes.at(1);
    sizes[0] = waveform ? n : sum - n;
    sizes[1] = waveform ? sum - n : n;
    splitter->setSizes(sizes);
    return kDone;
}

// A negative time is raised to 0 before the cast to uint64_t; otherwise -5 would wrap to a huge
// positive time.
int scale(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = waveWindowOf(target);
    qint64 ps = 0;
    if (args.isEmpty() || !readTime(args.at(0), ps))
        return kWaveMissingArgument;
    if (!la)
        return kNoWindow;
    // The view takes the first step of its table not below the time and refuses steps past its
    // limits; the answer is Done either way.
    la->Waveform()->SetTimeDiv(uint64_t(std::max<qint64>(ps, 0)));
    return kDone;
}

int moveTo(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = waveWindowOf(target);
    // An absent argument becomes -1, so it is refused by the same test as a name that does not
    // parse.
    const int cursor = args.isEmpty() ? -1 : RemoteArgs::ParseCursorIndex(args.at(0));
    if (cursor < 0)
        return kWaveMissingArgument;
    if (!la)
        return kNoWindow;
    la->Waveform()->GotoCursor(cursor);
    return kDone;
}

// Builds a bit mask: 1 for the scale, 2 for the position, 3 for both. Unknown words are skipped,
// and a result of 0 makes storeOrRestore refuse the command.
int viewFlags(const QStringList &args)
{
    int flags = 0;
    for (const QString &arg : args) {
        if (arg.compare(QLatin1String("-SCALE"), Qt::CaseInsensitive) == 0)
            flags |= 1;
        else if (arg.compare(QLatin1String("-POS"), Qt::CaseInsensitive) == 0)
            flags |= 2;
    }
    return flags;
}

// Saving hands the whole mask over in one call, while restoring makes one call for each bit. The
// answer is kDone even when a part had nothing stored.
template <bool store>
int storeOrRestore(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = waveWindowOf(target);
    const int flags = viewFlags(args);
    if (!flags)
        return kWaveMissingArgument;
    if (!la)
        return kNoWindow;
    WaveformArea &view = *la->Waveform();
    if (store) {
        view.SaveViewState(flags);
    } else {
        // Each part on its own: one never stored is skipped, the other still restored.
        if (flags & 1)
            view.RestoreViewState(1);
        if (flags & 2)
            view.RestoreViewState(2);
    }
    return kDone;
}

int deleteCursor(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = waveWindowOf(target);
    if (args.isEmpty())
        return kWaveMissingArgument;
    // "-ALL" exactly: "-all" names no cursor and is refused below.
    const int cursor = args.at(0) == QLatin1String("-ALL") ? -1 : RemoteArgs::ParseCursorIndex(args.at(0));
    // -1 stands both for "-ALL" and for a name that does not parse, so the text is compared again.
    // After this test, -1 reaches onDelCursor only as the request for all cursors.
    if (cursor < 0 && args.at(0) != QLatin1String("-ALL"))
        return kWaveMissingArgument;
    if (!la)
        return kNoWindow;
    la->Waveform()->onDelCursor(cursor);
    return kDone;
}

// Moves a cursor by the condition the panel already holds; byEdge, byTime, byValueMatch and
// pulseWidth set that condition beforehand and move nothing themselves.
int searchStart(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = waveWindowOf(target);
    if (args.size() < 2)
        return kWaveMissingArgument;
    const int direction = lookup(args.at(0), kDirectionValues, kDirectionNames);
    const int cursor = RemoteArgs::ParseCursorIndex(args.at(1));
    if (direction < 0 || cursor < 0)
        return kWaveMissingArgument;
    int count = 1;
    bool highlight = true;
    if (args.size() >= 4) {
        for (int i = 2; i < args.size(); ++i) {
            // The ++i consumes the number so that it is not read as an option. Text that is no
            // number converts to 0 and is raised to 1, so "MULTIPLE abc" searches once.
            if (args.at(i).compare(QLatin1String("MULTIPLE"), Qt::CaseInsensitive) == 0 && i + 1 < args.size()) {
                count = std::max(1, args.at(++i).trimmed().toInt());
            } else if (args.at(i).compare(QLatin1String("NOHIGHLIGHT"), Qt::CaseInsensitive) == 0) {
                highlight = false;
            }
        }
    }
    if (!la)
        return kNoWindow;
    LaCursorMove *panel = searchPanelOf(*la);
    if (!panel)
        return kUnknownType;
    WaveformArea &view = *la->Waveform();
    // The highlight setting belongs to the view, so it is changed for this search alone. It is put
    // back before the result is tested, so that a refused search restores it too.
    const bool before = view.GetHighLightFocus();
    view.SetHighLightFocus(highlight);
    const bool ran = panel->MoveCursorsRemote(direction == 1, cursor, count);
    view.SetHighLightFocus(before);
    if (!ran)
        return kUnknownType;
    // The search ran; this tells a hit from a search that found nothing.
    return view.GetCursorMoveResult() ? kDone : kNothingFound;
}

int byEdge(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = waveWindowOf(target);
    if (args.size() < 3)
        return kWaveMissingArgument;
    const int edge = lookup(args.at(2), kEdgeValues, kEdgeNames);
    if (edge < 0)
        return kWaveMissingArgument;
    // The count may be written with a leading x in either case: "x8" and "8" both give 8.
    QString countText = args.at(1).trimmed();
    if (countText.startsWith(QLatin1Char('x'), Qt::CaseInsensitive))
        countText = countText.mid(1);
    bool ok = false;
    // A power of two has a single bit set, so count & (count - 1) is 0: 8 & 7 gives 0 and passes,
    // 6 & 5 gives 4 and is refused.
    const int count = countText.toInt(&ok);
    // A power of two from 1 to 4096.
    if (!ok || count < 1 || count > 4096 || (count & (count - 1)) != 0)
        return kWaveMissingArgument;
    if (!la)
        return kNoWindow;
    LaCursorMove *panel = searchPanelOf(*la);
    if (!panel || !panel->SelectEdgeCondition(args.at(0), count, edge))
        return kNotOffered;
    return kDone;
}

int byTime(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = waveWindowOf(target);
    qint64 ps = 0;
    if (args.isEmpty() || !readTime(args.at(0), ps))
        return kWaveMissingArgument;
    if (!la)
        return kNoWindow;
    LaCursorMove *panel = searchPanelOf(*la);
    if (!panel || !panel->SelectTimeCondition(ps))
        return kWaveRefused;
    return kDone;
}

// Neither text is checked here. The panel judges them, and its refusal is answered like a missing
// argument.
int byValueMatch(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = waveWindowOf(target);
    if (args.size() < 2)
        return kWaveMissingArgument;
    if (!la)
        return kNoWindow;
    LaCursorMove *panel = searchPanelOf(*la);
    if (!panel || !panel->SelectValueCondition(args.at(0), args.at(1)))
        return kWaveMissingArgument;
    return kDone;
}

int pulseWidth(VKRMainWindow &, VirtualSubWindow *target, const QStringList &args, QString &)
{
    LaSubWindow *la = waveWindowOf(target);
    if (args.size() < 4)
        return kWaveMissingArgument;
    const int level = lookup(args.at(1), kLevelValues, kLevelNames);
    const int condition = lookup(args.at(2), kConditionValues, kConditionNames);
    if (level < 0 || condition < 0)
        return kWaveMissingArgument;
    qint64 t1 = 0, t2 = 0;
    if (!readTime(args.at(3), t1))
        return kWaveMissingArgument;
    // OUTRANGE, value 6, needs a fifth argument for T2. The single-time conditions leave t2 at 0,
    // and it is passed on all the same.
    if (condition == 6 || condition == 7) {
        if (args.size() < 5 || !readTime(args.at(4), t2))
            return kWaveMissingArgument;
    }
    if (!la)
        return kNoWindow;
    LaCursorMove *panel = searchPanelOf(*la);
    if (!panel || !panel->SelectPulseCondition(args.at(0), level, condition, t1, t2))
        return kUnknownType;
    return kDone;
}

} // namespace

// Must run before a client's commands arrive. Each pair of template handlers shares one body, so a
// change to paneSize or storeOrRestore affects two command types.
void RegisterLaWaveformRemoteCommands()
{
    registerHandler(0x2401, paneSize<true>);
    registerHandler(0x2402, paneSize<false>);
    registerHandler(0x2501, scale);
    registerHandler(0x2502, moveTo);
    registerHandler(0x2503, storeOrRestore<true>);
    registerHandler(0x2504, storeOrRestore<false>);
    registerHandler(0x2601, deleteCursor);
    registerHandler(0x2602, searchStart);
    registerHandler(0x2650, byEdge);
    registerHandler(0x2651, byTime);
    registerHandler(0x2652, byValueMatch);
    registerHandler(0x2653, pulseWidth);
}
