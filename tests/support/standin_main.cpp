// Runs the stand-in compute service until SIGINT or SIGTERM, so the client can be tried
// without the real service. Prints its base URL as the first line of standard output.
//
//   talvora_standin [--port N] [--license-id ID] [--license-key KEY]

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "demo_service.h"
#include "standin_service.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: talvora_standin [--port N] [--license-id ID] [--license-key KEY]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace talvora::testing;
    int port = 0;
    std::string license_id = DEMO_LICENSE_ID;
    std::string license_key = DEMO_LICENSE_KEY;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (option == "--port") {
            port = std::atoi(value.c_str());
        } else if (option == "--license-id") {
            license_id = value;
        } else if (option == "--license-key") {
            license_key = value;
        } else {
            return usage();
        }
    }

    // The serving threads inherit the blocked signals; only sigwait below takes them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    DemoResponder responder(license_id, license_key);
    StandinService service;
    service.set_recording(false);
    service.set_responder(
        [&responder](const RecordedRequest& request) { return responder(request); });
    if (!service.start(port)) {
        std::fprintf(stderr, "talvora_standin: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("%s\n", service.base_url().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stop_signals, &received);
    service.stop();
    return 0;
}
