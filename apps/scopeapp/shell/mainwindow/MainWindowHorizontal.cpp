// The horizontal group of the side panel (sample rate, record length, time/div, position and the
// information line) and the acquisition tab of the ribbon (acquire mode, ADC resolution, roll):
// their menus, custom entries, wheels, and the quick menus of a waveform window's information
// areas.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Menu data are integers (64-bit for times); anything else is no choice.
bool MenuData(QAction *action, int64_t *value)
{
    // A null action is what a dismissed menu gives, and counts as no choice.
    if (!action)
        return false;
    bool ok = false;
    // An action without data, or with data that is not a number, fails here and leaves *value
    // untouched, so callers must look at the result before they use it.
    const qlonglong v = action->data().toLongLong(&ok);
    if (!ok)
        return false;
    *value = v;
    return true;
}

// A free function has no tr() of its own; going through MainWindow keeps the text in that class's
// translation context.
QString CustomizeText() { return MainWindow::tr("Customize") + QStringLiteral("..."); }

QString RateText(int64_t rate) { return dso::FormatSampleRate(double(rate), 0, 4, -1, 1.0); }
QString LengthText(int64_t length) { return dso::FormatRecordLength(double(length), 0, 4, -1); }
QString TimeText(int64_t ps, bool trim = false) { return dso::FormatTimeValue(double(ps), 3, trim); }

// A record length typed by the user: a number with an optional SI prefix, read as samples when
// it ends in "S" or no unit, as bytes when it ends in "B" (one sample each) and as bits when it
// ends in "b" (eight bits a sample).
int64_t ParseRecordLength(const QString &typed)
{
    // Compiled once and anchored at both ends, so trailing text makes the whole entry fail. A
    // sign, an exponent or a leading point such as ".5" does not match either.
    static const QRegularExpression form(
        QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]*)?)\\s*([kKmMgG]?)\\s*(S|Sa|pts|points|B|b)?\\s*$"));
    const QRegularExpressionMatch m = form.match(typed);
    // 0 stands for unreadable text. The caller looks the result up in the list of allowed lengths,
    // which turns it down there.
    if (!m.hasMatch())
        return 0;
    double value = m.captured(1).toDouble();
    // The prefix is folded to upper case, so "10m" is ten million, not ten thousandths. The unit
    // is not folded, because "B" and "b" mean different things.
    const QString prefix = m.captured(2).toUpper();
    if (prefix == QLatin1String("K"))
        value *= 1e3;
    else if (prefix == QLatin1String("M"))
        value *= 1e6;
    else if (prefix == QLatin1String("G"))
        value *= 1e9;
    // "80 Mb" gives 80,000,000 / 8 = 10,000,000 samples, while "80 MB" stays at 80,000,000.
    if (m.captured(3) == QLatin1String("b"))
        value /= 8.0;
    // Adding a half before the cast rounds to the nearest sample; the pattern admits no negative
    // number, so this holds for each value that gets here.
    return int64_t(value + 0.5);
}

} // namespace

// ---- Builders.

void MainWindow::RefreshTimeDivPanel(int iUpdateType)
{
    // Bit 1 of iUpdateType rebuilds the menu; bit 2 renews the button's text and what depends on
    // the time/div. The signal to the data generator goes out on each call, whatever the bits.
    NotePanel("RefreshTimeDivPanel", iUpdateType, 0);
    // The old value is kept and put back at the end, so a call made while an outer update is
    // running does not lower the guard too early. The time/div and position wheels do nothing
    // while it is up.
    const bool wasUpdating = panelUpdating;
    panelUpdating = true;
    CtrlPanelParam p = ctrlParam();
    QMenu *menu = ui->bnTimeDiv->menu();
    if ((iUpdateType & 1) && menu) {
        menu->clear();
        for (int i = 0; i < p.listTimeDiv.size(); ++i) {
            // The data is the index into listTimeDiv, not the time itself;
            // on_TimeDivMenuTriggered() looks it up again.
            menu->addAction(TimeText(p.listTimeDiv.at(i)))->setData(qlonglong(i));
            // The count is taken after the entry is added, so the 25th time is still shown. The
            // data -1 marks the custom entry, which cannot clash with an index.
            if (menu->actions().size() >= 25) {
                menu->addSeparator();
                menu->addAction(CustomizeText())->setData(qlonglong(-1));
                break;
            }
        }
    }
    // Receivers get the address of a local copy, so they must use it during the emit; a queued
    // connection would find it gone. What a receiver writes into it shows in the text below but is
    // not stored in the window by this method.
    emit sig_UpdateCtrlParamToDataGenSetting(&p);
    if (iUpdateType & 2) {
        ui->bnTimeDiv->setText(TimeText(p.i64TimeDiv));
        // The position menu's entries are divisions: a new time/div renames them.
        RefreshHorzPosPanel(2);
        if (WfmSubWnd *sub = activeSubWindow()) {
            sub->relayout();
            sub->update();
        }
        update();
    }
    panelUpdating = wasUpdating;
}

