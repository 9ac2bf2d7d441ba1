/*
 * Checks how the two rows of battle cards are laid out, fly in, close up and act. A test builds a
 * fight report or loads a kept one, starts it through BattleWorld and plays to a chosen state of
 * the fight. It then reads places and angles from the cards themselves and times from the
 * recorder's log, where P or E before an idx tells the player's side from the enemy's. Times are
 * compared as differences between two moments of the same battle, so the length of what came
 * before does not matter.
 */
#include "Classes/battle/CardLayer.h"

#include "Classes/battle/FSBackGround.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/battle/BattleWorld.h"

#include <algorithm>

namespace {

// Rows(int) builds a report, while the inherited Rows() returns the layer with the cards.
// Declaring the first hides the second, so the using declaration brings it back; without it the
// calls of Rows() in the tests would not compile.
class CardLayerTest : public BattleWorld
{
protected:
	// A row of `n` cards a side with places 1 to n and no attack.
	static Common::MsgFightBeginNotify Rows(int n)
	{
		FightReportBuilder report;
		for(int i = 1; i <= n; ++i)
		{
			report.Own(100 + i, 2000 + i, i, 300);
			report.Enemy(200 + i, 2000 + i, i, 300);
		}
		return report.Get();
	}

	using BattleWorld::Rows;
};

TEST_F(CardLayerTest, RowsRestFannedAndCentredForEverySize)
{
	struct Slot
	{
		float rotation, x, playerY, enemyY;
	};
	// Slots lie 110 apart and turn by 5 degrees from one to the next, centred on x 480, and y
	// leaves its middle value by 100 * sin(|rotation|). In a row of four the first slot is 1.5
	// steps left: rotation -7.5, x 480 - 165 = 315, y 80 - 13.05 = 66.95. The enemy's y mirrors it
	// in a height of 640: 640 - 66.95 = 573.05.
	const std::vector<std::vector<Slot>> layouts = {
		{{0, 480, 80, 560}},
		{{-2.5f, 425, 75.64f, 564.36f}, {2.5f, 535, 75.64f, 564.36f}},
		{{-5, 370, 71.28f, 568.72f}, {0, 480, 80, 560}, {5, 590, 71.28f, 568.72f}},
		{{-7.5f, 315, 66.95f, 573.05f}, {-2.5f, 425, 75.64f, 564.36f}, {2.5f, 535, 75.64f, 564.36f},
			{7.5f, 645, 66.95f, 573.05f}},
		{{-10, 260, 62.64f, 577.36f}, {-5, 370, 71.28f, 568.72f}, {0, 480, 80, 560}, {5, 590, 71.28f, 568.72f},
			{10, 700, 62.64f, 577.36f}},
	};
	for(size_t n = 1; n <= layouts.size(); ++n)
	{
		SCOPED_TRACE("row of " + std::to_string(n));
		Start(Rows(static_cast<int>(n)));
		ASSERT_TRUE(PlayTo(FightSceneLogic::StateFighting));
		ASSERT_EQ(Rows()->getPlayerGroup().size(), n);
		ASSERT_EQ(Rows()->getEnemyGroup().size(), n);
		for(size_t i = 0; i < n; ++i)
		{
			const Slot &slot = layouts[n - 1][i];
			const GameCard &own = *Rows()->getPlayerGroup()[i];
			const GameCard &enemy = *Rows()->getEnemyGroup()[i];
			EXPECT_NEAR(own.getPositionX(), slot.x, 0.01);
			EXPECT_NEAR(own.getPositionY(), slot.playerY, 0.01);
			EXPECT_NEAR(own.getRotation(), slot.rotation, 0.01);
			EXPECT_NEAR(own.getScale(), 1.0, 1e-6);
			EXPECT_NEAR(enemy.getPositionX(), slot.x, 0.01);
			EXPECT_NEAR(enemy.getPositionY(), slot.enemyY, 0.01);
			EXPECT_NEAR(enemy.getRotation(), -slot.rotation, 0.01);
			EXPECT_EQ(own.attackPoint, CardLayer::PlayerAttackPoint);
			EXPECT_EQ(enemy.attackPoint, CardLayer::EnemyAttackPoint);
			EXPECT_EQ(own.getZOrder(), static_cast<int>(i) + 1) << "a resting card's z order is its place";
		}
		// The next size starts a fight of its own, so this battle has to be gone first.
		Leave();
	}
}

TEST_F(CardLayerTest, ThePlayersRowFliesInByPlaceFromWhereEachRecordStarts)
{
	// Records in the place order 3, 1, 5, 2, 4.
	const int places[] = {3, 1, 5, 2, 4};
	FightReportBuilder report;
	for(int k = 0; k < 5; ++k)
		report.Own(101 + k, 2001 + k, places[k], 300);
	report.Enemy(201, 2004, 1, 300);
	Start(report.Get());
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateApproach));
	// The zero point of the delays measured below.
	const double approach = recorder->now();

	// Sorted into place order; the enemy row stands in place at once.
	std::vector<int> order;
	for(const auto &card : Rows()->getPlayerGroup())
		order.push_back(card->cardInfo.place);
	EXPECT_EQ(order, std::vector<int>({1, 2, 3, 4, 5}));
	ASSERT_TRUE(Card(false, 201));
	EXPECT_NEAR(Card(false, 201)->getPositionY(), 560, 0.01);
	for(int k = 0; k < 5; ++k)
	{
		ASSERT_TRUE(Card(true, 101 + k)) << 101 + k;
		const GameCard &card = *Card(true, 101 + k);
		EXPECT_NEAR(card.getPositionX(), 1200, 1e-6) << "from the right";
		EXPECT_NEAR(card.getRotation(), -60, 1e-6);
		EXPECT_NEAR(card.getScale(), 0, 1e-6);
	}

	// Half a second after its delay each card stands 10 to the right of its
	// start, 182.5 apart from x 115 in record order.
	std::vector<double> startX(5, -1);
	// Reads each card in the first frame at or past its own moment: record 0 has place 3 and is
	// read 3 / 5 + 0.5 = 1.1 s after the approach, record 2 with place 5 comes last at 1.5 s. -1
	// marks a card not read yet. A missing card stores 1e9, so the wait still ends and the
	// comparison below fails for that record.
	ASSERT_TRUE(recorder->runUntil([&] {
		for(int k = 0; k < 5; ++k)
			if(startX[k] < 0 && recorder->now() - approach >= places[k] / 5.0 + 0.5 - 1e-9)
				startX[k] = Card(true, 101 + k) ? Card(true, 101 + k)->getPositionX() : 1e9;
		return std::none_of(startX.begin(), startX.end(), [](double x) { return x < 0; });
	}, 3));
	for(int k = 0; k < 5; ++k)
	{
		SCOPED_TRACE("record " + std::to_string(k));
		EXPECT_NEAR(startX[k], 115 + 182.5 * k + 10, 1.0);
	}
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateFighting));
	for(int k = 0; k < 5; ++k)
	{
		SCOPED_TRACE("record " + std::to_string(k));
		const std::string name = "P" + std::to_string(101 + k);
		EXPECT_NEAR(recorder->when(name + " moves") - approach, places[k] / 5.0, 1e-6) << "the delay is place / 5";
		// At rest place / 5 + 1.3 s in (the first still frame follows the last move).
		EXPECT_NEAR(recorder->when(name + " rests") - approach, places[k] / 5.0 + 1.3, 1.5 / 60);
	}
	// The background shows the heads of each row's lowest place: place 1 is
	// the second record, card 2002.
	FSBackGround *background = Battle()->getBackGround();
	ASSERT_TRUE(background && background->getPlayerHead() && background->getEnemyHead());
	EXPECT_EQ(background->getPlayerHead()->getTextureName(), "ui/bigHead/head2002.png");
	EXPECT_EQ(background->getEnemyHead()->getTextureName(), "ui/bigHead/head2004.png");
}

