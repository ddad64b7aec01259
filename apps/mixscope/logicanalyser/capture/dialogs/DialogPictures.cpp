/*
 * Registers the capture dialogs' pictures once, however often it is asked, by running the work in
 * a function-local static's initialiser.
 */
#include "apps/mixscope/logicanalyser/capture/dialogs/DialogPictures.h"

#include "apps/mixscope/records/capture/CaptureInfoPixmap.h"

#include <QtGlobal>

static void RegisterCaptureDialogPictures()
{
    Q_INIT_RESOURCE(CaptureDialogPictures);
}

void InitCaptureDialogPictures()
{
    static const bool done = [] {
        InitCapturePictures();
        RegisterCaptureDialogPictures();
        return true;
    }();
    (void)done;
}
