// The head-icon cache: a picture is served from its folder at once or downloaded once; a new file
// name brings a new picture; a failed download can be tried again; at most the limit of pictures
// is kept, and the folder under its size; and a file name or address from another player never
// chooses a path.
#include "qorex/CHeadIconCache.h"
#include "qorex/CoreReset.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using qorex::CHeadIconCache;
namespace fs = std::filesystem;

class HeadIconCache : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("polis_icons_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        script::Registry::instance().define<qorex::calls::HeadIconReady>(
            "OnRefreshChatList", [this](int64_t user) { refreshed.push_back(user); });
        cache()->SetWriteablePath(folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }
    static CHeadIconCache* cache() { return CHeadIconCache::GetInstance(); }
    void putFile(const std::string& name) { std::ofstream(folder / name) << "png"; }
    std::vector<std::string> pendingFiles() const {
        std::vector<std::string> files;
        for (const auto& d : cache()->PendingDownloads()) files.push_back(d.fileName);
        return files;
    }

    polis::test::Harness harness{{.boot = false}};
    fs::path folder;
    std::vector<int64_t> refreshed;
};

TEST_F(HeadIconCache, DownloadsOnceThenServesTheFile) {
    cache()->AsyncLoadHeadIcon(7, "https://pic.example/7.jpg", "7_1700");
    EXPECT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_LOADING);
    EXPECT_EQ(cache()->LoadIconTexture(7), "");
    ASSERT_EQ(cache()->PendingDownloads().size(), 1u);
    EXPECT_EQ(cache()->PendingDownloads()[0].userId, 7);
    EXPECT_EQ(cache()->PendingDownloads()[0].address, "https://pic.example/7.jpg");

    // Asking again while it is on its way, and once it is ready, does no new work.
    cache()->AsyncLoadHeadIcon(7, "https://pic.example/7.jpg", "7_1700");
    EXPECT_EQ(pendingFiles(), std::vector<std::string>{"7_1700"});
    cache()->CompleteDownload("7_1700");
    EXPECT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_READY);
    EXPECT_EQ(cache()->LoadIconTexture(7), (folder / "7_1700").string());
    EXPECT_EQ(refreshed, std::vector<int64_t>{7});
    cache()->AsyncLoadHeadIcon(7, "https://pic.example/7.jpg", "7_1700");
    EXPECT_TRUE(cache()->PendingDownloads().empty());
    EXPECT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(cache()->GetHeadIconStatus(8), qorex::ICON_TEXTURE_NULL);
}

TEST_F(HeadIconCache, FilesAlreadyInTheFolderAreReadyAtOnce) {
    putFile("7_1700");
    putFile(".7_1800");  // not a name the cache would keep a picture under
    cache()->CreateFileNameMap();
    cache()->AsyncLoadHeadIcon(7, "https://pic.example/7.jpg", "7_1700");
    EXPECT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_READY);
    EXPECT_TRUE(cache()->PendingDownloads().empty());
    EXPECT_TRUE(refreshed.empty());  // the caller sees it ready on the spot

    // A new stamp is a new picture: downloaded, and not ready until it is in.
    cache()->AsyncLoadHeadIcon(7, "https://pic.example/7b.jpg", "7_1900");
    EXPECT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_LOADING);
    EXPECT_EQ(cache()->LoadIconTexture(7), "");
    // A newer one still drops the download of the one before.
    cache()->AsyncLoadHeadIcon(7, "https://pic.example/7c.jpg", "7_2000");
    EXPECT_EQ(pendingFiles(), std::vector<std::string>{"7_2000"});
}

TEST_F(HeadIconCache, FailedDownloadIsTriedAgainOnTheNextRequest) {
    std::vector<int64_t> ended;
    script::Registry::instance().define<qorex::calls::HeadIconReady>(
        "OnFBIconReady", [&](int64_t user) { ended.push_back(user); });
    cache()->AsyncLoadHeadIcon(7, "https://pic.example/7.jpg", "7_1700");
    cache()->FailDownload("7_1700");
    EXPECT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_RETRY);
    EXPECT_EQ(ended, std::vector<int64_t>{7});  // the waiting page hears of the end
    EXPECT_TRUE(refreshed.empty());             // nothing new to draw
    EXPECT_TRUE(cache()->PendingDownloads().empty());
    cache()->AsyncLoadHeadIcon(7, "https://pic.example/7.jpg", "7_1700");
    EXPECT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_LOADING);
    EXPECT_EQ(pendingFiles(), std::vector<std::string>{"7_1700"});
}

