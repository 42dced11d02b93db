// The alliance profile page. So far the least the national-flag page needs: the flag number
// chosen for the alliance, which the flag page writes in alliance mode.
#pragma once

// The flag number chosen for the alliance being edited; 1 when the module loads.
int& g_curFlag();
