// The logic-analyser window's waveform exports: the capture's labels and cursor range handed to
// the file writers at the capture's own rate, with the window's progress word and stop flag.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/export/BinaryExport.h"
#include "apps/mixscope/files/export/ExportEstimates.h"
#include "apps/mixscope/files/export/TextExport.h"
#include "apps/mixscope/files/export/VcdExport.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/labels/CursorInfo.h"
#include "core/decode/DecodeHostRecords.h"
#include "core/decode/LaDecodeHandler.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace jf = jx::files;

namespace {


// A decode label's records as the exports read them, one after the other from its handler.
class HandlerDecodeSource final : public jf::ExportDecodeSource
{
public:
    // Keeps only a reference, so the handler must outlive this reader.
    explicit HandlerDecodeSource(LaDecodeHandler &handler) : m_handler(handler) {}
    // A call with a null row asks the handler to start again from its first record. The position
    // belongs to the handler, so two readers of one handler would disturb each other.
    void Rewind() override { m_handler.GetDecodeGetNextText(nullptr); }
    bool Next(jf::ExportDecodeRecord &record) override
    {
        DECODE_DATA_LITE row{};
        if (!m_handler.GetDecodeGetNextText(&row))
            return false;
        record.start = row.i64Start;
        record.end = row.i64End;
        // The length is capped at the array size, so a text that fills the array without a
        // terminating zero is not read past its end. The bytes are copied, so the record does not
        // depend on the local row.
        record.text = QByteArray(row.szText, int(qstrnlen(row.szText, sizeof row.szText)));
        return true;
    }
    int64_t FirstTimeStamp() override { return m_handler.GetDecodeFirstTS(); }
    std::vector<int> InputChannels() const override
    {
        int32_t n = 0;
        const int32_t *list = m_handler.GetDecodeChannel(&n);
        // A missing list or a count of 0 or less gives no channels; otherwise the handler's list
        // is copied.
        return list && n > 0 ? std::vector<int>(list, list + n) : std::vector<int>();
    }

private:
    LaDecodeHandler &m_handler;
};

// sources keeps the decode labels' readers for as long as the export reads them.
jf::ExportSource ExportSourceOf(WaveformArea &view, std::vector<std::unique_ptr<HandlerDecodeSource>> &sources)
{
    jf::ExportSource src;
    src.lists = view.GetCaptureLists();
    const CHINFO *table = view.LabelTable();
    for (int i = 0; i < view.LabelCount(); ++i) {
        const CHINFO &l = table[i];
        jf::ExportLabel e;
        e.name = QByteArray(l.szName, int(qstrnlen(l.szName, sizeof l.szName)));
        // Group and decode labels get their export types and other labels count as plain channels.
        // The two scope types are then put back below, because they keep their own type number in
        // the export.
        e.iType = l.iType == kLabelGroup ? jf::LabelBus : l.iType == kLabelDecode ? jf::LabelDecode : jf::LabelChannel;
        if (l.iType == kLabelScope || l.iType == kLabelExtScope)
            e.iType = l.iType;
        for (int32_t k = 0; k < l.iChCount; ++k)
            e.channels.push_back(l.Channel(k));
        e.iValueType = int(l.uiValueType);
        // A decode label without a decode (none run yet, or a decoder missing) gives an empty
        // column.
        LaDecodeHandler *handler = e.iType == jf::LabelDecode ? view.DecodeHandler(i) : nullptr;
        if (handler && handler->PreCheckDecodeData()) {
            // Each reader has its own heap allocation, so the plain pointer stored in the label
            // stays valid when this vector grows and when the label is moved into the source.
            sources.push_back(std::make_unique<HandlerDecodeSource>(*handler));
            e.decode = sources.back().get();
        }
        src.labels.push_back(std::move(e));
    }
    // The end of the capture is the time stamp of its last entry. With no entries it keeps its
    // initial value, as EntryCount() - 1 would wrap.
    if (src.lists && src.lists->EntryCount() > 0)
        src.captureEnd = src.lists->TimeStamp(src.lists->EntryCount() - 1);
    return src;
}

} // namespace

