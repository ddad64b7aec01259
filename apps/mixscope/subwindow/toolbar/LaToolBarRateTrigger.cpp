// The sample-rate, trigger and clock-mode menus of the logic-analyser capture pages. The device
// decides which rates and triggers exist, the trigger bounds the rate, and a clock input fixes
// the rate and forbids most triggers.
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/subwindow/toolbar/StandardSampleRates.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/services/lists/ProtocolTriggerNames.h"
#include "apps/mixscope/widgets/MySeparateAction.h"
#include "apps/mixscope/widgets/MyWidgetAction.h"
#include "common/triggers/TrigType.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <vector>

// Both lists are indexed by the position of the mode in the clock-mode menu. They are empty until
// BuildClockModeLabels has run, and until then on_ClkModeSelected leaves the button text
// unchanged.
QStringList LaToolBar::s_strlstClkModeLong;
QStringList LaToolBar::s_strlstClkModeShort;

namespace {

constexpr qint64 kDefaultRate = 200000000;
constexpr qint64 kOwnerlessMinRate = 10000;
// on_ClkModeSelected disables the trigger entries from this number up while a synchronous mode is
// active.
constexpr int kFirstProtocolTrigger = 8;

// The clock input's one rate: 400 MHz for the two model groups that allow it, else 300 MHz.
qint64 ClockInputRate(VirtualSubWindow *owner)
{
    return owner && (owner->IsModelSetA() || owner->IsModelSetB()) ? 400000000 : 300000000;
}

// A higher number places the trigger earlier in the menu. All types without a rank of their own
// share 0, which RebuildTrigMenu also uses to find where the protocol section starts.
int TriggerPriority(int type)
{
    switch (type) {
    case 0: return 11;
    case 2: return 10;
    case 3: return 9;
    case 4: return 8;
    case 5: return 7;
    case 6: return 6;
    case 42: return 5;
    case 7: return 4;
    case 1: return 3;
    case 41: return 2;
    case 43: return 1;
    default: return 0;
    }
}

// A trigger that the synchronous modes cannot serve.
bool NeedsInternalClock(int type)
{
    // Types 0 to 3 and 7 pass; 4, 5, 6 and everything from 8 up need the internal clock.
    return type > 3 && type != 7;
}

} // namespace

// m_iTrigSel is a position among all actions of the menu, headings included, and not a trigger
// type. A missing menu or an index out of range yields type 0. The answer depends on the menu's
// present content, so ask before clearing it.
int LaToolBar::CurrentTrigType() const
{
    const QList<QAction *> entries = m_pTrigMenu ? m_pTrigMenu->actions() : QList<QAction *>();
    return m_iTrigSel >= 0 && m_iTrigSel < entries.size() ? entries[m_iTrigSel]->data().toInt() : 0;
}

