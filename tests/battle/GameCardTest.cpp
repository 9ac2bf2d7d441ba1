/*
 * Plays small made-to-order battles and checks what a card does when it strikes, casts, is hit,
 * falls and goes back to its place. A FightReportBuilder describes the battle; PlayToFirstStep
 * stops as the first attack begins, for tests that watch a card live, and PlayOut runs past the
 * end, for tests that read the recorder's lines afterwards. Times are checked as distances between
 * two recorded events. Some tests build a card, a number or a banner by themselves, and two
 * compare the count of live objects after leaving in the middle of a skill.
 */
#include "Classes/battle/GameCard.h"

#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightEffectHurtNumber.h"
#include "Classes/battle/FightEffectSkillLogo.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCardPassiveSkill.h"
#include "Classes/battle/GameCardSkill.h"
#include "Classes/battle/GameCardStateHurt.h"
#include "Classes/core/AppDelegate.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "tests/battle/BattleWorld.h"

#include <cmath>
#include <set>

namespace {

constexpr double Frame = 1.0 / 60;
// Actions started in a frame's updates take that frame's step: they end up
// to one frame before the same span counted from the update.
constexpr double OneFrame = Frame + 1e-5;

class GameCardTest : public BattleWorld
{
protected:
	// Plays the report until every attack has come to rest.
	void PlayOut(const FightReportBuilder &report)
	{
		// A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
		// PlayToFirstStep needs the same.
		Start(report.Get());
		ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver)) << recorder->text();
		// Outlasts what may still be running at the end of the battle, such as a hurt number with
		// its life of 1.2 s.
		recorder->stepSeconds(2);
	}

	// Plays until the first step starts, then `seconds` more.
	void PlayToFirstStep(const FightReportBuilder &report)
	{
		Start(report.Get());
		// The fight index leaves 0 when the first attack is taken up, well before its strike, so
		// the cards still have their full health here.
		ASSERT_TRUE(recorder->runUntil([this] { return Rows() && Rows()->getFightIndex() > 0; }, 30));
	}

	std::vector<std::string> Effects() const
	{
		return eng::AudioEngine::getInstance().getFiles("playEffect");
	}

	// One card a side, P101 (card 2001) and E201 (card 2002).
	static FightReportBuilder Duel(uint32_t enemyHp = 300)
	{
		// The third number is the card's place in its row, which is also its z order at rest, and
		// the fourth its full health. A row of one card stands at x 480.
		FightReportBuilder report;
		report.Own(101, 2001, 1, 500).Enemy(201, 2002, 1, enemyHp);
		return report;
	}
};

TEST_F(GameCardTest, ANormalAttackStepsOutStrikesAndComesBack)
{
	FightReportBuilder report = Duel();
	report.Round().Attack(101, 1001).Hit(201, 240, 60);
	ASSERT_NO_FATAL_FAILURE(PlayToFirstStep(report));
	ASSERT_TRUE(Card(true, 101));
	GameCard &attacker = *Card(true, 101);
	const eng::Vec2 rest = attacker.normalPosition;
	recorder->step();
	const double start = recorder->when("P101 state 2");
	ASSERT_GT(start, 0);
	EXPECT_EQ(attacker.getZOrder(), GameCard::ActingZOrder) << "above every resting card while it acts";
	ASSERT_TRUE(recorder->runUntil([&] { return attacker.stateType == GameCard::StateNormal; }, 3));

	// The rests line comes one frame after the arrival, so a Frame is taken off. From the start
	// the card needs 0.5 s to step out, 0.3 s to strike and 0.3 s to return, which puts the events
	// at 0.5, 0.8 and 1.1 s.
	EXPECT_NEAR(recorder->when("P101 rests (480.00, 180.00) r 0.0 s 1.20") - Frame - start, 0.5, OneFrame)
		<< "at its attack point, straight and lifted, after 0.5 s";
	EXPECT_NEAR(recorder->when("E201 hp 240") - start, 0.8, OneFrame) << "the strike at 0.8 s";
	EXPECT_NEAR(recorder->when("P101 state 1") - start, 1.1, OneFrame) << "back at rest at 1.1 s";
	EXPECT_EQ(attacker.getPosition(), rest);
	EXPECT_EQ(attacker.getZOrder(), 1) << "the z order of its place again";
	// Only the hit of a normal attack shows and sounds.
	EXPECT_EQ(recorder->grep("phase 1").size() + recorder->grep("phase 2").size(), 0u);
	EXPECT_EQ(Effects(), std::vector<std::string>({"music/sword2.wav"}));
	EXPECT_NEAR(recorder->when("phase 3"), recorder->when("E201 hp 240"), 1e-9) << "the hit lands as the strike ends";
}

