#pragma once
// Fields of the packed trigger records are compared by value: an assertion binds its operands
// to references, and a reference to a packed field may be misaligned.

template <typename T>
T Value(T field)
{
    return field;
}
