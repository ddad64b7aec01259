#include "apps/mixscope/files/pattern/PatternExportRequest.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/pattern/LaFileConvertThread.h"
#include "apps/mixscope/files/pattern/PGVExpWizard.h"

#include <algorithm>

PatternExportRequest MakePatternExportRequest(const PGVExpWizard &wizard, const CaptureLists &lists,
                                              qint64 sampleRate, int channels)
{
    PatternExportRequest r;
    PatternExportSettings &s = r.settings;
    const uint64_t n = lists.EntryCount();
    const uint64_t first = n ? lists.TimeStamp(0) : 0, last = n ? lists.TimeStamp(n - 1) : 0;
    s.u64StartTime = std::clamp<uint64_t>(wizard.rangeStart(), first, last);
    s.u64EndTime = std::clamp<uint64_t>(wizard.rangeEnd(), first, last);
    s.u64DataRate = uint64_t(std::max<qint64>(wizard.workFrequency(), 0));
    s.dbTimeRatio = wizard.isSlowerSpeed() && wizard.workFrequency() > 0
                        ? double(sampleRate) / double(wizard.workFrequency())
                        : 1.0;
    s.iBitCount = std::min(channels, wizard.modelChannels());
    s.iLineBudget = wizard.deviceLimit();
    s.iLoopThreshold = wizard.idleThreshold();
    s.fJump = wizard.isRepeat();
    s.fRepeat = wizard.isTimestamped();
    s.iTargetModel = wizard.modelCode();
    QString ext = QStringLiteral(".PGV");
    r.kind = LaFileConvertThread::kVectorText;
    if (wizard.isVectorFormat()) {
        ext = QStringLiteral(".DGV");
        r.kind = LaFileConvertThread::kDgVector;
    } else if (wizard.isWaveformFormat()) {
        ext = QStringLiteral(".DGW");
        r.kind = LaFileConvertThread::kDgWaveform;
    }
    r.fileName = wizard.fileName();
    if (!r.fileName.endsWith(ext, Qt::CaseInsensitive))
        r.fileName += ext;
    return r;
}
