// A decoder plug-in (one of fuzz/decoder_plugins.txt, loaded as a shared library through the
// test decode host) decoding a raw capture with a settings block as a stored project would hand
// it over: the decoder's own fields come from the input, the fields the host owns (pointers, the
// capture's extent, the per-call record-list flag) stay the host's. Then every label, channel
// name and the report columns are asked for, as the analyser's views ask; a plug-in that draws its
// own row draws it into a host's list (two row heights) and frees the items again. Plug-ins that
// play sound play into their recording player, and the files a decode leaves in the data folder
// are removed before the next input.
//
// Input: u8 plug-in (its place in the list, modulo the count), u8 unit size (1 + b % 2 bytes per
// sample), u8 sample-rate index, u32 radix, u32 flags, u32 input count, u16 decoder flags,
// i32 channel map[4], u32 settings words[32], i64 cursors (trigger, A..E)[6], then the capture
// (little-endian units). Little-endian throughout (testing/decodehost/DecoderBlockInput.h, which
// the plug-ins' fixtures of this form read too).
#include "fuzz/FuzzSupport.h"
#include "common/plugin/PluginGraphics.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/decodehost/DecoderBlockInput.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Each plug-in keeps its host (and the host's data folder) for the whole run.
std::vector<std::unique_ptr<DecodeHost>> *g_hosts = nullptr;

// What a plug-in reads besides the block, put in place before each input: the math channel's
// configure file (two configures, every operator) and the host's labels A (lines 0-7), B (8-15)
// and C (line 0).
void prepareMath(DecodeHost &host)
{
    QFile file(QDir(host.DataFolder()).filePath("JxMath.txt"));
    if (file.open(QIODevice::WriteOnly))
        file.write("-2147483648\n536870913\n268435458\n"
                   "134217728\n9\n#a\n6\nA + B\nA - (B + C)\n(A + B) x (A - B)\n((A / B) AND C) OR B\n"
                   "A << ((B >> C) XOR A)\nA NAND B\n0\n67108864\n"
                   "134217728\n5\n#b\n2\nA NOR B\nA XNOR C\n0\n67108864\n1073741824\n");
    QByteArray table(256 * 112, '\0');
    int e = 0;
    auto entry = [&](int channel, char name, int32_t kind) {
        char *at = table.data() + 112 * e++;
        at[0] = char(channel);
        at[12] = name;
        std::memcpy(at + 88, &kind, sizeof kind);
    };
    for (int k = 0; k < 16; ++k)
        entry(k, k < 8 ? 'A' : 'B', k % 8 == 0 ? 2 : k % 8 == 7 ? 9999 : 3);
    entry(0, 'C', 1);
    host.SetLabelTable(table);
}

// The bus text table: two groups, one of four lines with a gap of 2 us, one of eight lines.
void prepareBusText(DecodeHost &host)
{
    QFile file(QDir(host.DataFolder()).filePath("CvtBusTab.txt"));
    if (file.open(QIODevice::WriteOnly))
        file.write("[Ch_1]\n0,1,2,3,\n[Gap Time_1]\n2us,\n[Para_1]\n1,One,1\n2,Two,2\n15,Fifteen,15\n"
                   "[Ch_2]\n0,1,2,3,4,5,6,7,\n[Gap Time_2]\n1us,\n[Para_2]\n0,Zero,0\n255,Full,3\n");
}

struct HostFixture {
    const char *plugin;
    void (*prepare)(DecodeHost &);
};
const HostFixture kFixtures[] = {{"dec_math", prepareMath}, {"dec_text_table", prepareBusText}};
std::vector<void (*)(DecodeHost &)> *g_prepare = nullptr;

// The row drawing of a plug-in with DrawItQ into a list record the way the analyser allocates it.
void drawRows(DecodeHost &host, int64_t end)
{
    if (!host.Bind().DrawItQ)
        return;
    std::vector<uint32_t> codes = host.Codes();
    std::vector<int64_t> positions = host.Positions();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pHostCodes = codes.data();
    cfg.pHostPositions = positions.data();
    std::unique_ptr<JxG_Object *[]> items(new JxG_Object *[kGraphicsMaxItems]());
    for (const PluginRect rect : {PluginRect{0, 0, 800, 200}, PluginRect{10, 5, 300, 50}}) {
        GraphicsList list;
        std::memset(&list, 0, sizeof list);
        list.ppItems = items.get();
        list.crText = 0x00FFFFFF;
        std::fill(std::begin(list.lastLine), std::end(list.lastLine), -1);
        std::memset(list.charWidth, 8, sizeof list.charWidth);
        list.iTextHeight = 18;
        host.Bind().DrawItQ(&cfg, &list, &rect, 0, uint64_t(end), int32_t(codes.size()));
        if (list.iCount < 0 || list.iCount > kGraphicsMaxItems)
            std::abort();
        host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
    }
    cfg.pHostCodes = nullptr;
    cfg.pHostPositions = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    g_hosts = new std::vector<std::unique_ptr<DecodeHost>>;
    g_prepare = new std::vector<void (*)(DecodeHost &)>;
    for (const QString &name : QStringLiteral(JX_FUZZ_DECODER_PLUGINS).split(QLatin1Char(','))) {
        auto host = std::make_unique<DecodeHost>();
        // A plug-in with a test variant (its recording player, its pause on a recording clock) is
        // fuzzed in that variant.
        const QString hooks = QStringLiteral(JX_FUZZ_HOOKS_DIR "/") + name + QStringLiteral("_hooks.so");
        const QString path = QFile::exists(hooks) ? hooks : DecodeHost::PluginPath(name);
        if (!host->Load(path) || !host->DefaultSettings())
            std::abort();
        if (auto record = reinterpret_cast<int32_t (*)(int32_t)>(host->Symbol("JxTestAudioRecord")))
            record(1);
        if (auto pause = reinterpret_cast<int32_t (*)(int32_t)>(host->Symbol("JxTestPauseRecord")))
            pause(1);
        g_hosts->push_back(std::move(host));
        void (*prepare)(DecodeHost &) = nullptr;
        for (const HostFixture &f : kFixtures)
            if (name == QLatin1String(f.plugin))
                prepare = f.prepare;
        g_prepare->push_back(prepare);
    }
    // The hosts' data folders go with them at a normal exit.
    std::atexit([] {
        delete g_hosts;
        delete g_prepare;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DecoderBlockInput::Input input;
    if (!DecoderBlockInput::Split(data, size, &input))
        return 0;
    DecodeHost &host = *(*g_hosts)[input.plugin % g_hosts->size()];
    if (auto prepare = (*g_prepare)[input.plugin % g_hosts->size()])
        prepare(host);
    const Capture capture = DecoderBlockInput::CaptureOf(input);
    DecoderBlockInput::Apply(host, input, &capture);
    const int64_t end = std::max<int64_t>(capture.End(), 0);

    const int n = host.Analysis();
    if (n < 0 || size_t(n) != host.Codes().size())
        std::abort();
    host.GroupedLabels();
    for (size_t i = 0; i < host.Codes().size() && i < 256; ++i)
        host.Label(host.Codes()[i], true);
    for (int c = -1; c < 4; ++c)
        host.ChannelName(c);
    host.ReportColumns();
    drawRows(host, end);
    if (auto record = reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestAudioRecord")))
        record(1); // a fresh recorder: the images of one input are not kept for the next
    QDir folder(host.DataFolder());
    for (const QString &file : folder.entryList(QDir::Files))
        folder.remove(file);
    return 0;
}
