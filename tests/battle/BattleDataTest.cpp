#include "Classes/battle/BattlePaths.h"
#include "Classes/battle/FSBackGround.h"
#include "Classes/battle/FSBeginAnimPanel.h"
#include "Classes/battle/FSGameOverPanel.h"
#include "Classes/battle/FS_FightInfo.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneGUI.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "Classes/battle/GameCardSkill.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/SkillConfig.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/Widget.h"
#include "tests/battle/BattleSteps.h"
#include "tests/battle/BattleWorld.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

// What the game ships for its battles, read as the battle reads it.
class BattleDataTest : public BattleWorld
{
protected:
	std::vector<std::string> Roots() const override { return {Shipped()}; }
};

TEST_F(BattleDataTest, EverySheetFrameImageAndSoundTheBattleNamesIsShipped)
{
	eng::SpriteFrameCache &frames = eng::SpriteFrameCache::getInstance();
	for(const char *sheet : FightScene::Sheets)
		EXPECT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
	ASSERT_TRUE(frames.addSpriteFramesWithFile(FSBeginAnimPanel::Sheet));
	for(const char *frame : {"pic_card_white.png", "pic_card_green.png", "pic_card_bule.png", "pic_card_purple.png",
			"pic_dun.png", "pic_zhan.png", "pic_chi.png", "pic_fa.png", "pic_liao.png", "pic_blood_empty.png",
			"pic_blood_full.png", "card-lose.png", "hit_1001_3.png", "VS1.png", "VS2.png"})
		EXPECT_TRUE(frames.spriteFrameByName(frame)) << frame;

	for(const char *image : {FSBackGround::Picture, FSBeginAnimPanel::RightImage, FSBeginAnimPanel::LeftImage,
			FightSceneGUI::JumpImage, GameCard::DigitAtlas, "ui/fightscene/fs_loading_text.png",
			"ui/fightscene/card_shadow.png"})
		EXPECT_TRUE(eng::TextureCache::getInstance().addImage(image)) << image;
	// The skip is found by its picture's size, and every digit has a cell.
	eng::Texture *jump = eng::TextureCache::getInstance().addImage(FightSceneGUI::JumpImage);
	ASSERT_TRUE(jump);
	EXPECT_GT(jump->getPixelsWide(), 0);
	EXPECT_GE(eng::LabelAtlas::create("0123456789", GameCard::DigitAtlas, GameCard::DigitWidth, GameCard::DigitHeight,
		'0')->getGlyphCount(), 10);

	std::vector<std::string> sounds(std::begin(FightSceneMusic::Effects), std::end(FightSceneMusic::Effects));
	sounds.push_back(FightSceneMusic::FirstTrack);
	sounds.push_back(FightSceneMusic::SecondTrack);
	for(const std::string &sound : sounds)
		EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(sound)) << sound;
}

// Every skill row a shipped battle can play: its animation id names a sheet
// the battle loads, that sheet holds the first frame of each phase it
// shows, and each phase that shows frames sounds with a shipped effect
// (a skill without fly frames has no fly sound). The normal attack and the
// counter's one-shot are rows like the rest, and so is every card's skill.
TEST_F(BattleDataTest, EveryShippedSkillHasItsSheetFramesAndSounds)
{
	eng::SpriteFrameCache &frames = eng::SpriteFrameCache::getInstance();
	for(const char *sheet : FightScene::Sheets)
		ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
	const std::set<std::string> loaded(std::begin(FightScene::Sheets), std::end(FightScene::Sheets));
	const std::map<uint32_t, Skills> &rows = SkillConfig::GetInstance()->GetItems();

	std::set<int32_t> played = {FS_FightInfo::NormalAttack, GameCardSkill::CounterSkill};
	for(const auto &entry : CardsItemConfig::GetInstance()->GetCards())
		played.insert({static_cast<int32_t>(entry.second.normal_skill), static_cast<int32_t>(entry.second.gifts_skill)});
	for(int32_t id : played)
		EXPECT_EQ(rows.count(static_cast<uint32_t>(id)), 1u) << "no row for the skill " << id;

	const FightSceneMusic music;
	eng::AudioEngine &audio = eng::AudioEngine::getInstance();
	for(const auto &[id, row] : rows)
	{
		SCOPED_TRACE("skill " + std::to_string(id));
		EXPECT_EQ(loaded.count(BattlePaths::Format("ui/fightscene/skill/skill_%04d.plist", row.skill_texture)), 1u)
			<< "animation " << row.skill_texture << " has no sheet the battle loads";
		auto shows = [&](const char *pattern) {
			return GameCardSkill::PhaseFrame(pattern, row.skill_texture, 1) != nullptr;
		};
		struct Phase
		{
			const char *name;
			bool shown;
			const std::string &sound;
		};
		const Phase phases[] = {
			{"atk", shows(GameCardSkill::AtkFrames), row.atk_music},
			{"fly", shows(GameCardSkill::FlyFrames), row.fly_music},
			{"hit", shows(GameCardSkill::HitFrames), row.hit_music},
		};
		EXPECT_TRUE(phases[0].shown && phases[2].shown) << "every skill strikes and hits with frames";
		for(const Phase &phase : phases)
		{
			SCOPED_TRACE(phase.name);
			EXPECT_EQ(phase.shown, !phase.sound.empty()) << "\"" << phase.sound << "\"";
			audio.clearCalls();
			music.playSkillSoundEffect(phase.sound);
			const std::vector<eng::AudioEngine::Call> calls = audio.getCalls();
			ASSERT_EQ(calls.size(), phase.sound.empty() ? 0u : 1u);
			for(const eng::AudioEngine::Call &call : calls)
				EXPECT_FALSE(call.ignored) << call.file << " is not shipped";
		}
	}
}

