// The timing-check report's part of a project file: its rows, the sections they came from and
// the devices of the capture; reading rebuilds the rows from the stored sections.
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"

#include "common/stream/jXDataStream.h"

// Writes the fields in a fixed order and without tags, so LoadFromStream must read them in exactly
// this order; a field added here needs a higher kProjectVersion and its own version test there.
// The qint32 casts fix the width of the integers in the stream whatever type the members have.
bool LaTimingMeasReport::SaveToStream(jXDataStream &s) const
{
    s << qint32(kProjectVersion) << qint32(m_fHwStrapMode ? 1 : 0) << qint32(m_checks.size());
    for (const TimingCheckItem &c : m_checks) {
        s << c.specName << c.description << c.labelA << c.labelB << qint32(c.type) << c.minLimit << c.maxLimit
          << c.hasMin << c.hasMax << c.minText << c.maxText << c.computed << c.failed << c.storedText << c.storedValue;
        s << qint32(c.ruleModeA) << qint32(c.ruleModeB) << c.ruleLevelA << c.ruleLevelB << qint32(c.passCountA)
          << qint32(c.passCountB);
        s << qint32(c.rangeStartCursor) << qint32(c.rangeEndCursor);
    }
    s << qint32(m_loadedSections.size());
    for (const SettingSection &section : m_loadedSections) {
        s << qint32(section.valuesPerItem) << qint32(section.entryId) << qint32(section.values.size());
        for (const QVariant &v : section.values)
            s << v;
    }
    s << m_strSerialNumbers << m_strModelNames << m_strConfigFileName;
    return s.status() == jXDataStream::Ok;
}

// Rows, sections and the configuration name are gathered in locals and reach the members only
// after the status check, so a stream that breaks off does not replace the table with half of one.
// A version outside 256 to kProjectVersion skips that whole block.
bool LaTimingMeasReport::LoadFromStream(jXDataStream &s)
{
    qint32 version = 0, mode = 0;
    s >> version;
    // Version 256 carries no mode field; mode then stays 0 and the report opens as a timing table.
    if (version > 256)
        s >> mode;
    m_fHwStrapMode = (mode & 1) != 0;
    if (version >= 256 && version <= kProjectVersion) {
        qint32 rows = 0;
        s >> rows;
        QList<TimingCheckItem> checks;
        // The status is tested on each pass, so a row count larger than the data ends the loop at
        // the first failed read.
        for (qint32 i = 0; i < rows && s.status() == jXDataStream::Ok; ++i) {
            TimingCheckItem c;
            qint32 type = 0;
            s >> c.specName >> c.description >> c.labelA >> c.labelB >> type >> c.minLimit >> c.maxLimit >> c.hasMin >>
                c.hasMax >> c.minText >> c.maxText >> c.computed >> c.failed >> c.storedText >> c.storedValue;
            c.type = type;
            if (version >= 260) {
                qint32 a = 0, b = 0, pa = 0, pb = 0;
                s >> a >> b >> c.ruleLevelA >> c.ruleLevelB >> pa >> pb;
                c.ruleModeA = a, c.ruleModeB = b, c.passCountA = pa, c.passCountB = pb;
            }
            if (version >= 262) {
                qint32 start = 0, end = 0;
                s >> start >> end;
                c.rangeStartCursor = start, c.rangeEndCursor = end;
            }
            checks << c;
        }
        QList<SettingSection> sections;
        if (version >= 258) {
            qint32 count = 0;
            s >> count;
            for (qint32 k = 0; k < count && s.status() == jXDataStream::Ok; ++k) {
                SettingSection section;
                qint32 columns = 0, kind = 0, values = 0;
                s >> columns >> kind;
                // Below version 259 the column count is also the value count, so a section holds
                // one row: 11 columns, 11 values. From 259 on the count is stored apart, and 33
                // values in 11 columns make three rows.
                values = columns;
                if (version >= 259)
                    s >> values;
                section.valuesPerItem = columns;
                section.entryId = kind;
                for (qint32 v = 0; v < values && s.status() == jXDataStream::Ok; ++v) {
                    QVariant value;
                    s >> value;
                    section.values << value;
                }
                sections << section;
            }
            s >> m_strSerialNumbers >> m_strModelNames;
        }
        QString name;
        if (version >= 261)
            s >> name;
        if (s.status() != jXDataStream::Ok)
            return false;
        // The reset brackets only the swap of m_checks, so attached views drop their old indexes
        // before the row count changes.
        beginResetModel();
        m_checks = checks;
        endResetModel();
        m_loadedSections = sections;
        m_strConfigFileName = name;
    }
    // The rows come back from the stored sections whenever they hold a table.
    int error = 0;
    ApplyConfig(SelectSections(false), &error, m_strConfigFileName);
    MarkAllUncomputed();
    return s.status() == jXDataStream::Ok;
}
