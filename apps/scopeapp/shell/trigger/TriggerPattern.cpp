// The pattern trigger's page: the four input buttons with their condition pictures and menus,
// the mode menu and mode pages, the trigger point and the pattern times with their wheels and
// dialog.

#include "apps/scopeapp/shell/trigger/TriggerPanel.h"

#include "apps/scopeapp/dialogs/TrigAdvSetting_Width.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/trigger/TriggerTimeGrid.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/pictures/Pictures.h"
#include "common/scope/TrigParamStandard.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QGroupBox>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidgetAction>

#include <algorithm>

namespace {

// Drives the page of trigger type 4: four input conditions, a mode and two times. Handlers take
// the parameters from ctrlParam(), cast the trigger object to TrigParam_Pattern and leave it alone
// when the cast fails. iCondition[0] is derived from the inputs, iCondition[1] holds the mode and
// iCondition[2] the choice between pattern exit and timeout. Wheel turns, dialog results and page
// changes meet in on_PatternWidthSettingMouseWheel, which limits the time, moves it onto the grid
// and writes its button. trig.patternColumn carries the input number from a menu to its handler,
// so it has to be set before the handler runs.
const char kLetters[4] = {'A', 'B', 'C', 'D'};
const char *const kInputColours[4] = {"#ffff00", "#00ffff", "#00ff00", "#ff00ff"};

// Builds the resource path from the input's letter and the condition number: input 1 with
// condition 3 gives PatternB3.png. The input indexes kLetters unchecked, so callers must keep it
// within 0..3.
QString InputPicture(int input, int condition)
{
    return QStringLiteral(":/TrigIcon/res/TrigIcon/Pattern%1%2.png").arg(QLatin1Char(kLetters[input])).arg(condition);
}

// Stretches the picture to 16 x 16 without keeping its proportions. A name that cannot be loaded
// gives an empty icon, so the button stays usable without a picture.
QIcon SmallIcon(const QString &name)
{
    InitPictures();
    const QPixmap picture(name);
    return picture.isNull() ? QIcon() : QIcon(picture.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

using trigger_texts::NumberText;
using trigger_texts::UnitText;

// Conditions 3, 4 and 5 are the entries R, F and E of the value menu. One such input is enough:
// states {2, 2, 3, 0} give true at the third input.
bool HasEdge(const TrigParam_Pattern &p)
{
    for (int k = 0; k < 4; ++k)
        if (p.iInputState[k] >= 3)
            return true;
    return false;
}

} // namespace

// Brings the page in line with iInputState: first the edge flag, then the mode list that depends
// on it, then the four pictures. Code that changes an input state needs this refresh, or the mode
// list may still belong to the old kind of inputs.
void TriggerPanel::RefreshPatternPanel()
{
    const CtrlPanelParam p = ctrlParam();
    auto *pt = TrigParamCast<TrigParam_Pattern>(p.GetTrigParam());
    if (!pt)
        return;
    // The flag is worked out again on each refresh and written through the pointer; there is no
    // setCtrlParam call after it. The list of modes below is chosen by this value.
    pt->iCondition[0] = HasEdge(*pt) ? 1 : 0;
    // The menu and its connection are made once and then reused. Connecting on each refresh would
    // run on_PatternMainTriggered several times for one choice.
    if (!trig.patternMode) {
        trig.patternMode = new QMenu(ui->bnTrigPattern);
        QObject::connect(trig.patternMode, &QMenu::triggered, window(), [this](QAction *a) { on_PatternMainTriggered(a); });
    }
    // A mode choice refreshes this page from within the menu's own signal: the entries are
    // only replaced when the kind of list changes, never under the entry being chosen.
    const bool rebuild = trig.patternModeEdge != pt->iCondition[0] || trig.patternMode->isEmpty();
    // The remembered kind makes the next refresh leave the entries alone. Changing the inputs from
    // {2, 2, 2, 2} to {3, 2, 2, 2} turns the flag from 0 to 1 and swaps the list; a further change
    // to {4, 2, 2, 2} does not.
    trig.patternModeEdge = pt->iCondition[0];
    if (rebuild) {
        trig.patternMode->clear();
        if (pt->iCondition[0] == 0) {
            // The position in this list is the mode number: on_PatternMainTriggered stores it in
            // iCondition[1] and uses it as the page index. Reordering the names would change what
            // the modes 2, 3 and 4 tested elsewhere refer to.
            const char *names[6] = {"Entered", "Exited", "Present >", "Present <", "Range", "OR"};
            for (int i = 0; i < 6; ++i)
                trig.patternMode->addAction(tr(names[i]))->setData(i);
        } else {
            // With an edge among the inputs there are two modes only. They reuse the numbers 0 and
            // 1, so iCondition[1] has to be read together with iCondition[0].
            trig.patternMode->addAction(QCoreApplication::translate("MainWindow", "And"))->setData(0);
            trig.patternMode->addAction(QCoreApplication::translate("MainWindow", "Nand"))->setData(1);
        }
    }
    ui->bnTrigPattern->setMenu(trig.patternMode);
    QPushButton *inputs[4] = {ui->bnTrigPattern1, ui->bnTrigPattern2, ui->bnTrigPattern3, ui->bnTrigPattern4};
    for (int k = 0; k < 4; ++k) {
        // Limits only what is shown: a stored state of 7 displays picture 5, while iInputState
        // keeps the 7.
        const int condition = std::clamp(pt->iInputState[k], 0, 5);
        inputs[k]->setIcon(SmallIcon(InputPicture(k, condition)));
        // The icon is made from a scaled pixmap and does not carry its path, so the path is kept
        // beside it as a property.
        inputs[k]->setProperty("picture", InputPicture(k, condition));
        // Each literal is filled by its own arg() before the two are joined, which is why both can
        // use %1 for different things.
        inputs[k]->setStyleSheet(QStringLiteral("color: %1; ").arg(QLatin1String(kInputColours[k])) +
                                 QStringLiteral("background-color: #000000; Height: %1px; width: %1px;").arg(20));
    }
    ApplyChangeFlags(int(ChangeFlag::kTimeDiv), 2);
}

// Makes a fresh text menu for one input and puts it in place of the former one. An input outside
// 0..3 is ignored.
void TriggerPanel::BuildPatternValueMenu(int input)
{
    if (input < 0 || input > 3)
        return;
    QPushButton *inputs[4] = {ui->bnTrigPattern1, ui->bnTrigPattern2, ui->bnTrigPattern3, ui->bnTrigPattern4};
    auto *menu = new QMenu(inputs[input]);
    // The index in this table is the condition number stored in iInputState, so the order must
    // match the table in on_PatternBtnMouseWheel and the numbering HasEdge relies on.
    const char *texts[6] = {"1", "0", "X", "R", "F", "E"};
    for (int i = 0; i < 6; ++i)
        menu->addAction(QLatin1String(texts[i]))->setData(i);
    menu->setStyleSheet(QStringLiteral("Height: %1px; width: %2px;").arg(120).arg(20));
    // The input is bound into the lambda and copied to trig.patternColumn only when an entry is
    // chosen, because the other inputs' menus write the same field in between.
    QObject::connect(menu, &QMenu::triggered, window(), [this, input](QAction *a) {
        trig.patternColumn = input;
        on_PatternMenuTriggered(a);
    });
    // Deletion is deferred, so a menu that is still delivering its own signal is not destroyed
    // under it. The button gets the new menu before the old one goes.
    if (trig.patternValue[input])
        trig.patternValue[input]->deleteLater();
    trig.patternValue[input] = menu;
    inputs[input]->setMenu(menu);
}

// Fills the single icon menu that the four inputs share with the six pictures of one input. As it
// is shared, it must be filled again whenever another input is pressed; trig.patternColumn records
// whose pictures it holds.
void TriggerPanel::BuildPatternIconMenu(int input)
{
    if (input < 0 || input > 3)
        return;
    trig.patternColumn = input;
    if (!trig.patternIconMenu)
        trig.patternIconMenu = new QMenu(ui->bnTrigPattern1);
    QMenu *menu = trig.patternIconMenu;
    // clear() deletes the actions the menu owns, and a QWidgetAction takes its default widget with
    // it, so the six buttons of the previous input disappear here.
    menu->clear();
    menu->setStyleSheet(QStringLiteral("background-color: #000000; Height: %1px; width: %2px;").arg(135).arg(20));
    for (int k = 0; k < 6; ++k) {
        auto *button = new QPushButton(menu);
        button->setIcon(SmallIcon(InputPicture(input, k)));
        button->setProperty("picture", InputPicture(input, k));
        button->setStyleSheet(QStringLiteral("background-color: #000000; Height: %1px; width: %1px;").arg(20));
        // A push button inside a widget action handles the click itself, so the menu has to be
        // closed by hand and the condition passed from here. k is captured by value because the
        // loop variable is gone by the time of the click.
        QObject::connect(button, &QPushButton::clicked, window(), [this, menu, k](bool) {
            menu->close();
            on_PatternTrigTriggered(k);
        });
        auto *entry = new QWidgetAction(menu);
        // The action takes ownership of the button, which ties the button's life to the menu
        // entry.
        entry->setDefaultWidget(button);
        menu->addAction(entry);
    }
    update();
}

namespace {

// Common part of the four press slots: attaches the shared menu to the pressed button and fills it
// for that input. Without a picture menu the press does nothing.
void PressInput(TriggerPanel &w, QPushButton *button, int input)
{
    QMenu *menu = w.patternPictureMenu();
    if (!menu)
        return;
    button->setMenu(menu);
    w.BuildPatternIconMenu(input);
    menu->close();
}

} // namespace

// Inputs count from 0 while the buttons count from 1, so the third button passes 2 and gets the
// pictures of letter C.
void TriggerPanel::on_bnTrigPattern1_pressed() { PressInput(*this, ui->bnTrigPattern1, 0); }
void TriggerPanel::on_bnTrigPattern2_pressed() { PressInput(*this, ui->bnTrigPattern2, 1); }
void TriggerPanel::on_bnTrigPattern3_pressed() { PressInput(*this, ui->bnTrigPattern3, 2); }
void TriggerPanel::on_bnTrigPattern4_pressed() { PressInput(*this, ui->bnTrigPattern4, 3); }

// Receives the condition clicked in the icon menu; the input it belongs to comes from
// trig.patternColumn, which BuildPatternIconMenu set when it filled the menu.
void TriggerPanel::on_PatternTrigTriggered(int condition)
{
    m_session.noteOperation("on_PatternTrigTriggered", condition, trig.patternColumn);
    CtrlPanelParam p = ctrlParam();
    // The comparison is with the whole type word, so a type that also carries the 0x1000 bit does
    // not match and its parameters stay untouched.
    if (p.iTrigType == 4)
        if (auto *pt = TrigParamCast<TrigParam_Pattern>(p.GetTrigParam()))
            pt->iInputState[std::clamp(trig.patternColumn, 0, 3)] = condition;
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kTrigParams), 2);
    update();
}

