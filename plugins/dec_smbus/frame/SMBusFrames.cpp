// The bus layer of the SMBus decoder: one pass over the changes of SMBCLK and SMBDATA, taken in
// batches, looking past each edge in the batch for glitches.
#include "plugins/dec_smbus/SMBusSettings.h"
#include "plugins/dec_smbus/frame/VoSMBus.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

using namespace SMBus;

namespace {

enum BitState : int { kIdleState = 0, kAddressState = 4, kRwState = 7, kAckState = 8, kDataState = 9 };
constexpr int kClk = 0, kDat = 1;
constexpr int kBatch = 256;
constexpr int kAhead = 32; // more changes than the widest glitch (17 samples) can hold

} // namespace

int VoSMBusBus::DecodeFrames(_PLUGINCFG *cfg)
{
    // The markers are read inside the capture, whatever a host left in them.
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
    const int64_t start = range.start, end = range.end;

    const int32_t channel[2] = {cfg->iChannelMap[0], cfg->iChannelMap[1]};
    const ChannelBit bit[2] = {ChannelBit(channel[0]), ChannelBit(channel[1])};
    const ChangeBit changeBit[2] = {ChangeBit(channel[0]), ChangeBit(channel[1])};
    const bool eightBit = kEightBitField.get(cfg);
    // The filter is on where the field's lowest bit is set (the dialog stores the field as 1).
    const int64_t glitchWidth = (kIgnoreGlitchField.get(cfg) & 1) ? int64_t(kGlitchWidthField.get(cfg)) + 2 : 0;
    const bool measuring = MeasuresClockLow(cfg->wDecoderFlags);
    const uint64_t rate = cfg->u64SampleRate;
    int64_t lowLimit = 0;
    {
        const int32_t power = std::clamp(kThresholdPower.get(cfg), 0, 9);
        const double us = double(kThresholdWhole.get(cfg)) + double(kThresholdFraction.get(cfg)) / std::pow(10.0, power);
        const double k = us * double(rate) / 1000000.0;
        lowLimit = k <= 0 ? 0 : (k >= 9.2e18 ? INT64_MAX : int64_t(k));
    }
    // 5 ms of SMBCLK high; a capture without a rate never resets.
    const int64_t idleLimit = rate ? int64_t(rate / 200) : INT64_MAX;

    SampleCursor main;
    uint8_t word[16] = {};
    main.Init(cfg, start, end);
    main.ClearChannels();
    main.AddChannel(channel[0]);
    main.AddChannel(channel[1]);
    main.Seek(start, word);
    bool level[2] = {bit[0].In(word), bit[1].In(word)};
    int64_t lastRise[2] = {0, 0};

    int state = kIdleState;
    uint32_t addr = 0, data = 0;
    int addrBits = 0, dataBits = 0;
    uint32_t rw = 0, ack = 0, kind = kRawWrite;
    uint32_t byteIndex = 0;
    int addrPhases = 0;
    bool inFrame = false, startPending = false, stopPending = false, frameOpen = false, byteAcked = false,
         tenBit = false, startStored = true;
    int64_t mark = start, lastIdle = 0, lowStart = 0, pendingPos = 0;
    uint32_t pendingCode = kRawStart;
    int64_t pos = start;

    auto storeAt = [&](uint32_t code) {
        storeRaw(code, mark);
        mark = pos;
    };
    auto storePendingStart = [&]() {
        if (!startStored)
            storeRaw(pendingCode, pendingPos);
        startStored = true;
    };

    // One walk over both lines, a batch of changes at a time. The glitch test looks past a
    // change for the line's next change, at most glitchWidth - 1 samples on: so many changes
    // stay fetched ahead of the one being handled. The capture's last stored change, where the
    // walk reports the last run, counts as a change of either line.
    ProgressGate progress = ProgressGate::Pass(cfg, start, end, 0);
    CursorChange changes[kBatch + kAhead];
    int count = 0, k = 0;
    bool walked = end == start; // the walk has nothing more to give
    bool stopped = false;
    auto fetch = [&] {
        const int rest = count - k;
        std::memmove(changes, changes + k, sizeof(CursorChange) * size_t(rest));
        count = rest;
        k = 0;
        while (!walked && count < kBatch + kAhead) {
            const int n = main.NextChanges(changes + count, kBatch + kAhead - count);
            if (n == 0)
                walked = true;
            count += n;
        }
        // The host's stop word and the progress, once a batch.
        if (count > 0 && !progress.Step(changes[count - 1].position))
            stopped = true;
    };
    // The position of line i's first change after changes[from - 1], glitchWidth samples on at
    // most; INT64_MAX when there is none so near.
    auto nextChangeOf = [&](int i, int from) {
        const int64_t at = changes[from - 1].position;
        bool was = changeBit[i].In(changes[from - 1]);
        const bool lastIsCaptureEnd = walked && main.Ended();
        for (int j = from; j < count && changes[j].position - at < glitchWidth; ++j) {
            const bool b = changeBit[i].In(changes[j]);
            if (b != was || (lastIsCaptureEnd && j == count - 1))
                return changes[j].position;
            was = b;
        }
        return INT64_MAX;
    };
    for (;;) {
        if (count - k < kAhead && !walked) {
            fetch();
            if (stopped)
                break;
        }
        if (k == count)
            break;
        const CursorChange &c = changes[k++];
        pos = c.position;

        bool rise[2] = {false, false}, fall[2] = {false, false};
        for (int i = 0; i < 2; ++i) {
            const bool now = changeBit[i].In(c);
            if (now == level[i])
                continue;
            if (glitchWidth > 0 && nextChangeOf(i, k) - pos < glitchWidth)
                continue; // a glitch: the line keeps its level
            level[i] = now;
            if (now) {
                rise[i] = true;
                lastRise[i] = pos;
            } else {
                fall[i] = true;
            }
        }

        // SMBDATA moving while SMBCLK is low (or a glitch kept out) is no bus condition:
        // nothing below acts on it (a pending START has already opened the frame, and a
        // pending STOP is taken in the change that found it).
        if (!rise[kClk] && !fall[kClk] && !(level[kClk] && (rise[kDat] || fall[kDat])))
            continue;

        if (fall[kClk] && pos - lastRise[kClk] > idleLimit) {
            state = kIdleState;
            stopPending = false;
            byteAcked = false;
        }

        // A STOP cancels a START still waiting for its first clock (a START and at once a
        // STOP, as an EEPROM's reset or a given-up acknowledge poll sends them), and a START
        // clears a STOP not yet taken: else the stale one would close or open the next
        // transfer at its first SMBCLK edge.
        if (level[kClk] && !rise[kClk]) {
            if (fall[kDat]) {
                if (lastIdle != mark)
                    storeAt(kRawIdle);
                mark = pos;
                startPending = true;
                stopPending = false;
            } else if (rise[kDat]) {
                if (addrPhases > 0)
                    storeAt(kRawStop);
                mark = pos;
                addrPhases = 0;
                stopPending = true;
                startPending = false;
            }
        }

        if (measuring) {
            // The clock-low measurement: durations of SMBCLK low at or above the threshold.
            if (startPending)
                inFrame = true;
            else if (stopPending) {
                inFrame = false;
                byteAcked = false;
                stopPending = false;
            }
            if (inFrame && fall[kClk])
                lowStart = pos;
            if (rise[kClk] && lowStart > 0 && pos - lowStart >= lowLimit) {
                const int64_t low = pos - lowStart;
                storeAt(low >= int64_t(0xFFFFFFFFu) ? 0xFFFFFFFFu : uint32_t(low));
            }
            continue;
        }

        if (startPending) {
            inFrame = true;
            if (rise[kClk]) {
                EndTransfer(cfg);
                pendingPos = mark;
                pendingCode = kRawStart | (byteAcked ? 1u : 0u);
                startStored = false;
                mark = pos;
                addrPhases = 0;
                startPending = false;
                state = kAddressState;
                addr = 0;
                addrBits = 0;
                tenBit = false;
                frameOpen = true;
                byteIndex = 0;
            }
        } else if (stopPending) {
            inFrame = false;
            if (frameOpen) {
                EndTransfer(cfg);
                storeAt(kRawIdle);
                mark = pos;
                lastIdle = pos;
                frameOpen = false;
                state = kIdleState;
            }
            byteAcked = false;
            stopPending = false;
        }

        if (!rise[kClk])
            continue;
        const uint32_t sda = level[kDat] ? 1u : 0u;
        switch (state) {
        case kAddressState:
            if (eightBit) {
                if (addrBits < 8) {
                    addr = ((addr << 1) | sda) & 0xFF;
                    ++addrBits;
                    break;
                }
                storePendingStart();
                storeAt(kRawAddr8 | addr);
                kind = (addr & 1) ? kRawRead : kRawWrite;
                ++addrPhases;
                ack = sda;
                state = kAckState;
            } else if (!tenBit) {
                if (addrBits < 7) {
                    addr = ((addr << 1) | sda) & 0x7F;
                    ++addrBits;
                    break;
                }
                storePendingStart();
                if ((addr & 0x7C) == 0x78) {
                    storeAt(kRawTenFirst | addr);
                    ++addrPhases;
                    addr = 0;
                    addrBits = 0;
                    tenBit = true;
                } else {
                    storeAt(kRawAddr7 | addr);
                }
                rw = sda;
                state = kRwState;
            } else {
                if (addrBits < 8) {
                    addr = ((addr << 1) | sda) & 0xFF;
                    ++addrBits;
                    break;
                }
                storeAt(kRawTenSecond | addr);
                ack = sda;
                tenBit = false;
                state = kAckState;
            }
            break;
        case kRwState:
            storeAt(kRawRw | rw);
            kind = rw ? kRawRead : kRawWrite;
            ++addrPhases;
            ack = sda;
            state = kAckState;
            break;
        case kAckState:
            storeAt(kRawAck | ack);
            state = (byteAcked || !tenBit) ? kDataState : kAddressState;
            if (state == kDataState)
                tenBit = false;
            byteAcked = true;
            addr = data = sda;
            addrBits = dataBits = 1;
            break;
        case kDataState:
            if (dataBits < 8) {
                data = ((data << 1) | sda) & 0xFF;
                ++dataBits;
                break;
            }
            storeAt(kind | ((byteIndex & 0xFFFFF) << 8) | data);
            ++byteIndex;
            ack = sda;
            state = kAckState;
            break;
        default:
            break;
        }
    }

    storeRaw(kRawIdle, end);
    EndTransfer(cfg);
    main.Destroy();
    return 0;
}
