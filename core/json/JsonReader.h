#pragma once

#include <rapidjson/document.h>

#include <cstdio>

// Reading of plain standard JSON for the document classes: no comments, no trailing commas,
// no NaN or Infinity, UTF-8 checked (an escaped lone surrogate, which names no character, is
// refused too). Reals are correctly rounded; a number beyond the range of a double is refused.
// Each gives false when the input cannot be read or is not exactly one JSON value; doc then
// holds no usable root.

// text: ends with a NUL.
bool JsonParseText(const char *text, rapidjson::Document &doc);
// Reads the open stream to its end; the stream stays open.
bool JsonParseStream(FILE *stream, rapidjson::Document &doc);
// path: in the local 8-bit encoding; the file is read as raw bytes.
bool JsonParseFile(const char *path, rapidjson::Document &doc);
