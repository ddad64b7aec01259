// The capture side of a simulated analyser: it keeps the parameter, trigger and configuration
// blocks and register packets it receives, answers status blocks and status words, and when run
// fills its memory from a pattern the test chooses, placed so that the trigger sample falls where
// the pre-trigger count puts it. A read then returns the memory as the instruments deliver it:
// consecutive little-endian sample words, or, packed, several samples to a 32-bit word. Once
// given an information block, its status answers are the firmware information block that the
// capture controller polls: magic words, a write address that grows, finished after a number of
// polls, trigger state and position, armed and the memory-status bit.
//
// Given a protocol engine's configuration (a parameter block that streams to the PC with the
// protocol engine on, configuration bytes after its header), the analyser runs as a protocol
// analyser: a run starts a stream of capture words to
// the PC that goes on, idle bus or not, until the stop command; a status request places the
// trigger information in the stream behind the words captured so far, with the memory's write
// and read positions (equal: the PC has everything the device wrote). The forced-trigger run
// that follows a stop request keeps the stream going, so that the PC reads up to the stop.
#pragma once

#include "sim/cable/TriggerCable.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace sim {

class SimStackPort;

class SimCapture
{
public:
    struct Config
    {
        int family = 3;            // selects the block layout (pre/post offsets, count unit)
        int sampleBytes = 4;       // bytes per sample word (2 or 4)
        bool stacked = false;      // stacked mixed-signal model (configuration writes)
        // 0: sample words one after another, counts in 16-sample units. 4, 8, 16 or 32: the
        // memory as the instruments store it, 32-bit words of 32 / packedBits samples with the
        // first in the top bits, counts in 16-byte units. -1: packed as the firmware packs the
        // capture the last parameter block sets up: at more than two samples a trigger clock,
        // one sample word a clock (64 bits when the clock's samples of the enabled channels, at
        // byte 48, need more than 32, else 32) shared by its samples, at most 16 bits each; at
        // two or fewer, 16 bits a sample when a channel above 7 is enabled or the channel width
        // (byte 137, bits 0-2: 2 << n bits) is 16 or more, else 8.
        int packedBits = 0;
        // Samples a trigger clock when the parameter block's divider asks for the undivided
        // clock (200 MHz and above), which the block does not tell apart: the host loads the
        // firmware image of its rate, and this is the image the simulated analyser runs. 1 for
        // 200 to 300 MHz, 2 for 500 MHz, 4 for 1 GHz, 8 for 2 GHz (on the 250 MHz clock).
        int fastClockSamples = 1;
    };

    // The firmware information block the capture controller polls (status answers), once set.
    struct InfoBlock
    {
        int unfinishedPolls = 0;   // answers that report the capture still running
        uint8_t triggerByte = 0;   // low byte of the status word at 56
        uint8_t triggerOffset = 0; // byte 57: the trigger's sample within its 16-byte unit
        bool memoryGood = true;    // bit 5 of the word at 88
    };

    // Sample value at an index counted from the trigger sample (negative before it).
    using Pattern = std::function<uint32_t(int64_t)>;

    explicit SimCapture(const Config &config) : config_(config) {}

