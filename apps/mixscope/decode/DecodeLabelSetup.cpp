#include "apps/mixscope/decode/DecodeLabelSetup.h"

#include "core/decode/DecoderCatalogue.h"

#include <cstring>

bool PrepareDecodeHandler(const DecodeLabelView &view, int32_t i, LaDecodeHandler *handler)
{
    if (!handler || DecodeNames().isEmpty() || view.sampleRate == 0 || !view.labels || i < 0 || i >= view.labelCount)
        return false;
    CHINFO &label = view.labels[i];
    if (label.iType != kLabelDecode || label.iDecodeIndex < 0 || label.iDecodeIndex >= DecodeNames().size())
        return false;
    handler->ShiftChannelMap(view.channelShift, false);
    handler->SetLabelTable(view.labels, view.labelCount, i);
    handler->SetMaxCh(view.maxChannels);
    handler->SetTrigPos(0);
    handler->SetDecodeData(view.capture, view.aux, view.flag, view.sampleRate, view.triggerTimestamp, view.captureTime);
    handler->SetCursorInfo(view.cursors);
    const QByteArray name = DecodeNames()[label.iDecodeIndex].toLatin1().left(15);
    std::memset(label.szDecodeName, 0, sizeof label.szDecodeName);
    std::memcpy(label.szDecodeName, name.constData(), size_t(name.size()));
    handler->SetDecodeName(DllPaths()[label.iDecodeIndex]);
    if (view.labelSettings) {
        const _PLUGINCFG copy = *view.labelSettings;
        handler->SetDecodeSetting(&copy);
    }
    return true;
}
