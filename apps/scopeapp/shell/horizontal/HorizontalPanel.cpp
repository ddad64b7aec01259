// The horizontal group of the side panel (sample rate, record length, time/div, position and the
// information line) and the acquisition tab of the ribbon (acquire mode, ADC resolution, roll):
// their menus, custom entries, wheels, and the time/div quick menu of a waveform window's
// information area. Built on the session: each change goes through its dispatch.

#include "apps/scopeapp/shell/horizontal/HorizontalPanel.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

#include <utility>

namespace {

// Menu data are integers (64-bit for times); anything else is no choice.
bool MenuData(QAction *action, int64_t *value)
{
    // A null action is refused like one without data, so callers can pass on whatever a menu hands
    // them.
    if (!action)
        return false;
    bool ok = false;
    // An action that was given no data holds an invalid variant, whose conversion leaves ok false.
    // The "Average" and "High Resolution" submenu entries are of that kind. *value is written only
    // on success.
    const qlonglong v = action->data().toLongLong(&ok);
    if (!ok)
        return false;
    *value = v;
    return true;
}

// The dots are added after the lookup, so the translation key stays plain "Customize".
QString CustomizeText() { return QCoreApplication::translate("MainWindow", "Customize") + QStringLiteral("..."); }

// These texts also preset the custom-entry dialogs, and what comes back is parsed and looked up
// exactly in a value list. Rounding that changes the parsed value would make an untouched entry
// invalid.
QString RateText(int64_t rate) { return dso::FormatSampleRate(double(rate), 0, 4, -1, 1.0); }
QString LengthText(int64_t length) { return dso::FormatRecordLength(double(length), 0, 4, -1); }
QString TimeText(int64_t ps, bool trim = false) { return dso::FormatTimeValue(double(ps), 3, trim); }

// A record length typed by the user: a number with an optional SI prefix, read as samples when
// it ends in "S" or no unit, as bytes when it ends in "B" (one sample each) and as bits when it
// ends in "b" (eight bits a sample).
int64_t ParseRecordLength(const QString &typed)
{
    // Compiled once and kept. The anchors refuse trailing text, and there is no place for a sign,
    // so a negative length does not match; "12." is accepted, ".5" is not. The prefix may be in
    // either case, but the unit is case-sensitive because "B" and "b" differ.
    static const QRegularExpression form(
        QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]*)?)\\s*([kKmMgG]?)\\s*(S|Sa|pts|points|B|b)?\\s*$"));
    const QRegularExpressionMatch m = form.match(typed);
    // Unreadable text becomes 0, which the caller refuses like any other length its list does not
    // hold.
    if (!m.hasMatch())
        return 0;
    double value = m.captured(1).toDouble();
    // Upper-casing makes "10m" mean ten million, the same as "10M"; there is no milli here.
    const QString prefix = m.captured(2).toUpper();
    if (prefix == QLatin1String("K"))
        value *= 1e3;
    else if (prefix == QLatin1String("M"))
        value *= 1e6;
    else if (prefix == QLatin1String("G"))
        value *= 1e9;
    // "80Mb" gives 80,000,000 / 8 = 10,000,000 samples, while "80MB" stays at 80,000,000.
    if (m.captured(3) == QLatin1String("b"))
        value /= 8.0;
    // Adding a half before the cast rounds to the nearest sample, which works because the pattern
    // admits no negative number: "12b" is 1.5 and becomes 2.
    return int64_t(value + 0.5);
}

} // namespace

