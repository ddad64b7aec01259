/*
 * Decodes the SCL and SDA samples of an I2C bus into the records of an EEPROM transfer. Decode
 * reads the settings and walks the changes of both lines, and pass turns each one into edges: SDA
 * moving while SCL is high goes to onStart or onStop, a rising SCL goes to onClock. Those three
 * share m_bus, whose state says which field comes next and whose pending holds where the current
 * field began. A field is recorded late, once the clock or condition that ends it arrives.
 * PublishRecords then hands the stores to the host block.
 */
#include "plugins/dec_i2ceeprom/CVoI2CEEPROM.h"

#include "plugins/dec_i2ceeprom/I2cEepromSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

using namespace I2cEeprom;

namespace {

constexpr int kBatch = 256;
// A change of a line that changes back sooner than this many samples is a glitch.
constexpr int64_t kGlitchWidth = 2;

} // namespace

CVoI2CEEPROM::~CVoI2CEEPROM()
{
    CloseReport();
}

// Returns one less than the stored positions, because the kEnd that Decode adds last just marks
// where the record before it ends: 5 positions give 4 records. A failed decode clears the stores
// and the block's pointers together, so the host is not left with pointers to old data.
int64_t CVoI2CEEPROM::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded) {
        ResetStores();
        cfg->pCodes = nullptr;
        cfg->pPositions = nullptr;
        return 0;
    }
    PublishStores(cfg);
    const int64_t positions = Positions().Count();
    return positions > 0 ? positions - 1 : 0;
}

// Returns 1 when the whole range was decoded, and 0 when the data or channels are refused, the
// range is empty or the host asks to stop. Records may already be stored when a stop comes, so the
// result has to reach PublishRecords, which discards them.
int32_t CVoI2CEEPROM::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg) || !ChannelsUsable(cfg, 2))
        return 0;
    ResetStores();
    // Settings no dialog wrote decode in control-code form.
    if (!(cfg->wDecoderFlags & kWritten))
        cfg->wDecoderFlags |= kControlForm;
    const uint16_t options = cfg->wDecoderFlags;
    m_lcs = (options & kLcs) != 0;
    // The LCS form is built on the 8-bit device byte, so it turns that on by itself.
    m_eightBit = m_lcs || (options & k8BitForm);
    m_controlForm = !(options & k7BitForm);
    m_widthIndex = WidthIndex(cfg);
    m_glitch = GlitchFilter(cfg);
    m_timeout = 0;
    m_scl = cfg->iChannelMap[kSlotScl];
    m_sda = cfg->iChannelMap[kSlotSda];

    const SampleRange range = ResolveDecodeRange(cfg, cfg->dwSettings[kRangeFrom.Word()], kRangeFrom.Shift(),
                                                 kRangeTo.Shift(), DecodeRangeRule{});
    SampleCursor cursor;
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    cursor.AddChannel(m_scl);
    cursor.AddChannel(m_sda);
    m_first = cursor.RangeStart();
    m_last = cursor.RangeEnd();
    if (m_last <= m_first || PluginStopRequested(cfg))
        return 0;
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);

    m_bus = Bus();
    // Start from the levels at the first sample, so that a line that is already high is not taken
    // for a rising edge.
    m_bus.scl = SampleCursor::Bit(word, m_scl);
    m_bus.sda = SampleCursor::Bit(word, m_sda);
    m_bus.pending = m_first;
    m_bus.lastStop = m_first; // the range start closes no transfer
    const double rate = double(cfg->u64SampleRate);
    // 5 ms in samples: at 10 MHz this is 50000.
    const double timeout = rate * 0.005;

    const ChangeBit sclBit(m_scl), sdaBit(m_sda);
    ProgressGate progress = ProgressGate::Pass(cfg, m_first, m_last, 0);
    // One slot more than a batch, for the change held over from the previous one.
    CursorChange batch[kBatch + 1];
    int held = 0; // the last change of a batch waits for the next one (the glitch look-ahead)
    auto run = [&](const CursorChange &c, const CursorChange *next) {
        bool scl = sclBit.In(c), sda = sdaBit.In(c);
        // Each line is judged on its own. If SCL falls at 100 and rises at 101, the gap of 1 is
        // below 2 and SCL keeps its old level; at 101 it then equals the stored level, so neither
        // change makes an edge.
        if (m_glitch && next && next->position - c.position < kGlitchWidth) {
            if (scl != m_bus.scl && sclBit.In(*next) != scl)
                scl = m_bus.scl;
            if (sda != m_bus.sda && sdaBit.In(*next) != sda)
                sda = m_bus.sda;
        }
        // Has to be worked out before pass, which overwrites the stored level.
        const bool sclFell = m_bus.scl && !scl;
        pass(c.position, scl, sda, next);
        // Time-out: SCL held high past 5 ms and pulled low again.
        if (sclFell && double(m_bus.sclFall - m_bus.sclRise) > timeout) {
            m_bus.state = kIdle;
            m_bus.stopPending = false;
            m_bus.nextRepeated = false;
        }
    };
    for (int n; (n = cursor.NextChanges(batch + held, kBatch)) > 0;) {
        if (!progress.Step(batch[held + n - 1].position))
            return 0;
        const int total = held + n;
        // The last change is left out, as its successor is not known until the next batch is read.
        // It moves to slot 0 and new changes are read in behind it.
        for (int i = 0; i + 1 < total; ++i)
            run(batch[i], &batch[i + 1]);
        batch[0] = batch[total - 1];
        held = 1;
    }
    if (PluginStopRequested(cfg))
        return 0;
    if (held)
        run(batch[0], nullptr);
    // The last pass, at the end of the range, with nothing changed.
    const bool scl = m_bus.scl, sda = m_bus.sda;
    pass(m_last, scl, sda, nullptr);
    // Gives the last record its end at the range's end.
    AddRecord(kEnd, m_last);
    return 1;
}

