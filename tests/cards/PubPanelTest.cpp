/*
 * Checks the recruiting screen from both ends: taps on the panel must send the right draw request,
 * and server replies fed to the logic singleton must reach the player's data, the labels and the
 * reveal popups. A typical test scripts the reply with answer(), opens the panel through the hub's
 * own action, taps a button, drains the sent commands and then reads player(), logic() and the
 * widgets. The countdowns live in the logic singleton, not in the panel, so they can still be read
 * after the screen closes.
 */
#include "Classes/cards/PubPanel.h"

#include "Classes/cards/PubLogic.h"
#include "Classes/core/CardLooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "tests/cards/CardsWorld.h"

namespace {

class PubPanelTest : public CardsWorld
{
protected:
	PubLogic &logic() { return *PubLogic::GetInstance(); }

	// Sets all three countdowns, because a reply lacking one of them is ignored, as the last test
	// shows.
	static Common::MsgViewRecruitRsp Countdowns(uint32_t one, uint32_t two, uint32_t three)
	{
		Common::MsgViewRecruitRsp reply;
		reply.set_cdtime1(one);
		reply.set_cdtime2(two);
		reply.set_cdtime3(three);
		return reply;
	}

	// The recruiting screen as the hub's button opens it, on the server's countdowns.
	PubPanel *open(uint32_t one, uint32_t two, uint32_t three)
	{
		// The answer has to be scripted before the action runs, since the action is what sends the
		// request.
		answer(Common::MSG_VIEW_RECRUIT_REQ, Common::MSG_VIEW_RECRUIT_RSP, Countdowns(one, two, three));
		EXPECT_TRUE(HubLinks::GetInstance().RunAction(HubLinks::GetInstance().FindHubRow("btn_pub")->opens.action));
		// Reading newCommands() also empties it, so a test that calls it after open() sees only
		// the commands of its own taps.
		EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_VIEW_RECRUIT_REQ});
		director().stepFrames(1);
		// Null if the screen failed to open. The EXPECTs above do not stop the test, so callers
		// assert the result before using it.
		return PubLogic::OpenPanel();
	}

	// In the order of cdtime1, cdtime2 and cdtime3, so expected texts line up with the arguments
	// of open().
	std::vector<std::string> countdownTexts(PubPanel *panel)
	{
		eng::Widget *root = panel->getRoot();
		return {TextOf(root, "label_time_bai"), TextOf(root, "lb_qiantime"), TextOf(root, "lb_wantime")};
	}

	// A successful draw that brings neither card nor souls; the two builders below add the prize.
	// The three countdowns differ from one another so that a mix-up would show.
	static Common::MsgGetRecruitRsp Drawn(uint32_t money)
	{
		Common::MsgGetRecruitRsp reply;
		reply.set_res(0);
		reply.set_cdtime1(600);
		reply.set_cdtime2(0);
		reply.set_cdtime3(7);
		reply.set_money(money);
		return reply;
	}

	static Common::MsgGetRecruitRsp CardDrawn(uint32_t money)
	{
		// Card 21 of kind 1004 at level 1, on top of the plain reply.
		Common::MsgGetRecruitRsp reply = Drawn(money);
		*reply.mutable_cardinfo() = Record(21, 1004, 1);
		return reply;
	}

	static Common::MsgGetRecruitRsp SoulsDrawn(uint32_t soulId, uint32_t num, uint32_t money)
	{
		Common::MsgGetRecruitRsp reply = Drawn(money);
		reply.set_soulid(soulId);
		reply.set_num(num);
		return reply;
	}
};

} // namespace

