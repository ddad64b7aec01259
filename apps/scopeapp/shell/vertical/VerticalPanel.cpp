// The vertical panel part of the main window: the sixteen channel buttons and their pop-up,
// channel on/off and volt/div from the buttons and the waveform window's labels, the trigger
// thresholds edited in place and the demo-signal menu. It fills the session's channel and demo
// groups; the main window's slots of the same names hand their work here.

#include "apps/scopeapp/shell/vertical/VerticalPanel.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/AdditionalChSetting.h"
#include "apps/scopeapp/dialogs/ChannelSetting.h"
#include "apps/scopeapp/dialogs/DataGenSetting.h"
#include "apps/scopeapp/dialogs/JxClickLineEditor.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "core/seams/ModalDialogs.h"
#include "libs/scopecalc/DsoAnalysis.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWidgetAction>

#include <cmath>
#include <utility>

namespace {

// Turns a demo signal's kind number into its translated label. Kinds outside 0 to 5 give a null
// string, so a caller sees an empty name rather than an error.
QString DemoKindName(int kind)
{
    switch (kind) {
    case 0: return QCoreApplication::translate("MainWindow", "Sine");
    case 1: return QCoreApplication::translate("MainWindow", "Square");
    case 2: return QCoreApplication::translate("MainWindow", "Triangle");
    case 3: return QCoreApplication::translate("MainWindow", "Ramp Up");
    case 4: return QCoreApplication::translate("MainWindow", "Ramp Down");
    case 5: return QCoreApplication::translate("MainWindow", "DC Voltage");
    default: return QString();
    }
}

// Builds the submenu title for one channel. The range check stands before the list access, so a
// channel with no entry reads as OFF just like one that is switched off. Kind 5, the DC voltage,
// has no frequency to show and gets its name alone.
QString DemoTitle(const CtrlPanelParam &p, int ch)
{
    if (ch < 0 || ch >= p.listDemoSignal.size() || !p.listDemoSignal.at(ch).iOn)
        return QCoreApplication::translate("MainWindow", "OFF");
    const DemoSignal &d = p.listDemoSignal.at(ch);
    if (d.iKind == 5)
        return DemoKindName(d.iKind);
    return QStringLiteral("%1 %2").arg(DemoKindName(d.iKind), dso::FormatFreqValue(double(d.i64Frequency), 3, 1));
}

// The pop-up beside the button column: right of it for a channel of the right column when the
// screen has room, else left of it; moved up to end at the screen's bottom.
QPoint ChannelPopupPosition(const Ui_MainWindow *ui, QToolButton *clicked, int channel, QWidget *popup)
{
    // A widget may have no screen, so a 1920 by 1080 area at the origin stands in and the
    // placement below can still be worked out.
    const QRect screen = clicked->screen() ? clicked->screen()->geometry() : QRect(0, 0, 1920, 1080);
    const QPoint buttonAt = clicked->mapToGlobal(QPoint(0, 0));
    int x;
    // Channels count from zero, so the odd numbers are the right column. The x comes from bnCh2 or
    // bnCh1 and not from the clicked button, which makes pop-ups on the same side line up
    // whichever row was clicked.
    if (channel % 2 == 1 && screen.width() >= buttonAt.x() + clicked->width() + popup->width())
        x = ui->bnCh2->mapToGlobal(QPoint(0, 0)).x() + ui->bnCh2->width() + 1;
    else
        x = ui->bnCh1->mapToGlobal(QPoint(0, 0)).x() - popup->width() - 1;
    int y = buttonAt.y();
    // On a 1080 pixel high screen starting at 0, bottom() is 1079. A 400 pixel pop-up for a button
    // at y 800 would end at 1200, so it moves up to y 679.
    if (y + popup->height() > screen.bottom())
        y = screen.bottom() - popup->height();
    return QPoint(x, y);
}

} // namespace

