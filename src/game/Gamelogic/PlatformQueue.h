// The queue of device commands of the game-logic module (see Gamelogic.h for its interface).
#pragma once

// Empties the queue: a command queued before a reload and not yet taken is dropped with it.
void Gamelogic_ResetCommandQueue();
// From now on the device's commands come straight into this queue (the bridge's sink).
void Gamelogic_TakeDeviceCommands();
