// The royal titles. So far the least the world map needs: no title list is known yet, so nobody
// may appoint and nobody shows a title icon.
#pragma once

#include <cstdint>
#include <string>

bool Rezerur_Job_CheckCanEmploy(int64_t userId);
void Rezerur_Job_OpenForEmploy(int64_t targetUserId);
std::string Rezerur_Job_GetJobIconByUserID(int64_t userId);
