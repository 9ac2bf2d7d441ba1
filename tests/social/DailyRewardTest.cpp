/*
 * Drives the daily-reward panel against a fake server, from the hub's tap to the player's totals.
 * Each test queues a reply with answer(), taps a widget and lets exchange() carry the request and
 * its reply, then compares the panel, the player's data and the hub's counters. The panel keeps
 * two things to use up, the draws and the waiting coins, and several tests turn on which of them
 * is left. exchange() returns the requests sent since the last clearRequests(), so the expected
 * lists add up over a test.
 */
#include "Classes/core/Hub.h"
#include "Classes/core/HubEntry.h"
#include "Classes/social/DailyReward.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/social/EventsWorld.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The prizes the tests' lists hold, by position: premium currency, coins or
// one of a material, each worth its position plus one.
Common::StRewardPack Prize(uint32_t type, uint32_t number)
{
	// Type 1 is booked to the player's money, type 2 to gold and type 3 to a material. For a
	// material the number is the item's id, not an amount, so winning it adds one piece.
	Common::StRewardPack prize;
	prize.set_type(type);
	prize.set_number(number);
	return prize;
}

// The later totals are worked out from this player's 1000 gold and 50 money, so changing either
// value here shifts the expected sums throughout the tests.
class DailyRewardTest : public EventsWorld
{
protected:
	DailyRewardTest()
		: EventsWorld(PlayerBuilder().Level(20).Vip(3).Gold(1000).Money(50).DailyReward(true))
	{
	}

	// The panel as the hub's reward icon opens it, answered with these counters.
	DailyReward *open(uint32_t draws, uint32_t coinsWaiting, uint32_t days = 4)
	{
		// The three counters drive the panel: loginday is the day shown, tollnum decides whether
		// coins can still be collected, and getbrand is the number of draws left.
		Common::MsgViewLoginRewardRsp view;
		view.mutable_everyinfo()->set_loginday(days);
		view.mutable_everyinfo()->set_tollnum(coinsWaiting);
		view.mutable_everyinfo()->set_getbrand(draws);
		// Clearing before the tap lets the comparison below prove that opening sends the view
		// request and nothing else. The second clearing leaves a test with the requests of its own
		// taps.
		server.clearRequests();
		answer(Common::MSG_VIEW_LOGINREWARD_REQ, Common::MSG_VIEW_LOGINREWARD_RSP, view);
		EXPECT_TRUE(eventsHub->Open(Hub::DailyReward()));
		EXPECT_EQ(exchange(), (std::vector<int>{Common::MSG_VIEW_LOGINREWARD_REQ}));
		server.clearRequests();
		DailyReward *panel = DailyReward::Existing();
		EXPECT_TRUE(panel && panel->getParent() && panel->getRootWidget()) << "the panel on the hub's widget layer";
		// Null also stands for a panel without its widget tree, so callers assert on the result
		// before they look anything up in it.
		return panel && panel->getRootWidget() ? panel : nullptr;
	}

	// Nine prizes: coins 100, 200, ... 900.
	static Common::MsgGetRewardPackRsp CoinList(int entries = 9)
	{
		// The value tells the position: entry 0 is 100 coins, entry 2 is 300 and entry 8 is 900. A
		// caption therefore shows which entry a box received. Fewer entries make the short list of
		// the empty-box test.
		Common::MsgGetRewardPackRsp list;
		list.set_res(0);
		for(int n = 0; n < entries; ++n)
			*list.add_packlist() = Prize(2, static_cast<uint32_t>(100 * (n + 1)));
		return list;
	}

	// The caption of the prize shown at box k, or "<none>".
	static std::string PrizeAt(DailyReward *panel, int k)
	{
		return TextIn(panel->getRootWidget(), "prize_name_" + std::to_string(k));
	}

