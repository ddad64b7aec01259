// MCTP control messages over SMBus built by a Python model of the MCTP base standard and its
// SMBus binding, sent as generated Block Write traffic and decoded by the plug-in as a host loads
// it: with "MCTP over SMBus" set, the transaction report carries a line per field whose value is
// the one the model names for the same bytes; without it, none.
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

struct ModelField {
    int index;
    QString name, value;
};
struct ModelPacket {
    std::vector<int> bytes;
    std::vector<ModelField> fields;
};

std::vector<ModelPacket> modelPackets()
{
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_smbus/tests/mctp_model.py", {});
    EXPECT_TRUE(run.ok()) << run;
    std::vector<ModelPacket> out;
    for (const QString &line : QString::fromUtf8(run.out).split('\n')) {
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        if (parts[0] == "packet") {
            out.emplace_back();
            for (int i = 1; i < parts.size(); ++i)
                out.back().bytes.push_back(parts[i].toInt(nullptr, 16));
        } else if (!out.empty() && parts.size() >= 3) {
            out.back().fields.push_back({parts[0].toInt(), parts[1], parts.mid(2).join(' ')});
        }
    }
    return out;
}

// The model's field names as the report's rows name them.
const std::map<QString, QString> &rowNames()
{
    static const std::map<QString, QString> names = {
        {"byte_count", "Byte Count"},
        {"source_address", "Source Salve Addr."},
        {"mctp_bit", "MCTP bit(Shall be set to 1)"},
        {"header_version", "Hdr Version"},
        {"destination_eid", "Dest. Endpt ID"},
        {"source_eid", "Src. Endpt ID"},
        {"som", "SOM"},
        {"eom", "EOM"},
        {"packet_sequence", "Pkt Seq#"},
        {"tag_owner", "TO"},
        {"message_tag", "Msg Tag"},
        {"integrity_check", "IC"},
        {"message_type", "Msg. Type"},
        {"request", "Rq"},
        {"datagram", "D"},
        {"instance_id", "Instance ID"},
        {"command", "Cmd Code"},
        {"completion_code", "Completion Code"},
        {"operation", "Operation"},
        {"endpoint_id", "Endpoint ID"},
        {"eid_assignment_status", "EID assignment status"},
        {"eid_allocation_status", "Endpoint ID allocation status"},
        {"eid_setting", "EID Setting"},
        {"eid_pool_size", "EID Pool Size"},
        {"endpoint_type", "Endpoint Type"},
        {"endpoint_id_type", "Endpoint ID Type"},
        {"medium_specific", "Medium-Specific Information"},
        {"version_message_type", "Request : Message Type Number"},
        {"version_entry_count", "Version Number Entry count"},
        {"message_type_count", "MCTP Message Type Count"},
        {"supported_message_type", "MCTP Message"},
        {"update_entry_count", "Request : Count of Update Entries"},
        {"entry_type", "Entry Type"},
        {"eid_range_size", "Size of EID Range"},
        {"first_eid", "First EID in EID Range"},
        {"physical_address", "Physical Address"},
        {"target_eid", "Request : Target Endpoint ID"},
        {"hop_message_type", "Message Type"},
        {"next_bridge_eid", "EID"},
        {"receive_buffer_size", "Receive Buffer Size"},
        {"transmit_rate_limiting", "Transmit Rate Limiting"},
        {"rate_limiting_supported", "Rate limiting Support on EID"},
        {"interface_count", "Supported Interfaces Count"},
        {"interface_type", "Interface Type"},
        {"interface_eid", "Interface EID"},
        {"transport_binding", "Request : MCTP Physical Transport Binding"},
        {"physical_media", "MCTP Physical Media"},
        {"vendor_data", "Vendor ID Dat"},
        {"transport_command", "Transport Specific Command"},
    };
    return names;
}

struct Line {
    int index = -1;
    QString name, value, rest;
};

