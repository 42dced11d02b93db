// The layouts of the road's pages (splash, bulletin): every tag the code looks up resolves to the
// kind it expects.
#include "game/gamestate/downloadstate.h"
#include "game/gamestate/logostate.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hands a table of page, tag path and widget kind to PageProbe in one call. The page names and
// tags are constants shared with the splash and bulletin code, so a tag changed on one side, in
// code or layout, fails here before a lookup goes wrong in the game.
TEST(RoadLayouts, EveryTagResolvesToItsKind) {
    // A path with two tags looks for the second inside the first: kSplashEnterLabel is the text
    // within the kSplashEnter button. A tag newly looked up by these pages needs its own row here.
    const std::vector<polis::test::LayoutTag> cases = {
        {kSplashPage, {kSplashParticlePanel1}, "Layout"},
        {kSplashPage, {kSplashParticlePanel2}, "Layout"},
        {kSplashPage, {kSplashHint}, "Text"},
        {kSplashPage, {kSplashEnter}, "Button"},
        {kSplashPage, {kSplashEnter, kSplashEnterLabel}, "Text"},
        {kSplashPage, {kSplashChangeAccount}, "Button"},
        {kSplashPage, {kSplashChangeAccount, kSplashChangeAccountLabel}, "Text"},
        {kSplashPage, {kSplashVersion}, "Text"},
        {kAnnouncementPage, {kAnnounceTitle}, "Text"},
        {kAnnouncementPage, {kAnnounceTemplate}, "Text"},
        {kAnnouncementPage, {kAnnouncePlainList}, "ListView"},
        {kAnnouncementPage, {kAnnounceCountdownList}, "ListView"},
        {kAnnouncementPage, {kAnnounceCountdownBg}, "ImageView"},
        {kAnnouncementPage, {kAnnounceCountdownCaption}, "Text"},
        {kAnnouncementPage, {kAnnounceCountdownLabel}, "TextBMFont"},
        {kAnnouncementPage, {kAnnounceConfirm}, "Button"},
        {kAnnouncementPage, {kAnnounceConfirm, kAnnounceConfirmCaption}, "Text"},
        {kAnnouncementPage, {kAnnounceHidden}, "Button"},
        {kAnnouncementPage, {kAnnounceTranslate}, "Button"},
    };
    polis::test::PageProbe::expectLayoutKinds(cases);
}

}  // namespace
