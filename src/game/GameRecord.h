// The local record: text values by key (account, server, switches, language, flag) that the
// client keeps in its writable folder between runs.
#pragma once

#include <string>
#include <string_view>

// The value under `key`, "" when the record holds none.
std::string GetGameRecordConf(std::string_view key);
void SetGameRecordConf(std::string_view key, std::string_view value);
