// The page's keyboard: key presses queued for the program, from the start of the run to its end.
#pragma once

// Starts taking the page's key presses for the program.
void webEventsStart();

// Leaves the keys to the page again (after the program has ended).
void webEventsStop();
