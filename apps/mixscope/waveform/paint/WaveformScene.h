#pragma once
// What the painters of the waveform view draw from. WaveformWindow is the display state of one
// drawing (the time window, its entry range and its column table); WaveformScene is everything
// else a pass reads (data, labels, regions, cursors, trigger, settings). The view fills both
// before each pass; the zoom strip and the report pictures pass windows of their own, so no
// painter writes the view's members.

#include "common/labels/CHINFO.h"
#include "common/labels/CursorInfo.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <functional>

struct AnalogChannelData;
class AnalogEnvelopeLists;
class CaptureLists;
class CaptureSummary;
class LaDecodeHandler;
class QPainter;

namespace jx::triggers {
struct LaTrigRecord;
}

namespace jx::waveform {

struct WaveformScene;
struct WaveformWindow;

// The painter of a decode label's row (the decode part of an expanded one): painters, scene,
// window, label, the row rectangle and the label's index.
using DecodeRowPainter = std::function<void(QPainter &A, QPainter &B, const WaveformScene &scene,
                                            const WaveformWindow &window, const CHINFO &label, int x, int y, int w,
                                            int h, int k)>;

struct WaveformWindow {
    uint64_t start = 0;       // ps at the left edge of the rows
    uint64_t span = 1;        // ps across the row width
    uint64_t captureEnd = 0;  // time stamp of the last entry
    uint64_t firstIndex = 0;  // first and last entry the window touches
    uint64_t lastIndex = 0;
    const uint64_t *columns = nullptr; // width + 1 entries: the entry in force at each column
    int columnCount = 0;               // width + 1, 0 while no table exists
    // Sample ranges of the analog records inside the window (mixed-signal, stacked scope).
    int64_t zuvFirstIndex = 0, zuvLastIndex = -1;
    int64_t dsoFirstIndex = 0, dsoLastIndex = -1;
};

// Information columns, in their order beside the label area.
enum InfoColumn { kColumnChannel = 0, kColumnValue, kColumnTrigger, kColumnActivity, kInfoColumnCount };

struct WaveformScene {
    // Capture.
    CaptureLists *lists = nullptr;
    const CaptureSummary *summary = nullptr;

    // Labels: the table in row order, its scroll offset, and for decode labels the channels of
    // their decoder and whether it allows member rows (both absent without a decode handler).
    const CHINFO *labels = nullptr;
    int labelCount = 0;
    int labelTableSize = 250;
    int labelScroll = 0;
    std::function<const int32_t *(int label, int32_t *count)> decodeChannels;
    std::function<bool(int label)> decodeExpandable;
    std::function<QString(int label, int input)> decodeInputName;
    // A decode label's handler (null without one), its decoder's bit period in ps (0 for none),
    // and the decode row painter; without a painter a drawable decode row shows its stripe only.
    std::function<LaDecodeHandler *(int label)> decodeHandler;
    std::function<double(int label)> decodeBitPeriod;
    DecodeRowPainter drawDecodeRow;

    // Regions (inclusive corners), the view's size and its scroll bars' thickness.
    QSize viewSize;
    QRect cursorBar, timeRuler, labelArea, labelGap, waveform;
    QRect column[kInfoColumnCount], columnGap[kInfoColumnCount];
    bool showColumn[kInfoColumnCount] = {};
    int hScrollHeight = 0;
    int vScrollWidth = 0;

    // Time base and marks.
    int timeDivIndex = 25;
    int pixelsPerDiv = 100;
    bool trigValid = false;
    uint64_t trigTS = 0;
    int64_t captureTime = 0; // ms since the epoch, 0 when unknown
    const CURSOR_INFO *cursors = nullptr;
    int selectedCursor = 0;
    bool gotoMarker = false;
    uint64_t gotoMarkerTS = 0;
    int commentAddState = 0;
    QPoint commentStart, commentEnd;

    // View and capture state.
    bool paMode = false;
    bool dataBusy = false;
    bool enabled = true;
    bool podBMapping = false, capturePodBMapping = false;
    uint64_t podConnectL = ~0ull, podConnectH = ~0ull;
    uint64_t fwDataL = ~0ull, fwDataH = ~0ull;
    uint64_t chActOneL = 0, chActOneH = 0, chActZeroL = 0, chActZeroH = 0;
    QStringList mappedNames;
    int mappedFirst = -1;
    bool dsoStack = false;
    bool hasAnalog = false;   // mixed-signal analog records are present
    bool hasDsoAnalog = false; // stacked-scope analog records are present
    // Analog records: mixed-signal (channel id 8192 + k) with their block extremes, stacked
    // scope (4096 + k); the delays are ps, firstEntryTS the first capture entry's time stamp.
    const AnalogChannelData *zuvAnalog = nullptr;
    int zuvAnalogCount = 0;
    const AnalogEnvelopeLists *zuvEnvelope = nullptr;
    const AnalogChannelData *dsoAnalog = nullptr;
    int dsoAnalogCount = 0;
    int64_t zuvAnalogDelay = 0;
    int64_t dsoStackDelay = 0;
    uint64_t firstEntryTS = 0;

    // The enclosing analyser window: found at all, without a live instrument, its trigger
    // record and type, its clock mode and its name of the MII trigger.
    bool hasOwner = false;
    bool ownerOffline = true;
    const jx::triggers::LaTrigRecord *trigRecord = nullptr;
    int trigType = 0;
    bool clockMode = false;
    QString miiName;

    // Environment settings read for this pass.
    int displayType = 0;          // 2: 0 timing, 1 logic, 2 none, 3 timing without unit
    bool expandedColour = false;  // 3
    bool cursorIntervals = false; // 18
    bool gridLines = false;       // 21

    // Fonts and pictures.
    QFont valueFont;                          // environment font 0
    QFont arial9, arial7, courier8;
    QImage cursorTags;                        // flags of the 16 colours and their mask
};

// Row checks (the status row stands in for a row that cannot be drawn).
bool IsPodConnected(const WaveformScene &scene, int c);
bool IsChannelCaptured(const WaveformScene &scene, int c);
bool IsRowExpandable(const WaveformScene &scene, int k);
bool IsRowDrawable(const WaveformScene &scene, const CHINFO &label, int k, bool hasColumns);

// The channel list of label k: its decoder's inputs for a decode label with a handler.
const int32_t *LabelChannels(const WaveformScene &scene, int k, int32_t *count);

// x of time t in the scene's waveform rectangle for the window (truncated toward zero).
int XOfTime(const WaveformScene &scene, const WaveformWindow &window, uint64_t t);

} // namespace jx::waveform
