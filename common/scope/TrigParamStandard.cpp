/*
 * Turns the standard triggers into bytes and back. Save writes the type id and then runs the
 * trigger's Fields with a writer; Load checks the id and runs the same Fields with a reader, so
 * one list fixes the order for both directions. Reordering, adding or dropping a field there
 * changes the byte form, and bytes saved earlier no longer read back correctly.
 */
#include "common/scope/TrigParamStandard.h"
#include "common/scope/ScopeStreamFields.h"

using jx::scope::FieldReader;
using jx::scope::FieldWriter;

namespace {

template <typename V, typename T>
void Time(V &v, T &t)
{
    v(t.dbTime);
    v(t.iUnit);
}

// The element count is not stored: the array's declared size decides how many values are written
// or read, so resizing an array shifts every field after it.
template <typename V, typename A>
void Each(V &v, A &values)
{
    for (auto &value : values)
        v(value);
}

template <typename V, typename A>
void EachTime(V &v, A &times)
{
    for (auto &t : times)
        Time(v, t);
}

} // namespace

template <typename Derived, int Id, int Rows>
QByteArray TrigParamStandard<Derived, Id, Rows>::Save() const
{
    QByteArray bytes;
    jXDataStream s(&bytes, QIODevice::WriteOnly);
    FieldWriter w{s};
    w(int32_t(Id));
    Derived::Fields(w, *self());
    return bytes;
}

// Read into a copy: bytes that end early or belong to another type change nothing.
template <typename Derived, int Id, int Rows>
bool TrigParamStandard<Derived, Id, Rows>::Load(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    jXDataStream s(&copy, QIODevice::ReadOnly);
    FieldReader r{s};
    int32_t id = -1;
    r(id);
    if (!r.ok || id != Id)
        return false;
    // Starting from the current object lets members that Fields does not list keep their values.
    Derived loaded(*self());
    Derived::Fields(r, loaded);
    // One check is enough: after the first missing field the reader ignores the remaining calls
    // and ok stays false.
    if (!r.ok)
        return false;
    *self() = loaded;
    return true;
}

template <typename V, typename Self>
void TrigParam_Edge::Fields(V &v, Self &t)
{
    v(t.iSource);
    v(t.iSlope);
    Time(v, t.tTime1);
    Time(v, t.tTime2);
    v(t.i64Level);
}

// No level is part of this form, unlike that of TrigParam_Edge.
template <typename V, typename Self>
void TrigParam_Video::Fields(V &v, Self &t)
{
    v(t.iSource);
    v(t.iTrigOn);
    v(t.iLine);
    Time(v, t.tTime1);
    Time(v, t.tTime2);
}

template <typename Derived, int Id>
template <typename V, typename Self>
void TrigParamPulse<Derived, Id>::Fields(V &v, Self &t)
{
    v(t.iSource);
    v(t.iCondition);
    v(t.iMode);
    EachTime(v, t.tTime);
    v(t.i64Level);
}

template <typename V, typename Self>
void TrigParam_Runt::Fields(V &v, Self &t)
{
    v(t.iSource);
    v(t.iCondition);
    v(t.iMode);
    EachTime(v, t.tTime);
    Each(v, t.i64Level);
}

// The arrays go out one after another, not row by row: all sources, then all input states, and so
// on.
template <typename V, typename Self>
void TrigParam_Pattern::Fields(V &v, Self &t)
{
    Each(v, t.iSource);
    Each(v, t.iInputState);
    Each(v, t.iCondition);
    EachTime(v, t.tTime);
    Each(v, t.i64Level);
}

template <typename V, typename Self>
void TrigParam_SetupHold::Fields(V &v, Self &t)
{
    v(t.iDataSource);
    v(t.iClockSource);
    Each(v, t.iCondition);
    EachTime(v, t.tTime);
    Each(v, t.i64Level);
}

template <typename Derived, int Id>
template <typename V, typename Self>
void TrigParamTwoSources<Derived, Id>::Fields(V &v, Self &t)
{
    v(t.iSource1);
    v(t.iSource2);
    Each(v, t.iCondition);
    EachTime(v, t.tTime);
    Each(v, t.i64Level);
}

// SecondLevel plays no part in the bytes; the levels are stored and read like other fields.
template <typename Derived, int Id, int64_t SecondLevel>
template <typename V, typename Self>
void TrigParamTwoLevels<Derived, Id, SecondLevel>::Fields(V &v, Self &t)
{
    v(t.iSource);
    Each(v, t.iCondition);
    EachTime(v, t.tTime);
    Each(v, t.i64Level);
}

// Save and Load are defined in this source file, so each trigger type needs its instantiation here
// for other files to link. The number after the class is the id that Save writes and Load demands:
// bytes starting with 2 load into TrigParam_Width and are refused by the rest.
template class TrigParamStandard<TrigParam_Edge, 0, 1>;
template class TrigParamStandard<TrigParam_Video, 1, 1>;
template class TrigParamStandard<TrigParam_Width, 2, 1>;
template class TrigParamStandard<TrigParam_Runt, 3, 2>;
template class TrigParamStandard<TrigParam_Pattern, 4, 4>;
template class TrigParamStandard<TrigParam_State, 5, 2>;
template class TrigParamStandard<TrigParam_Timeout, 6, 1>;
template class TrigParamStandard<TrigParam_Transition, 7, 2>;
template class TrigParamStandard<TrigParam_SetupHold, 8, 2>;
template class TrigParamStandard<TrigParam_B_Trig, 9, 2>;
template class TrigParamStandard<TrigParam_B_Event, 10, 2>;
template class TrigParamStandard<TrigParam_Window, 11, 2>;
