#include "plugins/dec_microwire/VoMicrowire.h"

#include "plugins/dec_microwire/MicrowireSettings.h"

#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/engines/clocked/ClockedBitSampler.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int DI = 0, DO = 1;

uint32_t maskOf(int bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

} // namespace

bool VoMicrowire::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    SampleCursor cursor;
    ResetStores();
    Microwire::MigrateSettings(cfg);
    for (int i = 0; i < 4; ++i)
        m_channels[i] = cfg->iChannelMap[i];
    Microwire::DecodeRange(cfg, &m_first, &m_last);

    const Microwire::EepromPart &part = Microwire::Part(Microwire::PartNumber(cfg));
    ClockedBitSampler sampler(cfg);
    sampler.SetLineCount(2);
    const bool rising[2] = {Microwire::DiRising(cfg), Microwire::DoRising(cfg)};
    for (int l = 0; l < 2; ++l) {
        sampler.SetWordWidth(l, part.dataBits);
        sampler.SetClock(l, m_channels[1], rising[l], !rising[l], rising[l]);
        sampler.SetChipSelect(l, m_channels[0], Microwire::CsActiveHigh(cfg), true);
        sampler.SetMsbFirst(l, true);
        sampler.SetDataChannels(l, &m_channels[2 + l], 1);
    }
    sampler.Start(&cursor, m_first, m_last);
    AddRecord(kIdle, m_first);
    decode(sampler);
    AddRecord(kIdle, m_last);
    return true;
}