	static bool BoxShows(DailyReward *panel, int k)
	{
		// An opened box is gone from the tree under its pack name, and a prize_ widget stands in
		// its place, so presence alone tells closed from open.
		return panel->getRootWidget()->findByName("pack" + std::to_string(k)) != nullptr;
	}

	// A failed ASSERT leaves just this helper, not the test that called it; the checks after the
	// tap still run.
	void tapBox(int k) { ASSERT_TRUE(eng::UiDriver::tap("pack" + std::to_string(k))); }

	// A res of 0 grants the coins; the tests use 1 for a refusal, where the amount is still filled
	// in but must not be booked.
	static Common::MsgGetRewardGlodRsp Coins(uint32_t res, uint32_t coins)
	{
		Common::MsgGetRewardGlodRsp reply;
		reply.set_res(res);
		reply.set_glod(coins);
		return reply;
	}
};

} // namespace

TEST_F(DailyRewardTest, ThePanelShowsTheDayTheDrawsAndTheCoinsOfTheLevelAndVipLevel)
{
	DailyReward *panel = open(3, 1);
	ASSERT_TRUE(panel);
	eng::Widget *root = panel->getRootWidget();
	EXPECT_EQ(TextIn(root, "login_num"), "4");
	EXPECT_EQ(TextIn(root, "reward_num"), "3");
	EXPECT_EQ(In<eng::TextAtlas>(root, "labelatlas_vip")->getText(), "3");
	EXPECT_EQ(TextIn(root, "label_coin"), "铜钱30000，VIP额外铜钱15000") << "level 20, VIP 3";
	for(int k = 1; k <= DailyReward::Boxes; ++k)
	{
		SCOPED_TRACE(k);
		auto *box = In<eng::ImageView>(root, "pack" + std::to_string(k));
		ASSERT_TRUE(box);
		EXPECT_EQ(box->getTag(), k);
		EXPECT_EQ(box->getPosition(), DailyReward::BoxPosition(k));
		EXPECT_EQ(box->getDisplayImage(), DailyReward::BoxImage);
	}
	// These samples fit a grid of three boxes to a row, 120 apart across and 118 down: box 6 ends
	// the second row at 510 + 2 * 120 = 750 and 433 - 118 = 315, and box 8 is the middle of the
	// third at 630 and 433 - 2 * 118 = 197.
	EXPECT_EQ(DailyReward::BoxPosition(1), eng::Vec2(510, 433));
	EXPECT_EQ(DailyReward::BoxPosition(6), eng::Vec2(750, 315));
	EXPECT_EQ(DailyReward::BoxPosition(8), eng::Vec2(630, 197));
	EXPECT_FALSE(panel->getCloseButton()->isVisible()) << "draws are left";
	EXPECT_TRUE(In<eng::Widget>(root, "button_get")->isTouchEnabled());

	// Coins taken already: the button says so and takes no tap.
	DailyReward::Drop();
	// A kept panel opens again without asking the server, which would fail the request check in
	// open(). Dropping it and taking it off the hub forces a new panel with the new counters.
	panel->removeFromParent();
	panel = open(3, 0);
	ASSERT_TRUE(panel);
	EXPECT_EQ(ImageIn(panel->getRootWidget(), "button_get"), "ui/Email/pic_yilingqu.png");
	EXPECT_FALSE(In<eng::Widget>(panel->getRootWidget(), "button_get")->isTouchEnabled());
}

