/*
 * Writes a captured range as a binary file of fixed blocks followed by 16-byte data lines. Header,
 * rate block and signal records go out first, with a zeroed command table behind them, because the
 * data must start at a known offset before its length and commands are known. The walk then holds
 * each sample until the next one's time, in one of three line layouts: with a repeat word, several
 * steps packed per line, or plain. Loop and repeat commands are collected on the way. At the end
 * the writer seeks back, fills in the header and the table, and commits.
 */
#include "apps/mixscope/files/pattern/DgWaveformFile.h"

#include "core/data/CaptureLists.h"

#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kSignature[] = "Mirel Instruments Co. DG-Editor";
constexpr int kHeaderBytes = 88;
constexpr int kRateBlockBytes = 816;
constexpr int kSignalBytes = 100;
constexpr int kCommandBytes = 12;
constexpr int kLineBytes = 16;
// With the jump's record this makes a table of 8000.
constexpr int kLoopRecords = 7999;
// A long stretch adds four records at once, so the last one accepted starts at 7994 and ends at
// 7998, still inside the 7999 reserved.
constexpr int kLoopRecordLimit = 7995;
constexpr uint64_t kMaxRepeatLine = 524288;
constexpr uint64_t kMaxRepeatRecord = 8388607;
// Steps in one pass of the loop body: a line repeated 8388607 times and 12 plain lines.
constexpr uint64_t kLoopSpan = 8388619;
// Three times kMaxRepeatRecord: up to here at most three repeat records cover the stretch without
// a loop.
constexpr uint64_t kShortLoopSteps = 25165821;
constexpr uint64_t kLongestLoop = 0x3FFFFF000000ull;
constexpr double kMaxOutputRate = 300000000.0;

enum Command : int32_t { kLoopStart = 1, kLoopEnd = 2, kJump = 3, kRepeat = 7 };

// One entry of the command table: the data line it applies to, the command and its parameter,
// written as three 32-bit little-endian values.
struct CommandRecord
{
    int32_t line, command, parameter;
};

template <typename T>
void Put(QByteArray &b, int at, T v)
{
    qToLittleEndian<T>(v, b.data() + at);
}

// The exported bytes of a sample: zero bytes for a negative offset, then the sample's bytes
// from the first exported one.
class ExportedBytes
{
public:
    // An offset of 16 makes output byte 0 the sample's byte 2; an offset of -32 puts four zero
    // bytes before the sample's byte 0.
    ExportedBytes(const CaptureLists &lists, int bitOffset) : m_lists(lists)
    {
        const int byte = bitOffset / 8;
        m_zero = byte < 0 ? -byte : 0;
        m_first = byte > 0 ? byte : 0;
    }
    // Bytes beyond the sample's end stay zero, so count may be larger than the sample.
    void Fill(uint64_t index, uint8_t *out, int count) const
    {
        std::memset(out, 0, size_t(count));
        const uint8_t *p = m_lists.Sample(index);
        for (int k = m_zero; k < count; ++k) {
            const int b = m_first + k - m_zero;
            if (b < m_lists.m_u16SampleBytes)
                out[k] = p[b];
        }
    }
    // Bits from output bit 0 to the sample's end, leading zero bytes included: 16 sample bytes at
    // offset -32 give 160.
    int Bits() const { return 8 * std::max(0, m_lists.m_u16SampleBytes - m_first + m_zero); }

private:
    const CaptureLists &m_lists;
    int m_zero = 0;
    int m_first = 0;
};

// Buffers data lines and remembers failure: after one short write m_ok stays false and nothing
// more is written. Line reports nothing, so the caller learns of it from its last Flush, which
// must also come before any seek, or buffered lines would land in the wrong place.
class LineWriter
{
public:
    explicit LineWriter(QSaveFile &file) : m_file(file) {}
    void Line(const uint8_t *line)
    {
        m_buffer.append(reinterpret_cast<const char *>(line), kLineBytes);
        if (m_buffer.size() >= 4096)
            Flush();
    }
    bool Flush()
    {
        m_ok = m_ok && m_file.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
        return m_ok;
    }

private:
    QSaveFile &m_file;
    QByteArray m_buffer;
    bool m_ok = true;
};

