// The bus-decode worker: on every pass it runs each bus decode of the settings record over the
// current acquisition (one handler per decode, the logic channels' list shared by the logic
// decodes, an analog list per analog decode) and publishes the pass's handlers for the host to
// take. It owns the decoder catalogue and opens a decoder's own settings dialog for one decode.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"
#include "libs/scopecalc/VirtualAnalysisTh.h"

#include <QList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <mutex>

class SCOPECALC_API JxDecode : public VirtualAnalysisTh
{
public:
    using GetCtrlParamFn = CtrlPanelParam (*)();
    using GetWaveDataFn = WAVE_DATA (*)();
    using ResultFn = int (*)(int kind);       // 3 after a decode pass
    using DataLockFn = void (*)(bool lock);   // kept, never called
    using GetEnvPropertyFn = QVariant (*)(int key); // property 0: the application's data folder

    JxDecode(GetCtrlParamFn getCtrlParam, GetWaveDataFn getWaveData, ResultFn result, DataLockFn dataLock,
             GetEnvPropertyFn getEnvProperty);
    ~JxDecode() override;

    void SetStartCal() override;
    void Wakeup() override;
    void run() override;

    // The last pass's handlers, which the caller then owns; the worker's list is left empty.
    QList<dso::LaDecodeHandler *> TakeDecodeHandlers();
    // Owned by the worker.
    LaDecodeInfoLoader *GetDecodeInfoLoader() { return m_pCatalogue.get(); }
    // The decoder's dialog for one decode; when accepted its settings go back into cfg.
    bool OpenDecodeSettingDlg(const CtrlPanelParam *settings, _BUS_DECODE_CFG *cfg);

private:
    struct Steps;
    // One pass; false when nothing is to be reported (roll mode).
    bool pass();
    QString appFolder() const;

    uint32_t m_u32DecodeStop = 0;
    AnalysisWake m_wake;
    std::mutex m_listMutex;
    QList<dso::LaDecodeHandler *> m_handlers;
    std::unique_ptr<LaDecodeInfoLoader> m_pCatalogue;
    DataLockFn m_dataLock = nullptr;
    ResultFn m_result = nullptr;
    GetWaveDataFn m_getWaveData = nullptr;
    GetCtrlParamFn m_getCtrlParam = nullptr;
    GetEnvPropertyFn m_getEnvProperty = nullptr;
};
