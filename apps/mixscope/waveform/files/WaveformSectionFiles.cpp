// The waveform view's part of a logic-analyser section: onSaveLAW writes it, onLoadLAW reads it
// through the one section reader and only then replaces the view's settings, labels, cursors,
// decoder settings and comments. Both run on the window's file worker thread: the load touches
// no widget and stages what needs one for ReloadDisplay.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/files/export/IndexRange.h"
#include "apps/mixscope/services/system/AnalyserWindowDoor.h"
#include "apps/mixscope/records/capture/SWFilterBlockFiles.h"
#include "apps/mixscope/waveform/paint/TimeText.h"
#include "apps/mixscope/records/view/ViewSection.h"
#include "apps/mixscope/waveform/files/WaveformCaptureData.h"
#include "apps/mixscope/waveform/files/WaveformFileStage.h"
#include "apps/mixscope/waveform/view/WaveformCommentBoxes.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "apps/mixscope/waveform/view/WaveformOwner.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "common/stream/jXDataStream.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QtEndian>

#include <algorithm>
#include <cstring>

using namespace jx::section;

namespace {

constexpr int kFileWaitStepMs = 50;
constexpr int kFileWaitWarnStep = 100; // 5 s
constexpr int kLabelAreaMinLoaded = 75;
constexpr int kColumnMin = 35, kColumnMax = 250;
constexpr int kLabelHeightMin = 10, kLabelHeightMax = 500;

// A stored name may fill its array with no closing zero, so the length is limited by the array
// size.
QString FixedName(const char *text, size_t size)
{
    return QString::fromLatin1(text, int(strnlen(text, size)));
}

// Adds to the word, whereas WriteCaptureData sets it from the value it finds at its start; amounts
// must therefore be added before or after that call, not during it.
void Add(std::atomic<int> *progress, int amount)
{
    if (progress)
        *progress += amount;
}

// Right edge for a width limited to kColumnMin .. kColumnMax.
QRect LimitWidth(QRect r)
{
    // QRect counts its right edge as inside, hence the - 1: left 10 and width 300 give a right
    // edge of 10 + 250 - 1 = 259, which is 250 wide.
    r.setRight(r.left() + std::clamp(r.width(), kColumnMin, kColumnMax) - 1);
    return r;
}


// The decoder settings into a handler, through the handler's own reader of the stored block.
void ApplyDecoderEntry(LaDecodeHandler &handler, const DecoderEntry &entry, int32_t version)
{
    // The entry is written to memory in the stored form and read back by the handler, so both
    // steps must use the same version. The inner block ends the writing stream before the reading
    // one opens the bytes.
    QByteArray block;
    {
        jXDataStream w(&block, QIODevice::WriteOnly);
        WriteDecoderEntry(w, version, entry);
    }
    jXDataStream r(&block, QIODevice::ReadOnly);
    handler.LoadSettings(&r, version);
}

} // namespace

// ---- Shared by loads and swaps -------------------------------------------------------------

void WaveformSectionFiles::WaitDrawingForFile()
{
    // Busy is set before the wait and is still set on return: the caller has to clear it on every
    // way out.
    m_view.m_gate.SetBusy();
    // There is no time limit. The loop ends only when drawing has ended, and the equality test on
    // the step lets the warning be posted once, after 100 x 50 ms.
    for (int step = 1; m_view.m_gate.IsDrawing(); ++step) {
        programClock().sleepMs(kFileWaitStepMs);
        // The worker may not show a box: the warning goes to the GUI thread, the wait goes on.
        if (step == kFileWaitWarnStep)
            QMetaObject::invokeMethod(
                &m_view,
                [this] {
                    // This runs later in the view's own thread, so the box holds up that thread
                    // and not the worker. Qt drops the queued call if the view is destroyed first.
                    QMessageBox box(QMessageBox::Warning, WaveformArea::tr("Err"),
                                    WaveformArea::tr("Error Wait Time out"), QMessageBox::Ok, &m_view);
                    modalDialogs().execMessageBox(box);
                },
                Qt::QueuedConnection);
    }
}

