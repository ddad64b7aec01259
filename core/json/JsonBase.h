#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

// What a JSON document class keeps for record type T. Usually the record itself; a document
// that reads a list of records specialises this to the list type.
template <typename T>
struct JsonHeldRecord
{
    using Type = T;
};

// Frame of a JSON document class over a record type: it works on its own heap copy of the
// caller's data, so a failed load or save leaves the caller's data untouched, and the caller
// copies the result back only after success. The operations keep this order; a document
// class that cannot save implements the save operations as failures.
template <typename T>
class JsonBase
{
public:
    using Held = typename JsonHeldRecord<T>::Type;

    explicit JsonBase(const Held &source) : m_held(std::make_unique<Held>(source)) {}
    virtual ~JsonBase() = default;

    JsonBase(const JsonBase &) = delete;
    JsonBase &operator=(const JsonBase &) = delete;

    virtual bool loadFile(const char *path) = 0;
    virtual bool loadStream(FILE *stream) = 0;
    // text: ends with a NUL.
    virtual bool loadString(const char *text) = 0;
    virtual bool saveFile(const char *path) = 0;
    virtual bool saveStream(FILE *stream) = 0;
    // Writes without a terminating NUL; *written is the byte count (0 on failure).
    virtual bool saveBuffer(char *buffer, size_t capacity, size_t *written) = 0;

    const Held &held() const { return *m_held; }
    Held &held() { return *m_held; }

private:
    std::unique_ptr<Held> m_held;
};