TEST_F(DailyRewardTest, DrawsWalkDownTheListOnFlipsAndTheLastRevealsTheOtherBoxes)
{
	DailyReward *panel = open(3, 1);
	ASSERT_TRUE(panel);
	answer(Common::MSG_GET_REWARDPACK_REQ, Common::MSG_GET_REWARDPACK_RSP, CoinList());
	tapBox(5);
	EXPECT_TRUE(BoxShows(panel, 5)) << "the box waits for the list";
	EXPECT_EQ(exchange(), (std::vector<int>{Common::MSG_GET_REWARDPACK_REQ}));
	EXPECT_FALSE(BoxShows(panel, 5));
	EXPECT_EQ(PrizeAt(panel, 5), "300") << "the first draw takes the entry at draws - 1";
	EXPECT_EQ(ImageIn(panel->getRootWidget(), "prize_5"), "ui/main/pic_copper.png");
	EXPECT_EQ(In<eng::Widget>(panel->getRootWidget(), "prize_5")->getPosition(), DailyReward::BoxPosition(5));
	EXPECT_EQ(player().gold, 1300u) << "booked at once";
	EXPECT_EQ(TextIn(panel->getRootWidget(), "reward_num"), "2");

	// Two draws are left, so box 1 takes entry 1 (200) and box 9 takes entry 0 (100); the gold
	// goes from 1300 to 1600. The box number plays no part in what a draw wins.
	tapBox(1);
	tapBox(9);
	EXPECT_EQ(exchange(), (std::vector<int>{Common::MSG_GET_REWARDPACK_REQ})) << "later draws ask nothing";
	EXPECT_EQ(PrizeAt(panel, 1), "200");
	EXPECT_EQ(PrizeAt(panel, 9), "100");
	EXPECT_EQ(player().gold, 1600u);
	// The opened boxes are kept in the order of the taps, not by box number.
	EXPECT_EQ(panel->getOpenedBoxes(), (std::vector<int>{5, 1, 9}));
	EXPECT_TRUE(panel->getCloseButton()->isVisible());
	EXPECT_TRUE(panel->getCloseButton()->isTouchEnabled());

	// The flip and its pause, then the six untouched boxes show entry k - 1.
	EXPECT_TRUE(BoxShows(panel, 2));
	// The two steps bracket the reveal: nothing at 0.9 seconds, done by 1.1. Other tests step 1.1
	// at once to get past it.
	stepSeconds(0.9);
	EXPECT_TRUE(BoxShows(panel, 2)) << "still flipping";
	stepSeconds(0.2);
	for(int k : {2, 3, 4, 6, 7, 8})
	{
		EXPECT_FALSE(BoxShows(panel, k)) << k;
		// Box 2 shows 200 although box 1 already won that entry: the reveal goes by box number and
		// does not leave out drawn entries.
		EXPECT_EQ(PrizeAt(panel, k), std::to_string(100 * k)) << k;
	}
	EXPECT_EQ(player().gold, 1600u) << "shown, not booked";
}

TEST_F(DailyRewardTest, EachPrizeKindIsShownAndBookedAsItsKind)
{
	// The map key is the uid 31 while the prize names the item id 1002, so the booking has to find
	// the held stack by its id and not by the key.
	player().cailiaoMap[31].uid = 31;
	player().cailiaoMap[31].id = 1002;
	player().cailiaoMap[31].num = 2;
	DailyReward *panel = open(3, 1);
	ASSERT_TRUE(panel);
	Common::MsgGetRewardPackRsp list;
	list.set_res(0);
	*list.add_packlist() = Prize(3, 1001); // not held: shown, not filed
	*list.add_packlist() = Prize(3, 1002);
	*list.add_packlist() = Prize(1, 50);
	answer(Common::MSG_GET_REWARDPACK_REQ, Common::MSG_GET_REWARDPACK_RSP, list);
	// With three draws the list is used from its end: box 1 gets the 50 premium, box 2 the held
	// material 1002 and box 3 the material 1001. The exchange must come before the next taps,
	// which draw from the list it brings.
	tapBox(1);
	exchange();
	tapBox(2);
	tapBox(3);
	const CailiaoItem pill = CailiaoItemsConfig::GetInstance()->FindItem(1002);
	const CailiaoItem energyPill = CailiaoItemsConfig::GetInstance()->FindItem(1001);
	eng::Widget *root = panel->getRootWidget();
	EXPECT_EQ(PrizeAt(panel, 1), "50");
	EXPECT_EQ(ImageIn(root, "prize_1"), "ui/main/pic_gold.png");
	EXPECT_FLOAT_EQ(In<eng::Widget>(root, "prize_1")->getScaleX(), 2);
	EXPECT_EQ(PrizeAt(panel, 2), pill.name);
	EXPECT_EQ(ImageIn(root, "prize_2"), "icon/cailiao/" + pill.icon + ".png");
	EXPECT_EQ(PrizeAt(panel, 3), energyPill.name);
	// Premium goes from 50 to 100, and the held stack from 2 to 3 because a material prize is one
	// piece.
	EXPECT_EQ(player().money, 100u);
	EXPECT_EQ(player().cailiaoMap[31].num, 3u);
	EXPECT_EQ(player().cailiaoMap.size(), 1u) << "a material not held waits for the server's list";
	EXPECT_GE(eventsHub->refreshes, 3) << "the top bar after each";
}

