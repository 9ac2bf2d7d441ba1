/*
 * Runs the skill re-roll of one card: a ring of possible skills, a spin that stops on the drawn
 * one, and the choice to keep or discard it. ChangeSkill sends the request, after a cost notice
 * when it is not free. RandomSkill then starts the spin, and LightStep and OnCellLit hand over to
 * each other step by step until the last cell. The buttons follow three states: idle
 * (HiddenConfirm), spinning (Spin) and deciding (HiddenReset), tracked by `spin` and `deciding`.
 * `cells`, the widget tags in the ring and the cell numbers in the spin's steps share one
 * numbering and must stay in line.
 */
#include "Classes/cards/ResetSkill.h"

#include "Classes/cards/CardPanels.h"
#include "Classes/cards/CardsUi.h"
#include "Classes/cards/PartnerInfoView.h"
#include "Classes/cards/PartnerLogic.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/RandomSource.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// The ring's 24 places, clockwise from the top-left corner.
constexpr float Places[ReRollSpin::MaxCells][2] = {
	{245, 550}, {325, 550}, {405, 550}, {485, 550}, {565, 550}, {645, 550}, {725, 550},
	{725, 470}, {725, 390}, {725, 310}, {725, 230}, {725, 150},
	{725, 70}, {645, 70}, {565, 70}, {485, 70}, {405, 70}, {325, 70},
	{245, 70}, {245, 150}, {245, 230}, {245, 310}, {245, 390}, {245, 470},
};
constexpr float IconX = 35;
constexpr float IconY = 35;
constexpr float LevelX = 35;
constexpr float LevelY = 10;
constexpr int LevelZ = 4;
// The two answers sent with requestReplace: keep the rolled skill, or keep the card's own.
constexpr uint32_t KeepRolled = 1;
constexpr uint32_t KeepOwn = 2;

std::string LevelText(int32_t level)
{
	return "LV." + util::toString(level);
}

} // namespace

ResetSkill::ResetSkill()
{
	PartnerLogic::GetInstance()->init();
}

ResetSkill::~ResetSkill() = default;

bool ResetSkill::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	// A card given through SetCardInfo counts here only if it was set before this call; otherwise
	// the card selected in PartnerLogic is looked up.
	if(!cardGiven)
		card = PlayerCard::GetAttribute()->FindCard(PartnerLogic::GetInstance()->selectedCard.idx);
	// The ring hangs on the gui layer, not on the layout, so it exists even when the layout cannot
	// be loaded and Spin can still walk it.
	ring = eng::Layout::create();
	ring->setName(RingName);
	guiLayer->addWidget(ring, RingZ);
	root = LayoutFill::Load(guiLayer, LayoutFile);
	if(!root)
		return true;
	LayoutFill::OnTap(root, "btn_close", LayoutFile, [this](eng::Widget *sender) { OnClose(sender); });
	LayoutFill::OnTap(root, "btn_reset", LayoutFile, [this](eng::Widget *sender) { ChangeSkill(sender); });

	const Skills own = SkillConfig::GetInstance()->FindItem(card.giftsskill);
	ShowSkillTexts(own);
	eng::RefPtr<eng::Widget> current = MakeCell(own);
	current->setName(CurrentCell);
	current->setPosition(CurrentX, CurrentY);
	root->addChild(current, CellZ);

	LayoutFill::OnTap(root, "btn_agree", LayoutFile, [this](eng::Widget *sender) { AgreeReplace(sender); });
	LayoutFill::OnTap(root, "btn_disagree", LayoutFile, [this](eng::Widget *sender) { RefuseReplace(sender); });
	HiddenConfirm();
	// Has to come before ShowAllSkills, which fills the ring from this pool.
	GetAllSkills();
	ShowAllSkills();
	updateFreeCount();
	return true;
}

void ResetSkill::SetCardInfo(const Cards &given)
{
	card = given;
	cardGiven = true;
}

// A value above 0.5 gives one lap, the rest two. The laps change the length of the show, not the
// skill it is heading for.
void ResetSkill::RandomSkill(uint32_t skillId)
{
	const int laps = eng::RandomSource::getInstance().nextUnit() > 0.5 ? 1 : 2;
	Spin(skillId, laps);
}

