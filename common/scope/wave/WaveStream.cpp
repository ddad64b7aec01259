// The stream form of an acquisition: its settings item by item, then the device buffers in
// 1 MiB pieces so that progress can be shown and a stop honoured within one piece.
#include "common/scope/wave/WaveRecords.h"
#include "common/stream/jXDataStream.h"

#include <algorithm>
#include <cstring>

namespace {

// Writes a WAVE_DATA to a stream and reads it back: the settings item by item, then the buffer
// count, then the bytes of each buffer whose stated size is above zero. WriteTo and readSettings
// go through the same items in the same order, so a change to one needs the same change in the
// other. The buffer sizes travel in the settings, which is why ReadFrom must have those before the
// data. Both directions set *progress to 20 around the end of the settings, share up to 60 more
// among the buffers, and look at *stop before each piece.
constexpr qint32 kStreamVersion = 0x20230831;
// Set in the first word by WriteTo and stripped again by readSettings. A stream without it has no
// version item, so its version counts as 0, an older stream.
constexpr uint32_t kVersionFollows = 0x8000;
constexpr int64_t kPiece = 1048576;
constexpr int kOldDeviceBytes = 32; // older streams carry four device entries

// Sends the memory of v as it lies, without the stream's own number format. An array is bound by
// reference and keeps its type, so sizeof(T) covers the whole array.
template <class T>
void writeRaw(jXDataStream &s, const T &v, int bytes = int(sizeof(T)))
{
    s.writeRawData(reinterpret_cast<const char *>(&v), bytes);
}

// False on a short read. With fewer bytes than sizeof(T) the rest of v keeps its old content,
// which the device arrays of older streams rely on.
template <class T>
bool readRaw(jXDataStream &s, T &v, int bytes = int(sizeof(T)))
{
    return s.readRawData(reinterpret_cast<char *>(&v), bytes) == bytes;
}

template <class T>
void writeList(jXDataStream &s, const QList<T> &list)
{
    s << qint32(list.size());
    for (const T &e : list)
        writeRaw(s, e);
}

// Element by element, so that a count the stream cannot hold ends at its end, not in memory.
template <class T>
bool readList(jXDataStream &s, QList<T> &list)
{
    list.clear();
    qint32 count = 0;
    s >> count;
    // The status tells a cut stream from an empty list, since count is 0 in both cases.
    if (s.status() != jXDataStream::Ok || count < 0)
        return false;
    for (qint32 i = 0; i < count; ++i) {
        T e{};
        if (!readRaw(s, e))
            return false;
        list.append(e);
    }
    return true;
}

template <class T>
bool readNumber(jXDataStream &s, T &v)
{
    s >> v;
    return s.status() == jXDataStream::Ok;
}

// Needed where int64_t and qint64 are different types, such as long and long long on 64-bit Linux:
// a qint64 reference cannot bind to an int64_t. As a non-template it wins over the template above.
bool readNumber(jXDataStream &s, int64_t &v)
{
    qint64 w = 0;
    s >> w;
    v = w;
    return s.status() == jXDataStream::Ok;
}

// Items 1 to 34; n (item 35) into *count.
bool readSettings(jXDataStream &s, WAVE_DATA &w, qint32 *count)
{
    quint32 first = 0;
    if (!readNumber(s, first))
        return false;
    w.flags = first & ~kVersionFollows;
    qint32 version = 0;
    if ((first & kVersionFollows) && !readNumber(s, version))
        return false;
    // Older streams fill entries 0 to 3 of each device array, 4 x 8 bytes; the entries after them
    // stay as the caller had them.
    const int deviceBytes = version < kStreamVersion ? kOldDeviceBytes : int(sizeof(w.deviceOffset));
    // && runs left to right and stops at the first failure, so the order of the operands is the
    // order of the items in the stream.
    bool ok = readNumber(s, w.recordLength) && readNumber(s, w.i64Item4) && readNumber(s, w.analogSampleRate) &&
              readNumber(s, w.digitalSampleRate) && readNumber(s, w.i64Item7) && readNumber(s, w.acqHorzPosition) &&
              readNumber(s, w.i32Item9) && readRaw(s, w.block10) && readRaw(s, w.block11) &&
              readNumber(s, w.i32Item12) && readNumber(s, w.i32Item13) && readRaw(s, w.raw14) &&
              readNumber(s, w.i64Item15) && readRaw(s, w.deviceOffset, deviceBytes) &&
              readRaw(s, w.deviceStart, deviceBytes) && readNumber(s, w.trigFineOffset) &&
              readNumber(s, w.digitalBase) && readNumber(s, w.digitalStart) && readNumber(s, w.digitalSkew) &&
              readNumber(s, w.i64Item22) && readNumber(s, w.i32Item23) && readRaw(s, w.block24) &&
              readList(s, w.records32) && readNumber(s, w.channelsPerDevice) && readList(s, w.bufferSizes) &&
              readList(s, w.scaleRecords) && readList(s, w.analogCodes) && readList(s, w.digitalCodes) &&
              readNumber(s, w.i64Item31) && readNumber(s, w.i64Item32);
    if (!ok)
        return false;
    qint8 f33 = 0, f34 = 0;
    if (!readNumber(s, f33) || !readNumber(s, f34) || !readNumber(s, *count))
        return false;
    w.flag33 = uint8_t(f33);
    w.flag34 = uint8_t(f34);
    return true;
}

// Progress for one piece: 60 shared evenly among the buffers, then among the pieces of this one,
// rounded up. With 2 buffers and 3 MiB it is 60 / 2 / 3 = 10. Both arguments must be above 0, so
// callers skip empty buffers first, and the share of those is never added.
double pieceStep(int64_t buffers, int64_t size)
{
    const int64_t pieces = (size + kPiece - 1) / kPiece;
    return 60.0 / double(buffers) / double(pieces);
}

} // namespace

