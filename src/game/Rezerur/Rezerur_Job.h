// The kingdom's titles and appointments, and the president's kingdom mail and announcement.
// Holds the title list the server last sent, answers which title, rank and icon a player holds
// and who may appoint, draws the title panel of "UI/Rezerur_Menu" (view and appoint modes) and
// the detail page "UI/Rezerur_JobDetail", sends TITLE_CHANGE_REQ; opens the kingdom mail page
// (rank 1, peace) and the announcement's read and edit pages.
#pragma once

#include "game/names/Rezerur_Job_Names.h"

inline constexpr std::string_view kRezerurJobDetailPage = "UI/Rezerur_JobDetail";
inline constexpr std::string_view kRezerurAnnouncePage = "UI/Rezerur_Announce";
inline constexpr std::string_view kRezerurMailPage = "UI/union_mail";
inline constexpr std::string_view kRezerurEditAnnouncePage = "UI/union_change_notice";
// Rank of a player who holds no title (every title outranks it).
inline constexpr int kRezerurNoRank = 99999;

// Title icons by title id (index 0 unused).
const std::array<std::string, 11>& g_Rezerur_Job_TableJobIcon();

void Rezerur_Job_SetJobInfo(const protocol::GovernmentInfo& info);
// Replaces every entry of the record's title; adds none.
void Rezerur_Job_UpdateJobInfo(const protocol::TitleInfo& title);
const protocol::TitleInfo* Rezerur_Job_GetJobInfoByID(int titleId);
int Rezerur_Job_GetRankByUserID(int64_t userId);
std::string Rezerur_Job_GetJobIconByUserID(int64_t userId);
bool Rezerur_Job_CheckCanEmploy(int64_t userId);
// Rank of a title from its row (kRezerurNoRank without one).
int Rezerur_Job_GetTitleRank(int titleId);

void Rezerur_Job_OpenForEmploy(int64_t targetUserId);
void Rezerur_Job_RefreshJobPage(engine::Widget* page = nullptr, bool appoint = false);
void Rezerur_Job_SetPageShow(bool show, engine::Widget* page = nullptr);
void Rezerur_Job_OpenJobDetail(int titleId, bool appoint = false);
void Rezerur_Job_EventEmployConfirm(engine::Widget* button);
void Rezerur_Job_EventDismiss(engine::Widget* button);
void Rezerur_Job_RunActionFadeInOut(engine::Node* widget);
int64_t Rezerur_Job_GetEmployTarget();

// Kingdom mail and announcement.
void Rezerur_Job_EventSendServerMail();
void Rezerur_Job_EventOpenAnnounce();
void Rezerur_Job_OpenAnnounce();
void Rezerur_Job_OpenReadAnnounce();
void Rezerur_Job_RefreshReadAnnounce(engine::Widget* page = nullptr);
void Rezerur_Job_OpenSendAnnounce();
void Rezerur_Job_SetAnnounce(std::optional<std::string> text);
const std::string& Rezerur_Job_GetAnnounce();
void Rezerur_Job_SetShowAnnounce(bool show);
bool Rezerur_Job_IsShowAnnounce();
// On entering the main city: opens the read page once after a login notice with a text; the flag
// stays set until the page could open. The page needs the royal city's detail, which nothing
// else asks for at login: without it the detail is asked for, and its answer opens the page
// (Rezerur_Job_OnRezerurDetail).
void Rezerur_Job_ShowAnnounce();
// The royal city's detail has come: the announcement the city's entry waits for opens now.
void Rezerur_Job_OnRezerurDetail();
