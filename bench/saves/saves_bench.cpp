// A lobby purchase's save (the player record and its backup) while another program keeps the
// disk busy flushing a large file: how long the main thread is held, on average and at worst,
// with the writer thread and with writes done at once.
//   build/bench/saves/saves_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "core/game_data.h"
#include "core/save_codec.h"
#include "engine/data_folder.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

// Writes and flushes 4 MB over and over in the folder until stopped: a busy disk.
class Busy_Disk {
public:
    explicit Busy_Disk(const fs::path& folder)
        : m_Thread([this, file = folder / "busy.bin"] {
              const std::string block(4u << 20, 'x');
              while (!m_Stop) {
                  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                  if (fd < 0) return;
                  if (::write(fd, block.data(), block.size()) < 0) m_Stop = true;
                  ::fsync(fd);
                  ::close(fd);
              }
          }) {}
    ~Busy_Disk() {
        m_Stop = true;
        m_Thread.join();
    }

private:
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

void Purchase_Save(benchmark::State& state) {
    engine::log::set_quiet(true);
    const bool background = state.range(0) != 0;
    const fs::path root = fs::temp_directory_path() / ("dash-saves-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    {
        const engine::DataFolder folder(root);
        if (background) folder.write_in_background();
        const Save_Codec codec(folder);
        Game_Data player;
        codec.Write("GD.json", player);
        folder.wait_written();
        Busy_Disk busy(root);
        double worst_ms = 0.0;
        for (auto _ : state) {
            ++player.m_Gold;  // every purchase changes the record
            const auto start = std::chrono::steady_clock::now();
            codec.Write("GD.json", player);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst_ms = std::max(worst_ms, ms);
            state.SetIterationTime(ms / 1000.0);
        }
        folder.wait_written();
        state.counters["worst_ms"] = worst_ms;
    }
    fs::remove_all(root);
}

}  // namespace

BENCHMARK(Purchase_Save)
    ->ArgName("writer_thread")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
