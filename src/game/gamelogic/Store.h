// The game logic's part in the diamond store: asking the server for the store's offers. It
// belongs to the module `Gamelogic`, beside its frame tick.
#pragma once

// Opens the waiting page and asks for the store's diamond offers (the reduced build's store
// channel in that build); the answer opens the diamond store.
void GameLogic_IapListReq();
