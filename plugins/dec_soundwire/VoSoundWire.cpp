/*
 * Decodes a two-wire SoundWire capture into labels, per-frame detail words and audio samples.
 * Decode() prepares the stores and runs frameLoop(), which samples the data line after each clock
 * edge, turns level changes into bits and hunts for the static sync word until a frame is aligned.
 * From then on edge() sends column 0 of the first 48 rows to the control word decoder and payload
 * bits to the active ports. Register writes are gathered during a frame and applied in frameEnd(),
 * so a new shape or bank starts with the next frame. Frame holds the state of one walk, while the
 * port lists and bank shapes live in the decoder object.
 */
#include "plugins/dec_soundwire/VoSoundWire.h"

#include "plugins/dec_soundwire/SoundWireSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

namespace SoundWire {

// Indexed by the frame-control register: bits 7 to 3 pick the rows, bits 2 to 0 the columns. Data
// 0x0B gives index 1 and index 3, so 50 rows by 8 columns.
const int kRowTable[32] = {48,  50,  60,  64,  75,  80, 125, 147, 96, 100, 120, 128, 150, 160, 250, 48,
                           192, 200, 240, 256, 72, 144, 90,  180, 48, 48,  48,  48,  48,  48,  48,  48};
const int kColumnTable[8] = {2, 4, 6, 8, 10, 12, 14, 16};

// Turns the 4-bit dynamic sync value into its place in the 16-frame sequence: 15, 14, 12, 8 give
// 1, 2, 3, 4. frameEnd() uses the place to start the payload on a sample interval boundary. The
// mask keeps the index inside the table.
int DynamicSyncIndex(uint32_t value)
{
    static const int index[16] = {0, 5, 6, 9, 7, 13, 10, 15, 4, 8, 12, 14, 3, 11, 2, 1};
    return index[value & 15];
}

// The inverse of the numbering in pingField(): status pairs arrive from device 11 down to device
// 0, split in two by the static sync rows. Kind 0x0A is device 11, 0x11 is device 4, 0x12 is
// device 3 and 0x15 is device 0. Other kinds give -1.
int SlaveStatDevice(uint32_t kind)
{
    if (kind >= 0x0A && kind <= 0x11)
        return int(11 - (kind - 0x0A));
    if (kind >= 0x12 && kind <= 0x15)
        return int(3 - (kind - 0x12));
    return -1;
}

} // namespace SoundWire

using namespace SoundWire;

// The state of one walk through the capture. bitIndex is the place of the next bit in the frame,
// row by row, and is meaningful only once synced is set. parityCounter runs separately because the
// parity range does not begin at the frame's first bit.
struct VoSoundWire::Frame {
    int rows = 48, columns = 2;
    bool synced = false, noSyncMarker = true, started = false;
    // Set when sync is found in mid-frame: the rest of that frame and the partial parity range are
    // passed over, so that decoding starts on whole ones.
    bool paritySkip = false, frameSkip = false;
    int bitIndex = 0, parityCounter = 0, levelSum = 0;
    bool computedParity = false;
    // One byte for each possible sync column; see syncSearch().
    std::vector<uint8_t> window;
    uint32_t windowByte = 0;
    int windowBits = 0;
    // The control word of the frame being decoded.
    int64_t frameStart = 0, fieldStart = 0;
    // Shared by the control word's fields, so a field has to restart it at its first bit.
    uint32_t accumulator = 0;
    uint32_t opcode = 0, devAddr = 0, regAddr = 0, regData = 0;
    // Bits of an unknown command seen so far, 0 to 28.
    int pendingReservedBits = 0;
    // NAK in bit 1 and ACK in bit 0; a command took effect only when this is 1.
    uint32_t nakAck = 0;
    bool commandOk = false, staticSyncOk = false, controlWordPending = false;
    int dynamicIndex = 0;
    // The packet table's row words of this frame.
    std::vector<uint32_t> rowWords;
    uint32_t rowWord = 0;
    int rowBits = 0;
    // The last edge handled inside a synchronised frame and the edge before it.
    int64_t lastSyncedEdge = 0, lastSyncedGap = 0, previousEdge = 0;
    bool hadPrevious = false;

    int bits() const { return rows * columns; }
    void clearWindow(int cols)
    {
        window.clear();
        window.reserve(size_t(cols / 2));
        windowByte = 0;
        windowBits = 0;
    }
    // staticSyncOk is left out on purpose of this reset's scope: row 31 of each frame writes it
    // anew.
    void clearControlWord()
    {
        opcode = devAddr = regAddr = regData = 0;
        pendingReservedBits = 0;
        nakAck = 0;
        commandOk = false;
        accumulator = 0;
    }
};

