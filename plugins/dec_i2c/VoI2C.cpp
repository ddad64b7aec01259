#include "plugins/dec_i2c/VoI2C.h"

#include "plugins/dec_i2c/I2cSettings.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int SCL = 0;
constexpr int SDA = 1;

int64_t markOf(const _PLUGINCFG *cfg, uint32_t which)
{
    return which <= 6 ? cfg->i64Marks[which] : 0;
}

} // namespace

int64_t VoI2C::RangeStart(const _PLUGINCFG *cfg)
{
    const uint32_t which = I2c::Word(cfg, 0) & 0xF;
    return which == 0 ? 0 : markOf(cfg, which);
}

int64_t VoI2C::RangeEnd(const _PLUGINCFG *cfg)
{
    const uint32_t which = (I2c::Word(cfg, 0) >> 4) & 0xF;
    return markOf(cfg, which);
}

bool VoI2C::RunDecode(_PLUGINCFG *cfg)
{
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 1) & 1))
        return false;
    ResetStores();
    Decode(cfg);
    return true;
}

int32_t VoI2C::DecodeRoutine(_PLUGINCFG *cfg)
{
    if (!RunDecode(cfg))
        return 0;
    return int32_t(Positions().Count());
}

bool VoI2C::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    return PluginDecoder::WantsReport(cfg, records) && !(cfg->dwFlags & kCfgNoReport);
}