// Takes the levels after a change and works in a fixed order: edges, then START or STOP, then the
// confirmation of a START, then the clock. The clock comes last because the rise that confirms a
// START also carries the first device bit.
void CVoI2CEEPROM::pass(int64_t position, bool scl, bool sda, const CursorChange *)
{
    Bus &b = m_bus;
    const bool sclRose = !b.scl && scl, sclFell = b.scl && !scl;
    const bool sdaRose = !b.sda && sda, sdaFell = b.sda && !sda;
    if (sclRose)
        b.sclRise = position;
    if (sclFell)
        b.sclFall = position;
    if (sdaRose)
        b.sdaRise = position;
    if (sdaFell)
        b.sdaFall = position;
    // Stored before the handlers run, so b.sda in onClock is the level at this clock.
    b.scl = scl;
    b.sda = sda;

    // SDA counts as START or STOP just while SCL was high before this change as well. If both
    // lines move in the same sample, it is an ordinary data change.
    if (scl && !sclRose) {
        if (sdaFell)
            onStart(position);
        else if (sdaRose)
            onStop(position);
    }
    if (!b.startPending && b.stopPending) {
        if (b.inTransfer) {
            AddRecord(kEnd, b.pending);
            b.inTransfer = false;
        }
        b.pending = position;
        // Making lastStop equal to pending tells onStart that no field is open.
        b.lastStop = position;
        b.state = kIdle;
        b.stopPending = false;
        b.nextRepeated = false;
    }
    if (b.startPending && sclRose) {
        // The START is confirmed by the first clock of its device byte.
        b.startPending = false;
        // The low bit marks a repeated START. nextRepeated stays set from the first confirmed
        // START until a STOP or the time-out.
        b.startCode = kStart | (b.nextRepeated ? 1u : 0u);
        b.startAt = b.sdaFall;
        b.pending = position;
        b.bytes = 0;
        b.deviceBits = 0;
        b.device = 0;
        b.inTransfer = true;
        b.nextRepeated = true;
        b.state = kDeviceByte;
    }
    if (b.state == kDeviceByte) {
        // Each device byte starts the transfer's address tracking afresh.
        if (m_lcs && b.idSeen)
            b.idSeen = false;
        else if (TwoByteAddress(m_widthIndex))
            b.highSeen = b.lowSeen = false;
        else
            b.wordSeen = false;
    }
    if (sclRose)
        onClock(position);
}

// Closes whatever field is open and notes the START; its record waits for the device byte. With a
// repeated START, pending differs from lastStop, so the open field ends with kEnd. Right after a
// STOP they are equal and nothing is added.
void CVoI2CEEPROM::onStart(int64_t position)
{
    Bus &b = m_bus;
    if (b.lastStop != b.pending)
        AddRecord(kEnd, b.pending);
    b.pending = position;
    b.startPending = true;
}

void CVoI2CEEPROM::onStop(int64_t position)
{
    Bus &b = m_bus;
    // A START with no clock after it is no transfer.
    b.startPending = false;
    if (b.inTransfer) {
        bool cut = false;
        // The SCL rise that leads up to a STOP has already been taken as the first bit of a data
        // byte, so one bit is normal here. Two or more mean a byte that was really begun.
        if (b.state == kDataByte && b.dataBits > 1) {
            // A byte cut off by the STOP.
            AddRecord(kUnknown, b.pending);
            cut = true;
        } else if (b.state == kAcknowledge) {
            // The STOP came in the acknowledge bit's own clock: what SDA held at its edge is the
            // acknowledge.
            AddRecord(b.ackLevel ? kNack : kAck, b.pending);
            cut = true;
        }
        if (cut)
            b.pending = b.sdaFall > b.pending && b.sdaFall < position ? b.sdaFall : position;
    }
    // bytes counts the device byte too, so a transfer cut before its device byte was complete gets
    // no kStop.
    if (b.bytes >= 1 && b.pending < position) {
        AddRecord(kStop, b.pending);
        b.pending = position;
    }
    b.bytes = 0;
    b.stopPending = true;
}

