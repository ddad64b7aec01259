/*
 * Turns a stretch of analog samples into comma-separated text. Cursor letters become time stamps,
 * GetAnalogIndexRange turns those into an inclusive index range on the first channel's time base,
 * and SaveAnalog writes one line per index. In both file modes the time column comes from the
 * first channel, so the channels are expected to share its interval and trigger position. Progress
 * runs from 0 to 10000, and the stop flag is polled before each line.
 */
#include "apps/mixscope/files/export/AnalogExport.h"

#include "apps/mixscope/files/export/ExportFile.h"

#include <cstring>

namespace jx::files {
namespace {

// The upper limit is tested last, so n = 0 yields -1, an index for which AppendValue writes an
// empty field.
int64_t Clamp(double v, int64_t n)
{
    int64_t i = int64_t(v); // truncates toward zero
    if (i < 0)
        i = 0;
    if (i >= n)
        i = n - 1;
    return i;
}

uint64_t CursorTime(const AnalogExportSource &src, uint8_t letter)
{
    return (letter >= 'A' && letter <= 'Z') ? src.cursorTime[letter - 'A'] : kAllOnes;
}

// Twelve decimals keep single picoseconds, and samples before the trigger come out negative. Index
// 1500 with trigger index 1000 and interval 2000 ps is 1000000 ps, written as "0.000001000000 S,".
void AppendTime(QByteArray &out, int64_t i, const AnalogExportChannel &first)
{
    const double seconds = double((i - first.trigIndex) * first.interval) / 1e12;
    out.append(QByteArray::number(seconds, 'f', 12));
    out.append(" S,");
}

// A channel with fewer samples than the line's index gives an empty field.
void AppendValue(QByteArray &out, const AnalogExportChannel &ch, int64_t i)
{
    if (ch.codes && i >= 0 && uint64_t(i) < ch.count)
        out.append(QByteArray::number(AnalogValue(ch, ch.codes[i]), 'f', 6));
    out.append(',');
}

// Name of the per-channel file: base + "_DSO CH<k>." + extension; without an extension in the
// file name, "_DSO CH<k>" is appended.
QString ChannelFileName(const QString &path, int k)
{
    const int dot = path.lastIndexOf('.');
    const int slash = path.lastIndexOf('/');
    const QString tag = QStringLiteral("_DSO CH%1").arg(k);
    // A dot before the last slash belongs to a directory: "run.1/out" becomes "run.1/out_DSO CH2",
    // while "a/b.csv" becomes "a/b_DSO CH2.csv".
    if (dot < 0 || dot < slash)
        return path + tag;
    return path.left(dot) + tag + QLatin1Char('.') + path.mid(dot + 1);
}

} // namespace

SaveAnalogSetting DefaultSaveAnalogSetting()
{
    SaveAnalogSetting s;
    std::memset(&s, 0, sizeof s);
    std::memset(s.baDsoChMask, 0xFF, sizeof s.baDsoChMask);
    std::memset(s.baExtDsoChMask, 0xFF, sizeof s.baExtDsoChMask);
    s.cStartCursor = 255;
    s.cEndCursor = 255;
    s.fSingleFile = 1;
    s.fIncludeTime = 1;
    return s;
}

// The factor multiplies the offsets too: code 130 with zeroCode 128, scale 0.5, offset1 0.25,
// offset2 0 and factor 10 gives (1 + 0.25) * 10 = 12.5.
double AnalogValue(const AnalogExportChannel &ch, uint16_t code)
{
    return ((double(code) - ch.zeroCode) * ch.scale + ch.offset1 + ch.offset2) * double(ch.factor);
}

bool GetAnalogIndexRange(const AnalogExportSource &src, uint64_t startTS, uint64_t endTS, int64_t *first, int64_t *last)
{
    if (!src.hasDsoArray || src.dso.empty())
        return false;
    const AnalogExportChannel &ch = src.dso.front();
    const int64_t n = int64_t(ch.count);
    // Working in double lets a time before the record go negative and be clamped to 0, where
    // unsigned subtraction would wrap. With a first time stamp of 1000, shift 500 and interval
    // 100, time 3000 maps to index 15.
    const double t0 = double(src.firstLogicTimeStamp);
    const double shift = double(src.analogOffset + ch.delay);
    const double dt = ch.interval != 0 ? double(ch.interval) : 1.0;
    *first = startTS == kAllOnes ? 0 : Clamp((double(startTS) - t0 - shift) / dt, n);
    *last = endTS == kAllOnes ? n - 1 : Clamp((double(endTS) - t0 - shift) / dt, n);
    return true;
}

bool SaveAnalog(const AnalogExportSource &src, const SaveAnalogSetting &cSetting, std::atomic<int> *pFileLoadProgress,
                const bool *pfForceStop)
{
    auto stopped = [pfForceStop] { return pfForceStop && *pfForceStop; };
    if (!src.hasDsoArray || src.dso.empty())
        return false;
    // Any non-zero byte ends the export before a file is opened. The default record has these
    // bytes at 0xFF, so they must be cleared before anything is written.
    for (uint8_t b : cSetting.baExtDsoChMask) {
        if (b)
            return true;
    }
    // A start cursor later than the end cursor leaves a > b: the files are still opened, but get
    // no lines.
    int64_t a = 0, b = 0;
    GetAnalogIndexRange(src, CursorTime(src, cSetting.cStartCursor), CursorTime(src, cSetting.cEndCursor), &a, &b);
    const AnalogExportChannel &first = src.dso.front();
    if (b > int64_t(first.count) - 1)
        b = int64_t(first.count) - 1;

    std::vector<int> selected;
    // 160 is the number of bits in baDsoChMask; channel 10, for example, is bit 2 of byte 1.
    for (size_t k = 0; k < src.dso.size() && k < 160; ++k) {
        if (cSetting.baDsoChMask[k / 8] & (1u << (k % 8)))
            selected.push_back(int(k));
    }
    // strnlen bounds the read, since a name filling all 260 bytes has no terminator.
    const QString path = QString::fromLocal8Bit(cSetting.szFileName, int(strnlen(cSetting.szFileName, sizeof cSetting.szFileName)));
    const bool withTime = cSetting.fIncludeTime != 0;
    double progress = 0;
    auto report = [pFileLoadProgress, &progress] {
        if (pFileLoadProgress)
            *pFileLoadProgress = int(progress);
    };
    const double lines = b > a ? double(b - a) : 1.0;

    if (cSetting.fSingleFile) {
        ExportFile file;
        if (!file.Open(path))
            return false;
        for (int64_t i = a; i <= b && !stopped(); ++i) {
            QByteArray &out = file.Buffer();
            if (withTime)
                AppendTime(out, i, first);
            for (int k : selected)
                AppendValue(out, src.dso[size_t(k)], i);
            out.append("\r\n");
            file.LineDone();
            progress += 10000.0 / lines;
            report();
        }
        if (!file.Finish(stopped(), false))
            return false;
    } else {
        for (int k : selected) {
            if (stopped())
                break;
            ExportFile file;
            if (!file.Open(ChannelFileName(path, k)))
                return false;
            const AnalogExportChannel &ch = src.dso[size_t(k)];
            // Each channel is bounded by its own sample count.
            const int64_t end = std::min<int64_t>(b, int64_t(ch.count) - 1);
            for (int64_t i = a; i <= end && !stopped(); ++i) {
                QByteArray &out = file.Buffer();
                if (withTime)
                    AppendTime(out, i, first);
                AppendValue(out, ch, i);
                out.append("\r\n");
                file.LineDone();
                progress += 10000.0 / lines / double(selected.size());
                report();
            }
            if (!file.Finish(stopped(), false))
                return false;
        }
    }
    progress = 10000;
    report();
    return true;
}

} // namespace jx::files
