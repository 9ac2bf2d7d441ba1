/*
 * Shows the activity dungeons as a list and, once one is chosen, its levels in a second list on
 * the same panel. initWithTag loads the layout, reads the clock and fills the dungeon list; a tap
 * on an open dungeon sends a request through ChuangXianLogic. OpenLEvels then builds the level
 * rows from the player's activityLevelMap, and BackToMain returns to the first list. A tap on a
 * level goes through CheckTimes, which checks tries and energy before asking for the fight, and
 * Updateinfo refreshes the counts in place.
 */
#include "Classes/campaign/ChuangXian.h"

#include "Classes/campaign/ChuangXianLogic.h"
#include "Classes/campaign/campaignUi.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/util.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>
#include <vector>

namespace {

// Given to whichever of the two lists is being shown, to bring it to the front.
constexpr int ShownZ = 5;

// The pictures of a dungeon by its map name: its name in the list and its
// banner over its levels. Another map keeps the layout's pictures.
struct DungeonArt
{
	const char *map;
	const char *name;
	const char *banner;
};

constexpr DungeonArt Art[] = {
	{"hddifu", "ui/chuangxian/pic_difu.png", "ui/chuangxian/hddifu.png"},
	{"hdnverguo", "ui/chuangxian/pic_neg.png", "ui/chuangxian/hdnverguo.png"},
	{"hdhuoyanshan", "ui/chuangxian/pic_hys.png", "ui/chuangxian/hdhuoyanshan.png"},
};

// Returns null for a map without its own pictures; callers then leave the layout's picture as it
// is.
const DungeonArt *ArtOf(const std::string &map)
{
	for(const DungeonArt &art : Art)
		if(map == art.map)
			return &art;
	return nullptr;
}

std::string Lang(const char *key)
{
	return LanguageConfig::GetInstance()->FindLang(key);
}

} // namespace

ChuangXian::ChuangXian() = default;
ChuangXian::~ChuangXian() = default;

bool ChuangXian::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	rootLayout = LoadPanelLayout(*guiLayer, LayoutFile, [this](eng::Widget *sender) { ClosePanel(sender); });
	// A missing layout still counts as success, leaving an empty panel. The two list panels are
	// then not looked up, and OpenLEvels, Updateinfo and BackToMain return early without them.
	if(!rootLayout)
		return true;
	activityPanel = LayoutFill::Find(rootLayout, "activity_panel", LayoutFile);
	levelsScrollPanel = LayoutFill::Find<eng::ScrollView>(rootLayout, "levels_scroll_panel", LayoutFile);

	LayoutFill::ShowBalances(rootLayout, LayoutFile);
	if(auto *hours = LayoutFill::Find<eng::Text>(rootLayout, "label_levels_time", LayoutFile))
		hours->setText(Lang("OPEN_TIME"));
	// Must come before addDungeons, which compares the opening hours with the time stored here.
	GetTime();
	addDungeons();
	return true;
}

void ChuangXian::GetTime()
{
	const std::tm now = eng::LocalClock::getInstance().nowLocal();
	clockHour = now.tm_hour;
	// Hours and minutes packed into one number: 9:05 becomes 905, while timeText keeps the leading
	// zero as 0905.
	clockTime = now.tm_hour * 100 + now.tm_min;
	hourText = util::toString(now.tm_hour, 2, '0');
	timeText = hourText + util::toString(now.tm_min, 2, '0');
}

