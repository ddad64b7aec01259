/*
 * Builds the pieces of an export line by appending to the caller's buffer, and keeps the decode
 * labels in step with the time being written. Channel and bus columns are picked bit by bit out of
 * a raw sample, channel c being bit c % 8 of byte c / 8. DecodeCursors holds the current record of
 * each decode label; a caller moves the cursors to the line's time first and then calls
 * AppendValueColumns, which only reads their texts.
 */
#include "apps/mixscope/files/export/ExportRows.h"

#include "apps/mixscope/files/export/BusValueFormat.h"

#include <charconv>

namespace jx::files {

uint64_t SamplePeriodPs(uint64_t rate)
{
    if (rate == 0)
        return 0;
    // 300 MHz gives 3333 ps; the fraction is dropped, so times stepped by this period drift
    // slightly from the true rate.
    const double t = 1e12 / double(rate);
    return t >= 1.0 ? uint64_t(t) : 0;
}

void AppendDecimal(QByteArray &out, int64_t v)
{
    // The longest 64-bit value takes 20 characters. to_chars adds no NUL, so the length comes from
    // r.ptr.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, int(r.ptr - buf));
}

void AppendDecimal(QByteArray &out, uint64_t v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, int(r.ptr - buf));
}

void AppendTimeColumn(QByteArray &out, const ExportSource &src, int iFlag, uint64_t t)
{
    if (!(iFlag & FlagTimestamp))
        return;
    // Signed, because times before the trigger are negative: t 4000 with the trigger at 5000 gives
    // -1000.
    const int64_t rel = int64_t(t) - (src.trigValid ? src.trigTS : 0);
    if (iFlag & FlagSeconds) {
        AppendSecondsField(out, rel);
    } else {
        AppendDecimal(out, rel);
        out.append(',');
    }
}

QByteArray ChannelField(const ExportLabel &label, const uint8_t *sample, int w)
{
    if (label.channels.empty())
        return QByteArray("0");
    const int c = label.channels.front();
    // A channel outside the w bytes reads as 0 instead of reaching past the sample.
    const bool set = c >= 0 && c < 8 * w && ((sample[c / 8] >> (c % 8)) & 1);
    return QByteArray(set ? "1" : "0");
}

QByteArray BusField(const ExportLabel &label, const uint8_t *sample, int w)
{
    uint8_t stackBuf[16] = {};
    std::vector<uint8_t> heapBuf;
    uint8_t *buf = stackBuf;
    if (w > 16) {
        heapBuf.assign(size_t(w), 0);
        buf = heapBuf.data();
    }
    const int k = int(label.channels.size());
    for (int j = 0; j < k && j < 8 * w; ++j) {
        const int c = label.channels[size_t(j)];
        // Entry j supplies bit j: channels {3, 9} with only channel 9 set give the value 2.
        if (c >= 0 && c < 8 * w && ((sample[c / 8] >> (c % 8)) & 1))
            buf[j / 8] = uint8_t(buf[j / 8] | (1u << (j % 8)));
    }
    return FormatBusValueLatin1(BusValueBuffer{buf, w, k}, label.iValueType);
}

void AppendHeader(QByteArray &out, const ExportSource &src, int iFlag, bool trailingComma)
{
    if (iFlag & FlagTimestamp)
        out.append("Timestamp,");
    for (size_t i = 0; i < src.labels.size(); ++i) {
        if (i > 0 && !trailingComma)
            out.append(',');
        out.append(src.labels[i].name);
        if (trailingComma)
            out.append(',');
    }
    out.append("\r\n");
}

std::vector<uint8_t> LabelChannelMask(const ExportSource &src, int w)
{
    std::vector<uint8_t> mask(size_t(w), 0);
    for (const ExportLabel &l : src.labels) {
        // Decode inputs stay out of the mask, so a change on them alone does not count as a change
        // of the masked sample.
        if (l.iType != LabelChannel && l.iType != LabelBus)
            continue;
        // ChannelField reads only the first channel, so further entries of a channel label must
        // not set mask bits.
        const size_t used = l.iType == LabelChannel ? std::min<size_t>(1, l.channels.size()) : l.channels.size();
        for (size_t j = 0; j < used; ++j) {
            const int c = l.channels[j];
            if (c >= 0 && c < 8 * w)
                mask[size_t(c / 8)] = uint8_t(mask[size_t(c / 8)] | (1u << (c % 8)));
        }
    }
    return mask;
}

DecodeCursors::DecodeCursors(const ExportSource &src) : m_cursors(src.labels.size())
{
    for (size_t i = 0; i < src.labels.size(); ++i) {
        const ExportLabel &l = src.labels[i];
        if (l.iType != LabelDecode || !l.decode)
            continue;
        Cursor &c = m_cursors[i];
        c.src = l.decode;
        c.src->Rewind();
        c.active = true;
        const int64_t first = c.src->FirstTimeStamp();
        // Begins with an empty record ending just before the first real one: with a first time of
        // 1000 it ends at 999, and the text stays empty until then.
        c.rec.end = first == 0 ? 0 : first - 1;
        ++m_iActive;
    }
}

void DecodeCursors::PreRead(uint64_t t)
{
    for (Cursor &c : m_cursors) {
        // Strictly before t: a record ending exactly at t is left for ReadOn(t).
        while (c.active && c.rec.end < int64_t(t)) {
            ExportDecodeRecord next;
            if (c.src->Next(next)) {
                c.rec = next;
            } else {
                c.active = false;
                --m_iActive;
            }
        }
    }
}

bool DecodeCursors::ReadOn(uint64_t t)
{
    bool read = false;
    for (Cursor &c : m_cursors) {
        if (!c.active || c.rec.end > int64_t(t))
            continue;
        ExportDecodeRecord next;
        if (c.src->Next(next)) {
            c.rec = next;
            read = true;
        } else {
            c.active = false; // its last text stays
            --m_iActive;
        }
    }
    return read;
}

const QByteArray &DecodeCursors::Text(size_t i) const
{
    // Tests src rather than active, so a label whose records have run out still shows its last
    // text.
    return i < m_cursors.size() && m_cursors[i].src ? m_cursors[i].rec.text : m_empty;
}

void AppendValueColumns(QByteArray &out, const ExportSource &src, const uint8_t *sample, int w,
                        const DecodeCursors &decode)
{
    for (size_t i = 0; i < src.labels.size(); ++i) {
        if (i > 0)
            out.append(',');
        const ExportLabel &l = src.labels[i];
        switch (l.iType) {
        case LabelChannel:
            out.append(ChannelField(l, sample, w));
            break;
        case LabelBus:
            out.append(BusField(l, sample, w));
            break;
        case LabelDecode:
            out.append(decode.Text(i));
            break;
        // Other kinds add no text but have their comma already, which keeps later columns under
        // their header names.
        default:
            break;
        }
    }
}

int RangeProgress(uint64_t i, uint64_t s, uint64_t e)
{
    if (e <= s)
        return 0;
    // Computed in double so that the product cannot overflow; i must not be below s. Element 150
    // in the range 100 to 300 gives 2500, which is 25 %.
    return int(double(i - s) * 10000.0 / double(e - s));
}

} // namespace jx::files
