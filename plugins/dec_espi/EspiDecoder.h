#pragma once
// The eSPI decoder object: follows every transaction clock edge by clock edge in single, dual or
// quad I/O, checks both CRC-8s, and leaves one record per decoded field: two position entries
// (the field's first clock edge, twice) and two codes (the record code, the value). The record
// code holds the kind in bits 0-7, the opcode in progress in bits 8-15, the alert flag in bit
// 16, bits 1-7 of the opcode's channel group in bits 17-23 and the last EC/KBC command byte in
// bits 24-31.

#include "plugins/dec_espi/EspiSettings.h"
#include "plugins/dec_espi/EspiTables.h"

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

class SampleCursor;

namespace Espi {

enum Kind : uint32_t {
    kKindOpcode = 0, kKindCycleType = 1, kKindAddress = 2, kKindAddress32 = 3, kKindData = 4, kKindCmdCrc = 5,
    kKindTurn = 6, kKindResponse = 7, kKindRespData = 9, kKindRespCrc = 10, kKindStatus = 11, kKindIdle = 12,
    kKindUnknown = 13, kKindWireIndexCmd = 14, kKindWireDataCmd = 15, kKindWireIndexResp = 16,
    kKindWireDataResp = 17, kKindMsgCode = 19, kKindMsgByte = 20, kKindTag = 21, kKindLength = 22,
    kKindCmdCrcBad = 25, kKindRespCrcBad = 26, kKindResetPin = 27
};
constexpr uint32_t kCodeAlert = 1u << 16;

inline uint32_t KindOf(uint32_t code) { return code & 0xFF; }
inline uint32_t OpcodeOf(uint32_t code) { return (code >> 8) & 0xFF; }
inline uint32_t GroupOf(uint32_t code) { return (code >> 16) & 0xFE; }

} // namespace Espi

class EspiDecoder : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Nothing is published when a store stayed empty or the two disagree.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    enum Read { kRead, kFrameEnd, kNoData };
    enum State {
        kOpcode = 0, kCmdHeader = 1, kShortAddress = 2, kShortAddress32 = 3, kCmdData = 4, kCmdCrc = 5, kTurn = 6,
        kResponse = 7, kRespHeader = 8, kRespData = 9, kRespCrc = 10, kStatus = 11, kUnknown = 13,
        kCmdWires = 14, kRespWires = 16
    };
    struct Run {
        uint32_t group = 0;                 // channel group of the current opcode (Espi::Group)
        int width = 1, alertMode = 0;       // active I/O width (bits a clock) and alert mode (1: Alert# pin)
        int pendingWidth = 1, pendingAlert = 0; // taken over at the next opcode
        int32_t ch[Espi::kSlotCount] = {};  // CS#, SCK, I/O 0-3, slot 6, the reset channel in use
        bool csActiveHigh = false;
        bool alertOption = false, resetOption = false, glitch = false, autoTiming = false;
        bool responseOnRising = false;
        bool lastRising = true, lastResponse = false; // edge and phase of the last read
        uint8_t opcode = 0;
        const Espi::OpcodeEntry *op = nullptr;
        const Espi::CycleTypeEntry *cycle = nullptr;
        bool configOpen = false;
        uint32_t configAddress = 0;
        uint64_t configData = 0;
        uint32_t shortAddress = 0;
        uint32_t ecCommand = 0;
        bool resetPending = false;
        int64_t picoseconds = 0;            // sample period
        int64_t outputValid = 0, deselect = 0; // samples
        std::vector<uint8_t> crc;           // bytes of the packet whose CRC is checked next
        uint32_t crcBits = 0;               // a byte being gathered from header pieces
        int crcBitCount = 0;
        uint32_t length = 0;                // the header's data length in bytes
        int64_t current = 0;                // sample of the last change walked
        int64_t lastSckChange = INT64_MIN;
        int64_t lastEdge = 0;               // sample of the last counted clock edge
        uint8_t word[16] = {};              // the sample word at `current`
        bool havePrevious = false;          // the stores' last record, for the duplicate rule
        uint32_t previousCode = 0;
    };

    int step(int state);
    int readField(bool rising, bool response, int edges, uint32_t &value, int64_t &first);
    int readByte(int state, bool response, uint32_t &value, int64_t &first);
    bool staysDeselected(int64_t at);
    uint32_t sampleLines(int64_t edge, bool response);
    void append(uint32_t kind, uint32_t value, int64_t position);
    void linkReset();
    void addCrcBits(uint32_t value, int bits);
    int readHeader(bool response, int next);
    int readWires(bool response, int next);
    void selectTiming(int64_t first, int64_t last, int edges);
    void applyConfiguration();
    int detectWidth(const SampleRange &range);
    bool lineLow(int32_t channel, int64_t at);

    _PLUGINCFG *m_cfg = nullptr;
    SampleCursor *m_cursor = nullptr;
    Run m_r;
};
