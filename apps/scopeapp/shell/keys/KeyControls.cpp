// The keyboard and mouse-wheel part of the main window. A wheel step over a watched panel button
// goes to the setting the button shows: the pattern thresholds while the pattern trigger is on,
// the trigger thresholds, the horizontal and trigger-width buttons (which also see the event
// themselves) and the channel buttons; a right click on a channel button opens its menu.

#include "apps/scopeapp/shell/keys/KeyControls.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/dialogs/CurrentShortcut.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/keys/WheelAccumulator.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "libs/scopehw/scopehw.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Event-only state of the process's one main window; GUI thread only.
WheelAccumulator wheelSteps;
// These two toggles remember the last key press, not the channels' real state. The first Shift+D
// spreads and the first Shift+S switches everything on, whatever was set by other means.
bool spreadChannels = false;
bool allChannelsOn = false;
// Keeps the last accepted value as the preset of the next dialog.
int32_t firmwareDebugValue = 0;

constexpr uint32_t kFirmwareDebugParam = 0x62171009;
constexpr int kPatternTrigType = 4;

int indexIn(const QList<QWidget *> &buttons, const QObject *watched)
{
    // Compares by identity. The position found is also used as index into the parallel list of
    // channels or threshold indexes, so both lists must keep the same order.
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i] == watched)
            return i;
    return -1;
}

// Both splitters' sizes at 1 show the tool-tab area and the control panel; at 0 they hide them.
void setPanelsShown(QSplitter *vertical, QSplitter *horizontal, bool shown)
{
    // QSplitter treats 1 as a request and raises it to the pane's minimum size, so the pane comes
    // back usable, not one pixel wide.
    const int size = shown ? 1 : 0;
    QList<int> sizes = vertical->sizes();
    if (!sizes.isEmpty()) {
        sizes[0] = size;
        vertical->setSizes(sizes);
    }
    sizes = horizontal->sizes();
    if (sizes.size() > 1) {
        sizes[1] = size;
        horizontal->setSizes(sizes);
    }
}

} // namespace

KeyControls::KeyControls(ScopeSession &session, WatchedButtons buttons, WindowHooks hooks)
    : m_session(session), m_buttons(buttons), m_hooks(std::move(hooks))
{
}

bool KeyControls::eventFilter(QObject *watched, QEvent *event)
{
    // Asked anew for each event, so the filter follows a changed set of channel buttons.
    const QList<QToolButton *> channels = m_hooks.channelButtons();
    const auto channelIndex = [&] {
        const auto at = std::find(channels.begin(), channels.end(), watched);
        return at == channels.end() ? -1 : int(at - channels.begin());
    };

    if (event->type() == QEvent::Wheel) {
        // One accumulator serves all watched widgets and is fed before the target is known. A step
        // of 0 consumes the event without touching a setting.
        const int delta = wheelSteps.step(static_cast<QWheelEvent *>(event)->angleDelta().y(), programClock().elapsedMs());
        if (delta == 0)
            return true;

        int at = indexIn(m_buttons.patternThresholdButtons, watched);
        if (at >= 0) {
            // The copy is a named local because the trigger pointer taken from it is used below.
            const CtrlPanelParam settings = m_session.ctrlParam();
            const TrigParam *trig = settings.GetTrigParam();
            // With another trigger type the search goes on, so a button that is also in the
            // threshold list still acts as a plain threshold there.
            if (trig && trig->GetTypeId() == kPatternTrigType) {
                m_hooks.thresholdWheel(m_buttons.patternThresholdIndexes.value(at), delta);
                return true;
            }
        }
        at = indexIn(m_buttons.thresholdButtons, watched);
        if (at >= 0) {
            m_hooks.thresholdWheel(m_buttons.thresholdButtonChannels.value(at), delta);
            return true;
        }
        // These buttons also see the event themselves.
        for (const auto &entry : m_hooks.passOnWheel) {
            // Returning false lets the button handle the event after the hook has run; the other
            // matches return true and end it.
            if (entry.first == watched) {
                entry.second(delta);
                return false;
            }
        }
        at = channelIndex();
        if (at >= 0) {
            m_hooks.channelWheel(at, delta);
            return true;
        }
        return false;
    }

    // Qt reports the second press of a quick pair as a double click, so both types are needed for
    // each fast right click to count.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const int at = channelIndex();
        if (at >= 0 && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            m_hooks.channelRightClick(at);
            return true;
        }
    }
    return false;
}

