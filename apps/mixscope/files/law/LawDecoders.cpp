/*
 * Turns the inflated bytes of a sample chunk into transitions: an entry where the value changes,
 * and a closing entry that repeats the last value at the end time. InflateLawChunk comes first and
 * yields only produced bytes; PrepareLawLists must have set the lists to 64 channels before a
 * decoder appends. The decoders read through ChunkReader, which turns reads past the end into
 * zeros. The encodings made of plain runs share RunWalk, while the packed samples and the 16-bit
 * pairs keep their own loops because their timing differs.
 */
#include "apps/mixscope/files/law/LawDecoders.h"

#include "core/data/CaptureLists.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace jx::law {

namespace {

// Bounds both the growth of the output and each portion of input, which also keeps the two lengths
// within zlib's uInt.
constexpr int kInflateStep = 1 << 20;

// Little-endian words of the chunk; bytes past its end read as zero.
class ChunkReader
{
public:
    // Keeps a pointer into the chunk's own bytes, so the chunk must outlive the reader and stay
    // unchanged.
    explicit ChunkReader(const QByteArray &chunk)
        : m_p(reinterpret_cast<const uint8_t *>(chunk.constData())), m_size(chunk.size())
    {
    }
    int64_t size() const { return m_size; }
    uint64_t q(int64_t at) const { return word(at, 8); }
    uint32_t d(int64_t at) const { return uint32_t(word(at, 4)); }

private:
    uint64_t word(int64_t at, int bytes) const
    {
        uint64_t v = 0;
        // Goes from the highest byte down, so the result is little-endian on every host.
        for (int i = bytes - 1; i >= 0; --i) {
            const int64_t k = at + i;
            v = (v << 8) | (k >= 0 && k < m_size ? m_p[k] : 0u);
        }
        return v;
    }
    const uint8_t *m_p;
    int64_t m_size;
};

bool Bit(uint64_t w, int n)
{
    return (w >> n) & 1u;
}

void Append(CaptureLists &lists, uint64_t t, uint64_t v)
{
    uint8_t sample[8];
    for (int i = 0; i < 8; ++i)
        sample[i] = uint8_t(v >> (8 * i));
    lists.AppendEntry(t, sample);
}

// The count bits of the extension words of kinds 4 and 5: word 1 with marker 2 gives bits 2 to
// 35, then word 2 with marker 3 gives bits 36 and up (topMask wide). bytes: 8, 16 or 24.
uint64_t ExtensionCount(const ChunkReader &r, int64_t at, uint64_t topMask, int *bytes)
{
    const int64_t rem = r.size() - at;
    const uint64_t q1 = r.q(at + 8), q2 = r.q(at + 16);
    uint64_t n = 0;
    *bytes = 8;
    // The whole extension word must lie inside the chunk, and its marker sits in bits 34 and 35. A
    // payload of 1 here adds 4 to the count, since the record's first word already holds bits 0
    // and 1.
    if (rem >= 16 && ((q1 >> 34) & 3) == 2) {
        n |= (q1 & 0x3FFFFFFFFull) << 2;
        *bytes = 16;
        if (rem >= 24 && ((q2 >> 34) & 3) == 3) {
            n |= (q2 & topMask) << 36;
            *bytes = 24;
        }
    }
    return n;
}

// The walk over runs: a value held for a number of samples, merged with an equal neighbour.
struct RunWalk
{
    CaptureLists &lists;
    uint64_t P;
    uint64_t v;
    uint64_t t;
    RunWalk(CaptureLists &l, uint64_t period, uint64_t t0, uint64_t first) : lists(l), P(period), v(first), t(t0)
    {
        // The first value is entered at once, so the first Run, which carries the same value, only
        // moves the time on.
        Append(lists, t, v);
    }
    void Run(uint64_t value, uint64_t samples)
    {
        // The entry is made at the start of the run, before t advances. Runs of 3 and 2 samples
        // with one value at a period of 10000 ps give one entry and move t by 50000.
        if (value != v) {
            Append(lists, t, value);
            v = value;
        }
        t += samples * P;
    }
    void End() { Append(lists, t, v); }
};

} // namespace

