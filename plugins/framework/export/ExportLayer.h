#pragma once
// The generic export layer: exports that translate _PLUGINCFG into the decoder's own settings
// record PluginSettingsV2 and back, call a fixed set of decoder entry points, and give the
// decoder the cursor, report writer, progress and value formatting as flat Fw functions with one
// error code. A plug-in of this layer provides the Decoder... functions below and writes
// JX_EXPORT_LAYER_PLUGIN() once in one of its sources.

#include "common/plugin/PluginExports.h"
#include "plugins/framework/export/PluginExport.h"
#include "plugins/framework/report/ReportMapping.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

struct CursorChange;

struct PluginSettingsV2 {
    uint32_t dwSize;           // 0: 1256
    uint32_t dwMaxCh;          // 4: highest channel number of the device (cfg 80)
    int64_t i64Marks[7];       // 8: capture end and the six cursor marks (cfg 96..151)
    uint32_t dwRadix;          // 64 (cfg 152)
    uint32_t dwInputCount;     // 68 (cfg 160)
    uint64_t u64Reserved;      // 72 (cfg 168)
    uint32_t dwFlags;          // 80 (cfg 156)
    uint32_t dwAccepted;       // 84: set nonzero by the decoder's dialog on OK (to cfg 248)
    uint64_t u64SampleRate;    // 88 (cfg 256)
    uint32_t dwHostWord;       // 96 (cfg 252)
    uint16_t wDecoderFlags;    // 100 (cfg 404)
    uint8_t reserved102[2];    // 102
    int32_t iChannelMap[256];  // 104 (cfg 408)
    uint32_t dwSettings[32];   // 1128 (cfg 1688)

    static void FromConfig(PluginSettingsV2 *s, const _PLUGINCFG *cfg);
    static void ToConfig(const PluginSettingsV2 *s, _PLUGINCFG *cfg);
};
static_assert(sizeof(PluginSettingsV2) == 1256);
static_assert(offsetof(PluginSettingsV2, i64Marks) == 8);
static_assert(offsetof(PluginSettingsV2, dwRadix) == 64);
static_assert(offsetof(PluginSettingsV2, u64Reserved) == 72);
static_assert(offsetof(PluginSettingsV2, dwFlags) == 80);
static_assert(offsetof(PluginSettingsV2, u64SampleRate) == 88);
static_assert(offsetof(PluginSettingsV2, wDecoderFlags) == 100);
static_assert(offsetof(PluginSettingsV2, iChannelMap) == 104);
static_assert(offsetof(PluginSettingsV2, dwSettings) == 1128);

// Entry points the decoder of a layer plug-in provides.
int32_t DecoderInfo(int32_t *secondary, char *shortName, int32_t size, uint64_t *columnWidths);
int32_t DecoderDisplayName(char *text);
int32_t DecoderQuickSet(uint32_t *channels, uint32_t *threshold, uint64_t *rate);
bool DecoderQuickSetRails(int32_t *rails, uint32_t *analogValue);
void DecoderQuickSetRailName(int32_t rail, char *name);
void DecoderConfigDialog(PluginSettingsV2 *settings);
void DecoderDefaults(PluginSettingsV2 *settings);
int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes);
void DecoderReport(PluginSettingsV2 *settings, const int64_t *positions, const uint32_t *codes, int32_t n);
int32_t DecoderDataConv(PluginSettingsV2 *settings, const int32_t *list, char *text, int32_t size, int32_t *colour);
int32_t DecoderChannelName(const int32_t *settings, int32_t index, char *text, int32_t size);
bool DecoderReportColumns(PluginSettingsV2 *settings, char *text);

// Error codes of the Fw functions.
enum FwError : int32_t { kFwOk = 0, kFwNoContext = 1, kFwNoObject = 2, kFwBadColumn = 3, kFwNullText = 4,
                         kFwBadColour = 5, kFwBadCursor = 6, kFwNoWindow = 7, kFwNoMessage = 8, kFwNullOutput = 9 };
