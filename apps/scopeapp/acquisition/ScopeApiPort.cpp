/*
 * Passes the acquisition worker's automation calls on to the library, some through plain exports
 * and some through entries looked up by ordinal and cast to their type. Arguments and answers
 * mostly go through unchanged; the exceptions are the test counts, which are made unsigned, and
 * the core calls. CreateCore has to succeed before CoreCtrlParam gives a record, and m_coreMade is
 * the only state held here.
 */
#include "apps/scopeapp/acquisition/ScopeApiPort.h"

#include "libs/scopeapi/ScopeApiOrdinals.h"
#include "libs/scopeapi/scopeapi.h"
#include "common/scope/CtrlPanelParam.h"

namespace {

// The cast is unchecked, so F must be the exact signature behind ordinal n. Keep the type and the
// constant of the same name together; a mixed pair still compiles but calls the function with the
// wrong arguments.
template <typename F> F apiEntry(int n)
{
    return reinterpret_cast<F>(DsoAPIOrdinal(n));
}

// The library counts in 32 bits and answers a negative count only for a call it refused.
uint64_t counted(int32_t n)
{
    // Without the test a refused call's -1 would widen to 18446744073709551615 and show up as a
    // test count.
    return n > 0 ? static_cast<uint64_t>(n) : 0;
}

} // namespace

bool ScopeApiPort::CreateCore(AcqHardware *hw, DsoDisplay *display, AcqAnalysis *analysis, const QString &folder)
{
    // Only the program's real controller can be handed over; a core without one would open the
    // instruments a second time, so none is made.
    auto *real = dynamic_cast<ScopeHwPort *>(hw);
    // The cast gives null for a null pointer as well as for another kind of hardware, so both end
    // here, as does a port without a controller.
    if (!real || !real->controller())
        return false;
    // A missing analysis is allowed and reaches the library as a null facade.
    DsoAnalysis *facade = analysis ? analysis->facade() : nullptr;
    const auto create = apiEntry<DsoAPIOrdinalNo::CreateCore>(DsoAPIOrdinalNo::kCreateCore);
    // Only a non-null core counts as made. ensureCore relies on this answer and calls again later
    // after a failure.
    m_coreMade = create(real->controller(), display, facade, folder) != nullptr;
    return m_coreMade;
}

// The leading :: picks the library's function. Without it the name would resolve to this method,
// which would call itself without end; the same holds for the plain exports below.
bool ScopeApiPort::SetOPMode(int mode) { return ::SetOPMode(mode); }
bool ScopeApiPort::EV_SetSettings(const char *standard, const EV_SETTINGS *settings)
{
    return ::EV_SetSettings(standard, settings);
}
// Meant to be read straight after a refused call, as takeEVSettings does to tell an unknown
// standard from other refusals.
int ScopeApiPort::LastError() { return ::GetErrorCode(); }
void ScopeApiPort::EV_StartAnalysis() { ::EV_StartAnalysis(); }
void ScopeApiPort::EV_StartFreeAcquisition() { ::EV_StartFreeAcquisition(); }
void ScopeApiPort::EV_ForceStop() { ::EV_ForceStop(); }
void ScopeApiPort::EV_ClearResult() { ::EV_ClearResult(); }
int ScopeApiPort::EV_GetAcquisitionStatus() { return ::EV_GetAcquisitionStatus(); }
uint64_t ScopeApiPort::EV_GetTestCount() { return counted(::EV_GetTestCount()); }
uint64_t ScopeApiPort::EV_GetTestFailCount() { return counted(::EV_GetTestFailCount()); }
// The library takes a pointer, so the address of the caller's list is passed; the list must stay
// alive and unchanged during the call.
bool ScopeApiPort::PS_SetSettings(const QList<PowerSeqItem> &list) { return ::PS_SetSettings(&list); }
void ScopeApiPort::PS_StartAnalysis() { ::PS_StartAnalysis(); }
void ScopeApiPort::PS_StartFreeAcquisition() { ::PS_StartFreeAcquisition(); }
void ScopeApiPort::PS_ForceStop() { ::PS_ForceStop(); }
void ScopeApiPort::PS_ClearResult() { ::PS_ClearResult(); }
int ScopeApiPort::PS_GetAcquisitionStatus() { return ::PS_GetAcquisitionStatus(); }
uint64_t ScopeApiPort::PS_GetTestCount() { return counted(::PS_GetTestCount()); }
uint64_t ScopeApiPort::PS_GetTestFailCount() { return counted(::PS_GetTestFailCount()); }
WAVE_DATA *ScopeApiPort::GetWaveData()
{
    // The answer can be null as far as callers are concerned: handOverValidation tests it before
    // reading flag33.
    return apiEntry<DsoAPIOrdinalNo::GetWaveData>(DsoAPIOrdinalNo::kGetWaveData)();
}
void ScopeApiPort::ShutdownDevice() { ::ShutdownDevice(); }
bool ScopeApiPort::CoreCtrlParam(CtrlPanelParam *out)
{
    // Without a core made here, the entry is not called and out keeps its old content, so callers
    // must check the answer before using it.
    if (!m_coreMade)
        return false;
    *out = apiEntry<DsoAPIOrdinalNo::GetCtrlPanelParam>(DsoAPIOrdinalNo::kGetCtrlPanelParam)();
    return true;
}

