/*
 * Opens the formation screen through the hub's button and moves cards between places and reserve.
 * A move takes two taps, a place and then a card of the list it builds, which sends a request; the
 * reply then changes the player's cards, the row and the fighting power. Tests either queue that
 * reply on the fake server or pass it to the logic directly. The logic remembers the chosen card,
 * the replaced card and the target place between request and reply, so a reply only makes sense
 * after a choice.
 */
#include "Classes/cards/BuZhenPanel.h"

#include "Classes/cards/BuZhenLogic.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PanelOf.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/cards/CardsWorld.h"
#include "tests/support/TempFolder.h"

#include <algorithm>

namespace {

class BuZhenPanelTest : public CardsWorld
{
protected:
	// The formation as the hub's button opens it.
	BuZhenPanel *open()
	{
		// Uses the hub's own table of buttons, so the row that links the button to the panel is
		// tested too.
		const HubRow *row = HubLinks::GetInstance().FindHubRow("btn_resentments");
		// The helper returns a pointer, which rules out ASSERT, so failures are recorded here and
		// callers stop on null.
		EXPECT_NE(row, nullptr);
		if(!row || !hub->Open(row->opens))
			return nullptr;
		director().stepFrames(1);
		return FindPanel<BuZhenPanel>(LAYER_BUZHEN);
	}

	// Taps the place image, then the list entry of the card `idx`.
	void choose(int place, uint32_t idx)
	{
		// The place comes first: its tap builds the list, and the card's entry does not exist
		// before that.
		tap("cards_" + std::to_string(place));
		tap("bag_cards/item_" + std::to_string(idx));
	}

	// The idx of the row's entries, left to right.
	static std::vector<std::string> RowOf(BuZhenPanel *panel)
	{
		// The x position is the first half of the pair, so a plain sort puts the entries in order
		// from left to right.
		std::vector<std::pair<float, std::string>> entries;
		// The panel has other children besides the cards; the search at position 0 keeps those
		// whose name begins with the prefix.
		for(eng::Widget *child : panel->getCardsPanel()->getWidgetChildren())
			if(child->getName().rfind("item_", 0) == 0)
				entries.emplace_back(child->getPositionX(), child->getName());
		std::sort(entries.begin(), entries.end());
		std::vector<std::string> names;
		// Joins name and position, so that card 11 at 195 reads item_11@195 and a wrong place
		// shows up in the same comparison.
		for(const auto &entry : entries)
			names.push_back(entry.second + "@" + std::to_string(static_cast<int>(entry.first)));
		return names;
	}

	// A code of 0 accepts the move and any other refuses it. The second number is the new fighting
	// power, where 0 means that the player's stays.
	static Common::MsgReplaceCardRsp Moved(uint32_t rcode, uint32_t fighting)
	{
		Common::MsgReplaceCardRsp reply;
		reply.set_rcode(rcode);
		reply.set_fighting(fighting);
		return reply;
	}

	// Replaces the general table's formation row by `value`.
	void UseFormationRow(const std::string &value)
	{
		// The written table holds this one row. A failed ASSERT leaves only this helper, not the
		// test that called it.
		ASSERT_TRUE(tables.write("config/gameConfig.xml",
			"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n<gameConfig id=\"24\" key=\"formation_open\" value=\"" +
				value + "\" type=\"string\" des=\"\"/>\n</config>\n"));
		// The temporary folder is searched first, so its table hides the shipped one, while other
		// files still come from the resources. The loaded config must then be destroyed and read
		// again, or the old row would stay in use.
		eng::FileUtils::getInstance().setSearchRoots({tables.path(), std::string(SOURCE_ROOT) + "/resources"});
		GameConfig::Destroy();
		ASSERT_TRUE(GameConfig::GetInstance()->init());
	}

	// Lives as long as the fixture, so the replaced table can be read until the test ends.
	TempFolder tables{"formation_tables"};
};

} // namespace