TEST_F(GameCardTest, AStruckCardShakesTenFramesAndStopsExactlyWhereItStood)
{
	FightReportBuilder report = Duel();
	report.Round().Attack(101, 1001).Hit(201, 240, 60);
	ASSERT_NO_FATAL_FAILURE(PlayToFirstStep(report));
	ASSERT_TRUE(Card(false, 201));
	GameCard &target = *Card(false, 201);
	const eng::Vec2 rest = target.getPosition();
	ASSERT_TRUE(recorder->runUntil([&] { return target.stateType == GameCard::StateHurt; }, 3));
	// Counts the frames spent in the hurt state; the limit of 20, twice the expected number, ends
	// the loop if the shake never does.
	int shaken = 0;
	while(target.stateType == GameCard::StateHurt && shaken < 20)
	{
		recorder->step();
		++shaken;
		// Measured from the place before the hit and not from the last frame, so a drift that adds
		// up would show as well.
		EXPECT_LE(std::fabs(target.getPositionX() - rest.x), 15.0f);
		EXPECT_LE(std::fabs(target.getPositionY() - rest.y), 15.0f);
	}
	EXPECT_EQ(shaken, 10);
	EXPECT_EQ(target.stateType, GameCard::StateNormal);
	EXPECT_EQ(target.getPosition(), rest) << "exactly its place, not near it";
	EXPECT_TRUE(target.alive);
}

TEST_F(GameCardTest, AFallenCardFadesOutAndItsRowLetsItGo)
{
	FightReportBuilder report = Duel();
	report.Own(102, 2003, 2, 500);
	report.Round().Attack(201, 1001).Hit(101, 0, 500);
	ASSERT_NO_FATAL_FAILURE(PlayToFirstStep(report));
	// This pointer and the one to the lost picture are used only while the row still holds the
	// card; once it lets go, either may dangle.
	GameCard *fallen = Card(true, 101);
	ASSERT_TRUE(recorder->runUntil([&] { return fallen->stateType == GameCard::StateDeath; }, 3));
	EXPECT_NEAR(recorder->now() - recorder->when("P101 state 3"), 10 * Frame, 1e-6) << "after its ten shakes";
	EXPECT_FALSE(fallen->getBodyNode()->isVisible());
	eng::Sprite *lost = nullptr;
	for(eng::Node *child : fallen->getChildren())
		if(auto *sprite = dynamic_cast<eng::Sprite *>(child))
			lost = sprite;
	ASSERT_TRUE(lost);
	EXPECT_EQ(lost->getDisplayFrameName(), "card-lose.png");
	recorder->stepSeconds(0.25);
	// A quarter of a second into a half-second fade leaves 255 / 2, about 127. One frame changes
	// the opacity by 8.5, which the tolerance of 10 covers.
	EXPECT_NEAR(lost->getOpacity(), 127, 10) << "half way through its fade";
	ASSERT_TRUE(recorder->runUntil([this] { return Rows()->getPlayerGroup().size() == 1; }, 1));
	// Half a second of fading, then one more frame until the row drops the card.
	EXPECT_NEAR(recorder->now() - recorder->when("P101 state 4"), 0.5 + Frame, OneFrame);
	// The survivor takes the middle of a row of one.
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
	recorder->stepSeconds(0.5);
	ASSERT_TRUE(Card(true, 102));
	EXPECT_NEAR(Card(true, 102)->getPositionX(), 480, 0.01);
	EXPECT_EQ(recorder->grep("P101 leaves").size(), 1u);
}

