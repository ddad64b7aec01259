// The exports for an oscilloscope-side program: the plug-in decodes the program's 16-bit samples
// on a settings block of its own and hands back the records in a compact code scheme: the PIDs,
// SYNC, EOP, Idle and Unknown as they are, the fields as a kind bit above their value, and
// nothing of resets, link-power records or requests.
#include "plugins/dec_usb/UsbModule.h"
#include "plugins/dec_usb/UsbRecords.h"
#include "plugins/dec_usb/UsbScopeRecord.h"
#include "plugins/dec_usb/UsbSettings.h"

#include "plugins/framework/export/PluginExport.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/scope/ScopeSlot.h"
#include "plugins/framework/usb/UsbPid.h"

#include <cstring>
#include <string>

using namespace UsbRec;

namespace {

using Slot = ScopeSlot<UsbScopeRecord>;

// The exports share this one slot: DsoAnalysis sets up its settings block, and DsoDataConv later
// takes the radix from it.
Slot &slot() { return Slot::Current(); }

// One field kind of the compact scheme: the marker bit, the mask and width in bits of the value
// below it, and the text put before the value.
struct ValueRow {
    uint32_t code;
    uint32_t mask;
    int bits;
    const char *label;
};

// In the order DsoDataConv searches them.
const ValueRow kValueRows[] = {{0x80000000u, 0x7FF, 11, "FR "},  {0x40000000u, 0x7F, 7, "AD "},
                               {0x20000000u, 0xF, 4, "EP "},     {0x10000000u, 0x1F, 5, "CRC5 "},
                               {0x08000000u, 0xFFFF, 16, "CRC16 "}, {0x04000000u, 0xFF, 8, ""}};

// Turns a decoder record into its compact code, or returns false when the scheme has none. Address
// 5 goes from 0x30005 to 0x40000005. A CRC-5 that checked good, 0x10050012, becomes 0x10000012, so
// its check flag is not carried over. On false, *out may still have been written and must not be
// used.
bool scopeCode(uint32_t code, uint32_t *out)
{
    // SYNC has to be matched before the PID test, since 0x10054 also fits the PID mask.
    if (code == kIdle || code == kUnknown || code == kStuffError || code == kEop || code == kSync) {
        *out = code;
        return true;
    }
    if ((code & 0xFFFFFF00u) == kPid) {
        const int listed = UsbPid::ListedIndex(uint8_t(code));
        *out = code;
        return listed >= 0;
    }
    // Request records have no kind in bits 16-19, so the middle test drops them. The upper limit
    // leaves room for the good-CRC flags 0x10000000 and 0x20000000 but nothing above them.
    if (code == kReset || (code & 0xF0000) == 0 || code >= 0x30000000u)
        return false;
    const uint32_t v = code & 0xFFFF;
    switch (KindOf(code)) {
    case kFrame: *out = 0x80000000u + (v & 0x7FF); return true;
    case kAddress: *out = 0x40000000u + (v & 0x7F); return true;
    case kEndpoint: *out = 0x20000000u + (v & 0xF); return true;
    case kCrc5: *out = 0x10000000u + (v & 0x1F); return true;
    case kCrc16: *out = 0x08000000u + v; return true;
    case kData: *out = 0x04000000u + (v & 0xFF); return true;
    default: return false;
    }
}

} // namespace

JX_PLUGIN_EXPORT int32_t DsoDllInfo(char *name, int32_t *present)
{
    return GuardedExport<int32_t>(0, [&] { return slot().Describe("DSPLUGINUSB1.1", name, present); });
}

// Decodes the samples with settings taken from the record and publishes the result through
// scopeCode. Returns 0 without decoding when the slot does not accept the call.
JX_PLUGIN_EXPORT int32_t DsoAnalysis(UsbScopeRecord *record, const uint16_t *samples)
{
    return GuardedExport<int32_t>(0, [&] {
        Slot &s = slot();
        if (!s.Begin(record, samples))
            return 0;
        _PLUGINCFG *cfg = &s.cfg;
        // Each call starts from the defaults, so no setting of an earlier analysis remains; the
        // record's fields must therefore be written after this.
        Usb::WriteDefaults(cfg);
        cfg->iChannelMap[0] = record->iDPlus;
        cfg->iChannelMap[1] = record->iDMinus;
        // One bit for each of the ten PIDs. An iFilter of 5 gives mask 5 with the filter on; zero
        // or a negative number leaves kFilterOn clear.
        const uint32_t filter = uint32_t(record->iFilter) & 0x3FF;
        cfg->dwSettings[0] = filter | (record->iFilter > 0 ? Usb::kFilterOn : 0u);
        // Bit 24 selects the line length and bits 28-31 the marked PID: a nonzero iBytesPerLine
        // with iMarkedPid 3 gives 0x31000000.
        cfg->dwSettings[2] = uint32_t(record->iBytesPerLine ? 1 : 0) << 24 | (uint32_t(record->iMarkedPid) & 0xF) << 28;
        static const uint32_t kRadix[4] = {kRadixHex, kRadixDec, kRadixBin, kRadixAscii};
        cfg->dwRadix = record->iFormat >= 0 && record->iFormat < 4 ? kRadix[record->iFormat] : kRadixHex;
        cfg->wDecoderFlags = record->iSpeed == 1 ? Usb::kSpeedLow : record->iSpeed == 2 ? Usb::kSpeedFull : Usb::kSpeedAuto;
        s.Name(record, "USB1.1", UsbPlugin().widths.Data());
        return s.Publish(record, UsbAnalysis(cfg), MissingViews::kKeepOutputs, scopeCode);
    });
}

// Writes the text of one compact code, in the radix left by the last analysis. It returns 1 even
// when there is no buffer to write to, and a code it does not know gives an empty text.
JX_PLUGIN_EXPORT int32_t DsoDataConv(uint32_t code, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!text || size <= 0)
            return 1;
        // This is a reference to the shared block, so the change from ASCII to hexadecimal lasts
        // until a later analysis sets the radix again.
        _PLUGINCFG &cfg = slot().cfg;
        // The program shows codes, not characters.
        if (cfg.dwRadix == kRadixAscii)
            cfg.dwRadix = kRadixHex;
        std::string label;
        // The fixed codes come first because Unknown and Idle are 0xFFFFFFFF and 0xFFFFFFFE: their
        // top bit is set, and the table search would show them as frame numbers.
        switch (code) {
        case kUnknown: label = "U"; break;
        case kIdle: label = "I"; break;
        case kStuffError: label = "STUFFING"; break;
        case kEop: label = "EOP"; break;
        case kSync: label = "SYNC"; break;
        default:
            if ((code & 0xFFFFFF00u) == kPid) {
                const int listed = UsbPid::ListedIndex(uint8_t(code));
                if (listed >= 0)
                    label = UsbPid::kPids[listed].name;
                break;
            }
            for (const ValueRow &row : kValueRows) {
                if (!(code & row.code))
                    continue;
                // Ten characters of the caller's buffer are held back for the label. A size of 30
                // leaves 20 for the value, a size of 100 is limited to the 40 of this array, and a
                // size of 8 is raised from -2 to 1.
                char value[40] = {};
                FormatValueDefault(0, code & row.mask, cfg.dwRadix, row.bits, value,
                                   size_t(std::max<int32_t>(std::min<int32_t>(size - 10, int32_t(sizeof value)), 1)));
                label = std::string(row.label) + value;
                break;
            }
            break;
        }
        CopyText(text, size_t(size), label.c_str());
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DsoFreeRes(UsbScopeRecord *record)
{
    return GuardedExport<int32_t>(0, [&] { return slot().FreeRes(record); });
}
