/*
 * Keeps the single FileCommandParts, built on first call and changeable by callers.
 */
#include "apps/mixscope/services/project/FileCommandParts.h"

FileCommandParts &fileCommandParts()
{
    static FileCommandParts parts;
    return parts;
}
