// A new game: the fresh record that replaces GameState when the player starts the business game
// (after naming the hero) or a trial stage.
#pragma once

// Replaces GameState with a fresh game. Keeps the hero's names already written into GameState
// by the name entry; in a trial stage (TrialStage not 0) the first robot is not put to work.
// The day counter stays 0, which makes the game set-up start the first day.
void NewGameState();
