/*
 * Registers the LoggerPictures resource once, however often it is called.
 */
#include "apps/mixscope/files/logger/LoggerPictures.h"

#include <QtCore/qglobal.h>

void InitLoggerPictures()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(LoggerPictures);
        return true;
    }();
    (void)done;
}
