/*
 * Lists one chapter's levels in a scrolling strip and shows the chosen level's costs and rewards.
 * addItems clones the items once, named after the normal level ids; showView then fills those same
 * items for the normal or the elite chapter, which is why elite ids are shifted back by
 * EliteLevelOffset to find them. Pictures and challenge buttons carry the full level id as user
 * text, which ShowlevelsItem and CardsLevel read back on a tap. XianTuLogic's currentCopyId is
 * taken as the normal chapter's id in both views, and the elite chapter's id is derived from it.
 */
#include "Classes/campaign/SelectLevels.h"

#include "Classes/campaign/XianTuLogic.h"
#include "Classes/campaign/campaignUi.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <vector>

namespace {

// The pictures of the strip in each view.
struct StripArt
{
	// Replaces LockedPicture on a level the player has reached. The locked picture is the same in
	// both views, so it is not part of this set.
	const char *unlocked;
	const char *selected;
	const char *background;
	const char *challenge;
	const char *challengePressed;
};

const StripArt NormalArt = {"ui/xiantu/levels/pic_levels_on.png", "ui/xiantu/levels/pic_selected.png",
	"ui/xiantu/levels/pic_levels_di.png", "ui/xiantu/levels/btn_challenge_nomal.png",
	"ui/xiantu/levels/btn_challenge_selected.png"};
const StripArt EliteArt = {"ui/xiantu/levels/pic_elite_levels_on.png", "ui/xiantu/levels/pic_elite_di.png",
	"ui/xiantu/levels/pic_elite_bg.png", "ui/xiantu/levels/btn_elite_challenge_nomal.png",
	"ui/xiantu/levels/btn_elite_challenge_selected.png"};
constexpr const char *LockedPicture = "ui/xiantu/levels/pic_levels_off.png";
constexpr const char *StarOff = "ui/xiantu/levels/pic_start_off.png";
constexpr const char *StarOn = "ui/xiantu/levels/pic_start_on.png";
// In the order they light up; ShowStarts uses the star number as the index.
constexpr const char *Stars[] = {"img_start_0", "img_start_1", "img_start_2"};

constexpr const char *SoulPicture = "ui/partner/hun.png";
constexpr const char *MaterialFrame = "ui/common/pic_cardbox_red.png";
const eng::Size RewardFrameSize(70, 70);
const eng::Vec2 RewardLabelAt(0, -50);
constexpr float RewardFontSize = 20;
const eng::Color3B SoulColour(0, 0, 255);
const eng::Color3B MaterialColour(255, 0, 255);

// The id a tapped widget carries, 0 without a sender.
uint32_t CarriedId(eng::Widget *sender)
{
	return sender ? util::toUint(sender->getUserText()) : 0;
}

eng::RefPtr<eng::Text> RewardLabel(const std::string &text)
{
	eng::RefPtr<eng::Text> label = eng::Text::create(text, "", RewardFontSize);
	// Relative to the icon the label is added to, so it sits below the icon's origin and moves
	// with it.
	label->setPosition(RewardLabelAt);
	return label;
}

eng::RefPtr<eng::ImageView> RewardFrame(const std::string &image)
{
	eng::RefPtr<eng::ImageView> frame = eng::ImageView::create();
	// An empty name means the item's quality has no look; the frame then keeps its size but gets
	// no picture.
	if(!image.empty())
		frame->loadTexture(image);
	frame->setScale9Enabled(true);
	frame->setSize(RewardFrameSize);
	return frame;
}

} // namespace

SelectLevels::SelectLevels() = default;
SelectLevels::~SelectLevels() = default;

bool SelectLevels::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	// Without the layout the panel still counts as initialised, only empty, and the steps below
	// that need its widgets are skipped.
	rootLayout = LoadPanelLayout(*guiLayer, LayoutFile, [this](eng::Widget *sender) { OnClose(sender); });
	if(!rootLayout)
		return true;

	XianTuLogic *logic = XianTuLogic::GetInstance();
	const uint32_t copyId = logic->currentCopyId;
	// Has to come before either view is shown, because showView looks its items up in the strip by
	// name.
	addItems(copyId);
	showChapter(copyId);
	// showElite is a one-time request to open on the elite view. It is reset in both branches, so
	// the next opening starts on the normal view unless it is set again. The chapter heading above
	// is filled from the normal chapter either way.
	if(logic->showElite == 1)
	{
		logic->showElite = 0;
		ShowEliteLevels(nullptr);
	}
	else
	{
		logic->showElite = 0;
		showView(copyId, false);
	}
	NewPlayer::ShowOnRunningScene();
	return true;
}

