/*
 * Builds run-length captures of logic levels and reads them back by sample index. The builders
 * feed whole 16-byte words to Append in index order and then call Finish, which adds the closing
 * entry marking the last sample. Append merges repeats and widens the storage when a word needs
 * more bytes, so the run starts, packed words, width and cached count must stay in step. Reads
 * remember the last run found: a forward walk is cheap, while a jump to a distant or earlier run
 * costs a binary search.
 */
#include "testing/decodehost/Capture.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

Capture Capture::FromLevels(const std::vector<LevelChange> &given, int64_t end, const uint8_t *initialWord)
{
    const auto earlier = [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; };
    std::vector<LevelChange> sorted;
    if (!std::is_sorted(given.begin(), given.end(), earlier)) {
        sorted = given;
        // Stability matters: if a channel changes twice at one sample, the change given last must
        // win.
        std::stable_sort(sorted.begin(), sorted.end(), earlier);
    }
    const std::vector<LevelChange> &changes = sorted.empty() ? given : sorted;
    Capture c;
    c.Reserve(changes.size() + 2);
    uint8_t word[16] = {};
    if (initialWord)
        std::memcpy(word, initialWord, 16);
    c.Append(0, word);
    size_t i = 0;
    while (i < changes.size()) {
        const int64_t at = changes[i].index;
        // The list is in order, so the first change past the end stops the loop; appending it
        // would make Finish move the end out to it.
        if (at > end)
            break;
        // Gathers every change at one sample into a single word. From all low, channels 0 and 9
        // going high at sample 5 set byte 0 to 0x01 and byte 1 to 0x02, stored as one entry.
        while (i < changes.size() && changes[i].index == at) {
            const LevelChange &ch = changes[i++];
            uint8_t &byte = word[ch.channel / 8];
            const uint8_t bit = uint8_t(1u << (ch.channel % 8));
            byte = ch.level ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
        }
        c.Append(at, word);
    }
    c.Finish(end);
    return c;
}

Capture OrderedLevels::ToCapture(int64_t end) const &
{
    // Works on a copy, so this object keeps its pending word and can take further Set calls.
    return OrderedLevels(*this).ToCapture(end);
}

Capture OrderedLevels::ToCapture(int64_t end) &&
{
    Capture c = std::move(m_capture);
    // Set stores a word only once a different index arrives, so the newest word is still pending
    // and would be lost without this.
    c.Append(m_at, m_word);
    c.Finish(end);
    return c;
}

Capture Capture::FromRaw(const QByteArray &bytes, int unitSize)
{
    Capture c;
    if (unitSize < 1 || unitSize > 16)
        return c;
    // A trailing partial unit is dropped: 7 bytes at unit size 2 give 3 samples, the last at index
    // 2.
    const int64_t samples = bytes.size() / unitSize;
    uint8_t word[16] = {};
    const char *data = bytes.constData();
    for (int64_t i = 0; i < samples; ++i) {
        const char *unit = data + i * unitSize;
        // The first sample is stored unconditionally, since an all-zero one equals the initial
        // word and an all-low input would otherwise yield an empty capture.
        if (i == 0 || std::memcmp(unit, word, size_t(unitSize)) != 0) {
            std::memcpy(word, unit, size_t(unitSize));
            c.Append(i, word);
        }
    }
    c.Finish(samples > 0 ? samples - 1 : 0);
    return c;
}

QByteArray Capture::ToRaw(int unitSize) const
{
    QByteArray raw;
    if (m_index.empty() || m_end < 0 || unitSize < 1 || unitSize > 16)
        return raw;
    raw.reserve(int((m_end + 1) * unitSize));
    for (size_t k = 0; k < m_index.size() && m_index[k] <= m_end; ++k) {
        // A run lasts until the next start, the final one through the end. Starts 0, 3, 5 with end
        // 5 write 3, 2 and 1 units.
        const int64_t next = k + 1 < m_index.size() ? std::min(m_index[k + 1], m_end + 1) : m_end + 1;
        char unit[16] = {};
        // Bytes beyond the stored width stay zero, so a larger unit is padded with low channels
        // and a smaller one cuts off the high channels.
        std::memcpy(unit, stored(k), size_t(m_width));
        for (int64_t i = m_index[k]; i < next; ++i)
            raw.append(unit, unitSize);
    }
    return raw;
}

