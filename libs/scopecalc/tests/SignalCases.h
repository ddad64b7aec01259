// The acquisitions of scope_signals.py: device buffers of one layout each, with the samples and
// numpy's levels of every channel.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "testing/python/RunPython.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// One acquisition as the engine would receive it, along with the expected answers: samples has one
// list per channel, and levels stays as JSON for each test to pick from.
struct SignalCase
{
    QString name;
    int code = 0;
    int width = 0;
    WAVE_DATA wave;
    std::vector<std::vector<int32_t>> samples;
    QJsonArray levels;
};

inline std::vector<SignalCase> LoadSignalCases()
{
    const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopecalc/tests/scope_signals.py");
    // EXPECT is used because the ASSERT macros need a function returning void. After a failed run
    // the parsing still goes on, and output that is not JSON gives an empty list.
    EXPECT_TRUE(run.ok()) << run;
    std::vector<SignalCase> out;
    for (const QJsonValue &v : QJsonDocument::fromJson(run.out).array()) {
        const QJsonObject c = v.toObject();
        SignalCase s;
        s.name = c["name"].toString();
        s.code = c["code"].toInt();
        s.width = c["width"].toInt();
        WAVE_DATA &w = s.wave;
        // The rate is read as a double because toInt returns 0 for a number beyond the int range;
        // whole numbers up to 2^53 stay exact.
        w.analogSampleRate = int64_t(c["analogRate"].toDouble());
        w.recordLength = c["recordLength"].toInt();
        w.channelsPerDevice = c["channelsPerDevice"].toInt();
        for (const QJsonValue &code : c["analogCodes"].toArray())
            w.analogCodes.append(code.toInt());
        for (const QJsonValue &b : c["buffers"].toArray()) {
            // The script sends each device buffer as hex text, since JSON cannot carry raw bytes.
            const QByteArray bytes = QByteArray::fromHex(b.toString().toLatin1());
            WaveBuffer buffer = MakeWaveBuffer(bytes.size());
            std::memcpy(buffer->data(), bytes.constData(), size_t(bytes.size()));
            w.buffers.append(buffer);
            // Sizes are appended in step with the buffers, so index i means the same device in
            // both lists.
            w.bufferSizes.append(bytes.size());
        }
        for (const QJsonValue &r : c["scale"].toArray()) {
            const QJsonObject o = r.toObject();
            WaveScaleRecord rec;
            rec.zeroCode = o["zeroCode"].toDouble();
            rec.offset = o["offset"].toDouble();
            rec.voltsPerCode = o["voltsPerCode"].toDouble();
            rec.probeFactor = o["probeFactor"].toDouble();
            w.scaleRecords.append(rec);
        }
        w.dataPresent = true;
        for (const QJsonValue &ch : c["samples"].toArray()) {
            std::vector<int32_t> values;
            for (const QJsonValue &x : ch.toArray())
                values.push_back(x.toInt());
            s.samples.push_back(std::move(values));
        }
        s.levels = c["levels"].toArray();
        out.push_back(std::move(s));
    }
    return out;
}

// Settings with every channel on and the screen at T ps a division, shifted by H ps.
inline CtrlPanelParam ScreenSettings(int64_t timePerDiv, int64_t horzPos = 0)
{
    // Both times are in picoseconds, and the default position of 0 leaves the screen unshifted.
    // The channel words and probe types are set to zero explicitly, so a test starts from known
    // settings.
    CtrlPanelParam p;
    p.i64TimeDiv = timePerDiv;
    p.i64HorzPos = horzPos;
    for (int64_t &word : p.i64ChannelWord)
        word = 0;
    for (int32_t &unit : p.iProbeType)
        unit = 0;
    return p;
}
