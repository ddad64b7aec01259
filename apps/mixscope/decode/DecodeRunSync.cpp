/*
 * Runs the handler's decoder while holding DecodeLock, which is released on return or exception.
 */
#include "apps/mixscope/decode/DecodeRunSync.h"

#include "core/decode/LaDecodeHandler.h"
#include "core/decode/LaDecodeThread.h"

#include <mutex>

bool RunDecodeSync(LaDecodeHandler &handler, bool notify)
{
    std::lock_guard<std::mutex> slot(DecodeLock);
    return handler.RunDecode(notify);
}
