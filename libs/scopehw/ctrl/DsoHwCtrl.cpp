// DsoHwCtrl: devices (scans, open, close, reconnect), settings and numbered parameters.
#include "libs/scopehw/scopehw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "common/scope/wave/WaveSegmentStore.h"
#include "libs/scopehw/core/AbstractDsoHW.h"
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/core/cUSB3.h"
#include "libs/scopehw/post/PersistenceAccumulator.h"
#include "libs/scopehw/post/PostProcessors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

using scopehw::AbstractDsoHW;
using scopehw::ZD5T_HW;

namespace {

constexpr int kErrBadIndex = 1;

// Segments taken under other vertical, timing or trigger settings no longer belong together.
bool segmentsOutdated(const CtrlPanelParam &s, const CtrlPanelParam &o)
{
    for (int k = 0; k < CtrlPanelParam::kChannels; ++k)
        if (s.i64VoltDiv[k] != o.i64VoltDiv[k] || s.dbPosition[k] != o.dbPosition[k] || s.dbProbeFactor[k] != o.dbProbeFactor[k])
            return true;
    return s.i64TimeDiv != o.i64TimeDiv || s.i64HorzPos != o.i64HorzPos || s.i64TrigHoldoff != o.i64TrigHoldoff ||
           s.iAdcBits != o.iAdcBits || s.iTrigCoupling != o.iTrigCoupling || s.iTrigType != o.iTrigType ||
           s.bProtocolTrig != o.bProtocolTrig || s.bDigitalOn != o.bDigitalOn || s.bDigitalMode != o.bDigitalMode;
}

// Prefers the name from the device-info query and falls back to GetInfo when the device does not
// answer it. ReconnectDevice compares these names with the serials read from the ports.
QString keptName(scopehw::AbstractDsoHW *d)
{
    _DEV_INFO info;
    return d->GetData(DsoHwQuery::kDeviceInfo, &info) ? info.name : d->GetInfo().name;
}

// Asked anew at each scan, so the callback has to be set before scanning; without one the folder
// is empty.
QString workFolder(const DsoHwCtrl::EnvCallback &env)
{
    return env ? env(0).toString() : QString();
}

} // namespace

// The library name is appended directly to folder, so folder must end with a separator. applied_
// starts as a default record, which is what the first ApplySettings compares against.
DsoHwCtrl::DsoHwCtrl(QString folder)
    : runLibrary_(folder + QStringLiteral("DsoRun.dll")), wave_(new WAVE_DATA),
      persistence_(new scopehw::PersistenceAccumulator), applied_(new CtrlPanelParam),
      usb_(new scopehw::cUSB3(9))
{
}

DsoHwCtrl::~DsoHwCtrl()
{
    // The devices were given the raw usb_ pointer when they were enumerated, so they are closed
    // and deleted here, before the members are destroyed.
    CloseDevices();
    FreeWaveBuffers(wave_.get(), false);
}

void DsoHwCtrl::AdoptFoundDevice(AbstractDsoHW *device)
{
    // From here on the list owns the device: CloseDevices deletes it, whether or not it was opened
    // in between.
    if (device)
        found_.append(device);
}

// Covers the whole of found_, so a scan's result also lists devices from earlier scans and adopted
// ones that have not been opened.
QList<_DEV_INFO> DsoHwCtrl::collectFound()
{
    QList<_DEV_INFO> infos;
    for (AbstractDsoHW *d : found_)
        infos.append(d->GetInfo());
    return infos;
}

QList<_DEV_INFO> DsoHwCtrl::ScanDevices()
{
    ZD5T_HW prototype(nullptr, 0, workFolder(env_));
    for (AbstractDsoHW *d : prototype.Enumerate(usb_.get()))
        found_.append(d);
    return collectFound();
}

QList<_DEV_INFO> DsoHwCtrl::ScanDemoDevices()
{
    auto *prototype = new ZD5T_HW(nullptr, 0, workFolder(env_));
    const std::vector<AbstractDsoHW *> list = prototype->EnumerateDemo();
    if (list.empty())
        delete prototype;
    for (AbstractDsoHW *d : list)
        found_.append(d);
    return collectFound();
}

