// Results that the service pushes to a developer (paid orders) go through the store, so a
// developer who is offline gets them at the next login, in the order they were made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PacketOutbox;
class Store;

// Sends what waits for the developer when one of its sessions is online. Network thread.
void FlushDeliveries(Store& store, PacketOutbox& outbox, std::uint32_t developer);
