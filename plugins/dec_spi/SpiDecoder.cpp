/*
 * Runs one decode pass: reads the settings, builds the bit collector that fits the lines and the
 * delay, gives a sample cursor the channels and walks the range. In the general pass frameState
 * decides for each change whether a frame begins, goes on or ends, processChange acts on that and
 * feeds the collector, and finished words become records. Collector and frame code both read
 * m_word, the current sample, so it has to be filled before either is called. Cursor and collector
 * live for one Decode call only.
 */
#include "plugins/dec_spi/SpiDecoder.h"

#include "plugins/dec_spi/SpiSettings.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/samples/ProgressGate.h"

#include "common/plugin/PluginExports.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

SpiDecoder::~SpiDecoder()
{
    // The stores free their own memory and files; stores bound to an outside host's streams
    // leave the host's records where they are.
    CloseReport();
}

int32_t SpiDecoder::channelOf(int input) const
{
    return input >= 0 && input < 4 && m_cfg ? m_cfg->iChannelMap[input] : -1;
}

void SpiDecoder::SetInputIndexes(int mode)
{
    m_csInput = m_dataInput = m_sdoInput = m_sdaInput = m_clockInput = -1;
    switch (mode) {
    case Spi::kMode4Wire:
        m_csInput = 0, m_dataInput = 1, m_sdoInput = 2, m_clockInput = 3;
        break;
    case Spi::kMode3WireCs:
        m_csInput = 0, m_sdaInput = 1, m_clockInput = 2;
        break;
    case Spi::kMode3Wire:
        m_dataInput = 0, m_sdoInput = 1, m_clockInput = 2;
        break;
    default:
        m_sdaInput = 0, m_clockInput = 1;
        break;
    }
    if (m_sdaInput >= 0)
        m_dataInput = m_sdaInput;
    m_sdaInput = -1;
}

void SpiDecoder::AnalysedRange(const _PLUGINCFG *cfg, int64_t *start, int64_t *end)
{
    // Only 0..6 name a position; anything else counts as the buffer's own end.
    const uint32_t from = Spi::kRangeFrom.get(cfg);
    const uint32_t to = Spi::kRangeTo.get(cfg);
    // Without a named position the start is sample 1 and the end is mark 0. Ends in reverse order,
    // such as 900 and 200, are swapped.
    int64_t s = from >= 1 && from <= 6 ? CaptureMark(cfg, from) : 1;
    int64_t e = CaptureMark(cfg, to >= 1 && to <= 6 ? to : 0);
    if (s > e)
        std::swap(s, e);
    *start = s;
    *end = e;
}