QAbstractItemModel *ScopeApiPort::ReportModel(int which, int argument)
{
    return apiEntry<DsoAPIOrdinalNo::VaUtilGetReportModel>(DsoAPIOrdinalNo::kVaUtilGetReportModel)(which, argument);
}
QStringList ScopeApiPort::ReportList()
{
    return apiEntry<DsoAPIOrdinalNo::VaUtilGetReportList>(DsoAPIOrdinalNo::kVaUtilGetReportList)();
}
bool ScopeApiPort::AnalyseWaveData(WAVE_DATA *wave, bool analyse, bool keep)
{
    return apiEntry<DsoAPIOrdinalNo::AnalyseWaveData>(DsoAPIOrdinalNo::kAnalyseWaveData)(wave, analyse, keep);
}
bool ScopeApiPort::LoadResultBlob(const QByteArray &blob)
{
    return apiEntry<DsoAPIOrdinalNo::VaUtilLoadMEVFile>(DsoAPIOrdinalNo::kVaUtilLoadMEVFile)(blob);
}
QByteArray ScopeApiPort::SaveResultBlob(int kind)
{
    return apiEntry<DsoAPIOrdinalNo::VaUtilSaveMEVBlob>(DsoAPIOrdinalNo::kVaUtilSaveMEVBlob)(kind);
}
void ScopeApiPort::TrimToAcqCount(uint32_t count) { ::EV_TrimToAcqCount(count); }
QString ScopeApiPort::WorkingDirectory()
{
    return apiEntry<DsoAPIOrdinalNo::GetWorkingDirectory>(DsoAPIOrdinalNo::kGetWorkingDirectory)();
}
bool ScopeApiPort::ParamRecords(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *out)
{
    // The answer and the filling of out are both left to the library; nothing is cleared or
    // checked on the way.
    return apiEntry<DsoAPIOrdinalNo::VaUtilGetParamRecords>(DsoAPIOrdinalNo::kVaUtilGetParamRecords)(
        acquisition, row, packet, out);
}
bool ScopeApiPort::ParamIndices(int which, int row, int *acquisition, int *packet, int *occurrence)
{
    return apiEntry<DsoAPIOrdinalNo::VaUtilGetParamIndices>(DsoAPIOrdinalNo::kVaUtilGetParamIndices)(
        which, row, acquisition, packet, occurrence);
}
QPixmap ScopeApiPort::Histogram(int row, int width, int height, const QStringList &texts, EV_HISTOGRAM_INFO *out)
{
    return apiEntry<DsoAPIOrdinalNo::VaUtilGetHistogram>(DsoAPIOrdinalNo::kVaUtilGetHistogram)(row, width, height,
                                                                                             texts, out);
}
