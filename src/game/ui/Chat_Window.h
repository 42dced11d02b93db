// A channel's chat window. So far what the menu bar's chat strip relies on: opening a channel's
// window takes its red-envelope mark off the strip.
#pragma once

// A channel's window opens: a red-envelope mark of that channel is cleared and hidden.
void Chat_Window_Open(int channelTag);
