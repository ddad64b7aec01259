#pragma once
// A capture channel as the channel edits of some dialogs show it, and such a text read back:
// " A3" (port letter A-D and the channel within the port) when the host names channels by port,
// "DSO 1" (number + 1) for an oscilloscope host, else the plain number. The letter always counts
// from A for channel 0, so that a text written reads back as the same channel.

#include <QString>

#include <cstdint>

// The text of channel n under the host's display flags (+156).
QString ChannelText(uint32_t displayFlags, int n);

// The channel a text names: its digits as a decimal number; with port letters a letter a-d (either
// case) adds 0, 32, 64 or 96, and a text without one gives 0. A text without digits gives 0.
int ParseChannelText(uint32_t displayFlags, const QString &text);