void MainWindow::RefreshSampleRatePanel(int iUpdateType)
{
    // The menu is rebuilt on each call; iUpdateType decides only, by bit 2, whether the button's
    // text is renewed.
    NotePanel("RefreshSampleRatePanel", iUpdateType, 0);
    const CtrlPanelParam p = ctrlParam();
    if (QMenu *menu = ui->bnSampleRate->menu()) {
        menu->clear();
        // Runs from the end of the list, so its last rate, which RefreshHorzInfo() shows as the
        // maximum, comes first in the menu. The data is still the index in list order: with 24
        // rates the menu shows indices 23 down to 4, and the other four can be reached only by
        // typing them.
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

void MainWindow::RefreshRecordLengthPanel(int iUpdateType)
{
    NotePanel("RefreshRecordLengthPanel", iUpdateType, 0);
    const CtrlPanelParam p = ctrlParam();
    if (QMenu *menu = ui->bnRecordLength->menu()) {
        menu->clear();
        const QList<int64_t> lengths = p.GetRecordLengthList();
        // The index refers to the list as GetRecordLengthList() returns it now. The handler asks
        // for the list again, so both must come from the same settings for an entry to mean the
        // length it shows.
        for (int i = 0; i < lengths.size(); ++i)
            menu->addAction(LengthText(lengths.at(i)))->setData(qlonglong(i));
    }
    if (iUpdateType & 2) {
        ui->bnRecordLength->setText(LengthText(p.i64RecordLength));
        // Persistence mode locks the button. The lock is renewed only with bit 2, so a change of
        // mode has to refresh this panel with that bit.
        ui->bnRecordLength->setEnabled(!(p.uModeFlags & ModeFlag::kPersistence));
    }
}

void MainWindow::RefreshHorzPosPanel(int iUpdateType)
{
    NotePanel("RefreshHorzPosPanel", iUpdateType, 0);
    const CtrlPanelParam p = ctrlParam();
    if (QMenu *menu = ui->bnTimeOfs->menu()) {
        menu->clear();
        // Eleven entries, from five divisions before the centre to five after. At a time/div of
        // 1,000,000 ps the entry for -2 carries -2,000,000.
        for (int i = -5; i <= 5; ++i) {
            const int64_t at = p.i64TimeDiv * i;
            QString text;
            if (i == 0)
                text = tr("To Center");
            else if (i < 0)
                text = QString::number(i) + QStringLiteral(" ") + tr("Div") + QStringLiteral(" (%1)").arg(TimeText(at));
            else
                text = QStringLiteral("+") + QString::number(i) + QStringLiteral(" ") + tr("Div") +
                       QStringLiteral(" (+%1)").arg(TimeText(at));
            // Unlike the rate, length and time/div menus, the data here is the position itself in
            // picoseconds. It is fixed when the menu is built, which is why a new time/div must
            // rebuild this menu.
            menu->addAction(text)->setData(qlonglong(at));
        }
        menu->addSeparator();
        // The mark of the custom entry shares its range with the positions, so no division entry
        // may come out at exactly -1 ps.
        menu->addAction(CustomizeText())->setData(qlonglong(-1));
        menu->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    }
    // Zero gets a plus sign too; a negative value brings its own sign from the formatter.
    if (iUpdateType & 2)
        ui->bnTimeOfs->setText((p.i64HorzPos >= 0 ? QStringLiteral("+") : QString()) + TimeText(p.i64HorzPos, true));
}

void MainWindow::RefreshHorzInfo(int iUpdateType)
{
    NotePanel("RefreshHorzInfo", iUpdateType, 0);
    const CtrlPanelParam p = ctrlParam();
    // The list's last rate is taken as the highest. An empty list shows a rate of 0 instead of
    // reading past its end.
    const int64_t top = p.listSampleRate.isEmpty() ? 0 : p.listSampleRate.last();
    ui->lbHorzInfo->setText(QStringLiteral("(%1 bits @ %2 Ch, Max %3)")
                                .arg(p.iAdcBits)
                                .arg(p.MaxChannelsPerGroup())
                                .arg(RateText(top)));
}

void MainWindow::RefreshAcquirePanel(int iUpdateType)
{
    // Bit 4 rebuilds the acquire mode menu, bit 1 the ADC menu, and bit 2 renews the texts and the
    // trigger's time grid. The last can also change the window's settings.
    NotePanel("RefreshAcquirePanel", iUpdateType, 0);
    CtrlPanelParam p = ctrlParam();
    if (iUpdateType & 4) {
        if (QMenu *menu = ui->bnAcquireMode->menu()) {
            menu->clear();
            menu->addAction(tr("Sample"))->setData(256);
            // The data packs the mode into the high byte and its count into the low one: an
            // average of 16 is 512 + 16 = 528, which on_AcquireMenuTriggered() splits back into
            // 512 and 16. A count above 255 would spill into the mode.
            QMenu *average = menu->addMenu(tr("Average"));
            for (int n : {2, 4, 8, 16, 32, 64})
                average->addAction(QString::number(n))->setData(512 + n);
            menu->addAction(tr("Peak Detect"))->setData(1024);
            // Packed the same way: three bits give 1280 + 3 = 1283.
            QMenu *hiRes = menu->addMenu(tr("High Resolution"));
            for (int n = 1; n <= 4; ++n)
                hiRes->addAction(QStringLiteral("%1 ").arg(n) + (n == 1 ? tr("bit") : tr("bits")))->setData(1280 + n);
        }
    }
    if (iUpdateType & 1) {
        if (QMenu *menu = ui->bnADCBit->menu()) {
            menu->clear();
            QList<int> seen;
            for (const ResolutionInfo &r : p.listResolution) {
                // Several resolution entries can share a bit count; the menu shows each count
                // once, in the order of first appearance.
                if (seen.contains(r.iAdcBits))
                    continue;
                seen << r.iAdcBits;
                menu->addAction(QStringLiteral("%1 ").arg(r.iAdcBits) + tr("bits"))->setData(r.iAdcBits);
            }
        }
    }
    if (iUpdateType & 2) {
        ui->bnRollMode->setText((p.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream)) ? tr("ON") : tr("OFF"));
        QString mode;
        // Masking leaves the mode without its count. Envelope is named here although the menu
        // above does not offer it, and an unknown mode leaves the button's text empty.
        switch (p.iAcqMode & 0xff00) {
        case 256: mode = tr("Sample"); break;
        case 512: mode = tr("Average") + QStringLiteral(" (%1) ").arg(p.iAvgCount); break;
        case 768: mode = tr("Envelope"); break;
        case 1024: mode = tr("Peak Detect"); break;
        case 1280: mode = tr("HiRes") + QStringLiteral(" (%1) ").arg(p.iHiResBits); break;
        default: break;
        }
        ui->bnAcquireMode->setText(mode);
        ui->bnADCBit->setText(QStringLiteral("%1 ").arg(p.iAdcBits) + tr("bits"));
        // The instrument's time resolution of trigger widths follows the ADC mode.
        const int g = p.iAdcBits == 8 ? 1 : p.iAdcBits == 12 ? 2 : (p.iAdcBits >= 14 && p.iAdcBits <= 16) ? 10 : 1;
        trigWidthGranularity = g;
        holdGranularity = g;
        // The trigger's times follow the new grid; the window keeps the moved values.
        if (AlignTriggerTimes(p))
            setCtrlParam(p);
    }
}

// ---- Acquisition tab.

void MainWindow::on_AcquireMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!MenuData(action, &d))
        return;
    NoteOperation("on_AcquireMenuTriggered", int(d), 0);
    CtrlPanelParam p = ctrlParam();
    // Undoes the packing of the menu data: 528 gives mode 512 and, below, a count of 16.
    const int mode = int(d) & 0xff00;
    // Each setter returns the flags of what it changed. They are joined so that the mode and its
    // count are applied in one go.
    uint32_t mask = p.SetAcquireMode(mode);
    if (mode == 512)
        mask |= p.SetAverageCount(int(d) & 0xff);
    else if (mode == 1280)
        mask |= p.SetHiResBits(int(d) & 0xff);
    // ctrlParam() handed out a copy, so the change must be stored before the flags are applied;
    // otherwise code that reads the settings while they are applied would still find the old ones.
    // The other handlers here keep the same order.
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    update();
}