TEST_F(HeadIconCache, KeepsAtMostTheLimitDroppingTheLongestUnasked) {
    cache()->SetCacheLimit(2);
    cache()->AsyncLoadHeadIcon(1, "https://p/1", "1_a");
    cache()->AsyncLoadHeadIcon(2, "https://p/2", "2_a");
    cache()->AsyncLoadHeadIcon(1, "https://p/1", "1_a");  // asked again: now the newest
    cache()->AsyncLoadHeadIcon(3, "https://p/3", "3_a");
    EXPECT_EQ(cache()->GetHeadIconStatus(2), qorex::ICON_TEXTURE_NULL);
    EXPECT_EQ(cache()->GetHeadIconStatus(1), qorex::ICON_TEXTURE_LOADING);
    EXPECT_EQ(cache()->GetHeadIconStatus(3), qorex::ICON_TEXTURE_LOADING);
    EXPECT_EQ(pendingFiles(), (std::vector<std::string>{"1_a", "3_a"}));

    // A finished download of a dropped user readies nobody, but its file is served next time.
    cache()->CompleteDownload("2_a");
    EXPECT_TRUE(refreshed.empty());
    cache()->AsyncLoadHeadIcon(2, "https://p/2", "2_a");
    EXPECT_EQ(cache()->GetHeadIconStatus(2), qorex::ICON_TEXTURE_READY);
}

TEST_F(HeadIconCache, TheFolderStaysUnderItsLimitRemovingTheFilesUsedLongestAgo) {
    // Four pictures of 1,000 bytes from earlier runs, written a minute apart, the oldest first.
    const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
    int minute = 0;
    const auto picture = [&](const std::string& name) {
        std::ofstream(folder / name) << std::string(1000, 'p');
        fs::last_write_time(folder / name, start + std::chrono::minutes(minute++));
    };
    for (const char* name : {"1_a", "2_a", "3_a", "4_a"}) picture(name);
    const auto held = [&] {
        std::vector<std::string> names;
        for (const char* name : {"1_a", "2_a", "3_a", "4_a", "5_a"})
            if (fs::exists(folder / name)) names.push_back(name);
        return names;
    };
    cache()->SetFolderLimit(3500);
    cache()->CreateFileNameMap();
    EXPECT_EQ(held(), (std::vector<std::string>{"2_a", "3_a", "4_a"}));  // the oldest went

    // The second is shown now; a new download puts the folder past its limit: the file used
    // longest ago that no kept picture shows goes.
    cache()->AsyncLoadHeadIcon(2, "https://p/2", "2_a");
    ASSERT_EQ(cache()->GetHeadIconStatus(2), qorex::ICON_TEXTURE_READY);
    cache()->AsyncLoadHeadIcon(5, "https://p/5", "5_a");
    picture("5_a");
    cache()->CompleteDownload("5_a");
    EXPECT_EQ(held(), (std::vector<std::string>{"2_a", "4_a", "5_a"}));
    EXPECT_EQ(cache()->LoadIconTexture(2), (folder / "2_a").string());

    // Kept pictures are never removed, even past the limit; once let go they may be.
    cache()->SetFolderLimit(1500);
    EXPECT_EQ(held(), (std::vector<std::string>{"2_a", "5_a"}));
    cache()->SetCacheLimit(1);
    cache()->SetFolderLimit(1000);
    EXPECT_EQ(held(), (std::vector<std::string>{"5_a"}));
    EXPECT_EQ(cache()->GetHeadIconStatus(5), qorex::ICON_TEXTURE_READY);
}

TEST_F(HeadIconCache, RefusesNamesAndAddressesThatCouldChooseAPath) {
    script::LogCapture log;
    const struct {
        const char* address;
        std::string file;
    } refused[] = {
        {"https://p/a", "../../etc/passwd"},
        {"https://p/a", ".."},
        {"https://p/a", ".hidden"},
        {"https://p/a", "sub/7_1"},
        {"https://p/a", "/abs"},
        {"https://p/a", "c:\\x"},
        {"https://p/a", "7 1"},
        {"https://p/a", ""},
        {"https://p/a", std::string("7\0x", 3)},
        {"https://p/a", std::string(129, 'x')},
        {"", "7_1"},
        {"https://p/a b", "7_1"},
        {"https://p/a\r\nHost: x", "7_1"},
    };
    for (const auto& c : refused) {
        cache()->AsyncLoadHeadIcon(7, c.address, c.file);
        EXPECT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_NULL) << c.file;
    }
    EXPECT_TRUE(cache()->PendingDownloads().empty());
    EXPECT_EQ(log.count("refused"), static_cast<int>(std::size(refused)));

    // Without a folder there is nowhere to keep a picture.
    qorex::resetCore();
    cache()->AsyncLoadHeadIcon(7, "https://p/a", "7_1");
    EXPECT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_NULL);
    EXPECT_TRUE(cache()->PendingDownloads().empty());
}

TEST_F(HeadIconCache, AnotherFolderForgetsThePicturesOfTheOld) {
    putFile("7_1700");
    cache()->CreateFileNameMap();
    cache()->AsyncLoadHeadIcon(7, "https://p/7", "7_1700");
    ASSERT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_READY);
    cache()->SetWriteablePath((folder / "other").string());
    EXPECT_EQ(cache()->GetWriteablePath(), (folder / "other").string() + "/");
    EXPECT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_NULL);
    cache()->AsyncLoadHeadIcon(7, "https://p/7", "7_1700");
    EXPECT_EQ(cache()->GetHeadIconStatus(7), qorex::ICON_TEXTURE_LOADING);
}

}  // namespace
