// Paid orders: the payment request (response 11) that opens the client's payment window,
// and what paying an order does: the category or the IDs are created and the result goes
// to the developer (at once, or at the next login).
#pragma once

#include "Store.h"

#include <string>

class PacketOutbox;
struct SandboxOptions;

// The payment page of an order on the sandbox's web server, with the order's token.
std::string PayLink(const SandboxOptions& options, const Order& order);

// Response 11: order number, description, payment link, amount in yuan.
std::string PaymentRequest(const SandboxOptions& options, const Order& order);

// "12.Lamp": how responses name a category, as the client's category boxes do.
std::string CategoryLabel(const Category& category);

enum class PayOutcome { Paid, AlreadyPaid, UnknownOrder, BadToken };

// Pays an order whose page carried this token. Network thread.
PayOutcome PayOrder(Store& store, const SandboxOptions& options, PacketOutbox& outbox,
                    const std::string& number, const std::string& token);

// The order of a payment link, when the token is the order's.
std::optional<Order> FindPayableOrder(Store& store, const std::string& number,
                                      const std::string& token);
