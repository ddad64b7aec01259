/*
 * Builds a decode label and its channel labels on the view from a quick set-up. ApplyQuickEnv
 * deletes the old labels if asked, adds the decoder's default label, writes the channel assignment
 * into its handler and adds the further labels, all with the automatic decode held off. Only then
 * does it start one decode of all labels.
 */
#include "apps/mixscope/decode/QuickEnvLabels.h"

#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/records/capture/LaQuickEnvSetting.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "core/decode/LaDecodeHandler.h"

#include <cstring>

namespace {

uint32_t Bit(int v)
{
    // Channel numbers wrap at 32, so channel 33 gives bit 1.
    return 1u << (uint32_t(v) % 32u);
}

} // namespace

bool ApplyQuickEnv(WaveformViewDoor &view, const QByteArray &decoderName, const LaQuickEnvSetting &setting)
{
    QList<int> entries = setting.channels;
    // This decoder's last input is not one the quick set-up assigns.
    if (decoderName == "NAND Flash" && !entries.isEmpty())
        entries.removeLast();
    const bool clear = setting.fOverwriteLabels;
    if (clear)
        while (view.LabelCount() > 0)
            view.onDelLabel(0);
    if (decoderName.isEmpty()) {
        view.onZuvChMaskUpdate(15, 15, 1, true);
        return true;
    }
    DecodeRowsControl &control = DecodeRowsControl::Of(view);
    control.m_fNoAutoDecode = true;
    // Lifts the hold on every return path, so that a failed set-up does not leave the automatic
    // decode off.
    struct Restore {
        DecodeRowsControl &c;
        ~Restore() { c.m_fNoAutoDecode = false; }
    } restore{control};
    if (!view.onAddDefaultProtocol(QString::fromLocal8Bit(decoderName)))
        return false;
    // The new label is looked for at the end of the table; its type and handler are checked before
    // use.
    const int last = view.LabelCount() - 1;
    LaDecodeHandler *handler = last >= 0 && view.LabelTable()[last].iType == kLabelDecode ? view.DecodeHandler(last)
                                                                                             : nullptr;
    if (!handler)
        return false;
    handler->DefaultSetting();

    uint32_t analogMask = 0;
    if (entries.isEmpty()) {
        int32_t n = 0;
        const int32_t *list = handler->GetDecodeChannel(&n);
        for (int32_t i = 0; list && i < n; ++i)
            analogMask |= Bit(list[i]);
    } else {
        DecodeDataSetting assignment;
        std::memset(&assignment, 0, sizeof assignment);
        for (int i = 0; i < entries.size() && i < 128; ++i)
            assignment.channels[i] = int16_t(entries[i] & 0xFFFF);
        assignment.inputCount = int16_t(std::min<int>(int(entries.size()), 128));
        for (int v : setting.labelChannels.isEmpty() ? entries : setting.labelChannels)
            analogMask |= Bit(v);
        handler->ApplyDecodeDataSetting(&assignment, false);
    }
    if (setting.fAnalog)
        view.onZuvChMaskUpdate(-1, int(analogMask), 1, clear, setting.labelNames);
    else
        view.NotifyLabelChange();

    // The hold must end before RunDecode, or the labels would only be bound and not decoded.
    control.m_fNoAutoDecode = false;
    view.RunDecode(-1);
    view.PassToolbarDisable(view.DecodeRunning() > 0);
    return true;
}