int64_t VoSoundWire::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    (void)decoded;
    // An outside host keeps the stores itself: nothing is finished or published there.
    if (cfg->u64Continue == 0)
        PublishStores(cfg);
    // Positions hold one entry more than there are records, since frameLoop() ends with a closing
    // position at the range end. An empty store gives -1, which is reported as 0.
    const int64_t n = Positions().Count() - 1;
    return n > 0 ? int64_t(uint32_t(n)) : 0;
}

// The stream numbers are a contract with the host: 0 and 1 carry the labels, 3 and 4 the detail
// words. Positions and codes of a pair must stay in step, entry by entry.
void VoSoundWire::BindHostStreams(const HostStreams *streams)
{
    Positions().BindHostStream(streams, 0);
    Codes().BindHostStream(streams, 1);
    m_detailPositions.BindHostStream(streams, 3);
    m_detailCodes.BindHostStream(streams, 4);
}

void VoSoundWire::ReleaseStores()
{
    PluginDecoder::ReleaseStores();
    m_detailCodes.Release();
    m_detailPositions.Release();
}

// Labels are dropped while the audio view is shown; the detail words are still written.
void VoSoundWire::label(uint32_t code, int64_t position)
{
    if (m_writeLabels)
        AddRecord(code, position);
}

void VoSoundWire::detail(uint32_t code, int64_t position)
{
    m_detailPositions.Append(position);
    m_detailCodes.Append(code);
}

// The label sits at the field's own first bit, while the detail word carries the start of its
// frame, so all words of a frame share one position.
void VoSoundWire::record(uint32_t code, int64_t labelPosition, int64_t framePosition)
{
    label(code, labelPosition);
    detail(code, framePosition);
}

bool VoSoundWire::Decode(_PLUGINCFG *cfg)
{
    // Stores are emptied before any check can refuse, so a refused decode leaves no results of the
    // run before.
    m_cfg = cfg;
    ResetStores();
    m_detailCodes.Reset();
    m_detailPositions.Reset();
    if (DataCheckRefuses(this, cfg))
        return false;
    // A channel the capture does not have, or a capture without a sample rate (no bit time can
    // be measured against the data delay), cannot be decoded: the stores stay empty.
    if (!ChannelsUsable(cfg, 2) || cfg->u64SampleRate == 0)
        return false;
    m_clock = cfg->iChannelMap[0];
    m_data = cfg->iChannelMap[1];
    if ((Control(cfg) & kValid) == 0)
        WriteBuiltInDefaults(cfg);
    const SampleRange range = ResolveDecodeRange(cfg, Control(cfg), 16, 20, DecodeRangeRule());
    m_rangeFirst = range.start;
    m_rangeLast = range.end;
    // The result is not looked at: a stop still goes through the steps below. Their order matters,
    // since the ports are flushed before their files are merged and the audio view is prepared.
    frameLoop();
    // A stopped decode still leaves the samples it collected: their files, the WAV files and the
    // audio view are made from what was decoded up to the stop.
    if (m_payloadData)
        flushPorts();
    if (m_saveWav && m_payloadData)
        mergePortFiles();
    if (m_displayAudio)
        prepareAudioView();
    return true;
}

