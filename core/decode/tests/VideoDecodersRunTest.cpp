// The display and video decoders (MDDI, BT.656, BT.1120, closed captions) as the analyser runs
// them: each plug-in found in the plug-in folder, given its defaults by the handler, and one
// decode of a generated capture through LaDecodeHandler gives the records the test host gets
// from the same plug-in on the same samples.
#include "core/decode/tests/DecodeHostFixture.h"
#include "core/decode/tests/RawCapture.h"

#include "plugins/dec_bt1120/tests/Bt1120Stream.h"
#include "plugins/dec_cc/tests/Line21Signal.h"
#include "plugins/dec_itu656/tests/Itu656Stream.h"
#include "plugins/dec_mddi/tests/MddiLink.h"
#include "testing/decodehost/DecodeHost.h"

#include <functional>

namespace {

struct VideoCase {
    const char *plugin;
    uint64_t rate;
    std::function<Capture()> build;
};

class VideoDecodersRunTest : public DecodeHostTest
{
};

} // namespace

TEST_F(VideoDecodersRunTest, TheHandlerGivesTheTestHostsRecords)
{
    const VideoCase cases[] = {
        {"dec_mddi", 100000000,
         [] {
             MddiLink::Link link;
             link.WakeUp().Send(MddiLink::SubFrameHeader()).Send(MddiLink::Filler()).Send(MddiLink::LinkShutdown());
             return link.ToCapture();
         }},
        {"dec_itu656", 100000000,
         [] {
             Itu656Stream::Stream s;
             s.Blanking(8).Sav().Active(32).Eav().Blanking(8).Sav().Active(16).Eav();
             return s.ToCapture();
         }},
        {"dec_bt1120", 100000000,
         [] {
             Bt1120Stream::Stream s;
             s.Active(20).Eav(1).Blanking(12).Sav().Active(64).Eav(2).Blanking(12);
             return s.ToCapture();
         }},
        {"dec_cc", 100000000,
         [] {
             Line21::Signal s(100000000);
             s.Quiet(60e-6).Line(0x48, 0x49).Quiet(60e-6).Level(true, 4e-6).Quiet(20e-6);
             return s.ToCapture();
         }},
    };
    for (const VideoCase &c : cases) {
        SCOPED_TRACE(c.plugin);
        const Capture capture = c.build();
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(ShippedPluginPath(c.plugin))) << reference.Error().toStdString();
        ASSERT_TRUE(reference.DefaultSettings());
        reference.SetCapture(&capture, c.rate);
        const int n = reference.Analysis();
        ASSERT_GT(n, 0);

        const auto lists = CaptureFromRaw(capture.ToRaw(2), 2, c.rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, c.rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath(c.plugin));
        h.DefaultSetting();
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h));
        ASSERT_TRUE(h.IsReady());
        ASSERT_EQ(h.RecordCount(), n);
        ASSERT_NE(h.RecordCodes(), nullptr);
        const std::vector<uint32_t> got(h.RecordCodes(), h.RecordCodes() + h.RecordCount());
        const std::vector<uint32_t> want(reference.Codes().begin(), reference.Codes().begin() + n);
        EXPECT_EQ(got, want);
    }
}
