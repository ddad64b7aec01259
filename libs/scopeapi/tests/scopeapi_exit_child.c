/* A program that makes a core, opens the simulated instrument (or only lists it) and returns
 * from main without closing anything: the library must end the core as the program exits and
 * the process must end promptly with main's exit code. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s libscopeapi.so simscopes.so folder open|list\n", argv[0]);
        return 2;
    }
    void *sims = dlopen(argv[2], RTLD_NOW | RTLD_GLOBAL);
    void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!sims || !lib) {
        printf("FAILED to load: %s\n", dlerror());
        return 1;
    }
    int (*setWorkingDirectory)(const char *) = (int (*)(const char *))dlsym(lib, "SetWorkingDirectory");
    int (*scanDeviceList)(void) = (int (*)(void))dlsym(lib, "ScanDeviceList");
    int (*queryDeviceSN)(int, char *, int) = (int (*)(int, char *, int))dlsym(lib, "QueryDeviceSN");
    int (*initDevice)(const char *) = (int (*)(const char *))dlsym(lib, "InitDevice");
    if (!setWorkingDirectory || !scanDeviceList || !queryDeviceSN || !initDevice) {
        printf("FAILED to resolve\n");
        return 1;
    }
    if (!setWorkingDirectory(argv[3]) || scanDeviceList() != 1) {
        printf("FAILED to list the instrument\n");
        return 1;
    }
    if (strcmp(argv[4], "open") == 0) {
        char sn[16] = "";
        if (!queryDeviceSN(0, sn, 8) || !initDevice(sn)) {
            printf("FAILED to open the instrument\n");
            return 1;
        }
    }
    printf("leaving with the core alive\n");
    fflush(stdout);
    return 7;
}
