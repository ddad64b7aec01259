// The module's reader of the VDM definition file: the built-in text, the syntax's edge cases
// (a block of one header entry, a continuation line, a one-blank value, two commas), files past
// every limit written and read back, and what it shares with and where it parts from the
// decoder plug-in's reader of the same file.
#include "apps/mixscope/protocol/modules/usbpd/PDVdmDefinitions.h"
#include "common/usbpd/UsbPdVdmText.h"
#include "plugins/dec_usb_pd/VdmTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace pdvdmdefinitionstest {

PDVdmDefinitions parsed(const std::string &text)
{
    PDVdmDefinitions d;
    d.Parse(text.data(), text.size());
    return d;
}

struct Names
{
    bool matched;
    std::string svid, command;
};

Names header(const PDVdmDefinitions &d, uint32_t v)
{
    Names n;
    n.matched = d.FindHeader(v, n.svid, n.command);
    return n;
}

std::string vdo(const PDVdmDefinitions &d, int command, int number, uint32_t v)
{
    std::string lines;
    d.FindVdo(command, number, v, lines);
    return lines;
}

const std::string kBuiltIn(kUsbPdVdmDefaultText, kUsbPdVdmDefaultTextSize);

TEST(PDVdmDefinitions, TheBuiltInText)
{
    const PDVdmDefinitions d = parsed(kBuiltIn);
    EXPECT_DOUBLE_EQ(d.Version(), 1.01);
    ASSERT_EQ(d.BlockCount(), 2);
    EXPECT_EQ(d.Block(0).entries.size(), 7u);
    EXPECT_EQ(d.Block(0).last, 6);
    EXPECT_EQ(d.Block(0).vdm, 1);
    EXPECT_EQ(d.Block(1).entries.size(), 4u);
    EXPECT_EQ(d.Block(1).vdm, 2);
    const PDVdmFieldDef &sleep = d.Block(0).entries[3];
    EXPECT_STREQ(sleep.name, "VDO<8>");
    EXPECT_EQ(sleep.msb, 8);
    EXPECT_EQ(sleep.lsb, 8);
    EXPECT_EQ(sleep.width, 1);
    EXPECT_EQ(sleep.mask, 0x100u);
    EXPECT_EQ(sleep.vdo, 1);
    EXPECT_EQ(sleep.header, 0);
    EXPECT_EQ(d.Block(0).entries[2].value, -1);
    EXPECT_EQ(d.Block(0).entries[2].mask, 0x00FFFE00u);
    // The names keep the carriage return of their lines.
    const Names n = header(d, 0x80878010);
    EXPECT_TRUE(n.matched);
    EXPECT_EQ(n.svid, "Intel Vendor-defined message\r");
    EXPECT_EQ(n.command, "DISCOVER_BUTTONS\r");
    EXPECT_EQ(header(d, 0x8087801C).command, "Vendor-defined command\r");
    EXPECT_EQ(vdo(d, 0x10, 1, 0x101), "reserved\r\nSleep button\r\nreserved\r\nPower chassis button\r\n");
    EXPECT_EQ(vdo(d, 0x1C, 1, 0x1), "reserved\r\nVendor-defined function ON\r\n");
    EXPECT_EQ(vdo(d, 0x10, 2, 0x101), "");
    EXPECT_FALSE(header(d, 0x12340003).matched);
}

