// The hospital page's part of the module "ui/Hospital_Repair", driven by the module's load.
#pragma once

// Resets the page's state (its row cache too) and defines the page's names.
void Hospital_Repair_LoadPage();
