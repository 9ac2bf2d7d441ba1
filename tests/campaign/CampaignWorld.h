#pragma once

#include "Classes/campaign/CampaignFeature.h"
#include "Classes/core/BattleStart.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/PlayerCard.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/FeatureWorld.h"
#include "tests/support/TempFolder.h"

#include "Cmd.CS.pb.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// A signed-in player's client with the campaign feature alone (FeatureWorld)
// and the tables it reads: the shipped chapters, levels, cards, items and
// player levels, unless a test replaces the chapter and level tables. The
// player is at level 8 with a little of everything.
class CampaignWorld : public FeatureWorld
{
protected:
	CampaignWorld()
		: FeatureWorld({"campaign", CampaignFeature::AddReplyRows, CampaignFeature::Link, CampaignFeature::Reset},
			  PlayerBuilder().Level(8).Exp(100).Energy(60).Gold(1000).Money(30).Souls(4).TutorialStep(60))
	{
	}

	void SetUp() override
	{
		FeatureWorld::SetUp();
		ASSERT_TRUE(LevelConfig::GetInstance()->init());
		ASSERT_TRUE(LevelsItemConfig::GetInstance()->init());
		ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
		ASSERT_TRUE(GoodsItemsConfig::GetInstance()->init());
		ASSERT_TRUE(CailiaoItemsConfig::GetInstance()->init());
		ASSERT_TRUE(PlayLvUpConfig::GetInstance()->init());
	}

	// The widget of that name and kind below `root`; null without a root.
	template <class T>
	static T *In(eng::Widget *root, const char *name)
	{
		return root ? root->findByName<T>(name) : nullptr;
	}

	// The player's record of a chapter with these levels reached: an elite
	// one (ids above 1000) in the elite progress.
	static void Progress(uint32_t copyId, std::vector<Levels> levels, uint32_t finished = 0)
	{
		LevelInfo record;
		record.copyid = copyId;
		record.finished = finished;
		record.levels = std::move(levels);
		if(copyId > 1000)
			PlayerCard::GetAttribute()->AddFubenElite(record);
		else
			PlayerCard::GetAttribute()->AddFuben(record);
	}

	// The text of a label of that name below `root`; "<none>" when there is
	// no such label.
	static std::string TextIn(eng::Widget *root, const char *name)
	{
		auto *label = In<eng::Text>(root, name);
		return label ? label->getText() : "<none>";
	}

	// The picture an image of that name below `root` shows; "<none>" when
	// there is no such image.
	static std::string ImageIn(eng::Widget *root, const char *name)
	{
		auto *image = In<eng::ImageView>(root, name);
		return image ? image->getDisplayImage() : "<none>";
	}

	// The id a widget of that name below `root` carries; "<none>" when there
	// is no such widget.
	static std::string UserTextIn(eng::Widget *root, const char *name)
	{
		auto *widget = In<eng::Widget>(root, name);
		return widget ? widget->getUserText() : "<none>";
	}

	// Whether a widget of that name below `root` takes taps; a test failure
	// (and false) when there is no such widget.
	static bool TouchableIn(eng::Widget *root, const char *name)
	{
		auto *widget = In<eng::Widget>(root, name);
		EXPECT_TRUE(widget) << "no " << name;
		return widget && widget->isTouchEnabled();
	}

	// A card of the collection: `place` 0 keeps it in reserve.
	static Cards Card(uint32_t idx, uint32_t cardid, uint32_t place)
	{
		Cards card;
		card.idx = idx;
		card.cardid = cardid;
		card.place = place;
		card.level = 3;
		card.hp = 900;
		return card;
	}

	static Common::StCardInfo CardRecord(uint32_t idx, uint32_t cardid, uint32_t place, uint32_t level)
	{
		Common::StCardInfo card;
		card.set_idx(idx);
		card.set_cardid(cardid);
		card.set_place(place);
		card.set_level(level);
		card.set_hp(900);
		card.set_atk(180);
		return card;
	}

	// A stack of material the player holds.
	static void HoldStack(uint32_t uid, uint32_t id, uint32_t num)
	{
		Cailiao stack;
		stack.uid = uid;
		stack.id = id;
		stack.num = num;
		PlayerCard::GetAttribute()->cailiaoMap[uid] = stack;
	}

	// The formation the tests fight with: two cards out of place order and
	// one in reserve.
	static void GiveFormation()
	{
		PlayerCard &player = *PlayerCard::GetAttribute();
		player.updateCardInfo(Card(11, 2001, 3));
		player.updateCardInfo(Card(12, 2002, 1));
		player.updateCardInfo(Card(13, 2003, 0));
	}

	// Replaces the chapter and level tables by these rows; the layouts and
	// the other tables stay the shipped ones.
	void UseTables(const std::string &chapters, const std::string &levels)
	{
		const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n";
		ASSERT_TRUE(tables.write("config/copy.xml", head + chapters + "</config>\n"));
		ASSERT_TRUE(tables.write("config/level.xml", head + levels + "</config>\n"));
		eng::FileUtils::getInstance().setSearchRoots({tables.path(), std::string(SOURCE_ROOT) + "/resources"});
		LevelConfig::Destroy();
		LevelsItemConfig::Destroy();
		ASSERT_TRUE(LevelConfig::GetInstance()->init());
		ASSERT_TRUE(LevelsItemConfig::GetInstance()->init());
	}

	// One row of the chapter table.
	static std::string ChapterRow(int id, int type, int lastId, const std::string &extra = "")
	{
		return "<copy id=\"" + std::to_string(id) + "\" name=\"chapter " + std::to_string(id) + "\" type=\"" +
			std::to_string(type) + "\" map=\"map" + std::to_string(id) + "\" min_lv=\"1\" last_id=\"" +
			std::to_string(lastId) + "\" " + extra + "/>\n";
	}

	// One row of the level table, costing 6 energy.
	static std::string LevelRow(int id, int copyId, int lastId, int final, const std::string &extra = "")
	{
		return "<level id=\"" + std::to_string(id) + "\" name=\"level " + std::to_string(id) + "\" copy_id=\"" +
			std::to_string(copyId) + "\" last_id=\"" + std::to_string(lastId) + "\" lv=\"2\" energy=\"6\" exp=\"20\" coin=\"100\" final=\"" +
			std::to_string(final) + "\" " + extra + "/>\n";
	}

	// Fight replies whose level lies at or past the int range, and the level
	// gain the hub then reads: both logics work it out the same way.
	struct LevelGainCase
	{
		uint32_t before;
		uint32_t result;
		bool withLevel;
		uint32_t replied;
		int gain;
		const char *why;
	};
	static std::vector<LevelGainCase> LevelGainCases()
	{
		constexpr uint32_t Top = std::numeric_limits<uint32_t>::max();
		return {
			{8, 1, true, 2147483648u, 2147483640, "a level past the int range"},
			{8, 1, true, Top, std::numeric_limits<int>::max(), "the largest level"},
			{2147483648u, 1, true, 2147483649u, 1, "one level up, high up"},
			{Top, 0, false, 0, std::numeric_limits<int>::min(), "a loss without a level at the largest level"},
			{Top, 1, true, Top, 0, "no change at the largest level"},
		};
	}

	TempFolder tables{"campaign_tables"};
};
