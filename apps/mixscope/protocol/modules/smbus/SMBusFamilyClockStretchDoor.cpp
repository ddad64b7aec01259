/*
 * Holds the program's one editor in a function-local static, built on first use, so installing
 * works even during static initialisation.
 */
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"

namespace {
SMBusFamilyClockStretchEditor &installed()
{
    static SMBusFamilyClockStretchEditor editor;
    return editor;
}
} // namespace

void SetSMBusFamilyClockStretchEditor(SMBusFamilyClockStretchEditor editor) { installed() = std::move(editor); }

const SMBusFamilyClockStretchEditor &SMBusFamilyClockStretchEditorInstalled() { return installed(); }
