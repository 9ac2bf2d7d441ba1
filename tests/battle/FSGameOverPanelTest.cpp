#include "Classes/battle/FSGameOverPanel.h"

#include "Classes/battle/FSBackGround.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/GameCard.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/battle/BattleSteps.h"
#include "tests/battle/BattleWorld.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

using eng::UiDriver;

// One step of the recorder in seconds. Events are seen on frame boundaries, so the time tolerances
// are given in these units.
constexpr double Frame = 1.0 / 60;
// Campaign level 60101 of the shipped level table.
constexpr int FoughtLevel = 60101;

std::string TextOf(eng::Widget *root, const std::string &name)
{
	auto *label = eng::findWidget<eng::Text>(root, name);
	return label ? label->getText() : "<none>";
}

std::string ImageOf(eng::Widget *widget)
{
	return widget ? widget->getDisplayImage() : "<none>";
}

// The direct children of `root` with the name, in drawing order.
std::vector<eng::Widget *> Named(eng::Widget *root, const std::string &name)
{
	// A null root gives an empty list, so the caller's size check reports the problem. Deeper
	// descendants are not searched, which keeps same-named widgets inside a slot out of the count.
	std::vector<eng::Widget *> found;
	if(root)
		for(eng::Widget *child : root->getWidgetChildren())
			if(child->getName() == name)
				found.push_back(child);
	return found;
}

// A battle of the player's fight type that runs to its result panel, against
// the shipped tables, with a hub that counts how often it is built.
class FSGameOverPanelTest : public BattleWorld
{
protected:
	// The base goes first because it sets up the resource roots that the tables are loaded from. A
	// fatal failure inside LoadResultTables() would only return from that function; the wrapper
	// makes it end SetUp() as well, and gtest then skips the test body.
	void SetUp() override
	{
		BattleWorld::SetUp();
		ASSERT_NO_FATAL_FAILURE(LoadResultTables());
		LinkStandInHub();
		fought.checkPointId = FoughtLevel;
	}

	// One card a side and no attack: the fight ends half a second in.
	static FightReportBuilder QuickFight(uint32_t stars)
	{
		FightReportBuilder report;
		report.Own(101, 2001, 1, 500).Enemy(201, 2002, 1, 300).Result(stars);
		return report;
	}

	// Null while no battle runs, before the panel is up, and when the panel is of another type.
	// PlayToPanel() can therefore poll it from the first frame on.
	FSGameOverPanel *Panel() const
	{
		return Battle() ? dynamic_cast<FSGameOverPanel *>(Battle()->getGameOverPanel()) : nullptr;
	}

	// Starts the fight and plays until its result panel is up.
	FSGameOverPanel *PlayToPanel(const FightReportBuilder &report, int type = 1,
		const fs_fubenReward &rewards = fs_fubenReward())
	{
		// Unlike Start(), this way in also hands over the rewards that the panel shows. The wait
		// uses EXPECT because gtest's fatal assertions cannot be used in a function that returns a
		// value; callers have to assert the returned pointer before they use it.
		BattleSteps::StartFromReport(report.Get(), type, rewards, fought);
		EXPECT_TRUE(recorder->runUntil([this] { return Panel() != nullptr; }, 30));
		return Panel();
	}

	// Past the logo, with the layout and its button live.
	FSGameOverPanel *PlayToLayout(const FightReportBuilder &report, int type = 1,
		const fs_fubenReward &rewards = fs_fubenReward())
	{
		// The extra frame carries the clock past the delay itself, so the layout is already
		// visible and its button enabled. The panel is looked up again at the end, since the local
		// pointer would be stale if the battle had ended during the wait.
		FSGameOverPanel *panel = PlayToPanel(report, type, rewards);
		if(panel)
			recorder->stepSeconds(FSGameOverPanel::LayoutDelay + Frame);
		return Panel();
	}

	// What the fights of the tests are fought for: the level of the shipped
	// table the result panels read, unless a test says otherwise.
	BattleStart::Context fought;
};

