// The keys a window or a page has taken and the program not yet: at most a PC's type-ahead of them.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

struct KeyQueue {
    std::deque<std::string> codes;
};

// Queues a key code; "" is none, and a key past the type-ahead is lost as on a PC.
void keyQueuePush(KeyQueue& queue, const std::string& code);

bool keyQueueEmpty(const KeyQueue& queue);
std::size_t keyQueueSize(const KeyQueue& queue);

// Takes the oldest key code; "" when none is queued.
std::string keyQueueTake(KeyQueue& queue);
