/*
 * Runs the bus decodes of the current settings on a worker thread and hands the finished handlers
 * over to a caller. SetStartCal clears the idle flag and wakes the thread, whose loop goes through
 * Steps into pass(). There the settings and the acquisition are fetched through callbacks, each
 * decode gets its own handler, and the new list replaces the old one under m_listMutex.
 * TakeDecodeHandlers empties that list under the same mutex, so a handler belongs either to the
 * worker or to whoever took it.
 */
#include "libs/scopecalc/JxDecode.h"

#include "common/scope/BusDecodeFields.h"
#include "libs/scopecalc/WfmList.h"

#include <cstring>

// Adapter between the base class's loop and this worker; report carries the outcome of pass() from
// FullPass to Report, so a refused pass raises no result callback.
struct JxDecode::Steps final : VirtualAnalysisTh::PassSteps
{
    explicit Steps(JxDecode &d) : self(d)
    {
        usesBusy = false;
        sliceMs = 500;
    }
    void FullPass() override { report = self.pass(); }
    bool SettingsOnlyPass() override { return false; } // a pass without data reports nothing
    void Report() override
    {
        if (report && self.m_result)
            self.m_result(3);
    }
    // The predicate ends the wait early when work is pending or a stop is requested.
    void WaitSlice(int64_t ms) override { self.m_wake.WaitFor(ms, [this] { return self.pendingOrStopping(); }); }

    JxDecode &self;
    bool report = false;
};

JxDecode::JxDecode(GetCtrlParamFn getCtrlParam, GetWaveDataFn getWaveData, ResultFn result, DataLockFn dataLock,
                   GetEnvPropertyFn getEnvProperty)
    : m_dataLock(dataLock), m_result(result), m_getWaveData(getWaveData), m_getCtrlParam(getCtrlParam),
      m_getEnvProperty(getEnvProperty)
{
    m_pCatalogue.reset(new LaDecodeInfoLoader(appFolder()));
}

JxDecode::~JxDecode()
{
    // The thread must end here: run() uses members of this class, which are destroyed before the
    // base destructor starts.
    if (IsRunning())
        Stop(true);
    std::lock_guard<std::mutex> lock(m_listMutex);
    qDeleteAll(m_handlers);
    m_handlers.clear();
}

QString JxDecode::appFolder() const
{
    QString folder = m_getEnvProperty ? m_getEnvProperty(0).toString() : QString();
    // "/data/app" becomes "/data/app/", while an empty folder stays empty, since adding a slash
    // would turn it into the file system root.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void JxDecode::SetStartCal()
{
    // Cleared before the wake, so that a thread waking at once already finds the flag changed.
    setFlag(kIdle, false);
    Wakeup();
}

void JxDecode::Wakeup()
{
    m_wake.Wake();
}

void JxDecode::run()
{
    Steps steps(*this);
    RunLoop(steps);
}

QList<dso::LaDecodeHandler *> JxDecode::TakeDecodeHandlers()
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    QList<dso::LaDecodeHandler *> taken;
    taken.swap(m_handlers);
    return taken;
}

