// The SPDM, secured SPDM, NVMe-MI and CXL decoders against an independent model of the public
// message layouts: the model generates messages of every code the decoders know and states the
// header and fixed fields each must show; SpdmAlgorithmSizes against the model's algorithm sizes
// for every BaseAsymAlgo and BaseHashAlgo bit.
#include "apps/mixscope/protocol/modules/mctp/decoders/CxlDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/NvmeMiDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SecuredSpdmDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SecurityNames.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SpdmDetail.h"
#include "testing/python/RunPython.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Named, so that the helpers stay apart from those of the other decoder tests in one unity file.
namespace security_decoder_model {
namespace {

// A base offset other than 0 or 1, so that a field on the wrong row cannot pass.
constexpr int kBase = 10;

// Pairs one decoder's layout with an index by row label. The test fills layout first and then
// rows, because at() finds nothing until both are in place, while any() reads layout alone.
struct Decoded
{
    MctpDetailLayout layout;
    QHash<QString, int> rows; // label -> row index

    // Takes an offset from the start of the message and adds kBase to form the label, so offset 2
    // is looked up as row 12. Gives null when the row or the name is missing. The pointer leads
    // into layout and holds only while layout is unchanged.
    const MctpDetailField *at(int offset, const QString &name) const
    {
        const auto it = rows.find(DetailOffsetLabel(int64_t(kBase) + offset));
        if (it == rows.end())
            return nullptr;
        for (const MctpDetailField &f : layout[*it].fields)
            if (f.name == name)
                return &f;
        return nullptr;
    }
    // Searches the whole layout, because an "absent" check carries a name but no offset.
    bool any(const QString &name) const
    {
        for (const MctpDetailRow &row : layout)
            for (const MctpDetailField &f : row.fields)
                if (f.name == name)
                    return true;
        return false;
    }
};

// Cuts at the first space, so a number with a note after it, such as "0A (exp 09h)", gives "0A". A
// value without a space comes back whole.
QString Head(const QString &value) { return value.section(QLatin1Char(' '), 0, 0); }

// Reads "5Ch (note)" as 92. Only a lower-case h is taken off, so "5CH" fails to parse and sets ok
// to false.
uint64_t HexHead(const QString &value, bool *ok)
{
    QString head = Head(value);
    if (head.endsWith(QLatin1Char('h')))
        head.chop(1);
    return head.toULongLong(ok, 16);
}

// Returns the number of checks made.
int CheckFields(const Decoded &d, const QByteArray &body, const QJsonArray &checks)
{
    // An entry is ["absent", name], ["bytes", offset, names, value] or [kind, offset, name,
    // expected]. A missing field is reported and the loop goes on, so one failure does not hide
    // the checks after it.
    for (const QJsonValue &entry : checks) {
        const QJsonArray c = entry.toArray();
        const QString kind = c[0].toString();
        SCOPED_TRACE(QJsonDocument(c).toJson(QJsonDocument::Compact).toStdString());
        if (kind == QLatin1String("absent")) {
            EXPECT_FALSE(d.any(c[1].toString()));
            continue;
        }
        const int offset = c[1].toInt();
        if (kind == QLatin1String("bytes")) {
            // A multi-byte field is shown as one named byte per row, lowest byte first: 34h at the
            // offset and 12h on the next row make 1234h.
            const QJsonArray names = c[2].toArray();
            uint64_t value = 0;
            // Cleared when a byte is missing, so that the half-built value is not compared as well
            // and reported as a second failure.
            bool all = true;
            for (int i = 0; i < names.size(); ++i) {
                const MctpDetailField *f = d.at(offset + i, names[i].toString());
                if (!f) {
                    ADD_FAILURE() << "no field " << names[i].toString().toStdString() << " at +" << offset + i;
                    all = false;
                    break;
                }
                bool ok = false;
                const uint64_t byte = HexHead(f->value, &ok);
                // A value above 255 would run into the bits of the next byte in the OR below, so
                // it is reported here.
                EXPECT_TRUE(ok && byte < 256) << f->value.toStdString();
                value |= byte << (8 * i);
            }
            if (all) {
                // The expected value travels as a JSON number and is read as a double, which is
                // exact for integers up to 2^53.
                EXPECT_EQ(value, uint64_t(c[3].toDouble()));
            }
            continue;
        }
        const MctpDetailField *f = d.at(offset, c[2].toString());
        if (!f) {
            ADD_FAILURE() << "no field " << c[2].toString().toStdString() << " at +" << offset;
            continue;
        }
        if (kind == QLatin1String("dec")) {
            bool ok = false;
            // The parse sets ok, so the test of ok has to come after it. Text that is not a number
            // parses as 0 and would pass where 0 is expected if ok were not tested too.
            EXPECT_EQ(Head(f->value).toLongLong(&ok), c[3].toInt()) << f->value.toStdString();
            EXPECT_TRUE(ok);
        } else if (kind == QLatin1String("text")) {
            EXPECT_TRUE(f->value.contains(c[3].toString())) << f->value.toStdString();
        } else if (kind == QLatin1String("count")) {
            const int size = c[3].toInt();
            // A count check accepts two forms: a length followed by " bytes", or the bytes
            // themselves in hex. For a size of 2 over AB CD the second form must read exactly
            // "ABCDh".
            if (f->value.contains(QLatin1String(" bytes"))) {
                EXPECT_EQ(Head(f->value).toInt(), size) << f->value.toStdString();
                EXPECT_FALSE(f->value.contains(QLatin1String("truncated"))) << f->value.toStdString();
            } else {
                // Short fields show their bytes.
                EXPECT_EQ(f->value, QString::fromLatin1(body.mid(offset, size).toHex().toUpper()) + QLatin1Char('h'));
            }
        } else {
            ADD_FAILURE() << "unknown check " << kind.toStdString();
        }
    }
    // Failed and skipped entries count too: the total measures how much the model asked for, not
    // how much passed.
    return checks.size();
}

TEST(SecurityDecoderModel, FieldsAgreeWithThePublicLayouts)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/modules/mctp/decoders/tests/mctp_security_model.py"), {});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonArray all = QJsonDocument::fromJson(run.out).array();
    // Output that is not a JSON array parses as an empty one, and the loop below would then pass
    // without a single check.
    ASSERT_GT(all.size(), 400);

