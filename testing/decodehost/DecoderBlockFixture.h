#pragma once
// An input of the decoder-block fuzz target kept as a fixture beside a plug-in's tests
// (plugins/<plug-in>/tests/fixtures/, listed in fuzz/seeds/make_seeds.py, which seeds the target
// with it): read, checked to pick the plug-in it is kept for, and decoded as the target decodes
// it, labels and report columns included. Under the sanitizers a fault of the decode ends the
// test as it ends the target.

#include "testing/decodehost/DecodeHost.h"
#include "testing/decodehost/DecoderBlockInput.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// `host` has `plugin` loaded with its defaults; `fixture` is the path below the source tree.
// The block read is left in `read`.
inline ::testing::AssertionResult DecodesAsTheFuzzTargetDoes(DecodeHost &host, const QString &plugin,
                                                             const QString &fixture,
                                                             DecoderBlockInput::Input *read = nullptr)
{
    QFile file(QStringLiteral(JX_SOURCE_DIR "/") + fixture);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no fixture " << fixture.toStdString();
    const QByteArray bytes = file.readAll();
    DecoderBlockInput::Input input;
    if (!DecoderBlockInput::Split(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()), &input))
        return ::testing::AssertionFailure() << fixture.toStdString() << " is shorter than a settings block";
    QFile list(QStringLiteral(JX_SOURCE_DIR "/fuzz/decoder_plugins.txt"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return ::testing::AssertionFailure() << "no fuzz/decoder_plugins.txt";
    QStringList plugins;
    for (const QByteArray &line : list.readAll().split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            plugins << QString::fromLatin1(line.trimmed());
    const QString picked = plugins.isEmpty() ? QString() : plugins[input.plugin % plugins.size()];
    if (picked != plugin)
        return ::testing::AssertionFailure() << fixture.toStdString() << " picks " << picked.toStdString();
    const Capture capture = DecoderBlockInput::CaptureOf(input);
    DecoderBlockInput::Apply(host, input, &capture);
    const int n = host.Analysis();
    for (size_t i = 0; i < host.Codes().size() && i < 256; ++i)
        host.Label(host.Codes()[i], true);
    host.ReportColumns();
    host.SetCapture(nullptr, 0);
    if (read)
        *read = input;
    if (n < 0 || size_t(n) != host.Codes().size())
        return ::testing::AssertionFailure() << n << " records published, " << host.Codes().size() << " kept";
    return ::testing::AssertionSuccess();
}