// The form pointer is fetched once here, so the session must already have its form when the panel
// is built.
HorizontalPanel::HorizontalPanel(ScopeSession &session, SettingsShown settingsShown, ResolutionShown resolutionShown)
    : m_session(session), ui(session.form()), m_settingsShown(std::move(settingsShown)),
      m_resolutionShown(std::move(resolutionShown))
{
    // Each builder captures the bare this pointer and nothing here unregisters it, so the panel
    // must live as long as the session may still run its builders.
    m_session.setBuilder(ScopeSession::kTimeDivGroup, [this](int t) { RefreshTimeDivPanel(t); });
    m_session.setBuilder(ScopeSession::kHorzPosGroup, [this](int t) { RefreshHorzPosPanel(t); });
    m_session.setBuilder(ScopeSession::kSampleRateGroup, [this](int t) { RefreshSampleRatePanel(t); });
    m_session.setBuilder(ScopeSession::kHorzInfoGroup, [this](int t) { RefreshHorzInfo(t); });
    m_session.setBuilder(ScopeSession::kRecordLengthGroup, [this](int t) { RefreshRecordLengthPanel(t); });
    m_session.setBuilder(ScopeSession::kAcquireGroup, [this](int t) { RefreshAcquirePanel(t); });
}

// ---- Builders.

void HorizontalPanel::RefreshTimeDivPanel(int iUpdateType)
{
    m_session.notePanel("RefreshTimeDivPanel", iUpdateType, 0);
    // The old value is kept and put back at the end instead of clearing the flag. It starts out
    // true and stays so until the owner clears it, and a rebuild during start-up must not open the
    // wheels early.
    const bool wasUpdating = m_panelUpdating;
    m_panelUpdating = true;
    // A changeable copy, because the settings callback below takes a pointer. What the callback
    // alters shows in the button text set afterwards, but is not stored in the session here.
    CtrlPanelParam p = m_session.ctrlParam();
    QMenu *menu = ui->bnTimeDiv->menu();
    if ((iUpdateType & 1) && menu) {
        menu->clear();
        for (int i = 0; i < p.listTimeDiv.size(); ++i) {
            // The data is the index in listTimeDiv, not the time. on_TimeDivMenuTriggered looks it
            // up in the list of that moment, so a changed list needs a refresh with bit 1.
            menu->addAction(TimeText(p.listTimeDiv.at(i)))->setData(qlonglong(i));
            // With 40 values the menu holds indexes 0 to 24, a separator and the custom entry
            // marked -1. A list of fewer than 25 is shown whole and gets no custom entry.
            if (menu->actions().size() >= 25) {
                menu->addSeparator();
                menu->addAction(CustomizeText())->setData(qlonglong(-1));
                break;
            }
        }
    }
    // Runs for each update type, and before the texts are written.
    if (m_settingsShown)
        m_settingsShown(&p);
    if (iUpdateType & 2) {
        ui->bnTimeDiv->setText(TimeText(p.i64TimeDiv));
        // The position menu's entries are divisions: a new time/div renames them.
        RefreshHorzPosPanel(2);
        // There may be no active window. Where there is one, its layout is recomputed before the
        // repaint is requested.
        if (WfmSubWnd *sub = m_session.activeWindow()) {
            sub->relayout();
            sub->update();
        }
        m_session.window()->update();
    }
    m_panelUpdating = wasUpdating;
}

void HorizontalPanel::RefreshSampleRatePanel(int iUpdateType)
{
    m_session.notePanel("RefreshSampleRatePanel", iUpdateType, 0);
    const CtrlPanelParam p = m_session.ctrlParam();
    if (QMenu *menu = ui->bnSampleRate->menu()) {
        menu->clear();
        // Walks from the end so that the highest rates come first; the list is taken as ascending,
        // as the prompt's first and last values are too. The data remains the index in the
        // unreversed list. With 30 rates the menu shows indexes 29 down to 10, and the ten lowest
        // are left to the custom entry.
        for (int i = p.listSampleRate.size() - 1; i >= 0; --i) {
            menu->addAction(RateText(p.listSampleRate.at(i)))->setData(qlonglong(i));
            if (menu->actions().size() >= 20) {
                menu->addSeparator();
                menu->addAction(CustomizeText())->setData(qlonglong(-1));
                break;
            }
        }
    }
    if (iUpdateType & 2)
        ui->bnSampleRate->setText(RateText(p.i64SampleRate));
}