bool VoSoundWire::frameLoop()
{
    _PLUGINCFG *cfg = m_cfg;
    if (kVersion.get(cfg) == 0)
        WriteBuiltInDefaults(cfg);
    // Read again after the defaults may have been written, as they can change the control word.
    m_control = Control(cfg);
    m_activeBank = (m_control & kStartBank) ? 1 : 0;
    const uint32_t shape = cfg->dwSettings[kFrameShape];
    for (int bank = 0; bank < 2; ++bank) {
        const Shape s = StoredShape(shape, bank);
        m_bankRows[bank] = s.rows;
        m_bankColumns[bank] = s.columns;
    }
    // Times are kept in whole picoseconds: at 100 MHz a sample lasts 10000 ps.
    m_dataDelayPs = int64_t(DataDelayNs(m_control)) * 1000;
    m_packetTable = m_control & kPacketTable;
    m_ignoreFrameCtrl = m_control & kIgnoreFrameCtrl;
    m_writeLabels = (cfg->dwSettings[kAudioView] & kDisplayAudio) == 0;
    m_psPerSample = int64_t(1000000000000ull / cfg->u64SampleRate);
    const uint32_t view = cfg->dwSettings[kAudioView];
    m_payloadData = m_control & kPayloadData;
    m_displayAudio = view & kDisplayAudio;
    m_drawBank = kDrawnBank.From(view);
    m_drawDevice = kDrawnDevice.From(view);
    m_drawPort = kDrawnPort.get(cfg);
    m_drawFormat = kDrawnFormat.From(view);
    const uint32_t shapeWord = cfg->dwSettings[kFrameShape];
    m_keepTextFiles = shapeWord & kKeepTextFiles;
    m_saveWav = shapeWord & kSaveWav;
    m_wavFullScale = shapeWord & kWavFullScale;
    m_fullScale = view & kFullScale;
    m_playback = view & kPlayback;
    m_playLength = kPlayLength.From(view);
    m_pdmKhz = kPdmRateKHz.get(cfg);
    m_audioRate = kAudioRateHz.get(cfg);
    // Temporary sample files a report never deleted (no report was asked for) go now, so that
    // they neither pile up nor push the numbers of this decode's files up.
    if (!m_filesKept)
        deleteWrittenFiles();
    m_writtenFiles.clear();
    m_drawFiles.clear();
    m_filesKept = m_keepTextFiles;
    {
        char folder[261] = {};
        if (!GetMsgInfo(0, folder))
            folder[0] = 0;
        // Ends the text even if the host filled the whole buffer.
        folder[260] = 0;
        m_dataFolder = folder;
    }
    m_activePorts.clear();
    m_bankPorts[0].clear();
    m_bankPorts[1].clear();
    m_payloadStarted = false;
    m_audioCodes.Reset();
    m_audioPositions.Reset();
    if (m_payloadData) {
        // The manual port of the settings.
        DataPortState e;
        // This port goes straight into the active list and not into a bank's list, so the first
        // broadcast bank switch replaces it with the ports learned from register writes.
        e.bank = m_drawBank;
        e.device = m_drawDevice;
        e.port = m_drawPort;
        e.flowMode = kFlowMode.get(cfg);
        e.blockPacking = kBlockPacking.get(cfg);
        e.hStop = kHStop.get(cfg);
        e.hStart = kHStart.get(cfg);
        e.sampleInterval = kSampleInterval.get(cfg);
        e.offset1 = kOffset1.get(cfg);
        e.offset2 = kOffset2.get(cfg);
        e.wordLength = kWordLength.get(cfg);
        for (int i = 0; i < 8; ++i)
            e.channelOn[i] = kChannelOn[i].Get(cfg) != 0;
        e.RebuildChannels();
        e.RecomputeOffsets();
        e.audioFormat = m_drawFormat;
        e.sampleRate = kAudioRateHz.get(cfg);
        e.pdmClock = kPdmRateKHz.get(cfg) * 1000;
        e.isDrawnPort = m_displayAudio;
        m_activePorts.push_back(e);
    }

    Frame f;
    const Shape current = Bounded({m_bankRows[m_activeBank], m_bankColumns[m_activeBank]});
    f.rows = current.rows;
    f.columns = current.columns;
    f.clearWindow(f.columns);

    // One walk over both lines: a clock edge waits in the queue until the walk has passed the
    // data line's changes that the edge samples (those at most the delay after it), so the
    // capture is read once instead of once a line.
    SampleCursor cursor;
    cursor.Init(cfg, m_rangeFirst, m_rangeLast);
    cursor.ClearChannels();
    cursor.AddChannel(m_clock);
    cursor.AddChannel(m_data);
    uint8_t word[16] = {};
    cursor.Seek(m_rangeFirst, word);
    const ChannelBit clockBit(m_clock), dataBit(m_data);
    // The levels at the range start are the reference for the first clock change and the first
    // data bit.
    bool clockLevel = clockBit.In(word);
    bool dataLevel = dataBit.In(word);
    bool previousSample = dataLevel;
    const ChangeBit clockChange(m_clock), dataChange(m_data);
    // A change at most the delay after the edge has taken place when the edge samples: in whole
    // samples that is floor(delay / sample time), which keeps the product from overflowing.
    const int64_t delaySamples = m_psPerSample > 0 ? m_dataDelayPs / m_psPerSample : 0;

    struct Edge {
        int64_t position;
        int64_t slotPs; // from the clock's change before
        bool rising;
    };
    std::vector<Edge> edges; // waiting edges from edgeHead on
    size_t edgeHead = 0;
    auto takeEdge = [&](const Edge &e) {
        const bool rising = e.rising, falling = !e.rising;
        m_bitSlotPs = e.slotPs;
        // Decoding starts on a falling edge. Rows have an even number of columns, so column 0
        // stays on falling edges from frame to frame.
        if (!f.started) {
            if (rising)
                return;
            f.started = true;
        }
        const bool sampled = dataLevel;
        // The line codes a 1 as a change of level and a 0 as no change, so the previous sample has
        // to be kept for every edge taken, synchronised or not.
        const bool bit = sampled != previousSample;
        previousSample = sampled;
        // Marks the stretch without sync once, at its first edge; frameEnd() arms it again when
        // sync is lost.
        if (f.noSyncMarker) {
            label(Code(kNoSync, 0), e.position);
            f.noSyncMarker = false;
        }
        if (!f.synced) {
            if (falling && syncSearch(f, bit)) {
                f.synced = true;
                f.paritySkip = f.frameSkip = true;
                // Places the counters for the edge after the one that found sync. With 2 columns
                // the match shows one falling edge after the last sync bit, at bit 64, so bit 65
                // is next. With more it shows at the last falling edge of row 31: for 4 columns at
                // bit 126, so 127 is next. Both parity values make the counter reach the frame
                // length at row 44, column 0, one row before the parity bit is read.
                if (f.columns == 2) {
                    f.bitIndex = 65;
                    f.parityCounter = f.rows * 2 - 24;
                } else {
                    f.bitIndex = f.columns * 32 - 1;
                    f.parityCounter = (f.rows - 12) * f.columns - 2;
                }
            }
        } else {
            if (f.hadPrevious) {
                f.lastSyncedEdge = e.position;
                f.lastSyncedGap = e.position - f.previousEdge;
            }
            edge(f, e.position, falling, sampled, bit);
        }
        f.previousEdge = e.position;
        f.hadPrevious = true;
    };
    // The edges whose sampling window ends before position.
    auto takeEdgesBefore = [&](int64_t position) {
        // With a delay of 2 samples, a data change 2 samples after the edge still counts for it,
        // while one 3 samples after makes the edge sample the old level first. Emptying the queue
        // once it is drained keeps it from growing with the capture.
        while (edgeHead < edges.size() && position - edges[edgeHead].position > delaySamples)
            takeEdge(edges[edgeHead++]);
        if (edgeHead == edges.size()) {
            edges.clear();
            edgeHead = 0;
        }
    };

    const int64_t span = m_rangeLast - m_rangeFirst;
    int64_t lastChange = m_rangeFirst;
    CursorChange batch[256];
    bool stopped = false;
    for (int n; (n = cursor.NextChanges(batch, 256)) > 0;) {
        // An empty range is treated as a stop, which also keeps the division below from dividing
        // by zero.
        if (PluginStopRequested(cfg) || span == 0) {
            stopped = true;
            break;
        }
        // The walk fills the first half of a 0 to 1000 scale: halfway through the range gives 250.
        // Progress is stored only when it rises.
        const int32_t p = int32_t((batch[n - 1].position - m_rangeFirst) * 500 / span);
        if (p > PluginLoadProgress(cfg) && p <= 1000)
            PluginStoreProgress(cfg, p);
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            // Edges that are due must go first, while dataLevel is still the level before this
            // change. A clock edge at this same position is queued after the update and so sees
            // the new level.
            takeEdgesBefore(c.position);
            dataLevel = dataChange.In(c);
            const bool level = clockChange.In(c);
            if (level == clockLevel)
                continue;
            clockLevel = level;
            const int64_t slotPs = int64_t(uint32_t((c.position - lastChange) * m_psPerSample));
            lastChange = c.position;
            edges.push_back({c.position, slotPs, level});
        }
    }
    // No data changes remain, so the waiting edges all sample the final level.
    if (!stopped)
        while (edgeHead < edges.size())
            takeEdge(edges[edgeHead++]);
    if (stopped)
        return false;
    if (m_writeLabels) {
        // Closes the last field one bit time after its last edge instead of stretching it to the
        // range end. With that edge at 9000, a gap of 10 and the range ending at 20000, the
        // closing records go to 9010 and 20000.
        const int64_t e = f.lastSyncedEdge, d = f.lastSyncedGap;
        if (d < m_rangeLast - e)
            AddRecord(0, e + d);
        AddRecord(0, m_rangeLast);
    }
    return true;
}

