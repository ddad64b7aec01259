/*
 * Turns a stream of interleaved logic and oscilloscope words into change-only logic lists, one
 * analog record per slot and a trigger time. Setup must run first: it derives the word pattern,
 * the sample masks and the fresh records that both split paths rely on. SplitMemory walks a ring
 * in memory once, counting time and samples as it goes. SplitFiles lets one DeviceStreamSplitter
 * per instrument sort the stream into files, aligns these on their trigger offsets, merges the
 * logic and copies the analog lanes. TakeRecords then moves the records out.
 */
#include "apps/mixscope/logicanalyser/capture/convert/SeriesCaptureSplitter.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/convert/ConvertCommon.h"
#include "apps/mixscope/logicanalyser/capture/convert/DeviceStreamSplitter.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaConversionSource.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr int64_t kLaMergeBlock = 20480;   // bytes of one instrument's LA file per read
constexpr int64_t kAnalogCopyBlock = 10240; // bytes of a lane file per read
constexpr int64_t kStartSkipPs = 500000;   // leading samples dropped from every instrument
constexpr int64_t kHopPs = 206000;         // cascade delay per instrument

// Lists the set bits in ascending order: a mask of 0b1010 gives {1, 3}.
std::vector<int32_t> SetBits(uint32_t mask, int bits)
{
    std::vector<int32_t> out;
    for (int i = 0; i < bits; ++i)
        if (mask >> i & 1)
            out.push_back(i);
    return out;
}

} // namespace

SeriesCaptureSplitter::~SeriesCaptureSplitter() = default;

// Ownership moves with the pointer. The member is cleared so that a later Setup cannot delete
// records the caller now holds. The slot count stays as it was, so no split may run again until
// Setup has allocated new records.
AnalogChannelData *SeriesCaptureSplitter::TakeRecords()
{
    AnalogChannelData *records = m_pRecords;
    m_pRecords = nullptr;
    return records;
}

// The quotient is cut to a whole number and kept at 1 or more: a rate of 1000000000 gives 4
// samples per word, 500000000 gives 2 and 100000000 still gives 1. Rates below the word rate show
// up as fewer words in WordPattern instead.
int SeriesCaptureSplitter::SamplesPerWord(int64_t rate)
{
    return std::max(1, static_cast<int>(static_cast<double>(rate) / static_cast<double>(kWordRate)));
}

uint16_t SeriesCaptureSplitter::LaSampleMask(int perWord)
{
    // One sample per word would shift by 32: computed in 64 bits, its low 16 bits kept.
    const int bits = 32 / std::max(1, perWord);
    // Four samples per word leave 8 bits each, so the mask is 0xFF; two leave 16 bits and 0xFFFF.
    return static_cast<uint16_t>(((uint64_t(1) << bits) - 1) & 0xFFFF);
}

// Merges the two word clocks by time over one period. With LA at 250 MHz and DSO at 125 MHz a
// period has 2 LA words and 1 DSO word, 4 and 8 ns apart. The LA word at 4 ns comes first, the tie
// at 8 ns goes to the DSO word, and the result is {0, 1, 0}.
std::vector<int32_t> SeriesCaptureSplitter::WordPattern(uint16_t laMask, uint32_t analogMask, int64_t laRate,
                                                        int64_t dsoRate)
{
    if (laMask == 0)
        return {1};
    if (analogMask == 0)
        return {0};
    // Above kWordRate a word carries more samples instead of coming more often, so both rates are
    // capped there. The lower bound of 1 keeps the divisions below from dividing by zero.
    int64_t a = std::clamp<int64_t>(laRate, 1, kWordRate), b = std::clamp<int64_t>(dsoRate, 1, kWordRate);
    int64_t g = 1;
    // Only the factors 2 and 5 are taken out. Rates that share another factor, such as 3, keep the
    // right ratio but get a longer pattern.
    while (a % 2 == 0 && b % 2 == 0) {
        a /= 2;
        b /= 2;
        g *= 2;
    }
    while (a % 5 == 0 && b % 5 == 0) {
        a /= 5;
        b /= 5;
        g *= 5;
    }
    const int64_t la = std::clamp<int64_t>(laRate, 1, kWordRate), dso = std::clamp<int64_t>(dsoRate, 1, kWordRate);
    const int64_t nLa = la / g, nDso = dso / g;
    const int64_t pLa = 1000000000 / la, pDso = 1000000000 / dso;
    std::vector<int32_t> pattern;
    int64_t l = 1, k = 1;
    while (l <= nLa && k <= nDso) {
        // Word l of the LA clock is due at l x pLa, word k of the DSO clock at k x pDso. A tie
        // goes to the DSO word, so equal rates give {1, 0}.
        if (l * pLa >= k * pDso) {
            pattern.push_back(1);
            ++k;
        } else {
            pattern.push_back(0);
            ++l;
        }
    }
    // One clock has used up its words; the rest of the other completes the period.
    for (; l <= nLa; ++l)
        pattern.push_back(0);
    for (; k <= nDso; ++k)
        pattern.push_back(1);
    return pattern;
}

