// A minimal decoder plug-in for the framework's tests: one record per change of its input (the
// new level), a one-column report, drawings through DrawItQ, and the outside-host entries.
#include "plugins/framework/graphics/DrawingSupport.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/export/OutsideHost.h"
#include "plugins/framework/export/PluginApp.h"
#include "plugins/framework/export/PluginExport.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/export/paBuildReport.h"

#include "common/plugin/PluginExports.h"

#include <cstring>
#include <string>

namespace {

// Turns one input into records held in the base class's stores: a position and the level that
// starts there. Position and code share an index, which is how the report pairs them again.
class VoEdge : public paBuildReport
{
public:
    int32_t DecodeRoutine(_PLUGINCFG *cfg)
    {
        ResetStores();
        SampleCursor cursor;
        // A zero last position means none was given, and the first mark then ends the range.
        const int64_t last = cfg->i64Last ? cfg->i64Last : cfg->i64Marks[0];
        cursor.Init(cfg, cfg->i64First, last);
        cursor.ClearChannels();
        cursor.AddChannel(cfg->iChannelMap[0]);
        uint8_t word[16];
        cursor.Seek(cursor.RangeStart(), word);
        bool level = SampleCursor::Bit(word, cfg->iChannelMap[0]);
        // The level at the start is stored as a record of its own, so an input that never changes
        // still gives one record and each later record is a change from the one before.
        AddRecord(level, cursor.RangeStart());
        int64_t t = 0;
        while (cursor.NextChange(&t, word)) {
            // A refusal from the progress call ends the loop early; the records found so far stay
            // and are counted.
            if (!UpdateProgress(cfg, cursor.RangeStart(), cursor.RangeEnd(), t, 0))
                break;
            const bool now = SampleCursor::Bit(word, cfg->iChannelMap[0]);
            // A record is added only when the mapped bit really differs, so a stop of the cursor
            // without such a change adds nothing and two neighbouring records never hold the same
            // level.
            if (now != level)
                AddRecord(now, t);
            level = now;
        }
        return int32_t(Positions().Count());
    }

    // Reads its records back (the stores' Get), so that an outside host must serve reads.
    void ReportRoutine(_PLUGINCFG *cfg)
    {
        // Any earlier report is closed before a new one is opened.
        CloseReport();
        ReportWriter w;
        const int64_t n = Positions().Count();
        if (w.Open(cfg, n, false)) {
            w.SetColumnName(0, "Level");
            w.SetColorPair(0, 0, 0xCCFFCC);
            for (int64_t i = 0; i < n; ++i) {
                w.SetClock(Positions().Get(i));
                w.SetColumnText(0, Codes().Get(i) ? "High" : "Low");
                w.FlushLine();
            }
        }
        // Runs even when Open failed, so the outcome of Finish is kept in either case.
        KeepReport(w.Finish());
    }
};

// The single decoder of the loaded plug-in; Analysis fills its stores and ClearDataArray works on
// the same object.
PluginApp<VoEdge> theApp;

} // namespace

JX_PLUGIN_EXPORT int32_t GetPluginInfo(_JXPLUGIN *info)
{
    // The identity word is read before the structure is cleared, because clearing wipes it. A host
    // with another word gets an all-zero structure and 0; a null pointer gets 0 alone.
    if (!info || info->u64Identity != kJxHostIdentityWord) {
        // This one describes itself to the suite's hosts only.
        if (info)
            std::memset(info, 0, sizeof *info);
        return 0;
    }
    std::memset(info, 0, sizeof *info);
    info->dwSize = kJxPluginInfoSize;
    info->dwVersion = kJxPluginVersion;
    info->dwFlags = 0x9C;
    info->dwInputs = 1;
    info->iSecondary = -1;
    std::strcpy(info->szName, "Edge");
    return 1;
}

JX_PLUGIN_EXPORT void ConfigDialog(_PLUGINCFG *cfg)
{
    if (cfg)
        cfg->iDlgResult = 2;
}

JX_PLUGIN_EXPORT int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    if (!cfg)
        return 0;
    cfg->iChannelMap[0] = 0;
    cfg->dwInputCount = 1;
    return 1;
}

JX_PLUGIN_EXPORT int32_t Analysis(_PLUGINCFG *cfg)
{
    return GuardedExport<int32_t>(0, [&] {
        // The host's check is optional. Bit 0 of its answer ends the analysis before DecodeRoutine
        // resets the stores, so earlier records remain.
        if (cfg->pfnDataCheck && (cfg->pfnDataCheck(nullptr, cfg, 1) & 1))
            return 0;
        VoEdge *d = theApp.decoder();
        const int32_t n = d->DecodeRoutine(cfg);
        // The stores are published once decoding has filled them, and before the report, which is
        // written only when there are records and a report name.
        d->PublishStores(cfg);
        if (n && cfg->szReportName[0])
            d->ReportRoutine(cfg);
        return n;
    });
}

JX_PLUGIN_EXPORT int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    CopyText(text, size_t(size), code ? "High" : "Low");
    cfg->dwLabelStyle = 24;
    return 1;
}

JX_PLUGIN_EXPORT void SetMsgInfo(uint32_t type, void *data)
{
    StoreMsgInfo(type, data);
}

JX_PLUGIN_EXPORT int32_t DrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first,
                                 uint64_t last, int32_t records)
{
    // A null configuration is a request to empty the list, so the list must be valid even then,
    // while the rectangle is not touched.
    if (!cfg) {
        list->Clear();
        return 1;
    }
    _PLUGINCFG *copy = CopyForDrawing(cfg, records);
    // The scale is one shared instance, so it has to be set for this range and rectangle before
    // any ToX call below.
    SampleScale::Instance().SetExact(int64_t(first), int64_t(last), rect->left, rect->right - rect->left);
    for (int32_t i = 0; i < records; ++i) {
        const int32_t x = SampleScale::Instance().ToX(copy->pHostPositions[i]);
        list->AddLine(x, rect->top, x, rect->bottom);
    }
    // Freed only after the loop, which reads the positions through the copy.
    FreeDrawingCopy(copy);
    return 1;
}

// The device context of DrawIt is a QPainter here.
JX_PLUGIN_EXPORT int32_t DrawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    // Answers 1 with nothing drawn when an argument is missing.
    if (!cfg || !painter || !rect)
        return 1;
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               JxG_CPen pen(0, 1, 0x00FF00);
                               list.SetPen(&pen);
                               // The line runs at half height: a rectangle from 10 to 30 gets it
                               // at 20.
                               const int32_t y = (rect->top + rect->bottom) / 2;
                               list.AddLine(rect->left, y, rect->right, y);
                           });
}

JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)
{
    return OutsideInitProc(streams);
}

JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<VoEdge>(cfg, streams); });
}

JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideReportProc<VoEdge>(cfg, streams); });
}

JX_PLUGIN_EXPORT void ClearDataArray()
{
    OutsideClearDataArray(theApp.decoder());
}

// Test hook: the data folder this copy of the framework was told.
JX_PLUGIN_EXPORT void JxTestDataFolder(char *text)
{
    GetMsgInfo(0, text);
}
