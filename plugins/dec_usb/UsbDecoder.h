#pragma once
// The USB 1.1 decoder object, on D+ and D-. The line walk follows the bus states (J, K, SE0,
// SE1) change by change: it times SE0s for bus resets, opens an excursion when the line leaves
// idle, keeps the J line's changes of the excursion, and at the end-of-packet SE0 hands them to
// the packet decoder, which counts bits from run lengths (NRZI, stuffed bits, SYNC, PID, the
// fields of the PID's class, CRC-5 and CRC-16). Every record starts at its position and ends
// where the next begins; a packet's records go to the stores only once it decoded, so a failed
// packet leaves one Unknown record over its excursion.

#include "plugins/dec_usb/UsbRecords.h"
#include "plugins/dec_usb/UsbSettings.h"

#include "plugins/framework/export/PluginDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

class SampleCursor;
class ReportWriter;

class CVoUsb : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Nothing is published after a refused or stopped decode.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    struct Record {
        uint32_t code;
        int64_t position;
    };
    // Bits of one timing (full speed, or low speed after a PRE or by setting).
    struct Timing {
        double samplesPerBit = 0;
        int64_t bitPeriod = 0;
    };
    // A packet's bits from its J-line runs: the NRZI-decoded bits (bit i is 1 when level i
    // equals level i - 1; stuffed bits removed) packed 64 a word, the line levels of the first 32,
    // and for each run the index of its first kept level, from which a level's start sample is
    // worked out when a field asks for it.
    struct Levels {
        std::vector<uint64_t> bits;   // one word more than the bits fill, so two words can always be read
        std::vector<uint32_t> runFirst; // of run r: its first kept level
        std::vector<uint8_t> runDropped; // of run r: 1 when its first level (a stuffed bit) was dropped
        const int64_t *runStart = nullptr; // the runs' start samples (the excursion's edges)
        size_t runs = 0;
        size_t size = 0;
        uint32_t head = 0;            // levels 0..31, level i in bit i
        double samplesPerBit = 0;
        int64_t end = 0;
        mutable size_t hint = 0;      // the run of the last At (fields ask in increasing order)
        size_t Size() const { return size; }
        // n <= 32 bits from `from` on, the first in bit 0.
        uint32_t Bits(size_t from, int n) const
        {
            const size_t w = from >> 6, s = from & 63;
            uint64_t v = bits[w] >> s;
            if (s)
                v |= bits[w + 1] << (64 - s);
            return uint32_t(v & ((uint64_t(1) << n) - 1));
        }
        // The line pattern of levels from..from+7, the first in the high bit.
        uint8_t Pattern(size_t from) const;
        int64_t At(size_t i) const;
    };
    // Run lengths in bits of one timing, looked up for the usual lengths instead of divided.
    struct RunBits {
        double samplesPerBit = -1;
        std::vector<int32_t> n; // bits of a run of i samples
        int32_t Of(int64_t length) const
        {
            if (length >= 0 && length < int64_t(n.size()))
                return n[size_t(length)];
            return std::max(1, int(std::floor(double(length) / samplesPerBit + 0.5)));
        }
    };

    Timing timingFor(bool low) const;
    void put(uint32_t code, int64_t position);
    void putPacket();
    bool walk(SampleCursor &cursor);
    // atEnd: the capture ended in the end of packet, whatever its length so far.
    void endExcursion(int64_t packetStart, int64_t eopStart, int64_t eopEnd, bool atEnd = false);
    void unknown(int64_t from, int64_t to);
    // Decodes the packet whose J-line changes are m_edges[firstEdge..] up to the SE0 at
    // eopStart; appends its records to m_packet.
    bool decodePacket(size_t firstEdge, int64_t eopStart, const Timing &t, bool nested);
    // The bits of the runs from firstEdge up to eopStart, stuffed bits removed. A run of nine
    // bits or more (other than the last) ends the collection: *longRun is then the count of levels
    // collected before it, else SIZE_MAX.
    void collectLevels(size_t firstEdge, int64_t eopStart, const Timing &t, Levels &out, size_t *longRun);
    const RunBits &runBitsFor(const Timing &t);
    size_t dataFields(const Levels &lv, size_t at, uint8_t pattern, const Timing &t);
    void setupField(int byteNumber, uint8_t byte, const Levels &lv, size_t at, const Timing &t);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_jLine = 0, m_kLine = 1;
    bool m_lowSpeed = false;
    Timing m_timing;
    int64_t m_lastPosition = 0;
    std::vector<Record> m_packet;   // the records of the packet being decoded
    std::unique_ptr<int64_t[]> m_edges; // J-line changes of the open excursion (kMaxEdges of room)
    size_t m_edgeCount = 0;
    std::vector<uint8_t> m_bytes;   // data bytes of the packet being decoded
    Levels m_levels;
    RunBits m_runBits[2];
    uint8_t m_lastToken = 0;        // pattern of the last IN, OUT, SETUP or EXT (0 after a SOF)
    bool m_extSeen = false;
    bool m_preSeen = false;
    bool m_found = false;           // a packet decoded in this pass
    // Standard-request state of a SETUP packet's data.
    uint8_t m_requestType = 0;
    int m_request = -1;             // index of the recognised request, -1 unknown
    uint8_t m_lowByte = 0;
    bool m_descriptorStage = false; // a GET_DESCRIPTOR was seen; its IN stage carries the descriptor
    uint32_t m_tokenTarget = 0;     // address | endpoint << 7 of the last token
    uint32_t m_setupTarget = 0;     // of the last SETUP
    int64_t m_lowByteAt = 0;
};
