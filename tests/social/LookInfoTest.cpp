/*
 * Checks the viewer that shows another player's line-up, card by card with gifted skill and gear,
 * as it is opened from the arena and from a friends panel. Seen() builds the server's reply;
 * LookFromArena() brings it in through a portrait tap, while other checks pass it straight to
 * lookResult(). The logic's lookSource decides which panel receives the viewer, and the tests find
 * it among the children of that panel's widget layer. The logic also keeps the last line-up, which
 * outlives the viewer, so several tests look at what remains after a close, a refusal or an empty
 * reply.
 */
#include "Classes/core/CardLooks.h"
#include "Classes/core/CommonLayer.h"
#include "Classes/core/LayerManager.h"
#include "Classes/social/LookInfo.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/social/SocialWorld.h"

namespace {

// A friends panel as the line-up viewer meets it: a panel under 1001 that
// shows viewers.
class FriendsStandIn : public CommonLayer, public LineupHost
{
public:
	// Adds the viewer to the panel's own widget layer, where Viewers() looks for it; the last test
	// reads the 100 back as its z-order.
	void showLineup(LookInfo *viewer) override { guiLayer->addWidget(viewer, 100); }
};

class LookInfoTest : public SocialWorld
{
protected:
	// place is 1 for a weapon, 2 for an armour and 3 for a talisman in the calls below. cardid
	// names the card that wears the piece, which need not be the card whose record holds it. Every
	// piece has level 7.
	static Common::StEquipInfo Piece(uint32_t uid, uint32_t id, uint32_t place, uint32_t cardid)
	{
		Common::StEquipInfo piece;
		piece.set_uid(uid);
		piece.set_id(id);
		piece.set_level(7);
		piece.set_place(place);
		piece.set_cardid(cardid);
		return piece;
	}

	// Two cards: the first without a gifted skill, wearing a weapon of its
	// own and a talisman another card wore; the second with its skill and
	// an armour.
	static Common::MsgSocialViewSquadRsp Seen(uint32_t res)
	{
		Common::MsgSocialViewSquadRsp reply;
		reply.set_res(res);
		// A refused reply carries its code alone, with no cards and no fight value.
		if(res != 0)
			return reply;
		reply.set_uid(103);
		reply.set_fight(5000);
		// The weapon names 2001, the card that holds it, but the talisman names 2002, so the
		// viewer has to show the first and hide the second.
		Common::StCardInfo first = CardRecord(21, 2001, 1);
		// 0 stands for no gifted skill and must hide the skill pane.
		first.set_giftsskill(0);
		*first.mutable_weapon() = Piece(1, 3001, 1, 2001);
		*first.mutable_adder() = Piece(2, 3025, 3, 2002);
		*reply.add_cardlist() = first;
		Common::StCardInfo second = CardRecord(22, 2002, 2);
		second.set_giftsskill(CardsItemConfig::GetInstance()->FindCards(2002).gifts_skill);
		*second.mutable_clothes() = Piece(3, 3013, 2, 2002);
		*reply.add_cardlist() = second;
		return reply;
	}

	// The viewers a panel's widget layer holds.
	static std::vector<LookInfo *> Viewers(CommonLayer *panel)
	{
		std::vector<LookInfo *> found;
		if(!panel)
			return found;
		// The widget layer may hold other widgets of the panel too, so the children are filtered
		// by type.
		for(eng::Node *child : panel->getGuiLayer()->getChildren())
			if(auto *viewer = dynamic_cast<LookInfo *>(child))
				found.push_back(viewer);
		return found;
	}

	// The card views in the viewer's list. A missing list and a list without cards both give an
	// empty vector.
	static std::vector<eng::Widget *> Views(LookInfo *viewer)
	{
		auto *list = In<eng::ScrollView>(viewer->getRoot(), "look_scro");
		return list ? list->getInnerContainer()->getWidgetChildren() : std::vector<eng::Widget *>();
	}

	// Views a line-up from the arena's portrait of role 103.
	void LookFromArena(const Common::MsgSocialViewSquadRsp &reply)
	{
		answer(Common::MSG_SOCIAL_VIEW_SQUAD_REQ, Common::MSG_SOCIAL_VIEW_SQUAD_RSP, reply);
		tap("parter_103/icon_hero");
		exchange();
	}
};

} // namespace

