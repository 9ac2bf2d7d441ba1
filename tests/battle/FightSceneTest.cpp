/*
 * Runs whole battles one sixtieth of a second at a time and checks the scene's timetable, drawing
 * order, skip touches, attack list, music and clean-up. A test hands a report to Start, moves time
 * on with PlayTo or the recorder, then compares the recorder's time-stamped lines or the live
 * objects. Before the first frame the new layer is reached through FightScene::s_fightScene; once
 * it runs, Battle, Logic and Rows lead to it and its parts. Tests that play several battles call
 * Leave between them, except where replacing a battle is the thing tested.
 */
#include "Classes/battle/FightScene.h"

#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FSBeginAnimPanel.h"
#include "Classes/battle/FightSceneGUI.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "Classes/core/AppDelegate.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/RandomSource.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/battle/BattleWorld.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr double Frame = 1.0 / 60;

class FightSceneTest : public BattleWorld
{
protected:
	int State() const { return Logic() ? Logic()->getState() : -1; }

	// The list grows until the engine's calls are cleared: the music test clears it for each seed,
	// while the twenty-battle test counts on it adding up.
	std::vector<std::string> Music() const
	{
		return eng::AudioEngine::getInstance().getFiles("playBackgroundMusic");
	}
};

TEST_F(FightSceneTest, StatesFollowTheirTimersFromTheFirstFrame)
{
	Start(Report("one_each"));
	ASSERT_TRUE(FightScene::s_fightScene && FightScene::s_fightScene->getSceneLogic());
	EXPECT_EQ(FightScene::s_fightScene->getSceneLogic()->getState(), FightSceneLogic::StateLoading);
	EXPECT_FALSE(FightScene::s_fightScene->isResLoaded()) << "nothing plays before the scene runs";
	EXPECT_TRUE(FightScene::s_fightScene->getLoadingLayer());

	ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
	const double opening = recorder->when("state 1");
	const double approach = recorder->when("state 2");
	const double fight = recorder->when("state 3");
	const double attack = recorder->when("P101 state 2");
	// With the first frame at 1/60 s the states change at about 0.017, 3.017 and 6.017 s, and the
	// first attack begins at 6.517 s. Other tests here pick their touch and wait times from this
	// timetable.
	EXPECT_NEAR(opening, Frame, 1e-6) << "the frame the scene runs";
	EXPECT_NEAR(approach - opening, 3.0, 1e-6);
	EXPECT_NEAR(fight - approach, 3.0, 1e-6);
	// Every card rests long before the fight starts, so the first step waits
	// the step gap alone.
	EXPECT_LT(recorder->when("P101 rests") - approach, 3.0);
	EXPECT_NEAR(attack - fight, 0.5, 1e-6);
	EXPECT_EQ(recorder->grep("state 0").size(), 0u);
}

TEST_F(FightSceneTest, TheFirstFrameLoadsTheSheetsAndShowsTheOpening)
{
	for(const char *report : {"one_each", "three_each"})
	{
		SCOPED_TRACE(report);
		Start(Report(report));
		recorder->step();
		FightScene *battle = Battle();
		ASSERT_TRUE(battle);
		EXPECT_TRUE(battle->isResLoaded());
		EXPECT_FALSE(battle->getLoadingLayer());
		EXPECT_TRUE(eng::SpriteFrameCache::getInstance().spriteFrameByName("pic_card_white.png"));
		EXPECT_TRUE(eng::SpriteFrameCache::getInstance().spriteFrameByName("hit_1001_3.png"));
		FSBeginAnimPanel *opening = battle->getBeginAnimPanel();
		ASSERT_TRUE(opening);
		// The same two side images whatever cards fight.
		EXPECT_EQ(opening->getRightImage()->getTextureName(), FSBeginAnimPanel::RightImage);
		EXPECT_EQ(opening->getLeftImage()->getTextureName(), FSBeginAnimPanel::LeftImage);
		EXPECT_EQ(opening->getSparkSprite()->getDisplayFrameName(), "hit_1001_3.png");
		recorder->stepSeconds(1.0);
		// The slide is over within one of the opening's three seconds. The right image rests at
		// the smaller x, so the names do not tell which side an image ends on.
		EXPECT_NEAR(opening->getRightImage()->getPositionX(), 180, 0.01);
		EXPECT_NEAR(opening->getLeftImage()->getPositionX(), 800, 0.01);
		Leave();
	}
}

