#pragma once
// Packs written by the independent Python writer (write_pack.py beside this file), and the
// test content that goes into them.

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <vector>

// Writes `spec` (see write_pack.py) to `packPath`; false with the writer's message in `error`.
bool writePythonPack(const QJsonObject &spec, const QString &packPath, QString &error);

// The store's built-in key and counter block as hex, and its name constant.
QString defaultKeyHex();
QString defaultCounterHex();
int defaultNameConstant();

// Deterministic test content: random bytes (which deflate makes larger) or a compressible
// pattern, seeded so that every mode gets different bytes.
std::vector<uint8_t> randomBytes(size_t size, uint32_t seed);
std::vector<uint8_t> patternBytes(size_t size, uint32_t seed);

// Writes bytes to a file; returns its path.
QString writeBytes(const QString &path, const std::vector<uint8_t> &bytes);
std::vector<uint8_t> readBytes(const QString &path);
