// Up to twelve oscilloscope text or CSV files, one channel each, into one digital capture: each
// channel's values go to a temporary file of doubles (giving their range), are compared with a
// threshold with 1 % hysteresis (a differential pair with the middle of its difference) into
// one bit of a common array of 64-bit words, and the array is run-length encoded into the lists.
#include "apps/mixscope/files/import/ImportEngine.h"
#include "apps/mixscope/files/import/ImportText.h"

#include "core/settings/Folders.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

using namespace jx::import;

namespace {

constexpr int64_t kBlockValues = 1000000;
// Microvolts, in ascending order, because the search in convertDsoChannels takes the first scale
// that fits.
constexpr int64_t kScales[] = {2000, 5000, 10000, 20000, 50000, 100000, 200000,
                               500000, 1000000, 2000000, 5000000, 10000000};

// Owns one channel's temporary value file and removes it on destruction, so each early return of
// the conversion cleans up. A copy would delete the file while the other object still needs it,
// hence the unique_ptr per slot.
struct AnalogChannelWork
{
    double highLevel = 0;
    double lowLevel = 0;
    // The range starts inverted so that the first value replaces both ends.
    double maxValue = -1e12;
    double minValue = 1e12;
    QString valueFile;
    int64_t values = 0;     // doubles in the value file
    int64_t padWords = 0;   // leading words in which the channel's bit stays clear
    int64_t repeat = 0;     // words per value
    double microvoltsPerUnit = 1000000;

    ~AnalogChannelWork()
    {
        if (!valueFile.isEmpty())
            QFile::remove(valueFile);
    }
};

QString withoutBlanks(QString name)
{
    return name.remove(QLatin1Char(' '));
}

// Reads the value file block by block and hands each value to take, which returns false to stop.
template <typename Take>
bool readValues(const QString &path, Take take)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::vector<double> block;
    for (;;) {
        block.resize(size_t(kBlockValues));
        const qint64 got = file.read(reinterpret_cast<char *>(block.data()), qint64(block.size() * sizeof(double)));
        if (got <= 0)
            return true;
        const size_t n = size_t(got) / sizeof(double);
        for (size_t k = 0; k < n; ++k) {
            // Stopping early still counts as success; false is returned when the file cannot be
            // opened.
            if (!take(block[k]))
                return true;
        }
    }
}

// Copies the slot's column of values into a new value file and finds their range.
bool writeValueFile(const ImportChannelSetting &slot, int64_t interval, int64_t commonOffset, AnalogChannelWork &work)
{
    work.valueFile = TempFileName();
    if (work.valueFile.isEmpty())
        return false;
    QFile out(work.valueFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QFile in(slot.sourceFile);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A file sampled every 2000 ps on a common interval of 1000 ps fills two words per value.
    work.repeat = slot.sampleIntervalPs / interval;
    const int64_t ownOffset = std::max<int64_t>(0, int64_t(slot.triggerPosition - slot.startRow) * work.repeat);
    // Rows count from 1, so start row 5 skips four lines.
    for (int i = 1; i < slot.startRow; ++i) {
        if (readLine(in, kDataLine).isNull())
            break;
    }
    std::vector<double> block;
    block.reserve(size_t(kBlockValues));
    auto flush = [&] {
        const qint64 bytes = qint64(block.size() * sizeof(double));
        const bool ok = out.write(reinterpret_cast<const char *>(block.data()), bytes) == bytes;
        block.clear();
        return ok;
    };
    for (;;) {
        QByteArray line = readLine(in, kDataLine);
        if (line.isNull())
            break;
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const QList<QByteArray> fields = line.split(slot.separatorChar);
        // A row with too few fields adds no value and does not count as a sample.
        if (slot.dataColumn < 1 || slot.dataColumn > fields.size())
            continue;
        const double v = leadingNumber(fields[slot.dataColumn - 1]);
        work.maxValue = std::max(work.maxValue, v);
        work.minValue = std::min(work.minValue, v);
        block.push_back(v);
        ++work.values;
        if (int64_t(block.size()) == kBlockValues && !flush())
            return false;
    }
    // Writes the last, partly filled block and empties the file's own buffer, so that a write
    // error shows before the values are read back.
    if (!flush() || !out.flush())
        return false;
    out.close();
    work.microvoltsPerUnit = slot.voltUnit == 1 ? 1000 : slot.voltUnit == 2 ? 1 : 1000000;
    // The typed threshold is in microvolts and is brought to the file's unit: 1600000 becomes 1600
    // for a file in mV.
    const double threshold = slot.inputType == 0 ? slot.thresholdUv / work.microvoltsPerUnit
                                                  : (work.maxValue + work.minValue) / 2;
    // For values from 0 to 3.3 V and a threshold of 1.6 V this is 0.033, so the level rises above
    // 1.633 V and falls below 1.567 V. In between it keeps its last state, which stops noise from
    // toggling it.
    const double hysteresis = (work.maxValue - work.minValue) * 0.01;
    work.highLevel = threshold + hysteresis;
    work.lowLevel = threshold - hysteresis;
    // Lines up the triggers of all channels. With trigger row 101, start row 1 and two words per
    // value the own offset is 200; if the common offset is 300, the channel starts 100 words late.
    work.padWords = commonOffset - ownOffset;
    return true;
}

} // namespace