// The cards' own pictures are the catalogue's, not the battle's: everything
// else a played battle shows and sounds is shipped, and each attack, the
// normal one and a skill, plays its effects.
TEST_F(BattleDataTest, AShippedBattleMissesNothingButTheCardsPictures)
{
	FightReportBuilder report;
	for(uint32_t place = 1; place <= 5; ++place)
		report.Own(100 + place, 2000 + place, place, 500).Enemy(200 + place, 2010 + place, place, 500);
	report.Round().Attack(101, FS_FightInfo::NormalAttack).Hit(201, 400, 100);
	report.Attack(202, 101).Hit(101, 400, 100).Hit(102, 400, 100);
	logs.clear();
	Start(report.Get());
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
	recorder->stepSeconds(2);
	for(const std::string &line : logs.lines())
	{
		const bool cardPicture = line.find("ui/cardbigHead/") != std::string::npos ||
			line.find("ui/bigHead/") != std::string::npos || line.find("icon/body/") != std::string::npos;
		EXPECT_TRUE(cardPicture) << line;
	}

	// The normal attack sounds its hit; the skill plays one animation on
	// each of its two targets, each with its own sounds.
	std::multiset<std::string> effects;
	for(const eng::AudioEngine::Call &call : eng::AudioEngine::getInstance().getCalls())
		if(call.operation == "playEffect")
		{
			EXPECT_FALSE(call.ignored) << call.file;
			effects.insert(call.file);
		}
	const Skills normal = SkillConfig::GetInstance()->FindItem(FS_FightInfo::NormalAttack);
	const Skills skill = SkillConfig::GetInstance()->FindItem(101);
	std::multiset<std::string> expected = {"music/" + normal.hit_music + ".wav"};
	for(int target = 0; target < 2; ++target)
		for(const std::string *sound : {&skill.atk_music, &skill.fly_music, &skill.hit_music})
			if(!sound->empty())
				expected.insert("music/" + *sound + ".wav");
	EXPECT_EQ(effects, expected);
}

// Every image a layout's widgets show, below `root`.
void CollectImages(eng::Widget *root, std::vector<std::string> &images)
{
	if(!root)
		return;
	if(!root->getDisplayImage().empty())
		images.push_back(root->getDisplayImage());
	for(eng::Widget *child : root->getWidgetChildren())
		CollectImages(child, images);
}

