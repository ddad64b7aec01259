#pragma once
// A decoder's pause on the program clock (core/seams), so that the host's waiting side sees the
// finished result before the progress reaches its end; a plug-in's tests replace the clock in the
// plug-in's own copy of the framework through the JxTest hooks below and never wait for real.

#include <cstdint>

// Blocks the decoding thread for ms milliseconds on the program clock (nothing for ms <= 0).
void PluginPauseMs(int64_t ms);

// The hooks' bodies: JxTestPauseRecord(1) installs a clock that returns at once and adds up what
// was asked of it, (0) the real clock again; JxTestPausedMs() the milliseconds asked since.
int32_t JxPauseTestRecord(int32_t on);
int64_t JxPauseTestPausedMs();

#define JX_PAUSE_TEST_EXPORTS                                                                        \
    JX_PLUGIN_EXPORT int32_t JxTestPauseRecord(int32_t on) { return JxPauseTestRecord(on); }         \
    JX_PLUGIN_EXPORT int64_t JxTestPausedMs() { return JxPauseTestPausedMs(); }
