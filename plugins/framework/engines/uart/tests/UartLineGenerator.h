#pragma once
// Writes asynchronous serial characters as level changes of one capture channel, each bit
// boundary at the nearest sample of its exact time.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

struct UartLineFormat {
    uint64_t sampleRate = 1000000;
    double bitRate = 9600;
    int dataBits = 8;
    int parity = 0;        // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
    double stopBits = 1;
    bool idleHigh = true;
    bool msbFirst = false;
};

struct UartChar {
    uint32_t value = 0;
    double gapBits = 2;       // idle before the character, in bit times
    bool badParity = false;   // send the wrong parity bit
    bool badStop = false;     // stop bit at the active level (framing error)
};

class UartLineGenerator
{
public:
    UartLineGenerator(const UartLineFormat &format, int32_t channel, double startBits = 20);
    void Add(const UartChar &c);
    void AddBytes(const std::vector<uint32_t> &values, double gapBits = 2);
    // Holds the line at the active level for `bits` bit times (a break), then idle again.
    void AddBreak(double bits, double gapBits = 2);
    // Sample index of the start edge of character i.
    int64_t StartOf(size_t i) const { return m_starts[i]; }
    size_t Count() const { return m_starts.size(); }
    // The changes so far, and the position the line reached.
    const std::vector<LevelChange> &Changes() const { return m_changes; }
    int64_t Position() const { return sample(m_time); }
    // The same in bit times.
    double Time() const { return m_time; }
    // A capture of these changes (the line idle before them) that ends `tailBits` after the last.
    Capture Build(double tailBits = 20, const std::vector<LevelChange> &more = {}) const;
    // One byte per sample, channel c = bit c, for sigrok-cli.
    std::vector<uint8_t> RawBytes(double tailBits = 20, const std::vector<LevelChange> &more = {}) const;

private:
    int64_t sample(double bits) const;
    void level(bool active, double bits);

    UartLineFormat m_format;
    int32_t m_channel;
    double m_time; // in bit times
    bool m_current;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_starts;
};
