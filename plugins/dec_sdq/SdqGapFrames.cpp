// The gap-framed walk of model 1 (BQ2025): every bit a low pulse at the start of its cell, short
// for a 1; bytes least significant bit first, one after the other; an idle gap ends a frame, and
// the first byte after it is a command whose bit 0 gives the direction of the frame.
#include "plugins/dec_sdq/VoSDQ.h"

#include "plugins/dec_sdq/SdqSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace Sdq;

namespace {

// t nanoseconds at the rate as whole samples.
int64_t gapSamples(uint64_t rate, uint64_t ns)
{
    return TruncToInt64(double((unsigned __int128)rate * ns) / 1e9);
}

} // namespace

void VoSDQ::DecodeGapFrames(_PLUGINCFG *cfg, SampleCursor &cursor, int64_t first, int64_t last)
{
    cfg->dwInputCount = 1;
    PositionStore &pos = Positions();
    CodeStore &codes = Codes();
    pos.Append(first);
    const uint64_t rate = cfg->u64SampleRate;
    const int64_t t5 = gapSamples(rate, 5000), t10 = gapSamples(rate, 10000), t70 = gapSamples(rate, 70000);
    const double gap = 3.0 * double(t10), longLow = 1.3 * double(t10), shortPeriod = 0.9 * double(t10),
                 longPeriod = 1.1 * double(t10);
    const bool bits = (cfg->dwSettings[0] & kBitDisplay) != 0;

    uint8_t word[16] = {};
    cursor.Seek(first, word);
    const int32_t channel = cfg->iChannelMap[0];
    const ChangeBit bit(channel);
    bool before = ChannelBit(channel).In(word);
    int64_t p = first, pp = first;
    int64_t low = 0; // the low time of the last low pulse
    int c = 0;
    uint32_t v = 0;
    // The first bytes of a pass, before any gap, are commands like those after a gap.
    uint32_t kind = kCommand, d = 0;
    int m = 0;
    bool longMark = false, frameStart = true;
    // A low pulse measured since the last bit was counted: a falling edge counts the bit of the
    // pulse before it only when there was one (not at the first edge of a pass), and the bit
    // display writes a bit at a gap edge only for the frame the gap ended.
    bool pendingLow = false;
    const auto direction = [&] { d = (v & 1) ? kDirectionOne : kDirectionZero; };

    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int k; (k = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[k - 1].position))
            return;
        for (int i = 0; i < k; ++i) {
            const int64_t e = batch[i].position;
            const bool after = bit.In(batch[i]);
            if (after == before)
                continue;
            const bool isGap = double(e - p) > gap;
            bool skip = false;
            if (isGap) {
                frameStart = true;
                if (c == 7) {
                    pendingLow = false;
                    if (low < t5)
                        v |= 0x80;
                    if (kind == kCommand)
                        direction();
                    codes.Append(kind + d + v);
                    pos.Append(pp + t10);
                    codes.Append(kGap);
                    pos.Append(e);
                }
                // Every gap frames bytes: the next byte is a command.
                m = 0;
                c = 0;
                v = 0;
                kind = kCommand;
                longMark = false;
            } else if (m >= 2) {
                skip = true;
            }
            if (!skip) {
                if (!before && after) {
                    low = e - p;
                    pendingLow = true;
                    if (double(low) > longLow)
                        longMark = true;
                } else if (longMark) {
                    kind = kCommand;
                    if (c != 0)
                        ++m;
                    c = 0;
                    v = 0;
                    codes.Append(kGap);
                    pos.Append(e);
                    longMark = false;
                } else if (!bits && (isGap || !pendingLow)) {
                    // The falling edge after a gap starts the first bit of a frame: the pulse
                    // before it belonged to the frame the gap ended.
                } else {
                    const int64_t period = (e - p) + low;
                    if (double(period) < shortPeriod)
                        ++m;
                    if (!bits) {
                        pendingLow = false;
                        if (low < t5)
                            v |= 1u << c;
                        ++c;
                        if (c > 7) {
                            if (m < 2) {
                                if (kind == kCommand)
                                    direction();
                                if (frameStart) {
                                    kind = kCommand;
                                    frameStart = false;
                                }
                                codes.Append(kind + d + v);
                                if (kind == kCommand)
                                    kind = kData;
                                if (double(period) > longPeriod) {
                                    pos.Append(p - low + t10);
                                    codes.Append(kGap);
                                }
                                pos.Append(e);
                            }
                            c = 0;
                            v = 0;
                        }
                    } else if (m < 2 && (pendingLow || !isGap)) {
                        pendingLow = false;
                        codes.Append(kBit + (low < t5 ? 1 : 0));
                        if (double(period) > longPeriod) {
                            pos.Append(p - low + t10);
                            codes.Append(kGap);
                        }
                        pos.Append(e);
                    }
                }
            }
            if (e - p > t70) {
                kind = kCommand;
                c = 0;
                v = 0;
                m = 0;
                codes.Append(kGap);
                pos.Append(e);
            }
            pp = p;
            p = e;
            before = after;
        }
    }
    if (last <= first)
        return;
    const int64_t end = CaptureMark(cfg, 0);
    // A frame whose gap runs into the range end still ends its last byte there.
    if (c == 7 && m < 2 && double(last - p) > gap) {
        if (low < t5)
            v |= 0x80;
        if (kind == kCommand)
            direction();
        codes.Append(kind + d + v);
        pos.Append(pp + t10);
        codes.Append(kGap);
        pos.Append(std::max(pp + t10, std::min(last, end - 1)));
    }
    if (bits && pendingLow && m < 2 && double(last - p) > gap) {
        codes.Append(kBit + (low < t5 ? 1 : 0));
        pos.Append(p - low + t10);
        codes.Append(kGap);
        pos.Append(std::max(p - low + t10, std::min(last, end - 1)));
    }
    codes.Append(kEndOfData);
    pos.Append(end > 0 ? end - 1 : 0);
    codes.Append(kGap);
    pos.Append(end);
}
