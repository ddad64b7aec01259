// A simulated oscilloscope on the shared controller: 0x5E17/0x0500 (or its boot-loader twin),
// with its identity record in the store, command blocks (USB_CMD_BLOCK) taken from bulk OUT, and
// the first-protocol FPGA stream checked as the configuration engine reads it; its FPGA side takes
// register blocks, answers register reads with the status block, and reports itself ready (bit 14)
// once one of the pack's images is loaded and command 1 came.
#pragma once

#include "common/controller/ControllerProtocol.h"
#include "sim/scope/SignalModel.h"
#include "sim/cable/TriggerCable.h"
#include "sim/scope/StackCabling.h"
#include "common/controller/IdentityRecord.h"
#include "common/scope/StatisticsUnit.h"
#include "sim/controller/SimController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {

class SimScope : public SimController
{
public:
    struct Options
    {
        SimController::Config controller;
        uint32_t modelId = 502;
        std::string serial = "ZS-0001";
        bool identityReadable = true;   // false: the store holds no identity record
        // The FPGA side: what the status block (register 0 onwards) reports.
        bool fpgaReady = true;            // false: bit 14 never comes, whatever was loaded
        uint32_t dieTemperatureCode = 2423;   // bits 0-11 of register 0 (about 25 degrees)
        uint32_t boardTemperature16 = 480;    // sixteenths of a degree (30 degrees), register 3
        bool logicProbe = false;          // bits 12 and 13 of register 0; the probe answers its bridge
        std::string probeIdentity = "ZLP16-2G";   // the probe's text (bridge address 0x50)
        std::vector<uint8_t> probeCalibration;     // its threshold calibration block (0x51), 64 bytes
        uint32_t pendingCount = 0;        // register 7
        // The acquisition side. A start (command 4) makes data ready at once, or leaves the
        // scope in state 1 (register 2 bit 30, waiting for its trigger) when waitForTrigger.
        bool waitForTrigger = false;
        // The cable on the external trigger input, from another program's instrument: a scope
        // waiting on that input (below) captures on an edge that no earlier trigger took.
        TriggerCable externalTrigger;
        // The inputs: sampled at the image's rate, coded through its front end and resolution,
        // placed so that the slot-0 edge trigger's crossing sits at the trigger sample.
        SignalModel signal;
        // false: every acquisition samples the inputs from time 0, so that tests see the same
        // samples each time. true: an acquisition samples them from the moment it is made (the
        // USB clock), as on a bench: a triggered input stands still, the others drift, and the
        // trigger is searched from there.
        bool benchTime = false;
        // What the instrument's calibration record describes: each channel's true gain over the
        // nominal one and the codes (of 256) its zero lies off the mid code.
        struct HiddenCalibration
        {
            double gain = 1.0;
            double zero = 0.0;
        } calibration[4];
        // true: the EEPROM's three calibration slots hold the factory record of `calibration`, as
        // an instrument leaves the factory with; false: they stay empty (the host falls back to
        // its computed defaults) unless a test writes its own.
        bool factoryCalibration = false;
        // Raw 8-bit codes of an enabled channel at sample k instead of the signal model.
        std::function<uint8_t(int channel, int64_t k)> sample;
        // The trailer's low byte: where the trigger sample lies past the nominal one, in units the
        // host divides by its channel, sample-width and logic factors.
        uint8_t trailerByte = 0;
        // Segmented capture: the segments a start captures at once (without waitForTrigger; with it,
        // each trigger captures one).
        int segments = 4;
        // Trailer status bits flipped on every block sent (a block that disagrees with its settings).
        uint32_t trailerFlip = 0;
        // The analog errors the self-calibration measures. Off: the nominal 14-bit DAC and
        // `calibration` above. On: by channel and volt/div row (row 0 = 10 V/div ... row 11 =
        // 2 mV/div), a 16-bit offset DAC that lowers the reading as its code rises.
        struct FrontEndErrors
        {
            bool enabled = false;
            int32_t centre[4][12] = {};    // DAC code at which 0 V reads the mid code
            double step[4][12] = {};       // millivolts of input per DAC code
            double gain[4][12] = {};       // true gain over the nominal one
            // 8-bit codes each of the eight interleaved sub-converters adds to the internal
            // reference (control bit 5), with 1, 2 and 4 channels enabled.
            double subConverter[3][8] = {};
            double gainDrift = 0;          // relative gain change per degree over the start temperature
            double heatPerBlock = 0;       // degrees each captured block warms the board
            double maxTemperature = 60;
            bool referenceMarker = true;   // false: the reference block lacks its marker word
        } errors;
        // The logic probe's 16 inputs (with the logic analyser on, control bit 13): channel k
        // toggles every period[k] samples between level[k] - swing[k] and level[k] + swing[k]
        // (threshold codes); a threshold (channels 0-7: register 32's low half, 8-15: its high
        // half) between the two sees the toggles, one outside sees a steady 0 or 1. The block's
        // odd 32-bit words carry the 16 bits.
        struct LogicInputs
        {
            bool enabled = false;
            uint16_t level[16] = {};
            uint16_t swing[16] = {};
            int period[16] = {};
        } logicInputs;
        // The acquisition-memory test images ("DdrQc..." in their header): their command blocks
        // (the tag "DDRT", then the command) and 32-byte status records with the magic 0x8626.
        struct MemoryTest
        {
            int qcErrorPhase = -1;          // the quality test fails: 0 first image, 1 second, 2 at 1000 MHz
            bool calibratesAt1000 = true;   // false: calibration never completes after the switch
            bool wrongMagic = false;        // status records carry another magic
            bool sizeNeverReady = false;
        } memoryTest;
        // The stacking cables to the other scopes of the bench (none: the link check reads zeros).
        std::shared_ptr<StackCabling> cabling;
    };

