// Writing the capture file (PNG) and a saved screenshot (JPEG) from a monitor picture, the
// part of a capture that is our own work: the magnifier and the screen zoom wait for it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "desktop_picture.h"
#include "screenshot/image_file.h"

namespace {

void write_file(benchmark::State& state, const char* extension) {
    const auto width = static_cast<uint32_t>(state.range(0)),
               height = static_cast<uint32_t>(state.range(1));
    const fw::Image picture = tavrel_bench::desktop_picture(width, height);
    const std::string path = (std::filesystem::temp_directory_path() / "tavrel_bench_capture").string() +
                             extension;
    tavrel_desktop::screenshot::write_image_file(path, picture);  // warm: buffers kept
    for (auto _ : state) tavrel_desktop::screenshot::write_image_file(path, picture);
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(path)) / 1000.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * int64_t{width} * height * 4);
    std::filesystem::remove(path);
}

void png_file(benchmark::State& state) { write_file(state, ".png"); }
void jpeg_file(benchmark::State& state) { write_file(state, ".jpeg"); }

BENCHMARK(png_file)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(jpeg_file)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
