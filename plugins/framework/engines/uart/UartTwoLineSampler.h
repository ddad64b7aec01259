#pragma once
// Two asynchronous lines cut into characters and gap marks in one pass of the cursor, for the
// decoders whose messages sit on a pair of serial wires (a transmit and a receive line) and are
// interpreted as they arrive: every symbol goes straight to an incremental consumer, which is
// told after each change so that it can act on what has settled.
//
// Symbol bits: 27 character (value in bits 4.., data bits - 4 in bits 20-23, the data bits read as
// the line's level when idle is high and as its inverse when idle is low; bit 0 stop bit off
// the idle level, bit 1 parity error, never set: no parity); 30 long gap (no frame ended within
// 30 bit times before this start edge); 31 short gap; 29 the symbol is from the second line.
// A character is stored at its frame end (one sample before the change that ended it, when that
// change came first); a gap mark at the start edge that follows the gap.

#include "plugins/framework/samples/SampleCursor.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>

class UartTwoLineSampler
{
public:
    static constexpr uint32_t kCharacter = 0x08000000;
    static constexpr uint32_t kLongGap = 0x40000000;
    static constexpr uint32_t kShortGap = 0x80000000;
    static constexpr uint32_t kSecondLine = 0x20000000;
    static constexpr uint32_t kStopError = 0x1;
    static constexpr uint32_t kParityError = 0x2;

    struct Setup {
        int32_t channels[2] = {0, 1};
        int lines = 2;          // 1 or 2
        double bitRate = 0;     // bits per second
        bool idleHigh = true;
        int dataBits = 8;       // 4..16, no parity, one stop bit
        int64_t start = 0;      // the range, start < end for any work
        int64_t end = 0;
        // After 500 us without a change on a line, its next 624 us are measured again and the
        // bit time of both lines follows the new width (a link whose rate changes between frames).
        bool remeasure = false;
    };

    class Consumer
    {
    public:
        // A consumer that acts only on symbols, each line's apart from the other's, says so
        // (false): the walk then skips the call after each change, and may hand out a stretch
        // of one line's symbols before the other line's of the same stretch (each line's in
        // their order).
        explicit Consumer(bool afterEachChange = true) : m_afterEachChange(afterEachChange) {}
        virtual ~Consumer() = default;
        virtual void OnSymbol(int line, uint32_t symbol, int64_t position) = 0;
        // After every change of the walk (and once after the closing symbols).
        virtual void AfterChange() {}
        bool AfterEachChange() const { return m_afterEachChange; }

    private:
        bool m_afterEachChange;
    };

    static uint32_t ValueOf(uint32_t symbol) { return (symbol >> 4) & 0xFFFF; }
    static bool IsCharacter(uint32_t symbol) { return (symbol & kCharacter) != 0; }

    // Walks the range on a cursor already Init'ed for it with the lines' channels added. False,
    // with nothing handed out, when the bit time is not above 0 (a sample rate of 0), the range is
    // empty or the data bits are outside 4..16; false too when the host's stop word ends the walk
    // (symbols so far handed out, no closing ones).
    static bool Run(_PLUGINCFG *cfg, SampleCursor &cursor, const Setup &setup, Consumer &consumer);
};
