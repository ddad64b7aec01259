#pragma once
// What the drawing benchmarks of plug-ins that draw their own rows share: DrawItQ timed into a
// host's graphics list, as the analyser's decode row asks for it.

#include "bench/decode/DecodeBench.h"

#include "common/plugin/PluginGraphics.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

// Times DrawItQ of the loaded plug-in (its host codes and positions set) over `count` records up
// to position `last` in `rect`, into a fresh list each round, freed by the null-block call; the
// items drawn in all rounds.
int64_t TimeDrawItQ(benchmark::State &state, DecodeHost &host, const PluginRect &rect, uint64_t last, int32_t count);

// Registers "Draw/<plugin>/<name>": DrawItQ over every record of one decode of the built capture
// (settings from `configure`) in one row `width` pixels wide; returns true (for a static registrar).
bool RegisterDrawRowCase(const char *plugin, const char *name, uint64_t rate, std::function<Capture()> build,
                         BenchConfigure configure, int32_t width = 1920);