void HorizontalPanel::RefreshRecordLengthPanel(int iUpdateType)
{
    m_session.notePanel("RefreshRecordLengthPanel", iUpdateType, 0);
    const CtrlPanelParam p = m_session.ctrlParam();
    if (QMenu *menu = ui->bnRecordLength->menu()) {
        menu->clear();
        // The list is computed from the current record, and on_RecLenMenuTriggered computes it
        // again to resolve the index. Both must see the same settings for an entry to mean the
        // length it shows, so the menu is refilled whatever the update type.
        const QList<int64_t> lengths = p.GetRecordLengthList();
        for (int i = 0; i < lengths.size(); ++i)
            menu->addAction(LengthText(lengths.at(i)))->setData(qlonglong(i));
    }
    if (iUpdateType & 2) {
        ui->bnRecordLength->setText(LengthText(p.i64RecordLength));
        // Set in both directions, so the next text refresh after persistence ends enables the
        // button again.
        ui->bnRecordLength->setEnabled(!(p.uModeFlags & ModeFlag::kPersistence));
    }
}

void HorizontalPanel::RefreshHorzPosPanel(int iUpdateType)
{
    m_session.notePanel("RefreshHorzPosPanel", iUpdateType, 0);
    const CtrlPanelParam p = m_session.ctrlParam();
    if (QMenu *menu = ui->bnTimeOfs->menu()) {
        menu->clear();
        for (int i = -5; i <= 5; ++i) {
            // Entries are absolute positions in picoseconds. At 1 us/div, which is 1,000,000 ps,
            // the entry for -5 carries -5,000,000.
            const int64_t at = p.i64TimeDiv * i;
            QString text;
            if (i == 0)
                text = QCoreApplication::translate("MainWindow", "To Center");
            else if (i < 0)
                text = QString::number(i) + QStringLiteral(" ") + QCoreApplication::translate("MainWindow", "Div") +
                       QStringLiteral(" (%1)").arg(TimeText(at));
            else
                text = QStringLiteral("+") + QString::number(i) + QStringLiteral(" ") +
                       QCoreApplication::translate("MainWindow", "Div") + QStringLiteral(" (+%1)").arg(TimeText(at));
            menu->addAction(text)->setData(qlonglong(at));
        }
        menu->addSeparator();
        // The other data in this menu are positions, not indexes, yet -1 marks the custom entry
        // here too. No position equals it as long as time/div is above 1 ps.
        menu->addAction(CustomizeText())->setData(qlonglong(-1));
        // Makes Qt scroll a menu that is too tall for the screen instead of breaking it into
        // columns.
        menu->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    }
    // The plus sign is added by hand, for zero as well; a negative position brings its sign from
    // the formatter.
    if (iUpdateType & 2)
        ui->bnTimeOfs->setText((p.i64HorzPos >= 0 ? QStringLiteral("+") : QString()) + TimeText(p.i64HorzPos, true));
}

void HorizontalPanel::RefreshHorzInfo(int iUpdateType)
{
    m_session.notePanel("RefreshHorzInfo", iUpdateType, 0);
    const CtrlPanelParam p = m_session.ctrlParam();
    // The last rate is taken as the maximum, which relies on the ascending order of the list. An
    // empty list shows 0 instead of calling last() on nothing.
    const int64_t top = p.listSampleRate.isEmpty() ? 0 : p.listSampleRate.last();
    ui->lbHorzInfo->setText(QCoreApplication::translate("MainWindow", "(%1 bits @ %2 Ch, Max %3)")
                                .arg(p.iAdcBits)
                                .arg(p.MaxChannelsPerGroup())
                                .arg(RateText(top)));
}