// Registers the two refresh methods as the session's builders. Both lambdas hold this panel's
// pointer, so the panel must live for as long as the session can call them.
VerticalPanel::VerticalPanel(ScopeSession &session, WindowHooks hooks)
    : m_session(session), ui(session.form()), m_hooks(std::move(hooks))
{
    m_session.setBuilder(ScopeSession::kChannelGroup, [this](int t) { RefreshChannelButtons(t); });
    m_session.setBuilder(ScopeSession::kDemoGroup, [this](int t) { RefreshDemoSignalPanel(t); });
}

// ---- Icons.

QPixmap VerticalPanel::MakeChannelButtonIcon(int index, const QColor &colour, bool bandwidthLimited, bool acCoupled,
                                          bool on, bool enabled)
{
    QPixmap pixmap(62, 33);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A rectangle made from two corner points includes both corners, so this one is 29 by 29
    // pixels.
    const QRect square(QPoint(2, 2), QPoint(30, 30));
    // Disabled wins over on: an unavailable channel is grey even if its on flag is set. An enabled
    // channel that is off gets no fill, only the outline and the images.
    if (!enabled)
        painter.fillRect(square, Qt::darkGray);
    else if (on)
        painter.fillRect(square, colour);
    painter.drawRect(square);
    const QPixmap number(QStringLiteral(":/ChButton/res/ChBtn/CH_%1.png").arg(index + 1));
    painter.drawPixmap(0, 0, number);
    // The column for the two small badges follows the width of the number image, with a gap of 8
    // pixels. The bandwidth badge goes in the upper half, the coupling badge at y 17 below it.
    const int right = number.width() + 8;
    painter.drawPixmap(right, 0,
                       QPixmap(bandwidthLimited ? QStringLiteral(":/ChButton/res/ChBtn/CH_BW.png")
                                                : QStringLiteral(":/ChButton/res/ChBtn/CH_BW_Gray.png")));
    painter.drawPixmap(right, 17,
                       QPixmap(acCoupled ? QStringLiteral(":/ChButton/res/ChBtn/CH_AC.png")
                                         : QStringLiteral(":/ChButton/res/ChBtn/CH_DC.png")));
    return pixmap;
}

// The smaller icon for the demo menu shows only the number and the on state. The fill is painted
// first because the outline and number must lie on top of it.
QPixmap VerticalPanel::MakeChannelMenuIcon(int index, const QColor &colour, bool on)
{
    QPixmap pixmap(33, 33);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect square(QPoint(1, 1), QPoint(31, 31));
    if (on)
        painter.fillRect(square, colour);
    painter.drawRect(square);
    painter.drawPixmap(0, 0, QPixmap(QStringLiteral(":/ChButton/res/ChBtn/CH_%1.png").arg(index + 1)));
    return pixmap;
}

// ---- Builders.

void VerticalPanel::RefreshChannelButtons(int iUpdateType)
{
    m_session.notePanel("RefreshChannelButtons", iUpdateType, 0);
    // The update type is a set of bits. Bit 2 redraws the buttons, so both 2 and 3 do it; the
    // relayout and redraw at the end run for every value.
    if (iUpdateType & 2) {
        const CtrlPanelParam p = m_session.ctrlParam();
        const QList<QToolButton *> buttons = m_hooks.channelButtons();
        for (int i = 0; i < buttons.size(); ++i) {
            // The low two bits of the channel word mean limited bandwidth and bit 0x10 means AC
            // coupling. A word of 0x11 shows both, while 0 shows the grey bandwidth badge and DC.
            const uint64_t word = uint64_t(p.i64ChannelWord[i]);
            const bool enabled = i < p.iChannelCount;
            buttons[i]->setIcon(MakeChannelButtonIcon(i, dso::ChannelColor(i), word & 0x3, word & 0x10,
                                                      p.IsChannelOn(i), enabled));
            buttons[i]->setIconSize(QSize(62, 33));
            buttons[i]->setEnabled(enabled);
            // Qt ignores setChecked(true) on a button that is not checkable, so this has to come
            // first. The checked button marks the current channel.
            buttons[i]->setCheckable(true);
            buttons[i]->setChecked(i == p.iCurChannel);
        }
    }
    if (WfmSubWnd *sub = m_session.activeWindow())
        sub->relayout();
    m_session.requestRedraw();
}

