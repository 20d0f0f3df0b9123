// Free rentals: three IDs for the rental time, the refusal while one runs, and the IDs
// logging in until the rental ends.
#include "ServiceFixture.h"

namespace {

// Rental details of response 15: category, two times, three IDs, three passwords.
std::vector<std::string> Details(const std::string& fields) {
    std::vector<std::string> details;
    for (int tag = 2; tag <= 10; ++tag) {
        details.push_back(GetPackField(static_cast<std::uint16_t>(tag), fields));
    }
    return details;
}

class RentalService : public ServiceFixture {
protected:
    std::vector<std::string> SandboxArgs() const override {
        return {"--rental-seconds", std::to_string(RentalSeconds)};
    }
    static constexpr int RentalSeconds = 8;
};

TEST_F(RentalService, StartShowRefuseThenExpire) {
    const std::string category = MakeFreeCategory();

    const std::string none = client->Ask(16, {}, 15);
    EXPECT_NE(GetPackField(1, none), "1");
    EXPECT_EQ(GetPackField(11, none), "1");
    EXPECT_EQ(GetPackField(5, none), "");

    const std::string started = client->Ask(14, {{1, category}}, 15);
    ASSERT_EQ(GetPackField(1, started), "1");
    EXPECT_NE(GetPackField(11, started), "1");
    const auto details = Details(started);
    EXPECT_EQ(details[0], category + ".Lamp");
    EXPECT_EQ(details[1].size(), 19u) << details[1]; // yyyy-mm-dd hh:nn:ss
    EXPECT_LT(details[1], details[2]);
    EXPECT_NE(details[3], details[4]);
    EXPECT_NE(details[4], details[5]);

    // The three IDs log in with their passwords and reach one another.
    std::vector<std::unique_ptr<ServiceClient>> rented;
    for (int i = 0; i < 3; ++i) {
        rented.push_back(std::make_unique<ServiceClient>(
            sandbox->Port(), std::stoi(details[std::size_t(3 + i)]), details[std::size_t(6 + i)]));
        ASSERT_TRUE(rented.back()->LoggedIn()) << i;
    }
    rented[0]->Probe().client->Send(details[4].c_str(), "hello", 5);
    ASSERT_TRUE(rented[1]->Probe().WaitPackets(1));
    EXPECT_EQ(rented[1]->Probe().Packets()[0].data, "hello");
    EXPECT_EQ(std::to_string(rented[1]->Probe().Packets()[0].sender), details[3]);

    // While it runs: a new start is refused with the current details; show repeats them.
    const std::string refused = client->Ask(14, {{1, category}}, 15);
    EXPECT_NE(GetPackField(1, refused), "1");
    EXPECT_NE(GetPackField(11, refused), "1");
    EXPECT_EQ(Details(refused), details);
    const std::string shown = client->Ask(16, {}, 15);
    EXPECT_EQ(GetPackField(1, shown), "1");
    EXPECT_EQ(GetPackField(11, shown), "1");
    EXPECT_EQ(Details(shown), details);

    // After the end the IDs no longer log in, and a new rental starts.
    std::this_thread::sleep_for(std::chrono::seconds(RentalSeconds + 1));
    ClientProbe late(sandbox->Port());
    ASSERT_TRUE(late.Login(std::stoi(details[3]), details[6]));
    EXPECT_TRUE(late.WaitStatuses({4}));
    EXPECT_NE(GetPackField(1, client->Ask(16, {}, 15)), "1");
    const std::string next = client->Ask(14, {{1, category}}, 15);
    EXPECT_EQ(GetPackField(1, next), "1");
    EXPECT_NE(GetPackField(5, next), details[3]);
}

TEST_F(RentalService, CategoriesOfOthersAndNonsenseAreRefused) {
    const std::string mine = MakeFreeCategory();
    const auto other = sandbox->AddDeveloper();
    ASSERT_TRUE(other);
    ServiceClient stranger(sandbox->Port(), other->id, other->key);
    ASSERT_TRUE(stranger.LoggedIn());
    for (const std::string& category :
         {mine, std::string("abc"), std::string(""), std::string("99999")}) {
        const std::string answer = stranger.Ask(14, {{1, category}}, 15);
        EXPECT_NE(GetPackField(1, answer), "1") << category;
        EXPECT_EQ(GetPackField(5, answer), "") << category;
    }
    // The owner's rental is untouched by that.
    EXPECT_NE(GetPackField(1, client->Ask(16, {}, 15)), "1");
}

} // namespace