// Looks for 0xB1 in one column over eight rows. Sync bits lie on falling edges, columns / 2 of
// them to a row, so each window byte gathers the bits of one such column. Returns true on the edge
// that shows the match, and frameLoop() derives the place in the frame from that.
bool VoSoundWire::syncSearch(Frame &f, bool bit)
{
    const size_t size = size_t(f.columns / 2);
    if (f.window.size() < size) {
        f.windowByte = (f.windowByte << 1 | uint32_t(bit)) & 0xFF;
        if (++f.windowBits == 8) {
            f.window.push_back(uint8_t(f.windowByte));
            f.windowByte = 0;
            f.windowBits = 0;
        }
        if (f.window.size() < size)
            return false;
    }
    // The rotation brings the byte of the same column, last extended one row ago, to the back,
    // where the new bit is added. The front is tested before that, which is why the match shows
    // later than the last sync bit.
    std::rotate(f.window.begin(), f.window.begin() + 1, f.window.end());
    if (f.window.front() == 0xB1)
        return true;
    f.window.back() = uint8_t(f.window.back() << 1 | uint8_t(bit));
    return false;
}

// Handles one bit of a synchronised frame. Parity comes first, as its range also runs through the
// part of the frame that frameSkip passes over; then the control word, payload and row words, and
// the frame's end last.
void VoSoundWire::edge(Frame &f, int64_t position, bool falling, bool level, bool bit)
{
    (void)falling;
    const int F = f.bits();
    ++f.parityCounter;
    if (f.paritySkip) {
        if (f.parityCounter >= F) {
            f.parityCounter = 0;
            f.paritySkip = false;
        }
    } else {
        // Parity is taken over the line levels, not the decoded bits. The range ends with row 44,
        // column 0, so computedParity is ready when row 45 is recorded.
        f.levelSum += level ? 1 : 0;
        if (f.parityCounter >= F) {
            f.computedParity = f.levelSum & 1;
            f.levelSum = 0;
            f.parityCounter = 0;
        }
    }
    if (f.frameSkip) {
        if (++f.bitIndex >= F) {
            f.bitIndex = 0;
            f.frameSkip = false;
        }
        return;
    }
    const int row = f.bitIndex / f.columns, column = f.bitIndex % f.columns;
    ++f.bitIndex;
    // The control bit goes before the payload, because row 0 sets the frameStart that the
    // payload's detail words carry.
    if (column == 0 && row < 48) {
        controlBit(f, row, bit, position);
        f.controlWordPending = true;
    }
    if (m_payloadData && m_payloadStarted)
        for (DataPortState &e : m_activePorts)
            if (e.bank == uint32_t(m_activeBank) && e.enabled)
                extractPayloadBit(f, e, row, column, bit, position);
    if (m_packetTable) {
        f.rowWord = f.rowWord << 1 | uint32_t(bit);
        if (++f.rowBits == f.columns) {
            if (f.rowWords.size() < 256)
                f.rowWords.push_back(f.rowWord);
            f.rowWord = 0;
            f.rowBits = 0;
        }
    }
    // Taller frames close the control word at the first bit of row 48. A 48-row frame has no such
    // row and closes it at its last bit below, before frameEnd() clears nakAck.
    if (column == 0 && row >= 48 && f.controlWordPending)
        controlWordEnd(f, position);
    if (f.bitIndex >= F) {
        if (f.controlWordPending)
            controlWordEnd(f, position);
        frameEnd(f);
    }
}

