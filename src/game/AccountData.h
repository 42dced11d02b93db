// The script-side account data: what the client keeps of the player's state beside the native
// account data. So far the amount held of each resource kind.
#pragma once

// Replaces the amount held of a resource kind.
void AccountData_SetResNumByType(int resType, double amount);
// The amount held of a resource kind; 0 for a kind without an amount.
double AccountData_GetResNumByType(int resType);