TEST_F(LookInfoTest, LayoutsHoldEveryWidgetTheViewerNeeds)
{
	// Loads both layouts without opening a panel, so a widget missing from a file is reported here
	// by its name.
	eng::RefPtr<eng::Widget> root = eng::LayoutReader::loadFromFile(LookInfo::LayoutFile);
	ASSERT_TRUE(root);
	EXPECT_TRUE(In<eng::Button>(root, "btn_close"));
	EXPECT_TRUE(In<eng::ScrollView>(root, "look_scro"));
	EXPECT_TRUE(In<eng::Text>(root, "total_fight"));
	eng::RefPtr<eng::Widget> card = eng::LayoutReader::loadFromFile(LookInfo::CardFile);
	ASSERT_TRUE(card);
	for(const char *name : {"lb_name", "label_lv", "lb_plyfight", "skill_name", "skill_lv_1", "equi_name_0", "equi_lv",
			"def_name", "def_lv", "magic_name", "magic_lv"})
		EXPECT_TRUE(In<eng::Text>(card, name)) << name;
	for(const char *name : {"pic_pro", "icon_hero", "pic_cardbox", "pic_skill", "shill_bg", "pic_weapon", "weapon_bg",
			"pic_clothes", "clothes_bg", "pic_adder", "magic_bg"})
		EXPECT_TRUE(In<eng::ImageView>(card, name)) << name;
	for(const char *name : {"skill_pane", "weapon_panel", "clothes_panel", "magic_panel"})
		EXPECT_TRUE(In(card, name)) << name;
}

TEST_F(LookInfoTest, AnOpponentsPortraitShowsItsLineupCardByCard)
{
	XianZhan *panel = OpenUsualArena();
	ASSERT_TRUE(panel);
	LookFromArena(Seen(0));
	EXPECT_EQ(lastSent<Common::MsgSocialViewSquadReq>(Common::MSG_SOCIAL_VIEW_SQUAD_REQ)->roleid(), 103u);
	const std::vector<LookInfo *> viewers = Viewers(panel);
	// Exactly one viewer, which also makes the access to viewers[0] valid.
	ASSERT_EQ(viewers.size(), 1u);
	LookInfo *viewer = viewers[0];
	EXPECT_EQ(TextIn(viewer->getRoot(), "total_fight"), "5000");
	const std::vector<eng::Widget *> views = Views(viewer);
	ASSERT_EQ(views.size(), 2u);
	// The views are named after the role, not the card, so both are "look_103" and only their
	// position tells them apart: 0 for the first, 192 for the second.
	for(size_t i = 0; i < views.size(); ++i)
	{
		EXPECT_EQ(views[i]->getName(), "look_103");
		EXPECT_FLOAT_EQ(views[i]->getPositionX(), 192.0f * float(i));
	}

	eng::Widget *first = views[0];
	const CardsItem kind = CardsItemConfig::GetInstance()->FindCards(2001);
	EXPECT_EQ(TextIn(first, "lb_name"), kind.card_name);
	// Card 2001 has quality 3, which sets both the colour of its name and, further down, its
	// background.
	EXPECT_EQ(In(first, "lb_name")->getColor(), CardLooks::Unpack(CardLooks::GetColorByQuality(3)));
	EXPECT_EQ(TextIn(first, "label_lv"), "4");
	EXPECT_EQ(TextIn(first, "lb_plyfight"), "621");
	EXPECT_EQ(ImageIn(first, "pic_pro"), CardLooks::GetIconPath(2));
	EXPECT_EQ(ImageIn(first, "icon_hero"), "ui/bigHead/" + kind.icon + ".png");
	EXPECT_EQ(ImageIn(first, "pic_cardbox"), CardLooks::getCardbgPath(3));
	EXPECT_FALSE(In(first, "skill_pane")->isVisible()) << "no gifted skill";
	EXPECT_TRUE(In(first, "weapon_panel")->isVisible());
	const GoodsItems *weapon = GoodsItemsConfig::GetInstance()->FindGoodsById(3001);
	ASSERT_TRUE(weapon);
	EXPECT_EQ(TextIn(first, "equi_name_0"), weapon->name);
	EXPECT_EQ(TextIn(first, "equi_lv"), "7");
	EXPECT_EQ(ImageIn(first, "pic_weapon"), "icon/equip/" + weapon->icon + ".png");
	EXPECT_FALSE(In(first, "clothes_panel")->isVisible()) << "no armour";
	// The reply does contain a talisman in this record; its cardid of 2002 against the holder's
	// 2001 is what hides the panel.
	EXPECT_FALSE(In(first, "magic_panel")->isVisible()) << "another card's talisman";

	eng::Widget *second = views[1];
	const Skills skill = SkillConfig::GetInstance()->FindItem(CardsItemConfig::GetInstance()->FindCards(2002).gifts_skill);
	// The checks below mean something only with a real skill, so an id of 0 stops the test here.
	ASSERT_NE(skill.skill_id, 0);
	EXPECT_TRUE(In(second, "skill_pane")->isVisible());
	EXPECT_EQ(TextIn(second, "skill_name"), skill.skill_name);
	EXPECT_EQ(TextIn(second, "skill_lv_1"), std::to_string(skill.lv));
	EXPECT_EQ(ImageIn(second, "pic_skill"), "icon/skillIcon/" + skill.icon + ".png");
	EXPECT_EQ(ImageIn(second, "shill_bg"), XianZhanLogic::getEquipbgPath(skill.quality));
	EXPECT_TRUE(In(second, "clothes_panel")->isVisible());
	EXPECT_FALSE(In(second, "weapon_panel")->isVisible());

	// Closed, nothing of it stays on the panel.
	tapOn(In(viewer->getRoot(), "btn_close"));
	EXPECT_TRUE(Viewers(panel).empty());
}

