/*
 * Exercises the registry through which features supply the hub's actions, panels, widget rows,
 * battle entry, equip bag and sign-in fills as callbacks. The tests link lambdas that record their
 * calls, then compare the records. Before something is linked, asking for it gives false or null,
 * with a log line where the tests look for one; afterwards the call goes to the callback. The
 * registry is a singleton, so the fixture resets it around each test.
 */
#include "Classes/core/HubLinks.h"

#include "Classes/core/CoreState.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class HubLinksTest : public ::testing::Test
{
protected:
	void SetUp() override { CoreState::Reset(); }
	// The linked lambdas capture locals of the test by reference, so they must be forgotten before
	// the next test could run them.
	void TearDown() override { CoreState::Reset(); }

	// Bound when the fixture is built, before SetUp resets the state, and used after resets too,
	// so a reset has to leave this object in place.
	HubLinks &links = HubLinks::GetInstance();
	eng::LogCapture log;
};

TEST_F(HubLinksTest, ActionsRunTheRequestTheirFeatureSupplied)
{
	std::vector<std::string> ran;
	const char *actions[] = {"CardBag", "Recruit", "Arena", "Friends", "Mail", "Rankings", "Campaign"};
	for(const char *action : actions)
	{
		SCOPED_TRACE(action);
		EXPECT_FALSE(links.HasAction(action));
		EXPECT_FALSE(links.Supplies(HubEntry::Action(action)));
		EXPECT_FALSE(links.RunAction(action)) << "no feature supplies it yet";
		// The list is captured by reference and the action by value, because the loop variable has
		// moved on by the time a later call could run the request.
		links.SetAction(action, [&ran, action] { ran.push_back(action); });
		EXPECT_TRUE(links.HasAction(action));
		EXPECT_TRUE(links.Supplies(HubEntry::Action(action)));
		EXPECT_TRUE(links.RunAction(action));
		EXPECT_EQ(ran.back(), action);
	}
	EXPECT_EQ(ran.size(), std::size(actions)) << "each ran its own request, once";
	// Comes from the early RunAction in the loop, which failed before "Mail" was linked.
	EXPECT_TRUE(log.contains("no feature supplies action \"Mail\""));

	// A feature linked again replaces its request.
	links.SetAction("Mail", [&ran] { ran.push_back("again"); });
	EXPECT_TRUE(links.RunAction("Mail"));
	EXPECT_EQ(ran.back(), "again");
}

TEST_F(HubLinksTest, ARowPerWidgetInTheOrderAdded)
{
	links.AddHubRow("btn_a", HubEntry::Action("A"));
	links.AddHubRow("btn_b", HubEntry::Panel(1013, 100), 6);
	links.AddHubRow("btn_c", HubEntry::Action("C"));
	// A second row for a widget replaces the first where it stood.
	links.AddHubRow("btn_a", HubEntry::Panel(1015, 10).HidingHub().FromLevel(10, "UP_LEVELS"));

	std::vector<std::string> widgets;
	for(const HubRow &row : links.GetHubRows())
		widgets.push_back(row.widget);
	// btn_a keeps its first position although its row was replaced last, so three rows remain, not
	// four.
	EXPECT_EQ(widgets, (std::vector<std::string>{"btn_a", "btn_b", "btn_c"}));
	const HubRow *a = links.FindHubRow("btn_a");
	ASSERT_TRUE(a);
	EXPECT_EQ(a->opens, HubEntry::Panel(1015, 10).HidingHub().FromLevel(10, "UP_LEVELS"));
	EXPECT_NE(a->opens, HubEntry::Panel(1015, 10).FromLevel(10, "UP_LEVELS")) << "the hidden layer counts";
	// A row added without a tag gets KeepTag, while btn_b passed 6 and keeps it.
	EXPECT_EQ(a->widgetTag, HubRow::KeepTag);
	EXPECT_EQ(links.FindHubRow("btn_b")->widgetTag, 6);
	EXPECT_EQ(links.FindHubRow("btn_d"), nullptr);

	// A row's panel counts as supplied once a feature supplies the key.
	EXPECT_FALSE(links.Supplies(links.FindHubRow("btn_b")->opens));
	links.SetPanel(1013, [] { return eng::Node::create(); });
	EXPECT_TRUE(links.Supplies(links.FindHubRow("btn_b")->opens));
	EXPECT_FALSE(links.Supplies(HubEntry())) << "an empty entry names nothing";
}

