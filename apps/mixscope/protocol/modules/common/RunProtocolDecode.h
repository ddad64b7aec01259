#pragma once
// The run slot of the modules whose reader starts a capture, parses data words one by one and
// needs nothing else from the core at the end of a capture but the flush: phase 3 starts the
// capture with the parameter block's waveform flag, every call clears the block state, phase 0
// flushes the reader and resets the statistics' counters, then every data word of the block goes
// to the reader. The reader supplies StartCapture(length, waveform) and ParseWord.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/capture/CaptureWordField.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <cstdint>

// The run slot with the module's own steps in place of the plain ones: start(reader, length) at
// phase 3, and close(reader) at phase 0 before the flush (for what the capture ended in). The
// reader's record count; 0 without a reader or for a block the reader refuses (missing or empty).
template <typename Reader, typename Start, typename Close>
int RunProtocolDecodeWith(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase, Start &&start,
                          Close &&close)
{
    auto *r = static_cast<Reader *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3)
        start(*r, length);
    r->ClearBlockState();
    if (phase == 0) {
        close(*r);
        r->Flush();
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    }
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

// The plain capture start: the reader's StartCapture with the parameter block's waveform flag.
template <typename Reader>
void StartCaptureFromBlock(PAProtocolSession *s, Reader &r, int64_t length)
{
    const uint8_t *block = s->GetParamData();
    r.StartCapture(length, block && block[PAParamBlock::kLaSideCapture] != 0);
}

// The reader's record count; 0 without a reader or for a block the reader refuses (missing or
// empty).
template <typename Reader>
int RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    return RunProtocolDecodeWith<Reader>(
        s, data, length, phase, [s](Reader &r, int64_t n) { StartCaptureFromBlock(s, r, n); }, [](Reader &) {});
}
