#pragma once
// The pictures of the capture dialogs (and of the capture summary they show beside), registered
// once before the first dialog is built.

void InitCaptureDialogPictures();