// Moves the named devices from found_ to active_ in the order of names. That order matters: the
// first one becomes device 0, which Run arms last and ForceTrigger addresses. One unknown name
// fails the whole call with 0.
int DsoHwCtrl::OpenDevices(QList<QString> names)
{
    // QList shares its data until one side is written, so the nulls put into found_ below do not
    // reach this copy and a failed call can restore the list from it.
    const QList<AbstractDsoHW *> copy = found_;
    for (const QString &name : names) {
        int match = -1;
        for (int i = 0; i < found_.size() && match < 0; ++i)
            if (found_[i] && found_[i]->GetInfo().name == name)
                match = i;
        if (match < 0) {
            found_ = copy;
            active_.clear();
            return 0;
        }
        AbstractDsoHW *d = found_[match];
        active_.append(d);
        // Emptied rather than removed, so a name given twice cannot match the same device again.
        // The nulls are swept out after the loop.
        found_[match] = nullptr;
        const int position = active_.size() - 1;
        d->SetParam(DsoHwParam::kStackPosition, &position);
    }
    found_.removeAll(nullptr);
    if (active_.isEmpty())
        return 0;
    // The first device's kind decides the channel count for the whole stack. Two of kind 4 with
    // product 0x22160050 give 32 channels, two others of kind 4 give 16.
    const _DEV_INFO first = active_.first()->GetInfo();
    int perDevice = 4;
    if (first.kind == 4)
        perDevice = first.productId == 0x22160050 ? 16 : 8;
    else if (first.kind == 12)
        perDevice = 2;   // no stacking service hands the link records on
    channelCount_ = perDevice * active_.size();
    return active_.size();
}

bool DsoHwCtrl::CloseDevices()
{
    const QList<AbstractDsoHW *> all = active_ + found_;
    // The instruments close at once, each on a thread of its own that is joined: a pool task
    // that only signalled its end would still be running this library's code when a host
    // unloads the library right after the close, and crash there.
    std::vector<std::thread> closers;
    closers.reserve(static_cast<size_t>(all.size()));
    for (AbstractDsoHW *d : all)
        closers.emplace_back([d] { d->Close(); });
    // Deletion starts only after every Close has returned, because the threads use the same device
    // pointers.
    for (std::thread &t : closers)
        t.join();
    while (!active_.isEmpty())
        delete active_.takeLast();
    qDeleteAll(found_);
    found_.clear();
    return true;
}

bool DsoHwCtrl::IsWatchDogExpired()
{
    for (AbstractDsoHW *d : active_)
        if (d->IsWatchDogExpired())
            return true;
    return false;
}

bool DsoHwCtrl::ReconnectDevice()
{
    // A lost device's dead connection goes first: only an entry without one takes the
    // instrument's new port when the binding rescans.
    std::vector<bool> lost(size_t(active_.size()), false);
    for (int k = 0; k < active_.size(); ++k) {
        // The states are recorded before any connection is closed; the second loop goes by this
        // record and does not ask again.
        lost[size_t(k)] = active_[k]->GetStatus() == 255;
        if (lost[size_t(k)] && active_[k]->DeviceNumber() >= 0)
            usb_->CloseDevice(uint32_t(active_[k]->DeviceNumber()));
    }
    const int count = usb_->GetDeviceCount();
    bool result = true;
    for (int k = active_.size() - 1; k >= 0; --k) {
        AbstractDsoHW *d = active_[k];
        // Needs at least as many instruments on the bus as there are active devices. With two
        // active and one counted, device 1 fails the call, yet device 0 is still brought back if
        // it was lost.
        if (k >= count) {
            result = false;
            continue;
        }
        // A device that still answers is left alone and does not affect the result.
        if (!lost[size_t(k)])
            continue;
        // The names as the devices were found: a lost one cannot tell its serial any more.
        const QString name = keptName(d);
        QStringList others;
        for (AbstractDsoHW *o : active_)
            if (o != d)
                others.append(keptName(o));
        bool back = false;
        for (int j = 0; j < count && !back; ++j) {
            if (!usb_->OpenDevice(uint32_t(j)))
                break;
            QString serial;
            if (!usb_->GetSerialNumber(uint32_t(j), serial))
                break;
            // On a match the port stays open and the device takes it over under its new index j;
            // if the device refuses, the port is closed again.
            if (serial == name) {
                back = d->ReconnectDevice(uint32_t(j));
                if (!back)
                    usb_->CloseDevice(uint32_t(j));
            } else if (!others.contains(serial)) {
                // Another serial: let it go, unless one of our working devices lives there.
                usb_->CloseDevice(uint32_t(j));
            }
        }
        // One lost device that does not return makes the result false, but the loop goes on with
        // the others.
        result = result && back;
    }
    return result;
}

int DsoHwCtrl::GetDeviceType()
{
    return active_.isEmpty() ? -1 : active_.first()->GetInfo().kind;
}

int DsoHwCtrl::GetChannelCount()
{
    return channelCount_;
}

int DsoHwCtrl::GetDeviceCount()
{
    return active_.size();
}

