#pragma once
// Names of the trigger kinds by bit position of a mode's trigger mask.

// The name of bit 0-31; bits without a name give "" (never null).
const char *fwTriggerName(int bit);
