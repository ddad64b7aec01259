#pragma once
// What the trace-waveform converter needs of a logic-analyser capture: its raw trace words, its
// work mode, the data-cut flag it reports back, and the per-device record readers of a stacked
// capture. The capture engine's capture implements it.

#include <cstdint>
#include <memory>

class LaCaptureSource;

// The record stream of one device of a stacked capture: records of a 64-bit time stamp (sample
// periods) and a 32-bit data value.
class StackRecordReader
{
public:
    virtual ~StackRecordReader() = default;

    // Prepares the device's record stream over the given scratch buffer; false when it cannot.
    virtual bool Open(LaCaptureSource &capture, int device, uint8_t *buffer, uint64_t bufferSize) = 0;
    // After opening: the device's reference time (sample periods) and whether it is synchronised.
    virtual uint64_t ReferenceTime() const = 0;
    virtual bool Synchronised() const = 0;
    // Loads up to n records; false when not even one could be loaded.
    virtual bool Fill(uint64_t records) = 0;
    // The next record, refilling from the stream; false at its end.
    virtual bool Next(uint64_t &time, uint32_t &data) = 0;
};

class LaCaptureSource
{
public:
    virtual ~LaCaptureSource() = default;

    // Reads the next portion of the raw capture data, at most `length` bytes; sets `length` to
    // the bytes delivered, 0 when no data is left.
    virtual void ReadCaptureData(uint8_t *buffer, uint64_t &length) = 0;
    // The logic-analyser work mode stored for the capture.
    virtual int LAWorkMode() const = 0;
    // 1 when a conversion stopped at its value-list growth limit, 0 when one starts.
    virtual void SetDataCut(int flag) = 0;
    // A reader for one device of a stacked capture (opened by the caller).
    virtual std::unique_ptr<StackRecordReader> NewStackRecordReader() = 0;
};
