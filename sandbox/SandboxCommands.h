// The sandbox program's commands; each returns the process exit code.
#pragma once

#include "SandboxOptions.h"

// Runs the cloud server until SIGINT or SIGTERM.
int RunServer(SandboxOptions options);

// Creates a developer account and prints "id=..." and "key=..." lines.
int AddDeveloper(const CommandLine& line);
