// The Cursor tab of the ribbon: the four cursor groups, their mode, the readouts, tracking and the
// target channel.

#include "apps/scopeapp/shell/cursors/CursorPanel.h"

#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/session/PanelMenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace panelmenus;

namespace {

// Keeps the Cursor tab and the session's control parameters in step, in both directions. The
// constructor registers RefreshCursorPanel as the builder of the cursor group; there, bit 4 of the
// update type refills the menus and bit 2 writes the current state into them. The menu slots go
// the other way through CursorChange, which edits a copy of the parameters, stores it and applies
// it. Each group's settings share one 16-bit word: mode in bits 0 to 3, vertical readout in bits 4
// to 7, horizontal readout in bits 8 to 11 and tracking in bit 12.
const char *GroupModeName(int mode)
{
    switch (mode) {
    case 0: return "OFF";
    case 1: return "Vert.";
    case 2: return "Horz.";
    case 3: return "All";
    default: return "";
    }
}

} // namespace

CursorPanel::CursorPanel(ScopeSession &session) : m_session(session), ui(session.form())
{
    // The lambda holds this, so the panel must live as long as the session may call the builder.
    m_session.setBuilder(ScopeSession::kCursorGroup, [this](int t) { RefreshCursorPanel(t); });
}

void CursorPanel::RefreshCursorPanel(int iUpdateType)
{
    m_session.notePanel("RefreshCursorPanel", iUpdateType, 0);
    const CtrlPanelParam p = m_session.ctrlParam();
    // Menus come before state, so a call with both bits (6) first creates the entries and then
    // checks the right ones. The entries' data are the same bit patterns the flag word holds,
    // which lets the state step find them by masking.
    if (iUpdateType & 4) {
        if (QMenu *m = MenuOf(ui->bnCursorGrpIdx)) {
            m->clear();
            for (int i = 0; i < 4; ++i)
                AddAction(m, QStringLiteral("#%1").arg(i + 1), i, true);
        }
        if (QMenu *m = MenuOf(ui->bnCursor)) {
            m->clear();
            AddAction(m, QCoreApplication::translate("MainWindow", "None"), 0, true);
            AddAction(m, QCoreApplication::translate("MainWindow", "Vertical"), 1, true);
            AddAction(m, QCoreApplication::translate("MainWindow", "Horizontal"), 2, true);
            AddAction(m, QCoreApplication::translate("MainWindow", "All"), 3, true);
        }
        if (QMenu *m = MenuOf(ui->bnHCursorInfo)) {
            m->clear();
            // The readout is hidden by setting all four bits of its field; zero is the shown
            // default.
            AddAction(m, QCoreApplication::translate("MainWindow", "None"), 0xF00, true);
            AddAction(m, QCoreApplication::translate("MainWindow", "Voltage") + QStringLiteral(" / ") + QCoreApplication::translate("MainWindow", "Current"), 0, true);
        }
        if (QMenu *m = MenuOf(ui->bnVCursorInfo)) {
            m->clear();
            // Same scheme one field lower: 0xF0 hides the readout, 0 gives time and 0x10 gives
            // frequency.
            AddAction(m, QCoreApplication::translate("MainWindow", "None"), 0xF0, true);
            AddAction(m, QCoreApplication::translate("MainWindow", "Time"), 0, true);
            AddAction(m, QCoreApplication::translate("MainWindow", "Frequency"), 0x10, true);
        }
        if (QMenu *m = MenuOf(ui->bnCursorTrack)) {
            m->clear();
            AddAction(m, QCoreApplication::translate("MainWindow", "OFF"), 0, true);
            AddAction(m, QCoreApplication::translate("MainWindow", "ON"), 0x1000, true);
        }
        if (QMenu *m = MenuOf(ui->bnCursorTargetCh)) {
            m->clear();
            AddAction(m, QCoreApplication::translate("MainWindow", "Default"), -1, true);
            // The count is capped at kChannels, so a larger reported number cannot add entries
            // beyond that limit.
            for (int i = 0; i < std::min(p.iChannelCount, int(CtrlPanelParam::kChannels)); ++i)
                AddAction(m, QStringLiteral("CH%1").arg(i + 1), i, true);
        }
    }
    if (iUpdateType & 2) {
        // The group number indexes the flag and source arrays below, so it is forced into 0 to 3
        // first.
        const int group = std::clamp(int(p.cCursorGroup), 0, 3);
        const uint16_t w = uint16_t(p.wCursorFlags[group]);
        const int target = p.cCursorSource[group];
        ui->bnCursorGrpIdx->setText(QStringLiteral("#%1").arg(group + 1));
        if (QMenu *m = MenuOf(ui->bnCursorGrpIdx)) {
            // This menu is refilled on a state refresh too, because its labels carry each group's
            // mode: a word ending in 3 for the second group gives "#2 (All)".
            m->clear();
            for (int i = 0; i < 4; ++i)
                AddAction(m,
                          QStringLiteral("#%1 (%2)").arg(i + 1).arg(QLatin1String(GroupModeName(p.wCursorFlags[i] & 0xF))),
                          i, true)
                    ->setChecked(i == group);
        }
        // As an example, 0x1013 splits into mode 3 (All), horizontal readout 0, vertical readout
        // 0x10 (Frequency) and tracking on.
        const int mode = w & 0xF;
        // With no matching entry the button keeps its former text.
        if (QAction *a = CheckByData(MenuOf(ui->bnCursor), mode))
            ui->bnCursor->setText(a->text());
        if (QAction *a = CheckByData(MenuOf(ui->bnHCursorInfo), w & 0xF00))
            ui->bnHCursorInfo->setText(a->text());
        if (QAction *a = CheckByData(MenuOf(ui->bnVCursorInfo), w & 0xF0))
            ui->bnVCursorInfo->setText(a->text());
        const bool track = w & 0x1000;
        ui->bnCursorTrack->setText(track ? QCoreApplication::translate("MainWindow", "ON") : QCoreApplication::translate("MainWindow", "OFF"));
        CheckByData(MenuOf(ui->bnCursorTrack), track ? 0x1000 : 0);
        if (QAction *a = CheckByData(MenuOf(ui->bnCursorTargetCh), target))
            ui->bnCursorTargetCh->setText(a->text());
        // Mode 3 counts as both directions, so it enables both readouts; tracking and target
        // channel need just one of the modes 1 to 3.
        const bool horz = mode == 2 || mode == 3;
        const bool vert = mode == 1 || mode == 3;
        const bool any = mode >= 1 && mode <= 3;
        ui->bnHCursorInfo->setEnabled(horz);
        ui->label_19->setEnabled(horz);
        ui->bnVCursorInfo->setEnabled(vert);
        ui->label_20->setEnabled(vert);
        for (QWidget *wdg : {static_cast<QWidget *>(ui->bnCursorTrack), static_cast<QWidget *>(ui->lbCursorTrack),
                             static_cast<QWidget *>(ui->bnCursorTargetCh), static_cast<QWidget *>(ui->lbCursorTargetCh)})
            wdg->setEnabled(any);
    }
}

