// The customised report's readers of outside input. Byte 0 bit 0 clear: a decoder's report text
// (a bounded NUL-terminated copy, as the host hands it over) read line by line as a merge does,
// every field's colours and text; a field's text must be the same asked twice. Bit 0 set: the
// selection block of a project file, bits 1-2 picking the section version (20180409, 20181224,
// 20181225 or later); what loads must write and load back the same.
#include "fuzz/FuzzSupport.h"
#include "apps/mixscope/reports/custom/CustRptColumnBlock.h"
#include "apps/mixscope/reports/custom/CustRptLineReader.h"
#include "common/stream/jXDataStream.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>

namespace {

// Enough lines and fields for every path of the reader.
constexpr int kLines = 256;
constexpr int kFields = 40;

void ReadReport(const QByteArray &text)
{
    CustRptLineReader reader;
    reader.Attach(text.constData());
    for (int line = 0; line < kLines && reader.HasLine(); ++line) {
        reader.Clock();
        for (int f = 0; f < kFields; ++f) {
            QColor a, b;
            reader.LineColours(reader.Line(), f, &a, &b);
            if (reader.FieldText(f) != reader.FieldText(f))
                std::abort();
        }
        reader.Advance();
    }
}

void ReadBlock(QByteArray bytes, int32_t version)
{
    QList<CUST_RPT_COLUMN> columns;
    QVector<int32_t> widths;
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    if (!ReadColumnBlock(in, version, &columns, &widths))
        return;
    QByteArray again;
    {
        jXDataStream out(&again, QIODevice::WriteOnly);
        WriteColumnBlock(out, columns, widths);
        out.finish();
    }
    QList<CUST_RPT_COLUMN> columns2;
    QVector<int32_t> widths2 = widths;
    jXDataStream back(&again, QIODevice::ReadOnly);
    if (!ReadColumnBlock(back, version, &columns2, &widths2) || columns2.size() != columns.size() ||
        widths2 != widths)
        std::abort();
    for (int i = 0; i < columns.size(); ++i)
        if (!SameColumn(columns[i], columns2[i]))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const uint8_t options = data[0];
    const char *rest = reinterpret_cast<const char *>(data + 1);
    if (options & 1) {
        static const int32_t versions[4] = {20180409, 20181224, 20181225, 20190101};
        ReadBlock(QByteArray(rest, int(size - 1)), versions[(options >> 1) & 3]);
    } else {
        ReadReport(QByteArray(rest, int(strnlen(rest, size - 1))));
    }
    return 0;
}