TEST_F(FightSceneTest, TheOpeningLeavesTheFieldInSightUntilTheEnd)
{
	// The names come in drawing order. The field counts as covered when a cover follows the
	// background or when no background was drawn at all: background, card is clear, background,
	// cover is covered, and so is an empty list.
	auto covered = [](const std::vector<std::string> &drawn) {
		auto background = std::find(drawn.begin(), drawn.end(), "background");
		return background == drawn.end() || std::find(background, drawn.end(), "cover") != drawn.end();
	};
	Start(Report("two_rounds"));
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateBeginAnim));
	EXPECT_TRUE(covered(DrawFrame())) << "the opening is black over the field";

	ASSERT_TRUE(PlayTo(FightSceneLogic::StateApproach));
	int frames = 0;
	// Stops after 1800 frames, thirty seconds, if the battle never ends; the state check after the
	// loop then fails instead of the test hanging.
	while(State() != FightSceneLogic::StateGameOver && frames < 60 * 30)
	{
		const std::vector<std::string> drawn = DrawFrame();
		++frames;
		ASSERT_FALSE(covered(drawn)) << "frame " << frames << " of the approach and the fight";
		ASSERT_NE(std::find(drawn.begin(), drawn.end(), "card"), drawn.end()) << "frame " << frames;
	}
	EXPECT_EQ(State(), FightSceneLogic::StateGameOver);
	EXPECT_EQ(Rows()->getFightIndex(), 3);
}

TEST_F(FightSceneTest, TheCardsAreDrawnAboveTheSkipImage)
{
	Start(Report("three_each"));
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateFighting));
	const std::vector<std::string> drawn = DrawFrame();
	auto skip = std::find(drawn.begin(), drawn.end(), "skip");
	ASSERT_NE(skip, drawn.end());
	// Six cards in the whole frame and six from the skip image onward together prove that none was
	// drawn before it.
	EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "card"), 6);
	EXPECT_EQ(std::count(skip, drawn.end(), "card"), 6) << "a card passing over the skip image hides it";
}

TEST_F(FightSceneTest, TheSkipEndsTheFightOnlyFromTheApproachOn)
{
	struct Case
	{
		double at;
		float fromX, fromY, toX, toY;
		bool ends;
		const char *why;
	};
	// The approach starts at about 3.02 s and the fight at 6.02 s, so 1.0, 4.0 and 6.2 fall into
	// the opening, the approach and the fight. The first attack begins at about 6.52 s, which is
	// why even a skip at 6.2 must leave the fight index at 0.
	const Case cases[] = {
		{1.0, 900, 320, 900, 320, false, "during the opening the skip is not there yet"},
		{4.0, 900, 320, 900, 320, true, "during the approach it ends the battle at once"},
		{6.2, 900, 320, 900, 320, true, "during the fight it ends the battle at once"},
		{6.2, 900, 320, 600, 320, false, "a touch that leaves the skip image does nothing"},
		{6.2, 600, 320, 900, 320, true, "what counts is where the touch ends"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		Start(Report("two_rounds"));
		recorder = std::make_unique<BattleRecorder>();
		recorder->stepSeconds(c.at);
		const int before = State();
		Touch(c.fromX, c.fromY, c.toX, c.toY);
		EXPECT_EQ(State(), c.ends ? FightSceneLogic::StateGameOver : before);
		// Brings each case to the 12 s mark, well past the first attack. After the skip at 4.0 s
		// this also passes 6.02 s, when the approach's timer would have begun the fight.
		recorder->stepSeconds(12 - c.at);
		ASSERT_TRUE(Rows());
		if(c.ends)
		{
			EXPECT_EQ(State(), FightSceneLogic::StateGameOver) << "the approach's timer leaves the end alone";
			EXPECT_EQ(Rows()->getFightIndex(), 0) << "no attack after the skip";
		}
		else
			EXPECT_NE(Rows()->getFightIndex(), 0);
		Leave();
	}
}

TEST_F(FightSceneTest, AStepWaitingWhenThePlayerSkipsNeverPlays)
{
	Start(Report("two_rounds"));
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateFighting));
	recorder->step();
	ASSERT_TRUE(Logic()->isStepPending()) << "the first step waits its half second";
	TouchSkip();
	ASSERT_EQ(State(), FightSceneLogic::StateGameOver);
	recorder->stepSeconds(5);
	EXPECT_EQ(Rows()->getFightIndex(), 0);
	for(const auto *row : {&Rows()->getPlayerGroup(), &Rows()->getEnemyGroup()})
		for(const auto &card : *row)
			EXPECT_EQ(card->stateType, GameCard::StateNormal);
}

