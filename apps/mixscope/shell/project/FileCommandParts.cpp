/*
 * Keeps the one shared set of file-command entries, built on first use.
 */
#include "apps/mixscope/shell/project/FileCommandParts.h"

FileCommandParts &fileCommandParts()
{
    static FileCommandParts parts;
    return parts;
}
