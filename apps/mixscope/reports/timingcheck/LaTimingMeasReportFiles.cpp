// The timing-check report's outputs for the report saving: the CSV file of the table and the
// waveform picture of one row.
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"

#include "core/measure/LA_RUNTIME_MEAS_VAR.h"
#include "apps/mixscope/protocol/export/HtmlReportOptions.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "core/format/UnitFormat.h"
#include "platform/files/PlaceFile.h"

#include <QDateTime>
#include <QImage>

namespace {

// A cell with a comma goes between double quotes, its own quotes doubled (RFC 4180).
QByteArray CsvCell(const QString &text)
{
    QByteArray bytes = text.toLocal8Bit();
    if (!bytes.contains(','))
        return bytes;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled as
    // well: a "b", c becomes "a ""b"", c".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

} // namespace

bool LaTimingMeasReport::SaveCsvFile(const QString &path, int64_t captureTimeMs, double *progress)
{
    const int rows = rowCount();
    // Tested before the path is touched, so an existing file survives a save of an empty table.
    if (rows == 0) {
        saveError = 2;
        return false;
    }
    // The values go in through a single arg call, so a model name that contains something like %4
    // is not taken for a place marker.
    QByteArray out = QStringLiteral("Mirel Instruments Co.\r\nWaveform captured by %1 %2 (%3)\r\n"
                                    "Captured datetime: %4 (S/W version: %5)\r\n========\r\n")
                         .arg(QStringLiteral("ZUV"), m_strModelNames, m_strSerialNumbers,
                              ReportCaptureTimeText(captureTimeMs), QStringLiteral("1.9.76"))
                         .toLatin1();
    const int columns = columnCount();
    // The titles untranslated, as the file's readers expect them.
    QStringList titles;
    const bool strap = m_fHwStrapMode;
    for (int c = 0; c < columns; ++c)
        titles << QString::fromLatin1(TimingTableTitle(strap, c));
    out += titles.join(QLatin1Char(',')).toLatin1();
    for (int r = 0; r < rows; ++r) {
        // Added to the caller's value, not assigned; over the whole table the shares sum to 1.
        if (progress)
            *progress += 1.0 / rows;
        // The break comes before each row because the title line ends without one.
        out += "\r\n";
        for (int c = 0; c < columns; ++c) {
            if (c)
                out += ',';
            out += CsvCell(data(index(r, c)).toString());
        }
    }
    out += "\r\n==========\r\nCapture Settings:\r\n";
    // These are the sections last given to ApplyConfig, which may differ from the ones loaded
    // since.
    out += WriteSettingsText(m_appliedSections).toLatin1();
    // Beside the file and put in its place: a failed write leaves the old file whole.
    std::string error;
    const bool written = jxfiles::writeWholeFile(path.toStdString(), out.constData(), size_t(out.size()), error);
    saveError = written ? 0 : 1;
    return written;
}

bool LaTimingMeasReport::RenderCheckSnapshot(QImage *picture, HtmlReportOptions options, int row, bool *noResult,
                                             const WaveformViewDoor &view) const
{
    // A rejected row or a missing label A leaves the picture untouched. noResult is only read
    // here; the caller sets it beforehand.
    if (!picture || row < 0 || row >= m_checks.size())
        return false;
    const TimingCheckItem &c = m_checks[row];
    const int a = FindLabelIndex(data(index(row, 2)).toString());
    const int b = FindLabelIndex(data(index(row, 3)).toString());
    // Until a calculation has run there may be fewer marks than checks; such a row gets a default
    // mark.
    const TimingCheckMark mark = size_t(row) < m_marks.size() ? m_marks[size_t(row)] : TimingCheckMark();
    const bool none = noResult && *noResult;
    const uint64_t end = view.GetCaptureEnd();
    uint64_t first = uint64_t(mark.markA), second = uint64_t(mark.markB);
    // Edge B may come before edge A, so the window is ordered while first and second keep their
    // sides.
    uint64_t from = std::min(first, second), to = std::max(first, second);
    if (none) {
        first = 0;
        second = end;
        from = 0;
        to = end;
    }
    bool startLimited = false, endLimited = false;
    if (options.fTestItemsGiven) {
        // Window names are compared with the check's name without its spaces, so "t SU" matches a
        // window called "tSU".
        const QString spec = QString(c.specName).remove(QLatin1Char(' '));
        for (const TestItemTimeRange &w : options.testItems) {
            if (w.strLabel != spec)
                continue;
            // Taken before either end moves, so both are measured from the same middle. Marks at
            // 1000 and 3000 give 2000, and a begin of 500 then starts the window at 1500. A begin
            // larger than the middle gives 0, as the unsigned subtraction would wrap around.
            const uint64_t m = (from + to) / 2;
            if (w.fBeginSet) {
                from = w.fBeginIsKeyword ? 0 : (w.u64Begin > m ? 0 : m - w.u64Begin);
                startLimited = true;
            }
            if (w.fEndSet) {
                // Mirrors the start side: past the capture's end the window stops there.
                to = w.fEndIsKeyword || w.u64End > m ? end : std::min(end, m + w.u64End);
                endLimited = true;
            }
        }
    }
    // Past this point m_pLabels is known to be set, since FindLabelIndex finds an index only in an
    // existing list.
    if (a < 0)
        return false;

    const CHINFO *labels = m_pLabels;
    // The same label on both sides is drawn as a one-label check.
    const bool twoLabels = b >= 0 && b != a;
    const bool analog = labels[a].iType == kLabelScope || (twoLabels && labels[b].iType == kLabelScope);
    const auto ruleText = [&](bool sideB) {
        const int mode = sideB ? c.ruleModeB : c.ruleModeA;
        const double level = sideB ? c.ruleLevelB : c.ruleLevelA;
        if (!analog || mode == -1)
            return QString();
        // For modes 0 and 1 the text comes from the measured record, so it stays empty until the
        // row has a result. Other modes show the level of the rule itself.
        if (mode == 0 || mode == 1)
            return HasResult(row) ? (sideB ? m_pResults[row].textLevelB : m_pResults[row].textLevelA) : QString();
        return FormatVoltage(level * 1000.0, 1000);
    };
    bool failed = false;
    ReportPictureRequest r;
    // The view reports failure through this pointer to a local, so the flag is read only after the
    // picture call has returned.
    r.pfFailed = &failed;
    r.iLabelA = a;
    r.iLabelB = twoLabels ? b : 0;
    r.u64TimeA = first;
    r.u64TimeB = second;
    r.fWholeCapture = none;
    r.strValue = mark.caption;
    // A value text stands on the side the edge comes from: left of a rising edge, right of a
    // falling one.
    r.iTextPosA = mark.fallingA ? 1 : 0;
    r.iTextPosB = mark.fallingB ? 1 : 0;
    r.strTextA = ruleText(false);
    r.strTextB = ruleText(true);
    r.fValuesGiven = mark.levelsValid != 0;
    r.dbValueA = mark.levelA;
    r.dbValueB = mark.levelB;
    r.u64WindowStart = from;
    r.u64WindowEnd = to;
    r.fStartGiven = startLimited;
    r.fEndGiven = endLimited;
    // A QRect built from two points includes both corners, so rect(300) is 904 wide and 301 high.
    const auto rect = [](int height) { return QRect(QPoint(0, 0), QPoint(903, height)); };
    if (twoLabels) {
        if (labels[a].iType == kLabelSignal || labels[b].iType == kLabelSignal) {
            r.rcPicture = rect(300);
            *picture = view.GetTwoChannelPicture(r);
        } else {
            r.rcPicture = rect(500);
            *picture = view.GetTwoAnalogPicture(r);
        }
        return !failed;
    }
    r.rcPicture = rect(250);
    const int type = c.type;
    const auto levelPicture = [&](uint64_t at) {
        // A level picture has a single position, so what was filled in for side B above is cleared
        // again.
        r.u64TimeA = at;
        r.u64TimeB = 0;
        r.strTextB.clear();
        r.dbValueB = 0;
        *picture = view.GetLevelPicture(r);
    };
    if (type >= 262 && type <= 266) {
        r.iTextPosA = -1; // a count marks no edge
        levelPicture(~0ull);
    } else if (type == 268 || type == 269 || type == 271 || type == 272 || type == 274) {
        levelPicture(first);
    } else {
        // Only the threshold texts change places, as with A at 2.0 and B at 0.8; times and
        // measured values keep their sides.
        if (type == 267 && c.ruleLevelB < c.ruleLevelA)
            std::swap(r.strTextA, r.strTextB);
        // Types 270 and 273 use the same picture call, but without the pair window.
        r.fPairWindow = type != 270 && type != 273;
        *picture = view.GetTimingPicture(r);
    }
    return !failed;
}
