/*
 * Builds and runs the screen that follows a fight. initWithBattle sets up the backdrop, the
 * animated logo and stars, and one result layout chosen by the fight type, then hides that layout
 * until a timer fires setRewardDispaly. From there taps drive it: gotoStateLeveUp swaps the result
 * for the level-up layout, gotoLeveUpNextPage steps through the levelled cards, and gotoFanHui
 * ends it all. The helpers at the top turn the reward record into slots and fill widgets by name,
 * skipping labels and images they don't find.
 */
#include "Classes/battle/FSGameOverPanel.h"

#include "Classes/battle/BattleEntry.h"
#include "Classes/battle/BattlePaths.h"
#include "Classes/battle/CardLayer.h"
#include "Classes/core/BattleStart.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/GameCard.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/util.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using BattlePaths::Format;

// Positions in FSGameOverPanel::Frames, so the two lists must keep the same order: WinWeapon is 2
// and picks "fs_go_win_weapon.png".
enum FrameIndex
{
	WinBg,
	WinText,
	WinWeapon,
	LoseBg,
	LoseText,
	LoseWeapon,
	Star,
};

constexpr const char *SmallHead = "ui/smallHead/%s.png";
constexpr const char *SoulImage = "ui/partner/hun.png";
constexpr const char *MaterialFrame = "ui/common/pic_cardbox_red.png";
constexpr eng::Color3B SoulColour(80, 161, 223);
constexpr eng::Color3B MaterialColour(255, 0, 255);
// Applied to the frame child of each card slot and of each reward slot marked enlarged; the rest
// of the slot keeps its size.
constexpr float FrameScale = 1.5f;

// The frame and label colour of a quality; other qualities keep the layout's.
struct QualityLook
{
	const char *frame;
	eng::Color3B colour;
};

// Gives nothing for a quality outside 1 to 4, so callers must test the result before using it.
std::optional<QualityLook> LookOf(int quality)
{
	static constexpr QualityLook looks[] = {
		{"ui/common/pic_cardbox_gray.png", eng::Color3B(119, 136, 153)},
		{"ui/common/pic_cardbox_green.png", eng::Color3B(0, 255, 0)},
		{"ui/common/pic_cardbox_blue.png", eng::Color3B(0, 0, 255)},
		{"ui/common/pic_cardbox_red.png", eng::Color3B(255, 0, 255)},
	};
	if(quality < 1 || quality > 4)
		return std::nullopt;
	// Qualities count from 1 and the table from 0: quality 3 reads looks[2], the blue frame.
	return looks[quality - 1];
}

// One slot of the rewards row, as it will show.
struct RewardSlot
{
	std::string text;
	std::string image;
	// Empty: the frame keeps the layout's image.
	std::string frame;
	// Without a value the label keeps the colour the layout gave it.
	std::optional<eng::Color3B> colour;
	bool enlarged = true;
};

// For a quality without a look it leaves the slot untouched, and addRewards reads the empty frame
// and unset colour as "keep the layout's".
void SetLook(RewardSlot &slot, int quality)
{
	if(std::optional<QualityLook> look = LookOf(quality))
	{
		slot.frame = look->frame;
		slot.colour = look->colour;
	}
}

std::string SmallHeadOf(uint32_t cardid)
{
	// The name's character pointer is used within this one expression, so a temporary row would
	// still be alive while Format reads it.
	return Format(SmallHead, CardsItemConfig::GetInstance()->FindCards(cardid).icon_small.c_str());
}

// What dropped, in the row's order: souls, equipment, card, materials.
std::vector<RewardSlot> RewardSlots(const fs_fubenReward &reward)
{
	// Each kind of reward is tested on its own, so a missing one leaves no gap: with souls and one
	// material only, the material takes slot 1, right after the souls.
	std::vector<RewardSlot> slots;
	if(reward.soulitem > 0)
	{
		// The reference from emplace_back holds only until the vector grows again, so a slot must
		// be filled completely before the next one is added.
		RewardSlot &souls = slots.emplace_back();
		souls.text = LangFormat::Lang(LangFormat::Hun, static_cast<int32_t>(reward.soulitem));
		souls.image = SoulImage;
		souls.frame = SoulImage;
		souls.colour = SoulColour;
		souls.enlarged = false;
	}
	if(reward.equipitem.id != 0)
	{
		const GoodsItems row = GoodsItemsConfig::GetInstance()->FindGoods(reward.equipitem.id);
		RewardSlot &equipment = slots.emplace_back();
		equipment.text = row.name;
		equipment.image = Format("icon/equip/se_%u.png", reward.equipitem.id);
		SetLook(equipment, row.quality);
	}
	if(reward.carditem.cardid != 0)
	{
		RewardSlot &card = slots.emplace_back();
		card.text = reward.carditem.name;
		card.image = SmallHeadOf(reward.carditem.cardid);
		SetLook(card, static_cast<int>(reward.carditem.quality));
	}
	for(const Cailiao &material : reward.goodsitem)
	{
		// An entry with id 0 is empty and takes no slot: ids 7, 0, 9 give two neighbouring slots.
		if(material.id == 0)
			continue;
		RewardSlot &slot = slots.emplace_back();
		slot.text = material.name;
		slot.image = Format("icon/cailiao/item_%u.png", material.id);
		slot.frame = MaterialFrame;
		slot.colour = MaterialColour;
	}
	return slots;
}

