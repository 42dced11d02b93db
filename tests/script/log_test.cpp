// The log's lines as the console shows them: the player a thread has named stands before each of
// its lines' text, and a thread that named none (the development server's) shows none.
#include "script/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

bool endsWith(const std::string& line, const std::string& tail) {
    return line.size() >= tail.size() &&
           line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(LogPlayer, ALineNamesThePlayerOfItsThreadOnceItIsKnown) {
    script::LogCapture capture;
    script::log().info("polis: state Logo -> Download");
    script::setLogPlayer("user 1004");
    script::log().info("polis: state Loading -> MainCity");
    script::log().warn("chat: not connected");
    std::thread server([] { script::log().info("devserver: user 1004 logged in"); });
    server.join();
    script::setLogPlayer("");
    script::log().info("polis ran 600 frames");

    const std::vector<std::string> shown = capture.shownLines();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_TRUE(endsWith(shown[0], "] [info] polis: state Logo -> Download")) << shown[0];
    EXPECT_TRUE(endsWith(shown[1], "] [info] [user 1004] polis: state Loading -> MainCity"))
        << shown[1];
    EXPECT_TRUE(endsWith(shown[2], "] [warning] [user 1004] chat: not connected")) << shown[2];
    EXPECT_TRUE(endsWith(shown[3], "] [info] devserver: user 1004 logged in")) << shown[3];
    EXPECT_TRUE(endsWith(shown[4], "] [info] polis ran 600 frames")) << shown[4];
    // The text alone, as the other readers of a capture take it, carries no player.
    EXPECT_EQ(capture.lines()[1], "polis: state Loading -> MainCity");
}

}  // namespace
