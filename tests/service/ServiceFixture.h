// A sandbox on free ports with its own data, a developer logged in through the SDK, and the
// HTTP client that pays orders the way the payment page's button does.
#pragma once

#include "CommClass.h"
#include "InstallSettings.h"
#include "SandboxProcess.h"
#include "ServiceClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <optional>

class ServiceFixture : public ::testing::Test {
protected:
    // Three records a page, so that a few IDs already take several pages.
    virtual std::vector<std::string> SandboxArgs() const { return {"--page-records", "3"}; }

    void SetUp() override {
        sandbox = std::make_unique<SandboxProcess>(folder.Path(), SandboxArgs());
        std::string error;
        ASSERT_TRUE(sandbox->Start(0, &error)) << error;
        const auto install = LoadInstallSettings(sandbox->InstallFile(), &error);
        ASSERT_TRUE(install) << error;
        settings = *install;
        const auto account = sandbox->AddDeveloper({"--phone", "13900000000"});
        ASSERT_TRUE(account);
        developer = *account;
        ASSERT_TRUE(Connect());
    }

    // A new SDK session of the developer (the old one ends first).
    bool Connect() {
        client.reset();
        client = std::make_unique<ServiceClient>(sandbox->Port(), developer.id, developer.key);
        return client->LoggedIn();
    }

    bool Restart() {
        client.reset();
        if (sandbox->Terminate() != 0) {
            return false;
        }
        std::string error;
        return sandbox->Start(0, &error) && Connect();
    }

    httplib::Client Web() const { return httplib::Client("127.0.0.1", sandbox->WebPort()); }

    // Path and token of a payment link http://127.0.0.1:port/pay/<order>?t=<token>.
    struct PayLinkParts {
        std::string path;
        std::string token;
    };
    PayLinkParts SplitLink(const std::string& link) const {
        const std::string prefix = "http://127.0.0.1:" + std::to_string(sandbox->WebPort());
        EXPECT_EQ(link.rfind(prefix, 0), 0u) << link;
        const auto query = link.find("?t=");
        if (query == std::string::npos || link.size() < prefix.size()) {
            return {};
        }
        return {link.substr(prefix.size(), query - prefix.size()), link.substr(query + 3)};
    }

    // POSTs the pay form of a payment request (response 11) with this token; the status.
    int Pay(const std::string& payRequest, std::optional<std::string> token = std::nullopt) {
        const auto parts = SplitLink(GetPackField(3, payRequest));
        auto web = Web();
        const auto result =
            web.Post(parts.path.c_str(), httplib::Params{{"t", token.value_or(parts.token)}});
        return result ? result->status : -1;
    }

    // A category that the developer owns (the first one is free).
    std::string MakeFreeCategory(const std::string& name = "Lamp") {
        const auto answer = client->Ask(9, {{1, name}}, 10);
        EXPECT_EQ(GetPackField(1, answer), "1");
        return GetPackField(2, answer);
    }

    TempFolder folder;
    std::unique_ptr<SandboxProcess> sandbox;
    InstallSettings settings;
    SandboxAccount developer;
    std::unique_ptr<ServiceClient> client;
};
