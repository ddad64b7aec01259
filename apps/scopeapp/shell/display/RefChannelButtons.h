// The reference-channel buttons of the Display tab and the reference settings pop-up and open
// dialog they lead to. The main window's members of the same names hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"
#include "common/scope/RefChInfo.h"

#include <QColor>
#include <QList>
#include <QPixmap>

#include <cstdint>
#include <functional>

class QToolButton;
class RefChannelSetting;
class Ui_MainWindow;

class RefChannelButtons
{
public:
    // redrawBit: the window's state bit that asks for a new picture; attachButton joins a new
    // button to the window's click slot, attachPanel a new pop-up to the window's notices and
    // its change slot.
    RefChannelButtons(ScopeSession &session, uint32_t redrawBit, std::function<void(QToolButton *)> attachButton,
                      std::function<void(RefChannelSetting *)> attachPanel);

    static QPixmap RefChButtonIcon(int slot, const QColor &colour, bool shown, bool loaded);
    void RefreshRefChButtons();
    // A click on one of the buttons (the one clicked), and a change the pop-up sent.
    void on_bnRefChClicked(QToolButton *button);
    void on_RefChInfoUpdated(RefChannelSetting *panel, REF_CH_INFO cRefChInfo, int iRefIdx);
    void on_bnOpenREF_clicked();
    QList<QToolButton *> buttons() const { return m_buttons; }

private:
    ScopeSession &m_session;
    Ui_MainWindow *ui;
    uint32_t m_redraw;
    std::function<void(QToolButton *)> m_attachButton;
    std::function<void(RefChannelSetting *)> m_attachPanel;
    QList<QToolButton *> m_buttons;  // the four reference buttons, made on first refresh
};