void SetText(eng::Widget *root, const char *name, const std::string &text)
{
	if(auto *label = eng::findWidget<eng::Text>(root, name))
		label->setText(text);
}

void LoadImage(eng::Widget *widget, const std::string &image)
{
	// The cast gives null both for a null widget and for one that is not an image view, so either
	// is passed over quietly.
	if(auto *view = dynamic_cast<eng::ImageView *>(widget))
		view->loadTexture(image);
}

// A clone of `slotTemplate` placed `index` slots to its right, in the
// template's parent.
eng::RefPtr<eng::Widget> PlaceClone(eng::Widget &slotTemplate, size_t index)
{
	eng::RefPtr<eng::Widget> clone = slotTemplate.clone();
	eng::Node *parent = slotTemplate.getParent();
	if(!clone || !parent)
		return nullptr;
	// Index 0 lands exactly on the template and index 2 lies 240 points to its right. Callers
	// therefore take the template away once the clones are placed.
	clone->setPositionX(slotTemplate.getPositionX() + FSGameOverPanel::SlotSpace * static_cast<float>(index));
	parent->addChild(clone.get());
	return clone;
}

// The page's display widgets, in the order they fade in, 0.1 s apart.
constexpr const char *PageWidgets[] = {
	"label_lv01",
	"label_gongji01",
	"label_fangyu01",
	"label_xue01",
	"label_qi01",
	"img_jiantou",
	"label_lv01_0",
	"label_gongji01_0",
	"label_fangyu01_0",
	"label_xue01_0",
	"label_qi01_0",
};
// The delay is this step times the widget's index, so the last of the eleven starts at 1.0 s and
// is fully visible at 1.1 s.
constexpr float PageFadeStep = 0.1f;

// One value of a page: its labels before and after, where it is kept in the
// battle's record and in the levelled card, and whether the change shows.
struct PageValue
{
	const char *before;
	const char *after;
	// Pointers to members let one loop in showPage read all the values. The battle's record is
	// signed and the levelled card unsigned, which matters when the two are subtracted.
	int32_t FS_CardInfo::*then;
	uint32_t Cards::*now;
	bool difference;
};

// The level shows only its old and new number; the other four also get the change in brackets.
constexpr PageValue PageValues[] = {
	{"label_lv01", "label_lv01_0", &FS_CardInfo::level, &Cards::level, false},
	{"label_gongji01", "label_gongji01_0", &FS_CardInfo::atk, &Cards::atk, true},
	{"label_fangyu01", "label_fangyu01_0", &FS_CardInfo::def, &Cards::def, true},
	{"label_xue01", "label_xue01_0", &FS_CardInfo::hp, &Cards::hp, true},
	{"label_qi01", "label_qi01_0", &FS_CardInfo::gas, &Cards::gas, true},
};

// "(+30)" for a rise, "(-5)" for a drop: the sign is written once.
std::string DifferenceText(long long difference)
{
	// toString already writes the minus of a negative number, so only the plus is added here. No
	// change counts as a rise and gives "(+0)".
	return std::string("(") + (difference >= 0 ? "+" : "") + util::toString(difference) + ")";
}

// The search for the child starts at its own label, because the children have the same names,
// "number" and "add_number", under each label.
void SetChildText(eng::Widget *root, const char *label, const char *child, const std::string &text)
{
	SetText(eng::findWidget<eng::Widget>(root, label), child, text);
}

} // namespace

