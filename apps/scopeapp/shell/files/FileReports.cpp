// The report exports of the EV side panel. The HTML report: the overview table of the active
// window with, for each tested parameter, its statistics, pictures of the acquisitions that gave
// the worst minimum and maximum and a histogram of its values; the detail report of chosen items;
// the power-sequence report of chosen acquisitions. The pages themselves are the report writers'.

#include "apps/scopeapp/shell/files/FileReports.h"

#include "apps/scopeapp/shell/ev/EvValidation.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/reports/JxEVHtmlReport.h"
#include "apps/scopeapp/reports/JxEVHtmlReport_Detail.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/EvParamRecords.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "common/scope/ev/EvSettings.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/ScopePaths.h"
#include "libs/scopecalc/scopecalc.h"
#include "libs/scopedraw/scopedraw.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSpinBox>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Three double quotes on each side, so abc becomes """abc""". The callers join cells with a bare
// comma, which leaves a comma inside a text between its cell's quotes.
QString Cell(const QString &text) { return QStringLiteral("\"\"\"%1\"\"\"").arg(text); }

// The bus type is the index into the table, so the order of the names is fixed by the numbers the
// settings hold: a new protocol goes at the end.
QString ProtocolName(uint32_t busType)
{
    static const char *const names[] = {"I2C", "MIPI I3C", "SPI", "UART(RS232)", "I2S", "MIPI RFFE", "PDM",
                                        "MIPI SPMI", "SMBus"};
    // The division gives the table's length, nine, so 0 to 8 have a name and a larger type gives
    // an empty one. The type is unsigned, so no check below zero is needed.
    return busType < sizeof names / sizeof *names ? QString::fromLatin1(names[busType]) : QString();
}

// How a row's histogram bounds are written: by the unit of its limit cells. A bit rate ("Kbps")
// is looked for before a time, whose unit it ends with.
int UnitKind(const QString &text)
{
    // The number returned selects the case in Bound, so a unit added here needs its case there.
    // The tests look at the end of the text, which lets a prefix such as M or m pass unseen.
    if (text.endsWith(QLatin1String("Hz")))
        return 0;
    if (text.endsWith(QLatin1String("bps")))
        return 5;
    // Catches s, ms, us and ns alike. It would also catch "bps", hence its place after that test.
    if (text.endsWith(QLatin1Char('s')))
        return 2;
    if (text.endsWith(QLatin1Char('V')))
        return 1;
    if (text.endsWith(QLatin1Char('%')))
        return 4;
    if (text.endsWith(QLatin1String("Byte")))
        return 3;
    // No known unit, as in a cell that holds no limit. The export then tries the row's other limit
    // cell, and Bound writes a plain number if that has none either.
    return -1;
}

// A bound's unit written as the overview's cells write it, so that a report spells each unit one
// way: their kilo is an upper-case "K" ("100.000 KHz"), their micro a "u" ("4.692 us").
QString InTableUnits(QString text)
{
    // The unit starts after the last space: in "100.000 kHz" the space is at 7 and the prefix at
    // 8. A text with no space, or with nothing behind it, is returned unchanged.
    const int space = text.lastIndexOf(QLatin1Char(' '));
    if (space < 0 || space + 1 >= text.size())
        return text;
    // The small k is raised only before Hz, while a micro is replaced before any unit. Unicode has
    // two characters that look like a micro, the Greek letter and the micro sign, and both become
    // "u".
    const QChar prefix = text.at(space + 1);
    if (prefix == QLatin1Char('k') && text.endsWith(QLatin1String("Hz")))
        text[space + 1] = QLatin1Char('K');
    else if (prefix == QChar(0x03BC) || prefix == QChar(0x00B5))
        text[space + 1] = QLatin1Char('u');
    return text;
}

