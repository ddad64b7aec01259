// The math plug-in as the analyser runs it: LaDecodeHandler sends its label table (buses A and B,
// signal C) and its working folder, where JxMath.txt lies, and the decode gives the records the
// test host gets from the same samples, labels and file.
#include "core/decode/tests/DecodeHostFixture.h"
#include "common/labels/CHINFO.h"
#include "testing/decodehost/DecodeHost.h"

#include <QFile>

#include <cstring>

namespace {

// Raw bytes of JxMath.txt as both hosts read it: one value or expression a line, so a change to
// the line order changes what the decode is given.
constexpr char kFile[] = "-2147483648\n536870913\n268435457\n134217728\n5\n#run\n2\n"
                         "(A + B) x C\nA - (B + C)\n0\n67108864\n1073741824\n";

class MathDecodeRunTest : public DecodeHostTest
{
};

void writeFile(const QString &folder)
{
    // The name is joined on without a separator, so the folder has to end in one. A failed open
    // leaves only this helper; the calling test runs on.
    QFile file(folder + "JxMath.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kFile);
}

} // namespace

TEST_F(MathDecodeRunTest, TheHandlerDecodesAsTheTestHost)
{
    const uint64_t rate = 1000000;
    QByteArray raw;
    // Each sample is four bytes: bus A in byte 0, bus B in byte 1, C in bit 0 of byte 2, and a
    // zero. The periods 3, 5, 11 and 7 keep the changes from falling together. At i = 33, A is 11
    // * 29 = 319, cut to 63; B is 42 + 128 = 170; C is 0.
    for (int i = 0; i < 3000; ++i) {
        const char a = char((i / 3) * 29), b = char((i / 5) * 7 + ((i / 11) & 1 ? 0x80 : 0));
        raw.append(a).append(b).append(char((i / 7) & 1)).append('\0');
    }
    writeFile(WorkingFolder());

    // The host's labels: A on 0-7, B on 8-15, C on 16, and the math label itself.
    int32_t busA[8], busB[8], lineC[1] = {16};
    for (int k = 0; k < 8; ++k) {
        busA[k] = k;
        busB[k] = 8 + k;
    }
    CHINFO labels[4];
    auto label = [&](int i, const char *name, int32_t kind, int32_t n, int32_t *list) {
        std::strcpy(labels[i].szName, name);
        labels[i].iType = kind;
        labels[i].SetChannels(list, n);
    };
    label(0, "A", kLabelGroup, 8, busA);
    label(1, "B", kLabelGroup, 8, busB);
    label(2, "C", kLabelSignal, 1, lineC);
    label(3, "MATH", kLabelDecode, 0, nullptr);
    // The reference takes the same labels as a flat table of 112-byte entries: channel at 0, name
    // at 12, kind at 88. Zero filling ends the names and leaves the unused entries blank.
    QByteArray table(256 * 112, '\0');
    int e = 0;
    auto entry = [&](int channel, const char *name, int32_t kind) {
        char *at = table.data() + 112 * e++;
        at[0] = char(channel);
        std::strcpy(at + 12, name);
        std::memcpy(at + 88, &kind, sizeof kind);
    };
    // A bus is spread over eight entries with one name: kind 2 on its first channel, 9999 on its
    // last and 3 between. A single line such as C has kind 1.
    for (int k = 0; k < 8; ++k)
        entry(k, "A", k == 0 ? 2 : k == 7 ? 9999 : 3);
    for (int k = 0; k < 8; ++k)
        entry(8 + k, "B", k == 0 ? 2 : k == 7 ? 9999 : 3);
    entry(16, "C", 1);

    for (uint32_t item = 0; item < 2; ++item) {
        SCOPED_TRACE(item);
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_math")));
        ASSERT_TRUE(reference.DefaultSettings());
        writeFile(reference.DataFolder());
        reference.SetLabelTable(table);
        reference.Cfg().wDecoderFlags = 0x29;
        // The item goes in above the low byte: 0x64 for item 0, 0x164 for item 1. The handler gets
        // the same two overrides below, also after its defaults.
        reference.Cfg().dwSettings[1] = 0x64 | item << 8;
        const Capture capture = Capture::FromRaw(raw, 4);
        reference.SetCapture(&capture, rate);
        // Rules out a match between two nearly empty decodes.
        ASSERT_GT(reference.Analysis(), 100);

        auto lists = CaptureFromRaw(raw, 4, rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetLabelTable(labels, 4, 3);
        h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath("dec_math"));
        h.DefaultSetting();
        h.Settings().wDecoderFlags = 0x29;
        h.Settings().dwSettings[1] = 0x64 | item << 8;
        ExpectDecodeGivesRecordsOf(h, reference);
    }
}