void VoSoundWire::controlWordEnd(Frame &f, int64_t position)
{
    record(Code(kCwEnd, f.nakAck), position, f.frameStart);
    f.controlWordPending = false;
}

void VoSoundWire::frameEnd(Frame &f)
{
    if (m_packetTable) {
        // Each row gives two detail words, a row map word with the shape and then the row's raw
        // bits. Bit 0x100 marks the last row.
        for (size_t i = 0; i < f.rowWords.size(); ++i) {
            const uint32_t last = i + 1 == f.rowWords.size() ? 0x100 : 0;
            detail(Code(kRowMap, uint32_t(f.rows & 0xFF) << 16 | uint32_t(f.columns) << 12 | last), f.frameStart);
            detail(f.rowWords[i], f.frameStart);
        }
        f.rowWords.clear();
        f.rowWord = 0;
        f.rowBits = 0;
    } else {
        detail(Code(kRowMap, 0x100), f.frameStart);
    }
    // Sync is judged anew for each frame by its own static sync word. On a loss the search starts
    // over with an empty window and the ports' bit counts restart, since the bits until the next
    // match are not extracted.
    f.synced = f.staticSyncOk;
    if (!f.synced) {
        f.noSyncMarker = true;
        f.clearWindow(f.columns);
        for (DataPortState &e : m_activePorts) {
            e.slotCount = 0;
            for (int i = 0; i < 8; ++i)
                e.channelBits[i] = e.offsetCount[i] = 0;
        }
    }
    f.bitIndex = 0;
    // Runs after the whole frame is decoded, as the acknowledge comes in rows 46 and 47. Only a
    // write with ACK set and NAK clear changes the decoder's state.
    if (f.opcode == 3 && f.commandOk) {
        applyRegisterWrite(f);
        if (!m_ignoreFrameCtrl) {
            const Shape s = Bounded({m_bankRows[m_activeBank], m_bankColumns[m_activeBank]});
            f.rows = s.rows;
            f.columns = s.columns;
            if (!f.synced)
                f.clearWindow(f.columns);
        }
    }
    // Payload starts at a frame whose predecessor's dynamic index is a multiple of the sample
    // interval in frames. An interval of 384 bits in 48 by 2 frames spans 4 frames, so index 0, 4,
    // 8 or 12 starts it. The first active port decides for all.
    if (m_payloadData && !m_payloadStarted && !m_activePorts.empty()) {
        const uint32_t bits = uint32_t(f.rows * f.columns);
        const uint32_t s = std::max<uint32_t>(1, m_activePorts.front().sampleInterval / bits);
        m_payloadStarted = uint32_t(f.dynamicIndex) % s == 0;
    }
    f.clearControlWord();
}

// Address 15 is a broadcast to devices 0 to 11. A frame-control write ends the loop at device 0,
// so the bank is switched once; addresses 12 to 14 are ignored.
void VoSoundWire::applyRegisterWrite(Frame &f)
{
    if (f.devAddr == 15) {
        for (uint32_t device = 0; device < 12; ++device)
            if (applyDeviceWrite(f, device, device == 0))
                break;
    } else if (f.devAddr <= 11) {
        applyDeviceWrite(f, f.devAddr, false);
    }
}

