/*
 * Builds a before-and-after comparison of one card at opening, then waits for a touch to close.
 * initWithTag takes the card at the logic's advanceIdx for name, portrait, frame and race, and the
 * first entries of beforeCards and afterCards for the figures, so these must be set before the
 * popup is built. A small table drives the figure rows, and the touch handlers do no more than
 * claim the touch and close the popup on its end.
 */
#include "Classes/cards/Uplevels.h"

#include "Classes/cards/CardFigures.h"
#include "Classes/cards/CardsUi.h"
#include "Classes/cards/PartnerLogic.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace {

constexpr const char *File = Uplevels::LayoutFile;
constexpr float FullTurn = 360;

std::string Gain(uint32_t after, uint32_t before)
{
	return "+" + util::toString(static_cast<long long>(CardFigures::Difference(after, before)));
}

} // namespace

Uplevels::Uplevels() = default;

Uplevels::~Uplevels() = default;

bool Uplevels::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	root = LayoutFill::Load(guiLayer, File);
	// A layout that fails to load still counts as success: the popup opens without content and a
	// touch closes it.
	if(!root)
		return true;
	if(eng::Widget *turning = LayoutFill::Find(root, "pic_rotate", File))
		turning->runAction(eng::RepeatForever::create(eng::RotateBy::create(TurnSeconds, FullTurn)));

	const PartnerLogic *logic = PartnerLogic::GetInstance();
	const Cards stored = PlayerCard::GetAttribute()->FindCard(logic->advanceIdx);
	// Without a before or an after, the stored card stands in: no gain shows.
	const Cards &before = logic->beforeCards.empty() ? stored : logic->beforeCards.front();
	const Cards &after = logic->afterCards.empty() ? stored : logic->afterCards.front();

	LayoutFill::SetText(root, "label_level", util::toString(stored.level), File);
	LayoutFill::SetText(root, "label_name", stored.name, File);
	LayoutFill::SetImage(root, "icon_hero", CardsUi::PortraitPath(stored.icon, "ui/cardbigHead/"), File);
	SetColor(LayoutFill::Find<eng::ImageView>(root, "pic_", File), stored.quality);
	SetRace(LayoutFill::Find<eng::ImageView>(root, "img_pro", File), stored.race);

	// The member pointer lets one loop read the same field from both cards; a null gain, as for
	// the level, leaves out the third label.
	struct Row
	{
		const char *before;
		const char *after;
		const char *gain;
		uint32_t Cards::*value;
	};
	const Row rows[] = {
		{"number", "label_after_lv", nullptr, &Cards::level},
		{"label_atk", "label_after_atk", "label_add_atk", &Cards::atk},
		{"label_def", "label_after_def", "label_add_def", &Cards::def},
		{"label_hp", "label_after_hp", "label_add_hp", &Cards::hp},
		{"label_gas", "label_after_gas", "label_add_gas", &Cards::gas},
	};
	for(const Row &row : rows)
	{
		LayoutFill::SetText(root, row.before, util::toString(before.*row.value), File);
		LayoutFill::SetText(root, row.after, util::toString(after.*row.value), File);
		if(row.gain)
			LayoutFill::SetText(root, row.gain, Gain(after.*row.value, before.*row.value), File);
	}
	root->setTouchEnabled(true);
	return true;
}

void Uplevels::SetColor(eng::ImageView *image, uint32_t quality)
{
	// Capped before the cast, so a value above INT32_MAX stays positive: 3000000000 is looked up
	// as 2147483647, not as a negative number.
	const std::string frame = CardsUi::CardFramePath(static_cast<int>(std::min<uint32_t>(quality, INT32_MAX)));
	if(image && !frame.empty())
		image->loadTexture(frame);
}

void Uplevels::SetRace(eng::ImageView *image, uint32_t race)
{
	const std::string icon = CardLooks::GetIconPath(static_cast<int>(std::min<uint32_t>(race, INT32_MAX)));
	if(image && !icon.empty())
		image->loadTexture(icon);
}

bool Uplevels::onTouchBegan(eng::Touch *)
{
	// Claiming the touch here is what brings its end to onTouchEnded.
	return true;
}

void Uplevels::onTouchMoved(eng::Touch *)
{
}

void Uplevels::onTouchEnded(eng::Touch *)
{
	// May free the popup: the last thing it does.
	closeLayer();
}
