// The reference-channel buttons of the Display tab: four buttons made on the first refresh, each
// showing its slot's colour and state, the settings pop-up a click opens, and the open of a
// reference waveform into a slot.

#include "apps/scopeapp/shell/display/RefChannelButtons.h"

#include "apps/scopeapp/dialogs/RefChannelSetting.h"
#include "apps/scopeapp/files/jobs/OpenRefChDlg.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/RefChInfoHelper.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/seams/ModalDialogs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>

// Manages the reference-channel buttons and carries their clicks and changes to the active
// waveform window. RefreshRefChButtons creates the buttons on its first run and afterwards only
// updates icons and enabled state from the window's reference list. A click opens a settings
// pop-up for that slot, whose changes return through on_RefChInfoUpdated; opening a file loads a
// waveform into a slot. The two callbacks given here connect new buttons and pop-ups to their
// receiver, so both must be callable.
RefChannelButtons::RefChannelButtons(ScopeSession &session, uint32_t redrawBit,
                                     std::function<void(QToolButton *)> attachButton,
                                     std::function<void(RefChannelSetting *)> attachPanel)
    : m_session(session), ui(session.form()), m_redraw(redrawBit), m_attachButton(std::move(attachButton)),
      m_attachPanel(std::move(attachPanel))
{
}

QPixmap RefChannelButtons::RefChButtonIcon(int slot, const QColor &colour, bool shown, bool loaded)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A QRect made from two corners includes both, so this one is 31 pixels wide; the outline
    // drawn by drawRect reaches one pixel further and fills the 32-pixel icon.
    const QRect square(QPoint(0, 0), QPoint(30, 30));
    if (shown)
        painter.fillRect(square, colour);
    painter.drawRect(square);
    // Slots count from 0 but the image names from 1, so slot 0 uses Ref_CH_1.
    painter.drawPixmap(2, 2, QPixmap(QStringLiteral(":/ChButton/res/ChBtn/Ref_CH_%1.png").arg(slot + 1)));
    if (!loaded) {
        // DestinationIn keeps what is already painted, scaled by the alpha of the fill. At 50 of
        // 255 an empty slot fades to about a fifth of its strength, so this must come after all
        // other painting.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(QRect(QPoint(1, 1), QPoint(30, 30)), QColor(50, 50, 50, 50));
    }
    return pixmap;
}

void RefChannelButtons::RefreshRefChButtons()
{
    // Creation runs only while the list is empty, so later refreshes neither add widgets nor
    // attach a button twice.
    if (m_buttons.isEmpty()) {
        for (int i = 0; i < RefChInfoHelper::kRefCount; ++i) {
            auto *b = new QToolButton(m_session.window());
            b->setIconSize(QSize(32, 32));
            b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            ui->hlRefLayout->addWidget(b);
            m_attachButton(b);
            m_buttons.append(b);
        }
    }
    WfmSubWnd *sub = m_session.activeWindow();
    const QList<REF_CH_INFO> refs = sub ? sub->refList() : QList<REF_CH_INFO>();
    for (int i = 0; i < m_buttons.size(); ++i) {
        // Without a window the four slots show empty.
        const REF_CH_INFO entry = i < refs.size() ? refs.at(i) : REF_CH_INFO();
        const bool loaded = entry.flags & REF_CH_INFO::kLoaded;
        m_buttons[i]->setIcon(RefChButtonIcon(i, entry.color, entry.flags & REF_CH_INFO::kShown, loaded));
        // An empty slot cannot be clicked; it is filled through the open dialog instead.
        m_buttons[i]->setEnabled(loaded);
    }
}

void RefChannelButtons::on_bnRefChClicked(QToolButton *button)
{
    m_session.noteOperation("on_bnRefChClicked", 0, 0);
    const int index = m_buttons.indexOf(button);
    WfmSubWnd *sub = m_session.activeWindow();
    // A button not in the list gives index -1, and without an active window there is no slot to
    // edit.
    if (index < 0 || !sub)
        return;
    const CtrlPanelParam p = m_session.ctrlParam();
    auto *panel = new RefChannelSetting(sub->at(index), index, p.iDisplayLayout, m_session.window());
    panel->move(button->mapToGlobal(QPoint(0, button->height())) + QPoint(0, 4));
    // The pop-up is attached before it gets its parameters and is shown, so it is connected by the
    // time the user can change anything.
    m_attachPanel(panel);
    panel->SetCtrlParam(p);
    panel->show();
    panel->setFocus();
}

void RefChannelButtons::on_RefChInfoUpdated(RefChannelSetting *panel, REF_CH_INFO cRefChInfo, int iRefIdx)
{
    WfmSubWnd *sub = m_session.activeWindow();
    // If the window turns the change down, the pop-up, layout and buttons all stay untouched.
    if (!sub || !sub->update(iRefIdx, cRefChInfo))
        return;
    if (panel) {
        // A cleared slot has nothing left to set, so its pop-up closes; otherwise the pop-up is
        // refilled from the window's stored entry, not from the value it sent.
        if (cRefChInfo.flags & REF_CH_INFO::kClear)
            panel->close();
        else
            panel->SetRefChInfo(sub->at(iRefIdx));
    }
    sub->relayout();
    RefreshRefChButtons();
    m_session.setStateFlags(m_redraw, 0);
    m_session.window()->update();
}

void RefChannelButtons::on_bnOpenREF_clicked()
{
    m_session.noteOperation("on_bnOpenREF_clicked", 0, 0);
    OpenRefChDlg dialog(m_session.window());
    // Cancelling leaves the slots, the buttons and the selected tab as they were.
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    // Only the load needs an active window; the refresh, Apply and the tab switch below run either
    // way.
    if (WfmSubWnd *sub = m_session.activeWindow())
        sub->load(dialog.destinationRef(), dialog.sourceChannel(), dialog.filePath());
    RefreshRefChButtons();
    // As an update type, -1 has every bit set, so it covers the menu bit 4 as well as the state
    // bit 2.
    m_session.Apply(ChangeFlag::kChannel, -1);
    ui->tabWidget->setCurrentIndex(1);
}