// Works in passes: the largest trigger offset must be known before a channel's padding can be set,
// and both files of a differential pair must be read before their difference has a range.
bool ImportEngine::convertDsoChannels(const QString &output, const ImportChannelSetting *sources, int count)
{
    startConversion();
    count = std::clamp(count, 0, 12);
    if (count == 0)
        return false;
    // The first source sets the word interval for all channels.
    const int64_t a = sources[0].sampleIntervalPs;
    if (a <= 0)
        return false;
    sampleRate = 1e12 / double(a);

    std::vector<int> used;
    int64_t offset = -1;
    for (int s = 0; s < count; ++s) {
        if (sources[s].sourceFile.isEmpty())
            continue;
        used.push_back(s);
        offset = std::max(offset, std::max<int64_t>(0, int64_t(sources[s].triggerPosition - sources[s].startRow)
                                                           * sources[s].sampleIntervalPs / a));
    }
    commonTriggerOffset = int32_t(std::clamp<int64_t>(offset, -1, INT32_MAX));

    // Indexed by slot like sources; unused slots stay null, so the loops below go through used.
    std::vector<std::unique_ptr<AnalogChannelWork>> work(static_cast<size_t>(count));
    for (int s : used) {
        work[size_t(s)] = std::make_unique<AnalogChannelWork>();
        if (!writeValueFile(sources[s], a, commonTriggerOffset, *work[size_t(s)])) {
            lastError = QStringLiteral("%1 could not be read").arg(sources[s].sourceFile);
            return false;
        }
        // The Data- half gets no digital label, as both halves of a pair receive the same level.
        if (sources[s].inputType != 2)
            addChannelLabel(withoutBlanks(sources[s].channelName), 1, sources[s].slotIndex);
    }
    int analog = 0;
    for (int s : used) {
        if (!sources[s].convertEnabled)
            continue;
        const AnalogChannelWork &w = *work[size_t(s)];
        const double peak = std::max(std::fabs(w.maxValue), std::fabs(w.minValue));
        int64_t scale = 10000000;
        for (int64_t candidate : kScales) {
            // Takes the first scale whose fourfold value exceeds the peak: for 3.3 V, 500000
            // reaches only 2 V and 1000000 reaches 4 V, so 1000000 is chosen. Larger peaks than
            // the table covers keep the last scale.
            if (4 * double(candidate) / w.microvoltsPerUnit > peak) {
                scale = candidate;
                break;
            }
        }
        addAnalogLabel(withoutBlanks(sources[s].channelName) + QStringLiteral("DSO"), 1, kExtScopeChannelBase + analog++, scale);
    }

    const int64_t limit = m_sampleWordLimit;
    // The array must start zeroed, since fill only sets bits and skips padding and low levels.
    std::unique_ptr<uint64_t[]> words(new (std::nothrow) uint64_t[size_t(limit)]());
    if (!words) {
        lastError = QStringLiteral("out of memory");
        return false;
    }

    // Writes `repeat` words from i on with the bits set when level is 1; false once the array
    // has no room left for another run.
    int64_t n = 0;
    bool cut = false;
    auto fill = [&](int64_t &i, int64_t repeat, uint64_t bits, bool level) {
        // With a limit of 100 and 10 words per value, a run may start at 89 but not at 90.
        if (i >= limit - repeat) {
            cut = true;
            return false;
        }
        if (level) {
            // The channels share each word, so the bits are added to what other channels have
            // written.
            for (int64_t k = 0; k < repeat; ++k)
                words[size_t(i + k)] |= bits;
        }
        i += repeat;
        return true;
    };
    int pending = -1;
    for (int s : used) {
        AnalogChannelWork &w = *work[size_t(s)];
        if (w.values == 0) {
            lastError = QStringLiteral("%1 holds no value").arg(sources[s].sourceFile);
            return false;
        }
        if (sources[s].inputType == 0) {
            const uint64_t bit = uint64_t(1) << (sources[s].slotIndex & 63);
            int64_t i = std::clamp<int64_t>(w.padWords, 0, std::max<int64_t>(0, limit - w.repeat));
            bool first = true;
            bool level = false;
            const bool ok = readValues(w.valueFile, [&](double v) {
                // The first value only picks the starting level, from the middle between the two
                // thresholds, and writes no words; the runs begin with the second value.
                if (first) {
                    first = false;
                    level = v > (w.highLevel + w.lowLevel) / 2;
                    return true;
                }
                if (v > w.highLevel)
                    level = true;
                else if (v < w.lowLevel)
                    level = false;
                // A full array stops the reading without making it a failure; cut records that the
                // capture was shortened.
                return fill(i, w.repeat, bit, level);
            });
            if (!ok)
                return false;
            // The longest channel sets the length; shorter ones read as 0 after their end.
            n = std::max(n, i);
            continue;
        }
        // The first half of a pair waits here until the next differential slot in order completes
        // it.
        if (pending < 0) {
            pending = s;
            continue;
        }
        const int plus = sources[s].inputType == 1 ? s : pending;
        const int minus = plus == s ? pending : s;
        pending = -1;
        AnalogChannelWork &p = *work[size_t(plus)];
        AnalogChannelWork &m = *work[size_t(minus)];
        // The difference is taken value by value through one index, so unequal lengths would read
        // past the end of minusValues.
        if (p.values != m.values) {
            lastError = QStringLiteral("the differential files differ in length");
            return false;
        }
        std::vector<double> minusValues;
        minusValues.reserve(size_t(m.values));
        if (!readValues(m.valueFile, [&](double v) { minusValues.push_back(v); return true; }))
            return false;
        double largest = -1e12;
        double smallest = 1e12;
        size_t k = 0;
        if (!readValues(p.valueFile, [&](double v) {
                const double d = v - minusValues[k++];
                largest = std::max(largest, d);
                smallest = std::min(smallest, d);
                return true;
            }))
            return false;
        // The thresholds come from the difference itself, so the file has to be read twice. Lines
        // swinging oppositely between 0 and 3.3 V differ by -3.3 to 3.3, giving a middle of 0 and
        // a hysteresis of 0.066.
        const double middle = (smallest + largest) / 2;
        const double hysteresis = (largest - smallest) * 0.01;
        const uint64_t bits = (uint64_t(1) << (sources[plus].slotIndex & 63)) | (uint64_t(1) << (sources[minus].slotIndex & 63));
        int64_t i = std::clamp<int64_t>(p.padWords, 0, std::max<int64_t>(0, limit - p.repeat));
        bool first = true;
        bool level = false;
        // The second reading must pair its values from the start again.
        k = 0;
        if (!readValues(p.valueFile, [&](double v) {
                const double d = v - minusValues[k++];
                if (first) {
                    first = false;
                    level = d > middle;
                }
                if (d > middle + hysteresis)
                    level = true;
                else if (d < middle - hysteresis)
                    level = false;
                return fill(i, p.repeat, bits, level);
            }))
            return false;
        n = std::max(n, i);
    }
    if (n < 1) {
        lastError = QStringLiteral("no sample");
        return false;
    }
    // Stays -1 when everything fitted into the array.
    keptSamples = cut ? n : -1;

    lists.Clear();
    auto append = [&](uint64_t t, uint64_t word) {
        uint8_t bytes[8];
        std::memcpy(bytes, &word, 8);
        lists.AppendEntry(t, bytes);
    };
    append(0, words[0]);
    uint64_t lastWord = words[0];
    uint64_t t = 0;
    // Adds an entry only where the word changes. Words 0, 0, 1, 1 at 1000 ps give entries at 0 and
    // 2000, then the end mark at 3000.
    for (int64_t j = 1; j < n; ++j) {
        t += uint64_t(a);
        if (words[size_t(j)] != lastWord) {
            append(t, words[size_t(j)]);
            lastWord = words[size_t(j)];
        }
    }
    // When the last word was itself a change, its entry already stands at this time and no second
    // one is added.
    if (int64_t(t) > lists.m_i64LastTimeStamp)
        append(t, lastWord);
    // Frees the large array before the remaining work of the conversion.
    words.reset();

    channelCount = 128;
    // The padding has placed each channel's trigger at this word.
    captureTrigger = commonTriggerOffset;
    rowCount = n;
    m_unitPs = 0;
    return finishConversion(output);
}
