// sandbox-cloud: the local stand-in for the messaging cloud (see UsageText).
#include "SandboxCommands.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    const auto line = ParseCommandLine(argc, argv, error);
    // A parse error prints the message and the usage to standard error and exits with 2, a code
    // that neither command uses.
    if (!line) {
        std::fprintf(stderr, "sandbox-cloud: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    switch (line->command) {
    case SandboxCommand::Help:
        std::printf("%s", UsageText().c_str());
        return 0;
    case SandboxCommand::AddDeveloper:
        return AddDeveloper(*line);
    case SandboxCommand::Serve:
        break;
    }
    return RunServer(line->options);
}
