/*
 * Serves in-memory data that a test fills in before converting. ReadCaptureData consumes it
 * through a private position that never rewinds, so converting the same data again needs a fresh
 * FakeCapture. Readers from NewStackRecordReader look straight into the devices vector, each with
 * its own cursor.
 */
#pragma once
// A capture for the converter's tests: raw trace words handed out in portions, a work mode, the
// data-cut flag, and record streams per stacked device.

#include "apps/mixscope/services/trace/LaCaptureSource.h"

#include <algorithm>
#include <cstring>
#include <vector>

struct StackRecord
{
    uint64_t time;
    uint32_t value;
};

struct StackDevice
{
    uint64_t reference = 0;
    bool synchronised = true;
    std::vector<StackRecord> records;
};

class FakeCapture : public LaCaptureSource
{
public:
    std::vector<uint8_t> data;
    uint64_t portion = ~0ull;        // most bytes one read delivers
    int workMode = 0;
    // Stays -1 until SetDataCut is called, so a test can tell an untouched flag from a cleared
    // one.
    int dataCut = -1;
    uint64_t largestAsk = 0;
    std::vector<StackDevice> devices;

    void ReadCaptureData(uint8_t *buffer, uint64_t &length) override
    {
        largestAsk = std::max(largestAsk, length);
        // Takes the smallest of request, portion and remainder; once the data is used up that is
        // 0, which ends the converter's read loop.
        const uint64_t n = std::min({length, portion, uint64_t(data.size() - position)});
        std::memcpy(buffer, data.data() + position, n);
        position += n;
        length = n;
    }
    int LAWorkMode() const override { return workMode; }
    void SetDataCut(int flag) override { dataCut = flag; }
    std::unique_ptr<StackRecordReader> NewStackRecordReader() override;

private:
    size_t position = 0;
};

class FakeStackReader : public StackRecordReader
{
public:
    bool Open(LaCaptureSource &capture, int device, uint8_t *, uint64_t) override
    {
        auto &fake = static_cast<FakeCapture &>(capture);
        if (device < 0 || size_t(device) >= fake.devices.size())
            return false;
        // Points into the capture's vector, so devices must not be resized or destroyed while a
        // reader is in use. The other methods dereference it and need a successful Open first.
        dev = &fake.devices[size_t(device)];
        return true;
    }
    uint64_t ReferenceTime() const override { return dev->reference; }
    bool Synchronised() const override { return dev->synchronised; }
    bool Fill(uint64_t) override { return next < dev->records.size(); }
    bool Next(uint64_t &time, uint32_t &value) override
    {
        if (next >= dev->records.size())
            return false;
        time = dev->records[next].time;
        value = dev->records[next].value;
        ++next;
        return true;
    }

private:
    const StackDevice *dev = nullptr;
    size_t next = 0;
};

inline std::unique_ptr<StackRecordReader> FakeCapture::NewStackRecordReader()
{
    return std::make_unique<FakeStackReader>();
}

inline void putWord(std::vector<uint8_t> &out, uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(w >> (8 * i)));
}
