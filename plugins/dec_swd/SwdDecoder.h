#pragma once
// The SWD decoder object, on SWCLK and SWDIO. Host bits (request, write data and parity) are
// sampled at rising clock edges and placed at the falling edge before, target bits (acknowledge,
// read data and parity) sampled and placed at falling edges. Every protocol field is one record
// of three codes at one position: the kind, a first and a second value (SwdKind). The last
// record is followed by a lone IDLE code at the range end.
//
// Records are built in two small pending lists (so that a withdrawn transaction or the order
// guard touches only the last few records) and move to the stores three codes at a time.

#include "plugins/dec_swd/SwdRegisters.h"
#include "plugins/dec_swd/SwdSettings.h"

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>
#include <vector>

class SampleCursor;

enum SwdKind : uint32_t {
    kSwdStart = 0, kSwdSelect, kSwdMode, kSwdAddr, kSwdParity, kSwdStop, kSwdPark, kSwdAck, kSwdData, kSwdTurn,
    kSwdDataParity, kSwdUnknown, kSwdIdle, kSwdSequence, kSwdLineReset, kSwdKindCount
};
extern const char *const kSwdKindNames[kSwdKindCount];

class SwdDecoder : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Nothing is published when the decode failed or left either store empty.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    // The AP kind of the last decode (the labels name AP registers by it).
    int LastApKind() const { return m_apKind; }

private:
    // The bit-position list: the phase's start and at most the last nine bit cells.
    struct BitList {
        int64_t head = 0;
        int64_t cells[9] = {};
        int count = 0;
        void Clear() { head = 0; count = 0; }
        void Add(int64_t p)
        {
            if (count == 9) {
                for (int i = 1; i < 9; ++i)
                    cells[i - 1] = cells[i];
                --count;
            }
            cells[count++] = p;
        }
    };
    enum Flag : uint32_t { kResetSeen = 1u << 0, kRnW = 1u << 3, kEnded = 1u << 4, kSequenceSeen = 1u << 6 };
    struct Run {
        int32_t clock = 0, data = 0;     // capture channels of SWCLK and SWDIO
        bool msbFirst = false;
        bool glitch = false;
        uint32_t flags = 0;
        int state = 0;                   // transaction state 0..5
        uint32_t hostShift = 0;          // host bits, one a rising edge
        uint32_t targetShift = 0;        // target bits, one a falling edge
        int bits = 0;                    // cells of the current phase
        BitList list;
        uint32_t dataWord = 0;           // the data phase's 32 bits, the first on the wire in bit 31
        int64_t parityAt = 0;            // a write's parity cell, kept for the rising edge
        bool parityPending = false;
        uint32_t selectImage = 0;        // APBANKSEL in bits 4-7, CTRLSEL in bit 0
        bool selectWrite = false;        // the next data word goes to SELECT
        bool selectKnown = false;
    };

    void append(uint32_t kind, uint32_t first, uint32_t second, int64_t position);
    void appendPlain(uint32_t kind, uint32_t first, uint32_t second, int64_t position);
    int64_t withdraw(int records);
    void moveFull(size_t keep);
    void onFalling(int64_t position, int q);
    void onRequest(int64_t position);
    void onAck(int64_t position);
    void onData(int64_t position, int q);
    void finishWord(uint32_t bits, int64_t parityAt, int parity);
    void clearPhase();
    void edgeLoop(SampleCursor &cursor, int64_t first, int64_t last);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    Run m_r;
    int m_apKind = Swd::kOtherAp;
    std::vector<uint32_t> m_pendingCodes;
    std::vector<int64_t> m_pendingPositions;
};