// Text menu counterpart of on_PatternTrigTriggered. A null action, or data that is no number from
// 0 to 5, changes nothing. The page is refreshed after setCtrlParam, because RefreshPatternPanel
// fetches the parameters anew.
void TriggerPanel::on_PatternMenuTriggered(QAction *action)
{
    bool ok = false;
    const int n = action ? action->data().toInt(&ok) : 0;
    CtrlPanelParam p = ctrlParam();
    auto *pt = TrigParamCast<TrigParam_Pattern>(p.GetTrigParam());
    if (ok && pt && n >= 0 && n <= 5) {
        pt->iInputState[std::clamp(trig.patternColumn, 0, 3)] = n;
        setCtrlParam(p);
        RefreshPatternPanel();
    }
    update();
}

// Stores the chosen mode, turns to its page and then asks for a re-arm, since the mode is part of
// the trigger condition.
void TriggerPanel::on_PatternMainTriggered(QAction *action)
{
    bool ok = false;
    const int mode = action ? action->data().toInt(&ok) : 0;
    if (!ok)
        return;
    m_session.noteOperation("on_PatternMainTriggered", mode, 0);
    CtrlPanelParam p = ctrlParam();
    if (auto *pt = TrigParamCast<TrigParam_Pattern>(p.GetTrigParam())) {
        // The mode is stored before the page turns: on_stackedWidget_currentChanged picks the
        // start times by iCondition[1] and would otherwise go by the old mode.
        pt->iCondition[1] = mode;
        // A mode without a page leaves the present one up. Choosing the mode whose page is already
        // shown emits no currentChanged, so its times are then not reset.
        if (mode >= 0 && mode < ui->stackedWidget->count())
            ui->stackedWidget->setCurrentIndex(mode);
        ui->stackedWidget->setFixedHeight(ui->stackedWidget->minimumSizeHint().height());
        FitTriggerPanel();
    }
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    update();
}

