/*
 * Carries the host's block into the settings record a decoder works on, calls the decoder, and
 * copies the record back; the Fw functions serve the decoder meanwhile. They share one static
 * state: the bound block, one report writer, the cursors and an error code. FwBindContext comes
 * first, since opening a report or cursor and formatting a value fail without a block. A report
 * runs from FwReportOpen through the column calls and FwReportFlushLine to FwReportFinish, a
 * cursor from FwCursorOpen through seeks and walks to a close. Fw functions that can fail reset
 * the error code on entry, so FwLastError describes the latest of them.
 */
#include "plugins/framework/export/ExportLayer.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/format/FormatValue64.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One cursor of the layer. `cleared`: the mask was cleared and no channel added since, so the
// cursor still watches every channel.
struct LayerCursor {
    SampleCursor cursor;
    bool cleared = false;
    // Changes FwCursorNextChangeMasked fetched ahead of the walk, and the next one to give.
    static constexpr int kBatch = 64;
    // batch[next] up to batch[count - 1] are still to be given; equal values mean the batch is
    // used up.
    int next = 0, count = 0;
    CursorChange batch[kBatch];
    void Forget() { next = count = 0; }
};

// The layer's state: one context, one writer and up to 16 cursors at a time per plug-in.
struct LayerState {
    // Borrowed from the host and not freed here; it must stay valid while Fw functions use it.
    _PLUGINCFG *context = nullptr;
    std::unique_ptr<ReportWriter> writer;
    std::unique_ptr<LayerCursor> cursors[kFwMaxCursors];
    int32_t error = 0;
    int32_t low = 0, high = 1000;
    int64_t span = 1;
    ReportHandle report;
};

// At namespace scope, so that the calls a decoder makes at every change (the cursor, the stop
// word, the progress) reach it without a function-local static's guard.
LayerState g_state;

inline LayerState &state()
{
    return g_state;
}

int32_t &err()
{
    return state().error;
}

// The open cursor by its number; nullptr with the error code set.
LayerCursor *cursorAt(int32_t n)
{
    // This reset happens on entry to the cursor functions, so they set their own error codes only
    // after cursorAt has returned.
    err() = kFwOk;
    if (n < 0 || n >= kFwMaxCursors) {
        err() = kFwBadCursor;
        return nullptr;
    }
    LayerCursor *c = state().cursors[n].get();
    if (!c)
        err() = kFwNoObject;
    return c;
}

// Adds channels 0 to 127, one for each bit of the 16-byte word the walk gives.
void watchEveryChannel(SampleCursor &cursor)
{
    for (int32_t channel = 0; channel < 128; ++channel)
        cursor.AddChannel(channel);
}

} // namespace

// dwAccepted has no source in the block and stays 0 from the memset, so a decoder dialog that
// leaves it alone counts as cancelled.
void PluginSettingsV2::FromConfig(PluginSettingsV2 *s, const _PLUGINCFG *cfg)
{
    std::memset(s, 0, sizeof *s);
    s->dwSize = sizeof *s;
    s->dwMaxCh = cfg->dwMaxCh;
    std::memcpy(s->i64Marks, cfg->i64Marks, sizeof s->i64Marks);
    s->dwRadix = cfg->dwRadix;
    s->dwInputCount = cfg->dwInputCount;
    s->u64Reserved = cfg->u64Reserved168;
    s->dwFlags = cfg->dwFlags;
    s->u64SampleRate = cfg->u64SampleRate;
    s->dwHostWord = cfg->dwHostWord252;
    s->wDecoderFlags = cfg->wDecoderFlags;
    std::memcpy(s->iChannelMap, cfg->iChannelMap, sizeof s->iChannelMap);
    std::memcpy(s->dwSettings, cfg->dwSettings, sizeof s->dwSettings);
}