// Rebuilds the rate list for the current trigger and clock mode, and picks a new rate when the
// present one no longer fits. It may therefore emit sig_SampleRateChanged, and it has to run after
// any change to the trigger or clock mode.
void LaToolBar::RebuildSampleRateMenu()
{
    qint64 cur = kDefaultRate;
    if (!m_pSampleRateMenu) {
        m_pSampleRateMenu = new QMenu(this);
        m_pUi->bnSampleRate->setMenu(m_pSampleRateMenu);
        connect(m_pSampleRateMenu, &QMenu::triggered, this, &LaToolBar::onbnSampleRateMenu_clicked);
    } else if (m_iSampleRateIdx >= 0 && m_iSampleRateIdx < kStandardSampleRateCount) {
        // The present rate is kept as a table index because the menu actions are about to be
        // destroyed. On the first call, or with an index outside the table, the 200 MHz default
        // serves as the rate to match.
        cur = StandardSampleRates[m_iSampleRateIdx];
    }
    m_pSampleRateMenu->clear();

    VirtualSubWindow *owner = Owner();
    const int t = CurrentTrigType();
    qint64 max = owner ? owner->GetMaxSampleRate(t, 0) : kDefaultRate;
    qint64 min = owner ? owner->GetMinSampleRate(t, 0) : kOwnerlessMinRate;

    bool clockInput = false;
    if (m_pClkModeMenu) {
        const QList<QAction *> modes = m_pClkModeMenu->actions();
        // Position 0 is the default mode; every mode after it uses the clock input, the two
        // asynchronous recording modes included.
        for (int i = 1; i < modes.size(); ++i)
            clockInput = clockInput || modes[i]->isChecked();
    }
    if (clockInput)
        max = min = ClockInputRate(owner);

    // An index of -1 forces a new choice, which covers the return from a clock-input rate. The
    // comparison is unsigned, so a negative limit counts as a huge one: a max of -1 rules nothing
    // out, while a min of -1 forces a new choice.
    const bool reselect = quint64(max) < quint64(cur) || quint64(cur) < quint64(min) || m_iSampleRateIdx == -1;

    std::vector<qint64> rates;
    if (clockInput) {
        rates.push_back(max);
    } else {
        for (int i = 0; i < kStandardSampleRateCount; ++i)
            if (StandardSampleRates[i] >= min && StandardSampleRates[i] <= max)
                rates.push_back(StandardSampleRates[i]);
    }
    for (qint64 v : rates) {
        auto *entry = new MyWidgetAction(SampleRateEntryFirst(v), SampleRateEntrySecond(v), m_pSampleRateMenu);
        // The plain text is set as well because SelectSampleRateAction copies it to the button.
        entry->setText(SampleRateEntryFirst(v) + QLatin1Char(' ') + SampleRateEntrySecond(v));
        entry->setData(QVariant::fromValue<qint64>(v));
        m_pSampleRateMenu->addAction(entry);
    }

    const QList<QAction *> entries = m_pSampleRateMenu->actions();
    if (reselect && !entries.isEmpty()) {
        // The slowest rate that is not below the current one; the fastest when none is.
        QAction *chosen = nullptr;
        // The backward search relies on the table running from fast to slow. With a present rate
        // of 200 MHz and a new maximum of 100 MHz no entry qualifies, so the first one, the
        // fastest, is taken; a present rate below the new minimum ends at the slowest entry.
        for (int i = entries.size() - 1; i >= 0 && !chosen; --i)
            if (entries[i]->data().toLongLong() >= cur)
                chosen = entries[i];
        SelectSampleRateAction(chosen ? chosen : entries.first());
    }
    // The list is refreshed after the selection, so a slot called directly by
    // sig_SampleRateChanged still gets the previous list from GetSampleRates(false).
    m_lstSampleRates.clear();
    for (qint64 v : rates)
        m_lstSampleRates.append(v);
}

// Common path for a click by the user and for the automatic choice in RebuildSampleRateMenu, so
// both update the button, the listeners and the index alike.
void LaToolBar::SelectSampleRateAction(QAction *pAction)
{
    const qint64 rate = pAction->data().toLongLong();
    m_pUi->bnSampleRate->setText(pAction->text());
    emit sig_SampleRateChanged(rate);
    // The clock-input rates are not in the table and leave the index at -1.
    m_iSampleRateIdx = StandardSampleRateIndex(rate);
}

void LaToolBar::onbnSampleRateMenu_clicked(QAction *pAction)
{
    if (pAction)
        SelectSampleRateAction(pAction);
}

// With fRebuild set this is more than a getter: the rebuild can change the selected rate and emit
// sig_SampleRateChanged.
QList<qint64> LaToolBar::GetSampleRates(bool fRebuild)
{
    if (fRebuild)
        RebuildSampleRateMenu();
    return m_lstSampleRates;
}

