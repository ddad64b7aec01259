// The LPT reports: the byte table (a line per run of bytes of one kind close in time, sixteen at
// most, with their ASCII) or the Address Table Report (an address with the data byte after it on
// one line, addresses named by the table of the data folder).
#include "plugins/dec_lpt/LptAddressTable.h"
#include "plugins/dec_lpt/LptDecoder.h"
#include "plugins/dec_lpt/LptSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <string>

namespace {

// Pairs 0 to 3 are numbered like the four byte kinds, and kPairError equals kLptError, so
// reportPass can hand a kind straight to SetColumnColor. Renumbering either side breaks that.
constexpr int kPairPlain = 4, kPairError = 5;
constexpr int kBytesPerLine = 16;
// Two leading columns plus the sixteen byte columns put ASCII at index 18.
constexpr int kAsciiColumn = 18;

std::string byteText(const _PLUGINCFG *cfg, uint32_t byte)
{
    char text[64];
    FormatValueReport(cfg->dwFlags, byte, cfg->dwRadix, 8, text, sizeof text);
    return text;
}

} // namespace

void LptDecoder::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) {
        if (LptSettings(cfg).AddressTableReport())
            addressReportPass(w, cfg);
        else
            reportPass(w, cfg);
    });
}

void LptDecoder::defineColumns(ReportWriter &w, _PLUGINCFG *cfg, bool addressTable)
{
    int columns = 0;
    if (addressTable) {
        w.SetColumnName(columns++, "Address");
        w.SetColumnName(columns++, "Data");
    } else {
        w.SetColumnName(columns++, "R/W");
        w.SetColumnName(columns++, "Addr/Data");
        for (int n = 0; n < kBytesPerLine; ++n)
            w.SetColumnName(columns++, ("D" + std::to_string(n)).c_str());
        w.SetColumnName(columns++, "ASCII");
    }
    const LptSettings settings(cfg);
    for (int pair = 0; pair < 4; ++pair) {
        const int index = settings.Color(pair);
        w.SetColorPair(pair, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairPlain, 0x000000, 0xFFFFFF);
    w.SetColorPair(kPairError, 0xFFFFFF, 0x0000FF);
    w.WriteHeader();
    // Every column starts out plain; reportPass then recolours the first two for each line it
    // opens.
    for (int c = 0; c < columns; ++c)
        w.SetColumnColor(c, kPairPlain);
}

// Bytes are collected in values and ascii while a line is open, and reach the writer only when a
// later record starts a new line or the walk ends. The clock and the first two cells are set as
// soon as the line opens, so the old line has to be flushed before them.
void LptDecoder::reportPass(ReportWriter &w, _PLUGINCFG *cfg)
{
    defineColumns(w, cfg, false);
    // The largest distance between neighbouring bytes of a line: a millionth of the sample rate,
    // but at least 10. A rate of 200000000 gives 200, while 5000000 gives 5 and is raised to 10.
    const int64_t gap = std::max<int64_t>(int64_t(cfg->u64SampleRate / 1000000), 10);
    const int64_t count = Positions().Count();
    const int32_t divisor = ProgressDivisor(count);
    bool open = false;
    uint32_t lastKind = 0;
    int64_t lastPosition = 0;
    int bytes = 0;
    std::string ascii;
    // A byte's text in the report's radix, made once a report; a line's bytes go to the writer
    // as one run of kept cells when it is written (cell by cell where a text needs escaping).
    std::string text[256];
    ReportWriter::LineCell cell[256];
    bool kept[256];
    for (uint32_t v = 0; v < 256; ++v) {
        text[v] = byteText(cfg, v);
        kept[v] = cell[v].Make(text[v].c_str(), int(text[v].size()));
    }
    uint8_t values[kBytesPerLine];
    // The writer reads the run when it writes the line: it lives as long as the pass.
    const ReportWriter::LineCell *run[kBytesPerLine];
    // Returns true only if the bytes went to the writer as a run. An empty line returns false, and
    // so does the cell by cell path, taken when a byte has no kept cell or the writer declines the
    // run.
    auto putBytes = [&] {
        bool all = true;
        for (int k = 0; k < bytes; ++k) {
            run[k] = &cell[values[k]];
            all = all && kept[values[k]];
        }
        if (bytes == 0)
            return false;
        if (all && w.SetColumnsLineCells(2, bytes, run))
            return true;
        for (int k = 0; k < bytes; ++k)
            w.SetColumnText(2 + k, text[values[k]].c_str());
        return false;
    };
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Positions().Count(); }, [&](int64_t j) {
        PluginStoreProgress(cfg, int32_t(j / divisor + 750));
        const uint32_t code = Codes().Get(j);
        const uint32_t k = code & 0xFFFF, byte = code >> 16;
        const int64_t p = Positions().Get(j);
        // Skipped before lastKind and lastPosition are updated, so the idle marker after each
        // cycle does not split a line.
        if (k == kLptIdle)
            return true;
        // The distance is taken from the previous record, not from the start of the line. With a
        // gap of 200, a byte at 1000 is joined by one of the same kind at 1200, but one at 1201
        // opens a new line. Errors add no bytes, so errors close together share a single line.
        const bool continues = open && k == lastKind && bytes < kBytesPerLine &&
                               (lastPosition <= 0 || p - lastPosition <= gap);
        if (!continues) {
            if (open) {
                putBytes();
                w.SetColumnText(kAsciiColumn, ascii.c_str());
                w.FlushLine();
            }
            open = true;
            ascii.clear();
            w.SetClock(p);
            bytes = 0;
            static const char *const rw[4] = {"Read", "Write", "Read", "Write"};
            static const int rwLength[4] = {4, 5, 4, 5};
            if (k <= kLptWriteData) {
                w.SetColumnColor(0, int(k));
                w.SetColumnColor(1, int(k));
                // Fixed names with nothing to escape: plain cells.
                w.SetColumnPlain(0, rw[k], rwLength[k]);
                if (k <= kLptWriteAddress)
                    w.SetColumnPlain(1, "Address", 7);
                else
                    w.SetColumnPlain(1, "Data", 4);
            } else if (k == kLptError) {
                w.SetColumnColor(0, int(k));
                w.SetColumnColor(1, int(k));
                w.SetColumnPlain(0, "Error", 5);
            } else {
                w.SetColumnColor(0, kPairPlain);
                w.SetColumnColor(1, kPairPlain);
            }
        }
        if (k <= kLptWriteData) {
            values[bytes] = uint8_t(byte);
            // Printable codes 32 to 126 appear as themselves, so 0x41 gives "A"; the rest become a
            // dot, which keeps one character per byte.
            ascii += byte > 31 && byte < 127 ? char(byte) : '.';
            ++bytes;
        }
        lastKind = k;
        lastPosition = p;
        return true;
    });
    const bool asRun = putBytes();
    w.SetColumnText(kAsciiColumn, ascii.c_str());
    // The last line is written before its cells go out of scope (the writer's end writes none).
    if (asRun)
        w.FlushLine();
}