// Chooses the kind of a finished byte and marks the address part as seen. A write with a two-byte
// address gives high, low, then data; with a one-byte address, word address, then data. Bytes of a
// read are data. In LCS form the first byte after the device byte is the device ID, whatever the
// direction.
uint32_t CVoI2CEEPROM::dataCode(uint32_t byte)
{
    Bus &b = m_bus;
    if (m_lcs) {
        if (!b.idSeen) {
            b.idSeen = true;
            return kDeviceId | byte;
        }
        return kData | byte;
    }
    if (b.writing) {
        if (!TwoByteAddress(m_widthIndex)) {
            if (!b.wordSeen) {
                b.wordSeen = true;
                return kWordAddress | byte;
            }
        } else if (!b.highSeen) {
            b.highSeen = true;
            return kAddressHigh | byte;
        } else if (!b.lowSeen) {
            b.lowSeen = true;
            return kAddressLow | byte;
        }
    }
    return kData | byte;
}

// Samples SDA at a rising SCL and moves the state on. A record is added at the first clock after
// its field, with the position saved in pending, and that same clock opens the next field.
void CVoI2CEEPROM::onClock(int64_t position)
{
    Bus &b = m_bus;
    const uint32_t sda = b.sda ? 1 : 0;
    switch (b.state) {
    case kDeviceByte:
        if (m_eightBit) {
            if (b.deviceBits < 8) {
                b.deviceAt[b.deviceBits++] = position;
                b.device = b.device << 1 | sda;
                return;
            }
            // This is the ninth clock: all eight bits are in, and SDA now carries the acknowledge.
            // The START is recorded just before its device byte. In LCS form 0xA9 gives control
            // code 0xA, output enable 1 and command select 1.
            const uint32_t v = b.device & 0xFF;
            AddRecord(b.startCode, b.startAt);
            if (m_lcs) {
                AddRecord(kControlCode | v >> 4, b.pending);
                AddRecord(kOutputEnable | (v >> 3 & 1), b.deviceAt[4]);
                AddRecord(kCommandSelect | (v & 3), b.deviceAt[5]);
            } else {
                AddRecord((v & 1 ? kAddress8Read : kAddress8Write) | v, b.pending);
            }
            b.writing = !(v & 1);
            b.pending = position;
            ++b.bytes;
            b.ackLevel = b.sda;
            b.state = kAcknowledge;
        } else {
            if (b.deviceBits < 7) {
                b.deviceAt[b.deviceBits++] = position;
                b.device = b.device << 1 | sda;
                return;
            }
            // The eighth clock, which carries the R/W bit. In control-code form 0x53 (1010 011)
            // splits into control code 0xA and chip select 3, the latter starting at the fifth
            // bit.
            const uint32_t v = b.device & 0x7F;
            AddRecord(b.startCode, b.startAt);
            if (m_controlForm) {
                AddRecord(kControlCode | (v >> 3 & 0xF), b.pending);
                AddRecord(kChipSelect | (v & 7), b.deviceAt[4]);
            } else {
                AddRecord(kAddress7 | v, b.pending);
            }
            b.rwLevel = b.sda;
            b.pending = position;
            b.state = kReadWrite;
        }
        break;
    case kReadWrite:
        AddRecord(b.rwLevel ? kRead : kWrite, b.pending);
        // dataCode relies on this to tell address bytes from data.
        b.writing = !b.rwLevel;
        ++b.bytes;
        b.ackLevel = b.sda;
        b.pending = position;
        b.state = kAcknowledge;
        break;
    case kAcknowledge:
        AddRecord(b.ackLevel ? kNack : kAck, b.pending);
        // The clock that ends the acknowledge is also the first bit of the next byte, so the count
        // starts at 1. If a STOP or repeated START follows instead, that bit is dropped.
        b.data = sda;
        b.dataBits = 1;
        b.pending = position;
        b.state = kDataByte;
        break;
    case kDataByte:
        if (b.dataBits < 8) {
            b.data = b.data << 1 | sda;
            ++b.dataBits;
            return;
        }
        // The ninth clock of the byte: the value is complete, and SDA now holds the acknowledge,
        // which is recorded at the next clock or by onStop.
        AddRecord(dataCode(b.data & 0xFF), b.pending);
        ++b.bytes;
        b.pending = position;
        b.ackLevel = b.sda;
        b.state = kAcknowledge;
        break;
    // When idle, clocks are ignored until a START is confirmed.
    default:
        break;
    }
}