// Writes one end of a histogram range in the unit family UnitKind found for the row. Both ends of
// a range go through here with the same kind, though each may get its own prefix.
QString Bound(double value, int kind)
{
    switch (kind) {
    case 0: return InTableUnits(dso::FormatFreqValue(value, 3, 1));
    case 1: return dso::FormatVoltage(value, 1000, true);
    case 2: return InTableUnits(dso::FormatTimeValue(value, 3, false));
    case 3: return QString::number(value, 'g', 0) + QStringLiteral("Byte");
    // The value counts tenths of a percent: 505 is written "50.5%". Three significant digits are
    // kept.
    case 4: return QString::number(value / 10, 'g', 3) + QStringLiteral("%");
    case 5: {
        // As a frequency, in the bit rate's unit, whose kilo is an upper-case "K" as in the
        // overview's cells ("115.384 Kbps").
        QString text = dso::FormatFreqValue(value, 3, 1);
        // Takes off the two letters of "Hz" and keeps the prefix, so "115.384 kHz" goes through
        // "115.384 k" and "115.384 K" to "115.384 Kbps". This relies on the frequency text ending
        // in Hz.
        text.chop(2);
        if (text.endsWith(QLatin1Char('k')))
            text[text.size() - 1] = QLatin1Char('K');
        return text + QStringLiteral("bps");
    }
    default: return QString::number(value, 'g', 6);
    }
}

// A cell without data gives an empty text, since an invalid QVariant converts to an empty string;
// the callers need no check of their own.
QString Text(const QAbstractItemModel *m, int row, int column)
{
    return m->data(m->index(row, column)).toString();
}

} // namespace

// Each model once, in the order of the connected instruments; no instrument gives an empty text.
FileReports::FileReports(ScopeSession &session, EvValidation &ev, StateBits bits, WindowHooks hooks)
    : m_session(&session), ui(session.form()), m_ev(ev), m_bits(bits), m_hooks(std::move(hooks))
{
}

// Maps product ids to model names in device order. Ids 500, 550 and 504 give two entries, because
// 500 and 504 share one name. The separator follows the last entry too.
QString FileReports::reportModelText() const
{
    QString text;
    QStringList seen;
    for (const _DEV_INFO &d : m_hooks.devices()) {
        QString name;
        switch (d.productId) {
        case 500:
        case 504: name = QStringLiteral("LP7410V"); break;
        case 550: name = QStringLiteral("NR7410H"); break;
        case 553: name = QStringLiteral("NR7410C"); break;
        case 554: name = QStringLiteral("NR7410V"); break;
        default: break;
        }
        // The check is on the name and not on the id, which is what folds two ids of one model
        // together. An id outside the switch has an empty name and is left out.
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen << name;
        text += name + QStringLiteral("; ");
    }
    return text;
}

// Unlike the model text, this keeps one entry per instrument, so two instruments of one model give
// one model name but two serials. The device's name field is what is printed as the serial.
QString FileReports::reportSerialText() const
{
    QStringList serials;
    for (const _DEV_INFO &d : m_hooks.devices())
        serials << d.name;
    return serials.join(QLatin1Char(','));
}

// Ten cells: the instrument model text, the serial numbers, the date, the version, the protocol.
QString FileReports::reportHeaderLine(uint32_t busType) const
{
    // Five pairs, label before value. The labels are looked up in the "MainWindow" translation
    // context, so changing that context or a label's wording loses its translation. The date is
    // the moment the line is built.
    const QStringList header = {QCoreApplication::translate("MainWindow", "Test Instrument Model"),
                                reportModelText(),
                                QCoreApplication::translate("MainWindow", "Test Instruments Serial Number"),
                                reportSerialText(),
                                QCoreApplication::translate("MainWindow", "Test Date"),
                                QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss")),
                                QCoreApplication::translate("MainWindow", "S/W Version"),
                                QString::fromLatin1(wavefile::kProgramVersion),
                                QCoreApplication::translate("MainWindow", "Protocol"),
                                ProtocolName(busType)};
    QStringList cells;
    for (const QString &t : header)
        cells << Cell(t);
    return cells.join(QLatin1Char(','));
}

