#pragma once
// The independent readers of a WAVE file for the audio decoders' tests (wave_read.py): the header
// fields by Python's struct, the samples by libsndfile ("frames") or Python's wave ("wave").

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace WaveRead {

inline const char *Script() { return "plugins/framework/audio/tests/wave_read.py"; }

inline std::map<std::string, int64_t> Header(const QString &path)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(Script(), {"header", path});
    EXPECT_TRUE(run.ok()) << run;
    return jxtest::NameValueLines<int64_t>(run.out);
}

// The frames, each its samples as integers of the file's container width (given in *width).
inline std::vector<std::vector<int64_t>> Frames(const QString &path, const char *how = "frames", int *width = nullptr)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(Script(), {how, path});
    EXPECT_TRUE(run.ok()) << run;
    std::vector<std::vector<int64_t>> frames;
    for (const QByteArray &line : run.out.split('\n')) {
        if (line.startsWith("width=") && width)
            *width = line.mid(6).toInt();
        if (line.isEmpty() || line.contains('='))
            continue;
        std::vector<int64_t> row;
        for (const QByteArray &v : line.split(' '))
            row.push_back(v.toLongLong());
        frames.push_back(row);
    }
    return frames;
}

// Every sample in file order.
inline std::vector<int64_t> Samples(const QString &path, const char *how = "frames", int *width = nullptr)
{
    std::vector<int64_t> samples;
    for (const auto &frame : Frames(path, how, width))
        samples.insert(samples.end(), frame.begin(), frame.end());
    return samples;
}

} // namespace WaveRead
