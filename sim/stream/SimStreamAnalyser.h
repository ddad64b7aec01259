// A simulated analyser that streams a long capture: once run it makes the plan's data available
// on the USB clock at the plan's rate and delivers it on bulk IN as the instruments do - raw
// sample words (or trace words with transitional storage) read in blocks, with a status block
// placed in the data after each status request, or the 32 KB frames of the LA-mode family-4
// instruments, laid out from the capture registers. Stop (command 5) ends the delivery; an
// LA-mode stream ends with an end-marked frame when the bridge stops it (0x88), or when
// register 0 stops the capture. What was delivered is counted and checksummed, for comparison with what a reader
// received.
#pragma once

#include "sim/analyser/SimAnalyser.h"
#include "sim/stream/SimStreamPlan.h"

#include <atomic>
#include <deque>
#include <vector>

namespace sim {

class SimStreamAnalyser : public SimAnalyser
{
public:
    explicit SimStreamAnalyser(const Config &config) : SimAnalyser(config) {}

    // The capture the next run delivers.
    void setPlan(const SimStreamPlan &plan);
    const SimStreamPlan &plan() const { return plan_; }

    int bulkIn(uint8_t *data, size_t length, uint32_t timeoutMs) override;
    void cancelBulkIn() override;

    // Observations.
    uint64_t deliveredBytes() const;          // data bytes handed out (status blocks not counted)
    uint64_t deliveredChecksum() const;
    int statusBlocksSent() const;
    int runs() const;
    bool streaming() const;

protected:
    void onBulkData(const uint8_t *data, size_t length) override;
    bool onVendorOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length,
                     int &result) override;

private:
    uint64_t availableBytes() const;          // data made available so far (lock held)
    size_t takeData(uint8_t *out, size_t length, bool ignoreRate = false);
    void queueStatusBlock();
    // The last parameter block set up the data-rate detection's capture (lock held).
    bool detectionMode();
    void startDetectionRun();
    int frameIn(uint8_t *data, size_t length);
    // The run's data words from `first` into `out` (4-byte aligned or not), checksummed.
    void runWords(uint64_t first, uint8_t *out, size_t count);
    void start();
    void startLaModeRun();

    SimStreamPlan plan_;
    bool planned_ = false;
    bool running_ = false;
    // What the current run delivers: its bytes, trigger word, frames or raw words, and its words
    // (the plan's, its trace words, or the LA-mode frame source).
    uint64_t runBytes_ = 0;
    int64_t runTrigger_ = -1;
    bool runFrames_ = false;
    bool runTrace_ = false;
    std::function<uint32_t(uint64_t)> runDetect_;   // a detection run's words (empty: another run)
    int runBits_ = 0;                         // bits a sample the run's words are packed to (0: the plan's words)
    bool endRequested_ = false;               // the bridge asked an LA-mode stream to end
    SimStreamPlan::FrameFill runFill_;
    std::vector<uint32_t> scratch_;
    uint64_t startMs_ = 0;
    uint64_t position_ = 0;                   // data bytes delivered
    std::deque<uint8_t> front_;               // bytes to deliver before the stream goes on
    StreamChecksum checksum_;
    int statusBlocks_ = 0;
    int runs_ = 0;
    std::atomic<bool> cancelled_{false};
};

} // namespace sim