TEST(PDVdmDefinitions, EdgeCasesOfTheSyntax)
{
    // A block with a single header entry is used.
    const PDVdmDefinitions single = parsed("##VDM 3\n#Header\nBits<31:16>,ABCD,Acme\n#Header\n##VDM 3\n");
    ASSERT_EQ(single.BlockCount(), 1);
    EXPECT_EQ(single.Block(0).vdm, 3);
    const Names acme = header(single, 0xABCD8001);
    EXPECT_TRUE(acme.matched);
    EXPECT_EQ(acme.svid, "Acme");
    EXPECT_EQ(acme.command, "");

    // A continuation line of only a value and a description repeats the range before it.
    const PDVdmDefinitions more = parsed("##VDM 1\r\n#Header\r\nBits<31:16>,8087,Intel\r\nBits<4:0>,10,DISCOVER_BUTTONS\r\n"
                                         "11,MORE_BUTTONS\r\n#Header\r\n##VDM 1\r\n");
    ASSERT_EQ(more.Block(0).entries.size(), 3u);
    const PDVdmFieldDef &c = more.Block(0).entries[2];
    EXPECT_STREQ(c.name, "Bits<4:0>");
    EXPECT_EQ(c.mask, 0x1Fu);
    EXPECT_EQ(c.value, 0x11);
    EXPECT_EQ(c.header, 1);
    EXPECT_STREQ(c.description, "MORE_BUTTONS\r");
    EXPECT_EQ(header(more, 0x80878011).command, "MORE_BUTTONS\r");

    // One blank is any value; two commas make the description the value (and leave no text).
    const PDVdmDefinitions values = parsed("##VDM\n#Header\nBits<31:16>,1234,S\nBits<4:0>,5,C\n#Header\n#VDO 1\n"
                                           "VDO<3:0>, ,Any\nVDO<7:4>,,Eject\nVDO<8>,,Reserved\n,1,Set\n#VDO 1\n##VDM\n");
    ASSERT_EQ(values.Block(0).entries.size(), 6u);
    EXPECT_EQ(values.Block(0).entries[2].value, -1);
    EXPECT_EQ(values.Block(0).entries[3].value, 0xE) << "the hexadecimal digits of \"Eject\"";
    EXPECT_STREQ(values.Block(0).entries[3].description, "");
    EXPECT_EQ(values.Block(0).entries[4].value, 0) << "no digit reads 0";
    EXPECT_EQ(values.Block(0).entries[5].vdo, 1);
    // The value-only lines match with their empty descriptions.
    EXPECT_EQ(vdo(values, 5, 1, 0x12345678), "Any\n\n");
    EXPECT_EQ(vdo(values, 5, 1, 0x000000E0), "Any\n\n\n");
    EXPECT_EQ(vdo(values, 5, 1, 0x00000100), "Any\nSet\n");
    EXPECT_EQ(vdo(values, 6, 1, 0x00000100), "") << "the block's second entry names its command";

    // Lines begin with a keyword only where its last occurrence is; other lines are ignored.
    const PDVdmDefinitions keywords = parsed("note ##VDM\n##VDM\n#Header #Header\nBits<4:0>,1,One\n#Header\n"
                                             "Bits<31:16>,FFFF,Outside\n##VDM ##VDM\n##VDM\n");
    // "Bits<4:0>" before the section's first toggle is outside it; "##VDM ##VDM" inside it is a
    // continuation line of the entry before it.
    ASSERT_EQ(keywords.BlockCount(), 1);
    ASSERT_EQ(keywords.Block(0).entries.size(), 2u);
    EXPECT_STREQ(keywords.Block(0).entries[0].description, "Outside");
    EXPECT_EQ(keywords.Block(0).entries[1].mask, 0xFFFF0000u);
    EXPECT_EQ(keywords.Block(0).entries[1].value, 0);
    // Ranges that name no bits of a 32-bit object are left out; malformed numbers read 0.
    const PDVdmDefinitions ranges = parsed("##VDM\n#Header\nBits<3:9>,1,Back\nBits<40:0>,1,Wide\nBits<32>,1,Far\n"
                                           "Bits<x:y>,1,Zero\nBits<31:0>,1,All\nBits<0:3>,1,Msb0\n#Header\n##VDM\n");
    ASSERT_EQ(ranges.Block(0).entries.size(), 3u);
    EXPECT_EQ(ranges.Block(0).entries[0].mask, 0x1u);
    EXPECT_EQ(ranges.Block(0).entries[1].mask, 0xFFFFFFFFu);
    EXPECT_EQ(ranges.Block(0).entries[2].mask, 0x8u) << "msb 0 is one bit wide";
}

