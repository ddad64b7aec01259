#pragma once
// Pieces the waveform exports share: the time column, the value columns of a sample, the
// channel mask of the labels and the read cursors over the decode labels' records.

#include "apps/mixscope/files/export/ExportSource.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace jx::files {

// Sample period in ps: 10^12 / rate truncated; 0 when the rate is 0 or above 1 THz.
uint64_t SamplePeriodPs(uint64_t rate);

// Time column of a line at time t (ps): relative to the trigger while it is valid, in ps or
// (FlagSeconds) seconds, followed by a comma; nothing without FlagTimestamp.
void AppendTimeColumn(QByteArray &out, const ExportSource &src, int iFlag, uint64_t t);
void AppendDecimal(QByteArray &out, int64_t v);
void AppendDecimal(QByteArray &out, uint64_t v);

// "1"/"0" of a channel label, or the bus value text, for one sample of w bytes.
QByteArray ChannelField(const ExportLabel &label, const uint8_t *sample, int w);
QByteArray BusField(const ExportLabel &label, const uint8_t *sample, int w);

// Header line: "Timestamp," (with FlagTimestamp) and the label names, joined by commas or,
// with trailingComma, each followed by one.
void AppendHeader(QByteArray &out, const ExportSource &src, int iFlag, bool trailingComma);

// Mask of the channels of channel and bus labels within w bytes.
std::vector<uint8_t> LabelChannelMask(const ExportSource &src, int w);

// Read positions over the decode labels' records, one per label in table order.
class DecodeCursors
{
public:
    explicit DecodeCursors(const ExportSource &src);
    int Active() const { return m_iActive; }
    // Reads records while a record's end lies before t (the pre-read before the first line).
    void PreRead(uint64_t t);
    // Every active label whose record ended at or before t reads its next one; a label with
    // none left turns inactive and keeps its last text. True when a record was read.
    bool ReadOn(uint64_t t);
    // Text of label i (empty before its first record, and for other label kinds).
    const QByteArray &Text(size_t i) const;

private:
    struct Cursor {
        ExportDecodeSource *src = nullptr;
        ExportDecodeRecord rec;
        bool active = false;
    };
    std::vector<Cursor> m_cursors;
    int m_iActive = 0;
    QByteArray m_empty;
};

// The value columns of one line, joined by single commas.
void AppendValueColumns(QByteArray &out, const ExportSource &src, const uint8_t *sample, int w,
                        const DecodeCursors &decode);

// Progress (i - s) x 10000 / (e - s); 0 for a one-element range.
int RangeProgress(uint64_t i, uint64_t s, uint64_t e);

} // namespace jx::files