// Writes back only the fields FromConfig took, plus the result word; the block's callbacks, result
// pointers and label fields keep their values.
void PluginSettingsV2::ToConfig(const PluginSettingsV2 *s, _PLUGINCFG *cfg)
{
    cfg->dwMaxCh = s->dwMaxCh;
    std::memcpy(cfg->i64Marks, s->i64Marks, sizeof s->i64Marks);
    cfg->dwRadix = s->dwRadix;
    cfg->dwInputCount = s->dwInputCount;
    cfg->u64Reserved168 = s->u64Reserved;
    cfg->dwFlags = s->dwFlags;
    // Written on every copy back, not only after a dialog: a nonzero dwAccepted gives 1, zero
    // gives 2.
    cfg->iDlgResult = s->dwAccepted ? 1 : 2;
    cfg->u64SampleRate = s->u64SampleRate;
    cfg->dwHostWord252 = s->dwHostWord;
    cfg->wDecoderFlags = s->wDecoderFlags;
    std::memcpy(cfg->iChannelMap, s->iChannelMap, sizeof s->iChannelMap);
    std::memcpy(cfg->dwSettings, s->dwSettings, sizeof s->dwSettings);
}

int32_t FwLastError()
{
    return err();
}

bool FwBindContext(_PLUGINCFG *cfg)
{
    err() = kFwOk;
    state().context = cfg;
    return true;
}

void FwSetProgressRange(int32_t low, int32_t high, int64_t span)
{
    state().low = low;
    state().high = high;
    state().span = span;
}

// Maps position 0 to span onto low to high. With low 500, high 1000 and span 2000, position 1000
// gives 500 * 1000 / 2000 + 500 = 750. The product is taken in 64 bits and before the division, so
// the fraction is not lost early.
void FwUpdateProgress(int64_t position)
{
    LayerState &s = state();
    if (!s.context || s.span == 0)
        return;
    PluginStoreProgress(s.context, int32_t(int64_t(s.high - s.low) * position / s.span + s.low));
}

// Bit 0 comes from the host's callback, bit 1 from the stop word, and both can be set at once.
// Without a block the answer is 1, so a loop that ends on nonzero does not run on.
uint32_t FwCheckStop()
{
    err() = kFwOk;
    _PLUGINCFG *cfg = state().context;
    if (!cfg)
        return 1;
    uint32_t bits = 0;
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(nullptr, cfg, 1) & 1))
        bits |= 1;
    if (PluginStopRequested(cfg))
        bits |= 2;
    return bits;
}

int32_t FwFormatValue(uint32_t value, uint32_t radix, int32_t bits, char *text, int32_t size)
{
    err() = kFwOk;
    if (!state().context) {
        err() = kFwNoContext;
        return -1;
    }
    // The size is converted to size_t below, where a negative one would become a huge buffer
    // length.
    if (!text || size <= 0) {
        err() = kFwNullOutput;
        return -1;
    }
    return FormatValueDefault(state().context->dwFlags, value, radix, bits, text, size_t(size));
}

int32_t FwFormatValue64(uint32_t low, uint32_t high, uint32_t radix, int32_t bits, char *text, int32_t size)
{
    err() = kFwOk;
    if (!state().context) {
        err() = kFwNoContext;
        return -1;
    }
    if (!text || size <= 0) {
        err() = kFwNullOutput;
        return -1;
    }
    return FormatValueLabel64(state().context->dwFlags, low, high, radix, bits, text, size_t(size));
}

// The window is only tested for null. The folder is read into a local buffer first, so the
// caller's text is unchanged when the message is absent.
bool FwGetMsgInfo(const void *window, char *text)
{
    err() = kFwOk;
    if (!text) {
        err() = kFwNullText;
        return false;
    }
    if (!window) {
        err() = kFwNoWindow;
        return false;
    }
    char folder[260] = {};
    if (!GetMsgInfo(kMsgDataFolder, folder)) {
        err() = kFwNoMessage;
        return false;
    }
    // The text and its NUL, no more: a caller's buffer of 260 bytes always holds it.
    folder[sizeof folder - 1] = 0;
    std::memcpy(text, folder, std::strlen(folder) + 1);
    return true;
}

// An earlier writer is destroyed when the new one takes its place. If false comes back with kFwOk
// still set, it was the writer's own Open that refused.
bool FwReportOpen(int64_t lines, bool tempFile)
{
    err() = kFwOk;
    LayerState &s = state();
    if (!s.context) {
        err() = kFwNoContext;
        return false;
    }
    s.writer = std::make_unique<ReportWriter>();
    return s.writer->Open(s.context, lines, tempFile);
}

// Returns false from the function that uses it, so it fits only functions returning bool, and as
// several statements it must not be the body of an unbraced if. FwReportFinish returns a handle
// and makes the check itself.
#define FW_NEED_WRITER()                                                                                     \
    err() = kFwOk;                                                                                           \
    if (!state().writer) {                                                                                   \
        err() = kFwNoObject;                                                                                 \
        return false;                                                                                        \
    }

