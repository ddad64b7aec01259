// The .kzr settings store on any file: reads of every form, then rewrites. A rewrite that
// reports success reads back what was written and keeps the bytes in front of the section.
#include "core/settings/EnvSettingsFile.h"
#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>

#include <vector>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keys as the program names them: letters, digits, blanks and underscores.
QString keyFrom(FuzzedDataProvider &in)
{
    static const char *const kKnown[] = {"Count", "Name", "Block", "A", "B"};
    const uint8_t pick = in.ConsumeIntegral<uint8_t>();
    if (pick < 5 * 40)
        return QString::fromLatin1(kKnown[pick % 5]);
    QString key;
    for (const char c : in.ConsumeBytes<char>(in.ConsumeIntegralInRange<size_t>(1, 12))) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        key += plain ? QLatin1Char(c) : QLatin1Char('_');
    }
    return key;
}

// The bytes in front of the key's section (the whole file, NUL bytes included, for a new section).
QByteArray bytesInFront(const QByteArray &file, const QString &key)
{
    const int found = file.indexOf((QLatin1Char('[') + key + QLatin1Char(']')).toUtf8());
    return found < 0 ? file : file.left(found);
}

void check(bool ok, const QByteArray &before, const QString &path, const QString &key)
{
    if (ok && !fileBytes(path).startsWith(bytesInFront(before, key)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QString::fromStdString(fuzz::ScratchPath("Test.kzr"));
    // The first half of the input is the file, the second steers the calls.
    const size_t fileSize = size / 2;
    fuzz::WriteFile(path.toStdString(), data, fileSize);
    FuzzedDataProvider in(data + fileSize, size - fileSize);

    EnvSettingsFile store;
    if (store.preparePath(path, 1) != 0)
        std::abort();
    for (int round = 0; round < 8 && in.remaining_bytes() > 0; ++round) {
        const QString key = keyFrom(in);
        int i = 0;
        int64_t l = 0;
        QString s;
        uint8_t block[64];
        store.readInt(key, i, -1);
        store.readInt64(key, l, -1);
        store.readString(key, s, QString());
        store.readBytes(key, block, in.ConsumeIntegralInRange<int>(0, int(sizeof block)));
        store.readStringPastBreak(key, s, QString());
        QByteArray parsed;
        const int wanted = in.ConsumeIntegralInRange<int>(0, 64);
        if (store.readBlock(key, parsed, wanted) == 0 && parsed.size() > wanted)
            std::abort();

        const QByteArray before = fileBytes(path);
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: {
            const int v = in.ConsumeIntegral<int>();
            const bool ok = store.writeInt(key, v);
            check(ok, before, path, key);
            if (ok && (store.readInt(key, i, ~v) != 0 || i != v))
                std::abort();
            break;
        }
        case 1: {
            const int64_t v = in.ConsumeIntegral<int64_t>();
            const bool ok = store.writeInt64(key, v);
            check(ok, before, path, key);
            if (ok && (store.readInt64(key, l, ~v) != 0 || l != v))
                std::abort();
            break;
        }
        case 2: {
            const std::string raw = in.ConsumeRandomLengthString(64);
            const QString text = QString::fromUtf8(raw.data(), int(raw.size()));
            const bool ok = store.writeString(key, text);
            check(ok, before, path, key);
            // A leading line break is taken for the one after the key: the text starts after it.
            const bool exact = !text.startsWith(QLatin1Char('\r')) && !text.startsWith(QLatin1Char('\n'));
            if (ok && exact && (store.readString(key, s, QStringLiteral("-")) != 0 || s != text))
                std::abort();
            break;
        }
        default: {
            const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 40));
            const bool ok = store.writeBytes(key, bytes.data(), int(bytes.size()));
            check(ok, before, path, key);
            std::vector<uint8_t> back(bytes.size() + 1, 0xEE);
            if (ok && (store.readBytes(key, back.data(), int(back.size())) != 0
                       || !std::equal(bytes.begin(), bytes.end(), back.begin()) || back.back() != 0))
                std::abort();
            break;
        }
        }
    }
    return 0;
}
