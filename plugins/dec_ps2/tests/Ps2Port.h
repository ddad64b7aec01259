#pragma once
// A PS/2 port for the tests and the benchmark: CLK on channel 0 and DATA on channel 1, both
// resting high. Device frames (start, eight data bits least significant first, odd parity, stop)
// are clocked by the device with the data set while the clock is high and read on its falling
// edge; a host frame begins with the host holding the clock low (over 100 us) and the data low,
// then the device clocks in the data bits on rising edges and answers the stop bit with its
// acknowledge. Times in microseconds at the given rate.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace Ps2Port {

class Port
{
public:
    // halfUs: half a clock period (30-50 us: 10-16.7 kHz). trailing: each frame is followed by
    // one more clock pulse with the data high, which sigrok-cli's decoder takes as the frame's
    // twelfth bit (it counts twelve falling edges a frame).
    explicit Port(uint64_t rate, uint64_t halfUs = 40, bool trailing = false);

    // A device-to-host byte; parityError flips its parity bit.
    Port &Device(uint8_t byte, bool parityError = false);
    // A host-to-device byte with the device's acknowledge (ackHigh: a missing one).
    Port &Host(uint8_t byte, bool parityError = false, bool ackHigh = false);
    // Both lines idle for us microseconds.
    Port &Idle(uint64_t us);

    // Where frame k (in order) began, as the decoders position its records: a device frame at
    // its start bit's falling edge, a host frame at the rising edge that releases the clock.
    int64_t FrameStart(size_t k) const { return m_frames[k].start; }
    // The rising edge after frame k's last bit (its stop bit, or the acknowledge of a host frame).
    int64_t FrameEnd(size_t k) const { return m_frames[k].end; }
    // The falling edge at which bit i of frame k was read (device frames; 0 the start bit), or
    // for host frames the edge at which the decoders read it (rising; the acknowledge falling).
    int64_t BitEdge(size_t k, int i) const { return m_frames[k].edges[size_t(i)]; }
    size_t Frames() const { return m_frames.size(); }
    int64_t Now() const { return sample(m_us); }

    Capture ToCapture(uint64_t tailUs = 100) const;
    QByteArray ToRaw(uint64_t tailUs = 100) const;

private:
    struct Frame {
        int64_t start, end;
        std::vector<int64_t> edges;
    };
    int64_t sample(double us) const;
    void set(int32_t channel, bool level, double us);

    uint64_t m_rate;
    double m_half;
    bool m_trailing;
    double m_us = 20;
    bool m_level[2] = {true, true};
    std::vector<LevelChange> m_changes;
    std::vector<Frame> m_frames;
};

} // namespace Ps2Port