// The order is that of FrameIndex, which is used to index this table.
const char *const FSGameOverPanel::Frames[7] = {
	"fs_go_win_bg.png",
	"fs_go_win_text.png",
	"fs_go_win_weapon.png",
	"fs_go_lose_bg.png",
	"fs_go_lose_text.png",
	"fs_go_lose_weapon.png",
	"fs_gameover_star.png",
};

eng::RefPtr<FSGameOverPanel> FSGameOverPanel::create(const FightScene &battle)
{
	eng::RefPtr<FSGameOverPanel> panel = make<FSGameOverPanel>();
	// The logo frames are looked up by name in initWithBattle, so it has to follow the
	// constructor, which puts their sheet in the cache.
	if(!panel || !panel->initWithBattle(battle))
		return nullptr;
	return panel;
}

FSGameOverPanel::FSGameOverPanel()
{
	eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
}

FSGameOverPanel::~FSGameOverPanel()
{
	eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheet);
}

bool FSGameOverPanel::init()
{
	if(!eng::Layer::init())
		return false;
	setZOrder(FightScene::ResultPanelZ);
	return true;
}

bool FSGameOverPanel::initWithBattle(const FightScene &battle)
{
	backdrop = eng::Sprite::create(Backdrop);
	backdrop->setAnchorPoint(eng::Vec2(0, 0));
	backdrop->setPosition(0, 0);
	addChild(backdrop);

	logoNode = eng::Node::create();
	// The logo sprites and stars are placed relative to this node, so moving or scaling it later
	// carries the whole logo along.
	logoNode->setPosition(480, 320);
	addChild(logoNode);

	// Any result other than 0 is a win. A result of 5 shows the win logo with three stars, and 0
	// the lose logo with none.
	setLogoAnim(battle.fightResult != 0);
	// The server's number of stars is shown within what the logo has room for.
	setStarAnim(std::clamp(battle.fightResult, 0, MaxStars));

	// Must exist before the result layout is added to it below.
	uiLayer = eng::WidgetLayer::create();
	addChild(uiLayer);

	switch(battle.fightType)
	{
	// Both of these fight types share the dungeon layout with its cards and rewards.
	case FIGHT_FUBEN:
	case FIGHT_HUODONG:
		setRewardForFunBen(battle);
		break;
	case FIGHT_JINGJICHANG:
		setRewardForJingJiChang(battle);
		break;
	default:
		// The spar, and any type this client does not know: no score, no rank.
		setRewardForQieCuo();
		break;
	}

	// The button waits for the logo, and so does the layout.
	if(eng::Widget *button = continueButton())
	{
		// The button can only be found once the switch above has loaded the layout. It is switched
		// on again in setRewardDispaly, together with the layout's appearance.
		button->setTouchEnabled(false);
		button->addTapListener([this](eng::Widget *) { gotoStateLeveUp(); });
	}
	if(rewardWidget)
	{
		rewardWidget->setVisible(false);
		uiLayer->addWidget(rewardWidget);
	}
	// The delay equals the logo's own timeline: 1.5 s at rest plus 0.3 s to shrink and move up.
	// Change one and the other has to follow, or the layout appears over a logo still in motion.
	scheduleOnce(&FSGameOverPanel::setRewardDispaly, LayoutDelay);
	return true;
}

eng::Widget *FSGameOverPanel::continueButton() const
{
	// Looked up by name on each call, so the answer follows whichever result layout is loaded.
	return eng::findWidget<eng::Widget>(rewardWidget.get(), "btn_jixu");
}

