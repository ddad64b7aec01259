// ZD5T_HW: the slots the controller calls (information, close, arm, stop, status, read-out) and
// the enumeration. Without a binding the object is a demo device that is ready at every poll.
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/core/DeviceLock.h"
#include "libs/scopehw/scopehw.h"

#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/core/DemoSignalSource.h"
#include "common/scope/StatisticsUnit.h"
#include "libs/scopehw/core/cUSB3.h"
#include "platform/usb/UsbClock.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>

namespace scopehw {

namespace {

// Library-wide: every controller of the process shares them.
std::atomic<int> g_mismatches{0};
std::atomic<int64_t> g_acquisitions{0};

constexpr uint32_t kTrailerMarker = 0x55AA00FFu;
constexpr int64_t kTrailerBytes = 16;
constexpr int64_t kPieceBytes = 0x400000;
constexpr int64_t kStreamBlock = 0x200000;

int enabledCount(uint32_t control)
{
    return __builtin_popcount((control >> 28) & 0xFu);
}

bool segmentedImage(const RegisterImage &img)
{
    return img.bit(reg::TriggerMode, 12);
}

} // namespace

int64_t ZD5T_HW::NextAcquisitionNumber()
{
    return ++g_acquisitions;
}

int ZD5T_HW::MismatchCount()
{
    return g_mismatches.load();
}

_DEV_INFO ZD5T_HW::GetInfo()
{
    const DeviceLock guard(usb_, stateMutex_);
    _DEV_INFO info;
    info.kind = 9;
    if (usb_) {
        info.productId = static_cast<int32_t>(usb_->GetModelId(device_));
        info.usbType = static_cast<int32_t>(usb_->GetUsbType(device_));
        QString serial;
        if (usb_->GetSerialNumber(device_, serial))
            info.name = serial;
    } else {
        info.productId = 500;
        info.usbType = 0;
        info.name = QStringLiteral("Demo %1").arg(device_ + 1);
    }
    info_ = info;
    return info;
}

void ZD5T_HW::Close()
{
    if (!usb_)
        return;
    if (live_.logic())
        usb_->WriteCommand(device_, 64, 0);
    usb_->WriteCommand(device_, 2, 0);
    bool loaded = false;
    usb_->LoadFpgaFile(device_, QStringLiteral("NR7Z_Dummy.bin"), false, loaded);
    usb_->CloseDevice(device_);
    usb_ = nullptr;
}

bool ZD5T_HW::imagesEqual(const RegisterImage &a, const RegisterImage &b) const
{
    return std::memcmp(a.bytes, b.bytes, RegisterImage::kBytes) == 0 && a.extra == b.extra;
}

void ZD5T_HW::setArmBits(RegisterImage &img) const
{
    const bool follower = stackPosition_ != 0 || externalSync_;
    // The run bit says the instrument runs: the watchdog watches the link only then.
    img.setBit(reg::Control, 0, usb_ != nullptr);
    img.setBit(reg::Control, 4, follower);
    img.setBit(reg::Control, 15, follower);
}

bool ZD5T_HW::IsSettingChanged(bool)
{
    const DeviceLock guard(usb_, stateMutex_);
    // The image as the arm would send it: the run and follower bits are the arm's to set, not
    // settings. Built from the live image alone, a running instrument would always differ from
    // the image it was armed with, since the stop inside a rewriting arm clears the live run bit
    // after the image was built, and every pass of a stack would stop and re-arm all of it.
    RegisterImage built = BuildRegisterImage();
    setArmBits(built);
    return !imagesEqual(built, sent_) || imageDirty_ || captureModeChanged_;
}

bool ZD5T_HW::Arm(bool)
{
    const DeviceLock guard(usb_, stateMutex_);
    setArmBits(live_);
    streamEnded_ = false;
    streamBytesPending_ = 0;
    segmentsPending_ = 0;
    const RegisterImage built = BuildRegisterImage();
    if (!imagesEqual(built, sent_) || imageDirty_ || captureModeChanged_ || built.roll()) {
        busy_ = true;
        Stop();
        armed_ = false;
        if (built.resolutionCode() != resolutionMode_ || built.logic() != logicLoaded_ || captureModeChanged_)
            LoadFpgaImage(built.resolutionCode(), built.logic(), protocolId_, built.roll(), false);
        WriteRegisterImage(built);
        imageDirty_ = false;
        busy_ = false;
    }
    sent_ = built;
    if (sent_.roll()) {
        int64_t bits = 0;
        if (GetParam(DsoHwQuery::kFrameSampleBits, &bits))
            frameBytes_ = bits / 8;
    }
    if (usb_ && !armed_)
        usb_->WriteCommand(device_, 4, 0);
    armed_ = true;
    return true;
}

bool ZD5T_HW::Stop()
{
    const DeviceLock guard(usb_, stateMutex_);
    if (usb_ && armed_) {
        usb_->WriteCommand(device_, 8, 0);
        if (!sent_.roll() && GetStatus() == 4)
            ReadWaveform(nullptr, 0, nullptr);
    }
    live_.setBit(reg::Control, 0, false);
    sent_.setBit(reg::Control, 0, false);
    armed_ = false;
    return true;
}

bool ZD5T_HW::ForceTrigger()
{
    return usb_ ? usb_->WriteCommand(device_, 16, 0) : false;
}

int ZD5T_HW::GetStatus()
{
    // The poll and what it notes as one exchange: the acquisition thread polls, and so does the
    // window's watchdog.
    std::optional<DeviceLock> lock(std::in_place, usb_, stateMutex_);
    auto streamBlocks = [this](bool ended) {
        int result = static_cast<int>((streamBytesPending_ + kStreamBlock - 1) / kStreamBlock) & 0xFFFF;
        if (ended)
            result += 0x20000;
        if (streamBytesPending_ > 0xA00000)
            result += 0x10000;
        return result;
    };
    if (!usb_) {
        if (!sent_.roll()) {
            countDemoStatistics();
            return 4;
        }
        if (!streamEnded_)
            streamBytesPending_ = 1024;
        return streamBlocks(false);
    }
    uint32_t s[32];
    if (!readStatus(s))
        return 255;
    dieTemp_ = double(s[0] & 0xFFFu) * 503.975 / 4096.0 - 273.15;
    boardTemp_ = double((s[3] >> 3) & 0x1FFFu) * 0.0625;
    externalClock_ = (s[2] >> 24) & 1u;
    pendingCount_ = s[7];
    const int state = (s[2] >> 29) & 1u ? 2 : (s[2] >> 30) & 1u ? 1 : (s[2] >> 31) & 1u ? 3 : 0;
    int result;
    bool pause = false;   // nothing streamed yet: a pause before the next poll
    if (sent_.roll()) {
        if (!streamEnded_)
            streamBytesPending_ = (int64_t(s[7]) * 4) / 1024 * 1024;
        bool ended = false;
        if ((s[2] >> 28) & 1u) {
            streamEnded_ = true;
            ended = true;
        }
        result = streamBlocks(ended);
        pause = s[7] == 0;
    } else if (segmentedImage(sent_)) {
        segmentsPending_ = s[7];
        result = s[7] != 0 ? 4 : state;
    } else {
        result = (s[2] & 0x7FFFFu) != 0 ? 4 : state;
    }
    if ((s[0] & 0x3000u) == 0x3000u && live_.logic()) {
        probeSeen_ = true;
        if (!probePolled_) {
            probePolled_ = true;
            if (IdentifyLogicProbe()) {
                SetLogicThreshold(0, thresholds_[0]);
                SetLogicThreshold(1, thresholds_[1]);
                probeReady_ = true;
            }
        }
    } else {
        probeSeen_ = false;
        probePolled_ = false;
        probeReady_ = false;
    }
    ComputeHardwareStatistics(&s[8], statistics_);
    // The pause leaves the pipe free for others.
    lock.reset();
    if (pause)
        jxusb::sleepMs(100);
    return result;
}

// The demo block: the program's demo settings through the signal source; a channel whose settings
// never arrived keeps the fixed sine around its position.
void ZD5T_HW::fillDemoBlock(uint8_t *dest, int64_t size, int64_t rate)
{
    std::vector<int> channels;
    for (int c = 0; c < 4; ++c)
        if ((sent_.channelMask() >> c) & 1u)
            channels.push_back(c);
    if (channels.empty() || size <= 0)
        return;
    DemoSignalSource source(4);
    bool any = false;
    for (int c = 0; c < 4; ++c) {
        const DemoState::Channel &d = demo_->channel[c];
        source.SetEnabled(c, d.enable != 0);
        source.SetWaveType(c, d.kind);
        source.SetFrequency(c, d.frequency);
        source.SetAmplitude(c, d.amplitude);
        source.SetOffset(c, d.offset);
        any = any || demoArrived_[c];
    }
    if (any)
        source.Generate(dest, size, voltDiv_, offset_, 256, channels, rate);
    int64_t e = int64_t(stackPosition_) * 120;
    const int64_t frames = size / int64_t(channels.size());
    for (int64_t f = 0; f < frames; ++f) {
        for (size_t k = 0; k < channels.size(); ++k, ++e) {
            const int c = channels[k];
            if (demoArrived_[c])
                continue;
            const double base = offset_[c] * 256.0 / 10.0 + 128.0;
            const double v = std::sin(double(e) * 0.003490655555555555) * 16.0 + base;
            dest[f * int64_t(channels.size()) + int64_t(k)] = static_cast<uint8_t>(std::max(0.0, std::min(v, 255.0)));
        }
    }
    if (any && size >= 32) {
        // The fixed sine may have run over the trailer the source wrote: put it back.
        const uint32_t trailer[4] = {0x00100010u, 0xF00D0000u, 0x00080D0Cu, kTrailerMarker};
        std::memcpy(dest + (size / 4 - 4) * 4, trailer, sizeof trailer);
    }
}

void ZD5T_HW::countDemoStatistics()
{
    const int k = statistics_.channel;
    if (!demo_ || k < 0 || k > 3 || !sent_.bit(reg::Control, 2) || !((sent_.channelMask() >> k) & 1u))
        return;
    std::vector<int> channels;
    for (int c = 0; c < 4; ++c)
        if ((sent_.channelMask() >> c) & 1u)
            channels.push_back(c);
    const int lane = int(std::find(channels.begin(), channels.end(), k) - channels.begin());
    // The count needs no whole memory: a megabyte holds the twenty periods counted below.
    constexpr int64_t kMostBytes = 1 << 20;
    int64_t memory = 0;
    if (!GetParam(DsoHwQuery::kReadBytes, &memory))
        return;
    const int64_t size = std::min(std::max<int64_t>(memory, 64), kMostBytes);
    const int64_t frames = (size - 16) / int64_t(channels.size());
    // The unit counts while the instrument runs, not over one record: at the highest rate a
    // record holds no period of a slow signal. It counts over twenty periods of the channel's
    // demo signal where the record is shorter, still at twenty samples a period or more.
    int64_t rate = sampleRate_;
    const int64_t hertz = demoArrived_[k] ? demo_->channel[k].frequency : 0;
    if (hertz > 0 && frames > 0 && double(frames) / double(rate) < 20.0 / double(hertz))
        rate = std::max<int64_t>(int64_t(double(frames) * double(hertz) / 20.0), 1);
    std::vector<uint8_t> block(size_t(size), 0);
    fillDemoBlock(block.data(), size, rate);
    std::vector<int32_t> codes(size_t(std::max<int64_t>(frames, 0)));
    for (int64_t f = 0; f < frames; ++f)
        codes[size_t(f)] = block[size_t(f * int64_t(channels.size()) + lane)];
    if (codes.empty())
        return;
    // The demo's codes on the demo's own scale (see fillChannelScales): 25.6 codes a division
    // around code 128, shifted by the channel's position; the volt/div holds the probe already.
    const StatisticsUnitWords unit = CountStatisticsUnit(codes, false, double(rate));
    const double V = double(voltDiv_[k]);
    auto volts = [&](double code) { return ((code - 128.0) * 10.0 / 256.0 - offset_[k]) * V / 1e6; };
    double sum = 0, squares = 0;
    for (int32_t c : codes) {
        const double v = volts(c);
        sum += v;
        squares += v * v;
    }
    const double n = double(codes.size());
    HardwareStatistics &r = statistics_;
    r.position = stackPosition_;
    r.mean = sum / n;
    r.rms = std::sqrt(squares / n);
    r.acRms = std::sqrt(std::fabs(squares / n - (sum / n) * (sum / n)));
    r.maximum = int64_t(volts(unit.largest >> 8) * 1e6);
    r.minimum = int64_t(volts(unit.smallest >> 8) * 1e6);
    r.levelsValid = 1;
    r.frequencyValid = unit.periods != 0 && unit.periodTimeNs != 0;
    r.frequency = r.frequencyValid ? 1e9 / (double(unit.periodTimeNs) / double(unit.periods)) : 0.0;
}

bool ZD5T_HW::ReadWaveform(WAVE_DATA *w, int position, std::atomic<double> *progress)
{
    // The request, every piece of its block and what is made of them as one exchange (see
    // cUSB3::Exchange): another thread's status poll or parameter read comes before or after,
    // never inside.
    const DeviceLock guard(usb_, stateMutex_);
    const bool roll = sent_.roll();
    const bool seg = segmentedImage(sent_);
    const int n = enabledCount(sent_.control());
    int64_t size = 0;
    if (roll && !seg) {
        size = std::min(streamBytesPending_, kStreamBlock);
        streamBytesPending_ -= size;
    } else if (seg) {
        int64_t segment = 0;
        if (!GetParam(DsoHwQuery::kSegmentBytes, &segment) || segment <= 0)
            return false;
        const int64_t fit = std::min(kStreamBlock / segment, segmentsPending_);
        size = segment * std::max<int64_t>(fit, 0);
        segmentsPending_ -= std::max<int64_t>(fit, 0);
    } else if (!GetParam(DsoHwQuery::kReadBytes, &size)) {
        return false;
    }
    // History capture: a header of 1 KiB and 512 KiB of records per enabled channel.
    const int historyChannels = n == 3 ? 4 : n;
    if (history_)
        size = int64_t(historyChannels) * (524288 + 1024);
    if (size < 0)
        size = 0;

    // Straight into the record's buffer of this position; a scratch block when there is none.
    const bool ownBuffer = !history_ && w && position >= 0 && position < w->buffers.size() && w->buffers[position];
    WaveBuffer scratch;
    uint8_t *dest = nullptr;
    if (ownBuffer) {
        // Bounded by the buffer itself: its byte count is what the last read delivered.
        size = std::min<int64_t>(size, int64_t(w->buffers[position]->size()) - kWaveBufferPadding);
        dest = w->buffers[position]->data();
    } else {
        scratch = MakeWaveBuffer(size);
        if (!scratch)
            return false;
        dest = scratch->data();
    }

    int64_t received = 0;
    if (usb_) {
        const uint32_t request[8] = {0, 0, 0, 0, 0, 0x57423275u, 0x00010001u, static_cast<uint32_t>(size / 4)};
        usb_->WriteData(device_, request, sizeof request);
        std::memset(dest, 0, size_t(size));
        const int64_t pieces = std::max<int64_t>((size + kPieceBytes - 1) / kPieceBytes, 1);
        while (received < size) {
            if (progress)
                progress->store(progress->load(std::memory_order_relaxed) + 1.0 / double(pieces),
                                std::memory_order_relaxed);
            uint32_t piece = static_cast<uint32_t>(std::min(kPieceBytes, size - received));
            const uint32_t asked = piece;
            if (!usb_->ReadData(device_, dest + received, piece))
                break;
            received += std::min(piece, asked);
            if (piece < asked)
                break;
        }
    } else {
        std::memset(dest, 0, size_t(size));
        fillDemoBlock(dest, size, sampleRate_);
        received = size;
    }

    // A record without this position's buffer (its allocation failed) got the block in scratch:
    // the instrument is drained, the record holds nothing of it and is not valid.
    auto dropUnheld = [&] {
        if (position >= 0 && position < w->bufferSizes.size())
            w->bufferSizes[position] = 0;
        w->i64Item31 = NextAcquisitionNumber();
        return false;
    };
    if (!usb_) {
        if (!w)
            return false;
        if (!ownBuffer && !history_)
            return dropUnheld();
        const int64_t bytes = std::max<int64_t>(received - kTrailerBytes, 0);
        if (position >= 0 && position < w->bufferSizes.size())
            w->bufferSizes[position] = bytes;
        fillChannelScales(w);
        fillHeader(w, bytes, n);
        uint32_t mark = 0;
        if (received >= kTrailerBytes)
            std::memcpy(&mark, dest + received - 4, 4);
        ParseFrameHeader(w, mark == kTrailerMarker ? dest[received - 8] : 0, logicLoaded_);
        if (position >= 0 && position < kWaveDevices) {
            w->deviceOffset[position] = 0;
            w->deviceStart[position] = w->recordLength / 2;
        }
        if (live_.logic() && !probeReady_ && device_ == 0)
            for (int32_t &code : w->digitalCodes)
                code = -2;
        // Every demo frame is an acquisition of its own, numbered as the instrument's are: the
        // measurement statistics count a number once, so an unnumbered frame would be counted
        // only the first time.
        w->i64Item31 = NextAcquisitionNumber();
        return true;
    }
    if (!w || received == 0) {
        if (w)
            w->i64Item31 = NextAcquisitionNumber();
        return false;
    }

    if (!ownBuffer && !history_)
        return dropUnheld();
    if (history_) {
        StoreHistoryFrame(dest, historyChannels * 1024, std::max<int64_t>(received - historyChannels * 1024, 0), w,
                          sent_.channelMask(), position);
        fillChannelScales(w);
        w->i64Item31 = NextAcquisitionNumber();
        return true;
    }

    int64_t bytes = received;
    uint32_t status = 0;
    bool marker = false;
    if (!roll && !seg) {
        // A block shorter than its trailer carries nothing: drop it.
        if (received < kTrailerBytes) {
            bytes = 0;
        } else {
            bytes = received - kTrailerBytes;
            uint32_t mark = 0;
            std::memcpy(&status, dest + received - 8, 4);
            std::memcpy(&mark, dest + received - 4, 4);
            marker = mark == kTrailerMarker;
        }
    }
    // A block whose last word is not the trailer's marker came out of step with its request
    // (bytes of another reply ahead of it, or its own start taken by another read): its samples
    // sit at the wrong places and its trailer describes nothing. It is a failed read, not a
    // block that disagrees with its settings, so it neither counts towards rewriting the image
    // nor reaches the host as data.
    if (!roll && !seg && bytes > 0 && !marker) {
        if (position >= 0 && position < w->bufferSizes.size())
            w->bufferSizes[position] = 0;
        w->i64Item31 = NextAcquisitionNumber();
        return false;
    }
    if (position >= 0 && position < w->bufferSizes.size())
        w->bufferSizes[position] = bytes;
    fillChannelScales(w);
    fillHeader(w, bytes, n);
    if (!roll && !seg && bytes > 0) {
        ParseFrameHeader(w, int(status & 0xFFu), logicLoaded_);
        w->flag33 = (status >> 31) & 1u;
        const uint32_t control = sent_.control();
        for (int i = 0; i < 4; ++i) {
            const int32_t code = w->analogCodes.value(stackPosition_ * 4 + i, 0);
            const bool expected = code != 0 && code != -1;
            const bool present = (status >> (25 + i)) & 1u;
            const bool decimationAgrees = ((status >> 29) & 3u) == ((control >> 11) & 3u);
            if (expected != present || !decimationAgrees) {
                if (position >= 0 && position < w->bufferSizes.size())
                    w->bufferSizes[position] = 0;
                lastError_ = 1005;
                if (++g_mismatches > 4) {
                    imageDirty_ = true;
                    g_mismatches = 0;
                }
                break;
            }
            g_mismatches = 0;
        }
    }
    w->i64Item31 = NextAcquisitionNumber();
    return true;
}

// The scales of the channel's volt/div, probe and position; with a binding, through the
// calibration record's gain and zero for the sent image (the demo keeps the nominal ones).
void ZD5T_HW::fillChannelScales(WAVE_DATA *w)
{
    const bool wide = resolutionMode_ != 0;
    const double z = wide ? 32768.0 : 128.0;
    const double R = wide ? 65536.0 : 256.0;
    for (int i = 0; i < 4; ++i) {
        const int k = stackPosition_ * 4 + i;
        // A record the host sized for fewer channels: the entries past it are skipped.
        if (k >= w->scaleRecords.size())
            break;
        WaveScaleRecord &s = w->scaleRecords[k];
        const double V = double(voltDiv_[i]);
        const double P = probe_[i] != 0.0 ? probe_[i] : 1.0;
        double G = 0, step = 0, dz = 0, dv = 0;
        int32_t centre = 0;
        const bool calibrated = usb_ && LookupChannelCalibration(i, sent_, G, centre, step, dz, dv) && std::isnormal(G);
        s.zeroCode = calibrated ? z + dz : z;
        s.voltsPerCode = calibrated ? V * G / P / 1000000.0 : V * 10.0 / R / 1000000.0 / P;
        s.offset = (calibrated ? dv : 0.0) - V * offset_[i] / P / 1000000.0;
        s.reserved = 0.0;
        s.probeFactor = P;
    }
}

void ZD5T_HW::fillHeader(WAVE_DATA *w, int64_t bytes, int enabled)
{
    w->recordLength = appliedDepth_;
    w->analogSampleRate = sampleRate_;
    w->digitalSampleRate = logicRate_;
    w->acqHorzPosition = triggerPosition_;
    w->i32Item9 = acquireMode_;
    const bool wide = sent_.resolutionCode() != 0;
    if (sent_.roll() || segmentedImage(sent_) || history_) {
        // No enabled analog channel: no samples.
        int64_t samples = 0;
        if (enabled > 0) {
            samples = int64_t((uint64_t(1) << 32) >> ((sent_.control() >> 16) & 0x1Fu)) / 8 / enabled;
            if (live_.logic())
                samples /= 2;
            if (wide)
                samples /= 2;
        }
        w->i64Item4 = samples;
    } else {
        w->i64Item4 = enabled > 0 ? bytes / enabled / (wide ? 2 : 1) : 0;
    }
}

std::vector<AbstractDsoHW *> ZD5T_HW::Enumerate(cUSB3 *usb)
{
    std::vector<AbstractDsoHW *> found;
    if (!usb)
        return found;
    const int count = usb->GetDeviceCount();
    if (count < 2) {
        for (int i = 0; i < count; ++i)
            if (std::unique_ptr<ZD5T_HW> d = CreateForDevice(usb, uint32_t(i), workFolder_))
                found.push_back(d.release());
        return found;
    }
    std::vector<std::unique_ptr<ZD5T_HW>> made(static_cast<size_t>(count));
    QSemaphore done;
    const QString folder = workFolder_;
    for (int i = 0; i < count; ++i) {
        QThreadPool::globalInstance()->start(QRunnable::create([&made, &done, usb, i, folder] {
            made[size_t(i)] = CreateForDevice(usb, uint32_t(i), folder);
            done.release();
        }));
    }
    done.acquire(count);
    for (std::unique_ptr<ZD5T_HW> &d : made)
        if (d)
            found.push_back(d.release());
    return found;
}

} // namespace scopehw
