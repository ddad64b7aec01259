#pragma once
// The SMI plug-in loaded as a host loads it, and the block an outside host hands DecodeProc and
// ReportProc: the capture served through the block's own sample access, no refusal.
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"

class SmiHostFixture : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 10000000;
    SmiHostFixture() : PluginHostFixture("dec_smi", kRate) {}

    // Serves the last capture Run used to the block outside Analysis.
    void ServeOutside()
    {
        static const Capture *served = nullptr;
        served = &m_capture;
        _PLUGINCFG &cfg = host.Cfg();
        cfg.i64Marks[0] = m_capture.End();
        cfg.pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
        cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 0; };
    }
};