// Runs the export that fits the validation mode while the display is suspended and the acquisition
// paused, because the exports load stored waveforms into the active window to take pictures of
// them. Either object may be absent, hence the separate checks.
void FileReports::on_btnSaveHtml_clicked()
{
    NoteOperation("on_btnSaveHtml_clicked", 0, 0);
    if (display())
        display()->SetSuspend(true);
    if (acquisition())
        acquisition()->SetPause(true);
    const CtrlPanelParam p = ctrlParam();
    if (p.iValidationMode == 0) {
        ExportEVHtmlReport();
    } else if (p.iValidationMode == 1) {
        ExportPowerSeqHtmlReport();
    } else {
        QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("MainWindow", "Not Support"), QCoreApplication::translate("MainWindow", "Report Type Not Support"), QMessageBox::Ok,
                        window());
        modalDialogs().execMessageBox(box);
    }
    // The early returns inside the exports, such as a cancelled dialog or an empty table, come
    // back to this point, so the display and the acquisition are released on those paths too.
    if (display())
        display()->SetSuspend(false);
    if (acquisition())
        acquisition()->SetPause(false);
}

// Works in two passes over the overview table. The first builds the header, the verdicts and the
// text of each row; the second replays the acquisitions for pictures and gets the histogram, which
// also yields the margins that complete the row. The page is written last, from the collected
// report.
void FileReports::ExportEVHtmlReport()
{
    WfmSubWnd *w = activeSubWindow();
    if (!w)
        return;
    // Owned here and declared before the dialog, which is given the bare pointer, so the model is
    // destroyed after the dialog.
    std::unique_ptr<QAbstractItemModel> original(w->overviewReportModel(true));
    JxEVHtmlReport dialog(original.get(), dso::ProductDocumentsFolder());
    dialog.setAdvancedSettings(w->evReportOptions());
    dialog.setModifiedReportEnabled(m_ev.evReportModified);
    // A remote request counts only with a file name. The dialog is then not shown, but it is still
    // built, as its options are the starting point for the remote ones below.
    const bool remote = m_hooks.remoteFile().bRemoteRequest && !m_hooks.remoteFile().strRemoteFile.isEmpty();
    if (!remote && modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    HtmlReportPaths options = dialog.options();
    // Must come before the options are read back from the window for the row notes and the
    // magnifications, or the choices just made would miss this report.
    w->setEvReportOptions(dialog.advancedSettings());
    // Nobody has filled in the dialog, so the user's text and logo are left out and the paths come
    // from the requested file name.
    if (remote) {
        options.iPageType = 1;
        options.fUserInfo = false;
        options.strUserText.clear();
        options.fUserLogo = false;
        EVReportFileName(options, m_hooks.remoteFile().strRemoteFile);
        MakeFolderPath(options.strReportFolder);
        dialog.setOptions(options);
        // The request is good for one export. It is cleared before the check for data, so a
        // request that meets an empty table is used up as well, and the next click shows the
        // dialog.
        m_hooks.remoteFile().bRemoteRequest = false;
        m_hooks.remoteFile().strRemoteFile.clear();
    }

    EVHtmlSetting report;
    report.strTitle = options.strTitle;
    if (m_ev.evReportModified)
        report.strTitle += QStringLiteral("  ") + QCoreApplication::translate("MainWindow", "[Modified - not original]");
    report.strInstrumentLine = reportHeaderLine(w->evSettings().iBusType);
    if (options.fUserInfo)
        report.strUserText = options.strUserText;

    // The table behind the report: the modified one if it was chosen and has rows, otherwise the
    // original. The modified model is only borrowed from the window and is not deleted here.
    const QAbstractItemModel *t = original.get();
    if (options.fExportModified) {
        const QAbstractItemModel *modified = w->modOverviewReportModel();
        if (modified && modified->rowCount() > 0)
            t = modified;
    }
    if (!t || t->rowCount() == 0) {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("MainWindow", "Save EV Report"), QCoreApplication::translate("MainWindow", "No EV report data to export."),
                        QMessageBox::Ok, window());
        modalDialogs().execMessageBox(box);
        return;
    }

    // The margins go in before the result column, which stays last.
    QStringList titles;
    for (int c = 0; c < t->columnCount(); ++c)
        titles << t->headerData(c, Qt::Horizontal).toString();
    // With ten model columns this is 9, the place of the result. Both inserts use the same place,
    // so the one made second, the minimum, ends up first: minimum at 9, maximum at 10, result at
    // 11. A table without columns gives 0.
    const int inserted = std::max(0, int(titles.size()) - 1);
    titles.insert(inserted, QCoreApplication::translate("MainWindow", "Margin Max"));
    titles.insert(inserted, QCoreApplication::translate("MainWindow", "Margin Min"));
    QStringList titleCells;
    for (const QString &title : titles)
        titleCells << Cell(title);
    report.strOverviewHeader = titleCells.join(QLatin1Char(','));

    // Read with value() below, so a row without an option of its own gets a default one, with an
    // empty note.
    const QList<EVReportItemOption> rowOptions = w->evReportOptions();
    // Each summary line in two parts, the margins going between them once they are known.
    QStringList rowHeads, rowTails;
    QList<int> kinds;
    for (int r = 0; r < t->rowCount(); ++r) {
        QString line, head;
        int kind = -1;
        bool kindFound = false;
        int m = 0;
        // c runs over the titles, which include the two margins, and m over the model's columns,
        // which do not. They agree up to the margins and differ by two after them.
        for (int c = 0; c < titles.size(); ++c) {
            // Splits the row. With ten model columns, c is 9 here; the step below and the loop's
            // own take it to 11 while m stays at 9, so the result column is read next. Its cell is
            // written with a leading comma, so the tail can follow the margins directly.
            if (c == inserted) {
                head = line;
                line.clear();
                ++c;
                continue;
            }
            const QString text = Text(t, r, m);
            // The first cell has no comma before it and carries the user's note, as "name(note)".
            // Both texts go to one arg call, so a percent sign followed by a digit in the name is
            // not taken for a placeholder.
            if (c == 0) {
                const QString note = rowOptions.value(r).strUserName;
                line += Cell(note.isEmpty() ? text : QStringLiteral("%1(%2)").arg(text, note));
            } else {
                line += QStringLiteral(",") + Cell(text);
            }
            // The tests write their verdicts "Pass" and "Fail"; a section states the verdict its
            // row shows, whatever its case.
            if (c == titles.size() - 1)
                report.verdicts << (text.compare(QLatin1String("PASS"), Qt::CaseInsensitive) == 0   ? 1
                                    : text.compare(QLatin1String("FAIL"), Qt::CaseInsensitive) == 0 ? 2
                                                                                                    : 3);
            // Columns 2 and 3 are the lower and upper limit. The first one with a known unit
            // decides, so a row with just an upper limit still gets its unit.
            if ((m == 2 || m == 3) && !kindFound) {
                kind = UnitKind(text);
                kindFound = kind >= 0;
            }
            ++m;
        }
        // One entry per row in each of the three lists, in table order: the second pass finds them
        // by the same row number.
        rowHeads << head;
        rowTails << line;
        kinds << kind;
    }

    // Taken once, before waveforms are loaded into the window, so the analysis behind every
    // picture runs with the same settings.
    const CtrlPanelParam settings = w->ctrlParam();
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString note = rowOptions.value(r).strUserName;
        report.names << (note.isEmpty() ? Text(t, r, 0) : QStringLiteral("%1 (%2)").arg(Text(t, r, 0), note));
        EVReportItem item;
        // which 0: the maximum, 1: the minimum.
        for (int which = 0; which < 2; ++which) {
            // a counts acquisitions from 1, while the buffer files count from 0: a of 1 is file 0,
            // and the initial 0 fails the range check. s is the place of the wanted record in the
            // list the load fills, so it can be checked only after the load.
            int a = 0, f = 0, s = 0;
            QImage picture;
            // These values and the null picture go into the report when a step of the condition
            // below fails; the row itself is still reported.
            int location = -1, subIndex = -1;
            QList<EV_PARAM_RECORD> records;
            if (automationPort() && automationPort()->ParamIndices(which, r, &a, &f, &s) &&
                m_ev.LoadEVAcquisition(a, r, f, &records) && a - 1 >= 0 && a - 1 < w->waveBufferFileCount() &&
                w->loadWaveBufferFile(a - 1) && s >= 0 && s < records.size()) {
                w->setHighlights(EvHighlightRecords(records, s));
                // The two extremes of a row have separate magnifications, so its two pictures may
                // show different lengths of time.
                const EVReportItemOption o = rowOptions.value(r);
                const QPair<double, double> range =
                    EvZoomedRange(records.at(s), which == 0 ? o.iMaxMagnification : o.iMinMagnification);
                w->zoomToTimeRange(range.first, range.second, true);
                // Comes after the load, because each picture may come from another waveform, and
                // before the pixmap is taken.
                if (m_session->analysis()) {
                    WAVE_DATA wave = w->waveData();
                    m_session->analysis()->Run_Single(settings, &wave, false, QByteArray(), false);
                }
                picture = w->GetPixmap(0x8001, false, 700, 400).toImage();
                // Where the picture's test stands in the detail table, and its number counted from
                // 1.
                location = w->findDetailRow(r, a, f);
                subIndex = s + 1;
            }
            if (which == 0) {
                item.maxPicture = picture;
                item.iMaxRow = location;
                item.iMaxTestIndex = subIndex;
            } else {
                item.minPicture = picture;
                item.iMinRow = location;
                item.iMinTestIndex = subIndex;
            }
        }
        EV_HISTOGRAM_INFO info;
        QImage histogram;
        // The cells go in as maximum, minimum, upper limit, lower limit. The call also fills info,
        // from which the ranges, counts and margins below are taken.
        if (automationPort())
            histogram = automationPort()->Histogram(r, 600, 400, {Text(t, r, 6), Text(t, r, 4), Text(t, r, 3), Text(t, r, 2)},
                                                  &info).toImage();
        // The histogram picture is shown only beside both other pictures. The ranges and counts
        // below are still written.
        if (item.minPicture.isNull() || item.maxPicture.isNull())
            histogram = QImage();
        item.histogramPicture = histogram;
        QStringList labels, counts;
        // The bins have equal width: from 10 to 20 in 4 bins the step is 2.5 and the ranges are 10
        // to 12.5, 12.5 to 15, 15 to 17.5 and 17.5 to 20. The step is 0 without bins or when all
        // values are equal.
        const int n = info.bins.size();
        const double step = n > 0 ? (info.maxValue - info.minValue) / n : 0.0;
        if (step != 0.0) {
            for (int k = 0; k < n; ++k) {
                const double lower = info.minValue + k * step;
                // The last range ends at the maximum itself, not at a sum of steps that rounding
                // could put slightly beside it.
                const double upper = k == n - 1 ? info.maxValue : info.minValue + (k + 1) * step;
                labels << Cell(QStringLiteral("%1 ~ %2").arg(Bound(lower, kinds[r]), Bound(upper, kinds[r])));
                counts << Cell(QString::number(info.bins.at(k)));
            }
        } else {
            // No width to divide: one label with the single value and one count over all bins. The
            // sum is 64 bits wide so that adding the int counts cannot overflow.
            qint64 sum = 0;
            for (int b : info.bins)
                sum += b;
            labels << Cell(Bound(info.minValue, kinds[r]));
            counts << Cell(QString::number(sum));
        }
        // Labels and counts were added in pairs, so the nth count belongs to the nth range.
        item.strValueRanges = labels.join(QLatin1Char(','));
        item.strOccurrenceCounts = counts.join(QLatin1Char(','));
        // The margins are known only after the histogram call, which is why the overview row was
        // kept in two parts. A missing margin is written as dashes, in the overview and in the
        // section alike.
        const QString marginMin = info.minMarginText.isEmpty() ? QStringLiteral("---") : info.minMarginText;
        const QString marginMax = info.maxMarginText.isEmpty() ? QStringLiteral("---") : info.maxMarginText;
        // Columns 2 to 8 give seven values and the margins two more, in the order of the nine
        // headers below. A change to one list needs the same change in the other.
        for (int c = 2; c <= 8; ++c)
            item.values << Text(t, r, c);
        item.values << marginMin << marginMax;
        item.headers = QStringList{QCoreApplication::translate("MainWindow", "Limit Min"), QCoreApplication::translate("MainWindow", "Limit Max"), QCoreApplication::translate("MainWindow", "Min"), QCoreApplication::translate("MainWindow", "Mean"), QCoreApplication::translate("MainWindow", "Max"),
                                   QCoreApplication::translate("MainWindow", "Standard Deviation"), QCoreApplication::translate("MainWindow", "Count"), QCoreApplication::translate("MainWindow", "Margin Min"), QCoreApplication::translate("MainWindow", "Margin Max")};
        item.strDescription = Text(t, r, 1);
        report.items << item;
        // The line break goes between rows, so there is none after the last.
        if (r > 0)
            report.strOverviewRows += QStringLiteral("\r\n");
        report.strOverviewRows += rowHeads[r] + QStringLiteral(",") + Cell(marginMin) + QStringLiteral(",") +
                                  Cell(marginMax) + rowTails[r];
    }
    const bool written = WriteEVHtmlReport(report, options);
    // The pictures replaced the browsed acquisition.
    m_ev.on_ReloadEVBrowse(ui->spEVBrowse->value(), true);
    if (written)
        RevealInFileBrowser(options.strPagePath);
}

