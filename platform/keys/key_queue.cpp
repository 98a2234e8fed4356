// The capped queue of keys typed ahead, shared by the window and the page.
#include "platform/keys/key_queue.h"

#include "platform/keys/pc_keys.h"

void keyQueuePush(KeyQueue& queue, const std::string& code) {
    if (!code.empty() && queue.codes.size() < PC_TYPE_AHEAD_KEYS) queue.codes.push_back(code);
}

bool keyQueueEmpty(const KeyQueue& queue) {
    return queue.codes.empty();
}

std::size_t keyQueueSize(const KeyQueue& queue) {
    return queue.codes.size();
}

std::string keyQueueTake(KeyQueue& queue) {
    if (queue.codes.empty()) return "";
    std::string code = std::move(queue.codes.front());
    queue.codes.pop_front();
    return code;
}
