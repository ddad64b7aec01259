#pragma once
// The JTAG TAP decoder: follows the IEEE 1149.1 TAP controller on the rising test-clock edges of
// a four-wire port, or on the OScan1 packets of a two-wire cJTAG port, and writes one record per
// state entered; the bits shifted in Shift-DR/IR follow their state word at the same position.

#include "plugins/dec_jtag/JtagSettings.h"
#include "plugins/framework/samples/SampleStore.h"

#include <cstdint>

namespace jtag {

enum TapState : uint32_t {
    kTestLogicReset = 0, kRunTestIdle, kSelectDr, kSelectIr, kCaptureDr, kCaptureIr, kShiftDr, kShiftIr,
    kExit1Dr, kExit1Ir, kPauseDr, kPauseIr, kExit2Dr, kExit2Ir, kUpdateDr, kUpdateIr
};
// Next state by TMS level.
extern const uint8_t kTapNext[16][2];
extern const char *const kStateNames[16];

class JtagDecoder
{
public:
    void Decode(const PluginSettingsV2 &settings);
    CodeStore &Codes() { return m_codes; }
    PositionStore &Positions() { return m_positions; }
    void Release();

private:
    struct Shift {
        uint32_t a = 0, b = 0, c = 0, d = 0; // TDI-or-selected stream in a/b, TDO in c/d
        int count = 0;
        int64_t start = 0;
    };
    struct TwoWire {
        int escape = 0;   // TMSC changes in the current TCKC high phase
        int stage = 0;    // activation stage: 0, 1, 2, 3, 4, 50 (5a), 51 (5b), 52 (5c), 53 (5d)
        int edges = 0;    // rising edges counted in the stage
        int value = 0;    // stage 4's state choice
        int fill[4] = {}; // stage 5c's counters
        int fifth = 0;
        bool packets = false;
        int limit = 0;    // packets left while limited (0: unlimited)
        int slot = 0;
        int ntdi = 0, tms = 0, tdo = 0;
    };
    struct Run {
        uint32_t flags = 0;
        int channel[kInputs] = {};
        uint32_t state = kRunTestIdle;
        int tmsHigh = 0;
        bool armedDr = false, armedIr = false;
        Shift shift;
        TwoWire two;
    };

    void append(uint32_t code, int64_t position);
    void enter(uint32_t next, int64_t position);
    void clearShift();
    void shiftBit(int tdi, int tdo);
    void emitChunk();
    void flushAt64(int64_t position);
    void fourWireEdge(int64_t position, int tms, int tdi, int tdo);
    void twoWireSample(int64_t position, int clockEdge, bool tmscChanged, int tmsc, int clock);
    void twoWireActivation(int64_t position, bool tmscChanged, int tmsc);
    void twoWirePacket(int64_t position, int tmsc);

    CodeStore m_codes;
    PositionStore m_positions;
    Run m_run;
};

} // namespace jtag
