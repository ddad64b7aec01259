#include "apps/mixscope/files/import/ImportProjectWriter.h"

#include "apps/mixscope/files/import/ImportEngine.h"
#include "apps/mixscope/files/law/ConvertedProject.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace {
constexpr size_t kTriggerCursor = 19; // T
} // namespace

bool WriteImportedProject(const ConvertedCapture &capture, const QString &path)
{
    if (!capture.lists || capture.labelCount < 0 || (capture.labelCount > 0 && !capture.labels))
        return false;
    const std::vector<CHINFO> labels(capture.labels, capture.labels + capture.labelCount);
    jx::law::ConvertedProject project;
    project.labels = &labels;
    project.capture = capture.lists;
    project.sampleRate = capture.sampleRate > 0 ? uint64_t(std::llround(capture.sampleRate)) : 0;
    // The trigger row (or output sample) at the capture's sample period; no rate, no trigger time.
    if (capture.sampleRate > 0 && capture.trigger > 0)
        project.triggerTime = int64_t(std::llround(double(capture.trigger) * 1e12 / capture.sampleRate));
    // The view's usual cursors, and the trigger cursor where the file put its trigger.
    project.cursors.fShow[kTriggerCursor] = 1;
    project.cursors.i64Position[kTriggerCursor] = project.triggerTime;
    return jx::law::WriteConvertedProject(path, project);
}

void InstallImportProjectWriter()
{
    ImportEngine::setDefaultProjectWriter(WriteImportedProject);
}
