// The standard trigger's shape pictures (the width-type buttons and their picture menus), the
// setup and hold times, the time values of the width, runt, timeout, transition and B-trigger
// types with their dialog, the B-event count, and the alignment of every trigger time to the
// instrument's time granularity.

#include "apps/scopeapp/shell/trigger/TriggerPanel.h"

#include "apps/scopeapp/dialogs/TrigAdvSetting_Delay.h"
#include "apps/scopeapp/dialogs/TrigAdvSetting_Width.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/trigger/TriggerTimeGrid.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/pictures/Pictures.h"
#include "common/scope/TrigParamStandard.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QWidgetAction>

#include <algorithm>

namespace {

// Turns the shapes, times and event count of the standard trigger types into button texts,
// pictures and menus, and writes the user's choices back. Handlers fetch the parameters with
// ctrlParam(), cast the trigger object to its type and edit it in place, often through references.
// Width-type times pass through on_WidthSettingMouseWheel, which limits and aligns them and writes
// the button, so a delta of 0 serves as a plain redraw. Dialogs preview their values through the
// live update methods and restore the saved ones when cancelled. Type words with the 0x1000 bit
// are kept out of the standard handling.
QString Picture(const char *stem, int index)
{
    return QStringLiteral(":/TrigIcon/res/TrigIcon/%1%2.png").arg(QLatin1String(stem)).arg(index);
}

// Lists consecutive pictures of one stem: first 6 and count 3 with "Runt" give Runt6, Runt7 and
// Runt8. A count of 0 gives an empty list.
QStringList Pictures(const char *stem, int first, int count)
{
    QStringList names;
    for (int i = first; i < first + count; ++i)
        names << Picture(stem, i);
    return names;
}

// A picture as the buttons show it (162 x 90, stretched); empty for an empty name.
QIcon ButtonIcon(const QString &name)
{
    if (name.isEmpty())
        return QIcon();
    InitPictures();
    const QPixmap picture(name);
    if (picture.isNull())
        return QIcon();
    return QIcon(picture.scaled(162, 90, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// A single arg() fills each %1 in the string, so icon and button get the same square size.
QString ButtonStyle(int size)
{
    return QStringLiteral("background-color: #000000; icon-size: %1px %1px; Height: %1px; width: %1px;").arg(size);
}

using trigger_texts::NumberText;
using trigger_texts::UnitText;

// The wheel's comparison words (as the instrument's own panel writes them).
QString WheelCondition(int condition)
{
    // Conditions outside 0..3 give an empty word. The width ranges 4 and 5 have no symbol here,
    // because on_WidthSettingMouseWheel words them with both times.
    static const char *symbols[4] = {"<=", ">", "=", "!="};
    return condition >= 0 && condition < 4 ? QLatin1String(symbols[condition]) : QString();
}

// How many shape choices a standard type offers (0: none).
int ChoiceCount(int type)
{
    // The counts must agree with the number of pictures RefreshTriggerTypeIcons lists for the
    // type, since on_StdTrigWidthMethodTriggered uses them to reject a choice. The type -1 used
    // for non-standard triggers falls to 0, so nothing is stored for it.
    switch (type) {
    case 2: case 3: case 6: return 3;
    case 5: case 7: case 11: return 2;
    case 8: case 9: case 10: return 4;
    default: return 0;
    }
}

// The shape-choice word of a standard type (the setup choice for setup/hold).
int32_t *ChoiceField(TrigParam *t)
{
    // Returns a pointer into the trigger object, so writing through it changes the trigger at
    // once. Where a type has several condition words the shape is the first; the second means
    // something else, such as the count of the B event or the comparison of the transition. A
    // pattern trigger matches no cast and gives null.
    if (auto *w = TrigParamCast<TrigParam_Width>(t)) return &w->iCondition;
    if (auto *r = TrigParamCast<TrigParam_Runt>(t)) return &r->iCondition;
    if (auto *o = TrigParamCast<TrigParam_Timeout>(t)) return &o->iCondition;
    if (auto *s = TrigParamCast<TrigParam_State>(t)) return &s->iCondition[0];
    if (auto *x = TrigParamCast<TrigParam_Transition>(t)) return &x->iCondition[0];
    if (auto *h = TrigParamCast<TrigParam_SetupHold>(t)) return &h->iCondition[0];
    if (auto *b = TrigParamCast<TrigParam_B_Trig>(t)) return &b->iCondition[0];
    if (auto *e = TrigParamCast<TrigParam_B_Event>(t)) return &e->iCondition[0];
    if (auto *w = TrigParamCast<TrigParam_Window>(t)) return &w->iCondition[0];
    return nullptr;
}

// Fills a picture menu with one button per picture (at most four), each calling `pick` with
// its method number, counted from `firstMethod`.
void FillPictureMenu(QMenu *menu, const QStringList &pictures, int firstMethod, const std::function<void(int)> &pick)
{
    // A menu that has not been created yet is skipped, so callers can pass the stored pointers
    // unchecked.
    if (!menu)
        return;
    // A choice refreshes these menus from within the clicked button's own signal: the old
    // entries (and their buttons) go once that signal has returned.
    for (QAction *a : menu->actions()) {
        // actions() returned a copy of the list, so taking entries out of the menu does not
        // disturb the loop.
        menu->removeAction(a);
        a->deleteLater();
    }
    for (int k = 0; k < 4 && k < pictures.size(); ++k) {
        auto *button = new QPushButton(menu);
        button->setIcon(ButtonIcon(pictures.at(k)));
        button->setIconSize(QSize(90, 90));
        button->setProperty("picture", pictures.at(k));
        button->setStyleSheet(QStringLiteral("icon-size: %1px %1px; Height: %1px; Width: %2px").arg(90).arg(90));
        // The method number is fixed per button: with a firstMethod of 5 the third picture reports
        // 5 + 2 = 7.
        const int method = firstMethod + k;
        // pick is captured by value, because the caller's function object may be gone when the
        // button is clicked. The button handles the click itself, so the menu must be closed here.
        QObject::connect(button, &QPushButton::clicked, menu, [menu, pick, method](bool) {
            menu->close();
            pick(method);
        });
        auto *entry = new QWidgetAction(menu);
        // The action owns the button from here on, so deleting the action in the next refill
        // removes the button too.
        entry->setDefaultWidget(button);
        menu->addAction(entry);
    }
}

} // namespace

// ---- Shape pictures.

void TriggerPanel::RefreshTriggerTypeIcons()
{
    // Both labels go back to their plain wording first. Only some types change them below, and "B
    // after A" would otherwise remain after leaving type 9.
    ui->lbTrigWidthValue->setText(QCoreApplication::translate("MainWindow", "Width Time"));
    ui->lbStdTrigSrcA->setText(QCoreApplication::translate("MainWindow", "Source"));
    CtrlPanelParam p = ctrlParam();
    TrigParam *t = p.GetTrigParam();
    // Without a trigger object, or with the 0x1000 bit set, the type becomes -1. No case matches
    // then, and the two menus end up empty.
    const int type = t && !(p.iTrigType & 0x1000) ? t->GetTypeId() : -1;
    QStringList first, second;
    switch (type) {
    case 2:
        first = Pictures("Width", 0, 3);
        // Showing the width type puts its comparison back to 1, which WheelCondition writes as
        // ">". The picture index 1 passed next is the shape and is separate from that comparison.
        if (auto *w = TrigParamCast<TrigParam_Width>(t))
            w->iMode = 1;
        UpdateWidthTypeIcons(1, 0);
        break;
    case 3: first = Pictures("Runt", 0, 3); break;
    case 6: first = Pictures("Timeout", 0, 3); break;
    case 7: first = Pictures("Trans", 0, 2); break;
    case 11: first = Pictures("Window", 0, 2); break;
    case 4:
        first = Pictures("Pattern", 0, 4);
        second = Pictures("Pattern", 0, 4);
        break;
    case 5: first = Pictures("State", 0, 2); break;
    case 8:
        first = Pictures("Setup", 0, 4);
        second = Pictures("Hold", 0, 4);
        break;
    case 9:
        first = Pictures("B_Trig", 0, 4);
        ui->lbTrigWidthValue->setText(QCoreApplication::translate("MainWindow", "B after A"));
        break;
    case 10: first = Pictures("B_Event", 0, 4); break;
    default: break;
    }
    // These types use two sources, so the plain "Source" label becomes "Source A" and the second
    // one "Source B".
    if (type == 4 || type == 5 || type == 8 || type == 9 || type == 10) {
        ui->lbStdTrigSrcA->setText(QCoreApplication::translate("MainWindow", "Source") + QStringLiteral(" A"));
        ui->lbStdTrigSrcB->setText(QCoreApplication::translate("MainWindow", "Source") + QStringLiteral(" B"));
        RefreshTriggerPanel(2);
        // A delta of 0 leaves the pattern times unstepped and only limits them, aligns them and
        // rewrites their buttons as the mode requires.
        if (type == 4) {
            on_Pattern1WidthSettingMouseWheelPre(0);
            on_Pattern2WidthSettingMouseWheelPre(0);
        }
    }
    // The lists are complete only after the switch. The two wheel calls that follow redraw the
    // time and the event count; each checks the type itself and does nothing for types without
    // such a value.
    BuildWidthTypeMenus(first, second);
    on_WidthSettingMouseWheelPre(0);
    on_TrigCountSettingMouseWheelPre(0);
}

// Both menus report to one handler, which tells them apart by number: 1 to 4 come from the first
// menu and 5 to 8 from the second. The third hold picture therefore arrives as 7.
void TriggerPanel::BuildWidthTypeMenus(const QStringList &first, const QStringList &second)
{
    const auto pick = [this](int method) { on_StdTrigWidthMethodTriggered(method); };
    FillPictureMenu(trig.widthType, first, 1, pick);
    FillPictureMenu(trig.widthType2, second, 5, pick);
    // The height follows the first list for both menus: three pictures give 270 px. That suits the
    // second menu because its list is either empty or as long as the first.
    const QString style = QStringLiteral("Height: %1px; width: %2px;").arg(first.size() * 90).arg(90);
    for (QMenu *menu : {trig.widthType, trig.widthType2})
        if (menu)
            menu->setStyleSheet(style);
}

// Refills the first menu alone, after a shape or comparison has changed. firstGroup matters only
// for the runt type, whose pictures depend on its time and comparison.
void TriggerPanel::RebuildWidthTypeMenu(int type, int firstGroup)
{
    QStringList pictures;
    // count sets the menu height and has to match the number of pictures; 2 covers the cases that
    // do not assign it.
    int count = 2;
    switch (type) {
    case 2: pictures = Pictures("Width", 0, 3); count = 3; break;
    case 6: pictures = Pictures("Timeout", 0, 3); count = 3; break;
    case 7: pictures = Pictures("Trans", 0, 2); break;
    case 8: pictures = Pictures("Setup", 0, 4); count = 4; break;
    case 9: pictures = Pictures("B_Trig", 0, 4); count = 4; break;
    case 10: pictures = Pictures("B_Event", 0, 4); count = 4; break;
    case 11: pictures = Pictures("Window", 0, 2); break;
    case 3:
        count = 3;
        // Runt pictures lie in groups of three, one group per comparison. Group 2 starts at
        // picture 6, and the limit of 4 keeps the last picture at 4 * 3 + 2 = 14.
        pictures = Pictures("Runt", std::clamp(firstGroup, 0, 4) * 3, 3);
        break;
    case 5: pictures = Pictures("State", 0, 2); break;
    // Other types get two buttons without a picture; ButtonIcon turns the empty names into empty
    // icons.
    default: pictures = QStringList{QString(), QString()}; break;
    }
    FillPictureMenu(trig.widthType, pictures, 1, [this](int method) { on_StdTrigWidthMethodTriggered(method); });
    if (trig.widthType)
        trig.widthType->setStyleSheet(QStringLiteral("Height: %1px; width: %2px;").arg(count * 90).arg(90));
    update();
}

// Shows the shape numbered index on the width-type button, and for setup/hold also holdIndex on
// the second button. An index outside the type's range leaves the picture name empty, so the
// button loses its icon instead of keeping that of the previous type.
void TriggerPanel::UpdateWidthTypeIcons(int index, int holdIndex)
{
    const CtrlPanelParam p = ctrlParam();
    TrigParam *t = p.GetTrigParam();
    if (!t)
        return;
    // The same button carries the setup time as text in type 8. It is cleared before the switch,
    // so that other types show the picture alone and type 8 can write its text again.
    ui->bnTrigWidthType->setText(QString());
    QString picture;
    const int type = (p.iTrigType & 0x1000) ? -1 : t->GetTypeId();
    auto within = [](int i, int n) { return i >= 0 && i < n; };
    switch (type) {
    case 2:
        if (within(index, 3))
            picture = Picture("Width", index);
        if (auto *w = TrigParamCast<TrigParam_Width>(t))
            RebuildWidthTypeMenu(2, w->iCondition);
        break;
    case 3:
        if (auto *r = TrigParamCast<TrigParam_Runt>(t)) {
            // With a time of zero the comparison plays no part and the first three pictures are
            // used. Otherwise the group after them is picked by iMode: index 1 with iMode 2 gives
            // 1 + 6 + 3 = 10, which lies in the menu's group 3, pictures 9 to 11.
            if (r->tTime[0].dbTime != 0.0) {
                const int at = index + 3 * r->iMode + 3;
                if (within(index, 3) && within(at, 15))
                    picture = Picture("Runt", at);
                RebuildWidthTypeMenu(3, r->iMode + 1);
            } else {
                if (within(index, 3))
                    picture = Picture("Runt", index);
                RebuildWidthTypeMenu(3, 0);
            }
        }
        break;
    case 5:
        if (within(index, 2))
            picture = Picture("State", index);
        RebuildWidthTypeMenu(5, 0);
        break;
    case 6: if (within(index, 3)) picture = Picture("Timeout", index); break;
    case 7: if (within(index, 2)) picture = Picture("Trans", index); break;
    case 9: if (within(index, 4)) picture = Picture("B_Trig", index); break;
    case 10: if (within(index, 4)) picture = Picture("B_Event", index); break;
    case 11: if (within(index, 2)) picture = Picture("Window", index); break;
    case 8: {
        if (within(index, 4))
            picture = Picture("Setup", index);
        // Restores the setup time text that was cleared above; the delta of 0 takes no step.
        on_bnTrigWidthTypeWheel(0);
        const QString hold = within(holdIndex, 4) ? Picture("Hold", holdIndex) : QString();
        ui->bnTrigWidthType2->setIcon(ButtonIcon(hold));
        ui->bnTrigWidthType2->setProperty("picture", hold);
        ui->bnTrigWidthType2->setStyleSheet(ButtonStyle(90));
        break;
    }
    default: break;
    }
    // Reached by the types without a picture too, which clears the old icon. The style set here
    // comes last and replaces the one SetupHoldWheel gave this button for type 8.
    ui->bnTrigWidthType->setIcon(ButtonIcon(picture));
    ui->bnTrigWidthType->setProperty("picture", picture);
    ui->bnTrigWidthType->setStyleSheet(ButtonStyle(40));
    update();
}

// Decodes the number from the picture menus: 1 to 4 set the type's shape, 5 to 8 the hold choice.
// Other numbers change no parameter.
void TriggerPanel::on_StdTrigWidthMethodTriggered(int method)
{
    m_session.noteOperation("on_StdTrigWidthMethodTriggered", method, 0);
    CtrlPanelParam p = ctrlParam();
    TrigParam *t = p.GetTrigParam();
    if (!t)
        return;
    const int type = (p.iTrigType & 0x1000) ? -1 : t->GetTypeId();
    if (method >= 1 && method <= 4) {
        int32_t *choice = ChoiceField(t);
        // A shape the type does not offer is dropped: method 3 means choice 2, which a transition
        // with its two shapes refuses.
        if (choice && method - 1 < ChoiceCount(type))
            *choice = method - 1;
    } else if (method >= 5 && method <= 8) {
        // Only setup/hold has a second choice, so the cast also filters out the other types.
        // Method 6 stores 1.
        if (auto *h = TrigParamCast<TrigParam_SetupHold>(t))
            h->iCondition[1] = method - 5;
    }
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kTrigParams), 2);
    update();
}

// Takes the choice from the entry's data. A null action or data that is not a number ends the call
// before any parameter is touched.
void TriggerPanel::on_StdTrigWidthMenuTriggered(QAction *action)
{
    bool ok = false;
    const int n = action ? action->data().toInt(&ok) : 0;
    if (!ok)
        return;
    const CtrlPanelParam p = ctrlParam();
    if (auto *w = p.iTrigType == 2 ? TrigParamCast<TrigParam_Width>(p.GetTrigParam()) : nullptr) {
        w->iCondition = n;
        ApplyChangeFlags(int(ChangeFlag::kTrigParams), 2);
        update();
    }
}

// Second-menu counterpart: the entry's number goes to the hold choice, iCondition[1], and leaves
// the setup choice in iCondition[0] alone.
void TriggerPanel::on_StdTrigWidthMenuTriggered2(QAction *action)
{
    bool ok = false;
    const int n = action ? action->data().toInt(&ok) : 0;
    if (!ok)
        return;
    const CtrlPanelParam p = ctrlParam();
    if (auto *h = p.iTrigType == 8 ? TrigParamCast<TrigParam_SetupHold>(p.GetTrigParam()) : nullptr) {
        h->iCondition[1] = n;
        ApplyChangeFlags(int(ChangeFlag::kTrigParams), 2);
        update();
    }
    ApplyChangeFlags(int(ChangeFlag::kTrigParams), 2);
    update();
}

// ---- Setup and hold times.

namespace {

// Common wheel handling for the setup and the hold button. These times are handled as plain
// nanoseconds: the unit field is not consulted, and us appears only in the text. For another
// trigger type the button is blanked, so no old time remains on it.
void SetupHoldWheel(TriggerPanel &w, QPushButton *button, bool hold, int delta, int granularity, int widthGranularity)
{
    const CtrlPanelParam p = w.ctrlParam();
    auto *h = p.iTrigType == 8 ? TrigParamCast<TrigParam_SetupHold>(p.GetTrigParam()) : nullptr;
    const QString style = QStringLiteral("background-color : black; color : white;");
    if (!h) {
        button->setText(QString());
        button->setStyleSheet(style);
        return;
    }
    // Works on a copy and stores it after limiting, so the object does not hold a negative time in
    // between. The step is the granularity itself, added once per call whatever the size of the
    // delta.
    double t = h->tTime[hold ? 1 : 0].dbTime;
    if (delta != 0)
        t += delta > 0 ? granularity : -granularity;
    t = std::clamp(t, 0.0, 10000.0);
    h->tTime[hold ? 1 : 0].dbTime = t;
    // The third time is aligned on each call, even with a delta of 0, and with the width
    // granularity for both buttons. This has to precede setCtrlParam so that the aligned value is
    // handed over.
    trigger_grid::Snap(h->tTime[2], widthGranularity);
    w.setCtrlParam(p);
    // Scales the display only: 1500 is shown as 1.5 in us, while the stored time remains 1500 ns.
    // 999 stays in ns.
    const QString text = t >= 1000 ? QStringLiteral("%1 %2").arg(NumberText(t / 1000), QCoreApplication::translate("MainWindow", "us"))
                                   : QStringLiteral("%1 %2").arg(NumberText(t), QCoreApplication::translate("MainWindow", "ns"));
    button->setText(t == 0.0 ? QStringLiteral("0 ") + QCoreApplication::translate("MainWindow", "ns") : text);
    button->setStyleSheet(style);
}

} // namespace

// UpdateWidthTypeIcons also calls this with a delta of 0, to write the setup time back onto the
// button after clearing it.
void TriggerPanel::on_bnTrigWidthTypeWheel(int iDelta)
{
    m_session.noteOperation("on_bnTrigWidthTypeWheel", iDelta, 0);
    SetupHoldWheel(*this, ui->bnTrigWidthType, false, iDelta, trigWidthGranularity, trigWidthGranularity);
}

// The hold time steps by holdGranularity, the setup time by trigWidthGranularity.
// AlignTriggerTimes uses the same pairing, so wheel and alignment stay on one grid.
void TriggerPanel::on_bnTrigWidthTypeWheel2(int iDelta)
{
    m_session.noteOperation("on_bnTrigWidthTypeWheel2", iDelta, 0);
    SetupHoldWheel(*this, ui->bnTrigWidthType2, true, iDelta, holdGranularity, trigWidthGranularity);
}

// ---- Time values.

void TriggerPanel::on_WidthSettingMouseWheelPre(int iDelta)
{
    // Finds the time, unit, comparison and minimum of the current type and passes the time by
    // reference, so that the common method can write the result straight into the trigger object.
    m_session.noteOperation("on_WidthSettingMouseWheelPre", iDelta, 0);
    const CtrlPanelParam p = ctrlParam();
    TrigParam *t = p.GetTrigParam();
    if (!t || (p.iTrigType & 0x1000))
        return;
    // Types with a single time pass it twice. The second value is read only for the texts of the
    // comparisons 4 and 5, which need two limits.
    switch (t->GetTypeId()) {
    case 2:
        if (auto *w = TrigParamCast<TrigParam_Width>(t))
            on_WidthSettingMouseWheel(2, iDelta, w->iMode, w->tTime[0].dbTime, w->tTime[0].iUnit, w->tTime[1].dbTime,
                                      w->tTime[1].iUnit, 1);
        break;
    case 3:
        // The minimum of 0 lets a runt time be wheeled down to zero, which the button shows as
        // OFF. The other types here pass 1 and stop at one step.
        if (auto *r = TrigParamCast<TrigParam_Runt>(t))
            on_WidthSettingMouseWheel(3, iDelta, r->iMode, r->tTime[0].dbTime, r->tTime[0].iUnit, r->tTime[0].dbTime,
                                      r->tTime[0].iUnit, 0);
        break;
    case 6:
        if (auto *o = TrigParamCast<TrigParam_Timeout>(t))
            on_WidthSettingMouseWheel(6, iDelta, o->iMode, o->tTime[0].dbTime, o->tTime[0].iUnit, o->tTime[0].dbTime,
                                      o->tTime[0].iUnit, 1);
        break;
    case 7:
        // The comparison of a transition is its second condition word, because the first holds the
        // shape. The B trigger in type 9 is laid out the same way.
        if (auto *x = TrigParamCast<TrigParam_Transition>(t))
            on_WidthSettingMouseWheel(7, iDelta, x->iCondition[1], x->tTime[0].dbTime, x->tTime[0].iUnit,
                                      x->tTime[0].dbTime, x->tTime[0].iUnit, 1);
        break;
    case 9:
        if (auto *b = TrigParamCast<TrigParam_B_Trig>(t))
            on_WidthSettingMouseWheel(9, iDelta, b->iCondition[1], b->tTime[0].dbTime, b->tTime[0].iUnit,
                                      b->tTime[0].dbTime, b->tTime[0].iUnit, 1);
        break;
    default: break;
    }
}

// Steps one time, limits it, aligns it and writes the button. With a delta of 0 the step is left
// out, which is how dialogs and refreshes bring a new value into range.
void TriggerPanel::on_WidthSettingMouseWheel(int iTrig, int iDelta, int iType, double &dValue, int iUnit,
                                           double &dValue2, int iUnit2, int iMin)
{
    const int g = trigWidthGranularity;
    const int64_t perUnit = trigger_grid::NsPerUnit(iUnit);
    // One step in the value's own unit: a granularity of 4 ns with a time in us gives 4 / 1000 =
    // 0.004. An unknown unit uses the granularity undivided.
    const double step = perUnit > 0 ? double(g) / double(perUnit) : double(g);
    double value = dValue;
    // A width range consists of two times, so one wheel movement cannot say which to change. The
    // wheel leaves both alone, though the first is still limited and aligned below.
    const bool range = iTrig == 2 && (iType == 4 || iType == 5);
    if (!range && iDelta != 0)
        value += iDelta > 0 ? step : -step;
    const double lower = iMin * step;
    if (value < lower)
        value = lower;
    // The ceiling is applied to the number in its own unit, before the alignment.
    if (value >= 5e10)
        value = 5e10;
    const CtrlPanelParam p = ctrlParam();
    const int current = p.iTrigType;
    // The text is built from the value the instrument gets, after the move onto the grid.
    auto textOf = [&](double v) {
        // Comparison 4 with 10 ns and 20 ns reads as 10 below T up to 20, and comparison 5 as the
        // outside of that range. Type 9 overrides the wording with the bare time, as it shows no
        // comparison.
        QString text;
        if (iType == 4)
            text = QStringLiteral("%1%2 < T <= %3%4").arg(NumberText(v), UnitText(iUnit), NumberText(dValue2), UnitText(iUnit2));
        else if (iType == 5)
            text = QStringLiteral("T<=%1%2 or T>%3%4").arg(NumberText(v), UnitText(iUnit), NumberText(dValue2), UnitText(iUnit2));
        else
            text = QStringLiteral("%1 %2 %3").arg(WheelCondition(iType), NumberText(v), UnitText(iUnit));
        if (iTrig == 9)
            text = QStringLiteral("%1 %2").arg(NumberText(v), UnitText(iUnit));
        return text;
    };
    if (iTrig == 4) {
        if (auto *pt = TrigParamCast<TrigParam_Pattern>(p.GetTrigParam())) {
            pt->tTime[0].dbTime = value;
            trigger_grid::Snap(pt->tTime[0], g);
            if (pt->iCondition[1] == 2 || pt->iCondition[1] == 3)
                ui->bnPatternP1->setText(textOf(pt->tTime[0].dbTime));
        }
        update();
        return;
    }
    // The limited value is stored, aligned in place and read back, so that button and trigger
    // agree: 7 ns at a granularity of 4 is stored and shown as 4 ns.
    if (iTrig == 2 || iTrig == 3 || current == 6 || current == 7 || current == 9) {
        dValue = value;
        trigger_grid::Snap(dValue, iUnit, g);
        value = dValue;
    }
    // Zero is worded as OFF instead of a comparison with 0.
    ui->bnTrigWidthValue->setText(value == 0.0 ? QCoreApplication::translate("MainWindow", "OFF") : textOf(value));
    setCtrlParam(p);
    update();
}

// Opens the time dialog for the current type, passing references to its comparison, value and unit
// so that the outcome goes directly into the trigger object. Types without a time here fall
// through without a dialog.
void TriggerPanel::on_bnTrigWidthValue_clicked()
{
    m_session.noteOperation("on_bnTrigWidthValue_clicked", 0, 0);
    ui->lbTrigWidthValue->setText(QCoreApplication::translate("MainWindow", "Width Time"));
    const CtrlPanelParam p = ctrlParam();
    TrigParam *t = p.GetTrigParam();
    if (!t || (p.iTrigType & 0x1000))
        return;
    // Stand in for the second time that only the width type has; what the dialog writes to them is
    // discarded.
    double scratch = 0;
    int scratchUnit = 0;
    switch (t->GetTypeId()) {
    case 2:
        if (auto *w = TrigParamCast<TrigParam_Width>(t))
            on_bnTrigWidthValueUpdate(2, w->iCondition, w->iMode, w->tTime[0].dbTime, w->tTime[0].iUnit,
                                      w->tTime[1].dbTime, w->tTime[1].iUnit, true);
        break;
    case 3:
        if (auto *r = TrigParamCast<TrigParam_Runt>(t))
            on_bnTrigWidthValueUpdate(3, r->iCondition, r->iMode, r->tTime[0].dbTime, r->tTime[0].iUnit, scratch,
                                      scratchUnit, true);
        break;
    case 6:
        if (auto *o = TrigParamCast<TrigParam_Timeout>(t))
            on_bnTrigWidthValueUpdate(6, o->iCondition, o->iMode, o->tTime[0].dbTime, o->tTime[0].iUnit, scratch,
                                      scratchUnit, true);
        break;
    case 7:
        if (auto *x = TrigParamCast<TrigParam_Transition>(t))
            on_bnTrigWidthValueUpdate(7, x->iCondition[0], x->iCondition[1], x->tTime[0].dbTime, x->tTime[0].iUnit,
                                      scratch, scratchUnit, true);
        break;
    // For a pattern the mode goes in as the shape argument and the exit or timeout choice as the
    // comparison.
    case 4:
        if (auto *pt = TrigParamCast<TrigParam_Pattern>(t))
            on_bnTrigWidthValueUpdate(4, pt->iCondition[1], pt->iCondition[2], pt->tTime[0].dbTime, pt->tTime[0].iUnit,
                                      scratch, scratchUnit, true);
        break;
    case 9:
        if (auto *b = TrigParamCast<TrigParam_B_Trig>(t)) {
            // Set before the dialog opens, because the label was put back to "Width Time" at the
            // top for the types in general.
            ui->lbTrigWidthValue->setText(QCoreApplication::translate("MainWindow", "B after A"));
            on_bnTrigWidthValueUpdate(9, b->iCondition[0], b->iCondition[1], b->tTime[0].dbTime, b->tTime[0].iUnit,
                                      scratch, scratchUnit, true);
        }
        break;
    default: break;
    }
}

// Runs the dialog for one trigger time, stores the outcome and redraws everything that depends on
// it. With fEnableUI false the dialog is not executed, and the values passed in are stored and
// shown as they are.
void TriggerPanel::on_bnTrigWidthValueUpdate(int iTrig, int iTrigOn, int &iType, double &dValue, int &iUnit,
                                           double &dValue2, int &iUnit2, bool fEnableUI)
{
    TrigAdvSetting_Width dialog;
    if (iTrig == 6) {
        dialog.setConditionEnabled(false, 6);
        dialog.setConditionEnabled(true, 1);
    } else if (iTrig == 9) {
        dialog.setConditionEnabled(false, 6);
    } else {
        dialog.setConditionEnabled(true, 6);
    }
    dialog.setLimits(iTrig, 0, iType, dValue, iUnit, trigWidthGranularity, dValue2, iUnit2, holdGranularity, iTrig == 3);
    dialog.loadValues();
    // Connected before the dialog runs, so that changes made while it is open reach the trigger
    // through on_TrigWidthValueUpdate.
    QObject::connect(&dialog, &TrigAdvSetting_Width::sig_Update_Param, window(),
                     [this](int a, int b, int c, double d, int e, double f, int g) { on_TrigWidthValueUpdate(a, b, c, d, e, f, g); });
    if (fEnableUI) {
        if (modalDialogs().execDialog(dialog) == QDialog::Accepted) {
            dialog.readValues();
            dialog.clampedResult(iType, dValue, iUnit, dValue2, iUnit2);
        } else {
            // The live updates may have written through to these references, so a cancel puts back
            // both times, their units and the comparison as the dialog saved them.
            iType = dialog.savedCondition;
            iUnit = dialog.savedUnit1;
            dValue = dialog.savedValue1;
            iUnit2 = dialog.savedUnit2;
            dValue2 = dialog.savedValue2;
        }
    }
    // Fetched anew, because the live updates call setCtrlParam while the dialog is open.
    CtrlPanelParam p = ctrlParam();
    TrigParam *t = p.GetTrigParam();
    // The live updates may have written the object; the dialog's outcome is what stays.
    if (auto *w = iTrig == 2 ? TrigParamCast<TrigParam_Width>(t) : nullptr) {
        w->iMode = iType;
        w->tTime[0] = {dValue, iUnit};
        w->tTime[1] = {dValue2, iUnit2};
    } else if (auto *r = iTrig == 3 ? TrigParamCast<TrigParam_Runt>(t) : nullptr) {
        r->iMode = iType;
        r->tTime[0] = {dValue, iUnit};
    } else if (auto *o = iTrig == 6 ? TrigParamCast<TrigParam_Timeout>(t) : nullptr) {
        o->iMode = iType;
        o->tTime[0] = {dValue, iUnit};
    } else if (auto *x = iTrig == 7 ? TrigParamCast<TrigParam_Transition>(t) : nullptr) {
        x->iCondition[1] = iType;
        x->tTime[0] = {dValue, iUnit};
    } else if (auto *pt = iTrig == 4 ? TrigParamCast<TrigParam_Pattern>(t) : nullptr) {
        // Here the edge flag kept by RefreshPatternPanel picks the slot: with an R, F or E input
        // the result goes to the second time, otherwise to the first.
        const bool edge = pt->iCondition[0] != 0;
        pt->tTime[edge ? 1 : 0] = {dValue, iUnit};
    } else if (auto *b = iTrig == 9 ? TrigParamCast<TrigParam_B_Trig>(t) : nullptr) {
        b->tTime[0] = {dValue, iUnit};
    }
    // Handed over before the redraws, which fetch the parameters again through ctrlParam().
    setCtrlParam(p);
    // The time is limited and aligned before the pictures are chosen, because the runt picture
    // depends on whether the time is zero.
    on_WidthSettingMouseWheelPre(0);
    UpdateWidthTypeIcons(iTrigOn, 0);
    RebuildWidthTypeMenu(iTrig, iType);
    RefreshTriggerTypePanel(2);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    update();
}

// Takes the values the open dialog reports and applies them at once, so the user sees their effect
// before accepting. The methods that ran the dialog decide afterwards whether the values stay.
void TriggerPanel::on_TrigWidthValueUpdate(int iTrigType, int iIdx, int iType, double dValue, int iUnit, double dValue2,
                                         int iUnit2)
{
    CtrlPanelParam p = ctrlParam();
    TrigParam *t = p.GetTrigParam();
    if (!t)
        return;
    if (auto *pt = iTrigType == 4 ? TrigParamCast<TrigParam_Pattern>(t) : nullptr) {
        // In range mode index 0 stands for the upper end, as on_bnPatternR2_clicked passes it.
        // Index 1, and any other mode, means the first time.
        const bool second = pt->iCondition[1] == 4 && iIdx == 0;
        pt->tTime[second ? 1 : 0] = {dValue, iUnit};
        // Stored first, since the wheel method called next reads the time through ctrlParam().
        setCtrlParam(p);
        if (second)
            on_Pattern2WidthSettingMouseWheelPre(0);
        else
            on_Pattern1WidthSettingMouseWheelPre(0);
    } else {
        if (auto *w = iTrigType == 2 ? TrigParamCast<TrigParam_Width>(t) : nullptr) {
            w->iMode = iType;
            w->tTime[0] = {dValue, iUnit};
            w->tTime[1] = {dValue2, iUnit2};
        } else if (auto *r = iTrigType == 3 ? TrigParamCast<TrigParam_Runt>(t) : nullptr) {
            r->iMode = iType;
            r->tTime[0] = {dValue, iUnit};
        } else if (auto *o = iTrigType == 6 ? TrigParamCast<TrigParam_Timeout>(t) : nullptr) {
            o->iMode = iType;
            o->tTime[0] = {dValue, iUnit};
        } else if (auto *x = iTrigType == 7 ? TrigParamCast<TrigParam_Transition>(t) : nullptr) {
            x->iCondition[1] = iType;
            x->tTime[0] = {dValue, iUnit};
        } else if (auto *b = iTrigType == 9 ? TrigParamCast<TrigParam_B_Trig>(t) : nullptr) {
            b->tTime[0] = {dValue, iUnit};
        } else {
            // The reported type does not fit the current trigger object, so nothing was written
            // and the refresh and re-arm are left out.
            return;
        }
        setCtrlParam(p);
        on_WidthSettingMouseWheelPre(0);
    }
    RefreshTriggerTypePanel(2);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    update();
}

// ---- Event count.

void TriggerPanel::on_TrigCountSettingMouseWheelPre(int iDelta)
{
    // Applies to type 10 only. The count lives in iCondition[1] and is passed by reference, so the
    // wheel changes it in the trigger object.
    m_session.noteOperation("on_TrigCountSettingMouseWheelPre", iDelta, 0);
    const CtrlPanelParam p = ctrlParam();
    if (auto *b = p.iTrigType == 10 ? TrigParamCast<TrigParam_B_Event>(p.GetTrigParam()) : nullptr)
        on_TrigCountSettingMouseWheel(iDelta, b->iCondition[1], 0);
}

// Moves the count by one per call, whatever the size of the delta, and keeps it within 1..1024:
// 1024 with a step up stays 1024, and 0 becomes 1. A delta of 0 only applies the limits and
// redraws the button.
void TriggerPanel::on_TrigCountSettingMouseWheel(int iDelta, int32_t &iValue, int)
{
    if (iDelta != 0)
        iValue += iDelta > 0 ? 1 : -1;
    if (iValue <= 0)
        iValue = 1;
    if (iValue >= 1024)
        iValue = 1024;
    ui->bnTrigCount->setText(QStringLiteral("%1").arg(iValue));
    update();
}

// Live counterpart of on_bnTrigCount_clicked, called while its dialog is open.
void TriggerPanel::on_TrigCountUpdate(double dValue)
{
    CtrlPanelParam p = ctrlParam();
    auto *b = TrigParamCast<TrigParam_B_Event>(p.GetTrigParam());
    if (!b)
        return;
    // Converting a double beyond the int32_t range is undefined in C++, so the ends are cut off
    // before the cast. Fractions are dropped: 7.9 becomes 7.
    b->iCondition[1] = dValue >= 2147483647.0 ? 2147483647 : dValue <= 0 ? 0 : int32_t(dValue);
    // Brings the count into 1..1024 before it is handed over; an entry of 5000 is passed on as
    // 1024.
    on_TrigCountSettingMouseWheel(0, b->iCondition[1], 0);
    setCtrlParam(p);
    RefreshTriggerTypePanel(2);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    update();
}

// Opens the dialog for the B event count. For another type, or without a matching object, the
// click has no effect.
void TriggerPanel::on_bnTrigCount_clicked()
{
    m_session.noteOperation("on_bnTrigCount_clicked", 0, 0);
    CtrlPanelParam p = ctrlParam();
    auto *b = p.iTrigType == 10 ? TrigParamCast<TrigParam_B_Event>(p.GetTrigParam()) : nullptr;
    if (!b)
        return;
    TrigAdvSetting_Delay dialog;
    dialog.configureEventCount();
    // Kept apart because the live updates can overwrite iCondition[1] while the dialog is open; a
    // cancel restores the count from here.
    const int32_t before = b->iCondition[1];
    dialog.shownValue = before;
    dialog.unitIndex = 0;
    dialog.loadValue();
    QObject::connect(&dialog, &TrigAdvSetting_Delay::sig_Update_TrigCount, window(),
                     [this](double v) { on_TrigCountUpdate(v); });
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted) {
        dialog.readValue();
        // Compared with the largest int32_t before the cast, so a huge entry cannot turn into a
        // negative count.
        b->iCondition[1] = dialog.total >= 2147483647u ? 2147483647 : int32_t(dialog.total);
    } else {
        b->iCondition[1] = before;
    }
    setCtrlParam(p);
    // Applies the limits 1..1024 and writes the button for both outcomes, so after a cancel it
    // shows the old count again instead of the last preview.
    on_TrigCountSettingMouseWheel(0, b->iCondition[1], 0);
    RefreshTriggerTypePanel(2);
    ApplyChangeFlags(int(ChangeFlag::kRearm | ChangeFlag::kTrigParams), 2);
    update();
}