bool FwReportSetColumnName(int32_t column, const char *title)
{
    FW_NEED_WRITER();
    if (!title) {
        err() = kFwNullText;
        return false;
    }
    if (!state().writer->SetColumnName(column, title)) {
        err() = kFwBadColumn;
        return false;
    }
    return true;
}

bool FwReportSetColorPair(int32_t pair, uint32_t text, uint32_t fill)
{
    FW_NEED_WRITER();
    if (!state().writer->SetColorPair(pair, text, fill)) {
        err() = kFwBadColour;
        return false;
    }
    return true;
}

bool FwReportWriteHeader()
{
    FW_NEED_WRITER();
    state().writer->WriteHeader();
    return true;
}

bool FwReportSetClock(int64_t clock)
{
    FW_NEED_WRITER();
    state().writer->SetClock(clock);
    return true;
}

bool FwReportSetColumnColor(int32_t column, int32_t pair)
{
    FW_NEED_WRITER();
    // Negative columns are sorted out first, so that a refusal by the writer can be reported as a
    // bad colour.
    if (column < 0) {
        err() = kFwBadColumn;
        return false;
    }
    if (!state().writer->SetColumnColor(column, pair)) {
        err() = kFwBadColour;
        return false;
    }
    return true;
}

bool FwReportSetColumnText(int32_t column, const char *text)
{
    FW_NEED_WRITER();
    if (!text) {
        err() = kFwNullText;
        return false;
    }
    if (!state().writer->SetColumnText(column, text)) {
        err() = kFwBadColumn;
        return false;
    }
    return true;
}

bool FwReportSetColumnsColor(int32_t first, int32_t count, int32_t pair)
{
    FW_NEED_WRITER();
    if (first < 0 || count <= 0) {
        err() = kFwBadColumn;
        return false;
    }
    // The writer answers with a number of columns; anything other than the full count is reported
    // as a failure.
    if (state().writer->SetColumnsColor(first, count, pair) != count) {
        err() = kFwBadColour;
        return false;
    }
    return true;
}

bool FwReportSetColumnPlain(int32_t column, const char *text, int32_t length)
{
    FW_NEED_WRITER();
    if (!text) {
        err() = kFwNullText;
        return false;
    }
    if (!state().writer->SetColumnPlain(column, text, length)) {
        err() = kFwBadColumn;
        return false;
    }
    return true;
}

bool FwReportFlushLine()
{
    FW_NEED_WRITER();
    state().writer->FlushLine();
    return true;
}

// Without a writer the result is nullptr while the error code stays kFwOk. After a finish the
// writer is gone, so further report calls fail with kFwNoObject until the next FwReportOpen.
ReportHandle FwReportFinish()
{
    err() = kFwOk;
    LayerState &s = state();
    if (!s.writer)
        return nullptr;
    ReportHandle handle = s.writer->Finish();
    s.writer.reset();
    return handle;
}

bool FwCursorOpen(int64_t first, int64_t last)
{
    return FwCursorOpen(1, &first, &last);
}

bool FwCursorOpen(int32_t count, const int64_t *firsts, const int64_t *lasts)
{
    // Closing comes before the checks, so a refused open also leaves no earlier cursor behind. It
    // resets the error code as well.
    FwCursorCloseAll();
    LayerState &s = state();
    if (!s.context) {
        err() = kFwNoContext;
        return false;
    }
    if (count < 1 || count > kFwMaxCursors) {
        err() = kFwBadCursor;
        return false;
    }
    if (!firsts || !lasts) {
        err() = kFwNullOutput;
        return false;
    }
    bool ok = true;
    for (int32_t k = 0; k < count; ++k) {
        s.cursors[k] = std::make_unique<LayerCursor>();
        // Init stands left of && so that it runs for each cursor even after one has failed. With
        // three ranges and the second refused, the third is still set up, and the result is false.
        ok = s.cursors[k]->cursor.Init(s.context, firsts[k], lasts[k], 0, 0) && ok;
    }
    return ok;
}

int64_t FwCursorFirst() { return FwCursorFirst(0); }
int64_t FwCursorLast() { return FwCursorLast(0); }

int64_t FwCursorFirst(int32_t cursor)
{
    LayerCursor *c = cursorAt(cursor);
    return c ? c->cursor.RangeStart() : -1;
}