bool SpiDecoder::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    if (!cfg->pfnSample) // a host block without a sample source has nothing to decode
        return false;
    auto cursor = std::make_unique<SampleCursor>();
    PluginStoreStopWord(cfg->pStopWord, 0);
    Spi::UpgradeSpiSettings(cfg);
    if (Codes().Count() > 0)
        ResetStores();

    AnalysedRange(cfg, &m_rangeStart, &m_rangeEnd);
    const uint16_t options = Spi::Options(cfg);
    const int mode = Spi::ModeOf(cfg);
    SetInputIndexes(mode);
    m_delay = Spi::DataValidDelay(cfg);
    m_externalClock = options & Spi::kOptExternalClock;
    m_clockChannel = channelOf(m_clockInput);
    if (m_externalClock) {
        int32_t channels[16];
        // Entries that GetMsgInfo leaves alone stay -1, which means no channel.
        std::fill(std::begin(channels), std::end(channels), -1);
        GetMsgInfo(kMsgChannelList, channels);
        m_clockChannel = channels[0];
    }
    const int32_t w = Spi::WordSize(cfg);
    m_clockBit = ChannelBit(m_clockChannel);

    const int32_t data = channelOf(m_dataInput);
    const int32_t sdo = channelOf(m_sdoInput);
    if (!Spi::TwoLines(mode)) {
        if (m_delay)
            m_collector = std::make_unique<SPI1WireDataModeDelay>();
        else
            m_collector = std::make_unique<SPI1WireDataMode>();
        m_collector->SetChannels(m_word, m_clockChannel, data, -1);
        m_collector->SetActiveLevels(!(options & Spi::kOptDataFalling), false);
        if (options & Spi::kOptCycle)
            m_collector->SetCycle(Spi::WriteLength(cfg), Spi::ReadLength(cfg), Spi::Latency(cfg));
    } else {
        if (m_delay)
            m_collector = std::make_unique<SPI2WireDataModeDelay>();
        else
            m_collector = std::make_unique<SPI2WireDataMode>();
        m_collector->SetChannels(m_word, m_clockChannel, data, sdo);
        m_collector->SetActiveLevels(!(options & Spi::kOptDataFalling), !(options & Spi::kOptSdoFalling));
    }
    m_collector->Configure(w, options & Spi::kOptMsbFirst, m_delay, m_externalClock);

    const bool chipSelect = options & Spi::kOptChipSelect;
    uint8_t csLevel = 0;
    int32_t csChannel = 0;
    m_guardSamples = 0;
    if (chipSelect) {
        csLevel = (options & Spi::kOptCsActiveLow) ? 0 : 1;
        csChannel = channelOf(m_csInput);
    } else {
        const uint32_t value = Spi::kGuardTime.get(cfg);
        const uint32_t unit = Spi::kGuardUnit.get(cfg);
        int64_t guardNs = value;
        // Each unit step is a factor of 1000 above nanoseconds: value 5 with unit 1 is 5000 ns,
        // which at 100 MHz makes 500 samples. The product is formed in 128 bits because 20 s at 1
        // GHz already exceeds 64. A gap shorter than one sample rounds down to 0, which turns gap
        // framing off.
        for (uint32_t u = 0; u < unit; ++u)
            guardNs *= 1000;
        // guard / (10^9 / rate), exactly.
        m_guardSamples = int64_t((unsigned __int128)guardNs * cfg->u64SampleRate / 1000000000ull);
    }

    cursor->Init(cfg, m_rangeStart, m_rangeEnd, csLevel, csChannel);
    cursor->ClearChannels();
    if (sdo >= 0)
        cursor->AddChannel(sdo);
    cursor->AddChannel(data);
    cursor->AddChannel(channelOf(m_clockInput));
    if (m_externalClock)
        cursor->AddChannel(m_clockChannel);
    if (chipSelect)
        cursor->AddChannel(csChannel);

    m_cursor = cursor.get();
    // The result is not used: a pass that was stopped early can still return true for the records
    // it left.
    Run(cursor.get());
    m_cursor = nullptr;
    m_collector.reset();
    cursor->Destroy();
    return Codes().Count() > 0 && Codes().Count() == Positions().Count();
}

int32_t SpiDecoder::Run(SampleCursor *cursor)
{
    // The collector's type holds for the whole pass: its per-change calls go straight to it.
    SPIDataMode *c = m_collector.get();
    // The Delay types derive from the plain ones, so they are tried first. The plain cast would
    // match them too, and the qualified calls in run() would then bypass their overrides.
    if (auto *d = dynamic_cast<SPI2WireDataModeDelay *>(c))
        return run(cursor, *d);
    if (auto *d = dynamic_cast<SPI2WireDataMode *>(c))
        return run(cursor, *d);
    if (auto *d = dynamic_cast<SPI1WireDataModeDelay *>(c))
        return run(cursor, *d);
    if (auto *d = dynamic_cast<SPI1WireDataMode *>(c))
        return run(cursor, *d);
    return 0;
}