void HorizontalPanel::RefreshAcquirePanel(int iUpdateType)
{
    m_session.notePanel("RefreshAcquirePanel", iUpdateType, 0);
    CtrlPanelParam p = m_session.ctrlParam();
    if (iUpdateType & 4) {
        if (QMenu *menu = ui->bnAcquireMode->menu()) {
            menu->clear();
            // The data packs the mode into bits 8 to 15 and its parameter into the low byte.
            // Average over 16 is 512 + 16 = 528, and three extra bits are 1280 + 3 = 1283.
            // on_AcquireMenuTriggered takes them apart with the masks 0xff00 and 0xff, so a
            // parameter must stay below 256.
            menu->addAction(QCoreApplication::translate("MainWindow", "Sample"))->setData(256);
            QMenu *average = menu->addMenu(QCoreApplication::translate("MainWindow", "Average"));
            for (int n : {2, 4, 8, 16, 32, 64})
                average->addAction(QString::number(n))->setData(512 + n);
            menu->addAction(QCoreApplication::translate("MainWindow", "Peak Detect"))->setData(1024);
            QMenu *hiRes = menu->addMenu(QCoreApplication::translate("MainWindow", "High Resolution"));
            for (int n = 1; n <= 4; ++n)
                hiRes
                    ->addAction(QStringLiteral("%1 ").arg(n) +
                                (n == 1 ? QCoreApplication::translate("MainWindow", "bit")
                                        : QCoreApplication::translate("MainWindow", "bits")))
                    ->setData(1280 + n);
        }
    }
    if (iUpdateType & 1) {
        if (QMenu *menu = ui->bnADCBit->menu()) {
            menu->clear();
            // Several entries of listResolution can have the same bit count. Only the first of
            // each is offered, in list order, since the handler works with the bit count alone.
            QList<int> seen;
            for (const ResolutionInfo &r : p.listResolution) {
                if (seen.contains(r.iAdcBits))
                    continue;
                seen << r.iAdcBits;
                menu->addAction(QStringLiteral("%1 ").arg(r.iAdcBits) +
                                QCoreApplication::translate("MainWindow", "bits"))
                    ->setData(r.iAdcBits);
            }
        }
    }
    if (iUpdateType & 2) {
        // Either flag, roll or stream, shows as ON.
        ui->bnRollMode->setText((p.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream))
                                    ? QCoreApplication::translate("MainWindow", "ON")
                                    : QCoreApplication::translate("MainWindow", "OFF"));
        QString mode;
        // The mask drops the low byte, so a mode that carries a parameter still finds its case.
        // Envelope has a text although the menu above does not offer it; an unknown mode leaves
        // the button blank.
        switch (p.iAcqMode & 0xff00) {
        case 256: mode = QCoreApplication::translate("MainWindow", "Sample"); break;
        case 512:
            mode = QCoreApplication::translate("MainWindow", "Average") + QStringLiteral(" (%1) ").arg(p.iAvgCount);
            break;
        case 768: mode = QCoreApplication::translate("MainWindow", "Envelope"); break;
        case 1024: mode = QCoreApplication::translate("MainWindow", "Peak Detect"); break;
        case 1280:
            mode = QCoreApplication::translate("MainWindow", "HiRes") + QStringLiteral(" (%1) ").arg(p.iHiResBits);
            break;
        default: break;
        }
        ui->bnAcquireMode->setText(mode);
        ui->bnADCBit->setText(QStringLiteral("%1 ").arg(p.iAdcBits) +
                              QCoreApplication::translate("MainWindow", "bits"));
        // The instrument's time resolution of trigger widths follows the ADC mode.
        const int g = p.iAdcBits == 8 ? 1 : p.iAdcBits == 12 ? 2 : (p.iAdcBits >= 14 && p.iAdcBits <= 16) ? 10 : 1;
        // The callback gets 1 for 8 bits, 2 for 12, 10 for 14 to 16 and 1 for other counts. It is
        // told on each refresh with bit 2, whether or not the resolution changed.
        if (m_resolutionShown)
            m_resolutionShown(g, p);
    }
}

// ---- Acquisition tab.

