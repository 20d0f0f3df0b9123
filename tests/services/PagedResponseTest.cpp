// The three paged answers (purchase result, bought-ID list, transactions) share their paging:
// page 0 starts the collected text, every page appends, the page whose index is one less than
// the page count logs the whole text once, and neither order nor completeness is checked.
#include "ServiceRecords.h"
#include "ServicesFixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

// One entry per paged answer code (18, 20 and 21); Name is used only in the trace.
struct PagedKind {
    const char* Name;
    // A page carrying one record that is recognised in the log by Marker(tag).
    std::function<std::string(int count, int index, int tag)> Page;
};

// Tags 1 to 3 give IDs 70000001 to 70000003. No other field of these packets contains those
// digits, so a marker found in the log points at one record.
std::int32_t TaggedID(int tag) {
    return 70000000 + tag;
}

// The ID followed by '[', e.g. tag 2 gives "70000002[". The transaction kind puts the bracket into
// its third record field itself, so the same marker finds records of all three kinds.
QString Marker(int tag) {
    return QString::number(TaggedID(tag)) + u'[';
}

// Codes 18 and 20 carry the page count and index in fields 6 and 7, code 21 in fields 1 and 2;
// each page holds a single record.
const PagedKind Kinds[] = {
    {"purchase result",
     [](int count, int index, int tag) {
         return ShellTest::Packet(
             18, {{1, "1"},
                  {2, "12"},
                  {3, "0"},
                  {4, "1"},
                  {5, "ORD1"},
                  {6, std::to_string(count)},
                  {7, std::to_string(index)},
                  {8, PackRecords(std::vector{MakeNewIDRec(TaggedID(tag), "pw123456")})}});
     }},
    {"bought-ID list",
     [](int count, int index, int tag) {
         return ShellTest::Packet(20, {{1, "1"},
                                       {2, "0"},
                                       {3, "0"},
                                       {4, "0"},
                                       {5, "1"},
                                       {6, std::to_string(count)},
                                       {7, std::to_string(index)},
                                       {8, PackRecords(std::vector{MakeIDListRec(
                                               12, TaggedID(tag), "pw123456", IDType::Gateway)})}});
     }},
    {"transactions",
     [](int count, int index, int tag) {
         const TradeRec trade{"20260102030405", "1250", std::to_string(TaggedID(tag)) + "[",
                              "4200000001", "IDs"};
         return ShellTest::Packet(21, {{1, std::to_string(count)},
                                       {2, std::to_string(index)},
                                       {3, "1"},
                                       {4, PackTradeRecords({trade})}});
     }},
};

// Logged holds one vector per log entry, listing its tags in the order they appear in the entry's
// text.
struct PageSeq {
    const char* Name;
    std::vector<std::array<int, 3>> Pages; // count, index, tag
    std::vector<std::vector<int>> Logged;  // the tags in each log entry, in order
};

// Traces: count 4 stops at index 2, and count 0 would need index -1, so neither logs. A second
// page 0 drops tag 1, then index 1 of count 2 logs {2, 3}. After a one-page answer logs {1}, index
// 1 of count 2 appends tag 2 and logs {1, 2}.
const PageSeq Seqs[] = {
    {"one page", {{1, 0, 1}}, {{1}}},
    {"three pages in order", {{3, 0, 1}, {3, 1, 2}, {3, 2, 3}}, {{1, 2, 3}}},
    {"a page count that is never reached", {{4, 0, 1}, {4, 1, 2}, {4, 2, 3}}, {}},
    {"a page count of 0", {{0, 0, 1}}, {}},
    {"a second page 0 restarts", {{2, 0, 1}, {2, 0, 2}, {2, 1, 3}}, {{2, 3}}},
    {"a later page without a page 0 appends to what is left",
     {{1, 0, 1}, {2, 1, 2}},
     {{1}, {1, 2}}},
    {"the last page logs even when one before it is lost", {{3, 0, 1}, {3, 2, 3}}, {{1, 3}}},
};

} // namespace

TEST_F(ServicesTest, PagedAnswersCollectAndLogOnTheLastPage) {
    for (const PagedKind& kind : Kinds) {
        for (const PageSeq& seq : Seqs) {
            SCOPED_TRACE(std::string(kind.Name) + ": " + seq.Name);
            // Every pair of kind and sequence calls OnlineWindow before its pages arrive, and the
            // trace names both.
            OnlineWindow();
            for (const auto& [count, index, tag] : seq.Pages) {
                Receive(kind.Page(count, index, tag));
            }
            std::vector<std::vector<int>> logged;
            // For each entry, every tag's marker may appear at most once, so a page appended twice
            // fails. The tags found are then paired with their offsets.
            for (const QString& entry : LogEntries()) {
                std::vector<std::pair<qsizetype, int>> found;
                for (int tag = 1; tag <= 3; ++tag) {
                    if (const qsizetype at = entry.indexOf(Marker(tag)); at >= 0) {
                        EXPECT_EQ(entry.indexOf(Marker(tag), at + 1), -1) << "tag " << tag;
                        found.emplace_back(at, tag);
                    }
                }
                // Sorting the pairs by offset gives the order in which the records stand in the
                // entry.
                std::sort(found.begin(), found.end());
                logged.emplace_back();
                for (const auto& [at, tag] : found) {
                    logged.back().push_back(tag);
                }
            }
            EXPECT_EQ(logged, seq.Logged);
            EXPECT_TRUE(Errors.empty());
        }
    }
}