// Called through the sink's prepare step, after the lists were emptied and before the first byte
// arrives. The sink then compares the lists' width with the file's and refuses the data if they
// differ.
void WaveformSectionFiles::SetFileCaptureWidth(int32_t bytes, int64_t n)
{
    m_view.m_pCaptureLists->SetChannelBits(ChannelBitsForWidth(bytes));
    // The element count is cut to INT32_MAX because the window takes an int. With no window found,
    // the lists are cleared instead.
    if (AnalyserWindowDoor *window = FindAnalyserWindowDoor(&m_view))
        window->SelectDataStorage(int(std::min<int64_t>(n, INT32_MAX)));
    else
        m_view.m_pCaptureLists->Clear();
}

// Gives -1 for a label without a decoder name.
int WaveformSectionFiles::GetDecodeIndex(const QString &strDecodeName)
{
    return strDecodeName.isEmpty() ? -1 : GetDecodeIndexFromDecodeName(strDecodeName);
}

// ---- Saving --------------------------------------------------------------------------------

bool WaveformSectionFiles::onSaveLAW(jXDataStream *pDataStream, bool fSettingOnly, std::atomic<int> *pFileProgress,
                                     qulonglong i64StartTS,
                             qulonglong i64EndTS, int iSWFliterSize, bool *pfForceStop)
{
    // Writes header, labels, channel lists, cursors, capture data, decoder settings and comments,
    // in that order. Nothing in the stream marks where each part starts, so the order and the item
    // widths are the format: a change here needs the same change in the reader and a new version.
    if (!pDataStream)
        return false;
    jXDataStream &s = *pDataStream;
    CaptureLists &lists = *m_view.m_pCaptureLists;
    // Worked out before the first byte is written, so a range that is too large is refused with
    // the stream still untouched.
    jx::files::IndexRange range;
    if (!fSettingOnly) {
        range = jx::files::GetIndexRange(lists, i64StartTS, i64EndTS);
        // The element count is a 32-bit item: a larger range cannot be stored whole.
        if (range.count > uint64_t(INT32_MAX))
            return false;
    }
    // The casts fix the stored width of each item, whatever type the member has.
    s << kViewPartMarker << kViewPartVersion << fSettingOnly << qint64(m_view.m_range.m_i64DisplayStart)
      << qint64(m_view.m_range.m_i64CaptureEnd) << qint64(m_view.m_range.m_i64DisplaySpan) << qint32(m_view.m_iTimeDivIndex)
      << qint32(m_view.m_iPixelsPerDiv) << qint32(m_view.m_iLabelCount) << m_view.m_rcLabelArea << m_view.m_rcColumn[0]
      << qint64(m_view.m_timing.m_i64TrigTS) << qint64(m_view.m_i64DsoStackDelay) << m_view.m_timing.m_fTrigValid << qint32(m_view.m_iLabelScroll)
      << qint32(m_view.m_iLastReportLabel);
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        uint8_t record[kLabelRecordSize];
        PackLabelRecord(m_view.m_pChInfo[i], record);
        s.writeRawData(reinterpret_cast<const char *>(record), kLabelRecordSize);
    }
    // The channel lists follow in a second pass, after all label records, with their lengths given
    // by the counts in those records.
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        const CHINFO &l = m_view.m_pChInfo[i];
        // A negative count would turn into a huge size, so it is taken as 0.
        std::vector<int32_t> channels(size_t(std::max(0, l.iChCount)));
        // Raw writes bypass the stream's byte order, so each number is converted by hand. Three
        // channels make 12 bytes.
        for (size_t k = 0; k < channels.size(); ++k)
            channels[k] = qToLittleEndian(l.Channel(int32_t(k), 0));
        s.writeRawData(reinterpret_cast<const char *>(channels.data()), int(channels.size() * 4));
    }
    // The struct is stored as it lies in memory, so changing its members or their order changes
    // the file format.
    s.writeRawData(reinterpret_cast<const char *>(&m_view.m_CursorInfo), int(sizeof m_view.m_CursorInfo));
    // Must come before the capture data, whose progress starts from the value found here. A save
    // with data adds 1000, then 3000, then 1000 at the end; one with settings only adds 2000.
    Add(pFileProgress, 1000);

    if (!fSettingOnly) {
        CaptureDataWrite write{lists, range.start, range.count, pFileProgress, pfForceStop};
        // These clip the two end elements to the requested times. The full-range values 0 and
        // all-ones leave the stamps as they are.
        write.firstTime = i64StartTS;
        write.lastTime = i64EndTS;
        if (iSWFliterSize > 0 && m_view.m_pSWFilterFiles)
            write.unfiltered = m_view.m_pSWFilterFiles;
        write.filterSize = iSWFliterSize;
        if (!WriteCaptureData(s, write))
            return false;
    }

    s << qint32(0);
    // One flag for each label says whether settings follow. The cast to bool matters: the reader
    // needs a flag there, not a pointer.
    for (int i = 0; i < m_view.m_iLabelCount; ++i) {
        LaDecodeHandler *h = m_view.m_pDecodeHandler[i];
        s << bool(h != nullptr);
        if (h)
            h->SaveSettings(&s, kViewPartVersion);
    }
    s << qint32(m_view.m_iCommentCount);
    for (int i = 0; i < m_view.m_iCommentCount; ++i) {
        // Works on a copy, so that clearing the pointer does not cut the live comment off from its
        // data; the pointer is kept aside for the write below.
        COMMENT_INFO record = *m_view.m_pCommentInfo[i];
        const uint8_t *data = record.pData;
        record.pData = nullptr; // a pointer means nothing in a file
        s.writeRawData(reinterpret_cast<const char *>(&record), int(kCommentRecordSize));
        if (record.iDataLen > 0 && data)
            s.writeRawData(reinterpret_cast<const char *>(data), record.iDataLen);
    }
    Add(pFileProgress, 1000);
    return s.status() == jXDataStream::Ok;
}

