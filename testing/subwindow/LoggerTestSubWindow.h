#pragma once
// The test window standing in for the logic-analyser window in the logger-file conversion: it
// takes a part's raw data from the run time's reader into its data, and counts the parts.

#include "apps/mixscope/services/project/LoggerPartWindow.h"
#include "testing/subwindow/TestSubWindow.h"

#include <QStringList>

class LoggerTestSubWindow : public TestSubWindow, public LoggerPartWindow
{
    Q_OBJECT
public:
    using TestSubWindow::TestSubWindow;

    int32_t SplitBaseSizeForModel(int modelId) override;
    bool LoadLoggerPart(const QString &partFile, int32_t dataFlag, const QByteArray &extra, qint64 usableMemory,
                        const QString &label) override;

    QStringList partLabels;
    int32_t lastDataFlag = 0;
    QByteArray lastExtra;
};