// Gives the times of the new mode their start values, then passes through the wheel path with a
// delta of 0, which limits them without stepping.
void TriggerPanel::on_stackedWidget_currentChanged(int index)
{
    m_session.noteOperation("on_stackedWidget_currentChanged", index, 0);
    if (fitTriggerHeights) {
        ui->swTrigger->setFixedHeight(ui->pgPtcTrigPattern->minimumSizeHint().height());
        ui->gbTrigger->setFixedHeight(ui->gbTrigger->minimumSizeHint().height());
    }
    const CtrlPanelParam p = ctrlParam();
    auto *pt = TrigParamCast<TrigParam_Pattern>(p.GetTrigParam());
    if (!pt)
        return;
    // An unknown unit yields 0 here; the granularity is then taken as a plain number instead of
    // being divided by zero. A granularity of 2 with unit 1 (us) gives 2 / 1000 = 0.002.
    const int64_t perUnit0 = trigger_grid::NsPerUnit(pt->tTime[0].iUnit);
    const int64_t perUnit1 = trigger_grid::NsPerUnit(pt->tTime[1].iUnit);
    // The granularity as a number of the width's own unit.
    const double g0 = perUnit0 > 0 ? double(trigWidthGranularity) / double(perUnit0) : trigWidthGranularity;
    const double g1 = perUnit1 > 0 ? double(trigWidthGranularity) / double(perUnit1) : trigWidthGranularity;
    // The stored mode decides, not the page index. Modes 2, 3 and 5 keep the times the user set;
    // mode 4 starts as a range from 0 to one step.
    switch (pt->iCondition[1]) {
    case 0: pt->tTime[0].dbTime = g0; break;
    case 1: pt->tTime[0].dbTime = 0; break;
    case 4:
        pt->tTime[0].dbTime = 0;
        pt->tTime[1].dbTime = g1;
        break;
    default: break;
    }
    if (index == 4)
        on_Pattern2WidthSettingMouseWheelPre(0);
    else
        on_Pattern1WidthSettingMouseWheelPre(0);
}