void MainWindow::on_ADCBitMenuTriggered(QAction *action)
{
    int64_t bits = 0;
    if (!MenuData(action, &bits))
        return;
    NoteOperation("on_ADCBitMenuTriggered", int(bits), 0);
    CtrlPanelParam p = ctrlParam();
    // With digital channels on, 12 bits still pass and 14 are refused. A remote command gets no
    // message box, which would wait for a click, but its request is dropped just the same.
    if (bits > 12 && p.bDigitalOn) {
        if (!remoteCommandRunning())
            ShowJxMessageBox(tr("ADC Resolution"),
                             tr("ADC resolution is limited to 8 and 12 bits when digital channels are enabled") +
                                 QStringLiteral("!"),
                             1, tr("OK"), QString(), this);
        return;
    }
    // A stricter limit than the one above: in persistence mode 12 bits are refused as well. If
    // both limits apply, only the first message appears.
    if (bits > 8 && (p.uModeFlags & ModeFlag::kPersistence)) {
        ShowJxMessageBox(tr("ADC Resolution"),
                         tr("ADC resolution is limited to 8 bits in High Update Rate mode") + QStringLiteral("!"), 1,
                         tr("OK"), QString(), this);
        return;
    }
    const uint32_t mask = p.SetResolution(int(bits));
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    update();
}

