// The vertical side of the main window: the sixteen channel buttons and their pop-up, channel
// on/off and volt/div from the buttons, the trigger thresholds edited in place, the demo-signal
// menu, the digital/decode dialog and the calibration menu.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/AdditionalChSetting.h"
#include "apps/scopeapp/dialogs/ChannelSetting.h"
#include "apps/scopeapp/dialogs/DataGenSetting.h"
#include "apps/scopeapp/dialogs/JxClickLineEditor.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/SPCSetupDlg.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "core/seams/ModalDialogs.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopehw/scopehw.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWidgetAction>

#include <cmath>

namespace {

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
    const QRect screen = clicked->screen() ? clicked->screen()->geometry() : QRect(0, 0, 1920, 1080);
    const QPoint buttonAt = clicked->mapToGlobal(QPoint(0, 0));
    int x;
    if (channel % 2 == 1 && screen.width() >= buttonAt.x() + clicked->width() + popup->width())
        x = ui->bnCh2->mapToGlobal(QPoint(0, 0)).x() + ui->bnCh2->width() + 1;
    else
        x = ui->bnCh1->mapToGlobal(QPoint(0, 0)).x() - popup->width() - 1;
    int y = buttonAt.y();
    if (y + popup->height() > screen.bottom())
        y = screen.bottom() - popup->height();
    return QPoint(x, y);
}

} // namespace

// ---- Icons.

QPixmap MainWindow::MakeChannelButtonIcon(int index, const QColor &colour, bool bandwidthLimited, bool acCoupled,
                                          bool on, bool enabled)
{
    QPixmap pixmap(62, 33);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect square(QPoint(2, 2), QPoint(30, 30));
    if (!enabled)
        painter.fillRect(square, Qt::darkGray);
    else if (on)
        painter.fillRect(square, colour);
    painter.drawRect(square);
    const QPixmap number(QStringLiteral(":/ChButton/res/ChBtn/CH_%1.png").arg(index + 1));
    painter.drawPixmap(0, 0, number);
    const int right = number.width() + 8;
    painter.drawPixmap(right, 0,
                       QPixmap(bandwidthLimited ? QStringLiteral(":/ChButton/res/ChBtn/CH_BW.png")
                                                : QStringLiteral(":/ChButton/res/ChBtn/CH_BW_Gray.png")));
    painter.drawPixmap(right, 17,
                       QPixmap(acCoupled ? QStringLiteral(":/ChButton/res/ChBtn/CH_AC.png")
                                         : QStringLiteral(":/ChButton/res/ChBtn/CH_DC.png")));
    return pixmap;
}

QPixmap MainWindow::MakeChannelMenuIcon(int index, const QColor &colour, bool on)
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

void MainWindow::RefreshChannelButtons(int iUpdateType)
{
    NotePanel("RefreshChannelButtons", iUpdateType, 0);
    if (iUpdateType & 2) {
        const CtrlPanelParam p = ctrlParam();
        const QList<QToolButton *> buttons = channelButtons();
        for (int i = 0; i < buttons.size(); ++i) {
            const uint64_t word = uint64_t(p.i64ChannelWord[i]);
            const bool enabled = i < p.iChannelCount;
            buttons[i]->setIcon(MakeChannelButtonIcon(i, dso::ChannelColor(i), word & 0x3, word & 0x10,
                                                      p.IsChannelOn(i), enabled));
            buttons[i]->setIconSize(QSize(62, 33));
            buttons[i]->setEnabled(enabled);
            buttons[i]->setCheckable(true);
            buttons[i]->setChecked(i == p.iCurChannel);
        }
    }
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
    setFlags(kRedraw, 0);
}

void MainWindow::RefreshDemoSignalPanel(int iUpdateType)
{
    NotePanel("RefreshDemoSignalPanel", iUpdateType, 0);
    CtrlPanelParam p = ctrlParam();
    QMenu *menu = ui->bnDemoSignals->menu();
    if ((iUpdateType & 4) && menu) {
        menu->clear();
        qDeleteAll(demoSubMenus);
        demoSubMenus.clear();
        for (int i = 0; i < p.iChannelCount && i < CtrlPanelParam::kChannels; ++i) {
            auto *sub = new QMenu(DemoTitle(p, i), menu);
            sub->setIcon(MakeChannelMenuIcon(i, dso::ChannelColor(i), p.IsChannelOn(i)));
            sub->setStyleSheet(QStringLiteral("background-color: rgb(229, 229, 229); QMenu::item {padding: 0px 0px;}"));
            auto *editor = new DataGenSetting(p, i, sub);
            auto *action = new QWidgetAction(sub);
            action->setDefaultWidget(editor);
            connect(action, &QAction::triggered, editor, &DataGenSetting::SetEditorFocus);
            connect(editor, &DataGenSetting::sig_CtrlParamChanged, this, &MainWindow::on_DataGenSettingChanged);
            connect(this, &MainWindow::sig_UpdateCtrlParamToDataGenSetting, editor, &DataGenSetting::on_UpdateCtrlParam);
            sub->addAction(action);
            menu->addMenu(sub);
            demoSubMenus.append(sub);
        }
    }
    if (iUpdateType & 2) {
        emit sig_UpdateCtrlParamToDataGenSetting(&p);
        RefreshChannelButtons(2);
        const int ch = p.iCurChannel;
        if (ch >= 0 && ch < p.iChannelCount && ch < demoSubMenus.size())
            demoSubMenus.at(ch)->setTitle(DemoTitle(p, ch));
    }
}

