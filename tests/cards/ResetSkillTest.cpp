/*
 * Tests the re-roll of a card's skill in two layers. ReRollSpin is checked alone as a plan, a list
 * of cells and waits that must end on the target; ResetSkill is then driven through taps, scripted
 * replies and a virtual clock to see that it plays such a plan and ends on the skill drawn. The
 * screen is opened over the card's details, which lie over the collection, and the later tests
 * follow a kept, discarded or undecided skill back through those screens. A spin has to be played
 * out before the choice buttons can be tapped.
 */
#include "Classes/cards/ResetSkill.h"

#include "Classes/cards/ReRollSpin.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/cards/CollectionWorld.h"

#include <algorithm>
#include <numeric>

namespace {

// The first `count` cells round a ring of `ring` cells from cell 0.
std::vector<int> Cells(int ring, int count)
{
	// Wraps by remainder: 25 cells round a ring of 24 run from 0 to 23 and then 0 again.
	std::vector<int> cells(static_cast<size_t>(count));
	for(int i = 0; i < count; ++i)
		cells[static_cast<size_t>(i)] = i % ring;
	return cells;
}

// Only the cells of the plan, without their waits, in a form that compares directly with
// getLitCells().
std::vector<int> LitBy(const ReRollSpin &spin)
{
	std::vector<int> lit;
	for(const ReRollSpin::Step &step : spin.getSteps())
		lit.push_back(step.cell);
	return lit;
}

class ResetSkillTest : public CollectionWorld
{
protected:
	// The re-roll of card 8 (kind 1003, race 3, quality 3) from its details,
	// with `used` of 3 free re-rolls used.
	ResetSkill *open(uint32_t used = 0)
	{
		// The card has to be held before the collection opens, and each screen is opened from the
		// one beneath it.
		HoldCard(8, 1003, 0, 3, 6);
		EXPECT_NE(openCollection(), nullptr);
		EXPECT_NE(openDetails(8, used, 3), nullptr);
		// Throws away the commands sent while opening, so the tests count only those of the
		// re-roll.
		newCommands();
		return openReRoll();
	}

	// The tag of the ring cell showing `skill`, or -1.
	static int CellOf(const ResetSkill &panel, uint32_t skill)
	{
		// A cell is recognised by its icon path, so two skills sharing an icon could not be told
		// apart; the first match wins. The tag is the cell's place on the ring, the same number
		// the spin's steps use.
		for(eng::Widget *cell : panel.getRing()->getWidgetChildren())
			if(cell->findByName("skill_icon")->getDisplayImage() ==
				"icon/skillIcon/" + SkillConfig::GetInstance()->FindItem(skill).icon + ".png")
				return cell->getTag();
		return -1;
	}

	// Plays the spin to its end on the virtual clock.
	void PlayOut(const ResetSkill &panel)
	{
		// Capped at ten seconds so that a spin that never ends fails the caller's check instead of
		// hanging the test.
		for(int second = 0; second < 10 && panel.isSpinning(); ++second)
			stepSeconds(1);
	}

	// The reply that the old skill stays.
	static Common::MsgOkCanelSkillRsp Discarded()
	{
		Common::MsgOkCanelSkillRsp reply;
		// A result of 0 with type 2 confirms the discard; type 1, used further down, confirms
		// keeping the skill.
		reply.set_res(0);
		reply.set_optype(2);
		return reply;
	}

	// A skill of the pool other than `own`.
	static uint32_t Other(const ResetSkill &panel, uint32_t own)
	{
		// Falls back to `own` when the pool offers nothing else, which a caller can detect by
		// comparing.
		for(const Skills &skill : panel.getPool())
			if(static_cast<uint32_t>(skill.skill_id) != own)
				return static_cast<uint32_t>(skill.skill_id);
		return own;
	}