// True when a frame-control register was written.
bool VoSoundWire::applyDeviceWrite(Frame &f, uint32_t device, bool first)
{
    // The high byte of the register address is the port and the low byte the offset. Port 15
    // stands for ports 1 to 14 and changes just those already known.
    const uint32_t port = f.regAddr >> 8, offset = f.regAddr & 0xFF, data = f.regData;
    if (port == 15) {
        for (uint32_t p = 1; p <= 14; ++p)
            applyPortRegister(p, offset, device, data, true);
        return false;
    }
    if (port > 15)
        return false;
    if (port != 0 || offset < 0x60 || offset > 0x71) {
        applyPortRegister(port, offset, device, data, false);
        return false;
    }
    if (offset == 0x60 || offset == 0x61 || offset == 0x70 || offset == 0x71) {
        // The register's address names the bank it describes and makes it the active one: a write
        // to 0x70 sets the shape of bank 1 and selects it.
        const int bank = offset >= 0x70 ? 1 : 0;
        m_bankRows[bank] = kRowTable[(data >> 3) & 31];
        m_bankColumns[bank] = kColumnTable[data & 7];
        m_activeBank = bank;
        if (m_payloadData && first)
            switchBank(first);
        return true;
    }
    return false;
}

// A broadcast frame-control write: the active ports give way to the new bank's list.
void VoSoundWire::switchBank(bool)
{
    // The collected samples go out before the list that holds them is overwritten.
    flushPorts();
    m_activePorts = m_bankPorts[m_activeBank];
    for (DataPortState &e : m_activePorts) {
        // The interval registers hold the length less one, low byte first. Values 255 and 0 give
        // 256 bits; with a bit slot of 81380 ps that is 20833280 ps, or 48000 Hz before snapping.
        // A zero product leaves the rate at 0 rather than dividing by it.
        e.sampleInterval = e.sampleCtrl1 + e.sampleCtrl2 * 256 + 1;
        for (int i = 0; i < 8; ++i)
            e.channelOffset[i] = e.channelBits[i] = e.offsetCount[i] = 0;
        e.RebuildChannels();
        const uint64_t product = uint64_t(e.sampleInterval) * uint64_t(m_bitSlotPs);
        e.sampleRate = product ? SnapToStandardRate(1000000000000ull / product) : 0;
        e.wordLength = m_wordLengthTable[(e.device * 16 + e.port) % 192];
    }
}

// Stores one register of a port in its bank's list. The active ports are copies, so nothing here
// reaches the running extraction until switchBank() copies the list. With keepOnly set, an unknown
// port is left out instead of being created.
void VoSoundWire::applyPortRegister(uint32_t port, uint32_t offset, uint32_t device, uint32_t data, bool keepOnly)
{
    const int bank = offset >= 0x30 && offset <= 0x38 ? 1 : 0;
    std::vector<DataPortState> &list = m_bankPorts[bank];
    DataPortState *e = nullptr;
    for (DataPortState &x : list)
        if (x.device == device && x.port == port)
            e = &x;
    if (!e) {
        if (keepOnly)
            return;
        DataPortState fresh;
        fresh.bank = uint32_t(bank);
        fresh.device = device;
        fresh.port = port;
        fresh.isDrawnPort = m_displayAudio && device == m_drawDevice && uint32_t(bank) == m_drawBank &&
                            port == m_drawPort && m_drawFormat == 0;
        list.push_back(fresh);
        e = &list.back();
    }
    switch (offset) {
    case 0x02: e->flowMode = data & 3; break;
    // Word length has no banked copy, so it is kept by device and port, 12 times 16 entries, and
    // switchBank() reads it for either bank. The register holds the length less one.
    case 0x03: m_wordLengthTable[(device * 16 + port) % 192] = (data & 0x3F) + 1; break;
    case 0x20:
    case 0x30:
        for (int i = 0; i < 8; ++i)
            e->channelOn[i] = data & (1u << i);
        break;
    case 0x22:
    case 0x32:
        e->sampleCtrl1 = data;
        e->ctrl1Written = true;
        break;
    case 0x23:
    case 0x33:
        e->sampleCtrl2 = data;
        e->ctrl2Written = true;
        break;
    case 0x24:
    case 0x34:
        e->offset1 = data;
        e->RecomputeOffsets();
        break;
    case 0x25:
    case 0x35:
        e->offset2 = data;
        e->RecomputeOffsets();
        break;
    case 0x26:
    case 0x36:
        e->hStop = data & 0xF;
        e->hStart = (data >> 4) & 0xF;
        break;
    case 0x27:
    case 0x37:
        e->blockPacking = data & 1;
        e->RecomputeOffsets();
        break;
    case 0x28:
    case 0x38: e->lane = data & 7; break;
    default: break;
    }
    // Waits until both bytes have been written, so that an interval is not built from one new and
    // one old byte.
    if (e->ctrl1Written && e->ctrl2Written) {
        e->ctrl1Written = e->ctrl2Written = false;
        e->sampleInterval = e->sampleCtrl1 + e->sampleCtrl2 * 256 + 1;
    }
}