Capture Capture::FromVcd(const QString &path, uint64_t *rate, QString *error)
{
    Capture c;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return c;
    }
    std::map<QByteArray, int> ids;
    uint64_t unitsPerSecond = 1000000000ull;
    bool inHeader = true;
    QByteArray pendingScale;
    int64_t time = -1;
    uint8_t word[16] = {};
    bool scaleNext = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> tokens = line.simplified().split(' ');
        if (inHeader) {
            if (scaleNext || tokens.first() == "$timescale") {
                // "$timescale 1 us $end" on one line, or spread over lines.
                for (const QByteArray &t : tokens)
                    if (t != "$timescale" && t != "$end")
                        pendingScale += t;
                scaleNext = !line.contains("$end");
                if (!scaleNext) {
                    uint64_t n = 0;
                    bool fits = true;
                    size_t k = 0;
                    while (k < size_t(pendingScale.size()) && pendingScale[int(k)] >= '0' && pendingScale[int(k)] <= '9')
                        fits = !__builtin_mul_overflow(n, 10u, &n) &&
                               !__builtin_add_overflow(n, uint64_t(pendingScale[int(k++)] - '0'), &n) && fits;
                    const QByteArray unit = pendingScale.mid(int(k));
                    const uint64_t base = unit == "s" ? 1ull : unit == "ms" ? 1000ull : unit == "us" ? 1000000ull
                                          : unit == "ns" ? 1000000000ull : unit == "ps" ? 1000000000000ull : 1000000000ull;
                    if (k == 0) {
                        unitsPerSecond = base; // no number: one unit
                    } else if (!fits || n == 0 || n > base) {
                        // A step of 0 or of more than a second has no sample rate.
                        if (error)
                            *error = QStringLiteral("unsupported time scale %1").arg(QString::fromLatin1(pendingScale));
                        return Capture();
                    } else {
                        // For "10 us" the base is 1000000 and n is 10, giving 100000 samples per
                        // second; a remainder is cut off.
                        unitsPerSecond = base / n;
                    }
                }
                continue;
            }
            if (tokens.first() == "$var" && tokens.size() >= 5 && tokens[2] == "1") {
                // Only one-bit variables take a number. A repeated identifier keeps its first
                // channel and uses up no new one.
                const int channel = int(ids.size());
                ids.emplace(tokens[3], channel);
                continue;
            }
            if (tokens.first() == "$enddefinitions")
                inHeader = false;
            continue;
        }
        for (const QByteArray &t : tokens) {
            if (t.startsWith('#')) {
                const int64_t next = t.mid(1).toLongLong();
                // The word is stored when the time moves on, so all changes under one timestamp
                // count together. Levels set before the first timestamp carry into it.
                if (time >= 0 && next != time)
                    c.Append(time, word);
                time = next;
            } else if (!t.isEmpty() && (t[0] == '0' || t[0] == '1')) {
                auto it = ids.find(t.mid(1));
                // Identifiers without a channel and channels past 127 are ignored, as a word holds
                // 128 bits.
                if (it != ids.end() && it->second < 128) {
                    const int ch = it->second;
                    if (t[0] == '1')
                        word[ch / 8] = uint8_t(word[ch / 8] | (1u << (ch % 8)));
                    else
                        word[ch / 8] = uint8_t(word[ch / 8] & ~(1u << (ch % 8)));
                }
            }
        }
    }
    if (time >= 0)
        c.Append(time, word);
    c.Finish(time > 0 ? time : 0);
    if (rate)
        *rate = unitsPerSecond;
    return c;
}

namespace {

// Bytes a word needs: up to its last nonzero byte, rounded up to a power of two.
int bytesNeeded(const uint8_t *word)
{
    int last = 0;
    for (int i = 15; i > 0; --i)
        if (word[i]) {
            last = i;
            break;
        }
    int bytes = 1;
    // If byte 2 is the last nonzero one, the size goes 1, 2, 4 and stops at 4; an all-zero word
    // needs 1.
    while (bytes <= last)
        bytes *= 2;
    return bytes;
}

} // namespace

