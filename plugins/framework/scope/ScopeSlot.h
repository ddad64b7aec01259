#pragma once
// The instance slot of the oscilloscope-side exports (DsoDllInfo, DsoAnalysis, DsoDataConv,
// DsoFreeRes) that some decoder plug-ins offer to an outside oscilloscope program. That program
// has no settings block: the plug-in keeps a private _PLUGINCFG, fills it from the program's
// request record and serves the program's 16-bit samples (bit k = input k) through it, and hands
// back the decoded records in two arrays it owns.
//
// Record is the plug-in's own packed 1276-byte request; every such request shares its head:
//   32 szName (out), 68 u64HostValue (to _PLUGINCFG offset 168), 76 u64SampleRate, 84 iSamples,
//   88 pCodes (out), 96 pPositions (out: low 32 bits), 104 pSpare (the release word),
//   112 iCount (out), 116 pColumnWidths (out).

#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/scope/VoUIntArray.h"

#include "common/plugin/PluginContract.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// What a decode hands back when it published no views.
enum class MissingViews {
    kNoRecords,   // record count 0, result 0
    kKeepOutputs, // the record's outputs as they were, result 1
};

template <typename Record>
class ScopeSlot
{
public:
    static constexpr int kSlots = 6;

    // The plug-in's slot (it always uses the first of the six).
    static ScopeSlot &Current()
    {
        static ScopeSlot table[kSlots];
        return table[0];
    }

    // DsoDllInfo: the identity into `name` (32 bytes) and 1 into `present`, when given; the
    // private block zeroed and bound to the sample fetch. 1 when both were given.
    int32_t Describe(const char *identity, char *name, int32_t *present)
    {
        if (name)
            CopyText(name, 32, identity);
        if (present)
            *present = 1;
        std::memset(&cfg, 0, sizeof cfg);
        cfg.dwSize = kPluginCfgSize;
        cfg.pfnSample = &ScopeSlot::fetch;
        cfg.pfnDataCheck = &ScopeSlot::dataCheck;
        cfg.pStopWord = &stopWord;
        copyName((std::string(name ? name : "") + "_0").c_str());
        if (!m_prepared) {
            stopWord = 0;
            spare.clear();
            m_prepared = true;
        }
        return name && present ? 1 : 0;
    }

    // DsoAnalysis's first step: keeps the request and the samples and puts the capture's size,
    // the host value and the rate into the private block. False for a null request.
    bool Begin(Record *record, const uint16_t *hostSamples)
    {
        if (!record)
            return false;
        if (cfg.pfnSample != &ScopeSlot::fetch)
            Describe("", nullptr, nullptr);
        std::memcpy(&request, record, sizeof request);
        const int64_t count = std::max<int32_t>(record->iSamples, 0);
        samples = hostSamples;
        sampleCount = hostSamples ? count : 0;
        cfg.u64ChangeCount = uint64_t(count);
        cfg.i64Marks[0] = count;
        cfg.u64Reserved168 = record->u64HostValue;
        cfg.u64SampleRate = record->u64SampleRate;
        return true;
    }

    // The record's name, also the name of the report mapping the decode writes.
    void Name(Record *record, const char *text, const int32_t *widths)
    {
        record->pColumnWidths = widths;
        CopyText(record->szName, sizeof record->szName, text);
        std::memset(cfg.szReportName, 0, sizeof cfg.szReportName);
        std::memcpy(cfg.szReportName, record->szName, sizeof cfg.szReportName - 1);
        copyName(record->szName);
    }

    // DsoAnalysis's last step over the `n` records the decode published: convert(code, &out)
    // says whether a record is handed back and as what code.
    template <typename Convert>
    int32_t Publish(Record *record, int32_t n, MissingViews missing, Convert convert)
    {
        if (n <= 0) {
            record->iCount = 0;
            return 0;
        }
        if (!cfg.pCodes || !cfg.pPositions) {
            if (missing == MissingViews::kKeepOutputs)
                return 1;
            record->iCount = 0;
            return 0;
        }
        codes.SetSize(n);
        positions.SetSize(n);
        int32_t kept = 0;
        for (int32_t i = 0; i < n; ++i) {
            uint32_t out = 0;
            if (!convert(cfg.pCodes[i], &out))
                continue;
            codes[kept] = out;
            positions[kept] = uint32_t(uint64_t(cfg.pPositions[i]) & 0xFFFFFFFFu);
            ++kept;
        }
        codes.SetSize(kept);
        positions.SetSize(kept);
        record->pCodes = codes.Data();
        record->pPositions = positions.Data();
        record->iCount = kept;
        return 1;
    }

    // DsoFreeRes: the spare buffer goes when the record's release word is set; the result arrays
    // stay until the next decode.
    int32_t FreeRes(const Record *record)
    {
        if (record && record->pSpare) {
            spare.clear();
            spare.shrink_to_fit();
        }
        return 1;
    }

    _PLUGINCFG cfg{};                  // the settings block the plug-in owns
    Record request{};                  // copy of the last request
    VoUIntArray codes;                 // record codes handed back
    VoUIntArray positions;             // low 32 bits of their positions
    char name[32] = {};                // slot name
    const uint16_t *samples = nullptr; // the program's samples
    int64_t sampleCount = 0;
    uint32_t stopWord = 0;             // never set: the program has no stop
    std::vector<uint8_t> spare;        // spare result buffer

private:
    void copyName(const char *text)
    {
        CopyText(name, sizeof name, text);
    }
    // The program's word at index and the next index whose word differs; -1 past the samples.
    static int64_t fetch(int64_t index, uint8_t *word)
    {
        const ScopeSlot &s = Current();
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
    // Nothing to decode without samples.
    static uint32_t dataCheck(void *, void *, intptr_t) { return Current().sampleCount > 0 ? 0 : 1; }

    bool m_prepared = false;
};