TEST_F(PubPanelTest, LayoutsHoldEveryWidgetTheScreensNeed)
{
	// Starts capturing before the first layout loads, so that anything logged while loading fails
	// the last check. The front() there is evaluated only on failure, when the list is not empty.
	eng::LogCapture quiet;
	const LayoutWidgets layouts[] = {
		{PubPanel::LayoutFile, {"label_time_bai", "lb_qiantime", "lb_wantime", "label_gold", "label_copper"}, {},
			{"btn_close", "btn_zhaomu", "btn_zhaomu2", "btn_zhaomu3"}, {}},
		{PubPanel::CardRevealFile, {"Label_bianfu", "Label_1"}, {"flash", "pic_pro", "card-green", "pic_icon"},
			{"btn_lingqu1"}, {}},
		{PubPanel::SoulRevealFile, {"lb_soul_name", "lb_soullv"},
			{"soul_flash", "recruit_soulpro", "soul_cardgreen", "pic_pet"}, {"btn_soul"}, {}},
	};
	for(const LayoutWidgets &layout : layouts)
		ExpectWidgets(layout);
	EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
}

TEST_F(PubPanelTest, TheCountdownsTickEverySecondWhileTheScreenIsOpen)
{
	// One countdown about to run out, one already at 0 and one longer than a day. The clock text
	// drops whole days: 90000 seconds are 25 hours and show as 01:00:00.
	PubPanel *panel = open(1, 0, 90000);
	ASSERT_NE(panel, nullptr);
	EXPECT_EQ(countdownTexts(panel), (std::vector<std::string>{"00:00:01", "00:00:00", "01:00:00"}));
	EXPECT_EQ(TextOf(panel->getRoot(), "label_gold"), "100");
	EXPECT_EQ(TextOf(panel->getRoot(), "label_copper"), "500");

	// Half a second is short of the first tick; the 0.6 that follows makes 1.1, so exactly one
	// tick falls due.
	stepSeconds(0.5);
	EXPECT_EQ(logic().cdtime1, 1) << "not before the second is up";
	stepSeconds(0.6);
	EXPECT_EQ(countdownTexts(panel), (std::vector<std::string>{"00:00:00", "00:00:00", "00:59:59"}));
	EXPECT_EQ(logic().cdtime1, 0);
	EXPECT_EQ(logic().cdtime2, 0) << "one at 0 stays at 0";
	EXPECT_EQ(logic().cdtime3, 89999);

	// Closed, the countdowns stand still and the screen's layer goes with it.
	tap("btn_close");
	EXPECT_EQ(PubLogic::OpenPanel(), nullptr);
	EXPECT_EQ(hub->getChildByTag(PubPanel::LayerTag), nullptr);
	// A countdown still running would have lost three seconds here.
	stepSeconds(3);
	EXPECT_EQ(logic().cdtime3, 89999);

	// Reopened, it shows the server's values, not what the old screen counted to.
	panel = open(5, 6, 7);
	ASSERT_NE(panel, nullptr);
	EXPECT_EQ(countdownTexts(panel), (std::vector<std::string>{"00:00:05", "00:00:06", "00:00:07"}));
}

TEST_F(PubPanelTest, ADrawIsAskedForWhenAffordableOrFreeElseTheCurrencyIsShort)
{
	struct Case
	{
		int kind;
		uint32_t money;
		int32_t countdown;
		bool sent;
	};
	// Draws cost 10, 100 and 300, and having the exact price is enough. A countdown of 0 or below
	// makes the draw free whatever the balance, as with no money at all at -5.
	const Case cases[] = {
		{1, 10, 1, true}, {1, 9, 1, false}, {1, 9, 0, true}, {1, 0, -5, true},
		{2, 100, 9, true}, {2, 99, 9, false}, {2, 99, 0, true},
		{3, 300, 9, true}, {3, 299, 9, false}, {3, 299, 0, true},
	};
	const char *buttons[] = {"btn_zhaomu", "btn_zhaomu2", "btn_zhaomu3"};
	ASSERT_NE(open(9, 9, 9), nullptr);
	for(const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.kind) + " with " + std::to_string(c.money));
		// Drops the previous case's message box; otherwise an old notice could pass for the new
		// one.
		SystemLayer::Destroy();
		player().money = c.money;
		// Countdown() hands out a reference to the stored value, so the case is set up without a
		// server reply.
		logic().Countdown(c.kind) = c.countdown;
		tap(buttons[c.kind - 1]);
		// Kept in a local because a second read of newCommands() would come back empty.
		const std::vector<int> sent = newCommands();
		if(c.sent)
		{
			EXPECT_EQ(sent, std::vector<int>{Common::MSG_GET_RECRUIT_REQ});
			EXPECT_EQ(lastSent<Common::MsgGetRecruitReq>(Common::MSG_GET_RECRUIT_REQ)->type(),
				static_cast<uint32_t>(c.kind));
			EXPECT_EQ(player().money, c.money) << "the reply sets the balance";
		}
		else
		{
			EXPECT_TRUE(sent.empty());
			EXPECT_EQ(notice(), lang("YUANBAO_LESS"));
		}
		// Puts the kind back on a running countdown, so that a free draw does not linger into the
		// cases of the other kinds.
		logic().Countdown(c.kind) = 9;
	}
}

