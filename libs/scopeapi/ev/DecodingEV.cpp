#include "libs/scopeapi/ev/DecodingEV.h"

#include "common/scope/BusDecodeFields.h"
#include "common/scope/CtrlPanelParam.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"

void SetUpDecodeHandler(DecodingEV *test, WFM_LIST *waveforms, CtrlPanelParam *param, const QString &folder)
{
    if (!test)
        return;
    _BUS_DECODE_CFG entry{};
    if (param && !param->listBus.isEmpty())
        entry = param->listBus.first();
    auto *loader = new LaDecodeInfoLoader(folder);
    const QString decoderName = BusDecodeName(entry);
    const QString pluginFile = loader->GetDLLNameFromDecodeName(decoderName);
    QString temp = folder;
    if (!temp.isEmpty() && !temp.endsWith(QLatin1Char('/')))
        temp += QLatin1Char('/');
    temp += QLatin1String("Temp/");
    auto *handler = new dso::LaDecodeHandler(folder, temp, loader);
    // The handler asks the catalogue again later (its quick set-up), so the catalogue lives as
    // long as the handler does.
    QObject::connect(handler, &QObject::destroyed, [loader] { delete loader; });
    test->m_pActiveDecoder = handler;

    handler->SetDecodeName(BusDecodeReportName(entry), pluginFile, decoderName);
    handler->SetDecodeData(entry.wDecoderWord, entry.u64SampleRate, entry.uParams, entry.uChannelMap,
                           uint32_t(entry.wChCount), entry.fAnalog != 0);
    handler->SetWaveData(waveforms, false, param && param->i64SampleRate > 0 ? uint64_t(param->i64SampleRate) : 0, 0);
    handler->SetMaxCh(16);
    handler->SetTrigPos(0);
}