// Flips iCondition[2] between 0 and 1, treating any other non-zero value as 1, and labels the
// button with the new state.
void TriggerPanel::on_bnTrigPatternP2Posi_clicked()
{
    const CtrlPanelParam p = ctrlParam();
    auto *pt = TrigParamCast<TrigParam_Pattern>(p.GetTrigParam());
    if (!pt)
        return;
    pt->iCondition[2] = pt->iCondition[2] ? 0 : 1;
    ui->bnTrigPatternP2Posi->setText(pt->iCondition[2] == 0 ? QCoreApplication::translate("MainWindow", "Pattern exits") : QCoreApplication::translate("MainWindow", "Timeout"));
    update();
}

// Passes the first time by reference, so the wheel's change lands in the trigger object itself.
// Mode 3 has a minimum of one step, since "Present <" zero could not be met; the other modes may
// go down to 0.
void TriggerPanel::on_Pattern1WidthSettingMouseWheelPre(int iDelta)
{
    m_session.noteOperation("on_Pattern1WidthSettingMouseWheelPre", iDelta, 0);
    const CtrlPanelParam p = ctrlParam();
    if (auto *pt = p.iTrigType == 4 ? TrigParamCast<TrigParam_Pattern>(p.GetTrigParam()) : nullptr)
        on_PatternWidthSettingMouseWheel(4, 0, iDelta, pt->iCondition[2], pt->tTime[0].dbTime, pt->tTime[0].iUnit,
                                         pt->iCondition[1] == 3 ? 1 : 0);
}

// The second time is the upper end of the range, so its minimum is one step in every mode.
void TriggerPanel::on_Pattern2WidthSettingMouseWheelPre(int iDelta)
{
    m_session.noteOperation("on_Pattern2WidthSettingMouseWheelPre", iDelta, 0);
    const CtrlPanelParam p = ctrlParam();
    if (auto *pt = p.iTrigType == 4 ? TrigParamCast<TrigParam_Pattern>(p.GetTrigParam()) : nullptr)
        on_PatternWidthSettingMouseWheel(4, 1, iDelta, pt->iCondition[2], pt->tTime[1].dbTime, pt->tTime[1].iUnit, 1);
}

