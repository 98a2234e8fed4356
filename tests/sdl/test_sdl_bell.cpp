// Tests of the window's bell on SDL's disk audio driver: a tone still queued at the end is heard whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_bell.h"
#include "tests/support/test_system.h"

namespace {

constexpr int TONE_SAMPLES = 22050 * 150 / 1000;  // the bell's 150 ms at 22050 samples a second

std::vector<std::int16_t> samplesOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(SdlBell, TheQueuedToneFinishesBeforeTheDeviceCloses) {
    std::string path =
        (std::filesystem::temp_directory_path() / ("kestrano-bell-" + std::to_string(processId()))).string();
    setEnvironment("SDL_AUDIODRIVER", "disk");
    setEnvironment("SDL_DISKAUDIOFILE", path);
#if !defined( \
    _WIN32)  // on Windows SDL reads each variable into one buffer, and the delay's would become the file's name
    setEnvironment("SDL_DISKAUDIODELAY", "5");  // faster than real time, so that a busy machine keeps within the wait
#endif
    platformBell();
    if (bellIdleDeadline() == 0) GTEST_SKIP() << "SDL has no disk audio driver here";
    bellFinish();
    EXPECT_EQ(bellIdleDeadline(), 0u) << "the device is still open";
    std::vector<std::int16_t> samples = samplesOfFile(path);
    std::filesystem::remove(path);
    int sounding = 0;
    for (std::int16_t sample : samples) sounding += sample != 0;
    EXPECT_GE(sounding, TONE_SAMPLES * 95 / 100) << "of " << samples.size() << " samples written";
}

}  // namespace
