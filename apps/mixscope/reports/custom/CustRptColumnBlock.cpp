/*
 * Writes and reads the block of selected columns and user widths. Records go out as raw structs
 * behind their count and size, so the reader can step over records of another size. Reading
 * gathers everything in locals and hands it over after the last check.
 */
#include "apps/mixscope/reports/custom/CustRptColumnBlock.h"

#include "common/stream/jXDataStream.h"

#include <QByteArray>

namespace {

constexpr int32_t kRecordBytes = int32_t(sizeof(CUST_RPT_COLUMN));
// Far above any label table: a larger count in a block is damage, not a selection.
constexpr int32_t kMaxRecords = 100000;
constexpr int32_t kMaxRecordBytes = 65536;

} // namespace

void WriteColumnBlock(jXDataStream &stream, const QList<CUST_RPT_COLUMN> &columns, const QVector<int32_t> &widths)
{
    stream << qint32(columns.size()) << qint32(kRecordBytes);
    for (const CUST_RPT_COLUMN &c : columns)
        stream.writeRawData(reinterpret_cast<const char *>(&c), kRecordBytes);
    // The widths carry their own count, which need not equal the number of columns.
    stream << qint32(widths.size());
    for (int32_t w : widths)
        stream << qint32(w);
}

bool ReadColumnBlock(jXDataStream &stream, int32_t version, QList<CUST_RPT_COLUMN> *columns,
                     QVector<int32_t> *widths)
{
    qint32 count = 0, size = 0;
    stream >> count >> size;
    if (stream.status() != jXDataStream::Ok || count < 0 || count > kMaxRecords || size <= 0 ||
        size > kMaxRecordBytes)
        return false;
    QList<CUST_RPT_COLUMN> records;
    QByteArray bytes(size, '\0');
    for (qint32 i = 0; i < count; ++i) {
        // Reads the size the file states, not the struct's, so the next record starts at the right
        // byte: of a 120-byte record the first 96 are kept, and a 64-byte one leaves szColumnName
        // empty.
        if (stream.readRawData(bytes.data(), size) != size)
            return false;
        CUST_RPT_COLUMN c = MakeEmptyColumn();
        std::memcpy(&c, bytes.constData(), size_t(std::min(size, kRecordBytes)));
        records << c;
    }
    QVector<int32_t> read;
    if (version >= kCustWidthsVersion) {
        qint32 n = 0;
        stream >> n;
        if (stream.status() != jXDataStream::Ok || n < 0 || n > kMaxRecords)
            return false;
        for (qint32 i = 0; i < n; ++i) {
            qint32 w = 0;
            stream >> w;
            read << w;
        }
        if (stream.status() != jXDataStream::Ok)
            return false;
        *widths = read;
    }
    *columns = records;
    return true;
}