TEST_F(DailyRewardTest, AShortListShowsEmptyBoxesAndBooksNothingForThem)
{
	DailyReward *panel = open(3, 1);
	ASSERT_TRUE(panel);
	answer(Common::MSG_GET_REWARDPACK_REQ, Common::MSG_GET_REWARDPACK_RSP, CoinList(2));
	// The first of three draws looks for entry 2, but the list ends at entry 1. The draw is still
	// spent, so the next two taps reach entries 1 and 0 and add 200 + 100.
	tapBox(4);
	exchange();
	EXPECT_EQ(ImageIn(panel->getRootWidget(), "prize_4"), DailyReward::EmptyBoxImage) << "no entry at position 2";
	EXPECT_EQ(PrizeAt(panel, 4), "");
	EXPECT_EQ(player().gold, 1000u);
	tapBox(5);
	tapBox(6);
	EXPECT_EQ(player().gold, 1300u) << "entries 1 and 0";
	stepSeconds(1.1);
	EXPECT_EQ(PrizeAt(panel, 1), "100");
	EXPECT_EQ(PrizeAt(panel, 2), "200");
	// These boxes look for entries 2, 6, 7 and 8, which are past the end of a two-entry list.
	// Boxes 4 to 6 are left out because they were tapped.
	for(int k : {3, 7, 8, 9})
		EXPECT_EQ(ImageIn(panel->getRootWidget(), "prize_" + std::to_string(k)), DailyReward::EmptyBoxImage) << k;
}

TEST_F(DailyRewardTest, ARefusedTapOrAFailedDrawLeavesTheBoxToOpenLater)
{
	DailyReward *panel = open(1, 1);
	ASSERT_TRUE(panel);
	Common::MsgGetRewardPackRsp refused;
	refused.set_res(1);
	answer(Common::MSG_GET_REWARDPACK_REQ, Common::MSG_GET_REWARDPACK_RSP, refused);
	tapBox(2);
	exchange();
	EXPECT_EQ(notice(), "今日抽奖次数已用完");
	EXPECT_TRUE(BoxShows(panel, 2)) << "a failed draw restores the box";
	EXPECT_TRUE(panel->getOpenedBoxes().empty());
	EXPECT_EQ(panel->getGetbrand(), 1u) << "the draw is not counted";
	waitOutNotice();

	answer(Common::MSG_GET_REWARDPACK_REQ, Common::MSG_GET_REWARDPACK_RSP, CoinList());
	tapBox(2);
	// The first request is the refused one, still in the list because nothing cleared it. A
	// refusal leaves no list behind, so the second tap has to ask again instead of drawing from an
	// earlier answer.
	EXPECT_EQ(exchange(), (std::vector<int>{Common::MSG_GET_REWARDPACK_REQ, Common::MSG_GET_REWARDPACK_REQ}));
	EXPECT_EQ(PrizeAt(panel, 2), "100");
	stepSeconds(1.1);

	// No draws left: the tap is refused and the box is not taken.
	DailyReward::Drop();
	panel->removeFromParent();
	panel = open(0, 1);
	ASSERT_TRUE(panel);
	tapBox(7);
	EXPECT_EQ(notice(), "今日抽奖次数已用完");
	EXPECT_TRUE(BoxShows(panel, 7));
	EXPECT_TRUE(panel->getOpenedBoxes().empty());
	// The counter alone refuses this tap; the server is not asked.
	EXPECT_TRUE(server.getCommands().empty());
	EXPECT_TRUE(panel->getCloseButton()->isVisible()) << "with nothing to draw the player may leave";
}

