#include "plugins/dec_smartcard/VoSmartCard.h"

#include "plugins/dec_smartcard/SmartCardSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>
#include <cstring>

void VoSmartCard::add(uint32_t code, int64_t position)
{
    m_out.Append(code);
    m_outPositions.Append(position);
}

void VoSmartCard::closeCharacter(int64_t position)
{
    if (m_characterOpen)
        add(kEnd, position);
    m_characterOpen = false;
}

void VoSmartCard::takeResets(int64_t position)
{
    PositionStore &edges = ResetEdges();
    while (m_resetIndex < edges.Count()) {
        const int64_t edge = edges.Get(m_resetIndex);
        if (edge > position)
            break;
        ++m_resetIndex;
        closeCharacter(edge);
        add(kReset, edge);
        m_previousStop = 0;
        m_clocksPerEtu = 0;
    }
}

int64_t VoSmartCard::countClocks(int64_t position, bool inclusive)
{
    PositionStore &edges = ClockEdges();
    const int64_t from = m_clockIndex;
    const int64_t count = edges.Count();
    if (const int64_t *view = edges.View()) {
        // The finished edges lie in one array in order: a character's 3700 or so found by
        // halving, not one by one.
        const int64_t *begin = view + from, *end = view + count;
        const int64_t *at = inclusive ? std::upper_bound(begin, end, position) : std::lower_bound(begin, end, position);
        m_clockIndex = at - view;
        return m_clockIndex - from;
    }
    while (m_clockIndex < count) {
        const int64_t edge = edges.Get(m_clockIndex);
        if (inclusive ? edge > position : edge >= position)
            break;
        ++m_clockIndex;
    }
    return m_clockIndex - from;
}

void VoSmartCard::collectEdges(_PLUGINCFG *cfg, int32_t resetChannel, int32_t clockChannel)
{
    PositionStore &resets = ResetEdges();
    PositionStore &clocks = ClockEdges();
    resets.Reset();
    clocks.Reset();
    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    if (resetChannel >= 0)
        cursor.AddChannel(resetChannel);
    if (clockChannel >= 0)
        cursor.AddChannel(clockChannel);
    uint8_t word[16] = {};
    cursor.Seek(cursor.RangeStart(), word);
    // Both lines in one walk of the capture; an unused line's bit never changes.
    const ChangeBit resetBit(resetChannel >= 0 ? resetChannel : 0);
    const ChangeBit clockBit(clockChannel >= 0 ? clockChannel : 0);
    bool reset = resetChannel >= 0 && SampleCursor::Bit(word, resetChannel);
    bool clock = clockChannel >= 0 && SampleCursor::Bit(word, clockChannel);
    CursorChange batch[256];
    for (int n; (n = cursor.NextChanges(batch, 256)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const bool r = resetChannel >= 0 && resetBit.In(batch[i]);
            const bool c = clockChannel >= 0 && clockBit.In(batch[i]);
            if (r && !reset)
                resets.Append(batch[i].position);
            if (c && !clock)
                clocks.Append(batch[i].position);
            reset = r;
            clock = c;
        }
    }
    resets.Finish();
    clocks.Finish();
}