void SelectLevels::addItems(uint32_t copyId)
{
	strip = LayoutFill::Find<eng::ScrollView>(rootLayout, "levels_panel", LayoutFile);
	eng::RefPtr<eng::Widget> itemTemplate = eng::LayoutReader::loadFromFile(ItemFile);
	// Without the template the strip stays empty; findItem then returns null and showView logs and
	// skips the levels.
	if(!strip || !itemTemplate)
		return;
	float x = 0;
	for(const LevelsItem *row : LevelsItemConfig::GetInstance()->LevelsOf(copyId))
	{
		eng::RefPtr<eng::Widget> item = itemTemplate->clone();
		// The name is the key findItem searches by, so it has to be built from the normal level id
		// with the same ItemName.
		item->setName(ItemName(static_cast<uint32_t>(row->id)));
		item->setPosition(x, 0);
		strip->addChild(item);
		x += LevelWidth;
	}
	// x has moved one width past the last item, which makes it the total width: three levels stand
	// at 0, 1 and 2 widths and the content is 3 widths wide.
	strip->setInnerContainerSize(eng::Size(x, 0));
}

void SelectLevels::showChapter(uint32_t copyId)
{
	// The elite view does not come through here, so the title and picture of the normal chapter
	// stay up while elite levels are shown.
	const Level chapter = LevelConfig::GetInstance()->FindItem(copyId);
	if(auto *title = LayoutFill::Find<eng::ImageView>(rootLayout, "img_fb_title", LayoutFile))
		title->loadTexture(ResPaths::LevelNameIconFolder + chapter.map + ".png");
	if(auto *picture = LayoutFill::Find<eng::ImageView>(rootLayout, "img_fubentu", LayoutFile))
	{
		picture->loadTexture(ResPaths::LevelIconFolder + chapter.map + ".png");
		picture->setScaleX(1.65f);
		picture->setScaleY(1.6f);
	}
	LayoutFill::ShowBalances(rootLayout, LayoutFile);
	if(auto *label = LayoutFill::Find<eng::Text>(rootLayout, "label_energy", LayoutFile))
		label->setText(util::toString(PlayerCard::GetAttribute()->energy));
}

void SelectLevels::GetlevelsNomal(uint32_t copyId)
{
	// Also refreshes the balances and the energy, which showView leaves alone.
	showChapter(copyId);
	showView(copyId, false);
}

void SelectLevels::Getlevels(uint32_t eliteCopyId)
{
	showView(eliteCopyId, true);
}

