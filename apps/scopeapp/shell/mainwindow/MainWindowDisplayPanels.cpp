// The reference-channel buttons, the screen layouts and the slots through
// which the settings pop-ups hand back a record. (The Display and Cursor tabs are parts of their
// own, shell/display and shell/cursors.)

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/RefChannelSetting.h"
#include "apps/scopeapp/files/jobs/OpenRefChDlg.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "core/seams/ModalDialogs.h"
#include "libs/scopedraw/scopedraw.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// ---- Reference channels.

QPixmap MainWindow::RefChButtonIcon(int slot, const QColor &colour, bool shown, bool loaded)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect square(QPoint(0, 0), QPoint(30, 30));
    if (shown)
        painter.fillRect(square, colour);
    painter.drawRect(square);
    painter.drawPixmap(2, 2, QPixmap(QStringLiteral(":/ChButton/res/ChBtn/Ref_CH_%1.png").arg(slot + 1)));
    if (!loaded) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(QRect(QPoint(1, 1), QPoint(30, 30)), QColor(50, 50, 50, 50));
    }
    return pixmap;
}

void MainWindow::RefreshRefChButtons()
{
    if (refButtons.isEmpty()) {
        for (int i = 0; i < RefChInfoHelper::kRefCount; ++i) {
            auto *b = new QToolButton(this);
            b->setIconSize(QSize(32, 32));
            b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            ui->hlRefLayout->addWidget(b);
            connect(b, &QToolButton::clicked, this, &MainWindow::on_bnRefChClicked);
            refButtons.append(b);
        }
    }
    WfmSubWnd *sub = activeSubWindow();
    const QList<REF_CH_INFO> refs = sub ? sub->refList() : QList<REF_CH_INFO>();
    for (int i = 0; i < refButtons.size(); ++i) {
        // Without a window the four slots show empty.
        const REF_CH_INFO entry = i < refs.size() ? refs.at(i) : REF_CH_INFO();
        const bool loaded = entry.flags & REF_CH_INFO::kLoaded;
        refButtons[i]->setIcon(RefChButtonIcon(i, entry.color, entry.flags & REF_CH_INFO::kShown, loaded));
        refButtons[i]->setEnabled(loaded);
    }
}

void MainWindow::connectRefButtons()
{
    RefreshRefChButtons();
}

void MainWindow::on_bnRefChClicked()
{
    NoteOperation("on_bnRefChClicked", 0, 0);
    auto *button = qobject_cast<QToolButton *>(sender());
    const int index = refButtons.indexOf(button);
    WfmSubWnd *sub = activeSubWindow();
    if (index < 0 || !sub)
        return;
    const CtrlPanelParam p = ctrlParam();
    auto *panel = new RefChannelSetting(sub->at(index), index, p.iDisplayLayout, this);
    panel->move(button->mapToGlobal(QPoint(0, button->height())) + QPoint(0, 4));
    connect(this, &MainWindow::sig_CloseChSetting, panel, &RefChannelSetting::on_ForceClose);
    connect(panel, &RefChannelSetting::sig_RefChInfoChanged, this, &MainWindow::on_RefChInfoUpdated);
    panel->SetCtrlParam(p);
    panel->show();
    panel->setFocus();
}

void MainWindow::on_RefChInfoUpdated(REF_CH_INFO cRefChInfo, int iRefIdx)
{
    WfmSubWnd *sub = activeSubWindow();
    if (!sub || !sub->update(iRefIdx, cRefChInfo))
        return;
    auto *panel = qobject_cast<RefChannelSetting *>(sender());
    if (panel) {
        if (cRefChInfo.flags & REF_CH_INFO::kClear)
            panel->close();
        else
            panel->SetRefChInfo(sub->at(iRefIdx));
    }
    sub->relayout();
    RefreshRefChButtons();
    setFlags(kRedraw, 0);
    update();
}

void MainWindow::on_bnOpenREF_clicked()
{
    NoteOperation("on_bnOpenREF_clicked", 0, 0);
    OpenRefChDlg dialog(this);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    if (WfmSubWnd *sub = activeSubWindow())
        sub->load(dialog.destinationRef(), dialog.sourceChannel(), dialog.filePath());
    RefreshRefChButtons();
    ApplyChangeFlags(int(ChangeFlag::kChannel), -1);
    ui->tabWidget->setCurrentIndex(1);
}

// ---- Screen layouts and the pop-ups' records.

namespace {

struct ScreenLayout
{
    int code;
    int panes;
};

} // namespace

static void ApplyScreenLayout(MainWindow *w, DsoDisplay *display, ScreenLayout layout)
{
    if (display)
        display->SetSuspend(true);
    CtrlPanelParam p = w->ctrlParam();
    p.iDisplayLayout = layout.code;
    p.iPanelCount = layout.panes;
    for (int i = 0; i < std::min(p.iChannelCount, int(CtrlPanelParam::kChannels)); ++i)
        p.iPanelMask[i] = (p.i64ChannelWord[i] & int64_t(CtrlPanelParam::kChannelOff)) ? 0 : (1 << (i % layout.panes));
    // Without a window the layout is not kept.
    if (WfmSubWnd *sub = w->activeSubWindow()) {
        sub->setCtrlParam(p, 0);
        sub->relayout();
    }
    if (display) {
        display->SetSuspend(false);
        reinterpret_cast<DsoOrdinal::WakeDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kWakeDrawThread))(display);
    }
}

void MainWindow::on_bnScrnType1x1_clicked() { ApplyScreenLayout(this, display, {0, 1}); }
void MainWindow::on_bnScrnType2x1_clicked() { ApplyScreenLayout(this, display, {1, 2}); }
void MainWindow::on_bnScrnType1x2_clicked() { ApplyScreenLayout(this, display, {2, 2}); }
void MainWindow::on_bnScrnType2x2_clicked() { ApplyScreenLayout(this, display, {3, 4}); }
void MainWindow::on_bnScrnType3x1_clicked() { ApplyScreenLayout(this, display, {4, 3}); }
void MainWindow::on_bnScrnType1x3_clicked() { ApplyScreenLayout(this, display, {5, 3}); }
void MainWindow::on_bnScrnType4x1_clicked() { ApplyScreenLayout(this, display, {6, 4}); }
void MainWindow::on_bnScrnType1x4_clicked() { ApplyScreenLayout(this, display, {7, 4}); }

void MainWindow::on_ChSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem)
{
    if (pCtrlParam && activeSubWindow())
        setCtrlParam(*pCtrlParam);
    ApplyChangeFlags(iChangeItem, 3);
    update();
}

void MainWindow::on_TrigAdvSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem)
{
    on_ChSettingChanged(pCtrlParam, iChangeItem);
}

void MainWindow::on_DataGenSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem)
{
    on_ChSettingChanged(pCtrlParam, iChangeItem);
}
