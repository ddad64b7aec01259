// The Display and Cursor tabs (interpolation, draw type, persistence with the High Update Rate
// mode, zoom view; the four cursor groups), the reference-channel buttons, the screen layouts,
// the math-dialog refresh and the slots through which the settings pop-ups hand back a record.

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
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopedraw/scopedraw.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The action's integer data; false when it has none.
bool ActionData(QAction *action, int64_t *value)
{
    if (!action)
        return false;
    bool ok = false;
    *value = action->data().toLongLong(&ok);
    return ok;
}

template <typename Button> QMenu *MenuOf(Button *button)
{
    return button ? button->menu() : nullptr;
}

QString PersistText(int64_t ms)
{
    if (ms == 0)
        return MainWindow::tr("OFF");
    if (ms == -1)
        return MainWindow::tr("Infinite");
    return dso::FormatTimeValue(double(ms) * 1e9, 0, true);
}

QString ZoomMenuText(int view)
{
    if (view == 1)
        return MainWindow::tr("ON") + QStringLiteral(" (") + MainWindow::tr("Top") + QStringLiteral(")");
    if (view == 2)
        return MainWindow::tr("ON") + QStringLiteral("( ") + MainWindow::tr("Bottom") + QStringLiteral(")");
    return MainWindow::tr("OFF");
}

QString ZoomButtonText(int view)
{
    if (view == 1)
        return MainWindow::tr("ON") + QStringLiteral(" (") + MainWindow::tr("Top") + QStringLiteral(")");
    if (view == 2)
        return MainWindow::tr("ON") + QStringLiteral(" (") + MainWindow::tr("Bottom") + QStringLiteral(")");
    return MainWindow::tr("OFF");
}

// The text of the action whose data is `value`, checking exactly that one; null when none.
QAction *CheckByData(QMenu *menu, int64_t value)
{
    QAction *found = nullptr;
    if (!menu)
        return nullptr;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        bool ok = false;
        const bool hit = a->data().toLongLong(&ok) == value && ok;
        a->setChecked(hit);
        if (hit && !found)
            found = a;
    }
    return found;
}

QAction *AddAction(QMenu *menu, const QString &text, qlonglong data, bool checkable)
{
    QAction *a = menu->addAction(text);
    a->setData(data);
    a->setCheckable(checkable);
    return a;
}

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

// ---- Display tab.

void MainWindow::RefreshDisplayPanel(int iUpdateType)
{
    NotePanel("RefreshDisplayPanel", iUpdateType, 0);
    const CtrlPanelParam p = ctrlParam();
    if (iUpdateType & 4) {
        if (QMenu *m = MenuOf(ui->bnInterpolation)) {
            m->clear();
            AddAction(m, tr("Linear"), 0, false);
            AddAction(m, QStringLiteral("Sin(x)/x"), 1, false);
        }
        if (QMenu *m = MenuOf(ui->bnDrawType)) {
            m->clear();
            AddAction(m, tr("Line"), 0, false);
            AddAction(m, tr("Dot"), 1, false);
        }
        if (QMenu *m = MenuOf(ui->bnPersistence)) {
            m->clear();
            AddAction(m, tr("High Update Rate Mode") + QStringLiteral(" (HUR)"), -2, true);
            m->addSeparator();
            QList<int64_t> values = {0};
            for (int v = 100; v <= 900; v += 100)
                values << v;
            for (int v = 1000; v <= 10000; v += 1000)
                values << v;
            values << -1;
            for (int64_t v : values)
                AddAction(m, PersistText(v), qlonglong(v), false);
        }
        if (QMenu *m = MenuOf(ui->bnZoomView)) {
            m->clear();
            for (int v = 0; v <= 2; ++v)
                AddAction(m, ZoomMenuText(v), v, false);
        }
    }
    if (iUpdateType & 2) {
        const bool sinx = p.i64ChannelWord[0] & 0x1000;
        const bool dot = p.i64ChannelWord[0] & 0x2000;
        ui->bnInterpolation->setText(sinx ? QStringLiteral("Sin(x)/x") : tr("Linear"));
        ui->bnDrawType->setText(dot ? tr("Dot") : tr("Line"));
        const bool hur = p.uModeFlags & ModeFlag::kPersistence;
        ui->bnPersistence->setText(PersistText(p.iPersistLevel) + (hur ? QStringLiteral(" (HUR)") : QString()));
        if (QMenu *m = MenuOf(ui->bnPersistence))
            for (QAction *a : m->actions())
                if (a->data().toLongLong() == -2 && !a->isSeparator())
                    a->setChecked(hur);
        ui->bnZoomView->setText(ZoomButtonText(p.iZoomView));
    }
}

namespace {

// Sets or clears `bit` in every channel word, switched-off channels included.
void SetChannelWordBit(CtrlPanelParam &p, int64_t bit, bool on)
{
    for (int64_t &word : p.i64ChannelWord)
        word = on ? (word | bit) : (word & ~bit);
}

} // namespace