void VerticalPanel::RefreshDemoSignalPanel(int iUpdateType)
{
    m_session.notePanel("RefreshDemoSignalPanel", iUpdateType, 0);
    CtrlPanelParam p = m_session.ctrlParam();
    QMenu *menu = ui->bnDemoSignals->menu();
    // Bit 4 rebuilds the submenus and bit 2 refreshes their contents. With both set the rebuild
    // runs first, so the refresh works on the new menus.
    if ((iUpdateType & 4) && menu) {
        menu->clear();
        // Clearing the menu removes the entries but does not delete the submenus, which are its
        // child widgets. They are deleted here, and their actions and editors go with them as
        // children.
        qDeleteAll(m_demoSubMenus);
        m_demoSubMenus.clear();
        for (int i = 0; i < p.iChannelCount && i < CtrlPanelParam::kChannels; ++i) {
            auto *sub = new QMenu(DemoTitle(p, i), menu);
            sub->setIcon(MakeChannelMenuIcon(i, dso::ChannelColor(i), p.IsChannelOn(i)));
            sub->setStyleSheet(QStringLiteral("background-color: rgb(229, 229, 229); QMenu::item {padding: 0px 0px;}"));
            auto *editor = new DataGenSetting(p, i, sub);
            auto *action = new QWidgetAction(sub);
            // The widget action takes ownership of the editor, and the action itself belongs to
            // the submenu.
            action->setDefaultWidget(editor);
            QObject::connect(action, &QAction::triggered, editor, &DataGenSetting::SetEditorFocus);
            m_hooks.attachDemoEditor(editor);
            sub->addAction(action);
            menu->addMenu(sub);
            m_demoSubMenus.append(sub);
        }
    }
    if (iUpdateType & 2) {
        m_hooks.settingsToDemoEditors(&p);
        RefreshChannelButtons(2);
        const int ch = p.iCurChannel;
        // Submenus are appended in channel order, so the channel number is also the list index.
        // The size check covers a refresh that comes before any submenus have been built.
        if (ch >= 0 && ch < p.iChannelCount && ch < m_demoSubMenus.size())
            m_demoSubMenus.at(ch)->setTitle(DemoTitle(p, ch));
    }
}

// ---- Channel buttons.

void VerticalPanel::on_ChBtnClicked(QToolButton *button)
{
    m_session.noteOperation("on_ChBtnClicked", 0, 0);
    // Open pop-ups are closed before the new one is created and attached; closing later could take
    // the new one down too.
    m_hooks.closeSettingPopups();
    const int ch = m_hooks.channelButtons().indexOf(button);
    // The button's place in the list is its channel number. A button that is not in the list
    // changes no setting, and the refresh only restores the icons and check marks.
    if (ch < 0) {
        RefreshChannelButtons(3);
        return;
    }
    CtrlPanelParam p = m_session.ctrlParam();
    if (p.iCurChannel != ch) {
        p.iCurChannel = ch;
        // The refresh reads the settings back from the session, so they must be stored before it
        // is called.
        m_session.setCtrlParam(p);
        RefreshChannelButtons(3);
    } else {
        RefreshChannelButtons(3); // a toggled check state comes back
    }
    auto *popup = new ChannelSetting(p, ch, m_session.window());
    // The position depends on the pop-up's width and height, so its size has to be settled before
    // it is placed.
    popup->adjustSize();
    popup->move(ChannelPopupPosition(ui, button, ch, popup));
    m_hooks.attachChannelPopup(popup);
    m_channelPopup = popup;
    popup->show();
    popup->setFocus();
}