QString DsoHwCtrl::GetModelName(int productId)
{
    switch (productId) {
    case 400: return QStringLiteral("QR6108E");
    case 401: return QStringLiteral("QR6116E");
    case 402: return QStringLiteral("QR6216B");
    case 403: return QStringLiteral("QR6316B");
    case 500: return QStringLiteral("LP7410H");
    case 501: return QStringLiteral("LP7410D");
    case 502: return QStringLiteral("LP7410E");
    case 503: return QStringLiteral("LP7410B");
    case 504: return QStringLiteral("LP7410V");
    case 550: return QStringLiteral("NR7410H");
    case 551: return QStringLiteral("NR7410B");
    case 552: return QStringLiteral("NR7410E");
    case 553: return QStringLiteral("NR7410C");
    case 554: return QStringLiteral("NR7410V");
    default: return QStringLiteral("Unknown");
    }
}

bool DsoHwCtrl::IsDemoDevice()
{
    // With no device open the answer is also true, so callers can treat that state like a demo.
    return active_.isEmpty() || active_.first()->GetInfo().name.startsWith(QLatin1String("Demo"), Qt::CaseInsensitive);
}

int DsoHwCtrl::GetLastError()
{
    return lastError_;
}

// Records the error on a bad index but does not clear an older one on success; device() does the
// clearing first.
bool DsoHwCtrl::IsValidDevice(int dev)
{
    if (dev >= 0 && dev < active_.size())
        return true;
    lastError_ = kErrBadIndex;
    return false;
}

// The usual way in for calls that take a device number: resets lastError_, then gives null and
// sets the error when dev is out of range.
AbstractDsoHW *DsoHwCtrl::device(int dev)
{
    lastError_ = 0;
    return IsValidDevice(dev) ? active_[dev] : nullptr;
}

// The division leaves no remainder, since OpenDevices sets channelCount_ to a multiple of the
// number of devices. The empty case is caught first to avoid dividing by zero.
int DsoHwCtrl::channelsPerDevice() const
{
    return active_.isEmpty() ? 0 : channelCount_ / active_.size();
}

void DsoHwCtrl::SetEnvCallback(EnvCallback callback)
{
    env_ = std::move(callback);
}

void DsoHwCtrl::SetReadProgress(std::atomic<double> *progress)
{
    // Only the pointer is kept, and each later ReadWaveform passes it to the devices, so the
    // caller's object must outlive those reads or be replaced here first.
    progress_ = progress;
}

// ---- Settings and numbered parameters.

