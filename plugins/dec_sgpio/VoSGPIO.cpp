#include "plugins/dec_sgpio/VoSGPIO.h"

#include "plugins/dec_sgpio/SgpioSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <memory>

namespace Sgpio {

void VoSGPIO::takeSettings(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_lines = DataLines(cfg);
    m_clock = cfg->iChannelMap[0];
    m_load = cfg->iChannelMap[1];
    m_first = cfg->iChannelMap[2];
    m_second = m_lines == 3 ? cfg->iChannelMap[3] : cfg->iChannelMap[2];
    const SampleRange range = ResolveDecodeRange(cfg, cfg->dwSettings[kRangeWord], 0, 4, DecodeRangeRule{});
    m_start = range.start;
    m_end = range.end;
}

bool VoSGPIO::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    if (Codes().Count() != 0 || Positions().Count() != 0)
        ResetStores();
    takeSettings(cfg);
    for (int32_t channel : {m_clock, m_load, m_first, m_second})
        if (!ChannelUsable(cfg, channel))
            return false;
    auto cursor = std::make_unique<SampleCursor>();
    cursor->Init(cfg, 0, m_end);
    cursor->ClearChannels();
    cursor->AddChannel(m_clock);
    cursor->AddChannel(m_load);
    cursor->AddChannel(m_first);
    cursor->AddChannel(m_second);
    if (UserMode(cfg))
        DecodeUserData(*cursor);
    else
        DecodeDriverStreams(*cursor);
    return true;
}

void VoSGPIO::DecodeDriverStreams(SampleCursor &cursor)
{
    AddRecord(kMarker, 0);
    uint32_t last = kMarker;
    auto append = [&](uint32_t code, int64_t position) {
        AddRecord(code, position);
        last = code;
    };
    uint8_t word[16] = {};
    if (cursor.Seek(m_start, word)) {
        const ChangeBit clock(m_clock), load(m_load), first(m_first), second(m_second);
        bool clockLevel = ChannelBit(m_clock).In(word);
        bool inStream = false, ended = false;
        int lowCount = 0;
        int64_t bit = 0; // the stream's bit index
        int64_t streamStart = 0, driveStart = 0;
        uint32_t loadBits = 0, out = 0, in = 0, out0 = 0, in0 = 0;
        ChangeBatch batch(cursor);
        int64_t position;
        const CursorChange *c;
        while (batch.Next(&position, &c)) {
            const bool level = clock.In(*c);
            const bool falling = clockLevel && !level;
            clockLevel = level;
            if (!falling)
                continue;
            const bool sload = load.In(*c);
            if (!inStream) {
                if (!sload) {
                    lowCount = lowCount < 5 ? lowCount + 1 : 5;
                } else {
                    if (lowCount == 5) {
                        inStream = true;
                        bit = 0;
                    }
                    lowCount = 0;
                }
                continue;
            }
            if (bit == 0) {
                streamStart = driveStart = position;
                loadBits = out = in = 0;
                lowCount = 0;
                ended = false;
            } else if (bit % 3 == 0) {
                driveStart = position;
                out = in = 0;
            }
            if (bit <= 3) {
                if (sload)
                    loadBits |= 1u << bit;
            } else {
                if (!sload)
                    lowCount = lowCount < 5 ? lowCount + 1 : 5;
                else {
                    if (lowCount == 5)
                        ended = true;
                    lowCount = 0;
                }
            }
            out |= uint32_t(first.In(*c)) << (bit % 3);
            in |= uint32_t(second.In(*c)) << (bit % 3);
            if (bit % 3 == 2) {
                if (bit == 2) {
                    out0 = out;
                    in0 = in;
                } else if (bit == 5) {
                    append(kDriveZero | kDrive | loadBits << 8 | in0 << 4 | out0, streamStart);
                    append(kDrive | 1u << 12 | in << 4 | out, driveStart);
                } else {
                    append(kDrive | uint32_t((bit / 3) & 0xFFFF) << 12 | in << 4 | out, driveStart);
                }
            } else if (ended && last != kMarker) {
                append(kMarker, driveStart);
            }
            bit = ended ? 0 : bit + 1;
        }
        append(kEnd, driveStart);
    } else {
        append(kEnd, 0);
    }
    append(kMarker, cursor.RangeEnd());
}

void VoSGPIO::AppendPair(uint32_t first, uint32_t second, int64_t position)
{
    const uint32_t codes[2] = {first, second};
    AddRecords(codes, 2, position);
}

void VoSGPIO::DecodeUserData(SampleCursor &cursor)
{
    const uint32_t mode = m_cfg->dwSettings[kModeWord];
    const int w = WordBits(m_cfg);
    const bool startLevel = !(mode & kStartLow);
    const bool loadFalling = mode & kLoadFalling, outFalling = mode & kOutFalling, inFalling = mode & kInFalling;
    const bool showIn = mode & kDisplayIn;
    const uint32_t range = m_cfg->dwSettings[kRangeWord];
    const bool outOn = range & kOutEnabled, inOn = range & kInEnabled;
    // Per line: 0 SDataOut, 1 SDataIn.
    const bool enabled[2] = {outOn, inOn};
    const bool falls[2] = {outFalling, inFalling};
    const uint32_t header[2] = {kOutWord, kInWord};
    const int shown = showIn ? 1 : 0;
    int count[2] = {0, 0};
    uint32_t value[2] = {0, 0};
    bool inPacket = false, stampWanted = true;
    uint32_t s = 0;
    int64_t stamp = 0;

    uint8_t word[16] = {};
    if (!cursor.Seek(m_start, word))
        return;
    const ChangeBit clock(m_clock), load(m_load);
    const ChangeBit data[2] = {ChangeBit(m_first), ChangeBit(m_lines == 3 ? m_second : m_first)};
    bool clockLevel = ChannelBit(m_clock).In(word);
    auto markIncomplete = [&](int64_t position, bool moveStamp) {
        for (int line : {shown, 1 - shown})
            if (enabled[line] && count[line] > 0 && count[line] < w) {
                AppendPair(kMarker, header[line], stamp);
                if (line != shown && moveStamp)
                    stamp = position;
            }
    };
    ChangeBatch batch(cursor);
    int64_t position;
    const CursorChange *c;
    while (batch.Next(&position, &c)) {
        const bool level = clock.In(*c);
        if (level == clockLevel)
            continue;
        clockLevel = level;
        const bool falling = !level;
        if (inPacket) {
            for (int line = 0; line < 2; ++line)
                if (enabled[line] && falls[line] == falling) {
                    value[line] = value[line] << 1 | uint32_t(data[line].In(*c));
                    ++count[line];
                    if (stampWanted && line == shown) {
                        stamp = position;
                        stampWanted = false;
                    }
                }
            for (int line = 0; line < 2; ++line)
                if (count[line] == w) {
                    if (enabled[line])
                        AppendPair(header[line] + s, value[line], stamp);
                    if (line == shown) {
                        stampWanted = true;
                        s = 0;
                    }
                    count[line] = 0;
                    value[line] = 0;
                }
        }
        if (falling == loadFalling && load.In(*c) == startLevel) {
            markIncomplete(position, true);
            count[0] = count[1] = 0;
            value[0] = value[1] = 0;
            inPacket = true;
            s = 1;
            stampWanted = true;
        }
    }
    markIncomplete(position, false);
}

int64_t VoSGPIO::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

} // namespace Sgpio
