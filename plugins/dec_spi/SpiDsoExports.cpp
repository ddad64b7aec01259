// The exports for an oscilloscope-side host: it has no settings block of its own, so the plug-in
// builds one from the host's scope record and decodes the host's 16-bit samples.
#include "plugins/dec_spi/SpiDlg.h"
#include "plugins/dec_spi/SpiModule.h"
#include "plugins/dec_spi/SpiScopeRecord.h"
#include "plugins/dec_spi/SpiSettings.h"

#include "plugins/framework/export/PluginExport.h"
#include "plugins/framework/format/ValueFormat.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct DsoSlot {
    _PLUGINCFG cfg{};                 // settings block the plug-in owns
    SpiScopeRecord record{};          // copy of the host's record
    std::vector<uint32_t> codes;      // record codes handed back
    std::vector<uint32_t> positions;  // low 32 bits of the positions handed back
    char name[32] = {};
    const uint16_t *samples = nullptr; // the host's samples
    int64_t sampleCount = 0;
    uint32_t stopWord = 0;            // never set: the host has no stop
    std::vector<uint8_t> spare;       // spare result buffer (nothing allocates it)
};

constexpr int kSlots = 6;
DsoSlot g_slots[kSlots];
const int g_current = 0;
bool g_prepared = false;

DsoSlot &slot() { return g_slots[g_current]; }

int64_t sampleReader(int64_t index, uint8_t *word)
{
    const DsoSlot &s = slot();
    if (index < 0 || index >= s.sampleCount || !s.samples)
        return -1;
    const uint16_t v = s.samples[index];
    std::memset(word, 0, 16);
    word[0] = uint8_t(v & 0xFF);
    word[1] = uint8_t(v >> 8);
    for (int64_t i = index + 1; i < s.sampleCount; ++i)
        if (s.samples[i] != v)
            return i;
    return -1;
}

uint32_t alwaysData(void *, void *, intptr_t) { return 0; }

} // namespace

JX_PLUGIN_EXPORT int32_t DsoDllInfo(char *name, int32_t *flag)
{
    return GuardedExport<int32_t>(0, [&] {
        if (name)
            CopyText(name, 32, "DSPLUGINSPI");
        if (flag)
            *flag = 1;
        DsoSlot &s = slot();
        std::memset(&s.cfg, 0, sizeof s.cfg);
        s.cfg.dwSize = kPluginCfgSize;
        s.cfg.pfnSample = sampleReader;
        s.cfg.pfnDataCheck = alwaysData;
        s.cfg.pStopWord = &s.stopWord;
        s.cfg.dwRadix = 0;
        s.cfg.dwFlags = 0;
        const std::string slotName = std::string(name ? name : "") + "_" + std::to_string(g_current);
        CopyText(s.name, sizeof s.name, slotName.c_str());
        if (!g_prepared) {
            s.codes.clear();
            s.positions.clear();
            s.spare.clear();
            g_prepared = true;
        }
        return name && flag ? 1 : 0;
    });
}

JX_PLUGIN_EXPORT int32_t DsoAnalysis(SpiScopeRecord *record, const uint16_t *samples)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!record)
            return 0;
        const int64_t count = std::max<int32_t>(record->iSamples, 0);
        DsoSlot &s = slot();
        if (s.cfg.pfnSample != sampleReader)
            DsoDllInfo(nullptr, nullptr);
        std::memcpy(&s.record, record, sizeof s.record);
        s.samples = samples;
        s.sampleCount = samples ? count : 0;

        _PLUGINCFG *cfg = &s.cfg;
        cfg->u64ChangeCount = uint64_t(count);
        cfg->i64Marks[0] = count;
        cfg->u64Reserved168 = record->u64HostValue;
        cfg->u64SampleRate = record->u64SampleRate;

        cJxDlgSPI::WriteDefaults(cfg);
        uint16_t options = cfg->wDecoderFlags & ~uint16_t(0xF0);
        options = (options & ~Spi::kOptDataFalling) | (record->bDataFalling ? Spi::kOptDataFalling : 0);
        options = (options & ~Spi::kOptMsbFirst) | (record->bMsbFirst ? Spi::kOptMsbFirst : 0);
        uint32_t word0 = 0;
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
            word0 = ((record->dwGuard >> 16) | (record->dwGuard & 0xFFFF)) << 16;
            break;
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
        Spi::Word(cfg, 1) = 0x20000 | (uint32_t(record->iWordSize - 4) & 0x1F);
        Spi::Word(cfg, 2) = 0x80008;
        cfg->wDecoderFlags = options | Spi::kOptCurrent;
        cfg->dwRadix = 0;
        cfg->dwFlags = 0;
        record->pColumnWidths = SpiPlugin().widths.Data();
        CopyText(record->szName, sizeof record->szName, "SPI Bus");
        std::memset(cfg->szReportName, 0, sizeof cfg->szReportName);
        std::memcpy(cfg->szReportName, record->szName, sizeof cfg->szReportName - 1);
        CopyText(s.name, sizeof s.name, record->szName);

        const int32_t n = SpiAnalysis(cfg);
        // Nothing decoded, or nothing published: no entries, never the count of an earlier call.
        if (n == 0 || !cfg->pCodes || !cfg->pPositions) {
            record->iCount = 0;
            return 0;
        }
        s.codes.assign(cfg->pCodes, cfg->pCodes + n);
        s.positions.resize(size_t(n));
        for (int32_t i = 0; i < n; ++i)
            s.positions[size_t(i)] = uint32_t(uint64_t(cfg->pPositions[i]) & 0xFFFFFFFFu);
        record->pCodes = s.codes.data();
        record->pPositions = s.positions.data();
        record->iCount = n;
        return 1;
    });
}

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
            const uint32_t count = std::min<uint32_t>(host[0], 31);
            list[0] = count;
            std::memcpy(list + 1, host + 1, count * sizeof(uint32_t));
            arg = uint64_t(uintptr_t(list));
            cfg->dwFlags |= kCfgRecordList;
        } else {
            cfg->dwFlags &= ~uint32_t(kCfgRecordList);
        }
        const int32_t r = SpiDataConv(cfg, arg, text, size);
        if (text && size > 1 && std::strcmp(text, "Idle") == 0)
            CopyText(text, size_t(size), "I");
        return r == 1 ? 1 : 0;
    });
}

JX_PLUGIN_EXPORT int32_t DsoFreeRes(SpiScopeRecord *record)
{
    return GuardedExport<int32_t>(0, [&] {
        if (record && record->pSpare) {
            slot().spare.clear();
            slot().spare.shrink_to_fit();
        }
        return 1;
    });
}
