// The offer of a high-score place after a game; for now it only waits for the key that closes the end box.
#include "scores/high_score_offer.h"

#include "kit/keys.h"

MenuWayIn offerHighScore(float money, SharedState& shared) {
    (void)money;
    (void)shared;
    discardPendingKeys();
    waitForKey();
    return WAY_IN_FULL_MENU;
}
