/*
 * Builds the HTML report from three sources: the model's cell texts, the view's capture and the
 * caller's options. It settles folder and file, draws the capture-wide pictures into the folder,
 * then makes two passes over the model's rows, one for the summary and one for the detail
 * sections. Layout ties the two passes together by telling which model column goes where in strap
 * and in timing mode. The drawing happens between WaitDataIdle and ClearBusy, and the HTML is
 * written after that.
 */
#include "apps/mixscope/reports/timingcheck/TimingHtmlReport.h"

#include "apps/mixscope/reports/html/HtmlReportWriter.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"

#include <QDateTime>
#include <QImage>

namespace {

// Three quotes on each side mark where a cell starts and ends, so a comma inside the text differs
// from the comma CellList puts between cells.
QString Cell(const QString &text)
{
    return QStringLiteral("\"\"\"") + text + QStringLiteral("\"\"\"");
}

// The cells a and b become """a""","""b"""; an empty list gives an empty string.
QString CellList(const QStringList &cells)
{
    QStringList out;
    for (const QString &c : cells)
        out << Cell(c);
    return out.join(QLatin1Char(','));
}

// The column lists hold model column numbers, and the headers must follow their order name by
// name, since nothing checks that they match. The verdict column is left out of the detail cells
// because the title already carries it.
struct Layout {
    QStringList summaryHeader, detailHeader;
    QList<int> summaryColumns, titleColumns;
    int verdictColumn;
};

Layout LayoutOf(bool strap)
{
    // Strap detail cells are columns 1 to N without 6, so the nine header names fit N = 10. Column
    // 3, the sample edge, is in the details but not in the summary.
    if (strap)
        return {{"Channel", "Signal", "Sample", "Design Value", "Value", "Result"},
                {"Signal", "Sample", "Sample Edge", "Design Value", "Value", "Label A Rule", "Label B Rule",
                 "Label A Pass Count", "Label B Pass Count"},
                {0, 1, 2, 4, 5, 6},
                {0, 6},
                6};
    // Timing detail cells start at column 2 and skip 8, so the ten header names fit N = 12.
    return {{"Timing Spec.", "Description", "Min. Limit", "Max. Limit", "Value", "Pass/Fail"},
            {"Label Name A", "Label Name B", "Type", "Min. Limit", "Max. Limit", "Value", "Label A Rule",
             "Label B Rule", "Label A Pass Count", "Label B Pass Count"},
            {0, 1, 5, 6, 7, 8},
            {0, 8},
            8};
}

bool IsPictureKind(int kind)
{
    return kind == kLabelSignal || kind == kLabelScope;
}

// The labels the waveform picture shows, by the picture options.
void ChooseLines(const WaveformViewDoor &view, const HtmlReportOptions &o, QList<int> &kinds, QList<int> &indexes)
{
    // The cast is needed to call LabelTable on a const view; the table is only read through the
    // const pointer.
    const CHINFO *labels = const_cast<WaveformViewDoor &>(view).LabelTable();
    const int count = view.LabelCount();
    // Keeps the two lists parallel, the kind at a position belonging to the index at the same
    // position, and takes each label once.
    const auto add = [&](int i) {
        if (!indexes.contains(i)) {
            kinds << labels[i].iType;
            indexes << i;
        }
    };
    // Without fAllWaveform the label list of the options is ignored and the picture kinds are
    // taken in table order.
    if (!o.fAllWaveform) {
        for (int i = 0; i < count; ++i)
            if (IsPictureKind(labels[i].iType))
                add(i);
        return;
    }
    // Both lists stay empty here, and the caller then draws no picture.
    if (!o.fLabelsGiven)
        return;
    // "#Default" is handled ahead of the named entries wherever it stands in the list, so a name
    // can still take a label out of the default set.
    const int defaultAt = o.labels.indexOf(QStringLiteral("#Default"));
    if (o.fDefaultLabel && defaultAt >= 0 && o.labelShown.value(defaultAt))
        for (int i = 0; i < count; ++i)
            if (IsPictureKind(labels[i].iType))
                add(i);
    // Entries act in list order and the later one wins: a name shown first and hidden further down
    // ends up hidden. Labels that share a name are all affected.
    for (int e = 0; e < o.labels.size(); ++e)
        for (int i = 0; i < count; ++i) {
            if (!IsPictureKind(labels[i].iType))
                continue;
            // Spaces are removed from the label's name only, so the label "SDA 1" is matched by
            // the entry "SDA1".
            const QString name = QString::fromUtf8(labels[i].szName).remove(QLatin1Char(' '));
            if (name != o.labels[e])
                continue;
            if (o.labelShown.value(e)) {
                add(i);
            } else if (const int at = indexes.indexOf(i); at >= 0) {
                // Both lists lose the same position, or kinds and indexes would no longer pair up.
                indexes.removeAt(at);
                kinds.removeAt(at);
            }
        }
}

} // namespace

