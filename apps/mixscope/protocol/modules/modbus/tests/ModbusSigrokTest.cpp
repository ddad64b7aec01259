// The Modbus RTU frame assembly against sigrok's UART and Modbus decoders: the same exchanges
// rendered once as the capture words of the serial receivers and once as the Tx and Rx lines;
// sigrok-cli reads the lines, and its server address, function, data fields and CRC verdict of
// every frame must be those of our records.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/modbus/MODBUSModule.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSParam.h"
#include "apps/mixscope/protocol/modules/modbus/tests/ModbusBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace modbussigroktest {

namespace P = MODBUSParamBlock;
using modbustest::Exchange;
using modbustest::RtuFrame;

std::vector<int> hexBytes(const QString &cell)
{
    std::vector<int> out;
    for (const QString &t : cell.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(t.toInt(nullptr, 16));
    return out;
}

// The annotations sigrok's Modbus decoder gives a function 3 frame, from our record's cells:
// requests (Tx) carry a start address and a count, responses (Rx) a byte count and registers.
QStringList expectedTexts(const PAReportRecord &r, bool request)
{
    QStringList out;
    const int address = r.m_cells[1].toString().toInt(nullptr, 16);
    const int function = r.m_cells[2].toString().toInt(nullptr, 16);
    const std::vector<int> data = hexBytes(r.m_cells[3].toString());
    out << QStringLiteral("Slave ID: %1").arg(address);
    out << QStringLiteral("Function %1: Read Holding Registers").arg(function);
    if (request) {
        const int start = data.at(0) << 8 | data.at(1);
        // sigrok names holding register n by its long form 30001 + n.
        out << QStringLiteral("Start at address 0x%1 / %2").arg(QString::number(start, 16).toUpper()).arg(30001 + start);
        out << QStringLiteral("Read %1 units of data").arg(data.at(2) << 8 | data.at(3));
    } else {
        out << QStringLiteral("Byte count: %1").arg(data.at(0));
        for (size_t i = 1; i + 1 < data.size(); i += 2) {
            const int v = data[i] << 8 | data[i + 1];
            out << QStringLiteral("0x%1 / %2").arg(QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper()).arg(v);
        }
    }
    out << (r.m_cells[5].toString().endsWith(QStringLiteral("(Err)")) ? QStringLiteral("CRC should be")
                                                                        : QStringLiteral("CRC correct"));
    return out;
}

TEST(ModbusSigrok, AddressFunctionDataAndCrcAgreeWithSigrok)
{
    ASSERT_TRUE(SigrokCliAvailable()) << "sigrok-cli is missing";
    std::mt19937 rng(2340);
    Exchange x;
    const uint64_t ms = 1000000000ull;
    for (int i = 0; i < 12; ++i) {
        const uint8_t server = uint8_t(1 + rng() % 247);
        const int start = int(rng() % 0x10000), count = int(1 + rng() % 4);
        auto request = RtuFrame({server, 3, uint8_t(start >> 8), uint8_t(start), 0, uint8_t(count)});
        if (i % 5 == 4)
            request.back() ^= 0x5A;   // a damaged CRC now and then
        x.Add({0, request, 10 * ms});
        std::vector<uint8_t> response{server, 3, uint8_t(2 * count)};
        for (int k = 0; k < 2 * count; ++k)
            response.push_back(uint8_t(rng()));
        x.Add({1, RtuFrame(response), 5 * ms});
    }

    PAProtocolSession session;
    ASSERT_TRUE(PARegisterProtocolModule(P::kProtocolId, MODBUSModuleOps()));
    ASSERT_EQ(session.Create(P::kProtocolId), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const patest::CaptureStreamWriter w = x.Words();
    session.ResetDecode();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    ASSERT_EQ(list.GetCount(), 24u);
    QStringList expected;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        expected << expectedTexts(*list.GetAt(i), list.GetAt(i)->m_u8Flags == 2);

    const int perBit = 10;
    const std::vector<uint8_t> lines = x.Lines(perBit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("modbus.raw"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(reinterpret_cast<const char *>(lines.data()), qint64(lines.size())), qint64(lines.size()));
    f.close();
    const SigrokResult run = RunSigrokDecoder(SigrokRawInput(path, uint64_t(9600 * perBit), 8),
                                              QStringLiteral("uart:tx=0:rx=1:baudrate=9600,modbus"),
                                              QStringLiteral("modbus"));
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    QStringList got;
    for (const SigrokAnnotation &a : run.annotations) {
        if (!a.decoder.startsWith(QStringLiteral("modbus")))
            continue;
        QString t = a.text;
        if (t.startsWith(QStringLiteral("CRC should be")))
            t = QStringLiteral("CRC should be");
        if (t.startsWith(QStringLiteral("Slave ID")) || t.startsWith(QStringLiteral("Function"))
            || t.startsWith(QStringLiteral("Start at")) || t.startsWith(QStringLiteral("Read "))
            || t.startsWith(QStringLiteral("Byte count")) || t.startsWith(QStringLiteral("0x"))
            || t.startsWith(QStringLiteral("CRC")))
            got << t;
    }
    EXPECT_EQ(got, expected);
}

} // namespace modbussigroktest
