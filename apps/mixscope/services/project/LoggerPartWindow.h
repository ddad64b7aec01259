#pragma once
// What the logger-file conversion needs of the logic-analyser window besides its base: the split
// base size for a model (the part size the run time cuts a log into) and loading one part of a
// log into the window. The logic-analyser window implements it; tests have a stand-in.

#include <QByteArray>
#include <QString>

#include <cstdint>

class LoggerPartWindow
{
public:
    virtual ~LoggerPartWindow() = default;

    virtual int32_t SplitBaseSizeForModel(int modelId) = 0;
    // The part's data from the logger reader the caller opened on partFile; true when the window
    // took all of it.
    virtual bool LoadLoggerPart(const QString &partFile, int32_t dataFlag, const QByteArray &extra,
                                qint64 usableMemory, const QString &label) = 0;
};
