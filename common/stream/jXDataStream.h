#pragma once
// The typed data stream of the analyser's own files and blobs (projects, waveform files,
// window sections). Plain mode writes Qt data-stream version 16, big-endian. Compress mode
// collects writes in a block buffer and puts each block on the device as a QByteArray holding
// the qCompress output, cut after the write that took the buffer past 10,485,760 bytes.
//
// Unlike a bare QDataStream, the stream keeps a status: a block that does not uncompress, a
// read past the end and a failed device write are reported, and finish() writes the last
// block and says whether it reached the device.
//
// A long write compresses its blocks on worker threads, a few at a time, and puts them on the
// device in their order: the bytes are those of one block after the other, only sooner. The
// device holds every block once finish() returns, the compress mode is switched off or the
// stream is destroyed.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QRect>
#include <QString>
#include <QVariant>

#include <deque>
#include <future>
#include <memory>

class QBuffer;

class jXDataStream
{
public:
    static constexpr int kBlockLimit = 10485760; // a block is cut once it holds more than this
    static constexpr QDataStream::Version kVersion = QDataStream::Qt_5_4; // 16

    enum Status {
        Ok = 0,
        ReadPastEnd,     // a read found no more data
        ReadCorruptData, // a compressed block did not uncompress or claims more than it can
                         // hold, a value was malformed, a stored length exceeds the bytes
                         // left, or a QVariant holds a type the suite never writes
        WriteFailed,     // the device refused bytes
    };

    explicit jXDataStream(QIODevice *device);
    jXDataStream(QByteArray *array, QIODevice::OpenMode mode);
    // Writes a pending last block (as finish() does); call finish() first to learn whether it
    // reached the device.
    ~jXDataStream();
    jXDataStream(const jXDataStream &) = delete;
    jXDataStream &operator=(const jXDataStream &) = delete;

    void setCompressMode(bool on);
    bool compressMode() const { return m_fCompress; }

    // Writes the last block of compress mode (when writes are pending) and flushes a file
    // device. True when every byte written so far reached the device. Later writes start a new
    // block sequence after it.
    bool finish();

    Status status() const { return m_status; }
    void resetStatus() { m_status = Ok; }

    jXDataStream &operator>>(qint8 &v);
    jXDataStream &operator>>(qint16 &v);
    jXDataStream &operator>>(qint32 &v);
    jXDataStream &operator>>(qint64 &v);
    jXDataStream &operator>>(double &v);
    jXDataStream &operator>>(bool &v);
    jXDataStream &operator>>(char *&v); // new[]; null for a stored length 0
    jXDataStream &operator>>(QVariant &v);
    jXDataStream &operator>>(QRect &v);
    jXDataStream &operator>>(QString &v);
    jXDataStream &operator>>(QByteArray &v);
    jXDataStream &operator>>(quint8 &v) { return *this >> reinterpret_cast<qint8 &>(v); }
    jXDataStream &operator>>(quint16 &v) { return *this >> reinterpret_cast<qint16 &>(v); }
    jXDataStream &operator>>(quint32 &v) { return *this >> reinterpret_cast<qint32 &>(v); }
    jXDataStream &operator>>(quint64 &v) { return *this >> reinterpret_cast<qint64 &>(v); }
    int readRawData(char *dst, int n);
    // Raw read straight from the device, past any block handling.
    int readDeviceRawData(char *dst, int n);

    jXDataStream &operator<<(qint8 v);
    jXDataStream &operator<<(bool v);
    jXDataStream &operator<<(qint16 v);
    jXDataStream &operator<<(qint32 v);
    jXDataStream &operator<<(qint64 v);
    jXDataStream &operator<<(double v);
    jXDataStream &operator<<(const char *v);
    jXDataStream &operator<<(const QRect &v);
    jXDataStream &operator<<(const QString &v);
    jXDataStream &operator<<(const QByteArray &v);
    jXDataStream &operator<<(const QVariant &v);
    // Unsigned values go through the signed operation of the same width (same bytes).
    jXDataStream &operator<<(quint8 v) { return *this << qint8(v); }
    jXDataStream &operator<<(quint16 v) { return *this << qint16(v); }
    jXDataStream &operator<<(quint32 v) { return *this << qint32(v); }
    jXDataStream &operator<<(quint64 v) { return *this << qint64(v); }
    jXDataStream &writeBytes(const char *p, uint n);
    int writeRawData(const char *p, int n);

    bool atEnd() const;

    static std::unique_ptr<QDataStream> createReader(QByteArray &array);

private:
    void flushBlock();
    void fetchBlock();
    bool writeBlock();
    // Puts the compressed blocks on the device, oldest first, until at most `keep` are still
    // being compressed.
    void writeCompressedBlocks(size_t keep);
    void newBlockStream();
    void noteRead(const QDataStream &s);
    // What a length-prefixed read is about to take: a QVariant's type must be one the suite's
    // files hold, and no stored length may exceed the bytes left. False (status
    // ReadCorruptData) when the value is refused; nothing is read then.
    enum class Sized { Bytes, String, ByteArray, Variant };
    bool sizeFits(QDataStream &s, Sized kind);
    bool refuse();
    void noteDeviceWrite();

    bool m_fCompress = false;
    std::unique_ptr<QDataStream> m_pDeviceStream;
    QByteArray m_block;
    std::unique_ptr<QBuffer> m_pBlockDevice;
    std::unique_ptr<QDataStream> m_pBlockStream;
    QDataStream *m_pCurrent = nullptr;
    std::deque<std::future<QByteArray>> m_compressing; // blocks handed to workers, in order
    bool m_fPendingWrite = false;
    Status m_status = Ok;
};
