// What the controller does around a window's file load: the settings of another family's
// project taken over from the loader that read it, the trigger set up again for the loaded
// record, and the size the software filter's block files hold for the window's save.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/records/capture/CaptureStateSection.h"

#include <algorithm>
#include <cstring>

void ZUV_LaCapture::TakeForeignSettings(const WaveFileLoader &loader)
{
    capstate::OldFileSettings f;
    f.channelCount = loader.m_iEnabledChannels;
    f.sampleRate = loader.m_i64SampleRate2;
    f.thresholdCount = std::clamp<int32_t>(loader.m_iThresholdCount, 0, WaveFileLoader::kMaxThresholds);
    std::copy(loader.m_aiThreshold, loader.m_aiThreshold + f.thresholdCount, f.thresholds);
    f.memoryDepth = loader.m_i64MemoryDepth;
    f.clockMode = loader.m_iClockMode;
    if (loader.m_pTrigRecord)
        f.trig = *loader.m_pTrigRecord;
    std::memcpy(f.hwGlitch, loader.m_aGlitchFilter, sizeof f.hwGlitch);
    std::memcpy(f.swFilter, loader.m_aSettingsBlock, sizeof f.swFilter);
    // The external clock and its unit, then the logger folder and the storage mode: files too
    // old to hold them carry the loader's defaults (200 MHz as unit 0; no folder, device memory).
    f.extClk = loader.m_dbCaptureValue;
    f.extClkUnit = loader.m_iCaptureValueWord;
    f.loggerDir = loader.m_strClosingText;
    f.laWorkMode = loader.m_iClosingWord;
    f.table = &loader.m_trigTable;
    ApplyOldFileSettings(f);
}

void ZUV_LaCapture::FinishFileSetup()
{
    // The loaded record's trigger type builds its block and sends its modes, as after a
    // cancelled dialog; the block goes out with the next run.
    rebuildTrigBlocks();
    // The channel masks stay unsaid: the view would add labels for channels the file has none for.
    EmitCaptureInfo();
}

qint64 ZUV_LaCapture::SWFilterOutputSize() const { return m_fSWFilterActive ? m_i64SWSize : 0; }
