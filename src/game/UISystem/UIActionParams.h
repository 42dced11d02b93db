// The figures of the pages' open movements that more than one place reads.
#pragma once

// Enlarge: the background grows to its largest scale over the big time, then settles back to
// its own size over the small time.
inline constexpr double g_EUIOpenAction_Enlarge_BigTime = 0.2;
inline constexpr double g_EUIOpenAction_Enlarge_SmallTime = 0.001;
inline constexpr float g_EUIOpenAction_Enlarge_MaxScale = 1.01f;