    // EEPROM addresses of the three calibration slots (6144 bytes each).
    static constexpr uint32_t kCalibrationSlots[3] = {4096, 10240, 16384};

    explicit SimScope(const Options &options);

    // The 6144-byte EEPROM slot of calibration record `record` (0: 8-bit, 1 and 2: the wide
    // modes) that describes `calibration`: per channel the gain that cancels its gain error and
    // the codes its zero lies off, the nominal offset DAC, no interleave drift, no temperature
    // slope. A compressed length, then the zlib stream of the 11,828-byte record.
    static std::vector<uint8_t> FactoryCalibrationSlot(int record, const Options::HiddenCalibration calibration[4]);

    struct Command
    {
        uint32_t command;
        uint32_t parameter;
    };
    std::vector<Command> commands() const;
    // The image that the last configuration stream carried, and whether the stream was well formed:
    // a marker (bit 16) after every 255th word on USB 3 (127th on USB 2), fill bytes 0x01.
    std::vector<uint8_t> configuredImage() const;
    bool streamWellFormed() const;
    int configurations() const;
    uint32_t identityOffset() const { return 1024; }

    // The FPGA side. The name in the header of the last image loaded (empty: none, or not one
    // of the pack's images), and every register block written, as (first register, words).
    std::string loadedImageName() const;
    struct RegisterWrite
    {
        uint32_t first;
        std::vector<uint32_t> words;
    };
    std::vector<RegisterWrite> registerWrites() const;
    // The bytes behind byte 364 of the last write from register 0 that carried an extra block.
    std::vector<uint8_t> extraBlock() const;
    uint32_t registerValue(uint32_t n) const;
    // The 32-register status block as it would be read now.
    std::vector<uint32_t> statusBlock() const;
    void setFpgaReady(bool ready);
    // Whether a start waits for the trigger (command 16 or trigger()) from the next start on.
    void setWaitForTrigger(bool wait);
    int registerReads() const;
    void setRegisterReadsAnswer(bool answer);   // false: register reads get no reply
    // The acquisition side: the scope's trigger comes (waiting -> data ready), and blocks read.
    void trigger();
    void setTrailerFlip(uint32_t flip);
    int blocksSent() const;
    void setSignal(int channel, const ChannelSignal &signal);
    // The DC source on the inputs (a calibrator's two outputs: 0 feeds channels 0 and 1, 1 feeds
    // 2 and 3): command 6 sets `volts`, 7 turns the output off (0 V).
    void driveSource(int output, int command, double volts);
    double boardTemperature() const;
    void setDataReadsAnswer(bool answer);   // false: data reads get no reply
    // The transitions the logic inputs made over the first 65520 bytes of the last block made with
    // each threshold code (channels 0-7's code), by channel.
    std::vector<std::pair<uint16_t, std::vector<int>>> logicTransitions() const;
    // The volt/div row (0 = 10 V/div) of a volts-per-division value; -1: none.
    static int voltDivRow(double voltsPerDiv);
    // What the registers last written set: the sample rate, each channel's front end, the sample
    // (per channel) where the trigger crossing is placed, and the statistics of the last block.
    double sampleRate() const;
    FrontEnd frontEnd(int channel) const;
    int64_t triggerSample() const;
    using Statistics = StatisticsUnitWords;
    Statistics statistics() const;
    // The block the next data read sends (trailer included), made when the data became ready.
    std::vector<uint8_t> pendingBlock() const;
    // The signal's sample index at the block's first sample (the trigger search moves it).
    int64_t blockStart() const;

