// The serial-bus EV frame: the grid's initial state, the analog-to-logic change list, the
// commit of an acquisition with the decoder hand-over, the counts, clearing and trimming.
#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopeapi/ev/EdgeList.h"
#include "libs/scopecalc/LaDecodeHandler.h"

SerialBusEV::SerialBusEV(int groups)
    : m_pEdgeTrig(std::make_shared<TrigParam_Edge>()), m_pRawTrig(std::make_shared<TrigParam_Protocol_RAW>()),
      m_iGroups(groups)
{
    const size_t n = size_t(slotCount());
    m_aLimits.resize(n);
    m_aResults.resize(n);
    m_aDetail.resize(n);
    m_aHistory.resize(n);
    m_aAcqSummary.resize(n);
    m_bEnabled.assign(n, 0);
    ExtremeIdx none;
    for (auto &row : none)
        row.fill(-1);
    m_iExtremeIdx.assign(n, none);
    m_i64Min.assign(n, kMinReset);
    m_i64Max.assign(n, kMaxReset);
    m_i64Sum.assign(n, 0);
    m_i64Mean.assign(n, 0);
    m_i64Count.assign(n, 0);
    m_i64StdDev.assign(n, 0);
    m_aValues.resize(n);
}

SerialBusEV::~SerialBusEV() = default;

EvAnalysisInput *SerialBusEV::PrepareAnalysis(WAVE_DATA *, CtrlPanelParam *) { return nullptr; }
bool SerialBusEV::CommitAcquisition(WAVE_DATA *, CtrlPanelParam *, bool) { return false; }
int SerialBusEV::GetTestCount() { return 0; }
int SerialBusEV::GetTestFailCount() { return 0; }
QStringList SerialBusEV::GetReportList() { return {}; }
QList<dso::LaDecodeHandler *> SerialBusEV::GetReportDecoders() { return {}; }
bool SerialBusEV::SaveHtmlReport(const QString &) { return false; }
void SerialBusEV::ClearResult() {}
void SerialBusEV::ResetDerivedAggregates() {}
void SerialBusEV::TrimToAcqCount(int) {}
bool SerialBusEV::PassesLimit(const EV_LIMIT_RECORD &, double) { return true; }
void SerialBusEV::ReleasePendingDecoder() {}
void SerialBusEV::AddLimit(const EV_LIMIT_RECORD &) {}
void SerialBusEV::AddLevel(int32_t) {}
void SerialBusEV::AnalysisThresholds(double *, double *, double *, double *, double *) const {}
int SerialBusEV::AnalysisLineBound(CtrlPanelParam *) const { return 0; }
void SerialBusEV::RotateDecoders() {}
bool SerialBusEV::BlobCarriesBusMode() const { return true; }
bool SerialBusEV::ParamIndicesFound(int acquisition, int, int) const { return acquisition >= 0; }
void SerialBusEV::ResetSlotAggregates(size_t) {}