// Takes one bit of the frame for one port. slotCount counts every bit, also those outside the
// port's columns, as the sample interval is measured in bits of the whole frame. Finished samples
// wait in pending until the interval ends.
void VoSoundWire::extractPayloadBit(Frame &f, DataPortState &e, int row, int column, bool bit, int64_t position)
{
    if (e.blockPacking > 1)
        return;
    const bool perChannel = e.blockPacking == 1;
    ++e.slotCount;
    if (column >= 1 && row <= 47 && e.channelCursor < e.channels.size() && uint32_t(column) >= e.hStart &&
        uint32_t(column) <= e.hStop) {
        const int ch = e.channels[e.channelCursor];
        // With blockPacking 1 each channel skips its own offset; otherwise one offset, kept under
        // index 0, is skipped for the whole group.
        const int counter = perChannel ? ch : 0;
        if (e.offsetCount[counter] < e.channelOffset[counter]) {
            // The first two bits after the offset, before the first channel's sample, are flow
            // control and not audio.
            ++e.offsetCount[counter];
        } else if (e.flowMode >= 1 && e.flowMode <= 3 && e.channelCursor == 0 && e.flowBitCount <= 1) {
            e.flowBits = e.flowBits << 1 | uint32_t(bit);
            if (++e.flowBitCount == 2)
                e.pending.push_back(uint32_t(0xA0 + e.flowMode) << 24 | e.PortIndex() << 15 | (e.flowBits & 3));
        } else {
            e.sampleAcc = e.sampleAcc << 1 | uint32_t(bit);
            ++e.channelBits[ch];
            const bool complete = perChannel ? e.channelBits[ch] > e.wordLength : e.channelBits[ch] >= e.wordLength;
            if (complete) {
                e.values.push_back(e.sampleAcc);
                // A detail word has room for 16 sample bits, so longer samples take two words,
                // high part first. The 24-bit sample 0x123456 of channel 1 at port index 2 gives
                // 0x20110012 and 0x20113456. values keeps the sample whole.
                const uint32_t base = 0x20000000u | (uint32_t(ch) + e.PortIndex() * 8) << 16;
                if (e.wordLength > 16) {
                    e.pending.push_back(base | (e.sampleAcc >> 16 & 0xFFFF));
                    e.sampleAcc &= 0xFFFF;
                }
                e.pending.push_back(base | (e.sampleAcc & 0xFFFF));
                e.sampleAcc = 0;
                ++e.channelCursor;
            }
        }
    }
    const bool groupEnd = perChannel ? e.slotCount > e.sampleInterval : e.slotCount >= e.sampleInterval;
    if (!groupEnd)
        return;
    e.slotCount = 0;
    e.channelCursor = 0;
    e.flowBits = e.flowBitCount = 0;
    for (int i = 0; i < 8; ++i)
        e.channelBits[i] = e.offsetCount[i] = 0;
    // Two header words come before the samples so that a reader knows the columns, rate and word
    // length first. Columns 1 to 3 at 48000 Hz give 0x3130BB80.
    detail(0x30000000u | e.hStart << 24 | e.hStop << 20 | (e.sampleRate & 0xFFFFF), f.frameStart);
    detail(0x1F000000u | e.PortIndex() << 15 | (e.wordLength & 0xFF) | (e.flowMode ? 0x100u : 0u), f.frameStart);
    for (uint32_t code : e.pending) {
        detail(code, f.frameStart);
        if (m_displayAudio) {
            m_audioPositions.Append(position);
            m_audioCodes.Append(code);
        }
    }
    for (size_t i = 0; i < e.channels.size(); ++i)
        e.positions.push_back(position);
    e.pending.clear();
}