TEST_F(CardLayerTest, ACardThatFallsLeavesItsRowWhichClosesUp)
{
	Start(Report("three_each"));
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateFighting));
	// Place 2 is the middle of the row.
	GameCard *middle = Card(true, 103);
	ASSERT_TRUE(middle);
	ASSERT_EQ(middle->cardInfo.place, 2);
	middle->gotoStateDeath();
	// The tests from here on look cards up by idx again, because the raw pointer to the fallen
	// card need not outlive its removal from the row.
	ASSERT_TRUE(recorder->runUntil([this] { return Rows()->getPlayerGroup().size() == 2; }, 2));
	EXPECT_NEAR(recorder->now() - recorder->when("P103 state 4"), 0.5, 1.5 / 60) << "the fallen card fades for half a second";
	// Longer than the 0.3 s of closing up, so both cards rest in the slots of a row of two.
	recorder->stepSeconds(0.35);
	ASSERT_TRUE(Card(true, 102) && Card(true, 101));
	const GameCard &left = *Card(true, 102);
	const GameCard &right = *Card(true, 101);
	EXPECT_NEAR(left.getPositionX(), 425, 0.01);
	EXPECT_NEAR(left.getPositionY(), 75.64, 0.01);
	EXPECT_NEAR(left.getRotation(), -2.5, 0.01);
	EXPECT_NEAR(right.getPositionX(), 535, 0.01);
	EXPECT_NEAR(right.getRotation(), 2.5, 0.01);
	EXPECT_EQ(recorder->grep("P103 leaves").size(), 1u);
	// Searching from this moment on passes over the rest that P102 already reached when the row
	// first flew in.
	const double gone = recorder->when("P103 leaves");
	EXPECT_NEAR(recorder->when("P102 rests", gone) - gone, 0.3, 1.5 / 60) << "the row closes up in 0.3 s";
}

