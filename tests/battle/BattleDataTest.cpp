#include "Classes/battle/FSBackGround.h"
#include "Classes/battle/FSBeginAnimPanel.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneGUI.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "tests/battle/BattleWorld.h"

#include <algorithm>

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

// The cards' own pictures are the catalogue's, not the battle's; the
// shipped skill table names its sounds as paths ("sound/skill/atk1.mp3"),
// which the battle's "music/<name>.wav" turns into files nobody ships.
TEST_F(BattleDataTest, AShippedBattleMissesNothingButTheCardsPicturesAndTheTablesSounds)
{
	FightReportBuilder report;
	for(uint32_t place = 1; place <= 5; ++place)
		report.Own(100 + place, 2000 + place, place, 500).Enemy(200 + place, 2010 + place, place, 500);
	report.Round().Attack(101, 1001).Hit(201, 400, 100);
	report.Attack(202, 101).Hit(101, 400, 100).Hit(102, 400, 100);
	logs.clear();
	Start(report.Get());
	ASSERT_TRUE(recorder->runUntil([this] {
		return Logic() && Logic()->getState() == FightSceneLogic::StateGameOver;
	}, 60));
	recorder->stepSeconds(2);
	for(const std::string &line : logs.lines())
	{
		const bool cardPicture = line.find("ui/cardbigHead/") != std::string::npos ||
			line.find("ui/bigHead/") != std::string::npos || line.find("icon/body/") != std::string::npos;
		const bool tableSound = line.find("music/sound/skill/") != std::string::npos;
		EXPECT_TRUE(cardPicture || tableSound) << line;
	}
}

} // namespace