	static bool Touchable(const ResetSkill &panel, const char *name)
	{
		// False for a missing, a hidden and a disabled button alike, so a negative check does not
		// say which of them it is.
		eng::Widget *button = panel.getRoot()->findByName(name);
		return button && button->isVisible() && button->isTouchEnabled();
	}
};

} // namespace

TEST(ReRollSpin, LightsTheRingClockwiseAndStopsOnTheTarget)
{
	struct Case
	{
		int cells, laps, target;
		size_t lit;
		const char *why;
	};
	// As a rule the plan has (laps - 1) × cells + target + 1 steps: two laps of 24 onto cell 10
	// give 24 + 10 + 1 = 35. Small rings are the exception: six cells, two laps and target 5 would
	// make 12 steps but stop after 6, and a single cell is lit just once.
	const Case cases[] = {
		{24, 1, 0, 1, "one lap onto the first cell stops at once"},
		{24, 1, 23, 24, "one lap onto the last cell"},
		{24, 2, 10, 35, "a second turn before the target"},
		{24, 2, 0, 25, "a second turn onto the first cell"},
		{6, 1, 2, 3, "a small ring"},
		{6, 2, 5, 6, "a small ring slows from its first step and stops in the first turn"},
		{1, 2, 0, 1, "a ring of one"},
		{3, 1, 7, 3, "a target beyond the ring takes its last cell"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		const ReRollSpin spin(c.cells, c.laps, c.target);
		EXPECT_TRUE(spin.endsOnTarget());
		// Compares the whole sequence, so a skipped or repeated cell fails even if the spin ends
		// in the right place.
		EXPECT_EQ(LitBy(spin), Cells(c.cells, static_cast<int>(c.lit)));
		EXPECT_EQ(spin.getSteps().back().cell, spin.getTarget());
		// A target past the end is clamped to the last cell: 7 on a ring of 3 becomes 2.
		EXPECT_EQ(spin.getTarget(), std::min(c.target, c.cells - 1));
	}
}

TEST(ReRollSpin, SlowsOverItsLastSixCells)
{
	const ReRollSpin spin(24, 2, 10);
	const std::vector<ReRollSpin::Step> &steps = spin.getSteps();
	ASSERT_EQ(steps.size(), 35u);
	const float last[] = {0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f};
	for(size_t i = 0; i < steps.size(); ++i)
	{
		SCOPED_TRACE(i);
		// Steps 0 to 28 wait 0.05 and steps 29 to 34 take the six rising values in turn. Adding 6
		// to i, rather than taking 6 from the size, keeps the unsigned arithmetic from wrapping.
		const float wanted = i + 6 < steps.size() ? 0.05f : last[i + 6 - steps.size()];
		EXPECT_NEAR(steps[i].wait, wanted, 1e-5);
	}
	// Shorter than six: slower from the start.
	const ReRollSpin brief(24, 1, 2);
	ASSERT_EQ(brief.getSteps().size(), 3u);
	EXPECT_NEAR(brief.getSteps()[1].wait, 0.10f, 1e-5);
	EXPECT_NEAR(brief.getSteps()[2].wait, 0.15f, 1e-5);
}

TEST_F(ResetSkillTest, TheRingHoldsTheCardsPoolWithoutTheBarredQuality)
{
	struct Case
	{
		uint32_t race, quality;
		int32_t barred;
	};
	// Cards of quality 1 and 2 are never offered skills of quality 4; cards of quality 3 and 4 are
	// never offered those of quality 1.
	const Case cases[] = {{1, 1, 4}, {2, 2, 4}, {3, 3, 1}, {4, 4, 1}, {5, 3, 1}};
	for(const Case &c : cases)
	{
		// Reads as two digits in a failure: 33 is race 3, quality 3.
		SCOPED_TRACE(c.race * 10 + c.quality);
		const std::vector<Skills> pool = SkillConfig::GetInstance()->ReRollPool(c.race, c.quality);
		EXPECT_FALSE(pool.empty());
		for(const Skills &skill : pool)
		{
			EXPECT_EQ(skill.job, static_cast<int32_t>(c.race));
			EXPECT_NE(skill.quality, c.barred);
		}
		// Ascending ids give the pool a fixed order, so its front and back name the same skills on
		// each run.
		EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end(),
			[](const Skills &a, const Skills &b) { return a.skill_id < b.skill_id; }));
	}
	EXPECT_TRUE(SkillConfig::GetInstance()->ReRollPool(9, 3).empty()) << "a race without skills";

	ResetSkill *panel = open();
	ASSERT_NE(panel, nullptr);
	EXPECT_EQ(panel->getCard().idx, 8u);
	const size_t pool = panel->getPool().size();
	ASSERT_EQ(pool, SkillConfig::GetInstance()->ReRollPool(3, 3).size());
	// Holds only while the pool fits the ring; the last test covers a larger one.
	EXPECT_EQ(panel->getRing()->getWidgetChildren().size(), pool) << "one cell a skill: no empty places";
	EXPECT_NE(panel->getRoot()->findByName(ResetSkill::CurrentCell), nullptr);
	EXPECT_EQ(TextOf(panel->getRoot(), "lb_skill_name"),
		SkillConfig::GetInstance()->FindItem(player().FindCard(8).giftsskill).skill_name);
	EXPECT_EQ(TextOf(panel->getRoot(), "lv_count"), "3");
	// There is nothing to agree to before a skill is drawn.
	EXPECT_FALSE(Touchable(*panel, "btn_agree"));
	EXPECT_TRUE(Touchable(*panel, "btn_reset"));
}