TEST_F(DailyRewardTest, CollectingTheCoinsWhileDrawsRemainKeepsThePanel)
{
	DailyReward *panel = open(3, 1);
	ASSERT_TRUE(panel);
	answer(Common::MSG_GETREWARDGLOD_REQ, Common::MSG_GETREWARDGLOD_RSP, Coins(0, 30000));
	ASSERT_TRUE(eng::UiDriver::tap("button_get"));
	exchange();
	EXPECT_EQ(player().gold, 31000u);
	EXPECT_EQ(notice(), "签到成功，获得铜钱30000");
	EXPECT_EQ(ImageIn(panel->getRootWidget(), "button_get"), "ui/Email/pic_yilingqu.png");
	EXPECT_FALSE(In<eng::Widget>(panel->getRootWidget(), "button_get")->isTouchEnabled());
	EXPECT_TRUE(panel->getParent()) << "draws are left";
	EXPECT_EQ(eventsHub->rewardIconRemovals, 0);
	EXPECT_GE(eventsHub->refreshes, 1);

	// A refused collection changes nothing.
	waitOutNotice();
	// The button no longer takes taps, so the refusal is handed to the panel directly. It carries
	// an amount of 30000 to show that res decides and the amount is ignored.
	panel->receiveResult(Coins(1, 30000));
	EXPECT_EQ(notice(), "今日抽奖次数已用完");
	EXPECT_EQ(player().gold, 31000u);
}

TEST_F(DailyRewardTest, WhenEverythingIsTakenThePanelClosesForGoodAndTheHubsIconGoes)
{
	DailyReward *panel = open(1, 1);
	ASSERT_TRUE(panel);
	answer(Common::MSG_GET_REWARDPACK_REQ, Common::MSG_GET_REWARDPACK_RSP, CoinList());
	tapBox(3);
	exchange();
	stepSeconds(1.1);

	// Closing with the coins still to collect keeps the icon: the same panel
	// opens again as it was, without asking the server.
	ASSERT_TRUE(eng::UiDriver::tap("btn_close"));
	EXPECT_FALSE(panel->getParent());
	EXPECT_EQ(eventsHub->rewardIconRemovals, 0);
	EXPECT_EQ(player().showreward, 1u);
	// Emptying the record here makes the empty exchange after the second opening mean that the
	// kept panel sent nothing.
	server.clearRequests();
	EXPECT_TRUE(eventsHub->Open(Hub::DailyReward()));
	EXPECT_TRUE(exchange().empty());
	EXPECT_EQ(DailyReward::Existing(), panel);
	EXPECT_TRUE(panel->getParent());
	EXPECT_EQ(PrizeAt(panel, 3), "100");

	answer(Common::MSG_GETREWARDGLOD_REQ, Common::MSG_GETREWARDGLOD_RSP, Coins(0, 30000));
	ASSERT_TRUE(eng::UiDriver::tap("button_get"));
	exchange();
	EXPECT_FALSE(panel->getParent()) << "nothing left: closed";
	EXPECT_EQ(eventsHub->rewardIconRemovals, 1);
	EXPECT_EQ(player().showreward, 0u);
	// The sum is 1000 at the start, 100 from the single draw, which takes entry 0, and 30000
	// collected.
	EXPECT_EQ(player().gold, 31100u);
}

