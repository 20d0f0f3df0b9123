/*
 * Builds each web page as a complete UTF-8 HTML string. Page wraps a title and a body, and
 * Paragraph makes a labelled span with a fixed id. Values from orders and SMS records pass through
 * HtmlEscape, and stored GBK bytes go through GbkToUtf8 first.
 */
#include "WebPages.h"

#include "CodePage.h"
#include "SandboxOptions.h"
#include "ServiceRecords.h"
#include "ServiceText.h"
#include "UnitCommon.h"

namespace {

std::string Page(std::string_view title, const std::string& body) {
    // Only the title is escaped here; body goes in as given, so callers pass a body that is
    // already escaped.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) +
           "</title></head>\n<body>\n<h1>" + HtmlEscape(title) + "</h1>\n" + body +
           "</body></html>\n";
}

std::string Paragraph(std::string_view label, std::string_view id, std::string_view utf8) {
    // label and id go in raw, so only fixed text belongs there; utf8 is escaped.
    return "<p>" + std::string(label) + "<span id=\"" + std::string(id) + "\">" + HtmlEscape(utf8) +
           "</span></p>\n";
}

} // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each byte maps on its own, so "a<b" becomes "a&lt;b". Bytes of multi-byte UTF-8 sequences
    // are never one of the five characters, so they pass through unchanged.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string OrderPage(const Order& order) {
    // The stored description is GBK bytes, so it is converted to UTF-8 before Paragraph escapes
    // it.
    std::string body = Paragraph("订单号：", "order", order.number) +
                       Paragraph("金额：", "amount", "￥" + YuanText(order.amount)) +
                       Paragraph("订单描述：", "description", GbkToUtf8(order.description));
    // A paid order shows its state and no form, so the page offers no second payment.
    if (order.paidAt) {
        body += "<p id=\"state\">该订单已经支付。</p>\n";
    } else {
        // The form posts back to /pay/<number> with the token in the hidden field t, which is the
        // parameter WebServer reads.
        body += "<form method=\"post\" action=\"/pay/" + HtmlEscape(order.number) +
                "\">\n<input type=\"hidden\" name=\"t\" value=\"" + HtmlEscape(order.token) +
                "\">\n<button id=\"pay\" type=\"submit\">确认支付</button>\n</form>\n";
    }
    return Page("订单支付", body);
}

std::string PayOutcomePage(PayOutcome outcome, const std::string& number) {
    std::string text;
    switch (outcome) {
    case PayOutcome::Paid:
        text = "支付成功，订单已完成。";
        break;
    case PayOutcome::AlreadyPaid:
        text = "该订单已经支付过了，本次没有再次付款。";
        break;
    case PayOutcome::UnknownOrder:
        text = "订单不存在，没有付款。";
        break;
    case PayOutcome::BadToken:
        text = "支付凭证无效，订单没有支付。";
        break;
    }
    return Page("订单支付", Paragraph("订单号：", "order", number) + "<p id=\"state\">" +
                                HtmlEscape(text) + "</p>\n");
}

std::string MissingOrderPage() {
    return Page("订单支付", "<p id=\"state\">订单不存在。</p>\n");
}

std::string SmsOutboxPage(const std::vector<SmsRecord>& records) {
    std::string body =
        "<table id=\"outbox\">\n<tr><th>手机号码</th><th>验证码</th><th>发送时间</th></tr>\n";
    for (const auto& record : records) {
        body += "<tr><td>" + HtmlEscape(record.phone) + "</td><td>" + HtmlEscape(record.code) +
                "</td><td>" + HtmlEscape(PackTimeToStr(PackTimeText(record.sentAt))) +
                "</td></tr>\n";
    }
    body += "</table>\n";
    // An empty list still shows the header row, followed by a note.
    if (records.empty()) {
        body += "<p>还没有发送任何短信。</p>\n";
    }
    return Page("短信发件箱", body);
}

std::string PriceListPage(const SandboxOptions& options) {
    std::string body = "<table id=\"prices\">\n<tr><th>项目</th><th>价格</th></tr>\n"
                       "<tr><td>第一个产品类别</td><td>免费</td></tr>\n"
                       "<tr><td>其后每个产品类别</td><td>￥" +
                       YuanText(options.categoryPrice) + "</td></tr>\n";
    // Types 0 to 3 each get a row, and idPrices is indexed by the same type.
    for (std::uint8_t type = 0; type < 4; ++type) {
        body += "<tr><td>" + HtmlEscape(GbkToUtf8(IDTypeName(type))) + "ID，每个</td><td>￥" +
                YuanText(options.idPrices[type]) + "</td></tr>\n";
    }
    // Hours are whole and rounded down: 7200 seconds shows 2 and 5400 shows 1.
    body += "<tr><td>ID租用（3个ID，" + std::to_string(options.rentalSeconds / 3600) +
            "小时）</td><td>免费</td></tr>\n</table>\n";
    return Page("价格表", body);
}

std::string NotFoundPage() {
    return Page("页面不存在", "<p>页面不存在。</p>\n");
}
