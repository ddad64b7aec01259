// The plug-in's and the analyser program's builds of the catalogue, walked entry by entry: they
// differ in exactly the three stated places, and the plug-in's bytes for the three characters are
// those of Python's cp950 codec.

#include "common/displayport/tests/DpcdRender.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace jx::dpcd;
using namespace jx::dpcd::testing;

namespace {

struct Differences
{
    std::set<uint32_t> edp;       // addresses whose register or field eDP masks differ
    std::set<uint32_t> lists;     // addresses whose field lists differ in records
    std::set<uint32_t> other;     // anything else
    std::vector<std::pair<std::string, std::string>> texts; // (analyser, plug-in) texts that differ
};

int Length(const DpcdFieldDesc *f)
{
    int n = 0;
    while (n < kDpcdFieldListBound && !DpcdIsEndRecord(f[n]))
        ++n;
    return n;
}

void CompareText(Differences &d, uint32_t address, const char *analyserText, const char *pluginText)
{
    if (std::strcmp(analyserText, pluginText) != 0)
        d.texts.emplace_back(analyserText, pluginText);
    (void)address;
}

Differences Compare()
{
    Differences d;
    const DpcdCatalogueData &a = analyser::Catalogue, &p = plugin::Catalogue;
    for (uint32_t i = 0; i < kDpcdEntryCount; ++i) {
        const DpcdAddressEntry &ea = a.entries[i], &ep = p.entries[i];
        const uint32_t address = ea.address;
        if (ep.address != address || ep.entryCount != ea.entryCount) {
            d.other.insert(address);
            continue;
        }
        for (uint32_t v = 0; v < ea.entryCount; ++v) {
            const DpcdRegisterEntry &ra = ea.entries[v], &rp = ep.entries[v];
            if (ra.dpVersions != rp.dpVersions || ra.codings != rp.codings || ra.startsRegister != rp.startsRegister)
                d.other.insert(address);
            if (ra.edpVersions != rp.edpVersions)
                d.edp.insert(address);
            CompareText(d, address, ra.name, rp.name);
        }
        const int na = Length(ea.fields), np = Length(ep.fields);
        if (na != np) {
            d.lists.insert(address);
            continue;
        }
        for (int k = 0; k < na; ++k) {
            const DpcdFieldDesc &fa = ea.fields[k], &fp = ep.fields[k];
            if (fa.dpVersions != fp.dpVersions || fa.codings != fp.codings || fa.highBit != fp.highBit
                || fa.lowBit != fp.lowBit || fa.displayFlags != fp.displayFlags)
                d.lists.insert(address);
            if (fa.edpVersions != fp.edpVersions)
                d.edp.insert(address);
            CompareText(d, address, fa.name, fp.name);
            const uint32_t rows = TableRowCount(a, fa.table);
            if (rows != TableRowCount(p, fp.table)) {
                d.lists.insert(address);
                continue;
            }
            for (uint32_t r = 0; r < rows; ++r)
                CompareText(d, address, fa.table[r].text, fp.table[r].text);
        }
    }
    return d;
}

std::set<uint32_t> Range(uint32_t first, uint32_t last)
{
    std::set<uint32_t> out;
    for (uint32_t x = first; x <= last; ++x)
        if (FindAddress(plugin::Catalogue, x) != nullptr)
            out.insert(x);
    return out;
}

std::string Hex(const std::string &s)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace

TEST(DpcdBuilds, DifferInExactlyTheThreeStatedPlaces)
{
    const Differences d = Compare();
    EXPECT_TRUE(d.other.empty()) << d.other.size();
    // The DSC capability registers and their copies in the extended capability field.
    std::set<uint32_t> dsc = Range(0x00060, 0x0006F);
    for (uint32_t x : Range(0x02260, 0x0226F))
        dsc.insert(x);
    EXPECT_EQ(d.edp, dsc);
    // 00001h's link-rate records, shared by the PHY repeater copy F0001h.
    EXPECT_EQ(d.lists, (std::set<uint32_t>{0x00001, 0xF0001}));
    EXPECT_EQ(Length(FindAddress(plugin::Catalogue, 0x00001)->fields), 4);
    EXPECT_EQ(Length(FindAddress(analyser::Catalogue, 0x00001)->fields), 3);
    EXPECT_EQ(FindAddress(plugin::Catalogue, 0x00060)->entries[0].edpVersions, 0x08u);
    EXPECT_EQ(FindAddress(analyser::Catalogue, 0x00060)->entries[0].edpVersions, 0x78u);
    EXPECT_EQ(FindAddress(plugin::Catalogue, 0x00064)->fields[0].edpVersions, 0u);
    EXPECT_EQ(FindAddress(analyser::Catalogue, 0x00064)->fields[0].edpVersions, 0x78u);
    // Texts differ only by the three characters; every one holds at least one of them.
    EXPECT_FALSE(d.texts.empty());
    for (const auto &[utf8, plugin] : d.texts) {
        EXPECT_TRUE(utf8.find("\xE2\x80\x93") != std::string::npos || utf8.find("\xC2\xB1") != std::string::npos
                    || utf8.find("\xE2\x80\x99") != std::string::npos)
            << utf8;
        EXPECT_EQ(plugin.find("\xE2\x80"), std::string::npos) << plugin;
    }
}

TEST(DpcdBuilds, PluginBytesAreThoseOfCodePage950)
{
    const Differences d = Compare();
    ASSERT_FALSE(d.texts.empty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile pairs(dir.filePath("pairs.txt"));
    ASSERT_TRUE(pairs.open(QIODevice::WriteOnly));
    for (const auto &[utf8, plugin] : d.texts)
        pairs.write(QByteArray::fromStdString(Hex(utf8) + " " + Hex(plugin) + "\n"));
    pairs.close();
    // Python's own codec for the three characters; every other character stays UTF-8 (U+00D7 too).
    const char *script =
        "import sys\n"
        "bad = 0\n"
        "for line in open(sys.argv[1]):\n"
        "    utf8, plugin = (bytes.fromhex(x) for x in line.split())\n"
        "    want = b''.join(c.encode('cp950') if c in '\\u2013\\u00b1\\u2019' else c.encode('utf-8')\n"
        "                    for c in utf8.decode('utf-8'))\n"
        "    if want != plugin:\n"
        "        bad += 1\n"
        "        print(utf8.decode('utf-8'), plugin.hex(), want.hex())\n"
        "print(bad)\n"
        "sys.exit(1 if bad else 0)\n";
    const jxtest::PythonRun run = jxtest::RunPython({"-c", script, pairs.fileName()});
    EXPECT_TRUE(run.ok()) << run;
    // U+00D7 is stored as UTF-8 in both builds.
    const std::vector<std::string> fallback = Render(plugin::Catalogue, 0x00020, 0x01, Dp(kDp14));
    ASSERT_GE(fallback.size(), 2u);
    EXPECT_NE(fallback[1].find("1,024 \xC3\x97 768"), std::string::npos) << fallback[1];
}