// dValue refers to the caller's time, while the alignment and the text use the object fetched
// here. Both have to be the same trigger object for the new value to reach the button.
void TriggerPanel::on_PatternWidthSettingMouseWheel(int, int iPatternIdx, int iDelta, int, double &dValue, int iUnit,
                                                  int iMin)
{
    const CtrlPanelParam p = ctrlParam();
    auto *pt = TrigParamCast<TrigParam_Pattern>(p.GetTrigParam());
    if (!pt)
        return;
    const int g = trigWidthGranularity;
    const int64_t perUnit = trigger_grid::NsPerUnit(iUnit);
    // One step expressed in the time's own unit: 2 ns shown in us is 0.002. Only the sign of the
    // delta counts, so 0.006 goes to 0.008 whatever the size of the wheel movement.
    const double step = perUnit > 0 ? double(g) / double(perUnit) : double(g);
    if (iDelta != 0)
        dValue += iDelta > 0 ? step : -step;
    if (dValue < iMin * step)
        dValue = iMin * step;
    // The ceiling applies to the number as shown, whatever its unit.
    if (dValue >= 5e10)
        dValue = 5e10;
    auto text = [](const TrigTime &t) { return QStringLiteral("%1 %2").arg(NumberText(t.dbTime), UnitText(t.iUnit)); };
    // Modes 2 and 3 show the first time on a button each, and mode 4 shows both times. The
    // remaining modes have no time button, so the value is limited but neither aligned nor
    // displayed.
    switch (pt->iCondition[1]) {
    case 2:
    case 3:
        // Aligning comes before the text so that the button shows the stored value: 7 ns at a
        // granularity of 4 becomes 4 ns. Zero is already a multiple and stays zero.
        trigger_grid::Snap(pt->tTime[0], g);
        (pt->iCondition[1] == 2 ? ui->bnPatternP1 : ui->bnPatternP2)->setText(text(pt->tTime[0]));
        break;
    case 4:
        if (iPatternIdx != 0) {
            trigger_grid::Snap(pt->tTime[1], g);
            ui->bnPatternR2->setText(text(pt->tTime[1]));
        } else {
            trigger_grid::Snap(pt->tTime[0], g);
            ui->bnPatternR1->setText(text(pt->tTime[0]));
        }
        break;
    default: break;
    }
    update();
}

// The condition word is set before the dialog opens and goes in by reference together with value
// and unit, so the dialog's result replaces them in place.
void TriggerPanel::on_bnPatternP1_clicked()
{
    const CtrlPanelParam p = ctrlParam();
    if (auto *pt = p.iTrigType == 4 ? TrigParamCast<TrigParam_Pattern>(p.GetTrigParam()) : nullptr) {
        pt->iCondition[2] = 1;
        on_bnTrigPatternWidthValueUpdate(0, pt->iCondition[1], pt->iCondition[2], pt->tTime[0].dbTime, pt->tTime[0].iUnit);
    }
}

void TriggerPanel::on_bnPatternP2_clicked()
{
    const CtrlPanelParam p = ctrlParam();
    if (auto *pt = p.iTrigType == 4 ? TrigParamCast<TrigParam_Pattern>(p.GetTrigParam()) : nullptr) {
        pt->iCondition[2] = 0;
        on_bnTrigPatternWidthValueUpdate(0, pt->iCondition[1], pt->iCondition[2], pt->tTime[0].dbTime, pt->tTime[0].iUnit);
    }
}

// Index 1 stands for the lower end of the range, held in tTime[0]; on_bnPatternR2_clicked uses
// index 0 for the upper end in tTime[1]. on_TrigWidthValueUpdate decodes the index the same way.
void TriggerPanel::on_bnPatternR1_clicked()
{
    const CtrlPanelParam p = ctrlParam();
    if (auto *pt = p.iTrigType == 4 ? TrigParamCast<TrigParam_Pattern>(p.GetTrigParam()) : nullptr) {
        pt->iCondition[2] = 1;
        on_bnTrigPatternWidthValueUpdate(1, pt->iCondition[1], pt->iCondition[2], pt->tTime[0].dbTime, pt->tTime[0].iUnit);
    }
}

