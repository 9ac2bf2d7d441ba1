/*
 * Drives a role's card cultivation through the local world's request messages, then reads the
 * role's own data to see what changed. One half passes experience from a card that is used up into
 * another. The other half trains a card in two requests: a paid proposal is left waiting, and an
 * answer accepts or rejects it. What is kept for a card (training, a waiting proposal, skill
 * re-rolls) is filed under its idx, so the tests also follow what happens when that card levels or
 * goes. CardCultivationTest plays one role in the fixture's world, while TrainedTwinsTest plays
 * two worlds of one seed in step and reads the training as the difference between them.
 */
#include "server/CardCultivation.h"

#include "server/CardCommands.h"
#include "server/RoleItems.h"
#include "tests/server/WorldFixture.h"

#include "Classes/core/BagLogic.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using CardCommands::CultivationState;

// The card's health, attack, defence and gas are those of `other` changed
// by the accepted `proposal`.
void ExpectAheadBy(const Common::StCardInfo &card, const Common::StCardInfo &other,
	const Common::StExpandCard &proposal)
{
	// The order is the numbering of attribute types: 1 health, 2 attack, 3 defence, 4 gas. Type t
	// is read at index t - 1, so reordering this array would compare the wrong numbers.
	uint32_t (Common::StCardInfo::*const stats[])() const = {&Common::StCardInfo::hp, &Common::StCardInfo::atk,
		&Common::StCardInfo::def, &Common::StCardInfo::gas};
	for(uint32_t type = 1; type <= 4; ++type)
	{
		// Signed and 64 bits wide, so that a negative value in the proposal lowers the expected
		// number instead of wrapping round. An attribute the proposal doesn't name keeps a change
		// of 0 and must be equal on both cards.
		int64_t change = 0;
		if(type == proposal.attrtype1())
			change += proposal.value1();
		if(type == proposal.attrtype2())
			change += proposal.value2();
		EXPECT_EQ(int64_t{(card.*stats[type - 1])()}, int64_t{(other.*stats[type - 1])()} + change)
			<< "type " << type;
	}
}

// A role on the local world passing experience between its cards and
// training them. It starts as a new role does: its profession's card in
// place 1, three reserve cards, ten cultivation pills, two transfer pills
// and 100 premium currency.
class CardCultivationTest : public WorldFixture
{
protected:
	// The base fixture has to be set up first, as the account and role are made in its world. A
	// failed ASSERT here makes gtest skip the test body, so the tests may rely on role() finding
	// the role.
	void SetUp() override
	{
		WorldFixture::SetUp();
		roleId = NewPlayer("hero", "Hero", 2001);
		ASSERT_EQ(Enter(roleId).retcode(), 0u);
	}

	LocalGameWorld::Role &role() { return *world.FindRole(roleId); }
	// Null when the role has no card of that idx, which is how the tests see that a card was
	// consumed. The cards sit in a vector, so adding or removing one can leave an older pointer
	// dangling; the tests therefore hold on to the idx and look the card up again.
	Common::StCardInfo *card(uint32_t idx) { return CardCommands::FindCard(role(), idx); }

	// Builds the request apart from Transfer because a refused request is sent through ErrorOf,
	// which takes the message itself. Type 0 uses no pill, 1 a transfer pill and 2 a great
	// transfer pill.
	static Common::MsgTransferExpReq TransferOf(uint32_t source, uint32_t target, uint32_t type)
	{
		Common::MsgTransferExpReq request;
		request.set_srccardidx(source);
		request.set_descardidx(target);
		request.set_type(type);
		return request;
	}

	Common::MsgTransferExpRsp Transfer(uint32_t source, uint32_t target, uint32_t type)
	{
		return Send<Common::MsgTransferExpRsp>(Common::MSG_TRANSFEREXP_REQ, TransferOf(source, target, type),
			Common::MSG_TRANSFEREXP_RSP);
	}

	// The modes run from 1 to 4 and differ in price: 1 and 2 take pills and attribute points, 3
	// takes premium currency, and 4 takes premium currency plus points if the card has enough.
	static Common::MsgCultivateCardReq CultivateOf(uint32_t idx, uint32_t mode)
	{
		Common::MsgCultivateCardReq request;
		request.set_cardidx(idx);
		request.set_cutype(mode);
		return request;
	}

	Common::MsgCultivateCardRsp Cultivate(uint32_t idx, uint32_t mode)
	{
		return Send<Common::MsgCultivateCardRsp>(Common::MSG_CULTIVATE_CARD_REQ, CultivateOf(idx, mode),
			Common::MSG_CULTIVATE_CARD_RSP);
	}

	// Type 1 accepts the waiting proposal and type 2 rejects it; either way it is used up.
	static Common::MsgCultiveOkReq AnswerOf(uint32_t type, uint32_t idx)
	{
		Common::MsgCultiveOkReq request;
		request.set_type(type);
		request.set_cardidx(idx);
		return request;
	}