// Computes the block offsets from the two counts. Two signals and one reserved record put the
// commands at 904 + 200 = 1104 and the data at 1116. It is called twice with the same counts,
// first with 0 lines to take up the space and later with the final count.
QByteArray Header(int signalCount, int reserved, int64_t lines)
{
    // sizeof counts the terminating zero, so the signature takes 32 bytes and the words follow at
    // offset 32.
    QByteArray h(kSignature, sizeof kSignature);
    h.append(QByteArray(kHeaderBytes - h.size(), '\0'));
    const int32_t commands = 904 + kSignalBytes * signalCount;
    const int32_t data = commands + kCommandBytes * reserved;
    // From the third word on these are pairs of offset and size: rate block, signals, commands,
    // then the data's offset.
    const int32_t words[] = {256, kHeaderBytes, kHeaderBytes, kRateBlockBytes, 904, kSignalBytes * signalCount, commands,
                             kCommandBytes * reserved, data, 0};
    for (int i = 0; i < 10; ++i)
        Put<int32_t>(h, 32 + 4 * i, words[i]);
    Put<int64_t>(h, 72, 16 * lines);
    Put<int64_t>(h, 80, data + 16 * lines);
    return h;
}

} // namespace

std::vector<DgSignal> BuildDgSignalList(const std::vector<CHINFO> &labels, const std::vector<QStringList> *decoderChannels)
{
    std::vector<DgSignal> out;
    QList<QByteArray> names;
    for (size_t l = 0; l < labels.size(); ++l) {
        const CHINFO &label = labels[l];
        // The range test relies on the order of the label type values; labels outside it give no
        // signals.
        if (label.iType < kLabelSignal || label.iType > kLabelDecode)
            continue;
        const int n = label.iChCount;
        // The names are looked up by label index, so decoderChannels must have entries for skipped
        // labels too.
        const QStringList decoderNames =
            label.iType == kLabelDecode && decoderChannels && l < decoderChannels->size() ? (*decoderChannels)[l]
                                                                                          : QStringList();
        // The length is bounded because a name that fills the whole array may have no terminating
        // zero.
        const QByteArray base(label.szName, int(qstrnlen(label.szName, sizeof label.szName)));
        for (int j = 0; j < n; ++j) {
            DgSignal sig;
            sig.channel = label.Channel(j);
            // A group of four channels gets 2, 12, 12, 9999; a group of two gets 2 and 9999.
            sig.position = n == 1 ? 1 : j == 0 ? 2 : j == n - 1 ? 9999 : 12;
            QByteArray name = base;
            // A decoder's own channel name comes first; otherwise a group "D" with channels 4 and
            // 5 gives "D_4" and "D_5", and a single channel keeps the bare label name.
            if (j < decoderNames.size())
                name = base + '_' + decoderNames[j].toLatin1();
            else if (n > 1)
                name = base + '_' + QByteArray::number(sig.channel);
            // Cutting to 29 leaves room for a suffix such as "_1" within the 31 characters a
            // record holds.
            name = name.left(29);
            QByteArray unique = name;
            for (int k = 1; names.contains(unique); ++k)
                unique = (name + '_' + QByteArray::number(k)).left(31);
            names.append(unique);
            sig.name = unique;
            out.push_back(sig);
        }
    }
    return out;
}

