// The device, mode and standard-mode exports: thin checks and conversions around the core.
#include "libs/scopeapi/scopeapi.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/PaintSetting.h"
#include "common/scope/RefChInfo.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "core/seams/ProgramClock.h"
#include "libs/scopeapi/core/DsoAPICore.h"
#include "libs/scopeapi/core/DsoHwPort.h"
#include "libs/scopeapi/core/ExportBodies.h"
#include "libs/scopedraw/scopedraw.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>

#include <cstring>
#include <memory>

namespace {

// Checks arguments and mode, then passes each request to the process's single core or reads its
// finished waveform. Calls go through entered() or standard(), which clear the stored error, so a
// code read with GetErrorCode belongs to the latest such call. Setters edit the shared settings
// record under the settings mutex, and the acquisition thread works from its own copy. Getters
// share bodies in the exports namespace, which hold the data mutex through WaveAccess and need a
// finished run. Only ScanDeviceList and SetWorkingDirectory create the core here; other calls fail
// while there is none.
DsoAPICore *core()
{
    return DsoAPICore::instance();
}

// The core with its error cleared, or null.
DsoAPICore *entered()
{
    // No core is made here: a caller gets null and has to return its own failure value.
    DsoAPICore *c = core();
    if (c)
        c->setError(ApiError::kNone);
    return c;
}

// The core in standard mode with its error cleared; null (error 2000 stored) in another mode.
DsoAPICore *standard()
{
    // The mode is checked before the error is cleared, so a refusal leaves kStdWrongMode behind
    // for GetErrorCode. With no core there is nowhere to store a code; GetErrorCode then answers
    // kNoCore by itself.
    DsoAPICore *c = core();
    if (!c)
        return nullptr;
    if (c->opMode() != 0) {
        c->setError(ApiError::kStdWrongMode);
        return nullptr;
    }
    c->setError(ApiError::kNone);
    return c;
}

// Accepts channels counted over all open instruments, so with none open and a count of 0 every
// channel is refused. The core must not be null, which is why callers test it first in the same
// condition.
bool channelOk(DsoAPICore *c, int ch)
{
    if (ch >= 0 && ch < c->hw()->GetChannelCount())
        return true;
    c->setError(ApiError::kChannel);
    return false;
}

// Width in bits of a sample type code, 0 for an unlisted one. Code 60 gives 8, which WaveformRaw
// divides down to 1 byte per sample.
int bitsOfType(int code)
{
    if (code == 1 || (code >= 50 && code <= 52) || (code >= 56 && code <= 67))
        return 8;
    if (code == 2 || (code >= 53 && code <= 55) || (code >= 68 && code <= 79))
        return 16;
    if (code == 84 || code == 85)
        return 32;
    return 0;
}

// A getter's hold on the waveform set: the data mutex tried once (a run holds it for its whole
// active part), then the results-ready check, then the channel.
class WaveAccess
{
public:
    // The lock is only tried, so a getter called during a run returns at once with kDataBusy
    // instead of blocking until the run ends. Once taken, it is held for the object's lifetime,
    // and the samples cannot be replaced during a copy.
    WaveAccess(DsoAPICore *c, int ch) : m_core(c), m_lock(c->dataMutex(), std::try_to_lock)
    {
        if (!m_lock.owns_lock()) {
            c->setError(ApiError::kDataBusy);
            return;
        }
        if (c->status() != ApiStatus::kDone) {
            c->setError(ApiError::kStdNotReady);
            return;
        }
        m_wave = c->hw()->ReadWaveform(false);
        // The channel is checked against the scale records too, because scale() indexes them
        // unchecked.
        if (!m_wave || ch < 0 || ch >= c->hw()->GetChannelCount() || ch >= m_wave->scaleRecords.size()) {
            c->setError(ApiError::kChannel);
            m_wave = nullptr;
            return;
        }
        m_view.reset(m_wave->CreateWave(ch));
        if (!m_view)
            m_wave = nullptr;
        m_channel = ch;
    }
    // Ask this first: the other accessors use the wave, the view or the channel without checking
    // them again.
    bool ok() const { return m_wave != nullptr; }
    int count() const { return m_view->GetLength(); }
    int code(int i) const { return m_view->GetSample(i); }
    const WaveScaleRecord &scale() const { return m_wave->scaleRecords[m_channel]; }
    int typeCode() const
    {
        // A channel without a type code yields 0, which bitsOfType also maps to 0, so WaveformRaw
        // refuses it with kSampleWidth.
        return m_channel < m_wave->analogCodes.size() ? m_wave->analogCodes[m_channel] : 0;
    }
    double probeFactor()
    {
        // Taken while the data mutex is held, in the order the core prescribes: data, then
        // settings. The factor is the current one, not the one in the finished run's copy, so
        // changing it rescales a waveform already captured.
        std::lock_guard<std::mutex> lock(m_core->settingsMutex());
        return m_core->settings()->dbProbeFactor[m_channel];
    }

private:
    DsoAPICore *m_core;
    std::unique_lock<std::mutex> m_lock;
    WAVE_DATA *m_wave = nullptr;
    // Declared after the lock, so it is destroyed first and the view never outlives the hold on
    // the data.
    std::unique_ptr<WaveBase> m_view;
    int m_channel = 0;
};

// The setters change the core's record under the settings mutex; the next run copies it.
template <typename F>
bool withSettings(DsoAPICore *c, F f)
{
    // The function runs with the mutex held and must not take it again, since std::mutex is not
    // recursive. The lock is released before the result reaches the caller, so a following
    // refuse() runs outside it.
    std::lock_guard<std::mutex> lock(c->settingsMutex());
    return f(*c->settings());
}

bool refuse(DsoAPICore *c)
{
    // Returning false lets a setter end in "ok || refuse(c)", storing the error only on failure.
    c->setError(ApiError::kValue);
    return false;
}

} // namespace

