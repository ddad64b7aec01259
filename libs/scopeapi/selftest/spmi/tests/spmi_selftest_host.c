/* A console host without any Qt application object: binds the library with dlopen, runs the
 * SPMI analog self test on the work folder it is given and prints the result and the text. */
#include <dlfcn.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef bool (*RunSelfTest)(const char *folder, char *out, int size);

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s <library> <work folder>\n", argv[0]);
        return 2;
    }
    void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    RunSelfTest run = (RunSelfTest)dlsym(lib, "DsoAPI_RunSPMIAnalogSelfTest");
    if (!run) {
        fprintf(stderr, "no DsoAPI_RunSPMIAnalogSelfTest\n");
        return 2;
    }
    enum { kSize = 65536 };
    char *out = malloc(kSize);
    if (!out)
        return 2;
    memset(out, 'x', kSize);
    const bool ok = run(argv[2], out, kSize);
    printf("result=%d\n%s\n", ok ? 1 : 0, out);
    free(out);
    return 0;
}