// Returns 0 when the seek fails or a stop is requested. An external clock is walked sample by
// sample, a plain collector without the cycle can go to framedPass, and the rest is handled here
// change by change.
template <class C>
int32_t SpiDecoder::run(SampleCursor *cursor, C &collector)
{
    const bool chipSelect = Spi::Options(m_cfg) & Spi::kOptChipSelect;
    m_chipSelect = chipSelect;
    int64_t lastWordPos = -1;
    bool inFrame = false;
    m_lastClockChange = m_rangeStart;
    m_frameOpen = false;
    // Read back from the collector, because Configure holds the size within 1 to 64.
    m_savedWordSize = m_collector->WordSize();
    const int64_t start = cursor->RangeStart();
    const int64_t end = cursor->RangeEnd();
    if (!cursor->Seek(m_rangeStart, m_word))
        return 0;
    m_position = std::max(m_rangeStart, start);
    // Up to 500 over the range, never backwards.
    ProgressGate gate(m_cfg, start, 1, ((end - start) / 1000) * 2, 0, ProgressGate::kUnbounded, 500);
    auto progress = [&](int64_t pos) { gate.At(pos); };

    if (m_externalClock) {
        int64_t pos = 0;
        if (chipSelect) {
            const bool active = !(Spi::Options(m_cfg) & Spi::kOptCsActiveLow);
            cursor->ReadChipSelect(m_word);
            // A frame in progress at the range start is not decoded.
            do {
                if (!cursor->NextChange(&pos, m_word) || pos > end)
                    return 1;
                m_position = pos;
            } while (cursor->ReadChipSelect(m_word) == active);
        }
        // From kInactive, frameState answers kActive when there is neither chip select nor gap.
        // kBecameInactive would open a frame at the next sample and reset the bit taken just
        // below.
        m_state = kInactive;
        collector.C::ClockEvent(m_position);
        inFrame = false;
        // A separate buffer, because the samples before the change must still be read from the old
        // m_word. With the position at 10 and a change at 14, samples 11 to 13 use the old levels
        // and 14 the new ones.
        uint8_t next[16];
        for (;;) {
            // The cursor watches every line the pass reads.
            const bool more = cursor->NextChangeMasked(&pos, next) && pos <= end;
            // Every sample up to the next change is one clock edge with the word of the last change.
            const int64_t stop = more ? pos : end;
            for (int64_t p = m_position + 1; p < stop; ++p) {
                if ((p & 0xFFF) == 0 && PluginStopRequested(m_cfg))
                    return 0;
                m_position = p;
                processChange(collector, &lastWordPos, &inFrame, p);
            }
            if (!more)
                break;
            if (PluginStopRequested(m_cfg))
                return 0;
            progress(pos);
            std::memcpy(m_word, next, sizeof m_word);
            m_position = pos;
            processChange(collector, &lastWordPos, &inFrame, pos);
        }
        return 1;
    }

    m_state = kBecameInactive;
    if (chipSelect)
        cursor->ReadChipSelect(m_word);
    // frameState compares the clock with m_previous, so without this copy the first change could
    // count as a clock change that never happened.
    std::memcpy(m_previous, m_word, sizeof m_word);
    m_collector->SetLastClock(clockBit());
    if constexpr (std::is_same_v<C, SPI2WireDataMode> || std::is_same_v<C, SPI1WireDataMode>) {
        // Without chip select an unusable clock channel still makes one edge at a frame's start.
        if (!Spi::Cycle(m_cfg) && (chipSelect || m_clockBit.mask != 0))
            return framedPass(cursor, gate, end, std::is_same_v<C, SPI2WireDataMode>, chipSelect);
    }

    bool changed = false;
    int64_t pos = 0;
    while (cursor->NextChangeMasked(&pos, m_word)) {
        if (pos > end)
            break;
        if (PluginStopRequested(m_cfg))
            return 0;
        changed = true;
        progress(pos);
        m_position = pos;
        processChange(collector, &lastWordPos, &inFrame, pos);
    }
    // A position of -1 says that no change was seen, and then no closing idle mark is written.
    m_position = changed ? end : -1;
    FinishFrame(&lastWordPos, &inFrame);
    if (m_collector->PendingBits())
        AddRecord(kPartial, m_collector->WordStart());
    else if (m_position >= 0)
        AddRecord(kIdle, m_position);
    return 1;
}

// Takes one change through a fixed order: the old frame is closed, a new one opened, and only then
// the sample handed to the collector, so a clock edge that ends a gap can serve both frames.
template <class C>
[[gnu::always_inline]] inline void SpiDecoder::processChange(C &collector, int64_t *lastWordPos, bool *inFrame, int64_t pos)
{
    int32_t s = frameState(pos);
    if (s == kUndetermined)
        return;
    if (s == kInactive) {
        *inFrame = false;
        s = kBecameInactive;
    }
    if (s == kBecameInactive) {
        // A delayed bit whose data is valid by now may complete the last word; without Settle,
        // FinishFrame would treat that word as partial.
        if (m_frameOpen && collector.C::Settle(m_position)) {
            *inFrame = true;
            appendWord();
            *lastWordPos = m_position;
        }
        FinishFrame(lastWordPos, inFrame);
        // A clock edge after the gap starts the next frame, also when the frame before held no
        // word (a data change before the first edge opened it).
        if (m_guardSamples != 0 && pos == m_lastClockChange) {
            // The clock edge after the gap starts the next frame.
            m_state = kActive;
            s = kBecameActive;
        } else {
            // In gap framing m_state stays kBecameInactive, so the next change starts a frame even
            // if the clock did not move.
            return;
        }
    }
    if (s == kBecameActive) {
        collector.C::ResetWord();
        collector.C::RestartCycle();
        // With chip select the present level is no edge. Otherwise the sample that opens the frame
        // may be its first clock edge, so the opposite level is stored to make ClockEvent see one.
        collector.SetLastClock(m_chipSelect ? clockBit() : !clockBit());
        *inFrame = false;
        m_frameOpen = true;
    }
    if (collector.C::ClockEvent(m_position)) {
        *inFrame = true;
        appendWord();
        *lastWordPos = m_position;
    }
}