// Prepares the state both split methods share. The calibration table is kept as a pointer and read
// when a split runs, so it must live until then and hold an entry for each slot in use.
void SeriesCaptureSplitter::Setup(uint16_t laMask, uint32_t analogMask, int64_t laRate, int64_t dsoRate,
                                  const SeriesSlotCal *calibration, int instruments)
{
    m_i64LaRate = std::max<int64_t>(1, laRate);
    m_i64DsoRate = std::max<int64_t>(1, dsoRate);
    m_u16LaChannelMask = laMask;
    m_u32AnalogMask = analogMask;
    m_pCalibration = calibration;
    m_iLaPerWord = SamplesPerWord(m_i64LaRate);
    m_iDsoPerWord = SamplesPerWord(m_i64DsoRate);
    m_u16LaSampleMask = LaSampleMask(m_iLaPerWord);
    m_AnalogList = SetBits(analogMask, 32);
    m_Pattern = WordPattern(laMask, analogMask, m_i64LaRate, m_i64DsoRate);
    // Records not taken since the last Setup are deleted here, so pointers obtained from Records()
    // do not survive this call. Eight instruments give 32 slots, the width of the analog mask.
    delete[] m_pRecords;
    m_iAnalogCount = 4 * std::clamp(instruments, 1, 8);
    m_pRecords = new AnalogChannelData[static_cast<size_t>(m_iAnalogCount)];
    m_fTrigFound = false;
    m_u64TrigTime = 0;
}

// Flipping mirrors the scale for codes that run the other way. With zero 100 and gain 0.02, code
// 110 means 0.2 V; flipped, code 145 against zero 155 and scale -0.02 means 0.2 V as well.
// SplitFiles uses the flipped form, SplitMemory the plain one.
void SeriesCaptureSplitter::FillCalibration(AnalogChannelData &r, int slot, bool flipped) const
{
    const SeriesSlotCal c = m_pCalibration ? m_pCalibration[slot] : SeriesSlotCal{};
    r.zeroLevel = flipped ? 255.0 - c.zero : c.zero;
    r.offset = c.offset;
    r.scale = flipped ? -c.gain : c.gain;
    r.reserved = 0.0;
    const double p = std::trunc(c.probe);
    // Converting a double outside the int32 range is undefined, so the range is tested first. NaN
    // fails the comparisons and also becomes INT32_MIN.
    r.probeFactor = (p >= static_cast<double>(INT32_MIN) && p <= static_cast<double>(INT32_MAX)) ? static_cast<int32_t>(p) : INT32_MIN;
    // The byte is sign-extended: 0xFF is stored as -1, not 255.
    r.channelByte = static_cast<int16_t>(static_cast<int8_t>(c.flags));
    r.inputFlags = 0;
    r.sourceValue = 0;
}