void MainWindow::on_DisplayIntpMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!ActionData(action, &d))
        return;
    CtrlPanelParam p = ctrlParam();
    SetChannelWordBit(p, 0x1000, d == 1);
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kDisplay), 2);
    update();
}

void MainWindow::on_DisplayDrawTypeMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!ActionData(action, &d))
        return;
    CtrlPanelParam p = ctrlParam();
    SetChannelWordBit(p, 0x2000, d == 1);
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kDisplay), 2);
    update();
}

void MainWindow::on_DisplayPersistMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!ActionData(action, &d))
        return;
    CtrlPanelParam p = ctrlParam();
    const CtrlPanelParam before = p;
    const bool hurNow = p.uModeFlags & ModeFlag::kPersistence;
    int level = p.iPersistLevel;
    bool wanted = hurNow;
    bool report = false;
    if (d == -2) {
        wanted = action->isChecked();
        if (wanted && level < 100 && level != -1)
            level = 100;
        report = wanted != hurNow;
    } else {
        level = int(d);
        wanted = d != 0 ? hurNow : false;
    }
    const uint32_t mask = p.SetPersistence(level, wanted);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    update();
    if (!report)
        return;
    const QString changes = DescribeHURChanges(before, p);
    if (changes.isEmpty())
        return;
    const QString head = wanted ? tr("The following settings are changed by enabling the High Update Rate mode:")
                                : tr("The following settings are restored to previous settings:");
    ShowJxMessageBox(tr("Settings changed"), head + QStringLiteral("\r\n") + changes, 2, tr("OK"), QString(), this);
}

void MainWindow::on_DisplaypZoomViewMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!ActionData(action, &d))
        return;
    CtrlPanelParam p = ctrlParam();
    const uint32_t mask = p.SetZoomView(int(d));
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    update();
}

QString MainWindow::DescribeHURChanges(const CtrlPanelParam &before, const CtrlPanelParam &after)
{
    QString out;
    auto line = [&out](const QString &label, const QString &a, const QString &b) {
        out += QStringLiteral("\t") + label + QStringLiteral(": ") + a + QStringLiteral(" -> ") + b + QStringLiteral("\r\n");
    };
    if (before.i64SampleRate != after.i64SampleRate)
        line(tr("Sample Rate"), dso::FormatFreqValue(double(before.i64SampleRate), 0, 1),
             dso::FormatFreqValue(double(after.i64SampleRate), 0, 1));
    if (before.i64HorzPos != after.i64HorzPos)
        line(tr("Horizontal Position"), dso::FormatTimeValue(double(before.i64HorzPos), 3, false),
             dso::FormatTimeValue(double(after.i64HorzPos), 3, false));
    if (before.i64RecordLength != after.i64RecordLength)
        line(tr("Record Length"), dso::FormatRecordLength(double(before.i64RecordLength), 0, 4, -1),
             dso::FormatRecordLength(double(after.i64RecordLength), 0, 4, -1));
    if (before.iTrigType != after.iTrigType)
        line(tr("Trigger Type"), dso::TriggerTypeName(before.iTrigType), dso::TriggerTypeName(after.iTrigType));
    if (before.iAdcBits != after.iAdcBits)
        out += QStringLiteral("\t") + tr("ADC Bits") + QStringLiteral(": ") + QString::number(before.iAdcBits) +
               QStringLiteral(" bits -> ") + QString::number(after.iAdcBits) + QStringLiteral(" bits\r\n");
    if (before.bDigitalOn != after.bDigitalOn)
        line(tr("Digital Channel"), before.bDigitalOn ? tr("Enabled") : tr("Disabled"),
             after.bDigitalOn ? tr("Enabled") : tr("Disabled"));
    return out;
}

// ---- Cursor tab.