TEST_F(FSGameOverPanelTest, LogoStarsAndLayoutFollowTheirTimeline)
{
	FSGameOverPanel *panel = PlayToPanel(QuickFight(3));
	ASSERT_TRUE(panel);
	EXPECT_EQ(panel->getZOrder(), FightScene::ResultPanelZ);
	ASSERT_TRUE(panel->getBackdrop());
	EXPECT_EQ(panel->getBackdrop()->getTextureName(), FSGameOverPanel::Backdrop);
	EXPECT_EQ(panel->getBackdrop()->getAnchorPoint(), eng::Vec2(0, 0));
	EXPECT_EQ(panel->getBackdrop()->getPosition(), eng::Vec2(0, 0));
	// Drawn in this order: backdrop, logo, layout.
	ASSERT_EQ(panel->getChildrenCount(), 3u);
	EXPECT_EQ(panel->getChildren()[0], panel->getBackdrop());
	EXPECT_EQ(panel->getChildren()[1], panel->getLogoNode());
	EXPECT_EQ(panel->getChildren()[2], panel->getUiLayer());
	EXPECT_EQ(panel->getResultBg()->getDisplayFrameName(), "fs_go_win_bg.png");
	EXPECT_EQ(panel->getLogoText()->getDisplayFrameName(), "fs_go_win_text.png");
	EXPECT_EQ(panel->getWeaponLeft()->getDisplayFrameName(), "fs_go_win_weapon.png");
	EXPECT_EQ(panel->getWeaponRight()->getDisplayFrameName(), "fs_go_win_weapon.png");
	EXPECT_EQ(panel->getWeaponLeft()->getScaleX(), -1) << "the left weapon is mirrored";

	// The star sprites exist from the start and are found by their frame name, in child order.
	// They begin transparent, which is why the events below watch opacity instead of waiting for
	// new children.
	std::vector<eng::Sprite *> stars;
	for(eng::Node *child : panel->getLogoNode()->getChildren())
		if(auto *sprite = dynamic_cast<eng::Sprite *>(child))
			if(sprite->getDisplayFrameName() == "fs_gameover_star.png")
				stars.push_back(sprite);
	ASSERT_EQ(stars.size(), 3u);
	ASSERT_TRUE(panel->getRewardWidget());
	eng::Widget *button = panel->getRewardWidget()->findByName("btn_jixu");
	ASSERT_TRUE(button);

	struct Event
	{
		const char *what;
		double at;
		std::function<bool()> happened;
	};
	eng::Node *logo = panel->getLogoNode();
	// The steps follow one another without a gap: background until 0.1, weapons until 0.3, text
	// until 0.5, then a star every 0.2 s that takes 0.1 s to appear. Star 3 thus starts at 0.5 + 2
	// * 0.2 = 0.9 and is in at 1.0. The logo rests until 1.5 and shrinks until 1.8, when the
	// layout takes over.
	const std::vector<Event> events = {
		{"the logo background has popped in", 0.1, [&] { return panel->getResultBg()->getScale() == 1; }},
		{"the weapons start to slide", 0.1, [&] { return panel->getWeaponLeft()->getPositionY() < 430; }},
		{"the weapons are in", 0.3, [&] {
			return panel->getWeaponLeft()->getPosition() == eng::Vec2(-20, 80) &&
				panel->getWeaponRight()->getPosition() == eng::Vec2(20, 80);
		}},
		{"the logo text starts", 0.3, [&] { return panel->getLogoText()->getScale() > 0; }},
		{"the logo text has popped in", 0.5, [&] {
			// A scale of 1 could be a passing value in the middle of the animation, so the event
			// also waits until no action is running.
			return panel->getLogoText()->getScale() == 1 && panel->getLogoText()->getNumberOfRunningActions() == 0;
		}},
		{"star 1 starts", 0.5, [&] { return stars[0]->getOpacity() > 0; }},
		{"star 1 is in", 0.6, [&] { return stars[0]->getOpacity() == 255 && stars[0]->getScale() == 1; }},
		{"star 2 starts", 0.7, [&] { return stars[1]->getOpacity() > 0; }},
		{"star 2 is in", 0.8, [&] { return stars[1]->getOpacity() == 255 && stars[1]->getScale() == 1; }},
		{"star 3 starts", 0.9, [&] { return stars[2]->getOpacity() > 0; }},
		{"star 3 is in", 1.0, [&] { return stars[2]->getOpacity() == 255 && stars[2]->getScale() == 1; }},
		{"the logo starts to shrink", 1.5, [&] { return logo->getScale() < 1; }},
		{"the logo has shrunk to its corner", 1.8, [&] {
			return std::abs(logo->getScale() - 0.6f) < 1e-5f && logo->getPosition() == eng::Vec2(480, 480);
		}},
		{"the layout shows", 1.8, [&] { return panel->getRewardWidget()->isVisible(); }},
		{"the button takes touches", 1.8, [&] { return button->isTouchEnabled(); }},
	};
	// The layout is loaded together with the panel but starts hidden and with its button off. This
	// is what makes the last two events real changes.
	EXPECT_FALSE(panel->getRewardWidget()->isVisible());
	EXPECT_FALSE(button->isTouchEnabled());
	EXPECT_EQ(logo->getPosition(), eng::Vec2(480, 320));

	// Holds the first moment at which each condition was true. Conditions such as a scale below 1
	// stay true afterwards, so later frames must not overwrite the entry.
	std::map<std::string, double> seen;
	const double start = recorder->now();
	bool tappedEarly = false;
	// Runs well past the last event at 1.8 s, so a late event is recorded with its time instead of
	// being reported as missing.
	while(recorder->now() - start < 2.5)
	{
		recorder->step();
		const double t = recorder->now() - start;
		for(const Event &event : events)
			if(!seen.count(event.what) && event.happened())
				seen[event.what] = t;
		// A tap where the button will be does nothing while the logo plays.
		if(!tappedEarly && t > 1.0)
		{
			// Made once, in the first frame after 1.0 s, and by position, because the button is
			// still hidden at that time.
			tappedEarly = true;
			UiDriver::tapAt(button->getWorldCenter());
			EXPECT_EQ(hubsBuilt, 0);
		}
	}
	for(const Event &event : events)
	{
		SCOPED_TRACE(event.what);
		// Asserted before the lookup below, since operator[] would insert a time of 0 for an event
		// that did not happen.
		ASSERT_TRUE(seen.count(event.what));
		EXPECT_NEAR(seen[event.what], event.at, 2 * Frame);
	}
	// The distance between stars is held to one frame, tighter than the two frames allowed for
	// absolute times. Both starts are rounded to frames, so their difference can be off by one
	// frame; 1e-6 covers the rounding of the sums.
	EXPECT_NEAR(seen["star 2 starts"] - seen["star 1 starts"], 0.2, Frame + 1e-6);
	EXPECT_NEAR(seen["star 3 starts"] - seen["star 2 starts"], 0.2, Frame + 1e-6);
	EXPECT_EQ(stars[0]->getPosition(), eng::Vec2(-80, 0));
	EXPECT_EQ(stars[1]->getPosition(), eng::Vec2(0, 0));
	EXPECT_EQ(stars[2]->getPosition(), eng::Vec2(80, 0));

	ASSERT_TRUE(UiDriver::tap("btn_jixu"));
	EXPECT_EQ(hubsBuilt, 1) << "the button works from 1.8 s on";
}

