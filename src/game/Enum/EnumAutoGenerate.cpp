// The module `Enum/EnumAutoGenerate`: loads the five number tables in their order and has no work
// of its own.
#include "game/Enum/EnumAutoGenerate.h"

#include "script/Module.h"

namespace {
script::ModuleRegistrar enumAutoGenerateModule({"Enum/EnumAutoGenerate",
                                                {"Enum/Cmd", "Enum/const", "Enum/MailConst",
                                                 "Enum/enumdata", "Enum/DataFileType"},
                                                nullptr,
                                                nullptr});
}  // namespace