// ---- Custom entries.

bool MainWindow::askHorizontalValue(const QString &title, const QString &prompt, const QString &current, QString *typed)
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(current);
    // On cancel *typed is left as it was. An accepted but empty text still returns true, so
    // judging the text is up to the caller.
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return false;
    *typed = dialog.textValue();
    return true;
}

void MainWindow::warnInvalidHorizontal(const QString &text)
{
    // Stays silent during a remote command, so a bad value cannot hold it up behind a modal box.
    if (!remoteCommandRunning())
        ShowJxMessageBox(tr("Warning"), text + QStringLiteral("!!"), 2, tr("OK"), QString(), this);
}

// ---- Horizontal group.

void MainWindow::on_SampleRateMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!MenuData(action, &d))
        return;
    NoteOperation("on_SampleRateMenuTriggered", int(d), 0);
    CtrlPanelParam p = ctrlParam();
    // The prompt below reads the first and last rate, so an empty list has to end the call here.
    if (p.listSampleRate.isEmpty())
        return;
    int64_t rate = 0;
    if (d == -1) {
        QString typed;
        const QString prompt = tr("Please input sample rate (range from %1 to %2)")
                                   .arg(RateText(p.listSampleRate.first()), RateText(p.listSampleRate.last()));
        if (!askHorizontalValue(tr("Sample Rate Settings"), prompt, RateText(p.i64SampleRate), &typed))
            return;
        // Rounded to a whole number before the lookup, because the list holds integers and the
        // parsed double may lie a hair beside one.
        rate = int64_t(dso::ParseSIValue(typed, 4) + 0.5);
        // A typed rate must be in the list exactly; it is not moved to the nearest one. With 1
        // GS/s and 2 GS/s as neighbours, 1.5 GS/s is refused.
        if (!p.listSampleRate.contains(rate)) {
            warnInvalidHorizontal(tr("Input sample rate is invalid"));
            return;
        }
    } else if (d >= 0 && d < p.listSampleRate.size()) {
        rate = p.listSampleRate.at(int(d));
    } else {
        return;
    }
    const uint32_t mask = p.SetSampleRate(rate);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    update();
}