void Capture::widen(int bytes)
{
    if (bytes <= m_width)
        return;
    std::vector<uint8_t> wider(m_index.size() * size_t(bytes), 0);
    // stored() finds the old words through m_width, so the width may change only after this copy.
    for (size_t k = 0; k < m_index.size(); ++k)
        std::memcpy(&wider[k * size_t(bytes)], stored(k), size_t(m_width));
    m_words.swap(wider);
    m_width = bytes;
}

bool Capture::sameAsLast(const uint8_t *word) const
{
    // The comparison below covers only m_width bytes, so a word with higher bits set must be ruled
    // out first. At least one entry must exist.
    if (bytesNeeded(word) > m_width)
        return false;
    return std::memcmp(stored(m_index.size() - 1), word, size_t(m_width)) == 0;
}

void Capture::Reserve(size_t changes, int wordBytes)
{
    m_index.reserve(changes);
    m_words.reserve(changes * size_t(std::max(wordBytes, m_width)));
}

void Capture::Append(int64_t index, const uint8_t *word)
{
    // Must come first: the comparison and the copies below take just m_width bytes and would cut
    // off higher channels.
    widen(bytesNeeded(word));
    if (!m_index.empty()) {
        if (index < m_index.back())
            return;
        if (sameAsLast(word))
            return;
        // A second word for the same sample replaces the first, which keeps run starts strictly
        // increasing.
        if (index == m_index.back()) {
            std::memcpy(&m_words[m_words.size() - size_t(m_width)], word, size_t(m_width));
            return;
        }
    } else if (index != 0) {
        // A capture starts at sample 0; before its first change every channel is low.
        m_index.push_back(0);
        m_words.insert(m_words.end(), size_t(m_width), 0);
        // NextRunAs checks its bounds against this count, so it must follow every growth of
        // m_index.
        m_count = m_index.size();
        const uint8_t zero[16] = {};
        if (std::memcmp(zero, word, 16) == 0)
            return;
    }
    m_index.push_back(index);
    m_words.insert(m_words.end(), word, word + m_width);
    m_count = m_index.size();
}

void Capture::Finish(int64_t end)
{
    if (m_index.empty()) {
        m_end = -1;
        return;
    }
    m_end = std::max(end, m_index.back());
    // The last stored change marks the capture end.
    if (m_index.back() != m_end) {
        // Added directly because Append would merge the repeated word. Changes at 0 and 10 with
        // end 20 become starts 0, 10, 20.
        m_index.push_back(m_end);
        m_count = m_index.size();
        m_words.resize(m_words.size() + size_t(m_width));
        std::memcpy(&m_words[m_words.size() - size_t(m_width)], stored(m_index.size() - 2), size_t(m_width));
    }
}

int64_t Capture::sampleAnywhere(int64_t index, uint8_t *word) const
{
    const size_t n = m_index.size();
    if (n == 0 || index < 0 || index > m_end) {
        std::memset(word, 0, 8);
        return -1;
    }
    // A walk asks for the run it stands in or for the start of the next one.
    size_t k = m_hint;
    // Tries the run after the remembered one before searching; if neither branch applies, the
    // index still lies in the remembered run.
    if (k + 1 < n && m_index[k + 1] <= index) {
        ++k;
        if (k + 1 < n && m_index[k + 1] <= index)
            k = size_t(std::upper_bound(m_index.begin(), m_index.end(), index) - m_index.begin()) - 1;
    } else if (k >= n || m_index[k] > index) {
        // Picks the last run starting at or before the index: for starts 0, 10, 20 and index 15,
        // the search lands on 20 and one step back gives 10.
        k = size_t(std::upper_bound(m_index.begin(), m_index.end(), index) - m_index.begin()) - 1;
    }
    // Even const reads move this hint, so threads sharing one capture need their own copies or a
    // lock.
    m_hint = k;
    copyWord(k, word);
    return k + 1 < n ? m_index[k + 1] : -1;
}

bool Capture::Level(int64_t index, int32_t channel) const
{
    uint8_t word[16];
    Sample(index, word);
    // Channel 10 is bit 2 of byte 1.
    return (word[channel / 8] >> (channel % 8)) & 1;
}
