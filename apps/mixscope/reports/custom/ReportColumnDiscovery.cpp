/*
 * Turns a view's label table into column choices, looking for a decode label's titles in
 * ready-made text first and running a decoder only when that gives nothing. The loop shares one
 * handler and one trial capture, so a pass must bind its own label, decoder name and settings
 * before asking for anything. Text is cut into titles by the splitter, while a trial run's titles
 * are read straight from its report headers.
 */
#include "apps/mixscope/reports/custom/ReportColumnDiscovery.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "common/labels/CursorInfo.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/decode/LaDecodeReport.h"
#include "core/decode/LaDecodeThread.h"

#include <cstring>
#include <mutex>

namespace {

QStringList headerTitles(const QAbstractItemModel *model)
{
    QStringList titles;
    // Section 0 is the clock column, which is not offered as a choice.
    for (int c = 1; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    return titles;
}

} // namespace

QStringList SplitColumnString(QString text)
{
    if (text.startsWith(QLatin1String("Clock,")))
        text.remove(0, 6);
    // The line end has to go before the comma test, or the comma in front of it would be missed:
    // "Clock,Time,Data,\r\n" becomes "Time,Data,\r\n", then "Time,Data,", then "Time,Data".
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text.split(QLatin1Char(','));
}

QVector<DiscoveredLabel> DiscoverReportColumns(WaveformViewDoor *area)
{
    QVector<DiscoveredLabel> out;
    // The trial capture: 16 channels, all low at 0 and all high at 1000 ps.
    CaptureLists trial;
    trial.SetChannelBits(16);
    const uint8_t low[2] = {0, 0}, high[2] = {0xFF, 0xFF};
    trial.AppendEntry(0, low);
    trial.AppendEntry(1000, high);
    trial.PrepareForRead();
    CURSOR_INFO cursors;
    LaDecodeHandler handler;

    CHINFO *table = area->LabelTable();
    const int count = area->LabelCount();
    const QStringList &paths = DllPaths();
    for (int i = 0; i < count; ++i) {
        const CHINFO &label = table[i];
        if (label.iType < kLabelSignal || label.iType > kLabelDecode)
            continue;
        DiscoveredLabel entry;
        entry.label = i;
        if (label.iType != kLabelDecode) {
            out << entry;
            continue;
        }
        entry.decode = true;
        handler.SetLabelTable(table, count, i);
        // An index outside the path list binds an empty name instead of reading past its end.
        handler.SetDecodeName(label.iDecodeIndex >= 0 && label.iDecodeIndex < paths.size() ? paths[label.iDecodeIndex]
                                                                                          : QString());
        _PLUGINCFG settings;
        area->GetDecodeSetting(&settings, i);
        QString text = handler.GetReportColumnString(&settings);
        if (text.isEmpty())
            if (LaDecodeHandler *own = area->DecodeHandler(i))
                if (own->Report() && own->Report()->columnCount() > 0) {
                    // Joined with commas, these titles take the same way through SplitColumnString
                    // as a decoder's own text.
                    const QStringList titles = headerTitles(own->Report());
                    for (int k = 0; k < titles.size(); ++k)
                        text += (k ? QStringLiteral(",") : QString()) + titles[k];
                }
        if (!text.isEmpty()) {
            entry.titles = SplitColumnString(text);
        } else {
            handler.ShiftChannelMap(false, false);
            handler.SetMaxCh(16);
            handler.SetTrigPos(0);
            handler.SetDecodeData(&trial, nullptr, false, 200000000, 0, 0);
            handler.SetCursorInfo(&cursors);
            handler.SetDecodeSetting(&settings);
            bool decoded = false;
            {
                // The report's worker waits for the same lock; the block frees it before the
                // titles are read from the local handler.
                std::lock_guard<std::mutex> lock(DecodeLock);
                decoded = handler.RunDecode(true);
            }
            if (!decoded)
                continue;
            entry.titles = headerTitles(handler.Report());
        }
        out << entry;
    }
    return out;
}
