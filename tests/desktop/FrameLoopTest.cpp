/*
 * Runs a whole FrameLoop against a scene, driven by a console script written to a temporary file
 * and ended by its quit line. One test lets the loop run unpaced while it holds for HTTP replies,
 * so game time can be checked exactly against slow answers. The other leaves the loop's settings
 * alone and compares its speed with the wall clock. Scripts have to be opened and requests sent
 * before run(), which returns once the script has quit.
 */
#include "desktop/FrameLoop.h"

#include "desktop/Console.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTestBackend.h"
#include "tests/engine/scene/DirectorFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class FrameLoopTest : public DirectorFixture
{
protected:
	void TearDown() override
	{
		// The client is a shared instance, so the backend set by sendSlow would otherwise carry
		// over into the next test.
		eng::HttpClient::destroyInstance();
		std::remove(scriptPath.c_str());
		DirectorFixture::TearDown();
	}

	void script(const std::string &lines)
	{
		// The temporary stream closes at the end of this statement, so the text is on disk before
		// openScript reads it.
		std::ofstream(scriptPath) << lines;
		ASSERT_TRUE(console.openScript(scriptPath));
	}

	// A request to a server that takes `delay` of wall time to answer; each
	// reply notes the game's frame, and the first sends the request again.
	void sendSlow(std::chrono::milliseconds delay)
	{
		eng::HttpClient::getInstance().setBackend(std::make_unique<eng::HttpTestBackend>([delay](const eng::HttpExchange &) {
			std::this_thread::sleep_for(delay);
			return eng::HttpTestBackend::ok("pong");
		}));
		eng::RefPtr<eng::HttpRequest> request = eng::HttpRequest::create();
		request->setUrl("http://127.0.0.1:1/");
		request->setResponseCallback([this](eng::HttpRequest *sent, eng::HttpResponse *) {
			answeredAt.push_back(director().getFrameCount());
			// The size is read after the push, so the first reply resends and the second does not:
			// two replies in all.
			if(answeredAt.size() == 1)
				eng::HttpClient::getInstance().send(sent);
		});
		eng::HttpClient::getInstance().send(request);
	}

	const std::string scriptPath = ::testing::TempDir() + "frame_loop_script.txt";
	std::ostringstream output;
	// Built from output, which therefore has to be declared above it.
	Console console{output};
	std::vector<int64_t> answeredAt;
};

TEST_F(FrameLoopTest, AScriptsWaitsCountTheGamesFramesAndRepliesTakeNoneOfThem)
{
	runScene();
	std::vector<double> screens;
	// Notes the game time at each screen command and adds no lines of its own.
	console.addScreenSource([&] {
		screens.push_back(director().getTimeSeconds());
		return std::vector<std::string>();
	});
	script("wait 0.5\nscreen\nwait 0.25\nscreen\nquit\n");
	sendSlow(150ms);

	FrameLoop loop;
	loop.paced = false;
	loop.holdForReplies = true;
	const auto start = std::chrono::steady_clock::now();
	loop.run(console);

	// However long the server took, each reply came in the frame after its
	// request went: the first frame's, then the next frame's.
	EXPECT_EQ(answeredAt, (std::vector<int64_t>{1, 2}));
	EXPECT_EQ(screens, (std::vector<double>{0.5, 0.75})) << "30 frames, then 15 more";
	EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms) << "the clock waited for both replies";
	EXPECT_TRUE(director().isEnded()) << "quit ended the run";
}

TEST_F(FrameLoopTest, PacedFramesFollowTheWallClock)
{
	runScene();
	script("wait 0.25\nquit\n");
	FrameLoop loop;
	const auto start = std::chrono::steady_clock::now();
	loop.run(console);
	// 15 frames at 60 a second take 250 ms; the bound leaves 10 ms of slack.
	EXPECT_GE(std::chrono::steady_clock::now() - start, 240ms) << "15 frames at 60 a second";
	EXPECT_EQ(director().getFrameCount(), 15);
}

} // namespace