void KeyControls::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_unknown)
        return;
    // Drops other modifiers such as the keypad flag, which would otherwise keep a keypad key from
    // matching its shortcut.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence pressed(key | int(held));
    Ui_MainWindow *ui = m_session.form();
    WfmSubWnd *window = m_session.activeWindow();

    if (pressed == CurrentShortcut(0)) {
        m_hooks.openFile();
        event->accept();
    } else if (pressed == CurrentShortcut(1)) {
        m_hooks.saveAs();
        event->accept();
    } else if (pressed == CurrentShortcut(2)) {
        const QList<int> vertical = ui->splitterVert->sizes();
        const QList<int> horizontal = ui->splitterHorz->sizes();
        // Counts as hidden only if both panes are at 0; with just one collapsed, the key hides the
        // other too. The value is then passed on as the new shown state: hidden panes are shown,
        // visible ones hidden.
        const bool hidden = vertical.value(0) == 0 && horizontal.value(1) == 0;
        setPanelsShown(ui->splitterVert, ui->splitterHorz, hidden);
        if (window) {
            window->setMeasPanelVisible(hidden);
            window->setReportAreaVisible(hidden);
        }
        event->accept();
    } else if (key == Qt::Key_Escape) {
        // Escape shows everything whatever the present state, so it is a way back and not a
        // toggle.
        setPanelsShown(ui->splitterVert, ui->splitterHorz, true);
        if (window) {
            window->setMeasPanelVisible(true);
            window->setReportAreaVisible(true);
        }
        event->accept();
    } else if (pressed == CurrentShortcut(3)) {
        m_hooks.runStop();
        event->accept();
    }

    const bool ctrl = held & Qt::ControlModifier;
    const bool shift = held & Qt::ShiftModifier;
    // From here on the tests are separate from the shortcut chain above, so a key that matched a
    // shortcut can also act below.
    if (key == Qt::Key_F6 && ctrl) {
        if (window) {
            CtrlPanelParam settings = m_session.ctrlParam();
            // The flipped bit is in a local copy that goes to the active window; nothing is stored
            // in the session here.
            settings.uModeFlags ^= 0x1u;
            window->setCtrlParam(settings, 0);
        }
        event->accept();
    }
    if (key == Qt::Key_D && shift) {
        spreadChannels = !spreadChannels;
        CtrlPanelParam settings = m_session.ctrlParam();
        // Keeps the loop within kChannels entries even if the record holds a larger or negative
        // count.
        const int count = std::clamp(settings.iChannelCount, 0, CtrlPanelParam::kChannels);
        const int group = settings.iPanelCount;
        if (group != 0 && window) {
            // The channels of each group share one position, the groups spread over the screen.
            const double step = 8.0 / (count / group);
            double sum = 0.0;
            for (int i = 0; i < count; ++i) {
                // With 8 channels in groups of 2 the step is 8 / 4 = 2, giving positions -4, -4,
                // -2, -2, 0, 0, 2, 2. The next press puts all channels back to 0.
                if (i != 0 && i % group == 0)
                    sum += step;
                settings.dbPosition[i] = spreadChannels ? sum - 4.0 : 0.0;
            }
            window->setCtrlParam(settings, 0);
            m_hooks.refreshPanels(-1, 3);
            m_session.window()->repaint();
        }
    }
    if (key == Qt::Key_S && shift) {
        allChannelsOn = !allChannelsOn;
        CtrlPanelParam settings = m_session.ctrlParam();
        const int count = std::clamp(settings.iChannelCount, 0, CtrlPanelParam::kChannels);
        // When switched off, every fourth channel stays on: of 8 channels, 0 and 4.
        for (int i = 0; i < count; ++i)
            settings.SetChannelOn(i, allChannelsOn || i % 4 == 0);
        if (window) {
            window->setCtrlParam(settings, 0);
            m_hooks.refreshPanels(-1, 3);
            m_session.window()->repaint();
        }
    }
    if (key == Qt::Key_T && ctrl) {
        QMenu *trigTypeMenu = m_hooks.trigTypeMenu();
        // Triggers the current type's action as if it had been chosen, or the menu's first entry
        // when there is no current one.
        QAction *action = m_hooks.currentTrigTypeAction(trigTypeMenu);
        if (!action && trigTypeMenu && !trigTypeMenu->actions().isEmpty())
            action = trigTypeMenu->actions().first();
        if (action)
            m_hooks.trigTypeTriggered(action);
    } else if (key >= Qt::Key_1 && key <= Qt::Key_9 && ctrl) {
        // Ctrl+1 to Ctrl+9 are taken here without any effect.
        event->accept();
    } else if (key == Qt::Key_0 && ctrl) {
        QInputDialog dialog(m_session.window());
        dialog.setWindowTitle(QCoreApplication::translate("MainWindow", "Input F/W Debug"));
        dialog.setLabelText(QCoreApplication::translate("MainWindow", "Input 32bit value (Hex)"));
        dialog.setInputMode(QInputDialog::IntInput);
        // The dialog works with signed integers, so a pattern with the top bit set is entered as a
        // negative number: FFFFFFFF is -1.
        dialog.setIntRange(-2147483647, 2147483647);
        dialog.setIntValue(firmwareDebugValue);
        dialog.setIntStep(1);
        // The spin box belongs to the dialog and is reached only by searching its children, after
        // the integer mode has been set. If none is found, the entry stays decimal.
        if (QSpinBox *box = dialog.findChild<QSpinBox *>())
            box->setDisplayIntegerBase(16);
        if (modalDialogs().execDialog(dialog) == QDialog::Accepted) {
            // Remembered even when there is no hardware to send it to.
            firmwareDebugValue = dialog.intValue();
            if (DsoHwCtrl *hwCtrl = m_session.hardware())
                ScopeHwPort(hwCtrl).SetFirstDeviceParam(kFirmwareDebugParam, &firmwareDebugValue);
        }
        event->accept();
    }
}
