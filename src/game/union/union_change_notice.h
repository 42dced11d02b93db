// The alliance description page: read by every member, rewritten by holders of the right.
#pragma once

inline constexpr const char* kUnionChangeNoticePage = "UI/union_change_notice";

void union_change_notice_OpenNotice();
