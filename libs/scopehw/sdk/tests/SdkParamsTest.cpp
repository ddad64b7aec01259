// What a capture sends, seen by recording back ends over two instruments (the SDK's sources
// linked in, for the back-end seam): every numbered parameter in order, device by device, with
// the channel ids counted across devices, then the trigger and the commit.
#include "libs/scopehw/sdk/SdkState.h"

#include "common/scope/TrigParamStandard.h"
#include "libs/scopehw/core/ZD5T_HW.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

using scopesdk::Sdk;

// A back end that notes every parameter id and hands it on to an instrument without USB, which
// answers the lists and checks as the real back end does.
class RecordingBackEnd : public scopehw::AbstractDsoHW
{
public:
    RecordingBackEnd(QString name, std::vector<uint32_t> *ids) : inner_(nullptr, 0, QString()), ids_(ids)
    {
        info_.kind = 9;
        info_.productId = 500;
        info_.name = std::move(name);
    }
    _DEV_INFO GetInfo() override { return info_; }
    void Close() override {}
    bool SetParam(uint32_t id, const void *value) override
    {
        if (id != 0x62170010)   // the stack position the controller gives on opening
            ids_->push_back(id);
        if (id == 2000)
            trigger = static_cast<const TrigParam *>(value)->GetTypeId();
        return inner_.SetParam(id, value);
    }
    bool GetParam(uint32_t id, int64_t *value) override { return inner_.GetParam(id, value); }
    bool GetData(uint32_t id, void *out) override { return inner_.GetData(id, out); }
    std::vector<int64_t> GetValueList(int kind) const override { return inner_.GetValueList(kind); }
    bool IsSettingChanged(bool first) override { return inner_.IsSettingChanged(first); }
    bool Arm(bool) override { return true; }
    bool Stop() override { return true; }
    bool ForceTrigger() override { return true; }
    bool ReadWaveform(WAVE_DATA *, int, std::atomic<double> *) override { return false; }
    int GetStatus() override { return 0; }
    bool IsWatchDogExpired() const override { return false; }
    bool ReconnectDevice(uint32_t) override { return false; }

    int trigger = -1;

private:
    scopehw::ZD5T_HW inner_;
    _DEV_INFO info_;
    std::vector<uint32_t> *ids_;
};

TEST(SdkParams, TwoInstrumentsSeeEveryIdInOrderWithChannelsCountedAcrossDevices)
{
    std::vector<uint32_t> ids[2];
    RecordingBackEnd *devices[2] = {};
    Sdk().libraryFolder = QStringLiteral(JX_BUILD_DIR "/lib");
    Sdk().configureController = [&](DsoHwCtrl &ctrl) {
        for (int i = 0; i < 2; ++i) {
            devices[i] = new RecordingBackEnd(QStringLiteral("REC-%1").arg(i), &ids[i]);
            ctrl.AdoptFoundDevice(devices[i]);
        }
    };
    ASSERT_EQ(uDsoSDKInit(), 2) << uDsoSDKGetErrorCode();
    ASSERT_TRUE(uDsoSDKSetStateTrigEx(2, 3, 1, 0, 0, 100000, 200000));
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();

    for (int i = 0; i < 2; ++i) {
        std::vector<uint32_t> expected = {1005, 1004, 1000, 1001, 1007, 1500, 1501, 1502, 1503, 2001, 2002, 2003, 2004};
        for (int k = 0; k < 4; ++k) {
            const uint32_t base = 3000u + 0x10000u * uint32_t(4 * i + k);
            for (uint32_t offset : {6u, 0u, 1u, 2u, 3u, 7u, 5u})
                expected.push_back(base + offset);
        }
        expected.push_back(2000);
        expected.push_back(1499);
        EXPECT_EQ(ids[i], expected) << "device " << i;
        // The state setters select the state trigger, which the pattern object carries.
        EXPECT_EQ(devices[i]->trigger, TrigParam_Pattern::kTypeId);
    }
    // A channel of the second device is reached by its number over both.
    ASSERT_TRUE(uDsoSDKSetVoltDiv(6, 300000));
    EXPECT_FALSE(uDsoSDKCaptureEx());
    EXPECT_EQ(uDsoSDKGetErrorCode(), 5);
    EXPECT_FALSE(uDsoSDKSetVoltDiv(8, 100000));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 3);

    EXPECT_TRUE(uDsoSDKShutdown());
    Sdk().configureController = nullptr;
    Sdk().libraryFolder.clear();
}

} // namespace
