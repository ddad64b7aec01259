/*
 * Turns capture settings, analog channel records and their samples into stream bytes and back.
 * WriteSettingsBlock packs the settings into a byte array of its own; ReadSettingsBlock walks that
 * array in the same order and copes with its ending early, so shorter blocks stay readable.
 * ReadOldSettings takes similar fields straight from the section's stream, and WriteDefaultState
 * sends locally built settings through WriteSettingsBlock in the short form. The items carry no
 * names or tags, so a change of order or width on the writing side needs the same change on the
 * reading side.
 */
#include "apps/mixscope/records/capture/CaptureStateSection.h"

#include "apps/mixscope/records/capture/TrigSettingTable.h"
#include "common/stream/jXDataStream.h"

#include <QDataStream>

#include <algorithm>
#include <cstring>

using jx::triggers::ClauseTrigRecord;
using jx::triggers::kClauseTrigRecordSize;

namespace capstate {

namespace {

// The channel settings and the trigger record are stored as memory images, 32 x 36 = 1152 bytes
// for the former. A struct that changes size would shift every item behind it, hence the two
// checks at compile time.
constexpr int kChCfgBytes = int(sizeof(LP4W_DSO_CH_CFG));
static_assert(kChCfgBytes == 1152, "the block carries the series channel settings whole");
static_assert(sizeof(ClauseTrigRecord) == 2288, "the block carries the trigger record whole");

// One item of the block: read while the block has data left, else `missing`.
template <class T>
void Item(QDataStream &ds, T &v, T missing = T())
{
    if (ds.atEnd())
        v = missing;
    else
        ds >> v;
}

// A raw block is taken only when the block holds all of it.
void Raw(QDataStream &ds, void *to, int n)
{
    if (ds.atEnd())
        return;
    // Reading goes through a scratch buffer so that a short read leaves the target as it was
    // instead of half overwritten.
    QByteArray scratch(n, '\0');
    if (ds.readRawData(scratch.data(), n) == n)
        std::memcpy(to, scratch.constData(), size_t(n));
}

void Raw(jXDataStream &in, void *to, int n)
{
    // There is no test for the end of the stream in this overload; comparing the count read with n
    // is what protects the target.
    QByteArray scratch(n, '\0');
    if (in.readRawData(scratch.data(), n) == n)
        std::memcpy(to, scratch.constData(), size_t(n));
}

} // namespace

QByteArray WriteSettingsBlock(const CaptureSettings &s, const TrigSettingTable *table, bool fFull)
{
    QByteArray block;
    QDataStream ds(&block, QIODevice::WriteOnly);
    // Version, byte order and float precision have to equal those set in ReadSettingsBlock. Double
    // precision makes extClk take eight bytes. None of this touches the raw blocks, which keep the
    // byte order of the machine.
    ds.setVersion(jXDataStream::kVersion);
    ds.setByteOrder(QDataStream::BigEndian);
    ds.setFloatingPointPrecision(QDataStream::DoublePrecision);
    ds << quint32(s.uniqueId);
    // Only the first four thresholds and the low 16 bits of the two masks have a place here; the
    // full form repeats them completely at the end of the block.
    for (int i = 0; i < 4; ++i)
        ds << qint32(s.thresholds[i]);
    ds << qint64(s.dsoSampleRate) << qint64(s.runSampleRate) << quint16(s.laSel & 0xFFFF) << quint16(s.dsoSel & 0xFFFF)
       << quint32(s.zuvWorkMode) << qint64(s.memoryDepth) << qint32(s.clockMode) << s.extClk << qint32(s.extClkUnit);
    ds.writeRawData(reinterpret_cast<const char *>(&s.trig), int(kClauseTrigRecordSize));
    ds.writeRawData(reinterpret_cast<const char *>(s.hwGlitch), kHwGlitchBytes);
    if (table)
        table->Save(ds);
    else
        ds << qint32(0);
    ds << qint64(s.startTime) << qint8(s.timed ? 1 : 0) << qint32(s.timedLength) << qint64(s.dsoSampleRateAgain)
       << qint32(s.laWorkMode) << qint64(s.trigTime) << qint64(s.stopTime);
    // The additions come last so that a reader of the short form simply meets the end of the data
    // here.
    if (fFull) {
        ds << qint32(16);
        for (int i = 0; i < 16; ++i)
            ds << qint32(s.thresholds[i]);
        ds.writeRawData(reinterpret_cast<const char *>(s.swFilter), kSwFilterBytes);
        ds << quint32(s.laSel) << quint32(s.dsoSel);
        ds.writeRawData(reinterpret_cast<const char *>(&s.chCfg), kChCfgBytes);
    }
    return block;
}

void ReadSettingsBlock(const QByteArray &block, CaptureSettings *s, TrigSettingTable *table)
{
    QDataStream ds(block);
    ds.setVersion(jXDataStream::kVersion);
    ds.setByteOrder(QDataStream::BigEndian);
    ds.setFloatingPointPrecision(QDataStream::DoublePrecision);
    quint16 laLow = 0, dsoLow = 0;
    qint8 timed = 0;
    Item(ds, s->uniqueId);
    for (int i = 0; i < 4; ++i)
        Item(ds, s->thresholds[i]);
    Item(ds, s->dsoSampleRate);
    Item(ds, s->runSampleRate);
    Item(ds, laLow);
    Item(ds, dsoLow);
    // The 16-bit masks serve as the result for a short block: a mask of 0x00030001 gives 0x0001
    // here and gets its upper half back only from the full masks further down.
    s->laSel = laLow;
    s->dsoSel = dsoLow;
    Item(ds, s->zuvWorkMode);
    Item(ds, s->memoryDepth);
    Item(ds, s->clockMode);
    Item(ds, s->extClk);
    Item(ds, s->extClkUnit);
    Raw(ds, &s->trig, int(kClauseTrigRecordSize));
    Raw(ds, s->hwGlitch, kHwGlitchBytes);
    if (!ds.atEnd())
        table->Load(ds);
    Item(ds, s->startTime);
    Item(ds, timed);
    s->timed = timed != 0;
    Item(ds, s->timedLength);
    // This is the second rate of the block and it replaces the one read earlier, so the later
    // value is the one that stays.
    Item(ds, s->dsoSampleRate);
    Item(ds, s->laWorkMode);
    Item(ds, s->trigTime);
    Item(ds, s->stopTime);
    if (!ds.atEnd()) {
        qint32 n = 0;
        ds >> n;
        // The count comes from the data, so the loop also ends with the block; a huge count cannot
        // keep it running, and a negative one skips it.
        for (qint32 i = 0; i < n && !ds.atEnd(); ++i) {
            qint32 v = 0;
            ds >> v;
            // Values beyond the sixteenth are still read, which keeps the stream in step for the
            // filter bytes that follow. The status test stops a value cut off by the end of the
            // block from replacing a good threshold.
            if (i < 16 && ds.status() == QDataStream::Ok)
                s->thresholds[i] = v;
        }
    }
    Raw(ds, s->swFilter, kSwFilterBytes);
    if (!ds.atEnd())
        ds >> s->laSel;
    if (!ds.atEnd())
        ds >> s->dsoSel;
    Raw(ds, &s->chCfg, kChCfgBytes);
}

void ReadOldSettings(jXDataStream &in, CaptureSettings *s, TrigSettingTable *table)
{
    quint16 laLow = 0, dsoLow = 0;
    qint8 timed = 0;
    in >> s->uniqueId >> s->thresholds[0] >> s->thresholds[1];
    // The old layout stores two thresholds only; the next two get 1600 mV, and entries 4 to 15 are
    // left as the caller set them.
    s->thresholds[2] = s->thresholds[3] = 1600;
    in >> s->dsoSampleRate >> s->runSampleRate >> laLow >> dsoLow >> s->zuvWorkMode >> s->memoryDepth >> s->clockMode
        >> s->extClk >> s->extClkUnit;
    s->laSel = laLow;
    s->dsoSel = dsoLow;
    Raw(in, &s->trig, int(kClauseTrigRecordSize));
    Raw(in, s->hwGlitch, kHwGlitchBytes);
    table->Load(in);
    in >> s->startTime >> timed >> s->timedLength >> s->dsoSampleRate >> s->laWorkMode;
    s->timed = timed != 0;
}

void WriteChannelRecord(jXDataStream &out, const AnalogChannelData &r, int64_t sampleCount)
{
    // The casts fix the width of each item on disk. This is the layout that ReadChannelRecord
    // expects from version 106 on: a 64-bit count and the flags at the end.
    out << r.reserved << r.scale << r.zeroLevel << r.offset << qint32(r.probeFactor) << qint32(r.triggerSample)
        << qint64(sampleCount) << qint64(r.samplePeriodPs) << qint16(r.inputFlags) << qint16(r.channelByte)
        << qint32(r.sourceValue) << qint32(r.flags);
}

bool ReadChannelRecord(jXDataStream &in, int32_t version, AnalogChannelData *r)
{
    qint32 probe = 0, trig = 0, source = 0, flags = 0;
    qint64 count = 0, period = 0;
    qint16 input = 0, channel = 0;
    in >> r->reserved >> r->scale >> r->zeroLevel >> r->offset >> probe >> trig;
    // Two changes of layout are told apart by version: 104 has a 32-bit count and no flags, 105 a
    // 32-bit count with flags, 106 a 64-bit count with flags. Flags that are absent read as 0.
    if (version < 106) {
        qint32 count32 = 0;
        in >> count32;
        count = count32;
    } else {
        in >> count;
    }
    in >> period >> input >> channel >> source;
    if (version >= 105)
        in >> flags;
    // The status is tested once, after all items. On failure the first four fields of the record
    // may already be overwritten, while those read through locals keep their old values.
    if (in.status() != jXDataStream::Ok)
        return false;
    r->probeFactor = probe;
    r->triggerSample = trig;
    r->sampleCount = std::max<qint64>(0, count);
    r->samplePeriodPs = period;
    r->inputFlags = input;
    r->channelByte = channel;
    r->sourceValue = source;
    r->flags = flags;
    r->samples.clear();
    return true;
}

void WriteSampleBytes(jXDataStream &out, const AnalogChannelData &r, int64_t firstByte, int64_t bytes,
                      const ChunkDone &done)
{
    const int64_t held = int64_t(r.samples.size()) * 2;
    const char *base = reinterpret_cast<const char *>(r.samples.data());
    // Rounded up: 100000000 bytes make 3 chunks, two full ones and a last one of 16113920 bytes.
    // With zero bytes the loop does not run and the callback is not called.
    const int64_t chunks = (bytes + kSampleChunkBytes - 1) / kSampleChunkBytes;
    for (int64_t at = 0; at < bytes; at += kSampleChunkBytes) {
        const int64_t piece = std::min(kSampleChunkBytes, bytes - at);
        const int64_t from = firstByte + at;
        // Number of bytes of this piece that the array can supply. With 1000 bytes held, a piece
        // of 200 starting at 900 gets 100 real bytes and 100 zeros; a start beyond the array gives
        // a negative difference, clamped to 0.
        const int64_t have = std::clamp<int64_t>(held - from, 0, piece);
        if (have == piece) {
            out.writeRawData(base + from, int(piece));
        } else {
            QByteArray padded(int(piece), '\0');
            if (have > 0)
                std::memcpy(padded.data(), base + from, size_t(have));
            out.writeRawData(padded.constData(), int(piece));
        }
        if (done)
            done(chunks);
    }
}

bool ReadSampleBytes(jXDataStream &in, int64_t bytes, AnalogChannelData *r)
{
    r->samples.clear();
    for (int64_t at = 0; at < bytes; at += kSampleChunkBytes) {
        const int64_t piece = std::min(kSampleChunkBytes, bytes - at);
        // The array grows by one piece before each read, so a count far too large for the stream
        // fails after one piece too many instead of sizing the array for all of it. The + 1 rounds
        // an odd byte count up: 5 bytes need 3 samples.
        r->samples.resize(size_t((at + piece + 1) / 2));
        if (in.readRawData(reinterpret_cast<char *>(r->samples.data()) + at, int(piece)) != int(piece)) {
            r->samples.clear();
            r->samples.shrink_to_fit();
            return false;
        }
    }
    return true;
}

int64_t StackedSampleBytes(const AnalogChannelData &r)
{
    return r.sourceValue == kBrandGwInstek ? r.sampleCount * 2 : r.sampleCount;
}

QString StackBrandPrefix(int32_t brand)
{
    // The position in this list is the brand number, and entry 3 is the brand whose byte count
    // StackedSampleBytes doubles, so entries must not be reordered.
    static const char *const kPrefix[kBrandCount] = {"",        ":Mirel",  ":Agilent", ":GwInstek", ":HAMEG",
                                                     ":Keysight", ":LeCroy", ":R & S",   ":Tektronix"};
    return brand >= 0 && brand < kBrandCount ? QString::fromLatin1(kPrefix[brand]) : QString();
}

int64_t DefaultTriggerRate(int64_t rate)
{
    static const int64_t kRates[] = {0,          10000,       20000,       50000,       100000,     200000,
                                     500000,     1000000,     2000000,     5000000,     10000000,   20000000,
                                     50000000,   100000000,   200000000,   250000000,   500000000,  1000000000,
                                     2000000000, 2400000000,  4000000000,  4800000000};
    // The list must stay ascending because the first match is returned: 150000000 gives 200000000,
    // and 3000000000 gives 4000000000. A rate above 4800000000 falls through to the fixed value
    // below.
    for (int64_t r : kRates)
        if (r >= rate)
            return r;
    return 200000000;
}

void WriteDefaultState(jXDataStream &out, int32_t tag, uint32_t modeId, int32_t threshold, int64_t rate,
                       const ClauseTrigRecord *trig)
{
    CaptureSettings s;
    s.uniqueId = modeId;
    std::fill(std::begin(s.thresholds), std::end(s.thresholds), threshold);
    s.dsoSampleRate = s.runSampleRate = rate;
    // The block is written in its short form, so 0xFFFF of this mask and four of the sixteen
    // thresholds reach the stream.
    s.laSel = 0xFFFFFFFFu;
    s.memoryDepth = 262144000;
    s.extClk = 200.0;
    s.extClkUnit = 2;
    if (tag == kProjectDefaultTag) {
        if (trig)
            s.trig = *trig;
        // Set after the copy, so rate and position replace whatever the given trigger record held.
        // The rate is rounded up to the list here, whereas the other tag stores it unrounded.
        s.trig.sampleRate = uint64_t(DefaultTriggerRate(rate));
        s.trig.triggerPosition = 50;
    } else {
        s.trig.captureFlags = 128;
        s.trig.sampleRate = uint64_t(rate);
    }
    s.dsoSampleRateAgain = 50000000;
    s.laWorkMode = 1;
    out << tag << qint32(kDefaultVersion) << WriteSettingsBlock(s, nullptr, false) << qint32(0) << qint64(200000000) << qint32(1) << qint32(0) << "";
}

} // namespace capstate
