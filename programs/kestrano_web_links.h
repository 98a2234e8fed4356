// The page's watch of a level link's way; the page's other calls into the links are the exports of the source beside.
#pragma once

// Shows the way of the link in `text` played on its level from START GAME, as
// a replay of it is watched (shell/replay_watch.h: a move every 125 ms, with
// the watch's keys), and gives the exit status: 0, or 1 for a link without a
// way.
int watchLinkedWay(const char* text);
