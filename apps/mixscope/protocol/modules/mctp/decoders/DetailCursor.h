#pragma once
// The walk every message decoder makes over its body: one offset row per byte, fields added to
// it, and no read at or beyond the body's end.

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <cstdint>
#include <utility>

// The hex byte, followed by " (" + name + ")" when the name is not empty.
inline QString DetailNamedHex(uint8_t value, const char *name)
{
    QString text = DetailHex2(value);
    if (name && *name)
        text += QLatin1String(" (") + QLatin1String(name) + QLatin1Char(')');
    return text;
}

class DetailCursor
{
public:
    DetailCursor(MctpDetailLayout &layout, const uint8_t *body, int n, int base, QString colour)
        : m_layout(layout), m_body(body), m_n(body && n > 0 ? n : 0), m_base(base), m_colour(std::move(colour))
    {}

    int pos = 0;

    int size() const { return m_n; }
    bool has(int index) const { return index >= 0 && index < m_n; }
    bool more() const { return pos < m_n; }
    int remaining() const { return pos < m_n ? m_n - pos : 0; }
    // Only called for indexes below size().
    uint8_t at(int index) const { return m_body[index]; }
    uint8_t cur() const { return m_body[pos]; }

    void setColour(const QString &colour) { m_colour = colour; }

    // Opens the row of body[index].
    void Row(int index) { AddDetailRow(m_layout, DetailOffsetLabel(int64_t(m_base) + index)); }
    void Field(const QString &name, int width, const QString &value) { AddDetailField(m_layout, name, width, value, m_colour); }

    // body[index] as an 8-bit hex field on its own row, followed by `suffix`; pos is left alone.
    void HexAt(int index, const QString &name, const QString &suffix = QString())
    {
        Row(index);
        Field(name, 8, DetailHex2(at(index)) + suffix);
    }

    // One 8-bit field on its own row at pos with the given value; false when the body has ended.
    bool Byte(const QString &name, const QString &value)
    {
        if (!more())
            return false;
        Row(pos);
        Field(name, 8, value);
        ++pos;
        return true;
    }
    // The same with the byte's hex text followed by `suffix`.
    bool Hex(const QString &name, const QString &suffix = QString())
    {
        if (!more())
            return false;
        return Byte(name, DetailHex2(cur()) + suffix);
    }
    // `count` bytes of the same name; false when the body ended before them.
    bool Hex(const QString &name, int count)
    {
        for (int k = 0; k < count; ++k)
            if (!Hex(name))
                return false;
        return true;
    }
    void HexToEnd(const QString &name)
    {
        while (Hex(name)) {
        }
    }
    // Everything not decoded, as a byte count.
    void Payload(const QString &name = QStringLiteral("Payload"))
    {
        if (more())
            Byte(name, QStringLiteral("%1 bytes").arg(m_n - pos));
    }

private:
    MctpDetailLayout &m_layout;
    const uint8_t *m_body;
    int m_n;
    int m_base;
    QString m_colour;
};