void HorizontalPanel::on_AcquireMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!MenuData(action, &d))
        return;
    m_session.noteOperation("on_AcquireMenuTriggered", int(d), 0);
    CtrlPanelParam p = m_session.ctrlParam();
    const int mode = int(d) & 0xff00;
    // Each setter returns a mask of its own. They are combined so that the mode and its parameter
    // reach the session in one Apply: data 528 gives mode 512 and count 16.
    uint32_t mask = p.SetAcquireMode(mode);
    if (mode == 512)
        mask |= p.SetAverageCount(int(d) & 0xff);
    else if (mode == 1280)
        mask |= p.SetHiResBits(int(d) & 0xff);
    // Apply receives the mask but not the record, so the changed copy has to be in the session
    // before it is called. The other handlers keep the same order.
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    m_session.window()->update();
}

void HorizontalPanel::on_ADCBitMenuTriggered(QAction *action)
{
    int64_t bits = 0;
    if (!MenuData(action, &bits))
        return;
    m_session.noteOperation("on_ADCBitMenuTriggered", int(bits), 0);
    CtrlPanelParam p = m_session.ctrlParam();
    // The refusal holds for remote commands as well; only the message box is left out for them. p
    // is a local copy, so returning here leaves the session as it was.
    if (bits > 12 && p.bDigitalOn) {
        if (!m_session.remoteCommandRunning())
            ShowJxMessageBox(
                QCoreApplication::translate("MainWindow", "ADC Resolution"),
                QCoreApplication::translate(
                    "MainWindow", "ADC resolution is limited to 8 and 12 bits when digital channels are enabled") +
                    QStringLiteral("!"),
                1, QCoreApplication::translate("MainWindow", "OK"), QString(), m_session.window());
        return;
    }
    // Persistence allows 8 bits only, so a choice of 12 passes the digital-channel test above but
    // ends here.
    if (bits > 8 && (p.uModeFlags & ModeFlag::kPersistence)) {
        ShowJxMessageBox(
            QCoreApplication::translate("MainWindow", "ADC Resolution"),
            QCoreApplication::translate("MainWindow", "ADC resolution is limited to 8 bits in High Update Rate mode") +
                QStringLiteral("!"),
            1, QCoreApplication::translate("MainWindow", "OK"), QString(), m_session.window());
        return;
    }
    const uint32_t mask = p.SetResolution(int(bits));
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    m_session.window()->update();
}

// ---- Custom entries.

bool HorizontalPanel::askHorizontalValue(const QString &title, const QString &prompt, const QString &current,
                                         QString *typed)
{
    // Text mode, so that a unit or prefix can be typed. The text is handed back unchecked, and
    // parsing and range checks are up to the caller. *typed keeps its old value when the dialog is
    // cancelled.
    QInputDialog dialog(m_session.window());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(current);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return false;
    *typed = dialog.textValue();
    return true;
}

void HorizontalPanel::warnInvalidHorizontal(const QString &text)
{
    // During a remote command the warning is dropped silently. The callers return without a change
    // in either case.
    if (!m_session.remoteCommandRunning())
        ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Warning"), text + QStringLiteral("!!"), 2,
                         QCoreApplication::translate("MainWindow", "OK"), QString(), m_session.window());
}

// ---- Horizontal group.

void HorizontalPanel::on_SampleRateMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!MenuData(action, &d))
        return;
    m_session.noteOperation("on_SampleRateMenuTriggered", int(d), 0);
    CtrlPanelParam p = m_session.ctrlParam();
    // The prompt below calls first() and last(), which need a list that is not empty.
    if (p.listSampleRate.isEmpty())
        return;
    int64_t rate = 0;
    if (d == -1) {
        QString typed;
        const QString prompt =
            QCoreApplication::translate("MainWindow", "Please input sample rate (range from %1 to %2)")
                .arg(RateText(p.listSampleRate.first()), RateText(p.listSampleRate.last()));
        if (!askHorizontalValue(QCoreApplication::translate("MainWindow", "Sample Rate Settings"), prompt,
                                RateText(p.i64SampleRate), &typed))
            return;
        // The parsed value is a double; adding a half before the cast rounds it to a whole rate,
        // so a tiny parsing error does not defeat the exact lookup that follows. A rate between
        // two list entries is refused, not moved to the nearest one.
        rate = int64_t(dso::ParseSIValue(typed, 4) + 0.5);
        if (!p.listSampleRate.contains(rate)) {
            warnInvalidHorizontal(QCoreApplication::translate("MainWindow", "Input sample rate is invalid"));
            return;
        }
    } else if (d >= 0 && d < p.listSampleRate.size()) {
        // The range test before this covers a menu filled from a longer list than the present one.
        rate = p.listSampleRate.at(int(d));
    } else {
        return;
    }
    const uint32_t mask = p.SetSampleRate(rate);
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    m_session.window()->update();
}

