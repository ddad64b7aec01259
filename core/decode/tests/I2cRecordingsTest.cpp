// The I2C recordings decoded by dec_i2c through StartDecode, from captures in memory and in
// mapped storage: the same records as the test host gets, and the same bytes, directions and
// acknowledges as sigrok-cli's i2c decoder.
#include "core/decode/tests/DecodeHostFixture.h"

#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "testing/RequireOrSkip.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/sigrok/SigrokSession.h"

#include <QDirIterator>


namespace {

using I2cRecordingsTest = DecodeHostTest;

// Each recording is decoded three times: once by the test host as the reference, then by the
// handler from memory and from mapped storage. A fatal check ends the whole test at that
// recording, and the traces name the file and storage it failed on.
TEST_F(I2cRecordingsTest, RecordingsDecodeAsTheTestHostAndSigrokDo)
{
    const QString root = SigrokDumpsFolder("i2c");
    JX_REQUIRE_OR_SKIP(QDir(root).exists(), "no recordings at " << root.toStdString());
    QDirIterator it(root, {"*.sr"}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        SigrokSession session;
        QString error;
        ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
        // Probe's result serves both as the channel number in the channel maps and as an index
        // into session.probes, so a negative one must stop the test here.
        const int scl = session.Probe("scl"), sda = session.Probe("sda");
        ASSERT_GE(scl, 0);
        ASSERT_GE(sda, 0);

        // The test host's records of the same samples and settings.
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_i2c")));
        ASSERT_TRUE(reference.DefaultSettings());
        // Entry 0 is the clock and entry 1 the data line. The handler's map below has to match, or
        // the two decodes read different channels.
        reference.Cfg().iChannelMap[0] = scl;
        reference.Cfg().iChannelMap[1] = sda;
        reference.Cfg().dwSettings[2] &= ~1u; // no glitch filter: sigrok has none
        const Capture raw = Capture::FromRaw(session.samples, session.unitSize);
        reference.SetCapture(&raw, session.sampleRate);
        reference.Analysis();

        for (bool mapped : {false, true}) {
            SCOPED_TRACE(mapped ? "mapped" : "memory");
            auto capture = CaptureFromRaw(session.samples, session.unitSize, session.sampleRate, mapped);
            LaDecodeHandler h;
            Wire(h);
            // The handler gets a bare pointer, so capture is declared before h and is destroyed
            // after it.
            h.SetDecodeData(capture.get(), nullptr, false, session.sampleRate, 0, 0);
            h.SetDecodeName(ShippedPluginPath("dec_i2c"));
            h.DefaultSetting();
            h.Settings().iChannelMap[0] = scl;
            h.Settings().iChannelMap[1] = sda;
            // Clears bit 0 alone and keeps the other defaults, as for the reference. These changes
            // follow DefaultSetting so that the defaults do not replace them.
            h.Settings().dwSettings[2] &= ~1u;
            ASSERT_TRUE(h.StartDecode());
            ASSERT_TRUE(WaitIdle(h, 120000));
            ASSERT_TRUE(h.IsReady());
            const uint32_t n = h.RecordCount();
            std::vector<uint32_t> codes(h.RecordCodes(), h.RecordCodes() + n);
            std::vector<int64_t> positions(h.RecordPositions(), h.RecordPositions() + n);
            EXPECT_EQ(codes, reference.Codes());
            EXPECT_EQ(positions, reference.Positions());
            // One comparison with sigrok is enough, since the mapped records are checked against
            // the same reference.
            if (mapped)
                continue;

            const std::vector<BusEvent> ours = OurEvents(codes, positions);
            const std::vector<BusEvent> theirs =
                SigrokEvents({"-i", path}, I2cSigrokDecoder(session.probes[scl], session.probes[sda]));
            // Also makes the back() call below valid.
            ASSERT_FALSE(theirs.empty());
            const QStringList bytes{"AW", "AR", "DW", "DR"};
            auto theirBytes = OnlyEvents(theirs, bytes, false);
            // A byte whose acknowledge the recording cut off is not written (by design).
            if (bytes.contains(theirs.back().kind))
                theirBytes.pop_back();
            EXPECT_EQ(OnlyEvents(ours, bytes, false), theirBytes);
            EXPECT_EQ(OnlyEvents(ours, {"A", "N"}, false), OnlyEvents(RecordedEvents(theirs, nullptr), {"A", "N"}, false));
        }
        ++files;
    }
    // Without a minimum, an existing but empty folder would pass with nothing compared.
    EXPECT_GE(files, 12);
}

} // namespace