// Writes one report for each acquisition chosen in the dialog. For every row of its detail table
// the stored waveform is loaded, zoomed to the row's first record and drawn with just the channels
// the row names.
void FileReports::ExportPowerSeqHtmlReport()
{
    WfmSubWnd *w = activeSubWindow();
    if (!w || !automationPort())
        return;
    const int n = w->waveBufferFileCount();
    if (n == 0)
        return;
    // A first argument of 0 asks for the overview and 1 for the detail table of acquisition i. The
    // models are owned by locals declared before the dialog that uses them, so they outlive it.
    std::unique_ptr<QAbstractItemModel> overview(automationPort()->ReportModel(0, 0));
    std::vector<std::unique_ptr<QAbstractItemModel>> owned;
    QList<QAbstractItemModel *> details;
    for (int i = 0; i < n; ++i) {
        owned.emplace_back(automationPort()->ReportModel(1, i));
        // This points at the model and not at its slot in the vector, so it stays valid when the
        // vector grows.
        details << owned.back().get();
    }
    JxPwrSeqHtmlReportDlg dialog(overview.get(), details, dso::ProductDocumentsFolder());
    const QString serials = reportSerialText();
    const QString model = reportModelText();
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    const QList<int32_t> chosen = dialog.selectedAcquisitions();
    const QList<PwrSeqItemOption> rowOptions = dialog.itemOptions();
    // Stored only if something changed, judged by the number of rows and their magnifications. The
    // sizes are compared first because this form of std::equal has no end for the second list and
    // would read past a shorter one.
    if (rowOptions.size() != w->powerSeqReportOptions().size() ||
        !std::equal(rowOptions.begin(), rowOptions.end(), w->powerSeqReportOptions().begin(),
                    [](const PwrSeqItemOption &a, const PwrSeqItemOption &b) {
                        return a.iMagnification == b.iMagnification;
                    }))
        w->setPowerSeqReportOptions(rowOptions);

    QProgressDialog progress;
    progress.setRange(0, chosen.size());
    progress.setWindowTitle(QCoreApplication::translate("MainWindow", "Save as Html Report Process"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setFixedWidth(400);
    progress.setWindowFlags(progress.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    progress.show();
    for (int o = 0; o < chosen.size(); ++o) {
        // The value is the number of reports finished so far. For a modal progress dialog Qt also
        // processes events in this call, which keeps the bar painted during the loop.
        progress.setValue(o);
        const int x = chosen.at(o);
        // The calls for one report keep this order: begin, instrument line, result table, then the
        // picture sections and the finish once the rows are done.
        dialog.beginAcquisitionReport(x);
        dialog.addInstrumentInfo(model, serials, QString::fromLatin1(wavefile::kProgramVersion), w->powerSeqReferenceFile(), x);
        dialog.addResultTable(x);
        QList<PwrSeqPictureRecord> pictures;
        // An acquisition outside the list has no detail table; it then gets a report with an empty
        // list of pictures.
        const QAbstractItemModel *detail = x >= 0 && x < details.size() ? details.at(x) : nullptr;
        const int rows = detail ? detail->rowCount() : 0;
        for (int l = 0; l < rows; ++l) {
            PwrSeqPictureRecord record;
            record.iAcqIdx = x;
            record.iRowIdx = l;
            record.iCount = 1;
            QImage picture;
            QList<EV_PARAM_RECORD> records;
            // Acquisitions count from 0 here, so x is used as the file number as it stands. The
            // records are looked at after the load, which fills them.
            if (m_ev.LoadEVAcquisition(x, 0, l, &records) && x < w->waveBufferFileCount() && w->loadWaveBufferFile(x) &&
                !records.isEmpty()) {
                w->setHighlights(EvHighlightRecords(records, 0));
                const QPair<double, double> range = EvZoomedRange(records.first(), rowOptions.value(l).iMagnification);
                w->zoomToTimeRange(range.first, range.second, true);
                WAVE_DATA wave = w->waveData();
                // A copy: the channels switched off below are off for this analysis and this
                // picture, and the window's own settings are not written back.
                CtrlPanelParam p = w->ctrlParam();
                for (int c = 0; c < p.iChannelCount; ++c)
                    p.SetChannelOn(c, false);
                // The row's two channels, where it names them.
                for (int column : {2, 3}) {
                    // The model keeps the channel number under the user role. Validity is tested
                    // first because an invalid QVariant converts to 0, which would switch on
                    // channel 0 for a row that names none.
                    const int channel = detail->index(l, column).data(Qt::UserRole).isValid()
                                            ? detail->index(l, column).data(Qt::UserRole).toInt()
                                            : -1;
                    if (channel >= 0)
                        p.SetChannelOn(channel, true);
                }
                if (m_session->analysis())
                    m_session->analysis()->Run_Single(p, &wave, false, QByteArray(), false);
                // Asks for a new picture and clears no state bit. The update that follows
                // schedules a repaint and does not paint at once.
                setFlags(m_bits.redraw, 0);
                window()->update();
                picture = w->GetPixmap(0x8000, false, p, 700, 400).toImage();
            }
            // Added even when the load failed, then as a null picture, so the list keeps one
            // record per table row.
            record.pictures << picture;
            pictures << record;
        }
        dialog.addResultSections(pictures, x);
        dialog.finishReport();
    }
    // Reaching the end of the range makes the progress dialog reset and, by Qt's default, hide
    // itself.
    progress.setValue(chosen.size());
}

namespace {

// One table row as quoted cells, with no comma at the end; the detail export adds its spare item
// after it.
QString RowCells(const QAbstractItemModel *m, int row)
{
    QStringList cells;
    for (int c = 0; c < m->columnCount(); ++c)
        cells << Cell(Text(m, row, c));
    return cells.join(QLatin1Char(','));
}

// Takes the columns in the same order as RowCells, so each title stands over its cells.
QString HeaderCells(const QAbstractItemModel *m)
{
    QStringList cells;
    for (int c = 0; c < m->columnCount(); ++c)
        cells << Cell(m->headerData(c, Qt::Horizontal).toString());
    return cells.join(QLatin1Char(','));
}

} // namespace

// Collects the text of the chosen items' tables and hands it to the detail writer. It replays no
// waveforms, so neither the display nor the acquisition is paused.
void FileReports::on_btnSaveHtml_Detail_clicked()
{
    NoteOperation("on_btnSaveHtml_Detail_clicked", 0, 0);
    WfmSubWnd *w = activeSubWindow();
    // Without an active window there is no model: the dialog still opens, with no items to choose.
    std::unique_ptr<QAbstractItemModel> overview(w ? w->overviewReportModel(true) : nullptr);
    JxEVHtmlReport_Detail dialog;
    QStringList items;
    for (int r = 0; overview && r < overview->rowCount(); ++r)
        items << Text(overview.get(), r, 0);
    dialog.setItems(items, acquisition() ? int(acquisition()->testCount()) : 0);
    // The check of the model also covers the window: a model exists only if there was a window, so
    // w can be used freely from here on.
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted || !overview)
        return;
    EVDetailHtmlSetting setting;
    dialog.getSettings(setting);
    setting.strInstrumentLine = reportHeaderLine(w->evSettings().iBusType);
    if (!setting.fUserInfo)
        setting.strUserText.clear();
    setting.strOverviewHeader = HeaderCells(overview.get());
    QStringList overviewRows;
    for (int r = 0; r < overview->rowCount(); ++r)
        overviewRows << RowCells(overview.get(), r);
    setting.strOverviewRows = overviewRows.join(QStringLiteral("\r\n"));
    // Each chosen item with the rows its mode asks for: 0 the failing, 1 the passing, 2 all.
    for (const DetailItemMode &mode : setting.itemModes) {
        std::unique_ptr<QAbstractItemModel> detail(w->detailReportModel(mode.iItemIdx, true));
        // An item that fails this is left out before anything is added for it, so the lists filled
        // at the end of the loop stay equally long.
        if (!detail || mode.iItemIdx < 0 || mode.iItemIdx >= overview->rowCount())
            continue;
        QList<int> rows;
        // Modes 0 and 1 take the window's row lists; any other value takes the whole table, not
        // just 2.
        if (mode.iMode == 0)
            rows = w->detailFailRows(mode.iItemIdx);
        else if (mode.iMode == 1)
            rows = w->detailPassRows(mode.iItemIdx);
        else
            for (int r = 0; r < detail->rowCount(); ++r)
                rows << r;
        // The page shows every item of a row but the last and draws the one before it as the
        // verdict: a spare item ends each row and a spare column the headers, so that the table's
        // own last column (the result) is the verdict and every column before it keeps its text.
        const QString spare = QLatin1Char(',') + Cell(QString());
        QStringList lines;
        // The row numbers may come from the window's lists and not from this model, so those
        // outside the table are dropped.
        for (int r : rows)
            if (r >= 0 && r < detail->rowCount())
                lines << RowCells(detail.get(), r) + spare;
        // From here to the end of the loop each list gets exactly one entry: the same position in
        // all of them means the same item.
        setting.names << Text(overview.get(), mode.iItemIdx, 0);
        setting.headers << HeaderCells(detail.get()) + spare;
        setting.rows << lines.join(QStringLiteral("\r\n"));
        setting.results << Text(overview.get(), mode.iItemIdx, overview->columnCount() - 1);
        // Both counts cover the whole item whatever its mode: an item with 20 rows, 3 of them
        // failing, states 20 and 3 even when just the passing rows are listed.
        setting.testCounts << detail->rowCount();
        setting.errorCounts << w->detailFailRows(mode.iItemIdx).size();
        setting.pictureKeys << mode.iItemIdx;
        // No picture is made for an item here, so these entries and the empty record merely hold
        // its position in the lists.
        setting.waveIndexes << -1;
        setting.frameIndexes << -1;
        setting.pictures << EVDetailPictureRecord();
    }
    if (!setting.strResourceFolder.isEmpty())
        MakeFolderPath(setting.strResourceFolder);
    WriteEVDetailHtmlReport(setting);
}
