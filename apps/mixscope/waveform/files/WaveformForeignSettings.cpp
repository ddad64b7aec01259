// The take-over of the view settings, labels, decoders and cursors that the loader read from
// another analyser family's project; no capture data come with them.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/records/view/ViewSection.h"

#include <algorithm>

bool WaveformForeignSettings::onLoadForeignLAW(const WaveFileLoader *pWaveFileLoader)
{
    if (!pWaveFileLoader)
        return false;
    const jx::section::ViewSection &from = pWaveFileLoader->m_view;
    jx::section::ViewSection section;
    section.version = from.version;
    section.displayStart = from.displayStart;
    section.captureEnd = from.captureEnd;
    section.displaySpan = from.displaySpan;
    section.timeDivIndex = from.timeDivIndex;
    section.pixelsPerDiv = from.pixelsPerDiv;
    section.labelArea = from.labelArea;
    section.channelColumn = from.channelColumn;
    section.trigTS = from.trigTS;
    section.dsoStackDelay = from.dsoStackDelay;
    section.trigValid = from.trigValid;
    section.labelScroll = from.labelScroll;
    section.lastReportLabel = from.lastReportLabel;
    // The loader holds up to 260 labels; the view takes as many as it has rows for.
    section.labels.assign(from.labels.begin(), from.labels.begin() + std::min<size_t>(from.labels.size(),
                                                                                      m_view.kMaxLabels));
    section.decoders.assign(from.decoders.begin(),
                            from.decoders.begin() + std::min<size_t>(from.decoders.size(), m_view.kMaxLabels));
    section.cursors = from.cursors;
    m_view.ApplyLoadedSection(section, false);
    return true;
}