void SelectLevels::showView(uint32_t copyId, bool elite)
{
	const PlayerCard *player = PlayerCard::GetAttribute();
	const LevelInfo progress = elite ? player->FindFubenElite(copyId) : player->FindFuben(copyId);
	// The number of levels reached serves as the position of the newest one. With 4 levels in the
	// progress, the fourth row of the table is the one whose details are shown and which the strip
	// scrolls to.
	const size_t newest = progress.levels.size();
	const StripArt &art = elite ? EliteArt : NormalArt;
	auto *background = LayoutFill::Find<eng::ImageView>(rootLayout, "pic_levels_di", LayoutFile);

	size_t i = 0;
	for(const LevelsItem *row : LevelsItemConfig::GetInstance()->LevelsOf(copyId))
	{
		// Counted before the row can be skipped, so that i remains the row's position in the
		// chapter and still compares with `newest` after a missing item.
		++i;
		const uint32_t id = static_cast<uint32_t>(row->id);
		// The strip holds the normal levels; an elite level shows on its
		// normal level's item.
		eng::Widget *item = findItem(elite ? id - EliteLevelOffset : id);
		if(!item)
		{
			eng::log("SelectLevels: level %u has no item in the strip, left out", id);
			continue;
		}
		if(auto *name = LayoutFill::Find<eng::Text>(item, "label_lv_name", ItemFile))
			name->setText(row->name);
		if(auto *energy = LayoutFill::Find<eng::Text>(item, "label_energy", ItemFile))
			energy->setText(util::toString(row->energy));
		auto *picture = LayoutFill::Find<eng::ImageView>(item, "img_level", ItemFile);
		auto *selection = LayoutFill::Find<eng::ImageView>(item, "img_level_di", ItemFile);
		auto *challenge = LayoutFill::Find<eng::Button>(item, "btn_challenge", ItemFile);
		if(!picture || !selection || !challenge)
			continue;

		// The items are shared by both views and filled again on each switch, so everything goes
		// back to locked, unselected and starless first. Otherwise a level reached in one view
		// would look open in the other.
		picture->loadTexture(LockedPicture);
		picture->setTouchEnabled(false);
		// The full id, elite offset included: it is how a tap tells which view the level belongs
		// to.
		picture->setUserText(util::toString(id));
		picture->addTapListener([this](eng::Widget *sender) { ShowlevelsItem(sender); });
		selection->setVisible(false);
		challenge->loadTextureNormal(art.challenge);
		challenge->loadTexturePressed(art.challengePressed);
		challenge->setUserText(util::toString(id));
		challenge->addTapListener([this](eng::Widget *sender) { CardsLevel(sender); });
		challenge->setEnabled(false);
		for(const char *star : Stars)
			if(auto *image = LayoutFill::Find<eng::ImageView>(picture, star, ItemFile))
				image->loadTexture(StarOff);

		// A level absent from the progress has not been reached and keeps the locked state set
		// above.
		if(const Levels *reached = progress.FindLevel(id))
		{
			// The level not yet cleared is the one offered.
			if(reached->result == 0)
			{
				picture->setEnabled(true);
				select(item, true, elite);
			}
			// A result of 0 lights nothing, so the level on offer keeps its dark stars.
			ShowStarts(picture, static_cast<int>(reached->result));
			picture->loadTexture(art.unlocked);
			picture->setTouchEnabled(true);
			selection->loadTexture(art.selected);
			if(background)
				background->loadTexture(art.background);
		}
		if(i != newest)
			continue;

		// Filled from the table row of the view being shown, so an elite level lists its own cost
		// and rewards rather than those of the normal level whose item it borrows.
		showDetails(*row);
		if(elite)
			eng::log("need energy = %i", row->energy);
		if(eng::Widget *general = LayoutFill::Find(rootLayout, "btn_general", LayoutFile))
			general->addTapListener([this](eng::Widget *sender) { ShowNomalLevels(sender); });
		if(eng::Widget *eliteTab = LayoutFill::Find(rootLayout, "btn_elite", LayoutFile))
			eliteTab->addTapListener([this](eng::Widget *sender) { OnClickElitet(sender); });
		// In a cleared chapter the last level stays open to challenge.
		if(progress.finished == 1)
		{
			picture->setEnabled(true);
			select(item, true, elite);
		}
	}

	// Back to the start first: scrollToNewest moves relative to the current position, so a strip
	// scrolled earlier would end up too far along.
	if(strip)
		strip->setInnerContainerPosition(eng::Vec2(0, 0));
	scrollToNewest(newest);
}

void SelectLevels::select(eng::Widget *item, bool selected, bool elite)
{
	// The challenge button follows the selection, so a level has to be selected before it can be
	// fought.
	if(auto *challenge = LayoutFill::Find<eng::Button>(item, "btn_challenge", ItemFile))
		challenge->setEnabled(selected);
	if(auto *selection = LayoutFill::Find<eng::ImageView>(item, "img_level_di", ItemFile))
	{
		// The picture is chosen again on selection because the same item serves both views; a
		// hidden one needs no change.
		if(selected)
			selection->loadTexture(elite ? EliteArt.selected : NormalArt.selected);
		selection->setVisible(selected);
	}
}