// Saves the whole capture from the lists, with no filter files and no stop flag. The two unnamed
// parameters have no effect.
bool WaveformSectionFiles::onCvtSaveLAW(jXDataStream *pDataStream, uint, bool, std::atomic<int> *piProgress)
{
    return onSaveLAW(pDataStream, false, piProgress, 0, ~0ull, 0, nullptr);
}

// ---- Loading -------------------------------------------------------------------------------

bool WaveformSectionFiles::onLoadLAW(jXDataStream *pDataStream, std::atomic<int> *pFileLoadProgress, bool *pfForceStop)
{
    // Reads the entire section into a local object first, so a broken file leaves the view's
    // settings, labels and cursors alone. Only the capture lists are filled while reading.
    if (!pDataStream)
        return false;
    WaitDrawingForFile();
    Add(pFileLoadProgress, 500);
    ViewSection section;
    CaptureListsSink sink(*m_view.m_pCaptureLists, [this](int32_t bytes, int64_t n) { SetFileCaptureWidth(bytes, n); });
    QString why;
    if (!ReadViewSection(*pDataStream, section, m_view.kMaxLabels, sink, pFileLoadProgress, pfForceStop, &why)) {
        // Data cut short are not kept half: the capture is left empty and the view usable.
        if (sink.Begun()) {
            m_view.m_pCaptureLists->Clear();
            m_view.m_pCaptureLists->PrepareForRead();
            m_view.m_pCaptureSummary->Clear();
        }
        // The wait above left the gate busy; every return after it has to clear it.
        m_view.m_gate.ClearBusy();
        return false;
    }
    Add(pFileLoadProgress, 500);
    // A section with settings only brings no elements, so the present capture and its summary
    // stay.
    if (!section.settingsOnly) {
        m_view.m_pCaptureLists->PrepareForRead();
        m_view.m_pCaptureSummary->Build(*m_view.m_pCaptureLists);
    }
    ApplyLoadedSection(section, true);
    if (!m_view.m_pFileStage)
        m_view.m_pFileStage = std::make_unique<WaveformFileStage>();
    // Sections up to version 103 leave the view's own comments in place.
    m_view.m_pFileStage->fComments = section.version > 103;
    m_view.m_pFileStage->comments = std::move(section.comments);

    // Widths kept to what the columns can show; the zoom limit of the loaded capture.
    m_view.m_rcLabelArea = LimitWidth(m_view.m_rcLabelArea);
    m_view.m_rcColumn[0] = LimitWidth(m_view.m_rcColumn[0]);
    // The limit depends on the capture, so it is computed after the lists have been filled. A
    // limit of 0 or less, or an empty capture, leaves the zoom as loaded.
    const int limit = m_view.ComputeMaxTimeDivIndex();
    if (m_view.m_pCaptureLists->EntryCount() > 0 && limit > 0) {
        m_view.m_iMaxTimeDivIndex = limit;
        if (m_view.m_iTimeDivIndex > limit)
            m_view.m_iTimeDivIndex = limit;
        // A start past the end is moved back so that the last span shows: end 1000 and span 300
        // give 700. With end 200 and span 300 the subtraction would go below zero, so the start
        // becomes 0.
        if (m_view.m_range.m_i64DisplayStart > m_view.m_range.m_i64CaptureEnd)
            m_view.m_range.m_i64DisplayStart = m_view.m_range.m_i64CaptureEnd > m_view.m_range.m_i64DisplaySpan
                                            ? m_view.m_range.m_i64CaptureEnd - m_view.m_range.m_i64DisplaySpan
                                            : 0;
    }
    m_view.m_range.m_fRangeChanged = true;
    Add(pFileLoadProgress, 500);
    m_view.m_gate.ClearBusy();
    return true;
}

