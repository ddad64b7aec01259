// The LIN plug-in as the analyser finds and runs it: the decoder catalogue lists it from the
// shipped plug-in folder, and a decode through LaDecodeHandler, with a description file named by
// the list file in the program's working folder, gives the test host's records and the report's
// signal rows.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeReport.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "plugins/dec_lin/tests/LinSignal.h"
#include "testing/decodehost/DecodeHost.h"

#include <QFile>

namespace {

using LinDecodeTest = DecodeHostTest;

// The list file and the description file in a data folder: one frame with one 8-bit signal.
void WriteDescription(const QString &folder)
{
    QFile ldf(folder + "door.ldf");
    ASSERT_TRUE(ldf.open(QIODevice::WriteOnly));
    ldf.write("Signals {\n  Lamp: 8, 0, ECU, Door ;\n}\nFrames {\n  LampFrame: 0x10, ECU, 1 {\n    Lamp, 0 ;\n  }\n}\n"
              "Signal_encoding_types {\n  LampEnc {\n    logical_value, 42, \"on\" ;\n  }\n}\n"
              "Signal_representation {\n  LampEnc: Lamp ;\n}\n");
    QFile list(folder + "JxLin.txt");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QFile::encodeName(folder + "door.ldf") + "\n");
}

TEST_F(LinDecodeTest, CatalogueListsItAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_lin"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "LIN");

    const uint64_t rate = 1000000;
    LinBus bus(rate, 19200);
    for (int n = 0; n < 3; ++n) {
        LinFrameSpec f;
        f.id = 0x10;
        f.data = {uint8_t(0x2A + n)};
        f.breakBits = 26;
        bus.Frame(f);
    }
    const Capture capture = bus.Build(30);
    const uint32_t mode = 0x80000000u | 8; // the description file of line 0, 19200 bit/s

    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_lin")));
    ASSERT_TRUE(reference.DefaultSettings());
    WriteDescription(reference.DataFolder());
    reference.Cfg().dwSettings[2] = mode;
    reference.SetCapture(&capture, rate);
    ASSERT_GT(reference.Analysis(), 10);

    WriteDescription(WorkingFolder());
    auto lists = CaptureFromRaw(capture.ToRaw(1), 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_lin"));
    h.DefaultSetting();
    h.Settings().dwSettings[2] = mode;
    ExpectDecodeGivesRecordsOf(h, reference);

    // Three frame rows, each followed by the frame's name and its signal.
    const LaDecodeReport *model = h.Report();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->rowCount(), 9);
    EXPECT_EQ(model->CellText(0, 1).trimmed(), "LIN Frame");
    EXPECT_EQ(model->CellText(1, 5), "LampFrame(50)");
    EXPECT_EQ(model->CellText(2, 5), "[00:07]Lamp = 2A (on)");
    EXPECT_EQ(model->CellText(5, 5), "[00:07]Lamp = 2B");
}

} // namespace
