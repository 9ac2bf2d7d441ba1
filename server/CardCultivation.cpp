/*
 * Lets a role move one card's experience into another, which uses up the source card, and train a
 * card's attributes by chance. Training takes two requests: Cultivate takes the price and stores a
 * random proposal in the role's CultivationState, then Answer applies or discards it. A role has
 * one proposal at a time, tied to a card by idx, so a new one replaces the old, and ForgetProposal
 * must run when a card goes. Costs and pools come from CultivationRules, while RoleItems moves the
 * items, money and card numbers.
 */
#include "server/CardCultivation.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/CultivationRules.h"
#include "server/CardCommands.h"
#include "server/DungeonFight.h"
#include "server/LocalGameWorld.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <limits>

namespace CardCommands {

namespace {

// Any other answer type discards the proposal.
constexpr uint32_t Accept = 1;

// A proposal's draw scale of each attribute type: health moves in larger steps.
constexpr int64_t Scales[AttributeTypes] = {5, 1, 1, 1};

// Each draw of a mode: the rise and the other change, before the scale.
struct Draws
{
	// From is the lowest result and span the number of results: 1 with span 5 gives 1 to 5, and -3
	// with span 5 gives -3 to 1.
	int64_t riseFrom, riseSpan;
	int64_t changeFrom, changeSpan;
};
constexpr Draws PillDraw = {1, 5, -3, 5};
// Rises by 3 to 7 and changes the other attribute by -2 to 2.
constexpr Draws PremiumDraw = {3, 5, -2, 5};
// Modes 2 and 4 are ten cultivations at once.
constexpr uint32_t TenTimes = 10;

bool Wears(const WorldRole &role, const Common::StCardInfo &card)
{
	if(card.has_weapon() || card.has_clothes() || card.has_adder())
		return true;
	// A piece in the role's equipment list can also name its card through cardidx, so the list is
	// searched as well as the card's own slots.
	return std::any_of(role.equips.begin(), role.equips.end(),
		[&card](const Common::StEquipInfo &piece) { return piece.cardidx() == card.idx(); });
}

// The experience transfer.
WorldReply Transfer(LocalGameWorld &, WorldRole &role, const Common::MsgTransferExpReq &request)
{
	const uint32_t type = request.type();
	if(type >= CultivationRules::TransferTypes)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	// One card as both source and target would be dropped after receiving its own experience, so
	// this is refused before the cards are looked up.
	if(request.srccardidx() == request.descardidx())
		return LocalGameWorld::ErrorReply(TransferSameCardError);
	const Common::StCardInfo *source = FindCard(role, request.srccardidx());
	Common::StCardInfo *target = FindCard(role, request.descardidx());
	if(!source || !target)
		return LocalGameWorld::ErrorReply(NoSuchCardError);
	if(source->place() != 0)
		return LocalGameWorld::ErrorReply(TransferFormationCardError);
	if(source->level() < SourceMinLevel)
		return LocalGameWorld::ErrorReply(TransferLevelError);
	if(Wears(role, *source))
		return LocalGameWorld::ErrorReply(TransferEquippedError);

	Common::MsgTransferExpRsp reply;
	const uint32_t pill = CultivationRules::PillOf(type);
	// The last check and the first change: the refusals above take no pill. Types whose PillOf is
	// 0 need none.
	if(pill != 0 && !RoleItems::TakeItems(role, pill, 1))
	{
		reply.set_res(PillsShort);
		return WorldReply::Of(Common::MSG_TRANSFEREXP_RSP, std::move(reply));
	}

	// The source's level and experience together are turned into one total, of which the type
	// decides the share that passes on. The share is held to 32 bits before GainExperience, which
	// updates the local level and exp up to the level cap.
	const uint64_t pool = CultivationRules::Pool(CultivationRules::SourceTotal(source->level(), source->exp()), type);
	uint32_t level = target->level();
	uint32_t exp = target->exp();
	const uint32_t before = level;
	DungeonFight::GainExperience(level, exp,
		static_cast<uint32_t>(std::min<uint64_t>(pool, std::numeric_limits<uint32_t>::max())),
		DungeonFight::PlayerLevelCap);
	target->set_level(level);
	target->set_exp(exp);
	// Growth and attribute points are given only for levels gained: from 10 to 13 the card gets 3
	// times PointsPerLevel. The new level is already on the card when GrowCard runs.
	if(level > before)
	{
		RoleItems::GrowCard(role, *target);
		target->set_attrvalue(LocalGameWorld::SaturatingAdd(target->attrvalue(),
			static_cast<uint32_t>(std::min<uint64_t>(uint64_t{level - before} * PointsPerLevel,
				std::numeric_limits<uint32_t>::max()))));
	}
	*reply.mutable_cardinfo() = *target;

	// The source goes, with all that was kept for it.
	DropCard(role, source->idx());
	RoleItems::UpdateFighting(role);
	reply.set_res(CultivationDone);
	return WorldReply::Of(Common::MSG_TRANSFEREXP_RSP, std::move(reply));
}

// A proposal: the rise of one attribute and the change of another.
Common::StExpandCard Propose(std::mt19937 &random, uint32_t idx, uint32_t mode)
{
	// Modes 1 and 2 use the pill draw, 3 and 4 the premium one; the even modes repeat it ten
	// times.
	const Draws &draws = mode >= 3 ? PremiumDraw : PillDraw;
	const uint32_t times = mode % 2 == 0 ? TenTimes : 1;
	const uint32_t rise = 1 + random() % AttributeTypes;
	// Steps 1 to 3 places on from rise and wraps, so it cannot land on the same attribute: rise 4
	// gives 1, 2 or 3, and rise 2 gives 3, 4 or 1.
	const uint32_t other = 1 + (rise + random() % (AttributeTypes - 1)) % AttributeTypes;
	int64_t up = 0;
	int64_t change = 0;
	for(uint32_t time = 0; time < times; ++time)
	{
		// Ten draws are summed, not one draw multiplied by ten. Mode 4 thus rises by 30 to 70, or
		// 150 to 350 after the health scale of 5. The change may come out negative.
		up += draws.riseFrom + static_cast<int64_t>(random() % draws.riseSpan);
		change += draws.changeFrom + static_cast<int64_t>(random() % draws.changeSpan);
	}
	Common::StExpandCard proposal;
	proposal.set_cardidx(idx);
	proposal.set_attrtype1(rise);
	proposal.set_value1(static_cast<int32_t>(up * Scales[rise - 1]));
	proposal.set_attrtype2(other);
	proposal.set_value2(static_cast<int32_t>(change * Scales[other - 1]));
	proposal.set_skillid(0);
	return proposal;
}

WorldReply Cultivate(LocalGameWorld &world, WorldRole &role, const Common::MsgCultivateCardReq &request)
{
	const CultivationRules::ModeCost *cost = CultivationRules::CostOf(request.cutype());
	if(!cost)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	Common::StCardInfo *card = FindCard(role, request.cardidx());
	if(!card)
		return LocalGameWorld::ErrorReply(NoSuchCardError);
	// Modes that do not require the points pass with fewer; PointsTaken below then gets the card's
	// actual points to work from.
	if(cost->pointsRequired && card->attrvalue() < cost->points)
		return LocalGameWorld::ErrorReply(AttributePointsError);

	// Every price checked before any is taken, so a refusal takes nothing.
	Common::MsgCultivateCardRsp reply;
	if(RoleItems::ItemsHeld(role, BagLogic::CultivationPill) < cost->pills)
		reply.set_res(PillsShort);
	else if(!RoleItems::Spend(role, RoleItems::Balance::Money, cost->money))
		reply.set_res(MoneyShort);
	else
	{
		// The pills were counted above, so the result needs no check here.
		RoleItems::TakeItems(role, BagLogic::CultivationPill, cost->pills);
		card->set_attrvalue(card->attrvalue() - CultivationRules::PointsTaken(*cost, card->attrvalue()));
		CultivationState &state = role.parts.Get<CultivationState>();
		// Replaces a proposal still waiting, even one for another card, and its price is not given
		// back.
		state.proposal = Propose(world.Random(), card->idx(), request.cutype());
		state.pending = true;
		*reply.mutable_expandcard() = state.proposal;
		reply.set_res(CultivationDone);
	}
	return WorldReply::Of(Common::MSG_CULTIVATE_CARD_RSP, std::move(reply));
}

// The answer to the proposal: accepted, it changes the card; either way it
// is used up.
WorldReply Answer(LocalGameWorld &, WorldRole &role, const Common::MsgCultiveOkReq &request)
{
	CultivationState &state = role.parts.Get<CultivationState>();
	// The idx must match, so a proposal made for one card cannot be applied to another.
	if(!state.pending || state.proposal.cardidx() != request.cardidx())
		return LocalGameWorld::ErrorReply(NoProposalError);
	Common::StCardInfo *card = FindCard(role, request.cardidx());
	if(!card)
		return LocalGameWorld::ErrorReply(NoSuchCardError);

	Common::MsgCultiveOkRsp reply;
	const Common::StExpandCard &proposal = state.proposal;
	if(request.type() == Accept)
	{
		RoleItems::Train(role, *card, proposal.attrtype1(), proposal.value1());
		RoleItems::Train(role, *card, proposal.attrtype2(), proposal.value2());
		*reply.mutable_expand() = proposal;
	}
	// Ends the proposal so that a repeated answer cannot train the card twice. The stored values
	// stay until the next one overwrites them.
	state.pending = false;
	reply.set_res(CultivationDone);
	reply.set_type(request.type());
	*reply.mutable_cardinfo() = *card;
	// Worked out after Train, so the reply shows the value with the accepted change.
	reply.set_fighting(RoleItems::UpdateFighting(role));
	return WorldReply::Of(Common::MSG_CULTIVATE_OK_RSP, std::move(reply));
}

} // namespace

void ForgetProposal(WorldRole &role, uint32_t idx)
{
	// Avoids creating the part through Get for a role that has never cultivated.
	if(!role.parts.Find<CultivationState>())
		return;
	CultivationState &state = role.parts.Get<CultivationState>();
	// The idx is compared so that dropping one card keeps a proposal waiting for another.
	if(state.pending && state.proposal.cardidx() == idx)
		state.pending = false;
}

void RegisterCultivation(CommandTable &table)
{
	table.OnRole<Common::MsgTransferExpReq>(Common::MSG_TRANSFEREXP_REQ, Transfer);
	table.OnRole<Common::MsgCultivateCardReq>(Common::MSG_CULTIVATE_CARD_REQ, Cultivate);
	table.OnRole<Common::MsgCultiveOkReq>(Common::MSG_CULTIVATE_OK_REQ, Answer);
	table.Refuses({TransferSameCardError, TransferFormationCardError, TransferLevelError, TransferEquippedError,
		AttributePointsError, NoProposalError});
}

} // namespace CardCommands
