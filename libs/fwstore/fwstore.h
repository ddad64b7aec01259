#pragma once
// fwstore: the firmware image store of the analyser run-time.
//
// One firmware pack file holds every firmware mode of an instrument family. A mode has a unique
// id, a name of up to 16 characters, a type byte (1 logic-analyser image, 2 protocol-analyser
// image, 3 auxiliary entry), a compressed firmware image and compressed demo capture data; packs
// of the old layout also carry per-mode lists of sample frequencies, channel modes and trigger
// kinds. The run-time loads this library by name and resolves the exports below by name
// (dlopen/dlsym); every export works on the one pack that is open in the process.
//
// Rules every export keeps:
//  - Buffers are the caller's, sized by the matching size export. A null destination copies
//    nothing and still returns the size.
//  - With no pack open, or for an index outside 0 .. FW_GetModeNum() - 1, a per-mode export
//    returns 0 and copies nothing.
//  - There is no lock: callers serialise their calls.
//  - FW_Init(nullptr) opens "LAFwPack.bin". A name that does not open as given is tried in the
//    folder that holds this library, so the default pack built beside libfwstore.so is found.
//  - A patch list in the user's work folder can replace a mode's firmware image by a file;
//    FW_GetCodeSize and FW_GetCode then deliver that file, and a patch log notes it.
//  - No exception leaves the library.

#include <stdint.h>

// Marks what the library exports, and only that: the build makes its version script from the
// marked declarations of this header.
#define FWSTORE_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Opens a pack: 1 when it opened, else 0 (also while a pack is already open).
FWSTORE_API int32_t FW_Init(const char *packName);
// Closes the open pack (if any); always 1.
FWSTORE_API int32_t FW_Close(void);
// Copies the path of the pack FW_Init last found (NUL-terminated, destination of at least 260
// bytes); 0 for a null destination, else 1.
FWSTORE_API int32_t FW_GetFWFileFullPath(char *destination);

// The number of modes of the open pack; 0 when none is open.
FWSTORE_API int32_t FW_GetModeNum(void);
// The unique id of mode `index`.
FWSTORE_API uint32_t FW_GetUniqueID(int32_t index);
// The index of the first mode carrying `uid`; -1 when none does, 0 when no pack is open.
FWSTORE_API int32_t FW_GetIndex(uint32_t uid);
// Fills 16 bytes with the mode's name; returns the characters before the first NUL (16 if none).
FWSTORE_API int32_t FW_GetName(int32_t index, char *destination16);
// The mode's type byte (0-255).
FWSTORE_API int32_t FW_GetType(int32_t index);

// Byte size of the mode's firmware image (or of the patch file that replaces it).
FWSTORE_API int32_t FW_GetCodeSize(int32_t index);
// Copies the firmware image; returns its byte count. Never writes more than the size that the
// preceding FW_GetCodeSize reported: when the image changed in between, returns 0.
FWSTORE_API int32_t FW_GetCode(int32_t index, uint8_t *destination);
// Byte size of the mode's demo capture data.
FWSTORE_API int32_t FW_GetDemoSize(int32_t index);
// Copies the demo capture data; returns its byte count.
FWSTORE_API int32_t FW_GetDemoData(int32_t index, uint8_t *destination);

// Old-layout lists (a format-2000 pack has none: 0). A frequency list holds up to 32 words and
// ends at its first zero word; a channel-mode text holds up to 32 characters, copied without a
// terminating NUL.
FWSTORE_API int32_t FW_GetNomalFreq(int32_t index, uint32_t *destination);
FWSTORE_API int32_t FW_GetNomalFreqSize(int32_t index);
FWSTORE_API int32_t FW_GetNomalChMode(int32_t index, char *destination);
FWSTORE_API int32_t FW_GetNomalChModeSize(int32_t index);
FWSTORE_API int32_t FW_GetTrFreq(int32_t index, uint32_t *destination);
FWSTORE_API int32_t FW_GetTrFreqSize(int32_t index);
FWSTORE_API int32_t FW_GetTrChMode(int32_t index, char *destination);
FWSTORE_API int32_t FW_GetTrChModeSize(int32_t index);
// Stores one pointer per trigger kind the mode offers (names owned by the library, valid while
// it stays loaded; bits without a name give ""); returns their number (at most 256).
FWSTORE_API int32_t FW_GetTrigList(int32_t index, const char **destination);
FWSTORE_API int32_t FW_GetTrigListSize(int32_t index);

// Present for hosts that call them on every library they load; they do nothing.
FWSTORE_API void Init(void);
FWSTORE_API void Close(void);

#ifdef __cplusplus
}
#endif

// Pointer types of the exports, for clients that resolve them by name.
typedef int32_t (*FW_Init_t)(const char *packName);
typedef int32_t (*FW_Close_t)(void);
typedef int32_t (*FW_GetModeNum_t)(void);
typedef uint32_t (*FW_GetUniqueID_t)(int32_t index);
typedef int32_t (*FW_GetIndex_t)(uint32_t uid);
typedef int32_t (*FW_GetName_t)(int32_t index, char *destination16);
typedef int32_t (*FW_GetCode_t)(int32_t index, uint8_t *destination);
typedef int32_t (*FW_GetCodeSize_t)(int32_t index);
typedef int32_t (*FW_GetDemoData_t)(int32_t index, uint8_t *destination);
typedef int32_t (*FW_GetDemoSize_t)(int32_t index);
typedef int32_t (*FW_GetType_t)(int32_t index);
typedef int32_t (*FW_GetNomalFreq_t)(int32_t index, uint32_t *destination);
typedef int32_t (*FW_GetNomalFreqSize_t)(int32_t index);
typedef int32_t (*FW_GetNomalChMode_t)(int32_t index, char *destination);
typedef int32_t (*FW_GetNomalChModeSize_t)(int32_t index);
typedef int32_t (*FW_GetTrFreq_t)(int32_t index, uint32_t *destination);
typedef int32_t (*FW_GetTrFreqSize_t)(int32_t index);
typedef int32_t (*FW_GetTrChMode_t)(int32_t index, char *destination);
typedef int32_t (*FW_GetTrChModeSize_t)(int32_t index);
typedef int32_t (*FW_GetTrigList_t)(int32_t index, const char **destination);
typedef int32_t (*FW_GetTrigListSize_t)(int32_t index);
typedef int32_t (*FW_GetFWFileFullPath_t)(char *destination);

// The 22 FW_ exports in the order a client resolves them: X(name) for each.
#define FWSTORE_FOR_EACH_EXPORT(X)                                                                \
    X(FW_Init) X(FW_Close) X(FW_GetModeNum) X(FW_GetUniqueID) X(FW_GetIndex) X(FW_GetName)      \
    X(FW_GetCode) X(FW_GetCodeSize) X(FW_GetDemoData) X(FW_GetDemoSize) X(FW_GetType)          \
    X(FW_GetNomalFreq) X(FW_GetNomalFreqSize) X(FW_GetNomalChMode) X(FW_GetNomalChModeSize)    \
    X(FW_GetTrFreq) X(FW_GetTrFreqSize) X(FW_GetTrChMode) X(FW_GetTrChModeSize)                \
    X(FW_GetTrigList) X(FW_GetTrigListSize) X(FW_GetFWFileFullPath)

// The library's file name and the default pack name.
#define FWSTORE_LIBRARY_FILE "libfwstore.so"
#define FWSTORE_DEFAULT_PACK "LAFwPack.bin"
