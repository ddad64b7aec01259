#pragma once
// Runs Debian's sigrok-cli and reads the annotation lines of its protocol decoders
// ("<start>-<end> <decoder>-<n>: <text>" with --protocol-decoder-samplenum).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

struct SigrokAnnotation {
    int64_t start = 0;   // first sample
    int64_t end = 0;     // sample after the last
    QString decoder;     // instance name, e.g. "spi-1"
    QString text;        // annotation text (first, longest form)
};

struct SigrokResult {
    bool ok = false;     // sigrok-cli ran and exited with 0
    QString error;       // why not: missing program, time-out, exit code with its stderr
    QStringList lines;   // standard output, one entry per line
    std::vector<SigrokAnnotation> annotations; // the lines that are annotations, by start
};

// True when a sigrok-cli program is on PATH.
bool SigrokCliAvailable();

// Runs sigrok-cli with the arguments as given and collects its output.
SigrokResult RunSigrokCli(const QStringList &arguments, int timeoutMs = 120000);
// As RunSigrokCli for a decoder that Debian's libsigrokdecode aborts in Python's finalisation
// after it wrote everything ("bool_dealloc" on standard error): its output is read all the same.
SigrokResult RunSigrokCliPastFinalAbort(const QStringList &arguments, int timeoutMs = 120000);

// Runs one protocol decoder over an input: input are the input arguments ("-i", path, maybe
// "-I", format), decoder the -P text ("spi:clk=0:mosi=1"), annotations the -A text (may be empty).
// Sample numbers are always asked for.
SigrokResult RunSigrokDecoder(const QStringList &input, const QString &decoder, const QString &annotations,
                              int timeoutMs = 120000);

// The input arguments for raw samples of one byte per sample (channel c = bit c) in a file.
QStringList SigrokRawInput(const QString &path, uint64_t sampleRate, int channels = 8);

// The input arguments for the same raw samples converted to a session file (sessionPath) first,
// for decoders that need the sample rate before they start (Debian's swim decoder refuses the
// binary input, whose rate arrives later); empty when the conversion failed.
QStringList SigrokSessionInput(const QString &rawPath, uint64_t sampleRate, const QString &sessionPath,
                               int channels = 8);

// The annotations whose text is a hex number (the data annotations: "5A", "1F3"), in order of
// their first sample, as (value, first sample).
std::vector<std::pair<uint64_t, int64_t>> SigrokHexValues(const SigrokResult &result);

// Parses one annotation line; false for other lines.
bool ParseSigrokAnnotation(const QString &line, SigrokAnnotation *annotation);
