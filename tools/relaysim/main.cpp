// qz_relaysim: a simulated relay on a pseudo-terminal, so that relay
// connection mode can be tried on one machine. It makes ports/COMn in the
// program folder point at its terminal (the program opens "COM" n through
// that link) and answers until it is stopped with Ctrl+C.
//
//   qz_relaysim [--port N] [--folder DIR] [--model-db FILE] [--model NAME]
//               [--database NAME] [--relay N] [--password N] [--baud N]
//               [--turnaround MS] [--quiet]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/files.h"
#include "relay_server.h"

namespace {

// Settings from the command line; the defaults here are the ones usage() lists, and the empty
// strings are filled in by main after parsing.
struct Options {
    int port = 2;
    std::string folder;
    std::string modelDatabase;
    std::string model = "QZ-DEMO-FULL01";
    std::string database;
    int relay = 1;
    // Parsed with stoll and later narrowed to the relay's 32-bit password.
    long long password = 0;
    int baud = 0;
    int turnaround = 0;
    bool quiet = false;
};

// Any bad command line ends here with exit status 2, which keeps it apart from the status 1 that
// main returns when setting up the relay fails.
[[noreturn]] void usage() {
    std::cerr << "usage: qz_relaysim [--port N] [--folder DIR] [--model-db FILE] [--model NAME]\n"
                 "                   [--database NAME] [--relay N] [--password N] [--baud N]\n"
                 "                   [--turnaround MS] [--quiet]\n"
                 "  --port N        make ports/COMN point at the simulated relay (default 2)\n"
                 "  --folder DIR    program folder holding ports/ (default: this program's folder)\n"
                 "  --model-db FILE model database whose groups the relay holds\n"
                 "                  (default: ../models/DEMOFULL.mdb from the program folder)\n"
                 "  --model NAME    model name the relay identifies itself with (default QZ-DEMO-FULL01)\n"
                 "  --database NAME model database name in the identification (default: FILE's base name)\n"
                 "  --relay N       relay number it answers to (default 1)\n"
                 "  --password N    password a confirm must carry (default 0)\n"
                 "  --baud N        send at the pace of this rate (default: at once)\n"
                 "  --turnaround MS pause before each answer (default 0)\n"
                 "  --quiet         do not list the requests\n";
    std::exit(2);
}

// Each option except --quiet takes the following argument as its value, so "--port 3 --quiet" sets
// port 3 and quiet.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quiet") {
            o.quiet = true;
            continue;
        }
        // A flag with no value after it, including an unknown flag in last place, is a usage
        // error.
        if (i + 1 >= argc) usage();
        const std::string value = argv[++i];
        // stoi and stoll throw on text that does not start with a number or on values out of
        // range; the catch below turns both into usage().
        try {
            if (arg == "--port")
                o.port = std::stoi(value);
            else if (arg == "--folder")
                o.folder = value;
            else if (arg == "--model-db")
                o.modelDatabase = value;
            else if (arg == "--model")
                o.model = value;
            else if (arg == "--database")
                o.database = value;
            else if (arg == "--relay")
                o.relay = std::stoi(value);
            else if (arg == "--password")
                o.password = std::stoll(value);
            else if (arg == "--baud")
                o.baud = std::stoi(value);
            else if (arg == "--turnaround")
                o.turnaround = std::stoi(value);
            else
                usage();
        } catch (const std::exception&) {
            usage();
        }
    }
    // The relay number is later cast to std::uint8_t, so only 0 to 255 is accepted; ports start at
    // 1.
    if (o.port < 1 || o.relay < 0 || o.relay > 255) usage();
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    if (o.folder.empty()) o.folder = files::programFolder();
    // The model database path is taken relative to the program folder, so --folder also moves the
    // default database.
    if (o.modelDatabase.empty()) o.modelDatabase = o.folder + "/../models/DEMOFULL.mdb";
    // The stem drops folder and extension, e.g. ../models/DEMOFULL.mdb gives DEMOFULL.
    if (o.database.empty()) o.database = std::filesystem::path(o.modelDatabase).stem().string();

    // Ctrl+C and termination are waited for below, not delivered to a thread.
    sigset_t stopSignals;
    // The mask is set before PtyRelay starts the server thread, which inherits it, so SIGINT and
    // SIGTERM stay pending until sigwait takes them instead of ending the process.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        relaysim::PtyRelay pty;
        relaysim::Relay& relay = pty.relay();
        // Loading may throw, e.g. when the database cannot be opened; the catch below reports it
        // and returns 1.
        relay.loadModel(o.modelDatabase);
        relay.setIdentification(relaysim::Relay::identification(o.model, o.database));
        relay.setRelayNumber(static_cast<std::uint8_t>(o.relay));
        relay.setPassword(static_cast<std::int32_t>(o.password));
        pty.server().setPacing(o.baud);
        pty.server().setTurnaround(std::chrono::milliseconds(o.turnaround));
        // Without --quiet every request handled is printed as it is answered, one line each.
        if (!o.quiet)
            relay.setObserver([](const relaysim::LoggedRequest& request) {
                std::printf("%s\n", request.describe().c_str());
                std::fflush(stdout);
            });
        // Linking comes last, so the port only appears once the relay is fully set up.
        pty.linkAsPort(o.folder, o.port);

        std::printf(
            "Relay %d (model %s, database %s) on %s, reachable as COM%d through %s/ports/COM%d.\n"
            "Ctrl+C stops it.\n",
            o.relay, o.model.c_str(), o.database.c_str(), pty.devicePath().c_str(), o.port, o.folder.c_str(),
            o.port);
        std::fflush(stdout);

        int signal = 0;
        // Blocks until Ctrl+C or termination. Returning destroys pty, which stops the server
        // thread and removes the ports link.
        sigwait(&stopSignals, &signal);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "qz_relaysim: " << e.what() << "\n";
        return 1;
    }
}
