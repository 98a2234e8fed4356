// The command line the page gives the program (platform/web/page/bridge.js lists it).
#pragma once

// First: the folder is a scratch one the page filled with a level from a link
// alone, as LEVEL1.KSL, as kestrano-launch --play fills its own; no level pack
// is copied in.
constexpr const char* WEB_SCRATCH_OPTION = "--scratch";

// After WEB_SCRATCH_OPTION, with a link's text after it: the link's way is
// watched on its level, as a replay is, and the program ends with the game's
// end box on the screen.
constexpr const char* WEB_WATCH_OPTION = "--watch";