void SelectLevels::showDetails(const LevelsItem &row)
{
	const std::pair<const char *, std::string> details[] = {
		{"label_levels_name", row.name},
		{"label_need_energy", util::toString(row.energy)},
		{"label_difficulty", util::toString(row.lv)},
		{"label_exp", util::toString(row.exp)},
		{"label_get_copper", util::toString(row.coin)},
	};
	// A label the layout lacks is skipped and the others are still filled.
	for(const auto &detail : details)
		if(auto *label = LayoutFill::Find<eng::Text>(rootLayout, detail.first, LayoutFile))
			label->setText(detail.second);
	if(auto *area = LayoutFill::Find<eng::ImageView>(rootLayout, "pic_di", LayoutFile))
	{
		// The rewards of the level shown before are children of this area and would remain under
		// the new ones.
		area->removeAllChildren();
		RewardList(area, row);
	}
}

void SelectLevels::scrollToNewest(size_t unlocked)
{
	if(!strip)
		return;
	// In level widths, take a view of 3 and a content of 10. With 2 levels reached nothing moves,
	// as they all fit. With 5, the strip moves by 5 - 1 = 4, which puts the fifth level at the
	// left edge. With 9, which is more than 10 - 3, it moves by 7 and stops at the end of the
	// content instead of showing empty space behind it.
	const float view = strip->getContentSize().width;
	const float content = strip->getInnerContainerSize().width;
	const float reached = LevelWidth * static_cast<float>(unlocked);
	if(view >= reached)
		return;
	const float left = reached > content - view ? content - view : reached - LevelWidth;
	const eng::Vec2 at = strip->getInnerContainerPosition();
	strip->setInnerContainerPosition(eng::Vec2(at.x - left, at.y));
}

eng::Widget *SelectLevels::findItem(uint32_t normalLevelId)
{
	// Null without a strip as well as for an unknown id, so callers have to check.
	return strip ? strip->getInnerContainer()->findByName(ItemName(normalLevelId)) : nullptr;
}

void SelectLevels::ShowNomalLevels(eng::Widget *)
{
	GetlevelsNomal(XianTuLogic::GetInstance()->currentCopyId);
}

void SelectLevels::ShowEliteLevels(eng::Widget *)
{
	// Shows the elite progress the player already holds, without asking the server.
	Getlevels(XianTuLogic::GetInstance()->currentCopyId + EliteChapterOffset);
}

void SelectLevels::OnClickElitet(eng::Widget *)
{
	// Only sends the request; the strip stays as it is until something shows the elite view.
	XianTuLogic::GetInstance()->RequestFubenElite();
}

void SelectLevels::ShowlevelsItem(eng::Widget *sender)
{
	const uint32_t id = CarriedId(sender);
	// Elite ids lie above this bound, so the id alone decides the view and no separate flag has to
	// be kept in step with the strip.
	const bool elite = id > EliteLevelsAbove;
	const std::string target = ItemName(elite ? id - EliteLevelOffset : id);
	// Walks the normal chapter even for an elite tap, since the items bear normal ids. Each item
	// is either selected or deselected, which clears the previous selection without having to
	// remember it.
	for(const LevelsItem *row : LevelsItemConfig::GetInstance()->LevelsOf(XianTuLogic::GetInstance()->currentCopyId))
	{
		eng::Widget *item = findItem(static_cast<uint32_t>(row->id));
		if(item)
			select(item, item->getName() == target, elite);
	}
	// Looked up by the full id, not the shifted one, so an elite level gets its own numbers.
	showDetails(LevelsItemConfig::GetInstance()->FindItem(id));
}

void SelectLevels::CardsLevel(eng::Widget *sender)
{
	const uint32_t id = CarriedId(sender);
	// The cost is read from the table by the id on the button. The energy is checked here but not
	// deducted.
	if(CanPayEnergy(LevelsItemConfig::GetInstance()->FindItem(id).energy))
		XianTuLogic::GetInstance()->RequestChallenge(id);
}

void SelectLevels::ShowStarts(eng::Widget *picture, int stars)
{
	// Stars has three entries, so a larger count would read past its end; such a value lights no
	// star at all.
	if(stars < 1 || stars > 3)
		return;
	// Lights from the first star on: 2 lights img_start_0 and img_start_1. It never darkens one,
	// so it depends on showView having set them all to StarOff.
	for(int s = 0; s < stars; ++s)
		if(auto *star = LayoutFill::Find<eng::ImageView>(picture, Stars[s], ItemFile))
			star->loadTexture(StarOn);
}

