/*
 * Filters short pulses out of a capture on a worker thread, going through block files so that the
 * lists stay intact until a full replacement exists. The owner sets a job and starts a run; run()
 * wraps Run(), which filters block by block, checks the results and then rebuilds the lists.
 * Per-channel scan state carries over from block to block, so blocks must be processed in
 * ascending order. The busy flag keeps job and buffers from changing under a run, and the stop
 * flag is polled between blocks.
 */
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterThread.h"

#include "core/data/CaptureLists.h"
#include "core/data/jXListRAM.h"
#include "core/settings/Folders.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Gives each worker in the process its own number, which keeps the block files of two workers
// apart.
std::atomic<int32_t> g_nextEngine{1};

// Copies n elements from index first on. A list in memory is contiguous only within its chunks,
// a mapped one throughout, so runs that end at the chunk borders suit both.
template <typename T>
void copyOut(const jXListBase<T> &list, uint64_t first, uint64_t n, T *dest)
{
    constexpr uint64_t kChunk = jXListRAM<T>::kChunkElements;
    for (uint64_t done = 0; done < n;) {
        const uint64_t at = first + done;
        const uint64_t run = std::min(n - done, kChunk - at % kChunk);
        std::memcpy(dest + done, list.GetAt(at), size_t(run * sizeof(T)));
        done += run;
    }
}

