#pragma once
// Serial ports as the instrument drivers use them. The program numbers its serial ports itself:
// port n of a "COM<n>" name is the n-th entry (from 1) of the list of system locations, sorted,
// that the platform reports. A port is opened with one line setting, purged, and read and
// written in blocking calls whose time-outs count from the start of each call.
//
// Tests replace the list by their own (pseudo-terminals) and may replace how a port is opened,
// so that no test opens a real serial device.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace jxserial {

struct SerialSettings
{
    int32_t baudRate = 38400;
    int32_t dataBits = 8;
    int32_t stopBits = 1;
    bool parity = false;             // no parity bit when false
    bool dataTerminalReady = false;  // the DTR and RTS lines, held as given
    bool requestToSend = false;
    int64_t inputQueueBytes = 4096000;
    int32_t readTotalMs = 1000;           // a read ends this long after it started at the latest
    int32_t writeMsPerByte = 10;          // a write may take this per byte ...
    int32_t writeTotalMs = 100;           // ... plus this
};

// Says whether what a read has gathered so far is a whole reply, so that it need not wait for
// its time-out.
using ReplyComplete = std::function<bool(const QByteArray &gathered)>;

class SerialLink
{
public:
    virtual ~SerialLink();
    // Drops whatever waits in both directions.
    virtual void purge() = 0;
    // Writes the bytes; answers how many went out within the write time-out.
    virtual int64_t write(const QByteArray &bytes) = 0;
    // Appends to *into what arrives until `limit` bytes have come, `complete` holds for them, or
    // the read time-out has passed; answers the count appended.
    virtual int64_t read(QByteArray *into, int64_t limit, const ReplyComplete &complete = {}) = 0;
};

// The platform's serial ports by system location, sorted, or the list a test installed.
QStringList SerialPortLocations();
// Installs a list in place of the platform's; nullptr restores the platform's.
void SetSerialPortLocations(const QStringList *locations);

// The system location of "COM<n>" (n from 1); empty when the list has no such entry.
QString SerialPortLocation(int n);

// Opens the port at a system location with the settings, purged twice; null when the port
// cannot be opened or configured.
std::unique_ptr<SerialLink> OpenSerialLink(const QString &location, const SerialSettings &settings);

// How ports are opened, for tests and fuzzing; an empty function restores the real ports.
using SerialLinkOpener = std::function<std::unique_ptr<SerialLink>(const QString &location, const SerialSettings &settings)>;
void SetSerialLinkOpener(SerialLinkOpener opener);

} // namespace jxserial