int64_t FwCursorLast(int32_t cursor)
{
    LayerCursor *c = cursorAt(cursor);
    return c ? c->cursor.RangeEnd() : -1;
}

bool FwCursorSeek(const int64_t *index, uint8_t *word) { return FwCursorSeek(0, index, word); }

bool FwCursorSeek(int32_t cursor, const int64_t *index, uint8_t *word)
{
    LayerCursor *c = cursorAt(cursor);
    if (!c)
        return false;
    if (!word) {
        err() = kFwNullOutput;
        return false;
    }
    // Changes fetched before the seek belong to the old place and would otherwise be given first
    // after it.
    c->Forget();
    // A null index means the start of the cursor's range.
    return c->cursor.Seek(index ? *index : c->cursor.RangeStart(), word);
}

bool FwCursorNextChange(int64_t *position, uint8_t *word) { return FwCursorNextChange(0, position, word); }

bool FwCursorNextChange(int32_t cursor, int64_t *position, uint8_t *word)
{
    LayerCursor *c = cursorAt(cursor);
    if (!c)
        return false;
    if (!word) {
        err() = kFwNullOutput;
        return false;
    }
    // Changes fetched ahead for the masked walk are given first: the walk stays in order.
    if (c->next < c->count)
        return FwCursorNextChangeMasked(cursor, position, word);
    return c->cursor.NextChange(position, word);
}

bool FwCursorNextChangeMasked(int64_t *position, uint8_t *word) { return FwCursorNextChangeMasked(0, position, word); }

bool FwCursorNextChangeMasked(int32_t cursor, int64_t *position, uint8_t *word)
{
    LayerCursor *c = cursorAt(cursor);
    if (!c)
        return false;
    if (!word) {
        err() = kFwNullOutput;
        return false;
    }
    // Refills once the batch is used up: after 64 changes next and count are both 64, and a fetch
    // that finds 10 more leaves next at 0 and count at 10. At the end of the walk both are 0, so a
    // repeated call tries the cursor again.
    if (c->next == c->count) {
        c->next = 0;
        c->count = c->cursor.NextChanges(c->batch, LayerCursor::kBatch);
        if (c->count == 0)
            return c->cursor.NextChangeMasked(position, word); // false, the position as it leaves it
    }
    const CursorChange &change = c->batch[c->next++];
    // The low half fills bytes 0 to 7 of the word and the high half bytes 8 to 15, so the caller's
    // buffer needs 16 bytes.
    std::memcpy(word, &change.low, 8);
    std::memcpy(word + 8, &change.high, 8);
    // The position may be left out by passing null; the word may not.
    if (position)
        *position = change.position;
    return true;
}

int FwCursorNextChanges(CursorChange *changes, int n) { return FwCursorNextChanges(0, changes, n); }

int FwCursorNextChanges(int32_t cursor, CursorChange *changes, int n)
{
    LayerCursor *c = cursorAt(cursor);
    if (!c)
        return 0;
    if (!changes || n <= 0) {
        err() = kFwNullOutput;
        return 0;
    }
    // What FwCursorNextChangeMasked fetched ahead comes first: the walk stays in order.
    int k = 0;
    while (k < n && c->next < c->count)
        changes[k++] = c->batch[c->next++];
    // The batch is empty by now, so the rest can go straight into the caller's array without
    // breaking the order. With n = 64 and 10 changes left over, the cursor is asked for 54.
    if (k < n)
        k += c->cursor.NextChanges(changes + k, n - k);
    return k;
}

bool FwCursorAddChannel(int32_t channel) { return FwCursorAddChannel(0, channel); }

bool FwCursorAddChannel(int32_t cursor, int32_t channel)
{
    LayerCursor *c = cursorAt(cursor);
    if (!c)
        return false;
    // The first channel added after a clear must replace the mask of all channels, and later ones
    // join it. Clear, add 3, add 5 leaves channels 3 and 5; without this step all 128 would still
    // be watched.
    if (c->cleared) {
        c->cursor.ClearChannels();
        c->cleared = false;
    }
    c->cursor.AddChannel(channel);
    return true;
}

bool FwCursorClearChannels() { return FwCursorClearChannels(0); }

