// Whether a label's row has data to draw, and the mapping of time to pixels.
#include "apps/mixscope/waveform/paint/WaveformScene.h"

#include "core/data/CaptureLists.h"

namespace jx::waveform {

bool IsPodConnected(const WaveformScene &scene, int c)
{
    if (!scene.hasOwner)
        return false;
    if (scene.ownerOffline)
        return true;
    // Under this mapping channel 5 is looked up at bit 37. Bits from 64 up are taken from the
    // second word.
    const int cc = scene.podBMapping ? c + 32 : c;
    if (cc < 0)
        return false;
    return cc < 64 ? (scene.podConnectL >> cc) & 1 : (scene.podConnectH >> (cc % 64)) & 1;
}

bool IsChannelCaptured(const WaveformScene &scene, int c)
{
    if (c < 0)
        return false;
    if (c >= 4096)
        return true;
    if (c < 64)
        return (scene.fwDataL >> c) & 1;
    // Channels past 127 have no bit in the set-up masks; they wrap as the masks' users do.
    return (scene.fwDataH >> ((c - 64) % 64)) & 1;
}

const int32_t *LabelChannels(const WaveformScene &scene, int k, int32_t *count)
{
    // A decode row's list comes from the scene's callback; when that yields null, the label's own
    // list is used. The count is set either way, to 0 when there is no list.
    const CHINFO &label = scene.labels[k];
    if (label.iType == kLabelDecode && scene.decodeChannels) {
        int32_t n = 0;
        if (const int32_t *list = scene.decodeChannels(k, &n)) {
            *count = n;
            return list;
        }
    }
    *count = label.piChannel ? label.iChCount : 0;
    return label.piChannel;
}

bool IsRowExpandable(const WaveformScene &scene, int k)
{
    const int type = scene.labels[k].iType;
    if (type == kLabelGroup)
        return true;
    return type == kLabelDecode && scene.decodeExpandable && scene.decodeExpandable(k);
}

// Drawing from the column table needs that table, so only the two scope types pass without it. A
// false result makes DrawRows paint the status row instead.
bool IsRowDrawable(const WaveformScene &scene, const CHINFO &label, int k, bool hasColumns)
{
    if (scene.dataBusy)
        return false;
    if (!hasColumns && label.iType != kLabelExtScope && label.iType != kLabelScope)
        return false;
    if (scene.podBMapping != scene.capturePodBMapping)
        return false;
    const bool entries = scene.lists && scene.lists->EntryCount() > 0;
    switch (label.iType) {
    case kLabelDecode: {
        int32_t n = 0;
        const int32_t *list = scene.decodeChannels ? scene.decodeChannels(k, &n) : nullptr;
        return list && n > 0 && entries;
    }
    case kLabelExtScope:
        return scene.hasDsoAnalog;
    case kLabelScope:
        return scene.hasAnalog;
    default:
        // One unconnected or uncaptured channel is enough to reject the whole row.
        for (int32_t j = 0; label.piChannel && j < label.iChCount; ++j)
            if (!IsPodConnected(scene, label.piChannel[j]) || !IsChannelCaptured(scene, label.piChannel[j]))
                return false;
        return entries;
    }
}

int XOfTime(const WaveformScene &scene, const WaveformWindow &window, uint64_t t)
{
    const int Ww = scene.waveform.width();
    // Converting to double before subtracting lets a time before the window give a negative offset
    // instead of wrapping. With start 1000, span 2000, width 500 and left edge 100, time 1500
    // lands on 225. The span must not be zero.
    return int((double(t) - double(window.start)) * Ww / double(window.span) + scene.waveform.left());
}

} // namespace jx::waveform
