// Field visitors over the plain typed data stream, for records whose byte form is a list of
// fields in order: one field list per record serves both directions. The reader stops at the
// first field the bytes do not hold and leaves that field and the rest as they were.
#pragma once

#include "common/stream/jXDataStream.h"

#include <cstdint>

namespace jx::scope {

// Plain-mode writer over a fresh array; the stream's pinned version keeps the bytes fixed.
struct FieldWriter
{
    jXDataStream &s;
    void operator()(int32_t v) { s << qint32(v); }
    void operator()(int64_t v) { s << qint64(v); }
    void operator()(double v) { s << v; }
    void operator()(bool v) { s << v; }
    void operator()(const QString &v) { s << v; }
    void operator()(const QByteArray &v) { s << v; }
};

struct FieldReader
{
    jXDataStream &s;
    bool ok = true;

    template <typename Stored, typename T>
    void get(T &v)
    {
        if (!ok)
            return;
        Stored t{};
        s >> t;
        ok = s.status() == jXDataStream::Ok;
        if (ok)
            v = T(t);
    }
    void operator()(int32_t &v) { get<qint32>(v); }
    void operator()(int64_t &v) { get<qint64>(v); }
    void operator()(double &v) { get<double>(v); }
    void operator()(bool &v) { get<bool>(v); }
    void operator()(QString &v) { get<QString>(v); }
    void operator()(QByteArray &v) { get<QByteArray>(v); }
};

} // namespace jx::scope
