/*
 * Decodes a capture into the engine's stores, which are emptied even when the host's check then
 * stops the pass, and leaves samples per bit for the host: 50000000 / 9600 gives 5208.
 */
#include "plugins/dec_uart/UartPasses.h"
#include "plugins/dec_uart/UartSettings.h"

bool UartDecodePass(VoUart *decoder, _PLUGINCFG *cfg, const UartFrameParams &params)
{
    decoder->ResetStores();
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(decoder, cfg, 0) & 1))
        return false;
    SampleCursor cursor;
    decoder->SetCursor(&cursor);
    const bool decoded = decoder->Decode(cfg, params);
    // The cursor ends with this call, so the decoder must let go of it here.
    decoder->SetCursor(nullptr);
    if (decoded && params.bitRate > 0 && !(cfg->wDecoderFlags & Uart::kFlagNoScale))
        cfg->dwHostWord252 = uint32_t(int32_t(double(cfg->u64SampleRate) / params.bitRate));
    return decoded;
}