// Decodes in a single pass: phase picks the type of the next word, laTime advances with each logic
// sample and H counts the samples each enabled lane has received. Phase starts at 0, so the first
// word read must be the first of a pattern period.
void SeriesCaptureSplitter::SplitMemory(const uint8_t *raw, uint64_t size, CaptureLists &lists, uint64_t ringStart,
                                        uint64_t ringEnd, uint64_t triggerOffset, uint64_t ringSize)
{
    const size_t t = m_Pattern.size();
    const int64_t i = std::count(m_Pattern.begin(), m_Pattern.end(), 1);
    const bool hasLa = static_cast<int64_t>(t) > i, hasDso = i > 0;
    const int lanes = static_cast<int>(m_AnalogList.size());
    // The 4 bytes of a DSO word are shared among the enabled lanes: one lane gets 4 samples, two
    // get 2 each, four get 1 each. Three lanes also get 1 each, and the last byte is left over.
    const int perDso = lanes ? 4 / lanes : 0;
    // One period is added to the whole ones so that a started period still fits. With pattern {0,
    // 1, 0}, 1200 bytes and one lane this is 1 x (1200 / 12 + 1) x 4 = 404 samples.
    const uint64_t room = static_cast<uint64_t>(i) * (size / (4 * t) + 1) * static_cast<uint64_t>(perDso);
    for (int slot : m_AnalogList) {
        if (slot >= m_iAnalogCount)
            continue;
        m_pRecords[slot].samples.assign(static_cast<size_t>(room), 0);
        FillCalibration(m_pRecords[slot], slot, false);
    }
    lists.Clear();
    lists.SetChannelBits(16);
    lists.m_i64LastTimeStamp = -1;
    m_fTrigFound = false;
    m_u64TrigTime = 0;
    if (!raw)
        size = 0;

    std::array<bool, 4> clipped{};
    std::array<bool, 4> enabled{};
    for (int k = 0; k < 4; ++k)
        enabled[static_cast<size_t>(k)] = (m_u32AnalogMask >> k & 1) != 0 && k < m_iAnalogCount;
    const double period = 1e12 / static_cast<double>(m_i64LaRate);
    const int shift = 32 / m_iLaPerWord;
    double laTime = 0.0;
    bool any = false;
    uint8_t last[2] = {0, 0};
    uint64_t H = 0;
    size_t phase = 0;
    for (const auto &[begin, end] : RingSegments(ringStart, ringEnd, ringSize, size)) {
        for (uint64_t pos = begin; pos + 4 <= end; pos += 4) {
            uint32_t word = qFromLittleEndian<quint32>(raw + pos);
            if (m_Pattern[phase] == 0) {
                for (int s = 0; s < m_iLaPerWord; ++s) {
                    const uint16_t v = static_cast<uint16_t>(word & m_u16LaSampleMask);
                    // Shifting a 32-bit value by 32 is undefined, and one sample per word would do
                    // just that.
                    word = shift >= 32 ? 0 : word >> shift;
                    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
                    // Only a value that differs from the last stored one is added. As last moves
                    // on only when AppendAfterLast accepts the sample, a refused change is tried
                    // again at the next sample if it still differs.
                    if ((!any || std::memcmp(b, last, 2) != 0)
                        && AppendAfterLast(lists, static_cast<uint64_t>(laTime), b)) {
                        std::memcpy(last, b, 2);
                        any = true;
                    }
                    laTime += period;
                }
            } else if (H < room) {
                // H and room are both multiples of perDso, so H below room leaves space for all
                // samples of this word. The bytes go round the enabled lanes: with lanes 0 and 2,
                // bytes 0 and 2 go to lane 0, bytes 1 and 3 to lane 2.
                int byte = 0;
                for (int s = 0; s < perDso; ++s)
                    for (int k = 0; k < 4 && byte < 4; ++k) {
                        if (!enabled[static_cast<size_t>(k)])
                            continue;
                        const uint8_t code = static_cast<uint8_t>(word >> (8 * byte++));
                        m_pRecords[k].samples[static_cast<size_t>(H + static_cast<uint64_t>(s))] = code;
                        // 0 and 255 are the ends of the 8-bit range, so a reading there marks the
                        // lane as clipped.
                        if (code == 0 || code == 255)
                            clipped[static_cast<size_t>(k)] = true;
                    }
                H += static_cast<uint64_t>(perDso);
            }
            phase = (phase + 1) % t;
            // The first word whose end reaches the trigger offset sets the time, which has already
            // been advanced past that word. The test on begin matters in a wrapped ring: a segment
            // starting at 5000 would otherwise match a trigger at 100 with its very first word.
            if (!m_fTrigFound && begin <= triggerOffset && pos + 4 >= triggerOffset) {
                m_fTrigFound = true;
                m_u64TrigTime = hasLa ? static_cast<uint64_t>(laTime) : SamplesToPs(H, m_i64DsoRate);
            }
        }
    }
    // One count H serves all slots, because a DSO word gives each enabled lane the same number of
    // samples. The array clipped covers only the first 4 slots, hence the test on r.
    for (int r = 0; r < m_iAnalogCount; ++r)
        FinishRecord(m_pRecords[r], static_cast<int64_t>(H), m_fTrigFound, m_u64TrigTime, m_i64DsoRate,
                     r < 4 && clipped[static_cast<size_t>(r)]);
    AppendEndSample(lists, hasLa, hasDso, last, SamplesToPs(H, m_i64DsoRate), static_cast<uint64_t>(laTime));
}