TEST_F(ResetSkillTest, ASpinLightsItsCellsOnTheClockAndEndsOnTheDrawnSkill)
{
	ResetSkill *panel = open();
	ASSERT_NE(panel, nullptr);
	// Any skill of the pool would do; its cell is looked up rather than assumed from its place in
	// the pool.
	const uint32_t drawn = static_cast<uint32_t>(panel->getPool().back().skill_id);
	const int target = CellOf(*panel, drawn);
	ASSERT_GE(target, 0);
	const int cells = static_cast<int>(panel->getRing()->getWidgetChildren().size());
	// The test builds its own plan from the cell count, laps and target that the panel should be
	// using, and then holds the panel to both its timing and its cells.
	const ReRollSpin plan(cells, 2, target);
	double seconds = 0;
	// A step costs its wait plus the time its cell takes to light up.
	for(const ReRollSpin::Step &step : plan.getSteps())
		seconds += step.wait + ResetSkill::LightSeconds;

	panel->Spin(drawn, 2);
	EXPECT_FALSE(Touchable(*panel, "btn_reset"));
	EXPECT_FALSE(Touchable(*panel, "btn_close"));
	// A tenth of a second before the planned end. A spin that left out the slow tail would already
	// be over.
	stepSeconds(seconds - 0.1);
	EXPECT_TRUE(panel->isSpinning()) << "the slow last cells take their time";
	EXPECT_LT(panel->getLitCells().size(), plan.getSteps().size());
	// Each cell lights on a frame: at most a frame late.
	stepSeconds(0.1 + static_cast<double>(plan.getSteps().size()) / 60);
	ASSERT_FALSE(panel->isSpinning());
	// The record of lit cells outlasts the spin, so the whole run can be compared afterwards.
	EXPECT_EQ(panel->getLitCells(), LitBy(plan));
	eng::Widget *last = nullptr;
	for(eng::Widget *cell : panel->getRing()->getWidgetChildren())
		if(cell->getTag() == target)
			last = cell;
	ASSERT_NE(last, nullptr);
	EXPECT_FLOAT_EQ(last->getScale(), ResetSkill::HighlightScale) << "the drawn cell stays lit";
	EXPECT_TRUE(Touchable(*panel, "btn_agree"));
	EXPECT_TRUE(Touchable(*panel, "btn_disagree"));
	EXPECT_FALSE(Touchable(*panel, "btn_reset"));
	EXPECT_TRUE(Touchable(*panel, "btn_close")) << "the player may leave without deciding";
	EXPECT_EQ(TextOf(panel->getRoot(), "lb_skill_name"), SkillConfig::GetInstance()->FindItem(drawn).skill_name);
}