bool DsoHwCtrl::ApplySettings(const CtrlPanelParam &s)
{
    if (active_.isEmpty())
        return false;
    // A reference to the stored record, not a copy: every comparison with old has to come before
    // *applied_ is overwritten, because after that old equals s.
    const CtrlPanelParam &old = *applied_;
    if (s.iAcqMode != old.iAcqMode)
        post_ = scopehw::CreatePostProcessor(s.iAcqMode);
    // A mode change creates a new processor, which has to be given its parameters even if the
    // counts themselves did not change.
    if (post_ && (s.iAcqMode != old.iAcqMode || s.iAvgCount != old.iAvgCount || s.iHiResBits != old.iHiResBits)) {
        if (s.iAcqMode == 512) {
            post_->SetCapacity(2);
            post_->SetParameter(s.iAvgCount);
        } else if (s.iAcqMode == 1280) {
            // The setting is an exponent: 3 bits become a parameter of 8.
            post_->SetParameter(static_cast<int>(std::pow(2.0, double(s.iHiResBits))));
        }
    }
    // What has accumulated was drawn under the previous display settings, so it is dropped when
    // they differ.
    if (s.DisplayDiffers(old))
        persistence_->Clear();
    if (wave_->segmentStore && segmentsOutdated(s, old))
        wave_->segmentStore->Clear();
    *applied_ = s;

    const int c = channelsPerDevice();
    const int channels = std::min(s.iChannelCount, CtrlPanelParam::kChannels);
    // Finds the largest number of channels switched on in one device, which is then sent to all of
    // them. With 4 channels each, one on in the first and three in the second, both devices are
    // told 3.
    int maxOn = 0;
    // The max lets a record with fewer channels than one device still count as one group. The step
    // c must not be 0 or the loop would not advance; the check for open devices above and the
    // counts set by OpenDevices see to that.
    for (int start = 0; start + c <= std::max(channels, c) && start < channels; start += c) {
        int on = 0;
        for (int k = start; k < start + c && k < channels; ++k)
            on += (s.i64ChannelWord[k] & CtrlPanelParam::kChannelOff) ? 0 : 1;
        maxOn = std::max(maxOn, on);
    }

    namespace P = DsoHwParam;
    for (int dv = 0; dv < active_.size(); ++dv) {
        AbstractDsoHW *d = active_[dv];
        // SetParam takes an untyped pointer, so the helper must match the width that belongs to
        // the id: 32 bits here, 64 in set64.
        auto setInt = [d](uint32_t id, int32_t v) { d->SetParam(id, &v); };
        auto set64 = [d](uint32_t id, int64_t v) { d->SetParam(id, &v); };
        setInt(P::kAdcBits, s.iAdcBits);
        setInt(P::kAcquireMode, s.iAcqMode);
        set64(P::kSampleRate, s.i64SampleRate);
        set64(P::kRecordLength, s.i64RecordLength);
        set64(P::kTimeScale, s.i64TimeDiv);
        setInt(P::kAcquisitionFlags, static_cast<int32_t>(s.uModeFlags));
        setInt(P::kGroupCount, s.iGroupCount);
        setInt(P::kDigitalOn, s.bDigitalOn ? 1 : 0);
        setInt(P::kDigitalMode, s.bDigitalMode ? 1 : 0);
        set64(P::kDigitalRate, s.i64SampleRate);
        set64(P::kDigitalLevel1, s.i64DigitalLevel1);
        set64(P::kDigitalLevel2, s.i64DigitalLevel2);
        // The chosen trigger mode is sent only in run state -1; in any other state the device gets
        // 2.
        setInt(P::kTrigWait, s.iRunState == -1 ? s.iTrigMode : 2);
        set64(P::kTrigHoldoff, s.i64TrigHoldoff);
        set64(P::kHorzPos, s.i64HorzPos);
        setInt(P::kTrigCoupling, s.iTrigCoupling);
        for (int j = 0; j < c; ++j) {
            // Channels are numbered across the stack: with 4 per device, channel 2 of device 1 is
            // k = 6. The parameter ids are formed from this k as well, not from j.
            const int k = dv * c + j;
            if (k >= CtrlPanelParam::kChannels)
                break;
            const int64_t word = s.i64ChannelWord[k];
            double probe = s.dbProbeFactor[k];
            d->SetParam(P::ForChannel(P::kChProbe, k), &probe);
            // Coupling sits in bits 4 to 7 of the channel word and bandwidth in bits 0 to 3, so a
            // low byte of 0x25 means coupling 2 and bandwidth 5.
            setInt(P::ForChannel(P::kChCoupling, k), static_cast<int32_t>((word >> 4) & 0xF));
            setInt(P::ForChannel(P::kChBandwidth, k), static_cast<int32_t>(word & 0xF));
            setInt(P::ForChannel(P::kChOn, k), (word & CtrlPanelParam::kChannelOff) ? 0 : 1);
            set64(P::ForChannel(P::kChVoltDiv, k), s.i64VoltDiv[k]);
            double offset = s.dbPosition[k];
            d->SetParam(P::ForChannel(P::kChOffset, k), &offset);
            // value() gives a default-constructed signal when the list is shorter than the channel
            // count, where plain indexing would go out of range.
            const DemoSignal demo = s.listDemoSignal.value(k);
            uint8_t enable = demo.iOn ? 1 : 0;
            d->SetParam(P::ForChannel(P::kDemoOn, k), &enable);
            setInt(P::ForChannel(P::kDemoKind, k), demo.iKind);
            set64(P::ForChannel(P::kDemoFrequency, k), demo.i64Frequency);
            set64(P::ForChannel(P::kDemoAmplitude, k), demo.i64Amplitude);
            set64(P::ForChannel(P::kDemoOffset, k), demo.i64Offset);
        }
        // The two lists run in parallel: the position of the type is the position of its
        // parameters. Only the low 13 bits of iTrigType are compared, and a type that is not
        // listed sends no trigger parameters.
        const int at = s.listTrigType.indexOf(s.iTrigType & 0x1FFF);
        if (at >= 0 && at < s.listTrigParam.size()) {
            d->SetParam(P::kTrigger, s.listTrigParam[at].get());
        }
        setInt(P::kMaxChannelsOn, maxOn);
        // Carries no value and goes last, after all other settings of this device have been handed
        // over.
        d->SetParam(P::kCommit, nullptr);
    }
    roll_ = (s.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream)) != 0;
    return true;
}

bool DsoHwCtrl::SetFirstDeviceParam(uint32_t id, void *value)
{
    return !active_.isEmpty() && active_.first()->SetParam(id, value);
}

bool DsoHwCtrl::SetDeviceParam(int dev, uint32_t id, void *value)
{
    // Checks the index itself instead of calling device(), so unlike GetDeviceParam it leaves
    // lastError_ as it was.
    return dev >= 0 && dev < active_.size() && active_[dev]->SetParam(id, value);
}