// Replaces the view's settings with the section's, bringing values out of range back within it.
// The section is not const because its labels are corrected in place before they are added.
void WaveformSectionFiles::ApplyLoadedSection(ViewSection &section, bool fFile)
{
    m_view.m_range.m_i64DisplayStart = section.displayStart;
    m_view.m_range.m_i64CaptureEnd = section.captureEnd;
    // A span of 0 would leave nothing to show, so it is at least 1.
    m_view.m_range.m_i64DisplaySpan = std::max<uint64_t>(1, section.displaySpan);
    m_view.m_iTimeDivIndex = std::clamp(section.timeDivIndex, 0, jx::waveform::kTimeDivCount - 1);
    // Zero or a negative number keeps the view's present value.
    if (section.pixelsPerDiv > 0)
        m_view.m_iPixelsPerDiv = section.pixelsPerDiv;
    // A file's label area narrower than 75 is replaced by one 75 wide and 150 high at the origin.
    // This also catches an empty rectangle, so with fFile set the null test below lets the area
    // through.
    QRect labelArea = section.labelArea;
    if (fFile && labelArea.width() < kLabelAreaMinLoaded)
        labelArea = QRect(QPoint(0, 0), QPoint(kLabelAreaMinLoaded - 1, 149));
    // A foreign settings-only section keeps no rectangles: the view keeps its own.
    if (!labelArea.isNull())
        m_view.m_rcLabelArea = labelArea;
    if (!section.channelColumn.isNull())
        m_view.m_rcColumn[0] = section.channelColumn;
    m_view.m_timing.m_i64TrigTS = section.trigTS;
    m_view.m_timing.m_fTrigValid = section.trigValid;
    m_view.m_i64DsoStackDelay = section.dsoStackDelay;
    m_view.m_iLabelScroll = std::max(0, section.labelScroll);

    // Every label goes, the last first, so that no remaining row widget is rewritten off the
    // GUI thread; a label that cannot go (a decode running) ends the loop.
    for (int before = m_view.m_iLabelCount; m_view.m_iLabelCount > 0; before = m_view.m_iLabelCount) {
        m_view.onDelLabel(m_view.m_iLabelCount - 1, true);
        if (m_view.m_iLabelCount == before)
            break;
    }
    m_view.m_iLastReportLabel = section.lastReportLabel;
    // Marks the additions as one batch; it has to be reset after the loop, or later single
    // additions would count as part of it.
    m_view.m_fLabelBatch = true;
    for (CHINFO &label : section.labels) {
        // The installed decoders decide the index, not the stored one.
        label.iDecodeIndex = GetDecodeIndex(FixedName(label.szDecodeName, sizeof label.szDecodeName));
        // A stored height of 5 becomes 10 and one of 900 becomes 500, so a damaged record cannot
        // give an unusable row.
        label.iHeight = std::clamp(label.iHeight, kLabelHeightMin, kLabelHeightMax);
        m_view.onAddLabel(&label, true);
    }
    m_view.m_fLabelBatch = false;
    m_view.m_CursorInfo = section.cursors;
    if (!m_view.m_pFileStage)
        m_view.m_pFileStage = std::make_unique<WaveformFileStage>();
    // The settings wait here because applying them may need handlers that do not exist yet. The
    // version goes with them, as the stored block is laid out by it.
    m_view.m_pFileStage->fDecoders = true;
    m_view.m_pFileStage->iDecoderVersion = section.version;
    m_view.m_pFileStage->decoders = section.decoders;
}