void HorizontalPanel::on_SampleRateMouseWheel(int iDelta)
{
    m_session.noteOperation("on_SampleRateMouseWheel", iDelta, 0);
    CtrlPanelParam p = m_session.ctrlParam();
    // Only the direction counts: a delta of 120 and one of 360 both move one step.
    const int notches = iDelta > 0 ? 1 : iDelta < 0 ? -1 : 0;
    if (!notches)
        return;
    // The sign is turned round, so a positive wheel delta steps by -1.
    const uint32_t mask = p.StepSampleRate(-notches);
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    m_session.window()->update();
}

void HorizontalPanel::on_RecLenMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!MenuData(action, &d))
        return;
    m_session.noteOperation("on_RecLenMenuTriggered", int(d), 0);
    CtrlPanelParam p = m_session.ctrlParam();
    const QList<int64_t> lengths = p.GetRecordLengthList();
    // As with the rates, the prompt needs a first and a last length.
    if (lengths.isEmpty())
        return;
    int64_t length = 0;
    if (d == -1) {
        QString typed;
        const QString prompt =
            QCoreApplication::translate("MainWindow", "Please input record length (range from %1 to %2)")
                .arg(LengthText(lengths.first()), LengthText(lengths.last()));
        if (!askHorizontalValue(QCoreApplication::translate("MainWindow", "Record Length Settings"), prompt,
                                LengthText(p.i64RecordLength), &typed))
            return;
        // "10M" and "10Mpts" both give 10,000,000. The length is then accepted only if the list
        // holds exactly that number.
        length = ParseRecordLength(typed);
        if (!lengths.contains(length)) {
            warnInvalidHorizontal(QCoreApplication::translate("MainWindow", "Input record length is invalid"));
            return;
        }
    } else if (d >= 0 && d < lengths.size()) {
        length = lengths.at(int(d));
    } else {
        return;
    }
    const uint32_t mask = p.SetRecordLength(length);
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    m_session.window()->update();
}

void HorizontalPanel::on_TimeDivMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!MenuData(action, &d))
        return;
    m_session.noteOperation("on_TimeDivMenuTriggered", int(d), 0);
    CtrlPanelParam p = m_session.ctrlParam();
    if (p.listTimeDiv.isEmpty())
        return;
    // The setter works by index, so a typed time is first turned into its place in the list.
    int index = -1;
    if (d == -1) {
        QString typed;
        const QString prompt = QCoreApplication::translate("MainWindow", "Please input time div (Range from %1 to %2)")
                                   .arg(TimeText(p.listTimeDiv.first()), TimeText(p.listTimeDiv.last()));
        if (!askHorizontalValue(QCoreApplication::translate("MainWindow", "Time Division Settings"), prompt,
                                TimeText(p.i64TimeDiv), &typed))
            return;
        // Rounded to whole picoseconds before the search, so 999999.9999 finds the entry 1000000.
        // indexOf gives -1 for a time that is not in the list.
        index = p.listTimeDiv.indexOf(int64_t(dso::ParsePicoValue(typed) + 0.5));
        if (index < 0) {
            warnInvalidHorizontal(QCoreApplication::translate("MainWindow", "Input time division is invalid"));
            return;
        }
    } else if (d >= 0 && d < p.listTimeDiv.size()) {
        index = int(d);
    } else {
        return;
    }
    const uint32_t mask = p.SetTimeDivByIndex(index);
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    m_session.window()->update();
}

