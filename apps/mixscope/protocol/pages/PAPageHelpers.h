#pragma once
// Small services of the protocol settings and filter pages.

#include <cstdint>

// The mode a protocol's settings page hands its channel picker (cChannelWidget::Init); 0 for an
// id without one.
int PAChannelWidgetMode(uint32_t protocolId);
// Channel ports times channels per port of the page's device (the slot the session stored
// before it created the page); 0 when the run time cannot tell.
int PAPageChannelCount();
// Orders a range: first <= second afterwards.
void PASortPair(int &first, int &second);