TEST(PDVdmDefinitions, FilesPastEveryLimit)
{
    std::string text;
    for (int b = 0; b < 40; ++b) {
        text += "##VDM " + std::to_string(b + 1) + "\r\n#Header\r\n";
        text += "Bits<31:16>,ABCD," + std::string(100, char('a' + b % 26)) + "\r\n";
        text += "Bits<4:0>," + std::to_string(b % 10) + ",Command\r\n#Header\r\n#VDO 1\r\n";
        if (b == 0)
            text += "VDO<000000000000000000:0>,1,Long\r\n";
        for (int e = 0; e < (b == 0 ? 300 : 1); ++e)
            text += "VDO<0>,1,Bit " + std::to_string(e) + "\r\n";
        text += "#VDO 1\r\n##VDM " + std::to_string(b + 1) + "\r\n";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("USBPD_VDM.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), qint64(text.size()));
    }
    PDVdmDefinitions d;
    ASSERT_TRUE(d.Load(path));
    ASSERT_EQ(d.BlockCount(), PDVdmDefinitions::kMaxBlocks);
    EXPECT_EQ(d.Block(31).vdm, 32);
    EXPECT_EQ(d.Block(0).entries.size(), size_t(PDVdmDefinitions::kMaxEntries));
    EXPECT_EQ(d.Block(0).last, PDVdmDefinitions::kMaxEntries - 1);
    EXPECT_STREQ(d.Block(0).entries.back().description, "Bit 124\r");
    const PDVdmFieldDef &svid = d.Block(0).entries[0];
    EXPECT_EQ(std::strlen(svid.description), 55u);
    EXPECT_EQ(svid.description[54], 'a');
    const PDVdmFieldDef &wide = d.Block(0).entries[2];
    EXPECT_STREQ(wide.name, "VDO<00000000000") << "the range text is cut to 15 characters";
    EXPECT_EQ(wide.mask, 0x1u) << "the range itself is read whole";
    // Nothing of the blocks past the table is looked up: the last SVID name is block 32's.
    const Names n = header(d, 0xABCD0009);
    EXPECT_EQ(n.svid, std::string(55, 'f'));
    EXPECT_EQ(n.command, "Command\r");
    std::string lines, want = "Long\r\n";
    for (int e = 0; e < 125; ++e)
        want += "Bit " + std::to_string(e) + "\r\n";
    want += "Bit 0\r\nBit 0\r\nBit 0\r\n"; // blocks 11, 21 and 31 also serve command 0
    EXPECT_TRUE(d.FindVdo(0, 1, 1, lines));
    EXPECT_EQ(lines, want);
    // A file that is missing cannot be opened.
    EXPECT_FALSE(d.Load(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(d.BlockCount(), 0);
}

// Both readers on the same texts: what they share (the field syntax, the built-in text's names
// and descriptions) and each difference by name.
TEST(PDVdmDefinitions, AgreesWithThePlugInsReaderWhereTheirRulesMeet)
{
    VdmTable plugin;
    plugin.Parse(kBuiltIn.data(), kBuiltIn.size());
    const PDVdmDefinitions module = parsed(kBuiltIn);
    const auto pluginHeader = [](const VdmTable &t, uint32_t v, VdmLookup *state = nullptr) {
        char svid[VdmTable::kNameSize] = {}, command[VdmTable::kNameSize] = {};
        VdmLookup local;
        const bool matched = t.MatchHeader(v, svid, command, state ? *state : local);
        return Names{matched, svid, command};
    };
    const auto cr = [](std::string s) {
        std::string out;
        for (char c : s)
            if (c != '\r')
                out += c;
        return out;
    };
    for (uint32_t v : {0x80878010u, 0x8087801Cu, 0x80870010u, 0x12348010u}) {
        const Names p = pluginHeader(plugin, v), m = header(module, v);
        EXPECT_EQ(p.matched, m.matched) << std::hex << v;
        EXPECT_EQ(p.svid, cr(m.svid)) << "names agree but for the module's kept line end: " << std::hex << v;
        EXPECT_EQ(p.command, cr(m.command)) << std::hex << v;
    }
    // VDO descriptions agree; the plug-in ends each with ";", the module with a line break.
    for (uint32_t v : {0x101u, 0x0u, 0xFFFFFFFFu}) {
        VdmLookup state;
        pluginHeader(plugin, 0x80878010, &state);
        char text[VdmTable::kDescriptionSize] = {};
        plugin.DescribeVdo(0x10, 0, v, state, text);
        std::string m = cr(vdo(module, 0x10, 1, v));
        for (char &c : m)
            if (c == '\n')
                c = ';';
        EXPECT_EQ(std::string(text), m) << std::hex << v;
    }

    struct Difference
    {
        const char *name;
        std::string text;
        uint32_t header;
        Names plugin, module;
    };
    const Difference differences[] = {
        {"a keyword inside a line opens a block for the plug-in only",
         "note ##VDM\n#Header\nBits<31:16>,ABCD,Acme\n#Header\n##VDM\n", 0xABCD8000, {true, "Acme", ""}, {false, "", ""}},
        {"a one-blank header value matches every header for the plug-in only",
         "##VDM\n#Header\nBits<31:16>,ABCD,Acme\nBits<14:13>, ,Any\n#Header\n##VDM\n", 0x12340000, {true, "", ""},
         {false, "", ""}},
        {"the module's command marker is set by the command entry whether it matches or not",
         "##VDM\n#Header\nBits<4:0>,3,Probe\nBits<14:13>,1,Version one\n#Header\n##VDM\n", 0x1234A001,
         {true, "", ""}, {true, "", "Version one"}},
        {"the module keeps the carriage return that ends a line", "##VDM\r\n#Header\r\nBits<31:16>,ABCD,Acme\r\n#Header\r\n##VDM\r\n",
         0xABCD0000, {true, "Acme", ""}, {true, "Acme\r", ""}},
    };
    for (const Difference &d : differences) {
        VdmTable p;
        p.Parse(d.text.data(), d.text.size());
        const Names pn = pluginHeader(p, d.header), mn = header(parsed(d.text), d.header);
        EXPECT_EQ(pn.matched, d.plugin.matched) << d.name;
        EXPECT_EQ(pn.svid, d.plugin.svid) << d.name;
        EXPECT_EQ(pn.command, d.plugin.command) << d.name;
        EXPECT_EQ(mn.matched, d.module.matched) << d.name;
        EXPECT_EQ(mn.svid, d.module.svid) << d.name;
        EXPECT_EQ(mn.command, d.module.command) << d.name;
    }
    // A single bit: the plug-in keeps msb 0 and the bit as lsb, the module both as the bit; the
    // masks agree.
    VdmTable bitPlugin;
    const std::string bitText = "##VDM\n#VDO 1\nVDO<8>,1,Bit\n#VDO 1\n##VDM\n";
    bitPlugin.Parse(bitText.data(), bitText.size());
    const PDVdmDefinitions bitModule = parsed(bitText);
    ASSERT_EQ(bitPlugin.Section(0).entries.size(), 1u);
    ASSERT_EQ(bitModule.Block(0).entries.size(), 1u);
    EXPECT_EQ(bitPlugin.Section(0).entries[0].msb, 0);
    EXPECT_EQ(bitModule.Block(0).entries[0].msb, 8);
    EXPECT_EQ(bitPlugin.Section(0).entries[0].mask, bitModule.Block(0).entries[0].mask);
}

} // namespace pdvdmdefinitionstest