	Common::MsgCultiveOkRsp Answer(uint32_t type, uint32_t idx)
	{
		return Send<Common::MsgCultiveOkRsp>(Common::MSG_CULTIVATE_OK_REQ, AnswerOf(type, idx),
			Common::MSG_CULTIVATE_OK_RSP);
	}

	// Sets the role's stacks of `item` to these counts, in this order.
	void Stacks(uint32_t item, std::initializer_list<uint32_t> counts)
	{
		// Drops the old stacks before adding the new ones at the end, so the counts given are the
		// whole holding. An empty list leaves the role with none of the item.
		role().items.erase(std::remove_if(role().items.begin(), role().items.end(),
							   [item](const Common::StItemObj &stack) { return stack.id() == item; }),
			role().items.end());
		for(uint32_t count : counts)
		{
			Common::StItemObj &stack = role().items.emplace_back();
			// Takes the next uid from the role's own counter, so that the new stack doesn't share
			// one with anything the role already holds.
			stack.set_uid(++role().lastUid);
			stack.set_id(item);
			stack.set_num(count);
		}
	}

	// Lists the counts in bag order, so a comparison shows which stack was drawn on and not just
	// the total. A stack left behind at zero would appear as a 0, while a removed one doesn't
	// appear.
	std::vector<uint32_t> CountsOf(uint32_t item)
	{
		std::vector<uint32_t> counts;
		for(const Common::StItemObj &stack : role().items)
			if(stack.id() == item)
				counts.push_back(stack.num());
		return counts;
	}

	uint32_t roleId = 0;
};

} // namespace

// Runs one transfer for each pill type. From level 2 the target needs 260 + 460 + 740 = 1460 to
// reach level 5: 1680 leaves 220 there and 2240 leaves 780, short of the next 1100. The whole 2800
// leaves 1340, which pays the 1100 to level 6 and leaves 240.
TEST_F(CardCultivationTest, ATransferConsumesTheSourceAndLevelsTheTargetByTheCurve)
{
	struct Case
	{
		uint32_t type;
		// Where the target should end, with exp being what is left over inside that level.
		uint32_t level, exp;
		std::vector<uint32_t> transferPills, greatPills;
		const char *why;
	};
	// The source, of level 6 with 100 experience, carries 140 + 260 + 460 +
	// 740 + 1100 + 100 = 2800; the target of level 2 needs 260, 460, 740,
	// 1100 and 1540 on the shipped curve.
	const Case cases[] = {
		{0, 5, 220, {1, 4}, {1}, "no pill, 60 per cent: 1680"},
		{1, 5, 780, {4}, {1}, "a transfer pill, 80 per cent: 2240"},
		{2, 6, 240, {1, 4}, {}, "a great transfer pill, the whole 2800"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// A new pair of cards for each case, since the source is consumed and the target keeps its
		// growth.
		const uint32_t source = RoleItems::AddCard(role(), 1001, 6, 0).idx();
		card(source)->set_exp(100);
		const uint32_t target = RoleItems::AddCard(role(), 1002, 2, 0).idx();
		// Set again in each round so that a pill spent by one case can't affect the next. With a
		// single pill in the first stack, spending one must remove that stack and leave the four
		// untouched.
		Stacks(BagLogic::TransferPill, {1, 4});
		Stacks(BagLogic::GreatTransferPill, {1});
		// A copy, because the transfer changes the stored card in place.
		const Common::StCardInfo before = *card(target);

		const Common::MsgTransferExpRsp reply = Transfer(source, target, c.type);
		ASSERT_EQ(reply.res(), CardCommands::CultivationDone);
		EXPECT_EQ(card(source), nullptr) << "consumed";
		const Common::StCardInfo &grown = *card(target);
		EXPECT_EQ(grown.level(), c.level);
		EXPECT_EQ(grown.exp(), c.exp);
		// Points come with each level gained above 2, so the first two cases expect three levels'
		// worth and the last expects four.
		EXPECT_EQ(grown.attrvalue(), (c.level - 2) * CardCommands::PointsPerLevel);
		EXPECT_GT(grown.hp(), before.hp()) << "grown at its new level";
		// Comparing the serialized bytes covers all the fields at once, including ones this test
		// doesn't name.
		EXPECT_EQ(reply.cardinfo().SerializeAsString(), grown.SerializeAsString());
		EXPECT_EQ(CountsOf(BagLogic::TransferPill), c.transferPills) << "an emptied stack goes";
		EXPECT_EQ(CountsOf(BagLogic::GreatTransferPill), c.greatPills);
	}
}

// Covers both ways a transfer is turned down: an error number for a request that breaks a rule,
// and an ordinary reply with PillsShort and no card when the pill is missing. Neither may alter a
// card.
TEST_F(CardCultivationTest, RefusedTransfersChangeNothing)
{
	// Each of these cards is meant to break one rule. The spare is of level 5, wears nothing and
	// stands in reserve, so it can serve at either end; the young one is a good target but too low
	// to be a source.
	const uint32_t spare = RoleItems::AddCard(role(), 1001, 5, 0).idx();
	const uint32_t young = RoleItems::AddCard(role(), 1001, 2, 0).idx();
	const uint32_t dressed = RoleItems::AddCard(role(), 1001, 5, 0).idx();
	Common::StEquipInfo &piece = RoleItems::AddPiece(role(), 3001);
	// Naming the card on the piece is what makes it worn; the card itself isn't touched.
	piece.set_cardidx(dressed);
	const uint32_t placed = 1;
	struct Case
	{
		uint32_t source, target, type;
		uint32_t error;
		const char *why;
	};
	const Case cases[] = {
		{spare, spare, 0, CardCommands::TransferSameCardError, "into itself"},
		{placed, spare, 0, CardCommands::TransferFormationCardError, "a formation card"},
		{young, spare, 0, CardCommands::TransferLevelError, "below level 3"},
		{dressed, spare, 0, CardCommands::TransferEquippedError, "wearing a piece"},
		{99, spare, 0, CardCommands::NoSuchCardError, "no such source"},
		{spare, 99, 0, CardCommands::NoSuchCardError, "no such target"},
		{spare, young, 3, LocalGameWorld::BadRequestError, "no type 3"},
	};
	// A copy of the cards before any request. The loop compares the number of cards after each
	// refusal, and the contents are compared once at the end, which covers all the refusals
	// together.
	const std::vector<Common::StCardInfo> cards = role().cards;
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		const Common::MsgTransferExpReq request = TransferOf(c.source, c.target, c.type);
		EXPECT_EQ(ErrorOf(Common::MSG_TRANSFEREXP_REQ, &request), c.error);
		EXPECT_EQ(role().cards.size(), cards.size());
	}

	// Without the pill of its type: refused in the reply, nothing taken.
	Stacks(BagLogic::GreatTransferPill, {});
	// Both cards are fit for their ends and type 2 exists, so the missing pill is the one reason
	// left to refuse.
	const Common::MsgTransferExpRsp refused = Transfer(spare, young, 2);
	EXPECT_EQ(refused.res(), CardCommands::PillsShort);
	EXPECT_FALSE(refused.has_cardinfo());
	ASSERT_EQ(role().cards.size(), cards.size());
	for(size_t i = 0; i < cards.size(); ++i)
		EXPECT_EQ(role().cards[i].SerializeAsString(), cards[i].SerializeAsString());
	EXPECT_FALSE(log.contains("not one of the world's numbers"));
}