TEST_F(FightSceneTest, TheRowsTakeOverTheAttackListInsteadOfACopy)
{
	Start(Report("two_rounds"));
	ASSERT_TRUE(FightScene::s_fightScene);
	const std::vector<FS_FightInfo> &given = FightScene::s_fightScene->fightInfos;
	ASSERT_EQ(given.size(), 3u);
	// Moving a vector keeps its storage and copying makes a new one, so the same address later
	// proves the list was handed over. The pointer is only compared, not read through.
	const FS_FightInfo *storage = given.data();
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateApproach));
	ASSERT_TRUE(Rows());
	EXPECT_EQ(Rows()->getFightInfos().data(), storage) << "a long report is held once";
	EXPECT_EQ(Rows()->getFightInfos().size(), 3u);
	EXPECT_TRUE(Battle()->fightInfos.empty());
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
	EXPECT_EQ(Rows()->getFightIndex(), 3) << "and played whole";
}

TEST_F(FightSceneTest, AnEmptyAttackListEndsHalfASecondAfterTheApproachsThreeSeconds)
{
	Start(Report("empty"));
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
	// Three seconds of approach and the half-second step gap: the gap runs even when no step
	// follows it.
	EXPECT_NEAR(recorder->when("state 4") - recorder->when("state 2"), 3.5, 1e-6);
	EXPECT_EQ(Rows()->getFightIndex(), 0);
}

TEST_F(FightSceneTest, TheResultPanelJoinsOnceAboveTheRows)
{
	int built = 0;
	// The factory counts its calls, so a second skip that built another panel would leave built at
	// 2.
	FightScene::SetResultPanelFactory([&built](const FightScene &) {
		++built;
		return eng::Node::create();
	});
	Start(Report("one_each"));
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateFighting));
	TouchSkip();
	TouchSkip();
	recorder->stepSeconds(1);
	EXPECT_EQ(built, 1);
	ASSERT_TRUE(Battle()->getGameOverPanel());
	EXPECT_EQ(Battle()->getGameOverPanel()->getParent(), Battle());
	EXPECT_EQ(Battle()->getGameOverPanel()->getZOrder(), FightScene::ResultPanelZ);
}