// The panel looks its widgets up by name, so a name lost from a layout would only show at run
// time. Loading must also log nothing.
TEST_F(BuZhenPanelTest, LayoutsHoldEveryWidgetTheScreenNeeds)
{
	eng::LogCapture quiet;
	eng::RefPtr<eng::Widget> scene = eng::LayoutReader::loadFromFile(BuZhenPanel::LayoutFile);
	ASSERT_TRUE(scene);
	for(const char *name : {"bz_panel", "cards_panel", "cards_bag_panel"})
		EXPECT_TRUE(scene->findByName<eng::Layout>(name)) << name;
	EXPECT_TRUE(scene->findByName<eng::ScrollView>("bag_cards"));
	EXPECT_TRUE(scene->findByName<eng::Text>("label_fight"));
	EXPECT_TRUE(scene->findByName("btn_close"));
	for(int place = 1; place <= 5; ++place)
	{
		SCOPED_TRACE(place);
		const std::string n = std::to_string(place);
		for(const std::string &name : {"cards_" + n, "di_" + n, "frame_" + n})
			EXPECT_TRUE(scene->findByName<eng::ImageView>(name)) << name;
		EXPECT_TRUE(scene->findByName<eng::Text>("label_" + n));
		EXPECT_FALSE(scene->findByName("cards_" + n)->isTouchEnabled()) << "a locked place takes no tap";
	}
	eng::RefPtr<eng::Widget> entry = eng::LayoutReader::loadFromFile(BuZhenPanel::EntryFile);
	ASSERT_TRUE(entry);
	for(const char *name : {"label_level", "label_name"})
		EXPECT_TRUE(entry->findByName<eng::Text>(name)) << name;
	for(const char *name : {"icon_hero", "img_pro", "pic_"})
		EXPECT_TRUE(entry->findByName<eng::ImageView>(name)) << name;
	EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
}

// The levels are chosen around the limits: 6 is the last with two places and 7 the first with
// three, while 11 still lacks the fifth place that 12 opens.
TEST_F(BuZhenPanelTest, OpensOverAHiddenHubWithThePlacesTheLevelOpensAndShowsItAgainOnClose)
{
	struct Case
	{
		uint32_t level;
		int open;
	};
	// The shipped row opens places 1 to 5 at levels 1, 2, 7, 10 and 12.
	const Case cases[] = {{1, 1}, {2, 2}, {6, 2}, {7, 3}, {11, 4}, {12, 5}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.level);
		player().level = c.level;
		BuZhenPanel *panel = open();
		ASSERT_NE(panel, nullptr);
		EXPECT_FALSE(hub->GetUILayer()->isVisible());
		EXPECT_EQ(panel->getZOrder(), 10);
		for(int place = 1; place <= 5; ++place)
		{
			SCOPED_TRACE(place);
			const std::string n = std::to_string(place);
			eng::Widget *card = panel->getRoot()->findByName("cards_" + n);
			// The expected state is compared with every image and flag, so the same lines check
			// open and locked places.
			const bool opened = place <= c.open;
			EXPECT_EQ(card->getDisplayImage() == "ui/buzhen/pic_card.png", opened);
			EXPECT_EQ(card->isTouchEnabled(), opened);
			EXPECT_EQ(ImageOf(panel->getRoot(), "di_" + n) == "ui/buzhen/pic_open.png", opened);
			EXPECT_EQ(panel->getRoot()->findByName("label_" + n)->isVisible(), !opened);
		}
		// The panel is closed in each round, so the next one is built anew for the new level.
		tap("btn_close");
		EXPECT_EQ(FindPanel<BuZhenPanel>(LAYER_BUZHEN), nullptr);
		EXPECT_TRUE(hub->GetUILayer()->isVisible());
	}
}

// The row is a list of level and place pairs joined by bars. A piece that is no valid pair has to
// be dropped without affecting any place.
TEST_F(BuZhenPanelTest, ARowOfOnePairOpensItsPlaceAndMalformedPiecesOpenNothing)
{
	player().level = 3;
	// Level 3 opens place 2. Place 1 has no pair and stays locked even though its number is lower.
	UseFormationRow("3:2");
	BuZhenPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	EXPECT_TRUE(panel->getRoot()->findByName("cards_2")->isTouchEnabled());
	EXPECT_FALSE(panel->getRoot()->findByName("cards_1")->isTouchEnabled());
	tap("btn_close");

	// In order: no place, no level, a level that is no number, place 9, place 0, and three parts.
	// The player's level 3 would satisfy the levels given, so it is the form or the place number
	// that keeps them shut.
	UseFormationRow("1|:3|x:4|1:9|1:0|1:1:1");
	panel = open();
	ASSERT_NE(panel, nullptr);
	for(int place = 1; place <= 5; ++place)
		EXPECT_FALSE(panel->getRoot()->findByName("cards_" + std::to_string(place))->isTouchEnabled()) << place;
	EXPECT_FALSE(log.contains("has no")) << "no widget named after a malformed piece was looked for";
}

