// The bell: a short quiet 880 Hz tone queued on an audio device that is opened on demand.
#include "platform/sdl/sdl_bell.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/sound/bell_tone.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_quiet.h"

namespace {

constexpr int BELL_RATE = 22050;
constexpr std::uint64_t BELL_KEEP_OPEN_MILLISECONDS = 3000;
constexpr Uint32 BELL_QUEUE_LIMIT_BYTES = BELL_RATE * 2;  // one second of sound at most
constexpr Uint32 BELL_FINISH_POLL_MILLISECONDS = 5;

SDL_AudioDeviceID device = 0;
SDL_AudioSpec deviceSpec{};
bool audioUnavailable = false;
std::uint64_t idleDeadline = 0;

// Sound libraries complain on stderr on a machine without a sound card; the
// player needs none of it.
bool openDevice() {
    StderrMuted muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = BELL_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &deviceSpec, 0);
    if (device != 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// True when a device is open; a machine whose audio fails once is left silent.
bool haveDevice() {
    if (device != 0) return true;
    if (audioUnavailable) return false;
    audioUnavailable = !openDevice();
    return !audioUnavailable;
}

double envelope(int sample, int count, int fadeSamples) {
    int edge = sample < count - sample ? sample : count - sample;
    return edge >= fadeSamples ? 1.0 : static_cast<double>(edge) / fadeSamples;
}

std::vector<Sint16> toneSamples(int rate) {
    int count = rate * BELL_MILLISECONDS / 1000;
    int fade = rate * BELL_FADE_MILLISECONDS / 1000;
    std::vector<Sint16> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        double wave = std::fmod(i * BELL_HERTZ / rate, 1.0) < 0.5 ? 1.0 : -1.0;
        samples[i] = static_cast<Sint16>(wave * BELL_AMPLITUDE * envelope(i, count, fade));
    }
    return samples;
}

}  // namespace

void platformBell() {
    if (!haveDevice() || SDL_GetQueuedAudioSize(device) > BELL_QUEUE_LIMIT_BYTES) return;
    std::vector<Sint16> samples = toneSamples(deviceSpec.freq);
    SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
    SDL_PauseAudioDevice(device, 0);
    idleDeadline = SDL_GetTicks64() + BELL_MILLISECONDS + BELL_KEEP_OPEN_MILLISECONDS;
}

std::uint64_t bellIdleDeadline() { return device != 0 ? idleDeadline : 0; }

void bellCloseIfIdle() {
    if (device == 0 || SDL_GetTicks64() < idleDeadline) return;
    if (SDL_GetQueuedAudioSize(device) == 0) {
        bellShutDown();
    } else {
        idleDeadline = SDL_GetTicks64() + BELL_MILLISECONDS;  // still sounding: look again later
    }
}

void bellShutDown() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
}

void bellFinish() {
    if (device == 0) return;
    bool sounding = SDL_GetQueuedAudioSize(device) > 0;
    std::uint64_t limit = SDL_GetTicks64() + BELL_MILLISECONDS;
    while (SDL_GetQueuedAudioSize(device) > 0 && SDL_GetTicks64() < limit) SDL_Delay(BELL_FINISH_POLL_MILLISECONDS);
    if (sounding) SDL_Delay(static_cast<Uint32>(deviceSpec.samples) * 1000 / static_cast<Uint32>(deviceSpec.freq));
    bellShutDown();
}
