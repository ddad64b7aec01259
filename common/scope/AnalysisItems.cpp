/*
 * Turns math, FFT and measurement items into byte arrays and back, and resets or copies the
 * measurement configuration. One field template per item kind lists the fields in stream order,
 * and both directions run through it: SaveFields hands it a FieldWriter, LoadFields a FieldReader.
 * Since the sequence carries no field names, its order is the file format, and it differs from the
 * order in the structs.
 */
#include "common/scope/AnalysisItems.h"
#include "common/scope/ScopeStreamFields.h"

using jx::scope::FieldReader;
using jx::scope::FieldWriter;

namespace {

template <typename V, typename Item>
void MathFields(V &v, Item &m)
{
    v(m.strName);
    v(m.iSource1);
    v(m.iSource2);
    v(m.iOperation);
    v(m.iDisplay);
    v(m.i64VoltDiv);
    v(m.dbPosition);
    v(m.i64Display1);
    v(m.i64Display2);
    v(m.bOn);
}

template <typename V, typename Item>
void FftFields(V &v, Item &f)
{
    v(f.strName);
    v(f.iSource);
    v(f.iWindow);
    v(f.iVertUnit);
    v(f.i64Display1);
    v(f.i64Display2);
    v(f.i64StartFreq);
    v(f.i64EndFreq);
    v(f.i64Display3);
    v(f.i64CenterFreq);
    v(f.bOn);
    v(f.bPeakOn);
    v(f.iPeakCount);
    v(f.iPeakUnit);
    v(f.i64SpanPerDiv);
    // Level and scale alternate per unit: level 0, scale 0, level 1, scale 1 and so on, not one
    // array after the other.
    for (int k = 0; k < 4; ++k) {
        v(f.i64RefLevel[k]);
        v(f.i64Scale[k]);
    }
}

template <typename V, typename Item>
void MeasFields(V &v, Item &m, uint32_t version)
{
    v(m.name);
    v(m.flag0);
    v(m.rangeStart);
    v(m.rangeEnd);
    v(m.usePosition);
    v(m.position);
    v(m.source1);
    v(m.type);
    v(m.twoSources);
    v(m.source2);
    v(m.levels1[0]);
    v(m.levels1[1]);
    v(m.levels2[0]);
    v(m.levels2[1]);
    v(m.levelModes1[0]);
    v(m.levelModes1[1]);
    v(m.levelModes2[0]);
    v(m.levelModes2[1]);
    v(m.edge1);
    v(m.edge2);
    v(m.edgePassCount);
    v(m.direction);
    // A version 2 stream yields allEdges but no slew units, so a default item keeps 0 and 2 for
    // those.
    if (version >= 1)
        v(m.allEdges);
    if (version > 2) {
        v(m.slewVoltUnit);
        v(m.slewTimeUnit);
    }
}

template <typename Item, typename Fields>
QByteArray SaveFields(const Item &item, Fields fields)
{
    QByteArray bytes;
    jXDataStream s(&bytes, QIODevice::WriteOnly);
    FieldWriter w{s};
    fields(w, item);
    return bytes;
}

template <typename Item, typename Fields>
bool LoadFields(const QByteArray &bytes, Item &item, Fields fields)
{
    // The stream is given a modifiable array, which the const parameter cannot supply, hence the
    // copy.
    QByteArray copy = bytes;
    jXDataStream s(&copy, QIODevice::ReadOnly);
    FieldReader r{s};
    fields(r, item);
    return r.ok;
}

} // namespace

MEAS_SETTINGS &MEAS_SETTINGS::operator=(const MEAS_SETTINGS *source)
{
    // Must precede the reset, which would otherwise empty the source before it is copied.
    if (source == this)
        return *this;
    *this = MEAS_SETTINGS();
    if (source) {
        listMeasItem = source->listMeasItem;
        listMeasState = source->listMeasState;
        bMeasStatistics = source->bMeasStatistics;
        i64MeasParam1 = source->i64MeasParam1;
        i64MeasParam2 = source->i64MeasParam2;
    }
    return *this;
}

QByteArray SaveMathItem(const MathItem &item)
{
    return SaveFields(item, [](auto &v, auto &m) { MathFields(v, m); });
}

bool LoadMathItem(const QByteArray &bytes, MathItem &item)
{
    return LoadFields(bytes, item, [](auto &v, auto &m) { MathFields(v, m); });
}

QByteArray SaveFftItem(const CtrlPanelSubItem &item)
{
    return SaveFields(item, [](auto &v, auto &f) { FftFields(v, f); });
}

bool LoadFftItem(const QByteArray &bytes, CtrlPanelSubItem &item)
{
    return LoadFields(bytes, item, [](auto &v, auto &f) { FftFields(v, f); });
}

QByteArray SaveMeasItem(const MeasItem &item)
{
    return SaveFields(item, [](auto &v, auto &m) { MeasFields(v, m, kMeasItemVersion); });
}

// The version must be the one the bytes were written with; a wrong one makes the reader expect the
// wrong trailing fields.
bool LoadMeasItem(const QByteArray &bytes, uint32_t version, MeasItem &item)
{
    return LoadFields(bytes, item, [version](auto &v, auto &m) { MeasFields(v, m, version); });
}
