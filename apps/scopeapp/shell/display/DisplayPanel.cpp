// The Display tab of the ribbon: interpolation, draw type, persistence with the High Update Rate
// mode, and the zoom view.

#include "apps/scopeapp/shell/display/DisplayPanel.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/session/PanelMenus.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace panelmenus;

namespace {

// Shows and changes the display settings held in the session's control parameters.
// RefreshDisplayPanel, registered as the display group's builder, refills the menus on bit 4 of
// the update type and writes the current state on bit 2. Each menu slot copies the parameters,
// changes the copy, stores it and then calls Apply, which depends on that order. Persistence and
// zoom go through setters that return the change mask, while interpolation and draw type flip a
// bit in the channel words. Switching the High Update Rate mode can alter other settings, so that
// slot compares the parameters before and after and reports the differences.
QString PersistText(int64_t ms)
{
    if (ms == 0)
        return QCoreApplication::translate("MainWindow", "OFF");
    if (ms == -1)
        return QCoreApplication::translate("MainWindow", "Infinite");
    // The factor 1e9 turns milliseconds into picoseconds, so 100 is passed on as 1e11. The two
    // special values, 0 and -1, must be caught before this point.
    return dso::FormatTimeValue(double(ms) * 1e9, 0, true);
}

QString ZoomMenuText(int view)
{
    if (view == 1)
        return QCoreApplication::translate("MainWindow", "ON") + QStringLiteral(" (") + QCoreApplication::translate("MainWindow", "Top") + QStringLiteral(")");
    if (view == 2)
        return QCoreApplication::translate("MainWindow", "ON") + QStringLiteral("( ") + QCoreApplication::translate("MainWindow", "Bottom") + QStringLiteral(")");
    // Any view other than 1 or 2 reads as OFF.
    return QCoreApplication::translate("MainWindow", "OFF");
}

QString ZoomButtonText(int view)
{
    if (view == 1)
        return QCoreApplication::translate("MainWindow", "ON") + QStringLiteral(" (") + QCoreApplication::translate("MainWindow", "Top") + QStringLiteral(")");
    if (view == 2)
        return QCoreApplication::translate("MainWindow", "ON") + QStringLiteral(" (") + QCoreApplication::translate("MainWindow", "Bottom") + QStringLiteral(")");
    return QCoreApplication::translate("MainWindow", "OFF");
}

} // namespace

DisplayPanel::DisplayPanel(ScopeSession &session) : m_session(session), ui(session.form())
{
    // The builder keeps this, so the panel must outlive the session's calls to it.
    m_session.setBuilder(ScopeSession::kDisplayGroup, [this](int t) { RefreshDisplayPanel(t); });
}

void DisplayPanel::RefreshDisplayPanel(int iUpdateType)
{
    m_session.notePanel("RefreshDisplayPanel", iUpdateType, 0);
    const CtrlPanelParam p = m_session.ctrlParam();
    if (iUpdateType & 4) {
        if (QMenu *m = MenuOf(ui->bnInterpolation)) {
            m->clear();
            AddAction(m, QCoreApplication::translate("MainWindow", "Linear"), 0, false);
            AddAction(m, QStringLiteral("Sin(x)/x"), 1, false);
        }
        if (QMenu *m = MenuOf(ui->bnDrawType)) {
            m->clear();
            AddAction(m, QCoreApplication::translate("MainWindow", "Line"), 0, false);
            AddAction(m, QCoreApplication::translate("MainWindow", "Dot"), 1, false);
        }
        if (QMenu *m = MenuOf(ui->bnPersistence)) {
            m->clear();
            // The data -2 marks a toggle rather than a persistence time. The slot and the state
            // step both recognise the entry by that number, so it must stay distinct from the
            // levels below, where -1 already means infinite.
            AddAction(m, QCoreApplication::translate("MainWindow", "High Update Rate Mode") + QStringLiteral(" (HUR)"), -2, true);
            m->addSeparator();
            // The levels are 0 for off, 100 to 900 ms in steps of 100, 1000 to 10000 ms in steps
            // of 1000, and -1 for infinite: 21 entries in all.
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
        // Reading the first channel's word is enough, because SetChannelWordBit writes these two
        // bits to every channel alike.
        const bool sinx = p.i64ChannelWord[0] & 0x1000;
        const bool dot = p.i64ChannelWord[0] & 0x2000;
        ui->bnInterpolation->setText(sinx ? QStringLiteral("Sin(x)/x") : QCoreApplication::translate("MainWindow", "Linear"));
        ui->bnDrawType->setText(dot ? QCoreApplication::translate("MainWindow", "Dot") : QCoreApplication::translate("MainWindow", "Line"));
        const bool hur = p.uModeFlags & ModeFlag::kPersistence;
        // The level and the mode are separate settings, so the button shows both: the level's
        // text, with the suffix while the mode is on.
        ui->bnPersistence->setText(PersistText(p.iPersistLevel) + (hur ? QStringLiteral(" (HUR)") : QString()));
        // Only the toggle's check mark follows the mode; the time entries are left as they are,
        // the current level being shown on the button.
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
    // Switched-off channels are written as well, so a channel turned on later has the same drawing
    // style as the rest.
    for (int64_t &word : p.i64ChannelWord)
        word = on ? (word | bit) : (word & ~bit);
}

} // namespace

void DisplayPanel::on_DisplayIntpMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!ActionData(action, &d))
        return;
    CtrlPanelParam p = m_session.ctrlParam();
    // Entry 1, Sin(x)/x, sets the bit and entry 0, Linear, clears it.
    SetChannelWordBit(p, 0x1000, d == 1);
    m_session.setCtrlParam(p);
    m_session.Apply(ChangeFlag::kDisplay, 2);
    m_session.window()->update();
}