TEST_F(GameCardTest, SkillsPlayTheirPhasesWithOrWithoutFlyFramesAndBanner)
{
	struct Case
	{
		uint32_t caster;
		uint32_t skill;
		bool banner;
		bool flies;
		std::vector<std::string> sounds;
		const char *why;
	};
	const Case cases[] = {
		{101, 1002, true, true, {"music/block1.wav", "music/fly.wav", "music/suffer.wav"},
			"fly frames, and a banner: the caster's body and the skill's name exist"},
		{102, 1002, false, true, {"music/block1.wav", "music/fly.wav", "music/suffer.wav"},
			"no banner when the caster has no body picture"},
		{101, 1004, false, false, {"music/block3.wav", "music/suffer2.wav"},
			"no fly frames: from the last atk frame straight to the hit; no name picture, no banner"},
		{101, 1005, false, false, {}, "no frames at all: every phase ends at once, the hit still lands"},
		{101, 7777, false, false, {}, "no row in the skill table: the same"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		recorder = std::make_unique<BattleRecorder>();
		eng::AudioEngine::getInstance().clearCalls();
		FightReportBuilder report = Duel();
		// Card 2002 has no body picture, so casting skill 1002 from both 101 and 102 shows it with
		// and without the banner.
		report.Own(102, 2002, 2, 500);
		report.Round().Attack(c.caster, c.skill).Hit(201, 200, 100);
		// The answering attack proves that the battle goes on after the skill. Its hit sound comes
		// last and is taken off before the skill's own sounds are compared.
		report.Attack(201, 1001).Hit(101, 450, 50);
		ASSERT_NO_FATAL_FAILURE(PlayOut(report));
		const std::string caster = "P" + std::to_string(c.caster);
		const double cast = recorder->when(caster + " state 5");
		ASSERT_GT(cast, 0);
		EXPECT_EQ(recorder->grep("adds banner").size(), c.banner ? 1u : 0u);
		if(c.banner)
		{
			const double shown = recorder->when("adds banner");
			EXPECT_NEAR(shown - cast, 0.5, OneFrame) << "once the caster stands at its attack point";
			EXPECT_NEAR(recorder->when("removes banner") - shown, 0.8, OneFrame);
			EXPECT_NEAR(recorder->when("adds animation") - shown, FightEffectSkillLogo::lifeSpan, OneFrame)
				<< "the animation waits the banner's whole span";
		}
		else
			EXPECT_NEAR(recorder->when("adds animation") - cast, 0.5, OneFrame);
		std::vector<int> phases;
		// Takes the phase from the last character of the line, '3' - '0' being 3; this holds for
		// phases of one digit.
		for(const std::string &line : recorder->grep("animation of E201 phase"))
			phases.push_back(line.back() - '0');
		EXPECT_EQ(phases, std::vector<int>({1, 2, 3}));
		// With fly frames the flight takes its 0.2 s; without, the fly phase
		// only looks for its first frame.
		const double flight = recorder->when("phase 3") - recorder->when("phase 2");
		EXPECT_GE(flight, c.flies ? 0.2 - 1e-6 : 0);
		EXPECT_LE(flight, c.flies ? 0.2 + 2 * OneFrame : 2 * OneFrame);
		EXPECT_EQ(recorder->grep("E201 hp 200").size(), 1u) << "the effect lands once";
		EXPECT_EQ(recorder->grep("adds number 100").size(), 1u);
		std::vector<std::string> sounds = Effects();
		ASSERT_FALSE(sounds.empty());
		EXPECT_EQ(sounds.back(), "music/sword2.wav") << "the answering attack's hit";
		sounds.pop_back();
		EXPECT_EQ(sounds, c.sounds) << "the skill's own sounds, in phase order";
		// The caster came back when its animation ended, and the next attack played.
		EXPECT_NEAR(recorder->when(caster + " state 1", cast), recorder->when("removes animation") + 0.3, 2 * OneFrame);
		EXPECT_EQ(Rows()->getFightIndex(), 2);
		Leave();
	}
}

TEST_F(GameCardTest, EachKindOfHitShowsItsOwnNumberOrAnimation)
{
	// A style of -1 stands for no number and a oneShot of 0 for no extra animation; shakes tells
	// whether the card goes through the hurt state.
	struct Case
	{
		uint32_t event;
		uint32_t skillid;
		int style;
		int oneShot;
		bool shakes;
		const char *why;
	};
	const Case cases[] = {
		{1, 0, FightEffectHurtNumber::StyleNormal, 0, true, "event 1: the plain number"},
		{2, 0, FightEffectHurtNumber::StyleSecond, 0, true, "event 2: the number on the second backing"},
		{4, 0, FightEffectHurtNumber::StyleLarge, 0, true, "event 4: the number twice as large"},
		{3, 0, -1, 1002, false, "event 3: the counter's animation, no number, no shake"},
		{0, 0, -1, 0, true, "any other event: no number, the card still shakes"},
		{1, 1006, FightEffectHurtNumber::StyleNormal, 1006, false, "an effect's own skill plays instead of the shake"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		recorder = std::make_unique<BattleRecorder>();
		FightReportBuilder report = Duel();
		report.Round().Attack(101, 1001).Hit(201, 240, 60, c.event, c.skillid);
		ASSERT_NO_FATAL_FAILURE(PlayToFirstStep(report));
		ASSERT_TRUE(Card(false, 201));
		GameCard &target = *Card(false, 201);
		// Stops at the first sign of the hit. The attack's own animation may already be on the
		// skill node, so only a second child there counts, and event 0 shows itself by the health
		// line alone.
		ASSERT_TRUE(recorder->runUntil([this] { return Rows()->getEffectNode()->getChildrenCount() > 0 ||
			Rows()->getSkillNode()->getChildrenCount() > 1 || recorder->when("E201 hp") > 0; }, 3));
		FightEffectHurtNumber *number = nullptr;
		for(eng::Node *child : Rows()->getEffectNode()->getChildren())
			number = dynamic_cast<FightEffectHurtNumber *>(child);
		if(c.style < 0)
			EXPECT_FALSE(number);
		else
		{
			ASSERT_TRUE(number);
			EXPECT_EQ(number->getStyle(), c.style);
			EXPECT_EQ(number->getNumberLabel()->getString(), "60");
			EXPECT_EQ(number->getNumberBg()->getTextureName(), c.style == FightEffectHurtNumber::StyleSecond
				? "ui/fightscene/fs_hurt_bg02.png" : "ui/fightscene/fs_hurt_bg.png");
			EXPECT_EQ(number->getPosition(), target.getPosition());
			EXPECT_EQ(number->getScale(), 0) << "it springs up from nothing";
			// One second of spring and 0.2 s of fading make up the number's life, so 1.1 s in half
			// of the opacity is left.
			recorder->stepSeconds(1.0);
			EXPECT_NEAR(number->getScale(), c.style == FightEffectHurtNumber::StyleLarge ? 2.0 : 1.0, 0.01);
			recorder->stepSeconds(0.1);
			EXPECT_NEAR(number->getNumberLabel()->getOpacity(), 127, 10) << "fading after its spring";
			EXPECT_NEAR(number->getNumberBg()->getOpacity(), 127, 10);
		}
		std::vector<std::string> oneShots = recorder->grep("adds one-shot animation");
		ASSERT_EQ(oneShots.size(), c.oneShot ? 1u : 0u);
		if(c.oneShot)
		{
			EXPECT_NE(oneShots.front().find("animation " + std::to_string(c.oneShot)), std::string::npos)
				<< oneShots.front();
		}
		recorder->stepSeconds(1.5);
		EXPECT_EQ(recorder->grep("E201 state 3").size(), c.shakes ? 1u : 0u);
		EXPECT_EQ(target.getLastEffect().has_value(), c.shakes) << "only a shake keeps the hit";
		EXPECT_EQ(target.getCurHp(), 240) << "the health lands whatever the kind";
		EXPECT_EQ(Rows()->getEffectNode()->getChildrenCount(), 0u) << "a number lives 1.2 s";
		EXPECT_EQ(Rows()->getSkillNode()->getChildrenCount(), 0u) << "the animations remove themselves";
		Leave();
	}
}

TEST_F(GameCardTest, TheHealthBarFollowsEveryHitAndNeverDividesByZero)
{
	struct Hit
	{
		int hp;
		int shown;
		float bar;
		const char *why;
	};
	// Each row builds on the one before. The maximum starts at 500, so 400 gives 0.8; 600 raises
	// it to 600 and fills the bar; 150 of 600 is then 0.25, and -5 is held at 0. In another order
	// the expected bars would differ.
	const Hit hits[] = {
		{400, 400, 0.8f, "a fifth lost"},
		{600, 600, 1.0f, "more than the maximum raises the maximum"},
		{150, 150, 0.25f, "of the new maximum"},
		{-5, 0, 0.0f, "below zero shows 0"},
	};
	FightReportBuilder report = Duel();
	ASSERT_NO_FATAL_FAILURE(PlayToFirstStep(report.Round().Attack(101, 1001).Hit(201, 240, 60)));
	ASSERT_TRUE(Card(true, 101));
	GameCard &card = *Card(true, 101);
	EXPECT_EQ(card.getHpBarFull()->getScaleX(), 1.0f);
	for(const Hit &hit : hits)
	{
		SCOPED_TRACE(hit.why);
		card.updateHp(hit.hp);
		EXPECT_EQ(card.getCurHp(), hit.shown);
		EXPECT_FLOAT_EQ(card.getHpBarFull()->getScaleX(), hit.bar);
	}
	EXPECT_EQ(card.getMaxHp(), 600);

	// A card that comes with no health at all shows an empty bar, before
	// and after a hit.
	eng::RefPtr<GameCard> empty = GameCard::create();
	FS_CardInfo info;
	info.cardid = 2001;
	// With a maximum of 0 the share would be 0 / 0, which is NaN in floating point, so the empty
	// bar cannot come from the division.
	info.hp = 0;
	empty->initAttr(info);
	EXPECT_EQ(empty->getMaxHp(), 0);
	EXPECT_EQ(empty->getHpBarFull()->getScaleX(), 0.0f);
	empty->updateHp(0);
	EXPECT_EQ(empty->getHpBarFull()->getScaleX(), 0.0f);
	EXPECT_FALSE(std::isnan(empty->getHpBarFull()->getScaleX()));
}

TEST_F(GameCardTest, TheFaceShowsTheRecordAndTheShadowFollowsTheLift)
{
	struct Face
	{
		int quality, race;
		const char *frame, *icon;
	};
	// Quality 6 shares the purple frame with quality 4. Quality 7 and race 6 have no picture, and
	// the empty names mean the sprites show no frame at all.
	const Face faces[] = {
		{1, 1, "pic_card_white.png", "pic_dun.png"}, {2, 2, "pic_card_green.png", "pic_zhan.png"},
		{3, 3, "pic_card_bule.png", "pic_chi.png"}, {4, 4, "pic_card_purple.png", "pic_fa.png"},
		{6, 5, "pic_card_purple.png", "pic_liao.png"}, {7, 6, "", ""},
	};
	Start(Duel().Get());
	// The first frame loads the sheets with the card frames, so it has to run before a card asks
	// for them by name.
	recorder->step();
	for(const Face &face : faces)
	{
		SCOPED_TRACE(face.frame);
		eng::RefPtr<GameCard> card = GameCard::create();
		FS_CardInfo info;
		info.cardid = 2003;
		info.level = 27;
		info.quality = face.quality;
		info.race = face.race;
		info.place = 4;
		info.hp = 100;
		card->initAttr(info);
		EXPECT_EQ(card->getFrameSprite()->getDisplayFrameName(), face.frame);
		EXPECT_EQ(card->getRaceIcon()->getDisplayFrameName(), face.icon);
		EXPECT_EQ(card->getHeadSprite()->getTextureName(), "ui/cardbigHead/head2003.png");
		EXPECT_EQ(card->getHeadSprite()->getPositionY(), 23);
		EXPECT_EQ(card->getLevelLabel()->getString(), "27");
		EXPECT_FALSE(card->getNameLabel()->getString().empty()) << "the card table's name";
		EXPECT_EQ(card->getZOrder(), 4);
		EXPECT_EQ(card->stateType, GameCard::StateNormal);
	}
	// The shadow sits off the frame as the card is lifted; below scale 1 it stays.
	eng::RefPtr<GameCard> card = GameCard::create();
	FS_CardInfo info;
	info.cardid = 424242;
	info.hp = 10;
	card->initAttr(info);
	EXPECT_EQ(card->getNameLabel()->getString(), "") << "a card the table lacks has no name";
	ASSERT_TRUE(Battle());
	Battle()->addChild(card);
	card->setScale(1.2f);
	// The shadow is moved in a frame's update, so a step must follow each change of scale. Below 1
	// it keeps the offset of -20 from the lift to 1.2 instead of moving to the other side.
	recorder->step();
	EXPECT_NEAR(card->getShadowSprite()->getPositionX(), -20, 1e-4);
	EXPECT_NEAR(card->getShadowSprite()->getPositionY(), -10, 1e-4);
	card->setScale(0.5f);
	recorder->step();
	EXPECT_NEAR(card->getShadowSprite()->getPositionX(), -20, 1e-4);
	card->removeFromParent();
}

TEST_F(GameCardTest, TwoReturnsInOneFrameMakeOneMove)
{
	FightReportBuilder report = Duel();
	ASSERT_NO_FATAL_FAILURE(PlayToFirstStep(report.Round().Attack(101, 1001).Hit(201, 240, 60)));
	recorder->stepSeconds(3);
	ASSERT_TRUE(Card(false, 201));
	GameCard &card = *Card(false, 201);
	card.setPosition(0, 0);
	card.goBackToNormalPosition();
	// The two returns aim at different places so that the result tells which one ran: x 480 for
	// the first, 100 for the second.
	card.normalPosition = eng::Vec2(100, 100);
	card.goBackToNormalPosition();
	EXPECT_EQ(card.getNumberOfRunningActions(), 1u);
	// A return takes 0.3 s, so after 0.4 s the card has arrived.
	recorder->stepSeconds(0.4);
	EXPECT_NEAR(card.getPositionX(), 480, 0.01) << "the first return alone ran";
}

TEST_F(GameCardTest, ASkillPairsEachEffectWithTheCardItNames)
{
	FightReportBuilder report;
	report.Own(101, 2002, 1, 500).Enemy(201, 2002, 1, 300).Enemy(202, 2004, 2, 300);
	// The effects name the second card of the row first, and one card that
	// is not on the field at all.
	report.Round().Attack(101, 1004).Hit(202, 100, 200).Hit(299, 1, 1).Hit(201, 50, 250);
	ASSERT_NO_FATAL_FAILURE(PlayOut(report));
	ASSERT_TRUE(Card(false, 201) && Card(false, 202));
	// Pairing by position in the row would give 201 the first effect's 100 and 202 the second's 1;
	// pairing by id gives 50 and 100.
	EXPECT_EQ(Card(false, 201)->getCurHp(), 50);
	EXPECT_EQ(Card(false, 202)->getCurHp(), 100);
	EXPECT_EQ(recorder->grep("adds animation").size(), 2u) << "nothing for the card that is not there";
	EXPECT_EQ(recorder->grep("adds number 250").size(), 1u);
	EXPECT_EQ(recorder->grep("adds number 200").size(), 1u);
	// The blank after the 1 keeps the search from matching numbers that merely begin with 1, such
	// as 100.
	EXPECT_TRUE(recorder->grep("adds number 1 ").empty());
	EXPECT_EQ(recorder->grep("P101 state 1").size(), 1u) << "the caster came back once";
}

TEST_F(GameCardTest, ASkillNamingACardTwiceStrikesItTwice)
{
	FightReportBuilder report;
	report.Own(101, 2002, 1, 500).Enemy(201, 2002, 1, 300).Enemy(202, 2004, 2, 300);
	// Each Hit gives the card, the health it is left with and the number shown. The health is set
	// and not subtracted, so the order counts: reversed, 201 would end at 200 instead of 120.
	report.Round().Attack(101, 1004).Hit(201, 200, 100).Hit(202, 250, 50).Hit(201, 120, 80);
	ASSERT_NO_FATAL_FAILURE(PlayOut(report));
	EXPECT_EQ(recorder->grep("adds animation").size(), 3u) << "one animation per effect";
	EXPECT_EQ(recorder->grep("adds number 100").size(), 1u);
	EXPECT_EQ(recorder->grep("adds number 80").size(), 1u);
	EXPECT_EQ(recorder->grep("adds number 50").size(), 1u);
	ASSERT_TRUE(Card(false, 201) && Card(false, 202));
	EXPECT_EQ(Card(false, 201)->getCurHp(), 120) << "the second strike is the last word";
	EXPECT_EQ(Card(false, 202)->getCurHp(), 250);
}

TEST_F(GameCardTest, ACasterItsOwnSkillBringsDownFallsWhenItComesBack)
{
	FightReportBuilder report;
	report.Own(101, 2002, 1, 500).Own(102, 2003, 2, 500).Enemy(201, 2002, 1, 300);
	// A skill that strikes the caster's own row, the caster among them.
	report.Round().Attack(101, 1004).Hit(101, 0, 500).Hit(102, 450, 50);
	report.Attack(201, 1001).Hit(102, 400, 50);
	ASSERT_NO_FATAL_FAILURE(PlayOut(report));
	EXPECT_EQ(recorder->grep("P101 state 3").size(), 0u) << "no shake while it casts";
	// The caster is at 0 health while its skill still runs, so the fall is put off until the
	// skill's animation has been removed.
	const double fell = recorder->when("P101 state 4");
	ASSERT_GT(fell, 0) << recorder->text();
	EXPECT_GT(fell, recorder->when("removes animation")) << "it falls as it comes back";
	EXPECT_EQ(recorder->grep("P101 leaves").size(), 1u);
	EXPECT_EQ(recorder->grep("P101 state 1").size(), 0u) << "never standing again";
	EXPECT_EQ(Rows()->getFightIndex(), 2) << "the battle went on";
	ASSERT_TRUE(Card(true, 102));
	EXPECT_NEAR(Card(true, 102)->getPositionX(), 480, 0.01);
}

TEST_F(GameCardTest, ANumberTheDigitsCannotShowIsShownUnsigned)
{
	// The number is read as 32 unsigned bits: -5 becomes 4294967296 - 5 = 4294967291, ten digits
	// and no minus sign.
	const std::pair<int, const char *> cases[] = {{0, "0"}, {123, "123"}, {-5, "4294967291"}, {-1, "4294967295"}};
	Start(Duel().Get());
	recorder->step();
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.second);
		eng::RefPtr<FightEffectHurtNumber> number = FightEffectHurtNumber::create(c.first, eng::Vec2(100, 100), 0);
		EXPECT_EQ(number->getNumberLabel()->getString(), c.second);
		EXPECT_EQ(number->getNumberLabel()->getDisplayedString(), c.second) << "every character has a glyph";
		// The width follows the text: 123 is three digits wide and so starts one and a half digits
		// left of the card.
		const float width = number->getNumberLabel()->getContentSize().width;
		EXPECT_EQ(width, static_cast<float>(GameCard::DigitWidth * std::string(c.second).size()));
		EXPECT_EQ(number->getNumberLabel()->getPositionX(), -width / 2) << "centred on the struck card";
	}
}