TEST_F(DailyRewardTest, RepliesReachOnlyThePanelThatExists)
{
	Common::MsgViewLoginRewardRsp view;
	view.mutable_everyinfo()->set_getbrand(3);
	for(const auto &reply : std::vector<std::pair<int, std::shared_ptr<google::protobuf::Message>>>{
			{Common::MSG_VIEW_LOGINREWARD_RSP, std::make_shared<Common::MsgViewLoginRewardRsp>(view)},
			{Common::MSG_GET_REWARDPACK_RSP, std::make_shared<Common::MsgGetRewardPackRsp>(CoinList())},
			{Common::MSG_GETREWARDGLOD_RSP, std::make_shared<Common::MsgGetRewardGlodRsp>(Coins(0, 500))}})
	{
		SCOPED_TRACE(reply.first);
		// A reply no request of the panel asked for, as a late or repeated one comes.
		server.answer(Common::MSG_USERBASEINFO_REQ, FakeReply::message(reply.first, *reply.second));
		// The fake server speaks when it is asked, so an unrelated user-info request carries each
		// reward reply to the client. The request list then holds just that carrier.
		NetManager::GetInstance()->sendMsg(Common::MSG_USERBASEINFO_REQ, std::make_unique<Common::MsgUserBaseInfoReq>());
		EXPECT_EQ(exchange(), (std::vector<int>{Common::MSG_USERBASEINFO_REQ}));
		server.clearRequests();
		EXPECT_EQ(DailyReward::Existing(), nullptr) << "no panel is built";
		EXPECT_EQ(player().gold, 1000u);
	}
	EXPECT_TRUE(log.contains("no daily-reward panel"));

	// A list that comes when no box waits for it books nothing.
	DailyReward *panel = open(3, 1);
	ASSERT_TRUE(panel);
	// The list is valid but no box was tapped. It must neither be stored nor use up a draw, or a
	// repeated reply could book a prize twice.
	panel->lotteryResult(CoinList());
	EXPECT_TRUE(panel->getPacks().empty());
	EXPECT_EQ(panel->getGetbrand(), 3u);
	EXPECT_EQ(player().gold, 1000u);
}

TEST_F(DailyRewardTest, ThePanelGoesWithItsHubAndEachSignInAsksAgain)
{
	DailyReward *panel = open(3, 1);
	ASSERT_TRUE(panel);
	// A battle replaces the hub while the panel shows.
	eng::RefPtr<EventsHub> next = eng::Node::make<EventsHub>();
	director().replaceScene(next.get());
	director().stepFrames(1);
	// The fixture's own reference would keep the old hub alive after the scene change. Letting go
	// of it here is what allows the old panel to go with its hub.
	eventsHub = next;
	EXPECT_EQ(DailyReward::Existing(), nullptr) << "it went with its hub";
	DailyReward *fresh = open(3, 1);
	ASSERT_TRUE(fresh) << "the next tap builds one that asks again";

	// Closed, it waits for the next tap, until a sign-in.
	answer(Common::MSG_GET_REWARDPACK_REQ, Common::MSG_GET_REWARDPACK_RSP, CoinList());
	ASSERT_TRUE(eng::UiDriver::tap("pack1"));
	exchange();
	stepSeconds(1.1);
	// The close is called directly because two of the three draws are left, and the close button
	// stays hidden while there are draws.
	fresh->closePanel(nullptr);
	EXPECT_EQ(DailyReward::Existing(), fresh);
	// Filling the player's data again stands for the sign-in, and it must drop the kept panel so
	// that no counters from the earlier session are shown.
	PlayerBuilder().Level(20).DailyReward(true).Fill();
	EXPECT_EQ(DailyReward::Existing(), nullptr) << "a sign-in asks the server again";
	EXPECT_TRUE(open(3, 1));
}
