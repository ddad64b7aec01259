// The trigger group of the side panel: the trigger-type menu and the page the type shows, the
// standard page's menus, texts and threshold wheel, the protocol trigger's settings and the
// advanced trigger settings. Built on the session: each change goes through its dispatch.

#include "apps/scopeapp/shell/trigger/TriggerPanel.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/TrigAdvSetting.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/trigger/TriggerTimeGrid.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/TrigParamProtocol.h"
#include "common/scope/TrigParamStandard.h"
#include "core/seams/ModalDialogs.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/scopehw.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>
#include <utility>

namespace {

// Reads the number a menu entry carries in its data. It returns false for a null action or for
// data that doesn't convert to an int, and then leaves *value untouched, so a caller's starting
// value survives.
bool MenuNumber(QAction *action, int *value)
{
    if (!action)
        return false;
    bool ok = false;
    const int v = action->data().toInt(&ok);
    if (!ok)
        return false;
    *value = v;
    return true;
}

// Which control pairs of the standard page a type shows.
struct StandardTriggerRow
{
    // The number stored as the menu entry's data and matched against the record's iTrigType, not
    // the row's position in the table.
    int type;
    // Kept untranslated: QT_TRANSLATE_NOOP marks the text for the translation files, and tr() is
    // applied when it is shown, so a rebuilt menu takes the current language.
    const char *text;
    // There is no thresholdA flag: the first threshold follows sourceA. widthType2 is the second
    // shape button, which the Setup / Hold row alone switches on.
    bool sourceA, sourceB, thresholdB, slope, videoType, scanLine, widthType, widthType2, widthValue, count,
        patternPage;
};

// The order here is the order of the menu entries. The numbers run from 0 to 11 without 5, so type
// 5 gets no entry and StandardRow(5) finds nothing.
const StandardTriggerRow StandardTriggerTypeTable[] = {
    {0, QT_TRANSLATE_NOOP("MainWindow", "Edge"), true, false, false, true, false, false, false, false, false, false, false},
    {1, QT_TRANSLATE_NOOP("MainWindow", "Video"), true, false, false, false, true, true, false, false, false, false, false},
    {2, QT_TRANSLATE_NOOP("MainWindow", "Width"), true, false, false, false, false, false, true, false, true, false, false},
    {3, QT_TRANSLATE_NOOP("MainWindow", "Runt"), true, false, true, false, false, false, true, false, true, false, false},
    {4, QT_TRANSLATE_NOOP("MainWindow", "Pattern / State"), false, false, false, false, false, false, false, false, false, false, true},
    {6, QT_TRANSLATE_NOOP("MainWindow", "Timeout"), true, false, false, false, false, false, true, false, true, false, false},
    {7, QT_TRANSLATE_NOOP("MainWindow", "Transition"), true, false, true, false, false, false, true, false, true, false, false},
    {8, QT_TRANSLATE_NOOP("MainWindow", "Setup / Hold"), true, true, true, false, false, false, true, true, false, false, false},
    {9, QT_TRANSLATE_NOOP("MainWindow", "B-Trigger"), true, true, true, false, false, false, true, false, true, false, false},
    {10, QT_TRANSLATE_NOOP("MainWindow", "B-Event"), true, true, true, false, false, false, true, false, false, true, false},
    {11, QT_TRANSLATE_NOOP("MainWindow", "Window"), true, false, true, false, false, false, true, false, false, false, false},
};

// Searches by number rather than by index, because the gap at 5 shifts the later rows: type 6 sits
// at index 5. Returns null for a number without a row, which the caller must test.
const StandardTriggerRow *StandardRow(int type)
{
    for (const StandardTriggerRow &row : StandardTriggerTypeTable)
        if (row.type == type)
            return &row;
    return nullptr;
}

// The protocol triggers that have a settings dialog, in ascending number.
QList<int> ProtocolCatalogue()
{
    QList<int> numbers;
    for (int n = 4097; n <= 4128; ++n)
        if (n != 4120)
            numbers << n;
    numbers << 4130;
    return numbers;
}

using trigger_texts::NumberText;
using trigger_texts::UnitText;

// count limits how many of the four symbols a type may use: with 3, as for the runt trigger,
// condition 3 gives an empty text, while with 4 it gives "!=". Negative conditions give an empty
// text too.
QString ConditionSymbol(int condition, int count)
{
    static const char *symbols[4] = {"<", ">", "=", "!="};
    return condition >= 0 && condition < count ? TriggerPanel::tr(symbols[condition]) : QString();
}

// Shows or hides a control together with its label. Either pointer may be null.
void ShowPair(QWidget *a, QWidget *b, bool on)
{
    if (a)
        a->setVisible(on);
    if (b)
        b->setVisible(on);
}

} // namespace

// Six significant digits, without trailing zeros: 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
QString trigger_texts::NumberText(double v) { return QString::number(v, 'g', 6); }

// The range test comes before the name lookup, so a unit outside 0 to 3 gives an empty text.
QString trigger_texts::UnitText(int unit)
{
    return unit >= 0 && unit < 4 ? TriggerPanel::tr(trigger_grid::UnitName(unit)) : QString();
}