// ---- Alignment to the granularity (after an ADC mode change).

bool TriggerPanel::AlignTriggerTimes(const CtrlPanelParam &p)
{
    // Moves the times of the current type onto the present granularity, inside the object p points
    // to, and returns true if at least one changed. It neither calls setCtrlParam nor applies
    // change flags, so passing the result on is up to the caller.
    TrigParam *t = p.GetTrigParam();
    if (!t || (p.iTrigType & 0x1000))
        return false;
    // The first time of a type is aligned to g; h serves the second time of the width and
    // setup/hold types.
    const int g = trigWidthGranularity, h = holdGranularity;
    auto comparedText = [](const QString &word, const TrigTime &v) {
        return QStringLiteral("%1 %2 %3").arg(word, NumberText(v.dbTime), UnitText(v.iUnit));
    };
    auto plainText = [](const TrigTime &v) { return QStringLiteral("%1 %2").arg(NumberText(v.dbTime), UnitText(v.iUnit)); };
    static const char *words[4] = {"<", ">", "=", "!="};
    auto word = [](int c) { return c >= 0 && c < 4 ? QLatin1String(words[c]) : QLatin1String(""); };
    bool changed = false;
    switch (t->GetTypeId()) {
    case 2:
        if (auto *w = TrigParamCast<TrigParam_Width>(t)) {
            // Snap reports true only when it moved the time, so an aligned time keeps its button
            // text. At a granularity of 4, 6 ns becomes 4 ns and is shown again, while 8 ns is
            // left alone.
            if (trigger_grid::Snap(w->tTime[0], g)) {
                ui->bnTrigWidthValue->setText(comparedText(word(w->iMode), w->tTime[0]));
                changed = true;
            }
            if (trigger_grid::Snap(w->tTime[1], h)) {
                ui->bnTrigWidthValue->setText(comparedText(word(w->iMode), w->tTime[1]));
                changed = true;
            }
        }
        break;
    case 3:
        if (auto *r = TrigParamCast<TrigParam_Runt>(t))
            if (trigger_grid::Snap(r->tTime[0], g)) {
                ui->bnTrigWidthValue->setText(comparedText(word(r->iMode), r->tTime[0]));
                changed = true;
            }
        break;
    case 4:
        if (auto *pt = TrigParamCast<TrigParam_Pattern>(t)) {
            const int mode = pt->iCondition[1];
            // The mode is tested before Snap, because Snap changes the time as a side effect; in
            // the other order it would also alter times of modes that do not use them.
            if (mode == 2 && trigger_grid::Snap(pt->tTime[0], g)) {
                ui->bnPatternP1->setText(plainText(pt->tTime[0]));
                changed = true;
            } else if (mode == 3 && trigger_grid::Snap(pt->tTime[0], g)) {
                ui->bnPatternP2->setText(plainText(pt->tTime[0]));
                changed = true;
            } else if (mode == 4) {
                // The ends of the range are tested separately, since either may be off the grid
                // while the other is on it.
                if (trigger_grid::Snap(pt->tTime[1], g)) {
                    ui->bnPatternR2->setText(plainText(pt->tTime[1]));
                    changed = true;
                }
                if (trigger_grid::Snap(pt->tTime[0], g)) {
                    ui->bnPatternR1->setText(plainText(pt->tTime[0]));
                    changed = true;
                }
            }
        }
        break;
    case 6:
        if (auto *o = TrigParamCast<TrigParam_Timeout>(t))
            if (trigger_grid::Snap(o->tTime[0], g)) {
                ui->bnTrigWidthValue->setText(comparedText(word(o->iMode), o->tTime[0]));
                changed = true;
            }
        break;
    case 7:
        if (auto *x = TrigParamCast<TrigParam_Transition>(t))
            if (trigger_grid::Snap(x->tTime[0], g)) {
                ui->bnTrigWidthValue->setText(comparedText(word(x->iCondition[1]), x->tTime[0]));
                changed = true;
            }
        break;
    case 8:
        if (auto *s = TrigParamCast<TrigParam_SetupHold>(t)) {
            // Setup goes with the width granularity and hold with its own, the same steps the two
            // wheels use.
            if (trigger_grid::Snap(s->tTime[0], g)) {
                ui->bnTrigWidthType->setText(comparedText(word(s->iCondition[0]), s->tTime[0]));
                changed = true;
            }
            if (trigger_grid::Snap(s->tTime[1], h)) {
                ui->bnTrigWidthType2->setText(comparedText(word(s->iCondition[1]), s->tTime[1]));
                changed = true;
            }
        }
        break;
    case 9:
        // The text has no comparison word, in keeping with how on_WidthSettingMouseWheel words
        // type 9.
        if (auto *b = TrigParamCast<TrigParam_B_Trig>(t))
            if (trigger_grid::Snap(b->tTime[0], g)) {
                ui->bnTrigWidthValue->setText(plainText(b->tTime[0]));
                changed = true;
            }
        break;
    // Types 5, 10 and 11 have no time to align here, so the result stays false for them.
    default: break;
    }
    return changed;
}