TEST_F(ResetSkillTest, ASkillTheRingLacksTakesACellSoTheSpinStillEndsOnIt)
{
	ResetSkill *panel = open();
	ASSERT_NE(panel, nullptr);
	// A skill of another race: never in this card's pool.
	const uint32_t stranger = static_cast<uint32_t>(SkillConfig::GetInstance()->ReRollPool(1, 3).front().skill_id);
	// Makes sure of the premise: if the ring had the skill already, the spin would end on it
	// without the fallback being used.
	ASSERT_EQ(CellOf(*panel, stranger), -1);
	// Started directly, with no request or reply, since the server's part does not matter here.
	panel->Spin(stranger, 1);
	PlayOut(*panel);
	ASSERT_FALSE(panel->isSpinning());
	// The ring now shows the stranger in the fallback cell, and the spin was aimed there.
	EXPECT_EQ(CellOf(*panel, stranger), ResetSkill::FallbackCell);
	EXPECT_EQ(panel->getLitCells().back(), ResetSkill::FallbackCell);
	EXPECT_EQ(TextOf(panel->getRoot(), "lb_skill_name"), SkillConfig::GetInstance()->FindItem(stranger).skill_name);
	EXPECT_TRUE(Touchable(*panel, "btn_agree"));
}

TEST_F(ResetSkillTest, FreeReRollsGoAtOnceAndPaidOnesAfterTheirCost)
{
	// Two of the three free re-rolls are used, so the label starts at 1 and the next but one has
	// to be paid for.
	ResetSkill *panel = open(2);
	ASSERT_NE(panel, nullptr);
	EXPECT_EQ(TextOf(panel->getRoot(), "lv_count"), "1");
	answer(Common::MSG_RANDMOM_SKILL_REQ, Common::MSG_RANDMOM_SKILL_RSP,
		Rolled(static_cast<uint32_t>(panel->getPool().front().skill_id)));
	tap("btn_reset");
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_RANDMOM_SKILL_REQ}) << "the last free one";
	EXPECT_EQ(lastSent<Common::MsgRandomSkillReq>(Common::MSG_RANDMOM_SKILL_REQ)->cardidx(), 8u);
	EXPECT_EQ(TextOf(panel->getRoot(), "lv_count"), "0");
	EXPECT_TRUE(panel->isSpinning());
	// The choice buttons take touches only once the spin is over, so it must end before the tap
	// below.
	PlayOut(*panel);
	answer(Common::MSG_OKCANEL_SKILL_REQ, Common::MSG_OKCANEL_SKILL_RSP, Discarded());
	tap("btn_disagree");
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_OKCANEL_SKILL_REQ});
	ASSERT_TRUE(Touchable(*panel, "btn_reset"));

	// The next costs 1: a notice first, and nothing sent on cancel.
	tap("btn_reset");
	// Checked before the text is read, as the notice exists only while it is open.
	ASSERT_NE(panel->getCostNotice(), nullptr);
	EXPECT_EQ(TextOf(panel->getCostNotice(), "text_frame"), "重置技能需要花费1元宝，是否继续？");
	tap("btn_cancle");
	EXPECT_EQ(panel->getCostNotice(), nullptr);
	EXPECT_TRUE(newCommands().empty());

	answer(Common::MSG_RANDMOM_SKILL_REQ, Common::MSG_RANDMOM_SKILL_RSP,
		Rolled(static_cast<uint32_t>(panel->getPool().front().skill_id)));
	tap("btn_reset");
	// The request leaves on this confirmation, not on the tap before it, which only brings up the
	// notice.
	tap("btn_ok");
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_RANDMOM_SKILL_REQ});
	EXPECT_EQ(panel->getCostNotice(), nullptr);
	// The price of 1 comes off the 100 the player started with; the next re-roll is already
	// dearer, at 3.
	EXPECT_EQ(player().money, 99u) << "charged as announced";
	EXPECT_EQ(logic().NextReRollCost(), 3u);
	PlayOut(*panel);
}

