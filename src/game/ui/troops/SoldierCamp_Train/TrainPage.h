// The training page's part of the module "ui/SoldierCamp_Train", driven by the module's load.
#pragma once

#include "game/names/TrainPage_Names.h"

// Resets the page's state and defines the page's names; called by the module's load.
void SoldierCamp_Train_LoadPage();
// Drops the page's state with the module's.
void SoldierCamp_Train_DropPage();
