// Questions about tile kinds answered from their table.
#include "kit/tile_kinds.h"

float tileMoney(TileCode code) {
    const TileKind* kind = tileKind(code);
    return kind && kind->counter == TileCounter::MONEY ? kind->change : 0;
}

bool tileUseChangesLaterMoves(TileCode code) {
    const TileKind* kind = tileKind(code);
    return kind && kind->becomesWay && kind->counter != TileCounter::MONEY;
}

std::string tilePictureName(TileCode code) {
    const TileKind* kind = tileKind(code);
    if (!kind) return "";
    if (code == TILE_PLAYER_SWIMMING) return tilePictureName(TILE_PLAYER);
    for (const TileKind& other : TILE_KINDS) {
        // Code 12 has no legend but shares sprite 10 with code 11, so it gives "+ OR - 1 LIFE"; a
        // kind without a sprite can match only itself.
        if (other.legend && (&other == kind || (kind->sprite != NO_SPRITE && other.sprite == kind->sprite))) {
            return other.legend;
        }
    }
    return kind->editorName ? kind->editorName : "";
}
