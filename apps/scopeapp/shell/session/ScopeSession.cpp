/*
 * Gives the panel parts the active window's settings and the instrument objects through functions
 * the window supplied, and passes a settings change on to the panels. A part takes a copy of the
 * record, changes it, stores it with setCtrlParam and then calls Apply with a change mask.
 * Builders receive only the update type, so the store has to come first. A hook left empty makes
 * its call do nothing or return null, false or a default record.
 */
#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <utility>

namespace {

// The groups of each change flag, in the dispatch's order.
struct GroupFlags
{
    ScopeSession::Group group;
    uint32_t flags;
};

// The row order is the order the builders run in. kSampleRate rebuilds two groups, while the
// channel row joins three flags and still runs its builder once.
constexpr GroupFlags kGroupFlags[] = {
    {ScopeSession::kTimeDivGroup, ChangeFlag::kTimeDiv},
    {ScopeSession::kHorzPosGroup, ChangeFlag::kHorzPos},
    {ScopeSession::kSampleRateGroup, ChangeFlag::kSampleRate},
    {ScopeSession::kHorzInfoGroup, ChangeFlag::kSampleRate},
    {ScopeSession::kRecordLengthGroup, ChangeFlag::kRecordLength},
    {ScopeSession::kChannelGroup, ChangeFlag::kVoltDiv | ChangeFlag::kPosition | ChangeFlag::kChannel},
    {ScopeSession::kDemoGroup, ChangeFlag::kDemo},
    {ScopeSession::kMathGroup, ChangeFlag::kMathSettings | ChangeFlag::kMathPosition},
    {ScopeSession::kTrigTypeGroup, ChangeFlag::kTrigType},
    {ScopeSession::kTriggerGroup, ChangeFlag::kTrigParams},
    {ScopeSession::kAcquireGroup, ChangeFlag::kAcquisition},
    {ScopeSession::kDisplayGroup, ChangeFlag::kDisplay},
    {ScopeSession::kCursorGroup, ChangeFlag::kCursor},
};
// Stops the build when a group is added without a row. It compares only the counts, so a repeated
// row would not be noticed.
static_assert(sizeof kGroupFlags / sizeof kGroupFlags[0] == ScopeSession::kGroupCount, "one row per group");

} // namespace

ScopeSession::ScopeSession(Ui_MainWindow *form, QWidget *window, WindowHooks hooks)
    : m_form(form), m_window(window), m_hooks(std::move(hooks))
{
}

WfmSubWnd *ScopeSession::activeWindow() const
{
    return m_hooks.activeWindow ? m_hooks.activeWindow() : nullptr;
}

CtrlPanelParam ScopeSession::ctrlParam() const
{
    return m_hooks.ctrlParam ? m_hooks.ctrlParam() : CtrlPanelParam();
}

void ScopeSession::setCtrlParam(const CtrlPanelParam &p) const
{
    if (m_hooks.setCtrlParam)
        m_hooks.setCtrlParam(p);
}

// Each group holds one builder; a second call replaces the first.
void ScopeSession::setBuilder(Group group, Builder builder)
{
    m_builders[size_t(group)] = std::move(builder);
}

void ScopeSession::Apply(uint32_t mask, int iUpdateType) const
{
    // Under the window's name: the tests' notes are the window's operations.
    notePanel("ApplyChangeFlags", int(mask), iUpdateType);
    // Groups without a builder are skipped, as calling an empty std::function throws.
    for (const GroupFlags &row : kGroupFlags)
        if ((mask & row.flags) && m_builders[size_t(row.group)])
            m_builders[size_t(row.group)](iUpdateType);
    // Runs for every mask, even one that matched no row.
    if (m_hooks.afterChange)
        m_hooks.afterChange(mask);
}

void ScopeSession::requestRedraw() const
{
    if (m_hooks.requestRedraw)
        m_hooks.requestRedraw();
}

void ScopeSession::setStateFlags(uint32_t set, uint32_t clear) const
{
    if (m_hooks.setStateFlags)
        m_hooks.setStateFlags(set, clear);
}

DsoHwCtrl *ScopeSession::hardware() const
{
    return m_hooks.hardware ? m_hooks.hardware() : nullptr;
}

DsoDisplay *ScopeSession::display() const
{
    return m_hooks.display ? m_hooks.display() : nullptr;
}

DsoAcquisition *ScopeSession::acquisition() const
{
    return m_hooks.acquisition ? m_hooks.acquisition() : nullptr;
}

DsoAnalysis *ScopeSession::analysis() const
{
    return m_hooks.analysis ? m_hooks.analysis() : nullptr;
}

bool ScopeSession::remoteCommandRunning() const
{
    return m_hooks.remoteCommandRunning && m_hooks.remoteCommandRunning();
}

void ScopeSession::notePanel(const char *name, int a, int b) const
{
    if (m_hooks.notePanel)
        m_hooks.notePanel(name, a, b);
}

void ScopeSession::noteOperation(const char *name, int a, int b) const
{
    if (m_hooks.noteOperation)
        m_hooks.noteOperation(name, a, b);
}
