/*
 * Opens serial ports with one fixed line setting and moves bytes through blocking calls that each
 * keep a time budget. A port number is looked up in a sorted list of locations, and the location
 * found is handed to OpenSerialLink, which uses either an installed opener or a Qt port. The
 * installed list and opener are shared by all threads, so they are touched only while SerialLock
 * is held.
 */
#include "platform/serial/SerialLink.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>
#include <mutex>
#include <optional>

namespace jxserial {

namespace {

std::mutex &SerialLock()
{
    static std::mutex lock;
    return lock;
}

// No value means the platform is asked; an installed but empty list means there are no ports at
// all.
std::optional<QStringList> &InstalledLocations()
{
    static std::optional<QStringList> locations;
    return locations;
}

SerialLinkOpener &InstalledOpener()
{
    static SerialLinkOpener opener;
    return opener;
}

class QtSerialLink final : public SerialLink
{
public:
    explicit QtSerialLink(const SerialSettings &settings) : m_settings(settings) {}

    bool open(const QString &location)
    {
        m_port.setPortName(location);
        if (!m_port.open(QIODevice::ReadWrite))
            return false;
        // The chain stops at the first setting the port refuses. Parity true means even parity,
        // and any stopBits other than 2 gives one stop bit.
        const bool set = m_port.setBaudRate(m_settings.baudRate)
                         && m_port.setDataBits(QSerialPort::DataBits(m_settings.dataBits))
                         && m_port.setParity(m_settings.parity ? QSerialPort::EvenParity : QSerialPort::NoParity)
                         && m_port.setStopBits(m_settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
                         && m_port.setFlowControl(QSerialPort::NoFlowControl);
        if (!set) {
            m_port.close();
            return false;
        }
        // A port without modem lines (a pseudo-terminal, some USB bridges) refuses to set them;
        // that does not make it unusable.
        m_port.setDataTerminalReady(m_settings.dataTerminalReady);
        m_port.setRequestToSend(m_settings.requestToSend);
        // Forgets the error a refused DTR or RTS change may have left behind.
        m_port.clearError();
        m_port.setReadBufferSize(m_settings.inputQueueBytes);
        purge();
        purge();
        return true;
    }

    void purge() override
    {
        m_port.clear(QSerialPort::AllDirections);
        m_port.readAll();
        m_port.clearError();
    }

    int64_t write(const QByteArray &bytes) override
    {
        QElapsedTimer timer;
        timer.start();
        // Widened before multiplying, so a long write cannot overflow 32 bits. With the default
        // settings 7 bytes get 10 * 7 + 100 = 170 ms.
        const int64_t allowed = int64_t(m_settings.writeMsPerByte) * bytes.size() + m_settings.writeTotalMs;
        const int64_t n = m_port.write(bytes);
        if (n < 0)
            return 0;
        while (m_port.bytesToWrite() > 0) {
            const int64_t left = allowed - timer.elapsed();
            if (left <= 0 || !m_port.waitForBytesWritten(int(left)))
                break;
        }
        // Bytes accepted by the port minus those still queued, so a write cut off by its time-out
        // answers a partial count.
        return n - m_port.bytesToWrite();
    }

    int64_t read(QByteArray *into, int64_t limit, const ReplyComplete &complete) override
    {
        QElapsedTimer timer;
        timer.start();
        // *into may already hold data; `complete` is shown only what this call appended.
        const int start = into->size();
        int64_t got = 0;
        while (got < limit) {
            if (m_port.bytesAvailable() <= 0) {
                const int64_t left = m_settings.readTotalMs - timer.elapsed();
                if (left <= 0 || !m_port.waitForReadyRead(int(left)))
                    break;
                continue;
            }
            const QByteArray chunk = m_port.read(limit - got);
            if (chunk.isEmpty())
                break;
            into->append(chunk);
            got += chunk.size();
            // The view shares the memory of *into without copying, so `complete` must not keep it
            // after returning.
            if (complete && complete(QByteArray::fromRawData(into->constData() + start, into->size() - start)))
                break;
        }
        return got;
    }

private:
    SerialSettings m_settings;
    QSerialPort m_port;
};

} // namespace

SerialLink::~SerialLink() = default;

QStringList SerialPortLocations()
{
    {
        std::lock_guard<std::mutex> g(SerialLock());
        if (InstalledLocations())
            return *InstalledLocations();
    }
    QStringList locations;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        locations << info.systemLocation();
    // Port numbers are positions in this order, so a port that appears or vanishes can shift the
    // numbers of those sorted after it.
    std::sort(locations.begin(), locations.end());
    return locations;
}

void SetSerialPortLocations(const QStringList *locations)
{
    std::lock_guard<std::mutex> g(SerialLock());
    if (locations)
        InstalledLocations() = *locations;
    else
        InstalledLocations().reset();
}

QString SerialPortLocation(int n)
{
    const QStringList locations = SerialPortLocations();
    // n = 1 reads index 0. The empty string given for other numbers makes OpenSerialLink answer
    // null.
    return n >= 1 && n <= locations.size() ? locations.at(n - 1) : QString();
}

std::unique_ptr<SerialLink> OpenSerialLink(const QString &location, const SerialSettings &settings)
{
    // Copied under the lock and called after it is released, so an opener may itself call the
    // functions here that take the lock.
    SerialLinkOpener opener;
    {
        std::lock_guard<std::mutex> g(SerialLock());
        opener = InstalledOpener();
    }
    if (location.isEmpty())
        return nullptr;
    if (opener)
        return opener(location, settings);
    auto link = std::make_unique<QtSerialLink>(settings);
    if (!link->open(location))
        return nullptr;
    return link;
}

void SetSerialLinkOpener(SerialLinkOpener opener)
{
    std::lock_guard<std::mutex> g(SerialLock());
    InstalledOpener() = std::move(opener);
}

} // namespace jxserial