void HorizontalPanel::on_TimeScaleMouseWheel(int iDelta)
{
    m_session.noteOperation("on_TimeScaleMouseWheel", iDelta, 0);
    // A wheel event during a rebuild or before start-up is done would change settings the panel is
    // just showing.
    if (m_panelUpdating)
        return;
    const int notches = iDelta > 0 ? 1 : iDelta < 0 ? -1 : 0;
    if (!notches)
        return;
    CtrlPanelParam p = m_session.ctrlParam();
    const uint32_t mask = p.StepTimeDiv(-notches);
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    m_session.requestRedraw();
    m_session.window()->update();
}

void HorizontalPanel::on_TimeOfsMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!MenuData(action, &d))
        return;
    m_session.noteOperation("on_TimeOfsMenuTriggered", 0, 0);
    CtrlPanelParam p = m_session.ctrlParam();
    // Unlike the index menus, the data is the position itself and goes to the setter unclamped.
    int64_t position = d;
    if (d == -1) {
        // -50,000,000,000,000 ps is -50 s. The upper limit moves with time/div and equals the
        // menu's highest entry: at 1 us/div it is +5 us.
        const int64_t lower = -50000000000000LL;
        const int64_t upper = 5 * p.i64TimeDiv;
        QString typed;
        const QString prompt =
            QCoreApplication::translate("MainWindow", "Please input horizontal position (range from %1 to %2)")
                .arg(TimeText(lower), TimeText(upper));
        if (!askHorizontalValue(QCoreApplication::translate("MainWindow", "Horizontal Position Settings"), prompt,
                                TimeText(p.i64HorzPos, true), &typed))
            return;
        const double value = dso::ParsePicoValue(typed);
        // The cast cuts towards zero, so the half is added away from zero: -1234.6 becomes -1235.1
        // and then -1235, where adding a half would give -1234. A position outside the range is
        // moved to the nearest limit, not refused as in the other custom entries.
        position = qBound(lower, int64_t(value < 0 ? value - 0.5 : value + 0.5), upper);
    }
    const uint32_t mask = p.SetHorzPos(position);
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    if (WfmSubWnd *sub = m_session.activeWindow())
        sub->update();
    m_session.window()->update();
}

void HorizontalPanel::on_TimeOfsMouseWheel(int iDelta)
{
    m_session.noteOperation("on_TimeOfsMouseWheel", iDelta, 0);
    if (m_panelUpdating || iDelta == 0)
        return;
    CtrlPanelParam p = m_session.ctrlParam();
    // One event moves a tenth of a division, whatever the size of the delta. At 1 us/div that is
    // 100,000 ps; a negative delta raises the position and a positive one lowers it.
    const int64_t step = p.i64TimeDiv / 10;
    const uint32_t mask = p.SetHorzPos(iDelta < 0 ? p.i64HorzPos + step : p.i64HorzPos - step);
    m_session.setCtrlParam(p);
    m_session.Apply(mask, 2);
    if (WfmSubWnd *sub = m_session.activeWindow())
        sub->update();
    m_session.requestRedraw();
    m_session.window()->update();
}

// ---- Quick menus of a waveform window.

void HorizontalPanel::on_WfmWndHorzInfoClicked(QRect rcHorzInfo)
{
    WfmSubWnd *sub = m_session.activeWindow();
    // The button's own menu is reused, so its entries carry the indexes that
    // on_TimeDivMenuTriggered expects. Without a window or a menu the click does nothing.
    QMenu *menu = ui->bnTimeDiv->menu();
    if (!sub || !menu)
        return;
    // The rectangle is in the window's coordinates while a popup menu needs global ones. The menu
    // opens 4 pixels below its lower left corner.
    const QPoint at = sub->mapToGlobal(QPoint(rcHorzInfo.left(), rcHorzInfo.bottom())) + QPoint(0, 4);
    // No action comes back when the menu is closed without a choice.
    if (QAction *chosen = modalDialogs().execMenu(*menu, at))
        on_TimeDivMenuTriggered(chosen);
}
