// The alliance description page: read by every member, rewritten by holders of the right.
#pragma once

#include "script/Registry.h"

inline constexpr const char* kUnionChangeNoticePage = "UI/union_change_notice";

void union_change_notice_OpenNotice();

// Reached by name.
namespace byname {
inline const script::Fn<void()> union_change_notice_OpenNotice{"union_change_notice_OpenNotice"};
}  // namespace byname
