#pragma once
// Reads a PCAP file back through tshark (and capinfos): per packet the lengths, the time stamp
// and the captured bytes, so tests compare what an independent reader sees.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct TsharkPacket {
    uint32_t length = 0;   // frame.len: the length on the line
    uint32_t captured = 0; // frame.cap_len: the bytes in the file
    QString epoch;         // frame.time_epoch as tshark prints it ("1700000000.123456000")
    QByteArray bytes;      // the captured bytes
};

struct TsharkRead {
    bool ok = false;
    QString error; // why not: missing program, exit code and its stderr
    std::vector<TsharkPacket> packets;
};

// Whether tshark and capinfos are installed.
bool TsharkAvailable();
TsharkRead ReadWithTshark(const QString &path);
// capinfos' packet count, -1 when it could not tell.
int CapinfosPacketCount(const QString &path);
