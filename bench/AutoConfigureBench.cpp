// Auto-Configure's refinement: how many candidates the search tries per second with the
// real quick prediction. This is where the prediction's speed becomes design quality
// within the user's time limit.
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/AutoConfigure.h"
#include "engine/AutoConfigureServices.h"
#include "engine/CalculationResults.h"
#include "engine/CandidateWorkers.h"
#include "engine/CaptionLabel.h"
#include "engine/Environment.h"
#include "engine/ProgressController.h"

#include "BenchVenues.h"
#include "support/ReferenceSearch.h"
#include "support/SearchVenues.h"

namespace polvane {
namespace {

class NoProgress : public ProgressController {
public:
    void SetProgress(double) override {}
};

class NoLabel : public CaptionLabel {
public:
    void SetCaption(const std::string&) override {}
};

// The real clock, so the search runs for the limit as it does for the user, and the
// number of worker threads the benchmark asks for (0: every hardware thread).
class RealTime : public AutoConfigureServices {
public:
    explicit RealTime(int workers) : workers_(workers) {}
    bool RefinementEnabled() override { return true; }
    std::int64_t TickCount() override
    {
        const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count();
        if (start < 0)
            start = now;
        return now / 1000;
    }
    void RefreshWindows() override {}
    void LetMessagesRun() override {}
    int WorkerCount() override
    {
        return workers_ > 0 ? workers_ : AutoConfigureServices::WorkerCount();
    }
    std::int64_t start = -1; // microseconds, at the search's first reading

private:
    int workers_;
};

std::unique_ptr<Environment> Hall(int cells)
{
    auto venue = std::make_unique<Environment>();
    bench::FillHall(*venue, cells);
    return venue;
}

struct SearchRun {
    std::int64_t candidates = 0;
    double seconds = 0; // of search, after the initial design
    // Processor time of the whole process, initial design included: on a loaded machine a
    // fairer measure of one thread's work than the clock on the wall.
    double cpuSeconds = 0;
};

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

SearchRun Search(Environment& venue, int limitMs, int workers,
                 std::int64_t bound = std::numeric_limits<std::int64_t>::max())
{
    NoProgress progress;
    NoLabel percent, time, combos;
    RealTime services(workers);
    bool cancel = false;
    AutoConfigure search(venue);
    search.SetCombinationBound(bound);
    const double cpuStart = ProcessorSeconds();
    search.Run(limitMs, cancel, progress, percent, time, &combos, services);
    const std::int64_t end = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    return {search.CombinationsTried(), static_cast<double>(end - services.start) / 1e6,
            ProcessorSeconds() - cpuStart};
}

// Candidates per second over three seconds of search; arguments: cells, workers.
void BM_Refinement(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    const int workers = static_cast<int>(state.range(1));
    double candidates = 0, seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto venue = Hall(cells);
        state.ResumeTiming();
        const SearchRun run = Search(*venue, 3000, workers);
        candidates += static_cast<double>(run.candidates);
        seconds += run.seconds;
    }
    state.counters["items_per_second"] = seconds > 0 ? candidates / seconds : 0.0;
}
BENCHMARK(BM_Refinement)
    ->Args({16, 1})
    ->Args({16, 0})
    ->Args({24, 1})
    ->Args({24, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// What ten seconds of search give the hall: the design's evenness score and its largest
// level drop (lower is better for both), and the candidates tried; arguments: cells,
// workers.
void BM_AutoConfigureQuality(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    const int workers = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto venue = Hall(cells);
        state.ResumeTiming();
        const SearchRun run = Search(*venue, 10'000, workers);
        state.PauseTiming();
        const CalculationResults r = venue->GenerateCalculations(false);
        state.counters["evenness"] = r.EvennessScore;
        state.counters["max_level_drop_db"] = r.MaxLevelDrop;
        state.counters["candidates"] = static_cast<double>(run.candidates);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoConfigureQuality)
    ->Args({24, 1})
    ->Args({24, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The venues the search's speed is held to the reference on: 0 the 24-cell hall, 1 the
// steep 24-cell hall.
std::unique_ptr<Environment> SpeedVenue(std::int64_t which)
{
    return which == 0 ? SearchVenues::Hall(24) : SearchVenues::SteepHall();
}

constexpr int kSpeedMs = 10000;

// The reference (today's one-thread search, every combination predicted) for the time
// above: how many combinations it tried and how many per second.
SearchRun Reference(Environment& venue)
{
    const auto began = std::chrono::steady_clock::now();
    const double cpuStart = ProcessorSeconds();
    const ReferenceSearch::Outcome outcome = ReferenceSearch::Run(
        venue, std::numeric_limits<std::int64_t>::max(), std::chrono::milliseconds(kSpeedMs));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return {outcome.tried, seconds, ProcessorSeconds() - cpuStart};
}

// The program's search with the given shortcuts, over the first `bound` combinations (or
// for the time above when there is no bound).
SearchRun Program(std::int64_t venue, int workers, CandidateWorkers::Shortcuts shortcuts,
                  std::int64_t bound = std::numeric_limits<std::int64_t>::max())
{
    auto hall = SpeedVenue(venue);
    const CandidateWorkers::Shortcuts before = CandidateWorkers::CurrentShortcuts();
    CandidateWorkers::SetShortcuts(shortcuts);
    const int limit =
        bound == std::numeric_limits<std::int64_t>::max() ? kSpeedMs : std::numeric_limits<int>::max() / 2;
    const SearchRun run = Search(*hall, limit, workers, bound);
    CandidateWorkers::SetShortcuts(before);
    return run;
}

double PerSecond(const SearchRun& run)
{
    return run.seconds > 0 ? static_cast<double>(run.candidates) / run.seconds : 0.0;
}

double PerCpuSecond(const SearchRun& run)
{
    return run.cpuSeconds > 0 ? static_cast<double>(run.candidates) / run.cpuSeconds : 0.0;
}

// The program's search against the reference, in one run, over the same combinations: the
// reference runs for ten seconds, then one worker of the program tries the same count of
// combinations with no shortcut, with each shortcut alone and with both; the ratio to the
// reference is of combinations per second. Every worker is held to one worker over what one
// worker tries in ten seconds. Argument: the venue (0 the 24-cell hall, 1 the steep 24-cell
// hall).
void BM_SearchAgainstReference(benchmark::State& state)
{
    const std::int64_t venue = state.range(0);
    for (auto _ : state) {
        auto reference = SpeedVenue(venue);
        const SearchRun today = Reference(*reference);
        const std::int64_t count = today.candidates;
        const SearchRun plainRun = Program(venue, 1, {false, false}, count);
        const SearchRun repeatsRun = Program(venue, 1, {true, false}, count);
        const SearchRun earlyRun = Program(venue, 1, {false, true}, count);
        const SearchRun oneRun = Program(venue, 1, {true, true}, count);
        const double plain = PerSecond(plainRun);
        const double repeats = PerSecond(repeatsRun);
        const double early = PerSecond(earlyRun);
        const double one = PerSecond(oneRun);
        // The same by processor time.
        const double todayCpu = PerCpuSecond(today);
        state.counters["cpu_plain_x_reference"] = PerCpuSecond(plainRun) / todayCpu;
        state.counters["cpu_skip_repeats_x_reference"] = PerCpuSecond(repeatsRun) / todayCpu;
        state.counters["cpu_early_refusal_x_reference"] = PerCpuSecond(earlyRun) / todayCpu;
        state.counters["cpu_one_worker_x_reference"] = PerCpuSecond(oneRun) / todayCpu;
        const SearchRun longer = Program(venue, 1, {true, true});
        const SearchRun everyRun = Program(venue, 0, {true, true}, longer.candidates);
        const double every = PerSecond(everyRun);
        // Processor time per combination of every worker against one: 1 when the workers
        // lose nothing to each other, whatever else the machine runs.
        state.counters["cpu_every_worker_x_one"] = PerCpuSecond(everyRun) / PerCpuSecond(longer);
        state.counters["combinations"] = static_cast<double>(count);
        state.counters["reference_per_s"] = PerSecond(today);
        state.counters["plain_per_s"] = plain;
        state.counters["skip_repeats_per_s"] = repeats;
        state.counters["early_refusal_per_s"] = early;
        state.counters["one_worker_per_s"] = one;
        state.counters["one_worker_x_reference"] = one / PerSecond(today);
        state.counters["longer_combinations"] = static_cast<double>(longer.candidates);
        state.counters["one_worker_longer_per_s"] = PerSecond(longer);
        state.counters["every_worker_longer_per_s"] = every;
        state.counters["every_worker_x_one"] = every / PerSecond(longer);
    }
}
BENCHMARK(BM_SearchAgainstReference)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace polvane