void ResetSkill::Spin(uint32_t skillId, int laps)
{
	// Both buttons stay visible but dead until HiddenReset, so the close button cannot take the
	// panel away in mid-spin.
	SetTouchable("btn_reset", false, true);
	SetTouchable("btn_close", false, true);
	newSkill = skillId;
	eng::log("skill id = %u", skillId);
	// Clears what the last spin left behind, above all the enlarged cell it stopped on.
	for(eng::Widget *cell : ring->getWidgetChildren())
	{
		cell->stopAllActions();
		cell->setScale(1.0f);
	}
	// Comes before the spin is built, because CellFor may put a first cell into an empty ring and
	// so change cells.size().
	const int target = CellFor(skillId);
	// While set, `spin` also marks a spin in progress, which ChangeSkill checks. One lap over 24
	// cells to target 2 gives the cells 0, 1 and 2 with waits of 0.05, 0.10 and 0.15 seconds.
	spin = std::make_unique<ReRollSpin>(static_cast<int>(cells.size()), laps, target);
	litCells.clear();
	LightStep(0);
}

void ResetSkill::updateFreeCount()
{
	const PartnerLogic *logic = PartnerLogic::GetInstance();
	// Subtracted in 64 bits, so a total of 3 with 5 used gives -2 and shows as 0 instead of
	// wrapping round.
	const int64_t left = int64_t{logic->sumnum} - logic->skillnum;
	LayoutFill::SetText(root, "lv_count", util::toString(static_cast<long long>(std::max<int64_t>(0, left))),
		LayoutFile);
}

void ResetSkill::HiddenConfirm()
{
	deciding = false;
	SetTouchable("btn_agree", false, false);
	SetTouchable("btn_disagree", false, false);
	SetTouchable("btn_reset", true, true);
	SetTouchable("btn_close", true, true);
}

void ResetSkill::HiddenReset()
{
	deciding = true;
	SetTouchable("btn_agree", true, true);
	SetTouchable("btn_disagree", true, true);
	SetTouchable("btn_reset", false, false);
	// The player may leave without deciding: nothing else would let go of
	// the panel when the keep or discard is refused.
	SetTouchable("btn_close", true, true);
}

// Skill id 0 puts the card's own skill back on show. This changes the display alone;
// card.giftsskill keeps its value.
void ResetSkill::updateCurrentSkill(uint32_t skillId)
{
	const Skills skill = SkillConfig::GetInstance()->FindItem(skillId != 0 ? skillId : card.giftsskill);
	if(eng::Widget *current = root ? root->findByName(CurrentCell) : nullptr)
		FillCell(current, skill);
	ShowSkillTexts(skill);
}

void ResetSkill::OnClose(eng::Widget *)
{
	// A drawn skill nobody kept: the details show the card's own again.
	if(deciding)
		if(PartnerInfoView *details = CardPanels::Details())
			details->CancelReplace();
	closeLayer();
}

void ResetSkill::ChangeSkill(eng::Widget *)
{
	// A tap does nothing while a spin runs or a drawn skill still waits for its answer.
	if(spin || deciding)
		return;
	PartnerLogic *logic = PartnerLogic::GetInstance();
	const uint32_t cost = logic->NextReRollCost();
	// A free re-roll is requested at once; a paid one waits for ComfirmCost.
	if(cost == 0)
	{
		logic->requestChangeSkill(logic->selectedCard.idx);
		return;
	}
	// A second tap while the notice is open replaces it, so there is one notice at a time.
	if(costNotice)
		costNotice->removeFromParent();
	costNotice = eng::LayoutReader::loadFromFile(CostFile);
	if(!costNotice || !root)
		return;
	root->addChild(costNotice, CostZ);
	if(auto *text = LayoutFill::Find<eng::Text>(costNotice, "text_frame", CostFile))
	{
		text->setFontSize(CostFontSize);
		text->setText(LangFormat::Lang(LangFormat::ResetSkill, static_cast<int32_t>(std::min<uint32_t>(cost, INT32_MAX))));
	}
	LayoutFill::OnTap(costNotice, "btn_ok", CostFile, [this](eng::Widget *sender) { ComfirmCost(sender); });
	LayoutFill::OnTap(costNotice, "btn_cancle", CostFile, [this](eng::Widget *sender) { CloseCostNotice(sender); });
}

