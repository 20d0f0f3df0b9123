// The rules of the phone verification code that both account dialogs share: the phone
// number's form, the code check with its validity period and the signature of the account
// requests.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

// Seconds the SMS button stays locked after an accepted press.
inline constexpr int SmsCountdownStart = 120;
// Milliseconds a received code stays valid.
inline constexpr std::uint32_t SmsCodeValidity = 120000;

// Eleven decimal digits, the first of them "1".
bool IsPhoneText(const QString& text);

// Empty when the typed code may be used; otherwise the message that refuses it. A missing
// code comes first, then a mismatch (byte for byte), then the expiry. The age is taken as
// the unsigned 32-bit difference of the tick counts, so a tick count that wraps past 2^32
// between the code's arrival and the check does not change the outcome.
QString SmsCodeCheckMessage(const std::string& expected, std::uint32_t arrivalTick,
                            const std::string& typed, std::uint32_t now);

// Md5HexText(phone + separator + signature number): what requests 1, 3 and 5 carry to show
// that they come from this client.
std::string RequestSignature(std::string_view phone, char separator,
                             std::string_view signatureNumber);