void LptDecoder::addressReportPass(ReportWriter &w, _PLUGINCFG *cfg)
{
    LptAddressTable table;
    bool loaded = false;
    // Names are optional: if the table does not open or its first section loads nothing, addresses
    // are shown as plain values.
    if (table.OpenDefault(cfg->u64Reserved168) > 0) {
        std::string section;
        table.SectionName(0, &section);
        loaded = table.LoadSection(section) > 0;
    }
    defineColumns(w, cfg, true);
    const int64_t count = Positions().Count();
    const int32_t divisor = ProgressDivisor(count);
    bool first = true;
    uint32_t lastKind = 0;
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Positions().Count(); }, [&](int64_t j) {
        PluginStoreProgress(cfg, int32_t(j / divisor + 750));
        const uint32_t code = Codes().Get(j);
        const uint32_t k = code & 0xFFFF, byte = code >> 16;
        const int64_t p = Positions().Get(j);
        // Leaving lastKind alone here lets a data byte still see the address before it, across the
        // idle marker that ended the address cycle.
        if (k == kLptIdle)
            return true;
        const std::string value = byteText(cfg, byte);
        // A byte found in the table is shown as its name with the value in brackets, otherwise as
        // the value alone.
        std::string address = value, name;
        if (loaded && table.NameOf(int32_t(byte), &name) > 0)
            address = name + "(" + value + ")";
        const bool isAddress = k == kLptReadAddress || k == kLptWriteAddress;
        const bool isData = k == kLptReadData || k == kLptWriteData;
        const bool lastData = lastKind == kLptReadData || lastKind == kLptWriteData;
        if (first) {
            w.SetClock(p);
            // A line is closed by a new address, by data that follows data, or by the record after
            // an error. Address 0x10, data 0xC3, data 0x00 thus gives one line with both cells and
            // a second with data only.
            first = false;
        } else if (isAddress || (isData && lastData) || lastKind == kLptError) {
            w.FlushLine();
            w.SetClock(p);
        }
        if (isAddress)
            w.SetColumnText(0, address.c_str());
        else if (isData)
            w.SetColumnText(1, value.c_str());
        lastKind = k;
        return true;
    });
}
