/*
 * Turns the level changes of Clk and Data into positioned records. Decode prepares the channels,
 * range and cursor, then passes each change to onEvent, which steps through Idle, Select,
 * Direction, Address and Data. onIdle looks for the opening attention pulse, while onData gathers
 * bytes and watches for the closing one. After the close a write returns to Idle and a read goes
 * straight to Select. Bus holds the state of one pass, and m_lastCode, kept by add, prevents two
 * gaps in a row.
 */
#include "plugins/dec_smi/VoSMI.h"

#include "plugins/dec_smi/SmiSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

void VoSMI::add(uint32_t code, int64_t position)
{
    AddRecord(code, position);
    m_lastCode = code;
}

bool VoSMI::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    m_clk = cfg->iChannelMap[0];
    m_data = cfg->iChannelMap[1];
    if (!ChannelsUsable(cfg, 2))
        return false;
    const SampleRange range = Smi::Range(cfg);
    m_first = range.start;
    m_last = range.end;

    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    cursor.AddChannel(m_clk);
    cursor.AddChannel(m_data);
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);

    m_lastCode = kGap;
    // The opening gap is placed at sample 0, even when the range starts later.
    add(kGap, 0);
    Bus bus;
    // Taking the starting level from the sample at m_first keeps the first event from passing for
    // a Clk transition when only Data changed.
    bus.clk = ChannelBit(m_clk).In(word);
    const ChangeBit clk(m_clk), data(m_data);
    ProgressGate progress = ProgressGate::Pass(cfg, m_first, m_last, 0);
    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        // Progress is reported once per batch, at its last change. On a stop the records made so
        // far are not published, since Decode returns false.
        if (!progress.Step(batch[n - 1].position))
            return false; // the host asked to stop
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const bool level = clk.In(c);
            const bool transition = level != bus.clk;
            bus.clk = level;
            onEvent(bus, c.position, transition, data.In(c));
        }
    }
    // Marks the end of the range unless the records already end in a gap.
    if (m_lastCode != kGap)
        add(kGap, cursor.RangeEnd());
    PluginStoreProgress(cfg, 1000);
    return true;
}

void VoSMI::onEvent(Bus &bus, int64_t t, bool transition, bool data)
{
    // Select, Direction and Address act on Clk transitions only; a change of Data alone matters
    // just in Idle and Data, where it can form a pulse.
    switch (bus.state) {
    case State::Idle:
        onIdle(bus, t, transition, data);
        return;
    case State::Select:
        if (transition) {
            add(data ? kDesel : kSel, t);
            bus.state = State::Direction;
        }
        return;
    case State::Direction:
        if (transition) {
            bus.write = data;
            add(data ? kWrite : kRead, t);
            bus.turnaround = data ? 0 : 1;
            bus.state = State::Address;
        }
        return;
    case State::Address:
        if (transition) {
            if (bus.addressBits == 0) {
                bus.addressStart = t;
                bus.address = 0;
            }
            // The first bit lands in bit 7: the bits 1, 0, 1 and then five zeros give 0x80 + 0x20
            // = 0xA0.
            bus.address |= uint32_t(data) << (7 - bus.addressBits);
            if (++bus.addressBits == 8) {
                add(kAddress + bus.address, bus.addressStart);
                bus.dataBits = 0;
                bus.state = State::Data;
            }
        }
        return;
    case State::Data:
        onData(bus, t, transition, data);
        return;
    }
}

void VoSMI::onIdle(Bus &bus, int64_t t, bool transition, bool data)
{
    if (bus.attn == 0) {
        bus.mark = t;
        bus.attn = 1;
    } else if (transition) {
        // Clk activity outside a transfer: one gap for the whole burst.
        if (m_lastCode != kGap)
            add(kGap, bus.mark);
        // Moved only now, because the gap above needs the old mark, where the burst began.
        bus.mark = t;
        bus.attn = 1;
    } else if (bus.attn == 1) {
        if (data)
            bus.attn = 2;
        else
            bus.mark = t;
    } else {
        // Data has risen and changed again with Clk still. With Clk at 100, Data rising at 110 and
        // falling at 120, ATTN is recorded at 100.
        add(kAttn, bus.mark);
        bus.attn = 0;
        bus.addressBits = 0;
        bus.dataBits = 0;
        bus.state = State::Select;
    }
}

void VoSMI::onData(Bus &bus, int64_t t, bool transition, bool data)
{
    bool ended = false;
    // A Clk transition restarts the search for the closing pulse. If Data was high at that
    // transition, it must first fall, then rise and fall again: with Clk at 200 and Data changing
    // at 210, 220 and 230, the transfer ends at 230.
    if (transition || bus.end == 0) {
        bus.end = 1;
        bus.endMark = t;
        bus.endLevel = data;
    } else if (bus.end == 1) {
        if (!bus.endLevel)
            bus.end = data ? 2 : 0;
        else if (data)
            bus.end = 2;
        else
            bus.endLevel = false;
    } else {
        ended = true;
        bus.end = 0;
        bus.addressBits = 0;
        bus.state = State::Idle;
    }
    if (!transition && !ended)
        return;

    // For a read, turnaround is 1 at the first bit and 0 at the second, where this reset discards
    // the first. It then goes to -1, and only a finished byte starts a new one.
    if (bus.turnaround == 0 || bus.dataBits == 0) {
        bus.value = 0;
        bus.dataBits = 0;
        bus.byteStart = t;
    }
    ++bus.dataBits;
    bus.value |= uint32_t(data) << (8 - bus.dataBits);
    if (ended) {
        // The sample at the ending event is no data bit: drop it and right-align the rest.
        const uint32_t value = bus.value >> (9 - bus.dataBits);
        if (bus.dataBits > 2)
            add(kData + (value & 0xFF), bus.byteStart);
        // Recorded at the last Clk transition, before the pulse, not at the event that completed
        // it.
        add(kAttnDesel, bus.endMark);
        bus.dataBits = 0;
        if (bus.write) {
            if (m_lastCode != kGap)
                add(kGap, t);
        } else {
            // A read chains into the next select bit without an attention pulse.
            bus.state = State::Select;
        }
    } else if (bus.dataBits == 8) {
        add(kData + bus.value, bus.byteStart);
        bus.dataBits = 0;
    }
    if (bus.turnaround >= 0)
        --bus.turnaround;
}
