/*
 * Implements the shared phone-code rules: the phone form check, the three-step refusal of a typed
 * code against the stored code and its arrival tick, and the request signature, the MD5 hex text
 * of phone, separator and signature number.
 */
#include "SmsCode.h"

#include "md5.h"

#include <algorithm>

bool IsPhoneText(const QString& text) {
    // The size is checked first, so front() is never reached on an empty text.
    return text.size() == 11 && text.front() == u'1' &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString SmsCodeCheckMessage(const std::string& expected, std::uint32_t arrivalTick,
                            const std::string& typed, std::uint32_t now) {
    if (arrivalTick == 0 || expected.empty()) {
        return QStringLiteral("请先发送手机验证码");
    }
    if (typed != expected) {
        return QStringLiteral("请输入正确的手机验证码");
    }
    // Unsigned subtraction is the age modulo 2^32, right across a wrap of the tick count.
    if (static_cast<std::uint32_t>(now - arrivalTick) >= SmsCodeValidity) {
        return QStringLiteral("验证码的有效期已过");
    }
    return {};
}

std::string RequestSignature(std::string_view phone, char separator,
                             std::string_view signatureNumber) {
    std::string text(phone);
    text += separator;
    text += signatureNumber;
    return Md5HexText(text);
}
