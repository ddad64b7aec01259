#include "plugins/dec_uart/UartDecoder.h"

#include "plugins/dec_uart/UartSettings.h"

bool UartDecoder::RunDecode(_PLUGINCFG *cfg)
{
    m_params = Uart::FrameParams(cfg);
    m_engine.AutoDetect(cfg, &m_params, !(cfg->wDecoderFlags & Uart::kFlagNoAutoDetect));
    m_engine.ResetStores();
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    SampleCursor cursor;
    m_engine.SetCursor(&cursor);
    const bool decoded = m_engine.Decode(cfg, m_params);
    m_engine.SetCursor(nullptr);
    if (decoded && m_params.bitRate > 0 && !(cfg->wDecoderFlags & Uart::kFlagNoScale)) {
        // Samples per bit; a scale beyond the word's range stays at its largest value.
        const double scale = double(cfg->u64SampleRate) / m_params.bitRate;
        cfg->dwHostWord252 = uint32_t(scale < 2147483647.0 ? int32_t(scale) : INT32_MAX);
    }
    return decoded;
}

int64_t UartDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    // The other line's stores are read by the report only.
    m_engine.Codes(1).Finish();
    m_engine.Positions(1).Finish();
    return PluginDecoder::PublishRecords(cfg, decoded);
}