void VoMicrowire::decode(ClockedBitSampler &s)
{
    const Microwire::EepromPart &part = Microwire::Part(Microwire::PartNumber(m_cfg));
    const int w = part.dataBits, a = part.addressBits, d = part.dummyBit;
    const uint32_t dataMask = maskOf(w);

    int state = 0;
    int g = -1;
    uint32_t acc = 0;
    int count = 0;
    int64_t fieldStart = -1;
    bool extended = false;
    bool dummySeen = false;
    int h = 0;
    int64_t lastBit = m_first;
    std::vector<int64_t> positions;

    auto clearField = [&] {
        acc = 0;
        count = 0;
        fieldStart = -1;
    };
    // One bit of line `take`; the other line's bits are discarded.
    auto takeBit = [&](int take, uint32_t *bit, int64_t *at) {
        const uint64_t value = s.TakeBits(take, &positions, true, true);
        s.TakeBits(1 - take, nullptr, true, true);
        if (positions.empty())
            return false;
        *bit = uint32_t(value & 1);
        *at = positions.back();
        return true;
    };
    auto endTransaction = [&](int line) {
        int64_t end = lastBit + s.ClockPeriod(line);
        const int64_t released = s.TakeReleasePosition(line, true);
        if (released > 0)
            end = std::min(end, released);
        AddRecord(kIdle, end);
        // Bits clocked on either line before the release belong to no field.
        s.TakeBits(DI, nullptr, true, true);
        s.TakeBits(DO, nullptr, true, true);
        state = 0;
        clearField();
    };
    auto cutShort = [&](int line) {
        const uint64_t value = s.TakeBits(line, &positions, true, true);
        if (positions.empty())
            return;
        AddRecord(kPartial | (uint32_t(value) & maskOf(int(positions.size()))), positions.front());
        lastBit = positions.back();
    };
    auto endCheck = [&] {
        if (s.IsSelected(DI))
            return;
        if (count != 0)
            AddRecord(kUnknown, fieldStart);
        endTransaction(DI);
    };

    while (s.Step()) {
        if (!UpdateProgress(m_cfg, m_first, m_last, s.Position(), 0))
            break;
        uint32_t bit = 0;
        int64_t at = 0;
        switch (state) {
        case 0:
            if (takeBit(DI, &bit, &at) && s.IsSelected(DI)) {
                if (bit) {
                    if (fieldStart < 0)
                        fieldStart = at;
                    state = 1;
                    count = 0;
                    acc = 0;
                }
                lastBit = at;
            }
            break;
        case 1:
            if (!takeBit(DI, &bit, &at) || !s.IsSelected(DI)) {
                endCheck();
                break;
            }
            if (fieldStart < 0)
                fieldStart = at;
            acc |= bit << (1 - count);
            ++count;
            if (count == 2) {
                g = int(acc);
                state = 2;
                lastBit = at;
                if (g != 0) {
                    AddRecord(g == 2 ? kRead : g == 1 ? kWrite : kErase, fieldStart);
                    clearField();
                    if (d) {
                        state = 5;
                        h = 1;
                    }
                } else {
                    extended = true;
                    acc = 0;
                    count = 0;
                }
            }
            break;
        case 2:
            if (!takeBit(DI, &bit, &at) || !s.IsSelected(DI)) {
                endCheck();
                break;
            }
            if (g != 0) {
                if (fieldStart < 0)
                    fieldStart = at;
                acc |= bit << (a - count - 1);
                ++count;
                lastBit = at;
                if (count == a) {
                    const uint32_t kind = g == 2 ? 0xDF000000u : g == 1 ? 0xCF000000u : 0xBF000000u;
                    AddRecord(kind | acc, fieldStart);
                    state = g == 2 ? 4 : g == 1 ? 3 : 0;
                    dummySeen = false;
                    clearField();
                }
            } else {
                acc |= bit << (1 - count);
                ++count;
                lastBit = at;
                if (count == 2) {
                    static const uint32_t kExtended[4] = {kEwds, kWriteAll, kEraseAll, kEwen};
                    AddRecord(kExtended[acc & 3], fieldStart);
                    g = int(acc & 3);
                    state = 5;
                    h = a + d - 2;
                    clearField();
                }
            }
            break;
        case 5: {
            const bool taken = takeBit(DI, &bit, &at);
            if (taken && count < h && s.IsSelected(DI)) {
                if (fieldStart < 0)
                    fieldStart = at;
                acc |= bit << (h - count - 1);
                ++count;
                lastBit = at;
                if (count == h) {
                    if (h == 1) {
                        AddRecord(0x6E000000u | bit, fieldStart);
                        state = 2;
                        h = 0;
                    } else {
                        AddRecord(0x60000000u | (acc & 0xFFFFFF), fieldStart);
                        if (g == 1)
                            state = 3;
                    }
                    clearField();
                }
            } else if (!s.IsSelected(DI)) {
                if (count != 0)
                    AddRecord(kUnknown, fieldStart);
                h = 0;
                endTransaction(DI);
            }
            break;
        }
        case 3:
            if (s.IsWordComplete(DI)) {
                const uint64_t data = s.TakeBits(DI, &positions, false, true);
                s.TakeBits(DO, nullptr, true, true);
                AddRecord((extended ? 0xAF000000u : 0xCE000000u) | (uint32_t(data) & dataMask), positions.front());
                extended = false;
                lastBit = positions.back();
                clearField();
            } else if (!s.IsSelected(DI)) {
                cutShort(DI);
                endTransaction(DI);
            }
            break;
        case 4:
            // Bits on DI during a read belong to no field.
            s.TakeBits(DI, nullptr, true, true);
            if (!dummySeen) {
                const uint64_t value = s.TakeBits(DO, &positions, true, true);
                if (!positions.empty()) {
                    AddRecord(0x6F000000u | uint32_t(value & 1), positions.back());
                    dummySeen = true;
                } else if (!s.IsSelected(DO)) {
                    // Released before the dummy bit: the read ends with the transaction.
                    endTransaction(DO);
                }
                break;
            }
            if (s.IsWordComplete(DO)) {
                const uint64_t data = s.TakeBits(DO, &positions, false, true);
                AddRecord(0xDE000000u | (uint32_t(data) & dataMask), positions.front());
                lastBit = positions.back();
                clearField();
            } else if (!s.IsSelected(DO)) {
                cutShort(DO);
                endTransaction(DO);
            }
            break;
        default:
            break;
        }
    }
    if (state == 3 || state == 4) {
        const int line = state == 3 ? DI : DO;
        const uint64_t value = s.TakeBits(line, &positions, true, true);
        if (!positions.empty() && s.IsSelected(line))
            AddRecord(kPartial | (uint32_t(value) & maskOf(int(positions.size()))), positions.front());
    }
}
