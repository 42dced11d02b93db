// The module `Enum/EnumAutoGenerate`, which loads the number tables; including this header brings
// in all five of them.
#pragma once

#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