// Fills the trigger menu from two lists: the model's capabilities decide which triggers appear,
// and the protocol list of the page decides which of them are enabled.
void LaToolBar::RebuildTrigMenu()
{
    VirtualSubWindow *owner = Owner();
    if (!owner)
        return;
    const QList<int> capabilities = owner->ReadModelValueList(0);
    const QList<int> protocols = owner->ReadProtocolList(m_fPaWindow, 0);
    // With either list empty the existing menu stays as it is.
    if (capabilities.isEmpty() || protocols.isEmpty())
        return;
    const int flags = owner->GetModelFlags(0);

    QStringList names = ProtocolTriggerNames();
    owner->GetModelId(0);   // chooses the MII interface name of the model
    const QString mii = MiiProtocolDisplayName();
    int miiAt = names.indexOf(QStringLiteral("MII/RMII"));
    if (miiAt < 0)
        miiAt = names.indexOf(QStringLiteral("MII/RMII/RGMII"));
    // The name is replaced in place because the position in the list is the trigger type. Doing it
    // before the sort files the entry under the name the user sees.
    if (miiAt >= 0 && !mii.isEmpty())
        names[miiAt] = mii;

    struct Entry
    {
        int type;
        QString name;
        int priority;
    };
    std::vector<Entry> order;
    for (int t = 0; t < names.size(); ++t)
        order.push_back({t, names[t], TriggerPriority(t)});
    // By descending priority, then by name.
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t k = i + 1; k < order.size(); ++k)
            if (order[i].priority < order[k].priority ||
                (order[i].priority == order[k].priority && order[k].name < order[i].name))
                std::swap(order[i], order[k]);

    const bool stacked = owner->DeviceCount() > 1;
    // This has to come before clear(), since the type is looked up among the menu's actions.
    const int cur = CurrentTrigType();
    m_pTrigMenu->clear();
    // Type 0 has the highest priority and so sorts first; its name labels the button when the
    // current type is not listed.
    QString label = order.empty() ? QString() : order.front().name;
    bool protocolHeading = false;
    for (const Entry &e : order) {
        const int t = e.type;
        if (t == jx::triggers::kTrigMctpOverSmbus)
            continue;
        // With more than one device, just the types 0, 2, 7 and 41 are offered.
        if (stacked && t != 0 && t != 2 && t != 7 && t != 41)
            continue;
        // These two types skip both support checks and are listed and enabled on every model.
        const bool mctp = t == jx::triggers::kTrigMctpOverI3c || t == jx::triggers::kTrigMctpOverSmbusI2c;
        const bool listed = mctp || VirtualSubWindow::IsTriggerTypeSupported(capabilities, t, flags);
        const bool usable = mctp || VirtualSubWindow::IsTriggerTypeSupported(protocols, t, flags);
        if (!listed)
            continue;
        if (t == jx::triggers::kTrigAnalogEdge)
            m_pTrigMenu->addAction(new MySeparateAction(tr("Analog"), m_pTrigMenu));
        // Priority 0 sorts last, so one heading in front of the first such entry covers all that
        // follow.
        if (e.priority == 0 && !protocolHeading) {
            m_pTrigMenu->addAction(new MySeparateAction(tr("Protocol (Digital)"), m_pTrigMenu));
            protocolHeading = true;
        }
        QAction *a = m_pTrigMenu->addAction(e.name);
        a->setCheckable(true);
        a->setData(t);
        if (t == cur) {
            a->setChecked(true);
            label = e.name;
        }
        a->setEnabled(usable);
    }
    m_pUi->bnTrigger->setText(tr("Trigger") + QLatin1Char('\n') + label);
}

void LaToolBar::on_bnTrigger_clicked()
{
    // The count includes the headings: 10 actions still open below the button, 11 open beside it.
    QToolButton *b = m_pUi->bnTrigger;
    // Long menus open beside the button.
    const QPoint at = m_pTrigMenu->actions().size() < 11 ? QPoint(0, b->height() - 1) : QPoint(b->width() - 1, 0);
    PopupMenu(m_pTrigMenu, b->mapToGlobal(at));
}

// Moves the check mark by hand and keeps m_iTrigSel in step with it, which CurrentTrigType depends
// on. It emits nothing; that is left to the caller.
void LaToolBar::SelectTrigAction(QAction *pAction)
{
    for (QAction *a : m_pTrigMenu->actions())
        a->setChecked(false);
    pAction->setChecked(true);
    m_iTrigSel = m_pTrigMenu->actions().indexOf(pAction);
    m_pUi->bnTrigger->setText(tr("Trigger") + QLatin1Char('\n') + pAction->text());
}

// Selects the trigger, leaves a synchronous clock mode if the trigger cannot work in it, then
// reports the trigger and refits the rates.
void LaToolBar::on_TrigMenuClicked(QAction *pAction)
{
    if (!pAction || pAction->isSeparator())
        return;
    const int t = pAction->data().toInt();
    SelectTrigAction(pAction);
    if (NeedsInternalClock(t) && m_pClkModeMenu) {
        const QList<QAction *> modes = m_pClkModeMenu->actions();
        bool sync = false;
        for (int i = 3; i < modes.size(); ++i)
            sync = sync || modes[i]->isChecked();
        if (sync) {
            // Null selects mode 0 and also skips the trigger fallback in on_ClkModeSelected, so
            // the two handlers do not call each other in a loop. The clock-mode signal thus goes
            // out before the trigger signal below.
            on_ClkModeSelected(nullptr);
            emit sig_ShowMsgHintOnWfmArea(tr("Sync. Mode doesn't support current trigger function, changed to "
                                             "Async. Mode") + QLatin1Char('!'));
        }
    }
    emit sig_TrigTypeSelected(t);
    // The permitted rate range depends on the trigger, so the list is rebuilt after the selection
    // has moved.
    RebuildSampleRateMenu();
}

