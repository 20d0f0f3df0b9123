/*
 * Sends each delivery the store holds for an online developer through the outbox, removing it from
 * the store right after. An offline developer keeps them.
 */
#include "Deliveries.h"

#include "PacketOutbox.h"
#include "Store.h"

void FlushDeliveries(Store& store, PacketOutbox& outbox, std::uint32_t developer) {
    if (!outbox.IsOnline(developer)) {
        return;
    }
    for (const auto& delivery : store.Deliveries(developer)) {
        outbox.SendFromService(developer, std::nullopt, delivery.packet);
        store.RemoveDelivery(delivery.seq);
    }
}