// typeMenu is bound as a reference to the caller's pointer, so a menu created in
// RefreshTriggerTypePanel is seen by the caller as well. That pointer must outlive the panel.
TriggerPanel::TriggerPanel(ScopeSession &session, QMenu *&typeMenu, WindowHooks hooks)
    : m_session(session), ui(session.form()), trigTypeMenu(typeMenu), m_hooks(std::move(hooks))
{
    // Both builders capture this, so the panel must stay at its address for as long as the session
    // may call them.
    m_session.setBuilder(ScopeSession::kTrigTypeGroup, [this](int t) { RefreshTriggerTypePanel(t); });
    m_session.setBuilder(ScopeSession::kTriggerGroup, [this](int t) { RefreshTriggerPanel(t); });
}

void TriggerPanel::update() const
{
    if (QWidget *w = window())
        w->update();
}

// ---- Menu helpers.

bool TriggerPanel::CheckMenuEntries(QMenu *menu, int value)
{
    if (!menu)
        return false;
    bool any = false;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (QMenu *sub = a->menu()) {
            const bool below = CheckMenuEntries(sub, value);
            a->setChecked(below);
            any = any || below;
            continue;
        }
        // Entries without a number are unticked; without the ok test their 0 would match value 0,
        // the edge trigger.
        bool ok = false;
        const int n = a->data().toInt(&ok);
        const bool on = ok && n == value;
        a->setChecked(on);
        any = any || on;
    }
    return any;
}

// Has to run after a menu is filled, since new actions start out not checkable and would show no
// tick from CheckMenuEntries. Entries that open a submenu are made checkable too, as they carry
// the tick of the path.
void TriggerPanel::MakeMenuCheckable(QMenu *menu)
{
    if (!menu)
        return;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        a->setCheckable(true);
        if (a->menu())
            MakeMenuCheckable(a->menu());
    }
}

// ---- Trigger type.