bool DsoHwCtrl::GetDeviceParam(int dev, uint32_t id, int64_t *out)
{
    AbstractDsoHW *d = device(dev);
    return d && d->GetParam(id, out);
}

bool DsoHwCtrl::SetDeviceData(int dev, uint32_t id, void *value)
{
    if (id == DsoHwParam::kStackLinkCheck) {
        // The stacking-link check: dev is a USB index, no device needs to be open.
        lastError_ = 0;
        if (!value)
            return false;
        int32_t v;
        // Copied bytewise because value is untyped and need not be aligned for an int32_t.
        std::memcpy(&v, value, sizeof v);
        bool loaded = false;
        if (v == -1)
            return usb_->LoadFpgaFile(uint32_t(dev), QStringLiteral("NR7Z_Dummy.bin"), false, loaded);
        bool ok = usb_->LoadFpgaFile(uint32_t(dev), QStringLiteral("ZD5T_ChkStack.bin"), false, loaded);
        // Same layout as WriteRegisters builds: tag, count 1 with the register number, value, then
        // zeros to 32 bytes. Registers 1 and 2 are written first and register 0 last. For v = 1
        // the first two values are 0x41424345 and 0x45464749.
        const uint32_t blocks[3][8] = {{0x57421206u, 0x00010001u, uint32_t(v) + 0x41424344u},
                                       {0x57421206u, 0x00010002u, uint32_t(v) + 0x45464748u},
                                       {0x57421206u, 0x00010000u, 1u}};
        for (const auto &block : blocks)
            ok = usb_->WriteData(uint32_t(dev), block, sizeof block) && ok;
        return ok;
    }
    AbstractDsoHW *d = device(dev);
    return d && d->SetData(id, value);
}

bool DsoHwCtrl::GetDeviceData(int dev, uint32_t id, void *out)
{
    if (id == DsoHwParam::kStackLinkStatus) {
        lastError_ = 0;
        // Here too dev is a USB index. Registers 0 to 7 are read, so out must have room for 32
        // bytes, and the call can wait about 5 seconds for a silent instrument.
        return out && usb_->ReadRegisters(uint32_t(dev), 8, out, 0);
    }
    AbstractDsoHW *d = device(dev);
    return d && d->GetData(id, out);
}

namespace {

QList<int64_t> toList(const std::vector<int64_t> &v)
{
    return QList<int64_t>(v.begin(), v.end());
}

} // namespace

QList<int64_t> DsoHwCtrl::valueList(int dev, int kind)
{
    AbstractDsoHW *d = device(dev);
    return d ? toList(d->GetValueList(kind)) : QList<int64_t>();
}

QList<int64_t> DsoHwCtrl::GetTimeBaseList(int dev) { return valueList(dev, 1); }
QList<int64_t> DsoHwCtrl::GetVoltDivList(int dev) { return valueList(dev, 2); }
QList<int64_t> DsoHwCtrl::GetRecordLengthList(int dev) { return valueList(dev, 3); }
QList<int64_t> DsoHwCtrl::GetOffsetRangeList(int dev) { return valueList(dev, 4); }

QList<scopehw::ResolutionRecord> DsoHwCtrl::GetResolutionList(int dev)
{
    AbstractDsoHW *d = device(dev);
    std::vector<scopehw::ResolutionRecord> list;
    // The list travels through an untyped pointer, so its type here must stay exactly the one the
    // device's GetData fills for this query.
    if (!d || !d->GetData(DsoHwQuery::kResolutionList, &list))
        return {};
    return QList<scopehw::ResolutionRecord>(list.begin(), list.end());
}

bool DsoHwCtrl::forEachDevice(uint32_t id, void *value)
{
    bool all = true;
    // SetParam is called before all is tested, so a device that fails does not keep the following
    // ones from being served. With no device open the result is true.
    for (AbstractDsoHW *d : active_)
        all = d->SetParam(id, value) && all;
    return all;
}

bool DsoHwCtrl::CompensateAdcGain(bool *stop)
{
    // The devices run one after another and share the same stop flag, which must stay valid until
    // the last one has returned.
    return forEachDevice(DsoHwParam::kAdcFineGainCompensation, stop);
}

bool DsoHwCtrl::CompensateSignalPath(bool *stop)
{
    return forEachDevice(DsoHwParam::kSignalPathCompensation, stop);
}

bool DsoHwCtrl::RestoreFactoryCalibration()
{
    return forEachDevice(DsoHwParam::kReloadFactoryCalibration, nullptr);
}