// Sends the answer and no more: the buttons and `deciding` stay as they are until HiddenConfirm
// runs.
void ResetSkill::AgreeReplace(eng::Widget *)
{
	PartnerLogic::GetInstance()->requestReplace(card.idx, KeepRolled);
}

void ResetSkill::RefuseReplace(eng::Widget *)
{
	PartnerLogic::GetInstance()->requestReplace(card.idx, KeepOwn);
}

void ResetSkill::ComfirmCost(eng::Widget *sender)
{
	CloseCostNotice(sender);
	PartnerLogic *logic = PartnerLogic::GetInstance();
	logic->requestChangeSkill(logic->selectedCard.idx);
}

void ResetSkill::CloseCostNotice(eng::Widget *)
{
	// The button being tapped is the notice's own: it stays alive until the tap is over.
	if(costNotice)
		costNotice->removeFromParent();
	costNotice = nullptr;
}

void ResetSkill::GetAllSkills()
{
	pool = SkillConfig::GetInstance()->ReRollPool(card.race, card.quality);
}

void ResetSkill::ShowAllSkills()
{
	ring->removeAllChildren();
	std::vector<Skills> shuffled = pool;
	eng::RandomSource &random = eng::RandomSource::getInstance();
	// A Fisher-Yates shuffle from the back: with three skills, i = 3 swaps entry 2 with one of
	// entries 0 to 2, then i = 2 swaps entry 1 with one of entries 0 and 1. It works on a copy, so
	// the pool keeps its order.
	for(size_t i = shuffled.size(); i > 1; --i)
		std::swap(shuffled[i - 1], shuffled[static_cast<size_t>(random.next()) % i]);
	// The ring has its places; a larger pool shows what fits.
	if(shuffled.size() > static_cast<size_t>(ReRollSpin::MaxCells))
		shuffled.resize(ReRollSpin::MaxCells);
	cells = shuffled;
	const size_t count = cells.size();
	for(size_t tag = 0; tag < count; ++tag)
	{
		eng::RefPtr<eng::Widget> cell = MakeCell(cells[tag]);
		NameCell(cell, static_cast<int>(tag));
		// A smaller ring spreads round the places.
		const float *place = Places[tag * ReRollSpin::MaxCells / count];
		// With 10 cells, tag 3 takes place 3 * 24 / 10 = 7, at {725, 470}. As there are at most 24
		// cells, no two share a place.
		cell->setPosition(place[0], place[1]);
		ring->addChild(cell, CellZ);
	}
}

// Builds the empty widgets and leaves the content to FillCell, which finds them by the names set
// here; the names have to change in both.
eng::RefPtr<eng::Widget> ResetSkill::MakeCell(const Skills &skill)
{
	eng::RefPtr<eng::Layout> cell = eng::Layout::create();
	cell->setSize(eng::Size(CellSize, CellSize));
	cell->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	cell->setBackgroundImageScale9Enabled(true);
	eng::RefPtr<eng::ImageView> icon = eng::ImageView::create();
	icon->setName("skill_icon");
	icon->setPosition(IconX, IconY);
	cell->addChild(icon);
	eng::RefPtr<eng::Text> level = eng::Text::create();
	level->setName("ib_skill_level");
	level->setPosition(LevelX, LevelY);
	level->setColor(eng::Color3B(0, 0, 0));
	cell->addChild(level, LevelZ);
	FillCell(cell, skill);
	return cell;
}

void ResetSkill::FillCell(eng::Widget *cell, const Skills &skill)
{
	if(auto *frame = dynamic_cast<eng::Layout *>(cell))
		frame->setBackgroundImage(CardLooks::GetIconFramePath(skill.quality));
	if(auto *icon = cell->findByName<eng::ImageView>("skill_icon"))
		icon->loadTexture(CardsUi::SkillIconPath(skill.icon));
	if(auto *level = cell->findByName<eng::Text>("ib_skill_level"))
		level->setText(LevelText(skill.lv));
}

