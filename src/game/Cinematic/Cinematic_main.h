// The tutorial's step-script runner. So far its command table: the step functions by command
// number, which the command modules add while they load.
#pragma once

#include "qorex/Cjson.h"

#include <functional>
#include <unordered_map>

// A step record: the command number `cmd` and the fields its command reads, by name.
using CinematicStep = qorex::Cjson;
// A step function: true when its step is done; false has the runner call it again on the next
// frame with the same record. Other modules also call one directly, as a plain operation.
using CinematicFunction = std::function<bool(const CinematicStep& step)>;
using CinematicFunctionList = std::unordered_map<int, CinematicFunction>;

// The command table, empty when this module loads; a reload builds it again.
CinematicFunctionList& Cinematic_Function_List();