void MainWindow::on_SampleRateMouseWheel(int iDelta)
{
    NoteOperation("on_SampleRateMouseWheel", iDelta, 0);
    CtrlPanelParam p = ctrlParam();
    // Only the wheel's direction counts: a delta of 120 and one of 360 both move a single step.
    const int notches = iDelta > 0 ? 1 : iDelta < 0 ? -1 : 0;
    if (!notches)
        return;
    const uint32_t mask = p.StepSampleRate(-notches);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    update();
}

void MainWindow::on_RecLenMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!MenuData(action, &d))
        return;
    NoteOperation("on_RecLenMenuTriggered", int(d), 0);
    CtrlPanelParam p = ctrlParam();
    // Fetched anew rather than kept from the menu, so the index below is checked against what the
    // present settings allow.
    const QList<int64_t> lengths = p.GetRecordLengthList();
    if (lengths.isEmpty())
        return;
    int64_t length = 0;
    if (d == -1) {
        QString typed;
        const QString prompt = tr("Please input record length (range from %1 to %2)")
                                   .arg(LengthText(lengths.first()), LengthText(lengths.last()));
        if (!askHorizontalValue(tr("Record Length Settings"), prompt, LengthText(p.i64RecordLength), &typed))
            return;
        // Text that cannot be read comes back as 0 and is refused by the lookup below along with
        // lengths that are not offered. "8 Mb" becomes 1,000,000 samples and passes only if the
        // list holds that length.
        length = ParseRecordLength(typed);
        if (!lengths.contains(length)) {
            warnInvalidHorizontal(tr("Input record length is invalid"));
            return;
        }
    } else if (d >= 0 && d < lengths.size()) {
        length = lengths.at(int(d));
    } else {
        return;
    }
    const uint32_t mask = p.SetRecordLength(length);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    update();
}

void MainWindow::on_TimeDivMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!MenuData(action, &d))
        return;
    NoteOperation("on_TimeDivMenuTriggered", int(d), 0);
    CtrlPanelParam p = ctrlParam();
    if (p.listTimeDiv.isEmpty())
        return;
    // Both ways in end with an index, since the time/div is set by its place in the list and not
    // by its value.
    int index = -1;
    if (d == -1) {
        QString typed;
        const QString prompt = tr("Please input time div (Range from %1 to %2)")
                                   .arg(TimeText(p.listTimeDiv.first()), TimeText(p.listTimeDiv.last()));
        if (!askHorizontalValue(tr("Time Division Settings"), prompt, TimeText(p.i64TimeDiv), &typed))
            return;
        // indexOf() gives -1 for a time that is not in the list. Rounding comes first: a parsed
        // 999,999.7 ps is looked up as 1,000,000.
        index = p.listTimeDiv.indexOf(int64_t(dso::ParsePicoValue(typed) + 0.5));
        if (index < 0) {
            warnInvalidHorizontal(tr("Input time division is invalid"));
            return;
        }
    } else if (d >= 0 && d < p.listTimeDiv.size()) {
        index = int(d);
    } else {
        return;
    }
    const uint32_t mask = p.SetTimeDivByIndex(index);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    update();
}

void MainWindow::on_TimeScaleMouseWheel(int iDelta)
{
    NoteOperation("on_TimeScaleMouseWheel", iDelta, 0);
    // While RefreshTimeDivPanel() is at work, a wheel event must not change the value that is just
    // being shown.
    if (panelUpdating)
        return;
    const int notches = iDelta > 0 ? 1 : iDelta < 0 ? -1 : 0;
    if (!notches)
        return;
    CtrlPanelParam p = ctrlParam();
    // The sign is turned round, so a positive delta steps by -1 and a negative one by +1, as with
    // the sample rate.
    const uint32_t mask = p.StepTimeDiv(-notches);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    SetStateFlags(kRedraw, true);
    update();
}