TEST_F(FightSceneTest, MusicIsDrawnFromTheRandomSourceAndObeysTheSettings)
{
	std::set<std::string> tracks;
	for(unsigned seed = 1; seed <= 6; ++seed)
	{
		SCOPED_TRACE(seed);
		eng::RandomSource::getInstance().seed(seed);
		// Draws once to foretell the battle's choice; seeding again below makes the battle draw
		// the same value. A draw of 1610612736 gives 0.75 and the first track, 536870912 gives
		// 0.25 and the second, and exactly 0.5 also means the second.
		const bool first = eng::RandomSource::getInstance().next() / 2147483648.0 > 0.5;
		eng::RandomSource::getInstance().seed(seed);
		eng::AudioEngine::getInstance().clearCalls();
		Start(Report("one_each"));
		recorder->step();
		const std::vector<std::string> played = Music();
		ASSERT_EQ(played.size(), 1u);
		EXPECT_EQ(played.front(), first ? FightSceneMusic::FirstTrack : FightSceneMusic::SecondTrack);
		EXPECT_TRUE(eng::AudioEngine::getInstance().isBackgroundMusicLooping());
		tracks.insert(played.front());
		Leave();
		EXPECT_FALSE(eng::AudioEngine::getInstance().isBackgroundMusicPlaying()) << "the music leaves with the battle";
	}
	EXPECT_EQ(tracks.size(), 2u) << "the seeds draw both tracks";

	// Music off: no track. Sound off: the effects are preloaded all the same.
	eng::UserDefault::getInstance().setBoolForKey(AppDelegate::MusicOffKey, true);
	eng::UserDefault::getInstance().setBoolForKey(AppDelegate::SoundOffKey, true);
	eng::AudioEngine::getInstance().clearCalls();
	Start(Report("one_each"));
	recorder->step();
	EXPECT_TRUE(Music().empty());
	EXPECT_EQ(eng::AudioEngine::getInstance().getFiles("preloadEffect"),
		std::vector<std::string>(std::begin(FightSceneMusic::Effects), std::end(FightSceneMusic::Effects)));
}

TEST_F(FightSceneTest, EachBattleGetsAFreshLayerAndLeavesNothingBehind)
{
	// A failed ASSERT leaves only the lambda, so the callers wrap it in ASSERT_NO_FATAL_FAILURE to
	// stop the test too.
	auto playOne = [this] {
		Start(Report("two_rounds"));
		FightScene *layer = FightScene::s_fightScene;
		EXPECT_TRUE(layer && !layer->isResLoaded()) << "a new layer loads its sheets again";
		ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
		EXPECT_EQ(Rows()->getFightIndex(), 3);
		Leave();
	};
	ASSERT_NO_FATAL_FAILURE(playOne());
	// Counted after one whole battle, so whatever the first one loads and keeps is not taken for a
	// leak.
	const long afterOne = eng::Ref::getLiveCount();
	const size_t draws = Music().size();
	for(int i = 1; i < 20; ++i)
		ASSERT_NO_FATAL_FAILURE(playOne());
	EXPECT_LE(eng::Ref::getLiveCount(), afterOne) << "twenty battles hold no more objects than one";
	EXPECT_EQ(Music().size(), draws * 20) << "every battle draws its own music";
}

TEST_F(FightSceneTest, ASecondEntryBeforeTheFirstRunsGetsItsOwnLayer)
{
	Start(Report("empty"));
	FightScene *first = FightScene::s_fightScene;
	ASSERT_TRUE(first);
	Start(Report("two_rounds"));
	FightScene *second = FightScene::s_fightScene;
	ASSERT_TRUE(second);
	EXPECT_NE(first, second);
	EXPECT_EQ(second->fightInfos.size(), 3u);
	recorder->step();
	EXPECT_EQ(Battle(), second);
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
	EXPECT_EQ(Rows()->getFightIndex(), 3) << "the second battle plays its own report";
}

TEST_F(FightSceneTest, ABattleStartedWhileAnotherPlaysReplacesIt)
{
	Start(Report("two_rounds"));
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateFighting));
	recorder->stepSeconds(0.6);
	ASSERT_EQ(Rows()->getFightIndex(), 1) << "the first battle is in the middle of an attack";
	Start(Report("empty"));
	recorder = std::make_unique<BattleRecorder>();
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
	// The first frame at 1/60 s, then 3 s of opening, 3 of approach and the 0.5 s gap, counted by
	// a recorder made after the second Start.
	EXPECT_NEAR(recorder->when("state 4"), 1.0 / 60 + 6.5, 1e-6) << "the new battle runs its own time line";
	EXPECT_EQ(Battle(), FightScene::s_fightScene);
	EXPECT_EQ(Battle()->fightInfos.size(), 0u);
}

} // namespace