TEST_F(PubPanelTest, ADrawnCardJoinsTheCollectionAndIsRevealed)
{
	PubPanel *panel = open(0, 0, 0);
	ASSERT_NE(panel, nullptr);
	answer(Common::MSG_GET_RECRUIT_REQ, Common::MSG_GET_RECRUIT_RSP, CardDrawn(37));
	tap("btn_zhaomu");
	newCommands();
	// An assertion, not an expectation: at(21) on the next line would throw if the card were
	// missing.
	ASSERT_EQ(player().cardMap.count(21), 1u);
	EXPECT_EQ(player().cardMap.at(21).name, "铁臂金刚");
	ASSERT_EQ(logic().drawnCards.size(), 1u);
	EXPECT_EQ(logic().drawnCards[0].idx, 21u);
	EXPECT_EQ(player().money, 37u) << "whatever the local value was";
	EXPECT_EQ(TextOf(panel->getRoot(), "label_gold"), "37");
	// The countdowns from the draw's reply replace the zeros the screen was opened with.
	EXPECT_EQ(logic().cdtime1, 600);
	EXPECT_EQ(logic().cdtime3, 7);
	EXPECT_EQ(hub->refreshes, 1);

	eng::Widget *reveal = panel->getCardReveal();
	ASSERT_NE(reveal, nullptr);
	EXPECT_EQ(TextOf(reveal, "Label_bianfu"), "铁臂金刚");
	EXPECT_EQ(TextOf(reveal, "Label_1"), "1");
	EXPECT_EQ(ImageOf(reveal, "card-green"), "ui/recruit/card-purple.png");
	EXPECT_EQ(ImageOf(reveal, "pic_pro"), "ui/common/pic_zhan.png");
	EXPECT_EQ(ImageOf(reveal, "pic_icon"), "ui/bigHead/card1004.png");
	// The flash must be animated while the card is shown, not just present.
	EXPECT_GT(reveal->findByName("flash")->getNumberOfRunningActions(), 0u);
	tap("btn_lingqu1");
	EXPECT_EQ(panel->getCardReveal(), nullptr);
	// Looks through what is on screen as well as the panel's accessor, so a popup forgotten by the
	// panel but still displayed would be caught.
	EXPECT_EQ(eng::UiDriver::findVisible("btn_lingqu1"), nullptr);
}

