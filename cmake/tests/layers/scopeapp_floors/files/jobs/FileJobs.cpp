// A job over the window, a floor above it.
#include "scopeapp_floors/waveform/WfmSubWnd.h"