void MainWindow::RefreshCursorPanel(int iUpdateType)
{
    NotePanel("RefreshCursorPanel", iUpdateType, 0);
    const CtrlPanelParam p = ctrlParam();
    if (iUpdateType & 4) {
        if (QMenu *m = MenuOf(ui->bnCursorGrpIdx)) {
            m->clear();
            for (int i = 0; i < 4; ++i)
                AddAction(m, QStringLiteral("#%1").arg(i + 1), i, true);
        }
        if (QMenu *m = MenuOf(ui->bnCursor)) {
            m->clear();
            AddAction(m, tr("None"), 0, true);
            AddAction(m, tr("Vertical"), 1, true);
            AddAction(m, tr("Horizontal"), 2, true);
            AddAction(m, tr("All"), 3, true);
        }
        if (QMenu *m = MenuOf(ui->bnHCursorInfo)) {
            m->clear();
            AddAction(m, tr("None"), 0xF00, true);
            AddAction(m, tr("Voltage") + QStringLiteral(" / ") + tr("Current"), 0, true);
        }
        if (QMenu *m = MenuOf(ui->bnVCursorInfo)) {
            m->clear();
            AddAction(m, tr("None"), 0xF0, true);
            AddAction(m, tr("Time"), 0, true);
            AddAction(m, tr("Frequency"), 0x10, true);
        }
        if (QMenu *m = MenuOf(ui->bnCursorTrack)) {
            m->clear();
            AddAction(m, tr("OFF"), 0, true);
            AddAction(m, tr("ON"), 0x1000, true);
        }
        if (QMenu *m = MenuOf(ui->bnCursorTargetCh)) {
            m->clear();
            AddAction(m, tr("Default"), -1, true);
            for (int i = 0; i < std::min(p.iChannelCount, int(CtrlPanelParam::kChannels)); ++i)
                AddAction(m, QStringLiteral("CH%1").arg(i + 1), i, true);
        }
    }
    if (iUpdateType & 2) {
        const int group = std::clamp(int(p.cCursorGroup), 0, 3);
        const uint16_t w = uint16_t(p.wCursorFlags[group]);
        const int target = p.cCursorSource[group];
        ui->bnCursorGrpIdx->setText(QStringLiteral("#%1").arg(group + 1));
        if (QMenu *m = MenuOf(ui->bnCursorGrpIdx)) {
            m->clear();
            for (int i = 0; i < 4; ++i)
                AddAction(m,
                          QStringLiteral("#%1 (%2)").arg(i + 1).arg(QLatin1String(GroupModeName(p.wCursorFlags[i] & 0xF))),
                          i, true)
                    ->setChecked(i == group);
        }
        const int mode = w & 0xF;
        if (QAction *a = CheckByData(MenuOf(ui->bnCursor), mode))
            ui->bnCursor->setText(a->text());
        if (QAction *a = CheckByData(MenuOf(ui->bnHCursorInfo), w & 0xF00))
            ui->bnHCursorInfo->setText(a->text());
        if (QAction *a = CheckByData(MenuOf(ui->bnVCursorInfo), w & 0xF0))
            ui->bnVCursorInfo->setText(a->text());
        const bool track = w & 0x1000;
        ui->bnCursorTrack->setText(track ? tr("ON") : tr("OFF"));
        CheckByData(MenuOf(ui->bnCursorTrack), track ? 0x1000 : 0);
        if (QAction *a = CheckByData(MenuOf(ui->bnCursorTargetCh), target))
            ui->bnCursorTargetCh->setText(a->text());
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
template <typename Change> void CursorChange(MainWindow *w, QAction *action, Change change)
{
    int64_t d = 0;
    if (!ActionData(action, &d))
        return;
    CtrlPanelParam p = w->ctrlParam();
    change(p, int(d));
    w->setCtrlParam(p);
    w->ApplyChangeFlags(int(ChangeFlag::kCursor), 2);
    w->update();
}

} // namespace

void MainWindow::on_CursorIdxMenuTriggered(QAction *action)
{
    CursorChange(this, action, [](CtrlPanelParam &p, int d) { p.cCursorGroup = int8_t(std::clamp(d, 0, 3)); });
}

void MainWindow::on_CursorMenuTriggered(QAction *action)
{
    CursorChange(this, action, [](CtrlPanelParam &p, int d) {
        int16_t &w = p.wCursorFlags[std::clamp(int(p.cCursorGroup), 0, 3)];
        w = int16_t((uint16_t(w) & 0xFFF0) | uint16_t(d));
    });
}

void MainWindow::on_HCsrInfoMenuTriggered(QAction *action)
{
    CursorChange(this, action, [](CtrlPanelParam &p, int d) {
        for (int16_t &w : p.wCursorFlags)
            w = int16_t((uint16_t(w) & 0x00FF) | uint16_t(d));
    });
}

void MainWindow::on_VCsrInfoMenuTriggered(QAction *action)
{
    CursorChange(this, action, [](CtrlPanelParam &p, int d) {
        for (int16_t &w : p.wCursorFlags)
            w = int16_t((uint16_t(w) & 0x0F0F) | uint16_t(d));
    });
}

void MainWindow::on_CsrTrackMenuTriggered(QAction *action)
{
    CursorChange(this, action, [](CtrlPanelParam &p, int d) {
        int16_t &w = p.wCursorFlags[std::clamp(int(p.cCursorGroup), 0, 3)];
        w = int16_t((d & 0x1000) ? (uint16_t(w) | 0x1000) : (uint16_t(w) & ~0x1000));
    });
}

void MainWindow::on_CsrTargetMenuTriggered(QAction *action)
{
    CursorChange(this, action, [](CtrlPanelParam &p, int d) {
        p.cCursorSource[std::clamp(int(p.cCursorGroup), 0, 3)] = int8_t(d);
    });
}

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

// ---- Math dialog, screen layouts and the pop-ups' records.

void MainWindow::RefreshMathSettings(int iUpdateType)
{
    NotePanel("RefreshMathSettings", iUpdateType, 0);
    if (analysis)
        analysis->UpdateMathUICtrlParam(ctrlParam());
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
    setFlags(kRedraw, 0);
}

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
