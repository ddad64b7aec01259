#pragma once
// The BSS bus decoder: the line idles high and every bit is a cell from one falling edge to the
// next whose low time gives the bit; after at least three short sync pulses a frame carries
// direction, address, read/write, register and parity, a data byte and its parity, and the
// acknowledge. One record per field, at the falling edge that starts the field's first cell;
// an "Idle" record at the range's start and end and wherever the frame machine resets.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
struct HostStreams;

// The eight nominal times of the bus in µs, and the same as samples at the capture's rate.
struct BSSTiming {
    enum { kPeriodMin, kPeriodMax, kSyncMin, kSyncMax, kBit0Min, kBit0Max, kBit1Min, kBit1Max, kCount };
    double us[kCount];
    int64_t samples[kCount];
    void Set(uint64_t sampleRate);
    // A measured time (µs) inside window [min, max], which allows 20 % either way.
    bool Inside(double t, int min) const { return t >= 0.8 * us[min] && t <= 1.2 * us[min + 1]; }
};

// One cell: t2 its falling edge (the start), t1 the rising edge, t0 the falling edge that ends it.
struct BSSCell {
    int64_t t0 = 0, t1 = 0, t2 = 0;
    int64_t periodSamples() const { return t0 - t2; }
    int64_t lowSamples() const { return t1 - t2; }
    double periodUs = 0, lowUs = 0;
};

struct BSSFieldAccumulator {
    int64_t start = -1; // the first bit's cell start, -1 none
    uint32_t code = 0;
    int bits = 0;
};

struct BSSFrameState {
    int previous = 0, current = 0;
    int readWrite = 0;
};

class BSSAnalysis : public PluginDecoder
{
public:
    ~BSSAnalysis() override;

    bool RunDecode(_PLUGINCFG *cfg) override { return DecodeRun(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // The closing "Idle" record is not counted; a refused decode publishes nothing.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return DecodeRun(cfg) ? 1 : 0; }

    // Hides the base's: an outside host's streams are kept, to know whether it can be read back.
    void BindHostStreams(const HostStreams *streams);

    // False when the host's data check refuses, the channel is not one the host has, or the
    // sample rate cannot time the bus.
    bool DecodeRun(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);

    // The frame machine, public for the tests of its rules.
    struct Valid {
        bool valid;
        int bit;
    };
    Valid ClassifyBit(const BSSCell &cell, bool inLoop) const;
    bool IsSyncPulse(const BSSCell &cell) const;
    void StepFrame(const BSSCell &cell, bool inLoop);

private:
    void DecodeEdges();
    void MeasureCell(BSSCell &cell) const;
    void Emit();
    void EmitUnknown(const BSSCell &cell);
    void EmitIdle(const BSSCell &cell);
    void ClearFrame();
    void take(const BSSCell &cell, int bit);
    void WriteL9910Report(ReportWriter &w, int64_t rangeStart, int64_t rangeEnd);

    _PLUGINCFG *m_cfg = nullptr;
    const HostStreams *m_streams = nullptr;
    int32_t m_channel = 0;
    int64_t m_start = 0, m_end = 0;
    uint64_t m_rate = 0;
    BSSTiming m_timing{};
    BSSFieldAccumulator m_acc;
    BSSFrameState m_frame;
    int m_syncCount = 0;
    int m_parity = 0;
};