// Sets a known balance for each mode and checks what remains. Mode 1 takes 2 points and 5 pills,
// mode 2 takes 20 points and 50 pills, mode 3 takes 10 premium currency, and mode 4 takes 100 with
// 30 points if the card has that many.
TEST_F(CardCultivationTest, AProposalIsChargedByItsMode)
{
	struct Case
	{
		uint32_t mode;
		uint32_t points, money;
		std::initializer_list<uint32_t> pills;
		uint32_t pointsAfter, moneyAfter;
		std::vector<uint32_t> pillsAfter;
		const char *why;
	};
	// In the first row the five pills empty the stack of 3 and take 2 from the stack of 4, leaving
	// {2}. In the mode 4 rows 25 points are below 30 and stay whole, while 31 drop to 1; the
	// proposal is made in both.
	const Case cases[] = {
		{1, 7, 100, {3, 4}, 5, 100, {2}, "five pills across two stacks"},
		{2, 20, 100, {60}, 0, 100, {10}, "ten at once"},
		{3, 0, 100, {5}, 0, 90, {5}, "premium currency alone"},
		{4, 25, 100, {}, 25, 0, {}, "too few points for mode 4 keeps them"},
		{4, 31, 100, {}, 1, 0, {}, "30 points go"},
	};
	const uint32_t idx = RoleItems::AddCard(role(), 1001, 5, 0).idx();
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The balances are written afresh, but the proposal of the round before is left
		// unanswered. Each round therefore also shows that a waiting proposal doesn't stop a new
		// one from being made.
		card(idx)->set_attrvalue(c.points);
		role().base.set_money(c.money);
		Stacks(BagLogic::CultivationPill, c.pills);
		const Common::MsgCultivateCardRsp proposed = Cultivate(idx, c.mode);
		ASSERT_EQ(proposed.res(), CardCommands::CultivationDone);
		EXPECT_EQ(card(idx)->attrvalue(), c.pointsAfter);
		EXPECT_EQ(role().base.money(), c.moneyAfter);
		EXPECT_EQ(CountsOf(BagLogic::CultivationPill), c.pillsAfter);
		const Common::StExpandCard &proposal = proposed.expandcard();
		EXPECT_EQ(proposal.cardidx(), idx);
		// A proposal names two different attributes, both numbered 1 to 4. The first value must be
		// a gain; the second isn't checked for its sign.
		EXPECT_GE(proposal.attrtype1(), 1u);
		EXPECT_LE(proposal.attrtype1(), 4u);
		EXPECT_GE(proposal.attrtype2(), 1u);
		EXPECT_LE(proposal.attrtype2(), 4u);
		EXPECT_NE(proposal.attrtype1(), proposal.attrtype2());
		EXPECT_GT(proposal.value1(), 0);
	}
}

