#include "plugins/dec_uart/UartDecoder.h"

#include "plugins/dec_uart/UartSettings.h"

bool UartDecoder::RunDecode(_PLUGINCFG *cfg)
{
    m_params = Uart::FrameParams(cfg);
    m_engine.AutoDetect(cfg, &m_params, !(cfg->wDecoderFlags & Uart::kFlagNoAutoDetect));
    return m_engine.DecodePass(cfg, m_params);
}

int64_t UartDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    // The other line's stores are read by the report only.
    m_engine.Codes(1).Finish();
    m_engine.Positions(1).Finish();
    return PluginDecoder::PublishRecords(cfg, decoded);
}
