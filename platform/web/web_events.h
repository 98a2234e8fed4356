// The page's keyboard: key presses queued for the program, from the start of the run to its end.
#pragma once

#include <string>
#include <vector>

// Starts taking the page's key presses for the program.
void webEventsStart();

// Leaves the keys to the page again (after the program has ended).
void webEventsStop();

// Queues key codes that came another way than the keyboard (a gamepad), and wakes a key wait.
void webEventsQueueKeys(const std::vector<std::string>& codes);

// True while key codes wait that the program has not taken yet.
bool webEventsKeysPending();
