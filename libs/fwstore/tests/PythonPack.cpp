/*
 * Supplies the tests with packs and content. A pack spec goes as JSON through a temporary file to
 * a Python script, which writes the pack, while the key and counter for the spec come from the
 * store's own default settings. The byte generators depend only on size and seed, so expected
 * images can be rebuilt.
 */
#include "PythonPack.h"

#include "libs/fwstore/FwSettings.h"
#include "testing/python/RunPython.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryFile>

bool writePythonPack(const QJsonObject &spec, const QString &packPath, QString &error)
{
    QTemporaryFile specFile;
    if (!specFile.open()) {
        error = "cannot write the spec";
        return false;
    }
    specFile.write(QJsonDocument(spec).toJson());
    // The script opens the file by name in another process and would miss bytes still in Qt's
    // buffer.
    specFile.flush();
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("libs/fwstore/tests/write_pack.py"), {specFile.fileName(), packPath});
    if (!run.ok()) {
        error = QString::fromLocal8Bit(run.err);
        return false;
    }
    return true;
}

namespace {
QString hex(const std::array<uint8_t, 16> &bytes)
{
    // The explicit length keeps zero bytes from ending the array early.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes.data()), 16).toHex());
}
} // namespace

QString defaultKeyHex()
{
    return hex(fwDefaultSettings().key);
}

QString defaultCounterHex()
{
    return hex(fwDefaultSettings().initialCounter);
}

int defaultNameConstant()
{
    return fwDefaultSettings().nameConstant;
}

std::vector<uint8_t> randomBytes(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    uint64_t state = seed * 6364136223846793005ull + 1442695040888963407ull;
    for (auto &byte : bytes) {
        // Unsigned arithmetic wraps at 64 bits. The top byte is taken because the low bits of such
        // a generator repeat quickly.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        byte = static_cast<uint8_t>(state >> 56);
    }
    return bytes;
}

std::vector<uint8_t> patternBytes(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    // With seed 5, index 8 gives 1 * 5 + 2 = 7.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i / 7) * seed + (i % 3));
    return bytes;
}

// Replaces existing content, and returns the path even when the file cannot be opened.
QString writeBytes(const QString &path, const std::vector<uint8_t> &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

std::vector<uint8_t> readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return std::vector<uint8_t>(data.begin(), data.end());
}