bool FwCursorClearChannels(int32_t cursor)
{
    LayerCursor *c = cursorAt(cursor);
    if (!c)
        return false;
    // An empty mask would let no change through; until a channel is added every change counts.
    c->cursor.ClearChannels();
    watchEveryChannel(c->cursor);
    // Tells FwCursorAddChannel that the full mask is only a placeholder to be removed.
    c->cleared = true;
    return true;
}

int64_t FwCursorEstimateBitPeriod(int32_t channel, int64_t divisor)
{
    LayerCursor *c = cursorAt(0);
    if (!c)
        return -1;
    // The estimate and the seek below move the cursor, so changes fetched earlier no longer fit
    // its place.
    c->Forget();
    const double period = c->cursor.EstimateBitPeriod(channel, divisor);
    // Seek back to the start, so that the walk that follows begins there.
    uint8_t word[16];
    c->cursor.Seek(c->cursor.RangeStart(), word);
    // Converting a double beyond the int64_t range is undefined, so values from 9.2e18, just under
    // 2^63, become INT64_MAX. Smaller ones lose their fraction: 86.8 gives 86.
    return period >= 9.2e18 ? INT64_MAX : int64_t(period);
}

int32_t FwCursorClose() { return FwCursorClose(0); }

int32_t FwCursorClose(int32_t cursor)
{
    // Only a number out of range fails. Closing number 20 gives 0 with kFwBadCursor; closing
    // number 3 when it is not open gives 1, and the kFwNoObject from cursorAt is reset.
    if (!cursorAt(cursor) && FwLastError() == kFwBadCursor)
        return 0;
    err() = kFwOk;
    state().cursors[cursor].reset();
    return 1;
}

int32_t FwCursorCloseAll()
{
    err() = kFwOk;
    for (auto &c : state().cursors)
        c.reset();
    return 1;
}

namespace ExportLayer {

int32_t GetPluginInfo(_JXPLUGIN *info)
{
    if (!info)
        return 0;
    // Saved across the memset because DecoderInfo receives a pointer to this field; a decoder that
    // leaves it alone hands the host's value back.
    const uint64_t identity = info->u64Identity;
    std::memset(info, 0, sizeof *info);
    info->u64Identity = identity;
    info->dwSize = kJxPluginInfoSize;
    info->dwVersion = kJxPluginVersion;
    info->dwFlags = kPluginFlagColouredReport | kPluginFlagBit6 | kPluginFlagStandard;
    const int32_t inputs = DecoderInfo(&info->iSecondary, info->szName, 16, &info->u64Identity);
    // Ends the name even if the decoder filled all 16 bytes.
    info->szName[15] = 0;
    info->dwInputs = uint32_t(inputs);
    return inputs;
}

int32_t GetDisplayName(char *text)
{
    return text ? DecoderDisplayName(text) : 0;
}

int32_t GetQuickSetInfo(DECODE_QUICKSET *quick)
{
    if (!quick)
        return 0;
    // Read before DecoderQuickSet, which is given this same field to write its channels into.
    const uint32_t request = quick->dwChannels;
    DecoderQuickSet(&quick->dwChannels, &quick->dwThreshold, &quick->u64SampleRate);
    int32_t rails = 0;
    uint32_t analog = 0;
    // The upper 16 bits of the request tell whether the host wants the rails. If not, the decoder
    // is not asked for them, and the rail fields stay untouched, as they do for a count outside 1
    // to 7.
    if ((request >> 16) == (kQuickSetExtendedRequest >> 16) && DecoderQuickSetRails(&rails, &analog) && rails >= 1 &&
        rails <= 7) {
        quick->iRailCount = rails;
        quick->dwAnalogValue = analog;
        for (int32_t i = 0; i < rails; ++i) {
            // Zeroed first, so a rail the decoder does not name gets an empty name; the last byte
            // is then forced to 0, leaving room for 7 characters.
            std::memset(quick->szRails[i], 0, sizeof quick->szRails[i]);
            DecoderQuickSetRailName(i, quick->szRails[i]);
            quick->szRails[i][7] = 0;
        }
    }
    return 1;
}

void ConfigDialog(_PLUGINCFG *cfg)
{
    if (!cfg)
        return;
    PluginSettingsV2 s;
    PluginSettingsV2::FromConfig(&s, cfg);
    DecoderConfigDialog(&s);
    PluginSettingsV2::ToConfig(&s, cfg);
}

int32_t DefaultSettings(_PLUGINCFG *cfg)
{
    if (!cfg)
        return 0;
    PluginSettingsV2 s;
    PluginSettingsV2::FromConfig(&s, cfg);
    DecoderDefaults(&s);
    // No dialog runs here to set this, and ToConfig would otherwise report the defaults as
    // cancelled.
    s.dwAccepted = 1;
    PluginSettingsV2::ToConfig(&s, cfg);
    return 1;
}

// Returns the decoder's record count, or 0 without a block or when the callback already asks for a
// stop; in that case the block is left as it was.
int32_t Analysis(_PLUGINCFG *cfg)
{
    if (!cfg)
        return 0;
    PluginSettingsV2 s;
    PluginSettingsV2::FromConfig(&s, cfg);
    FwBindContext(cfg);
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(nullptr, cfg, 1) & 1))
        return 0;
    // The stop word is the host's, shared by all its decodes: a stop asked for just before this
    // call must still stop it, so it is read here, never cleared.
    int64_t *positions = cfg->pPositions;
    uint32_t *codes = cfg->pCodes;
    // The decoder gets the addresses of both pointers and may replace the arrays, so they are
    // stored back into the block before the report reads them.
    const int32_t n = DecoderAnalysis(&s, &positions, &codes);
    cfg->pPositions = positions;
    cfg->pCodes = codes;
    if (cfg->szReportName[0]) {
        // Bound again so that the report uses this block even if the decoder bound another one
        // during its analysis.
        FwBindContext(cfg);
        DecoderReport(&s, positions, codes, n);
    }
    PluginSettingsV2::ToConfig(&s, cfg);
    PluginStoreProgress(cfg, 1000);
    return n;
}

