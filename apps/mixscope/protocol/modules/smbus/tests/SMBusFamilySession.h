#pragma once
// What the SMBus family's module tests (SMBus, and PMBus on top of it) share: a session that
// switches PEC checking, reads the list back as the table's rows and hands its blocks to a Python
// reader, the PEC held against crcmod's, a case of the table of bus transactions, and that
// table's one test, which decodes each case's bus and compares the rows.

#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "common/crc/Crc8.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace smbusfamilytest {

// Base: the module's session fixture; RowOf: how the module's table shows one record.
template <typename Base, typename Row, Row (*RowOf)(const PAReportRecord &)>
struct SMBusFamilySession : Base
{
    void setPec(bool on) { PAParamBlock::Put<int32_t>(this->block(), SMBusFamilyParamBlock::kPecOn, on ? 1 : 0); }
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        for (uint64_t i = 0; i < this->list.GetCount(); ++i)
            out.push_back(RowOf(*this->list.GetAt(i)));
        return out;
    }

    // A hardware buffer one byte short gets the tag alone and stays as it was (in hw, for the
    // caller's further checks).
    void expectShortHardwareBufferWritesOnlyTheTag(const char *tag, uint8_t (&hw)[390])
    {
        std::memset(hw, 0xAA, sizeof hw);
        char hwTag[16] = {};
        EXPECT_EQ(this->session.m_pParam->GetHwConfig(hw, 389, hwTag, 0), 0);
        EXPECT_STREQ(hwTag, tag);
        EXPECT_EQ(hw[0], 0xAA);
    }

    // A further file for the Python reader: its name and bytes.
    struct BlockFile
    {
        const char *name;
        const void *data;
        int size;
    };

    // Writes the parameter, hardware and firmware blocks into a temporary folder as
    // <bus>_param.bin, <bus>_hw.bin and <bus>_fw.bin, the hardware block tagged tag, then once
    // user has changed the parameter block the hardware and firmware blocks again as
    // <bus>_hw_user.bin and <bus>_fw_user.bin, with the further files; the script (a path below
    // the source folder) reads them back from the folder and must pass.
    void expectBlocksReadBackByPython(const char *script, const char *bus, const char *tag,
                                      std::initializer_list<BlockFile> more, const std::function<void(uint8_t *)> &user)
    {
        namespace P = SMBusFamilyParamBlock;
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const auto save = [&](const char *suffix, const void *data, int size) {
            QFile f(dir.filePath(QString::fromLatin1(bus) + QString::fromLatin1(suffix)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(static_cast<const char *>(data), size);
        };
        save("_param.bin", this->block(), P::kSize);
        for (const BlockFile &file : more) {
            QFile f(dir.filePath(QString::fromLatin1(file.name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(static_cast<const char *>(file.data), file.size);
        }
        uint8_t hw[390];
        char hwTag[16] = {};
        ASSERT_EQ(this->session.m_pParam->GetHwConfig(hw, sizeof hw, hwTag, 0), 1);
        EXPECT_STREQ(hwTag, tag);
        save("_hw.bin", hw, sizeof hw);
        uint8_t *fw = nullptr;
        ASSERT_EQ(this->session.GetFwConfig(&fw), -307);
        save("_fw.bin", fw, P::kFwBufferSize);
        delete[] fw;

        user(this->block());
        ASSERT_EQ(this->session.m_pParam->GetHwConfig(hw, sizeof hw, hwTag, 0), 1);
        save("_hw_user.bin", hw, sizeof hw);
        ASSERT_EQ(this->session.GetFwConfig(&fw), -307);
        save("_fw_user.bin", fw, P::kFwBufferSize);
        delete[] fw;

        const jxtest::PythonRun run = jxtest::RunPythonScript(QString::fromLatin1(script), {dir.path()});
        EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
    }
};

// The PEC of each byte list is crcmod's CRC-8, and the reader's check passes the list with its PEC
// and fails it once the PEC's top bit is flipped.
inline void ExpectPecAgreesWithCrcmod(const std::vector<std::vector<uint8_t>> &cases,
                                      bool (*check)(const uint8_t *, unsigned))
{
    std::string script = "import crcmod.predefined\nf=crcmod.predefined.mkCrcFun('crc-8')\n";
    for (const auto &c : cases) {
        std::string bytes;
        for (uint8_t b : c)
            bytes += std::to_string(b) + ",";
        script += "print('%02X' % f(bytes([" + bytes + "])))\n";
    }
    const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral("-c"), QString::fromStdString(script)});
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<uint8_t> withPec = cases[i];
        const uint8_t mine = Crc8::SmbusPec(withPec.data(), withPec.size());
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", mine);
        EXPECT_EQ(std::string(hex), lines[int(i)].toStdString());
        withPec.push_back(mine);
        EXPECT_TRUE(check(withPec.data(), unsigned(withPec.size())));
        withPec.back() ^= 0x80;
        EXPECT_FALSE(check(withPec.data(), unsigned(withPec.size())));
    }
}

// One named list of bus transactions, decoded with PEC checking on or off, and the rows it gives.
template <typename Row>
struct BusCase
{
    const char *name;
    bool pecOn;
    std::function<void(i2ctest::BusWords &)> bus;
    std::vector<Row> expected;
};

} // namespace smbusfamilytest

// The table's test Suite.Records over Session (an SMBusFamilySession with its decode(words)),
// one named row per case of the array CaseArray, instantiated as "Cases".
#define SMBUS_FAMILY_BUS_CASES(Suite, Session, Case, CaseArray)                                                     \
    class Suite : public Session, public ::testing::WithParamInterface<Case>                                      \
    {                                                                                                             \
    };                                                                                                            \
    TEST_P(Suite, Records)                                                                                        \
    {                                                                                                             \
        const Case &c = GetParam();                                                                               \
        setPec(c.pecOn);                                                                                          \
        i2ctest::BusWords w;                                                                                      \
        c.bus(w);                                                                                                 \
        decode(w);                                                                                                \
        EXPECT_EQ(rows(), c.expected);                                                                            \
    }                                                                                                             \
    INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::ValuesIn(CaseArray),                                        \
                             [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.name); })