// The second half of a load, to be run on the GUI thread because it creates widgets. With nothing
// staged it does nothing.
void WaveformSectionFiles::ApplyFileStage()
{
    if (!m_view.m_pFileStage)
        return;
    // Taken out of the view first, so each stage is applied once and is freed on return.
    std::unique_ptr<WaveformFileStage> stage = std::move(m_view.m_pFileStage);
    if (stage->fDecoders) {
        const auto &bind = GetWaveformDecodeRows().bindDecode;
        // Entry i belongs to label i. The counts can differ, for instance when a label was not
        // added, so the shorter one sets the limit.
        const int n = std::min(m_view.m_iLabelCount, int(stage->decoders.size()));
        for (int i = 0; i < n; ++i) {
            const DecoderEntry &entry = stage->decoders[size_t(i)];
            if (!entry.present)
                continue;
            // A label without a handler gets one if the bind function is installed. The handler is
            // looked up again below, since binding may leave none.
            if (!m_view.m_pDecodeHandler[i] && bind)
                bind(m_view, i);
            if (LaDecodeHandler *h = m_view.m_pDecodeHandler[i])
                ApplyDecoderEntry(*h, entry, stage->iDecoderVersion);
        }
    }
    if (stage->fComments) {
        m_view.FreeAllComments();
        const WaveformCommentBoxes &boxes = GetWaveformCommentBoxes();
        QWidget *parent = m_view.CommentParent();
        // Records beyond kMaxComments are not taken over and go with the stage.
        const int n = std::min(int(stage->comments.size()), kMaxComments);
        for (int i = 0; i < n; ++i) {
            // Ownership passes from the stage to the view's array here; the record must outlive
            // the stage because the box is built on it.
            LPCOMMENT_INFO record = stage->comments[size_t(i)].release();
            m_view.m_pCommentInfo[i] = record;
            const auto &maker = record->iType == kCommentPicture ? boxes.makePicture : boxes.makeText;
            const QRect rect(record->iBoxX, record->iBoxY, record->iBoxWidth, record->iBoxHeight);
            // Without the box family the record is kept, so a later save loses nothing.
            if (QWidget *box = maker ? maker(record, rect, m_view, parent) : nullptr) {
                m_view.m_pCommentWidget[i] = box;
                box->setVisible(record->iShow != 0);
                m_view.ConnectCommentBox(box);
            }
        }
        // Set only after the array is filled, and before the menu is rebuilt from the new
        // comments.
        m_view.m_iCommentCount = n;
        m_view.onReloadUserCommentMenu();
    }
}