bool refused(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

SWFilterThread::SWFilterThread(QObject *parent) : QThread(parent), m_i32Engine(g_nextEngine++) {}

// The wait comes before the removal because the run still uses the block files until it returns.
SWFilterThread::~SWFilterThread()
{
    RequestStop();
    wait();
    if (m_pFiles)
        m_pFiles->RemoveAll();
}

bool SWFilterThread::SetJob(const SWFilterJob &job, QString *why)
{
    if (m_fBusy)
        return refused(why, tr("The glitch filter is still working on the capture; its settings cannot change now."));
    m_job = job;
    return true;
}

// Clearing the flag is enough: Run() then saves from the lists again.
bool SWFilterThread::NoteNewData(QString *why)
{
    if (m_fBusy)
        return refused(why, tr("The glitch filter is still working on the capture."));
    m_fUnfilteredValid = false;
    return true;
}

bool SWFilterThread::StartRun(QString *why)
{
    if (m_fBusy)
        return refused(why, tr("The glitch filter is still working on the capture; a new run cannot start now."));
    if (!m_job.pLists)
        return refused(why, tr("There is no capture to filter."));
    // Without the wait, start() would do nothing on a thread that is still returning, and the busy
    // flag would stay set with no run to clear it.
    wait(); // a run that has emitted Done may still be returning from run()
    // A stop request made before this point is dropped.
    m_fStop = false;
    m_fBusy = true;
    start(QThread::InheritPriority);
    return true;
}

void SWFilterThread::run()
{
    QString why;
    bool ok = false;
    try {
        ok = Run(why);
    } catch (const std::bad_alloc &) {
        why = tr("Not enough memory for the glitch filter's buffers.");
    }
    m_vTimes = {};
    m_vSamples = {};
    m_vPatches = {};
    // The request to save counts for one run; later runs over the same capture read the block
    // files, since the lists then hold filtered samples.
    m_job.fSaveUnfiltered = false;
    if (!ok)
        emit sig_Failed(why);
    // Cleared before Done() so that a receiver in the owner's thread can set a new job and start
    // again at once.
    m_fBusy = false;
    emit Done();
}

bool SWFilterThread::Run(QString &why)
{
    CaptureLists &lists = *m_job.pLists;
    m_u64Total = lists.m_pTimeStamps->GetCount();
    m_u16Bytes = lists.m_u16SampleBytes;
    if (m_u16Bytes == 0) {
        why = tr("The capture has no sample bytes.");
        return false;
    }
    // The division counts whole samples only: 7 bytes at 2 bytes per sample make 3 samples, too
    // few for 4 time stamps.
    if (lists.m_pSamples->GetCount() / m_u16Bytes < m_u64Total) {
        why = tr("The capture's sample list is shorter than its time-stamp list.");
        return false;
    }
    // 256 is the size of the enable and state tables, and the byte width keeps the scan inside a
    // sample: 2 bytes allow at most 16 channels.
    m_u32Channels = std::min<uint32_t>({lists.m_u16ChannelBits, uint32_t(m_u16Bytes) * 8, 256});
    if (m_u64Total == 0) {
        lists.Clear();
        lists.PrepareForRead();
        return true;
    }

    // A saved capture of another length or sample width cannot belong to these lists, so it is
    // saved anew even if nobody asked.
    const bool save = m_job.fSaveUnfiltered || !m_fUnfilteredValid || m_u64SavedTotal != m_u64Total ||
                      m_u16SavedBytes != m_u16Bytes;
    if (save) {
        // This object serves only to compare folders; when the folder has changed, the old files
        // are removed before m_pFiles is replaced.
        SWFilterBlockFiles files(m_job.sTempFolder.isEmpty() ? ::TempFolder() : m_job.sTempFolder, m_i32Engine);
        if (!m_pFiles || m_pFiles->TempFolder() != files.TempFolder()) {
            if (m_pFiles)
                m_pFiles->RemoveAll();
            m_pFiles.reset(new SWFilterBlockFiles(files.TempFolder(), m_i32Engine));
        }
        // Invalid from the first overwrite on: a run that ends part way leaves blocks of two
        // captures, and the next run must save again.
        m_fUnfilteredValid = false;
        if (!m_pFiles->MakeFolder()) {
            why = tr("The glitch filter cannot create its folder %1.").arg(m_pFiles->Folder());
            return false;
        }
    }

    m_u64BlockSamples = swfilter::BlockSamples(m_u16Bytes);
    const uint64_t blocks = swfilter::BlockCount(m_u64Total, m_u16Bytes);
    m_vTimes.assign(size_t(m_u64BlockSamples), 0);
    m_vSamples.assign(size_t(m_u64BlockSamples * m_u16Bytes), 0);
    m_aState.fill(ChannelState());
    m_vPatches.clear();

    for (uint64_t b = 0; b < blocks; ++b) {
        if (m_fStop) {
            why = tr("The glitch filter was stopped.");
            return false;
        }
        if (!FilterBlock(b, save, why))
            return false;
        // Phase 1 fills the first half of the progress. With 2500 entries in blocks of 1000 it
        // reports 0.2, 0.4 and 0.5; the minimum keeps the short last block from overshooting.
        const uint64_t processed = std::min((b + 1) * m_u64BlockSamples, m_u64Total);
        emit sig_Load_Processing(double(processed) * 0.5 / double(m_u64Total));
    }
    if (save) {
        // A longer capture before this one left extra blocks: with 5 then and 3 now, those from
        // index 3 on go.
        if (m_u64SavedBlocks > blocks)
            m_pFiles->RemoveBlocksFrom(blocks);
        m_fUnfilteredValid = true;
        m_u64SavedTotal = m_u64Total;
        m_u16SavedBytes = m_u16Bytes;
        m_u64SavedBlocks = blocks;
        emit sig_Save_Processing(0.5);
    }
    // Last chance to stop: Rebuild() does not look at the flag, so the lists are never left half
    // replaced by a stop request.
    if (m_fStop) {
        why = tr("The glitch filter was stopped.");
        return false;
    }
    // The lists are cleared only once every block can replace them.
    for (uint64_t b = 0; b < blocks; ++b) {
        if (!m_pFiles->IsFilteredWhole(b, swfilter::BlockLength(b, m_u64Total, m_u16Bytes), m_u16Bytes)) {
            why = tr("The filtered block file %1 is missing or incomplete; the capture was left unfiltered.")
                      .arg(m_pFiles->FilteredPath(b));
            return false;
        }
    }
    emit sig_Replace_Processing(0.5);
    return Rebuild(blocks, why);
}

bool SWFilterThread::FilterBlock(uint64_t block, bool save, QString &why)
{
    const CaptureLists &lists = *m_job.pLists;
    const uint64_t start = block * m_u64BlockSamples;
    const uint64_t len = swfilter::BlockLength(block, m_u64Total, m_u16Bytes);
    const uint64_t bytes = len * m_u16Bytes;
    emit sig_UpdateSize(qint64(m_u64Total));

    // The samples are saved before the scan because ScanChannel rewrites this buffer in place.
    if (save) {
        copyOut(*lists.m_pSamples, start * m_u16Bytes, bytes, m_vSamples.data());
        if (!m_pFiles->WriteUnfiltered(block, m_vSamples.data(), bytes)) {
            why = tr("The glitch filter cannot write %1; the capture was left unfiltered.").arg(m_pFiles->UnfilteredPath(block));
            return false;
        }
    } else if (!m_pFiles->ReadUnfiltered(block, m_vSamples.data(), bytes)) {
        why = tr("The glitch filter cannot read %1; the capture was left as it is.").arg(m_pFiles->UnfilteredPath(block));
        return false;
    }
    copyOut(*lists.m_pTimeStamps, start, len, m_vTimes.data());

    for (uint32_t c = 0; c < m_u32Channels; ++c) {
        if (m_job.aiEnable[c] != 0)
            ScanChannel(c, start, len);
    }
    if (!m_pFiles->WriteFiltered(block, len, m_vTimes.data(), m_vSamples.data(), m_u16Bytes)) {
        why = tr("The glitch filter cannot write %1; the capture was left unfiltered.").arg(m_pFiles->FilteredPath(block));
        return false;
    }
    // Patches reach only blocks before this one, whose filtered files are already written; this
    // block's own part was rewritten in the buffer.
    return ApplyPatches(why);
}

// The accepted level is that of the run begun at the last accepted change, so its opposite is the
// level before it, and a burst of short runs flattens to that level. With width 50, levels 0, 1,
// 0, 1 at times 0, 100, 120, 200: the change at 100 is accepted, the run from 100 to 120 lasts 20
// and becomes 0, and the run from 120 to 200 lasts 80 and stays. The capture's last run has no
// closing change and is never rewritten.
void SWFilterThread::ScanChannel(uint32_t channel, uint64_t start, uint64_t len)
{
    ChannelState &s = m_aState[channel];
    const uint64_t stride = m_u16Bytes;
    // Channel 10 is bit 2 (mask 4) of byte 1 in each sample.
    const uint8_t mask = uint8_t(1u << (channel & 7));
    uint8_t *p = m_vSamples.data() + (channel >> 3);
    const uint64_t *t = m_vTimes.data();
    const double width = m_job.dWidthPs;
    if (start == 0 && len > 0) {
        s = ChannelState();
        s.u8Previous = s.u8Accepted = (p[0] & mask) ? 1 : 0;
        s.u64LastTime = t[0];
    }
    for (uint64_t k = 0; k < len; ++k) {
        const uint8_t level = (p[k * stride] & mask) ? 1 : 0;
        if (level == s.u8Previous)
            continue;
        // The subtraction is unsigned: a time stamp that goes backwards wraps to a huge length and
        // counts as a long run.
        const double dt = double(t[k] - s.u64LastTime);
        // The capture's leading run has no edge where it begins: it is never a glitch.
        if (s.fChanged && width > dt) {
            // A glitch: the run that ends here takes the opposite of the accepted level.
            const uint8_t v = s.u8Accepted ? 0 : 1;
            // Only entries before k change, so the scan goes on comparing original levels. With
            // start 1000, a run from 990 to a change at 1005 clears or sets buffer entries 0 to 4
            // here and leaves 990 to 999 to a patch.
            for (uint64_t i = std::max(s.u64LastIndex, start) - start; i < k; ++i)
                p[i * stride] = v ? uint8_t(p[i * stride] | mask) : uint8_t(p[i * stride] & ~mask);
            if (s.u64LastIndex < start)
                m_vPatches.push_back({channel, s.u64LastIndex, start - 1, v});
        } else {
            s.u8Accepted = level;
        }
        s.fChanged = true;
        s.u64LastTime = t[k];
        s.u64LastIndex = start + k;
        s.u8Previous = level;
    }
}

// A run may span several blocks, so each patch is cut at their borders. With blocks of 1000, a
// patch over 990 to 2100 touches 990 to 999 in block 0, all of block 1 and 0 to 100 in block 2.
bool SWFilterThread::ApplyPatches(QString &why)
{
    const uint64_t n = m_u64BlockSamples;
    for (const Patch &patch : m_vPatches) {
        for (uint64_t j = patch.u64First / n; j <= patch.u64Last / n; ++j) {
            const uint64_t first = std::max(patch.u64First, j * n) - j * n;
            const uint64_t last = std::min(patch.u64Last, j * n + n - 1) - j * n;
            const uint64_t len = swfilter::BlockLength(j, m_u64Total, m_u16Bytes);
            if (!m_pFiles->PatchFilteredBit(j, len, m_u16Bytes, first, last, patch.u32Channel >> 3,
                                            uint8_t(1u << (patch.u32Channel & 7)), patch.u8Level)) {
                why = tr("The glitch filter cannot rewrite %1; the capture was left unfiltered.").arg(m_pFiles->FilteredPath(j));
                return false;
            }
        }
    }
    m_vPatches.clear();
    return true;
}

bool SWFilterThread::Rebuild(uint64_t blocks, QString &why)
{
    CaptureLists &lists = *m_job.pLists;
    lists.Clear();
    bool ok = true;
    for (uint64_t b = 0; b < blocks; ++b) {
        const uint64_t len = swfilter::BlockLength(b, m_u64Total, m_u16Bytes);
        if (!m_pFiles->ReadFiltered(b, len, m_u16Bytes, m_vTimes.data(), m_vSamples.data())) {
            why = tr("The filtered block file %1 could not be read back; the capture holds only the blocks before it.")
                      .arg(m_pFiles->FilteredPath(b));
            ok = false;
            break;
        }
        lists.AppendEntries(m_vTimes.data(), m_vSamples.data(), len);
        emit sig_Load_Processing(0.5 + 0.5 * double(b) / double(blocks));
    }
    // Called after a failed read too, so that the blocks appended so far can be read.
    const bool readable = lists.PrepareForRead();
    // Append errors are not checked in the loop; they show up here.
    if (ok && (!readable || lists.HasFailed())) {
        why = tr("The filtered capture did not fit in memory or in its temporary files; it is incomplete.");
        ok = false;
    }
    return ok;
}
