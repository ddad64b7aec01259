#include "common/stream/jXDataStream.h"

#include <QBuffer>
#include <QFileDevice>
#include <QMetaType>
#include <QThread>
#include <QtEndian>

#include <algorithm>

namespace {

// deflate packs at most about 1032 bytes into one; a block claiming more is not one we wrote.
constexpr qint64 kMaxInflateRatio = 1032;
constexpr qint64 kInflateSlack = 1024;

// Blocks compressed at once: each holds about 10 MB of input and its output while it waits.
size_t compressingLimit()
{
    static const size_t limit = size_t(std::clamp(QThread::idealThreadCount(), 1, 6));
    return limit;
}

// The value types the suite's files keep in a QVariant. Any other type in a stream is refused:
// Qt would build containers and registered types from counts it has not checked.
bool isStoredVariantType(quint32 type)
{
    switch (type) {
    case QMetaType::UnknownType: // an invalid QVariant
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

// Looks ahead without reading: the big-endian word `at` bytes on; false when it is not there.
bool peekWord(QIODevice *device, int at, quint32 &word)
{
    char bytes[12];
    if (at + 4 > int(sizeof bytes) || device->peek(bytes, at + 4) != at + 4)
        return false;
    word = qFromBigEndian<quint32>(bytes + at);
    return true;
}

} // namespace

jXDataStream::jXDataStream(QIODevice *device) : m_pDeviceStream(new QDataStream(device))
{
    m_pDeviceStream->setVersion(kVersion);
    m_pCurrent = m_pDeviceStream.get();
}

jXDataStream::jXDataStream(QByteArray *array, QIODevice::OpenMode mode)
    : m_pDeviceStream(new QDataStream(array, mode))
{
    m_pDeviceStream->setVersion(kVersion);
    m_pCurrent = m_pDeviceStream.get();
}

jXDataStream::~jXDataStream()
{
    if (m_fPendingWrite && m_fCompress && !m_block.isEmpty())
        writeBlock();
    writeCompressedBlocks(0);
    m_pBlockStream.reset();
    m_pBlockDevice.reset();
    m_pDeviceStream.reset();
}

void jXDataStream::newBlockStream()
{
    m_pBlockStream.reset();
    m_pBlockDevice.reset(new QBuffer(&m_block));
    m_pBlockDevice->open(QIODevice::ReadWrite);
    m_pBlockStream.reset(new QDataStream(m_pBlockDevice.get()));
    m_pBlockStream->setVersion(kVersion);
    m_pCurrent = m_pBlockStream.get();
}

void jXDataStream::setCompressMode(bool on)
{
    if (on == m_fCompress)
        return;
    m_fCompress = on;
    if (on) {
        m_block.clear();
        newBlockStream();
    } else {
        // Nothing written must be lost when a caller switches back: the pending block goes out.
        if (m_fPendingWrite && !m_block.isEmpty())
            writeBlock();
        writeCompressedBlocks(0);
        m_pBlockStream.reset();
        m_pBlockDevice.reset();
        m_block.clear();
        m_pCurrent = m_pDeviceStream.get();
        m_fPendingWrite = false;
    }
}

void jXDataStream::noteDeviceWrite()
{
    if (m_pDeviceStream->status() == QDataStream::WriteFailed)
        m_status = WriteFailed;
}

bool jXDataStream::writeBlock()
{
    // The worker owns its copy of the block; the buffer starts afresh for the next one.
    m_compressing.push_back(
        std::async(std::launch::async, [block = std::move(m_block)] { return qCompress(block, -1); }));
    m_block = QByteArray();
    newBlockStream();
    writeCompressedBlocks(compressingLimit() - 1);
    return m_status != WriteFailed;
}

void jXDataStream::writeCompressedBlocks(size_t keep)
{
    while (m_compressing.size() > keep) {
        const QByteArray packed = m_compressing.front().get();
        m_compressing.pop_front();
        *m_pDeviceStream << packed;
        noteDeviceWrite();
    }
}

bool jXDataStream::finish()
{
    if (m_fPendingWrite && m_fCompress && !m_block.isEmpty())
        writeBlock();
    writeCompressedBlocks(0);
    m_fPendingWrite = false;
    if (auto *file = qobject_cast<QFileDevice *>(m_pDeviceStream->device())) {
        if (file->isOpen() && (file->openMode() & QIODevice::WriteOnly) &&
            (!file->flush() || file->error() == QFileDevice::WriteError))
            m_status = WriteFailed;
    }
    noteDeviceWrite();
    return m_status != WriteFailed;
}

void jXDataStream::flushBlock()
{
    if (!m_fCompress) {
        noteDeviceWrite();
        return;
    }
    if (m_block.size() > kBlockLimit)
        writeBlock();
    m_fPendingWrite = true;
}

void jXDataStream::fetchBlock()
{
    if (!m_fCompress)
        return;
    m_fPendingWrite = false;
    if (!m_pBlockStream->atEnd())
        return;
    m_block.clear();
    newBlockStream();
    if (!sizeFits(*m_pDeviceStream, Sized::ByteArray))
        return;
    QByteArray packed;
    *m_pDeviceStream >> packed;
    if (m_pDeviceStream->status() != QDataStream::Ok) {
        if (m_status == Ok)
            m_status = m_pDeviceStream->status() == QDataStream::ReadCorruptData ? ReadCorruptData : ReadPastEnd;
        m_pDeviceStream->resetStatus();
        return;
    }
    if (packed.isEmpty())
        return;
    // qUncompress allocates the size a block claims before it inflates anything.
    const qint64 claimed = packed.size() >= 4 ? qFromBigEndian<quint32>(packed.constData()) : -1;
    if (claimed < 0 || claimed > (packed.size() - 4) * kMaxInflateRatio + kInflateSlack) {
        refuse();
        return;
    }
    QByteArray plain = qUncompress(packed);
    // A block is never empty: an empty result is a block that did not uncompress.
    if (plain.isEmpty())
        m_status = ReadCorruptData;
    m_block = plain;
    m_pBlockDevice->seek(0);
}

void jXDataStream::noteRead(const QDataStream &s)
{
    if (s.status() == QDataStream::Ok || m_status != Ok)
        return;
    m_status = s.status() == QDataStream::ReadCorruptData ? ReadCorruptData : ReadPastEnd;
}

#define JX_READ(v)                 \
    fetchBlock();                  \
    *m_pCurrent >> v;              \
    noteRead(*m_pCurrent);         \
    return *this

jXDataStream &jXDataStream::operator>>(qint8 &v) { JX_READ(v); }
jXDataStream &jXDataStream::operator>>(qint16 &v) { JX_READ(v); }
jXDataStream &jXDataStream::operator>>(qint32 &v) { JX_READ(v); }
jXDataStream &jXDataStream::operator>>(qint64 &v) { JX_READ(v); }
jXDataStream &jXDataStream::operator>>(double &v) { JX_READ(v); }
jXDataStream &jXDataStream::operator>>(bool &v) { JX_READ(v); }
jXDataStream &jXDataStream::operator>>(QRect &v) { JX_READ(v); }

#undef JX_READ

// Values of a stored length: the length and type are checked before Qt reads (and allocates).
#define JX_READ_SIZED(v, sized, empty) \
    fetchBlock();                      \
    if (!sizeFits(*m_pCurrent, sized)) \
        v = empty;                     \
    else                               \
        *m_pCurrent >> v;              \
    noteRead(*m_pCurrent);             \
    return *this

jXDataStream &jXDataStream::operator>>(char *&v) { JX_READ_SIZED(v, Sized::Bytes, nullptr); }
jXDataStream &jXDataStream::operator>>(QVariant &v) { JX_READ_SIZED(v, Sized::Variant, QVariant()); }
jXDataStream &jXDataStream::operator>>(QString &v) { JX_READ_SIZED(v, Sized::String, QString()); }
jXDataStream &jXDataStream::operator>>(QByteArray &v) { JX_READ_SIZED(v, Sized::ByteArray, QByteArray()); }

#undef JX_READ_SIZED

bool jXDataStream::sizeFits(QDataStream &s, Sized kind)
{
    QIODevice *device = s.device();
    // A sequential device cannot say what is left; Qt reads strings from it in bounded steps.
    if (device == nullptr || device->isSequential())
        return true;
    const qint64 left = device->bytesAvailable();
    int at = 0;
    if (kind == Sized::Variant) {
        quint32 type = 0;
        // Too short: Qt's own read reports the end.
        if (!peekWord(device, 0, type))
            return true;
        if (!isStoredVariantType(type))
            return refuse();
        if (type != QMetaType::QString && type != QMetaType::QByteArray)
            return true;
        kind = type == QMetaType::QString ? Sized::String : Sized::ByteArray;
        at = 5; // type word and null flag
    }
    quint32 length = 0;
    if (!peekWord(device, at, length))
        return true;
    const bool null = length == 0xFFFFFFFFu && kind != Sized::Bytes;
    if (null || qint64(length) <= left - at - 4)
        return true;
    return refuse();
}

bool jXDataStream::refuse()
{
    if (m_status == Ok)
        m_status = ReadCorruptData;
    return false;
}

int jXDataStream::readRawData(char *dst, int n)
{
    fetchBlock();
    const int got = m_pCurrent->readRawData(dst, n);
    if (got < n && m_status == Ok && !m_fCompress)
        m_status = ReadPastEnd;
    if (got < 0 && m_status == Ok)
        m_status = ReadPastEnd;
    return got;
}

int jXDataStream::readDeviceRawData(char *dst, int n)
{
    const int got = m_pDeviceStream->readRawData(dst, n);
    if (got < n && m_status == Ok)
        m_status = ReadPastEnd;
    return got;
}

#define JX_WRITE(v)        \
    *m_pCurrent << v;      \
    flushBlock();          \
    return *this

jXDataStream &jXDataStream::operator<<(qint8 v) { JX_WRITE(v); }
jXDataStream &jXDataStream::operator<<(bool v) { JX_WRITE(qint8(v ? 1 : 0)); }
jXDataStream &jXDataStream::operator<<(qint16 v) { JX_WRITE(v); }
jXDataStream &jXDataStream::operator<<(qint32 v) { JX_WRITE(v); }
jXDataStream &jXDataStream::operator<<(qint64 v) { JX_WRITE(v); }
jXDataStream &jXDataStream::operator<<(double v) { JX_WRITE(v); }
jXDataStream &jXDataStream::operator<<(const char *v) { JX_WRITE(v); }
jXDataStream &jXDataStream::operator<<(const QRect &v) { JX_WRITE(v); }
jXDataStream &jXDataStream::operator<<(const QString &v) { JX_WRITE(v); }
jXDataStream &jXDataStream::operator<<(const QByteArray &v) { JX_WRITE(v); }
jXDataStream &jXDataStream::operator<<(const QVariant &v) { JX_WRITE(v); }

#undef JX_WRITE

jXDataStream &jXDataStream::writeBytes(const char *p, uint n)
{
    m_pCurrent->writeBytes(p, n);
    flushBlock();
    return *this;
}

int jXDataStream::writeRawData(const char *p, int n)
{
    const int written = m_pCurrent->writeRawData(p, n);
    flushBlock();
    return written;
}

bool jXDataStream::atEnd() const
{
    return m_pCurrent->atEnd() && m_pDeviceStream->atEnd();
}

std::unique_ptr<QDataStream> jXDataStream::createReader(QByteArray &array)
{
    std::unique_ptr<QDataStream> reader(new QDataStream(&array, QIODevice::ReadOnly));
    reader->setVersion(kVersion);
    return reader;
}