namespace {

// One instrument's LA file read in blocks from a start sample.
class LaSamples
{
public:
    // A sample takes 2 bytes in the file, hence the doubled seek position. The file is only
    // referenced and must outlive the reader. After a failed seek, next returns false from the
    // first call.
    LaSamples(QFile &file, int64_t start) : file_(file), block_(static_cast<size_t>(kLaMergeBlock))
    {
        ok_ = file_.seek(2 * std::max<int64_t>(0, start));
    }
    bool next(uint16_t &v)
    {
        if (pos_ + 2 > fill_) {
            // The fill is rounded down to an even number, so a lone byte at the end is not taken
            // for a sample. A read error counts as an empty block.
            fill_ = ok_ ? std::max<qint64>(0, file_.read(block_.data(), static_cast<qint64>(block_.size()))) / 2 * 2 : 0;
            pos_ = 0;
            if (fill_ < 2)
                return false;
        }
        v = qFromLittleEndian<quint16>(block_.data() + pos_);
        pos_ += 2;
        return true;
    }

private:
    QFile &file_;
    std::vector<char> block_;
    int64_t fill_ = 0;
    int64_t pos_ = 0;
    bool ok_ = false;
};

} // namespace

// The stages build on each other: every instrument must be read before the smallest trigger offset
// is known, that offset fixes the start positions, and only then can logic and analog data be
// lined up.
void SeriesCaptureSplitter::SplitFiles(int instruments, LaConversionSource &source, CaptureLists &lists, char *work,
                                       uint64_t workSize)
{
    const int n = std::clamp(instruments, 1, m_iAnalogCount / 4);
    const int64_t t = static_cast<int64_t>(m_Pattern.size());
    const int64_t i = std::count(m_Pattern.begin(), m_Pattern.end(), 1);
    const int64_t j = t - i;
    const int64_t P = 4 * t;
    // workSize has two uses: here it bounds the samples kept per lane, while the reads below use
    // at most 32768 bytes of the buffer.
    const uint64_t room = static_cast<uint64_t>(i) * (workSize / static_cast<uint64_t>(P) + 1) * static_cast<uint64_t>(m_iDsoPerWord);
    for (int slot : m_AnalogList) {
        if (slot >= m_iAnalogCount)
            continue;
        m_pRecords[slot].samples.assign(static_cast<size_t>(room), 0);
        FillCalibration(m_pRecords[slot], slot, true);
    }
    const int width = CombinedSampleBits(n);
    const size_t bytes = static_cast<size_t>(width / 8);
    lists.Clear();
    lists.SetChannelBits(static_cast<uint16_t>(width));
    lists.m_i64LastTimeStamp = -1;
    m_fTrigFound = false;
    m_u64TrigTime = 0;

    std::vector<std::unique_ptr<DeviceStreamSplitter>> devices;
    bool allValid = true;
    int64_t smallest = INT64_MAX;
    for (int d = 0; d < n; ++d) {
        devices.push_back(std::make_unique<DeviceStreamSplitter>());
        DeviceStreamSplitter &dev = *devices.back();
        dev.Open(m_Pattern, m_iLaPerWord, m_iDsoPerWord, m_u16LaSampleMask, m_u32AnalogMask);
        // The work buffer is shared, so one instrument is split completely before the next one
        // starts.
        dev.Split(source, d, work, std::min<uint64_t>(workSize, 32768));
        smallest = std::min(smallest, dev.TriggerOffset());
        allValid = allValid && dev.TriggerValid();
    }
    source.ReportReadDone();

    // Start of each instrument, in samples, on the smallest trigger offset; from the fourth
    // instrument the cascade term can outweigh the lead, and nothing is read before a file's start.
    auto start = [&](int d, int64_t perPeriod, int64_t rate) {
        const int64_t T = std::max<int64_t>(1, PeriodPs(rate));
        const int64_t offset = devices[static_cast<size_t>(d)]->TriggerOffset() - smallest;
        // A period of P bytes holds perPeriod samples, which turns the byte offset into samples.
        // With T = 1000 and the trigger offset equal to the smallest, instrument 1 starts at 0 -
        // 206 + 500 = 294, while instrument 3 comes to -118 and is raised to 0.
        const int64_t s = perPeriod * offset / P - (d > 0 ? kHopPs * d / T : 0) + kStartSkipPs / T;
        return std::max<int64_t>(0, s);
    };

    uint8_t lastMerged[16] = {};
    uint64_t laEnd = 0;
    if (j > 0) {
        const uint64_t T = static_cast<uint64_t>(std::max<int64_t>(1, PeriodPs(m_i64LaRate)));
        std::vector<std::unique_ptr<LaSamples>> in;
        for (int d = 0; d < n; ++d)
            in.push_back(std::make_unique<LaSamples>(devices[static_cast<size_t>(d)]->LaFile(), start(d, j * m_iLaPerWord, m_i64LaRate)));
        std::vector<uint8_t> sample(bytes, 0), previous(bytes, 0);
        bool any = false;
        uint64_t time = 0;
        // The merge lasts as long as the shortest instrument. The row in which one runs dry holds
        // 0 for it and is the last; the increment still follows, so laEnd lies one period after
        // that row.
        for (bool going = true; going; time += T) {
            std::fill(sample.begin(), sample.end(), 0);
            for (int d = 0; d < n; ++d) {
                uint16_t v = 0;
                if (!in[static_cast<size_t>(d)]->next(v)) {
                    going = false;
                    v = 0;
                }
                // Instrument d fills bytes 2d and 2d + 1 of the combined sample, low byte first.
                sample[static_cast<size_t>(2 * d)] = static_cast<uint8_t>(v);
                sample[static_cast<size_t>(2 * d + 1)] = static_cast<uint8_t>(v >> 8);
            }
            if ((!any || sample != previous) && AppendAfterLast(lists, time, sample.data())) {
                previous = sample;
                any = true;
            }
        }
        std::copy(previous.begin(), previous.end(), lastMerged);
        laEnd = time;
    }

    // Shortest length among the lanes that delivered anything. Empty lanes are left out, since one
    // of them would otherwise cut all the others to nothing.
    int64_t common = INT64_MAX;
    std::vector<char> copy(static_cast<size_t>(kAnalogCopyBlock));
    for (int c : m_AnalogList) {
        const int d = c / 4;
        if (d >= n || c >= m_iAnalogCount)
            continue;
        DeviceStreamSplitter &dev = *devices[static_cast<size_t>(d)];
        QFile &lane = dev.LaneFile(c % 4);
        AnalogChannelData &rec = m_pRecords[c];
        int64_t copied = 0;
        if (lane.seek(2 * start(d, i * m_iDsoPerWord, m_i64DsoRate))) {
            while (static_cast<uint64_t>(copied) < room) {
                // The second bound keeps the copy inside rec.samples, which has room entries; each
                // takes 2 bytes in the file.
                const qint64 want = std::min<qint64>(kAnalogCopyBlock, 2 * static_cast<qint64>(room - static_cast<uint64_t>(copied)));
                const qint64 got = lane.read(copy.data(), want) / 2;
                if (got <= 0)
                    break;
                for (qint64 k = 0; k < got; ++k)
                    rec.samples[static_cast<size_t>(copied + k)] = qFromLittleEndian<qint16>(copy.data() + 2 * k);
                copied += got;
            }
        }
        rec.sampleCount = copied;
        rec.flags = dev.Clipped(c % 4) ? AnalogChannelData::kFlagClipped : 0;
        if (copied > 0)
            common = std::min(common, copied);
    }
    if (common == INT64_MAX)
        common = 0;

    if (allValid) {
        const DeviceStreamSplitter &first = *devices[0];
        int64_t C = 0, D = 0;
        // C is the distance from instrument 0's start position to its trigger, counted in LA
        // samples when LA words are present but fewer than DSO words, and at the DSO rate
        // otherwise. D is the rate that goes with it.
        if (0 < j && j < i) {
            C = j * first.TriggerOffset() * m_iLaPerWord / P - start(0, j * m_iLaPerWord, m_i64LaRate);
            D = m_i64LaRate;
        } else {
            C = i * m_iDsoPerWord * first.TriggerOffset() / P - start(0, i * m_iDsoPerWord, m_i64DsoRate);
            D = m_i64DsoRate;
        }
        // The product needs 128 bits: multiplied by 10^12, a 64-bit value would overflow from
        // about 9.2 million samples on. A negative time is set to 0.
        const __int128 ps = static_cast<__int128>(C + 12) * 1000000000000LL / D - 105000;
        m_u64TrigTime = ps > 0 ? static_cast<uint64_t>(ps) : 0;
        m_fTrigFound = true;
    }
    for (int r = 0; r < m_iAnalogCount; ++r) {
        AnalogChannelData &rec = m_pRecords[r];
        // Records are cut to the common length so that the channels end together.
        const int64_t count = rec.samples.empty() ? 0 : std::min(rec.sampleCount, common);
        FinishRecord(rec, count, m_fTrigFound, m_u64TrigTime, m_i64DsoRate, (rec.flags & AnalogChannelData::kFlagClipped) != 0);
    }
    AppendEndSample(lists, j > 0, i > 0, lastMerged, SamplesToPs(static_cast<uint64_t>(common), m_i64DsoRate),
                    laEnd);
}
