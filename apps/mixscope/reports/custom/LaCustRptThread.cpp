/*
 * Builds the customised report on a worker thread. run() resolves each selected column to a
 * channel, a decoder source or nothing, decodes each needed label once, turns column titles into
 * field numbers and lets WriteCustRptText merge the results into the output. It then collects
 * default widths and hands the mapped text to the report. The vectors source and field run
 * parallel to the selection, and the decode handlers must outlive the readers' use of their text.
 * A stop shortens the steps, but the ready signal is still sent.
 */
#include "apps/mixscope/reports/custom/LaCustRptThread.h"

#include "core/data/CaptureLists.h"
#include "core/data/MappedFile.h"
#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/reports/custom/CustRptMerge.h"
#include "apps/mixscope/reports/custom/LabelValueCursor.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "common/plugin/PluginContract.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/decode/LaDecodeReport.h"
#include "core/decode/LaDecodeThread.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

// One label to decode. The handler owns the report text, so text is valid only as long as handler
// is.
struct DecoderSource {
    int32_t label = -1;
    std::unique_ptr<LaDecodeHandler> handler;
    const int32_t *widths = nullptr; // the plug-in's column widths, borrowed
    const char *text = nullptr;      // the decoder's report, the handler's
};

QString fieldText(const char *field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

} // namespace

LaCustRptThread::LaCustRptThread(const QList<CUST_RPT_COLUMN> *selection, MappedFile *output, WaveformViewDoor *area,
                                 LaDecodeReport *report, QVector<int32_t> *defaultWidths,
                                 std::atomic<double> *progress)
    : m_pSelection(selection), m_pOutput(output), m_pArea(area), m_pReport(report), m_pProgress(progress),
      m_pDefaultWidths(defaultWidths)
{
}

LaCustRptThread::~LaCustRptThread()
{
    // run() works on members and borrowed pointers, so destruction blocks until it has returned.
    wait();
}

