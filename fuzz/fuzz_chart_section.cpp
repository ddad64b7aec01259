// The chart section of a protocol-analyser window's project file (JxGraphicContainer::Serialize
// reading) on any bytes, compressed when the first byte says so. An accepted section is rebuilt
// into views and series, written again, and the written section must read back.
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "common/stream/jXDataStream.h"
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QScreen>

#include <sanitizer/lsan_interface.h>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    // The series keep their points in store files of the working folder: a home of our own.
    const std::string &home = fuzz::ScratchFolder();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_chart_section";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    // Qt's offscreen platform never frees the screen it adds: not a leak of the reader's.
    for (QScreen *screen : QGuiApplication::screens())
        __lsan_ignore_object(screen);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    in.setCompressMode((data[0] & 1) != 0);
    JxGraphicContainer container;
    if (!container.Serialize(in, false)) {
        if (container.ApplyLoadedData())
            std::abort(); // a refused section left something to rebuild
        return 0;
    }
    if (!container.ApplyLoadedData())
        return 0;
    QByteArray written;
    {
        jXDataStream out(&written, QIODevice::WriteOnly);
        if (!container.Serialize(out, true) || !out.finish())
            return 0; // a series whose store cannot be written is reported, not fatal
    }
    JxGraphicContainer again;
    jXDataStream back(&written, QIODevice::ReadOnly);
    if (!again.Serialize(back, false))
        std::abort();
    return 0;
}
