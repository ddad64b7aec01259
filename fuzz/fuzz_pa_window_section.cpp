// The protocol-analyser window's section of project and swap files (LoadFromStream) on any bytes.
// First byte: bit 0 the stream is compressed, bit 1 the swap form. Then the window tag, then the
// sections; in the project form the window's own protocol settings are put in after the tag, so
// that the inputs reach the section dispatcher. Whatever loads must leave the window usable: its
// stores hold what they count and a second save succeeds.
// One window serves the whole run, as a window of the program opens one file after another: its
// making (tool bar, views, search workers, the decoder list read from the plug-in folder) costs a
// hundred times what most inputs do. An input that fails only after another one is reproduced by
// running the two in order.
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "common/stream/jXDataStream.h"
#include "fuzz/FuzzWidgets.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QCoreApplication>

#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr uint32_t kProtocolId = 68158840; // the two-table test module

// Time, then one column of each stored form.
const PAColumnDesc kColumns[] = {{1, 2, "Time", 200, 0, {}}, {2, 0, "Text", 100, 0, {}}, {3, 1, "Data", 300, 1, {}},
                                 {6, 0, "Short", 60, 0, {}}, {10, 0, "Flag", 60, 0, {}}, {0, 0, "", 0, 0, {}}};

TestSubWindowHost *g_host = nullptr;

std::unique_ptr<PASubWindow> MakeWindow()
{
    auto w = std::make_unique<PASubWindow>(g_host);
    if (!w->SetupProtocol(0, int(kProtocolId)))
        std::abort();
    PAProtocolSession *s = w->Session();
    s->m_pColumns = std::make_unique<PAColumnTable>(kColumns);
    s->m_pColumns2 = std::make_unique<PAColumnTable>(kColumns);
    w->SetModel();
    w->BuildSettingsSet({{kProtocolId, QStringLiteral("Fuzz")}});
    w->SetFileNameOnly(QStringLiteral("fuzz.MSW"));
    return w;
}

PASubWindow *g_window = nullptr;
// The fresh window's protocol settings, put into every project-form input: those a load leaves in
// the window are the earlier input's.
QByteArray *g_settings = nullptr;

void LoadOnce(const uint8_t *data, size_t size)
{
    const bool compressed = (data[0] & 1) != 0, swap = (data[0] & 2) != 0;
    PASubWindow *w = g_window;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (!swap && bytes.size() >= 4)
        bytes.insert(4, *g_settings);
    bool loaded;
    {
        jXDataStream in(&bytes, QIODevice::ReadOnly);
        in.setCompressMode(compressed);
        loaded = w->LoadFromStream(&in, swap);
    }
    if (loaded && !swap)
        w->FinishFileLoad();
    for (int t = 0; t < 2; ++t) {
        PARecordStore *store = w->DataModel(t)->Store();
        const uint64_t n = store->GetCount();
        if (n > 0 && (!store->GetCopyAt(0) || !store->GetCopyAt(n - 1)))
            std::abort();
    }
    QByteArray again;
    jXDataStream out(&again, QIODevice::WriteOnly);
    if (!w->SaveToStream(&out, swap, false, -1, -1, nullptr) || !out.finish())
        std::abort();
    // The stores are emptied as for a new capture, and what the load posted is handled, within
    // the input: an input that leaves allocations for the next one to free makes the fuzzer look
    // for leaks in the whole heap, and the next input starts from the window's empty state.
    w->SetModel();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_pa_window_section");
    RegisterAllTestModules();
    g_host = new TestSubWindowHost;
    __lsan_ignore_object(g_host);
    g_window = MakeWindow().release();
    __lsan_ignore_object(g_window);
    g_settings = new QByteArray;
    {
        jXDataStream out(g_settings, QIODevice::WriteOnly);
        g_window->SettingsSet()->Save(out);
        out.finish();
    }
    // What a window makes on its first load (fonts, caches) exists before the first input.
    const uint8_t warmUp[1] = {0};
    LoadOnce(warmUp, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size >= 1)
        LoadOnce(data, size);
    return 0;
}