void VoI2C::Decode(_PLUGINCFG *cfg)
{
    const bool eightBit = I2c::EightBit(cfg);
    const bool stretchMode = I2c::ClockStretch(cfg);
    const bool transactions = !stretchMode;
    int64_t start = RangeStart(cfg);
    int64_t end = RangeEnd(cfg);
    if (end < start)
        std::swap(start, end);
    const int32_t channel[2] = {cfg->iChannelMap[0], cfg->iChannelMap[1]};

    SampleCursor bus, line[2];
    bus.Init(cfg, start, end);
    bus.ClearChannels();
    bus.AddChannel(channel[SCL]);
    bus.AddChannel(channel[SDA]);
    for (int l = 0; l < 2; ++l) {
        line[l].Init(cfg, start, end);
        line[l].ClearChannels();
        line[l].AddChannel(channel[l]);
    }
    const int64_t glitch = I2c::GlitchWidth(cfg);

    uint8_t word[16] = {};
    uint8_t scratch[16] = {};
    bus.Seek(start, word);
    line[SCL].Seek(start, scratch);
    line[SDA].Seek(start, scratch);
    bool level[2] = {SampleCursor::Bit(word, channel[SCL]), SampleCursor::Bit(word, channel[SDA])};
    int64_t nextChange[2] = {start, start};
    int64_t lastRise[2] = {0, 0}, lastFall[2] = {0, 0};

    const double timeout = I2c::TimeoutSamples(cfg);
    // 5 ms of samples, in 64 bits (no division by the time per sample).
    const int64_t longHigh = int64_t(cfg->u64SampleRate / 200);

    int state = 0;
    bool startSeen = false, stopSeen = false, inFrame = false;
    int64_t pending = 0;
    bool heldStart = false;
    int64_t heldPosition = 0;
    uint32_t heldCode = 0;
    int64_t lastIdle = 0;
    bool idleDue = false;
    int addressCount = 0;
    uint32_t afterFirstAck = 0;
    bool tenBitPending = false;
    uint32_t addressByte = 0, addressBits = 0;
    uint32_t dataByte = 0, dataBits = 0, dataIndex = 0;
    uint32_t rwBit = 0, ackBit = 0;
    uint32_t dataKind = 0x9;
    int64_t sclFallTime = 0;
    bool ackOpen = false;
    uint32_t openAck = 0;
    int64_t openAckPosition = 0, openAckNext = 0;

    auto appendHeldStart = [&]() {
        if (heldStart)
            append(heldCode, heldPosition);
        heldStart = false;
    };

    for (;;) {
        if (PluginStopRequested(cfg))
            break;
        int64_t t = 0;
        if (!bus.NextChange(&t, word))
            break;
        if (t > end)
            break;
        const bool atEnd = bus.AtEnd();
        if (!UpdateProgress(cfg, start, end, t, 0))
            break;

        // Edges of SCL and SDA. With the glitch filter, an edge whose line changes back within
        // W samples (looked up on the line's own cursor) is no edge.
        bool rise[2] = {false, false}, fall[2] = {false, false};
        for (int l = 0; l < 2; ++l) {
            const bool now = SampleCursor::Bit(word, channel[l]);
            rise[l] = !level[l] && now;
            fall[l] = level[l] && !now;
            if (glitch > 0 && (rise[l] || fall[l])) {
                for (int advances = 0; nextChange[l] <= t && advances < 10; ++advances) {
                    int64_t p = 0;
                    if (!line[l].NextChange(&p, scratch))
                        break;
                    nextChange[l] = p;
                }
                if (t < nextChange[l] && nextChange[l] < t + glitch) {
                    rise[l] = fall[l] = false;
                    continue;
                }
            }
            level[l] = now;
            if (rise[l])
                lastRise[l] = t;
            if (fall[l])
                lastFall[l] = t;
        }

        if (ackOpen && fall[SCL]) {
            append(0xB0000000u | openAck, openAckPosition);
            pending = openAckNext;
            ackOpen = false;
        }

        // Clock-stretch mode: an SCL low phase of at least the timeout inside a frame.
        bool skipLongHigh = false;
        if (stretchMode && inFrame) {
            if (fall[SCL]) {
                sclFallTime = t;
            } else if (rise[SCL] && sclFallTime > 0 && double(t - sclFallTime) >= timeout) {
                uint64_t d = uint64_t(t - sclFallTime);
                d = std::min<uint64_t>(d, 0xFFFFFFFFull);
                if (d == kIdle)
                    d = kIdle + 1; // never mistaken for the IDLE code
                append(uint32_t(d), pending);
                pending = t;
                skipLongHigh = true;
            }
        }
        // SCL high for more than 5 ms: whatever byte was in progress is abandoned.
        if (!skipLongHigh && fall[SCL] && lastFall[SCL] - lastRise[SCL] > longHigh) {
            state = 0;
            afterFirstAck = 0;
            stopSeen = false;
        }
        // START (SDA falls) and STOP (SDA rises) while SCL is high.
        if (level[SCL] && !rise[SCL]) {
            if (fall[SDA] || rise[SDA])
                ackOpen = false;
            if (fall[SDA]) {
                if (pending != lastIdle)
                    append(kIdle, pending);
                pending = lastFall[SDA];
                startSeen = true;
            }
            if (rise[SDA]) {
                if (addressCount != 0) {
                    append(kStop, pending);
                    pending = lastRise[SDA];
                }
                addressCount = 0;
                stopSeen = true;
            }
        }
        // A START is taken at the next SCL rise; its record waits for a complete address byte.
        if (startSeen) {
            inFrame = true;
            if (rise[SCL]) {
                if (transactions) {
                    heldStart = true;
                    heldPosition = pending;
                    heldCode = 0xE0000000u | afterFirstAck;
                    pending = lastRise[SCL];
                    addressCount = 0;
                    startSeen = false;
                }
                state = 4;
                addressByte = 0;
                addressBits = 0;
                tenBitPending = false;
                idleDue = true;
            }
            dataIndex = 0;
        } else if (stopSeen) {
            inFrame = false;
            if (transactions && idleDue) {
                append(kIdle, pending);
                pending = t;
                lastIdle = t;
                idleDue = false;
                state = 0;
            }
            afterFirstAck = 0;
            stopSeen = false;
        }

        // Byte machine, on SCL rises. In clock-stretch mode it only keeps the frame's state:
        // nothing is recorded and the pending position stays where the stretch records put it.
        if (rise[SCL]) {
            const uint32_t bit = level[SDA] ? 1 : 0;
            auto record = [&](uint32_t code) {
                if (!transactions)
                    return;
                append(code, pending);
                pending = t;
            };
            switch (state) {
            case 4:
                if (eightBit) {
                    if (addressBits < 8) {
                        addressByte |= bit << (7 - addressBits);
                        ++addressBits;
                        break;
                    }
                    if (transactions) {
                        appendHeldStart();
                        ++addressCount;
                    }
                    record(0x70000000u | addressByte);
                    dataKind = (addressByte & 1) ? 0xA : 0x9;
                    state = 8;
                    ackBit = bit;
                } else if (tenBitPending) {
                    if (addressBits < 8) {
                        addressByte |= bit << (7 - addressBits);
                        ++addressBits;
                        break;
                    }
                    record(0x50000000u | (addressByte & 0xFF));
                    state = 8;
                    ackBit = bit;
                    tenBitPending = false;
                } else {
                    if (addressBits < 7) {
                        addressByte |= bit << (6 - addressBits);
                        ++addressBits;
                        break;
                    }
                    // The R/W clock.
                    if (transactions)
                        appendHeldStart();
                    if ((addressByte & 0x7C) == 0x78) {
                        // 11110xx: the first byte of a 10-bit address.
                        if (transactions)
                            ++addressCount;
                        record(0x60000000u | addressByte);
                        addressByte = 0;
                        addressBits = 0;
                        tenBitPending = true;
                    } else {
                        record(0xD0000000u | addressByte);
                    }
                    state = 7;
                    rwBit = bit;
                }
                break;
            case 7: // the acknowledge clock of the address
                if (transactions)
                    ++addressCount;
                record(0xC0000000u | rwBit);
                dataKind = rwBit ? 0xA : 0x9;
                state = 8;
                ackBit = bit;
                break;
            case 8: {
                // The first clock of the next byte. Its acknowledge is written once this clock
                // proves to be a data clock (SCL falls again); a STOP or repeated START on this
                // clock takes the acknowledge's slot instead.
                if (transactions) {
                    ackOpen = true;
                    openAck = ackBit;
                    openAckPosition = pending;
                    openAckNext = t;
                }
                const int next = afterFirstAck ? 9 : (tenBitPending ? 4 : 9);
                afterFirstAck = 1;
                dataByte = bit << 7;
                dataBits = 1;
                addressByte = bit << 7;
                addressBits = 1;
                state = next;
                break;
            }
            case 9:
                if (dataBits < 8) {
                    dataByte |= bit << (7 - dataBits);
                    ++dataBits;
                    break;
                }
                record(DataCode(dataKind, dataIndex, dataByte));
                state = 8;
                ackBit = bit;
                ++dataIndex;
                break;
            default:
                break;
            }
        }
        if (atEnd)
            break;
    }
    append(kIdle, end);
}