// Cursor numbers start at 1, so number 1 reads position 0. A number outside 1 to kCursorCount
// gives kAllOnes, which stands for no cursor at that end of the range.
uint64_t LaSubWindow::CursorTimeStamp(const CURSOR_INFO &cursors, qint64 number)
{
    if (number < 1 || number > kCursorCount)
        return jf::kAllOnes;
    return uint64_t(cursors.i64Position[number - 1]);
}

// Common path of the text, MATLAB, binary and VCD saves: it resets the window's progress and stop
// flag, collects the source, resolves the cursors and leaves the writing to the call. The call
// runs before this returns, so callers may capture their locals by reference.
bool LaSubWindow::RunWaveformExport(qint64 startCursor, qint64 endCursor, const ExportCall &call)
{
    // Cleared first, since a stop pressed during an earlier export would otherwise end this one at
    // once.
    m_fStopPressed = false;
    SetProgress(0);
    const CURSOR_INFO &cursors = m_pWaveArea->CursorInfo();
    // Owns the readers that src points to, so it has to live until the call has returned.
    std::vector<std::unique_ptr<HandlerDecodeSource>> decodes;
    const jf::ExportSource src = ExportSourceOf(*m_pWaveArea, decodes);
    // With nothing captured the writer is not called at all, and the save counts as failed.
    if (!src.lists || src.lists->EntryCount() == 0)
        return false;
    jf::ExportControl ctl;
    // The writer gets the addresses of the window's own progress word and stop flag, so the window
    // can follow and stop it while it runs.
    ctl.piProgress = GetProgressPtr();
    ctl.pfForceStop = &m_fStopPressed;
    // A failed write answers false, so that the main window keeps the window's modified mark.
    return call(src, ctl, CursorTimeStamp(cursors, startCursor), CursorTimeStamp(cursors, endCursor));
}

// Works like a save without the writing: same cursors and same source, but the progress and the
// stop flag are left alone, so asking for a size does not disturb them.
qint64 LaSubWindow::EstimateExport(int startCursor, int endCursor, const EstimateCall &call)
{
    const CURSOR_INFO &cursors = m_pWaveArea->CursorInfo();
    uint64_t startTS = CursorTimeStamp(cursors, startCursor);
    uint64_t endTS = CursorTimeStamp(cursors, endCursor);
    // The same range the save would take.
    if (startTS != jf::kAllOnes && endTS != jf::kAllOnes && endTS < startTS)
        std::swap(startTS, endTS);
    std::vector<std::unique_ptr<HandlerDecodeSource>> decodes;
    const jf::ExportSource src = ExportSourceOf(*m_pWaveArea, decodes);
    if (!src.lists || src.lists->EntryCount() == 0)
        return 0;
    // A negative rate becomes 0; converted directly to unsigned it would turn into an enormous
    // rate.
    const uint64_t rate = uint64_t(std::max<qint64>(GetSampleRate(), 0));
    const uint64_t bytes = call(src, startTS, endTS, rate, IsClockedMode());
    // Capped before the conversion, so a very large estimate does not come back as a negative
    // size.
    return qint64(std::min<uint64_t>(bytes, uint64_t(std::numeric_limits<qint64>::max())));
}

qint64 LaSubWindow::GetEstimateTransFileSize(int startCursor, int endCursor)
{
    // The transition estimate takes no clocked-mode argument, so the lambda drops it.
    return EstimateExport(startCursor, endCursor,
                          [](const jf::ExportSource &s, uint64_t a, uint64_t b, uint64_t rate, bool) {
                              return jf::GetEstimateTransFileSize(s, a, b, rate);
                          });
}

qint64 LaSubWindow::GetEstimateSampleFileSize(int startCursor, int endCursor)
{
    return EstimateExport(startCursor, endCursor,
                          [](const jf::ExportSource &s, uint64_t a, uint64_t b, uint64_t rate, bool state) {
                              // A clocked capture is saved as state text, so its size is estimated
                              // by the matching function. SaveSampleText makes the same choice;
                              // the two have to stay in step.
                              return state ? jf::GetEstimateStateFileSize(s, a, b, rate)
                                           : jf::GetEstimateSampleFileSize(s, a, b, rate);
                          });
}

