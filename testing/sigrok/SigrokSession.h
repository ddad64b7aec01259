#pragma once
// Recorded sigrok session files (.sr: a zip of metadata and raw logic chunks) unpacked into raw
// samples, read with Python's standard zip module.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

struct SigrokSession {
    QByteArray samples;   // raw logic samples, unitSize bytes each, channel c = bit c
    uint64_t sampleRate = 0; // Hz
    int unitSize = 1;     // bytes per sample
    QStringList probes;   // probe names by channel number

    // Channel number of a probe name (case-insensitive), -1 when there is none.
    int Probe(const QString &name) const;
    int64_t SampleCount() const { return unitSize > 0 ? samples.size() / unitSize : 0; }
};

// Unpacks a session file; false with the reason in error.
bool LoadSigrokSession(const QString &path, SigrokSession *session, QString *error);

// The folder of the recorded captures of one protocol ("spi", "uart" ...), beside the repository
// (or below JX_SIGROK_DUMPS when that is set).
QString SigrokDumpsFolder(const QString &protocol);
