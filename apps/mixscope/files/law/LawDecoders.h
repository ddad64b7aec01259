#pragma once
// The sample encodings of older LAW waveform files. A file keeps its samples as one zlib chunk
// in one of five encodings; each decoder turns the inflated bytes into transitions (time in ps,
// 64-bit value) appended to a CaptureLists of 64 channels, keeping the first value at a time and
// merging equal neighbours. Bytes past the end of the chunk read as zero, so a record cut by the
// end is read short rather than past the buffer.

#include <QByteArray>

#include <cstdint>

class CaptureLists;

namespace jx::law {

// What InflateLawChunk recovered: at most the expected length, and whether the stream gave all
// of it.
struct InflatedChunk
{
    QByteArray bytes;
    bool complete = false;
};

// Inflates a zlib stream that should give expectedLength bytes. Only bytes zlib produced are
// returned: a damaged or cut stream yields what came before the damage (complete false), never
// zero padding that would pass for samples. The output grows with what arrives, so a claimed
// length says nothing about what is allocated.
InflatedChunk InflateLawChunk(const char *src, int64_t srcLength, int64_t expectedLength);

// The sample period in ps of a rate in Hz (10^12 / rate, truncated); 0 for a rate of 0.
uint64_t LawSamplePeriod(uint64_t rate);

// Prepares lists for the decoders: 64 channels, 8-byte samples, nothing appended.
void PrepareLawLists(CaptureLists &lists);

// Encoding 0: fixed-width samples packed least significant first into 64-bit words.
// wordBits and sampleBits must satisfy 1 <= sampleBits <= wordBits <= 64 (the caller refuses
// other files); anything else appends nothing.
void DecodeLawPackedSamples(CaptureLists &lists, const QByteArray &chunk, int wordBits, int sampleBits, uint64_t t0,
                            uint64_t rate);
// Encoding 2: runs of 36-bit values in 16- or 24-byte records.
void DecodeLawRun36(CaptureLists &lists, const QByteArray &chunk, uint64_t t0, uint64_t rate);
// Encoding 3: runs of 8-bit values in records of one to four 32-bit words.
void DecodeLawRun8(CaptureLists &lists, const QByteArray &chunk, uint64_t t0, uint64_t rate);
// Encoding 4: runs of 32-bit values in records of one to three 64-bit words.
void DecodeLawRun32(CaptureLists &lists, const QByteArray &chunk, uint64_t t0, uint64_t rate);
// Encoding 5: a 16-bit value for a run, optionally a second one for one sample.
void DecodeLawRun16Pair(CaptureLists &lists, const QByteArray &chunk, uint64_t t0, uint64_t rate);

// The run length (in samples, minus one) of the encoding-3 record at offset of chunk, and its
// size in bytes.
uint64_t LawRun8Length(const QByteArray &chunk, int64_t offset, int *recordBytes);

} // namespace jx::law
