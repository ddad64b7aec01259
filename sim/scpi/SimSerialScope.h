// A simulated bench oscilloscope on a serial line: a pseudo-terminal pair whose far end the
// driver opens as its serial port. It splits what it receives into messages ended by a line
// feed (a carriage return before it is dropped), logs every one, and answers in the GW Instek
// GDS dialect of the model's family: the identification, the time base, the channel states and
// scales, the record length words and each channel's memory block of big-endian 16-bit codes.
// A test may replace any query's reply by raw bytes (no line end added), to play a hostile
// instrument.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sim {

class SimSerialScope
{
public:
    struct Config
    {
        std::string model = "GDS-2102";   // printed in the identification reply
        std::string identification;       // whole reply; empty: built from the model
        // 0: GDS-2000 (":ACQ:LENG?", blocks with a period word), 1: GDS-1000A (fixed block sizes),
        // 2: GDS-3000 and 3: GDS-2000E (a text header before the block).
        int family = 0;
        int channels = 2;
        unsigned displayMask = 0x3;       // channels switched on
        long long points = 4000;          // ":ACQ:LENG?" and the points of every block
        long long record = 10000;         // ":ACQ:RECO?" (family 3)
        double timeScale = 1e-6;          // ":TIM:SCAL?" (seconds per division)
        double delay = 0.0;               // ":TIM:DEL?"
        double channelScale = 0.5;        // ":CHAN<n>:SCAL?"
        float samplePeriod = 4e-9f;       // the block's period word, or its "Sampling Period,"
        long long triggerAddress = 12499; // "Trigger Address," of families 2 and 3
        // Per channel; a missing channel holds k * 5 + 1000 * channel for sample k.
        std::vector<std::vector<uint16_t>> waveform;
    };

    explicit SimSerialScope(const Config &config);
    ~SimSerialScope();
    SimSerialScope(const SimSerialScope &) = delete;
    SimSerialScope &operator=(const SimSerialScope &) = delete;

    // The system location of the driver's end of the line; empty when no pair could be made.
    const std::string &location() const { return location_; }
    // Stops answering.
    void stop();

    // Every message received, in order, without its line end.
    std::vector<std::string> log() const;
    // The log once its last message is `last`, or after timeoutMs.
    std::vector<std::string> logEndingWith(const std::string &last, int timeoutMs = 120000) const;
    void clearLog();
    // The reply of one query (exactly as sent, without line end) becomes these bytes.
    void setRawReply(const std::string &query, const std::string &bytes);
    // The codes of channel c (0-based) that its block carries.
    std::vector<uint16_t> channelWaveform(int c) const;
    // The time scale as the driver last set it or as configured.
    double timeScale() const;
    long long record() const;

private:
    void serve();
    std::string answer(const std::string &message);
    std::string memoryBlock(int channel) const;

    Config config_;
    int master_ = -1;
    int slave_ = -1; // held open so that the line stays up between the driver's opens
    std::string location_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    mutable std::condition_variable logged_;
    std::vector<std::string> log_;
    std::map<std::string, std::string> raw_;
    std::thread thread_;
};

} // namespace sim
