#pragma once

#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/social/SocialFeature.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/FeatureWorld.h"
#include "tests/support/TempFolder.h"

#include "Cmd.CS.pb.h"

#include <string>
#include <vector>

// The hub as the events see it: its main layout holds the first-recharge
// button, and it counts the times the daily reward takes its icon away.
class EventsHub : public StandInHub
{
public:
	bool init() override
	{
		if(!StandInHub::init())
			return false;
		layout = eng::Layout::create();
		layout->setSize(eng::Size(960, 640));
		eng::RefPtr<eng::Button> recharge = eng::Button::create();
		recharge->setName("btn_recharge_gift");
		layout->addChild(recharge);
		uiLayer->addWidget(layout);
		return true;
	}
	eng::Layout *getMainLayout() const override { return layout; }
	void RemoveRewardpic() override { ++rewardIconRemovals; }

	eng::RefPtr<eng::Layout> layout;
	int rewardIconRemovals = 0;
};

// A signed-in player's client with the social feature alone (FeatureWorld),
// the events hub running, and the tables the events read: the shipped event,
// item, equipment and card tables, unless a test replaces the event table.
// The player is at level 20 and VIP 3 with 60 energy.
class EventsWorld : public FeatureWorld
{
protected:
	explicit EventsWorld(PlayerBuilder player = PlayerBuilder().Level(20).Vip(3).Energy(60).Gold(1000).Money(50))
		: FeatureWorld({"social", SocialFeature::AddReplyRows, SocialFeature::Link, SocialFeature::Reset},
			  std::move(player))
	{
	}

	void SetUp() override
	{
		FeatureWorld::SetUp();
		ASSERT_TRUE(ActivityConfigs::GetInstance()->init());
		ASSERT_TRUE(CailiaoItemsConfig::GetInstance()->init());
		ASSERT_TRUE(GoodsItemsConfig::GetInstance()->init());
		ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
		eventsHub = eng::Node::make<EventsHub>();
		director().replaceScene(eventsHub.get());
		director().stepFrames(1);
	}

	void TearDown() override
	{
		eventsHub = nullptr;
		FeatureWorld::TearDown();
	}

	// Opens what the hub's button opens, as its tap does; false when nothing opened.
	bool openFromHub(const char *button)
	{
		const HubRow *row = HubLinks::GetInstance().FindHubRow(button);
		EXPECT_TRUE(row) << button;
		return row && eventsHub->Open(row->opens);
	}

	// Replaces the event table by these rows; the other tables stay the shipped ones.
	void UseEvents(const std::string &rows)
	{
		ASSERT_TRUE(eventTables.write("config/huodong.xml",
			"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n" + rows + "</config>\n"));
		eng::FileUtils::getInstance().setSearchRoots({eventTables.path(), std::string(SOURCE_ROOT) + "/resources"});
		ActivityConfigs::Destroy();
		ASSERT_TRUE(ActivityConfigs::GetInstance()->init());
	}

	static std::string EventRow(int id, int type, int tiaojian, const std::string &rewards)
	{
		return "<huodong id=\"" + std::to_string(id) + "\" type=\"" + std::to_string(type) + "\" tiaojian=\"" +
			std::to_string(tiaojian) + "\" " + rewards + "/>\n";
	}

	template <class T>
	static T *In(eng::Widget *root, const std::string &name)
	{
		return root ? root->findByName<T>(name) : nullptr;
	}
	static std::string TextIn(eng::Widget *root, const std::string &name)
	{
		auto *label = In<eng::Text>(root, name);
		return label ? label->getText() : "<none>";
	}
	static std::string ImageIn(eng::Widget *root, const std::string &name)
	{
		auto *widget = In<eng::Widget>(root, name);
		return widget ? widget->getDisplayImage() : "<none>";
	}
	// Whether the widget takes taps as a claim button does: bright, enabled
	// and touchable; a test failure (and false) when there is none.
	static bool Claimable(eng::Widget *root, const std::string &name)
	{
		auto *widget = In<eng::Widget>(root, name);
		EXPECT_TRUE(widget) << "no " << name;
		if(!widget)
			return false;
		EXPECT_EQ(widget->isBright(), widget->isTouchEnabled()) << name;
		return widget->isBright() && widget->isEnabled() && widget->isTouchEnabled();
	}

	// Waits out the message box, which takes every touch while it shows.
	void waitOutNotice() { stepSeconds(1.1); }

	PlayerCard &player() { return *PlayerCard::GetAttribute(); }

	eng::RefPtr<EventsHub> eventsHub;
	TempFolder eventTables{"event_tables"};
};