InflatedChunk InflateLawChunk(const char *src, int64_t srcLength, int64_t expectedLength)
{
    InflatedChunk out;
    if (!src || srcLength <= 0 || expectedLength <= 0)
        return out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return out;
    int64_t consumed = 0;
    int rc = Z_OK;
    // Stops when the expected length is reached, the stream ends or zlib reports an error. With no
    // input left, inflate gives Z_BUF_ERROR and the loop ends with a short result.
    while (rc == Z_OK && out.bytes.size() < expectedLength) {
        const int64_t have = out.bytes.size();
        const int64_t room = std::min<int64_t>(expectedLength - have, kInflateStep);
        out.bytes.resize(int(have + room));
        z.next_out = reinterpret_cast<Bytef *>(out.bytes.data() + have);
        z.avail_out = uInt(room);
        if (z.avail_in == 0) {
            const int64_t feed = std::min<int64_t>(srcLength - consumed, kInflateStep);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(src + consumed));
            z.avail_in = uInt(feed);
            consumed += feed;
        }
        rc = inflate(&z, Z_NO_FLUSH);
        // Trims the room that inflate did not fill, on an error as well, so the padding of the
        // resize never stays in the result.
        out.bytes.resize(int(have + room - z.avail_out));
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && consumed < srcLength)
            rc = Z_OK; // more input to feed
    }
    inflateEnd(&z);
    // A longer stream is cut at the expected length, as the file's own reader did.
    out.complete = out.bytes.size() == expectedLength && (rc == Z_STREAM_END || rc == Z_OK);
    return out;
}

uint64_t LawSamplePeriod(uint64_t rate)
{
    // 100000000 Hz gives 10000 ps; 3 Hz gives 333333333333 ps, the fraction dropped.
    return rate ? uint64_t(1e12 / double(rate)) : 0;
}

void PrepareLawLists(CaptureLists &lists)
{
    lists.Clear();
    lists.SetChannelBits(64);
    lists.m_i64LastTimeStamp = -1;
}

void DecodeLawPackedSamples(CaptureLists &lists, const QByteArray &chunk, int wordBits, int sampleBits, uint64_t t0,
                            uint64_t rate)
{
    if (sampleBits < 1 || sampleBits > 64 || wordBits < sampleBits || wordBits > 64 || chunk.isEmpty())
        return;
    const ChunkReader r(chunk);
    const uint64_t P = LawSamplePeriod(rate);
    // Samples per 64-bit word. With wordBits 64 and sampleBits 12 it is 5, and the top 4 bits of
    // the word are ignored.
    const int k = wordBits / sampleBits;
    // A shift by 64 is undefined, so full-width samples get their mask separately; the shift at
    // the end of the inner loop avoids it the same way.
    const uint64_t mask = sampleBits == 64 ? ~0ull : (1ull << sampleBits) - 1;
    uint64_t v = r.q(0) & mask;
    Append(lists, t0, v);
    uint64_t t = t0;
    // Only whole words are walked; up to seven bytes left at the end add no time.
    const int64_t words = r.size() / 8;
    for (int64_t i = 0; i < words; ++i) {
        uint64_t w = r.q(i * 8);
        for (int j = 0; j < k; ++j) {
            const uint64_t s = w & mask;
            // With 4-bit samples, t0 of 0 and a period of 10000 ps, the low digits 3322 of a word
            // read as 2, 2, 3, 3, and the 3 is entered at 20000.
            if (s != v) {
                Append(lists, t, s);
                v = s;
            }
            t += P;
            w = sampleBits == 64 ? 0 : w >> sampleBits;
        }
    }
    Append(lists, t, v);
}

void DecodeLawRun36(CaptureLists &lists, const QByteArray &chunk, uint64_t t0, uint64_t rate)
{
    const ChunkReader r(chunk);
    const uint64_t P = LawSamplePeriod(rate);
    // A record starts with a word that has bit 34 set, followed by one that has it clear. Anything
    // else ends the walk.
    auto valid = [&](int64_t at) { return Bit(r.q(at), 34) && !Bit(r.q(at + 8), 34); };
    auto value = [&](int64_t at) { return ((r.q(at + 8) & 0xFFFFF) << 16) | (r.q(at) & 0xFFFF); };
    if (r.size() <= 0 || !valid(0))
        return;
    RunWalk walk(lists, P, t0, value(0));
    for (int64_t at = 0; at < r.size();) {
        if (!valid(at))
            break;
        const uint64_t q0 = r.q(at), q1 = r.q(at + 8);
        // The first word gives 18 bits of the length, stored minus one, and the second gives bits
        // 18 to 31. Fields of 4 and 1 make 262144 + 5 = 262149 samples.
        uint64_t run = ((q1 >> 2) & 0xFFFC0000ull) | (((q0 >> 16) & 0x3FFFF) + 1);
        if (Bit(q1, 35))
            run |= uint64_t(r.d(at + 16) & 0x7FFFFFF) << 32;
        walk.Run(value(at), run);
        at += Bit(q1, 35) ? 24 : 16;
    }
    walk.End();
}

