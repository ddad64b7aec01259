#pragma once
// A JTAG port driven as a TAP master drives it: TMS, TDI and TDO change while TCK is low and are
// sampled on its rising edge; TRST may be pulled low between cycles. The generator follows the
// IEEE 1149.1 TAP itself and keeps every state it enters with the rising edge that entered it,
// and every completed shift with its TDI and TDO bits in shifted order. Channels: TCK 0, TMS 1,
// TDI 2, TDO 3, TRST 4.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <string>
#include <vector>

struct JtagStateEntry {
    uint32_t state;
    int64_t position; // the rising edge that entered it
};

struct JtagShiftBits {
    bool ir;
    std::string tdi, tdo; // '0'/'1', first shifted bit first
};

class JtagSignal
{
public:
    // half: samples per half clock period; trstLow: TRST low from the first sample.
    explicit JtagSignal(int64_t half = 4, bool trstLow = false);

    uint32_t State() const { return m_state; }
    // One TCK cycle with these levels at its rising edge.
    void Clock(int tms, int tdi = 0, int tdo = 0);
    void Idle(int cycles);
    // Five TMS-high cycles, then one low (Run-Test/Idle).
    void Reset();
    // From Run-Test/Idle (or Update): a DR or IR scan of the given bits (first shifted first),
    // back to Run-Test/Idle. pauseAfter > 0 passes Pause and Exit2 after that many bits.
    void Scan(bool ir, const std::string &tdi, const std::string &tdo = "", size_t pauseAfter = 0);
    // Scan without leaving Shift: stops after `bits` bits in Shift.
    void ShiftOnly(bool ir, const std::string &tdi, const std::string &tdo = "");
    // TRST low for one cycle's time (the TAP resets; no clock edge).
    void PulseTrst();
    // TRST low (or high) from now on.
    void SetTrst(bool low);

    const std::vector<JtagStateEntry> &States() const { return m_states; }
    const std::vector<JtagShiftBits> &Shifts() const { return m_shifts; }
    Capture ToCapture() const;
    int64_t Now() const { return m_t; }
    // TCK stopped low for this many samples.
    void Wait(int64_t samples) { m_t += samples; }

private:
    void set(int channel, int level);
    void enterState(uint32_t next);

    int64_t m_half;
    int64_t m_t = 0;
    int m_level[5] = {0, 0, 0, 0, 1};
    std::vector<LevelChange> m_changes;
    uint32_t m_state = 1;
    std::vector<JtagStateEntry> m_states;
    std::vector<JtagShiftBits> m_shifts;
    JtagShiftBits m_current;
};

// The two-wire twin of a four-wire sequence in IEEE 1149.7's OScan1 format: a reset escape, the
// activation sequence, a selection escape and then one three-bit packet (nTDI, TMS, TDO) per TAP
// cycle. Channels: TCKC 0, TMSC 1.
class CJtagSignal
{
public:
    explicit CJtagSignal(int64_t half = 4);
    // A TCKC cycle with TMSC at this level over its rising edge.
    void Bit(int tmsc);
    // TMSC toggled `edges` times while TCKC stays high, then TCKC falls.
    void Escape(int edges);
    // Reset escape, 22 TMSC-high edges and a low one, selection escape, the activation bits, and
    // OScan1 packets from then on.
    void Activate();
    // One TAP cycle as a packet; TDI is sent inverted (nTDI).
    void Cycle(int tms, int tdi, int tdo) { Bit(tdi ? 0 : 1); Bit(tms); Bit(tdo); }
    Capture ToCapture() const;

private:
    void set(int channel, int level);
    int64_t m_half;
    int64_t m_t = 0;
    int m_level[2] = {0, 0};
    std::vector<LevelChange> m_changes;
};
