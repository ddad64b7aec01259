#pragma once
// The software glitch filter's worker: removes pulses shorter than the filter width from chosen
// channels of a capture in memory, on its own thread. One worker belongs to each capture engine.
//
// A run goes through the capture lists in blocks (SWFilterBlockFiles.h). Phase 1 takes each
// block's unfiltered samples (from the lists on a run over new data, which saves them to the
// unfiltered block files; else back from those files), rewrites every glitch and writes the
// filtered block file. Phase 2 checks that every filtered block file is there and whole, and
// only then rebuilds the lists from them; a run that cannot finish leaves the lists as they were.
// Every run ends with Done(); one that failed says why in sig_Failed() just before. Two steps
// are reported once each: sig_Save_Processing when a run over new data has kept the whole
// unfiltered capture in its block files, sig_Replace_Processing when every filtered block is
// there and the lists are about to be rebuilt (a run that leaves the lists alone never sends it).
//
// Rule, per enabled channel below the lists' channel count: at each change of level the run that
// ends there is measured (time stamp of the change - time stamp of the previous change); a run
// strictly shorter than the width takes the opposite of the accepted level, the level the
// channel took at its last change that ended a run at least as long as the width (or the
// capture's leading run, which has no edge of its own and is never rewritten). The rewrite
// covers the whole run, also where it began in an earlier block. Entries whose time stamp does
// not increase are dropped from the rebuilt lists.

#include "apps/mixscope/records/capture/SWFilterBlockFiles.h"

#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CaptureLists;

// What the capture engine hands the worker for one run.
struct SWFilterJob
{
    CaptureLists *pLists = nullptr;         // the window's lists; not owned
    uint8_t u8DeviceIndex = 0;              // always 0: the enable table is indexed by channel
    std::array<int32_t, 256> aiEnable{};    // nonzero: filter this channel
    bool fSaveUnfiltered = false;           // this run saves the unfiltered samples from the lists
    double dWidthPs = 0;                    // filter width in ps; 0 when the filter is off
    QString sTempFolder;                    // the temporary folder; empty: TempFolder()
};

class SWFilterThread : public QThread
{
    Q_OBJECT
public:
    explicit SWFilterThread(QObject *parent = nullptr);
    // Stops a run and waits for it, then removes this worker's block files.
    ~SWFilterThread() override;

    // The job of the next run. Refused (false, with the reason) while a run is going on: the
    // worker's settings never change under a run.
    bool SetJob(const SWFilterJob &job, QString *why = nullptr);
    const SWFilterJob &Job() const { return m_job; }
    // The capture in the lists is new: the next run saves its unfiltered samples whatever the
    // job says, since the unfiltered block files belong to the capture before. Refused during a
    // run.
    bool NoteNewData(QString *why = nullptr);
    // Starts a run of the job on the worker's thread (inherit priority). Refused while a run is
    // going on, or without capture lists.
    bool StartRun(QString *why = nullptr);
    // Asks the run to stop; a run stopped before it rebuilds the lists leaves them as they were.
    void RequestStop() { m_fStop = true; }
    // True from StartRun until the run has emitted Done().
    bool IsBusy() const { return m_fBusy; }

    // Number of this worker's capture engine in the process; part of the block file names.
    int32_t EngineNumber() const { return m_i32Engine; }
    // The block files of the last saved unfiltered samples; null before the first. Read them
    // only while the worker is idle.
    const SWFilterBlockFiles *BlockFiles() const { return m_pFiles.get(); }

signals:
    void sig_Init_Processing();
    // The unfiltered samples are saved (phase 1's share, 0.5); only on runs that save them.
    void sig_Save_Processing(double progress);
    void sig_Load_Processing(double progress);
    // The capture's entry count, once per block (64 bits: the lists hold more than 2^31).
    void sig_UpdateSize(qint64 total);
    void Done();
    // The lists are being replaced by the filtered blocks (0.5: phase 2 begins).
    void sig_Replace_Processing(double progress);
    // Why the run that is about to emit Done() did not change the lists (or, rarely, could not
    // rebuild them whole).
    void sig_Failed(const QString &reason);

protected:
    void run() override;

private:
    struct ChannelState
    {
        uint8_t u8Accepted = 0;   // level taken at the last change that ended a long run
        uint8_t u8Previous = 0;   // level at the last change
        uint64_t u64LastTime = 0; // time stamp of the last change
        uint64_t u64LastIndex = 0; // entry index of the last change, over the whole capture
        bool fChanged = false;     // a change was seen: the capture's leading run has ended
    };
    // A rewrite of a run that began in an earlier block, applied to that block's filtered file.
    struct Patch
    {
        uint32_t u32Channel;
        uint64_t u64First, u64Last; // entry indexes over the whole capture
        uint8_t u8Level;
    };

    bool Run(QString &why);
    bool FilterBlock(uint64_t block, bool save, QString &why);
    void ScanChannel(uint32_t channel, uint64_t start, uint64_t len);
    bool ApplyPatches(QString &why);
    bool Rebuild(uint64_t blocks, QString &why);

    SWFilterJob m_job;
    const int32_t m_i32Engine;
    std::unique_ptr<SWFilterBlockFiles> m_pFiles; // block files of the saved unfiltered samples
    bool m_fUnfilteredValid = false; // m_pFiles holds the whole unfiltered capture
    uint64_t m_u64SavedTotal = 0;    // entries of that capture
    uint16_t m_u16SavedBytes = 0;    // its bytes per sample
    uint64_t m_u64SavedBlocks = 0;   // its blocks

    // Run state, set up at the start of each run.
    uint64_t m_u64Total = 0;
    uint16_t m_u16Bytes = 0;
    uint32_t m_u32Channels = 0;
    uint64_t m_u64BlockSamples = 0;
    std::vector<uint64_t> m_vTimes;
    std::vector<uint8_t> m_vSamples;
    std::array<ChannelState, 256> m_aState{};
    std::vector<Patch> m_vPatches;

    std::atomic<bool> m_fBusy{false};
    std::atomic<bool> m_fStop{false};
};
