// The bell in the page, through Web Audio.
#pragma once

// Called on each key press: the first one lets the page's audio start, as browsers require.
void webBellAllow();
