// A simulated bench oscilloscope on loopback (or on a pseudo-terminal serial line): a raw SCPI server that splits what it
// receives into newline-ended messages, logs every one, and answers in a vendor's command
// dialect. Each channel holds a waveform of known bytes; the status registers move from armed
// to triggered to done as the driver arms and polls. A test may replace any query's reply by
// raw bytes (no newline added), to play a hostile instrument.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sim {

class SimScpiScope
{
public:
    // Agilent: the status and waveform words of Agilent/Keysight; Hameg and RohdeSchwarz: the
    // ":STATus:OPERation" registers and the per-channel ":CHANnel<n>:DATA" words; LeCroy: the
    // "INR?" register, "C<n>:TRACE?", the WAVEDESC descriptor and "DAT1,#9" waveform replies;
    // Tektronix: "TRIGGER:STATE?", "BUSY?", "ACQUIRE:STATE?", "SELECT:CH<n>?" and "CURVE?" blocks.
    enum class Dialect { Agilent, Hameg, RohdeSchwarz, LeCroy, Tektronix };

    struct Config
    {
        Dialect dialect = Dialect::Agilent;
        std::string model = "DSO5014A";             // printed in the identification reply
        std::string identification;                  // whole reply; empty: built from the model
        double sampleRate = 2e9;
        int channels = 4;
        unsigned displayMask = 0xF;                  // channels switched on
        long long points = 1000;                     // the points queries' answer
        std::vector<std::vector<unsigned char>> waveform; // per channel; missing: k * 3 + channel
        double yIncrement = 0.004, yOrigin = 0.1, channelScale = 0.5;
        double delay = 0.0, timebaseRange = 1e-3;
        std::string probe = "10";                    // the probe query's reply
        // Hameg and Rohde & Schwarz
        std::string header;                          // ":CHANnel<n>:DATA:HEADer?"; empty: "-5E-7,5E-7,<points>,1"
        long long blockPoints = 0;                   // bytes of a data block; 0: points
        bool zoom = false;                           // ":TIMebase:ZOOM:STATe?"
        double position = 0.0, offset = 0.0;         // channel position (divisions) and offset (volts)
        double reference = 50.0;                     // ":TIMebase:REFerence?" (percent)
        int armedCondition = 8, doneCondition = 0;   // ":STATus:OPERation:CONDition?" armed, then done
        // LeCroy: the descriptor text (empty: built from points, yIncrement, yOrigin and the rate,
        // its lines ended by carriage returns); "INR?" answers 8192 once armed, then 1, then 0.
        std::string descriptor;
        // Tektronix: "TRIGGER:STATE?" answers ARMED after this many polls once run (READY on
        // the next, then SAVE once done); `yOrigin` is the waveform Y offset in codes and
        // `yIncrement` its Y multiplier; `zoom` switches the horizontal delay on. On a serial link
        // every curve carries one point more than the record length.
        int armedAfterPolls = 0;
        bool serialLink = false;
        // Answers on a pseudo-terminal pair instead of a loopback socket: the driver opens
        // `location()` as a serial port.
        bool ptyLine = false;
    };

    explicit SimScpiScope(const Config &config);
    ~SimScpiScope();
    SimScpiScope(const SimScpiScope &) = delete;
    SimScpiScope &operator=(const SimScpiScope &) = delete;

    int port() const { return port_; }
    // The driver's end of the serial line (ptyLine), else empty.
    const std::string &location() const { return location_; }
    // Stops answering: the listener and any connection close.
    void stop();

    // Every message received, in order, without its newline.
    std::vector<std::string> log() const;
    // The log once it holds at least `count` messages, or after timeoutMs (commands without a
    // reply reach the simulator after the driver's write has returned).
    std::vector<std::string> logAtLeast(size_t count, int timeoutMs = 120000) const;
    // The log once its last message is `last`, or after timeoutMs.
    std::vector<std::string> logEndingWith(const std::string &last, int timeoutMs = 120000) const;
    void clearLog();
    // The reply of one query (exactly as sent) becomes these bytes, sent as they are.
    void setRawReply(const std::string &query, const std::string &bytes);
    // The waveform of channel c (0-based).
    std::vector<unsigned char> channelWaveform(int c) const;

private:
    void serve();
    std::string answer(const std::string &message);
    std::string answerHamegFamily(const std::string &message);
    std::string answerLeCroy(const std::string &message);
    std::string answerTek(const std::string &message);
    std::string lecroyDescriptor() const;
    std::string block(int channel) const;

    Config config_;
    int listener_ = -1;
    int port_ = 0;
    int master_ = -1, slave_ = -1; // the pseudo-terminal pair of a serial line
    std::string location_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    mutable std::condition_variable logged_;
    std::vector<std::string> log_;
    std::map<std::string, std::string> raw_;
    int source_ = 1;
    enum class Acq { Idle, Armed, Triggered, Done } acq_ = Acq::Idle;
    int statePolls_ = 0;
    std::thread thread_;
};

} // namespace sim