// Opens the channel pop-up from a label in the waveform window, first making that channel current
// and, if asked, toggling it. A channel out of range still closes the open pop-ups but does
// nothing more.
void VerticalPanel::on_WfmWndVoltDivClicked(int iCh, QRect rect, bool fSwitchOnOff)
{
    m_hooks.closeSettingPopups();
    WfmSubWnd *sub = m_session.activeWindow();
    CtrlPanelParam p = m_session.ctrlParam();
    if (iCh < 0 || iCh >= CtrlPanelParam::kChannels)
        return;
    if (p.iCurChannel != iCh || fSwitchOnOff) {
        p.iCurChannel = iCh;
        if (fSwitchOnOff)
            p.SetChannelOn(iCh, !p.IsChannelOn(iCh));
        m_session.setCtrlParam(p);
        RefreshChannelButtons(3);
    }
    auto *popup = new ChannelSetting(p, iCh, m_session.window());
    // The label's rectangle is in the drawing widget's coordinates, so its corner is mapped to the
    // waveform window and then to the screen. Without an active window the corner is used as it
    // is.
    const QPoint at = sub ? sub->mapToGlobal(sub->drawingWidget()->mapTo(sub, rect.bottomLeft())) : rect.bottomLeft();
    popup->move(at + QPoint(0, 4));
    m_hooks.attachChannelPopup(popup);
    m_channelPopup = popup;
    popup->show();
    popup->setFocus();
}

// Toggles a channel without making it current. The setter returns the mask of what changed, which
// is applied after the new settings are stored; the pop-ups then get the same values.
void VerticalPanel::on_ChBtnMouseRClick(int iCh)
{
    m_session.noteOperation("on_ChBtnMouseRClick", iCh, 0);
    CtrlPanelParam p = m_session.ctrlParam();
    const uint32_t mask = p.SetChannelOn(iCh, !p.IsChannelOn(iCh));
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 3);
    m_hooks.settingsToPopups(&p);
}

// Moves the channel's volt/div by one list entry per call, whatever the size of the delta: 120 and
// 240 both go from entry 4 to entry 5.
void VerticalPanel::on_ChBtnMouseWheel(int iCh, int iDelta)
{
    m_session.noteOperation("on_ChBtnMouseWheel", iCh, iDelta);
    CtrlPanelParam p = m_session.ctrlParam();
    if (iCh < 0 || iCh >= CtrlPanelParam::kChannels)
        return;
    // The list is at probe factor 1; the channel's value carries its probe.
    const int at = p.listVoltDiv.indexOf(p.RawVoltDiv(iCh));
    // A value that is not in the list has no neighbour to step to, so the wheel leaves it alone.
    if (at < 0)
        return;
    const int next = iDelta > 0 ? at + 1 : at - 1;
    // The wheel stops at both ends of the list and does not wrap round.
    if (next < 0 || next >= p.listVoltDiv.size())
        return;
    const uint32_t mask = p.SetVoltDiv(next, iCh);
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    m_hooks.settingsToPopups(&p);
}

// ---- Trigger thresholds edited in place.

void VerticalPanel::on_ThresBtnClicked(QPushButton *button)
{
    m_session.noteOperation("on_ThresBtnClicked", 0, 0);
    // A negative result means the button belongs to no trigger input, and no editor is opened.
    const int input = button ? m_hooks.thresholdInput(button) : -1;
    if (!button || input < 0)
        return;
    // The editor is a child of the button and covers it exactly, so the threshold seems to be
    // edited in the button itself.
    auto *editor = new JxClickLineEditor(button->text(), input, button);
    editor->setGeometry(0, 0, button->width(), button->height());
    // The window is the connection's context object, so the link ends when the window or the
    // editor is destroyed. The lambda uses the input number carried by the signal, not the outer
    // variable of the same name.
    QObject::connect(editor, &JxClickLineEditor::sig_TextEditFinished, m_session.window(),
                     [this](int input, QString text) { on_ThresClickLineEditUpdated(input, text); });
    editor->show();
}

