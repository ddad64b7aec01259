// The electrical-validation and power-sequence exports and the functions bound by ordinal: mode
// and readiness checks around the core's current test, and the histogram picture of one EV
// parameter.
#include "libs/scopeapi/scopeapi.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "core/seams/ProgramClock.h"
#include "libs/scopeapi/core/DsoAPICore.h"
#include "libs/scopeapi/core/DsoHwPort.h"
#include "libs/scopeapi/core/ExportBodies.h"
#include "libs/scopeapi/core/PowerSeqProc.h"
#include "libs/scopeapi/ev/VirtualEV.h"
#include "libs/scopeapi/powerseq/PowerSeqTest.h"

#include <QAbstractItemModel>
#include <QDebug>
#include <QStandardItemModel>

#include <mutex>

// VaUtilGetHistogram calls this with the data mutex held. That mutex is not recursive, so the
// drawing code must not lock it again.
QPixmap DrawEvHistogram(VirtualEV *test, int row, int width, int height, const QStringList &texts,
                        EV_HISTOGRAM_INFO *out);

namespace {

// May be null. The exports test for that themselves, while vaUtilMode, evOfMode, psOfMode and
// betweenPasses accept a null core.
DsoAPICore *theCore()
{
    return DsoAPICore::instance();
}

// The core in EV mode with a test and its error cleared; null (error 1000) otherwise.
DsoAPICore *evChecked()
{
    DsoAPICore *c = theCore();
    // Without a core there is nowhere to record an error, so the caller sees only the export's
    // failure value.
    if (!c)
        return nullptr;
    // Both conditions count: an EV test that is still set is refused while opMode is not 1.
    if (c->opMode() != 1 || !c->evTest()) {
        c->setError(ApiError::kWrongMode);
        return nullptr;
    }
    // Even a status query passes through here and wipes the previous code, so a caller reads the
    // error before its next checked export.
    c->setError(ApiError::kNone);
    return c;
}

// The power-sequence twin of evChecked: opMode has to be 2 and a power-sequence test has to be
// set.
DsoAPICore *psChecked()
{
    DsoAPICore *c = theCore();
    if (!c)
        return nullptr;
    if (c->opMode() != 2 || !c->psTest()) {
        c->setError(ApiError::kWrongMode);
        return nullptr;
    }
    c->setError(ApiError::kNone);
    return c;
}

// The results are read only once a pass has completed.
bool ready(DsoAPICore *c)
{
    // A pass that ended as kStopped or kFailed is refused just like one still running, even if an
    // earlier pass left results.
    if (c->status() == ApiStatus::kDone)
        return true;
    c->setError(ApiError::kResultsNotReady);
    return false;
}

// The mode is checked before the status, so a call in the wrong mode reports kWrongMode and not
// kResultsNotReady. On success the error is left at kNone.
DsoAPICore *evReady()
{
    DsoAPICore *c = evChecked();
    return c && ready(c) ? c : nullptr;
}

DsoAPICore *psReady()
{
    DsoAPICore *c = psChecked();
    return c && ready(c) ? c : nullptr;
}

// Must not be called with the data mutex held: a pass needs that mutex before it can reach a
// resting status, so the wait would never end.
void waitForRest(DsoAPICore *c)
{
    c->requestStop();
    // requestStop has already seen a resting status; this catches a run that was started again in
    // between.
    while (!ApiStatus::IsResting(c->status()))
        programClock().sleepMs(10);
}

// The validation-utility mode of the core's settings (0 EV, 1 power sequence), -1 without a core.
int vaUtilMode(DsoAPICore *c)
{
    if (!c)
        return -1;
    // The acquisition thread replaces the whole settings object at the start of each pass, so even
    // one field is read under the lock.
    std::lock_guard<std::mutex> lock(c->settingsMutex());
    return c->settings()->iValidationMode;
}

// Goes by the mode in the settings, where evChecked goes by opMode. The numbers differ as well: EV
// is 0 here and 1 there.
VirtualEV *evOfMode(DsoAPICore *c)
{
    return c && c->evTest() && vaUtilMode(c) == 0 ? c->evTest() : nullptr;
}

// Power sequence is 1 in the settings and 2 in opMode.
PowerSeqProc *psOfMode(DsoAPICore *c)
{
    return c && c->psTest() && vaUtilMode(c) == 1 ? c->psTest() : nullptr;
}

// The results a pass writes are read between passes: a reader that comes while one runs waits for
// it to end (the oscilloscope program asks only after it took the pass's acquisition).
std::unique_lock<std::mutex> betweenPasses(DsoAPICore *c)
{
    // The caller has to keep the returned lock in a named variable, as a discarded one unlocks at
    // once. The acquisition thread holds this mutex from applying the settings to the end of the
    // analysis, so the wait can include waiting for a trigger. Without a core the lock is empty
    // and holds nothing.
    return c ? std::unique_lock<std::mutex>(c->dataMutex()) : std::unique_lock<std::mutex>();
}

// ---- The ordinal-only functions. They neither set nor clear the error code.

void *CreateCore(DsoHwCtrl *hw, DsoDisplay *display, DsoAnalysis *analysis, const QString &folder)
{
    // The functions below do not take this pointer back; they find the core through
    // DsoAPICore::instance().
    return DsoAPICore::create(hw, display, analysis, folder);
}

CtrlPanelParam GetCtrlPanelParam()
{
    DsoAPICore *c = theCore();
    if (!c)
        return CtrlPanelParam();
    std::lock_guard<std::mutex> lock(c->settingsMutex());
    // The return value is copied before the lock is released, so the caller gets one consistent
    // set even while a pass replaces the settings.
    return *c->settings();
}

QStringList VaUtilGetReportList()
{
    // evOfMode takes the settings mutex while this lock is held. The order is data mutex first,
    // settings mutex second; locking them the other way round elsewhere could deadlock.
    const auto lock = betweenPasses(theCore());
    VirtualEV *ev = evOfMode(theCore());
    return ev ? ev->GetReportList() : QStringList();
}

WAVE_DATA *GetWaveData()
{
    DsoAPICore *c = theCore();
    // False asks for no new read, where a pass asks with true. The set remains the controller's,
    // so the caller must not delete it.
    return c ? c->hw()->ReadWaveform(false) : nullptr;
}

QAbstractItemModel *VaUtilGetReportModel(int which, int argument)
{
    DsoAPICore *c = theCore();
    const auto lock = betweenPasses(c);
    // Any value of which other than 0 selects the detail model. The EV overview ignores argument,
    // while the power-sequence overview uses it.
    if (VirtualEV *ev = evOfMode(c))
        return which == 0 ? ev->GetOverviewModel() : ev->GetDetailModel(argument);
    // The cast gives both branches of the conditional the same pointer type.
    if (PowerSeqProc *ps = psOfMode(c))
        return which == 0 ? static_cast<QAbstractItemModel *>(ps->GetOverviewModel(argument)) : ps->GetDetailModel(argument);
    return nullptr;
}

bool VaUtilGetParamRecords(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *out)
{
    DsoAPICore *c = theCore();
    const auto lock = betweenPasses(c);
    if (VirtualEV *ev = evOfMode(c))
        return ev->GetParamRecords(acquisition, row, packet, out);
    if (PowerSeqProc *ps = psOfMode(c))
        return ps->GetParamRecords(acquisition, row, packet, out);
    // Reached without a core, or when no test fits the settings' mode; out is then left as the
    // caller passed it.
    return false;
}

QByteArray VaUtilSaveMEVBlob(int mode)
{
    DsoAPICore *c = theCore();
    const auto lock = betweenPasses(c);
    // A negative mode means the one in the settings. An explicit 0 or 1 picks the test directly,
    // so a blob can be saved for a mode that the settings do not currently name.
    if (mode < 0)
        mode = vaUtilMode(c);
    // Needed after the mode lookup: without a core an explicit mode of 0 would otherwise reach
    // c->evTest().
    if (!c)
        return {};
    if (mode == 0 && c->evTest())
        return c->evTest()->SaveToMEVFile();
    if (mode == 1 && c->psTest())
        return c->psTest()->SaveToMEVFile();
    return {};
}

bool VaUtilLoadMEVFile(const QByteArray &blob)
{
    DsoAPICore *c = theCore();
    const auto lock = betweenPasses(c);
    const int mode = vaUtilMode(c);
    qWarning().noquote() << "[DsoAPI_VaUtilLoadMEVFile] core=" << (c != nullptr)
                         << "m_pVirtualEV=" << (c && c->evTest() != nullptr) << "vaUtilMode=" << mode
                         << "(EV=" << 0 << " PS=" << 1 << ")"
                         << "blobBytes=" << blob.size();
    // Loading fills an existing test and creates none, so a test matching the settings' mode has
    // to be set beforehand.
    if (c && mode == 0 && c->evTest())
        return c->evTest()->LoadFromMEVFile(blob);
    if (c && mode == 1 && c->psTest())
        return c->psTest()->LoadFromMEVFile(blob);
    qWarning().noquote() << "[DsoAPI_VaUtilLoadMEVFile] SKIPPED LoadFromMEVFile (guard failed) -> Overview will be EMPTY";
    return false;
}

QPixmap VaUtilGetHistogram(int row, int width, int height, const QStringList &texts, EV_HISTOGRAM_INFO *out)
{
    DsoAPICore *c = theCore();
    const auto lock = betweenPasses(c);
    // Histograms exist for EV only. In power-sequence mode the caller gets a null pixmap and out
    // is not written.
    if (!c || vaUtilMode(c) != 0 || !c->evTest())
        return QPixmap();
    return DrawEvHistogram(c->evTest(), row, width, height, texts, out);
}

bool VaUtilGetParamIndices(int which, int row, int *acquisition, int *packet, int *occurrence)
{
    DsoAPICore *c = theCore();
    const auto lock = betweenPasses(c);
    if (VirtualEV *ev = evOfMode(c))
        return ev->GetParamIndices(which, row, acquisition, packet, occurrence);
    // With neither kind of test in its mode, the three output integers stay untouched.
    if (PowerSeqProc *ps = psOfMode(c))
        return ps->GetParamIndices(which, row, acquisition, packet, occurrence);
    return false;
}

// Works in the calling thread on the given wave and does not arm the device. In EV mode runOnce
// returns true whatever the analysis gave, so the result does not tell whether it succeeded. With
// keep false, the test's results are snapshotted before the analysis and restored after it.
bool AnalyseWaveData(WAVE_DATA *wave, bool analyse, bool keep)
{
    DsoAPICore *c = theCore();
    return c && c->runOnce(wave, analyse, keep);
}

bool MarkEVRecord(int, int, int)
{
    return false;
}

QString GetWorkingDirectory()
{
    DsoAPICore *c = theCore();
    return c ? c->workFolder() : QString();
}

bool SelectEVStandard(int standard)
{
    DsoAPICore *c = theCore();
    if (!c)
        return false;
    // Choosing the current standard again leaves the test and a running pass alone. This comes
    // before the range check, so a current standard above 8 is accepted too.
    if (c->evTest() && c->evTest()->GetStandardType() == standard)
        return true;
    // Only the first nine standards are chosen by number.
    if (standard < 0 || standard > 8)
        return false;
    // Created before the run is stopped, so a failure leaves the old test and the run as they
    // were.
    VirtualEV *test = VirtualEV::Create(QLatin1String(VirtualEV::StandardName(standard)), c->workFolder());
    if (!test)
        return false;
    // The thread uses the test during a pass: the old one goes once the run rests.
    waitForRest(c);
    // Taken only after the wait, because the pass needs this mutex to finish. It then keeps a
    // newly started pass from using the test during the exchange.
    std::lock_guard<std::mutex> lock(c->dataMutex());
    c->setEvTest(test);
    return true;
}

} // namespace