int32_t DataConv(_PLUGINCFG *cfg, uint64_t code, char *text, int32_t size)
{
    if (!cfg || !text)
        return 0;
    PluginSettingsV2 s;
    PluginSettingsV2::FromConfig(&s, cfg);
    FwBindContext(cfg);
    // A code for which no record list is found is passed as a list of its own: 1, then the code's
    // low 32 bits. Code 65 gives {1, 65}.
    int32_t single[2] = {1, int32_t(uint32_t(code))};
    const int32_t *list = RecordListOf<int32_t>(cfg, code);
    if (!list)
        list = single;
    // Stays -1 if the decoder chooses no colour, which clears the label style below.
    int32_t colour = -1;
    const int32_t result = DecoderDataConv(&s, list, text, size, &colour);
    PluginSettingsV2::ToConfig(&s, cfg);
    if (colour == -1) {
        cfg->dwLabelStyle = 0;
    } else {
        cfg->dwLabelStyle = 24;
        cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
        cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    }
    return result;
}

int32_t ChannelName(_PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!cfg || !text)
        return 0;
    PluginSettingsV2 s;
    PluginSettingsV2::FromConfig(&s, cfg);
    // The decoder reads the record as an array of 32-bit words, where the byte offset divided by 4
    // is the index: iChannelMap at 104 begins at word 26, dwSettings at 1128 at word 282. Nothing
    // is copied back to the block.
    return DecoderChannelName(reinterpret_cast<const int32_t *>(&s), index, text, size);
}

int32_t GetReportColumnStr(_PLUGINCFG *cfg, char *text, int32_t size)
{
    if (!cfg || !text || size <= 0)
        return 0;
    PluginSettingsV2 s;
    PluginSettingsV2::FromConfig(&s, cfg);
    // The decoder is not told the size, so its titles have to fit in these 4096 bytes, the last of
    // which is overwritten with 0.
    std::vector<char> titles(4096, 0);
    if (!DecoderReportColumns(&s, titles.data()))
        return 0;
    titles.back() = 0;
    std::string line = std::string("Clock,") + titles.data();
    // A line that does not fit is cut: "Clock,Start,End," into 8 bytes gives "Clock,S" and the
    // NUL. One that fits loses a single trailing comma, so empty titles give just "Clock".
    if (line.size() >= size_t(size)) {
        std::memcpy(text, line.data(), size_t(size));
        text[size - 1] = 0;
    } else {
        if (!line.empty() && line.back() == ',')
            line.pop_back();
        CopyText(text, size_t(size), line.c_str());
    }
    return 1;
}

// A second call changes nothing, since the pointers are already empty. The bound block is not
// touched.
void Shutdown()
{
    state().report.reset();
    state().writer.reset();
    FwCursorCloseAll();
}

} // namespace ExportLayer
