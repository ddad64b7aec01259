/*
 * Builds JTAG waveforms as lists of timed level changes and, for the four-wire port, notes the TAP
 * states and shifted bits a decoder should find in them. In JtagSignal the scans, resets and idle
 * cycles are all made of Clock calls, which draw the edges and follow the state table together;
 * TRST alone moves the state without a clock. CJtagSignal draws the two-wire port from single bits
 * and escapes, and needs Activate before its scan cycles. In both, time only moves forward, so the
 * changes stay in order, and ToCapture turns them into a capture with some quiet time at the end.
 */
#include "plugins/dec_jtag/tests/JtagSignal.h"

namespace {

// IEEE 1149.1's TAP, next state by TMS; codes in the decoder's numbering.
const uint8_t kNext[16][2] = {{1, 0},  {1, 2},  {4, 3},   {5, 0},   {6, 8},  {7, 9},  {6, 8}, {7, 9},
                              {10, 14}, {11, 15}, {10, 12}, {11, 13}, {6, 14}, {7, 15}, {1, 2}, {1, 2}};

bool isShift(uint32_t s) { return s == 6 || s == 7; }

} // namespace

JtagSignal::JtagSignal(int64_t half, bool trstLow) : m_half(half)
{
    if (trstLow) {
        m_level[4] = 0;
        m_state = 0;
    } else {
        // Channels start low, so an idle TRST needs a rise at time 0.
        m_changes.push_back({0, 4, true});
    }
    m_t = 2 * half;
}

void JtagSignal::set(int channel, int level)
{
    if (m_level[channel] != level) {
        m_level[channel] = level;
        m_changes.push_back({m_t, channel, level != 0});
    }
}

void JtagSignal::enterState(uint32_t next)
{
    // Staying in a state adds no entry, so a long shift is listed once.
    if (next != m_state)
        m_states.push_back({next, m_t});
    m_state = next;
}

void JtagSignal::Clock(int tms, int tdi, int tdo)
{
    set(0, 0);
    set(1, tms);
    set(2, tdi);
    set(3, tdo);
    m_t += m_half;
    set(0, 1);
    const uint32_t next = kNext[m_state][tms ? 1 : 0];
    // A bit moves on every edge taken in Shift, the one that leaves it included.
    if (isShift(m_state)) {
        m_current.tdi += tdi ? '1' : '0';
        m_current.tdo += tdo ? '1' : '0';
        if (!isShift(next)) {
            m_shifts.push_back(m_current);
            m_current = JtagShiftBits();
        }
    }
    // Must follow the block above, which clears m_current when a shift closes. Re-entry from Exit2
    // passes here too.
    if (isShift(next) && !isShift(m_state))
        m_current.ir = next == 7;
    // Logged at the rising edge, before the second half period is added.
    enterState(next);
    m_t += m_half;
}

void JtagSignal::Idle(int cycles)
{
    for (int i = 0; i < cycles; ++i)
        Clock(0);
}

void JtagSignal::Reset()
{
    // Five clocks with TMS high reach reset from any state; the longest way, from Shift-DR, is 6,
    // 8, 14, 2, 3, 0.
    for (int i = 0; i < 5; ++i)
        Clock(1);
    Clock(0);
}

// Expects Run-Test/Idle and stops inside Shift with the bits still open. TRST then drops them,
// while a clock with TMS high adds one more bit and closes the shift.
void JtagSignal::ShiftOnly(bool ir, const std::string &tdi, const std::string &tdo)
{
    Clock(1); // Select-DR
    if (ir)
        Clock(1); // Select-IR
    Clock(0);     // Capture
    Clock(0);     // Shift
    for (size_t i = 0; i < tdi.size(); ++i)
        Clock(0, tdi[i] == '1', i < tdo.size() && tdo[i] == '1');
}

// A pause closes the shift, so 10 bits with pauseAfter 4 are noted as shifts of 4 and 6. Zero, or
// a value not below the length, gives no pause.
void JtagSignal::Scan(bool ir, const std::string &tdi, const std::string &tdo, size_t pauseAfter)
{
    Clock(1);
    if (ir)
        Clock(1);
    Clock(0);
    if (tdi.empty()) {
        Clock(1); // Capture straight to Exit1
        Clock(1); // Update
        Clock(0);
        return;
    }
    Clock(0); // Shift
    for (size_t i = 0; i < tdi.size(); ++i) {
        const bool last = i + 1 == tdi.size();
        const bool pause = pauseAfter > 0 && i + 1 == pauseAfter && !last;
        Clock(last || pause, tdi[i] == '1', i < tdo.size() && tdo[i] == '1');
        if (pause) {
            Clock(0); // Pause
            Clock(0);
            Clock(1); // Exit2
            Clock(0); // Shift again
        }
    }
    Clock(1); // Update
    Clock(0); // Run-Test/Idle
}

void JtagSignal::PulseTrst()
{
    SetTrst(true);
    m_t += 2 * m_half;
    SetTrst(false);
    m_t += 2 * m_half;
}

void JtagSignal::SetTrst(bool low)
{
    set(4, low ? 0 : 1);
    if (low) {
        // TRST acts without a clock, so an unfinished shift is discarded, not noted.
        if (isShift(m_state))
            m_current = JtagShiftBits();
        enterState(0);
    }
}

Capture JtagSignal::ToCapture() const { return Capture::FromLevels(m_changes, m_t + 2 * m_half); }

CJtagSignal::CJtagSignal(int64_t half) : m_half(half) { m_t = 2 * half; }

void CJtagSignal::set(int channel, int level)
{
    if (m_level[channel] != level) {
        m_level[channel] = level;
        m_changes.push_back({m_t, channel, level != 0});
    }
}

void CJtagSignal::Bit(int tmsc)
{
    set(0, 0);
    set(1, tmsc);
    m_t += m_half;
    set(0, 1);
    m_t += m_half;
}

void CJtagSignal::Escape(int edges)
{
    set(0, 0);
    m_t += m_half;
    set(0, 1);
    // Toggles the data line while the clock stays high, which ordinary bits do not do. An even
    // number of edges returns the line to its earlier level.
    for (int i = 0; i < edges; ++i) {
        m_t += 1;
        set(1, m_level[1] ? 0 : 1);
    }
    m_t += m_half;
    set(0, 0);
    m_t += m_half;
}

void CJtagSignal::Activate()
{
    Escape(8);
    for (int i = 0; i < 23; ++i)
        Bit(1);
    Bit(0);
    Escape(6);
    for (int i = 0; i < 4; ++i)
        Bit(0);
    // Stage bits: no state choice, then the unlimited OScan1 route.
    Bit(0);
    Bit(0);
    Bit(0);
    Bit(1);
    for (int i = 0; i < 4; ++i)
        Bit(0);
}

Capture CJtagSignal::ToCapture() const { return Capture::FromLevels(m_changes, m_t + 2 * m_half); }