void SelectLevels::RewardList(eng::Widget *area, const LevelsItem &row)
{
	// Cleared before anything else, so that a reward this level lacks is null. The layout at the
	// end relies on that to tell which rewards are present, and a leftover from the previous level
	// would be placed again.
	for(auto *member : {&soulIcon, &equipFrame, &equipIcon, &cardFrame, &cardIcon, &materialFrame, &materialIcon})
		*member = nullptr;
	for(auto *member : {&soulLabel, &equipLabel, &materialLabel})
		*member = nullptr;
	if(!area)
		return;

	if(row.soulitem > 0)
	{
		soulIcon = eng::ImageView::create(SoulPicture);
		area->addChild(soulIcon);
		soulLabel = RewardLabel(LangFormat::Lang(LangFormat::Hun, row.soulitem));
		soulLabel->setColor(SoulColour);
		soulIcon->addChild(soulLabel);
	}

	// GetReward gives an empty text when there is no equipment to show, and the whole block is
	// then skipped.
	const std::string equipId = util::GetReward(row.equipitem);
	if(!equipId.empty())
	{
		const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(util::toUint(equipId));
		// Can be null for a quality without a look; the frame then has no picture and the label
		// keeps its default colour.
		const CardLooks::ItemLook *look = CardLooks::ItemLookOf(goods.quality);
		equipFrame = RewardFrame(look ? look->frame : "");
		area->addChild(equipFrame);
		equipIcon = eng::ImageView::create(ResPaths::EquipIconFolder + goods.icon + ".png");
		equipFrame->addChild(equipIcon);
		equipLabel = RewardLabel(goods.name);
		if(look)
			equipLabel->setColor(look->colour);
		// The label hangs on the icon and the icon on the frame, so placing the frame below moves
		// all three together.
		equipIcon->addChild(equipLabel);
		eng::log("%s", goods.icon.c_str());
	}

	const std::string materialId = util::GetReward(row.goodsitem);
	if(!materialId.empty())
	{
		const CailiaoItem material = CailiaoItemsConfig::GetInstance()->FindItem(util::toUint(materialId));
		// Materials share one fixed frame and label colour, unlike equipment, whose look depends
		// on its quality.
		materialFrame = RewardFrame(MaterialFrame);
		area->addChild(materialFrame);
		materialIcon = eng::ImageView::create(ResPaths::CailiaoIconFolder + material.icon + ".png");
		materialFrame->addChild(materialIcon);
		materialLabel = RewardLabel(material.name);
		materialLabel->setColor(MaterialColour);
		materialIcon->addChild(materialLabel);
		eng::log("%s", material.icon.c_str());
	}

	const std::string cardId = util::GetReward(row.carditem);
	if(!cardId.empty())
	{
		const CardsItem card = CardsItemConfig::GetInstance()->FindCards(util::toUint(cardId));
		const CardLooks::ItemLook *look = CardLooks::ItemLookOf(static_cast<int>(card.quality));
		cardFrame = RewardFrame(look ? look->frame : "");
		area->addChild(cardFrame);
		cardIcon = eng::ImageView::create(ResPaths::SmallHeadFolder + card.icon_small + ".png");
		cardFrame->addChild(cardIcon);
	}

	// Soul, equipment and material side by side, centred on the area.
	eng::Node *shown[3] = {soulIcon.get(), equipFrame.get(), materialFrame.get()};
	// Collecting those present first closes the gap a missing reward would leave.
	std::vector<eng::Node *> present;
	for(eng::Node *node : shown)
		if(node)
			present.push_back(node);
	const float spacing = 80;
	// Starts half the row's width left of the centre: three rewards stand at -80, 0 and 80, two at
	// -40 and 40, a single one at 0. The empty case is handled apart because size() - 1 is
	// unsigned and would wrap to a huge number.
	float x = present.empty() ? 0 : -spacing / 2 * static_cast<float>(present.size() - 1);
	for(eng::Node *node : present)
	{
		node->setPosition(x, 0);
		x += spacing;
	}
}

void SelectLevels::OnClose(eng::Widget *)
{
	// May free the panel: the last thing it does.
	closeLayer();
}