// Covers both orders: the row follows the places, while the list shows the formation from the
// highest place down and then the reserve by falling last argument of Hold. That gives 13 and 11,
// then 14, 15 and 12.
TEST_F(BuZhenPanelTest, TheListShowsTheFormationFromItsLastPlaceThenTheReserveFromItsBest)
{
	Hold(11, 1001, 2, 3);
	Hold(12, 1002, 0, 1);
	Hold(13, 1003, 4, 3);
	Hold(14, 1004, 0, 4);
	Hold(15, 1005, 0, 2);
	BuZhenPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	// Places are 160 apart from 35 on, so place 2 is at 195 and place 4 at 515.
	EXPECT_EQ(RowOf(panel), (std::vector<std::string>{"item_11@195", "item_13@515"}));
	EXPECT_EQ(TextOf(panel->getCardsPanel()->findByName("item_11"), "label_name"), "card 11");
	EXPECT_EQ(ImageOf(panel->getCardsPanel()->findByName("item_11"), "icon_hero"), "ui/cardbigHead/card1001.png");
	EXPECT_EQ(ImageOf(panel->getCardsPanel()->findByName("item_11"), "pic_"), "ui/common/pic_card_bule.png");

	tap("cards_1");
	EXPECT_TRUE(panel->getRoot()->findByName("frame_1")->isVisible());
	EXPECT_TRUE(panel->getRoot()->findByName("cards_bag_panel")->isVisible());
	std::vector<std::pair<std::string, int>> list;
	for(eng::Widget *entry : panel->getBagCards()->getInnerContainer()->getWidgetChildren())
	{
		list.emplace_back(entry->getName(), static_cast<int>(entry->getPositionX()));
		EXPECT_TRUE(entry->isTouchEnabled());
		// The entry carries the card's idx as text, which is its name without the five characters
		// of the prefix.
		EXPECT_EQ(entry->getUserText(), entry->getName().substr(5));
	}
	EXPECT_EQ(list, (std::vector<std::pair<std::string, int>>{
						{"item_13", 0}, {"item_11", 160}, {"item_14", 320}, {"item_15", 480}, {"item_12", 640}}));
	// Five entries of 160 make the width of 800.
	EXPECT_EQ(panel->getBagCards()->getInnerContainerSize(), eng::Size(800, 220));
	EXPECT_EQ(ImageOf(panel->getBagCards()->findByName("item_14"), "pic_"), "ui/common/pic_card_purple.png");
}

// Opening a place and listing cards for it have separate levels. The row used here opens place 3
// at level 1, but its list still waits for level 7.
TEST_F(BuZhenPanelTest, APlaceBelowItsListLevelOnlyMovesTheFrame)
{
	player().level = 6;
	UseFormationRow("1:1|1:2|1:3");
	Hold(11, 1001, 1);
	BuZhenPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	tap("cards_3");
	EXPECT_TRUE(panel->getRoot()->findByName("frame_3")->isVisible());
	EXPECT_FALSE(panel->getRoot()->findByName("frame_1")->isVisible());
	EXPECT_FALSE(panel->getRoot()->findByName("cards_bag_panel")->isVisible()) << "place 3 lists from level 7";
	EXPECT_EQ(notice(), "");

	// The same place again does nothing; another place first checks anew.
	player().level = 7;
	// The level is now high enough, yet the tap is ignored because place 3 is already the chosen
	// one.
	tap("cards_3");
	EXPECT_FALSE(panel->getRoot()->findByName("cards_bag_panel")->isVisible());
	tap("cards_2");
	EXPECT_NE(panel->getBagCards()->findByName("item_11"), nullptr);
	// Added after the list for place 2 was built, so finding it later proves that a new list was
	// made.
	Hold(12, 1002, 0);
	tap("cards_3");
	EXPECT_NE(panel->getBagCards()->findByName("item_12"), nullptr) << "place 3 built its own list";
}

