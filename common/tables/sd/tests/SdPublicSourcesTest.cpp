// The SD/eMMC token descriptions against public sources: sigrok's SD decoder module (read with
// Python's ast, never imported) for command and card-status names, and register field positions
// from the SD Physical Layer Simplified Specification and the eMMC standard, written here.

#include "common/tables/sd/tests/SdLayoutWalk.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>

using namespace jx::sd;
using namespace jx::sd::testing;

namespace {

const char *const kSigrokSdModule = "/usr/share/libsigrokdecode/decoders/common/sdcard/mod.py";

QJsonObject SigrokNames()
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "common/tables/sd/tests/read_sdcard_names.py", {kSigrokSdModule});
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

const SdFieldDesc *Layout(const SdLayoutEntry *list, const char *title)
{
    for (int i = 0; list[i].title != nullptr; ++i)
        if (std::strcmp(list[i].title, title) == 0)
            return list[i].layout;
    return nullptr;
}

// The token bit range covered by the leaves that `pick` selects: "hi:lo", or "none", or
// "split" when they do not form one run.
std::string Range(const SdFieldDesc *layout, const std::function<bool(const SdFieldDesc *)> &pick)
{
    int hi = -1, lo = -1;
    bool split = false;
    for (const SdLeaf &leaf : SdLeaves(layout)) {
        if (!pick(leaf.field))
            continue;
        const int bottom = leaf.tokenTop - leaf.field->width + 1;
        if (hi < 0) {
            hi = leaf.tokenTop;
        } else if (leaf.tokenTop != lo - 1) {
            split = true;
        }
        lo = bottom;
    }
    if (hi < 0)
        return "none";
    return split ? "split" : std::to_string(hi) + ":" + std::to_string(lo);
}

// Fields whose label, up to a bit range in brackets, is `label`.
std::function<bool(const SdFieldDesc *)> Label(const std::string &label)
{
    return [label](const SdFieldDesc *d) {
        if (d->label == nullptr)
            return false;
        const std::string l = d->label;
        return l.substr(0, l.find('[')) == label;
    };
}

std::function<bool(const SdFieldDesc *)> Name(const std::string &name)
{
    return [name](const SdFieldDesc *d) {
        // Up to a bit range, which may stand on a line of its own.
        std::string n = d->name;
        n = n.substr(0, n.find('['));
        if (!n.empty() && n.back() == '\n')
            n.pop_back();
        return n == name;
    };
}

int Width(const SdFieldDesc *layout, const std::function<bool(const SdFieldDesc *)> &pick)
{
    int width = 0;
    for (const SdLeaf &leaf : SdLeaves(layout))
        width += pick(leaf.field) ? leaf.field->width : 0;
    return width;
}

} // namespace

TEST(SdAgainstSigrok, CommandTitlesNameTheCommandsAsTheDecoderDoes)
{
    JX_REQUIRE_OR_SKIP(QFile::exists(kSigrokSdModule), "no sigrok SD decoder module at " << kSigrokSdModule);
    const QJsonObject names = SigrokNames().value("cmd_names").toObject();
    ASSERT_FALSE(names.isEmpty());
    // Differences known and kept: CMD 19 is named after the SD 3.0 tuning command (the decoder
    // keeps the older name); CMD 58 and 59 are the SD 6.0 extension commands, where the decoder
    // gives the SPI-mode READ_OCR and CRC_ON_OFF.
    const std::map<int, std::string> known = {
        {19, "SEND_TUNING_PATTERN"}, {58, "READ_EXTR_MULTI"}, {59, "WRITE_EXTR_MULTI"}};
    const QRegularExpression title("^CMD (\\d+) - (.+)$");
    std::map<int, std::string> differences;
    int agreed = 0;
    for (int i = 0; SdCommandList[i].title != nullptr; ++i) {
        const auto m = title.match(SdCommandList[i].title);
        if (!m.hasMatch())
            continue;
        const int number = m.captured(1).toInt();
        const QString theirs = names.value(QString::number(number)).toString();
        if (theirs.isEmpty())
            continue; // a number the decoder leaves reserved
        if (theirs == m.captured(2))
            ++agreed;
        else
            differences[number] = m.captured(2).toStdString();
    }
    EXPECT_EQ(differences, known);
    EXPECT_EQ(agreed, 33);
}

