// The exports for an oscilloscope-side program: the plug-in decodes the program's 16-bit samples
// on a settings block of its own and hands back each field that carries a value as one code (the
// kind in bits 0-4, the value above it); fields without a value are left out.
#include "plugins/dec_can/CanModule.h"
#include "plugins/dec_can/CanRecords.h"
#include "plugins/dec_can/CanScopeRecord.h"
#include "plugins/dec_can/CanSettings.h"

#include "plugins/framework/export/PluginExport.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/scope/ScopeSlot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace CanRec;

namespace {

using Slot = ScopeSlot<CanScopeRecord>;

Slot &slot() { return Slot::Current(); }

// The scope record's line, rates and CAN FD into the slot's block (after its defaults).
void settingsFrom(const CanScopeRecord *record, _PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = 0;
    uint16_t o = record->iCanH ? uint16_t(Can::kCanH << 1) : uint16_t(Can::kCanL << 1);
    if (record->iNominalRate != 0)
        Can::RangeWord(cfg) = (uint32_t(record->iNominalRate / 1000) & 0xFFF) << 16;
    else
        o |= Can::kAutoRate;
    if (record->iFd) {
        o = uint16_t((o & ~Can::kAutoRate) | Can::kFd);
        if (!record->iIsoCrc)
            o |= Can::kNonIso;
        const int32_t code = std::clamp((record->iDataRate / 1000 - 250) / 250, 0, 0x3F);
        o = uint16_t((o & ~(0x3Fu << 9)) | uint32_t(code) << 9);
        Can::RangeWord(cfg) |= Can::kRate250Steps;
    }
    cfg->wDecoderFlags = uint16_t(o | Can::kWritten | Can::kColoursInit);
    cfg->dwInputCount = 1;
    cfg->dwRadix = 0;
    cfg->dwFlags = 0;
}

} // namespace

JX_PLUGIN_EXPORT int32_t DsoDllInfo(char *name, int32_t *present)
{
    return GuardedExport<int32_t>(0, [&] { return slot().Describe("DSPLUGINCAN", name, present); });
}

JX_PLUGIN_EXPORT int32_t DsoAnalysis(CanScopeRecord *record, const uint16_t *samples)
{
    return GuardedExport<int32_t>(0, [&] {
        Slot &s = slot();
        if (!s.Begin(record, samples))
            return 0;
        _PLUGINCFG *cfg = &s.cfg;
        Can::WriteDefaults(cfg);
        settingsFrom(record, cfg);
        s.Name(record, "CAN Bus", CanPlugin().widths.Data());
        const int32_t n = CanAnalysis(cfg);
        if (n <= 0) {
            record->iCount = 0;
            return 0;
        }
        if (!cfg->pCodes || !cfg->pPositions)
            return 1;
        // A field and its value share a position: the pair becomes one code. A record without a
        // value at its position is overwritten by the next output; the last record is not read.
        s.codes.SetSize(n);
        s.positions.SetSize(n);
        int32_t out = 0;
        for (int32_t i = 0; i < n - 1; ++i) {
            const uint32_t code = cfg->pCodes[i];
            s.codes[out] = (code == kUnknown || code == kIdle) ? 0x80000000u : code;
            s.positions[out] = uint32_t(uint64_t(cfg->pPositions[i]) & 0xFFFFFFFFu);
            if (cfg->pPositions[i + 1] == cfg->pPositions[i]) {
                s.codes[out] += cfg->pCodes[i + 1] << 5;
                ++out;
                ++i;
            }
        }
        s.codes.SetSize(out);
        s.positions.SetSize(out);
        record->pCodes = s.codes.Data();
        record->pPositions = s.positions.Data();
        record->iCount = out;
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DsoDataConv(uint32_t code, char *text, int32_t size)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!text || size <= 0)
            return 1;
        const uint32_t v = code >> 5;
        const size_t room = size_t(std::max<int32_t>(size - 10, 1));
        char out[64] = {};
        switch (code & 0x1F) {
        case kBaseId:
        case kExtId: std::snprintf(out, std::min(room, sizeof out), "ID=%03X", v); break;
        case kDlc: std::snprintf(out, std::min(room, sizeof out), "L=%01X", v); break;
        case kData:
        case kDataNext: std::snprintf(out, std::min(room, sizeof out), "D=%02X", v); break;
        case kCrc: std::snprintf(out, std::min(room, sizeof out), "C=%04X", v); break;
        case kAck: CopyText(out, sizeof out, v == 1 ? "n" : "A"); break;
        default: CopyText(out, sizeof out, "I"); break;
        }
        CopyText(text, size_t(size), out);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DsoFreeRes(CanScopeRecord *record)
{
    return GuardedExport<int32_t>(0, [&] { return slot().FreeRes(record); });
}
