/*
 * Keeps two parallel arrays of lists, indexed by channel, with m_iCount as their common length:
 * reset sizes them, appendBlock extends both by one value, and the readers check the channel
 * against the count before indexing.
 */
#include "apps/mixscope/services/lists/AnalogEnvelopeLists.h"

#include <utility>

namespace {

// Returned by reference for a channel out of range, so it has to outlive the call.
const QVector<quint16> kNoList;

} // namespace

// The source's count is zeroed explicitly; a defaulted move would copy the int and leave a count
// whose arrays are gone.
AnalogEnvelopeLists::AnalogEnvelopeLists(AnalogEnvelopeLists &&other) noexcept
    : m_pMaxima(std::move(other.m_pMaxima)),
      m_pMinima(std::move(other.m_pMinima)),
      m_iCount(std::exchange(other.m_iCount, 0))
{
}

AnalogEnvelopeLists &AnalogEnvelopeLists::operator=(AnalogEnvelopeLists &&other) noexcept
{
    if (this != &other) {
        m_pMaxima = std::move(other.m_pMaxima);
        m_pMinima = std::move(other.m_pMinima);
        m_iCount = std::exchange(other.m_iCount, 0);
    }
    return *this;
}

void AnalogEnvelopeLists::clear()
{
    // On a fresh container there is nothing to release; on a filled one dropping the lists
    // unreleased would lose them, so they are released.
    release();
}

void AnalogEnvelopeLists::release()
{
    m_pMaxima.reset();
    m_pMinima.reset();
    m_iCount = 0;
}

void AnalogEnvelopeLists::reset(int n)
{
    release();
    if (n <= 0)
        return;
    m_pMaxima.reset(new QVector<quint16>[n]);
    m_pMinima.reset(new QVector<quint16>[n]);
    // Set last: if an allocation above throws, the count is still 0 and the range checks keep
    // callers off the arrays.
    m_iCount = n;
}

void AnalogEnvelopeLists::appendBlock(int channel, quint16 maximum, quint16 minimum)
{
    if (channel < 0 || channel >= m_iCount)
        return;
    m_pMaxima[channel].append(maximum);
    m_pMinima[channel].append(minimum);
}

const QVector<quint16> &AnalogEnvelopeLists::maxima(int channel) const
{
    return channel >= 0 && channel < m_iCount ? m_pMaxima[channel] : kNoList;
}

const QVector<quint16> &AnalogEnvelopeLists::minima(int channel) const
{
    return channel >= 0 && channel < m_iCount ? m_pMinima[channel] : kNoList;
}
