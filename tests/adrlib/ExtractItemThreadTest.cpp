/*
 * Runs ExtractItem on four threads at once. Each thread parses one fixed list 200 times into its
 * own array. The four lists cover the largest valid list, the full numbered list, an error after
 * 3,000 records and one item over the limit. Each thread counts its own failures, and these are
 * checked only after every thread has joined.
 */
#include "ReceiverLists.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// One thread's list and the result and records it must give on every round.
struct Job {
    std::string text;
    std::int32_t result;
    std::vector<TAdrRecord> records;
};

// Each thread parses its own list into its own array, over and over, while the others do
// the same; any state shared between calls shows up as a wrong record or result.
TEST(ExtractItemThreads, ParallelCallsOnOwnArrays) {
    const std::vector<Job> jobs = {
        {LargestList(), AdrOk, LargestRecords()},
        {NumberedList(AdrMaxItems), AdrOk, NumberedRecords(AdrMaxItems)},
        {NumberedList(3000) + ",4294967297", AdrBadIdEntry, NumberedRecords(3000)},
        {NumberedList(AdrMaxItems + 1), AdrTooManyItems, NumberedRecords(AdrMaxItems)},
    };
    constexpr int Rounds = 200;
    // Each thread writes only its own element, and the main thread reads them only after join.
    std::vector<int> failures(jobs.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < jobs.size(); ++t) {
        threads.emplace_back([&jobs, &failures, t] {
            const Job& job = jobs[t];
            std::vector<TAdrRecord> records(AdrMaxItems);
            for (int round = 0; round < Rounds; ++round) {
                // Refilled each round so that records left over from the previous round cannot
                // pass as this round's output.
                records.assign(AdrMaxItems, TAdrRecord{9, 9, 9, 9});
                std::int32_t count = -1;
                const std::int32_t result = ExtractItem(job.text.c_str(), records.data(), &count);
                // On an error the count must stay at the -1 it was set to.
                const bool countRight =
                    count == (result == AdrOk ? std::int32_t(job.records.size()) : -1);
                if (result != job.result || !countRight ||
                    !std::equal(job.records.begin(), job.records.end(), records.begin())) {
                    ++failures[t];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (std::size_t t = 0; t < jobs.size(); ++t) {
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    }
}

} // namespace
