// The exports for an oscilloscope-side host: it has no settings block of its own, so the plug-in
// builds one from the host's scope record and decodes the host's 16-bit samples.
#include "plugins/dec_spi/SpiDlg.h"
#include "plugins/dec_spi/SpiModule.h"
#include "plugins/dec_spi/SpiScopeRecord.h"
#include "plugins/dec_spi/SpiSettings.h"

#include "plugins/framework/export/PluginExport.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/scope/ScopeSlot.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Slot = ScopeSlot<SpiScopeRecord>;

// The exports share this slot: DsoDataConv formats with the block that the last DsoAnalysis set
// up.
Slot &slot() { return Slot::Current(); }

} // namespace

JX_PLUGIN_EXPORT int32_t DsoDllInfo(char *name, int32_t *flag)
{
    return GuardedExport<int32_t>(0, [&] { return slot().Describe("DSPLUGINSPI", name, flag); });
}

// Builds a settings block from the record, decodes the samples with it and publishes the result.
// The defaults go in first and the record's wiring, edges and word size over them, so what the
// record doesn't carry has a defined value.
JX_PLUGIN_EXPORT int32_t DsoAnalysis(SpiScopeRecord *record, const uint16_t *samples)
{
    return GuardedExport<int32_t>(0, [&] {
        Slot &s = slot();
        if (!s.Begin(record, samples))
            return 0;
        _PLUGINCFG *cfg = &s.cfg;

        cJxDlgSPI::WriteDefaults(cfg);
        // Clears bits 4 to 7 so that the wire cases can OR in their own value: none for four
        // wires, 0x10 for three, 0x30 for two.
        uint16_t options = cfg->wDecoderFlags & ~uint16_t(0xF0);
        // Clearing before setting keeps a bit from the defaults from surviving when the record has
        // it off.
        options = (options & ~Spi::kOptDataFalling) | (record->bDataFalling ? Spi::kOptDataFalling : 0);
        options = (options & ~Spi::kOptMsbFirst) | (record->bMsbFirst ? Spi::kOptMsbFirst : 0);
        uint32_t word0 = 0;
        // The inputs close up when a line is absent, which moves the clock from entry 3 with four
        // wires to entry 2 with three and entry 1 with two.
        switch (record->iWires) {
        case 4:
            cfg->iChannelMap[0] = record->iChipSelect;
            cfg->iChannelMap[1] = record->iData;
            cfg->iChannelMap[2] = record->iSdo;
            cfg->iChannelMap[3] = record->iClock;
            cfg->dwInputCount = 4;
            options |= Spi::kOptChipSelect | 0x800;
            options = (options & ~Spi::kOptSdoFalling) | (record->bSdoFalling ? Spi::kOptSdoFalling : 0);
            break;
        case 3:
            cfg->iChannelMap[0] = record->iChipSelect;
            cfg->iChannelMap[1] = record->iData;
            cfg->iChannelMap[2] = record->iClock;
            cfg->dwInputCount = 3;
            options = (options & ~0xC00) | 0x10 | Spi::kOptChipSelect;
            break;
        case 2:
            cfg->iChannelMap[0] = record->iData;
            cfg->iChannelMap[1] = record->iClock;
            cfg->dwInputCount = 2;
            options = (options & ~(Spi::kOptChipSelect | 0xC00)) | 0x30;
            // The two halves of dwGuard are ORed into one 16-bit value in the upper half of word
            // 0. A dwGuard of 50 gives 0x00320000, and 0x00325300 once the constant below is
            // added.
            word0 = ((record->dwGuard >> 16) | (record->dwGuard & 0xFFFF)) << 16;
            break;
        // Any other wire count gets a fixed map and keeps the input count of the defaults.
        default:
            cfg->iChannelMap[0] = 0;
            cfg->iChannelMap[1] = 2;
            cfg->iChannelMap[2] = 1;
            cfg->iChannelMap[3] = 3;
            break;
        }
        options = (options & ~Spi::kOptCsActiveLow) | (record->bCsActiveLow ? Spi::kOptCsActiveLow : 0);
        word0 |= 0x5300;
        Spi::Word(cfg, 0) = word0;
        // The word size is stored less 4 in the low five bits: 8 bits give 0x20004.
        Spi::Word(cfg, 1) = 0x20000 | (uint32_t(record->iWordSize - 4) & 0x1F);
        Spi::Word(cfg, 2) = 0x80008;
        cfg->wDecoderFlags = options | Spi::kOptCurrent;
        cfg->dwRadix = 0;
        cfg->dwFlags = 0;
        s.Name(record, "SPI Bus", SpiPlugin().widths.Data());

        // Nothing decoded, or nothing published: no entries, never the count of an earlier call.
        return s.Publish(record, SpiAnalysis(cfg), MissingViews::kNoRecords, [](uint32_t code, uint32_t *out) {
            *out = code;
            return true;
        });
    });
}

// With group set, value is the address of a list whose first entry is its length; otherwise it is
// the single value to format.
JX_PLUGIN_EXPORT int32_t DsoDataConv(uint64_t value, char *text, int32_t size, bool group)
{
    return GuardedExport<int32_t>(0, [&] {
        _PLUGINCFG *cfg = &slot().cfg;
        uint32_t list[32] = {};
        uint64_t arg = value;
        if (group) {
            const uint32_t *host = reinterpret_cast<const uint32_t *>(uintptr_t(value));
            if (!host)
                return 0;
            // At most 31 entries, so that they fit in list[32] behind the count: a host count of
            // 40 is cut to 31.
            const uint32_t count = std::min<uint32_t>(host[0], 31);
            list[0] = count;
            std::memcpy(list + 1, host + 1, count * sizeof(uint32_t));
            arg = uint64_t(uintptr_t(list));
            cfg->dwFlags |= kCfgRecordList;
        } else {
            // The block outlives the call, so the flag of an earlier group call must be taken off
            // again.
            cfg->dwFlags &= ~uint32_t(kCfgRecordList);
        }
        const int32_t r = SpiDataConv(cfg, arg, text, size);
        // The size test leaves room for the letter and its terminator.
        if (text && size > 1 && std::strcmp(text, "Idle") == 0)
            CopyText(text, size_t(size), "I");
        return r == 1 ? 1 : 0;
    });
}

JX_PLUGIN_EXPORT int32_t DsoFreeRes(SpiScopeRecord *record)
{
    return GuardedExport<int32_t>(0, [&] { return slot().FreeRes(record); });
}