void VerticalPanel::on_ThresClickLineEditUpdated(int iCustData, QString strText)
{
    CtrlPanelParam p = m_session.ctrlParam();
    const double level = dso::ParseSIValue(strText, 2);
    // The trigger objects are shared by every copy: the window's trigger changes here.
    const uint32_t mask = p.SetTrigLevel(iCustData, int64_t(std::llround(level)));
    m_session.Apply(mask, 2);
    m_hooks.settingsToPopups(&p);
    if (WfmSubWnd *sub = m_session.activeWindow())
        sub->relayout();
    m_session.window()->update();
}

// ---- Digital and decode channels.

void VerticalPanel::OpenAdditionalChannelSettings(int page)
{
    WfmSubWnd *sub = m_session.activeWindow();
    if (!sub)
        return;
    const CtrlPanelParam p = m_session.ctrlParam();
    // Roll or stream mode rules out both features. Digital channels also need a resolution of at
    // most 12 bits, so a 14 bit setting in normal mode can still leave decoding available.
    const bool roll = p.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    const bool decodeAllowed = m_hooks.decodeCapable() && !roll;
    const bool digitalAllowed = decodeAllowed && p.iAdcBits <= 12;
    if (!addChSettingWnd)
        addChSettingWnd = new AdditionalChSetting(p, m_session.analysis(), page, digitalAllowed, decodeAllowed,
                                                  m_session.window());
    if (modalDialogs().execDialog(*addChSettingWnd) == QDialog::Accepted) {
        const CtrlPanelParam edited = addChSettingWnd->GetCtrlParam();
        sub->setCtrlParam(edited, 0);
        if (m_session.hardware())
            ScopeHwPort(m_session.hardware()).ResetAverage();
        // With at least one bus defined, the waveform already held by the window is analysed with
        // the new settings, so the result does not have to wait for another acquisition.
        if (!edited.listBus.isEmpty() && m_session.analysis()) {
            // One acquisition at a time for the analysis: the worker waits meanwhile.
            const bool running = edited.iRunState != 0;
            if (running && m_session.acquisition())
                m_session.acquisition()->SetPause(true);
            // The waveform is fetched only after the pause has been requested. The pause and its
            // release share one condition, so a stopped acquisition is not started by this.
            WAVE_DATA wave = sub->waveData();
            m_session.analysis()->Run_Single(edited, &wave, true, QByteArray(), false);
            if (running && m_session.acquisition())
                m_session.acquisition()->SetPause(false);
        }
        // The settings taken before the dialog opened are compared with the edited ones, so the
        // record length is refreshed only if the digital switch really changed.
        if (edited.bDigitalOn != p.bDigitalOn)
            m_hooks.refreshRecordLength(3);
        m_session.Apply(ChangeFlag::kRearm, -1);
    }
    // The dialog lasts for one call. Resetting the pointer makes the next call build a new one
    // with the page, settings and permissions of that moment.
    delete addChSettingWnd;
    addChSettingWnd = nullptr;
    sub->relayout();
}

void VerticalPanel::on_bnDigital_clicked()
{
    m_session.noteOperation("on_bnDigital_clicked", 0, 0);
    OpenAdditionalChannelSettings(0);
}

void VerticalPanel::on_bnDecode_clicked()
{
    m_session.noteOperation("on_bnDecode_clicked", 0, 0);
    OpenAdditionalChannelSettings(1);
}

// A second button for the same decode page; it differs from on_bnDecode_clicked only in the
// operation name it notes.
void VerticalPanel::on_btnDecode_clicked()
{
    m_session.noteOperation("on_btnDecode_clicked", 0, 0);
    OpenAdditionalChannelSettings(1);
}
