#pragma once
// The label sets a protocol-analyser window hands its waveform view: the view's whole label table
// replaced by the decode rows and channels its protocol module describes, with the decoders'
// set-ups kept for the decode rows control. Blocks are read within their size; a short block is
// refused and changes nothing. Names longer than their fields are cut (label names 31 bytes,
// decoder names 15, display names 47).

#include "core/decode/DecodeHostRecords.h"

#include <QByteArray>

class WaveformViewDoor;

// The block of flags, channel entries and their names, with decodeCount decoders (set-up,
// decoder name, row name each; "LA" and "Bus" make a channel and a bus label from the set-up's
// channels). Binds the decoders, and starts them with doAnalysis. False for a short block.
bool OnLabelChangedEx(WaveformViewDoor &view, const QByteArray &block, int decodeCount,
                      const DecodeDataSetting *settings, const char *const *decodeNames,
                      const char *const *displayNames, bool doAnalysis);

// The block of flags, channels, decoder name, channel names and an optional decode set-up: one
// decode label "Decode" over the channels, then a channel label per channel. Nothing is bound
// here. False for a short block.
bool OnLabelChanged(WaveformViewDoor &view, const QByteArray &block);