void TriggerPanel::RefreshTriggerTypePanel(int iUpdateType)
{
    m_session.notePanel("RefreshTriggerTypePanel", iUpdateType, 0);
    DsoHwCtrl *hwCtrl = m_session.hardware();
    if (!hwCtrl)
        return;
    ScopeHwPort hw(hwCtrl);
    int64_t scopeValue = 0, podValue = 0;
    if (!hw.GetDeviceParam(0, DsoHwQuery::kModelCode, &scopeValue) || !hw.GetDeviceParam(0, DsoHwQuery::kProbeType, &podValue))
        return;
    // Besides an explicit request, the menu is rebuilt on the first call and when the model code
    // or the probe type differs from the one it was built for, because the enabled state of the LA
    // entries depends on the probe value.
    if ((iUpdateType & 1) || !trig.menuBuilt || trig.lastScopeValue != int(scopeValue) ||
        trig.lastPodValue != int(podValue)) {
        trig.menuBuilt = true;
        trig.lastScopeValue = int(scopeValue);
        trig.lastPodValue = int(podValue);
        if (!trigTypeMenu)
            trigTypeMenu = new QMenu(ui->bnTrigType);
        // The signals are connected only when the menu is put on the button. On later rebuilds the
        // button already has this menu, so the handlers aren't connected a second time and one
        // choice doesn't run them twice.
        if (ui->bnTrigType->menu() != trigTypeMenu) {
            ui->bnTrigType->setMenu(trigTypeMenu);
            QObject::connect(trigTypeMenu, &QMenu::triggered, window(),
                             [this](QAction *a) { on_TrigTypeMenuTriggered(a); });
            // Qt runs slots in the order they were connected, so the chosen type is applied first
            // and the pictures and heights are refreshed for the new type afterwards.
            QObject::connect(trigTypeMenu, &QMenu::triggered, window(), [this](QAction *) { on_bnTrigType_clicked(); });
        }
        // clear() drops the actions but not the protocol sub-menus, which are the menu's
        // children: without this each rebuild (every language change) would keep another set.
        for (QMenu *old : trigTypeMenu->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
            delete old;
        trigTypeMenu->clear();
        for (const StandardTriggerRow &row : StandardTriggerTypeTable)
            trigTypeMenu->addAction(tr(row.text))->setData(row.type);
        trigTypeMenu->addSeparator();
        QAction *laEdge = trigTypeMenu->addAction(QCoreApplication::translate("MainWindow", "Edge (LA)"));
        // 0x3021 is the protocol bit 0x1000, the LA bit 0x2000 and 0x21, so the refresh below
        // treats this entry like a protocol trigger fed from the LA.
        laEdge->setData(0x3021);
        laEdge->setEnabled(podValue != 0);
        QMenu *protocols = trigTypeMenu->addMenu(QCoreApplication::translate("MainWindow", "Protocol"));
        for (int n : ProtocolCatalogue()) {
            QMenu *sub = protocols->addMenu(dso::TriggerTypeName(n));
            sub->addAction(QCoreApplication::translate("MainWindow", "Source From DSO"))->setData(n);
            QAction *la = sub->addAction(QCoreApplication::translate("MainWindow", "Source From LA"));
            // The same protocol number with the LA bit added: 4097 (0x1001) becomes 0x3001.
            // Masking with 0x1FFF gives 4097 back.
            la->setData(n | 0x2000);
            if (podValue == -1) {
                la->setEnabled(false);
                la->setToolTip(QCoreApplication::translate("MainWindow", "LA POD Not Connected!"));
            }
            bool anyEnabled = false;
            for (QAction *a : sub->actions())
                anyEnabled = anyEnabled || a->isEnabled();
            sub->menuAction()->setEnabled(anyEnabled);
        }
        // Comes last, when the submenus exist, so that the entries inside them become checkable
        // too.
        MakeMenuCheckable(trigTypeMenu);
    }
    if (!(iUpdateType & 2))
        return;

    const CtrlPanelParam p = ctrlParam();
    const int T = p.iTrigType;
    CheckMenuEntries(trigTypeMenu, T);
    // Drops the LA bit 0x2000 but keeps the protocol bit 0x1000, so 0x3001 and 0x1001 both give
    // 0x1001 and share one name. Standard numbers pass through unchanged.
    const int X = T & 0x1FFF;
    // The standard page is the default and stays chosen for a standard number without a table row;
    // the button's text and the controls are then left as they were.
    QWidget *page = ui->pgStdTrig;
    if (T & 0x1000) {
        const QString name = dso::TriggerTypeName(X);
        if (T & 0x2000) {
            ui->bnTrigType->setText(name + QStringLiteral(" (LA)"));
            page = ui->pgPtcTrigSrcLA;
        } else {
            // The protocol page for DSO sources is shown without its second source and threshold
            // controls.
            for (QWidget *w : {static_cast<QWidget *>(ui->lbPtcSrcDsB), static_cast<QWidget *>(ui->bnPtcTrigSrcDsThresB),
                               static_cast<QWidget *>(ui->bnPtcTrigSrcDsAutoThres)})
                if (w)
                    w->hide();
            ui->bnTrigType->setText(name + QStringLiteral(" (DSO)"));
            page = ui->pgPtcTrigSrcDS;
        }
    } else if (const StandardTriggerRow *row = StandardRow(X)) {
        ui->bnTrigType->setText(tr(row->text));
        ShowPair(ui->bnStdTrigSrcA, ui->lbStdTrigSrcA, row->sourceA);
        ShowPair(ui->bnStdTrigThresA, ui->lbStdTrigThresA, row->sourceA);
        ShowPair(ui->bnStdTrigSrcB, ui->lbStdTrigSrcB, row->sourceB);
        ShowPair(ui->bnStdTrigThresB, ui->lbStdTrigThresB, row->thresholdB);
        ShowPair(ui->bnStdTrigSlope, ui->lbStdTrigSlope, row->slope);
        ShowPair(ui->bnStdTrigVideoType, ui->lbStdTrigVideoType, row->videoType);
        ShowPair(ui->spStdTrigScanLine, ui->lbStdTrigScanLine, row->scanLine);
        ShowPair(ui->bnTrigWidthType, ui->lbTrigWidthType, row->widthType);
        ShowPair(ui->bnTrigWidthType2, ui->lbTrigWidthType2, row->widthType2);
        ShowPair(ui->bnTrigWidthValue, ui->lbTrigWidthValue, row->widthValue);
        ShowPair(ui->bnTrigCount, ui->lbTrigCount, row->count);
        // The shape pictures go back to their first choice only when the standard type has
        // changed. A plain refresh of the same type must not reset the shape already shown.
        if (trig.shownStdType == -1 || trig.shownStdType != X)
            UpdateWidthTypeIcons(0, 0);
        trig.shownStdType = X;
        if (row->patternPage) {
            // The mode menu is created once and kept. Its numbers 0 to 5 are positions in this
            // name list, and RefreshTriggerPanel uses the same order to turn a mode back into
            // text.
            if (!ui->bnTrigPattern->menu()) {
                auto *modes = new QMenu(ui->bnTrigPattern);
                const char *names[6] = {"Entered", "Exited", "Present >", "Present <", "Range", "OR"};
                for (int i = 0; i < 6; ++i)
                    modes->addAction(tr(names[i]))->setData(i);
                QObject::connect(modes, &QMenu::triggered, window(), [this](QAction *a) { on_PatternMainTriggered(a); });
                ui->bnTrigPattern->setMenu(modes);
                trig.patternMode = modes;
            }
            // The four inputs' value menus are built on each pass through the pattern page, unlike
            // the mode menu above.
            for (int input = 0; input < 4; ++input)
                BuildPatternValueMenu(input);
            RefreshPatternPanel();
            BuildPatternIconMenu(0);
            page = ui->pgPtcTrigPattern;
        }
    }
    ui->swTrigger->setCurrentWidget(page);
    // Only types with the protocol bit have a settings dialog, so the button is hidden for the
    // standard ones.
    ui->bnTrigSetDlg->setVisible((T & 0x1000) != 0);
    // Only the current type's rows are shown now: the group can follow the page's size.
    fitTriggerHeights = true;
    FitTriggerPanel();
    // While the persistence flag is set in the record, the trigger type can't be changed from this
    // button.
    ui->bnTrigType->setEnabled(!(p.uModeFlags & ModeFlag::kPersistence));
}

// Chooses the page from the record alone, by the same bits as RefreshTriggerTypePanel, so it can
// be called without a refresh before it. The two choices must be kept in step, or a later fit
// would switch to another page than the refresh did.
void TriggerPanel::FitTriggerPanel()
{
    const int type = ctrlParam().iTrigType;
    QWidget *page = (type & 0x1000)          ? ((type & 0x2000) ? ui->pgPtcTrigSrcLA : ui->pgPtcTrigSrcDS)
                    : (type & 0x1FFF) == 4 ? ui->pgPtcTrigPattern
                                           : ui->pgStdTrig;
    if (!page || !ui->swTrigger)
        return;
    ui->swTrigger->setCurrentWidget(page);
    // The page's rows for other trigger types are still shown until the trigger panel hides
    // them; a height fixed to all of them would push the group over the measure group below.
    if (!fitTriggerHeights)
        return;
    // The stack is fixed first, so that the group's minimum height, asked for next, is worked out
    // with the new page height.
    ui->swTrigger->setFixedHeight(page->minimumSizeHint().height());
    ui->gbTrigger->setFixedHeight(ui->gbTrigger->minimumSizeHint().height());
}

// Works on a copy of the record and stores it only once the choice is complete, so each early
// return leaves the session's record as it was. The order is: keep the old type's parameters,
// settle the digital channels, switch type, bring back saved parameters, store, dispatch, and for
// a protocol open its dialog.
void TriggerPanel::on_TrigTypeMenuTriggered(QAction *action)
{
    int F = 0;
    const bool numbered = MenuNumber(action, &F);
    m_session.noteOperation("on_TrigTypeMenuTriggered", F, 0);
    if (!numbered)
        return;
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    CtrlPanelParam p = ctrlParam();
    QString titleBase;
    if (F & 0x1000) {
        titleBase = dso::TriggerTypeName(F & 0x1FFF);
    } else if (TrigParam *current = p.GetTrigParam()) {
        const int type = current->GetTypeId();
        if (type >= 0 && type <= 11)
            trig.savedStd[type] = current->Save();
    }
    uint32_t mask = 0;
    // An LA source needs the digital channels, so the user is asked before they are switched on.
    // Any answer but 1 leaves the trigger as it was and takes the tick off the refused entry.
    if ((F & 0x2000) && !p.bDigitalOn) {
        const QString text = QCoreApplication::translate("MainWindow", "To receive trigger signal from LA POD, the Digital channels must be enabled") +
                             QStringLiteral("! ") +
                             QCoreApplication::translate("MainWindow", "Do you wish to enable the digital channels and switch to ZUV mode") + QStringLiteral("?");
        if (ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Trigger"), text, 4, QCoreApplication::translate("MainWindow", "Yes"), QCoreApplication::translate("MainWindow", "No"), window()) != 1) {
            action->setChecked(false);
            return;
        }
        // The change flags are gathered in mask, so that switching on the digital channels and
        // changing the type go out in one dispatch after the record is stored.
        mask |= p.SetDigitalChOn(true);
    }
    mask |= p.SetTrigType(F);
    p.ResetEffectiveRateLimit();
    // Fetched again after SetTrigType, since the earlier pointer belonged to the previous type. A
    // type with nothing saved yet keeps the parameters SetTrigType left it with.
    if (TrigParam *now = p.GetTrigParam()) {
        const int type = now->GetTypeId();
        if (!(F & 0x1000) && type >= 0 && type <= 11 && !trig.savedStd[type].isEmpty())
            now->Load(trig.savedStd[type]);
    }
    // Storing comes before the dispatch because the panel's refresh methods read the record back
    // through ctrlParam().
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    sub->relayout();
    update();
    // The protocol dialog is opened after the new type is stored, since
    // openProtocolTriggerSettings takes the parameters from the session's record. The trigger is
    // armed again afterwards whether or not the dialog was accepted.
    if (F & 0x1000) {
        openProtocolTriggerSettings(titleBase);
        ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    }
}

// Returns false without opening anything when the current parameters aren't a protocol's. An empty
// titleBase gives an empty title rather than one that starts with a space.
bool TriggerPanel::openProtocolTriggerSettings(const QString &titleBase)
{
    const CtrlPanelParam p = ctrlParam();
    auto *protocol = TrigParamCast<TrigParam_Protocol>(p.GetTrigParam());
    if (!protocol)
        return false;
    const QString title = titleBase.isEmpty() ? QString() : titleBase + QStringLiteral(" ") + QCoreApplication::translate("MainWindow", "Trigger Settings");
    QList<QColor> colours;
    // One colour per channel, in channel order, so the list is as long as the channel count passed
    // with it.
    for (int i = 0; i < p.iChannelCount; ++i)
        colours << dso::ChannelColor(i);
    return protocol->OpenTriggerDialog(title, p.iChannelCount, 16, colours, window());
}

// Opens the dialog again for the type already running. Unlike a fresh choice from the menu, it
// dispatches only when the dialog returns true.
void TriggerPanel::on_bnTrigSetDlg_clicked()
{
    m_session.noteOperation("on_bnTrigSetDlg_clicked", 0, 0);
    const int T = ctrlParam().iTrigType;
    if (!(T & 0x1000))
        return;
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
    update();
    // The LA bit is masked off for the name, so 0x3001 and 0x1001 get the same dialog title.
    if (openProtocolTriggerSettings(dso::TriggerTypeName(T & 0x1FFF)))
        ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
}

void TriggerPanel::on_bnTrigType_clicked()
{
    m_session.noteOperation("on_bnTrigType_clicked", 0, 0);
    RefreshTriggerTypeIcons();
    const char *colours[4] = {"#ffff00", "#00ffff", "#00ff00", "#ff00ff"};
    QPushButton *inputs[4] = {ui->bnTrigPattern1, ui->bnTrigPattern2, ui->bnTrigPattern3, ui->bnTrigPattern4};
    // Each pattern input is tied to its fixed text colour by position: the first yellow, then
    // cyan, green and magenta.
    for (int k = 0; k < 4; ++k)
        inputs[k]->setStyleSheet(QStringLiteral("color: %1; background-color: #000000;").arg(QLatin1String(colours[k])));
    // The inner stack gets its height before FitTriggerPanel measures the page and the group.
    ui->stackedWidget->setFixedHeight(ui->stackedWidget->minimumSizeHint().height());
    FitTriggerPanel();
    // The function is looked up by ordinal and cast to its type, so the compiler can't check the
    // signature: ResetPersistence must match what the ordinal really refers to. Skipped when there
    // is no display.
    if (DsoDisplay *display = m_session.display())
        reinterpret_cast<DsoOrdinal::ResetPersistence>(DsoDisplayOrdinal(DsoOrdinal::kResetPersistence))(display);
}

// ---- Standard page.

void TriggerPanel::RefreshTriggerPanel(int iUpdateType)
{
    m_session.notePanel("RefreshTriggerPanel", iUpdateType, 0);
    const CtrlPanelParam p = ctrlParam();
    if (iUpdateType & 1) {
        // Creates and connects a menu on first use and only empties it later, so a language change
        // replaces the entries without connecting the slot again. The menu is taken by reference
        // to its pointer because the first call has to store the new menu in the panel's state.
        auto menuOf = [this](QMenu *&menu, QPushButton *button, std::function<void(QAction *)> slot) {
            if (!menu) {
                menu = new QMenu(button);
                button->setMenu(menu);
                QObject::connect(menu, &QMenu::triggered, window(), std::move(slot));
            }
            menu->clear();
        };
        menuOf(trig.waitMode, ui->bnTrigWaitMode, [this](QAction *a) { on_TrigWaitModeMenuTriggered(a); });
        trig.waitMode->addAction(QCoreApplication::translate("MainWindow", "Auto"))->setData(0);
        trig.waitMode->addAction(QCoreApplication::translate("MainWindow", "Normal"))->setData(1);
        // Channels offered as sources: with 8 channels in 2 groups, 4 entries. With no groups the
        // full count is used, which also avoids dividing by zero.
        const int perGroup = p.iGroupCount > 0 ? p.iChannelCount / p.iGroupCount : p.iChannelCount;
        // The loop variable points at the panel's own pointer, not at the menu, so the slot
        // captured below reads the menu when a choice is made. That is what lets
        // on_StdTrigSrcMenuTriggered tell A from B.
        for (QMenu **menu : {&trig.srcA, &trig.srcB}) {
            menuOf(*menu, menu == &trig.srcA ? ui->bnStdTrigSrcA : ui->bnStdTrigSrcB,
                   [this, menu](QAction *a) { on_StdTrigSrcMenuTriggered(a, *menu); });
            for (int i = 0; i < perGroup; ++i)
                (*menu)->addAction(dso::ChannelLabel(i, true))->setData(i);
            (*menu)->addAction(QCoreApplication::translate("MainWindow", "EXT."))->setData(1024);
        }
        menuOf(trig.slope, ui->bnStdTrigSlope, [this](QAction *a) { on_StdTrigSlopeMenuTriggered(a); });
        trig.slope->addAction(QCoreApplication::translate("MainWindow", "Rising"))->setData(0);
        trig.slope->addAction(QCoreApplication::translate("MainWindow", "Falling"))->setData(1);
        trig.slope->addAction(QCoreApplication::translate("MainWindow", "Either"))->setData(2);
        menuOf(trig.video, ui->bnStdTrigVideoType, [this](QAction *a) { on_StdTrigVideoMenuTriggered(a); });
        trig.video->addAction(QCoreApplication::translate("MainWindow", "Scan Line"))->setData(0);
        trig.video->addAction(QCoreApplication::translate("MainWindow", "Field"))->setData(1);
        trig.video->addAction(QCoreApplication::translate("MainWindow", "Odd Field"))->setData(2);
        trig.video->addAction(QCoreApplication::translate("MainWindow", "Even Field"))->setData(3);
        ui->spStdTrigScanLine->setRange(0, 1125);
        ui->spStdTrigScanLine->setSuffix(QStringLiteral(" / %1").arg(1125));
        // The two width menus are created and connected here but, unlike those made through
        // menuOf, not emptied, so their entries outlive a refresh with bit 1.
        if (!trig.widthType) {
            trig.widthType = new QMenu(ui->bnTrigWidthType);
            ui->bnTrigWidthType->setMenu(trig.widthType);
            QObject::connect(trig.widthType, &QMenu::triggered, window(),
                             [this](QAction *a) { on_StdTrigWidthMenuTriggered(a); });
        }
        if (!trig.widthType2) {
            trig.widthType2 = new QMenu(ui->bnTrigWidthType2);
            ui->bnTrigWidthType2->setMenu(trig.widthType2);
            QObject::connect(trig.widthType2, &QMenu::triggered, window(),
                             [this](QAction *a) { on_StdTrigWidthMenuTriggered2(a); });
        }
        if (!trig.patternIconMenu) {
            trig.patternIconMenu = new QMenu(ui->bnTrigPattern1);
            ui->bnTrigPattern1->setMenu(trig.patternIconMenu);
        }
    }
    if (!(iUpdateType & 2))
        return;
    TrigParam *t = p.GetTrigParam();
    // Without trigger parameters there is nothing to show, so the controls keep their previous
    // texts.
    if (!t)
        return;
    ui->bnTrigWaitMode->setText(p.iTrigMode != 0 ? QCoreApplication::translate("MainWindow", "Normal") : QCoreApplication::translate("MainWindow", "Auto"));
    QPushButton *sources[2] = {ui->bnStdTrigSrcA, ui->bnStdTrigSrcB};
    // The same threshold appears on the standard, protocol and pattern pages, so a level is
    // written to each list long enough to have a button for it. Level index 2, for example,
    // reaches only the third pattern button.
    const QList<QList<QPushButton *>> levelButtons = {
        {ui->bnStdTrigThresA, ui->bnStdTrigThresB},
        {ui->bnPtcTrigSrcDsThresA, ui->bnPtcTrigSrcDsThresB},
        {ui->bnTrigPatternThres1, ui->bnTrigPatternThres2, ui->bnTrigPatternThres3, ui->bnTrigPatternThres4}};
    for (int i = 0; i < t->GetChannelCount(); ++i) {
        const int ch = t->GetSource(i);
        // The range tests must stand before the iProbeType lookup. The external source, 1024,
        // fails them, so the array isn't read out of bounds and its level is shown as a voltage.
        const bool current = ch >= 0 && ch <= 255 && ch < CtrlPanelParam::kChannels && p.iProbeType[ch] != 0;
        // There are two source buttons, while the parameters may report more channels, as the four
        // pattern thresholds show.
        if (i < 2)
            sources[i]->setText(dso::ChannelLabel(ch, true));
        const double level = double(t->GetLevel(i));
        const QString text = current ? dso::FormatCurrent(level, 0, true) : dso::FormatVoltage(level, 1000, true);
        for (const QList<QPushButton *> &list : levelButtons)
            if (i < list.size() && list.at(i))
                list.at(i)->setText(text);
    }
    switch (p.iTrigType) {
    case 0:
        if (auto *e = TrigParamCast<TrigParam_Edge>(t)) {
            static const char *slopes[3] = {"Rising", "Falling", "Either"};
            ui->bnStdTrigSlope->setText(e->iSlope >= 0 && e->iSlope < 3 ? tr(slopes[e->iSlope]) : QString());
        }
        break;
    case 1:
        if (auto *v = TrigParamCast<TrigParam_Video>(t)) {
            static const char *modes[4] = {"Scan Line", "Field", "Odd Field", "Even Field"};
            ui->bnStdTrigVideoType->setText(v->iTrigOn >= 0 && v->iTrigOn < 4 ? tr(modes[v->iTrigOn]) : QString());
            ui->spStdTrigScanLine->setValue(v->iLine);
        }
        break;
    case 2:
        if (auto *w = TrigParamCast<TrigParam_Width>(t)) {
            const TrigTime &a = w->tTime[0], &b = w->tTime[1];
            QString text;
            // Modes 4 and 5 use both times, the others the first alone. With 10 ns and 20 ns, mode
            // 4 reads "10ns < T <= 20ns", mode 5 "T<=10ns or T>20ns" and mode 0 "< 10 ns".
            if (w->iMode == 4)
                text = QStringLiteral("%1%2 < T <= %3%4").arg(NumberText(a.dbTime), UnitText(a.iUnit), NumberText(b.dbTime), UnitText(b.iUnit));
            else if (w->iMode == 5)
                text = QStringLiteral("T<=%1%2 or T>%3%4").arg(NumberText(a.dbTime), UnitText(a.iUnit), NumberText(b.dbTime), UnitText(b.iUnit));
            else
                text = QStringLiteral("%1 %2 %3").arg(ConditionSymbol(w->iMode, 4), NumberText(a.dbTime), UnitText(a.iUnit));
            ui->bnTrigWidthValue->setText(text);
            UpdateWidthTypeIcons(w->iCondition, 0);
        }
        break;
    case 3:
        if (auto *r = TrigParamCast<TrigParam_Runt>(t)) {
            const TrigTime &a = r->tTime[0];
            // A runt time of exactly 0 is shown as OFF, with no condition or unit.
            ui->bnTrigWidthValue->setText(a.dbTime == 0.0 ? QCoreApplication::translate("MainWindow", "OFF")
                                                          : QStringLiteral("%1 %2 %3").arg(ConditionSymbol(r->iMode, 3),
                                                                                          NumberText(a.dbTime), UnitText(a.iUnit)));
            UpdateWidthTypeIcons(r->iCondition, 0);
        }
        break;
    case 4:
        RefreshPatternPanel();
        if (auto *pt = TrigParamCast<TrigParam_Pattern>(t)) {
            const int mode = pt->iCondition[1];
            // The mode doubles as the page index of the inner stack; a mode without a page leaves
            // the current page in place.
            if (mode >= 0 && mode < ui->stackedWidget->count())
                ui->stackedWidget->setCurrentIndex(mode);
            ui->stackedWidget->setFixedHeight(ui->stackedWidget->minimumSizeHint().height());
            FitTriggerPanel();
            // With iCondition[0] set there are just two choices, And (0) and Nand (1), so a larger
            // mode left from the other list falls back to 0. The shown mode is read after this
            // step.
            if (pt->iCondition[0] != 0 && mode > 1)
                pt->iCondition[1] = 0;
            const int shown = pt->iCondition[1];
            if (pt->iCondition[0] != 0) {
                ui->bnTrigPattern->setText(shown == 1 ? QCoreApplication::translate("MainWindow", "Nand") : QCoreApplication::translate("MainWindow", "And"));
            } else {
                static const char *names[6] = {"Entered", "Exited", "Present >", "Present <", "Range", "OR"};
                ui->bnTrigPattern->setText(shown >= 0 && shown < 6 ? tr(names[shown]) : QString());
            }
            const QString text1 = QStringLiteral("%1 %2").arg(NumberText(pt->tTime[0].dbTime), UnitText(pt->tTime[0].iUnit));
            const QString text2 = QStringLiteral("%1 %2").arg(NumberText(pt->tTime[1].dbTime), UnitText(pt->tTime[1].iUnit));
            // Modes 2 and 3 have one time each, both taken from tTime[0] but shown on different
            // buttons. Range, mode 4, shows both limits. The remaining modes have no time to
            // write.
            if (shown == 2)
                ui->bnPatternP1->setText(text1);
            else if (shown == 3)
                ui->bnPatternP2->setText(text1);
            else if (shown == 4) {
                ui->bnPatternR1->setText(text1);
                ui->bnPatternR2->setText(text2);
            }
        }
        break;
    // This type has no row in the standard table, but its shape picture is still refreshed when
    // the record holds it.
    case 5:
        if (auto *s = TrigParamCast<TrigParam_State>(t))
            UpdateWidthTypeIcons(s->iCondition[0], 0);
        break;
    case 6:
        if (auto *o = TrigParamCast<TrigParam_Timeout>(t))
            UpdateWidthTypeIcons(o->iCondition, 0);
        break;
    case 7:
        if (auto *o = TrigParamCast<TrigParam_Transition>(t))
            UpdateWidthTypeIcons(o->iCondition[0], 0);
        break;
    case 8:
        // The only case that passes a second picture index: iCondition[0] is for the first shape
        // button and iCondition[1] for the second, which no other type shows.
        if (auto *s = TrigParamCast<TrigParam_SetupHold>(t)) {
            UpdateWidthTypeIcons(s->iCondition[0], s->iCondition[1]);
            on_bnTrigWidthTypeWheel(0);
            on_bnTrigWidthTypeWheel2(0);
        }
        break;
    case 9:
        if (auto *b = TrigParamCast<TrigParam_B_Trig>(t))
            UpdateWidthTypeIcons(b->iCondition[0], 0);
        break;
    case 10:
        if (auto *b = TrigParamCast<TrigParam_B_Event>(t)) {
            // Here iCondition[1] is the event count shown on the button, not a picture index.
            ui->bnTrigCount->setText(QStringLiteral("%1").arg(b->iCondition[1]));
            UpdateWidthTypeIcons(b->iCondition[0], 0);
        }
        break;
    case 11:
        if (auto *w = TrigParamCast<TrigParam_Window>(t))
            UpdateWidthTypeIcons(w->iCondition[0], 0);
        break;
    default:
        break;
    }
}

// Follows the pattern of the other menu slots: read the entry's number, change a copy of the
// record, store it, then dispatch a rearm with the new trigger parameters. Entries without a
// number change nothing.
void TriggerPanel::on_TrigWaitModeMenuTriggered(QAction *action)
{
    int n = 0;
    if (!MenuNumber(action, &n))
        return;
    CtrlPanelParam p = ctrlParam();
    p.iTrigMode = n;
    // Auto acquires whether a trigger comes or not. A single shot still waiting for its trigger
    // (one on an external input that nothing may ever drive again) would keep the instrument
    // waiting under an "Auto" button: it gives way to the free run, as the remote AUTO does.
    if (n == 0 && p.iRunState == 1)
        p.iRunState = -1;
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    update();
}

void TriggerPanel::on_StdTrigSrcMenuTriggered(QAction *action, QObject *from)
{
    int n = 0;
    if (!MenuNumber(action, &n))
        return;
    // The menu that sent the choice decides which source is set: 0 for A, 1 for B. The entries of
    // both menus carry the same numbers, so the action alone can't tell.
    const int source = from == trig.srcA ? 0 : from == trig.srcB ? 1 : -1;
    if (source < 0)
        return;
    CtrlPanelParam p = ctrlParam();
    if (TrigParam *t = p.GetTrigParam())
        t->SetSource(source, n);
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
    update();
}

void TriggerPanel::on_StdTrigSlopeMenuTriggered(QAction *action)
{
    int n = 0;
    if (!MenuNumber(action, &n))
        return;
    CtrlPanelParam p = ctrlParam();
    // The type is checked as well as the cast, so a choice that arrives while another trigger type
    // is set changes nothing.
    auto *e = p.iTrigType == 0 ? TrigParamCast<TrigParam_Edge>(p.GetTrigParam()) : nullptr;
    if (!e)
        return;
    e->iSlope = n;
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    update();
}

void TriggerPanel::on_StdTrigVideoMenuTriggered(QAction *action)
{
    int n = 0;
    if (!MenuNumber(action, &n))
        return;
    CtrlPanelParam p = ctrlParam();
    // As with the slope, the choice counts only while the video trigger is the current type. The
    // menu's numbers 0 to 3 are stored directly in iTrigOn and index the mode names in
    // RefreshTriggerPanel.
    auto *v = p.iTrigType == 1 ? TrigParamCast<TrigParam_Video>(p.GetTrigParam()) : nullptr;
    if (!v)
        return;
    v->iTrigOn = n;
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    update();
}

// Moves the level of source iSrc by a twentieth of that channel's volts per division for each 120
// units of wheel travel. Nothing happens without trigger parameters or an active waveform window.
void TriggerPanel::on_ThresBtnMouseWheel(int iSrc, int iDelta)
{
    m_session.noteOperation("on_ThresBtnMouseWheel", iSrc, iDelta);
    CtrlPanelParam p = ctrlParam();
    TrigParam *t = p.GetTrigParam();
    if (!t || !activeSubWindow())
        return;
    const int ch = t->GetSource(iSrc);
    // A source that isn't a channel, such as the external input 1024, gets 0 here, so the step is
    // 0 and the wheel leaves its level unchanged.
    const int64_t voltDiv = ch >= 0 && ch < CtrlPanelParam::kChannels ? p.i64VoltDiv[ch] : 0;
    const int64_t step = voltDiv / 20;
    // Multiplying before dividing keeps part of a notch: with 1000 per division the step is 50, so
    // a delta of 120 adds 50, -240 takes off 100, and 15 still adds 6, where 15 / 120 alone would
    // be 0.
    const int64_t level = t->GetLevel(iSrc) + int64_t(iDelta) * step / 120;
    const uint32_t mask = p.SetTrigLevel(iSrc, level);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    // The hook may be unset. It is given the address of the local copy, which is valid only during
    // the call.
    if (m_hooks.settingsToPopups)
        m_hooks.settingsToPopups(&p);
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
    update();
}

void TriggerPanel::on_bnTrigAdv_clicked()
{
    m_session.noteOperation("on_bnTrigAdv_clicked", 0, 0);
    const CtrlPanelParam p = ctrlParam();
    auto *dialog = new TrigAdvSetting(p, window());
    const QPoint corner = ui->bnTrigAdv->mapToGlobal(QPoint(0, 0));
    const QSize size = ui->bnTrigAdv->size();
    // The size must be settled before the move, because the position is worked out from the
    // dialog's width.
    dialog->adjustSize();
    // Lines up the right edges and puts the dialog one pixel below the button. With the button at
    // x 500 and 80 wide, a dialog 200 wide goes to x 380, so both end at 580.
    dialog->move(corner.x() + size.width() - dialog->width(), corner.y() + size.height() + 1);
    // The dialog is joined to the window's notices before it is shown.
    if (m_hooks.attachAdvancedSetting)
        m_hooks.attachAdvancedSetting(dialog);
    // Held in a QPointer, which turns null by itself when the dialog is destroyed.
    trig.advSetting = dialog;
    dialog->show();
    dialog->setFocus();
}

// The trigger quick menu of a waveform window's information area.
void TriggerPanel::on_WfmWndTrigInfoClicked(QRect rcTrigInfo)
{
    WfmSubWnd *sub = activeSubWindow();
    // Uses the menu on the type button and falls back to the shared pointer. Either may still be
    // missing before the first RefreshTriggerTypePanel, in which case the click does nothing.
    QMenu *menu = ui->bnTrigType->menu() ? ui->bnTrigType->menu() : trigTypeMenu;
    if (!sub || !menu || (ctrlParam().uModeFlags & ModeFlag::kValidation))
        return;
    // Opens the menu 4 pixels below the bottom left corner of the clicked area, converted from the
    // waveform window's coordinates to the screen's.
    const QPoint at = sub->mapToGlobal(QPoint(rcTrigInfo.left(), rcTrigInfo.bottom())) + QPoint(0, 4);
    // A null result means the menu was closed without a choice, and the trigger stays as it is.
    if (QAction *chosen = modalDialogs().execMenu(*menu, at))
        on_TrigTypeMenuTriggered(chosen);
}