bool WriteDgWaveformFile(const QString &fileName, const CaptureLists &lists, const PatternExportSettings &settings,
                         std::atomic<double> *progress, const std::atomic<bool> *cancel, PatternExportResult *result,
                         const std::vector<DgSignal> &signalList)
{
    QSaveFile file(fileName);
    uint64_t P = 0, s = 0;
    if (!BeginPatternExport(lists, settings, result, file, &P, &s))
        return false;
    // Reserving the low 32 bits lowers the offset by 32: channel 0 at offset 0 becomes channel 32,
    // and ExportedBytes puts four zero bytes in front to match.
    const int bitOffset = settings.iBitOffset - (settings.fReserved ? 32 : 0);
    std::vector<DgSignal> signalsOut;
    for (DgSignal sig : signalList) {
        sig.channel -= bitOffset;
        // Channels below the offset are not exported and get no record.
        if (sig.channel >= 0)
            signalsOut.push_back(sig);
    }
    const bool loopMode = settings.iLoopThreshold >= 0 && !settings.fRepeat;
    // The full table is reserved in advance, since data lines follow it directly and it cannot
    // grow later.
    const int reserved = (settings.fJump ? 1 : 0) + (loopMode ? kLoopRecords : 0);
    int h = 0;
    double outputRate = double(settings.u64DataRate);
    // Halves the rate at most three times. 2.4 GHz passes 1.2 GHz and 600 MHz and stops at 300 MHz
    // with h = 3, so each line then carries 8 steps.
    while (outputRate > kMaxOutputRate && h < 3) {
        outputRate /= 2;
        ++h;
    }
    QByteArray head = Header(int(signalsOut.size()), reserved, 0);
    QByteArray rate(kRateBlockBytes, '\0');
    Put<int32_t>(rate, 0, 16);
    Put<double>(rate, 8, outputRate);
    for (int i = 0; i < 8; ++i)
        Put<int32_t>(rate, 16 + 4 * i, 5000);
    Put<int32_t>(rate, 580, settings.iTargetModel);
    Put<int32_t>(rate, 584, h);
    Put<int32_t>(rate, 588, 2);
    QByteArray records(kSignalBytes * int(signalsOut.size()), '\0');
    for (size_t i = 0; i < signalsOut.size(); ++i) {
        const int at = kSignalBytes * int(i);
        Put<int32_t>(records, at, signalsOut[i].channel);
        // At most 31 bytes are copied into the zeroed record, so a zero always follows the name.
        std::memcpy(records.data() + at + 12, signalsOut[i].name.constData(), size_t(std::min(31, int(signalsOut[i].name.size()))));
        Put<int32_t>(records, at + 84, signalsOut[i].position);
    }
    bool ok = file.write(head) == head.size() && file.write(rate) == rate.size() &&
              file.write(records) == records.size();
    ok = ok && file.write(QByteArray(kCommandBytes * reserved, '\0')) == kCommandBytes * reserved;

    const uint64_t n = lists.EntryCount();
    const ExportedBytes bytes(lists, bitOffset);
    LineWriter out(file);
    std::vector<CommandRecord> commands;
    const double budget = settings.iLineBudget > 0 ? 0.95 * settings.iLineBudget : -1;
    const double perSample = 1.0 / double(n - s);
    const double thresholdPs = double(settings.iLoopThreshold) * 1e6 * settings.dbTimeRatio;
    uint64_t t = settings.u64StartTime;
    // C counts lines, or steps when the rate is halved. handled is the last sample whose value was
    // put out and closes the data; last is the index reported to the caller.
    uint64_t C = 0, handled = s, last = n - 1;
    int64_t jumpTarget = 0;
    uint8_t line[kLineBytes] = {};
    // Cuts a stretch to what the budget still allows: 50 steps at C = 940 with a budget of 950
    // become 10.
    auto clip = [&](uint64_t steps) {
        if (budget >= 0 && double(C + steps) > budget)
            return double(C) < budget ? uint64_t(budget - double(C)) : 0;
        return steps;
    };
    // Halved-rate lines: E steps per line, a bit per channel and step.
    const int E = 1 << h;
    // A line has 120 data bits, so 8 steps per line leave 15 channels, 4 leave 30 and 2 leave 60;
    // higher channels are dropped.
    const int packed = std::min(bytes.Bits(), 120 / E);
    uint8_t exported[kLineBytes] = {};
    int stepInLine = 0;
    // Packs steps so that a channel's bits lie side by side: with E = 4, step 1 of channel 3 is
    // bit 13. stepInLine outlives the call, so the next sample goes on in the same half-filled
    // line, which is cleared only when a new one begins.
    auto halvedSteps = [&](uint64_t index, uint64_t steps) {
        bytes.Fill(index, exported, kLineBytes);
        for (uint64_t k = 0; k < steps; ++k) {
            if (stepInLine == 0)
                std::memset(line, 0, sizeof line);
            for (int c = 0; c < packed; ++c)
                if ((exported[c / 8] >> (c % 8)) & 1) {
                    const int bit = E * c + stepInLine;
                    line[bit / 8] = uint8_t(line[bit / 8] | (1u << (bit % 8)));
                }
            if (++stepInLine == E) {
                out.Line(line);
                stepInLine = 0;
            }
        }
    };
    // Twelve bytes of sample data, then the control word in the last four.
    auto repeatLine = [&](uint64_t index, uint32_t control) {
        std::memset(line, 0, sizeof line);
        bytes.Fill(index, line, 12);
        qToLittleEndian<uint32_t>(control, line + 12);
        out.Line(line);
    };
    auto plainLine = [&](uint64_t index) {
        std::memset(line, 0, sizeof line);
        bytes.Fill(index, line, 15);
        out.Line(line);
    };
    if (settings.fRepeat) {
        for (int k = 0; k < 10; ++k)
            repeatLine(s, 0);
        C = jumpTarget = 10;
    } else if (h > 0) {
        // Eight is a multiple of 2, 4 and 8, so the opening ends on a whole line at each halving.
        halvedSteps(s, 8);
        C = jumpTarget = 8;
    } else {
        for (int k = 0; k < 10; ++k)
            plainLine(s);
        C = jumpTarget = 10;
    }
    // Sample i is held until the time of sample i + 1, so the last sample has no duration here and
    // the closing code deals with the end.
    for (uint64_t i = s; i + 1 < n && ok; ++i) {
        if ((budget >= 0 && double(C) >= budget) || (cancel && cancel->load())) {
            last = i == s ? s : i - 1;
            break;
        }
        if (progress)
            progress->store(progress->load() + perSample);
        const uint64_t next = lists.TimeStamp(i + 1);
        // The next sample begins before the output time, so sample i has no step left to fill.
        if (next < t)
            continue;
        bool ends = false;
        uint64_t D = next - t;
        if (next > settings.u64EndTime) {
            ends = true;
            last = i == s ? s : i - 1;
            D = settings.u64EndTime > t ? settings.u64EndTime - t : 0;
        }
        uint64_t steps = PatternSteps(D, P);
        handled = i;
        if (settings.fRepeat) {
            // One line covers up to 524288 steps, so the budget is compared in fractions of a
            // line. At C = 949 with a budget of 950, 1000000 steps would need 1.9 lines and are
            // cut to 524288, just one.
            if (budget >= 0 && budget < double(C) + double(steps) / double(kMaxRepeatLine))
                steps = double(C) < budget ? uint64_t((budget - double(C)) * double(kMaxRepeatLine)) : 0;
            t += steps * P;
            for (uint64_t left = steps; left > 0;) {
                const uint64_t m = std::min(left, kMaxRepeatLine);
                // A chunk of 100 steps gets 0x80000061: the top bit and 97, the count less 3, in
                // the low 24 bits. A single step needs no repeat and gets 0.
                repeatLine(i, m == 1 ? 0u : (0x80000000u | uint32_t((m - 3) & 0xFFFFFF)));
                left -= m;
                ++C;
            }
        } else if (h > 0) {
            steps = clip(steps);
            t += steps * P;
            C += steps;
            halvedSteps(i, steps);
        } else if (loopMode && double(D) > thresholdPs && int(commands.size()) < kLoopRecordLimit) {
            uint64_t K = 0, rest = 0;
            if (steps <= kShortLoopSteps) {
                rest = steps;
            } else if (steps <= kLongestLoop) {
                // The loop's start line takes one step, hence steps - 1. For 30000000 steps K is 3
                // and rest is 4834142, and 3 * 8388619 + 1 + 4834142 gives 30000000 again.
                K = (steps - 1) / kLoopSpan;
                rest = steps - 1 - K * kLoopSpan;
            }
            const int32_t c = int32_t(C);
            if (K > 0) {
                // Fifteen equal lines carry the stretch: c starts the loop, c + 1 to c + 13 are
                // its body, with the repeat on the first of them, and c + 14 holds the rest.
                commands.push_back({c, kLoopStart, int32_t(K)});
                commands.push_back({c + 1, kRepeat, int32_t(kMaxRepeatRecord)});
                commands.push_back({c + 13, kLoopEnd, c + 1});
                commands.push_back({c + 14, kRepeat, int32_t(rest)});
                for (int k = 0; k < 15; ++k)
                    plainLine(i);
                C += 15;
                t += (K * kLoopSpan + 1 + rest) * P;
            } else {
                for (uint64_t left = rest; left > 0;) {
                    const uint64_t m = std::min(left, kMaxRepeatRecord);
                    commands.push_back({int32_t(C), kRepeat, int32_t(m)});
                    plainLine(i);
                    ++C;
                    left -= m;
                }
                t += rest * P;
            }
        } else {
            steps = clip(steps);
            for (uint64_t k = 0; k < steps; ++k)
                plainLine(i);
            C += steps;
            t += steps * P;
        }
        if (ends)
            break;
    }
    // The last sample handled closes the data.
    if (settings.fRepeat) {
        repeatLine(handled, 0);
        ++C;
    } else if (h > 0) {
        // A started line must be filled up, as the file holds whole lines only. With E = 4 and one
        // step in the line, three more are added.
        if (stepInLine > 0) {
            const int missing = E - stepInLine;
            // Each channel keeps its last bit through the rest of the line.
            for (int k = 0; k < missing; ++k) {
                for (int c = 0; c < packed; ++c) {
                    const int from = E * c + stepInLine - 1, to = E * c + stepInLine;
                    if ((line[from / 8] >> (from % 8)) & 1)
                        line[to / 8] = uint8_t(line[to / 8] | (1u << (to % 8)));
                }
                ++stepInLine;
            }
            out.Line(line);
            C += uint64_t(missing);
            stepInLine = 0;
        }
    } else {
        plainLine(handled);
        ++C;
    }
    ok = ok && out.Flush();
    if (settings.fJump) {
        const int64_t lastLine = h > 0 ? int64_t((C + uint64_t(E) - 1) / uint64_t(E)) - 1 : int64_t(C) - 1;
        commands.push_back({int32_t(lastLine), kJump, int32_t(jumpTarget)});
    }
    // The halved-rate count stays in steps, as the generator reads it.
    head = Header(int(signalsOut.size()), reserved, int64_t(C));
    // The data must be flushed by now, because the seek moves the file position away from its end.
    ok = ok && file.seek(0) && file.write(head) == head.size();
    QByteArray table(kCommandBytes * int(commands.size()), '\0');
    for (size_t k = 0; k < commands.size(); ++k) {
        Put<int32_t>(table, kCommandBytes * int(k), commands[k].line);
        Put<int32_t>(table, kCommandBytes * int(k) + 4, commands[k].command);
        Put<int32_t>(table, kCommandBytes * int(k) + 8, commands[k].parameter);
    }
    // This is the offset Header computed for the commands; unused reserved records stay zero.
    ok = ok && file.seek(904 + kSignalBytes * qint64(signalsOut.size())) && file.write(table) == table.size();
    if (!ok || !file.commit())
        return false;
    if (result)
        *result = {lists.TimeStamp(s), lists.TimeStamp(last), s, last};
    if (progress)
        progress->store(1.0);
    return true;
}