TEST_F(GameCardTest, SkillSoundsObeyTheSoundSetting)
{
	eng::UserDefault::getInstance().setBoolForKey(AppDelegate::SoundOffKey, true);
	FightReportBuilder report = Duel();
	// With sound on, both attacks would be heard, skill 1002 with three sounds and the answer with
	// one, so an empty list shows that both went silent.
	report.Round().Attack(101, 1002).Hit(201, 200, 100).Attack(201, 1001).Hit(101, 400, 100);
	ASSERT_NO_FATAL_FAILURE(PlayOut(report));
	EXPECT_TRUE(Effects().empty());
	ASSERT_TRUE(Card(false, 201));
	EXPECT_EQ(Card(false, 201)->getCurHp(), 200) << "the hits land all the same";
}

TEST_F(GameCardTest, ABannersLifeFollowsItsSpan)
{
	// lifeSpan is shared by all banners, so the old value goes back as soon as the battle has
	// played.
	const int saved = FightEffectSkillLogo::lifeSpan;
	FightEffectSkillLogo::lifeSpan = 2;
	FightReportBuilder report = Duel();
	report.Round().Attack(101, 1002).Hit(201, 200, 100);
	ASSERT_NO_FATAL_FAILURE(PlayOut(report));
	FightEffectSkillLogo::lifeSpan = saved;
	const double shown = recorder->when("adds banner");
	ASSERT_GT(shown, 0);
	// The banner leaves after eight tenths of its span, 1.6 s of 2, and the animation waits for
	// the whole of it.
	EXPECT_NEAR(recorder->when("removes banner") - shown, 1.6, OneFrame);
	EXPECT_NEAR(recorder->when("adds animation") - shown, 2.0, OneFrame);
}

