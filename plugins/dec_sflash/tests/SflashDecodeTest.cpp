// The loaded plug-in on the traffic of the Python model of the command phases: every unit's code
// and start sample as the model lays them out, on one, two and four lanes, at double rate, with
// declared data lengths and frames cut inside a byte, and single-lane reads sampled more coarsely
// than the flash's output settles.
#include "plugins/dec_sflash/tests/SflashHostFixture.h"

#include <QString>

#include <cstdio>
#include <ostream>

void PrintTo(const SflashUnit &u, std::ostream *os)
{
    char text[48];
    std::snprintf(text, sizeof text, "%08X@%lld", u.code, static_cast<long long>(u.position));
    *os << text;
}

class SflashModelTest : public SflashHostTest, public ::testing::WithParamInterface<const char *>
{
protected:
    std::vector<SflashUnit> Units(const Capture &capture, uint64_t rate)
    {
        std::vector<SflashUnit> out;
        for (const Record &r : Decode(capture, rate))
            out.push_back({r.first, r.second});
        return out;
    }
};

TEST_P(SflashModelTest, UnitsAsTheModelLaysThemOut)
{
    const QString name = QString::fromLatin1(GetParam());
    const SflashTrafficCase c = SflashTraffic(name);
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    if (name == QLatin1String("dtr"))
        host.Cfg().dwSettings[1] |= 1u << 8; // "Startup in DTR mode"
    if (name == QLatin1String("octal_dqs"))
        host.Cfg().dwSettings[1] |= 0x1 | 0x4; // "Startup in Octal mode" at DTR, "DQS"
    if (name == QLatin1String("continuous"))
        host.Cfg().wDecoderFlags |= 1 << 5; // "Startup in PEM mode"
    EXPECT_EQ(Units(c.capture, name == QLatin1String("x1_coarse") ? kSflashCoarseRate : kSflashRate), c.units);
}

INSTANTIATE_TEST_SUITE_P(Cases, SflashModelTest, ::testing::Values("x1", "x1_coarse", "dual_quad", "dtr", "limits", "octal_dqs", "continuous"));

TEST_F(SflashHostTest, LabelsOfASingleLaneRead)
{
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("x1"));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    ASSERT_GT(Run(c.capture, kSflashRate), 0);
    const QString labels = Labels();
    EXPECT_TRUE(labels.startsWith(QStringLiteral("(06)WREN|-|(05)RDSR|DO:5A|-|(9F)RDID|DO:C2|DO:20|DO:18|-|(03)READ|"
                                                 "Addr:01|Addr:23|Addr:45|DO:11|")))
        << labels.toStdString();
    EXPECT_TRUE(labels.endsWith(QStringLiteral("(77)Unknown|DI:12|DI:34|-"))) << labels.toStdString();
}

TEST_F(SflashHostTest, UnknownCommandDataReadFromSoWhenAsked)
{
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("x1"));
    ASSERT_TRUE(c.ok);
    host.Cfg().wDecoderFlags |= 1 << 6; // "Decode SO"
    const std::vector<Record> records = Decode(c.capture);
    ASSERT_GE(records.size(), 3u);
    // The last frame's bytes were sent on SI: read from SO (idle low) they are zero, from the
    // flash's side.
    const size_t n = records.size();
    EXPECT_EQ(records[n - 4].first, 0x0077FF00u);
    EXPECT_EQ(records[n - 3].first & 0xFF, 3u);
    EXPECT_EQ(records[n - 2].first & 0xFF, 3u);
}

TEST_F(SflashHostTest, FourByteAddressingStartedBySetting)
{
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("x1"));
    ASSERT_TRUE(c.ok);
    host.Cfg().wDecoderFlags |= 1 << 4; // "Startup in 4-Byte ADDR. mode"
    const std::vector<Record> records = Decode(c.capture);
    // READ 03 keeps its 24 clocks of address on the wire; read in four-byte mode its fourth
    // address unit takes the first data byte.
    size_t i = 0;
    while (i < records.size() && records[i].first != 0x00030000u)
        ++i;
    ASSERT_LT(i + 5, records.size());
    for (size_t k = 1; k <= 4; ++k)
        EXPECT_EQ(records[i + k].first & 0xFFFF, 0x0401u) << k;
}
