#include "core/json/JsonParser.h"

// Out of line so that the class's vtable lives in one object file.
JsonParser::~JsonParser() = default;