// withSettings and withData choose the two halves; the buffer count belongs to the settings half.
// The result is the stream's status, so a write that was stopped still returns true while the
// stream is Ok.
bool WAVE_DATA::WriteTo(jXDataStream &s, double *progress, const std::atomic<bool> *stop, bool withSettings,
                        bool withData) const
{
    const qint32 n = qint32(buffers.size());
    if (withSettings) {
        // The casts fix the width of each item in the stream, whatever the type of the member.
        s << quint32(flags | kVersionFollows) << kStreamVersion << qint64(recordLength) << qint64(i64Item4)
          << qint64(analogSampleRate) << qint64(digitalSampleRate) << qint64(i64Item7) << qint64(acqHorzPosition)
          << qint32(i32Item9);
        writeRaw(s, block10);
        writeRaw(s, block11);
        s << qint32(i32Item12) << qint32(i32Item13);
        writeRaw(s, raw14);
        s << qint64(i64Item15);
        writeRaw(s, deviceOffset);
        writeRaw(s, deviceStart);
        s << qint64(trigFineOffset) << qint64(digitalBase) << qint64(digitalStart) << qint64(digitalSkew)
          << qint64(i64Item22) << qint32(i32Item23);
        writeRaw(s, block24);
        writeList(s, records32);
        s << qint32(channelsPerDevice);
        writeList(s, bufferSizes);
        writeList(s, scaleRecords);
        writeList(s, analogCodes);
        writeList(s, digitalCodes);
        s << qint64(i64Item31) << qint64(i64Item32) << qint8(flag33) << qint8(flag34);
        if (progress)
            *progress = 20;
        s << n;
    }
    if (withData) {
        const std::vector<char> zeros(size_t(kPiece), 0);
        for (qint32 i = 0; i < n; ++i) {
            // A buffer with no entry in bufferSizes, or a negative one, counts as empty and adds
            // no bytes.
            const int64_t size = i < bufferSizes.size() ? std::max<int64_t>(bufferSizes[i], 0) : 0;
            if (size == 0)
                continue;
            // A buffer shorter than its stated size is completed with zeros, so that the stream
            // stays readable.
            const WaveBuffer &buffer = buffers[i];
            const int64_t held = buffer ? int64_t(buffer->size()) : 0;
            for (int64_t done = 0; done < size;) {
                if (stop && stop->load(std::memory_order_relaxed))
                    return s.status() == jXDataStream::Ok;
                const int64_t piece = std::min(kPiece, size - done);
                // What the buffer can still give to this piece. With 1.5 MiB held and 3 MiB
                // stated, the three pieces take 1 MiB, 0.5 MiB and 0, and zeros fill the rest.
                // Padding held beyond the stated size is cut off by the limit of piece.
                const int64_t fromBuffer = std::clamp<int64_t>(held - done, 0, piece);
                if (fromBuffer > 0)
                    s.writeRawData(reinterpret_cast<const char *>(buffer->data()) + done, int(fromBuffer));
                if (fromBuffer < piece)
                    s.writeRawData(zeros.data(), int(piece - fromBuffer));
                done += piece;
                if (progress)
                    *progress += pieceStep(n, size);
            }
        }
    }
    return s.status() == jXDataStream::Ok;
}

