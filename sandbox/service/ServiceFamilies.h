// Each request family registers its handlers in the dispatch table; one source file per
// family. A new family adds its function here and a call in ServicePeer.cpp.
#pragma once

class ServiceTable;

void AddAccountHandlers(ServiceTable& table);  // AccountFamily.cpp: 1, 3, 5
void AddLoginHandlers(ServiceTable& table);    // LoginFamily.cpp: 7
void AddCategoryHandlers(ServiceTable& table); // CategoryFamily.cpp: 9, 12
void AddRentalHandlers(ServiceTable& table);   // RentalFamily.cpp: 14, 16
void AddPurchaseHandlers(ServiceTable& table); // PurchaseFamily.cpp: 17, 19
void AddTradeHandlers(ServiceTable& table);    // TradeFamily.cpp: 20