void DisplayPanel::on_DisplayDrawTypeMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!ActionData(action, &d))
        return;
    CtrlPanelParam p = m_session.ctrlParam();
    // Works like the interpolation slot with the neighbouring bit: Dot sets it, Line clears it.
    SetChannelWordBit(p, 0x2000, d == 1);
    m_session.setCtrlParam(p);
    m_session.Apply(ChangeFlag::kDisplay, 2);
    m_session.window()->update();
}

void DisplayPanel::on_DisplayPersistMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!ActionData(action, &d))
        return;
    CtrlPanelParam p = m_session.ctrlParam();
    // The snapshot must be taken before SetPersistence edits p, or the report would have nothing
    // to compare.
    const CtrlPanelParam before = p;
    const bool hurNow = p.uModeFlags & ModeFlag::kPersistence;
    int level = p.iPersistLevel;
    bool wanted = hurNow;
    bool report = false;
    if (d == -2) {
        // Qt flips a checkable action before it signals the trigger, so isChecked already gives
        // the state the user wants.
        wanted = action->isChecked();
        // Turning the mode on needs a level of at least 100 ms or infinite: 0 is raised to 100,
        // while 500 and -1 stay.
        if (wanted && level < 100 && level != -1)
            level = 100;
        // Only a real flip of the toggle is reported. Choosing a time, even OFF, which also ends
        // the mode, stays silent.
        report = wanted != hurNow;
    } else {
        level = int(d);
        // Level 0 switches the mode off; any other level leaves it as it was.
        wanted = d != 0 ? hurNow : false;
    }
    // Because the setter may touch more than the display group, the mask it returns goes to Apply
    // in place of a fixed kDisplay.
    const uint32_t mask = p.SetPersistence(level, wanted);
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    m_session.window()->update();
    if (!report)
        return;
    const QString changes = DescribeHURChanges(before, p);
    // A switch that changed none of the listed settings shows no message box.
    if (changes.isEmpty())
        return;
    const QString head = wanted ? QCoreApplication::translate("MainWindow", "The following settings are changed by enabling the High Update Rate mode:")
                                : QCoreApplication::translate("MainWindow", "The following settings are restored to previous settings:");
    ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Settings changed"), head + QStringLiteral("\r\n") + changes, 2, QCoreApplication::translate("MainWindow", "OK"), QString(), m_session.window());
}

void DisplayPanel::on_DisplaypZoomViewMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!ActionData(action, &d))
        return;
    CtrlPanelParam p = m_session.ctrlParam();
    // The view number is the menu data, 0 to 2, and here too the setter decides which mask Apply
    // receives.
    const uint32_t mask = p.SetZoomView(int(d));
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    m_session.window()->update();
}

// Compares six settings and adds a line only for those that differ, so equal blocks give an empty
// string, which the caller takes as nothing to report. Persistence level and mode are not listed,
// being what the user just chose.
QString DisplayPanel::DescribeHURChanges(const CtrlPanelParam &before, const CtrlPanelParam &after)
{
    QString out;
    auto line = [&out](const QString &label, const QString &a, const QString &b) {
        out += QStringLiteral("\t") + label + QStringLiteral(": ") + a + QStringLiteral(" -> ") + b + QStringLiteral("\r\n");
    };
    if (before.i64SampleRate != after.i64SampleRate)
        line(QCoreApplication::translate("MainWindow", "Sample Rate"), dso::FormatFreqValue(double(before.i64SampleRate), 0, 1),
             dso::FormatFreqValue(double(after.i64SampleRate), 0, 1));
    if (before.i64HorzPos != after.i64HorzPos)
        line(QCoreApplication::translate("MainWindow", "Horizontal Position"), dso::FormatTimeValue(double(before.i64HorzPos), 3, false),
             dso::FormatTimeValue(double(after.i64HorzPos), 3, false));
    if (before.i64RecordLength != after.i64RecordLength)
        line(QCoreApplication::translate("MainWindow", "Record Length"), dso::FormatRecordLength(double(before.i64RecordLength), 0, 4, -1),
             dso::FormatRecordLength(double(after.i64RecordLength), 0, 4, -1));
    if (before.iTrigType != after.iTrigType)
        line(QCoreApplication::translate("MainWindow", "Trigger Type"), dso::TriggerTypeName(before.iTrigType), dso::TriggerTypeName(after.iTrigType));
    // Going from 8 to 12 gives a tab, "ADC Bits: 8 bits -> 12 bits" and a line break.
    if (before.iAdcBits != after.iAdcBits)
        out += QStringLiteral("\t") + QCoreApplication::translate("MainWindow", "ADC Bits") + QStringLiteral(": ") + QString::number(before.iAdcBits) +
               QStringLiteral(" bits -> ") + QString::number(after.iAdcBits) + QStringLiteral(" bits\r\n");
    if (before.bDigitalOn != after.bDigitalOn)
        line(QCoreApplication::translate("MainWindow", "Digital Channel"), before.bDigitalOn ? QCoreApplication::translate("MainWindow", "Enabled") : QCoreApplication::translate("MainWindow", "Disabled"),
             after.bDigitalOn ? QCoreApplication::translate("MainWindow", "Enabled") : QCoreApplication::translate("MainWindow", "Disabled"));
    return out;
}

