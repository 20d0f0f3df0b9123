// Each request family registers its handlers in the dispatch table; one source file per
// family. A new family adds its function here and a call in ServicePeer.cpp.
#pragma once

class ServiceTable;

void AddLoginHandlers(ServiceTable& table); // LoginFamily.cpp: 7
