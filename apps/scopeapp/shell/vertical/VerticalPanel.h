// The vertical panel part of the main window: the sixteen channel buttons with their icons and
// pop-up, channel on/off and volt/div from the buttons' clicks, right clicks and wheels and from
// the waveform window's channel labels, the trigger thresholds edited in place, the demo-signal
// menu with its editors, and the digital and decode channels' dialog. It fills the session's
// channel and demo groups; the main window's slots of the same names hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class AdditionalChSetting;
class ChannelSetting;
class DataGenSetting;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
class Ui_MainWindow;

class VerticalPanel
{
public:
    // What the part asks of the window: its buttons, and its notices to the open pop-ups.
    struct WindowHooks
    {
        std::function<QList<QToolButton *>()> channelButtons;
        std::function<int(QWidget *button)> thresholdInput;     // the trigger input of a threshold button, -1 none
        std::function<void()> closeSettingPopups;
        std::function<void(CtrlPanelParam *)> settingsToPopups;
        std::function<void(CtrlPanelParam *)> settingsToDemoEditors;
        // A new channel pop-up or demo-signal editor, to be joined to the window's notices.
        std::function<void(ChannelSetting *)> attachChannelPopup;
        std::function<void(DataGenSetting *)> attachDemoEditor;
        // The instrument decodes; the record-length group rebuilt with an update type.
        std::function<bool()> decodeCapable;
        std::function<void(int iUpdateType)> refreshRecordLength;
    };

    VerticalPanel(ScopeSession &session, WindowHooks hooks);

    static QPixmap MakeChannelButtonIcon(int index, const QColor &colour, bool bandwidthLimited, bool acCoupled,
                                         bool on, bool enabled);
    static QPixmap MakeChannelMenuIcon(int index, const QColor &colour, bool on);

    void RefreshChannelButtons(int iUpdateType);
    void RefreshDemoSignalPanel(int iUpdateType);
    void on_ChBtnClicked(QToolButton *button);
    void on_WfmWndVoltDivClicked(int iCh, QRect rect, bool fSwitchOnOff);
    void on_ChBtnMouseRClick(int iCh);
    void on_ChBtnMouseWheel(int iCh, int iDelta);
    void on_ThresBtnClicked(QPushButton *button);
    void on_ThresClickLineEditUpdated(int iCustData, QString strText);

    // The digital and decode channels' dialog on `page` (0 digital, 1 decode) over the active
    // window's settings, and the buttons that open it.
    void OpenAdditionalChannelSettings(int page);
    void on_bnDigital_clicked();
    void on_bnDecode_clicked();
    void on_btnDecode_clicked();

private:
    ScopeSession &m_session;
    Ui_MainWindow *ui;
    WindowHooks m_hooks;
    AdditionalChSetting *addChSettingWnd = nullptr;  // the dialog while it is open
    QPointer<QWidget> m_channelPopup;
    QList<QMenu *> m_demoSubMenus;
};