TEST_F(BattleDataTest, TheResultPanelsLayoutsHoldEveryWidgetTheyNeedAndTheirPictures)
{
	struct Layout
	{
		const char *file;
		// A widget and the names it must hold below it.
		std::vector<std::pair<const char *, std::vector<const char *>>> widgets;
	};
	const std::vector<const char *> number = {"number"};
	const std::vector<const char *> numbers = {"number", "add_number"};
	const Layout layouts[] = {
		{FSGameOverPanel::DungeonLayout,
			{{"Label_huodejingyan_number", {}}, {"Label_huodetongqian_number", {}}, {"Label_lv_number", {}},
				{"img_cardInro", {"img_levelup", "img_frame", "Label_cardLv"}},
				{"img_reward", {"img_frame", "Label_reward_number"}}, {"btn_jixu", {}}}},
		// The spar removes the two captions with the numbers they hold.
		{FSGameOverPanel::ArenaLayout,
			{{"Label_huodejifen", {"Label_huodejifen_number"}}, {"Label_dangqianpaiming", {"Label_paiming_number"}},
				{"btn_jixu", {}}}},
		{FSGameOverPanel::LevelUpLayout,
			{{"label_lv01", number}, {"label_gongji01", number}, {"label_fangyu01", number}, {"label_xue01", number},
				{"label_qi01", number}, {"img_jiantou", {}}, {"label_lv01_0", number}, {"label_gongji01_0", numbers},
				{"label_fangyu01_0", numbers}, {"label_xue01_0", numbers}, {"label_qi01_0", numbers}}},
	};
	for(const Layout &layout : layouts)
	{
		SCOPED_TRACE(layout.file);
		eng::RefPtr<eng::Widget> root = eng::LayoutReader::loadFromFile(layout.file);
		ASSERT_TRUE(root);
		for(const auto &[name, inside] : layout.widgets)
		{
			eng::Widget *widget = root->findByName(name);
			ASSERT_TRUE(widget) << name;
			for(const char *child : inside)
				EXPECT_TRUE(widget->findByName(child) && widget->findByName(child) != widget) << name << " " << child;
		}
		std::vector<std::string> images;
		CollectImages(root, images);
		for(const std::string &image : images)
			EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(image)) << image;
	}

	eng::SpriteFrameCache &frames = eng::SpriteFrameCache::getInstance();
	ASSERT_TRUE(frames.addSpriteFramesWithFile(FSGameOverPanel::Sheet));
	for(const char *frame : FSGameOverPanel::Frames)
		EXPECT_TRUE(frames.spriteFrameByName(frame)) << frame;
	for(const char *image : {FSGameOverPanel::Backdrop, FSGameOverPanel::LevelUpFlash, "ui/partner/hun.png",
			"ui/common/pic_cardbox_gray.png", "ui/common/pic_cardbox_green.png", "ui/common/pic_cardbox_blue.png",
			"ui/common/pic_cardbox_red.png"})
		EXPECT_TRUE(eng::TextureCache::getInstance().addImage(image)) << image;
}

// A won campaign stage with every kind of reward and a card that levelled
// up, from the battle's end through its level-up page back to the hub: the
// cards' own pictures are the only ones the game does not ship.
TEST_F(BattleDataTest, AShippedResultPanelMissesNothingButTheCardsPictures)
{
	ASSERT_NO_FATAL_FAILURE(LoadResultTables());
	LinkStandInHub();
	FightReportBuilder report;
	report.Own(101, 2001, 1, 500).Enemy(201, 2002, 1, 300).Result(3);
	fs_fubenReward rewards;
	rewards.soulitem = 3;
	rewards.equipitem.id = 3001;
	rewards.carditem.cardid = 2002;
	rewards.carditem.quality = 3;
	rewards.goodsitem.emplace_back().id = 1002;
	Cards levelled;
	levelled.idx = 101;
	levelled.cardid = 2001;
	levelled.quality = 3;
	rewards.uplevelCard = {levelled};
	logs.clear();
	BattleSteps::StartFromReport(report.Get(), 1, rewards);
	ASSERT_TRUE(recorder->runUntil([this] { return Battle() && Battle()->getGameOverPanel(); }, 60));
	recorder->stepSeconds(2);
	ASSERT_TRUE(eng::UiDriver::tap("btn_jixu"));
	recorder->stepSeconds(1.5);
	ASSERT_TRUE(eng::UiDriver::tap("card_levelup"));
	recorder->step();
	ASSERT_EQ(hubsBuilt, 1);
	for(const std::string &line : logs.lines())
	{
		const bool cardPicture = line.find("ui/cardbigHead/") != std::string::npos ||
			line.find("ui/bigHead/") != std::string::npos || line.find("icon/body/") != std::string::npos;
		// The list of open panels on the way out.
		const bool panels = line.rfind("tag = ", 0) == 0;
		EXPECT_TRUE(cardPicture || panels) << line;
	}
}

} // namespace