bool WriteTimingHtmlReport(LaTimingMeasReport &model, TimingHtmlReportInput in, WaveformViewDoor &view,
                           double *progress)
{
    const int R = model.rowCount();
    const int N = model.columnCount() - 1;
    // The input was passed by value, so this reset does not reach the caller's options.
    if (!in.optionsInUse)
        in.options.ResetAll();

    // A location naming the HTML file puts the report into a folder named like it.
    QString folder = in.location, file = in.fileName;
    if (in.location.contains(QLatin1String(".html"))) {
        // With "/r/t1.html" a report of several files goes to the folder "/r/t1" as
        // "/r/t1/t1.html", while an embedded one stays "/r/t1.html" with the folder "/r".
        const QString name = in.location.mid(in.location.lastIndexOf(QLatin1Char('/')) + 1);
        if (!in.embedded) {
            folder = QString(in.location).remove(QLatin1String(".html"));
            file = folder + QLatin1Char('/') + name;
        } else {
            folder = in.location.left(in.location.lastIndexOf(QLatin1Char('/')));
            file = in.location;
        }
    }
    HtmlReportWriter writer(in.title, folder, file, in.waveformPicture, in.overviewPicture, in.embedded, in.userLogo,
                            in.userLogoPath);
    const QString date = ReportCaptureTimeText(view.GetCaptureTime());
    // Names and values alternate in one row, so an added entry needs both.
    writer.AddConfigTable(CellList({"Test Instrument Model", model.ModelNames(), "Test Instruments Serial Number",
                                    model.SerialNumbers(), "Test Date", date, "S/W Version", "1.9.76",
                                    "Reference File Name", model.GetConfigFileName()}));
    writer.AddUserInputInfo(in.userText);

    // The report holds the capture while it draws; the view shows its snapshot meanwhile.
    view.WaitDataIdle();
    const CaptureLists *lists = view.GetCaptureLists();
    const uint64_t first = view.FirstTimeStamp(), last = view.GetCaptureEnd();
    // A negative trigger time is raised to 0 before the cast, which would otherwise turn it into a
    // huge unsigned time.
    const uint64_t trigger = uint64_t(std::max<int64_t>(0, view.GetTriggerTimeStamp()));
    Q_UNUSED(lists);
    if (in.waveformPicture) {
        const HtmlReportOptions &o = in.options;
        uint64_t centre = trigger, start = first, end = last;
        if (o.fAllWaveform) {
            // Any other name is looked up in column 0. The first row that matches moves the centre
            // midway between its marks, so 1000 and 3000 give 2000; with no match or no marks the
            // trigger stays the centre.
            if (o.fRefCenterGiven && o.strRefCenter.compare(QLatin1String("TriggerPosition"), Qt::CaseInsensitive) != 0)
                for (int r = 0; r < R; ++r)
                    if (model.data(model.index(r, 0)).toString() == o.strRefCenter && model.Marks()) {
                        centre = uint64_t((model.Marks()[r].markA + model.Marks()[r].markB) / 2);
                        break;
                    }
            if (o.fRangeGiven) {
                // Begin and end are distances from the centre. With centre 5000, begin 2000, end
                // 3000 and last 7000 the range is 3000 to 7000. The comparison keeps the unsigned
                // subtraction from wrapping when begin exceeds the centre.
                start = o.fBeginGiven && centre >= o.u64Begin ? centre - o.u64Begin : 0;
                end = o.fEndGiven ? std::min(last, centre + o.u64End) : last;
            }
        }
        QList<int> kinds, indexes;
        ChooseLines(view, o, kinds, indexes);
        if (!indexes.isEmpty())
            view.GetCompletePicture(kinds, indexes, int(o.u32Width), int(o.u32Height), start, end, centre)
                .save(folder + QStringLiteral("/Complete.png"), "PNG");
    }
    if (in.overviewPicture) {
        QList<int> kinds, indexes;
        // Fresh options are used here so that labels picked for the complete picture do not change
        // the overlap picture.
        HtmlReportOptions all;
        ChooseLines(view, all, kinds, indexes);
        view.GetOverlapPicture(kinds, indexes, 1920, 1080, first, last, trigger).save(folder + QStringLiteral("/Overlap.png"),
                                                                                     "PNG");
    }

    const bool strap = model.IsHwStrapMode();
    const Layout layout = LayoutOf(strap);
    const auto text = [&](int r, int c) { return model.data(model.index(r, c)).toString(); };
    QStringList summary;
    for (int r = 0; r < R; ++r) {
        QStringList cells;
        for (int c : layout.summaryColumns)
            cells << text(r, c);
        summary << CellList(cells);
    }
    writer.AddSummaryTable(CellList(layout.summaryHeader), summary.join(QStringLiteral("\r\n")), true, 0);
    const QString header = CellList(layout.detailHeader);
    for (int r = 0; r < R; ++r) {
        // The share is added as the row starts, on top of the caller's value, so progress is
        // already full while the last row is being drawn.
        if (progress)
            *progress += 1.0 / R;
        QStringList title{text(r, layout.titleColumns[0]), text(r, layout.titleColumns[1])};
        if (!strap)
            title << QStringLiteral("Description:") << text(r, 1);
        QStringList cells;
        // The title holds columns 0 and 1 in timing mode but only column 0 of these in strap mode,
        // hence the different start.
        for (int c = strap ? 1 : 2; c <= N; ++c)
            if (c != layout.verdictColumn)
                cells << text(r, c);
        // "---" in the verdict column stands for a check without a result, and both ways of
        // drawing are told so.
        bool noResult = text(r, layout.verdictColumn) == QLatin1String("---");
        QImage picture;
        bool drawn = false;
        if (!strap) {
            model.SetCaption(r, text(r, 7));
            drawn = model.RenderCheckSnapshot(&picture, in.options, r, &noResult, view);
        } else {
            // A negative index means the label was not found. If only the second is missing, the
            // section is added with an empty picture; if the first is missing, it becomes a
            // section without picture.
            const int a = model.FindLabelIndex(text(r, 1)), b = model.FindLabelIndex(text(r, 2));
            if (a >= 0 && b < 0) {
                writer.AddDetailSection(r, CellList(title), header, CellList(cells), 1, &picture);
                continue;
            }
            if (a >= 0) {
                const TimingCheckMark mark = model.Marks() ? model.Marks()[r] : TimingCheckMark();
                bool failed = false;
                // QRect takes both corners as inside, so this is 904 by 501 pixels.
                const QRect rect(QPoint(0, 0), QPoint(903, 500));
                picture = view.GetSampleCheckPicture(&failed, a, b, uint64_t(mark.strapMark), &rect, noResult,
                                                     mark.fallingA ? 1 : 0, mark.fallingB ? 1 : 0);
                drawn = !failed && !picture.isNull();
            }
        }
        if (drawn)
            writer.AddDetailSection(r, CellList(title), header, CellList(cells), 1, &picture);
        else
            writer.AddDetailSectionNoPicture(r, CellList(title), header, CellList(cells));
    }
    // Nothing between WaitDataIdle and this call leaves the function; an early return added there
    // would have to call it too.
    view.ClearBusy();
    const bool written = writer.Write();
    if (written && in.openInBrowser)
        writer.OpenInBrowser();
    return written;
}
