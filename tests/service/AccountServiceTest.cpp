// Verification codes, registration and retrieval through a service account, as the client's
// account dialogs do it.
#include "CodePage.h"
#include "Des.h"
#include "ServiceFixture.h"
#include "UnitCommon.h"
#include "md5.h"

namespace {

// After the fixture's setup, logs in a service client as 8103 with the installation's service key.
class AccountService : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Skips when the base SetUp already failed fatally, since the sandbox may not be usable
        // then.
        if (!HasFatalFailure()) {
            service = std::make_unique<ServiceClient>(sandbox->Port(), 8103, settings.ServiceKey);
            ASSERT_TRUE(service->LoggedIn());
        }
    }

    // The signature is the MD5 hex of phone, separator and SignatureNumber. The code and
    // registration requests use "|", and retrieval uses "&".
    std::string Sign(const std::string& phone, const char* separator) const {
        return Md5HexText(phone + separator + settings.SignatureNumber);
    }

    // Request 1 as the client sends it; response 2's fields.
    std::string AskCode(const std::string& phone) {
        return service->Ask(1, {{1, phone}, {2, Sign(phone, "|")}}, 2);
    }

    std::string Register(const std::string& phone, const std::string& name) {
        // The phone is sent through ComplementDigits, and the signature is computed over that sent
        // form.
        const std::string sent = ComplementDigits(phone);
        return service->Ask(3, {{1, sent}, {2, "Org"}, {3, "Pos"}, {4, name}, {5, Sign(sent, "|")}},
                            4);
    }

    std::unique_ptr<ServiceClient> service;
};

TEST_F(AccountService, CodeDeciphersWithTheClientsKeyAndMatchesTheOutbox) {
    const std::string answer = AskCode("13812345678");
    ASSERT_EQ(GetPackField(1, answer), "1");
    // Field 2 holds the code DES-enciphered as hex under CodeKey; once deciphered, it must be six
    // digits.
    const std::string code = DesDecipherHexText(GetPackField(2, answer), settings.CodeKey);
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
    // The code must appear once in the sandbox's SMS line and in adjacent cells of the /sms web
    // page.
    EXPECT_EQ(sandbox->CountLines("SMS to 13812345678: verification code " + code), 1u);
    const auto page = Web().Get("/sms");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("13812345678</td><td>" + code + "</td>"), std::string::npos);

    // One code a minute per phone; another phone is not held up.
    EXPECT_EQ(GetPackField(1, AskCode("13812345678")), "0");
    EXPECT_EQ(GetPackField(1, AskCode("13812345679")), "1");
    const auto newer = Web().Get("/sms");
    ASSERT_TRUE(newer);
    // The /sms page lists the most recent code first.
    EXPECT_LT(newer->body.find("13812345679"), newer->body.find("13812345678")) << "newest first";
}

TEST_F(AccountService, CodeRequestsWithoutAValidSignatureOrPhoneFail) {
    struct Case {
        const char* why;
        std::string phone;
        std::string signature;
    };
    // Each case breaks one rule: the retrieval separator, another phone's signature, no signature,
    // ten digits, or a phone starting with 2.
    const Case cases[] = {
        {"retrieval separator", "13812345678", Sign("13812345678", "&")},
        {"other phone's signature", "13812345678", Sign("13812345670", "|")},
        {"no signature", "13812345678", ""},
        {"ten digits", "1381234567", Sign("1381234567", "|")},
        {"starts with 2", "23812345678", Sign("23812345678", "|")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPackField(1, service->Ask(1, {{1, c.phone}, {2, c.signature}}, 2)), "0")
            << c.why;
    }
    // None of them counted as a sent code.
    EXPECT_EQ(GetPackField(1, AskCode("13812345678")), "1");
}

TEST_F(AccountService, RegistersOncePerPhoneAndRetrievesTheSameAccount) {
    const std::string phone = "13700000001";
    // No code sent to the phone yet.
    EXPECT_EQ(GetPackField(1, Register(phone, "Wang")), "0");
    ASSERT_EQ(GetPackField(1, AskCode(phone)), "1");

    // A name with non-ASCII bytes and both kinds of quote must survive registration.
    const std::string name = "\xCD\xF5\"Wang's\""; // 王"Wang's"
    const std::string registered = Register(phone, name);
    ASSERT_EQ(GetPackField(1, registered), "1");
    const std::string id = GetPackField(2, registered);
    const std::string key = GetPackField(3, registered);
    EXPECT_EQ(key.size(), 8u);
    // The returned ID and key must be usable for a login.
    ServiceClient newDeveloper(sandbox->Port(), std::stoi(id), key);
    ASSERT_TRUE(newDeveloper.LoggedIn());
    // The new account is a developer: request 7 confirms it.
    EXPECT_EQ(GetPackField(1, newDeveloper.Ask(7, {{1, "1.0.0.0"}}, 8)), "1");

    EXPECT_EQ(GetPackField(1, Register(phone, "Again")), "0") << "a phone registers once";

    // Retrieval is request 5 answered by 6 and signed with "&"; it must return the registered ID
    // and key.
    const std::string retrieved = service->Ask(5, {{1, phone}, {2, Sign(phone, "&")}}, 6);
    EXPECT_EQ(GetPackField(1, retrieved), "1");
    EXPECT_EQ(GetPackField(2, retrieved), id);
    EXPECT_EQ(GetPackField(3, retrieved), key);
}

TEST_F(AccountService, RetrievalFailuresCarryAText) {
    const std::string unregistered = "13700000002";
    ASSERT_EQ(GetPackField(1, AskCode(unregistered)), "1");
    struct Case {
        const char* why;
        std::string phone;
        std::string signature;
        std::string text; // UTF-8 of field 4
    };
    // Field 4 arrives in GBK, so each UTF-8 text is converted with Utf8ToGbk before the
    // comparison.
    const Case cases[] = {
        {"not registered", unregistered, Sign(unregistered, "&"), "该手机号码没有注册"},
        {"registration separator", unregistered, Sign(unregistered, "|"), "请求签名无效"},
        // The fixture's developer has this phone, but no code went to it.
        {"no code sent", "13900000000", Sign("13900000000", "&"), "请先获取手机验证码"},
    };
    for (const auto& c : cases) {
        const std::string answer = service->Ask(5, {{1, c.phone}, {2, c.signature}}, 6);
        EXPECT_EQ(GetPackField(1, answer), "0") << c.why;
        EXPECT_EQ(GetPackField(4, answer), Utf8ToGbk(c.text)) << c.why;
    }
}

} // namespace
