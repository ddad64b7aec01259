#pragma once
// The logger dialogs' pictures sit in this static library: registered before the first form.
void InitLoggerPictures();
