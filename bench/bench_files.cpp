// Benchmarks of the file steps whose cost must not grow with what the folder holds: a score save with a long sparse tail, the launcher's seeding.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "scores/high_score_file.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder for one benchmark, removed with everything in it.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "kestrano-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
};

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A score table of forty places, then a hole of `tailBytes` (none for 0).
void writeScoreFile(const std::string& path, off_t tailBytes) {
    std::string table;
    for (int place = 1; place <= HIGHSCORE_ENTRIES; ++place) {
        table += recordOfEntry({" " + std::to_string(100 * (41 - place)), "P", "01.01.2000", "10:00:00"});
    }
    writeBytes(path, table);
    if (tailBytes > 0 && ::truncate(path.c_str(), static_cast<off_t>(table.size()) + tailBytes) != 0) std::abort();
}

// Seconds per iteration of a step, the best of a few batches.
template <typename Step>
double bestSeconds(Step step, int count) {
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        Clock::time_point start = Clock::now();
        for (int k = 0; k < count; ++k) step();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / count);
    }
    return best;
}

// One score saved into the table of a folder: the step timed.
void saveOneScore(const std::string& folder) {
    fs::current_path(folder);
    insertHighScore(5000, "Ann", "07.03.2001");
}

double cleanScoreSaveSeconds() {
    static const double seconds = [] {
        BenchFolder clean;
        writeScoreFile(clean.file("KESTRANO.HIG"), 0);
        fs::path previous = fs::current_path();
        double best = bestSeconds([&] { saveOneScore(clean.path); }, 20);
        fs::current_path(previous);
        return best;
    }();
    return seconds;
}

// A score saved into a table followed by a sparse tail of state.range(0) MiB, against a bare table.
void BM_ScoreSaveWithSparseTail(benchmark::State& state) {
    BenchFolder folder;
    writeScoreFile(folder.file("KESTRANO.HIG"), static_cast<off_t>(state.range(0)) << 20);
    fs::path previous = fs::current_path();
    Clock::time_point start = Clock::now();
    for (auto _ : state) saveOneScore(folder.path);
    double perIteration = std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
    fs::current_path(previous);
    state.counters["x_clean"] = perIteration / cleanScoreSaveSeconds();
}
BENCHMARK(BM_ScoreSaveWithSparseTail)->Arg(0)->Arg(1024)->Unit(benchmark::kMillisecond);

// The launcher, which seeds the data folder itself, with a stand-in game beside it that ends at once, in a bin
// folder of its own, and its data folder.
struct Launch {
    BenchFolder bin, data;
    Launch() {
        fs::copy_file(KESTRANO_LAUNCHER_PATH, bin.file("kestrano-launch"));
        writeBytes(bin.file("kestrano"), "#!/bin/sh\nexit 0\n");
        fs::permissions(bin.file("kestrano"), fs::perms::owner_all);
    }
    void run() const {
        std::string command = "XDG_DATA_HOME='" + data.path + "' '" + bin.file("kestrano-launch") + "'";
        if (std::system(command.c_str()) != 0) std::abort();
    }
};

double cleanLaunchSeconds() {
    static const double seconds = [] {
        Launch clean;
        clean.run();  // seeded once: later starts copy nothing
        return bestSeconds([&] { clean.run(); }, 10);
    }();
    return seconds;
}

// A start of the launcher in a seeded data folder holding state.range(0) other files, against none.
void BM_LauncherSeedingCrowdedFolder(benchmark::State& state) {
    Launch launch;
    launch.run();
    for (int i = 0; i < state.range(0); ++i) writeBytes(launch.data.file("kestrano/KESTRANO-" + std::to_string(i) + ".png"), "");
    Clock::time_point start = Clock::now();
    for (auto _ : state) launch.run();
    double perIteration = std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
    state.counters["x_clean"] = perIteration / cleanLaunchSeconds();
}
BENCHMARK(BM_LauncherSeedingCrowdedFolder)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