void FSGameOverPanel::setLogoAnim(bool won)
{
	resultBg = eng::Sprite::create();
	weaponLeft = eng::Sprite::create();
	weaponRight = eng::Sprite::create();
	logoText = eng::Sprite::create();
	for(eng::Sprite *sprite : {resultBg.get(), weaponLeft.get(), weaponRight.get(), logoText.get()})
		logoNode->addChild(sprite);
	logoText->setAnchorPoint(eng::Vec2(0.5f, 0.4f));
	weaponLeft->setAnchorPoint(eng::Vec2(0.5f, 0.3f));
	weaponRight->setAnchorPoint(eng::Vec2(0.5f, 0.3f));
	// One picture serves for both weapons; the negative scale mirrors the left one.
	weaponLeft->setScaleX(-1);

	resultBg->setDisplayFrameWithName(Frames[won ? WinBg : LoseBg]);
	logoText->setDisplayFrameWithName(Frames[won ? WinText : LoseText]);
	weaponLeft->setDisplayFrameWithName(Frames[won ? WinWeapon : LoseWeapon]);
	weaponRight->setDisplayFrameWithName(Frames[won ? WinWeapon : LoseWeapon]);

	resultBg->setPosition(0, 80);
	// First step of the logo: the background grows from nothing between 0 and 0.1 s.
	resultBg->setScale(0);
	resultBg->runAction(eng::EaseSineIn::create(eng::ScaleTo::create(0.1f, 1)));

	// The weapons start 350 points above their goal, drop in between 0.1 and 0.3 s, and come to
	// rest 20 points either side of the middle.
	weaponLeft->setPosition(-240, 430);
	weaponRight->setPosition(240, 430);
	weaponLeft->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f),
		eng::EaseSineIn::create(eng::MoveTo::create(0.2f, eng::Vec2(-20, 80)))}));
	weaponRight->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f),
		eng::EaseSineIn::create(eng::MoveTo::create(0.2f, eng::Vec2(20, 80)))}));

	logoText->setPosition(0, 80);
	// The text pops up from 0.3 to 0.5 s, just as the weapons have landed.
	logoText->setScale(0);
	logoText->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f),
		eng::EaseBackOut::create(eng::ScaleTo::create(0.2f, 1))}));

	// Out of the way of the result layout.
	logoNode->runAction(eng::Sequence::create({eng::DelayTime::create(1.5f),
		eng::Spawn::create({eng::ScaleTo::create(0.3f, 0.6f), eng::MoveTo::create(0.3f, eng::Vec2(480, 480))})}));
}

void FSGameOverPanel::setStarAnim(int stars)
{
	for(int i = 0; i < stars; ++i)
	{
		eng::RefPtr<eng::Sprite> star = eng::Sprite::createWithSpriteFrameName(Frames[Star]);
		// The stars stand at x -80, 0 and 80, filled from the left, so the row is centred only
		// with all three. A larger MaxStars would need new positions.
		star->setPosition(-80.0f + 80.0f * static_cast<float>(i), 0);
		star->setOpacity(0);
		star->setScale(5);
		// Star i starts at 0.5 + 0.2 * i seconds, after the text, and shrinks from five times its
		// size while it fades in. The third is done at 1.0 s, before the logo moves at 1.5 s.
		star->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f + 0.2f * static_cast<float>(i)),
			eng::Spawn::create({eng::FadeTo::create(0.1f, 255), eng::ScaleTo::create(0.1f, 1)})}));
		logoNode->addChild(star);
	}
}

void FSGameOverPanel::setRewardForJingJiChang(const FightScene &battle)
{
	rewardWidget = eng::LayoutReader::loadFromFile(ArenaLayout);
	SetText(rewardWidget, "Label_huodejifen_number", util::toString(battle.jingJiChangScore));
	SetText(rewardWidget, "Label_paiming_number", util::toString(battle.jingJiChangRank));
}

void FSGameOverPanel::setRewardForQieCuo()
{
	// Uses the arena's layout, then strips it of what a spar has no values for.
	rewardWidget = eng::LayoutReader::loadFromFile(ArenaLayout);
	// The captions hold their numbers: both go.
	for(const char *caption : {"Label_huodejifen", "Label_dangqianpaiming"})
		if(eng::Widget *label = eng::findWidget<eng::Widget>(rewardWidget, caption))
			label->removeFromParentAndCleanup(true);
}

void FSGameOverPanel::setRewardForFunBen(const FightScene &battle)
{
	rewardWidget = eng::LayoutReader::loadFromFile(DungeonLayout);
	if(!rewardWidget)
		return;
	// A level the table lacks pays nothing, as a lost fight does.
	const LevelsItem level = LevelsItemConfig::GetInstance()->FindItem(static_cast<uint32_t>(battle.checkPointId));
	// Decides only whether experience and coins are shown or 0; the level label below is filled in
	// either case.
	const bool won = battle.fightResult != 0;
	SetText(rewardWidget, "Label_huodejingyan_number", util::toString(won ? level.exp : 0));
	SetText(rewardWidget, "Label_huodetongqian_number", util::toString(won ? level.coin : 0));
	SetText(rewardWidget, "Label_lv_number", util::toString(battle.fubenReward.level));
	addPlayerCards(battle);
	addRewards(battle);
}