TEST_F(LookInfoTest, AnEmptyLineupShowsAnEmptyViewer)
{
	XianZhan *panel = OpenUsualArena();
	ASSERT_TRUE(panel);
	// A full line-up is shown and closed first, so that cards left over from it would be noticed
	// in the empty viewer. at(0) throws if no viewer opened.
	LookFromArena(Seen(0));
	tapOn(In(Viewers(panel).at(0)->getRoot(), "btn_close"));

	Common::MsgSocialViewSquadRsp empty;
	empty.set_res(0);
	empty.set_uid(104);
	LookFromArena(empty);
	EXPECT_TRUE(arena().lineup.empty()) << "the earlier line-up is not shown again";
	const std::vector<LookInfo *> viewers = Viewers(panel);
	ASSERT_EQ(viewers.size(), 1u);
	EXPECT_TRUE(Views(viewers[0]).empty());
	// The reply sets no fight value, and the label stays blank rather than showing 0.
	EXPECT_EQ(TextIn(viewers[0]->getRoot(), "total_fight"), "");
}

TEST_F(LookInfoTest, ALineupNobodyCanSeeOrNobodyAskedForShowsNothing)
{
	XianZhan *panel = OpenUsualArena();
	ASSERT_TRUE(panel);
	LookFromArena(Seen(0));
	tapOn(In(Viewers(panel).at(0)->getRoot(), "btn_close"));

	// Code 1 has its own notice; code 5 is unknown and must stay silent. Neither opens a viewer.
	LookFromArena(Seen(1));
	EXPECT_EQ(notice(), lang("CANNOT_SEE"));
	// Lets the first notice run out, so that it is not read as the answer to code 5.
	stepSeconds(1.1);
	LookFromArena(Seen(5));
	EXPECT_EQ(notice(), "");
	EXPECT_TRUE(Viewers(panel).empty());
	EXPECT_EQ(arena().lineup.size(), 2u) << "a refused view keeps the last line-up";

	// The arena gone when the line-up comes: it is dropped.
	tap("btn_close");
	ASSERT_FALSE(ArenaPanel());
	// With the arena closed there is no portrait to tap, so the reply is passed in directly, as if
	// it had come late.
	arena().lookResult(Seen(0));
	EXPECT_EQ(arena().lineup.size(), 2u);
	// Asked for by the friends panel, which is not open: dropped too.
	arena().lookSource = XianZhanLogic::LookFromFriends;
	// The panel is looked for when the reply arrives, not when it was requested; with no friends
	// panel open there is nowhere to put the viewer.
	arena().lookResult(Seen(0));
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 0u);
	EXPECT_EQ(hub->getChildrenCount(), 1u) << "the widget layer alone";
}

TEST_F(LookInfoTest, TheFriendsPanelGetsTheLineupItAskedFor)
{
	// The tag matters: the friends panel is found by it when the line-up comes.
	eng::RefPtr<FriendsStandIn> friends = CommonLayer::createWithTag<FriendsStandIn>(LAYER_ENYUAN);
	ASSERT_TRUE(friends);
	hub->addChild(friends, 100);
	arena().requestLook(XianZhanLogic::LookFromFriends, 103);
	// No answer was set up for this request, so the reply is handed in on the next line.
	exchange();
	arena().lookResult(Seen(0));
	const std::vector<LookInfo *> viewers = Viewers(friends);
	ASSERT_EQ(viewers.size(), 1u);
	EXPECT_EQ(viewers[0]->getZOrder(), 100);
	EXPECT_EQ(Views(viewers[0]).size(), 2u);
	friends->closeLayer();
}
