// The audio plug-ins (I2S, PDM, S/PDIF, and the CODEC SSI control port and the HD Audio link
// beside them) as the
// analyser finds and runs them: the decoder catalogue lists each from the shipped plug-in folder,
// and a decode through LaDecodeHandler gives the records the test host gets from the same samples
// and settings; the handler takes over the audio plug-ins' own row drawing.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_i2s/tests/I2sBusGenerator.h"
#include "plugins/dec_pdm/tests/PdmGenerator.h"
#include "plugins/dec_codec_ssi/tests/CodecSsiGenerator.h"
#include "plugins/dec_hdaudio/tests/HdaLinkGenerator.h"
#include "plugins/dec_spdif/tests/SpdifStreamGenerator.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using AudioDecodeTest = DecodeHostTest;

// The tests here share one course: scan and find the plug-in, decode generated samples in the test
// host, then decode the same samples through the handler and compare. The record count asserted on
// the reference guards the comparison, which two empty results would otherwise pass.
TEST_F(AudioDecodeTest, CatalogueListsI2sAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_i2s"));
    // indexOf gives -1 for a plug-in the scan did not list; the message then prints the paths that
    // it did list.
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "I2S");

    std::vector<uint32_t> words;
    // The mask keeps each value within 16 bits: k = 1 gives 0x2456, while k = 8 gives 0x11B39,
    // which is cut to 0x1B39.
    for (int k = 0; k < 64; ++k)
        words.push_back(uint32_t((k * 0x2345 + 0x111) & 0xFFFF));
    const Capture capture = I2sBus::Generate(I2sBus::Alternating(I2sBus::kI2s, 16, 32, words)).capture;
    const uint64_t rate = 12288000;
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_i2s")));
    ASSERT_TRUE(reference.DefaultSettings());
    reference.SetCapture(&capture, rate);
    // One record more than the 64 words generated.
    ASSERT_EQ(reference.Analysis(), 65);

    // The handler takes the samples through their raw bytes, the reference straight from the
    // Capture; the rate is the same for both.
    auto lists = CaptureFromRaw(capture.ToRaw(1), 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_i2s"));
    h.DefaultSetting();
    // Set on the handler's side only and after its defaults are in place. The reference runs
    // without this bit, so the records have to come out the same with or without it.
    h.Settings().wDecoderFlags |= 0x10;
    h.Settings().dwFlags |= kCfgDrawsItself;
    ExpectDecodeGivesRecordsOf(h, reference);
    EXPECT_TRUE(h.IsDecodeNeedDraw());
}

