#pragma once
// The interpreter of the report: fed the received bytes in order, it explains each one by where
// it stands in the exchange (answer-to-reset, then T=0 command headers, data and status words)
// and advances. It follows the character structure only: procedure bytes, PPS and T=1 blocks are
// explained as whatever the current state expects, and TCK is not verified.

#include <cstdint>
#include <string>

struct CardParseState {
    enum State {
        kReset = 0, kTS = 1, kT0 = 2, kTA = 3, kTB = 4, kTC = 5, kTD = 6, kHistorical = 7, kTCK = 8,
        kCLA = 9, kINS = 10, kP1 = 11, kP2 = 12, kP3 = 13, kData = 14, kSW1 = 15, kSW2 = 16
    };

    int32_t state = 0;          // what the next byte is; 0 is the same as TS
    bool autoInverse = false;   // the report converted a raw 0x03 received as TS
    int32_t historicalCount = 0; // K from T0
    int32_t historicalLeft = 0;  // historical bytes still to come
    bool tckDue = false;         // a TDi announced a protocol other than T=0
    int32_t group = 0;           // i of the current interface-byte group (1 after T0)
    bool ta = false, tb = false, tc = false, td = false; // presence flags of the current group
    int32_t cla = 0, ins = 0, p3 = 0;
    int32_t dataLeft = 0;        // data bytes still to come; negative: length not known
    bool commandData = false;    // the data go from interface to card (P3 was Lc)
    int32_t sw1 = 0;

    void Reset() { *this = CardParseState(); }
    // The Init State setting 0-15; other indexes leave the state as it is.
    void StartAt(int index);
    bool ExpectsTS() const { return state == kReset || state == kTS; }
    // The explanation of the byte (lines separated by '\n', at most 639 characters); advances.
    std::string Explain(uint8_t byte);

private:
    void nextInterfaceByte();
};

// The Init State names, indexes 0-15.
extern const char *const kInitStateNames[16];
