// One process of the registry tests: it plugs the same simulated oscilloscope at the same path
// as its siblings and runs one role, answering on stdout.
//   hold   connect device 0, print "held", wait for a line on stdin, disconnect, close
//   list   print "<count> <model id> <transfers the device saw>"
//   init   print InitUSBMng's result (1/0), wait for a line on stdin, close
//   info F write GetDeviceInfo's 20,368 bytes (group 13) to F, print the count
#include "libs/usbport/usbport.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const std::string role = argv[1];
    const std::string prefix = std::getenv("USBPORT_KEY_PREFIX") ? std::getenv("USBPORT_KEY_PREFIX") : "";
    ScopeBench bench;
    ::setenv("USBPORT_KEY_PREFIX", prefix.c_str(), 1);   // the parent's key, not the bench's own
    auto dev = bench.plug(ScopeBench::scope(504, "ZS-SHARED"));
    std::string line;
    if (role == "init") {
        std::printf("%d\n", InitUSBMng() ? 1 : 0);
        std::fflush(stdout);
        std::getline(std::cin, line);
        CloseUSBMng();
        return 0;
    }
    InitUSBMng();
    if (role == "hold") {
        RegProductID(9);
        const bool ok = GetDeviceCnt() == 1 && ConnectDev(0, 1);
        std::printf("%s\n", ok ? "held" : "failed");
        std::fflush(stdout);
        std::getline(std::cin, line);
        ConnectDev(0, 0);
    } else if (role == "list") {
        RegProductID(9);
        const int n = GetDeviceCnt();
        std::vector<uint8_t> info(20368);
        GetDeviceInfo(info.data());
        uint32_t model = 0;
        std::memcpy(&model, &info[140 + 12], 4);
        std::printf("%d %u %zu\n", n, model, dev->transfers().size());
    } else if (role == "info" && argc == 3) {
        std::vector<uint8_t> info(20368);
        const uint32_t n = GetDeviceInfo(info.data());
        FILE *f = std::fopen(argv[2], "wb");
        if (!f || std::fwrite(info.data(), 1, info.size(), f) != info.size())
            return 1;
        std::fclose(f);
        std::printf("%u\n", n);
    }
    CloseUSBMng();
    return 0;
}