namespace exports {

int32_t WaveformCount(DsoAPICore *c, int32_t channel)
{
    // A busy core, an unfinished run or a bad channel gives 0 with an error stored, which sets it
    // apart from an empty waveform.
    WaveAccess w(c, channel);
    return w.ok() ? w.count() : 0;
}

int32_t WaveformDbl(DsoAPICore *c, int32_t channel, double *buffer, int32_t bufferBytes)
{
    WaveAccess w(c, channel);
    if (!w.ok())
        return 0;
    const WaveScaleRecord &s = w.scale();
    const double f = w.probeFactor();
    const int n = w.count();
    // Whole doubles that fit: 20 bytes hold 2. A null buffer or a size of 0 or less gives no room,
    // yet the full sample count is still returned, so a caller can ask for the length first.
    const int room = buffer && bufferBytes > 0 ? bufferBytes / 8 : 0;
    // This is ((code - zeroCode) * voltsPerCode + offset) * probe with the constant part split
    // off. With code 138, zero code 128, 0.01 per code, offset 0.5 and probe 10, it gives 13.8 -
    // 7.8 = 6.0.
    for (int i = 0; i < n && i < room; ++i)
        buffer[i] = w.code(i) * (f * s.voltsPerCode) + (s.offset - s.voltsPerCode * s.zeroCode) * f;
    return n;
}

int32_t WaveformInt(DsoAPICore *c, int32_t channel, int32_t *buffer, int32_t bufferBytes)
{
    WaveAccess w(c, channel);
    if (!w.ok())
        return 0;
    const WaveScaleRecord &s = w.scale();
    const double f = w.probeFactor();
    const int n = w.count();
    const int room = buffer && bufferBytes > 0 ? bufferBytes / 4 : 0;
    // The same formula as WaveformDbl in millionths, so 6.0 there is 6000000 here. The sum is made
    // in double and the cast then drops the fraction toward zero.
    for (int i = 0; i < n && i < room; ++i)
        buffer[i] = int32_t(w.code(i) * (s.voltsPerCode * 1000000.0 * f) +
                            (s.offset - s.voltsPerCode * s.zeroCode) * 1000000.0 * f);
    return n;
}

int32_t WaveformRaw(DsoAPICore *c, int32_t channel, char *buffer, int32_t bufferBytes, double *zeroCode,
                    double *offset, double *gain)
{
    WaveAccess w(c, channel);
    if (!w.ok())
        return 0;
    const int width = bitsOfType(w.typeCode()) / 8;
    if (width == 0) {
        c->setError(ApiError::kSampleWidth);
        return 0;
    }
    const int n = w.count();
    // Room is counted in samples, not bytes: 9 bytes at width 2 hold 4 samples, and the odd byte
    // is left untouched.
    const int room = buffer && bufferBytes > 0 ? bufferBytes / width : 0;
    if (width == 1) {
        for (int i = 0; i < n && i < room; ++i)
            buffer[i] = char(uint8_t(w.code(i)));
    } else if (width == 2) {
        for (int i = 0; i < n && i < room; ++i) {
            // Copied bytewise because a char buffer need not be aligned for 16-bit access. The
            // bytes are in the machine's own order.
            const uint16_t v = uint16_t(w.code(i));
            std::memcpy(buffer + 2 * i, &v, 2);
        }
    } else {
        c->setError(ApiError::kSampleWidth);
    }
    // The scale is handed out even when no buffer is given, and each output pointer may be null.
    // The caller converts with (code - zeroCode) * gain + offset; the probe factor is not
    // included.
    const WaveScaleRecord &s = w.scale();
    if (zeroCode)
        *zeroCode = s.zeroCode;
    if (offset)
        *offset = s.offset;
    if (gain)
        *gain = s.voltsPerCode;
    return n;
}

bool WaveformPicture(DsoAPICore *c, const char *path, int32_t width, int32_t height)
{
    const QString file = QString::fromLatin1(path ? path : "");
    // The suffix alone picks the format, and the comparison is case-sensitive: "a.png" is
    // accepted, "a.PNG" is not. A null path becomes an empty text and is refused here too, before
    // any lock is tried.
    const char *format = file.endsWith(QLatin1String(".bmp"))    ? "BMP"
                         : file.endsWith(QLatin1String(".png"))  ? "PNG"
                         : file.endsWith(QLatin1String(".jpg"))  ? "JPG"
                         : file.endsWith(QLatin1String(".jpeg")) ? "JPEG"
                                                                 : nullptr;
    if (!format) {
        c->setError(ApiError::kPictureType);
        return false;
    }
    // Kept outside the block so that the data mutex is released before the slow encoding and
    // writing, and a new run need not wait for the disk.
    QPixmap picture;
    {
        std::unique_lock<std::mutex> data(c->dataMutex(), std::try_to_lock);
        if (!data.owns_lock()) {
            c->setError(ApiError::kDataBusy);
            return false;
        }
        if (c->status() != ApiStatus::kDone) {
            c->setError(ApiError::kStdNotReady);
            return false;
        }
        WAVE_DATA *wave = c->hw()->ReadWaveform(false);
        PAINT_SETTING paint;
        {
            // Held only while the settings are copied into paint; the drawing below works from
            // that copy, and setters are not held up by it.
            std::lock_guard<std::mutex> lock(c->settingsMutex());
            // A family text of its own: the font cache outlives the library when it is unloaded.
            paint.screenFont = QFont(QString::fromLatin1("Arial"), 10);
            paint.param = *c->settings();
            paint.analogChannelCount = c->settings()->iChannelCount;
            paint.acqTime = wave ? wave->i64Item32 : 0;
            // A picture lays the screen out for its own size; the two flags a window derives
            // from its state stay clear.
            paint.imageFlags = PAINT_SETTING::kImageRelayout;
            paint.altImageSet = false;
            paint.showAcqTime = false;
        }
        // Without a renderer the picture stays null and ends as kPictureNotWritten below.
        if (c->display())
            picture = c->display()->GetPixmap(width, height, wave, QList<REF_CH_INFO>(), paint);
    }
    // A picture that cannot be written is reported, so that a caller never looks for a file
    // that is not there; it is written aside and put in place whole, so a failed write (a full
    // disk) leaves no cut file and an older picture of that name as it was.
    QSaveFile out(file);
    // The order counts: a null picture opens no file, and commit is reached only after a complete
    // save. Without the commit, QSaveFile discards what it wrote.
    if (picture.isNull() || !out.open(QIODevice::WriteOnly) || !picture.save(&out, format) || !out.commit()) {
        c->setError(ApiError::kPictureNotWritten);
        return false;
    }
    return true;
}

} // namespace exports

