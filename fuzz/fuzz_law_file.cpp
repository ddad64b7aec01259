// The older LAW waveform file's conversion (WaveFileLoader::ConvertLawFile) on any bytes: the
// input is the file. A conversion that reports a written project must leave one that the
// project's head reader and the view's reader take whole; any other status must leave no
// project behind.
#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/services/project/ProjectFileFormat.h"
#include "apps/mixscope/records/view/ViewSection.h"
#include "common/stream/jXDataStream.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string source = fuzz::ScratchPath("in.law");
    static const std::string target = fuzz::ScratchPath("out.MSW");
    fuzz::WriteFile(source, data, size);
    std::remove(target.c_str());
    WaveFileLoader loader;
    loader.setFiles(0, QString::fromStdString(source), 1, QString::fromStdString(target));
    const int32_t status = loader.Run();
    QFile file(QString::fromStdString(target));
    if (!WaveFileLoader::LawStatusWritten(status)) {
        if (file.exists())
            std::abort();
        return 0;
    }
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    jXDataStream s(&file);
    ProjectFile::HeaderInfo info;
    if (ProjectFile::readHeader(s, file.size(), file.fileName(), false, nullptr, info) != ProjectFile::ReadRefusal::None)
        std::abort();
    qint64 section = 0, id = 0;
    s >> section >> id;
    jx::section::ViewSection view;
    jx::section::DroppingSink sink;
    if (!jx::section::ReadViewSection(s, view, 250, sink, nullptr, nullptr, nullptr))
        std::abort();
    return 0;
}