void LaCustRptThread::run()
{
    // Held until run() returns, the final signal included. The mutex is not recursive, so a slot
    // connected directly to that signal must not lock it again.
    std::lock_guard<std::mutex> lock(DecodeLock);
    *m_pProgress = 0;
    // A reference, not a copy: the selection must stay unchanged while the thread runs.
    const QList<CUST_RPT_COLUMN> &columns = *m_pSelection;
    const CHINFO *table = m_pArea->LabelTable();
    const int count = m_pArea->LabelCount();

    QStringList names, decoders;
    for (int i = 0; i < count; ++i) {
        names << fieldText(table[i].szName, sizeof table[i].szName);
        decoders << fieldText(table[i].szDecodeName, sizeof table[i].szDecodeName);
    }

    // Columns to sources.
    std::vector<int> source(size_t(columns.size()), kCustSourceNone), field(size_t(columns.size()), -1);
    std::vector<DecoderSource> sources;
    QVector<int32_t> cursorLabels;
    for (int c = 0; c < columns.size(); ++c) {
        const CUST_RPT_COLUMN &col = columns[c];
        // Columns find their label by name, and the first of equal names wins. A name no longer in
        // the table leaves the column at kCustSourceNone, which the merge fills with blanks.
        const int g = int(names.indexOf(fieldText(col.szLabelName, sizeof col.szLabelName)));
        if (g < 0)
            continue;
        if (col.iKind & kCustColumnIsLabel) {
            cursorLabels << g;
            source[size_t(c)] = kCustSourceLabel;
            continue;
        }
        const QString decoder = fieldText(col.szDecodeName, sizeof col.szDecodeName);
        // The stored name may be the label's decode name or its display name. If neither fits, for
        // instance because the label now has another decoder, the column stays unresolved.
        if (decoder != decoders[g] && decoder != GetDisplayNameFromDecodeName(decoders[g]))
            continue;
        // Columns of the same label share a source: decoder columns of labels A, B and A get
        // sources 0, 1 and 0, and two decodes are run.
        size_t k = 0;
        while (k < sources.size() && sources[k].label != g)
            ++k;
        if (k == sources.size()) {
            sources.emplace_back();
            sources.back().label = g;
        }
        source[size_t(c)] = int(k);
    }

    // Each decoder source decoded once on this thread (DecodeLock is held).
    *m_pProgress = 500;
    // Each finished decode adds 4500 / n to the progress, so three sources go from 500 through
    // 2000 and 3500 to 5000.
    const size_t n = sources.size();
    uint64_t divisor = 1;
    for (DecoderSource &s : sources) {
        if (m_fStop)
            break;
        s.handler = std::make_unique<LaDecodeHandler>();
        // A source that cannot be prepared keeps its place with a null text, so the indexes in
        // source stay right and its columns come out blank.
        if (!PrepareExternalHandler(*m_pArea, s.label, s.handler.get()))
            continue;
        s.handler->RunDecode(false);
        if (m_fStop)
            break;
        s.text = s.handler->FetchCustomizeReport(nullptr);
        const uint64_t widths = s.handler->GetDecodeTableSize();
        // Zero and kJxHostIdentityWord both count as no width table; another value is taken as the
        // table's address.
        s.widths = widths && widths != kJxHostIdentityWord ? reinterpret_cast<const int32_t *>(widths) : nullptr;
        divisor = s.handler->GetSRMul();
        *m_pProgress = *m_pProgress + 4500.0 / double(n);
    }

    std::vector<CustRptMergeSource> merge(n);
    for (size_t k = 0; k < n; ++k)
        merge[k].reader.Attach(sources[k].text);
    LabelValueCursor cursor;
    const bool watched = !cursorLabels.isEmpty();
    if (watched)
        cursor.Init(m_pArea->GetCaptureLists(), table, count, cursorLabels, divisor);

    *m_pProgress = 5000;
    // Fields can be resolved only now, because the titles come from the decoded reports. A title
    // not found gives -1, and the merge writes a blank for it.
    for (int c = 0; c < columns.size() && !m_fStop; ++c) {
        const QString title = QString::fromLatin1(columns[c].szColumnName,
                                                  int(strnlen(columns[c].szColumnName, sizeof columns[c].szColumnName)));
        if (source[size_t(c)] == kCustSourceLabel)
            field[size_t(c)] = cursor.IndexOfLabel(fieldText(columns[c].szColumnName, sizeof columns[c].szColumnName));
        else if (source[size_t(c)] >= 0)
            field[size_t(c)] = int(merge[size_t(source[size_t(c)])].reader.Names().indexOf(title));
    }

    WriteCustRptText(columns, source, field, merge, watched ? &cursor : nullptr, m_pOutput, m_fStop, m_pProgress,
                     &m_palette);

    *m_pProgress = 9500;
    m_pOutput->Write(nullptr, 0);
    const uint64_t psPerClock = n > 0 && !m_fStop && sources[0].handler ? sources[0].handler->GetSRMul() : 1;

    m_pDefaultWidths->clear();
    for (int c = 0; c < columns.size() && !m_fStop; ++c) {
        const int src = source[size_t(c)];
        int32_t width = 100;
        // The width table starts at field 1, so field 3 reads widths[2]. Channel columns,
        // unresolved columns and field 0 keep the default of 100.
        if (src >= 0 && sources[size_t(src)].widths && field[size_t(c)] >= 1)
            width = sources[size_t(src)].widths[field[size_t(c)] - 1];
        m_pDefaultWidths->push_back(width);
    }
    // Destroys the handlers and with them the report texts, so it has to follow the merge, the
    // GetSRMul call and the width loop.
    sources.clear();

    // After a stop the report keeps what it had. It is likewise left alone when mapping the output
    // gives null.
    if (!m_fStop)
        if (char *text = m_pOutput->Map(1))
            m_pReport->SetReportData(text, true, int64_t(psPerClock), m_pArea->GetTriggerTimeStamp(), true);
    emit sig_CustReportReady();
}
