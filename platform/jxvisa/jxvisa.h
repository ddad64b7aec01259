// JxVisa64: the maker's VISA-like library as the analyser program loads it by name to stack the
// maker's own oscilloscope, written over the oscilloscope program's remote-control server.
//
// Each command text goes as one text frame to the server's local socket; the server's answer (a
// text or a data frame, then its result frame) is kept for the next read. The server is the local
// socket named by JX_VISA_SERVER (a path, or a name in the user's private runtime folder), else
// the oscilloscope program's own "Mirel_ZD5T" in that folder, where a program started by the same
// user listens: $XDG_RUNTIME_DIR, else "jxremote-<uid>" in the temporary folder
// (platform/os/RuntimeFolder.h). A server run by another user is refused.
//
// Exported are exactly the six entry points below, with C names, as the analyser resolves them.
// One connection per process: the analyser never stacks more than one oscilloscope.
#pragma once

#include <cstdint>

#define JXVISA_API __attribute__((visibility("default")))

extern "C" {
// 1 for the application type the analyser asks for (101), else 0.
JXVISA_API int viSelectAppType(int type);
// Connects to the server (closing an earlier connection first); 1 on success.
JXVISA_API int viOpenRM(intptr_t reserved);
// Closes the connection; 1.
JXVISA_API int viCloseRM();
// The error code of the last failure: 0 none, 1 no server at the path (or a path too long for a
// socket, or no private folder to look in), 2 not open, 3 the connection broke while sending, 4 the
// server went away, took too long or answered out of form, 5 a read with no answer waiting, 6 the
// server at the path runs as another user.
JXVISA_API int viErrCode();
// Sends the NUL-terminated command and waits for the server's answer; 1 when it came.
JXVISA_API int viWrite(const char *command);
// The last command's answer, at most size bytes; a text arrives NUL-terminated. 1 when one was waiting.
JXVISA_API int viRead(char *buffer, int size);
}
