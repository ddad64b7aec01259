#include "plugins/dec_3wire/Jx3WireAnalysis.h"

#include "plugins/dec_3wire/ThreeWireSettings.h"

namespace {

enum { CS, WR, DATA, RD };

} // namespace

bool Jx3WireAnalysis::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    ResetStores();
    for (int i = 0; i < 4; ++i)
        m_channels[i] = cfg->iChannelMap[i];
    ThreeWire::DecodeRange(cfg, &m_first, &m_last);
    m_cursor.Init(cfg, m_first, m_last);
    m_cursor.ClearChannels();
    for (int32_t channel : m_channels)
        m_cursor.AddChannel(channel);
    const bool eeprom = ThreeWire::EepromMode(cfg);
    if (!eeprom && ThreeWire::Word(cfg, 0) == 0)
        ThreeWire::Word(cfg, 0) = ThreeWire::kDefaultWord0;
    const bool result = runMachine(eeprom);
    m_cursor.Destroy();
    return result;
}

bool Jx3WireAnalysis::runMachine(bool eeprom)
{
    _PLUGINCFG *cfg = m_cfg;
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    ResetStores();
    const bool falling = ThreeWire::FallingEdge(cfg);
    const bool csLow = ThreeWire::CsActiveLow(cfg);
    const bool rdUsed = ThreeWire::RdUsed(cfg);
    const int addressBits = ThreeWire::AddressBits(cfg);
    const int dataBits = ThreeWire::DataBits(cfg);

    const int64_t start = m_cursor.RangeStart();
    m_cursor.Seek(start, m_word);
    AddRecord(kIdle, start);
    auto level = [&](int line) { return SampleCursor::Bit(m_word, m_channels[line]); };
    bool prevCs = level(CS), prevClock = level(WR), prevRd = level(RD);
    const int64_t step = 2 * ((m_cursor.RangeEnd() - start) / 1000);
    int64_t lastChange = start;

    bool inFrame = false, known = false, fieldDone = false, anyOperation = false;
    int count = 0;
    uint32_t shift = 0;
    int edges = 0;
    int64_t firstEdge = 0, secondEdge = 0, fieldEnd = 0;
    bool recorded = false; // a record was made in this frame
    bool readFlag = false, extendedPending = false, commandMode = false;

    auto record = [&](uint32_t code, int64_t at) {
        AddRecord(code, at);
        recorded = true;
    };
    auto reversed4 = [](uint32_t v) { return ((v & 1) << 3) | ((v & 2) << 1) | ((v & 4) >> 1) | ((v & 8) >> 3); };
    auto clearFrame = [&] {
        inFrame = known = fieldDone = false;
        count = 0;
        shift = 0;
        edges = 0;
        recorded = false;
        readFlag = extendedPending = commandMode = false;
    };
    auto taken = [&](bool previous, bool current) { return falling ? previous && !current : !previous && current; };

    int64_t position = 0;
    while (m_cursor.NextChange(&position, m_word)) {
        if (PluginStopRequested(cfg))
            return false;
        m_position = position;
        if (step != 0)
            PluginStoreProgress(cfg, int32_t((position - start) / step));
        const bool cs = level(CS), clock = level(WR), rd = level(RD);
        const bool active = cs != csLow;
        bool handle = false;
        if (cs != prevCs && active) {
            clearFrame();
            inFrame = true;
            handle = true;
        } else if (cs != prevCs && inFrame) {
            if (!known || !fieldDone || count != 0) {
                // No edge at all: at the last change before the release.
                const int64_t at = edges == 0 ? lastChange : (recorded ? fieldEnd : firstEdge);
                AddRecord(kUnknown, at);
                AddRecord(kIdle, lastChange);
            } else {
                AddRecord(kIdle, fieldEnd);
            }
            clearFrame();
        } else {
            handle = inFrame;
        }
        if (handle) {
            const bool wrEdge = taken(prevClock, clock);
            if (eeprom && wrEdge) {
                if (++edges == 1)
                    firstEdge = position;
                ++count;
                const bool bit = readFlag && fieldDone ? level(RD) : level(DATA);
                shift = shift * 2 + (bit ? 1 : 0);
                if (!known) {
                    if (count > 3)
                        shift = 0;
                    if (count == 2)
                        secondEdge = position;
                    if (count == 3) {
                        const uint32_t op = shift & 7;
                        uint32_t kind = 0;
                        bool extended = false;
                        switch (op) {
                        case 6: kind = kRead; break;
                        case 7: kind = kCommandOrErase; break;
                        case 5: kind = kWrite; break;
                        case 4: extended = true; break;
                        default: break;
                        }
                        if (kind || extended) {
                            record(kStartBit, firstEdge);
                            anyOperation = true;
                            if (extended) {
                                extendedPending = true;
                            } else {
                                record(kOperation | kind | (op & 3), secondEdge);
                                readFlag = kind == kRead;
                            }
                            known = true;
                            count = 0;
                            shift = 0;
                            fieldEnd = position;
                        }
                    }
                } else {
                    if (fieldDone && count == dataBits) {
                        record(kData | (shift & 0xFFFF), fieldEnd);
                        fieldEnd = position;
                        count = 0;
                        shift = 0;
                    }
                    if (count == addressBits && !fieldDone) {
                        fieldDone = true;
                        if (extendedPending) {
                            static const uint32_t kTop[4] = {2, 8, 4, 1}; // 00 EWDS, 01 WRAL, 10 ERAL, 11 EWEN
                            record(kExtended | kTop[(shift >> (addressBits - 2)) & 3], secondEdge);
                            extendedPending = false;
                        } else {
                            record(kAddress | shift, fieldEnd);
                        }
                        fieldEnd = position;
                        count = 0;
                        shift = 0;
                    }
                }
            } else if (!eeprom && wrEdge) {
                if (++edges == 1)
                    firstEdge = position;
                ++count;
                shift = shift * 2 + (level(DATA) ? 1 : 0);
                if (!known) {
                    if (count > 3)
                        shift = 0;
                    if (count == 3 && !fieldDone) {
                        const uint32_t mode = shift & 7;
                        uint32_t kind = 0;
                        // With the RD line READ and READ-MODIFY-WRITE; COMMAND in both cases.
                        if (mode == 4)
                            kind = kCommandOrErase;
                        else if (mode == 5)
                            kind = rdUsed ? kReadModifyWrite : kWrite;
                        else if (mode == 6 && rdUsed)
                            kind = kRead;
                        if (kind) {
                            record(kOperation | kind | mode, firstEdge);
                            anyOperation = true;
                            commandMode = kind == kCommandOrErase;
                            known = true;
                            count = 0;
                            shift = 0;
                            fieldEnd = position;
                        }
                    }
                } else if (commandMode) {
                    if (count == 9) {
                        record(kCommand | (shift & 0x1FF), fieldEnd);
                        fieldDone = true;
                        fieldEnd = position;
                        count = 0;
                        shift = 0;
                    }
                } else if (fieldDone && count == 4) {
                    record(kData | (rdUsed ? kWriteHalf : 0) | reversed4(shift & 0xF), fieldEnd);
                    fieldEnd = position;
                    count = 0;
                    shift = 0;
                } else if (count == 7 && !fieldDone) {
                    record(kAddress | (shift & 0x7F), fieldEnd);
                    fieldDone = true;
                    fieldEnd = position;
                    count = 0;
                    shift = 0;
                }
            } else if (!eeprom && rdUsed && taken(prevRd, rd)) {
                ++count;
                shift = shift * 2 + (level(DATA) ? 1 : 0);
                if (count == 4) {
                    record(kData | reversed4(shift & 0xF), fieldEnd);
                    fieldEnd = position;
                    count = 0;
                    shift = 0;
                }
            }
        }
        prevCs = cs;
        prevClock = clock;
        prevRd = rd;
        lastChange = position;
    }
    if (!anyOperation) {
        ResetStores();
        return false;
    }
    PluginStoreProgress(cfg, 500);
    return true;
}