// Applies a clock mode and brings the trigger and the rate into line with it. A null action stands
// for the default mode.
void LaToolBar::on_ClkModeSelected(QAction *pAction)
{
    if (!m_pClkModeMenu)
        return;
    const QList<QAction *> modes = m_pClkModeMenu->actions();
    // An action that is not in the menu gives -1: the button text is kept and no mode ends up
    // checked.
    const int m = pAction ? modes.indexOf(pAction) : 0;
    if (m >= 0 && m < s_strlstClkModeShort.size())
        m_pUi->pbExtClkMode->setText(s_strlstClkModeShort[m]);
    const bool ext = m >= 3 && m <= 6;
    m_pUi->pbExtClkMode->setIcon(
        QIcon(ext ? QStringLiteral(":/icon/res/WZK_CLK_EXT.png") : QStringLiteral(":/icon/res/WZK_CLK_INT.png")));

    bool protocolChecked = false;
    const QList<QAction *> triggers = m_pTrigMenu->actions();
    for (QAction *a : triggers) {
        if (a->isSeparator() || a->data().toInt() < kFirstProtocolTrigger)
            continue;
        a->setEnabled(!ext);
        // Remembers that the selected trigger is among those just disabled, so that it can be
        // replaced further down.
        protocolChecked = protocolChecked || (ext && a->isChecked());
    }
    // The check marks must be set before the calls below: on_TrigMenuClicked looks at them for a
    // synchronous mode, and RebuildSampleRateMenu for a clock input.
    for (int i = 0; i < modes.size(); ++i)
        modes[i]->setChecked(i == m);

    // The first entry that is not a heading is the fallback trigger; the sort in RebuildTrigMenu
    // puts type 0 there whenever it is listed.
    QAction *first = nullptr;
    for (QAction *a : triggers)
        if (!a->isSeparator()) {
            first = a;
            break;
        }
    if (ext && pAction && first) {
        bool unsupported = false;
        for (QAction *a : triggers)
            unsupported = unsupported || (!a->isSeparator() && a->isChecked() && NeedsInternalClock(a->data().toInt()));
        if (unsupported) {
            // The fallback trigger reaches the capture engine before the clock mode.
            on_TrigMenuClicked(first);
            emit sig_ShowMsgHintOnWfmArea(tr("Previous selected Trigger function doesn't supported in Sync. Mode, "
                                             "Trigger function will now changed to Free Run") + QLatin1Char('!'));
        }
    }
    emit sig_UpdateClkMode(m);
    // A checked protocol trigger sends the fallback on both sides of sig_UpdateClkMode. Type 5,
    // being below 8, is replaced just once, before it.
    if (protocolChecked && first)
        on_TrigMenuClicked(first);
    RebuildSampleRateMenu();
}

// Fills both lists in the order of the mode menu: 0 is the default, 1 and 2 record by clock level,
// 3 to 5 are synchronous. The handlers test these positions as plain numbers, so inserting or
// moving a mode means changing them too. tr() translates at the time of the call, so a language
// change needs another call.
void LaToolBar::BuildClockModeLabels()
{
    s_strlstClkModeLong = QStringList{
        tr("Async. Mode (Default)"),
        tr("Async. Mode (Record When Clock = 1)"),
        tr("Async. Mode (Record When Clock = 0)"),
        tr("Sync. Mode (Latch on Clock Rising)"),
        tr("Sync. Mode (Latch on Clock Falling)"),
        tr("Sync. Mode (Latch on Clock Changing)"),
    };
    s_strlstClkModeShort = QStringList{
        tr("Async. Mode\n(Default) "),   tr("Async. Mode\n(Clock = 1) "), tr("Async. Mode\n(Clock = 0) "),
        tr("Sync. Mode\n(Rising) "),     tr("Sync. Mode\n(Falling) "),    tr("Sync. Mode\n(Changing) "),
    };
}