void MainWindow::on_TimeOfsMenuTriggered(QAction *action)
{
    int64_t d = 0;
    if (!MenuData(action, &d))
        return;
    NoteOperation("on_TimeOfsMenuTriggered", 0, 0);
    CtrlPanelParam p = ctrlParam();
    // The data already is a position in picoseconds, so a division entry needs no lookup and no
    // range check against a list.
    int64_t position = d;
    if (d == -1) {
        // The typed range goes from -50 s, written in picoseconds, up to five divisions after the
        // centre, which is also the menu's last entry. The upper end therefore grows with the
        // time/div.
        const int64_t lower = -50000000000000LL;
        const int64_t upper = 5 * p.i64TimeDiv;
        QString typed;
        const QString prompt =
            tr("Please input horizontal position (range from %1 to %2)").arg(TimeText(lower), TimeText(upper));
        if (!askHorizontalValue(tr("Horizontal Position Settings"), prompt, TimeText(p.i64HorzPos, true), &typed))
            return;
        const double value = dso::ParsePicoValue(typed);
        // The cast cuts towards zero, so the half is added away from zero: -2.6 becomes -3.1 and
        // then -3, where adding +0.5 would give -2. A value out of range is moved to the nearer
        // limit, not refused as in the other custom entries.
        position = qBound(lower, int64_t(value < 0 ? value - 0.5 : value + 0.5), upper);
    }
    const uint32_t mask = p.SetHorzPos(position);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    if (WfmSubWnd *sub = activeSubWindow())
        sub->update();
    update();
}

void MainWindow::on_TimeOfsMouseWheel(int iDelta)
{
    NoteOperation("on_TimeOfsMouseWheel", iDelta, 0);
    if (panelUpdating || iDelta == 0)
        return;
    CtrlPanelParam p = ctrlParam();
    // One wheel event moves a tenth of a division, 100,000 ps at 1,000,000 ps per division. The
    // division is an integer one, so a time/div below 10 ps would give a step of zero.
    const int64_t step = p.i64TimeDiv / 10;
    // Turning down adds to the position and turning up takes from it. No limit is applied here, so
    // keeping the result in range is left to SetHorzPos().
    const uint32_t mask = p.SetHorzPos(iDelta < 0 ? p.i64HorzPos + step : p.i64HorzPos - step);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 2);
    if (WfmSubWnd *sub = activeSubWindow())
        sub->update();
    SetStateFlags(kRedraw, true);
    update();
}

// ---- Quick menus of a waveform window.

void MainWindow::on_WfmWndHorzInfoClicked(QRect rcHorzInfo)
{
    WfmSubWnd *sub = activeSubWindow();
    // The side panel's own menu is shown, so its entries carry the indices that
    // on_TimeDivMenuTriggered() expects and the two places cannot drift apart.
    QMenu *menu = ui->bnTimeDiv->menu();
    if (!sub || !menu)
        return;
    // The rectangle is in the waveform window's coordinates, while a popup needs global ones. The
    // menu opens four pixels below the lower left corner of the clicked area.
    const QPoint at = sub->mapToGlobal(QPoint(rcHorzInfo.left(), rcHorzInfo.bottom())) + QPoint(0, 4);
    if (QAction *chosen = modalDialogs().execMenu(*menu, at))
        on_TimeDivMenuTriggered(chosen);
}

void MainWindow::on_WfmWndTrigInfoClicked(QRect rcTrigInfo)
{
    WfmSubWnd *sub = activeSubWindow();
    // The button's menu comes first; trigTypeMenu stands in when the button has none attached.
    QMenu *menu = ui->bnTrigType->menu() ? ui->bnTrigType->menu() : trigTypeMenu;
    // In validation mode the click does nothing, so the trigger type cannot be changed from the
    // waveform window.
    if (!sub || !menu || (ctrlParam().uModeFlags & ModeFlag::kValidation))
        return;
    const QPoint at = sub->mapToGlobal(QPoint(rcTrigInfo.left(), rcTrigInfo.bottom())) + QPoint(0, 4);
    // A menu closed without a choice gives null, and the trigger type stays as it is.
    if (QAction *chosen = modalDialogs().execMenu(*menu, at))
        on_TrigTypeMenuTriggered(chosen);
}