    // The logic probe's bridge: the threshold writes it took, as (group byte, code).
    struct ThresholdWrite
    {
        uint8_t group;
        uint16_t code;
    };
    std::vector<ThresholdWrite> thresholdWrites() const;
    int controlIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length) override;
    int controlOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length) override;

    // The plain identity record (both copies sealed) as the maker writes it; written on its own
    // so that tests compare two implementations.
    static std::vector<uint8_t> identityBytes(uint32_t modelId, const std::string &serial);

protected:
    int onBulkOut(const uint8_t *data, size_t length) override;
    void onConfigurationStart() override;
    bool onConfigurationEnd() override;

private:
    void takeRegisterWrite(const uint8_t *data, size_t length);
    bool linkCheckImage() const;   // the stacking link-check image is loaded
    void answerRegisterRead(uint32_t first, uint32_t count);
    void answerDataRead(uint32_t words);
    void takeCommand(uint32_t command);
    void dataReady();
    uint16_t registerU16(size_t byte) const;
    bool historyImage() const;   // the history-capture image is loaded
    bool rollImage() const;      // trigger and mode word bit 30: streaming
    bool waitsForTrigger() const; // a start waits (state 1) rather than capturing at once
    bool waitsOnExternalInput() const;
    bool followsStack() const;
    void takeExternalEdges();     // the edges so far are taken: the next trigger is a new one
    void takeExternalTrigger();   // a waiting scope whose cable brought an edge captures
    bool segmentedImage() const; // bit 12: segmented capture
    int64_t memoryBytes() const;
    int64_t streamAvailable() const;
    void answerStreamRead(size_t bytes);
    void answerSegmentRead(size_t bytes);
    void makeBlock(size_t bytes);
    int32_t codeAt(int channel, int64_t k, const FrontEnd &frontEnd, double rate) const;
    int64_t findTrigger(const std::vector<int> &channels, double rate, int64_t from) const;

    Options options_;
    std::vector<Command> commands_;
    std::string loadedName_;
    bool command1Seen_ = false;
    std::vector<uint32_t> registers_;
    std::vector<RegisterWrite> registerWrites_;
    std::vector<uint8_t> extraBlock_;
    int registerReads_ = 0;
    uint32_t register2_ = 0;    // state bits and the captured-data count
    bool stackTriggerPending_ = false;   // a follower waits for its master's trigger
    bool running_ = false;      // between a start and a stop
    int blocksSent_ = 0;
    uint64_t acquisition_ = 0;          // counts the acquisitions; varies the noise
    std::vector<uint8_t> block_;        // the acquisition waiting to be read
    std::vector<int32_t> steadyPeriods_[4]; // makeBlock's room: a steady channel's codes over one period
    std::vector<double> ditherCourse_;      // makeBlock's room: the dither over one period
    int64_t logicBlockThresholds_ = -1; // the thresholds block_ was made for as a logic block; -1: none
    int64_t blockStart_ = 0;
    uint64_t benchStartMs_ = 0;         // bench time: the USB clock's reading at construction
    uint64_t streamStartMs_ = 0;        // streaming: when the start came
    int64_t streamSent_ = 0;            // streaming: bytes read so far
    int segmentsReady_ = 0;             // segmented: captured and not read
    uint64_t externalEdgesTaken_ = 0;   // the external cable's edges taken by the last trigger
    uint8_t bridgeAddress_ = 0;         // the address of the last bridge header
    std::vector<ThresholdWrite> thresholdWrites_;
    Statistics statistics_;
    bool answerReads_ = true;
    bool answerData_ = true;
    double board_ = 0;                  // board temperature, degrees
    std::vector<std::pair<uint16_t, std::vector<int>>> logicTransitions_;
    bool makeLogicBlock(size_t bytes);
    bool takeMemoryTestCommand(const uint32_t words[8]);
    struct MemoryTestState
    {
        int phase = 0;          // 0, 1: the image loaded; 2: switched to 1000 MHz
        int polls = 0;          // status requests since the image or the switch
        bool sizeRequested = false, sizeReady = false;
        int state = 0;          // 0 idle, 1 testing, 2 done
        int error = 0;
        int configuration = -1; // the configuration the state belongs to
    } memoryTest_;
    std::vector<uint8_t> stream_;
    std::vector<uint8_t> image_;
    bool wellFormed_ = false;
    int configurations_ = 0;
};

} // namespace sim