TEST_F(GameCardTest, TheBannerDimsTheScreenSlidesItsPicturesInAndFlashes)
{
	// Held by a RefPtr, so the banner can still be asked for its parent after it has removed
	// itself.
	eng::RefPtr<FightEffectSkillLogo> banner = FightEffectSkillLogo::create();
	banner->initAttr(2001, 1002);
	hub->addChild(banner);
	EXPECT_EQ(banner->getDimLayer()->getOpacity(), 0);
	EXPECT_EQ(banner->getNameImage()->getTextureName(), "ui/fightscene/skilllogo/skillname1002.png");
	EXPECT_EQ(banner->getBodyImage()->getTextureName(), "icon/body/body2001.png");
	EXPECT_EQ(banner->getNameImage()->getPosition(), eng::Vec2(1200, 320));
	EXPECT_EQ(banner->getBodyImage()->getPosition(), eng::Vec2(-300, 320));
	EXPECT_EQ(banner->getShineLineLow()->getPosition(), eng::Vec2(-500, 200));
	EXPECT_EQ(banner->getShineLineHigh()->getPosition(), eng::Vec2(-500, 440));
	EXPECT_EQ(banner->getShineLineLow()->getScale(), 0.5f);
	EXPECT_EQ(banner->getShineLineLow()->getDisplayFrameName(), "quan.png");

	// Counted from here the dimming is done by 0.1 s, the pictures stand by 0.3 s, the flash runs
	// in the 24 frames up to 0.7 s, and by 0.8 s the banner is gone.
	recorder->stepSeconds(0.1);
	EXPECT_EQ(banner->getFlashSprite()->getDisplayFrameName(), "") << "the flash waits 0.3 s";
	EXPECT_EQ(banner->getDimLayer()->getOpacity(), 180);
	EXPECT_EQ(banner->getLogoBg()->getOpacity(), 180);
	recorder->stepSeconds(0.2);
	EXPECT_EQ(banner->getNameImage()->getPosition(), eng::Vec2(720, 320));
	EXPECT_EQ(banner->getBodyImage()->getPosition(), eng::Vec2(240, 320));
	// A set ignores order and repeats, but a frame without a flash would add an empty name and
	// fail the comparison, so the flash has to show from the first step after 0.3 s.
	std::set<std::string> flashes;
	for(int frame = 0; frame < 24; ++frame)
	{
		recorder->step();
		flashes.insert(banner->getFlashSprite()->getDisplayFrameName());
	}
	EXPECT_EQ(flashes, std::set<std::string>({"shan01.png", "shan02.png", "shan03.png", "shan04.png"}));
	EXPECT_NEAR(banner->getFlashSprite()->getScale(), 2.0, 1e-6);
	EXPECT_EQ(banner->getShineLineHigh()->getPosition(), eng::Vec2(1500, 440));
	EXPECT_TRUE(banner->getParent()) << "0.7 s in";
	recorder->stepSeconds(0.1);
	EXPECT_FALSE(banner->getParent()) << "gone 0.8 s in";
}

