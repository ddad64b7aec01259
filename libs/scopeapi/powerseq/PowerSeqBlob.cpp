// The power-sequence result blob: the overview, the per-spec counts and every acquisition's spec
// list in Qt's data-stream form (plain, big-endian), after the magic "PSeq" and the version.
#include "libs/scopeapi/powerseq/PowerSeqTest.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/PowerSeqSettings.h"
#include "common/stream/jXDataStream.h"

namespace {

// The fewest bytes each stored record takes, so that a count is checked against what is left
// before anything is allocated: an empty text is 4 bytes.
constexpr qint64 kOverviewBytes = 8 + 4 + 4;
constexpr qint64 kCountBytes = 4 + 4 + 4;
constexpr qint64 kSpecBytes = 4 * 4 + 4 + 8 + 8 + 1 + 1 + 4 + 4 + 4 + 4 + 8 + 8 + 4 + 4 + 4 + 4 + 4 + 4 + 1 + 1 + 4 +
                              8 + 8 + 8 + 8 + 8 + 4 + 4;

void WriteSpec(jXDataStream &s, const PowerSeqSpec &p)
{
    s << p.name << p.description << p.labelA << p.labelB << p.type << p.minLimit << p.maxLimit << p.hasMin
      << p.hasMax << p.minText << p.maxText << p.ruleKindA << p.ruleKindB << p.ruleValueA << p.ruleValueB
      << p.ruleTextA << p.ruleTextB << p.edgeIndexA << p.edgeIndexB << p.rangeStart << p.rangeEnd << p.measured
      << p.failed << p.valueText << p.value << p.position1 << p.position2 << p.level1 << p.level2 << p.channelA
      << p.channelB;
}

void ReadSpec(jXDataStream &s, PowerSeqSpec &p)
{
    s >> p.name >> p.description >> p.labelA >> p.labelB >> p.type >> p.minLimit >> p.maxLimit >> p.hasMin >>
        p.hasMax >> p.minText >> p.maxText >> p.ruleKindA >> p.ruleKindB >> p.ruleValueA >> p.ruleValueB >>
        p.ruleTextA >> p.ruleTextB >> p.edgeIndexA >> p.edgeIndexB >> p.rangeStart >> p.rangeEnd >> p.measured >>
        p.failed >> p.valueText >> p.value >> p.position1 >> p.position2 >> p.level1 >> p.level2 >> p.channelA >>
        p.channelB;
}

// Words the test itself writes: a measurement code of the table, and channel words of the record's
// channels or -1 (no label matched). Any other is damage, which the views would compute with.
bool SpecWordsSound(const PowerSeqSpec &p)
{
    auto channel = [](qint32 word) {
        return word == -1 || (word >= kPsChannelIdBase && word < kPsChannelIdBase + CtrlPanelParam::kChannels);
    };
    return p.type >= kPsFirstCode && p.type <= kPsLastCode && channel(p.channelA) && channel(p.channelB);
}

// A stored count: not negative and holdable by the blob at `each` bytes a record at least (the
// records are then read one by one, each checked, so a count past the bytes left ends in a
// refused read, never in a large allocation).
bool ReadCount(jXDataStream &s, const QByteArray &blob, qint64 each, qint32 &count)
{
    s >> count;
    if (s.status() != jXDataStream::Ok || count < 0)
        return false;
    return qint64(count) * each <= qint64(blob.size());
}

} // namespace

QByteArray PowerSeqTest::SaveToMEVFile()
{
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    s << kBlobMagic << kBlobVersion;
    s << qint32(m_overview.size());
    for (const PowerSeqOverviewRecord &o : m_overview)
        s << o.time << o.result << o.failedSpecs;
    s << qint32(m_specCounts.size());
    for (const PowerSeqSpecCount &c : m_specCounts)
        s << c.name << c.pass << c.fail;
    s << qint32(m_acquisitions.size());
    for (const PowerSeqSpecList &list : m_acquisitions) {
        s << qint32(list.size());
        for (const PowerSeqSpec &p : list)
            WriteSpec(s, p);
    }
    s.finish();
    return out;
}

bool PowerSeqTest::LoadFromMEVFile(QByteArray blob)
{
    jXDataStream s(&blob, QIODevice::ReadOnly);
    qint32 magic = 0;
    qint64 version = 0;
    s >> magic >> version;
    if (s.status() != jXDataStream::Ok || magic != kBlobMagic || version != kBlobVersion)
        return false;
    // Read into staging lists: a cut or inconsistent blob changes nothing.
    QList<PowerSeqOverviewRecord> overview;
    QList<PowerSeqSpecCount> counts;
    QList<PowerSeqSpecList> acquisitions;
    qint32 n = 0;
    if (!ReadCount(s, blob, kOverviewBytes, n))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        PowerSeqOverviewRecord o;
        s >> o.time >> o.result >> o.failedSpecs;
        if (s.status() != jXDataStream::Ok)
            return false;
        overview.append(o);
    }
    if (!ReadCount(s, blob, kCountBytes, n))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        PowerSeqSpecCount c;
        s >> c.name >> c.pass >> c.fail;
        if (s.status() != jXDataStream::Ok)
            return false;
        counts.append(c);
    }
    if (!ReadCount(s, blob, 4, n))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        qint32 specs = 0;
        if (!ReadCount(s, blob, kSpecBytes, specs))
            return false;
        PowerSeqSpecList list;
        for (qint32 k = 0; k < specs; ++k) {
            PowerSeqSpec p;
            ReadSpec(s, p);
            if (s.status() != jXDataStream::Ok || !SpecWordsSound(p))
                return false;
            list.append(p);
        }
        acquisitions.append(list);
    }
    m_overview = overview;
    m_specCounts = counts;
    m_acquisitions = acquisitions;
    return true;
}
