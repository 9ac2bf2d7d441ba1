/*
 * Builds a viewer that shows another player's cards side by side. The cards must be in place
 * before init runs, because init already draws them: it loads the layout, showLineup binds the
 * close button, and lineupInfo clones one card template per entry for ShowCard to fill. The viewer
 * owns its list, so it needs nothing from the caller once it is made.
 */
#include "Classes/social/LookInfo.h"

#include "Classes/core/CardLooks.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/util.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using LayoutFill::SetText;
using LayoutFill::SetImage;

// One piece's group of a card view: its widgets' names.
struct PieceGroup
{
	const char *group;
	const char *name;
	const char *level;
	const char *icon;
	const char *frame;
	// A pointer to member lets the loop in ShowCard read the weapon, the clothes or the adder of a
	// card without a branch for each. A further slot takes one more row in the table below.
	std::shared_ptr<Goods> Cards::*piece;
};

constexpr PieceGroup Pieces[] = {
	{"weapon_panel", "equi_name_0", "equi_lv", "pic_weapon", "weapon_bg", &Cards::weapon},
	{"clothes_panel", "def_name", "def_lv", "pic_clothes", "clothes_bg", &Cards::clothes},
	{"magic_panel", "magic_name", "magic_lv", "pic_adder", "magic_bg", &Cards::adder},
};

void ShowCard(eng::Widget *view, const Cards &card)
{
	if(auto *name = eng::findWidget<eng::Text>(view, "lb_name"))
	{
		name->setText(card.name);
		name->setColor(CardLooks::Unpack(CardLooks::GetColorByQuality(static_cast<int>(card.quality))));
	}
	SetText(view, "lb_plyfight", util::toString(card.fighting));
	SetText(view, "label_lv", util::toString(card.level));
	SetImage(view, "pic_pro", CardLooks::GetIconPath(static_cast<int>(card.race)));
	SetImage(view, "icon_hero", ResPaths::BigHeadFolder + card.icon + ".png");
	SetImage(view, "pic_cardbox", CardLooks::getCardbgPath(static_cast<int>(card.quality)));

	// A gift skill of 0 means the card has none, so the pane is hidden and the skill table is not
	// asked.
	if(card.giftsskill == 0)
	{
		if(eng::Widget *skill = eng::findWidget<eng::Widget>(view, "skill_pane"))
			skill->setVisible(false);
	}
	else
	{
		const Skills skill = SkillConfig::GetInstance()->FindItem(card.giftsskill);
		SetText(view, "skill_name", skill.skill_name);
		SetText(view, "skill_lv_1", util::toString(skill.lv));
		SetImage(view, "pic_skill", "icon/skillIcon/" + skill.icon + ".png");
		SetImage(view, "shill_bg", LookInfo::FrameOf(skill.quality));
	}

	// The view is a fresh clone, so a group without a piece of this card has to be hidden, or it
	// would stay on view as the template has it.
	for(const PieceGroup &group : Pieces)
	{
		const std::shared_ptr<Goods> &piece = card.*group.piece;
		// A piece another card wears is not this card's.
		if(piece && piece->cardid == card.cardid)
		{
			SetText(view, group.name, piece->name);
			SetText(view, group.level, util::toString(piece->level));
			SetImage(view, group.icon, ResPaths::EquipIconFolder + piece->icon + ".png");
			SetImage(view, group.frame, LookInfo::FrameOf(piece->quality));
		}
		else if(eng::Widget *hidden = eng::findWidget<eng::Widget>(view, group.group))
			hidden->setVisible(false);
	}
}

} // namespace

eng::RefPtr<LookInfo> LookInfo::create(std::vector<Lineup> cards)
{
	// As Node::make, with the line-up to draw.
	LookInfo *viewer = new LookInfo(std::move(cards));
	// A failed init gives up the creating reference at once. On success that reference goes to
	// autorelease, and the returned RefPtr keeps the viewer alive beyond it.
	if(!viewer->init())
	{
		viewer->release();
		return nullptr;
	}
	viewer->autorelease();
	return eng::RefPtr<LookInfo>(viewer);
}

LookInfo::LookInfo(std::vector<Lineup> cards)
	: cards(std::move(cards))
{
}

std::string LookInfo::FrameOf(int quality)
{
	// The card screens' item frames, without their fallback of a bare folder.
	return quality >= 1 && quality <= 4 ? CardLooks::GetIconFramePath(quality) : std::string();
}

bool LookInfo::init()
{
	if(!eng::Layout::init())
		return false;
	root = eng::LayoutReader::loadFromFile(LayoutFile);
	if(!root)
		return false;
	addChild(root, RootZ);
	showLineup();
	return true;
}

void LookInfo::showLineup()
{
	if(eng::Widget *close = eng::findWidget<eng::Widget>(root, "btn_close"))
		close->addTapListener([this](eng::Widget *sender) { closeLineup(sender); });
	lineupInfo();
}

// The total strength is read from the first entry, since each Lineup carries the viewed player's
// strength beside its card.
void LookInfo::lineupInfo()
{
	// With no card there is no strength to show.
	SetText(root, "total_fight", cards.empty() ? std::string() : util::toString(cards.front().fight));
	auto *list = eng::findWidget<eng::ScrollView>(root, "look_scro");
	// An empty line-up does not load the card file; the null template then ends the drawing below.
	eng::RefPtr<eng::Widget> template_ = cards.empty() ? nullptr : eng::LayoutReader::loadFromFile(CardFile);
	if(!list || !template_)
		return;
	for(size_t i = 0; i < cards.size(); ++i)
	{
		eng::RefPtr<eng::Widget> view = template_->clone();
		if(!view)
			continue;
		// The id is the player's and not the card's, so the views of one line-up share this name
		// and cannot be told apart by it.
		view->setName("look_" + util::toString(cards[i].uid));
		// The place comes from the index, so the third card stands at x = 384, and a clone that
		// failed leaves a gap.
		view->setPosition(CardStep * static_cast<float>(i), 0);
		list->addChild(view);
		ShowCard(view, cards[i].card);
	}
}

void LookInfo::closeLineup(eng::Widget *)
{
	// The whole viewer goes, so nothing of it stays on the panel.
	removeFromParent();
}