int32_t FwLastError();
bool FwBindContext(_PLUGINCFG *cfg);
void FwSetProgressRange(int32_t low, int32_t high, int64_t span);
void FwUpdateProgress(int64_t position);
uint32_t FwCheckStop();
int32_t FwFormatValue(uint32_t value, uint32_t radix, int32_t bits, char *text, int32_t size);
// The value low | high << 32 of up to 64 bits, as FormatValueLabel64 writes it with the bound
// block's display flags; -1 (error kFwNoContext) without a block.
int32_t FwFormatValue64(uint32_t low, uint32_t high, uint32_t radix, int32_t bits, char *text, int32_t size);
// The host's data-folder text (message 0, up to 260 bytes with its NUL, into a buffer of 260)
// for a dialog: false with kFwNullText
// without a buffer, kFwNoWindow without a window, kFwNoMessage when the store has none.
bool FwGetMsgInfo(const void *window, char *text);
bool FwReportOpen(int64_t lines, bool tempFile);
bool FwReportSetColumnName(int32_t column, const char *title);
bool FwReportSetColorPair(int32_t pair, uint32_t text, uint32_t fill);
bool FwReportWriteHeader();
bool FwReportSetClock(int64_t clock);
bool FwReportSetColumnColor(int32_t column, int32_t pair);
bool FwReportSetColumnText(int32_t column, const char *text);
// FwReportSetColumnColor for count columns from first, in one call.
bool FwReportSetColumnsColor(int32_t first, int32_t count, int32_t pair);
// FwReportSetColumnText for length bytes of text that need no escaping (a state name), copied
// without looking at them.
bool FwReportSetColumnPlain(int32_t column, const char *text, int32_t length);
bool FwReportFlushLine();
ReportHandle FwReportFinish();
// Cursors over the bound block's capture, numbered from 0. A new cursor watches every channel,
// without glitch filter. The forms without a number work on cursor 0.
constexpr int32_t kFwMaxCursors = 16;
bool FwCursorOpen(int64_t first, int64_t last);
// Opens `count` (1 to 16) cursors, cursor k over [firsts[k], lasts[k]]; any cursors open before
// are closed.
bool FwCursorOpen(int32_t count, const int64_t *firsts, const int64_t *lasts);
int64_t FwCursorFirst();
int64_t FwCursorLast();
int64_t FwCursorFirst(int32_t cursor);
int64_t FwCursorLast(int32_t cursor);
bool FwCursorSeek(const int64_t *index, uint8_t *word);
bool FwCursorSeek(int32_t cursor, const int64_t *index, uint8_t *word);
bool FwCursorNextChange(int64_t *position, uint8_t *word);
bool FwCursorNextChange(int32_t cursor, int64_t *position, uint8_t *word);
// As FwCursorNextChange, with the word holding only the watched channels (as
// SampleCursor::NextChangeMasked gives it), off the batched walk: the cursor fetches its changes
// a batch at a time. A decoder that reads only the channels it added takes this one. Until the
// next seek, FwCursorNextChange on the cursor gives the fetched changes first, masked likewise.
bool FwCursorNextChangeMasked(int64_t *position, uint8_t *word);
bool FwCursorNextChangeMasked(int32_t cursor, int64_t *position, uint8_t *word);
// Up to n changes as n FwCursorNextChangeMasked calls would give them, each a CursorChange
// (SampleCursor.h); the count given, 0 at the walk's end. A decoder whose loop runs over a local
// batch takes this one: one call a batch instead of one a change.
int FwCursorNextChanges(CursorChange *changes, int n);
int FwCursorNextChanges(int32_t cursor, CursorChange *changes, int n);
// The change mask: after a clear and until a channel is added, every change counts.
bool FwCursorAddChannel(int32_t channel);
bool FwCursorAddChannel(int32_t cursor, int32_t channel);
bool FwCursorClearChannels();
bool FwCursorClearChannels(int32_t cursor);
// SampleCursor::EstimateBitPeriod(channel, divisor) on cursor 0, truncated to whole samples; -1
// (error kFwNoObject) without an open cursor. The cursor is left at its start.
int64_t FwCursorEstimateBitPeriod(int32_t channel, int64_t divisor);
int32_t FwCursorClose();
int32_t FwCursorClose(int32_t cursor);
int32_t FwCursorCloseAll();