namespace {

// The cursor menus: each changes a copy and hands the cursor group on.
template <typename Change> void CursorChange(const ScopeSession &session, QAction *action, Change change)
{
    int64_t d = 0;
    // An action without usable data changes nothing and triggers no refresh.
    if (!ActionData(action, &d))
        return;
    CtrlPanelParam p = session.ctrlParam();
    change(p, int(d));
    // Apply is not given the parameters, so the edited copy has to be stored before it runs.
    // Update type 2 asks for the state step without the full menu rebuild.
    session.setCtrlParam(p);
    session.Apply(ChangeFlag::kCursor, 2);
    session.window()->update();
}

} // namespace

void CursorPanel::on_CursorIdxMenuTriggered(QAction *action)
{
    // Only the selected group changes here; the later slots read cCursorGroup to know which word
    // to edit.
    CursorChange(m_session, action, [](CtrlPanelParam &p, int d) { p.cCursorGroup = int8_t(std::clamp(d, 0, 3)); });
}

void CursorPanel::on_CursorMenuTriggered(QAction *action)
{
    CursorChange(m_session, action, [](CtrlPanelParam &p, int d) {
        int16_t &w = p.wCursorFlags[std::clamp(int(p.cCursorGroup), 0, 3)];
        // Just the mode bits are replaced: 0x1012 with choice 3 becomes 0x1010 and then 0x1013.
        w = int16_t((uint16_t(w) & 0xFFF0) | uint16_t(d));
    });
}

void CursorPanel::on_HCsrInfoMenuTriggered(QAction *action)
{
    CursorChange(m_session, action, [](CtrlPanelParam &p, int d) {
        // The readout choice goes into all four groups, not only the selected one, unlike mode,
        // tracking and target.
        for (int16_t &w : p.wCursorFlags)
            w = int16_t((uint16_t(w) & 0x00FF) | uint16_t(d));
    });
}

void CursorPanel::on_VCsrInfoMenuTriggered(QAction *action)
{
    CursorChange(m_session, action, [](CtrlPanelParam &p, int d) {
        // As with the horizontal readout, every group receives the choice.
        for (int16_t &w : p.wCursorFlags)
            w = int16_t((uint16_t(w) & 0x0F0F) | uint16_t(d));
    });
}

void CursorPanel::on_CsrTrackMenuTriggered(QAction *action)
{
    CursorChange(m_session, action, [](CtrlPanelParam &p, int d) {
        int16_t &w = p.wCursorFlags[std::clamp(int(p.cCursorGroup), 0, 3)];
        // Bit 12 alone is set or cleared, so 0x0013 turns into 0x1013 and back with mode and
        // readouts intact.
        w = int16_t((d & 0x1000) ? (uint16_t(w) | 0x1000) : (uint16_t(w) & ~0x1000));
    });
}

void CursorPanel::on_CsrTargetMenuTriggered(QAction *action)
{
    CursorChange(m_session, action, [](CtrlPanelParam &p, int d) {
        // The target is kept per group; the Default entry's -1 fits the signed byte.
        p.cCursorSource[std::clamp(int(p.cCursorGroup), 0, 3)] = int8_t(d);
    });
}