void ChuangXian::addDungeons()
{
	// Loaded once as a template and cloned for each dungeon.
	eng::RefPtr<eng::Widget> dungeon = eng::LayoutReader::loadFromFile(DungeonFile);
	if(!activityPanel || !dungeon)
		return;
	int n = 0;
	for(const Level *row : LevelConfig::GetInstance()->ChaptersOf(Level::ActivityDungeon))
	{
		++n;
		eng::RefPtr<eng::Widget> item = dungeon->clone();
		item->setName(ItemName(static_cast<uint32_t>(row->id)));
		// n already counts this row, so the first item sits at 0 and the second at DungeonWidth.
		item->setPosition(DungeonWidth * static_cast<float>(n) - DungeonWidth, 0);
		const DungeonArt *art = ArtOf(row->map);
		if(auto *name = LayoutFill::Find<eng::ImageView>(item, "pic_name", DungeonFile); name && art)
			name->loadTexture(art->name);
		if(auto *picture = LayoutFill::Find<eng::ImageView>(item, "pic", DungeonFile))
			picture->loadTexture(ResPaths::ActivityIconFolder + row->map + ".png");
		if(auto *level = LayoutFill::Find<eng::Text>(item, "label_level", DungeonFile))
			level->setText(util::toString(row->min_lv));

		auto *hours = LayoutFill::Find<eng::Text>(item, "label_time", DungeonFile);
		// Decided once, while the list is built; a dungeon that opens or closes later keeps its
		// label and touch state until the list is built again.
		const bool open = row->IsOpenAt(clockTime);
		// Counts whole hours and ignores the minutes: with endtime 2200 and a clock of 20:45 it
		// shows 2200 / 100 - 20 = 2.
		if(hours)
			hours->setText(open ? LangFormat::Lang(LangFormat::CloseTime, static_cast<int32_t>(row->endtime / 100 - clockHour)) : Lang("NOT_NOW"));
		// Comes after the line above so that its text replaces the opening hours.
		if(row->id == ClosedDungeon && hours)
			hours->setText(Lang("CLOSE"));
		// A closed dungeon does not react to taps.
		item->setTouchEnabled(open);
		if(open)
		{
			// The tap handler receives only the widget, so the dungeon's id travels in its user
			// text.
			item->setUserText(util::toString(row->id));
			item->addTapListener([](eng::Widget *sender) { ChuangXianLogic::GetInstance()->RequestChuangxian(sender); });
		}
		activityPanel->addChild(item);
	}
}

void ChuangXian::OpenLEvels(int copyId)
{
	// Stored before the panel check, so the logic knows the chosen dungeon even when nothing can
	// be shown.
	ChuangXianLogic::GetInstance()->currentCopyId = static_cast<uint32_t>(copyId);
	if(!levelsScrollPanel || !activityPanel)
		return;
	levelsScrollPanel->setVisible(true);
	activityPanel->setVisible(false);
	levelsScrollPanel->setZOrder(ShownZ);
	// A second list of the same dungeon replaces the first.
	levelsScrollPanel->removeAllChildren();

	eng::RefPtr<eng::Widget> levelRow = eng::LayoutReader::loadFromFile(LevelFile);
	// Set up before the checks on the row layout and the levels, so the player can go back even
	// from an empty list.
	if(eng::Widget *back = LayoutFill::Find(rootLayout, "btn_back", LayoutFile))
	{
		back->setVisible(true);
		back->setTouchEnabled(true);
		back->addTapListener([this](eng::Widget *sender) { BackToMain(sender); });
	}
	if(!levelRow)
		return;

	const std::map<uint32_t, ActivityLevel> &levels = PlayerCard::GetAttribute()->activityLevelMap;
	if(levels.empty())
		return;
	// The dungeon's banner over its levels, and room for every row.
	const Level dungeon = LevelConfig::GetInstance()->FindItem(static_cast<uint32_t>(copyId));
	if(auto *banner = LayoutFill::Find<eng::ImageView>(rootLayout, "img_levels", LayoutFile))
		if(const DungeonArt *art = ArtOf(dungeon.map))
		{
			banner->loadTexture(art->banner);
			banner->setVisible(true);
		}
	// The inner container grows with the number of levels, so that the list can scroll to the last
	// row.
	levelsScrollPanel->setInnerContainerSize(eng::Size(LevelWidth * static_cast<float>(levels.size()), LevelListHeight));

	float x = 0;
	for(const auto &entry : levels)
	{
		eng::RefPtr<eng::Widget> item = levelRow->clone();
		item->setName(ItemName(entry.first));
		item->setPosition(x, 0);

		const LevelsItem level = LevelsItemConfig::GetInstance()->FindItem(entry.first);
		const std::pair<const char *, std::string> texts[] = {
			{"label_title_name", level.name},
			{"label_get_gold", util::toString(level.coin)},
			{"label_get_exp", util::toString(level.exp)},
			{"label_energy", util::toString(level.energy)},
		};
		for(const auto &text : texts)
			if(auto *label = LayoutFill::Find<eng::Text>(item, text.first, LevelFile))
				label->setText(text.second);

		// Souls, or the first piece of equipment the level drops.
		auto *icon = LayoutFill::Find<eng::ImageView>(item, "item_icon", LevelFile);
		auto *name = LayoutFill::Find<eng::Text>(item, "item_name", LevelFile);
		// Soul picture and amount go in first as the default; the equipment block below overwrites
		// them only when GetReward yields an id.
		if(icon)
			icon->loadTexture("ui/partner/hun.png");
		if(name)
			name->setText(LangFormat::Lang(LangFormat::Hun, level.soulitem));
		const std::string equipId = util::GetReward(level.equipitem);
		if(!equipId.empty())
		{
			const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(util::toUint(equipId));
			LayoutFill::ShowQuality(goods.quality, LayoutFill::Find<eng::ImageView>(item, "icon_goods", LevelFile),
				nullptr, nullptr);
			if(icon)
				icon->loadTexture(ResPaths::EquipIconFolder + goods.icon + ".png");
			if(name)
				name->setText(goods.name);
		}
		showTries(item, static_cast<int>(entry.second.num));

		// CheckTimes reads the level id back from this text.
		item->setUserText(util::toString(entry.first));
		item->setTouchEnabled(true);
		item->addTapListener([this](eng::Widget *sender) { CheckTimes(sender); });
		levelsScrollPanel->addChild(item);
		x += LevelStep;
	}
}