TEST_F(GameCardTest, LeavingABattleInTheMiddleOfItsSkillsLeavesNothingBehind)
{
	Start(Report("three_rounds"));
	ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
	recorder->stepSeconds(2);
	Leave();
	// A whole battle with the same report comes first, so that what it loads and keeps does not
	// count as left behind.
	const long afterAWholeBattle = eng::Ref::getLiveCount();

	// Left while the enemy's skill flies at the player's row and its numbers show.
	Start(Report("three_rounds"));
	ASSERT_TRUE(recorder->runUntil([this] { return Rows() && Rows()->getSkillNode()->getChildrenCount() == 3; }, 20));
	recorder->stepSeconds(0.3);
	ASSERT_GT(Rows()->getEffectNode()->getChildrenCount(), 0u);
	Leave();
	EXPECT_LE(eng::Ref::getLiveCount(), afterAWholeBattle);
}

TEST_F(GameCardTest, LeavingWhileACasterStrikesItselfLeavesNothingBehind)
{
	FightReportBuilder report;
	report.Own(101, 2002, 1, 500).Own(102, 2003, 2, 500).Enemy(201, 2002, 1, 300);
	report.Round().Attack(101, 1004).Hit(101, 300, 200).Hit(102, 450, 50);
	ASSERT_NO_FATAL_FAILURE(PlayOut(report));
	Leave();
	const long afterAWholeBattle = eng::Ref::getLiveCount();

	struct Case
	{
		double after;
		const char *why;
	};
	// The caster reaches its attack point at 0.5 s and skill 1004 has no banner, so 0.1 s is
	// before the animations exist and 0.6 s is while they play.
	const Case cases[] = {
		{0.1, "on its way to the attack point"},
		{0.6, "as its animations strike"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		Start(report.Get());
		ASSERT_TRUE(recorder->runUntil([this] { return Card(true, 101) &&
			Card(true, 101)->stateType == GameCard::StateSkill; }, 30));
		recorder->stepSeconds(c.after);
		ASSERT_TRUE(Card(true, 101));
		// Makes sure the battle is left in the middle of the skill; once the card had returned,
		// the case would prove nothing.
		ASSERT_EQ(Card(true, 101)->stateType, GameCard::StateSkill);
		Leave();
		EXPECT_LE(eng::Ref::getLiveCount(), afterAWholeBattle) << "the caster went with its battle";
	}
}

TEST_F(GameCardTest, AStateNumberWithoutAStateLeavesTheCardAtRest)
{
	FightReportBuilder report = Duel();
	ASSERT_NO_FATAL_FAILURE(PlayToFirstStep(report.Round().Attack(101, 1001).Hit(201, 240, 60)));
	// Lets the attack on this card and its shake end first, so that any action or state found
	// later comes from the request.
	recorder->stepSeconds(2);
	ASSERT_TRUE(Card(false, 201));
	GameCard &card = *Card(false, 201);
	// 6 would be the passive skill, which nothing plays.
	card.requestedState = 6;
	// Gives the request several updates to be taken up; the card must neither change its state nor
	// start an action.
	recorder->stepFrames(3);
	EXPECT_EQ(card.stateType, GameCard::StateNormal);
	EXPECT_EQ(card.getNumberOfRunningActions(), 0u);
}

} // namespace