TEST_F(FSGameOverPanelTest, StarsAreTheResultWithinWhatTheLogoHolds)
{
	struct Case
	{
		uint32_t result;
		const char *logo;
		std::vector<float> starsAt;
		const char *why;
	};
	// The logo depends on whether the result is 0, the number of stars on its signed value.
	// 0xffffffff read as a signed 32-bit number is -1: not 0, so the win logo shows, but below 1,
	// so no star does. A result of 7 is cut to the three places at -80, 0 and 80.
	const Case cases[] = {
		{0, "fs_go_lose_bg.png", {}, "a lost battle: the lose logo and no star"},
		{1, "fs_go_win_bg.png", {-80}, "one star stands at the left"},
		{3, "fs_go_win_bg.png", {-80, 0, 80}, "three stars"},
		{7, "fs_go_win_bg.png", {-80, 0, 80}, "more than three stars from the server show three"},
		{0xffffffffu, "fs_go_win_bg.png", {}, "a result read as negative shows no star"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		FSGameOverPanel *panel = PlayToPanel(QuickFight(c.result));
		ASSERT_TRUE(panel);
		EXPECT_EQ(panel->getResultBg()->getDisplayFrameName(), c.logo);
		std::vector<float> starsAt;
		for(eng::Node *child : panel->getLogoNode()->getChildren())
			if(auto *sprite = dynamic_cast<eng::Sprite *>(child))
				if(sprite->getDisplayFrameName() == "fs_gameover_star.png")
					starsAt.push_back(sprite->getPositionX());
		// Compares count, positions and order at once, because the list was filled in child order.
		EXPECT_EQ(starsAt, c.starsAt);
		Leave();
	}
}

TEST_F(FSGameOverPanelTest, EachFightTypeShowsItsLayoutAndLabels)
{
	// The expected rewards come from the table itself, so changed table values do not break the
	// test. Both must be above 0, or a won stage could not be told from a lost one, which shows
	// "0".
	const LevelsItem level = LevelsItemConfig::GetInstance()->FindItem(FoughtLevel);
	ASSERT_GT(level.exp, 0);
	ASSERT_GT(level.coin, 0);
	const std::string exp = std::to_string(level.exp);
	const std::string coin = std::to_string(level.coin);
	const std::vector<std::string> arenaLabels = {"Label_huodejifen", "Label_dangqianpaiming", "Label_huodejifen_number",
		"Label_paiming_number"};
	const std::vector<std::string> dungeonLabels = {"Label_huodejingyan_number", "Label_huodetongqian_number",
		"Label_lv_number"};

	struct Case
	{
		int type;
		uint32_t stars;
		int checkpoint;
		const char *layout;
		std::map<std::string, std::string> shown;
		std::vector<std::string> absent;
		const char *why;
	};
	// The labels listed as absent must not exist in the layout at all; being hidden is not enough.
	// Types 1 and 2 share the dungeon layout but take the level from different places: type 1
	// shows the 23 of the reply, type 2 the 17 of the player's own data.
	const Case cases[] = {
		{1, 2, FoughtLevel, "cardPro_gameOver_fb",
			{{"Label_huodejingyan_number", exp}, {"Label_huodetongqian_number", coin}, {"Label_lv_number", "23"}},
			arenaLabels, "a won campaign stage pays the level's experience and coins"},
		{1, 0, FoughtLevel, "cardPro_gameOver_fb",
			{{"Label_huodejingyan_number", "0"}, {"Label_huodetongqian_number", "0"}, {"Label_lv_number", "23"}},
			arenaLabels, "a lost one pays nothing and still shows the level"},
		{1, 3, 99999, "cardPro_gameOver_fb",
			{{"Label_huodejingyan_number", "0"}, {"Label_huodetongqian_number", "0"}},
			arenaLabels, "a level the table lacks pays nothing"},
		{2, 1, FoughtLevel, "cardPro_gameOver_fb",
			{{"Label_huodejingyan_number", exp}, {"Label_huodetongqian_number", coin}, {"Label_lv_number", "17"}},
			arenaLabels, "an activity dungeon shows the player's level, not the reply's"},
		{3, 1, 0, "cardPro_gameOver_jjc",
			{{"Label_huodejifen_number", "35"}, {"Label_paiming_number", "120"}},
			dungeonLabels, "the arena shows the score gained and the rank"},
		{4, 1, 0, "cardPro_gameOver_jjc", {}, arenaLabels, "a spar shows neither score nor rank"},
		{9, 1, 0, "cardPro_gameOver_jjc", {}, arenaLabels, "a fight type of no known kind shows the spar's form"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// What each kind's reply handler hands over beside the fight: every
		// kind the same, so each panel shows only what its own kind reads.
		fought.checkPointId = c.checkpoint;
		fought.arenaRank = 120;
		fought.arenaScore = 35;
		// Differs from the reply's level on purpose: with equal numbers a panel that read the
		// wrong source would still pass.
		PlayerCard::GetAttribute()->level = 17;
		fs_fubenReward rewards;
		rewards.level = 23;
		FSGameOverPanel *panel = PlayToLayout(QuickFight(c.stars), c.type, rewards);
		ASSERT_TRUE(panel);
		eng::Widget *layout = panel->getRewardWidget();
		ASSERT_TRUE(layout);
		EXPECT_EQ(layout->getName(), c.layout);
		EXPECT_EQ(layout->getParent(), panel->getUiLayer());
		EXPECT_TRUE(layout->isVisibleInTree());
		for(const auto &[name, text] : c.shown)
			EXPECT_EQ(TextOf(layout, name), text) << name;
		for(const std::string &name : c.absent)
			EXPECT_FALSE(layout->findByName(name)) << name;
		EXPECT_TRUE(UiDriver::findVisible("btn_jixu"));
		Leave();
	}
}

TEST_F(FSGameOverPanelTest, RewardSlotsFollowWhatDroppedInTheirOrder)
{
	// The template's look, which slots of no known quality keep.
	eng::RefPtr<eng::Widget> layout = eng::LayoutReader::loadFromFile(FSGameOverPanel::DungeonLayout);
	// Read from the layout file and not from the panel, because the panel removes the template
	// once it has filled the row.
	ASSERT_TRUE(layout);
	eng::Widget *slotTemplate = layout->findByName("img_reward");
	ASSERT_TRUE(slotTemplate);
	const float firstX = slotTemplate->getPositionX();
	const std::string plainFrame = ImageOf(slotTemplate->findByName("img_frame"));
	ASSERT_TRUE(slotTemplate->findByName("Label_reward_number"));
	const eng::Color3B plainColour = slotTemplate->findByName("Label_reward_number")->getColor();

	const GoodsItems sword = GoodsItemsConfig::GetInstance()->FindGoods(3001);
	// The expected grey frame and the text colour of the sword follow from quality 1, so a changed
	// table entry fails here with a clear cause.
	ASSERT_EQ(sword.quality, 1);
	auto equipment = [](uint32_t id) {
		Goods goods;
		goods.id = id;
		return goods;
	};
	auto card = [](uint32_t cardid, const char *name, uint32_t quality) {
		Cards dropped;
		dropped.cardid = cardid;
		dropped.name = name;
		dropped.quality = quality;
		return dropped;
	};
	auto material = [](uint32_t id, const char *name) {
		Cailiao item;
		item.id = id;
		item.name = name;
		return item;
	};

	struct Slot
	{
		std::string text;
		std::string image;
		std::string frame;
		eng::Color3B colour;
		float frameScale;
	};
	// Souls are the exception among the slots: the count is part of the text, the frame shows the
	// same picture as the slot, and the frame stays at scale 1 where the other kinds use 1.5.
	const Slot souls{"魂魄×5", "ui/partner/hun.png", "ui/partner/hun.png", eng::Color3B(80, 161, 223), 1};
	const Slot swordSlot{sword.name, "icon/equip/se_3001.png", "ui/common/pic_cardbox_gray.png",
		eng::Color3B(119, 136, 153), 1.5f};
	const Slot cardSlot{"战狂", "ui/smallHead/head2002.png", "ui/common/pic_cardbox_blue.png", eng::Color3B(0, 0, 255),
		1.5f};
	// Materials carry no quality here; both use the red frame and the same text colour.
	const Slot stone{"强化石", "icon/cailiao/item_1002.png", "ui/common/pic_cardbox_red.png", eng::Color3B(255, 0, 255),
		1.5f};
	const Slot pill{"体力丹", "icon/cailiao/item_1001.png", "ui/common/pic_cardbox_red.png", eng::Color3B(255, 0, 255),
		1.5f};

	struct Case
	{
		fs_fubenReward drops;
		std::vector<Slot> slots;
		const char *why;
	};
	std::vector<Case> cases;
	cases.push_back({{}, {}, "nothing dropped: an empty row"});
	{
		// 1002 is listed before 1001 and stays first, so the slots keep the order of the reply and
		// are not sorted by id.
		Case c{{}, {stone, pill}, "two materials take the first two slots"};
		c.drops.goodsitem = {material(1002, "强化石"), material(1001, "体力丹")};
		cases.push_back(c);
	}
	{
		// Six entries make five slots, because the material with id 0 is passed over without
		// leaving a gap. The last material therefore stands in slot 4, at firstX + 4 * 120 =
		// firstX + 480.
		Case c{{}, {souls, swordSlot, cardSlot, stone, pill}, "souls, equipment, card, then each material"};
		c.drops.soulitem = 5;
		c.drops.equipitem = equipment(3001);
		c.drops.carditem = card(2002, "战狂", 3);
		c.drops.goodsitem = {material(1002, "强化石"), material(0, "none"), material(1001, "体力丹")};
		cases.push_back(c);
	}
	{
		// A soul count of -3 gives no slot, so the card moves up to slot 0. Quality 9 matches no
		// frame or colour, yet the frame is still scaled to 1.5.
		Case c{{}, {{"无名", "ui/smallHead/head2003.png", plainFrame, plainColour, 1.5f}},
			"a card of no known quality keeps the template's frame and colour"};
		c.drops.soulitem = -3;
		c.drops.carditem = card(2003, "无名", 9);
		cases.push_back(c);
	}
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		FSGameOverPanel *panel = PlayToLayout(QuickFight(2), 1, c.drops);
		ASSERT_TRUE(panel);
		const std::vector<eng::Widget *> shown = Named(panel->getRewardWidget(), "img_reward");
		// The count would be one too high if the template stayed in the layout beside the slots
		// made from it.
		ASSERT_EQ(shown.size(), c.slots.size()) << "the template itself is gone";
		for(size_t s = 0; s < shown.size(); ++s)
		{
			SCOPED_TRACE("slot " + std::to_string(s));
			const Slot &slot = c.slots[s];
			EXPECT_FLOAT_EQ(shown[s]->getPositionX(), firstX + 120.0f * static_cast<float>(s));
			EXPECT_EQ(ImageOf(shown[s]), slot.image);
			eng::Widget *label = shown[s]->findByName("Label_reward_number");
			EXPECT_EQ(TextOf(shown[s], "Label_reward_number"), slot.text);
			ASSERT_TRUE(label);
			EXPECT_EQ(label->getColor(), slot.colour);
			eng::Widget *frame = shown[s]->findByName("img_frame");
			EXPECT_EQ(ImageOf(frame), slot.frame);
			ASSERT_TRUE(frame);
			EXPECT_FLOAT_EQ(frame->getScale(), slot.frameScale);
		}
		Leave();
	}
}

TEST_F(FSGameOverPanelTest, TheCardsStillStandingShowWithTheirLevelUpMarks)
{
	eng::RefPtr<eng::Widget> layout = eng::LayoutReader::loadFromFile(FSGameOverPanel::DungeonLayout);
	ASSERT_TRUE(layout && layout->findByName("img_cardInro"));
	const float firstX = layout->findByName("img_cardInro")->getPositionX();

	struct Shown
	{
		int idx;
		std::string image;
		std::string frame;
		std::string level;
		bool marked;
	};
	const Shown first{101, "ui/smallHead/head2001.png", "ui/common/pic_cardbox_gray.png", "lv:12", false};
	// The same card twice: with a level-up it shows the 15 from the reply and the mark, without
	// one the 14 it fought with and no mark.
	const Shown third{103, "ui/smallHead/head2003.png", "ui/common/pic_cardbox_red.png", "lv:15", true};
	const Shown thirdPlain{103, "ui/smallHead/head2003.png", "ui/common/pic_cardbox_red.png", "lv:14", false};
	struct Case
	{
		std::vector<int> fallen;
		std::vector<uint32_t> levelled;
		std::vector<Shown> cards;
		const char *why;
	};
	// In the first case card 103 stands at firstX + 120 and not at firstX + 240: the survivors
	// close up over the fallen card. In the last case card 2001 levelled up but fell, so it is not
	// shown either.
	const Case cases[] = {
		{{102}, {2003}, {first, third}, "a fallen card is left out; a levelled one shows its mark and new level"},
		{{}, {2009}, {first, {102, "ui/smallHead/head2002.png", "ui/common/pic_cardbox_green.png", "lv:13", false},
			thirdPlain}, "a levelled card of a kind not on the field marks nothing"},
		{{101, 102, 103}, {2001}, {}, "nobody standing: no card at all"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		FightReportBuilder report;
		// LastCard() means the card added last, so quality and level have to be set before the
		// next Own() call.
		report.Own(101, 2001, 1, 500);
		report.LastCard().set_quality(1);
		report.LastCard().set_level(12);
		report.Own(102, 2002, 2, 500);
		report.LastCard().set_quality(2);
		report.LastCard().set_level(13);
		report.Own(103, 2003, 3, 500);
		report.LastCard().set_quality(4);
		report.LastCard().set_level(14);
		report.Enemy(201, 2004, 1, 300).Result(1);
		// One blow, or one skill, fells the cards of the case.
		if(!c.fallen.empty())
			report.Round().Attack(201, c.fallen.size() == 1 ? 1001 : 1002);
		for(int idx : c.fallen)
			report.Hit(static_cast<uint32_t>(idx), 0, 500);
		fs_fubenReward rewards;
		for(uint32_t cardid : c.levelled)
		{
			Cards up;
			up.cardid = cardid;
			// Gives 2003 + 500 = 2503, which is no idx in this fight. The mark can therefore only
			// come from matching the cardid.
			up.idx = 500 + cardid;
			up.level = 15;
			rewards.uplevelCard.push_back(up);
		}
		// No need to wait for the layout: the card slots are filled when the panel is built, even
		// though they are still hidden.
		FSGameOverPanel *panel = PlayToPanel(report, 1, rewards);
		ASSERT_TRUE(panel);
		const std::vector<eng::Widget *> shown = Named(panel->getRewardWidget(), "img_cardInro");
		ASSERT_EQ(shown.size(), c.cards.size());
		for(size_t i = 0; i < shown.size(); ++i)
		{
			const Shown &expected = c.cards[i];
			SCOPED_TRACE("card " + std::to_string(expected.idx));
			EXPECT_FLOAT_EQ(shown[i]->getPositionX(), firstX + 120.0f * static_cast<float>(i));
			EXPECT_EQ(ImageOf(shown[i]), expected.image);
			eng::Widget *frame = shown[i]->findByName("img_frame");
			ASSERT_TRUE(frame);
			EXPECT_EQ(ImageOf(frame), expected.frame);
			EXPECT_FLOAT_EQ(frame->getScale(), 1.5f);
			EXPECT_EQ(TextOf(shown[i], "Label_cardLv"), expected.level);
			eng::Widget *mark = shown[i]->findByName("img_levelup");
			// The mark belongs to each slot and is merely hidden for a card without a level-up, so
			// a missing one is an error in both cases.
			ASSERT_TRUE(mark);
			EXPECT_EQ(mark->isVisible(), expected.marked);
		}
		Leave();
	}
}

// Two cards levelled up: the first fought in this battle, the second has no
// battle record (a card the server names outside the formation).
class LevelUpPagesTest : public FSGameOverPanelTest
{
protected:
	// The values set here are the "before" side of the first page; the 500 hit points come from
	// Own(). They differ from the values after the level-up in such a way that a rise, a fall and
	// no change all occur.
	static FightReportBuilder Fight()
	{
		FightReportBuilder report;
		report.Own(101, 2001, 1, 500);
		Common::StCardInfo &card = report.LastCard();
		card.set_level(10);
		card.set_atk(100);
		card.set_def(50);
		card.set_gas(10);
		report.Enemy(201, 2002, 1, 300).Result(3);
		return report;
	}

	// A card as the server reports it after its level-up.
	static Cards Levelled(uint32_t idx, uint32_t cardid, uint32_t level, uint32_t atk, uint32_t def, uint32_t hp,
		uint32_t gas)
	{
		// Five neighbouring parameters have the same type, so the compiler does not notice swapped
		// values: after the ids come level, atk, def, hp and gas.
		Cards card;
		card.idx = idx;
		card.cardid = cardid;
		card.quality = 3;
		card.race = 1;
		card.level = level;
		card.atk = atk;
		card.def = def;
		card.hp = hp;
		card.gas = gas;
		return card;
	}

	static fs_fubenReward TwoLevelled()
	{
		fs_fubenReward rewards;
		// The first card gives 130 - 100 = +30, 45 - 50 = -5, 500 - 500 = +0 and 12 - 10 = +2. Idx
		// 999 is not in the fight. The enemy has a card 2002 as well, but its record must not be
		// taken for the values before.
		rewards.uplevelCard = {Levelled(101, 2001, 11, 130, 45, 500, 12), Levelled(999, 2002, 9, 80, 40, 300, 5)};
		return rewards;
	}

	// The "number" and "add_number" texts of every value of the page.
	static std::map<std::string, std::string> PageTexts(eng::Widget *page)
	{
		// Names ending in _0 hold the values after the level-up, the others those before. An "
		// add" entry is made only where the widget exists, so comparing whole maps also finds a
		// change label too many or too few; the level has none.
		std::map<std::string, std::string> texts;
		for(const char *label : {"label_lv01", "label_gongji01", "label_fangyu01", "label_xue01", "label_qi01",
				"label_lv01_0", "label_gongji01_0", "label_fangyu01_0", "label_xue01_0", "label_qi01_0"})
		{
			eng::Widget *holder = page->findByName(label);
			texts[std::string(label)] = TextOf(holder, "number");
			if(holder && holder->findByName("add_number"))
				texts[std::string(label) + " add"] = TextOf(holder, "add_number");
		}
		return texts;
	}

	// The page's flashes and cards, wherever they were added.
	static std::vector<eng::Node *> PageNodes(eng::Widget *page, bool cards)
	{
		std::vector<eng::Node *> found;
		for(eng::Node *child : page->getChildren())
		{
			auto *sprite = dynamic_cast<eng::Sprite *>(child);
			// The flash is known by its texture and the card by its type, so other children of the
			// page are left out of both lists.
			const bool flash = sprite && sprite->getTextureName() == FSGameOverPanel::LevelUpFlash;
			if(cards ? dynamic_cast<GameCard *>(child) != nullptr : flash)
				found.push_back(child);
		}
		return found;
	}
};

TEST_F(LevelUpPagesTest, EachPageShowsItsCardBeforeAndAfterThenTheHub)
{
	FSGameOverPanel *panel = PlayToLayout(Fight(), 1, TwoLevelled());
	ASSERT_TRUE(panel);
	// The references keep the logo and the layout alive after the panel has removed them. Without
	// them the checks for a missing parent could read freed memory.
	eng::RefPtr<eng::Node> logo(panel->getLogoNode());
	eng::RefPtr<eng::Widget> layout(panel->getRewardWidget());
	ASSERT_TRUE(UiDriver::tap("btn_jixu"));
	EXPECT_EQ(hubsBuilt, 0) << "the pages come first";
	EXPECT_FALSE(logo->getParent()) << "the logo and its stars went";
	EXPECT_FALSE(layout->getParent()) << "the result layout went";
	// One widget serves all pages and is filled anew on a tap, so this pointer stays in use for
	// the second page.
	eng::Widget *page = panel->getLevelUpWidget();
	ASSERT_TRUE(page);
	EXPECT_EQ(page->getParent(), panel->getUiLayer());

	const std::map<std::string, std::string> first = {
		{"label_lv01", "10"}, {"label_gongji01", "100"}, {"label_fangyu01", "50"}, {"label_xue01", "500"},
		{"label_qi01", "10"}, {"label_lv01_0", "11"}, {"label_gongji01_0", "130"}, {"label_gongji01_0 add", "(+30)"},
		{"label_fangyu01_0", "45"}, {"label_fangyu01_0 add", "(-5)"}, {"label_xue01_0", "500"},
		{"label_xue01_0 add", "(+0)"}, {"label_qi01_0", "12"}, {"label_qi01_0 add", "(+2)"}};
	// The texts before and the changes must be empty, not left out of the map: the widget still
	// held the first card's values and has to be cleared.
	const std::map<std::string, std::string> second = {
		{"label_lv01", ""}, {"label_gongji01", ""}, {"label_fangyu01", ""}, {"label_xue01", ""}, {"label_qi01", ""},
		{"label_lv01_0", "9"}, {"label_gongji01_0", "80"}, {"label_gongji01_0 add", ""}, {"label_fangyu01_0", "40"},
		{"label_fangyu01_0 add", ""}, {"label_xue01_0", "300"}, {"label_xue01_0 add", ""}, {"label_qi01_0", "5"},
		{"label_qi01_0 add", ""}};
	struct Page
	{
		const std::map<std::string, std::string> &texts;
		int cardid;
		const char *why;
	};
	const Page pages[] = {
		{first, 2001, "a card with its battle record: before, after and the signed change"},
		{second, 2002, "a card without one: its values after only, nothing left of the page before"},
	};
	eng::RefPtr<eng::Node> lastFlash, lastCard;
	for(size_t p = 0; p < std::size(pages); ++p)
	{
		SCOPED_TRACE(pages[p].why);
		// The first page was opened by the button of the result layout; the tap on the page itself
		// leads on to the next one.
		if(p > 0)
		{
			ASSERT_TRUE(UiDriver::tap("card_levelup"));
		}
		EXPECT_EQ(panel->getLevelUpPage(), static_cast<int>(p + 1));
		EXPECT_EQ(PageTexts(page), pages[p].texts);
		const std::vector<eng::Node *> flashes = PageNodes(page, false);
		const std::vector<eng::Node *> cards = PageNodes(page, true);
		ASSERT_EQ(flashes.size(), 1u) << "the page before took its flash with it";
		ASSERT_EQ(cards.size(), 1u) << "the page before took its card with it";
		for(eng::Node *node : {flashes[0], cards[0]})
		{
			EXPECT_EQ(node->getPosition(), eng::Vec2(480, 400));
			EXPECT_EQ(node->getZOrder(), FSGameOverPanel::OverlayZ);
		}
		EXPECT_EQ(static_cast<GameCard *>(cards[0])->cardInfo.cardid, pages[p].cardid);
		// Empty in the first round. Later the references keep the previous flash and card alive,
		// so their removal from the page can be checked.
		if(lastFlash)
		{
			EXPECT_FALSE(lastFlash->getParent());
			EXPECT_FALSE(lastCard->getParent());
		}
		lastFlash = flashes[0];
		lastCard = cards[0];
		// Lets the page finish: its last value is fully shown after 0.1 * 10 + 0.1 = 1.1 s.
		recorder->stepSeconds(1.2);
	}

	ASSERT_TRUE(UiDriver::tap("card_levelup"));
	EXPECT_EQ(hubsBuilt, 1) << "the tap after the last page goes back to the hub";
	// The tap builds the hub at once, but the scene changes with the next frame.
	recorder->step();
	EXPECT_TRUE(Hub::Running());
}

TEST_F(LevelUpPagesTest, APageFadesItsValuesInOneAfterAnother)
{
	ASSERT_TRUE(PlayToLayout(Fight(), 1, TwoLevelled()));
	ASSERT_TRUE(UiDriver::tap("btn_jixu"));
	ASSERT_TRUE(Panel());
	eng::Widget *page = Panel()->getLevelUpWidget();
	ASSERT_TRUE(page);
	// The order of the fade-in: the five values before, the arrow image, then the five values
	// after. The position in this list gives the expected time.
	const char *const order[] = {"label_lv01", "label_gongji01", "label_fangyu01", "label_xue01", "label_qi01",
		"img_jiantou", "label_lv01_0", "label_gongji01_0", "label_fangyu01_0", "label_xue01_0", "label_qi01_0"};
	std::vector<eng::Widget *> widgets;
	for(const char *name : order)
	{
		widgets.push_back(page->findByName(name));
		ASSERT_TRUE(widgets.back()) << name;
	}

	for(int round = 0; round < 2; ++round)
	{
		SCOPED_TRACE(round == 0 ? "the first page" : "the next page, tapped while the first still fades in");
		// Checked before a frame is stepped, so the tap itself must reset the values. In the
		// second round this includes the ones that were already fully shown.
		for(eng::Widget *widget : widgets)
			EXPECT_EQ(widget->getOpacity(), 0) << widget->getName();
		std::vector<double> shown(widgets.size(), -1);
		const double start = recorder->now();
		// Widget i is fully shown at 0.1 * i + 0.1 s. After 0.55 s the five up to index 4 are in,
		// the last at 0.5, and the arrow due at 0.6 is not. The second round runs past the last
		// one at 1.1 s.
		const double until = round == 0 ? 0.55 : 1.3;
		while(recorder->now() - start < until)
		{
			recorder->step();
			for(size_t i = 0; i < widgets.size(); ++i)
				if(shown[i] < 0 && widgets[i]->getOpacity() == 255)
					shown[i] = recorder->now() - start;
		}
		const size_t done = round == 0 ? 5 : widgets.size();
		for(size_t i = 0; i < widgets.size(); ++i)
		{
			SCOPED_TRACE(widgets[i]->getName());
			if(i < done)
				EXPECT_NEAR(shown[i], 0.1 * static_cast<double>(i) + 0.1, 2 * Frame);
			else
				EXPECT_LT(shown[i], 0) << "still on its way";
		}
		if(round == 0)
		{
			// Tapped with six widgets still on their way. If their old fades went on running, they
			// would reach full opacity too early in the second round.
			ASSERT_TRUE(UiDriver::tap("card_levelup"));
		}
	}
}

TEST_F(FSGameOverPanelTest, ContinueReplacesTheBattleByOneNewHubInTheNextFrame)
{
	struct Case
	{
		bool levelled;
		const char *why;
	};
	const Case cases[] = {
		{false, "no card levelled up: the button goes straight back"},
		{true, "after the last level-up page"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		hubsBuilt = 0;
		// Drops the sound calls of the case before, so the last call read below belongs to this
		// battle.
		eng::AudioEngine::getInstance().reset();
		fs_fubenReward rewards;
		if(c.levelled)
		{
			Cards up;
			up.idx = 101;
			up.cardid = 2001;
			rewards.uplevelCard = {up};
		}
		FSGameOverPanel *panel = PlayToLayout(QuickFight(1), 1, rewards);
		ASSERT_TRUE(panel);
		// The textures and frames must be seen loaded here, or their absence after the return
		// would prove nothing.
		ASSERT_TRUE(eng::TextureCache::getInstance().textureForKey(FSBackGround::Picture));
		ASSERT_TRUE(eng::SpriteFrameCache::getInstance().spriteFrameByName("fs_gameover_star.png"));
		const char *const last = c.levelled ? "card_levelup" : "btn_jixu";
		if(c.levelled)
		{
			ASSERT_TRUE(UiDriver::tap("btn_jixu"));
		}
		// Cleared directly before the taps, so that the first line read below was written on the
		// way out.
		logs.clear();

		// Both taps land in one frame.
		ASSERT_TRUE(UiDriver::tap(last));
		// The battle scene still runs and can receive this second tap; it must not build another
		// hub.
		ASSERT_TRUE(UiDriver::tap(last));
		EXPECT_EQ(hubsBuilt, 1);
		EXPECT_TRUE(Battle()) << "the battle runs to the end of this frame";
		EXPECT_EQ(logs.lines().front(), "tag = 100000") << "the open panels are listed on the way out";

		// The pending scene change happens here, and the checks below look at what the battle has
		// released with it.
		recorder->step();
		EXPECT_TRUE(dynamic_cast<StandInHub *>(eng::Director::getInstance().getRunningScene()));
		EXPECT_FALSE(Battle());
		EXPECT_EQ(FightScene::s_fightScene, nullptr) << "the battle layer went with its scene";
		EXPECT_FALSE(eng::TextureCache::getInstance().textureForKey(FSBackGround::Picture)) << "textures purged";
		EXPECT_FALSE(eng::TextureCache::getInstance().textureForKey(FSGameOverPanel::Backdrop));
		EXPECT_FALSE(eng::SpriteFrameCache::getInstance().spriteFrameByName("fs_gameover_star.png"))
			<< "the panel's sheet left the frame cache";
		const std::vector<eng::AudioEngine::Call> calls = eng::AudioEngine::getInstance().getCalls();
		ASSERT_FALSE(calls.empty());
		EXPECT_EQ(calls.back().operation, "stopBackgroundMusic") << "the battle music is off";
		// A second scene change queued by the double tap would show up in these frames. The battle
		// has already given way to the hub, so the loop goes on without Leave().
		recorder->stepFrames(3);
		EXPECT_EQ(hubsBuilt, 1);
	}
}

TEST_F(FSGameOverPanelTest, TheTutorialPointsAtTheButtonOnceTheLayoutShows)
{
	// The tutorial is over by default in this fixture, so the flags are set before the fight
	// starts.
	NewPlayer::isNewPlayer = true;
	NewPlayer::isGameBegin = false;
	// The battle's own step takes the tutorial to the step that frames the button.
	PlayerCard::GetAttribute()->newtaskid = 4;
	FSGameOverPanel *panel = PlayToPanel(QuickFight(1));
	ASSERT_TRUE(panel);
	// Stops 0.1 s short of the layout, then crosses the delay by one frame, which pins the overlay
	// to the moment the layout shows.
	recorder->stepSeconds(FSGameOverPanel::LayoutDelay - 0.1);
	EXPECT_EQ(NewPlayer::s_newPlayer, nullptr) << "no overlay while the logo plays";
	recorder->stepSeconds(0.1 + Frame);
	NewPlayer *overlay = NewPlayer::s_newPlayer;
	ASSERT_TRUE(overlay);
	// As a child of the layout the overlay is shown and removed together with the button it points
	// at.
	EXPECT_EQ(overlay->getParent(), panel->getRewardWidget());
	EXPECT_EQ(overlay->getZOrder(), FSGameOverPanel::OverlayZ);

	// The overlay swallows a touch outside its frame and lets the button's through.
	UiDriver::tapAt(eng::Vec2(100, 500));
	EXPECT_EQ(hubsBuilt, 0);
	ASSERT_TRUE(UiDriver::tap("btn_jixu"));
	EXPECT_EQ(hubsBuilt, 1);
}

} // namespace