qint64 LaSubWindow::GetEstimateMatlabFileSize(int startCursor, int endCursor)
{
    // This function already takes the five arguments in the order the call passes them, so it
    // needs no lambda around it.
    return EstimateExport(startCursor, endCursor, jf::GetEstimateMatlabFileSize);
}

qint64 LaSubWindow::GetEstimateBinFileSize(int startCursor, int endCursor)
{
    return EstimateExport(startCursor, endCursor, jf::GetEstimateBinFileSize);
}

bool LaSubWindow::SaveTransText(QString file, qint64 start, qint64 end, int flags)
{
    // Read once before the export starts, so the whole file is written at one rate even if the
    // window's rate changes meanwhile.
    const uint64_t rate = uint64_t(std::max<qint64>(GetSampleRate(), 0));
    return RunWaveformExport(start, end, [&](const jf::ExportSource &s, const jf::ExportControl &c, uint64_t a, uint64_t b) {
        return jf::SaveTransText(s, file, c, a, b, rate, flags);
    });
}

bool LaSubWindow::SaveSampleText(QString file, qint64 start, qint64 end, int flags)
{
    const uint64_t rate = uint64_t(std::max<qint64>(GetSampleRate(), 0));
    const bool state = IsClockedMode();
    return RunWaveformExport(start, end, [&](const jf::ExportSource &s, const jf::ExportControl &c, uint64_t a, uint64_t b) {
        // The state writer takes no rate, unlike the sampled one; both get the flags unchanged.
        return state ? jf::SaveStateText(s, file, c, a, b, flags) : jf::SaveSampleText(s, file, c, a, b, rate, flags);
    });
}

// The last argument is unnamed and ignored: the MATLAB writer takes the clocked mode instead of
// flags.
bool LaSubWindow::SaveMatlabFile(QString file, qint64 start, qint64 end, int)
{
    const uint64_t rate = uint64_t(std::max<qint64>(GetSampleRate(), 0));
    const bool state = IsClockedMode();
    return RunWaveformExport(start, end, [&](const jf::ExportSource &s, const jf::ExportControl &c, uint64_t a, uint64_t b) {
        return jf::SaveMatlabFile(s, file, c, a, b, rate, state);
    });
}

bool LaSubWindow::SaveBinFile(QString file, qint64 start, qint64 end, int)
{
    const uint64_t rate = uint64_t(std::max<qint64>(GetSampleRate(), 0));
    const bool state = IsClockedMode();
    // The clocked mode goes to the writer as an argument, so one function serves both kinds of
    // capture here.
    return RunWaveformExport(start, end, [&](const jf::ExportSource &s, const jf::ExportControl &c, uint64_t a, uint64_t b) {
        return jf::SaveBinFile(s, file, c, a, b, rate, state);
    });
}

// The VCD writer gets the rate but not the clocked mode, and the flags are ignored.
bool LaSubWindow::SaveVCDFile(QString file, qint64 start, qint64 end, int)
{
    const uint64_t rate = uint64_t(std::max<qint64>(GetSampleRate(), 0));
    return RunWaveformExport(start, end, [&](const jf::ExportSource &s, const jf::ExportControl &c, uint64_t a, uint64_t b) {
        return jf::SaveVCDFile(s, file, c, a, b, rate);
    });
}

bool LaSubWindow::SaveTrBinFile(QString file, qint64 start, qint64 end, int, int dataBits)
{
    // The data bits take the sample rate's place: a time-stamped record needs no rate.
    return RunWaveformExport(start, end, [&](const jf::ExportSource &s, const jf::ExportControl &c, uint64_t a, uint64_t b) {
        return jf::SaveTrBinFile(s, file, c, a, b, uint64_t(dataBits));
    });
}

// Takes another route than the exports above: the waveform area does the saving, progress goes to
// the caller's word and the stop flag is fCancelLoad instead of m_fStopPressed. The cancel flag is
// cleared first, so that an earlier cancel does not stop this save.
bool LaSubWindow::SaveAnalogData(const jf::SaveAnalogSetting &setting, std::atomic<int> *piProgress)
{
    fCancelLoad = false;
    // The caller may pass no progress word; the pointer is handed on unchanged either way.
    if (piProgress)
        *piProgress = 0;
    return m_pWaveArea->onSaveAnalog(setting, piProgress, &fCancelLoad);
}