bool JxDecode::pass()
{
    const QString folder = appFolder();
    const QString temp = folder + QStringLiteral("Temp/");
    const CtrlPanelParam settings = m_getCtrlParam ? m_getCtrlParam() : CtrlPanelParam();
    // Leaves before the list is touched, so in these modes the handlers of the previous pass stay
    // available.
    if (settings.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream))
        return false;
    const WAVE_DATA wave = m_getWaveData ? m_getWaveData() : WAVE_DATA();
    WAVE_DATA logicCopy;
    uint8_t logicFlag = 0;
    WFM_LIST *logic = BuildLogicWaveList(nullptr, &wave, &logicCopy, &logicFlag);

    QList<dso::LaDecodeHandler *> handlers;
    for (const _BUS_DECODE_CFG &cfg : settings.listBus) {
        const QString name = BusDecodeName(cfg);
        const QString path = m_pCatalogue->GetDLLNameFromDecodeName(name);
        auto *h = new dso::LaDecodeHandler(folder, temp, m_pCatalogue.get());
        h->SetDecodeName(BusDecodeReportName(cfg), path, name);
        h->SetDecodeData(cfg.wDecoderWord, cfg.u64SampleRate, cfg.uParams, cfg.uChannelMap, cfg.wChCount,
                         cfg.fAnalog != 0);
        if (cfg.fAnalog) {
            WAVE_DATA copy;
            WFM_LIST *analog = BuildAnalogWaveList(0, &wave, &cfg, &copy, nullptr);
            // A decode without a wave list is dropped, so the published list can be shorter than
            // listBus and its positions need not match.
            if (!analog) {
                setFlag(kIdle, true);
                delete h;
                continue;
            }
            h->SetWaveData(analog, false, uint64_t(wave.analogSampleRate), 0);
            h->SetMaxCh(settings.iChannelCount);
            h->SetTrigPos(0);
            handlers.append(h);
            h->StartDecode(&m_u32DecodeStop, true);
            // The handler outlives this pass but its analog list does not, so it must let go
            // before the list is deleted.
            h->DetachWaveData();
            DeleteWfmList(analog);
        } else {
            if (!logic) {
                setFlag(kIdle, true);
                delete h;
                continue;
            }
            h->SetWaveData(logic, logicFlag != 0, uint64_t(wave.digitalSampleRate), 0);
            h->SetMaxCh(16);
            h->SetTrigPos(0);
            handlers.append(h);
            h->StartDecode(&m_u32DecodeStop, true);
        }
    }
    // The handlers keep no pointer to the list freed here.
    for (dso::LaDecodeHandler *h : handlers)
        h->DetachWaveData();
    DeleteWfmList(logic);

    // Locked only for the exchange, so a caller taking handlers doesn't wait for the decoding.
    // Handlers nobody took are deleted here; taken ones are no longer in the list.
    std::lock_guard<std::mutex> lock(m_listMutex);
    qDeleteAll(m_handlers);
    m_handlers = handlers;
    return true;
}

bool JxDecode::OpenDecodeSettingDlg(const CtrlPanelParam *settings, _BUS_DECODE_CFG *cfg)
{
    if (!cfg)
        return false;
    const QString folder = appFolder();
    const QString name = BusDecodeName(*cfg);
    const QString path = m_pCatalogue->GetDLLNameFromDecodeName(name);
    dso::LaDecodeHandler h(folder, folder + QStringLiteral("Temp/"), m_pCatalogue.get());
    h.SetDecodeName(BusDecodeReportName(*cfg), path, name);
    h.SetDecodeData(cfg->wDecoderWord, cfg->u64SampleRate, cfg->uParams, cfg->uChannelMap, cfg->wChCount,
                    cfg->fAnalog != 0);
    // An analog decode without settings falls back to 16 too.
    h.SetMaxCh(cfg->fAnalog && settings ? settings->iChannelCount : 16);
    const bool accepted = h.ConfigDialog(nullptr, false);
    if (accepted) {
        const _PLUGINCFG block = h.GetDecodeSetting();
        cfg->wDecoderWord = block.wDecoderFlags;
        cfg->u64SampleRate = block.u64SampleRate;
        // Only the low 16 bits are kept: 0x10004 gives 4, and 0x10000 gives 0, which then takes
        // the decoder's own channel count.
        cfg->wChCount = uint16_t(block.dwInputCount & 0xFFFF);
        if (cfg->wChCount == 0)
            cfg->wChCount = uint16_t(dso::LaDecodeHandler::GetDecodeChannel(path));
        std::memcpy(cfg->uParams, block.dwSettings, sizeof cfg->uParams);
        std::memcpy(cfg->uChannelMap, block.iChannelMap, sizeof cfg->uChannelMap);
    }
    return accepted;
}