void SpiDecoder::appendWord()
{
    // TakeStatus also moves the saved phase on, so in the cycle it must run for each finished
    // word, or later words get an old phase.
    const int32_t status = Spi::Cycle(m_cfg) ? m_collector->TakeStatus() : int32_t(kWord);
    addWordRecords(uint32_t(status), m_collector->WordStart(), m_collector->FirstValue(), m_collector->SecondValue());
}

void SpiDecoder::addWordRecords(uint32_t status, int64_t at, uint64_t first, uint64_t second)
{
    // A word beyond 32 bits takes two records a value, the high half after the low one.
    if (m_savedWordSize > 32) {
        // The 40-bit word 0x123456789A on one data line gives status, 0x3456789A, 0x12, 0, 0. The
        // count follows the word size of the pass and not the value, so a small value still takes
        // five.
        const uint32_t codes[5] = {status, uint32_t(first), uint32_t(first >> 32), uint32_t(second),
                                   uint32_t(second >> 32)};
        AddRecords(codes, 5, at);
    } else {
        const uint32_t codes[3] = {status, uint32_t(first), uint32_t(second)};
        AddRecords(codes, 3, at);
    }
}

[[gnu::always_inline]] inline int32_t SpiDecoder::frameState(int64_t pos)
{
    if (m_chipSelect) {
        m_state = m_cursor->ChipSelectState(m_word, pos);
        return m_state;
    }
    if (m_guardSamples > 0) {
        // With a gap of 500 and the last clock change at 1000, a change at 1400 continues the
        // frame and one at 1500 ends it.
        if (pos - m_lastClockChange < m_guardSamples || m_state == kBecameInactive)
            m_state = m_state == kBecameInactive ? kBecameActive : kActive;
        else
            m_state = kBecameInactive;
        // Updated only after the comparison above; otherwise a clock edge would measure its
        // distance from itself and never end a gap.
        if (m_clockBit.In(m_previous) != clockBit())
            m_lastClockChange = pos;
        std::memcpy(m_previous, m_word, sizeof m_word);
        return m_state;
    }
    m_state = m_state == kBecameInactive ? kBecameActive : kActive;
    return m_state;
}

bool SpiDecoder::FinishFrame(int64_t *lastWordPos, bool *inFrame)
{
    if (m_guardSamples == 0)
        m_collector->SetLastClock(clockBit());
    // A frame that holds only part of a word is closed as well, with its partial-word mark.
    const bool open = m_frameOpen;
    m_frameOpen = false;
    // *inFrame tells that the frame completed a word, pending bits that it began one. With neither
    // there is nothing to close, which is what true means; false says that closing records were
    // written.
    if (!*inFrame && !(open && m_collector->PendingBits()))
        return true;
    const int64_t here = m_position;
    if (m_collector->PendingBits()) {
        if (m_guardSamples == 0) {
            AddRecord(kPartial, m_collector->WordStart());
            AddRecord(kIdle, here);
        } else {
            // In gap framing the unfinished bits get no partial mark, only an idle mark at their
            // first bit.
            AddRecord(kIdle, m_collector->WordStart());
        }
        // The bits of the unfinished word are dropped, so the end of the pass marks nothing again.
        m_collector->ResetWord();
        *inFrame = false;
        return false;
    }
    // The idle mark goes to where the last word was completed, not to where the end of the frame
    // was noticed.
    AddRecord(kIdle, *lastWordPos >= 0 ? *lastWordPos : here);
    *inFrame = false;
    return false;
}
