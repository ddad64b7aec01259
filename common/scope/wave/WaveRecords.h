// The acquisition record of the oscilloscope libraries and the record of one computed math or
// FFT waveform. Every scope library reads acquisitions through the views of WaveBase.h; the
// hardware library fills the record, the files stream it (WAVE_DATA::WriteTo, ReadFrom).
#pragma once

#include <QList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class jXDataStream;
class WaveBase;
class LaWaveBase;
class LaBusWaveBase;
class WaveSegmentStore;
struct DensitySource;

// Bytes of zeros behind every sample buffer: the views load 32- and 64-bit words that reach up
// to 7 bytes past a buffer's last sample.
constexpr int64_t kWaveBufferPadding = 8;

// One device's raw transfer buffer. Shared between copies of a record; the stated size of the
// samples is the record's bufferSizes entry, the vector holds kWaveBufferPadding more bytes.
using WaveBuffer = std::shared_ptr<std::vector<uint8_t>>;

// A zeroed buffer of `size` sample bytes plus the padding; null when size is negative or memory
// runs out. Every producer of sample buffers makes them here.
WaveBuffer MakeWaveBuffer(int64_t size);

// The timing head with which every acquisition begins.
struct TRIG_INFO
{
    uint32_t flags = 0;             // 0x100: taken in roll mode; bit 15 is the stream's own
    int64_t recordLength = 0;       // samples per channel
    int64_t i64Item4 = 0;           // members nothing here interprets keep their stream item number
    int64_t analogSampleRate = 0;   // samples per second
    int64_t digitalSampleRate = 0;
};

// The calibration of one analog channel: code k reads as
// probeFactor * (voltsPerCode * (k - zeroCode) + offset) volts.
struct WaveScaleRecord
{
    double zeroCode = 0.0;
    double offset = 0.0;
    double voltsPerCode = 1.0;
    double reserved = 0.0;
    double probeFactor = 0.0;
};
static_assert(sizeof(WaveScaleRecord) == 40);

struct WaveRecord32
{
    uint8_t bytes[32] = {};
};

constexpr int kWaveDevices = 64;
constexpr uint32_t kWaveRollFlag = 0x100;

struct WAVE_DATA : TRIG_INFO
{
    int64_t i64Item7 = 0;           // valid from 1
    int64_t acqHorzPosition = 0;    // ps: time 0 lies at recordLength / 2 + acqHorzPosition / P
    int32_t i32Item9 = 0;
    uint8_t block10[64] = {};
    uint8_t block11[64] = {};
    int32_t i32Item12 = 0;
    int32_t i32Item13 = 0;
    uint8_t raw14[8] = {};
    int64_t i64Item15 = 0;
    int64_t deviceOffset[kWaveDevices] = {}; // added to every sample index of the device
    int64_t deviceStart[kWaveDevices] = {};
    int64_t trigFineOffset = 0;     // ps from the trigger sample to the level crossing (device 0)
    int64_t digitalBase = 0;        // first sample of the digital data
    int64_t digitalStart = 0;
    int64_t digitalSkew = 0;        // ps added to digital sample times
    int64_t i64Item22 = 0;
    int32_t i32Item23 = 0;
    uint8_t block24[256] = {};
    QList<WaveRecord32> records32;
    int32_t channelsPerDevice = 1;  // analog channels per device
    QList<WaveBuffer> buffers;      // one per device; an entry may be null for a device without data
    QList<int64_t> bufferSizes;     // sample bytes of each buffer, 0 when the device delivered nothing
    QList<WaveScaleRecord> scaleRecords; // one per analog channel
    QList<int32_t> analogCodes;     // sample-format code per analog channel over all devices, 0 = off
    QList<int32_t> digitalCodes;    // per digital channel, 0 = no data
    int64_t i64Item31 = 0;
    int64_t i64Item32 = 0;
    uint8_t flag33 = 0;
    uint8_t flag34 = 0;
    bool dataPresent = false;       // the record holds an acquisition
    // The persistence list: the density data the high-update-rate display draws from; shared
    // by copies, null when the acquisition has none; not streamed.
    std::shared_ptr<DensitySource> densitySource;
    std::shared_ptr<WaveSegmentStore> segmentStore; // history capture's segments; not streamed

    // Views over one channel; the caller owns and deletes them; null when memory runs out.
    WaveBase *CreateWave(int channel) const;
    WaveBase *CreateCalWave(int channel, int code) const;        // 84 math, 85 FFT, else null
    LaWaveBase *CreateLaChWave(int digitalChannel) const;
    LaBusWaveBase *CreateLaBusWave(const QList<int> &digitalChannels) const;

    // The device buffer's first byte and its stated size; null and 0 when the device has none.
    const uint8_t *DeviceBytes(int device, int64_t *size) const;

    // The stream form. `progress` is the caller's percentage, `stop` a flag another thread may
    // raise to end the transfer at the next 1 MiB piece. WriteTo is true when the stream took
    // everything it was given.
    bool WriteTo(jXDataStream &stream, double *progress, const std::atomic<bool> *stop, bool withSettings,
                 bool withData) const;
    // False for a cut, oversized or inconsistent stream, which leaves an empty record, and for a
    // stopped read, which keeps the settings and the buffers read whole.
    bool ReadFrom(jXDataStream &stream, double *progress = nullptr, const std::atomic<bool> *stop = nullptr);
    // Items up to the buffer count, without range checks; the buffers are left alone.
    bool ReadSettingsFrom(jXDataStream &stream);
};

// One computed math or FFT result.
struct WAVE_CAL_DATA
{
    int32_t reserved = 0;
    int32_t channel = 0;            // math: the first source; FFT: the source channel
    int32_t source2 = 0;
    QList<int64_t> markIndices;     // FFT: positions of the marked peaks in `values`
    QList<double> marks;            // FFT: the values of those peaks
    QList<double> values;           // the computed points
    QList<double> times;            // X value of each point (time, or X of an X-Y result)
    bool interpolate = false;       // the values are the screen-window points
    bool valid = false;             // computed; only such results are drawn
};
