// The sandbox's web pages, as UTF-8 HTML: the payment page of an order (standing in for the
// phone's payment app), the outcome of paying, the SMS outbox and the price list. Every text
// from outside (descriptions hold developers' category names) is escaped.
#pragma once

#include "OrderPayment.h"
#include "Store.h"

#include <string>
#include <string_view>
#include <vector>

struct SandboxOptions;

// & < > " ' as character references.
std::string HtmlEscape(std::string_view text);

// Order number, amount, description and, while it is unpaid, the pay button (id "pay")
// whose form carries the order's token.
std::string OrderPage(const Order& order);
std::string PayOutcomePage(PayOutcome outcome, const std::string& number);
std::string MissingOrderPage();
// Phone, code and time of each SMS, newest first.
std::string SmsOutboxPage(const std::vector<SmsRecord>& records);
std::string PriceListPage(const SandboxOptions& options);
std::string NotFoundPage();
