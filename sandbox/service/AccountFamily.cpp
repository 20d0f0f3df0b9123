// Developer accounts: request 1 (SMS verification code, response 2), request 3
// (registration, response 4) and request 5 (retrieval of ID and key, response 6). Each
// request is signed with the MD5 of its phone text, a separator and the installation's
// signature number.
#include "CodePage.h"
#include "CommClass.h"
#include "EventLog.h"
#include "SandboxOptions.h"
#include "ServiceFamilies.h"
#include "ServicePeer.h"
#include "SmsCodeCipher.h"
#include "Store.h"
#include "UnitCommon.h"
#include "md5.h"

#include <algorithm>
#include <ctime>
#include <random>

namespace {

constexpr std::int64_t SmsIntervalSeconds = 60; // at most one code per phone this often
constexpr std::int64_t SmsValidSeconds = 600;   // registration and retrieval need a code this new
// Passed to AddSmsCode as the limit on stored codes.
constexpr std::size_t SmsOutboxSize = 100;      // the outbox keeps this many codes
constexpr std::size_t MaxAccountTextBytes = 256;

// Accepts exactly 11 ASCII digits with a leading '1'; anything else is refused before the
// signature is checked.
bool IsPhone(std::string_view phone) {
    return phone.size() == 11 && phone.front() == '1' &&
           std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The signature is compared byte for byte with Md5HexText of the phone, the separator and the
// installation's signature number. Requests 1 and 3 use "|" and request 5 uses "&", so a signature
// made for the first two does not match request 5.
bool IsSigned(const ServiceContext& context, std::string_view phone, std::string_view separator,
              std::string_view signature) {
    const std::string expected = Md5HexText(std::string(phone) + std::string(separator) +
                                            context.options.install.SignatureNumber);
    return signature == expected;
}

// Looks only at the latest send time, and it must be strictly newer than 600 s. At now=1000, a
// code sent at 400 fails and one sent at 401 passes.
bool HasRecentCode(Store& store, const std::string& phone, std::int64_t now) {
    const auto sentAt = store.LastSmsSentAt(phone);
    return sentAt && *sentAt > now - SmsValidSeconds;
}

// Six independent digits, so leading zeros are kept, as in "004917".
std::string MakeSmsCode() {
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    for (int i = 0; i < 6; ++i) {
        code.push_back(static_cast<char>('0' + digit(random)));
    }
    return code;
}

// The refusal reply sets field 1 to "0", leaves fields 2 and 3 empty, and puts the text for the
// user in field 4.
void Refuse(ServiceContext& context, int request, int response, const std::string& reason,
            std::string_view userText) {
    LogEvent("request " + std::to_string(request) + " from " + std::to_string(context.senderId) +
             " refused: " + reason);
    context.Reply(BuildResponse(response, {{1, "0"}, {2, ""}, {3, ""}, {4, userText}}));
}

void SendSmsCode(ServiceContext& context, std::string_view fields) {
    const std::string phone = GetPackField(1, fields);
    if (!IsPhone(phone) || !IsSigned(context, phone, "|", GetPackField(2, fields))) {
        Refuse(context, 1, 2, "bad phone number or signature", "");
        return;
    }
    const std::int64_t now = std::time(nullptr);
    const auto last = context.store.LastSmsSentAt(phone);
    // A code sent at 100 refuses requests up to 159; from 160 on a new code is made.
    if (last && now - *last < SmsIntervalSeconds) {
        Refuse(context, 1, 2, "a code went to " + phone + " less than 60 seconds ago", "");
        return;
    }
    const std::string code = MakeSmsCode();
    // The stored send time feeds both the interval check here and HasRecentCode for requests 3 and
    // 5.
    context.store.AddSmsCode({phone, code, now}, SmsOutboxSize);
    LogEvent("SMS to " + phone + ": verification code " + code);
    // The reply carries the code enciphered with the installation's CodeKey, not in plain digits.
    context.Reply(
        BuildResponse(2, {{1, "1"}, {2, EncipherSmsCode(code, context.options.install.CodeKey)}}));
}

void RegisterDeveloper(ServiceContext& context, std::string_view fields) {
    const std::string complemented = GetPackField(1, fields);
    const std::string phone = ComplementDigits(complemented);
    // ComplementDigits turns any other byte into a digit, so the sent text is checked too.
    const bool digits = std::all_of(complemented.begin(), complemented.end(),
                                    [](char c) { return c >= '0' && c <= '9'; });
    // The signature covers the complemented text as sent, not the decoded phone.
    if (!digits || !IsPhone(phone) ||
        !IsSigned(context, complemented, "|", GetPackField(5, fields))) {
        Refuse(context, 3, 4, "bad phone number or signature", Utf8ToGbk("请求签名无效"));
        return;
    }
    const std::int64_t now = std::time(nullptr);
    // The checks run in order: signature, recent code, duplicate phone, then text length. Only the
    // first failure is reported.
    if (!HasRecentCode(context.store, phone, now)) {
        Refuse(context, 3, 4, "no verification code went to " + phone + " in the last 10 minutes",
               Utf8ToGbk("请先获取手机验证码"));
        return;
    }
    if (context.store.DeveloperByPhone(phone)) {
        Refuse(context, 3, 4, phone + " is registered already", Utf8ToGbk("该手机号码已经注册"));
        return;
    }
    DeveloperInfo info{phone, GetPackField(4, fields), GetPackField(2, fields),
                       GetPackField(3, fields)};
    // Each of the three texts may be at most 256 bytes.
    if (std::max({info.name.size(), info.organisation.size(), info.position.size()}) >
        MaxAccountTextBytes) {
        Refuse(context, 3, 4, "name, organisation or position too long", "");
        return;
    }
    const NewAccount account = context.store.AddDeveloper(info, now);
    LogEvent("registered developer " + std::to_string(account.id) + " for " + phone);
    // Success returns the new ID in field 2 and its key in field 3.
    context.Reply(BuildResponse(4, {{1, "1"}, {2, std::to_string(account.id)}, {3, account.key}}));
}

void RetrieveDeveloper(ServiceContext& context, std::string_view fields) {
    const std::string phone = GetPackField(1, fields);
    // Uses the "&" separator, unlike requests 1 and 3.
    if (!IsPhone(phone) || !IsSigned(context, phone, "&", GetPackField(2, fields))) {
        Refuse(context, 5, 6, "bad phone number or signature", Utf8ToGbk("请求签名无效"));
        return;
    }
    if (!HasRecentCode(context.store, phone, std::time(nullptr))) {
        Refuse(context, 5, 6, "no verification code went to " + phone + " in the last 10 minutes",
               Utf8ToGbk("请先获取手机验证码"));
        return;
    }
    const auto account = context.store.DeveloperByPhone(phone);
    if (!account) {
        Refuse(context, 5, 6, "no developer has " + phone, Utf8ToGbk("该手机号码没有注册"));
        return;
    }
    // Gives the same ID and key that registration returned; field 4 stays empty.
    context.Reply(
        BuildResponse(6, {{1, "1"}, {2, std::to_string(account->id)}, {3, account->key}, {4, ""}}));
}

} // namespace

// Each request number is answered by the response one above it: 1→2, 3→4, 5→6.
void AddAccountHandlers(ServiceTable& table) {
    table.Add(1, SendSmsCode);
    table.Add(3, RegisterDeveloper);
    table.Add(5, RetrieveDeveloper);
}
