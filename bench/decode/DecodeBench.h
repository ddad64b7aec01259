#pragma once
// What the decode benchmarks share. Each plug-in registers its cases (a dense and a sparse
// capture of 10^8 samples); each case decodes its capture through the test decode host and
// reports, in one run, from the fastest of its decodes (at least three):
//   ns/change    decode time per stored change of the capture
//   samples/s    samples of the capture decoded per second
//   x_scan       our samples/s over that of a plain compiled scan of the same samples (one byte a
//                sample, the decoder's channels masked, every change counted and its position
//                summed): the cost of visiting each sample once
//   x_sigrok     our samples/s over sigrok-cli's decoder on the same bytes, where it has the
//                protocol (JX_BENCH_SIGROK=0 leaves it out): the best of two runs, each counted
//                only when it ends cleanly and prints annotations; else the label says why not
//   MiB_resident the peak resident size of the case's own process (CaseProcess.h)
//   MiB_built    the peak resident size once its capture was made, before the first decode
// JX_BENCH_PLUGIN_DIR names another plug-in folder (a build of an earlier tree) to decode with.

#include "testing/decodehost/DecodeHost.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Samples of each capture: 10^8, or JX_BENCH_SAMPLES (a short capture for a profiler's run).
extern const int64_t kBenchSamples;

struct BenchCapture {
    Capture capture;
    QByteArray raw; // unitSize bytes a sample (channels 0-7, or 0-15), as sigrok-cli's binary input reads it
    int unitSize = 1;
    int64_t samples = 0;
    uint64_t rate = 0;
};

// Sets the loaded plug-in's settings for the capture.
using BenchConfigure = std::function<void(DecodeHost &host)>;

struct DecodeCase {
    const char *plugin;      // dec_i2c
    const char *density;     // "dense" or "sparse"
    uint64_t rate;           // sample rate of the capture
    uint8_t channels;        // the channels the decoder watches, for the plain scan
    std::function<Capture()> build; // about kBenchSamples samples
    BenchConfigure configure;
    QStringList sigrok;      // sigrok-cli's -P and -A arguments; empty: no such decoder
    int unitSize = 1;        // bytes a sample in the raw export (2: channels 0-15, all watched by the scan)
    bool sigrokAbortsAtExit = false; // Debian's decoder prints everything, then aborts in Python's finalisation
    bool sigrokFromSession = false;  // the decoder needs the rate before it starts: timed on a session file
    // The plug-in pauses after each decode (on the program clock): its hooks build is timed, with
    // the pause on its recording clock, so that the case measures the decode.
    bool pausesAfterDecode = false;
};

// Registers the benchmark "Decode/<plugin>/<density>"; returns true (for a static registrar).
bool RegisterDecodeCase(const DecodeCase &c);

// The first byte of each sample word of the capture, one byte a sample.
QByteArray RawSamples(const Capture &capture, int64_t samples);
