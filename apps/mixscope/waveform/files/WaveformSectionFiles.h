#pragma once
// The logic-analyser section of one waveform view in project and waveform files: saving and
// loading its settings, labels, cursors and capture, the converted save and the foreign loader's
// capture. Loads run off the GUI thread and touch no widget. The view owns it and keeps the state.

#include "apps/mixscope/waveform/view/WaveformPart.h"

namespace jx::section {
struct ViewSection;
}

class WaveformSectionFiles : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    void WaitDrawingForFile();
    void SetFileCaptureWidth(int32_t bytes, int64_t n);
    static int GetDecodeIndex(const QString &strDecodeName);
    bool onSaveLAW(jXDataStream *pDataStream, bool fSettingOnly, std::atomic<int> *pFileProgress,
                   qulonglong i64StartTS, qulonglong i64EndTS, int iSWFliterSize, bool *pfForceStop);
    bool onCvtSaveLAW(jXDataStream *pDataStream, uint, bool, std::atomic<int> *piProgress);
    bool onLoadLAW(jXDataStream *pDataStream, std::atomic<int> *pFileLoadProgress, bool *pfForceStop);
    void ApplyLoadedSection(jx::section::ViewSection &section, bool fFile);
    void ApplyFileStage();
};
