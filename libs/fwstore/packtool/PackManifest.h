#pragma once
// Reads a pack manifest (JSON):
//   { "version": 2000,                      // or 1002-1999 for the old layout
//     "innerVersion": 2000,                  // old layout only, 1999-3999
//     "modes": [ { "uid": 200, "type": 1, "name": "Ravolen LA",  // at most 15 characters (16 in format 2000)
//                  "image": {"file": "fw/la200.bit"} | {"synthetic": "fpga" | "startup"},
//                  "demo":  {"file": "..."} | {"synthetic": "trace" | "tokens"},
//                  "aliasOf": 200,           // uid of an earlier mode whose image and demo it uses
//                  "normalFreq": [...], "normalChMode": "...", "trFreq": [...], "trChMode": "...",
//                  "triggerMask": [w0, ..., w7] },
//                { "uidRanges": [[first, last], ...], "type": 0, "name": "...", "aliasOf": 2230 } ] }
// A "uidRanges" entry gives every id of its ranges that no entry lists by itself an alias of one
// earlier mode (the variants a mode is downloaded as: by rate, storage and channel option).
// File names are relative to the manifest's folder.

#include "PackPlan.h"

#include <string>

// False with a message in `error` when the manifest cannot be read or is not valid.
bool readPackManifest(const std::string &path, PackPlan &plan, std::string &error);