TEST(SdAgainstSigrok, CardStatusBitsNameTheBitsAsTheDecoderDoes)
{
    JX_REQUIRE_OR_SKIP(QFile::exists(kSigrokSdModule), "no sigrok SD decoder module at " << kSigrokSdModule);
    const QJsonObject status = SigrokNames().value("card_status").toObject();
    ASSERT_EQ(status.size(), 32);
    // Register bit -> our field, from the R1 response (register bit b at token bit b + 8).
    std::map<int, const SdFieldDesc *> ours;
    for (const SdLeaf &leaf : SdLeaves(Layout(SdResponseList, "SD R1"))) {
        for (int b = 0; b < leaf.field->width; ++b) {
            const int token = leaf.tokenTop - b;
            if (token >= 8 && token <= 39)
                ours[token - 8] = leaf.field;
        }
    }
    ASSERT_EQ(ours.size(), 32u);
    // Known differences: the decoder writes CARD_ECC_DISABLED, LOCK_UNLOCK_FAILED and "SDIO card".
    const std::set<int> known = {4, 14, 24};
    std::set<int> differences;
    for (const auto &[bit, field] : ours) {
        const std::string theirs = status.value(QString::number(bit)).toString().toStdString();
        if (std::strcmp(field->name, "reserved") == 0) {
            // A reserved bit: the decoder calls it reserved (or unknown), with the same purpose
            // where we state one.
            EXPECT_TRUE(theirs.rfind("Reserved", 0) == 0 || theirs == "Unknown") << bit << " " << theirs;
            if (field->description != nullptr && theirs != field->description)
                differences.insert(bit);
        } else if (theirs != field->name) {
            differences.insert(bit);
        }
    }
    EXPECT_EQ(differences, known);
}

TEST(SdAgainstStandards, SdCidFieldPositions)
{
    const SdFieldDesc *cid = Layout(SdResponseList, "SD R2(CID)");
    const std::map<std::string, std::string> want = {
        {"MID", "127:120"}, {"OID", "119:104"}, {"PNM", "103:64"}, {"PRV", "63:56"},
        {"PSN", "55:24"}, {"MDT", "19:8"}, {"CRC", "7:1"}};
    for (const auto &[label, range] : want)
        EXPECT_EQ(Range(cid, Label(label)), range) << label;
}

TEST(SdAgainstStandards, SdCsdFieldPositionsAndCapacityWidths)
{
    const SdFieldDesc *v1 = Layout(SdResponseList, "SD R2(CSD Ver.1)");
    const SdFieldDesc *v2 = Layout(SdResponseList, "SD R2(CSD Ver.2)");
    EXPECT_EQ(Width(v1, Name("C_SIZE")), 12);
    EXPECT_EQ(Width(v2, Name("C_SIZE")), 22);
    EXPECT_EQ(Range(v1, Name("C_SIZE")), "73:62");
    EXPECT_EQ(Range(v2, Name("C_SIZE")), "69:48");
    const std::map<std::string, std::string> both = {
        {"CSD_STRUCTURE", "127:126"}, {"TAAC", "119:112"}, {"NSAC", "111:104"}, {"TRAN_SPEED", "103:96"},
        {"Card Command Classes", "95:84"}, {"READ_BL_LEN", "83:80"}, {"ERASE_BLK_EN", "46:46"},
        {"SECTOR_SIZE", "45:39"}, {"WP_GRP_SIZE", "38:32"}, {"R2W_FACTOR", "28:26"},
        {"WRITE_BL_LEN", "25:22"}, {"FILE_FORMAT", "11:10"}, {"CRC", "7:1"}};
    for (const auto &[name, range] : both) {
        EXPECT_EQ(Range(v1, Name(name)), range) << name;
        EXPECT_EQ(Range(v2, Name(name)), range) << name;
    }
    EXPECT_EQ(Range(v1, Name("C_SIZE_MULT")), "49:47");
    EXPECT_EQ(Range(v1, Name("VDD_R_CURR_MIN")), "61:59");
    EXPECT_EQ(Range(v2, Name("C_SIZE_MULT")), "none");
}

TEST(SdAgainstStandards, EmmcCsdAndCidFields)
{
    const SdFieldDesc *csd = Layout(MmcResponseList, "MMC R2(CSD)");
    const SdFieldDesc *cid = Layout(MmcResponseList, "MMC R2(CID)");
    EXPECT_EQ(Range(csd, Name("TRAN_SPEED")), "103:96");
    EXPECT_EQ(Range(csd, Label("r")), "split"); // reserved bits lie in several places
    EXPECT_EQ(Range(csd, [](const SdFieldDesc *d) { return std::strcmp(d->name, "TRAN_SPEED") == 0
                                                           && std::strcmp(d->label, "r") == 0; }),
              "103:103");
    EXPECT_EQ(Range(csd, Label("TRANM")), "102:99");
    EXPECT_EQ(Range(csd, Label("TRANF")), "98:96");
    EXPECT_EQ(Range(csd, Name("CSD_STRUCTURE")), "127:126");
    EXPECT_EQ(Range(csd, Name("SPEC_VERS")), "125:122");
    EXPECT_EQ(Range(csd, Name("TAAC")), "119:112");
    EXPECT_EQ(Range(csd, Name("C_SIZE")), "73:62");
    EXPECT_EQ(Range(csd, Name("ECC")), "9:8");
    EXPECT_EQ(Range(cid, Label("MID")), "127:120");
    EXPECT_EQ(Range(cid, Label("CBX")), "113:112");
    EXPECT_EQ(Range(cid, Label("PNM")), "103:56");
    EXPECT_EQ(Range(cid, Label("PSN")), "47:16");
    EXPECT_EQ(Range(cid, Label("MDT")), "15:8");
}
