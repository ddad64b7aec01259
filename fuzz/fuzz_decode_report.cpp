// The decode report model over a plug-in's report text, as both hosts hand it over: a bounded,
// NUL-terminated copy of what the plug-in left in its mapping or the host's text file (a plug-in
// may end it with neither a NUL nor a line end), parsed in place (the host's own copy) and
// without writing (the mapping). Every cell is read in the display, colour and clock roles, with
// the header and the time look-up; a second walk over the model reads the same.
//
// Input: u8 options (bit 0 colour prefixes, bit 1 the scope's time text, bit 2 "Sample" title),
// then the report text.
#include "fuzz/FuzzSupport.h"
#include "common/format/ScopeFormat.h"
#include "core/decode/LaDecodeReport.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>

namespace {

QString ScopeTime(double ps)
{
    return dso::FormatSITime(ps, 9, true);
}

// At most this many rows and columns are read a run: enough for every parse path.
constexpr int kRows = 64;
constexpr int kColumns = 40;

QStringList ReadAll(const LaDecodeReport &model)
{
    QStringList cells;
    const int rows = std::min(model.rowCount(), kRows);
    const int columns = std::min(model.columnCount(), kColumns);
    for (int c = 0; c < columns; ++c)
        cells << model.headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < rows; ++r) {
        cells << QString::number(model.RowClock(r));
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = model.index(r, c);
            cells << model.data(index).toString();
            model.data(index, Qt::BackgroundRole);
            model.data(index, Qt::ForegroundRole);
            model.data(index, LaDecodeReport::ClockRole);
            cells << model.CellText(r, c);
        }
    }
    model.FindRowByTime(0);
    model.FindRowByTime(UINT64_MAX);
    return cells;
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
    const char *text = reinterpret_cast<const char *>(data + 1);
    const size_t length = strnlen(text, size - 1);
    QByteArray inPlace(text, int(length));
    const QByteArray kept = inPlace;
    const bool prefixed = options & 1;

    LaDecodeReport parsed, read;
    for (LaDecodeReport *model : {&parsed, &read}) {
        if (options & 2)
            model->SetTimeText(ScopeTime);
        model->m_fTimestampTitle = !(options & 4);
    }
    parsed.SetReportData(inPlace.data(), prefixed, 8000, 0, false);
    read.SetReportData(kept.constData(), prefixed, 8000, 0, true);
    // Cells are parsed when asked for: a second walk reads the same.
    if (ReadAll(parsed) != ReadAll(parsed) || ReadAll(read) != ReadAll(read))
        std::abort();
    return 0;
}
