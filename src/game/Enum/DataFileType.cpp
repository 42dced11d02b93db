// The constant module `Enum/DataFileType`: its values are all in the header, so loading does
// nothing. The text table's id is also the data manager's own.
#include "game/Enum/DataFileType.h"

#include "qorex/CDataManager.h"
#include "script/Module.h"

static_assert(DataFileText == qorex::kDataFileText);

namespace {
script::ModuleRegistrar dataFileTypeModule({"Enum/DataFileType", {}, nullptr, nullptr});
}  // namespace
