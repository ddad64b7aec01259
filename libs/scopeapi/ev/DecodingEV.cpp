/*
 * Turns a bus decode entry into a configured decoder for one analysis. SetUpDecodeHandler takes
 * the first bus of the settings and keeps the result in the test; MakeDecodeHandler finds the
 * plug-in and creates the handler; ConfigureDecodeHandler then passes on the names, settings and
 * waveforms. The catalogue is tied to the handler's destruction, so deleting the handler frees
 * both.
 */
#include "libs/scopeapi/ev/DecodingEV.h"

#include "common/scope/BusDecodeFields.h"
#include "common/scope/CtrlPanelParam.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"

dso::LaDecodeHandler *MakeDecodeHandler(const _BUS_DECODE_CFG &entry, WFM_LIST *waveforms, CtrlPanelParam *param,
                                        const QString &folder)
{
    auto *loader = new LaDecodeInfoLoader(folder);
    const QString decoderName = BusDecodeName(entry);
    const QString pluginFile = loader->GetDLLNameFromDecodeName(decoderName);
    // An empty folder gives the relative "Temp/", while "/a" and "/a/" both give "/a/Temp/".
    QString temp = folder;
    if (!temp.isEmpty() && !temp.endsWith(QLatin1Char('/')))
        temp += QLatin1Char('/');
    temp += QLatin1String("Temp/");
    auto *handler = new dso::LaDecodeHandler(folder, temp, loader);
    // The handler asks the catalogue again later (its quick set-up), so the catalogue lives as
    // long as the handler does.
    QObject::connect(handler, &QObject::destroyed, [loader] { delete loader; });

    ConfigureDecodeHandler(handler, entry, pluginFile, waveforms, param);
    return handler;
}

void ConfigureDecodeHandler(dso::LaDecodeHandler *handler, const _BUS_DECODE_CFG &entry, const QString &pluginFile,
                            WFM_LIST *waveforms, CtrlPanelParam *param)
{
    handler->SetDecodeName(BusDecodeReportName(entry), pluginFile, BusDecodeName(entry));
    handler->SetDecodeData(entry.wDecoderWord, entry.u64SampleRate, entry.uParams, entry.uChannelMap,
                           uint32_t(entry.wChCount), entry.fAnalog != 0);
    // A negative rate would become a huge unsigned number, so anything not above 0 is passed as 0.
    handler->SetWaveData(waveforms, false, param && param->i64SampleRate > 0 ? uint64_t(param->i64SampleRate) : 0, 0);
    handler->SetMaxCh(16);
    handler->SetTrigPos(0);
}

void SetUpDecodeHandler(DecodingEV *test, WFM_LIST *waveforms, CtrlPanelParam *param, const QString &folder)
{
    if (!test)
        return;
    // Stays zeroed without settings or a bus, so a handler is still made.
    _BUS_DECODE_CFG entry{};
    if (param && !param->listBus.isEmpty())
        entry = param->listBus.first();
    test->m_pActiveDecoder = MakeDecodeHandler(entry, waveforms, param, folder);
}