// The tag is the skill's index in `cells` and the cell number in the spin's steps; CellAt finds
// the widget by it.
void ResetSkill::NameCell(eng::Widget *cell, int tag)
{
	cell->setTag(tag);
	cell->setName(CellPrefix + util::toString(tag));
}

eng::Widget *ResetSkill::CellAt(int tag) const
{
	for(eng::Widget *cell : ring->getWidgetChildren())
		if(cell->getTag() == tag)
			return cell;
	return nullptr;
}

// Gives the tag the spin is to stop on. It may change the ring, so it has to run before the spin's
// steps are worked out.
int ResetSkill::CellFor(uint32_t skillId)
{
	for(size_t tag = 0; tag < cells.size(); ++tag)
		if(static_cast<uint32_t>(cells[tag].skill_id) == skillId)
			return static_cast<int>(tag);
	// Not on the ring: it takes a cell, so the spin stops on what was drawn.
	const Skills drawn = SkillConfig::GetInstance()->FindItem(skillId);
	if(cells.empty())
	{
		cells.push_back(drawn);
		eng::RefPtr<eng::Widget> cell = MakeCell(drawn);
		NameCell(cell, 0);
		cell->setPosition(Places[0][0], Places[0][1]);
		ring->addChild(cell, CellZ);
		return 0;
	}
	// FallbackCell may lie beyond a small ring, so the last cell's tag caps it. The list entry and
	// the widget are then changed together to keep them in step.
	const int tag = std::min(FallbackCell, static_cast<int>(cells.size()) - 1);
	cells[static_cast<size_t>(tag)] = drawn;
	if(eng::Widget *cell = CellAt(tag))
		FillCell(cell, drawn);
	return tag;
}

void ResetSkill::ShowSkillTexts(const Skills &skill)
{
	LayoutFill::SetText(root, "lb_skill_name", skill.skill_name, CardsUi::SkillNameColour(skill.quality), LayoutFile);
	if(auto *description = LayoutFill::Find<eng::Text>(root, "ta_skill_des", LayoutFile))
	{
		description->setFontSize(DescriptionFontSize);
		description->setText(skill.skill_des);
	}
	LayoutFill::SetText(root, "lb_skill_level", LevelText(skill.lv), LayoutFile);
}

// Plays one step: the wait, the growth, then OnCellLit with the step's index, which starts the
// next one. `spin` must be set and `step` within its steps.
void ResetSkill::LightStep(size_t step)
{
	const ReRollSpin::Step &next = spin->getSteps()[step];
	eng::Widget *cell = CellAt(next.cell);
	// With no widget to light, the show ends here and the player goes straight to the decision.
	if(!cell)
	{
		spin = nullptr;
		HiddenReset();
		return;
	}
	// A cell still dimming from the last turn lights from where it stands.
	cell->stopAllActions();
	cell->runAction(eng::Sequence::create({eng::DelayTime::create(next.wait).get(),
		eng::ScaleTo::create(LightSeconds, HighlightScale).get(),
		eng::CallFunc::create(this, &ResetSkill::OnCellLit, step).get()}));
}

void ResetSkill::OnCellLit(eng::Node *cell, size_t step)
{
	litCells.push_back(cell->getTag());
	// Worked out before `spin` is cleared below, since it reads the spin's steps.
	const bool last = step + 1 >= spin->getSteps().size();
	if(last && spin->endsOnTarget())
	{
		// The drawn skill's cell stays lit.
		spin = nullptr;
		HiddenReset();
		updateCurrentSkill(newSkill);
		return;
	}
	// The dimming runs alongside the next cell's wait, so the spin does not pause for it.
	cell->runAction(eng::ScaleTo::create(DimSeconds, 1.0f));
	if(last)
	{
		spin = nullptr;
		HiddenReset();
		return;
	}
	LightStep(step + 1);
}

// Touch and visibility are set apart because a spin leaves its buttons in view but dead, while the
// decision hides the reset button altogether. A button the layout lacks is passed over.
void ResetSkill::SetTouchable(const char *name, bool touchable, bool shown)
{
	if(eng::Widget *button = LayoutFill::Find(root, name, LayoutFile))
	{
		button->setTouchEnabled(touchable);
		button->setVisible(shown);
	}
}
