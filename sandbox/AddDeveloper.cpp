/*
 * Creates one developer account in the data folder's store, stamped with the current time, and
 * prints its id and key as "id=" and "key=" lines, which SandboxProcess::AddDeveloper parses; any
 * exception becomes exit code 1.
 */
#include "SandboxCommands.h"
#include "Store.h"

#include <cstdio>
#include <ctime>
#include <exception>

int AddDeveloper(const CommandLine& line) {
    try {
        Store store(line.options.dataDir);
        const DeveloperInfo info{line.phone, line.name, line.organisation, line.position};
        const NewAccount account = store.AddDeveloper(info, std::time(nullptr));
        std::printf("id=%u\nkey=%s\n", account.id, account.key.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sandbox-cloud: %s\n", error.what());
        return 1;
    }
}