    void setPattern(Pattern pattern) { pattern_ = std::move(pattern); }
    void setFastClockSamples(int samples) { config_.fastClockSamples = samples; }
    // Bits of one sample in a 32-bit memory word as the last parameter block has the capture
    // packed (Config::packedBits); 0 when the memory holds sample words one after another.
    int packedSampleBits() const { return config_.packedBits != 0 ? packedBits() : 0; }
    // The protocol stream's capture word at a word index from the run; unset: the pattern.
    void setProtocolPattern(Pattern pattern) { protocolPattern_ = std::move(pattern); }
    // The capture word of a protocol run that also records the bus lines' levels (the pure
    // logic-analyser mode, bit 5 of byte 46 of its parameter block); unset: the protocol pattern.
    void setProtocolLevelsPattern(Pattern pattern) { protocolLevelsPattern_ = std::move(pattern); }
    // What a parameter block that configures the protocol engine tells it: the module's
    // configuration bytes behind the family's header, the sample period in units of 5 ns (the
    // divider of the 200 MHz clock plus 2; 1 for the undivided clock) and whether the lines'
    // levels are recorded too.
    struct ProtocolSetup
    {
        const uint8_t *config = nullptr;
        size_t length = 0;
        uint64_t clockUnits = 1;
        bool levels = false;
    };
    // The protocol engine of the firmware: given each configuration, the words of the runs it
    // configures; an empty pattern (an engine it does not run, or no engine set) leaves the
    // protocol patterns above.
    using ProtocolEngine = std::function<Pattern(const ProtocolSetup &setup)>;
    void setProtocolEngine(ProtocolEngine engine)
    {
        protocolEngineOf_ = std::move(engine);
        enginePattern_ = nullptr;
    }
    // The pattern changes at most every `samples` samples (from sample 0 on): transitional
    // storage looks at it only there.
    void setPatternStep(int64_t samples) { patternStep_ = samples > 0 ? samples : 1; }
    // Runs armed through register 0 are delivered by the streaming side: their memory is not
    // filled here.
    void setRegisterRunsStreamed(bool on) { registerRunsStreamed_ = on; }
    // The memory a run leaves, byte for byte, in place of the pattern (mixed-signal frames,
    // interleaved words, chunk trailers as the instrument writes them); empty: the pattern again.
    void setMemoryImage(std::vector<uint8_t> image) { image_ = std::move(image); }
    void setStatusWord(int index, uint32_t value);
    // Word 22 of the status block: bit 9 set and bit 10 clear tell a configuration that checks out.
    void setCheckWord(uint32_t value) { checkWord_ = value; }
    // The status words of a mixed-signal capture (read as the 32-byte block, or as the 160-byte
    // record of the stacked series), once set: converters ready from the start, then armed,
    // triggered and finished over the polls.
    struct AnalogStatus
    {
        int unfinishedPolls = 0;    // status reads that report the capture still running
        bool series = false;        // the series' record: state in the word at byte 8
        uint32_t blocks = 4096;     // 32 KiB blocks the capture writes
    };
    void setAnalogStatus(const AnalogStatus &status)
    {
        analog_ = status;
        analogStatus_ = true;
    }
    void setInfoBlock(const InfoBlock &info)
    {
        info_ = info;
        infoBlock_ = true;
    }

    // The level histograms of the histogram mode, once set: the 16,384 words of the block as the
    // host assembles it (set 1, then set 2). Unarmed reads of the calibration area answer set 2,
    // then set 1, in turn, as the run time asks for them.
    void setHistogram(std::vector<uint32_t> words)
    {
        histogram_ = std::move(words);
        histogram_.resize(2 * 8192);
        histogramReads_ = 0;
    }

    // Takes one bulk-OUT transfer; bytes to answer go to `out`. False when it was no packet or block.
    bool take(const uint8_t *data, size_t length, std::deque<uint8_t> &out);

    // The protocol stream: a protocol run makes kProtocolChunkBytes of capture words available at
    // once and as many again every kProtocolChunkMs of the USB clock.
    static constexpr size_t kProtocolChunkBytes = 4096;
    static constexpr uint64_t kProtocolChunkMs = 4;
    bool protocolMode() const { return protocolMode_; }
    // The model's capture memory in bytes: a protocol capture run the logic analyser's way (the
    // monitor's) fills it, at kMemoryFillBytesPerMs, instead of streaming to the PC.
    // The cable on the trigger output: each run's trigger (at its start, memory and protocol runs
    // included, as the simulated bus meets the trigger at once) sends an edge through it to
    // another program's instrument.
    void setTriggerOutput(TriggerCable cable) { triggerOutput_ = std::move(cable); }
    void setDeviceMemory(int64_t bytes) { deviceMemoryBytes_ = bytes > 0 ? bytes : 0; }
    static constexpr int64_t kMemoryFillBytesPerMs = 16384;
    bool memoryCapture() const { return memoryCapture_; }
    // Off: runs configured for a protocol engine are treated as any other (a stand-in that only
    // answers the rate detection's trace-word runs, which carry the selected protocol's bytes).
    void setProtocolStream(bool on) { protocolStream_ = on; }
    // On: the protocol engine finds nothing to pass on (a quiet bus the firmware filters out):
    // a run streams no capture word to the PC, and status requests are answered as ever.
    void setProtocolSilent(bool on) { protocolSilent_ = on; }
    bool protocolStreaming() const { return protocolRunning_; }
    // Appends the words the run has made available and not yet handed out, at most maxBytes;
    // the number of bytes appended.
    size_t streamProtocol(std::deque<uint8_t> &out, size_t maxBytes);
    // Milliseconds of the USB clock until more words are available (0: some are now).
    uint64_t protocolWaitMs() const;
    uint64_t protocolWordsSent() const { return protocolWords_; }