TEST_F(CardLayerTest, TwoCardsFallingInOneFrameLeaveOneFrameApartAndTheLastStandsInTheMiddle)
{
	Start(Report("three_each"));
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateFighting));
	// Places 1 and 3: the first and the last card of the sorted row.
	ASSERT_TRUE(Card(false, 202) && Card(false, 203));
	Card(false, 202)->gotoStateDeath();
	Card(false, 203)->gotoStateDeath();
	ASSERT_TRUE(recorder->runUntil([this] { return Rows()->getEnemyGroup().size() < 3; }, 2));
	ASSERT_EQ(Rows()->getEnemyGroup().size(), 2u) << "the last card took the first one's slot";
	ASSERT_TRUE(Card(false, 203));
	// A row can hold a dead card for a frame: 203 has fallen too but stays listed until the next
	// step, so being in the group does not prove that a card is alive.
	EXPECT_FALSE(Card(false, 203)->alive);
	recorder->step();
	ASSERT_EQ(Rows()->getEnemyGroup().size(), 1u);
	recorder->stepSeconds(0.4);
	ASSERT_TRUE(Card(false, 201));
	const GameCard &last = *Card(false, 201);
	EXPECT_NEAR(last.getPositionX(), 480, 0.01) << "laid out as a row of one";
	EXPECT_NEAR(last.getPositionY(), 560, 0.01);
	EXPECT_NEAR(last.getRotation(), 0, 0.01);
}

TEST_F(CardLayerTest, TheEnemyCardActsWhenBothSidesCarryTheIdx)
{
	FightReportBuilder report;
	report.Own(7, 2001, 1, 300).Own(8, 2003, 2, 300).Enemy(7, 2002, 1, 300);
	// A hit names its target, the hit points left and the loss: 300 - 50 = 250, then 250 - 50 =
	// 200.
	report.Round().Attack(7, 1001).Hit(7, 250, 50);
	report.Attack(8, 1002).Hit(7, 200, 50);
	Start(report.Get());
	// Played to the end, so that the empty search for P7 state 2 speaks for the whole fight.
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
	EXPECT_EQ(recorder->grep("E7 state 2").size(), 1u) << recorder->text();
	EXPECT_TRUE(recorder->grep("P7 state 2").empty()) << "the own card of that idx only takes the hit";
	EXPECT_EQ(recorder->grep("P8 state 5").size(), 1u) << "any skill id but 1001 is a skill";
}

} // namespace
