/*
 * Simulates an oscilloscope that answers from its Config and logs the main operations in calls, so
 * a test can check their order. Arming restarts the poll counters that decide when it reports
 * being armed and done, and readWaveforms fills the buffers that channelSamples hands out.
 */
#include "testing/stackdso/SimStackDso.h"

int SimStackDso::alive = 0;

SimStackDso::SimStackDso(const Config &config) : m_config(config) { ++alive; }

SimStackDso::~SimStackDso() { --alive; }

bool SimStackDso::modelName(QString *name)
{
    if (name)
        *name = QStringLiteral("SIM-DSO%1").arg(m_config.channels);
    return true;
}

bool SimStackDso::isAcquisitionDone()
{
    calls.push_back("done");
    // The poll is counted before the comparison: a setting of 3 answers false, false, true, while
    // 0 and 1 both answer true at the first poll.
    return ++m_donePolls >= m_config.acquireAfterPolls;
}

int SimStackDso::acquisitionStatus()
{
    calls.push_back("status");
    return ++m_statusPolls >= m_config.armAfterPolls ? 4 : 0;
}

bool SimStackDso::armSingle(StackDsoArmRecord *record)
{
    calls.push_back(record && record->armMode == 0 ? "armSingle" : "armSingle(partial)");
    m_statusPolls = m_donePolls = 0;
    return m_config.armSucceeds;
}

bool SimStackDso::clearDataValid()
{
    calls.push_back("clearDataValid");
    return true;
}

bool SimStackDso::readWaveforms()
{
    calls.push_back("readWaveforms");
    const size_t bytes = size_t(m_config.recordLength) * size_t(bytesPerSample());
    m_samples.assign(size_t(m_config.channels), std::vector<uint8_t>(bytes));
    // The pattern runs over bytes and wraps at 256: with two-byte samples, sample 0 of channel 1
    // is the bytes 16 and 17.
    for (int c = 0; c < m_config.channels; ++c)
        for (size_t k = 0; k < bytes; ++k)
            m_samples[size_t(c)][k] = uint8_t(c * 16 + int(k));
    return true;
}

const uint8_t *SimStackDso::channelSamples(int channel)
{
    // Null until readWaveforms has run; the next readWaveforms replaces the buffers, so earlier
    // pointers must not be kept.
    return channel >= 0 && size_t(channel) < m_samples.size() ? m_samples[size_t(channel)].data() : nullptr;
}

int SimStackDso::bytesPerSample()
{
    return m_config.brand == kStackBrandMirel || m_config.brand == kStackBrandGwInstek ? 2 : 1;
}

bool SimStackDso::stop()
{
    calls.push_back("stop");
    return true;
}

int SimStackDso::probeFactor(int channel, bool)
{
    return int(At<uint32_t>(m_config.probe, channel, 1));
}