uint64_t LawRun8Length(const QByteArray &chunk, int64_t offset, int *recordBytes)
{
    const ChunkReader r(chunk);
    const uint32_t d0 = r.d(offset), d1 = r.d(offset + 4), d2 = r.d(offset + 8), d3 = r.d(offset + 12);
    uint64_t n = (d0 >> 8) & 0xFF;
    int bytes = 4;
    // Bit 17 marks a continuation word and bit 16 says that another may follow. A first count of 5
    // and a continuation of 0x20001 give 5 + 256 = 261 in 8 bytes, a run of 262 samples.
    if (Bit(d1, 17)) {
        n |= uint64_t(d1 & 0xFFFF) << 8;
        bytes = 8;
        if (Bit(d1, 16) && Bit(d2, 17)) {
            n |= uint64_t(d2 & 0xFFFF) << 24;
            bytes = 12;
            if (Bit(d2, 16) && Bit(d3, 17)) {
                n |= uint64_t(d3 & 0xFFFF) << 40;
                bytes = 16;
            }
        }
    }
    if (recordBytes)
        *recordBytes = bytes;
    return n;
}

void DecodeLawRun8(CaptureLists &lists, const QByteArray &chunk, uint64_t t0, uint64_t rate)
{
    const ChunkReader r(chunk);
    const uint64_t P = LawSamplePeriod(rate);
    if (r.size() < 8 || Bit(r.d(0), 17))
        return;
    RunWalk walk(lists, P, t0, r.d(0) & 0xFF);
    for (int64_t at = 0; at < r.size();) {
        const uint32_t d0 = r.d(at);
        // A continuation word where a record should start ends the walk; the runs before it are
        // kept and closed.
        if (Bit(d0, 17))
            break;
        int bytes = 4;
        const uint64_t n = LawRun8Length(chunk, at, &bytes);
        walk.Run(d0 & 0xFF, n + 1);
        at += bytes;
    }
    walk.End();
}

void DecodeLawRun32(CaptureLists &lists, const QByteArray &chunk, uint64_t t0, uint64_t rate)
{
    const ChunkReader r(chunk);
    const uint64_t P = LawSamplePeriod(rate);
    if (r.size() <= 0 || Bit(r.q(0), 35))
        return;
    RunWalk walk(lists, P, t0, r.q(0) & 0xFFFFFFFFull);
    for (int64_t at = 0; at < r.size();) {
        const uint64_t q0 = r.q(at);
        // Bit 35 is set in both extension markers, 2 and 3, so such a word cannot start a record.
        if (Bit(q0, 35))
            break;
        int bytes = 8;
        const uint64_t n = ((q0 >> 32) & 3) | ExtensionCount(r, at, 0x1FFFFFFull, &bytes);
        walk.Run(q0 & 0xFFFFFFFFull, n + 1);
        at += bytes;
    }
    walk.End();
}

void DecodeLawRun16Pair(CaptureLists &lists, const QByteArray &chunk, uint64_t t0, uint64_t rate)
{
    const ChunkReader r(chunk);
    const uint64_t P = LawSamplePeriod(rate);
    if (r.size() <= 0)
        return;
    struct Record
    {
        uint64_t a, b, length;
        int bytes;
    };
    auto read = [&](int64_t at) {
        const uint64_t q0 = r.q(at);
        const uint64_t c = (q0 >> 32) & 3;
        Record rec{q0 & 0xFFFF, (q0 >> 16) & 0xFFFF, 0, 8};
        const uint64_t n = ExtensionCount(r, at, 0xFFFFFFull, &rec.bytes);
        // An extended record holds one value only. With c of 1 and an extension payload of 1 the
        // count is 5, so the length is 2 * 5 + 2 = 12 samples; unextended, a c of 2 gives 6.
        if (rec.bytes > 8) {
            rec.length = 2 * (n | c) + 2;
            rec.b = rec.a;
        } else {
            rec.length = c == 0 ? 1 : 2 * c + 2;
        }
        return rec;
    };
    const Record first = read(0);
    // Lists that are still empty get the first value at time 0, whatever t0 is.
    if (lists.EntryCount() == 0)
        Append(lists, 0, first.a);
    // Entries are placed earlier by the length of the first record. Since v starts as that
    // record's first value, nothing is appended before t has grown by Z, so no entry falls before
    // t0.
    const uint64_t Z = first.length * P;
    uint64_t v = first.a;
    uint64_t t = t0;
    for (int64_t at = 0; at < r.size();) {
        const Record rec = read(at);
        if (rec.a != v) {
            Append(lists, t - Z, rec.a);
            v = rec.a;
        }
        t += rec.length * P;
        if (rec.a != rec.b) {
            if (rec.b != v) {
                Append(lists, t - Z, rec.b);
                v = rec.b;
            }
            t += P;
        }
        at += rec.bytes;
    }
    Append(lists, t - Z, v);
}

} // namespace jx::law
