#pragma once
// The SPI NAND decoder: CS#, SCK and up to four data lines walked command by command. Each
// command's opcode names its entry in the selected part's command set (NandDatabase.h), whose
// layout gives the address bytes, dummy clocks and data bytes that follow, on 1, 2 or 4 lines and
// on one or both clock edges. Every item is a pair of records at one position: the kind word
// (bits 16-23 the reading mode in force, 8-15 the command index in that mode's set, 0-7 the
// kind) and the value. The stream opens with an idle pair at sample 0, ends each command with an
// idle pair where CS# rose, and closes with one lone kind word 4 at the range's end.

#include "plugins/dec_spi_nand/NandDatabase.h"

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace SpiNand {

enum Kind : uint32_t {
    kOpcode = 0,
    kAddress = 1,
    kDummy = 2,
    kData = 3,
    kIdle = 4,
    kUnknownPair = 5,
    kExtra = 8,
    kStream = 9,
};

inline uint32_t KindWord(uint32_t mode, uint32_t command, uint32_t kind)
{
    return (mode & 0xFF) << 16 | (command & 0xFF) << 8 | (kind & 0xFF);
}

} // namespace SpiNand

class VoSPINAND : public PluginDecoder
{
public:
    ~VoSPINAND() override;

    bool RunDecode(_PLUGINCFG *cfg) override { return Analyse(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override
    {
        return records != 0 && cfg->szReportName[0] != 0;
    }

    // A decode of the block's range; false when the host refused the data or the stores differ.
    bool Analyse(_PLUGINCFG *cfg);

private:
    // A change of the six lines: its position and their levels (bit s = signal s).
    struct Change {
        int64_t position;
        uint32_t lines;
    };
    // The changes ahead of the walk, fetched from the cursor as far as a look-ahead needs.
    class Changes
    {
    public:
        void Start(SampleCursor *cursor, const int32_t *channels, int64_t position, uint32_t lines);
        // Moves to the next change; false at the end of the range.
        bool Next();
        const Change &Current() const { return m_current; }
        // The lines' levels at a position at or after the current one.
        uint32_t LinesAt(int64_t position);
        // True when signal `bit` stays high from the current position for `samples` samples (or to
        // the end of the range).
        bool StaysHigh(int bit, int64_t samples);

    private:
        bool fetch();
        SampleCursor *m_cursor = nullptr;
        ChangeBit m_bits[6]; // the six lines' bits in a batched change
        Change m_current{0, 0};
        std::deque<Change> m_ahead;
        bool m_ended = false;
    };

    enum class Read { kDone, kEnd, kEnded };
    enum EdgeKind { kRising = 0, kFalling = 1, kBoth = 2 };

    int opcodeState();
    int addressState();
    int dummyState(bool pre);
    int dataState();
    int idleState();
    int unknownState();
    // After an opcode or pre-address dummy: the next phase of the command.
    int afterOpcode(bool preDone);

    // Reads n edges (-1: one byte) of a kind on the host (SI/SO0) or device side (SO/SO1 at
    // edge + tCLQV), shifting in `lines` bits an edge.
    Read readClocks(int edgeKind, bool hostSide, int n, uint32_t *value);
    uint32_t sampleLines(int64_t position, bool hostSide);
    Read readPair(uint32_t *host, uint32_t *device);
    // Ends the command at the current change when CS# is high; true when it ended.
    bool commandEnded();
    void addPair(uint32_t kind, uint32_t value, int64_t position);
    void addIdle(int64_t position);
    static int interrupted(Read r) { return r == Read::kEnd ? -1 : 0; }
    const NandCommand &command() const { return m_selection.Command(m_command); }

    _PLUGINCFG *m_cfg = nullptr;
    NandPartSelection m_selection;   // the part and the reading mode in force
    Changes m_changes;
    int32_t m_channels[6] = {0, 1, 2, 3, 4, 5};
    int64_t m_first = 0, m_last = 0;
    int64_t m_tclqv = 0, m_tcsh = 0;  // in samples
    bool m_referHold = false, m_latchRising = false;
    bool m_active = false;            // a command's opcode was read and CS# has not ended it
    int m_command = 0;                // index of the current command in its set
    int m_lines = 1;                  // lines of the current phase
    int32_t m_remaining = 0;          // data bytes still counted
    bool m_feature = false;           // the command addresses a feature register
    int32_t m_featureAddress = -1;
    int m_lastEdgeKind = kRising;     // the last read's edge kind and side, for the idle state
    bool m_lastHostSide = true;
    uint32_t m_lastKind = SpiNand::kIdle;
    std::vector<int64_t> m_edges;     // positions of the edges the last read sampled
};
