// The project file's head and window record (ProjectFile::readHeader) on any bytes, with the
// packed window section of versions 3 and 4. The first byte picks the file name (which decides
// waveform-only files before version 8), whether waveform-only files are accepted and which
// protocol ids have firmware; the rest is the file. A record that was read must write and read
// back the same, and a refused file must leave the caller's record as it was.
#include "apps/mixscope/services/project/ProjectFileFormat.h"
#include "common/stream/jXDataStream.h"
#include "fuzz/FuzzSupport.h"

#include <QBuffer>

#include <cstdlib>

namespace {

bool sameRecord(const ProjectFile::WindowRecord &a, const ProjectFile::WindowRecord &b)
{
    if (a.winType != b.winType || a.protocolId != b.protocolId || a.devWord != b.devWord || a.modelId != b.modelId
        || a.progVersion != b.progVersion || a.devCount != b.devCount)
        return false;
    for (int i = 0; i < a.devCount; ++i)
        if (a.serials[i] != b.serials[i])
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t options = data[0];
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QString name = (options & 1) ? QStringLiteral("fuzz.MSW") : QStringLiteral("fuzz.law");
    const bool acceptWaveOnly = (options & 2) != 0;
    const int32_t noFirmware = (options & 4) ? 2730 : 1234;
    auto hasFirmware = [noFirmware](int32_t id) { return id != noFirmware; };

    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    jXDataStream stream(&file);
    ProjectFile::HeaderInfo info;
    info.record.devWord = 0x5A5A;
    const ProjectFile::ReadRefusal refusal =
        ProjectFile::readHeader(stream, bytes.size(), name, acceptWaveOnly, hasFirmware, info);
    if (refusal != ProjectFile::ReadRefusal::None) {
        if (info.record.devWord != 0x5A5A || info.version != 0)
            std::abort(); // a refused head changed the caller's record
        return 0;
    }
    const ProjectFile::WindowRecord &r = info.record;
    if (r.devCount < 1 || r.devCount > ProjectFile::kMaxDevices)
        std::abort();
    if (ProjectFile::sectionIsPacked(info.version)) {
        QByteArray packed, section;
        stream >> packed;
        if (stream.status() == jXDataStream::Ok)
            (void)ProjectFile::unpackSection(packed, section);
    }

    // What was read writes and reads back the same.
    QByteArray again;
    {
        jXDataStream out(&again, QIODevice::WriteOnly);
        ProjectFile::writeHeader(out, r, (options & 8) != 0);
        if (!out.finish())
            std::abort();
    }
    jXDataStream in(&again, QIODevice::ReadOnly);
    ProjectFile::HeaderInfo back;
    if (ProjectFile::readHeader(in, again.size(), name, true, nullptr, back) != ProjectFile::ReadRefusal::None
        || !sameRecord(back.record, r))
        std::abort();
    return 0;
}