void FSGameOverPanel::addPlayerCards(const FightScene &battle)
{
	// The reference keeps the template alive until the end of the method, also after it has been
	// taken out of the layout.
	eng::RefPtr<eng::Widget> slotTemplate(eng::findWidget<eng::Widget>(rewardWidget, "img_cardInro"));
	if(!slotTemplate)
		return;
	const std::vector<Cards> &levelled = battle.fubenReward.uplevelCard;
	// Counts the cards in the row, not their formation places, so the clones stand side by side
	// without holes.
	size_t index = 0;
	// The cards still standing: those that fell have left the row.
	if(CardLayer *rows = battle.getCardLayer())
		for(const eng::RefPtr<GameCard> &card : rows->getPlayerGroup())
		{
			eng::RefPtr<eng::Widget> clone = PlaceClone(*slotTemplate, index++);
			if(!clone)
				continue;
			const FS_CardInfo &info = card->cardInfo;
			std::string level = util::toString(info.level);
			// Finds the card's levelled entry by cardid. If there is one, its level replaces the
			// one the battle began with: a card recorded at 12 and listed at 13 reads "lv:13".
			auto up = std::find_if(levelled.begin(), levelled.end(),
				[&info](const Cards &c) { return static_cast<int32_t>(c.cardid) == info.cardid; });
			if(up != levelled.end())
			{
				if(eng::Widget *mark = clone->findByName("img_levelup"))
					mark->setVisible(true);
				level = util::toString(up->level);
			}
			LoadImage(clone, SmallHeadOf(static_cast<uint32_t>(info.cardid)));
			if(eng::Widget *frame = clone->findByName("img_frame"))
			{
				frame->setScale(FrameScale);
				// A quality without a look keeps the layout's frame picture, though it is still
				// enlarged.
				if(std::optional<QualityLook> look = LookOf(info.quality))
					LoadImage(frame, look->frame);
			}
			SetText(clone, "Label_cardLv", "lv:" + level);
		}
	// Removed last, because the clones are copied from it and added to its parent. It goes even
	// when no card was placed, so the sample slot does not show.
	slotTemplate->removeFromParentAndCleanup(true);
}

void FSGameOverPanel::addRewards(const FightScene &battle)
{
	eng::RefPtr<eng::Widget> slotTemplate(eng::findWidget<eng::Widget>(rewardWidget, "img_reward"));
	if(!slotTemplate)
		return;
	const std::vector<RewardSlot> slots = RewardSlots(battle.fubenReward);
	for(size_t s = 0; s < slots.size(); ++s)
	{
		// The slot's index in the list sets its place in the row, so the order made in RewardSlots
		// is the order on screen.
		eng::RefPtr<eng::Widget> clone = PlaceClone(*slotTemplate, s);
		if(!clone)
			continue;
		const RewardSlot &slot = slots[s];
		LoadImage(clone, slot.image);
		if(auto *label = clone->findByName<eng::Text>("Label_reward_number"))
		{
			label->setText(slot.text);
			if(slot.colour)
				label->setColor(*slot.colour);
		}
		if(eng::Widget *frame = clone->findByName("img_frame"))
		{
			if(!slot.frame.empty())
				LoadImage(frame, slot.frame);
			if(slot.enlarged)
				frame->setScale(FrameScale);
		}
	}
	slotTemplate->removeFromParentAndCleanup(true);
}

void FSGameOverPanel::setRewardDispaly(float)
{
	// Without a layout there is nothing to show, no button to enable and nothing to lay the
	// tutorial over.
	if(!rewardWidget)
		return;
	rewardWidget->setVisible(true);
	if(eng::Widget *button = continueButton())
		button->setTouchEnabled(true);
	NewPlayer::ShowOn(rewardWidget.get(), OverlayZ);
}

void FSGameOverPanel::gotoStateLeveUp()
{
	// The battle is looked up at the moment of the tap, as create keeps no pointer to it. If none
	// is found, the way leads straight to the hub.
	const FightScene *battle = FightScene::of(this);
	if(!battle || battle->fubenReward.uplevelCard.empty())
	{
		gotoFanHui();
		return;
	}
	// Loaded before anything is taken down, so a failed load still finds the result screen in
	// place.
	levelUpWidget = eng::LayoutReader::loadFromFile(LevelUpLayout);
	// Without its pages the player still gets back to the hub.
	if(!levelUpWidget)
	{
		gotoFanHui();
		return;
	}
	if(logoNode)
		logoNode->removeFromParentAndCleanup(true);
	// This runs inside the tap of a button within rewardWidget. The panel's own reference stays
	// set, so the layout and its button outlive the callback.
	if(rewardWidget)
		uiLayer->removeWidget(rewardWidget);
	levelUpWidget->setTouchEnabled(true);
	levelUpWidget->addTapListener([this](eng::Widget *) { gotoLeveUpNextPage(); });
	uiLayer->addWidget(levelUpWidget);
	// Fills the first page at once; without this call the empty layout would wait for a tap.
	gotoLeveUpNextPage();
}