// Fills this record directly, so a failure leaves the items read before it in place. The count is
// read to move past it and then dropped; the buffers are not touched.
bool WAVE_DATA::ReadSettingsFrom(jXDataStream &s)
{
    qint32 n = 0;
    return readSettings(s, *this, &n);
}

// False means either a bad stream, which leaves a default record, or a stop, which leaves the
// settings and the buffers completed so far with dataPresent false.
bool WAVE_DATA::ReadFrom(jXDataStream &s, double *progress, const std::atomic<bool> *stop)
{
    // Read into a copy, so that a bad stream leaves no half-filled record; the copy starts from
    // this record because older streams fill only part of the device arrays.
    WAVE_DATA w = *this;
    w.buffers.clear();
    w.dataPresent = false;
    w.densitySource = nullptr;
    qint32 n = 0;
    auto fail = [this] {
        *this = WAVE_DATA();
        return false;
    };
    // The loops below index bufferSizes up to n, so n may not exceed its length.
    if (!readSettings(s, w, &n) || n < 0 || n > w.bufferSizes.size() || w.channelsPerDevice < 1)
        return fail();
    if (progress)
        *progress = 20;
    bool stopped = false;
    int lastWithData = -1;
    // With sizes {0, 10} this gives 1 and a null entry holds place 0; with {10, 0} it gives 0 and
    // nothing is added for the second device.
    for (qint32 i = 0; i < n; ++i)
        if (w.bufferSizes[i] != 0)
            lastWithData = i;
    for (qint32 i = 0; i < n && !stopped; ++i) {
        const int64_t size = w.bufferSizes[i];
        if (size < 0)
            return fail();
        if (size == 0) {
            // Keeps later buffers at their devices' places; nothing for trailing empty devices.
            if (i < lastWithData)
                w.buffers.append(nullptr);
            continue;
        }
        auto buffer = std::make_shared<std::vector<uint8_t>>();
        try {
            // Reserves 16 MiB plus padding at most, so that a huge stated size costs no memory
            // before its bytes arrive.
            buffer->reserve(size_t(std::min<int64_t>(size, 16 * kPiece) + kWaveBufferPadding));
            for (int64_t done = 0; done < size;) {
                if (stop && stop->load(std::memory_order_relaxed)) {
                    // Leaves the piece loop; the unfinished buffer is then dropped before it could
                    // be appended.
                    stopped = true;
                    break;
                }
                const int64_t piece = std::min(kPiece, size - done);
                buffer->resize(size_t(done + piece));
                if (s.readRawData(reinterpret_cast<char *>(buffer->data()) + done, int(piece)) != piece)
                    return fail();
                done += piece;
                if (progress)
                    *progress += pieceStep(n, size);
            }
            if (stopped)
                break;
            // The zeroed padding follows the data and is not counted in bufferSizes.
            buffer->resize(size_t(size + kWaveBufferPadding), 0);
        } catch (const std::bad_alloc &) {
            return fail();
        }
        w.buffers.append(buffer);
    }
    if (s.status() != jXDataStream::Ok)
        return fail();
    // A rate outside 1 to 10,000,000,000 is replaced, not refused: 0 becomes 10,000,000.
    if (w.analogSampleRate < 1 || w.analogSampleRate > 10000000000LL)
        w.analogSampleRate = 10000000;
    if (w.digitalSampleRate < 1 || w.digitalSampleRate > 10000000000LL)
        w.digitalSampleRate = 10000000;
    if (w.i64Item7 < 1)
        w.i64Item7 = 1000;
    w.dataPresent = !stopped;
    *this = w;
    return !stopped;
}