void TriggerPanel::on_bnPatternR2_clicked()
{
    const CtrlPanelParam p = ctrlParam();
    if (auto *pt = p.iTrigType == 4 ? TrigParamCast<TrigParam_Pattern>(p.GetTrigParam()) : nullptr) {
        pt->iCondition[2] = 0;
        on_bnTrigPatternWidthValueUpdate(0, pt->iCondition[1], pt->iCondition[2], pt->tTime[1].dbTime, pt->tTime[1].iUnit);
    }
}

// Edits one pattern time in the modal dialog. iType, dValue and iUnit refer into the trigger
// object, so assigning to them changes the trigger directly.
void TriggerPanel::on_bnTrigPatternWidthValueUpdate(int iIdx, int iTrigOn, int &iType, double &dValue, int &iUnit)
{
    m_session.noteOperation("on_bnTrigPatternWidthValueUpdate", iIdx, iTrigOn);
    const int64_t perUnit = trigger_grid::NsPerUnit(iUnit);
    const double step = perUnit > 0 ? double(trigWidthGranularity) / double(perUnit) : trigWidthGranularity;
    TrigAdvSetting_Width dialog;
    dialog.setConditionEnabled(false, 6);
    if (iTrigOn == 2) {
        dialog.setConditionEnabled(true, 1);
    } else if (iTrigOn == 3) {
        dialog.setConditionEnabled(true, 0);
        // Raised to one step before setLimits hands the value to the dialog, so that editing
        // starts from a permitted time. The upper end of a range gets the same minimum, while the
        // lower end may be 0.
        dValue = std::max(dValue, step);
    } else if (iTrigOn == 4) {
        dialog.setConditionEnabled(true, iIdx);
        if (iIdx == 0)
            dValue = std::max(dValue, step);
        else if (dValue < 0)
            dValue = 0;
    }
    // A pattern time is edited singly; the second value and unit that clampedResult fills in are
    // dropped.
    double unused = 0;
    dialog.setLimits(4, iIdx != 0, iType, dValue, iUnit, trigWidthGranularity, 0, 0, 0, iIdx != 0);
    dialog.loadValues();
    // Connected before the dialog runs, because execDialog returns only when it is finished and
    // the live changes arrive in the meantime.
    QObject::connect(&dialog, &TrigAdvSetting_Width::sig_Update_Param, window(),
                     [this](int a, int b, int c, double d, int e, double f, int g) { on_TrigWidthValueUpdate(a, b, c, d, e, f, g); });
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted) {
        dialog.readValues();
        int unit2 = 0;
        dialog.clampedResult(iType, dValue, iUnit, unused, unit2);
        // Index 0 in range mode is the upper end, so the second time is limited, aligned and
        // shown; in the other cases it is the first.
        if (iTrigOn == 4 && iIdx == 0)
            on_Pattern2WidthSettingMouseWheelPre(0);
        else
            on_Pattern1WidthSettingMouseWheelPre(0);
    } else {
        // The live updates may already have changed the trigger, so leaving without accepting has
        // to write the saved condition, value and unit back.
        iType = dialog.savedCondition;
        dValue = dialog.savedValue1;
        iUnit = dialog.savedUnit1;
        setCtrlParam(ctrlParam());
    }
    // Runs for both outcomes: after a cancel the instrument may still be armed with a previewed
    // time.
    RefreshTriggerTypePanel(2);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    update();
}

// Adds the whole delta, not just its sign, and stops at the ends instead of wrapping: 4 with +3
// gives 5, and 0 with -1 stays 0.
void TriggerPanel::on_PatternBtnMouseWheel(int iSrc, int iDelta)
{
    const CtrlPanelParam p = ctrlParam();
    auto *pt = TrigParamCast<TrigParam_Pattern>(p.GetTrigParam());
    if (!pt || iSrc < 0 || iSrc > 3)
        return;
    const int v = std::clamp(pt->iInputState[iSrc] + iDelta, 0, 5);
    pt->iInputState[iSrc] = v;
    const char *texts[6] = {"1", "0", "X", "R", "F", "E"};
    QPushButton *inputs[4] = {ui->bnTrigPattern1, ui->bnTrigPattern2, ui->bnTrigPattern3, ui->bnTrigPattern4};
    inputs[iSrc]->setText(QLatin1String(texts[v]));
    update();
}