void FSGameOverPanel::gotoLeveUpNextPage()
{
	const FightScene *battle = FightScene::of(this);
	// levelUpPage is the next page to show. With two levelled cards the calls show pages 0 and 1,
	// and the third finds 2 >= 2 and leaves for the hub.
	if(!battle || !levelUpWidget || static_cast<size_t>(levelUpPage) >= battle->fubenReward.uplevelCard.size())
	{
		gotoFanHui();
		return;
	}
	showPage(*battle, static_cast<size_t>(levelUpPage));
	++levelUpPage;
}

void FSGameOverPanel::showPage(const FightScene &battle, size_t page)
{
	// Reads without a range check: the caller has to make sure that page is below the number of
	// levelled cards.
	const Cards &card = battle.fubenReward.uplevelCard[page];

	for(size_t i = 0; i < std::size(PageWidgets); ++i)
		if(eng::Widget *widget = levelUpWidget->findByName(PageWidgets[i]))
		{
			// A tap can come before the previous page has finished fading in. Its actions are
			// stopped so that they don't run against the new ones.
			widget->stopAllActions();
			widget->setOpacity(0);
			widget->runAction(eng::Sequence::create({eng::DelayTime::create(PageFadeStep * static_cast<float>(i)),
				eng::FadeTo::create(0.1f, 255)}));
		}

	// The last page's flash and card make way for this page's.
	for(eng::Node *old : {static_cast<eng::Node *>(pageFlash.get()), static_cast<eng::Node *>(pageCard.get())})
		if(old)
			old->removeFromParentAndCleanup(true);
	pageFlash = eng::Sprite::create(LevelUpFlash);
	pageFlash->setPosition(480, 400);
	// One full turn every 3 s, without end; it stops when the next page removes the flash or the
	// panel goes.
	pageFlash->runAction(eng::RepeatForever::create(eng::RotateBy::create(3, 360)));
	levelUpWidget->getRenderer()->addChild(pageFlash, OverlayZ);

	FS_CardInfo info = BattleEntry::ToCardInfo(card);
	// This copy is only for display, so it carries no idx or place from the battle. The search for
	// the record below uses the reward's own card instead.
	info.idx = 0;
	info.place = 0;
	pageCard = GameCard::create();
	pageCard->initAttr(info);
	pageCard->setPosition(480, 400);
	levelUpWidget->getRenderer()->addChild(pageCard, OverlayZ);

	// The values before come from the card's battle record; a card without
	// one shows its new values alone.
	const std::vector<FS_CardInfo> &records = battle.playerCardInfos;
	// Matched by idx, the number of the single card, converted because the record stores it
	// signed.
	auto record = std::find_if(records.begin(), records.end(),
		[&card](const FS_CardInfo &r) { return r.idx == static_cast<int32_t>(card.idx); });
	const FS_CardInfo *before = record != records.end() ? &*record : nullptr;
	for(const PageValue &value : PageValues)
	{
		const uint32_t now = card.*value.now;
		SetChildText(levelUpWidget, value.after, "number", util::toString(now));
		// The widgets are reused from page to page, so a missing record writes an empty text;
		// skipping it would leave the previous card's number standing.
		SetChildText(levelUpWidget, value.before, "number", before ? util::toString(before->*value.then) : "");
		// The subtraction is done in long long, since unsigned arithmetic would wrap on a drop: 95
		// now and 100 before gives -5 and shows "(-5)".
		if(value.difference)
			SetChildText(levelUpWidget, value.after, "add_number",
				before ? DifferenceText(static_cast<long long>(now) - before->*value.then) : "");
	}
}

void FSGameOverPanel::gotoFanHui()
{
	if(leaving)
		return;
	LayerManager::GetInstance()->Des();
	eng::RefPtr<eng::Scene> hub = HubLinks::GetInstance().MakeHub();
	// leaving is still false here, so when no hub could be made a later tap can try again.
	if(!hub)
		return;
	// The battle, with this panel, goes when the hub comes in the next frame.
	leaving = true;
	eng::Director::getInstance().replaceScene(hub.get());
}