TEST_F(BuZhenPanelTest, AReserveCardTakesAPlaceAndTheRowShowsOnlyTheFormation)
{
	Hold(11, 1001, 1, 3);
	Hold(12, 1002, 0, 2);
	BuZhenPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	// Queued before the tap, because the move is sent as soon as the card is chosen.
	answer(Common::MSG_REPLACE_CARD_REQ, Common::MSG_REPLACE_CARD_RSP, Moved(0, 5230));
	choose(1, 12);
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_REPLACE_CARD_REQ});
	const auto sent = lastSent<Common::MsgReplaceCardReq>(Common::MSG_REPLACE_CARD_REQ);
	ASSERT_TRUE(sent);
	EXPECT_EQ(sent->place(), 1u);
	EXPECT_EQ(sent->descardid(), 12u);
	EXPECT_EQ(BuZhenLogic::GetInstance()->targetPlace, 1u);

	// The server's answer, through the transport.
	EXPECT_EQ(notice(), lang("SHANGZHEN_SUCCEED"));
	EXPECT_EQ(player().cardMap.at(12).place, 1u);
	EXPECT_EQ(player().cardMap.at(12).isbag, 1u);
	EXPECT_EQ(player().cardMap.at(11).place, 0u);
	EXPECT_EQ(player().cardMap.at(11).isbag, 2u);
	EXPECT_EQ(player().fighting, 5230u);
	EXPECT_EQ(TextOf(panel->getRoot(), "label_fight"), "5230");
	// Place 1 lies at 35. Card 11 now has place 0 and must not be drawn in the row.
	EXPECT_EQ(RowOf(panel), std::vector<std::string>{"item_12@35"}) << "the card sent to reserve left the row";
	EXPECT_TRUE(panel->getBagCards()->getInnerContainer()->getWidgetChildren().empty());
	// No place counts as open once the move is done, which is what lets the same place be tapped
	// again.
	EXPECT_EQ(panel->getOpenedPlace(), 0);
	EXPECT_EQ(BuZhenLogic::GetInstance()->chosenIdx, 0u);
	EXPECT_EQ(hub->refreshes, 1);

	// The same place opens again, and a zero power keeps the player's.
	stepSeconds(1.1);
	tap("cards_1");
	EXPECT_NE(panel->getBagCards()->findByName("item_11"), nullptr);
	// Chosen and replaced card are the same, as when the card on the place is picked again.
	// Sending the replaced card to the reserve last would take it off the place it had just been
	// given.
	BuZhenLogic::GetInstance()->chosenIdx = 12;
	BuZhenLogic::GetInstance()->replacedIdx = 12;
	BuZhenLogic::GetInstance()->RequestReplaceCardsResult(Moved(0, 0));
	EXPECT_EQ(player().fighting, 5230u);
	EXPECT_EQ(player().cardMap.at(12).place, 1u) << "the card on the place chosen again";
}

// Two moves inside the formation. With no card on the target only the chosen one moves; otherwise
// the two exchange places and neither goes to the reserve.
TEST_F(BuZhenPanelTest, FormationCardsMoveToAnEmptyPlaceOrSwap)
{
	// High enough for all five places of the shipped row.
	player().level = 20;
	Hold(11, 1001, 1);
	Hold(12, 1002, 3);
	BuZhenPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	choose(2, 11);
	newCommands();
	EXPECT_EQ(BuZhenLogic::GetInstance()->replacedIdx, 0u) << "place 2 was empty";
	// No reply is queued in this test, so the result is handed to the logic by hand.
	BuZhenLogic::GetInstance()->RequestReplaceCardsResult(Moved(0, 100));
	EXPECT_EQ(player().cardMap.at(11).place, 2u);
	EXPECT_EQ(RowOf(panel), (std::vector<std::string>{"item_11@195", "item_12@355"}));

	stepSeconds(1.1);
	choose(3, 11);
	newCommands();
	// Card 11 goes from place 2 to 3, so card 12, which stood there, receives place 2.
	BuZhenLogic::GetInstance()->RequestReplaceCardsResult(Moved(0, 100));
	EXPECT_EQ(player().cardMap.at(11).place, 3u);
	EXPECT_EQ(player().cardMap.at(12).place, 2u);
	EXPECT_EQ(RowOf(panel), (std::vector<std::string>{"item_12@195", "item_11@355"}));
}

