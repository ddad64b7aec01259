#pragma once
// The waveform view set up for a decoder's quick environment: a decode label for the decoder
// with its defaults and channel assignment, and the logic and analog labels the set-up asks
// for. Every channel and name comes from the decoder's quick-set answer.

#include <QByteArray>

class WaveformViewDoor;
struct LaQuickEnvSetting;

// True when the set-up was made; false when the decoder is not in the decoder list or its
// label has no handler (the labels deleted by fOverwriteLabels stay deleted).
bool ApplyQuickEnv(WaveformViewDoor &view, const QByteArray &decoderName, const LaQuickEnvSetting &setting);
