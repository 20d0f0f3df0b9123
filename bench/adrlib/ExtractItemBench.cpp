// ExtractItem against strlen on the same buffers: the longest list the limits allow and a
// typical short one. Prints bytes per second and, at the end, how many times as long as
// strlen ExtractItem takes on each list. ExtractItem uses the wide reader where the CPU
// allows; BM_PortableReader shows what the same steps take with the portable one,
// BM_TextCheck what measuring the text and checking its characters alone take, and
// BM_LaneReading what the wide reader's last step alone takes.
#include "ListReaders.h"
#include "TextCheck.h"
#include "WideLanes.h"
#include "adr/Adr.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// 5,000 items of 15 characters ("1000000000.1000", ...): 79,999 characters.
std::string MakeLargestList() {
    std::string text;
    for (int i = 0; i < AdrMaxItems; ++i) {
        text += i > 0 ? "," : "";
        text += std::to_string(1000000000 + i * 7919) + "." + std::to_string(1000 + i % 9000);
    }
    return text;
}

const std::string& List(int which) {
    static const std::string largest = MakeLargestList();
    static const std::string typical = "1001,1002.3,20005.12,#,#7";
    return which == 0 ? largest : typical;
}

const char* ListName(int which) {
    return which == 0 ? "largest" : "typical";
}

// Times parse(text, records, count) on the list of the benchmark's argument.
template <typename Parse> void TimeParser(benchmark::State& state, Parse parse) {
    const std::string& text = List(static_cast<int>(state.range(0)));
    std::vector<TAdrRecord> records(AdrMaxItems);
    std::int32_t count = 0;
    for (auto _ : state) {
        const std::int32_t result = parse(text.c_str(), records.data(), &count);
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
        if (result != AdrOk) {
            state.SkipWithError("the list did not parse");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    const std::string items = count > 0 ? ", " + std::to_string(count) + " items" : "";
    state.SetLabel(ListName(static_cast<int>(state.range(0))) + items);
}

void BM_ExtractItem(benchmark::State& state) {
    TimeParser(state, ExtractItem);
}

// ExtractItem's steps with the portable reader, as on CPUs without AVX-512.
void BM_PortableReader(benchmark::State& state) {
    TimeParser(state, adrlib::ExtractItemPortable);
}

// ExtractItem's first two steps, the floor of any reader: the length and the character check.
void BM_TextCheck(benchmark::State& state) {
    TimeParser(state, [](const char* text, TAdrRecord*, std::int32_t*) {
        std::size_t length = 0;
        if (adrlib::WideReaderUsable()) {
            return adrlib::MeasureAndCheckWide(text, length);
        }
        length = strnlen(text, AdrMaxTextLength + 1);
        return adrlib::HasBadCharacter(text, length) ? std::int32_t{AdrBadCharacter}
                                                     : std::int32_t{AdrOk};
    });
}

// The wide reader's last step alone: the items of the largest list already laid out one per
// 16-byte lane, with their lengths and first marks known, read four at a time into records.
// What any list of the same items costs the wide reader beyond finding its items.
struct LaidOutItems {
    struct alignas(64) Group {
        char lanes[adrlib::wide::GroupSize][adrlib::LaneSize];
        unsigned char shape[16];
    };
    std::vector<Group> groups;
};

LaidOutItems LayOut(const std::string& text) {
    using namespace adrlib;
    using namespace adrlib::wide;
    LaidOutItems laid;
    std::size_t start = 0;
    for (int k = 0; start < text.size(); ++k) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (k % GroupSize == 0) {
            laid.groups.emplace_back();
        }
        LaidOutItems::Group& group = laid.groups.back();
        const std::string item = text.substr(start, end - start);
        std::copy_n(item.data(), std::min<std::size_t>(item.size(), LaneSize),
                    group.lanes[k % GroupSize]);
        group.shape[k % GroupSize] = static_cast<unsigned char>(item.size());
        group.shape[GroupSize + k % GroupSize] =
            static_cast<unsigned char>(std::min(item.find('.'), item.size()));
        start = end + 1;
    }
    return laid;
}

ADR_WIDE int ReadLaidOut(const LaidOutItems& laid, TAdrRecord* records) {
    using namespace adrlib::wide;
    int refused = 0;
    for (std::size_t g = 0; g < laid.groups.size(); ++g) {
        const LaidOutItems::Group& group = laid.groups[g];
        refused += ReadLanes(_mm512_load_si512(group.lanes),
                             _mm_load_si128(reinterpret_cast<const __m128i*>(group.shape)),
                             GroupSize, records + GroupSize * g)
                       ? 0
                       : 1;
    }
    return refused;
}

void BM_LaneReading(benchmark::State& state) {
    if (!adrlib::WideReaderUsable()) {
        state.SkipWithError("this CPU cannot run the wide reader");
        return;
    }
    const LaidOutItems laid = LayOut(List(0));
    std::vector<TAdrRecord> records(AdrMaxItems);
    for (auto _ : state) {
        const int refused = ReadLaidOut(laid, records.data());
        benchmark::DoNotOptimize(refused);
        benchmark::ClobberMemory();
        if (refused != 0) {
            state.SkipWithError("the lanes refused an item");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * List(0).size()));
    state.SetLabel("largest, laid out");
}

void BM_Strlen(benchmark::State& state) {
    const std::string& text = List(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const char* p = text.c_str();
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(std::strlen(p));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(ListName(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_ExtractItem)->Arg(0)->Arg(1);
BENCHMARK(BM_PortableReader)->Arg(0)->Arg(1);
BENCHMARK(BM_TextCheck)->Arg(0)->Arg(1);
BENCHMARK(BM_LaneReading);
BENCHMARK(BM_Strlen)->Arg(0)->Arg(1);

// Console output plus, per list, how many times as long as strlen ExtractItem, the text check
// and the lane reading take (CPU times).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median)) {
                times_[run.run_name.str()] = run.GetAdjustedCPUTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (int which = 0; which < 2; ++which) {
            const std::string arg = "/" + std::to_string(which);
            PrintRatio("ExtractItem", "BM_ExtractItem" + arg, which);
            PrintRatio("TextCheck", "BM_TextCheck" + arg, which);
        }
        PrintRatio("LaneReading", "BM_LaneReading", 0);
    }

private:
    void PrintRatio(const std::string& name, const std::string& run, int which) const {
        const auto timed = times_.find(run);
        const auto scan = times_.find("BM_Strlen/" + std::to_string(which));
        if (timed != times_.end() && scan != times_.end() && scan->second > 0) {
            std::printf("%s list: %s takes %.1f times as long as strlen\n", ListName(which),
                        name.c_str(), timed->second / scan->second);
        }
    }

    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
