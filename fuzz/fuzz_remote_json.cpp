// The JSON exchange's reading of a received document: the schema name under "importSchema", read
// whole, and for the power-sequence schema the timing-check settings loaded from the document.
// The name the bounded buffer holds is the whole name's beginning, and both give the same id.
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "core/remote/JsonSchemaTable.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <cstring>

namespace {

const JsonSchemaEntry kSchemas[] = {{1, "Electrical Validation"}, {2, "Power Sequence"}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    JsonSchemaTable table;
    table.setTable(kSchemas, 2);
    // The interpreter hands the text up to its first NUL.
    const QByteArray text(reinterpret_cast<const char *>(data), int(strnlen(reinterpret_cast<const char *>(data), size)));
    QByteArray whole;
    const int id = table.readImportSchema(text.constData(), &whole);
    char buffer[JsonSchemaTable::NameBufferSize];
    std::memset(buffer, 0x55, sizeof buffer);
    const int bounded = table.readImportSchema(text.constData(), buffer);
    // A name may hold NUL characters of its own: the buffer holds its first bytes, then a NUL.
    const size_t kept = std::min<size_t>(size_t(whole.size()), sizeof buffer - 1);
    if (bounded != id || id != (whole.isEmpty() ? 0 : table.idOf(whole)) || buffer[kept] != '\0' ||
        std::memcmp(buffer, whole.constData(), kept) != 0)
        std::abort();
    if (id == 2) {
        LaTimingMeasReport report(nullptr);
        QString error;
        report.LoadConfigJson(text, &error);
    }
    return 0;
}
