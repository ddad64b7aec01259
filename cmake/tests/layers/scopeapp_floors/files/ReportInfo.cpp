// A record that reaches up into the window.
#include "scopeapp_floors/files/WaveFileFormat.h"
#include "scopeapp_floors/waveform/WfmSubWnd.h"
