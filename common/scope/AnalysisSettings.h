// The math and FFT configurations the analysis library computes from and hands back to the host:
// one list of channel entries each, in channel order. Copies share the lists.
#pragma once

#include "common/scope/AnalysisItems.h"

#include <QList>

struct _MATH_SETTINGS
{
    QList<MATH_CH_SETTING> listMathCh;
};

struct _FFT_SETTINGS
{
    QList<FFT_CH_SETTING> listFftCh;
};
