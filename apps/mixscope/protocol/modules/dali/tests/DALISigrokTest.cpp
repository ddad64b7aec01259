// The DALI reader against sigrok's DALI decoder: the same frames rendered once as the capture
// words of the instrument's DALI engine and once as a Manchester-coded DALI line at 1200 bit/s
// (idle high, a start bit, the bytes MSB first, each bit a low then high half for 1); sigrok-cli
// reads the line, and the frame kind (answer or forward frame), the address and the data bytes
// of every frame it decodes must be those of our records. sigrok's decoder does not take DALI-2
// 24-bit frames: they are on the line between the others, and only our records list them.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/dali/DALIModule.h"
#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"
#include "apps/mixscope/protocol/modules/dali/tests/DALIBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace dalisigroktest {

constexpr uint64_t kRate = 100000;
constexpr int kHalf = int(kRate / 1200 / 2);

// What a frame shows: "F" forward or "B" backward, then its address text and data bytes.
struct Seen
{
    std::string kind;
    std::string address;   // "short 1", "group 3", "broadcast", "" for answers and special commands
    std::string bytes;     // hexadecimal
    bool operator==(const Seen &o) const { return kind == o.kind && address == o.address && bytes == o.bytes; }
};

std::ostream &operator<<(std::ostream &out, const Seen &s) { return out << s.kind << "/" << s.address << "/" << s.bytes; }

TEST(DALISigrok, SigrokAgreesOnKindAddressAndBytes)
{
    if (!SigrokCliAvailable()) {
        if (std::getenv("CI"))
            FAIL() << "sigrok-cli is missing";
        GTEST_SKIP() << "sigrok-cli is not installed";
    }
    const std::vector<std::vector<uint8_t>> frames = {
        {0x01, 0x05}, {0xA5}, {0xFF, 0x90}, {0x87, 0x00}, {0x00, 0xFE}, {0x03, 0xA0}, {0xFE},
        {0x9F, 0x10}, {0xC7, 0x12, 0x34}, {0x7F, 0x2B}, {0x00}, {0xFE, 0x05}, {0x03, 0xFE, 0x30}, {0xA5, 0x00}};
    dalitest::BusWords bus;
    for (const auto &f : frames)
        bus.Frame(f);
    const std::vector<uint8_t> line = bus.Line(kHalf);

    ASSERT_TRUE(PARegisterProtocolModule(DALIParamBlock::kProtocolId, DALIModuleOps()));
    PAProtocolSession session;
    ASSERT_EQ(session.Create(DALIParamBlock::kProtocolId), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    session.ResetDecode();
    session.RunProtocolDecode(bus.Data(), bus.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<Seen> ours;
    int frames24 = 0;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord &r = *list.GetAt(i);
        if (r.m_cells[0].toString().size() == 6) {
            ++frames24;
            continue;
        }
        const QString type = r.m_cells[1].toString();
        Seen s{type.isEmpty() ? "B" : "F", "", r.m_cells[0].toString().toStdString()};
        if (type == QLatin1String("Short Address"))
            s.address = "short " + r.m_cells[2].toString().toStdString();
        else if (type.startsWith(QLatin1String("Group")))
            s.address = "group " + r.m_cells[2].toString().toStdString();
        else if (type == QLatin1String("Broadcast"))
            s.address = "broadcast";
        ours.push_back(s);
    }
    PAUnregisterProtocolModule(DALIParamBlock::kProtocolId);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dali.raw"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(line.data()), qint64(line.size()));
    file.close();
    const SigrokResult run = RunSigrokDecoder(SigrokRawInput(path, kRate, 1), QStringLiteral("dali:dali=0"),
                                              QStringLiteral("dali=raw:address:command:reply"));
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    std::vector<Seen> theirs;
    const QRegularExpression address(QStringLiteral("^(Short address|Group address): (\\d+)$"));
    for (const SigrokAnnotation &a : run.annotations) {
        const QString t = a.text;
        if (t.startsWith(QLatin1String("Startbit"))) {
            theirs.push_back(Seen{"B", "", ""});
        } else if (theirs.empty()) {
            continue;
        } else if (t.startsWith(QLatin1String("Raw data: "))) {
            theirs.back().kind = "F";
            theirs.back().bytes += t.mid(10).toStdString();
        } else if (t.startsWith(QLatin1String("Reply: ")) && theirs.back().bytes.empty()) {
            theirs.back().bytes = t.mid(7).toStdString();
        } else if (t == QLatin1String("BROADCAST")) {
            theirs.back().address = "broadcast";
        } else {
            const QRegularExpressionMatch m = address.match(t);
            if (m.hasMatch())
                theirs.back().address = (m.captured(1).startsWith(QLatin1Char('S')) ? "short " : "group ")
                                        + m.captured(2).toStdString();
        }
    }
    EXPECT_EQ(frames24, 2);
    ASSERT_EQ(theirs.size(), frames.size() - 2);
    EXPECT_EQ(ours, theirs);
}

} // namespace dalisigroktest
