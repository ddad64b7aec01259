// The USB tables against sigrok's decoders (read with Python's ast, never imported): the USB PD
// control and data message names of usb_power_delivery, and the PIDs of usb_packet, whose bit
// strings are written in the order they are sent, least significant bit first.

#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <set>
#include <string>

using namespace jx::pa;

namespace {

const char *const kPdModule = "/usr/share/libsigrokdecode/decoders/usb_power_delivery/pd.py";
const char *const kPacketModule = "/usr/share/libsigrokdecode/decoders/usb_packet/pd.py";

QString Plain(QString name)
{
    return name.toLower().remove(' ').remove('_');
}

class SigrokUsbNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(QFile::exists(kPdModule) && QFile::exists(kPacketModule), "no sigrok USB decoders");
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            "apps/mixscope/tables/protocol/tests/read_sigrok_usb_names.py", {kPdModule, kPacketModule});
        ASSERT_TRUE(run.ok()) << run;
        names = QJsonDocument::fromJson(run.out).object();
    }
    QJsonObject names;
};

// Names compared without case, blanks and underscores; each type where they still differ is
// listed with both spellings, and the list must be exactly what differs.
void CompareMessageNames(const QJsonObject &theirs, int firstIndex, const std::map<int, std::string> &known)
{
    std::map<int, std::string> differing;
    int compared = 0;
    for (auto it = theirs.begin(); it != theirs.end(); ++it) {
        const int type = it.key().toInt();
        ASSERT_GE(type, 0);
        ASSERT_LT(type, 32);
        const QString ours = TableText(UsbPdValueNames, firstIndex + type);
        ++compared;
        if (Plain(ours) != Plain(it.value().toString()))
            differing[type] = ours.toStdString() + " / " + it.value().toString().toStdString();
    }
    EXPECT_GT(compared, 7);
    EXPECT_EQ(differing, known);
}

TEST_F(SigrokUsbNames, PdControlMessagesAgree)
{
    // sigrok keeps the PD 2.0 reserved codes where the later revision named the data resets.
    CompareMessageNames(names["ctrl"].toObject(), 16,
                        {{14, "Data_Reset / reserved"}, {15, "Data_Reset_Complete / reserved"}});
}

TEST_F(SigrokUsbNames, PdDataMessagesAgree)
{
    // sigrok abbreviates these three.
    CompareMessageNames(names["data"].toObject(), 48,
                        {{1, "Source_Capabilities / SOURCE CAP"},
                         {4, "Sink_Capabilities / SINK CAP"},
                         {15, "Vendor_Defined(VDM) / VDM"}});
}

TEST_F(SigrokUsbNames, Usb11PidBytesAndNamesAgree)
{
    const QJsonObject pids = names["pids"].toObject();
    ASSERT_GE(pids.size(), 10);
    std::map<int, std::string> theirs; // PID byte -> name
    for (auto it = pids.begin(); it != pids.end(); ++it) {
        const QString bits = it.key();
        ASSERT_EQ(bits.size(), 8);
        int byte = 0;
        for (int i = 0; i < 8; ++i) // first bit sent is bit 0
            byte |= (bits[i] == '1') << i;
        theirs[byte] = it.value().toString().toStdString();
    }
    std::map<int, std::string> differing;
    for (int row = 0; Usb11Pids[row].pid != 0; ++row) {
        const int byte = static_cast<int>(Usb11Pids[row].pid & 0xFF);
        ASSERT_TRUE(theirs.count(byte)) << std::hex << byte;
        // Ours carries the PID's class in brackets: "SOF(Token)".
        const std::string ours = std::string(Usb11Pids[row].name).substr(0, std::string(Usb11Pids[row].name).find('('));
        if (ours != theirs[byte])
            differing[byte] = ours + " / " + theirs[byte];
    }
    EXPECT_EQ(differing, (std::map<int, std::string>{{0x5A, "NACK / NAK"}}));
}

} // namespace
