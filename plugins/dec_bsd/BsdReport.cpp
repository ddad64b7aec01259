// The BSD report: one row per frame (direction, slave address, register address, read/write, P1,
// data, P2, acknowledge), written when the acknowledge arrives or the next frame begins.
#include "plugins/dec_bsd/BsdReport.h"

#include "plugins/dec_bsd/BsdSettings.h"
#include "plugins/dec_bsd/VoBSD.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <cstdio>

using namespace Bsd;

namespace {
constexpr int kColumns = 8;
// Pairs 0..5 belong to the label kinds and are set in the loop below, so these fixed pairs must
// start at kColourKinds or above. A seventh kind would collide with kPairAck.
constexpr int kPairAck = 6, kPairPlain = 7, kPairError = 8;
const char *const kColumnNames[kColumns] = {"DIR", "Salve Addr", "Register Addr", "Read / Write", "P1", "Data", "P2", "Ack"};
} // namespace

// Sets up colours and header first, then fills one row at a time from the codes. Cells collect in
// the open row until a flush writes them.
void WriteBsdReport(const PluginSettingsV2 &s, const int64_t *positions, const uint32_t *codes, int32_t n)
{
    for (int k = 0; k < kColourKinds; ++k) {
        const int index = Colour(s, k);
        FwReportSetColorPair(k, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    // The palette indexes 10 and 14 are the ones DecoderDataConv uses for acknowledge and parity
    // error labels, so table and waveform agree.
    FwReportSetColorPair(kPairAck, CColorPicker::GetTextColor(10), CColorPicker::GetColor(10));
    FwReportSetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    FwReportSetColorPair(kPairError, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
    for (int c = 0; c < kColumns; ++c)
        FwReportSetColumnName(c, kColumnNames[c]);
    FwReportWriteHeader();
    FwReportSetColumnsColor(0, kColumns, kPairPlain);
    // The header is already written at this point, so an empty capture still gives a table with
    // its column names.
    if (n <= 0 || !positions || !codes)
        return;
    FwSetProgressRange(750, 1000, n);
    // True while the open row has cells that no flush has written yet.
    bool rowHolds = false;
    // The texts of a byte, space-padded and zero-padded, made once a report instead of at every
    // cell.
    char texts[256][4], dataTexts[256][4];
    for (uint32_t v = 0; v < 256; ++v) {
        // 5 becomes " 5" here and "05" in the data column's table. Two digits and the terminator
        // fit in the four bytes, as v stays below 256.
        std::snprintf(texts[v], sizeof texts[v], "%2x", v);
        std::snprintf(dataTexts[v], sizeof dataTexts[v], v >= 16 ? "%x" : "0%x", v);
    }
    auto hex2 = [&](uint32_t v) -> const char * { return texts[v & 0xFF]; };
    for (int32_t i = 0; i < n; ++i) {
        // The same stop bit ends the decoder's edge loop; rows written so far are kept.
        if (FwCheckStop() & 2)
            break;
        FwUpdateProgress(i);
        const uint32_t code = codes[i];
        const uint32_t v = code & 0xFF;
        const bool error = (code & kParityBits) != 0;
        switch (code & 0xFF000000) {
        case kDirection:
            // A frame that broke off before its acknowledge is still open here. It must be flushed
            // before the clock and direction below are set, or the new frame would overwrite its
            // cells.
            if (rowHolds) {
                FwReportFlushLine();
                FwReportSetColumnsColor(0, kColumns, kPairPlain);
            }
            FwReportSetClock(positions[i]);
            // The plain numbers 0 to 5 given as colours in these cases are the pairs set per label
            // kind, so they follow the kKind constants.
            FwReportSetColumnColor(0, 0);
            FwReportSetColumnText(0, v == 0 ? "Master" : "Salve");
            rowHolds = true;
            break;
        case kSlaveAddress:
            FwReportSetColumnColor(1, 1);
            FwReportSetColumnText(1, hex2(v));
            rowHolds = true;
            break;
        case kReadWrite:
            FwReportSetColumnColor(3, 3);
            FwReportSetColumnText(3, v == 0 ? "Read" : "Write");
            rowHolds = true;
            break;
        case kRegister:
            // Register and slave addresses share the address kind's pair 1, though they fill
            // different columns.
            FwReportSetColumnColor(2, 1);
            FwReportSetColumnText(2, hex2(v));
            rowHolds = true;
            break;
        case kP1:
            FwReportSetColumnColor(4, error ? kPairError : 5);
            FwReportSetColumnText(4, error ? "Error" : "Ok");
            rowHolds = true;
            break;
        case kData:
            FwReportSetColumnColor(5, 2);
            FwReportSetColumnText(5, dataTexts[v & 0xFF]);
            rowHolds = true;
            break;
        case kP2:
            FwReportSetColumnColor(6, 5);
            FwReportSetColumnText(6, error ? "Error" : "Ok");
            rowHolds = true;
            break;
        case kAck:
            FwReportSetColumnColor(7, kPairAck);
            FwReportSetColumnText(7, hex2(v));
            // The acknowledge is the last field, so the row goes out at once. Clearing rowHolds
            // keeps the next direction from writing an empty row.
            FwReportFlushLine();
            FwReportSetColumnsColor(0, kColumns, kPairPlain);
            rowHolds = false;
            break;
        default: // sync and markers
            break;
        }
    }
    // A row left open is written by the report's finish (its clock is set).
}