extern "C" {

// The functions above have internal linkage, so this table is the way to them from outside. The
// caller casts the pointer back to the exact signature, which nothing checks; an unknown ordinal
// gives null.
void *DsoAPIOrdinal(int32_t ordinal)
{
    switch (ordinal) {
    case DsoAPIOrdinalNo::kCreateCore: return reinterpret_cast<void *>(&CreateCore);
    case DsoAPIOrdinalNo::kGetCtrlPanelParam: return reinterpret_cast<void *>(&GetCtrlPanelParam);
    case DsoAPIOrdinalNo::kVaUtilGetReportList: return reinterpret_cast<void *>(&VaUtilGetReportList);
    case DsoAPIOrdinalNo::kGetWaveData: return reinterpret_cast<void *>(&GetWaveData);
    case DsoAPIOrdinalNo::kVaUtilGetReportModel: return reinterpret_cast<void *>(&VaUtilGetReportModel);
    case DsoAPIOrdinalNo::kVaUtilGetParamRecords: return reinterpret_cast<void *>(&VaUtilGetParamRecords);
    case DsoAPIOrdinalNo::kVaUtilSaveMEVBlob: return reinterpret_cast<void *>(&VaUtilSaveMEVBlob);
    case DsoAPIOrdinalNo::kVaUtilLoadMEVFile: return reinterpret_cast<void *>(&VaUtilLoadMEVFile);
    case DsoAPIOrdinalNo::kVaUtilGetHistogram: return reinterpret_cast<void *>(&VaUtilGetHistogram);
    case DsoAPIOrdinalNo::kVaUtilGetParamIndices: return reinterpret_cast<void *>(&VaUtilGetParamIndices);
    case DsoAPIOrdinalNo::kAnalyseWaveData: return reinterpret_cast<void *>(&AnalyseWaveData);
    case DsoAPIOrdinalNo::kMarkEVRecord: return reinterpret_cast<void *>(&MarkEVRecord);
    case DsoAPIOrdinalNo::kGetWorkingDirectory: return reinterpret_cast<void *>(&GetWorkingDirectory);
    case DsoAPIOrdinalNo::kSelectEVStandard: return reinterpret_cast<void *>(&SelectEVStandard);
    default: return nullptr;
    }
}

// ---- EV.

bool EV_SetSettings(const char *standardName, const EV_SETTINGS *settings)
{
    DsoAPICore *c = theCore();
    if (!c)
        return false;
    c->setError(ApiError::kNone);
    // A null name is treated as an empty one.
    const QString name = QString::fromLatin1(standardName ? standardName : "");
    // A different standard needs a new test, so the run is brought to rest and the old test is
    // taken away. With the same name the test stays and only its settings are replaced.
    if (c->evTest() && c->evTest()->GetStandardName() != name) {
        waitForRest(c);
        std::lock_guard<std::mutex> lock(c->dataMutex());
        c->setEvTest(nullptr);
    }
    if (!c->evTest()) {
        VirtualEV *test = VirtualEV::Create(name, c->workFolder());
        // An unknown name leaves the core without an EV test, since one of another standard has
        // already been removed. Checked EV calls then fail with kWrongMode until a known name is
        // set.
        if (!test) {
            c->setError(ApiError::kUnknownStandard);
            return false;
        }
        std::lock_guard<std::mutex> lock(c->dataMutex());
        c->setEvTest(test);
    }
    // By now the standard has already been switched: null settings refuse only the settings, not
    // the new test.
    if (!settings) {
        c->setError(ApiError::kSettings);
        return false;
    }
    // The test copies the caller's record.
    EV_SETTINGS copy = *settings;
    bool ok = c->evTest()->SetSettings(&copy);
    if (ok) {
        // The test writes straight into the core's settings, which the next pass copies under the
        // same mutex. If the test refused the record, the panel settings stay untouched.
        std::lock_guard<std::mutex> lock(c->settingsMutex());
        ok = c->evTest()->ApplyToCtrlPanel(c->settings());
    }
    if (!ok) {
        c->setError(ApiError::kSettings);
        return false;
    }
    return true;
}

bool EV_StartAnalysis(void)
{
    DsoAPICore *c = evChecked();
    if (!c)
        return false;
    // True means only that a pass was asked for. The thread does one pass and parks, so the caller
    // polls EV_GetAcquisitionStatus and reads results once it gives kDone.
    c->startRun(false);
    return true;
}

bool EV_StartFreeAcquisition(void)
{
    DsoAPICore *c = evChecked();
    if (!c)
        return false;
    // An EV free run is still analysed; the flag is handed to CommitAcquisition and keeps the
    // acquisition out of the capture log.
    c->startRun(true);
    return true;
}

bool EV_ForceStop(void)
{
    DsoAPICore *c = evChecked();
    if (!c)
        return false;
    // Blocks until the status rests, and for at least 10 ms, since requestStop sleeps after each
    // status read.
    c->requestStop();
    return true;
}

bool EV_Terminate(int32_t wait)
{
    DsoAPICore *c = evChecked();
    // Only the low byte of wait counts: 1 waits for the thread to end, 256 (0x100) does not. The
    // export returns true even when the mode check refused the call and nothing was terminated.
    if (c)
        c->terminate((wait & 0xFF) != 0);
    return true;
}

int32_t EV_GetAcquisitionStatus(void)
{
    DsoAPICore *c = evChecked();
    // A refused call also gives 0; in the wrong mode the error code is kWrongMode.
    return c ? c->status() : 0;
}

int32_t EV_GetResult(void)
{
    // The return value is constant, so the outcome is in the error code: kNone when results can be
    // read, otherwise kWrongMode or kResultsNotReady.
    evReady();
    return 0;
}

int32_t EV_GetTestCount(void)
{
    DsoAPICore *c = evReady();
    // Zero can be a real count or a refused call; the error code tells them apart.
    return c ? c->evTest()->GetTestCount() : 0;
}

int32_t EV_GetTestFailCount(void)
{
    DsoAPICore *c = evReady();
    return c ? c->evTest()->GetTestFailCount() : 0;
}

int32_t EV_GetWaveformCount(int32_t channel)
{
    DsoAPICore *c = evReady();
    // The waveform bodies are shared with the PS exports, which differ only in the readiness check
    // made first.
    return c ? exports::WaveformCount(c, channel) : 0;
}

int32_t EV_GetWaveform_Dbl(int32_t channel, double *buffer, int32_t bufferBytes)
{
    DsoAPICore *c = evReady();
    return c ? exports::WaveformDbl(c, channel, buffer, bufferBytes) : 0;
}

int32_t EV_GetWaveform_Int(int32_t channel, int32_t *buffer, int32_t bufferBytes)
{
    DsoAPICore *c = evReady();
    return c ? exports::WaveformInt(c, channel, buffer, bufferBytes) : 0;
}

int32_t EV_GetWaveform_Raw(int32_t channel, char *buffer, int32_t bufferBytes, double *zeroCode, double *offset,
                           double *gain)
{
    DsoAPICore *c = evReady();
    return c ? exports::WaveformRaw(c, channel, buffer, bufferBytes, zeroCode, offset, gain) : 0;
}

bool EV_SaveWaveformPicture(const char *path, int32_t width, int32_t height)
{
    DsoAPICore *c = evReady();
    return c && exports::WaveformPicture(c, path, width, height);
}

bool EV_SaveHtmlReport(const char *path)
{
    DsoAPICore *c = evReady();
    // The path is read as Latin-1, one character per byte, and a null path becomes an empty
    // string.
    return c && c->evTest()->SaveHtmlReport(QString::fromLatin1(path ? path : ""));
}

bool EV_ClearResult(void)
{
    DsoAPICore *c = evChecked();
    if (!c)
        return false;
    // Clearing needs the right mode but no completed pass. The lock makes it wait for a running
    // pass, so results do not vanish under the analysis.
    const auto lock = betweenPasses(c);
    c->evTest()->ClearResult();
    return true;
}

void EV_SetAcquisitionIdx(uint32_t index)
{
    // There is no return value, so a refused call shows only in the error code. The same holds for
    // the two functions below.
    if (DsoAPICore *c = evReady())
        c->evTest()->SetAcquisitionIdx(int(index));
}

void EV_ResetDerivedAggregates(void)
{
    if (DsoAPICore *c = evReady())
        c->evTest()->ResetDerivedAggregates();
}

void EV_TrimToAcqCount(uint32_t count)
{
    if (DsoAPICore *c = evReady())
        c->evTest()->TrimToAcqCount(int(count));
}

// ---- Power sequence.

bool PS_SetSettings(const void *settingsList)
{
    DsoAPICore *c = theCore();
    if (!c)
        return false;
    c->setError(ApiError::kNone);
    if (!settingsList)
        return false;
    // The pointer has to be a QList<PowerSeqSetting> built with a compatible Qt; the C signature
    // cannot check that.
    const auto &list = *static_cast<const QList<PowerSeqSetting> *>(settingsList);
    // The test is created on the first call and reused afterwards, unlike EV, where another
    // standard replaces it.
    if (!c->psTest()) {
        std::lock_guard<std::mutex> lock(c->dataMutex());
        c->setPsTest(new PowerSeqTest());
    }
    // Held over both steps, so the test's SetSettings and ApplyToCtrlPanel must not lock the
    // settings mutex themselves. The panel settings are written only if the list was accepted.
    std::lock_guard<std::mutex> lock(c->settingsMutex());
    return c->psTest()->SetSettings(list) && c->psTest()->ApplyToCtrlPanel(*c->settings());
}

bool PS_StartAnalysis(void)
{
    DsoAPICore *c = psChecked();
    if (!c)
        return false;
    c->startRun(false);
    return true;
}

bool PS_StartFreeAcquisition(void)
{
    DsoAPICore *c = psChecked();
    if (!c)
        return false;
    // Unlike in EV, a power-sequence free run ends in kDone without calling Analyse. The waveform
    // can be read, but the test's counts do not come from that acquisition.
    c->startRun(true);
    return true;
}

bool PS_ForceStop(void)
{
    DsoAPICore *c = psChecked();
    if (!c)
        return false;
    c->requestStop();
    return true;
}

bool PS_Terminate(int32_t wait)
{
    DsoAPICore *c = psChecked();
    // The low-byte rule of EV_Terminate applies here too, as does the constant true.
    if (c)
        c->terminate((wait & 0xFF) != 0);
    return true;
}

int32_t PS_GetAcquisitionStatus(void)
{
    DsoAPICore *c = psChecked();
    return c ? c->status() : 0;
}

int32_t PS_GetResult(void)
{
    // As with EV_GetResult, the outcome is only in the error code.
    psReady();
    return 0;
}

int32_t PS_GetTestCount(void)
{
    DsoAPICore *c = psReady();
    return c ? c->psTest()->GetTestCount() : 0;
}

int32_t PS_GetTestFailCount(void)
{
    DsoAPICore *c = psReady();
    return c ? c->psTest()->GetTestFailCount() : 0;
}

int32_t PS_GetWaveformCount(int32_t channel)
{
    DsoAPICore *c = psReady();
    return c ? exports::WaveformCount(c, channel) : 0;
}

int32_t PS_GetWaveform_Dbl(int32_t channel, double *buffer, int32_t bufferBytes)
{
    DsoAPICore *c = psReady();
    return c ? exports::WaveformDbl(c, channel, buffer, bufferBytes) : 0;
}

int32_t PS_GetWaveform_Int(int32_t channel, int32_t *buffer, int32_t bufferBytes)
{
    DsoAPICore *c = psReady();
    return c ? exports::WaveformInt(c, channel, buffer, bufferBytes) : 0;
}

int32_t PS_GetWaveform_Raw(int32_t channel, char *buffer, int32_t bufferBytes, double *zeroCode, double *offset,
                           double *gain)
{
    DsoAPICore *c = psReady();
    return c ? exports::WaveformRaw(c, channel, buffer, bufferBytes, zeroCode, offset, gain) : 0;
}

bool PS_SaveWaveformPicture(const char *path, int32_t width, int32_t height)
{
    DsoAPICore *c = psReady();
    return c && exports::WaveformPicture(c, path, width, height);
}

bool PS_SaveHtmlReport(const char *path)
{
    DsoAPICore *c = psReady();
    return c && c->psTest()->SaveHtmlReport(QString::fromLatin1(path ? path : ""));
}

bool PS_ClearResult(void)
{
    DsoAPICore *c = psChecked();
    // Hands back the test's own answer, where EV_ClearResult returns true once the mode check has
    // passed.
    return c && c->psTest()->ClearResult();
}

} // extern "C"
