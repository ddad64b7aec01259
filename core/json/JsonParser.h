#pragma once

// Common root of the JSON document classes, so that owners can hold and delete any of them
// through one pointer type.
class JsonParser
{
public:
    virtual ~JsonParser();
};
