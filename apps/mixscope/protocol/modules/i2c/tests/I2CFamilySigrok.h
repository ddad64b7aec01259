#pragma once
// What the I2C family's sigrok comparisons (I2C, SMBus, and PMBus on top of it) share: a frame as
// address, R/W and bytes with their acknowledgements, the frames sigrok-cli's i2c decoder
// annotates, the records a module makes of a bus, and the comparison of a bus's frames with the
// module's.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace i2ctest {

// One frame as both sides can tell it.
struct Frame
{
    uint32_t address = 0;
    bool read = false;
    bool addressNack = false;
    std::vector<std::pair<uint8_t, bool>> data;   // byte, NACK
    bool operator==(const Frame &o) const
    {
        return address == o.address && read == o.read && addressNack == o.addressNack && data == o.data;
    }
};

inline std::ostream &operator<<(std::ostream &o, const Frame &f)
{
    o << std::hex << f.address << (f.read ? " R" : " W") << (f.addressNack ? "*" : "") << ":";
    for (const auto &d : f.data)
        o << " " << int(d.first) << (d.second ? "*" : "");
    return o << std::dec;
}

inline std::vector<Frame> sigrokFrames(const SigrokResult &result)
{
    static const QRegularExpression address(QStringLiteral("^Address (read|write): ([0-9A-F]+)$"));
    static const QRegularExpression data(QStringLiteral("^Data (read|write): ([0-9A-F]+)$"));
    std::vector<Frame> frames;
    bool *lastAck = nullptr;
    for (const SigrokAnnotation &a : result.annotations) {
        QRegularExpressionMatch m;
        if ((m = address.match(a.text)).hasMatch()) {
            frames.emplace_back();
            frames.back().address = m.captured(2).toUInt(nullptr, 16);
            frames.back().read = m.captured(1) == QLatin1String("read");
            lastAck = &frames.back().addressNack;
        } else if ((m = data.match(a.text)).hasMatch() && !frames.empty()) {
            frames.back().data.emplace_back(uint8_t(m.captured(2).toUInt(nullptr, 16)), false);
            lastAck = &frames.back().data.back().second;
        } else if ((a.text == QLatin1String("NACK") || a.text == QLatin1String("ACK")) && lastAck) {
            *lastAck = a.text == QLatin1String("NACK");
            lastAck = nullptr;
        }
    }
    return frames;
}

// The records the module protocolId (registered) makes of the bus's words in one capture, its
// parameter block first changed by set.
inline std::vector<PAReportRecord> ModuleRecords(uint32_t protocolId, const BusWords &w,
                                                 const std::function<void(uint8_t *block)> &set = {})
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(protocolId), 1);
    if (set)
        set(session.GetParamData());
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<PAReportRecord> records;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        records.push_back(*list.GetAt(i));
    return records;
}

// Writes the bus's logic trace (1 MHz samples) to the raw file rawName, decodes it with
// sigrok-cli's i2c decoder and expects the frames it annotates to be the module's, ours().
template <typename Ours>
void ExpectSigrokFramesAgree(const BusWords &w, const char *rawName, Ours &&ours)
{
    const std::vector<uint8_t> trace = w.LogicTrace();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(rawName));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())), qint64(trace.size()));
    }
    const SigrokResult result =
        RunSigrokDecoder(SigrokRawInput(path, 1000000), QStringLiteral("i2c:scl=0:sda=1"),
                         QStringLiteral("i2c=ack:nack:address-read:address-write:data-read:data-write"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::vector<Frame> theirs = sigrokFrames(result);
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(ours(), theirs);
}

} // namespace i2ctest