// ---- Channel buttons.

void MainWindow::on_ChBtnClicked()
{
    NoteOperation("on_ChBtnClicked", 0, 0);
    emit sig_CloseChSetting();
    auto *button = qobject_cast<QToolButton *>(sender());
    const int ch = channelButtons().indexOf(button);
    if (ch < 0) {
        RefreshChannelButtons(3);
        return;
    }
    CtrlPanelParam p = ctrlParam();
    if (p.iCurChannel != ch) {
        p.iCurChannel = ch;
        setCtrlParam(p);
        RefreshChannelButtons(3);
    } else {
        RefreshChannelButtons(3); // a toggled check state comes back
    }
    auto *popup = new ChannelSetting(p, ch, this);
    popup->adjustSize();
    popup->move(ChannelPopupPosition(ui, button, ch, popup));
    connect(this, &MainWindow::sig_CloseChSetting, popup, &ChannelSetting::on_ForceClose);
    connect(popup, &ChannelSetting::sig_CtrlParamChanged, this, &MainWindow::on_ChSettingChanged);
    connect(this, &MainWindow::sig_UpdateCtrlParamToChSetting, popup, &ChannelSetting::on_UpdateCtrlParam);
    channelPopup = popup;
    popup->show();
    popup->setFocus();
}

void MainWindow::on_WfmWndVoltDivClicked(int iCh, QRect rect, bool fSwitchOnOff)
{
    emit sig_CloseChSetting();
    WfmSubWnd *sub = activeSubWindow();
    CtrlPanelParam p = ctrlParam();
    if (iCh < 0 || iCh >= CtrlPanelParam::kChannels)
        return;
    if (p.iCurChannel != iCh || fSwitchOnOff) {
        p.iCurChannel = iCh;
        if (fSwitchOnOff)
            p.SetChannelOn(iCh, !p.IsChannelOn(iCh));
        setCtrlParam(p);
        RefreshChannelButtons(3);
    }
    auto *popup = new ChannelSetting(p, iCh, this);
    const QPoint at = sub ? sub->mapToGlobal(sub->drawingWidget()->mapTo(sub, rect.bottomLeft())) : rect.bottomLeft();
    popup->move(at + QPoint(0, 4));
    connect(this, &MainWindow::sig_CloseChSetting, popup, &ChannelSetting::on_ForceClose);
    connect(popup, &ChannelSetting::sig_CtrlParamChanged, this, &MainWindow::on_ChSettingChanged);
    connect(this, &MainWindow::sig_UpdateCtrlParamToChSetting, popup, &ChannelSetting::on_UpdateCtrlParam);
    channelPopup = popup;
    popup->show();
    popup->setFocus();
}

void MainWindow::on_ChBtnMouseRClick(int iCh)
{
    NoteOperation("on_ChBtnMouseRClick", iCh, 0);
    CtrlPanelParam p = ctrlParam();
    const uint32_t mask = p.SetChannelOn(iCh, !p.IsChannelOn(iCh));
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 3);
    emit sig_UpdateCtrlParamToChSetting(&p);
}

void MainWindow::on_ChBtnMouseWheel(int iCh, int iDelta)
{
    NoteOperation("on_ChBtnMouseWheel", iCh, iDelta);
    CtrlPanelParam p = ctrlParam();
    if (iCh < 0 || iCh >= CtrlPanelParam::kChannels)
        return;
    // The list is at probe factor 1; the channel's value carries its probe.
    const int at = p.listVoltDiv.indexOf(p.RawVoltDiv(iCh));
    if (at < 0)
        return;
    const int next = iDelta > 0 ? at + 1 : at - 1;
    if (next < 0 || next >= p.listVoltDiv.size())
        return;
    const uint32_t mask = p.SetVoltDiv(next, iCh);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    emit sig_UpdateCtrlParamToChSetting(&p);
}

// ---- Trigger thresholds edited in place.

void MainWindow::on_ThresBtnClicked()
{
    NoteOperation("on_ThresBtnClicked", 0, 0);
    auto *button = qobject_cast<QPushButton *>(sender());
    const int at = thresholdButtons.indexOf(button);
    const int input = at >= 0 ? thresholdButtonChannels.value(at, -1) : -1;
    if (!button || input < 0)
        return;
    auto *editor = new JxClickLineEditor(button->text(), input, button);
    editor->setGeometry(0, 0, button->width(), button->height());
    connect(editor, &JxClickLineEditor::sig_TextEditFinished, this, &MainWindow::on_ThresClickLineEditUpdated);
    editor->show();
}