// Holds the balances one short of a price and checks that a refusal costs nothing. They are set
// once and not restored between cases, so anything taken by one refusal would show up in the
// checks that follow.
TEST_F(CardCultivationTest, ARefusedProposalTakesNothing)
{
	const uint32_t idx = RoleItems::AddCard(role(), 1001, 5, 0).idx();
	// 25 points cover the 20 that mode 2 asks, so in the first case the pills are all that is
	// lacking: 30 + 19 = 49.
	card(idx)->set_attrvalue(25);
	role().base.set_money(99);
	Stacks(BagLogic::CultivationPill, {30, 19});
	struct Case
	{
		uint32_t mode;
		// A case uses one of the two: a nonzero error means the request is answered by an error
		// number, and 0 means an ordinary reply carrying res.
		uint32_t res, error;
		const char *why;
	};
	const Case cases[] = {
		{2, CardCommands::PillsShort, 0, "49 of 50 pills"},
		{4, CardCommands::MoneyShort, 0, "99 of 100 premium currency"},
		{0, 0, LocalGameWorld::BadRequestError, "no mode 0"},
		{5, 0, LocalGameWorld::BadRequestError, "no mode 5"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		if(c.error)
		{
			const Common::MsgCultivateCardReq request = CultivateOf(idx, c.mode);
			EXPECT_EQ(ErrorOf(Common::MSG_CULTIVATE_CARD_REQ, &request), c.error);
		}
		else
		{
			const Common::MsgCultivateCardRsp refused = Cultivate(idx, c.mode);
			EXPECT_EQ(refused.res(), c.res);
			EXPECT_FALSE(refused.has_expandcard());
		}
		EXPECT_EQ(card(idx)->attrvalue(), 25u);
		EXPECT_EQ(role().base.money(), 99u);
		EXPECT_EQ(CountsOf(BagLogic::CultivationPill), (std::vector<uint32_t>{30, 19}));
	}
	// Now points and pills are both one short, 19 of 20 and 49 of 50, and the error for the points
	// is the one expected.
	card(idx)->set_attrvalue(19);
	const Common::MsgCultivateCardReq tooFew = CultivateOf(idx, 2);
	EXPECT_EQ(ErrorOf(Common::MSG_CULTIVATE_CARD_REQ, &tooFew), CardCommands::AttributePointsError);
	// Mode 3 at 10 premium currency is within the role's 99, which leaves the unknown card as the
	// reason.
	const Common::MsgCultivateCardReq nobody = CultivateOf(99, 3);
	EXPECT_EQ(ErrorOf(Common::MSG_CULTIVATE_CARD_REQ, &nobody), CardCommands::NoSuchCardError);
	EXPECT_EQ(CountsOf(BagLogic::CultivationPill), (std::vector<uint32_t>{30, 19}));
	// No refusal may leave a proposal behind that a later answer could accept.
	EXPECT_FALSE(role().parts.Get<CultivationState>().pending);
}

// Follows two proposals for the same card, the first rejected and the second accepted. The
// accepted card must be ahead of its first state by the second proposal alone, which shows that
// the rejected one left no trace.
TEST_F(CardCultivationTest, OnlyAnAcceptedProposalChangesTheCardAndEachIsAnsweredOnce)
{
	const uint32_t idx = 1;
	// A copy of the untrained card, used as the baseline for both answers.
	const Common::StCardInfo before = *card(idx);
	const Common::StExpandCard proposal = Cultivate(idx, 3).expandcard();

	// Rejected: used up, the card as it was.
	const Common::MsgCultiveOkRsp rejected = Answer(2, idx);
	EXPECT_EQ(rejected.res(), CardCommands::CultivationDone);
	EXPECT_EQ(card(idx)->SerializeAsString(), before.SerializeAsString());
	// An acceptance sent after the rejection must find nothing waiting. The same message is sent
	// again at the end, after the proposal has been accepted.
	const Common::MsgCultiveOkReq again = AnswerOf(1, idx);
	EXPECT_EQ(ErrorOf(Common::MSG_CULTIVATE_OK_REQ, &again), CardCommands::NoProposalError);

	const Common::StExpandCard next = Cultivate(idx, 3).expandcard();
	EXPECT_NE(next.SerializeAsString(), proposal.SerializeAsString()) << "drawn anew";
	// Answering for card 2 is refused without using up the proposal for card 1, as the acceptance
	// that follows still succeeds.
	const Common::MsgCultiveOkReq other = AnswerOf(1, 2);
	EXPECT_EQ(ErrorOf(Common::MSG_CULTIVATE_OK_REQ, &other), CardCommands::NoProposalError) << "another card's";

	const Common::MsgCultiveOkRsp accepted = Answer(1, idx);
	ASSERT_EQ(accepted.res(), CardCommands::CultivationDone);
	ExpectAheadBy(*card(idx), before, next);
	EXPECT_EQ(accepted.cardinfo().SerializeAsString(), card(idx)->SerializeAsString());
	EXPECT_EQ(accepted.fighting(), role().base.fighting());
	EXPECT_EQ(accepted.fighting(), card(idx)->fighting()) << "the formation's one card";
	EXPECT_NE(card(idx)->fighting(), before.fighting());
	EXPECT_EQ(ErrorOf(Common::MSG_CULTIVATE_OK_REQ, &again), CardCommands::NoProposalError) << "used once";
	EXPECT_EQ(role().base.money(), 80u) << "two proposals of 10";
}

// Training is kept apart from the card under its idx and added again whenever the card is grown.
// The first half levels a trained card and compares it with an untrained one of its new level; the
// second uses up a trained card and looks for leftovers.
TEST_F(CardCultivationTest, TrainingStaysWithACardThatLevelsAndGoesWithACardConsumed)
{
	const uint32_t target = RoleItems::AddCard(role(), 1002, 2, 0).idx();
	const uint32_t trainee = RoleItems::AddCard(role(), 1001, 5, 0).idx();
	// The four values are health, attack, defence and gas. They are written straight into the
	// record, so the card's own numbers don't show them until the transfer makes it grow.
	role().parts.Get<RoleItems::Training>().cards[target] = {50, 6, -3, 2};
	const Common::StCardInfo plain = RoleItems::NewCard(target, 1002, 2, 0);
	// The first six levels alone come to 140 + 260 + 460 + 740 + 1100 + 1540 = 4240, so a card of
	// level 8 passes on at least 60 per cent of that, 2544. This is well past the 260 the target
	// needs, so it's sure to level.
	ASSERT_EQ(Transfer(RoleItems::AddCard(role(), 1003, 8, 0).idx(), target, 0).res(), CardCommands::CultivationDone);
	// The same card without training at the level just reached, so that what remains between the
	// two is the training.
	const Common::StCardInfo grownPlain = RoleItems::NewCard(target, 1002, card(target)->level(), 0);
	EXPECT_GT(card(target)->level(), plain.level());
	EXPECT_EQ(card(target)->hp(), grownPlain.hp() + 50);
	EXPECT_EQ(card(target)->atk(), grownPlain.atk() + 6);
	EXPECT_EQ(card(target)->def(), grownPlain.def() - 3);
	EXPECT_EQ(card(target)->gas(), grownPlain.gas() + 2);

	// A proposal for the card given away goes with it.
	ASSERT_EQ(Cultivate(trainee, 3).res(), CardCommands::CultivationDone);
	// The trainee now has both a waiting proposal and kept training under its idx. Both must go
	// with it, because a later card can be given the same idx and would inherit them.
	role().parts.Get<RoleItems::Training>().cards[trainee] = {1, 1, 1, 1};
	ASSERT_EQ(Transfer(trainee, target, 0).res(), CardCommands::CultivationDone);
	EXPECT_FALSE(role().parts.Get<CultivationState>().pending);
	EXPECT_EQ(role().parts.Get<RoleItems::Training>().cards.count(trainee), 0u);
}

// Joins the replies to six proposals into one string, so that a difference in any draw changes the
// result. Six at 10 premium currency cost 60, within the 100 a new role has.
TEST_F(CardCultivationTest, TheSameSeedProposesTheSame)
{
	auto proposals = [](OtherWorldClient &client) {
		std::string all;
		for(int i = 0; i < 6; ++i)
			all += client.Send(Common::MSG_CULTIVATE_CARD_REQ, CultivateOf(1, 3));
		return all;
	};
	ExpectTheSeedDecides(proposals);
}

// Both roles have a card of idx 1, so the villain's answer matches the hero's waiting proposal by
// card. It must still be refused, which it would not be if proposals were kept for the world
// instead of for the role.
TEST_F(CardCultivationTest, EachRoleAnswersItsOwnProposals)
{
	// Entering with the villain replaces the session that the fixture's requests are sent with, so
	// the hero's is saved in order to return to it.
	const std::string hero = session;
	ASSERT_EQ(Cultivate(1, 3).res(), CardCommands::CultivationDone);
	const uint32_t uin = Register("villain", Password).uin();
	const uint32_t villain = CreateRole(uin, "Villain", 2002).roleid();
	ASSERT_EQ(Enter(villain).retcode(), 0u);
	const Common::MsgCultiveOkReq accept = AnswerOf(1, 1);
	EXPECT_EQ(ErrorOf(Common::MSG_CULTIVATE_OK_REQ, &accept), CardCommands::NoProposalError);
	EXPECT_EQ(world.FindRole(villain)->base.money(), 100u);

	// The hero's proposal must have outlived the villain's refused answer.
	session = hero;
	EXPECT_EQ(Answer(1, 1).res(), CardCommands::CultivationDone);
	session.clear();
	EXPECT_EQ(ErrorOf(Common::MSG_CULTIVATE_OK_REQ, &accept), LocalGameWorld::NoSessionError);
}

// With these pills a new role can pay for two mode 1 proposals at five each and two transfers of
// type 1, but no transfer of type 2.
TEST_F(CardCultivationTest, ANewRoleHoldsPillsForBothKindsOfCultivation)
{
	EXPECT_EQ(RoleItems::ItemsHeld(role(), BagLogic::CultivationPill), 10u);
	EXPECT_EQ(RoleItems::ItemsHeld(role(), BagLogic::TransferPill), 2u);
	EXPECT_EQ(RoleItems::ItemsHeld(role(), BagLogic::GreatTransferPill), 0u);
}

TEST_F(CardCultivationTest, EveryRefusalIsOneOfTheWorldsNumbers)
{
	// The world's own suite checks that each of its numbers has a text.
	const std::vector<uint32_t> &known = LocalGameWorld::ErrorNumbers();
	// The numbers are listed by hand, so a new refusal is covered here once it has been added to
	// this list.
	for(uint32_t error : {CardCommands::TransferSameCardError, CardCommands::TransferFormationCardError,
			CardCommands::TransferLevelError, CardCommands::TransferEquippedError, CardCommands::AttributePointsError,
			CardCommands::NoProposalError})
		EXPECT_NE(std::find(known.begin(), known.end(), error), known.end()) << error;
}

namespace {

// Two worlds of one seed, each with a new role at level 10, played alike
// but for one answer: the first keeps a cultivation proposal for the
// profession's card (idx 1, in the formation) and the second rejects the
// same proposal. Whatever grows the card after that, the trained card
// stays ahead of its twin by exactly what was kept.
class TrainedTwinsTest : public WorldFixture
{
protected:
	// One world with its own client and role. The accessors look the data up at each call, so they
	// stay right after a request has changed the role.
	struct Twin
	{
		OtherWorldClient client{StartedAt(10)};

		LocalGameWorld::Role &role()
		{
			// Roles() gives read-only pointers, so the id is taken from there and the role found
			// again for writing. at(0) throws if no role has been created yet.
			const std::vector<const LocalGameWorld::Role *> roles = client.world.Roles();
			return *client.world.FindRole(static_cast<uint32_t>(roles.at(0)->base.palyerid()));
		}
		Common::StCardInfo &card() { return *CardCommands::FindCard(role(), 1); }

		template <class Rsp>
		Rsp Ask(int cmd, const google::protobuf::Message &request)
		{
			Rsp reply;
			// EXPECT and not ASSERT, since gtest's fatal checks can't be used in a function that
			// returns a value. If parsing fails the test is marked as failed and the caller goes
			// on with whatever was read.
			EXPECT_TRUE(reply.ParseFromString(client.Send(cmd, request)));
			return reply;
		}
	};

	// Puts the kit's weapon on the card; its uid.
	static uint32_t PutOnWeapon(Twin &twin)
	{
		const uint32_t uid = twin.role().equips.at(0).uid();
		Common::MsgCardEquipPlaceReq request;
		request.set_cardid(1);
		request.set_bagequipuid(uid);
		// 0 puts the piece on and 1 takes it off.
		request.set_optype(0);
		EXPECT_EQ(twin.Ask<Common::MsgCardEquipPlaceRsp>(Common::MSG_CARDEQUIPPLACE_REQ, request).res(), 0u);
		return uid;
	}
};

} // namespace

// Each case starts a new pair of twins, brings both to the same proposal, lets one accept and the
// other reject it, and then runs the same step on both. Comparing the cards with each other leaves
// the gap equal to the proposal, whatever numbers the step itself adds.
TEST_F(TrainedTwinsTest, EveryGrowthOfATrainedCardKeepsItsTraining)
{
	using Step = std::function<void(Twin &)>;
	struct Case
	{
		const char *why;
		Step step;
		// False for a step that leaves the untrained card's numbers as they were.
		bool grows = true;
	};
	// A step runs once on each twin and must send the same requests to both, as the worlds stay
	// comparable only while they are played alike. A failed ASSERT inside a step leaves that step
	// alone, so the comparisons after it still run.
	const Case cases[] = {
		{"a piece put on", [](Twin &twin) { PutOnWeapon(twin); }},
		{"a piece taken off",
			[](Twin &twin) {
				Common::MsgCardEquipPlaceReq off;
				off.set_cardid(1);
				// The piece has to be worn before it can come off. Putting it on and taking it off
				// brings the untrained card back to its first numbers, hence the false for grows.
				off.set_bagequipuid(PutOnWeapon(twin));
				off.set_optype(1);
				EXPECT_EQ(twin.Ask<Common::MsgCardEquipPlaceRsp>(Common::MSG_CARDEQUIPPLACE_REQ, off).res(), 0u);
			},
			false},
		{"the piece worn strengthened",
			[](Twin &twin) {
				Common::MsgUpEquipReq up;
				up.set_equipuid(PutOnWeapon(twin));
				up.set_pos(1);
				up.set_cardid(1);
				const auto reply = twin.Ask<Common::MsgUpEquipRsp>(Common::MSG_UPEQUIP_REQ, up);
				EXPECT_EQ(reply.res(), 0u);
				EXPECT_EQ(reply.equip().level(), 2u);
			}},
		{"a level from a campaign win",
			[](Twin &twin) {
				// 25 experience from the first level; level 2 asks for 140.
				twin.card().set_level(1);
				// 130 + 25 = 155, which passes 140 and takes the card to level 2.
				twin.card().set_exp(130);
				Common::MsgCopyLevelFightReq fight;
				fight.set_copyid(101);
				fight.set_levelid(60101);
				const auto report =
					twin.Ask<Common::MsgCopyLevelFightReport>(Common::MSG_COPY_LEVEL_FIGHT_REQ, fight);
				EXPECT_GT(report.result(), 0u);
				ASSERT_EQ(report.uplevelcard_size(), 1);
				EXPECT_EQ(report.uplevelcard(0).SerializeAsString(), twin.card().SerializeAsString());
				EXPECT_EQ(twin.card().level(), 2u);
			}},
		{"an advancement",
			[](Twin &twin) {
				// Puts enough souls on the role for the advancement to be paid.
				RoleItems::Grant(twin.role(), RoleItems::Balance::Souls, 1000);
				Common::MsgUpStageCardReq advance;
				advance.set_cardidx(1);
				EXPECT_EQ(twin.Ask<Common::MsgUpStageCardRsp>(Common::MSG_UPSTAGE_CARD_REQ, advance).res(),
					CardCommands::CollectionDone);
				EXPECT_EQ(twin.card().stage(), 1u);
			}},
		{"a transfer that levels it",
			[](Twin &twin) {
				Common::MsgTransferExpReq transfer;
				// Card 2 is one of the reserve cards. Card 1 stands in the formation, so it can
				// receive experience but couldn't be the source.
				transfer.set_srccardidx(2);
				transfer.set_descardidx(1);
				transfer.set_type(0);
				EXPECT_EQ(twin.Ask<Common::MsgTransferExpRsp>(Common::MSG_TRANSFEREXP_REQ, transfer).res(),
					CardCommands::CultivationDone);
				EXPECT_GT(twin.card().level(), 10u);
			}},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		Twin trained, untrained;
		ASSERT_TRUE(trained.client.EnterNewRole(2001));
		ASSERT_TRUE(untrained.client.EnterNewRole(2001));
		Common::MsgCultivateCardReq propose;
		propose.set_cardidx(1);
		propose.set_cutype(3);
		const Common::StExpandCard proposal =
			trained.Ask<Common::MsgCultivateCardRsp>(Common::MSG_CULTIVATE_CARD_REQ, propose).expandcard();
		// The second world makes the same request even though its proposal will be rejected. This
		// keeps both worlds at the same point in their draws and at the same balance, and proves
		// that they began alike.
		ASSERT_EQ(untrained.Ask<Common::MsgCultivateCardRsp>(Common::MSG_CULTIVATE_CARD_REQ, propose)
					  .expandcard()
					  .SerializeAsString(),
			proposal.SerializeAsString())
			<< "one seed, one proposal";
		Common::MsgCultiveOkReq answer;
		answer.set_cardidx(1);
		answer.set_type(1);
		ASSERT_EQ(trained.Ask<Common::MsgCultiveOkRsp>(Common::MSG_CULTIVATE_OK_REQ, answer).res(), 0u);
		answer.set_type(2);
		ASSERT_EQ(untrained.Ask<Common::MsgCultiveOkRsp>(Common::MSG_CULTIVATE_OK_REQ, answer).res(), 0u);
		// Taken after the rejection and before the step, so that it shows what the step alone did
		// to the untrained card.
		const Common::StCardInfo before = untrained.card();

		c.step(trained);
		c.step(untrained);
		const Common::StCardInfo &card = trained.card();
		const Common::StCardInfo &twin = untrained.card();
		EXPECT_EQ(card.level(), twin.level());
		EXPECT_EQ(card.stage(), twin.stage());
		ExpectAheadBy(card, twin, proposal);
		// Recomputed from the card's four numbers, so a fighting value left over from before the
		// growth would be caught.
		EXPECT_EQ(card.fighting(), LocalGameWorld::Fighting(card.hp(), card.atk(), card.def(), card.gas()));
		EXPECT_EQ(trained.role().base.fighting(), card.fighting()) << "the formation's one card";
		// Guards against an empty pass: if the step changed nothing, the gap between the twins
		// would hold without proving that growth keeps the training.
		if(c.grows)
		{
			EXPECT_NE(twin.SerializeAsString(), before.SerializeAsString()) << "the step grew the card";
		}
	}
}

// Leaves four things under one idx: accepted training, a used skill re-roll, a drawn skill not yet
// kept, and a waiting proposal. The card then goes, by either of two ways, and a new card with the
// same idx must find none of them.
TEST_F(CardCultivationTest, ACardThatGoesTakesWhatWasKeptForIt)
{
	struct Case
	{
		const char *why;
		bool resolved;
	};
	for(const Case &c : {Case{"resolved into souls", true}, Case{"transferred into another", false}})
	{
		SCOPED_TRACE(c.why);
		// The highest idx, which the next card takes again.
		const uint32_t idx = RoleItems::AddCard(role(), 1001, 5, 0).idx();
		// Two proposals at 10 each are made in every round, so the balance is refilled first.
		role().base.set_money(100);
		ASSERT_EQ(Cultivate(idx, 3).res(), CardCommands::CultivationDone);
		ASSERT_EQ(Answer(1, idx).res(), CardCommands::CultivationDone);
		// One re-roll both counts as used and leaves a drawn skill waiting for an answer; the two
		// are checked separately below.
		Common::MsgRandomSkillReq reRoll;
		reRoll.set_cardidx(idx);
		ASSERT_EQ(Send<Common::MsgRandomSkillRsp>(Common::MSG_RANDMOM_SKILL_REQ, reRoll, Common::MSG_RANDMOM_SKILL_RSP)
					  .res(),
			CardCommands::CollectionDone);
		ASSERT_EQ(Cultivate(idx, 3).res(), CardCommands::CultivationDone) << "left waiting";

		if(c.resolved)
		{
			Common::MsgFenjieReq resolve;
			resolve.set_cardidx(idx);
			ASSERT_EQ(Send<Common::MsgFenjieRsp>(Common::MSG_FENJIECARDREQ, resolve, Common::MSG_FENJIECARDRSP).ret(),
				CardCommands::CollectionDone);
		}
		else
			ASSERT_EQ(Transfer(idx, 1, 0).res(), CardCommands::CultivationDone);
		ASSERT_EQ(card(idx), nullptr);

		// The same kind and level as the card that went, so the two differ in nothing but what was
		// kept for the first.
		Common::StCardInfo &next = RoleItems::AddCard(role(), 1001, 5, 0);
		ASSERT_EQ(next.idx(), idx);
		// Growing is the step that adds kept training to a card's numbers, so a leftover would
		// appear here and break the comparison with a plain new card.
		RoleItems::GrowCard(role(), next);
		EXPECT_EQ(next.SerializeAsString(), RoleItems::NewCard(idx, 1001, 5, 0).SerializeAsString()) << "untrained";
		const Common::MsgCultiveOkReq accept = AnswerOf(1, idx);
		EXPECT_EQ(ErrorOf(Common::MSG_CULTIVATE_OK_REQ, &accept), CardCommands::NoProposalError);
		Common::MsgViewExpandCardReq details;
		details.set_cardidx(idx);
		EXPECT_EQ(Send<Common::MsgViewExpandCardRsp>(Common::MSG_VIM_EXPANDCARD_REQ, details,
					  Common::MSG_VIM_EXPANDCARD_RSP)
					  .skillnum(),
			0u)
			<< "no re-rolls used";
		// Built by a lambda called on the spot so that the request can be const.
		const Common::MsgOkCanelSkillReq keep = [idx] {
			Common::MsgOkCanelSkillReq request;
			request.set_cardidx(idx);
			request.set_optype(1);
			return request;
		}();
		EXPECT_EQ(ErrorOf(Common::MSG_OKCANEL_SKILL_REQ, &keep), CardCommands::NoRolledSkillError)
			<< "no drawn skill waiting";
		// Takes the successor away so that the second round begins with the same set of cards and
		// is given the same idx.
		RoleItems::RemoveCard(role(), idx);
	}
}