TEST_F(ResetSkillTest, KeepingTheSkillReachesTheDetailsAndTheCollection)
{
	ResetSkill *panel = open();
	ASSERT_NE(panel, nullptr);
	PartnerInfo *details = FindPanel<PartnerInfo>(LAYER_PARTNER_INFO);
	ASSERT_NE(details, nullptr);
	// Read before any reply comes in, as the discard below has to bring back exactly this skill.
	const uint32_t own = player().FindCard(8).giftsskill;
	const uint32_t drawn = Other(*panel, own);
	// Other() returns the card's own skill if the pool has no second one, and the test would then
	// prove nothing.
	ASSERT_NE(drawn, own);
	const std::string drawnName = SkillConfig::GetInstance()->FindItem(drawn).skill_name;
	const std::string ownName = SkillConfig::GetInstance()->FindItem(own).skill_name;

	answer(Common::MSG_RANDMOM_SKILL_REQ, Common::MSG_RANDMOM_SKILL_RSP, Rolled(drawn));
	tap("btn_reset");
	exchange();
	// Checked while the ring is still spinning: the details do not wait for the animation.
	EXPECT_EQ(TextOf(details->getRoot(), "lb_skill_name"), drawnName) << "the details show the drawn skill";
	PlayOut(*panel);

	// Discarded: both show the card's own skill again.
	answer(Common::MSG_OKCANEL_SKILL_REQ, Common::MSG_OKCANEL_SKILL_RSP, Discarded());
	tap("btn_disagree");
	exchange();
	EXPECT_EQ(TextOf(details->getRoot(), "lb_skill_name"), ownName);
	EXPECT_EQ(TextOf(panel->getRoot(), "lb_skill_name"), ownName);
	EXPECT_TRUE(Touchable(*panel, "btn_reset"));
	EXPECT_FALSE(Touchable(*panel, "btn_agree"));

	// Kept: the card takes it, in the details, the re-roll and the collection's list.
	answer(Common::MSG_RANDMOM_SKILL_REQ, Common::MSG_RANDMOM_SKILL_RSP, Rolled(drawn));
	tap("btn_reset");
	exchange();
	PlayOut(*panel);
	Common::MsgOkCanelSkillRsp kept;
	kept.set_res(0);
	kept.set_optype(1);
	*kept.mutable_cardinfo() = Record(8, 1003, 6);
	// Set after the record is assigned, because assigning the record replaces the whole card and
	// would wipe the skill.
	kept.mutable_cardinfo()->set_giftsskill(drawn);
	answer(Common::MSG_OKCANEL_SKILL_REQ, Common::MSG_OKCANEL_SKILL_RSP, kept);
	tap("btn_agree");
	// Only the most recent command is looked at here, not the complete list.
	EXPECT_EQ(newCommands().back(), Common::MSG_OKCANEL_SKILL_REQ);
	EXPECT_EQ(lastSent<Common::MsgOkCanelSkillReq>(Common::MSG_OKCANEL_SKILL_REQ)->optype(), 1u);
	// The same skill has to turn up in four places: the stored card, the details, the re-roll
	// screen and the collection's list. Each keeps or shows a card of its own, and one left out
	// would display the old skill.
	EXPECT_EQ(player().FindCard(8).giftsskill, drawn);
	EXPECT_EQ(details->getShownCard().giftsskill, drawn);
	EXPECT_EQ(panel->getCard().giftsskill, drawn);
	EXPECT_EQ(TextOf(details->getRoot(), "lb_skill_name"), drawnName);
	PartnerPanel *collection = FindPanel<PartnerPanel>(LAYER_PARTNER);
	ASSERT_NE(collection, nullptr);
	EXPECT_EQ(collection->getCardList().front().giftsskill, drawn);
	EXPECT_TRUE(Touchable(*panel, "btn_close"));
	// The path picks this screen's close button; the details and the collection are still open
	// beneath it.
	tap("reset_skill/btn_close");
	EXPECT_EQ(FindPanel<ResetSkill>(LAYER_RESET_SKILL), nullptr);
}