extern "C" {

int32_t ScanDeviceList(void)
{
    // Uses core() because a missing core is created here, with its own controller since none is
    // passed. The scan replaces the device list that QueryDeviceSN indexes and InitDevice looks up
    // to find the model class, so scan before either.
    DsoAPICore *c = core();
    if (!c)
        c = DsoAPICore::create(nullptr, nullptr, nullptr, QString());
    if (!c)
        return 0;
    c->setError(ApiError::kNone);
    return c->scanDevices();
}

bool InitDevice(const char *serialNumbers)
{
    DsoAPICore *c = entered();
    if (!c)
        return false;
    // Several instruments are named in one text separated by commas; the core removes spaces, so
    // "A1, B2" opens A1 and B2. A null or empty text is refused with kValue, a failed open with
    // kOpenFailed.
    const QString names = QString::fromLatin1(serialNumbers ? serialNumbers : "");
    if (names.isEmpty())
        return refuse(c);
    return c->openDevices(names);
}

bool QueryDeviceSN(int32_t index, char *buffer, int32_t size)
{
    DsoAPICore *c = entered();
    if (!c)
        return false;
    // The index refers to the latest scan, so a new scan can change which instrument it means.
    if (index < 0 || index >= c->deviceList().size()) {
        c->setError(ApiError::kDeviceIndex);
        return false;
    }
    const QByteArray name = c->deviceList()[index].name.toLatin1();
    if (!buffer || size < name.size()) {
        c->setError(ApiError::kBufferTooSmall);
        return false;
    }
    std::memcpy(buffer, name.constData(), size_t(name.size()));
    return true;
}

bool SetWorkingDirectory(const char *path)
{
    const QString folder = QString::fromLatin1(path ? path : "");
    DsoAPICore *c = core();
    // The first call creates the core and the folder on disk. With a core in place only the stored
    // text changes: no folder is made or checked, and the answer is true.
    if (!c) {
        c = DsoAPICore::create(nullptr, nullptr, nullptr, folder);
        if (!c)
            return false;
        c->setError(ApiError::kNone);
        // Read back because an empty path makes the core fall back to the library's own folder.
        const QString used = c->workFolder();
        // The folder is made so that the tests' Temp files have a place.
        return QDir().mkpath(used) && QFileInfo(used).isDir();
    }
    c->setError(ApiError::kNone);
    c->setWorkFolder(folder);
    return true;
}

bool SetOPMode(int32_t mode)
{
    DsoAPICore *c = entered();
    if (!c)
        return false;
    // A change of mode first stops a run and blocks until the status is at rest (0, 7, 8 or 9), so
    // no acquisition spans two modes. Asking for the current mode leaves a run alone.
    if (mode != c->opMode()) {
        c->requestStop();
        while (!ApiStatus::IsResting(c->status()))
            programClock().sleepMs(10);
        c->setOpMode(mode);
    }
    return true;
}

void ShutdownDevice(void)
{
    DsoAPICore *c = entered();
    if (!c)
        return;
    // The acquisition thread is ended before the instruments it uses are closed. The release comes
    // last and has an effect only for a controller lent by a host.
    c->terminate(true);
    c->hw()->CloseDevices();
    // The host shuts the devices down on its way out, and its controller, renderer and facade
    // go with it: the core stays, but a later host's creation request gets a core of its own.
    c->releaseHostObjects();
}

int32_t GetErrorCode(void)
{
    // Deliberately not entered(), which would clear the very code being asked for.
    DsoAPICore *c = core();
    return c ? c->error() : ApiError::kNoCore;
}

bool STD_StartAcquisition(void)
{
    DsoAPICore *c = standard();
    if (!c)
        return false;
    // True means only that the start was passed on; progress and outcome are read through
    // STD_GetAcquisitionStatus.
    c->startRun(false);
    return true;
}

bool STD_ForceStop(void)
{
    DsoAPICore *c = standard();
    if (!c)
        return false;
    // A request, not a completed stop: poll the status until it is at rest.
    c->requestStop();
    return true;
}

int32_t STD_GetAcquisitionStatus(void)
{
    DsoAPICore *c = standard();
    // 0 is also kIdle, so a wrong mode or a missing core can be told from an idle one only by
    // GetErrorCode, which gives 2000 or 1.
    return c ? c->status() : 0;
}

int32_t STD_GetWaveformCount(int32_t channel)
{
    DsoAPICore *c = standard();
    if (!c)
        return 0;
    // The shared bodies do not check the operation mode; standard() has done it by this point.
    return exports::WaveformCount(c, channel);
}

int32_t STD_GetWaveform_Dbl(int32_t channel, double *buffer, int32_t bufferBytes)
{
    DsoAPICore *c = standard();
    if (!c)
        return 0;
    return exports::WaveformDbl(c, channel, buffer, bufferBytes);
}

int32_t STD_GetWaveform_Int(int32_t channel, int32_t *buffer, int32_t bufferBytes)
{
    DsoAPICore *c = standard();
    if (!c)
        return 0;
    return exports::WaveformInt(c, channel, buffer, bufferBytes);
}

int32_t STD_GetWaveform_Raw(int32_t channel, char *buffer, int32_t bufferBytes, double *zeroCode, double *offset,
                            double *gain)
{
    DsoAPICore *c = standard();
    if (!c)
        return 0;
    return exports::WaveformRaw(c, channel, buffer, bufferBytes, zeroCode, offset, gain);
}

bool STD_SaveWaveformPicture(const char *path, int32_t width, int32_t height)
{
    DsoAPICore *c = standard();
    if (!c)
        return false;
    return exports::WaveformPicture(c, path, width, height);
}

bool STD_SetChOnOff(int32_t channel, int32_t on)
{
    DsoAPICore *c = standard();
    if (!c || !channelOk(c, channel))
        return false;
    // Any nonzero value switches the channel on. A 0 from the record's own setter is reported as
    // kValue.
    if (withSettings(c, [&](CtrlPanelParam &p) { return p.SetChannelOn(channel, on != 0) != 0; }))
        return true;
    return refuse(c);
}

bool STD_SetChBWL(int32_t channel, int32_t limit)
{
    DsoAPICore *c = standard();
    if (!c || !channelOk(c, channel))
        return false;
    const bool ok = withSettings(c, [&](CtrlPanelParam &p) {
        // The limit sits in the low four bits, and the rest of the word is kept. The codes are
        // crossed: limit 1 stores 2, limit 2 stores 1, and 0 leaves the bits clear. A word of 0x13
        // with limit 1 becomes 0x12.
        p.i64ChannelWord[channel] &= ~int64_t(0xF);
        if (limit == 1)
            p.i64ChannelWord[channel] |= 2;
        else if (limit == 2)
            p.i64ChannelWord[channel] |= 1;
        return limit >= 0 && limit <= 2;
    });
    return ok || refuse(c);
}

bool STD_SetChCoupling(int32_t channel, int32_t coupling)
{
    DsoAPICore *c = standard();
    if (!c || !channelOk(c, channel))
        return false;
    if (coupling != 0 && coupling != 1)
        return refuse(c);
    // Coupling is the single bit 0x10, next to the bandwidth bits in the same word: 0x02 with
    // coupling 1 becomes 0x12.
    withSettings(c, [&](CtrlPanelParam &p) {
        if (coupling)
            p.i64ChannelWord[channel] |= 0x10;
        else
            p.i64ChannelWord[channel] &= ~int64_t(0x10);
        return true;
    });
    return true;
}

bool STD_SetChProbeAtten(int32_t channel, double factor)
{
    DsoAPICore *c = standard();
    if (!c || !channelOk(c, channel))
        return false;
    return withSettings(c, [&](CtrlPanelParam &p) { return p.SetProbe(channel, 0, factor) != 0; }) || refuse(c);
}

bool STD_SetChVoltDiv(int32_t channel, uint64_t voltDiv)
{
    DsoAPICore *c = standard();
    if (!c || !channelOk(c, channel))
        return false;
    return withSettings(c, [&](CtrlPanelParam &p) {
               // A value already set is accepted without calling the setter; otherwise the setter
               // decides, and its 0 becomes kValue.
               return uint64_t(p.i64VoltDiv[channel]) == voltDiv ||
                      p.SetVoltDivValue(channel, int64_t(voltDiv)) != 0;
           }) ||
           refuse(c);
}

bool STD_SetChVoltOfs(int32_t channel, double offset)
{
    DsoAPICore *c = standard();
    if (!c || !channelOk(c, channel))
        return false;
    withSettings(c, [&](CtrlPanelParam &p) { return p.SetPosition(offset, channel) != 0; });
    return true;
}

bool STD_SetEdgeTrigger(int32_t channel, uint32_t edge, uint64_t level)
{
    DsoAPICore *c = standard();
    if (!c)
        return false;
    // The channels of one instrument; none while no instrument is open.
    const int devices = c->hw()->GetDeviceCount();
    // The source is numbered within one instrument, unlike in channelOk: 8 channels on 2
    // instruments allow 0 to 3.
    const int perDevice = devices > 0 ? c->hw()->GetChannelCount() / devices : 0;
    if (channel < 0 || channel >= perDevice) {
        c->setError(ApiError::kChannel);
        return false;
    }
    if (edge > 2)
        return refuse(c);
    // A new object for each call, never an edit of the current one, because a run's copy of the
    // settings may still share that one.
    auto trigger = std::make_shared<TrigParam_Edge>();
    trigger->iSource = channel;
    // The level is signed but travels as unsigned, so a negative level arrives as its 64-bit
    // pattern and is turned back here.
    trigger->i64Level = int64_t(level);
    trigger->iSlope = int32_t(edge);
    withSettings(c, [&](CtrlPanelParam &p) {
        // The single trigger fields and both lists change under one lock, so a run cannot copy a
        // type without its matching parameters.
        p.iTrigType = 0;
        p.bProtocolTrig = 0;
        // A run's copy keeps its own reference to the trigger it was started with.
        p.listTrigType = {0};
        p.listTrigParam = {trigger};
        return true;
    });
    return true;
}

bool STD_SetHwBit(uint32_t bits)
{
    DsoAPICore *c = standard();
    if (!c)
        return false;
    if (bits != 8 && bits != 12 && bits != 14 && bits != 15 && bits != 16)
        return refuse(c);
    const int cls = c->modelClass();
    // The class is the one InitDevice worked out, usually the lowest among the opened instruments:
    // products 500 and 501 together give min(30, 20) = 20, which is refused. Before an open it is
    // 0 and refused as well.
    if (cls != 30 && cls != 40) {
        c->setError(ApiError::kResolution);
        return false;
    }
    // The setter's result is not passed on, so true reports only the checks above.
    withSettings(c, [&](CtrlPanelParam &p) { return p.SetResolution(int(bits)) != 0; });
    return true;
}

bool STD_SetRecordLength(int32_t samples)
{
    DsoAPICore *c = standard();
    if (!c)
        return false;
    return withSettings(c, [&](CtrlPanelParam &p) {
               // The current length passes without the setter, as with the voltage division.
               return p.i64RecordLength == samples || p.SetRecordLength(samples) != 0;
           }) ||
           refuse(c);
}

bool STD_SetSampleRate(uint64_t rate)
{
    DsoAPICore *c = standard();
    if (!c)
        return false;
    return withSettings(c, [&](CtrlPanelParam &p) {
               return uint64_t(p.i64SampleRate) == rate || p.SetSampleRate(int64_t(rate)) != 0;
           }) ||
           refuse(c);
}

bool STD_SetTimeDiv(uint64_t timeDiv)
{
    DsoAPICore *c = standard();
    if (!c)
        return false;
    return withSettings(c, [&](CtrlPanelParam &p) {
               return uint64_t(p.i64TimeDiv) == timeDiv || p.SetTimeDiv(int64_t(timeDiv)) != 0;
           }) ||
           refuse(c);
}

bool STD_SetTrigWaitMode(int32_t mode)
{
    DsoAPICore *c = standard();
    if (!c)
        return false;
    if (mode < 0 || mode > 3)
        return refuse(c);
    withSettings(c, [&](CtrlPanelParam &p) {
        // Only mode 2 is stored as 1; 0, 1 and 3 are all stored as 0.
        p.iTrigMode = mode == 2 ? 1 : 0;
        return true;
    });
    return true;
}

// ---- Without an implementation.
bool EV_GetDetailReport(void) { return false; }
// These exports do not enter the core, so GetErrorCode afterwards still gives the code of an
// earlier call.
bool EV_GetOverviewReport(void) { return false; }
bool EV_GetOverviewReportIndex(void) { return false; }
bool EV_GetOverviewReportRow(void) { return false; }
bool PS_GetDetailReport(void) { return false; }
bool PS_GetOverviewReport(void) { return false; }
bool PS_GetOverviewReportIndex(void) { return false; }
bool PS_GetOverviewReportRow(void) { return false; }
bool STD_AddBusDecode(void) { return false; }
bool STD_ClearBusDecode(void) { return false; }
bool STD_ClearMeasurement(void) { return false; }
bool STD_GetBusDecodeReport(void) { return false; }
bool STD_GetBusDecodeReportIndex(void) { return false; }
bool STD_GetBusDecodeReportRow(void) { return false; }
bool STD_GetMeasurementResult(void) { return false; }
int32_t STD_AddMeasurement(void) { return 0; }
int32_t STD_AddMeasurementEx(void) { return 0; }
int32_t STD_GetMeasurementCount(void) { return 0; }
int32_t STD_GetMeasurementType(void) { return 0; }
double STD_GetMeasurementValue(void) { return 0.0; }

} // extern "C"
