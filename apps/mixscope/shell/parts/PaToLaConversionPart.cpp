/*
 * Turns a protocol window into a logic-analyser project by way of memory: the waveform is written
 * to a byte array, read into a hidden LaSubWindow, completed with sample rate and trigger, and
 * saved through saveProjectFile(). The steps build on each other, since the capture engine takes
 * its lists from the waveform just loaded.
 */
#include "apps/mixscope/shell/parts/PaToLaConversionPart.h"

#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/shell/project/ProjectWindowFile.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/stream/jXDataStream.h"
#include "core/data/CaptureLists.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

// A false result means that nothing was tried: wrong window type, no waveform, an empty target or
// a folder that could not be made. Once the folder exists the result is true, and a later failure
// shows only in saved, which is cleared first.
bool ConvertPaWindowToLa(VirtualSubWindow *paWindow, QWidget *waveformArea, const QString &target, bool *saved)
{
    if (saved)
        *saved = false;
    auto *pa = qobject_cast<PASubWindow *>(paWindow);
    if (!pa)
        return false;
    // The caller may pass a particular waveform view; anything else, null included, falls back to
    // the window's own.
    auto *source = qobject_cast<WaveformArea *>(waveformArea);
    if (!source)
        source = pa->Waveform();
    const QFileInfo file(target);
    if (!source || target.isEmpty() || !QDir().mkpath(file.absolutePath()))
        return false;

    uint32_t id = 0, bitRate = 0;
    uint64_t rate = 0;
    uint16_t threshold = 0;
    bool mapping = false;
    QList<int> channels;
    pa->GetConversionInfo(&id, &rate, &bitRate, &channels, &mapping, &threshold);
    // Without a session the size is 0 and the block stays all zero.
    std::vector<uint8_t> block(size_t(PAParamBlock::kMaxSize), 0);
    const int size = pa->Session() ? pa->Session()->GetParamBlock(block.data(), int(block.size())) : 0;

    // The waveform goes over through the view's own section, so that the new window holds the
    // samples and labels exactly as a saved project would.
    QByteArray view;
    {
        jXDataStream out(&view, QIODevice::WriteOnly);
        if (!source->onCvtSaveLAW(&out, id, mapping, nullptr) || out.status() != jXDataStream::Ok)
            return true;
        out.finish();
    }

    LaSubWindow la(pa->MainWindow());
    la.hide();
    {
        jXDataStream in(&view, QIODevice::ReadOnly);
        if (!la.Waveform()->onLoadLAW(&in, nullptr, nullptr))
            return true;
    }
    ZUV_LaCapture *capture = la.Capture();
    // The capture engine gets the lists the view has just loaded, so both work on the same data.
    capture->SetCaptureLists(la.Waveform()->GetCaptureLists());
    if (rate > 0) {
        capture->setSampleRate(qlonglong(rate));
        capture->SetCaptureSampleRate(int64_t(rate)); // the rate the protocol capture was taken at
    }
    // The protocol's own trigger as the logic analyser's, over the protocol's channels.
    int32_t channelMap[128];
    // Entries without a channel stay -1. Channels {3, 5} give 3, 5, -1, -1 and so on; channels
    // past the 128th are left out.
    std::fill(std::begin(channelMap), std::end(channelMap), -1);
    for (int i = 0; i < channels.size() && i < 128; ++i)
        channelMap[i] = channels[i];
    MakeDefaultTrigRecord(&capture->CurrentTrigger(), int32_t(id), int32_t(bitRate), int64_t(rate), channelMap,
                          mapping, block.data(), size);
    capture->SetCaptureDataPresent(la.Waveform()->GetCaptureLists()->EntryCount() > 0);

    // The body runs inside this call, while la is still alive. An unfinished sibling is not
    // committed here: it goes with result, and QSaveFile then discards it.
    const ProjectSaveResult result =
        saveProjectFile(target, windowRecordOf(&la, 1), true, [&](jXDataStream &stream) {
            return la.SaveToStream(&stream, false, false, -1, -1, nullptr);
        });
    if (saved)
        *saved = result.ok;
    return true;
}

void RegisterPaToLaConversion()
{
    fileCommandParts().convertToLogicAnalyser = ConvertPaWindowToLa;
}