void MainWindow::on_ThresClickLineEditUpdated(int iCustData, QString strText)
{
    CtrlPanelParam p = ctrlParam();
    const double level = dso::ParseSIValue(strText, 2);
    // The trigger objects are shared by every copy: the window's trigger changes here.
    const uint32_t mask = p.SetTrigLevel(iCustData, int64_t(std::llround(level)));
    ApplyChangeFlags(int(mask), 2);
    emit sig_UpdateCtrlParamToChSetting(&p);
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
    update();
}

// ---- Digital and decode channels.

void MainWindow::OpenAdditionalChannelSettings(int page)
{
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    const CtrlPanelParam p = ctrlParam();
    const bool roll = p.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    const bool decodeAllowed = decodeCapable && !roll;
    const bool digitalAllowed = decodeAllowed && p.iAdcBits <= 12;
    if (!addChSettingWnd)
        addChSettingWnd = new AdditionalChSetting(p, analysis, page, digitalAllowed, decodeAllowed, this);
    if (modalDialogs().execDialog(*addChSettingWnd) == QDialog::Accepted) {
        const CtrlPanelParam edited = addChSettingWnd->GetCtrlParam();
        sub->setCtrlParam(edited, 0);
        if (hwCtrl)
            ScopeHwPort(hwCtrl).ResetAverage();
        if (!edited.listBus.isEmpty() && analysis) {
            // One acquisition at a time for the analysis: the worker waits meanwhile.
            const bool running = edited.iRunState != 0;
            if (running && acquisition)
                acquisition->SetPause(true);
            WAVE_DATA wave = sub->waveData();
            analysis->Run_Single(edited, &wave, true, QByteArray(), false);
            if (running && acquisition)
                acquisition->SetPause(false);
        }
        if (edited.bDigitalOn != p.bDigitalOn)
            RefreshRecordLengthPanel(3);
        ApplyChangeFlags(int(ChangeFlag::kRearm), -1);
    }
    delete addChSettingWnd;
    addChSettingWnd = nullptr;
    sub->relayout();
}

void MainWindow::on_bnDigital_clicked()
{
    NoteOperation("on_bnDigital_clicked", 0, 0);
    OpenAdditionalChannelSettings(0);
}

void MainWindow::on_bnDecode_clicked()
{
    NoteOperation("on_bnDecode_clicked", 0, 0);
    OpenAdditionalChannelSettings(1);
}

void MainWindow::on_btnDecode_clicked()
{
    NoteOperation("on_btnDecode_clicked", 0, 0);
    OpenAdditionalChannelSettings(1);
}

// ---- Calibration.

void MainWindow::on_CabMenuTriggered(QAction *action)
{
    bool ok = false;
    const int entry = action ? action->data().toInt(&ok) : -1;
    NoteOperation("on_CabMenuTriggered", entry, 0);
    if (!ok)
        return;
    if (entry == 1 || entry == 3) {
        if (acquisition && !acquisition->IsCalibrationIdle()) {
            acquisition->StopCalibration(false);
            return;
        }
        SPCSetupDlg setup(this);
        if (modalDialogs().execDialog(setup) != QDialog::Accepted)
            return;
        WfmSubWnd *sub = activeSubWindow();
        if (!sub || !acquisition)
            return;
        const QString text = (entry == 1 ? tr("Compensating Signal Path") : tr("Compensating ADC Fine Gain")) +
                             QStringLiteral("...") + tr("Please wait") + QStringLiteral("...\n") +
                             tr("Or press stop button to stop compensation.");
        sub->setStatusText(text);
        NoteOperation("StartCalibration", entry, 0);
        acquisition->StartCalibration(uint32_t(entry));
        QString dots;
        QElapsedTimer since;
        since.start();
        // Run/Stop stays usable meanwhile: it aborts the compensation.
        while (!acquisition->IsCalibrationIdle()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (since.elapsed() > 1000) {
                sub->setStatusText(text + dots);
                dots += QLatin1Char('.');
                if (dots.size() > 5)
                    dots.clear();
                since.restart();
            }
        }
        update();
        sub->setStatusText(QString());
        return;
    }
    if (entry != 2)
        return;
    if (ShowJxMessageBox(tr("Restore Factory Settings"),
                         tr("Do you wish to discard all user calibration data and restore to factory settings") +
                             QStringLiteral("?"),
                         4, tr("Yes"), tr("No"), this) != 1)
        return;
    const bool restored =
        hwCtrl && ScopeHwPort(hwCtrl).RestoreFactoryCalibration();
    if (restored)
        ShowJxMessageBox(tr("Factory settings"), tr("Factory settings restored successfully") + QStringLiteral("!"), 1,
                         tr("OK"), QString(), this);
    else
        ShowJxMessageBox(tr("Factory settings Error"), tr("Unable to load factory settings from device") + QStringLiteral("!"),
                         3, tr("OK"), QString(), this);
}
