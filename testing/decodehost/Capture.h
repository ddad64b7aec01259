#pragma once
// A run-length capture as a logic analyser stores it: a list of changes, each the sample index
// where a new 16-byte sample word begins, the last one marking the capture end. Served to
// plug-ins through the sample-access callback of the decode host. Stored as compactly as the
// analyser's own lists: 8 bytes of index and as many bytes of each word as its channels need.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

struct LevelChange {
    int64_t index;   // sample where the channel takes the level
    int32_t channel; // capture channel 0..127
    bool level;
};

class Capture
{
public:
    // Level changes (any order) over an all-low start, up to the last sample `end`. Changes
    // already in order are read where they lie: a long capture's list is not copied and sorted.
    static Capture FromLevels(const std::vector<LevelChange> &changes, int64_t end,
                              const uint8_t *initialWord = nullptr);
    // One unit of `unitSize` bytes per sample (little-endian channels), as raw binary exports hold.
    static Capture FromRaw(const QByteArray &bytes, int unitSize);
    // The reverse of FromRaw: every sample 0..End() as its first `unitSize` bytes (1-16), the form
    // sigrok-cli's binary input reads. Empty for an empty capture or a unit size outside 1-16.
    QByteArray ToRaw(int unitSize) const;
    // A VCD file of one-bit wires; wires become channels in declaration order. Times are taken
    // in the file's time-scale units as sample indices; `rate` receives the matching sample rate.
    static Capture FromVcd(const QString &path, uint64_t *rate, QString *error = nullptr);

    // Room for this many changes of words this wide, so that a long capture is not copied at
    // every growth of its lists while it is built.
    void Reserve(size_t changes, int wordBytes = 1);
    // Appends a change; equal words in a row are merged.
    void Append(int64_t index, const uint8_t *word);
    // Appends the change to the word of channels 0-63 `low` (channel k bit k), the rest low.
    void AppendLow(int64_t index, uint64_t low)
    {
        uint8_t word[16] = {};
        for (int b = 0; b < 8; ++b)
            word[b] = uint8_t(low >> (8 * b));
        Append(index, word);
    }
    // Steps in order, step k the word of channels 0-63 `words[k]` from sample `starts[k]` on,
    // up to the last sample `end`: appended as they come, with no list of single-line changes
    // between (a long benchmark capture's list would take gigabytes).
    template <typename Word>
    static Capture FromSteps(const std::vector<Word> &words, const std::vector<int64_t> &starts, int64_t end)
    {
        Capture capture;
        capture.Reserve(words.size() + 2);
        capture.AppendLow(0, 0);
        for (size_t k = 0; k < words.size() && k < starts.size(); ++k)
            capture.AppendLow(starts[k], uint64_t(words[k]));
        capture.Finish(end);
        return capture;
    }
    // Closes the capture at its last sample.
    void Finish(int64_t end);

    // fn(std::integral_constant<int, W>) for a word width W of 1, 2, 4, 8 or 16 (16 for any other).
    template <class Fn>
    static auto WithWidth(int width, Fn fn)
    {
        switch (width) {
        case 1: return fn(std::integral_constant<int, 1>());
        case 2: return fn(std::integral_constant<int, 2>());
        case 4: return fn(std::integral_constant<int, 4>());
        case 8: return fn(std::integral_constant<int, 8>());
        default: return fn(std::integral_constant<int, 16>());
        }
    }

