/*
 * Defines the game record and trial stage, both starting zeroed.
 */
#include "core/GameState.h"

TGameState GameState{};
std::uint8_t TrialStage = 0;
