// hexor-record-web: the fleet owners' view of the workshop's shared record.
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "web_languages.h"
#include "web_options.h"
#include "web_server.h"

namespace {

// The certificate's painter needs a graphical application; the web has no
// display, so it is always the offscreen one.
int Serve(const web::WebOptions& options, const char* program)
{
    int argc = 3;
    std::string name = program;
    std::string platformOption = "-platform";
    std::string platform = "offscreen";
    std::vector<char*> argv = {name.data(), platformOption.data(), platform.data(), nullptr};
    const QGuiApplication application(argc, argv.data());
    const web::WebLanguages languages;
    web::RecordWeb server(options, languages);
    // SIGTERM and SIGINT are taken by sigwait below, in no thread else.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::string error;
    if (!server.Bind(error)) {
        std::fprintf(stderr, "hexor-record-web: %s\n", error.c_str());
        return 1;
    }
    std::printf("hexor-record-web: listening on %s\n", server.Address().c_str());
    std::fflush(stdout);
    std::thread serving([&server] { server.Serve(); });
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    serving.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const web::ParsedOptions parsed = web::ParseWebOptions(args);
    if (parsed.options.help) {
        std::fputs(web::WebHelpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("hexor-record-web %s\n", HEXOR_VERSION);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "hexor-record-web: %s\n", parsed.error.c_str());
        return 2;
    }
    return Serve(parsed.options, argv[0]);
}