    // Observations.
    std::vector<uint8_t> parameterBlock;                 // last command-1 block (up to 1024 bytes)
    std::vector<uint8_t> triggerBlock;                   // last command-6 block
    std::vector<std::vector<uint8_t>> runBlocks;         // the recent command-3 blocks
    std::vector<std::vector<uint8_t>> configWrites;      // stacked configuration writes
    std::vector<std::pair<uint32_t, uint32_t>> registerWrites;   // (register, value)
    std::vector<uint32_t> commandPackets;
    std::vector<std::pair<uint32_t, uint32_t>> readRequests;     // the recent (area word, words)
    uint32_t registers[32] = {};
    int64_t capturedSamples = 0;
    int64_t preTriggerSamples = 0;
    bool armed = false;
    int infoAnswers = 0;   // information blocks answered since the last run (InfoBlock set)
    int statusAnswers = 0; // status-word reads answered since the last run (AnalogStatus set)
    // Stacking connectors, once a cable was wired to or from the device (SimStackPort.h).
    std::shared_ptr<SimStackPort> stackPort;

private:
    void fillMemory(bool registerArm = false);
    void arm(bool registerArm = false);   // a run starts, meets its trigger and fills the memory
    void fillTrace(int64_t preBytes, int64_t totalBytes);
    bool transitional() const;
    void queueMemory(std::deque<uint8_t> &out);
    void queueStatusBlock(std::deque<uint8_t> &out);
    void queueInfoBlock(std::deque<uint8_t> &out);
    void dropUnreadInfoBlock(std::deque<uint8_t> &out);
    uint32_t packedWord(int64_t firstSample, int bits) const;
    int packedBits() const;
    void overlayAnalogStatus(uint32_t *status);
    bool carriesProtocolConfig(const uint8_t *data, size_t length) const;
    bool carriesProtocolEngine(const uint8_t *data, size_t length) const;
    void protocolRun(uint16_t mode, std::deque<uint8_t> &out);
    void memoryCaptureRun(uint16_t mode, std::deque<uint8_t> &out);
    void startMemoryCapture();
    int64_t memoryCaptured() const;
    int64_t memoryCapacity() const;
    bool memoryComplete() const { return memoryHalted_ || memoryCaptured() >= memoryCapacity(); }
    void haltMemoryCapture();
    void queueMemoryCaptureStatus(std::deque<uint8_t> &out) const;
    void fillProtocolMemory();
    uint64_t protocolAvailableWords() const;
    const Pattern &runWords(bool stream) const;
    void configureEngine(const uint8_t *data, size_t length);

    Config config_;
    Pattern pattern_ = [](int64_t i) { return static_cast<uint32_t>(i); };
    int64_t patternStep_ = 1;
    bool registerRunsStreamed_ = false;
    std::vector<uint8_t> memory_;
    std::vector<uint8_t> image_;
    bool delivered_ = false;
    // Word 5: the analog converters are ready, as the firmware reports them once configured.
    uint32_t statusWords_[32] = {0x26864000u, 0, 0, 0, 0, 0x1000040u};
    uint32_t checkWord_ = 0x200;
    bool infoBlock_ = false;
    bool protocolEngine_ = false;     // the last parameter block configured the protocol engine
    bool memoryCapture_ = false;      // a protocol capture into the device memory runs
    TriggerCable triggerOutput_;
    bool memoryHalted_ = false;       // ... and was ended by a forced trigger
    int64_t memoryHaltedBytes_ = 0;
    uint64_t memoryStartMs_ = 0;
    int64_t memoryPolls_ = 0;
    int64_t deviceMemoryBytes_ = 0;
    bool analogStatus_ = false;
    AnalogStatus analog_;
    InfoBlock info_;
    int64_t totalBytes_ = 0;
    std::vector<uint32_t> histogram_;
    int histogramReads_ = 0;
    // protocol mode
    Pattern protocolPattern_;
    Pattern protocolLevelsPattern_;
    ProtocolEngine protocolEngineOf_;
    Pattern enginePattern_;            // the engine's words for the last configuration
    bool protocolLevels_ = false;      // the last protocol engine's run records the lines' levels
    bool protocolStream_ = true;       // protocol runs stream capture words (setProtocolStream)
    bool protocolSilent_ = false;      // ... but none reach the PC (setProtocolSilent)
    bool protocolMode_ = false;        // the last parameter block configured a protocol engine
    bool protocolRunning_ = false;     // a protocol run streams to the PC
    uint64_t protocolStartMs_ = 0;     // USB clock at the run
    uint64_t protocolWords_ = 0;       // words handed out since the run
};

} // namespace sim
