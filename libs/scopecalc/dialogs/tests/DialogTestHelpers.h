#pragma once
// Small helpers of the dialog tests: a settings record with channels, and grabs saved for a look.

#include "common/scope/CtrlPanelParam.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QWidget>

inline CtrlPanelParam ParamWithChannels(int channels)
{
    CtrlPanelParam param;
    param.iChannelCount = channels;
    for (int n = 0; n < CtrlPanelParam::kChannels; ++n)
        param.i64ChannelWord[n] = 0;
    return param;
}

// Saves the widget's offscreen picture under the build tree's grabs folder; answers the path.
inline QString SaveGrab(QWidget *widget, const QString &name)
{
    const QString dir = QStringLiteral(JX_BUILD_DIR "/grabs/scopecalcui");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    // A page added to a shown dialog shows itself from the event loop.
    QCoreApplication::processEvents();
    widget->grab().save(path);
    return path;
}