TEST_F(PubPanelTest, DrawnSoulsAddToTheKindHeldAndToTheSoulPoints)
{
	// Three souls of the kind are held beforehand; the draw of five has to make them eight, not
	// replace them.
	Soulcards held;
	held.soulid = 1004;
	held.num = 3;
	player().AddSouls(held);
	PubPanel *panel = open(0, 0, 0);
	ASSERT_NE(panel, nullptr);
	answer(Common::MSG_GET_RECRUIT_REQ, Common::MSG_GET_RECRUIT_RSP, SoulsDrawn(1004, 5, 90));
	tap("btn_zhaomu2");
	newCommands();
	EXPECT_EQ(player().soulMap.at(1004).num, 8u) << "souls of a kind held add to its count";
	EXPECT_EQ(player().sounum, 6u + 5u);
	ASSERT_EQ(logic().drawnSouls.size(), 1u);
	// The reveal reads the draw's own count: it shows ×5 although the stack now holds 8.
	EXPECT_EQ(logic().drawnSouls[0].num, 5u) << "the draw, not the stack";
	EXPECT_EQ(player().money, 90u);

	eng::Widget *reveal = panel->getSoulReveal();
	ASSERT_NE(reveal, nullptr);
	EXPECT_EQ(TextOf(reveal, "lb_soul_name"), "铁臂金刚");
	EXPECT_EQ(reveal->findByName("lb_soul_name")->getColor(), CardLooks::Unpack(CardLooks::GetColorByQuality(4)));
	EXPECT_EQ(TextOf(reveal, "lb_soullv"), "1");
	EXPECT_EQ(ImageOf(reveal, "recruit_soulpro"), "ui/common/pic_fa.png");
	EXPECT_EQ(ImageOf(reveal, "soul_cardgreen"), "ui/recruit/card-purple.png");
	EXPECT_FLOAT_EQ(reveal->findByName("pic_pet")->getScale(), 1.6f);
	EXPECT_EQ(TextOf(reveal, "label_soul_count"), "魂魄×5");

	// The first reveal is closed before the next draw, so the later check reads a fresh popup.
	tap("btn_soul");
	EXPECT_EQ(panel->getSoulReveal(), nullptr);

	// A new kind is filed with its count.
	answer(Common::MSG_GET_RECRUIT_REQ, Common::MSG_GET_RECRUIT_RSP, SoulsDrawn(1002, 2, 80));
	tap("btn_zhaomu2");
	newCommands();
	EXPECT_EQ(player().soulMap.at(1002).num, 2u);
	EXPECT_EQ(TextOf(panel->getSoulReveal(), "label_soul_count"), "魂魄×2");
}

TEST_F(PubPanelTest, RefusedOrEmptyDrawsChangeNothing)
{
	ASSERT_NE(open(0, 0, 0), nullptr);
	struct Case
	{
		Common::MsgGetRecruitRsp reply;
		const char *key;
	};
	// Each refusal still carries a card, a balance of 1 and a countdown of 600, so anything taken
	// from it would show against the untouched 100 and 0.
	Common::MsgGetRecruitRsp free = CardDrawn(1);
	free.set_res(1);
	Common::MsgGetRecruitRsp shortOf = CardDrawn(1);
	shortOf.set_res(2);
	// Successful by its result, but with no prize: it is ignored as a whole, balance included.
	Common::MsgGetRecruitRsp nothing = Drawn(1);
	Common::MsgGetRecruitRsp noResult = CardDrawn(1);
	// Clearing the field makes it absent, which is not the same as a result of 0; an absent result
	// must not count as success.
	noResult.clear_res();
	const Case cases[] = {{free, "FREE_TIME"}, {shortOf, "YUANBAO_LESS"}, {nothing, nullptr}, {noResult, nullptr}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.key ? c.key : "silent");
		SystemLayer::Destroy();
		// Handed straight to the logic, so no button or price check comes in between.
		logic().requestRecruitResult(c.reply);
		EXPECT_EQ(notice(), c.key ? lang(c.key) : "");
		EXPECT_TRUE(player().cardMap.empty());
		EXPECT_EQ(player().money, 100u);
		EXPECT_EQ(logic().cdtime1, 0);
		EXPECT_EQ(PubLogic::OpenPanel()->getCardReveal(), nullptr);
	}
}

TEST_F(PubPanelTest, CountdownsWithoutAHubAreKeptAndOpenNothing)
{
	// The fixture lets go of the hub before its scene is replaced by an empty one.
	hub = nullptr;
	director().replaceScene(eng::Scene::create());
	director().stepFrames(2);
	logic().requestCDresult(Countdowns(4, 5, 6));
	EXPECT_EQ(logic().cdtime2, 5);
	EXPECT_EQ(PubLogic::OpenPanel(), nullptr);
	// Only the first countdown is set. If the handler stored fields one by one, cdtime1 would
	// become 9 instead of staying 4.
	Common::MsgViewRecruitRsp partial;
	partial.set_cdtime1(9);
	logic().requestCDresult(partial);
	EXPECT_EQ(logic().cdtime1, 4) << "a reply without all three changes nothing";
}
