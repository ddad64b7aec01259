// The window stands on the record it saves.
#pragma once
#include "scopeapp_floors/files/WaveFileFormat.h"
class WfmSubWnd;