bool VoSmartCard::Decode(_PLUGINCFG *cfg)
{
    m_out.Reset();
    m_outPositions.Reset();
    ResetEdges().Reset();
    ClockEdges().Reset();
    m_resetIndex = m_clockIndex = 0;
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;

    SmartCard::ConvertSettings(cfg);
    const bool clk = SmartCard::ClkUsed(cfg);
    const bool rst = SmartCard::RstUsed(cfg);
    SmartCard::RebuildChannelList(cfg, clk, rst);

    const int fromIndex = SmartCard::FromIndex(cfg);
    const int toIndex = SmartCard::ToIndex(cfg);
    // Only the seven marker positions exist; other indexes mean head and tail.
    m_first = fromIndex > 0 && fromIndex <= 6 ? CaptureMark(cfg, uint32_t(fromIndex)) : 0;
    m_last = CaptureMark(cfg, toIndex > 0 && toIndex <= 6 ? uint32_t(toIndex) : 0);
    if (m_last <= m_first)
        std::swap(m_first, m_last);

    Codes(0).Reset();
    Positions(0).Reset();
    m_characterOpen = false;
    m_previousStop = 0;
    m_clocksPerEtu = 0;
    m_resetTimeout = SmartCard::Timeout(cfg);

    const int32_t ioChannel = SmartCard::LineChannel(cfg, SmartCard::kData);
    const int32_t clkChannel = SmartCard::LineChannel(cfg, SmartCard::kClk);
    const int32_t rstChannel = SmartCard::LineChannel(cfg, SmartCard::kRst);
    const bool resets = rst && rstChannel >= 0, clocks = clk && clkChannel >= 0;
    if (resets || clocks)
        collectEdges(cfg, resets ? rstChannel : -1, clocks ? clkChannel : -1);

    const uint32_t baud = SmartCard::Baud(cfg);
    UartFrameParams format;
    format.bitRate = baud ? double(baud) : 9600.0;
    format.idleLevel = 1;
    format.dataBits = 8;
    format.parity = SmartCard::InvertBits(cfg) ? 1 : 2;
    format.stopBits = 2;
    format.score = 0;
    format.reserved = 0;

    // The engine reads its own words of the block for the pass; the plug-in's are put back after.
    int32_t savedChannels[3];
    std::memcpy(savedChannels, cfg->iChannelMap, sizeof savedChannels);
    const uint32_t savedWord1 = SmartCard::Word(cfg, 1);
    const uint32_t savedWord2 = SmartCard::Word(cfg, 2);
    const uint16_t savedFlags = cfg->wDecoderFlags;
    cfg->iChannelMap[0] = ioChannel;
    cfg->iChannelMap[1] = clkChannel;
    SmartCard::Word(cfg, 1) =
        (savedWord1 & ~0xFF00u) | uint32_t(fromIndex & 15) << 8 | uint32_t(toIndex & 15) << 12;
    // Detail mode only: the initial-state bits share the word with the engine's invert bit, and
    // the byte records keep the line's own bits.
    SmartCard::Word(cfg, 2) = VoUart::kWord2ShowStartStop;
    // One line, least significant bit first, whatever else the host keeps in the flags.
    cfg->wDecoderFlags = uint16_t(savedFlags & ~(VoUart::kFlagMsbFirst | VoUart::kFlagTwoChannels));

    // AUTO detects the bit rate on the I/O line alone (the clock is no character stream); the
    // frame stays the card's, 8 data bits and a parity bit, so that a zero byte or a wrong parity
    // never makes the detection choose a frame that cuts the characters elsewhere. When the
    // detection fails, or with a fixed baud rate, the starting format is decoded.
    if (baud == 0) {
        UartFrameParams found = format;
        if (AutoDetect(cfg, &found, true, 1)) {
            format.bitRate = found.bitRate;
            format.stopBits = found.stopBits;
        }
    }
    SetDropFramingErrors(true);
    m_bitSamples = BitLength(cfg->u64SampleRate, format.bitRate);
    m_lastStart = INT64_MIN;
    m_lastParityBad = m_inErrorSignal = false;
    SampleCursor cursor;
    SetCursor(&cursor);
    VoUart::Decode(cfg, format);
    SetCursor(nullptr);

    std::memcpy(cfg->iChannelMap, savedChannels, sizeof savedChannels);
    SmartCard::Word(cfg, 1) = savedWord1;
    SmartCard::Word(cfg, 2) = savedWord2;
    cfg->wDecoderFlags = savedFlags;

    if (Codes(0).Count() > 0)
        BuildRecords();
    takeResets(INT64_MAX);
    closeCharacter(m_last);
    add(kIdleRecord, m_last);
    return true;
}

void VoSmartCard::BuildRecords()
{
    CodeStore &codes = Codes(0);
    PositionStore &positions = Positions(0);
    codes.Finish();
    positions.Finish();
    const int64_t count = codes.Count();
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t c = codes.Get(i);
        const int64_t p = positions.Get(i);
        const uint32_t kind = c & 0xFF000000;
        takeResets(p);
        if (kind == kStopBit || kind == kLongIdle || kind == kIdle)
            closeCharacter(p);
        // A receiver answers a wrong parity by pulling I/O low from 10.5 etu on, inside the
        // guard time, where no character can begin (characters are 12 etu apart at least): the
        // engine reads that pulse as a character, which is not one.
        if (kind == kStartBit && m_lastParityBad && m_lastStart != INT64_MIN &&
            double(p - m_lastStart) < 11.0 * m_bitSamples) {
            m_inErrorSignal = true;
            m_lastParityBad = false;
            continue;
        }
        if (m_inErrorSignal && (kind == kData || kind == kParityBit))
            continue;
        if (kind == kStopBit || kind == kStartBit || kind == kLongIdle || kind == kIdle)
            m_inErrorSignal = false;
        if (kind == kStartBit) {
            const int64_t pause = countClocks(p, false);
            if (m_resetTimeout > 0 && m_previousStop > 0) {
                const int64_t etu = pause / int64_t(m_clocksPerEtu ? m_clocksPerEtu : kDefaultClocksPerEtu);
                if (etu > int64_t(m_resetTimeout)) {
                    closeCharacter(p);
                    add(kTimeout | uint32_t(etu & 0xFFFFF), m_previousStop + (p - m_previousStop) / 2);
                }
            }
            add(kStart, p);
            m_lastStart = p;
        } else if (kind == kData) {
            // The character's stop bit: the next stop record before any marker.
            int64_t stop = p;
            for (int64_t j = i + 1; j < count; ++j) {
                const uint32_t k = codes.Get(j) & 0xFF000000;
                if (k == kStopBit) {
                    stop = positions.Get(j);
                    break;
                }
                if (k == kLongIdle || k == kIdle)
                    break;
            }
            const int64_t clocks = countClocks(stop, true);
            uint32_t perEtu = 0;
            if (clocks > 0) {
                // The 10 etu from the start edge to the stop bit, rounded up.
                perEtu = uint32_t((clocks + 9) / 10);
                m_clocksPerEtu = perEtu;
            }
            add(kByte | (perEtu & 0xFFFFF) << 8 | ((c >> 4) & 0xFF), p);
            m_characterOpen = true;
            m_previousStop = stop;
        } else if (kind == kParityBit) {
            add(kParity | ((c & kParityError) ? 0u : 1u), p);
            m_lastParityBad = c & kParityError;
        } else if (kind == kLongIdle || kind == kIdle) {
            add(kIdleRecord, p);
        }
    }
    codes.Reset();
    positions.Reset();
}
