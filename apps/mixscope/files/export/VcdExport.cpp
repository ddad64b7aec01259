/*
 * Writes a capture as a Value Change Dump: declarations first, then the full state at #0, then the
 * changed values under time lines counted in sample periods. Each label has a VCDInfo at its own
 * index, and that index forms the identifier, L plus the number, in both the declarations and the
 * value lines. WriteVCDChData remembers the last value written in the VCDInfo, so the #0 dump has
 * to come before the calls that compare.
 */
#include "apps/mixscope/files/export/VcdExport.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/export/ExportFile.h"
#include "apps/mixscope/files/export/ExportRows.h"
#include "apps/mixscope/files/export/IndexRange.h"

namespace jx::files {
namespace {

// The four 64-bit words of a gathered value hold exactly this many bits; a larger count would
// index past them in Gather.
constexpr int kMaxVectorChannels = 256;

// Packs the label's channels into one value, entry j becoming bit j % 64 of word j / 64, so entry
// 70 is bit 6 of word 1. Channels outside the sample stay 0.
std::array<uint64_t, 4> Gather(const VCDInfo &info, const uint8_t *sample, int w)
{
    std::array<uint64_t, 4> v{};
    for (int j = 0; j < info.iChannelCount; ++j) {
        const int c = info.iaChannel[size_t(j)];
        if (c >= 0 && c < 8 * w && ((sample[c / 8] >> (c % 8)) & 1))
            v[size_t(j / 64)] |= uint64_t(1) << (j % 64);
    }
    return v;
}

// VCD identifiers end at white space: a label name with blanks becomes one word.
QByteArray VcdName(const QByteArray &name)
{
    QByteArray out = name;
    for (char &ch : out) {
        if (ch == ' ' || ch == '\t')
            ch = '_';
    }
    return out;
}

} // namespace

// Without fDiffChk each used label is written, otherwise only those whose value differs from the
// last one written. fWrData is only ever set, so the caller must clear it before the call.
void WriteVCDChData(QByteArray &out, const uint8_t *sample, int w, bool fDiffChk, std::vector<VCDInfo> &infos,
                    bool &fWrData)
{
    for (size_t i = 0; i < infos.size(); ++i) {
        VCDInfo &info = infos[i];
        if (!info.fUsed)
            continue;
        const std::array<uint64_t, 4> v = Gather(info, sample, w);
        if (fDiffChk && v == info.ui64LastValue)
            continue;
        info.ui64LastValue = v;
        fWrData = true;
        if (info.fBus) {
            out.append('b');
            // VCD vectors put the highest bit first: bits 0 and 2 set in a three-channel bus at
            // index 4 give "b101 L4".
            for (int j = info.iChannelCount - 1; j >= 0; --j)
                out.append(((v[size_t(j / 64)] >> (j % 64)) & 1) ? '1' : '0');
            out.append(" L");
        } else {
            out.append(v[0] ? "1L" : "0L");
        }
        AppendDecimal(out, int64_t(i));
        out.append("\r\n");
    }
}

QByteArray VcdTimescale(uint64_t i64SampleRate)
{
    const double r = double(i64SampleRate);
    struct Step {
        double from;
        double factor;
        // The first match wins, so the steps must run from the highest rate down. 200 MHz takes
        // the second one: 1e9 / 2e8 gives "5 ns".
        const char *unit;
    } const steps[] = {{1e9, 1e12, " ps"}, {1e6, 1e9, " ns"}, {1e3, 1e6, " us"}, {1, 1e3, " ms"}};
    QByteArray out;
    for (const Step &s : steps) {
        if (r >= s.from) {
            AppendDecimal(out, int64_t(s.factor / r));
            out.append(s.unit);
            return out;
        }
    }
    // Only a rate of 0 gets here, and SaveVCDFile has already returned for it.
    AppendDecimal(out, int64_t(r));
    out.append(" s");
    return out;
}

bool SaveVCDFile(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                 uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate)
{
    CaptureLists &lists = *src.lists;
    const IndexRange r = GetIndexRange(lists, i64StartTS, i64EndTS);
    const uint64_t T = SamplePeriodPs(i64SampleRate);
    if (r.count == 0 || T == 0)
        return false;
    ExportFile file;
    if (!file.Open(strFileName))
        return false;
    const bool keep = src.keepUnfinished && *src.keepUnfinished;
    ctl.Set(0);
    const int w = lists.m_u16SampleBytes;
    QByteArray &out = file.Buffer();
    out.append("$version\r\n\tMirel LA\r\n$end\r\n\r\n");
    out.append("$timescale " + VcdTimescale(i64SampleRate) + " $end\r\n\r\n");
    out.append("$scope module MirelLA $end\r\n");

    std::vector<VCDInfo> infos(src.labels.size());
    for (size_t i = 0; i < src.labels.size(); ++i) {
        if (ctl.Stopped())
            return file.Finish(true, keep);
        const ExportLabel &l = src.labels[i];
        VCDInfo &info = infos[i];
        if (l.iType == LabelChannel && !l.channels.empty()) {
            info.fUsed = true;
            info.iaChannel = {l.channels.front()};
        } else if (l.iType == LabelBus || l.iType == LabelDecode) {
            info.fUsed = true;
            info.fBus = true;
            // A decode label is exported as the raw bits of its decoder's inputs, not as its text;
            // without a decoder its own channels are used.
            info.iaChannel = (l.iType == LabelDecode && l.decode) ? l.decode->InputChannels() : l.channels;
            if (info.iaChannel.size() > size_t(kMaxVectorChannels))
                info.iaChannel.resize(kMaxVectorChannels);
        } else {
            // The label gets no declaration, but its index stays taken, so the identifiers can
            // have gaps and still match the label table.
            continue;
        }
        info.iChannelCount = int(info.iaChannel.size());
        out.append("$var reg ");
        AppendDecimal(out, int64_t(info.fBus ? info.iChannelCount : 1));
        out.append(" L");
        AppendDecimal(out, int64_t(i));
        out.append(' ');
        out.append(VcdName(l.name));
        out.append(" $end\r\n");
    }
    out.append("$upscope $end\r\n\r\n$enddefinitions $end\r\n#0\r\n");
    bool wrote = false;
    // Writes all used labels unchecked, which also fills the last values that the loop compares
    // with.
    WriteVCDChData(out, lists.Sample(r.start), w, false, infos, wrote);
    file.LineDone();

    const uint64_t t0 = i64StartTS == kAllOnes ? 0 : i64StartTS;
    // A time line is only kept when a value changed under it; the one of the last element
    // stays even without a change, as a file written in place would end with it.
    QByteArray pendingTime;
    for (uint64_t k = r.start + 1; k + 1 <= r.end && !ctl.Stopped(); ++k) {
        ctl.Set(RangeProgress(k, r.start, r.end));
        QByteArray &buf = file.Buffer();
        const int mark = buf.size();
        buf.append('#');
        // Both times are divided before subtracting, which counts whole periods on one grid: with
        // T 5000, t0 12000 and an element at 21000 this is 4 - 2 = 2.
        AppendDecimal(buf, int64_t(lists.TimeStamp(k) / T - t0 / T));
        buf.append("\r\n");
        const QByteArray timeLine = buf.mid(mark);
        bool changed = false;
        WriteVCDChData(buf, lists.Sample(k), w, true, infos, changed);
        if (!changed) {
            // Takes back the time line written on trial. LineDone is called only in the other
            // branch, because bytes already sent to the file could not be cut off again.
            buf.truncate(mark);
            pendingTime = timeLine;
        } else {
            pendingTime.clear();
            file.LineDone();
        }
    }
    file.Buffer().append(pendingTime);
    return file.Finish(ctl.Stopped(), keep);
}

} // namespace jx::files
