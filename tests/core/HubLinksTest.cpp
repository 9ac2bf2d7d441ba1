#include "Classes/core/HubLinks.h"

#include "Classes/core/CoreState.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HubLinksTest : public ::testing::Test
{
protected:
	void SetUp() override { CoreState::Reset(); }
	void TearDown() override { CoreState::Reset(); }

	HubLinks &links = HubLinks::GetInstance();
	eng::LogCapture log;
};

TEST_F(HubLinksTest, ActionsRunTheRequestTheirFeatureSupplied)
{
	std::vector<std::string> ran;
	const HubAction actions[] = {HubAction::CardBag, HubAction::Recruit, HubAction::Arena, HubAction::Friends,
		HubAction::Mail, HubAction::Rankings, HubAction::Campaign};
	for(HubAction action : actions)
	{
		SCOPED_TRACE(static_cast<int>(action));
		EXPECT_FALSE(links.HasAction(action));
		EXPECT_FALSE(links.RunAction(action)) << "no feature supplies it yet";
		links.SetAction(action, [&ran, action] { ran.push_back(std::to_string(static_cast<int>(action))); });
		EXPECT_TRUE(links.HasAction(action));
		EXPECT_TRUE(links.RunAction(action));
		EXPECT_EQ(ran.back(), std::to_string(static_cast<int>(action)));
	}
	EXPECT_EQ(ran.size(), std::size(actions)) << "each ran its own request, once";
	EXPECT_TRUE(log.contains("no feature supplies action"));

	// A feature linked again replaces its request.
	links.SetAction(HubAction::Mail, [&ran] { ran.push_back("again"); });
	EXPECT_TRUE(links.RunAction(HubAction::Mail));
	EXPECT_EQ(ran.back(), "again");
}

TEST_F(HubLinksTest, TheSignInRunsEveryFillInTheOrderAdded)
{
	std::vector<std::string> filled;
	Common::MsgUserLoginRsp reply;
	reply.mutable_userinfo()->mutable_base()->set_level(7);
	links.FillPlayer(reply);
	EXPECT_TRUE(filled.empty());
	for(const char *feature : {"inventory", "cards"})
		links.AddPlayerFill([&filled, feature](const Common::MsgUserLoginRsp &msg) {
			filled.push_back(std::string(feature) + " " + std::to_string(msg.userinfo().base().level()));
		});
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
	EXPECT_EQ(links.MakePanel(HubPanel::Bag), nullptr);
	EXPECT_FALSE(links.HasPanel(HubPanel::Bag));

	// The reset forgets every link and record, as at launch.
	int battles = 0;
	links.SetBattleEntry([&battles](BattleStart) { ++battles; });
	links.SetAction(HubAction::Arena, [] {});
	links.AddPlayerFill([&battles](const Common::MsgUserLoginRsp &) { ++battles; });
	links.campaign.returnLayerTag = 1012;
	links.activity.levelGain = 1;
	EXPECT_TRUE(links.StartBattle(BattleStart()));
	EXPECT_EQ(battles, 1);
	CoreState::Reset();
	EXPECT_FALSE(links.StartBattle(BattleStart()));
	EXPECT_FALSE(links.HasAction(HubAction::Arena));
	links.FillPlayer(Common::MsgUserLoginRsp());
	EXPECT_EQ(battles, 1);
	EXPECT_EQ(links.campaign.returnLayerTag, 0);
	EXPECT_EQ(links.activity.levelGain, 0);
}

} // namespace
