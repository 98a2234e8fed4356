// The bell in the page, through Web Audio.
#pragma once

// Called on each key press: from the first one on the bell may sound, as browsers require.
void webBellAllow();
