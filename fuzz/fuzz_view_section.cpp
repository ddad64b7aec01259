// The waveform view's part of a logic-analyser section and the foreign project import. First
// byte 0: the rest is a compressed section read by the one section reader (data dropped); 1: the
// rest is a project file given to the foreign loader by name. A refusal must never throw, abort
// or allocate what the bytes cannot back; an accepted section keeps the counts it checked.
#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/records/view/ViewSection.h"
#include "common/stream/jXDataStream.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (data[0] % 2 == 0) {
        QByteArray bytes = rest;
        jXDataStream s(&bytes, QIODevice::ReadOnly);
        s.setCompressMode(true);
        jx::section::ViewSection section;
        jx::section::DroppingSink sink;
        bool stop = false;
        if (jx::section::ReadViewSection(s, section, 250, sink, nullptr, &stop, nullptr)) {
            if (section.labels.size() > 250 || section.comments.size() > 10)
                std::abort();
            for (const auto &c : section.comments)
                if (jx::section::CommentRecordFault(*c, c->iDataLen))
                    std::abort();
        }
        return 0;
    }
    static QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/project.MSW");
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(rest) != rest.size())
        return 0;
    f.close();
    WaveFileLoader loader;
    if (loader.LoadProjectSettings(name) && (loader.m_view.labels.size() > 260 || loader.m_iDeviceCount > 8))
        std::abort();
    return 0;
}