TEST_F(ResetSkillTest, LeavingWithoutDecidingPutsTheCardsOwnSkillBackInTheDetails)
{
	ResetSkill *panel = open();
	ASSERT_NE(panel, nullptr);
	PartnerInfo *details = FindPanel<PartnerInfo>(LAYER_PARTNER_INFO);
	ASSERT_NE(details, nullptr);
	// The drawn skill is never confirmed, so the stored card keeps its own and the last check can
	// read it from there.
	const uint32_t drawn = Other(*panel, player().FindCard(8).giftsskill);
	answer(Common::MSG_RANDMOM_SKILL_REQ, Common::MSG_RANDMOM_SKILL_RSP, Rolled(drawn));
	tap("btn_reset");
	exchange();
	// Closing is locked while the ring turns, so the spin has to finish before the screen can be
	// left.
	PlayOut(*panel);
	tap("reset_skill/btn_close");
	EXPECT_EQ(FindPanel<ResetSkill>(LAYER_RESET_SKILL), nullptr);
	EXPECT_EQ(TextOf(details->getRoot(), "lb_skill_name"),
		SkillConfig::GetInstance()->FindItem(player().FindCard(8).giftsskill).skill_name);
}

TEST_F(ResetSkillTest, APoolLargerThanTheRingShowsWhatFitsAndStillEndsOnTheDrawnSkill)
{
	// Thirty skills of the card's race (tests/cards/fixtures/bigpool).
	eng::FileUtils::getInstance().setSearchRoots(
		{std::string(SOURCE_ROOT) + "/tests/cards/fixtures/bigpool", std::string(SOURCE_ROOT) + "/resources"});
	// The table is already in memory; it has to be dropped and read again, and before the screen
	// opens, because the ring is built from it.
	SkillConfig::Destroy();
	ASSERT_TRUE(SkillConfig::GetInstance()->init());
	ResetSkill *panel = open();
	ASSERT_NE(panel, nullptr);
	ASSERT_EQ(panel->getPool().size(), 30u);
	EXPECT_EQ(panel->getRing()->getWidgetChildren().size(), static_cast<size_t>(ReRollSpin::MaxCells));
	// 0 stands for none found. With several skills off the ring, the last one in pool order is
	// used.
	uint32_t offRing = 0;
	for(const Skills &skill : panel->getPool())
		if(CellOf(*panel, static_cast<uint32_t>(skill.skill_id)) < 0)
			offRing = static_cast<uint32_t>(skill.skill_id);
	ASSERT_NE(offRing, 0u) << "six of the pool have no cell";
	for(int laps : {1, 2})
	{
		SCOPED_TRACE(laps);
		panel->Spin(offRing, laps);
		PlayOut(*panel);
		ASSERT_FALSE(panel->isSpinning());
		EXPECT_EQ(CellOf(*panel, offRing), ResetSkill::FallbackCell);
		EXPECT_EQ(panel->getLitCells().back(), ResetSkill::FallbackCell);
		// The fallback cell is the fourth on the ring, so one lap lights 4 cells and two laps
		// light 24 + 4 = 28.
		EXPECT_EQ(panel->getLitCells().size(), static_cast<size_t>((laps - 1) * ReRollSpin::MaxCells + 4));
		EXPECT_TRUE(Touchable(*panel, "btn_close"));
		// Called between the two passes, before the next spin is started on the same screen.
		panel->HiddenConfirm();
	}
}