TEST_F(AudioDecodeTest, CatalogueListsPdmAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_pdm"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "PDM");

    // The defaults of a block never configured: mono on the rising edge, x16.
    PdmGen::Signal signal;
    // 16 * 40 is 640 one-bit samples for the left side; the other fields of the signal keep their
    // initial values.
    signal.left = PdmGen::SigmaDelta(16 * 40, 0.5, 1.0 / 160);
    const Capture capture = PdmGen::Generate(signal).capture;
    const uint64_t rate = 38400000;
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_pdm")));
    ASSERT_TRUE(reference.DefaultSettings());
    reference.SetCapture(&capture, rate);
    // The count follows the input bits and not the x16 output: 640 bits and one more record make
    // 641.
    ASSERT_EQ(reference.Analysis(), 16 * 40 + 1);

    auto lists = CaptureFromRaw(capture.ToRaw(1), 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_pdm"));
    h.DefaultSetting();
    h.Settings().wDecoderFlags |= 0x10;
    // With this flag set, the handler has to answer true to IsDecodeNeedDraw once the decode is
    // done.
    h.Settings().dwFlags |= kCfgDrawsItself;
    ExpectDecodeGivesRecordsOf(h, reference);
    EXPECT_TRUE(h.IsDecodeNeedDraw());
}

TEST_F(AudioDecodeTest, CatalogueListsSpdifAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_spdif"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "S/PDIF");

    // A stereo line at 48 kHz frames, 8 samples an interval, the bit rate measured; no playback.
    std::vector<int32_t> a, b;
    // Both ramps stay within signed 16 bits: a runs from -9000 up to 18300, b from 12000 down to
    // 300. Their different slopes make swapped channels visible in the records.
    for (int i = 0; i < 40; ++i) {
        a.push_back(i * 700 - 9000);
        b.push_back(12000 - i * 300);
    }
    SpdifStream::Signal signal;
    signal.subframes = SpdifStream::Frames(a, b, 16, true, 0, 192, 0, 0);
    signal.lead = 4;
    const Capture capture = SpdifStream::Generate(signal).capture;
    // An S/PDIF frame has two subframes of 32 bits with two intervals a bit, so 128 intervals; at
    // 8 samples each, 48000 frames a second need 49152000 samples a second.
    const uint64_t rate = 48000ull * 128 * 8;
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_spdif")));
    ASSERT_TRUE(reference.DefaultSettings());
    // Cleared here and again on the handler below, so that both runs decode under the same
    // setting. The cast narrows the int ~0x100 to 0xFEFF, which leaves the other bits alone.
    reference.Cfg().wDecoderFlags &= uint16_t(~0x100);
    reference.SetCapture(&capture, rate);
    // 40 frames hold 80 subframes; nine records for each and two more make 722.
    ASSERT_EQ(reference.Analysis(), 2 + 9 * 80);

    auto lists = CaptureFromRaw(capture.ToRaw(1), 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_spdif"));
    h.DefaultSetting();
    h.Settings().wDecoderFlags &= uint16_t(~0x100);
    h.Settings().dwFlags |= kCfgDrawsItself;
    ExpectDecodeGivesRecordsOf(h, reference);
    EXPECT_TRUE(h.IsDecodeNeedDraw());
}

TEST_F(AudioDecodeTest, CatalogueListsCodecSsiAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_codec_ssi"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "CODEC_SSI");

    SsiGen::Traffic t;
    // Idle stretches surround the read and the write, so neither transfer touches an end of the
    // capture.
    t.Idle(2);
    t.Read(0x155, 0x3C);
    t.Write(0x0A5, 0xC3);
    t.Idle(2);
    const Capture capture = t.Build();
    const uint64_t rate = 5000000;
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_codec_ssi")));
    ASSERT_TRUE(reference.DefaultSettings());
    reference.SetCapture(&capture, rate);
    // The expected count comes from the generator's own record list, plus one, so it follows any
    // change to the traffic above.
    ASSERT_EQ(reference.Analysis(), int(t.Records().size()) + 1);

    auto lists = CaptureFromRaw(capture.ToRaw(1), 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_codec_ssi"));
    h.DefaultSetting();
    // The decode is started and awaited by hand here, on unchanged defaults. The records are read
    // only after the handler is idle and reports ready, because a worker thread produces them.
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitIdle(h, 120000));
    ASSERT_TRUE(h.IsReady());
    const uint32_t n = h.RecordCount();
    // Only the codes are compared here, not the positions.
    EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n), reference.Codes());
}

TEST_F(AudioDecodeTest, CatalogueListsHdAudioAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_hdaudio"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "HD Audio");

    // The defaults: SDI on channel 2, BCLK on 1, SYNC on 0.
    HdaGen::Link l(false);
    l.Idle(3);
    l.FrameSync();
    l.Response(true, false, 0x12345678);
    l.PacketHeader(3, 2);
    l.Samples({0x5A, 0xA5});
    const Capture capture = l.Build();
    const uint64_t rate = 100000000;
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_hdaudio")));
    ASSERT_TRUE(reference.DefaultSettings());
    reference.SetCapture(&capture, rate);
    // Here the plug-in's count equals the generator's list exactly, with no extra record.
    ASSERT_EQ(reference.Analysis(), int(l.Records().size()));

    auto lists = CaptureFromRaw(capture.ToRaw(1), 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_hdaudio"));
    h.DefaultSetting();
    ExpectDecodeGivesRecordsOf(h, reference);
}

} // namespace