    QSet<QString> decoders;
    QSet<int> spdmCodes;
    int asymBits = 0, hashBits = 0, checked = 0;
    for (int i = 0; i < all.size(); ++i) {
        const QJsonObject m = all[i].toObject();
        const QString decoder = m.value(QLatin1String("decoder")).toString();
        const QByteArray body = QByteArray::fromHex(m.value(QLatin1String("body")).toString().toLatin1());
        SCOPED_TRACE(QStringLiteral("%1 #%2 %3").arg(decoder).arg(i).arg(QString::fromLatin1(body.left(16).toHex())).toStdString());
        decoders << decoder;
        // Each body in a buffer of its own size, so that a sanitiser sees any read past its end.
        std::vector<uint8_t> bytes(body.begin(), body.end());
        // An empty body is handed over as a null pointer with length 0.
        const uint8_t *b = bytes.empty() ? nullptr : bytes.data();
        const int n = int(bytes.size());

        if (decoder == QLatin1String("algo")) {
            const QJsonArray before = m.value(QLatin1String("before")).toArray(), after = m.value(QLatin1String("after")).toArray();
            // The sizes go in with the model's "before" values and are compared afterwards, so a
            // case can state a size that must stay as it was as well as one that must change.
            int32_t S = before[0].toInt(), H = before[1].toInt(), A = before[2].toInt(), E = before[3].toInt();
            SpdmAlgorithmSizes(b, n, unsigned(m.value(QLatin1String("code")).toInt()), S, H, A, E);
            EXPECT_EQ(S, after[0].toInt());
            EXPECT_EQ(H, after[1].toInt());
            EXPECT_EQ(A, after[2].toInt());
            EXPECT_EQ(E, after[3].toInt());
            const QString which = m.value(QLatin1String("which")).toString();
            // The comparison adds 0 or 1, so a case whose "which" is neither name is still
            // compared above but counts towards neither total.
            asymBits += which == QLatin1String("asym");
            hashBits += which == QLatin1String("hash");
            continue;
        }

        Decoded d;
        if (decoder == QLatin1String("spdm")) {
            SpdmSizeState sizes;
            sizes.S = m.value(QLatin1String("S")).toInt();
            sizes.H = m.value(QLatin1String("H")).toInt();
            sizes.M = m.value(QLatin1String("M")).toInt();
            AddSpdmDetail(d.layout, b, n, kBase, sizes);
            // Byte 1 is collected as the message code for the coverage loop at the end. The index
            // is unchecked, so an SPDM body from the model needs at least two bytes.
            spdmCodes << bytes[1];
        } else if (decoder == QLatin1String("nvme")) {
            AddNvmeMiDetail(d.layout, b, n, kBase, m.value(QLatin1String("ic")).toInt());
        } else if (decoder == QLatin1String("secured")) {
            AddSecuredSpdmDetail(d.layout, b, n, kBase);
        } else if (decoder == QLatin1String("cxl7") || decoder == QLatin1String("cxl8")) {
            AddCxlDetail(d.layout, b, n, kBase, decoder == QLatin1String("cxl7"));
        } else {
            ADD_FAILURE() << "unknown decoder";
            continue;
        }
        // The index is built once the decoder has finished. It holds one row per label, so a
        // second row with the same label would replace the first and hide its fields from at().
        for (int r = 0; r < d.layout.size(); ++r) {
            EXPECT_FALSE(d.rows.contains(d.layout[r].label)) << "row " << d.layout[r].label.toStdString() << " opened twice";
            d.rows.insert(d.layout[r].label, r);
        }
        checked += CheckFields(d, body, m.value(QLatin1String("checks")).toArray());
    }
    // The six are algo, spdm, nvme, secured, cxl7 and cxl8. A script that stopped producing one of
    // them would otherwise go unnoticed.
    EXPECT_EQ(decoders.size(), 6);
    EXPECT_GT(checked, 2500);
    // Every named code, each checked against the model's name for it.
    for (int code = 0; code < 256; ++code) {
        // A code without a name gives an empty string, whose first character is zero, and is
        // passed over. Giving a new code a name therefore makes this test fail until the model has
        // a message for it.
        if (*SpdmCodeName(unsigned(code))) {
            EXPECT_TRUE(spdmCodes.contains(code)) << code;
        }
    }
    // Exact totals, unlike the lower bounds above, so a size case dropped from the model or added
    // to it shows up here.
    EXPECT_EQ(asymBits, 64);
    EXPECT_EQ(hashBits, 64);
}

} // namespace
} // namespace security_decoder_model