void ChuangXian::showTries(eng::Widget *row, int tries)
{
	// Clamped at 0, because Updateinfo may pass one less than a held count of 0.
	if(auto *label = LayoutFill::Find<eng::Text>(row, "label_times", LevelFile))
		label->setText(util::toString(std::max(0, tries)));
}

// Refuses a level that is not in the player's map or has no tries left with a notice, before
// energy is looked at. The fight is requested only if CanPayEnergy agrees.
void ChuangXian::CheckTimes(eng::Widget *row)
{
	if(!row)
		return;
	const uint32_t levelId = util::toUint(row->getUserText());
	const LevelsItem level = LevelsItemConfig::GetInstance()->FindItem(levelId);
	const std::map<uint32_t, ActivityLevel> &levels = PlayerCard::GetAttribute()->activityLevelMap;
	auto held = levels.find(levelId);
	if(held == levels.end() || held->second.num == 0)
	{
		SystemLayer::GetInstance()->MsgBox(Lang("NO_TIMES"), NetManager::NoticeTitle);
		return;
	}
	if(CanPayEnergy(level.energy))
		ChuangXianLogic::GetInstance()->RequestHuodongFight(levelId);
}

// Recomputes each label from the player's map and changes only what is shown, not the held count.
// If the level just fought holds 3, its row shows 2 and the others show their own number; calling
// it again gives the same result.
void ChuangXian::Updateinfo()
{
	LayoutFill::ShowBalances(rootLayout, LayoutFile);
	if(!levelsScrollPanel)
		return;
	// The fight used one try of its own level; every row shows its own count.
	const uint32_t fought = static_cast<uint32_t>(ChuangXianLogic::GetInstance()->currentLevelId);
	for(const auto &entry : PlayerCard::GetAttribute()->activityLevelMap)
	{
		// Rows are found by the name OpenLEvels gave them. After BackToMain has emptied the list
		// there are none, and each entry is skipped.
		eng::Widget *row = levelsScrollPanel->getInnerContainer()->findByName(ItemName(entry.first));
		if(!row)
			continue;
		const int tries = static_cast<int>(entry.second.num);
		showTries(row, entry.first == fought ? tries - 1 : tries);
	}
}

// Undoes what OpenLEvels switched on: the level list, the back button and the banner. The dungeon
// items were only hidden, so they reappear without being rebuilt.
void ChuangXian::BackToMain(eng::Widget *)
{
	if(!levelsScrollPanel || !activityPanel)
		return;
	activityPanel->setVisible(true);
	levelsScrollPanel->setVisible(false);
	levelsScrollPanel->removeAllChildren();
	if(eng::Widget *back = LayoutFill::Find(rootLayout, "btn_back", LayoutFile))
	{
		back->setVisible(false);
		back->setTouchEnabled(false);
	}
	if(eng::Widget *banner = LayoutFill::Find(rootLayout, "img_levels", LayoutFile))
		banner->setVisible(false);
	activityPanel->setZOrder(ShownZ);
}

void ChuangXian::ClosePanel(eng::Widget *)
{
	// The hub is shown again first, since nothing may run after closeLayer.
	Hub::ShowRunningHub();
	// May free the panel: the last thing it does.
	closeLayer();
}
