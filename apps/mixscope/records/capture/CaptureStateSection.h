#pragma once
// The capture controller's section of project, waveform and swap files: the settings block,
// the analog channel records with their samples and the default section written for data that
// no controller captured. Readers take counts from the file only as far as the bytes read fill
// them: nothing is sized from a stored count.

#include "core/data/AnalogChannelData.h"
#include "apps/mixscope/records/capture/LaCaptureConfig.h"
#include "common/triggers/ClauseTrigRecord.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <vector>

class jXDataStream;
class TrigSettingTable;

namespace capstate {

constexpr int32_t kSectionTag = 257;
constexpr int32_t kProjectDefaultTag = 514;   // the window's own save of a default section
constexpr int32_t kSectionVersion = 106;
constexpr int32_t kDefaultVersion = 104;
constexpr int64_t kSampleChunkBytes = 41943040; // the stream compresses block by block
constexpr int kDsoInfoMaxChars = 39;
constexpr int kHwGlitchBytes = 24;
constexpr int kSwFilterBytes = 160;           // 32 channels x 4 flags, then 32 bytes kept with them
constexpr int32_t kBrandGwInstek = 3;         // stacked records count 16-bit samples
constexpr int32_t kBrandCount = 9;

// The settings the block carries (S1 to S29).
struct CaptureSettings
{
    quint32 uniqueId = 0;
    qint32 thresholds[16] = {};  // mV
    qint64 dsoSampleRate = 0;
    qint64 runSampleRate = 0;
    quint32 laSel = 0;
    quint32 dsoSel = 0;
    quint32 zuvWorkMode = 0;
    qint64 memoryDepth = 0;      // bytes
    qint32 clockMode = 0;
    double extClk = 0.0;
    qint32 extClkUnit = 0;
    jx::triggers::ClauseTrigRecord trig = {};
    uint8_t hwGlitch[kHwGlitchBytes] = {};
    qint64 startTime = 0;        // ms since 1970
    bool timed = false;
    qint32 timedLength = 0;      // ms
    qint64 dsoSampleRateAgain = 0; // written a second time; a default section writes 50 MHz here
    qint32 laWorkMode = 0;
    qint64 trigTime = 0;
    qint64 stopTime = 0;
    uint8_t swFilter[kSwFilterBytes] = {};
    LP4W_DSO_CH_CFG chCfg = {};
};

// What a file of the older format gives the controller (its reader fills it).
struct OldFileSettings
{
    qint32 channelCount = 0;
    qint64 sampleRate = 0;
    qint32 thresholdCount = 0;       // at most 16 are taken
    qint32 thresholds[16] = {};      // mV
    qint64 memoryDepth = 0;          // bytes
    qint32 clockMode = 0;
    jx::triggers::ClauseTrigRecord trig = {};
    uint8_t hwGlitch[kHwGlitchBytes] = {};
    uint8_t swFilter[kSwFilterBytes] = {};
    double extClk = 200.0;
    qint32 extClkUnit = 2;
    QString loggerDir;
    qint32 laWorkMode = 0;
    const TrigSettingTable *table = nullptr; // null: the controller's table stays
};

// Items S1 to S29 (or S1 to S24 for a default section) as a plain big-endian Qt data stream;
// without a table the block holds an empty one.
QByteArray WriteSettingsBlock(const CaptureSettings &s, const TrigSettingTable *table, bool fFull = true);
// Reads what the block holds; a missing item becomes 0, except thresholds 4 to 15 and the
// full masks, which keep their values, and the raw blocks and the table, which stay unchanged.
void ReadSettingsBlock(const QByteArray &block, CaptureSettings *s, TrigSettingTable *table);
// The layout before the settings block (versions below 102), read from the section's stream.
void ReadOldSettings(jXDataStream &in, CaptureSettings *s, TrigSettingTable *table);

// One channel record's 12 items, with `sampleCount` in place of the record's own.
void WriteChannelRecord(jXDataStream &out, const AnalogChannelData &r, int64_t sampleCount);
// The record's items as a section of version `version` holds them; false when the stream ran
// out. A negative sample count reads as 0.
bool ReadChannelRecord(jXDataStream &in, int32_t version, AnalogChannelData *r);

// Called after every chunk with the number of chunks of this record.
using ChunkDone = std::function<void(int64_t chunks)>;
// `bytes` sample bytes from byte `firstByte` of the record in chunks; what the array lacks is
// written as zeros, so the file always holds what its record says.
void WriteSampleBytes(jXDataStream &out, const AnalogChannelData &r, int64_t firstByte, int64_t bytes,
                      const ChunkDone &done = {});
// Grows the record's array chunk by chunk with the bytes actually read; false when the stream
// holds fewer than `bytes`.
bool ReadSampleBytes(jXDataStream &in, int64_t bytes, AnalogChannelData *r);

// The sample bytes a stacked-scope record holds: its sample count, twice that for brand 3.
int64_t StackedSampleBytes(const AnalogChannelData &r);
// ":Mirel", ":Agilent" ... for brands 0 to 8, empty for any other.
QString StackBrandPrefix(int32_t brand);

// The smallest rate of the default section's list that is at least `rate` (200 MHz when none is).
int64_t DefaultTriggerRate(int64_t rate);
// The section for data that no controller captured. With tag 514 `trig` is the window's trigger
// record (may be null: then all zero); tag 257 writes an all-zero record with flag word 128.
void WriteDefaultState(jXDataStream &out, int32_t tag, uint32_t modeId, int32_t threshold, int64_t rate,
                       const jx::triggers::ClauseTrigRecord *trig);

} // namespace capstate