TEST_F(HubLinksTest, OnlyABattleThatStartsLeavesTheHubItsWayBack)
{
	// Captured by reference, so the test can turn the battle's answer around without linking a new
	// entry.
	bool accepts = true;
	std::vector<int> started;
	links.SetBattleEntry([&](BattleStart start) {
		started.push_back(start.type);
		return accepts;
	});
	BattleReturn back;
	back.reopen = HubEntry::Panel(1011, 100);
	back.inTutorial = true;
	back.levelGain = 1;
	// Every start built here carries the same way back; the type alone tells them apart in the
	// started list.
	auto fight = [&back](int type) {
		BattleStart start;
		start.type = type;
		start.context.back = back;
		return start;
	};

	// An accepted start has its context's way back copied into battleReturn.
	EXPECT_TRUE(links.StartBattle(fight(1)));
	EXPECT_EQ(links.battleReturn.reopen, back.reopen);
	EXPECT_TRUE(links.battleReturn.inTutorial);
	EXPECT_EQ(links.battleReturn.levelGain, 1);

	// Refused (a side without cards): what was left goes, nothing comes.
	accepts = false;
	EXPECT_FALSE(links.StartBattle(fight(2)));
	EXPECT_TRUE(links.battleReturn.reopen.IsNone());
	EXPECT_FALSE(links.battleReturn.inTutorial);
	EXPECT_EQ(links.battleReturn.levelGain, 0);

	// A spar's start has no way back of its own and clears an earlier one.
	accepts = true;
	// The refusal emptied the record, so it is filled by hand to give the next start something to
	// clear.
	links.battleReturn = back;
	EXPECT_TRUE(links.StartBattle(BattleStart()));
	EXPECT_TRUE(links.battleReturn.reopen.IsNone());
	// The refused start is listed as well, since the entry has to be called to refuse. The last 0
	// is the type of a default BattleStart.
	EXPECT_EQ(started, (std::vector<int>{1, 2, 0}));
}

TEST_F(HubLinksTest, TheSignInRunsEveryFillInTheOrderAdded)
{
	std::vector<std::string> filled;
	Common::MsgUserLoginRsp reply;
	// The level turns up in each recorded text, as in "inventory 7", which proves that every fill
	// was handed this reply.
	reply.mutable_userinfo()->mutable_base()->set_level(7);
	links.FillPlayer(reply);
	EXPECT_TRUE(filled.empty());
	for(const char *feature : {"inventory", "cards"})
		links.AddPlayerFill([&filled, feature](const Common::MsgUserLoginRsp &msg) {
			filled.push_back(std::string(feature) + " " + std::to_string(msg.userinfo().base().level()));
		});
	// A null fill must be left out when added: calling an empty std::function in the next
	// FillPlayer would throw.
	links.AddPlayerFill(nullptr);
	links.FillPlayer(reply);
	EXPECT_EQ(filled, (std::vector<std::string>{"inventory 7", "cards 7"}));
}

TEST_F(HubLinksTest, WithoutTheirFeatureTheHubAndTheBattleAreNotThere)
{
	EXPECT_EQ(links.MakeHub(), nullptr);
	EXPECT_TRUE(log.contains("no hub linked"));
	EXPECT_FALSE(links.StartBattle(BattleStart()));
	EXPECT_TRUE(log.contains("no battle linked"));
	EXPECT_EQ(links.MakePanel(1013), nullptr);
	EXPECT_FALSE(links.HasPanel(1013));
	EXPECT_TRUE(log.contains("no feature supplies panel 1013"));

	// The reset forgets every link and record, as at launch.
	int battles = 0;
	// One counter serves both the battle entry and the player fill. It reaches 1 with the battle
	// before the reset, and staying at 1 afterwards shows that neither callback ran again.
	links.SetBattleEntry([&battles](BattleStart) { return ++battles > 0; });
	links.SetAction("Arena", [] {});
	links.SetPanel(1013, [] { return eng::Node::create(); });
	links.AddHubRow("btn_xianzhan", HubEntry::Action("Arena"));
	links.AddPlayerFill([&battles](const Common::MsgUserLoginRsp &) { ++battles; });
	EXPECT_TRUE(links.StartBattle(BattleStart()));
	EXPECT_EQ(battles, 1);
	links.battleReturn.reopen = HubEntry::Action("Arena");
	links.battleReturn.levelGain = 1;
	CoreState::Reset();
	EXPECT_FALSE(links.StartBattle(BattleStart()));
	EXPECT_FALSE(links.HasAction("Arena"));
	EXPECT_FALSE(links.HasPanel(1013));
	EXPECT_TRUE(links.GetHubRows().empty());
	// With the fills forgotten this does nothing; a surviving one would raise the counter to 2.
	links.FillPlayer(Common::MsgUserLoginRsp());
	EXPECT_EQ(battles, 1);
	EXPECT_TRUE(links.battleReturn.reopen.IsNone());
	EXPECT_EQ(links.battleReturn.levelGain, 0);
}

} // namespace

TEST_F(HubLinksTest, TheEquipBagOpensOnlyOnceAFeatureSuppliesIt)
{
	EXPECT_FALSE(links.OpenEquipBag(12, 2));
	EXPECT_TRUE(log.contains("equip bag"));

	std::vector<std::pair<uint32_t, int>> opened;
	// Records both arguments, so a swapped card index and kind would show up as {2, 12}.
	links.SetEquipBag([&opened](uint32_t cardIdx, int kind) { opened.emplace_back(cardIdx, kind); });
	EXPECT_TRUE(links.OpenEquipBag(12, 2));
	EXPECT_EQ(opened, (std::vector<std::pair<uint32_t, int>>{{12, 2}}));

	HubLinks::Destroy();
	// Asks for the instance anew after Destroy instead of going through the fixture's reference.
	EXPECT_FALSE(HubLinks::GetInstance().OpenEquipBag(12, 2)) << "forgotten with the other links";
}
