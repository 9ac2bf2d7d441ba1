/*
 * Tests the audio engine through its state and its record of calls, without listening to any
 * sound. The fixture puts small files in a temporary folder and makes that folder the single
 * search root, so a track counts as present or missing by what was written there. Each test then
 * drives the engine singleton and compares the current track, the playing and looping flags, and
 * the recorded operations with their files and ignored marks. Engine and search roots are
 * process-wide, so both are put back afterwards.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/platform/FileUtils.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::AudioEngine;

class AudioEngineTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// One byte of content is enough, because the tests depend on whether a file is found and
		// not on what it holds.
		for(const char *name : {"music/loading_bg.mp3", "music/main_bg.mp3", "music/button.mp3"})
			ASSERT_TRUE(resources.write(name, "x"));
		// Taken before the roots are replaced, as TearDown hands this list back.
		savedRoots = eng::FileUtils::getInstance().getSearchRoots();
		eng::FileUtils::getInstance().setSearchRoots({resources.path()});
		audio().reset();
	}
	void TearDown() override
	{
		audio().reset();
		eng::FileUtils::getInstance().setSearchRoots(savedRoots);
	}
	AudioEngine &audio() { return AudioEngine::getInstance(); }

	TempFolder resources{"audio"};
	std::vector<std::string> savedRoots;
};

TEST_F(AudioEngineTest, MusicFollowsPlayPauseResumeStop)
{
	audio().playBackgroundMusic("music/loading_bg.mp3", true);
	EXPECT_TRUE(audio().isBackgroundMusicPlaying());
	EXPECT_TRUE(audio().isBackgroundMusicLooping());
	audio().pauseBackgroundMusic();
	EXPECT_FALSE(audio().isBackgroundMusicPlaying());
	EXPECT_EQ(audio().getBackgroundMusic(), "music/loading_bg.mp3") << "a paused track is kept";
	audio().resumeBackgroundMusic();
	EXPECT_TRUE(audio().isBackgroundMusicPlaying());
	audio().playBackgroundMusic("music/main_bg.mp3", false);
	EXPECT_EQ(audio().getBackgroundMusic(), "music/main_bg.mp3");
	EXPECT_FALSE(audio().isBackgroundMusicLooping());
	audio().stopBackgroundMusic();
	EXPECT_FALSE(audio().isBackgroundMusicPlaying());
	audio().resumeBackgroundMusic();
	EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "resume after stop plays nothing";

	std::vector<AudioEngine::Call> calls = audio().getCalls();
	// Play, pause, resume, play, stop and resume make six. The questions asked in between, such as
	// isBackgroundMusicPlaying, add no entries.
	ASSERT_EQ(calls.size(), 6u);
	EXPECT_EQ(calls[0].operation, "playBackgroundMusic");
	EXPECT_TRUE(calls[0].loop);
	EXPECT_EQ(calls[4].operation, "stopBackgroundMusic");
	// Stop is given no file, so its entry must name the track that was current when it was called.
	EXPECT_EQ(calls[4].file, "music/main_bg.mp3");
	EXPECT_TRUE(calls[5].ignored);
}

TEST_F(AudioEngineTest, MissingFilesAreIgnoredButRecorded)
{
	audio().playBackgroundMusic("music/loading_bg.mp3", true);
	audio().playBackgroundMusic("music/none.mp3", true);
	EXPECT_EQ(audio().getBackgroundMusic(), "music/loading_bg.mp3") << "the old track plays on";
	EXPECT_TRUE(audio().isBackgroundMusicPlaying());
	// An effect that cannot be played gives 0, which a played one must never return.
	EXPECT_EQ(audio().playEffect("music/none.mp3"), 0u);
	EXPECT_NE(audio().playEffect("music/button.mp3"), 0u);
	audio().preloadEffect("music/none.mp3");

	std::vector<AudioEngine::Call> calls = audio().getCalls();
	// Two tracks, two effects and one preload. Entries 1, 2 and 4 name the missing file and are
	// marked ignored, while entry 3 is the effect that played.
	ASSERT_EQ(calls.size(), 5u);
	EXPECT_TRUE(calls[1].ignored);
	EXPECT_TRUE(calls[2].ignored);
	EXPECT_FALSE(calls[3].ignored);
	EXPECT_EQ(calls[4].operation, "preloadEffect");
	EXPECT_TRUE(calls[4].ignored);
}

TEST_F(AudioEngineTest, TheFilesOfOneOperationComeInCallOrder)
{
	audio().preloadEffect("music/button.mp3");
	audio().playEffect("music/none.mp3");
	audio().playBackgroundMusic("music/main_bg.mp3", true);
	audio().playEffect("music/button.mp3");
	audio().stopBackgroundMusic();
	EXPECT_EQ(audio().getFiles("playEffect"), std::vector<std::string>({"music/none.mp3", "music/button.mp3"}))
		<< "an ignored call is listed too";
	EXPECT_EQ(audio().getFiles("playBackgroundMusic"), std::vector<std::string>({"music/main_bg.mp3"}));
	EXPECT_EQ(audio().getFiles("preloadEffect"), std::vector<std::string>({"music/button.mp3"}));
	// An operation that was never called gives an empty list.
	EXPECT_TRUE(audio().getFiles("pauseBackgroundMusic").empty());
	audio().clearCalls();
	EXPECT_TRUE(audio().getFiles("playEffect").empty());
}

TEST_F(AudioEngineTest, TheRecordKeepsTheLatestCallsOnly)
{
	// A long session: the first calls go as the record fills up.
	constexpr size_t limit = AudioEngine::RecordLimit;
	audio().preloadEffect("music/button.mp3");
	audio().playBackgroundMusic("music/main_bg.mp3", true);
	// With the preload and the track before it, this makes limit + 1 calls, one more than the
	// record holds. A limit of 4 would give 1 + 1 + 3 = 5 calls, so exactly the preload drops out.
	for(size_t i = 0; i < limit - 1; ++i)
		audio().playEffect("music/button.mp3");
	std::vector<AudioEngine::Call> calls = audio().getCalls();
	ASSERT_EQ(calls.size(), limit);
	EXPECT_EQ(calls.front().operation, "playBackgroundMusic") << "the oldest call went first";
	EXPECT_TRUE(audio().getFiles("preloadEffect").empty());
	EXPECT_EQ(audio().getFiles("playEffect").size(), limit - 1);

	// One more call pushes out the entry that started the track, so the file named by the stop
	// entry cannot have been looked up in the record.
	audio().stopBackgroundMusic();
	calls = audio().getCalls();
	ASSERT_EQ(calls.size(), limit);
	EXPECT_EQ(calls.back().operation, "stopBackgroundMusic");
	EXPECT_EQ(calls.back().file, "music/main_bg.mp3") << "the state is kept whatever the record lost";
	EXPECT_TRUE(audio().getFiles("playBackgroundMusic").empty());
	EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

} // namespace
