#pragma once
// Ethernet frames of protocol records written as capture files that network analysers open: the
// classic PCAP layout (microsecond time stamps) and PCAPNG (one section, one Ethernet interface,
// one enhanced packet block per frame). The writers take frames from a source, so that the
// window, tests and tools call them alike; a record that gives no complete frame is the
// source's to skip.
//
// Both writers ask for the first frame before they touch the file, so that an export without
// any frame leaves an existing file as it was, and both write through a sibling that is renamed
// into place only when every byte went out: a failed write or close leaves no partial file.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

struct PAReportRecord;

// Snapshot length and the longest frame written; longer frames are cut to it.
constexpr int kPcapMaxFrame = 65535;

// Hexadecimal digit pairs of an address or type cell ("00-1B-21-3A-4F-5C", "00:1b:…",
// "00 1B …"): "-", ":" and " " are dropped; with n > 0 exactly 2n digits must remain. Empty on
// any failure.
QByteArray HexTextToBytes(const QString &text, int n);
// The payload of a data cell's byte array by its kind byte (byte 0).
QByteArray RecordDataBytes(const QByteArray &cell);
// The frame of one record (destination, source, type/length, payload), trying the cell layouts
// that the table's columns allow; lastColumn is the table's column count minus 1. valid (may be
// null) tells whether a frame was built.
QByteArray BuildEthernetFrame(const PAReportRecord &record, int lastColumn, bool *valid);

// Microseconds written for a record time. timeMode is "Display Report Timestamp Information"
// (1 adds the capture start, 3 counts from reference); reference is the time of the table's
// second record, ~0 when there is none; startMs the capture start since the epoch (<= 0: none).
uint64_t PcapMicroseconds(uint64_t timePs, int timeMode, uint64_t referencePs, int64_t startMs);

struct PcapFrame
{
    uint64_t timeUs = 0;
    QByteArray bytes; // not empty
};
// Hands out the next frame; false at the end.
using PcapFrameSource = std::function<bool(PcapFrame &frame)>;

enum class PacketFileFormat { Pcap, Pcapng };

// The format of a chosen name: ".pcapng" or ".pcap" at its end (letter case ignored), else the
// selected filter's ("PCAPNG" in it) with its extension appended to name.
PacketFileFormat PacketFileFormatFor(QString *name, const QString &selectedFilter);

// Writes every frame of the source; false (and no file, an existing one left whole) when the
// source gives no frame, the file cannot be created, or a write or the close fails.
bool WritePacketFile(const QString &fileName, PacketFileFormat format, const PcapFrameSource &next);
inline bool WritePcapFile(const QString &fileName, const PcapFrameSource &next)
{
    return WritePacketFile(fileName, PacketFileFormat::Pcap, next);
}
inline bool WritePcapngFile(const QString &fileName, const PcapFrameSource &next)
{
    return WritePacketFile(fileName, PacketFileFormat::Pcapng, next);
}
