// A bounded reader of the big-endian framing the serial-bus work files and result blob use:
// every read checks the bytes left first, so a damaged count or length never reads or
// allocates past the end of the input.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace serial_ev {

class ByteCursor
{
public:
    explicit ByteCursor(const QByteArray &bytes) : m_data(bytes.constData()), m_size(bytes.size()) {}

    qint64 left() const { return m_size - m_pos; }
    qint64 pos() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_size; }

    bool raw(void *to, qint64 n)
    {
        if (n < 0 || n > left())
            return false;
        if (n > 0)
            std::memcpy(to, m_data + m_pos, size_t(n));
        m_pos += n;
        return true;
    }
    bool skip(qint64 n)
    {
        if (n < 0 || n > left())
            return false;
        m_pos += n;
        return true;
    }
    template <typename T>
    bool be(T &v)
    {
        uint8_t b[sizeof(T)];
        if (!raw(b, qint64(sizeof(T))))
            return false;
        v = qFromBigEndian<T>(b);
        return true;
    }

private:
    const char *m_data;
    qint64 m_size;
    qint64 m_pos = 0;
};

} // namespace serial_ev