TEST_F(BuZhenPanelTest, ARefusedMoveChangesNothing)
{
	Hold(11, 1001, 1);
	Hold(12, 1002, 0);
	BuZhenPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	choose(1, 12);
	newCommands();
	EXPECT_EQ(BuZhenLogic::GetInstance()->replacedIdx, 11u) << "the card that stood on the place";
	EXPECT_EQ(BuZhenLogic::GetInstance()->targetPlace, 1u);
	// Drops any notice shown so far, so the empty text below speaks for the two replies alone.
	SystemLayer::Destroy();
	// The power of 9999 must be ignored along with the move.
	BuZhenLogic::GetInstance()->RequestReplaceCardsResult(Moved(3, 9999));
	// A reply without a code must not pass as the accepting 0, although an unset number reads as
	// 0.
	Common::MsgReplaceCardRsp bare;
	BuZhenLogic::GetInstance()->RequestReplaceCardsResult(bare);
	EXPECT_EQ(notice(), "");
	EXPECT_EQ(player().cardMap.at(11).place, 1u);
	EXPECT_EQ(player().cardMap.at(12).place, 0u);
	EXPECT_EQ(player().fighting, 1000u);
	EXPECT_EQ(RowOf(panel), std::vector<std::string>{"item_11@35"});
	EXPECT_NE(panel->getBagCards()->findByName("item_12"), nullptr) << "the list stays";
	// Clearing the choice belongs to an accepted move, so a refusal leaves the list and the choice
	// as they were.
	EXPECT_EQ(BuZhenLogic::GetInstance()->chosenIdx, 12u) << "the move is still pending";
	EXPECT_EQ(hub->refreshes, 0);
}

// Neither formation nor reserve has a card here, so the list would be empty and a notice takes its
// place.
TEST_F(BuZhenPanelTest, WithoutCardsAPlaceSaysSo)
{
	ASSERT_NE(open(), nullptr);
	tap("cards_1");
	EXPECT_EQ(notice(), lang("BAG_EMPTY"));
}

// The place is tapped before the tutorial is switched on, so the two requests checked below both
// come from the tap on the card.
TEST_F(BuZhenPanelTest, InTheTutorialTheStepIsReportedBeforeTheMove)
{
	Hold(11, 1001, 1);
	Hold(12, 1002, 0);
	ASSERT_NE(open(), nullptr);
	tap("cards_1");
	// The step that frames a card of the list.
	player().newtaskid = 39;
	NewPlayer::isGameBegin = false;
	NewPlayer::isNewPlayer = true;
	tap("bag_cards/item_12");
	const std::vector<int> sent = newCommands();
	ASSERT_EQ(sent.size(), 2u);
	// The order matters: the step report has to reach the server ahead of the move.
	EXPECT_EQ(sent[0], Common::MSG_NEWTASK_REQ);
	EXPECT_EQ(sent[1], Common::MSG_REPLACE_CARD_REQ);
	// The flag is static and outlives the fixture's objects, so it is put back for whatever runs
	// next.
	NewPlayer::isNewPlayer = false;
}

TEST_F(BuZhenPanelTest, AReplyWithThePanelClosedStillAppliesTheMove)
{
	Hold(11, 1001, 1);
	Hold(12, 1002, 0);
	ASSERT_NE(open(), nullptr);
	choose(1, 12);
	newCommands();
	// Closed while the request is still unanswered. The choice lives in the logic and not in the
	// panel, so the cards can change places with no screen to redraw.
	tap("btn_close");
	BuZhenLogic::GetInstance()->RequestReplaceCardsResult(Moved(0, 0));
	// The same result as with the panel open: card 12 takes place 1 and card 11 goes to the
	// reserve.
	EXPECT_EQ(player().cardMap.at(12).place, 1u);
	EXPECT_EQ(player().cardMap.at(11).place, 0u);
}
