#pragma once
// The detail of an LTPI record: for a frame an HTML page with its name, direction, CRC verdict
// and link speed, every byte broken into its fields from the frame field table, the user's
// vendor fields and the raw bytes; for a tunnel event a small table of what the event carried.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class PAProtocolSession;
class QModelIndex;
struct PAReportRecord;
template <typename T>
class jXListBase;

struct LTPIFieldRow
{
    int byte = 0;
    int low = -1;     // -1: the byte's heading row
    int high = 7;
    uint8_t raw = 0;
    uint32_t value = 0;
    QString name;
    QString decoded;
};

std::vector<LTPIFieldRow> LTPIDecodeFrameFields(const uint8_t frame[16], bool crcGood);
// crcReflected: the CRC form the reader knows at the time of the request; speed: the frame's
// link speed text (empty for none); vendorRows: the vendor rows (empty for none).
QString LTPIFrameDetailHtml(const uint8_t frame[16], int direction, bool crcReflected, const QString &speed,
                            const QString &vendorRows);
QString LTPITunnelDetailHtml(const uint8_t *raw, int n, const QString &channel, const QString &dir);

// Slot 21 of the module's row.
void LTPIGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t number,
                     const QByteArray &data, const QModelIndex &index, QString &out);