// Takes the control word bit of row r. Rows have to arrive in order: the opcode completed at row 3
// decides how rows 4 to 23 and 33 to 40 are read.
void VoSoundWire::controlBit(Frame &f, int r, bool bit, int64_t position)
{
    const uint32_t b = bit ? 1 : 0;
    if (r == 0) {
        f.frameStart = position;
        record(Code(kPreq, b), position, f.frameStart);
    } else if (r >= 1 && r <= 3) {
        if (r == 1) {
            f.fieldStart = position;
            f.accumulator = 0;
        }
        f.accumulator = f.accumulator << 1 | b;
        if (r == 3) {
            f.opcode = f.accumulator & 7;
            record(Code(kOpcode, f.opcode), f.fieldStart, f.frameStart);
        }
    } else if ((r >= 4 && r <= 23) || (r >= 33 && r <= 40)) {
        if (f.opcode == 0)
            pingField(f, r, bit, position);
        else if (f.opcode == 2 || f.opcode == 3)
            readWriteField(f, r, bit, position);
        else
            reservedField(f, r, bit, position);
    } else if (r >= 24 && r <= 31) {
        if (r == 24) {
            f.fieldStart = position;
            f.accumulator = 0;
        }
        f.accumulator = (f.accumulator << 1 | b) & 0xFF;
        if (r == 31) {
            record(Code(kStaticSync, f.accumulator), f.fieldStart, f.frameStart);
            // Read by frameEnd() to decide whether the frame stays synchronised.
            f.staticSyncOk = f.accumulator == 0xB1;
        }
    } else if (r == 32) {
        record(Code(kPhySync, b), position, f.frameStart);
    } else if (r >= 41 && r <= 44) {
        if (r == 41) {
            f.fieldStart = position;
            f.accumulator = 0;
        }
        f.accumulator = (f.accumulator << 1 | b) & 0xF;
        if (r == 44) {
            record(Code(kDynamicSync, f.accumulator), f.fieldStart, f.frameStart);
            f.dynamicIndex = DynamicSyncIndex(f.accumulator);
        }
    } else if (r == 45) {
        // Bit 0 is the parity received and bit 1 the parity computed, so values 0 and 3 mean that
        // they agree.
        record(Code(kPar, b | uint32_t(f.computedParity) << 1), position, f.frameStart);
    } else if (r == 46) {
        record(Code(kNak, b), position, f.frameStart);
        f.nakAck = b * 2;
    } else if (r == 47) {
        record(Code(kAck, b), position, f.frameStart);
        f.nakAck += b;
        f.commandOk = f.nakAck == 1;
    }
}

void VoSoundWire::pingField(Frame &f, int r, bool bit, int64_t position)
{
    const uint32_t b = bit ? 1 : 0;
    switch (r) {
    case 4: record(Code(kReserved, b), position, f.frameStart); return;
    case 5: record(Code(kSsp, b), position, f.frameStart); return;
    case 6: record(Code(kBreq, b), position, f.frameStart); return;
    case 7: record(Code(kBrel, b), position, f.frameStart); return;
    default: break;
    }
    // Rows 8 to 23 and 33 to 40 hold two-bit statuses, high bit first. Rows 35 and 36 give k = 1
    // and kind 0x13, which SlaveStatDevice() maps to device 2.
    const bool low = r >= 8 && r <= 23;
    const int base = low ? 8 : 33;
    const int k = (r - base) / 2;
    if (((r - base) & 1) == 0) {
        f.fieldStart = position;
        f.accumulator = b;
        return;
    }
    const uint32_t value = f.accumulator * 2 + b;
    record(Code(uint32_t((low ? 0x0A : 0x12) + k), value), f.fieldStart, f.frameStart);
}

void VoSoundWire::readWriteField(Frame &f, int r, bool bit, int64_t position)
{
    const uint32_t b = bit ? 1 : 0;
    // The first rows of device address, register address and data. The restart at row 33 is needed
    // because the static sync in rows 24 to 31 used the same accumulator.
    if (r == 4 || r == 8 || r == 33) {
        f.fieldStart = position;
        f.accumulator = 0;
    }
    f.accumulator = f.accumulator << 1 | b;
    if (r == 7) {
        f.devAddr = f.accumulator & 0xF;
        record(Code(kDevAddr, f.devAddr), f.fieldStart, f.frameStart);
    } else if (r == 23) {
        f.regAddr = f.accumulator & 0xFFFF;
        record(Code(kRegAddr, f.regAddr), f.fieldStart, f.frameStart);
    } else if (r == 40) {
        f.regData = f.accumulator & 0xFF;
        record(Code(kRegData, f.regData), f.fieldStart, f.frameStart);
    }
}

void VoSoundWire::reservedField(Frame &f, int r, bool bit, int64_t position)
{
    (void)r;
    if (f.pendingReservedBits >= 28)
        return;
    // The 28 bits come in two runs, 20 before the static sync and 8 after it. Each run restarts
    // the accumulator and is recorded as a field of its own.
    if (f.pendingReservedBits == 0 || f.pendingReservedBits == 20) {
        f.fieldStart = position;
        f.accumulator = 0;
    }
    f.accumulator = f.accumulator << 1 | (bit ? 1u : 0u);
    ++f.pendingReservedBits;
    if (f.pendingReservedBits == 20)
        record(Code(kReserved, f.accumulator & 0xFFFFF), f.fieldStart, f.frameStart);
    else if (f.pendingReservedBits == 28)
        record(Code(kReserved, f.accumulator & 0xFF), f.fieldStart, f.frameStart);
}
