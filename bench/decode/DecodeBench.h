#pragma once
// What the decode benchmarks share: a capture with its raw bytes, the plug-in's decode loop, and
// sigrok-cli on the same bytes with the ratio of our rate to its rate.

#include "testing/decodehost/DecodeHost.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <functional>

struct BenchCapture {
    Capture capture;
    QByteArray raw; // one byte a sample, channels 0-7, as sigrok-cli's binary input reads it
    int64_t samples = 0;
    uint64_t rate = 0;
};

// The first byte of each sample word of the capture, one byte a sample.
QByteArray RawSamples(const Capture &capture, int64_t samples);

// Sets the loaded plug-in's settings for the capture.
using BenchConfigure = std::function<void(DecodeHost &host)>;

// Repeated Analysis of the plug-in on the capture.
void RunPluginDecode(benchmark::State &state, const BenchCapture &bus, const char *plugin,
                     const BenchConfigure &configure);

// sigrok-cli with `decoder` (its -P and -A arguments) on the same bytes, timed once, then one
// decode of ours for the "plugin/sigrok" counter.
void RunSigrokDecode(benchmark::State &state, const BenchCapture &bus, const char *plugin,
                     const BenchConfigure &configure, const QStringList &decoder);