// A settings dialog built over a host block (a PluginSettingsDialog), run modally on the layer's
// settings copy: the copy goes in, and comes back only on OK, marked accepted.
template <class Dialog>
void RunLayerDialog(PluginSettingsV2 *settings)
{
    auto block = std::make_unique<_PLUGINCFG>();
    std::memset(block.get(), 0, sizeof *block);
    block->dwSize = kPluginCfgSize;
    PluginSettingsV2::ToConfig(settings, block.get());
    {
        Dialog dialog(block.get());
        dialog.exec();
    }
    if (block->iDlgResult != 1) {
        settings->dwAccepted = 0;
        return;
    }
    PluginSettingsV2 edited;
    PluginSettingsV2::FromConfig(&edited, block.get());
    edited.dwAccepted = 1;
    *settings = edited;
}

// The bodies of the layer's exports.
namespace ExportLayer {
int32_t GetPluginInfo(_JXPLUGIN *info);
int32_t GetDisplayName(char *text);
int32_t GetQuickSetInfo(DECODE_QUICKSET *quick);
void ConfigDialog(_PLUGINCFG *cfg);
int32_t DefaultSettings(_PLUGINCFG *cfg);
int32_t Analysis(_PLUGINCFG *cfg);
int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size);
int32_t ChannelName(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size);
int32_t GetReportColumnStr(_PLUGINCFG *cfg, char *text, int32_t size);
// Unloading: closes the last report mapping.
void Shutdown();
} // namespace ExportLayer

#define JX_EXPORT_LAYER_PLUGIN()                                                                                  \
    JX_PLUGIN_EXPORT int32_t GetPluginInfo(_JXPLUGIN *i) { return GuardedExport<int32_t>(0, [&] { return ExportLayer::GetPluginInfo(i); }); } \
    JX_PLUGIN_EXPORT int32_t GetDisplayName(char *t) { return GuardedExport<int32_t>(0, [&] { return ExportLayer::GetDisplayName(t); }); } \
    JX_PLUGIN_EXPORT int32_t GetQuickSetInfo(DECODE_QUICKSET *q) { return GuardedExport<int32_t>(0, [&] { return ExportLayer::GetQuickSetInfo(q); }); } \
    JX_PLUGIN_EXPORT void ConfigDialog(_PLUGINCFG *c) { GuardedExportVoid([&] { ExportLayer::ConfigDialog(c); }); } \
    JX_PLUGIN_EXPORT int32_t DefaultSettings(_PLUGINCFG *c) { return GuardedExport<int32_t>(0, [&] { return ExportLayer::DefaultSettings(c); }); } \
    JX_PLUGIN_EXPORT int32_t Analysis(_PLUGINCFG *c) { return GuardedExport<int32_t>(0, [&] { return ExportLayer::Analysis(c); }); } \
    JX_PLUGIN_EXPORT int32_t DataConv(_PLUGINCFG *c, uint64_t v, char *t, int32_t s) { return GuardedExport<int32_t>(0, [&] { return ExportLayer::DataConv(c, v, t, s); }); } \
    JX_PLUGIN_EXPORT int32_t ChannelName(_PLUGINCFG *c, int32_t i, char *t, int32_t s) { return GuardedExport<int32_t>(0, [&] { return ExportLayer::ChannelName(c, i, t, s); }); } \
    JX_PLUGIN_EXPORT int32_t GetReportColumnStr(_PLUGINCFG *c, char *t, int32_t s) { return GuardedExport<int32_t>(0, [&] { return ExportLayer::GetReportColumnStr(c, t, s); }); } \
    JX_PLUGIN_EXPORT void SetMsgInfo(uint32_t type, void *data) { StoreMsgInfo(type, data); } \
    JX_PLUGIN_EXPORT int32_t DrawIt(_PLUGINCFG *, void *, const PluginRect *, uint64_t, uint64_t) { return 1; } \
    JX_PLUGIN_EXPORT int32_t DeleteNotify(_PLUGINCFG *) { return 1; }