    int64_t End() const { return m_end; }
    uint64_t ChangeCount() const { return m_index.size(); }
    bool Empty() const { return m_index.empty(); }
    // The sample-access contract: word at `index`, returns the next change or -1. Inline for the
    // start of the run after the last one asked for, which is what a walk asks.
    int64_t Sample(int64_t index, uint8_t *word) const
    {
        const int64_t next = SampleNext(index, word);
        return next != kNotNext ? next : sampleAnywhere(index, word);
    }
    // Sample for the start of the run after the last one asked for; kNotNext (nothing written)
    // for any other index.
    static constexpr int64_t kNotNext = INT64_MIN;
    int64_t SampleNext(int64_t index, uint8_t *word) const
    {
        return WithWidth(m_width, [&](auto width) { return SampleNextAs<decltype(width)::value>(index, word); });
    }
    // SampleNext for a capture of kWidth bytes a word (WordBytes()), for a host that chooses its
    // fetch once per decode: no test of the width on the walk's path, and one bound test (the
    // capture's last run is left to Sample).
    template <int kWidth>
    int64_t SampleNextAs(int64_t index, uint8_t *word) const
    {
        int64_t next;
        return NextRunAs<kWidth>(index, word, &next) ? next : kNotNext;
    }
    // SampleNextAs answering whether it served the fetch, so that a caller tests no sentinel.
    template <int kWidth>
    bool NextRunAs(int64_t index, uint8_t *word, int64_t *next) const
    {
        const size_t k = m_hint + 1;
        const int64_t *at = m_index.data();
        if (__builtin_expect(k + 1 >= m_count, 0) || __builtin_expect(at[k] != index, 0))
            return false;
        m_hint = k;
        copyWordAs<kWidth>(k, word);
        *next = at[k + 1];
        return true;
    }
    bool Level(int64_t index, int32_t channel) const;

    // Bytes kept of each sample word: the channels in use, rounded up to 1, 2, 4, 8 or 16.
    int WordBytes() const { return m_width; }

private:
    const uint8_t *stored(size_t k) const { return &m_words[k * size_t(m_width)]; }
    [[gnu::noinline]] int64_t sampleAnywhere(int64_t index, uint8_t *word) const;
    template <int kWidth>
    void copyWordAs(size_t k, uint8_t *word) const
    {
        // Fixed-size loads written in the halves the reader loads: no library call on the walk's
        // path (a call there makes every fetch save and restore registers).
        uint64_t low = 0, high = 0;
        const uint8_t *from = m_words.data() + k * size_t(kWidth);
        if (kWidth == 1) {
            low = *from;
        } else if (kWidth == 2) {
            uint16_t v;
            std::memcpy(&v, from, 2);
            low = v;
        } else if (kWidth == 4) {
            uint32_t v;
            std::memcpy(&v, from, 4);
            low = v;
        } else {
            std::memcpy(&low, from, 8);
            if (kWidth == 16)
                std::memcpy(&high, from + 8, 8);
        }
        std::memcpy(word, &low, 8);
        std::memcpy(word + 8, &high, 8);
    }
    void copyWord(size_t k, uint8_t *word) const
    {
        WithWidth(m_width, [&](auto width) { copyWordAs<decltype(width)::value>(k, word); });
    }
    bool sameAsLast(const uint8_t *word) const;
    // Keeps `bytes` bytes of every word from here on.
    void widen(int bytes);

    std::vector<int64_t> m_index;
    std::vector<uint8_t> m_words; // m_width bytes per change
    size_t m_count = 0;           // m_index.size(), kept for the walk's fetch
    int m_width = 1;
    int64_t m_end = -1;
    mutable size_t m_hint = 0;
};

// A capture made from level changes that come in time order, as a generator drives its lines:
// each sample's word goes into the capture as the next one begins, with no list of single-line
// changes between (a long benchmark capture's list takes gigabytes).
class OrderedLevels
{
public:
    // The channel takes the level from sample `index` on; an index never comes before the last.
    void Set(int64_t index, int32_t channel, bool level)
    {
        if (index != m_at) {
            m_capture.Append(m_at, m_word);
            m_at = index;
        }
        uint8_t &byte = m_word[channel / 8];
        const uint8_t bit = uint8_t(1u << (channel % 8));
        byte = level ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
    }
    // What Capture::FromLevels makes of the same changes, up to the last sample `end` (at or
    // after the last change).
    Capture ToCapture(int64_t end) const &;
    // The same, handing over the capture made so far rather than copying it.
    Capture ToCapture(int64_t end) &&;

private:
    Capture m_capture; // every word before the one that begins at m_at
    uint8_t m_word[16] = {};
    int64_t m_at = 0;
};