// "12 [5:4] Endpoint Type = Bus owner/bridge(1)" -> 12, "Endpoint Type", "1"; composite texts
// (no index) keep the whole line in `rest`.
Line parse(const QString &text)
{
    static const QRegularExpression re("^(\\d\\d) (?:\\[[0-9:]+\\] )?(.+?) = (.*)$");
    static const QRegularExpression listed("\\(([0-9A-F]+)\\)$");
    Line l;
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) {
        l.rest = text;
        return l;
    }
    l.index = m.captured(1).toInt();
    l.name = m.captured(2);
    l.rest = m.captured(3).trimmed();
    const QString field = l.rest.section(" ; ", 0, 0); // without a composite text after it
    const QRegularExpressionMatch v = listed.match(field);
    l.value = v.hasMatch() ? v.captured(1) : l.rest.section(' ', 0, 0);
    return l;
}

// An interpreter's line fills the Information column alone (a transfer's further data bytes
// fill the data columns).
bool interpreterLine(const ReportRow &r, int info)
{
    for (int c = 0; c < info; ++c)
        if (!r.cells[size_t(c)].isEmpty())
            return false;
    // the last line of a transfer whose data filled whole lines holds its format name alone
    return r.cells[size_t(info)] != "Block Write";
}

} // namespace

class SMBusMctpReportTest : public SMBusHostFixture
{
protected:
    // The interpreter lines of each packet, sent as a Block Write to slave 0x10.
    std::vector<QStringList> Send(const std::vector<ModelPacket> &packets, bool mctp)
    {
        I2cBusGenerator g;
        for (const ModelPacket &p : packets) {
            g.Start();
            g.Address7(0x10, false);
            for (int b : p.bytes)
                g.Byte(uint8_t(b));
            g.Stop();
            g.Idle(300);
        }
        Options(uint16_t(mctp ? 0x0010 : 0));
        Run(g.Build(), 1000000);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        EXPECT_TRUE(t.ok);
        std::vector<QStringList> out;
        if (!t.ok)
            return out;
        const int info = int(t.columns.size()) - 1;
        for (const ReportRow &r : t.rows) {
            if (!r.cells[0].isEmpty()) { // a transfer's own line begins the next packet's lines
                out.emplace_back();
                continue;
            }
            if (!out.empty() && interpreterLine(r, info))
                out.back() << r.cells[info];
        }
        return out;
    }
};

TEST_F(SMBusMctpReportTest, EveryFieldTheModelNamesIsReported)
{
    const std::vector<ModelPacket> packets = modelPackets();
    ASSERT_GE(packets.size(), 16u);
    const std::vector<QStringList> report = Send(packets, true);
    ASSERT_EQ(report.size(), packets.size());
    for (size_t p = 0; p < packets.size(); ++p) {
        std::vector<Line> lines;
        for (const QString &text : report[p])
            lines.push_back(parse(text));
        // The command code line and the header: one line per byte 0 to 7 at least.
        ASSERT_FALSE(lines.empty()) << p;
        EXPECT_EQ(lines.front().name, "MCTP Cmd Code");
        for (const ModelField &f : packets[p].fields) {
            bool found = false;
            if (f.name == "uuid" || f.name == "version") {
                const QString want = f.name == "uuid" ? "UUID:" + f.value : "MCTP Version " + f.value;
                for (const Line &l : lines)
                    found = found || (l.index < 0 && l.rest == want);
            } else if (f.name.endsWith("_unit_bytes")) {
                const QString row = f.name.startsWith("incoming") ? "Maximum Supported Incoming" : "Maximum Supported Outgoing";
                // the model gives the unit in hex, the report in decimal
                const int bytes = f.value.toInt(nullptr, 16);
                for (const Line &l : lines)
                    found = found || (l.index == f.index && l.name == row && l.rest.endsWith(QString("; %1 bytes").arg(bytes)));
            } else {
                const QString row = rowNames().at(f.name);
                for (const Line &l : lines)
                    found = found || (l.index == f.index && l.name.compare(row, Qt::CaseInsensitive) == 0 &&
                                      l.value.toInt(nullptr, 16) == f.value.toInt(nullptr, 16));
            }
            EXPECT_TRUE(found) << "packet " << p << ": byte " << f.index << " " << f.name.toStdString() << " = "
                               << f.value.toStdString() << "\n" << report[p].join("\n").toStdString();
        }
    }
    // Without the option the same traffic carries no interpreter lines.
    for (const QStringList &lines : Send(packets, false))
        EXPECT_TRUE(lines.isEmpty()) << lines.join("|").toStdString();
}
