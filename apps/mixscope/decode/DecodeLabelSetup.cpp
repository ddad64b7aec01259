/*
 * Readies a decode handler for one label: it checks the view and the label, passes the handler its
 * channel shift, label table, capture and cursors, then names the decoder and applies settings.
 * All checks come before the first handler call, so a false return leaves handler and label
 * unchanged.
 */
#include "apps/mixscope/decode/DecodeLabelSetup.h"

#include "core/decode/DecoderCatalogue.h"

#include <cstring>

namespace {

// name cut to the field, NUL-terminated.
void CopyName(char *field, size_t size, const QString &name)
{
    const QByteArray bytes = Utf8Cut(name, int(size) - 1);
    std::memset(field, 0, size);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

} // namespace

bool PrepareDecodeHandler(const DecodeLabelView &view, int32_t i, LaDecodeHandler *handler)
{
    if (!handler || DecodeNames().isEmpty() || view.sampleRate == 0 || !view.labels || i < 0 || i >= view.labelCount)
        return false;
    // A reference into the caller's table, so the names copied below show up there.
    CHINFO &label = view.labels[i];
    if (label.iType != kLabelDecode || label.iDecodeIndex < 0 || label.iDecodeIndex >= DecodeNames().size())
        return false;
    if (view.setModelId)
        handler->SetDeviceID(view.modelId);
    handler->ShiftChannelMap(view.channelShift, false);
    handler->SetLabelTable(view.labels, view.labelCount, i);
    handler->SetMaxCh(view.maxChannels);
    handler->SetTrigPos(0);
    handler->SetDecodeData(view.capture, view.aux, view.flag, view.sampleRate, view.triggerTimestamp, view.captureTime);
    handler->SetCursorInfo(view.cursors);
    CopyName(label.szDecodeName, sizeof label.szDecodeName, DecodeNames()[label.iDecodeIndex]);
    if (label.iDecodeIndex < DisplayNames().size())
        CopyName(label.szDisplayName, sizeof label.szDisplayName, DisplayNames()[label.iDecodeIndex]);
    // Uses the same index as DecodeNames, so both lists must keep one order.
    handler->SetDecodeName(DllPaths()[label.iDecodeIndex]);
    if (view.labelSettings) {
        const _PLUGINCFG copy = *view.labelSettings;
        handler->SetDecodeSetting(&copy);
    }
    // Comes last, after any label settings have been handed over.
    if (view.paSetting)
        handler->ApplyDecodeDataSetting(view.paSetting, true);
    return true;
}
